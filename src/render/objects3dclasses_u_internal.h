#pragma once
// Helpers shared by the figure sources (not for other units).
#include <cmath>
#include <cstdint>

namespace qm::detail {

// Trunc (toward zero) of a projected coordinate into the range +-2^30; NaN gives
// -2^30, far outside any picture.
inline std::int32_t TruncCoord(double v) {
    constexpr double lim = 1073741824.0;
    if (!(v > -lim)) return -static_cast<std::int32_t>(lim);
    if (v >= lim) return static_cast<std::int32_t>(lim);
    return static_cast<std::int32_t>(std::trunc(v));
}

// The rows lo..hi covering ylo..yhi; any row (INT_MIN..INT_MAX) when they are not
// numbers within a billion.
void RowsAround(double ylo, double yhi, int& lo, int& hi);

}  // namespace qm::detail
