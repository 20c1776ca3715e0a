// TIntArray: storage, element operations and set operations.
#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "foundation/arrays.h"
#include "foundation/qm_exception.h"
#include "platform/random_source.h"

namespace qm {

namespace {

// A uniform random integer of 0 .. n - 1 (n >= 1).
std::int64_t RandomBelow(std::int64_t n) {
    const auto r = static_cast<std::int64_t>(Random() * static_cast<double>(n));
    return std::clamp<std::int64_t>(r, 0, n - 1);
}

std::int32_t RoundToInt32(double v) {
    if (std::isnan(v)) return 0;
    const double r = std::nearbyint(v);
    if (r <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (r >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(r);
}

// Two's-complement addition, wrapping like the 32-bit arithmetic of the file formats.
std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

TIntArray::TIntArray(std::initializer_list<std::int32_t> values) {
    const auto n = detail::SumOfCounts(0, static_cast<std::int64_t>(values.size()));
    SetCapacity(n);
    SetCount(n);
    std::copy(values.begin(), values.end(), fitems.get());
}

TIntArray TIntArray::CreateAndSetCapacity(std::int32_t newcapacity) {
    TIntArray result;
    result.SetCapacity(newcapacity);
    return result;
}

void TIntArray::Clear() {
    SetCount(0);
    SetCapacity(0);
}

void TIntArray::SetCapacity(std::int32_t newcapacity) { ReallocBlock(newcapacity); }

void TIntArray::SetCount(std::int32_t newcount) {
    if (newcount < 0) detail::RaiseNewCount(newcount);
    if (newcount == fcount) return;
    if (fcapacity < newcount) SetCapacity(newcount);
    for (std::int32_t i = fcount; i < newcount; ++i) fitems[i] = 0;
    fcount = newcount;
}

void TIntArray::Grow() { GrowBlock(1000); }

void TIntArray::Add(std::int32_t value) {
    while (fcapacity < fcount + std::int64_t{1}) Grow();
    SetCount(fcount + 1);
    fitems[fcount - 1] = value;
}

void TIntArray::Assign(const TIntArray& otherarray) {
    if (&otherarray == this) return;
    SetCapacity(otherarray.fcount);
    SetCount(otherarray.fcount);
    std::copy_n(otherarray.fitems.get(), otherarray.fcount, fitems.get());
}

void TIntArray::RoundAssign(const TDoubleArray& othervalarray) {
    const std::int32_t n = othervalarray.Count();
    SetCapacity(n);
    SetCount(n);
    for (std::int32_t i = 0; i < n; ++i) fitems[i] = RoundToInt32(othervalarray[i]);
}

void TIntArray::AddArray(const TIntArray& otherarray) {
    const std::int32_t n = otherarray.fcount;
    const std::int32_t old = fcount;
    SetCount(detail::SumOfCounts(old, n));
    // When the other array is this one, its first `n` elements are still in place.
    std::copy_n(otherarray.fitems.get(), n, fitems.get() + old);
}

void TIntArray::AddNew(std::int32_t value) {
    if (Find(value) == -1) Add(value);
}

void TIntArray::AddNewValuesFromArray(const TIntArray& otherarray) {
    const std::int32_t n = otherarray.fcount;
    SetCapacity(detail::SumOfCounts(fcount, n));
    std::unordered_set<std::int32_t> present(begin(), end());
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t v = otherarray.fitems[i];
        if (present.insert(v).second) Add(v);
    }
}

std::int32_t TIntArray::Find(std::int32_t value) const {
    const auto* it = std::find(begin(), end(), value);
    return it == end() ? -1 : static_cast<std::int32_t>(it - begin());
}

std::int32_t TIntArray::CalculateNumberOfSpecifiedValues(std::int32_t val) const {
    return static_cast<std::int32_t>(std::count(begin(), end(), val));
}

void TIntArray::Delete(std::int32_t index) {
    CheckIndex(index);
    std::copy(begin() + index + 1, end(), begin() + index);
    --fcount;
}

void TIntArray::Insert(std::int32_t ind, std::int32_t value) {
    if (ind < 0 || ind > fcount) detail::RaiseBadIndex(ind, fcount);
    SetCount(detail::SumOfCounts(fcount, 1));
    std::copy_backward(begin() + ind, end() - 1, end());
    fitems[ind] = value;
}

bool TIntArray::TryFindDelete(std::int32_t value) {
    const std::int32_t ind = Find(value);
    if (ind < 0) return false;
    Delete(ind);
    return true;
}

void TIntArray::DeleteNonUnique() {
    std::unordered_set<std::int32_t> seen;
    auto* last = std::remove_if(begin(), end(), [&](std::int32_t v) { return !seen.insert(v).second; });
    fcount = static_cast<std::int32_t>(last - begin());
}

void TIntArray::ExcludeOtherArray(const TIntArray& otherarray) {
    const std::unordered_set<std::int32_t> other(otherarray.begin(), otherarray.end());
    auto* last = std::remove_if(begin(), end(), [&](std::int32_t v) { return other.count(v) != 0; });
    fcount = static_cast<std::int32_t>(last - begin());
}

void TIntArray::KeepOtherArray(const TIntArray& otherarray) {
    const std::unordered_set<std::int32_t> other(otherarray.begin(), otherarray.end());
    auto* last = std::remove_if(begin(), end(), [&](std::int32_t v) { return other.count(v) == 0; });
    fcount = static_cast<std::int32_t>(last - begin());
}

void TIntArray::FillWithValues(std::int32_t val) { std::fill(begin(), end(), val); }

void TIntArray::FillWithRandomValues(std::int32_t valuescount, std::int32_t valsmin,
                                     std::int32_t valsmax) {
    SetCount(valuescount);
    const std::int64_t span = std::int64_t{valsmax} - valsmin + 1;
    for (auto& item : *this)
        item = span > 0 ? static_cast<std::int32_t>(valsmin + RandomBelow(span)) : valsmin;
}

void TIntArray::FillWithRandomUniqueValues(std::int32_t valuescount, std::int32_t valsmin,
                                           std::int32_t valsmax) {
    const std::int64_t range = std::int64_t{valsmax} - valsmin + 1;
    if (valuescount < 0 || valuescount > range)
        throw Exception("Not enough distinct values in the range");
    SetCapacity(valuescount);
    SetCount(0);
    // A partial Fisher-Yates shuffle of the offsets 0 .. range - 1, holding only the
    // offsets it has moved: every ordered choice of `valuescount` offsets is equally likely.
    std::unordered_map<std::int64_t, std::int64_t> moved;
    const auto at = [&](std::int64_t k) {
        const auto it = moved.find(k);
        return it == moved.end() ? k : it->second;
    };
    for (std::int32_t i = 0; i < valuescount; ++i) {
        const std::int64_t j = i + RandomBelow(range - i);
        const std::int64_t taken = at(j);
        moved[j] = at(i);
        Add(static_cast<std::int32_t>(valsmin + taken));
    }
}

void TIntArray::InitAndFillWithIncrValues(std::int32_t valuesbeg, std::int32_t valueslast) {
    Clear();
    if (valueslast < valuesbeg) return;
    SetCapacity(detail::SumOfCounts(std::int64_t{valueslast} - valuesbeg, 1));
    for (std::int64_t v = valuesbeg; v <= valueslast; ++v) Add(static_cast<std::int32_t>(v));
}

void TIntArray::SumWith(std::int32_t add) {
    for (auto& item : *this) item = WrappingAdd(item, add);
}

void TIntArray::SwapPoints(std::int32_t pointnum1, std::int32_t pointnum2) {
    CheckIndex(pointnum1);
    CheckIndex(pointnum2);
    std::swap(fitems[pointnum1], fitems[pointnum2]);
}

void TIntArray::MoveItemToTheFirst(std::int32_t itemnum) {
    CheckIndex(itemnum);
    const std::int32_t v = fitems[itemnum];
    std::copy_backward(begin(), begin() + itemnum, begin() + itemnum + 1);
    fitems[0] = v;
}

void TIntArray::sfAddIncrIndex(std::int32_t ind) {
    if (ind < 0) detail::RaiseBadIndex(ind, fcount);
    if (fcount <= ind) {
        // The same capacity as appending zeros one by one.
        while (fcapacity < ind + std::int64_t{1}) Grow();
        SetCount(ind + 1);
    }
    fitems[ind] = WrappingAdd(fitems[ind], 1);
}

void TIntArray::SetBackPointers(const TIntArray& otherarray) {
    FillWithValues(-1);
    for (std::int32_t i = 0; i < otherarray.fcount; ++i) {
        const std::int32_t old = otherarray.fitems[i];
        if (old >= 0 && old < fcount) fitems[old] = i;
    }
}

TIntArray TIntArray::GetUniqueValsArray() const {
    TIntArray result;
    result.SetCapacity(fcount);
    std::unordered_set<std::int32_t> seen;
    for (const std::int32_t v : *this)
        if (seen.insert(v).second) result.Add(v);
    return result;
}

TIntArray TIntArray::GetUniqueValsNumbers() const {
    TIntArray result;
    result.SetCount(fcount);
    std::unordered_map<std::int32_t, std::int32_t> numbers;
    for (std::int32_t i = 0; i < fcount; ++i) {
        const auto [it, added] =
            numbers.try_emplace(fitems[i], static_cast<std::int32_t>(numbers.size()));
        result.fitems[i] = it->second;
    }
    return result;
}

bool TIntArray::ValuesEqual(const TIntArray& otherarray) const {
    return fcount == otherarray.fcount && std::equal(begin(), end(), otherarray.begin());
}

}  // namespace qm
