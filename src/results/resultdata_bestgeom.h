#pragma once
// The best geometry an output file holds, for computations restarted from earlier outputs.
#include <filesystem>
#include <memory>

#include "molecule/MolData_u.h"

namespace qm {

// Reads the file into a store of its own (its kind detected, as batch processing reads
// files) and, when some job of it is an optimisation (or scan, IRC, dynamics), returns
// the store's lowest-energy structure (FindBestMinEnGeomAsMXYZMol) as a new molecule
// without bonds; otherwise none. Errors of reading (a file that cannot be opened, a
// reader's error) reach the caller.
std::unique_ptr<TMolData> TryFindMinEnOptGeomFromFile(const std::filesystem::path& filename);

}  // namespace qm
