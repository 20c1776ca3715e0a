#pragma once
// Trajectories built from files: the lowest-energy structure of each of many files.
// (The simple jobs themselves are operations of TResultData and TJobData.)
#include <filesystem>
#include <vector>

#include "molecule/MolMechAdv_u.h"

namespace qm {

// Bohr to angstrom as the simple jobs convert coordinates.
inline constexpr double cSimpleJobsBohrToAngstrom = 0.529177249;

// A trajectory of the lowest-energy structure of each file (read with its kind
// detected, by the installed readers), in list order. Structures are named "Structure
// 1", ... when all have the same atoms, else by their gross formulas; a structure with an
// energy gets " E=" and the energy appended. `foundemptyfiles` tells whether some file
// gave no structure (a file that cannot be read gives none).
TMXYZTrajectory ReadMXYZTrajectoryFromManyFiles(const std::vector<std::filesystem::path>& fileslist,
                                                bool& foundemptyfiles);

}  // namespace qm
