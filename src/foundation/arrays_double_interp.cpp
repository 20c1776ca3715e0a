// TDoubleArray: interpolation at a fractional index, smoothing and value-pattern tests.
#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/arrays.h"
#include "foundation/simplefuncs.h"

namespace qm {

namespace {

// The index part of a fractional index, truncated towards zero, as a double so that
// huge or NaN positions compare safely before any conversion.
double IndexPart(double kx) { return std::trunc(kx); }

}  // namespace

double TDoubleArray::LinInterValue(double kx) const {
    const double n = IndexPart(kx);
    if (!(n >= 0.0) || n > static_cast<double>(fcount) - 2.0) return 0.0;
    const auto i = static_cast<std::int32_t>(n);
    const double f = kx - n;
    return fitems[i] * (1.0 - f) + fitems[i + 1] * f;
}

double TDoubleArray::LagrInterpValue(double kx, std::int32_t polnum) const {
    const double nd = IndexPart(kx);
    if (!(nd >= 0.0) || nd >= static_cast<double>(fcount) - 1.0) return 0.0;
    const auto n = static_cast<std::int64_t>(nd);
    const std::int64_t h = (std::int64_t{polnum} - 2) / 2;
    std::int64_t nmin = n - h;
    std::int64_t nmax = n + h + 1;
    if (polnum % 2 != 0) --nmin;
    nmin = std::max<std::int64_t>(nmin, 0);
    nmax = std::min<std::int64_t>(nmax, fcount - 1);
    // The Lagrange polynomial through the points (i, value[i]), i = nmin .. nmax.
    double result = 0.0;
    for (std::int64_t i = nmin; i <= nmax; ++i) {
        double term = fitems[i];
        for (std::int64_t j = nmin; j <= nmax; ++j)
            if (j != i)
                term *= (kx - static_cast<double>(j)) / static_cast<double>(i - j);
        result += term;
    }
    return result;
}

void TDoubleArray::SmoothAdjacentAveraging(std::int32_t numpoints) {
    if (fcount == 0) return;
    const std::int64_t h = std::max<std::int32_t>(numpoints / 2, 0);
    const std::vector<double> before(begin(), end());
    for (std::int64_t i = 0; i < fcount; ++i) {
        const std::int64_t lo = std::max<std::int64_t>(i - h, 0);
        const std::int64_t hi = std::min<std::int64_t>(i + h, fcount - 1);
        double sum = 0.0;
        for (std::int64_t j = lo; j <= hi; ++j) sum += before[j];
        fitems[i] = sum / static_cast<double>(hi - lo + 1);
    }
}

bool TDoubleArray::ValuesAreSubsequent(double& beg, double& step) const {
    if (fcount == 0) return false;
    if (fcount == 1) {
        beg = fitems[0];
        step = 1.0;
        return true;
    }
    step = fitems[1] - fitems[0];
    for (std::int32_t i = 1; i + 1 < fcount; ++i)
        if (!Equal(fitems[i + 1] - fitems[i], step)) return false;
    beg = fitems[0];
    return true;
}

bool TDoubleArray::ValuesAreEquiDistant(double& beg, double& step) const {
    if (fcount < 2) return false;
    // The smallest value, then the smallest value distinct from it (beyond 1e-10).
    bool found = false;
    double m = 0.0;
    for (const double v : *this)
        if (!std::isnan(v) && (!found || v < m)) {
            m = v;
            found = true;
        }
    if (!found) return false;
    found = false;
    double a = 0.0;
    for (const double v : *this)
        if (!std::isnan(v) && !Equal(v, m) && (!found || v < a)) {
            a = v;
            found = true;
        }
    if (!found) return false;
    step = a - m;
    for (const double v : *this) {
        const double k = (v - m) / step;
        if (!Equal(k, std::nearbyint(k))) return false;
    }
    beg = m;
    step = a - m;
    return true;
}

void TDoubleArray::GetValuesInterval(double minval, double maxval, std::int32_t& minn,
                                     std::int32_t& maxn) const {
    std::int32_t i = 0;
    while (i < fcount && !(fitems[i] > minval)) ++i;
    minn = i;
    while (i < fcount && !(fitems[i] > maxval)) ++i;
    maxn = i - 1;
}

}  // namespace qm
