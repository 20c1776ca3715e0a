#pragma once
// Helpers of the population, excited-state, NBO and orbital-energy readers of a
// Gaussian step.
#include "readers/gaussian_gamess/gaussian_text.h"

namespace qm::gaussprops {
using namespace qm::gausstext;
}  // namespace qm::gaussprops
