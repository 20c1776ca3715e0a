#include "foundation/CurrentProjectOptions_u.h"

namespace qm {

bool FProgramStopped = false;

void SetProgramStopped() { FProgramStopped = true; }

}  // namespace qm
