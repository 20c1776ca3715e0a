#pragma once
// The point group last applied to the current molecule (FLastAppliedPointGroup,
// FLastPointGroupName), as far as the molecule still has it.
#include <string>

#include "foundation/arrays.h"

namespace qm {

// The name of the point group last applied when one was applied, its name is not empty
// and a copy of the molecule still has that group; otherwise empty.
std::string GetCurPointGroupLastSet();
// The same, and in `nums` the symmetry-unique atoms of the group (one atom of every set
// of equivalent atoms); all atoms 0 .. AtomsCount - 1 whenever the name is empty.
std::string GetCurPointGroupLastSet(TIntArray& nums);

}  // namespace qm
