#pragma once
// The gross-formula text of per-element atom counts as the current molecule and its
// fragments write it.
#include <string>

#include "foundation/arrays.h"

namespace qm::Molecules {

// `counts` holds 106 atom counts indexed by atom type; the text is the formula of types
// 1..105 (dummy atoms never appear) as TBruttoArrayCompact::GetAsStr writes it. The flag
// has no effect. Any other number of counts gives "".
std::string GetBruttoName(const TIntArray& counts, bool flag);

}  // namespace qm::Molecules
