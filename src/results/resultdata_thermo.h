#pragma once
// Thermochemistry of a job: how many of its leading modes are translations and
// rotations rather than vibrations. The readers set the count after reading the modes;
// the thermochemistry calculator skips that many modes.
#include "results/resultdata_job.h"

namespace qm {

// FZeroFrequenciesCount := 0 for a job of fewer than two atoms, 5 for two atoms,
// otherwise 6, or 5 when the main geometry (taken as a molecule without bonds) is
// linear.
void StandCheckZeroFreqsCount(TJobData& job);

}  // namespace qm
