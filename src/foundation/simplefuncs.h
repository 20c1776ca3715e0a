#pragma once
// Small routines that nearly every unit calls: tolerance comparison, guarded division
// and square root, angle arithmetic on the circle, integer rounding, random integers.
#include <cmath>
#include <cstdint>

namespace qm {

inline constexpr double CRadToDegCoef = 57.29577951308232;
inline constexpr double CDegToRadCoef = 0.017453292519943295;

// |a - b| <= 1e-10.
inline bool Equal(double a, double b) { return std::fabs(a - b) <= 1e-10; }
inline bool Equal(long double a, long double b) { return std::fabs(a - b) <= 1e-10L; }

// x, except that |x| < 1e-10 becomes -1e-10 for negative x and +1e-10 otherwise (divisors).
inline double Safe(double x) {
    if (std::fabs(x) < 1e-10) return x < 0 ? -1e-10 : 1e-10;
    return x;
}
inline long double Safe(long double x) {
    if (std::fabs(x) < 1e-10L) return x < 0 ? -1e-10L : 1e-10L;
    return x;
}

inline double SafeSqrt(double x) { return x > 0 ? std::sqrt(x) : 0.0; }
// x - floor(x), in [0, 1) also for negative x.
inline double SafeFrac(double x) { return x - std::floor(x); }
// -1 for x < 0, else 1 (also for 0).
inline int Sgn(double x) { return x < 0 ? -1 : 1; }
inline std::int32_t truncdown(double x) { return static_cast<std::int32_t>(std::floor(x)); }
// The smallest integer strictly greater than x.
inline std::int32_t truncup(double x) { return static_cast<std::int32_t>(std::floor(x)) + 1; }

}  // namespace qm
