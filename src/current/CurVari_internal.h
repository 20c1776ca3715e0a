#pragma once
// What the parameter units of the current molecule share among themselves.
#include "molecule/varigeometry.h"

namespace qm {

class TCurBondGraph;

// GetBranchesWithBonds on neighbour lists made once for many parameters.
void BranchesOnGraph(const TCurBondGraph& graph, TFullVari& vari, bool& cycled);

}  // namespace qm
