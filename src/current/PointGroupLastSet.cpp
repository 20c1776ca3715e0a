/*
 * Tests the point group last applied against the present molecule at each call, so an edit that
 * breaks the symmetry yields an empty name without any flag being reset; callers wanting atoms
 * then get the full list in place of the unique ones.
 */
#include "current/PointGroupLastSet.h"

#include <optional>

#include "current/MolQueries.h"
#include "current/Molecules.h"

namespace qm {

std::string GetCurPointGroupLastSet() {
    if (!FLastAppliedPointGroup || FLastPointGroupName.empty()) return {};
    return GetCurMolData().IsPointGroup(FLastPointGroupName) ? FLastPointGroupName : std::string();
}

std::string GetCurPointGroupLastSet(TIntArray& nums) {
    if (FLastAppliedPointGroup && !FLastPointGroupName.empty()) {
        std::optional<TIntArray> unique;
        if (GetCurMolData().IsPointGroup(FLastPointGroupName, true, unique) && unique) {
            nums = std::move(*unique);
            return FLastPointGroupName;
        }
    }
    nums.Clear();
    nums.SetCount(AtomsCount);
    for (std::int32_t i = 0; i < AtomsCount; ++i) nums[i] = i;
    return {};
}

}  // namespace qm
