// TDoubleArray: storage, element operations and value arithmetic.
#include <algorithm>
#include <string>

#include "foundation/arrays.h"
#include "foundation/qm_exception.h"
#include "foundation/simplefuncs.h"

namespace qm {

TDoubleArray::TDoubleArray(std::initializer_list<double> values) {
    const auto n = detail::SumOfCounts(0, static_cast<std::int64_t>(values.size()));
    SetCapacity(n);
    for (const double v : values) Add(v);
}

void TDoubleArray::Clear() {
    SetCount(0);
    SetCapacity(0);
}

void TDoubleArray::SetCapacity(std::int32_t newcapacity) {
    if (newcapacity < fcount) detail::RaiseNewCapacity(newcapacity);
    ReallocBlock(newcapacity);
}

void TDoubleArray::SetCount(std::int32_t newcount) {
    if (newcount < 0) detail::RaiseNewCount(newcount);
    if (fcapacity < newcount) SetCapacity(newcount);
    fcount = newcount;
}

void TDoubleArray::Grow() { GrowBlock(100); }

void TDoubleArray::Add(double value) {
    if (fcapacity < fcount + std::int64_t{1}) Grow();
    ++fcount;
    fitems[fcount - 1] = value;
}

void TDoubleArray::Assign(const TDoubleArray& otherarray) {
    if (&otherarray == this) return;
    SetCount(0);
    SetCapacity(otherarray.fcount);
    for (const double v : otherarray) Add(v);
}

void TDoubleArray::AddArray(const TDoubleArray& otherarray) {
    const std::int32_t n = otherarray.fcount;
    SetCapacity(std::max(fcapacity, detail::SumOfCounts(fcount, n)));
    // No reallocation below, so this also copies an array onto its own end.
    for (std::int32_t i = 0; i < n; ++i) Add(otherarray.fitems[i]);
}

bool TDoubleArray::AddNew(double newval) {
    if (Find(newval) != -1) return false;
    Add(newval);
    return true;
}

std::int32_t TDoubleArray::Find(double val) const {
    for (std::int32_t i = 0; i < fcount; ++i)
        if (Equal(fitems[i], val)) return i;
    return -1;
}

double TDoubleArray::SafeGetItem(std::int32_t ind, double errval) const {
    if (ind < 0 || ind >= fcount) return errval;
    return fitems[ind];
}

bool TDoubleArray::TryGetItem(std::int32_t ind, double& res) const {
    if (ind < 0 || ind >= fcount) return false;
    res = fitems[ind];
    return true;
}

void TDoubleArray::SetZeroValues(std::int32_t newcount) { SetBlankValues(newcount, 0.0); }

void TDoubleArray::SetBlankValues(std::int32_t newcount, double newval) {
    SetCapacity(newcount);
    for (std::int32_t i = 0; i < newcount; ++i) Add(newval);
}

void TDoubleArray::AddValues(double val) {
    for (double& v : *this) v += val;
}

void TDoubleArray::MultValues(double val) {
    for (double& v : *this) v *= val;
}

double TDoubleArray::SumValues() const {
    double sum = 0.0;
    for (const double v : *this) sum += v;
    return sum;
}

double TDoubleArray::MaxValue() const {
    if (fcount == 0) return 0.0;
    double best = fitems[0];
    for (const double v : *this)
        if (v > best) best = v;
    return best;
}

bool TDoubleArray::HasNonZeroValues() const {
    return std::any_of(begin(), end(), [](double v) { return !Equal(v, 0.0); });
}

void TDoubleArray::SwapPoints(std::int32_t pointnum1, std::int32_t pointnum2) {
    CheckIndex(pointnum1);
    CheckIndex(pointnum2);
    std::swap(fitems[pointnum1], fitems[pointnum2]);
}

void TDoubleArray::CopyToSimpleArray(std::span<double> arr) const {
    if (arr.size() < static_cast<std::size_t>(fcount))
        throw Exception("CopyToSimpleArray: target holds " + std::to_string(arr.size()) +
                        " of " + std::to_string(fcount) + " values");
    std::copy(begin(), end(), arr.begin());
}

bool TDoubleArray::ValuesEqual(const TIntArray& otherarray) const {
    if (fcount != otherarray.Count()) return false;
    for (std::int32_t i = 0; i < fcount; ++i)
        if (fitems[i] != static_cast<double>(otherarray[i])) return false;
    return true;
}

}  // namespace qm
