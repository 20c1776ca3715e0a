// Geometric parameters as values: constructors, comparisons and text forms.
#include <algorithm>
#include <array>
#include <string>

#include "foundation/simplefuncs.h"
#include "foundation/simplefuncs_text.h"
#include "molecule/varigeometry.h"

namespace qm {

TVariInfo UnusedVariInfo;

namespace {

// The atoms of a parameter in order, 0-based; as many as its type has.
std::int32_t VariNums(const TVariInfo& vari, std::array<std::int32_t, 4>& nums) noexcept {
    nums = {vari.num1, vari.num2, vari.num3, vari.num4};
    return VariTypeDigsCount(vari.typ);
}

// The 1-based atom numbers joined by `sep`.
std::string JoinedNumbers(const std::int32_t* nums, std::int32_t count, char sep) {
    std::string s;
    for (std::int32_t i = 0; i < count; ++i) {
        if (i > 0) s += sep;
        s += std::to_string(static_cast<std::int64_t>(nums[i]) + 1);
    }
    return s;
}

std::string BranchGroup(const TIntArray& branch) {
    return "(" + JoinedNumbers(branch.data(), branch.Count(), ',') + ")";
}

char TypeLetter(TVariType typ) noexcept {
    switch (typ) {
        case vtRange: return 'R';
        case vtAngle: return 'A';
        case vtAngle2: return 'D';
        default: return 0;
    }
}

TVariInfo MakeVari(TVariType typ, std::int32_t num1, std::int32_t num2, std::int32_t num3,
                   std::int32_t num4) noexcept {
    TVariInfo v;
    v.typ = typ;
    v.num1 = num1;
    v.num2 = num2;
    v.num3 = num3;
    v.num4 = num4;
    return v;
}

}  // namespace

double VariPrintoutRecountCoef(TVariType typ) noexcept { return typ == vtRange ? 1.0 : CRadToDegCoef; }

double TVariInfo::GetRadToGradCoefIfNeeded() const noexcept { return typ == vtRange ? 1.0 : CRadToDegCoef; }

bool TVariInfo::Equal(const TVariInfo& othervari) const noexcept {
    if (typ != othervari.typ || num1 != othervari.num1 || num2 != othervari.num2) return false;
    if ((typ == vtAngle || typ == vtAngle2) && num3 != othervari.num3) return false;
    if (typ == vtAngle2 && num4 != othervari.num4) return false;
    return true;
}

std::string TVariInfo::GetName() const {
    const char letter = TypeLetter(typ);
    if (letter == 0) return {};
    std::array<std::int32_t, 4> nums{};
    const std::int32_t count = VariNums(*this, nums);
    return std::string(1, letter) + "(" + JoinedNumbers(nums.data(), count, '-') + ")";
}

std::string TVariInfo::GetNameWithValue(double value) const {
    return GetName() + "=" + FormatFixed(value * GetRadToGradCoefIfNeeded(), typ == vtRange ? 3 : 1);
}

// ---------------------------------------------------------------------------------------

TVariInfo NilVari() noexcept { return MakeVari(vtRange, 0, 0, 0, 0); }

TVariInfo RangeVari(std::int32_t num1, std::int32_t num2) noexcept { return MakeVari(vtRange, num1, num2, 0, 0); }

TVariInfo AngleVari(std::int32_t num1, std::int32_t num2, std::int32_t num3) noexcept {
    return MakeVari(vtAngle, num1, num2, num3, 0);
}

TVariInfo Angle2Vari(std::int32_t num1, std::int32_t num2, std::int32_t num3, std::int32_t num4) noexcept {
    return MakeVari(vtAngle2, num1, num2, num3, num4);
}

TVariInfo VariInfo(const TFullVari& vari) noexcept {
    return MakeVari(vari.typ, vari.num1, vari.num2, vari.num3, vari.num4);
}

TVariInfo VariInfo(const TValuedVari& vari) noexcept { return VariInfo(vari.vari); }

TVariInfo GetVariInfo(const TFullVari& vari) noexcept { return VariInfo(vari); }

TVariInfo GetVariInfo(const TValuedVari& vari) noexcept { return VariInfo(vari.vari); }

TFullVari NewVari() { return TFullVari{}; }

void FreeVari(TValuedVari& vari) {
    vari.vari.branch1.Clear();
    vari.vari.branch2.Clear();
    if (vari.othervalue) {
        vari.othervari.branch1.Clear();
        vari.othervari.branch2.Clear();
    }
}

bool VariesEqual(const TVariInfo& vari1, const TVariInfo& vari2) noexcept {
    if (vari1.typ != vari2.typ) return false;
    const TVariInfo& a = vari1;
    const TVariInfo& b = vari2;
    switch (a.typ) {
        case vtRange:
            return (a.num1 == b.num1 && a.num2 == b.num2) || (a.num1 == b.num2 && a.num2 == b.num1);
        case vtAngle:
            return a.num2 == b.num2 &&
                   ((a.num1 == b.num1 && a.num3 == b.num3) || (a.num1 == b.num3 && a.num3 == b.num1));
        case vtAngle2:
            return (a.num1 == b.num1 && a.num2 == b.num2 && a.num3 == b.num3 && a.num4 == b.num4) ||
                   (a.num1 == b.num4 && a.num2 == b.num3 && a.num3 == b.num2 && a.num4 == b.num1);
        default:
            return false;
    }
}

std::string VariName(const TVariInfo& vari) { return vari.GetName(); }

std::string VariName(const TFullVari& vari, bool showbranches) {
    const char letter = TypeLetter(vari.typ);
    if (letter == 0) return {};
    std::string s(1, CharToLower(letter));
    s += '(';
    if (showbranches && !vari.branch1.IsEmpty()) s += BranchGroup(vari.branch1) + "-";
    std::array<std::int32_t, 4> nums{};
    const std::int32_t count = VariNums(VariInfo(vari), nums);
    s += JoinedNumbers(nums.data(), count, '-');
    if (showbranches && !vari.branch2.IsEmpty()) s += "-" + BranchGroup(vari.branch2);
    s += ')';
    return s;
}

std::string GetBriefVariName(const TVariInfo& vari) {
    const char letter = TypeLetter(vari.typ);
    if (letter == 0) return {};
    std::array<std::int32_t, 4> nums{};
    const std::int32_t count = VariNums(vari, nums);
    if (vari.typ == vtRange) {
        if (nums[0] > nums[1]) std::swap(nums[0], nums[1]);
    } else if (nums[0] > nums[static_cast<std::size_t>(count - 1)]) {
        std::reverse(nums.begin(), nums.begin() + count);
    }
    std::string s(1, letter);
    for (std::int32_t i = 0; i < count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (i > 0 && (nums[k - 1] > 8 || nums[k] > 8)) s += '_';
        s += std::to_string(static_cast<std::int64_t>(nums[k]) + 1);
    }
    return s;
}

}  // namespace qm
