// The variant enumerator.
#include <algorithm>
#include <limits>
#include <numeric>

#include "foundation/MyAlgorTools_u.h"

namespace qm {

namespace {
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

// a * b, held at the largest 64-bit value when it does not fit (both not negative).
std::int64_t SaturatingMul(std::int64_t a, std::int64_t b) {
    if (a == 0 || b == 0) return 0;
    if (a > kInt64Max / b) return kInt64Max;
    return a * b;
}
}  // namespace

void TCustomEnumerator::AddItemWithEnumCount(std::int32_t newenumcount) {
    TEnumeratorItem item;
    item.MaxValue = newenumcount - 1;
    Add(item);
}

TIntArray TCustomEnumerator::GetCurVar() const {
    TIntArray res;
    res.SetCapacity(FCount);
    for (std::int32_t i = 0; i < FCount; ++i) res.Add((*this)[i].tmpcurvalue);
    return res;
}

void TCustomEnumerator::StartEnumerating(bool startfromzeros, std::int64_t& allvariantscount) {
    for (std::int32_t i = 0; i < FCount; ++i) (*this)[i].tmpcurvalue = 0;
    if (FCount > 0) (*this)[FCount - 1].tmpcurvalue = startfromzeros ? -1 : 0;
    allvariantscount = FCount >= 63 ? kInt64Max : std::int64_t{1} << FCount;
}

void TCustomEnumerator::InitSimpleAndStartEnumerating(const TIntArray& varscounts, std::int64_t& allvariantscount) {
    std::int64_t total = 1;
    for (std::int32_t i = 0; i < varscounts.Count(); ++i) {
        const std::int32_t c = varscounts[i];
        AddItemWithEnumCount(c);
        total = c <= 0 ? 0 : SaturatingMul(total, c);
    }
    if (FCount > 0) --(*this)[FCount - 1].tmpcurvalue;
    allvariantscount = total;
}

bool TCustomEnumerator::Advance() {
    for (std::int32_t i = FCount - 1; i >= 0; --i) {
        TEnumeratorItem& item = (*this)[i];
        if (++item.tmpcurvalue <= item.MaxValue) return true;
        item.tmpcurvalue = 0;
    }
    return false;
}

std::optional<TIntArray> TCustomEnumerator::NextVar() {
    if (!Advance()) return std::nullopt;
    return GetCurVar();
}

void TCustomEnumerator::InitByNSetAndStartEnumerating(std::int32_t NumberOfAllBonds, std::int32_t NumberOfBondsToRemove,
                                                      bool withblanks, std::int64_t& allvariantscount) {
    const std::int32_t N = NumberOfAllBonds;
    const std::int32_t K = std::max(NumberOfBondsToRemove, 0);
    for (std::int32_t i = 0; i < K; ++i) {
        TEnumeratorItem item;
        item.MaxValue = N - K + i;
        item.tmpcurvalue = withblanks ? -1 : i;
        Add(item);
    }
    if (K > 0) --(*this)[K - 1].tmpcurvalue;
    // C(N + 1, K), built up as C(N + 1, i) = C(N + 1, i - 1) (N + 2 - i) / i. The
    // division is exact; dividing the common factor out first keeps the product small.
    // With C(n, k) = C(n, n - k) the terms only grow, so a term that does not fit means
    // a result that does not fit.
    const std::int64_t upper = std::int64_t{N} + 1;
    const std::int64_t steps = K <= upper ? std::min<std::int64_t>(K, upper - K) : K;
    std::int64_t count = 1;
    for (std::int32_t i = 1; i <= steps && count > 0 && count < kInt64Max; ++i) {
        const std::int64_t f = std::int64_t{N} + 2 - i;
        if (f <= 0) {
            count = 0;
            break;
        }
        const std::int64_t g = std::gcd(count, std::int64_t{i});
        count = SaturatingMul(count / g, f / (i / g));
    }
    allvariantscount = count;
}

std::optional<TIntArray> TCustomEnumerator::NextVarWithNSetWithBlanks() {
    for (std::int32_t i = FCount - 1; i >= 0; --i) {
        const std::int32_t v = ++(*this)[i].tmpcurvalue;
        for (std::int32_t j = i + 1; j < FCount; ++j) (*this)[j].tmpcurvalue = v + (j - i);
        if (v <= (*this)[i].MaxValue) return GetCurVar();
    }
    return std::nullopt;
}

}  // namespace qm
