#pragma once
// Small routines that nearly every unit calls: tolerance comparison, guarded division
// and square root, angle arithmetic on the circle, integer rounding, random integers,
// the square-root constants of the orbital code, the sinks passed for ignored reference
// parameters, and the assertion handler.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <source_location>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace qm {

inline constexpr double CRadToDegCoef = 57.29577951308232;
inline constexpr double CDegToRadCoef = 0.017453292519943295;

// A progress callback that receives the fraction done (0..1) and returns true to stop.
using TPercentOutProc = std::function<bool(double)>;

// A pixel position (x to the right, y downwards).
struct TPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// ---------------------------------------------------------------------------------------
// Sinks for reference parameters whose value the caller does not need. Nothing reads them.
inline std::int32_t UnusedInteger = 0;
inline std::int32_t UnusedInteger1 = 0;
inline double UnusedDouble = 0;
inline bool UnusedBoolean = false;
inline void* UnusedPointer = nullptr;
inline double UnusedDate = 0;  // a date-time value
inline std::int64_t UnusedInt64 = 0;
inline std::string UnusedString;
// Scratch value that a caller reads right after the call that set it.
inline double TmpUsedDouble = 0;
// A zero position passed where a position argument is required but not used.
inline TPoint nilpos{0, 0};

// ---------------------------------------------------------------------------------------
// Square-root constants of the orbital code. Each is computed in double precision in the
// order its formula is written: products and quotients of the rounded square roots.
inline const double csqrt2 = std::sqrt(2.0);
inline const double csqrt3 = std::sqrt(3.0);
inline const double csqrt5 = std::sqrt(5.0);
inline const double csqrt7 = std::sqrt(7.0);
inline const double csqrt9 = std::sqrt(9.0);
inline const double csqrt10 = std::sqrt(10.0);
inline const double csqrt15 = std::sqrt(15.0);
inline const double csqrt3_5 = csqrt3 * csqrt5;
inline const double csqrt5_7 = csqrt5 * csqrt7;
inline const double csqrt5_7d3 = csqrt5 * csqrt7 / csqrt3;
inline const double csqrt7_9 = csqrt7 * csqrt9;
inline const double csqrt7_9d3 = csqrt7 * csqrt9 / csqrt3;
inline const double csqrt5_7_9d3 = csqrt5 * csqrt7 * csqrt9 / csqrt3;
inline const double csqrt3_5d4 = csqrt3 * csqrt5 / 2.0;
inline const double csqrt5_7d8 = csqrt5 * csqrt7 / std::sqrt(8.0);
inline const double csqrt5_7d4 = csqrt5 * csqrt7 / 2.0;
inline const double csqrt17a5 = std::sqrt(17.5);
inline const double csqrt31a5 = std::sqrt(31.5);
inline const double chsqrt3 = csqrt3 / 2.0;
inline const double chsqrt5 = csqrt5 / 2.0;
inline const double csqrt5d8 = csqrt5 / std::sqrt(8.0);
inline const double csqrt3d8 = csqrt3 / std::sqrt(8.0);
inline const double cr6 = 1.0 / csqrt5;
inline const double cr2 = 1.5 * cr6;
inline const double cr3 = csqrt3 / 2.0;
inline const double cr5 = 4.0 * cr6;
inline const double cr7 = 3.0 * cr6;

// ---------------------------------------------------------------------------------------
// Numbers.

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
// The smallest integer strictly greater than x: truncup(2.0) is 3.
inline std::int32_t truncup(double x) { return static_cast<std::int32_t>(std::floor(x)) + 1; }

// min := the smallest of the first count values but not below -1, max := the largest but
// not above 1; with no values they stay 1e9 and -1e9. perc is not used.
void GetInterval(const double* values, std::int32_t count, double perc, double& min, double& max);
inline void GetInterval(std::span<const double> values, double perc, double& min, double& max) {
    GetInterval(values.data(), static_cast<std::int32_t>(values.size()), perc, min, max);
}

// Swaps a and b when b < a.
inline void Sort2intUp(std::int32_t& a, std::int32_t& b) {
    if (b < a) std::swap(a, b);
}
inline void SwapInteger(std::int32_t& a, std::int32_t& b) { std::swap(a, b); }
inline void SwapDouble(double& a, double& b) { std::swap(a, b); }
inline void SwapPoints(TPoint& a, TPoint& b) { std::swap(a, b); }
inline void SwapStrings(std::string& a, std::string& b) { a.swap(b); }
inline void SwapPointers(void*& a, void*& b) { std::swap(a, b); }

// Frees the object and leaves the owner empty.
template <class T>
void FreeObject(std::unique_ptr<T>& obj) {
    obj.reset();
}

// A uniformly distributed integer 0 .. n - 1 from the process-wide random generator;
// 0 when n is below 1.
std::int32_t GetIntRandom(std::int32_t n);
std::int32_t RandomInteger(std::int32_t n);

// The high (hireg) or low 32 bits of the value's IEEE-754 bit pattern, and back. They
// carry one coordinate between two running copies in two 32-bit message parameters.
std::int32_t FloatToIntWithRegistry(double value, bool hireg);
double IntToFloatWithRegistry(std::int32_t lo, std::int32_t hi);

// ---------------------------------------------------------------------------------------
// Angles in radians.

// The two-argument arc tangent, in (-pi, pi].
double MyArctan(double y, double x);
// Brings ang into (-pi, pi]. A value that is not finite becomes NaN.
void SetAngleStandardFromMinPiToPi(double& ang);
double StandardAngleFromMinPiToPi(double ang);
// ang2 - ang1 brought into (-pi, pi].
double AngleDiff(double ang1, double ang2);
// ang1 + AngleDiff(ang1, ang2) / 2, not brought into (-pi, pi].
double MidAngle(double ang1, double ang2);
// Whether ang lies strictly inside the shorter counter-clockwise arc between ang1 and ang2.
bool AngleInRange(double ang1, double ang2, double ang);

// ---------------------------------------------------------------------------------------
// Debugging stops and the assertion handler.

inline void nop() {}
inline void DBNop() {}

// Reports "Algorithm assert error: <message> <file>, line <N>" through the installed user
// interface services and throws EAssertionFailed with that text, so that the operation
// that failed its assertion is abandoned instead of running on with a broken state.
[[noreturn]] void MyAssertProc(std::string_view message, std::string_view filename, std::int32_t linenumber,
                               const void* address = nullptr);

// Checks an internal assertion; see MyAssertProc.
inline void MyAssert(bool cond, std::string_view message,
                     std::source_location where = std::source_location::current()) {
    if (!cond) MyAssertProc(message, where.file_name(), static_cast<std::int32_t>(where.line()));
}

// Waits `ms` milliseconds by the tick source while pumping window messages (ends early
// when the application terminates).
void SafeSleep(std::uint32_t ms);
// Puts the text on the clipboard.
void CopyStringToClipboard(const std::string& str);
// A short beep.
void STBeep();

}  // namespace qm

// Checks an internal assertion at the place where it is written; see MyAssertProc.
#define QM_ASSERT(cond, message) ::qm::MyAssert(static_cast<bool>(cond), (message))
