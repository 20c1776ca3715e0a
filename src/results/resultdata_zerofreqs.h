#pragma once
// The number of a job's modes that are no vibrations (translations and rotations), which
// the mode names and the thermochemistry leave out.
#include "results/resultdata_job.h"

namespace qm {

// FZeroFrequenciesCount := 0 for fewer than two atoms, 5 for two atoms or a linear main
// geometry, otherwise 6.
void StandCheckZeroFreqsCount(TJobData& job);

}  // namespace qm
