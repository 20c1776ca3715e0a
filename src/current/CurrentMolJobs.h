#pragma once
// The current molecule handed to the result data: the store's content replaced by the
// shown molecule, and the shown molecule as a one-structure trajectory. They live with
// the current molecule because the result data sits below it.
#include "molecule/MolMechAdv_u.h"
#include "results/resultdata_store.h"

namespace qm {

// Clears the store and adds one job "Molecule" made from a copy of the current molecule
// with its bonds kept.
void UpdateFromCurrentMol(TResultData& store);
// A trajectory of one structure, a copy of the current molecule named "Structure 1";
// with `astrajwithequalatoms` false the name gets " (" + gross formula + ")" appended.
TMXYZTrajectory GetSingleStepTrajectoryFromCurrentMol(bool astrajwithequalatoms);

}  // namespace qm
