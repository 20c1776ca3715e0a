#pragma once
// Helpers shared by the files of the Gaussian step reader.
#include "foundation/withtext.h"
#include "readers/gaussian_gamess/gaussian_text.h"

namespace qm::gaussstep {
using namespace qm::gausstext;
}  // namespace qm::gaussstep
