#pragma once
// Analytic integrals of Cartesian Gaussians for the orbital tests, written apart from the
// program's normalisation code so that the tests check it from outside.
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace qm::test {

// (n)!! with (-1)!! = 0!! = 1.
inline double DoubleFactorial(std::int32_t n) {
    double r = 1;
    for (; n > 1; n -= 2) r *= n;
    return r;
}

// The integral of x^n exp(-a x^2) over the line.
inline double Moment(std::int32_t n, double a) {
    if (n % 2 != 0) return 0;
    return DoubleFactorial(n - 1) / std::pow(2 * a, n / 2) * std::sqrt(std::numbers::pi / a);
}

using Powers = std::array<std::int32_t, 3>;

// The overlap of x^p y^p z^p exp(-a1 r^2) with x^q y^q z^q exp(-a2 r^2) on one centre,
// a = a1 + a2.
inline double MonomialOverlap(const Powers& p, const Powers& q, double a) {
    return Moment(p[0] + q[0], a) * Moment(p[1] + q[1], a) * Moment(p[2] + q[2], a);
}

}  // namespace qm::test
