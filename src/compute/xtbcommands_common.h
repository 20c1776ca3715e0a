#pragma once
// Steps the xtb commands share (xtbcommands.cpp, xtbscan_commands.cpp).
#include "results/resultdata_job.h"

namespace qm {

class TMolDataSource;

// The last job of ResultData (there is one).
TJobData& LastJob();
// fHasChargeMult, fCharge and fMultiplicity from the options.
void SetChargeMultOfOptions(TJobData& job);
// The result tree rebuilt on the last job and shown (ShowJob hook).
void ShowLastJob();
// Views picture, abstract and coordinates; no source (a computed job has none).
void SetComputedJobViews();
// The shown molecule moved without an undo step: announced, bonds perceived, the
// MoleculeMoved hook (scene and picture), one pass of the message loop.
void AnnounceMoleculeMoved();
// The shown molecule's atoms take the positions of the molecule's (as many as both have).
void ApplyCoordsToCurrentMolecule(const TMolDataSource& moldata);

}  // namespace qm
