// TVectsArray: coordinates, gradients and displacements.
#include <algorithm>
#include <string>

#include "foundation/arrays.h"
#include "foundation/qm_exception.h"

namespace qm {

TVectsArray::TVectsArray(std::initializer_list<TVect> values) {
    const auto n = detail::SumOfCounts(0, static_cast<std::int64_t>(values.size()));
    SetCount(n);
    std::copy(values.begin(), values.end(), fitems.get());
}

void TVectsArray::Clear() {
    SetCount(0);
    SetCapacity(0);
}

void TVectsArray::SetCapacity(std::int32_t newcapacity) { ReallocBlock(newcapacity); }

void TVectsArray::SetCount(std::int32_t newcount) {
    if (newcount < 0) detail::RaiseNewCount(newcount);
    if (fcapacity < newcount) SetCapacity(newcount);
    fcount = newcount;
}

void TVectsArray::Grow() { GrowBlock(1000); }

void TVectsArray::Add(const TVect& value) {
    while (fcount >= fcapacity) Grow();
    SetCount(fcount + 1);
    fitems[fcount - 1] = value;
}

void TVectsArray::Assign(const TVectsArray& otherarray) {
    if (&otherarray == this) return;
    SetCount(otherarray.fcount);
    SetCapacity(fcount);
    std::copy_n(otherarray.fitems.get(), otherarray.fcount, fitems.get());
}

TVect TVectsArray::CentCoord() const {
    if (fcount == 0) return {};
    TVect sum{};
    for (const TVect& v : *this) sum = SumVects(sum, v);
    return MultVect(sum, 1.0 / fcount);
}

double TVectsArray::MaxRad() const {
    double best = 0.0;
    for (const TVect& v : *this) best = std::max(best, v.VectRad());
    return best;
}

double TVectsArray::MaxAbs() const {
    double best = 0.0;
    for (const TVect& v : *this) {
        if (v.x > best) best = v.x;
        if (v.y > best) best = v.y;
        if (v.z > best) best = v.z;
    }
    return best;
}

void TVectsArray::MultVects(double coef) {
    for (TVect& v : *this) v = MultVect(v, coef);
}

void TVectsArray::RotateVects(const TRotMatrix& rotmat) {
    for (TVect& v : *this) v = RotateVect(v, rotmat);
}

void TVectsArray::RemoveLast() {
    if (fcount > 0) SetCount(fcount - 1);
}

void TVectsArray::CopyToSimpleArray(std::span<TVect> arr) const {
    if (arr.size() < static_cast<std::size_t>(fcount))
        throw Exception("CopyToSimpleArray: target holds " + std::to_string(arr.size()) +
                        " of " + std::to_string(fcount) + " vectors");
    std::copy(begin(), end(), arr.begin());
}

}  // namespace qm
