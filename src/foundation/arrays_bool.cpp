// TBoolArray: per-atom flags.
#include <algorithm>

#include "foundation/arrays.h"

namespace qm {

TBoolArray::TBoolArray(std::initializer_list<bool> values) {
    const auto n = detail::SumOfCounts(0, static_cast<std::int64_t>(values.size()));
    SetCapacity(n);
    SetCount(n);
    std::copy(values.begin(), values.end(), fitems.get());
}

void TBoolArray::Clear() {
    SetCount(0);
    SetCapacity(0);
}

void TBoolArray::SetCapacity(std::int32_t newcapacity) { ReallocBlock(newcapacity); }

void TBoolArray::SetCount(std::int32_t newcount) {
    if (newcount < 0) detail::RaiseNewCount(newcount);
    if (newcount == fcount) return;
    if (fcapacity < newcount) SetCapacity(newcount);
    for (std::int32_t i = fcount; i < newcount; ++i) fitems[i] = false;
    fcount = newcount;
}

void TBoolArray::Grow() { GrowBlock(1000); }

void TBoolArray::Add(bool value) {
    while (fcapacity < fcount + std::int64_t{1}) Grow();
    SetCount(fcount + 1);
    fitems[fcount - 1] = value;
}

void TBoolArray::Assign(const TBoolArray& otherarray) {
    if (&otherarray == this) return;
    SetCapacity(otherarray.fcount);
    SetCount(otherarray.fcount);
    std::copy_n(otherarray.fitems.get(), otherarray.fcount, fitems.get());
}

std::int32_t TBoolArray::GetTruesCount() const {
    return static_cast<std::int32_t>(std::count(begin(), end(), true));
}

std::int32_t TBoolArray::GetFalsesCount() const { return fcount - GetTruesCount(); }

}  // namespace qm
