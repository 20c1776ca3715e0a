// The size errors of the generic arrays and the point and number-with-flag arrays.
#include "foundation/UniversalArrays_u.h"

#include <cmath>

#include "foundation/simplefuncs.h"

namespace qm {

namespace detail {

void ThrowNegativeSize(const char* what, std::int64_t value) {
    throw Exception(std::string(what) + std::to_string(value));
}

void ThrowCapacityOverflow() {
    throw Exception("Array capacity overflow");
}

}  // namespace detail

// ---------------------------------------------------------------------------------
// TXYPointsArray

void TXYPointsArray::SortByX() {
    if (FCount < 2) return;
    std::stable_sort(begin(), end(), [](const TXYPoint& a, const TXYPoint& b) {
        return !std::isnan(a.x) && (std::isnan(b.x) || a.x < b.x);
    });
    SetCapacity(FCount);
}

void TXYPointsArray::MultX(double multcoef) {
    for (auto& p : *this) p.x *= multcoef;
}

void TXYPointsArray::MultY(double multcoef) {
    for (auto& p : *this) p.y *= multcoef;
}

void TXYPointsArray::RemovePointsWithSmallY(double miny) {
    std::int32_t kept = 0;
    for (std::int32_t i = 0; i < FCount; ++i) {
        // A y that is not a number fails the comparison and goes.
        if (FItems[i].y > miny) FItems[kept++] = FItems[i];
    }
    FCount = kept;
    SetCapacity(kept);
}

std::int32_t TXYPointsArray::FindX(double xval) const {
    for (std::int32_t i = 0; i < FCount; ++i)
        if (Equal(FItems[i].x, xval)) return i;
    return -1;
}

// ---------------------------------------------------------------------------------
// TIntWithBoolArray, TDoubleWithBoolArray

void TIntWithBoolArray::AddVal(std::int32_t intval, bool boolval) {
    TIntWithBool& item = AddElement();
    item.intval = intval;
    item.boolval = boolval;
}

std::int32_t TIntWithBoolArray::GetTrueValsCount() const {
    return static_cast<std::int32_t>(
        std::count_if(begin(), end(), [](const TIntWithBool& v) { return v.boolval; }));
}

void TDoubleWithBoolArray::AddVal(double doubleval, bool boolval) {
    TDoubleWithBool& item = AddElement();
    item.doubleval = doubleval;
    item.boolval = boolval;
}

std::int32_t TDoubleWithBoolArray::GetTrueValsCount() const {
    return static_cast<std::int32_t>(
        std::count_if(begin(), end(), [](const TDoubleWithBool& v) { return v.boolval; }));
}

}  // namespace qm
