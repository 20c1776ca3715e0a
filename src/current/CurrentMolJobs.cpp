/*
 * Copies the current molecule and hands the copy to the result data, as the sole job of a store or
 * as a one-structure trajectory.
 */
#include "current/CurrentMolJobs.h"

#include <memory>
#include <string>

#include "current/MolQueries.h"

namespace qm {

void UpdateFromCurrentMol(TResultData& store) {
    const TMolData mol = GetCurMolData();
    store.Clear();
    store.AddSimpleGeomJob(mol, "Molecule", true, false);
}

TMXYZTrajectory GetSingleStepTrajectoryFromCurrentMol(bool astrajwithequalatoms) {
    auto mol = std::make_unique<TMolData>(GetCurMolData());
    std::string name = "Structure 1";
    // The formula is read here because mol is moved into the trajectory below and is null
    // afterwards.
    if (!astrajwithequalatoms) name += " (" + mol->GetBruttoName() + ")";
    TMXYZTrajectory traj;
    traj.AddSimpleMolData(std::move(mol), std::move(name));
    return traj;
}

}  // namespace qm
