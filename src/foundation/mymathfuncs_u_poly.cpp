// Least-squares polynomials, Lagrange interpolation and binomial coefficients.
#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/mymathfuncs_u.h"
#include "foundation/qm_exception.h"

namespace qm {

bool TPolynom::GetFromSet(const TStatProcessor& processor, std::int32_t newpower) {
    FPolCount = 0;
    FKoefs.fill(0.0);
    if (newpower < 0 || newpower >= kMaxKoefs) return false;
    const std::int32_t P = newpower + 1;
    // Moments sum(w x^j), j = 0 .. 2P - 1, and sums sum(w y x^j), j = 0 .. P - 1.
    std::vector<double> moments(static_cast<std::size_t>(2 * P), 0.0);
    std::vector<double> sums(static_cast<std::size_t>(P), 0.0);
    for (const TStatPoint& p : processor.Points()) {
        double xp = p.w;
        for (std::int32_t j = 0; j < 2 * P; ++j) {
            moments[static_cast<std::size_t>(j)] += xp;
            if (j < P) sums[static_cast<std::size_t>(j)] += xp * p.y;
            xp *= p.x;
        }
    }
    TLinearSystem system(P);
    for (std::int32_t e = 0; e < P; ++e) {
        for (std::int32_t q = 0; q < P; ++q) system.SetItemSafe(q, e, moments[static_cast<std::size_t>(q + e)]);
        system.AddValueSafe(e, sums[static_cast<std::size_t>(e)]);
    }
    if (!system.GetResValues()) return false;
    for (std::int32_t i = 0; i < P; ++i) FKoefs[static_cast<std::size_t>(i)] = system.ResValue(i);
    FPolCount = P;
    return true;
}

bool TPolynom::GetFromValues(std::span<const double> xvalues, std::span<const double> yvalues,
                             std::int32_t newpower) {
    TStatProcessor set;
    const std::size_t n = std::min(xvalues.size(), yvalues.size());
    set.SetCapacity(static_cast<std::int32_t>(n));
    for (std::size_t i = 0; i < n; ++i) set.AddPoint(xvalues[i], yvalues[i]);
    return GetFromSet(set, newpower);
}

bool TPolynom::GetFromEqDistValues(std::span<const double> values, double xbeg, double xstep,
                                   std::int32_t newpower) {
    TStatProcessor set;
    set.SetCapacity(static_cast<std::int32_t>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) set.AddPoint(xbeg + static_cast<double>(i) * xstep, values[i]);
    return GetFromSet(set, newpower);
}

double TPolynom::GetValue(double x) const {
    double sum = 0;
    double xp = 1;
    for (std::int32_t i = 0; i < FPolCount; ++i) {
        sum += FKoefs[static_cast<std::size_t>(i)] * xp;
        xp *= x;
    }
    return sum;
}

double LagrInterpolatePoints(const double* xvalues, const double* yvalues, std::int32_t n, double x) {
    if (n <= 0 || !xvalues || !yvalues) return 0.0;
    double sum = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        double term = yvalues[i];
        for (std::int32_t j = 0; j < n; ++j)
            if (j != i) term *= (x - xvalues[j]) / (xvalues[i] - xvalues[j]);
        sum += term;
    }
    return sum;
}

double LagrInterpolatePoints(std::span<const double> xvalues, std::span<const double> yvalues, std::int32_t n,
                             double x) {
    const auto limit = static_cast<std::int32_t>(std::min(xvalues.size(), yvalues.size()));
    return LagrInterpolatePoints(xvalues.data(), yvalues.data(), std::min(n, limit), x);
}

double BinominalCoefficient(std::int32_t n, std::int32_t k) {
    if (n == 1) return 1;
    if (k > n || k < 0) throw Exception("Binomial Coefficient computation error");
    if (k > n / 2) k = n - k;
    if (k == 0) return 1;
    if (k == 1) return n;
    // Numerator factors n - k + 1 .. n and denominator factors 2 .. k, interleaved so
    // that the running value stays near 1.
    std::int64_t num = std::int64_t{n} - k + 1;
    std::int64_t den = 2;
    double value = 1;
    while (num <= n || den <= k) {
        const bool numleft = num <= n;
        const bool denleft = den <= k;
        if (numleft && denleft ? value > 1 : denleft)
            value /= static_cast<double>(den++);
        else
            value *= static_cast<double>(num++);
    }
    return value;
}

}  // namespace qm
