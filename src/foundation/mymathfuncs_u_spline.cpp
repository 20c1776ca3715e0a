// Cubic splines on an even grid: interpolating and smoothing.
#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/mymathfuncs_u.h"

namespace qm {

namespace {

// Solves the natural-spline system of the second derivatives M over m nodes of spacing h:
// M[0] = M[m-1] = 0 and h M[i-1] + 4h M[i] + h M[i+1] = 6 (y[i+1] + y[i-1] - 2 y[i]) / h.
// The system is tridiagonal, so it is eliminated as such (time and memory grow with m,
// where a dense system would need m * m coefficients). False when it cannot be solved.
bool SolveSecondDerivatives(std::span<const double> y, double h, std::vector<double>& M) {
    const std::size_t m = y.size();
    M.assign(m, 0.0);
    if (m < 3) return true;
    const std::size_t inner = m - 2;
    std::vector<double> diag(inner), rhs(inner);
    for (std::size_t j = 0; j < inner; ++j) {
        const std::size_t i = j + 1;
        diag[j] = 4 * h;
        rhs[j] = 6 * (y[i + 1] + y[i - 1] - 2 * y[i]) / h;
    }
    // Forward elimination of the sub-diagonal (all sub- and super-diagonal elements are h).
    for (std::size_t j = 1; j < inner; ++j) {
        const double k = h / diag[j - 1];
        if (!std::isfinite(k)) return false;
        diag[j] -= k * h;
        rhs[j] -= k * rhs[j - 1];
    }
    for (std::size_t j = inner; j-- > 0;) {
        double v = rhs[j];
        if (j + 1 < inner) v -= h * M[j + 2];
        if (diag[j] == 0.0) return false;
        v /= diag[j];
        if (!std::isfinite(v)) return false;
        M[j + 1] = v;
    }
    return true;
}

}  // namespace

bool TSpline::GetFromEqDistValues(std::span<const double> values, double xbeg, double xstep) {
    if (!(xstep != 0) || !std::isfinite(xstep) || !std::isfinite(xbeg)) return false;
    if (!std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); })) return false;
    const double h = xstep;
    std::vector<double> M;
    if (!SolveSecondDerivatives(values, h, M)) return false;
    const std::size_t m = values.size();
    std::vector<TPol> pols(m > 1 ? m - 1 : 0);
    for (std::size_t i = 0; i + 1 < m; ++i) {
        TPol& p = pols[i];
        p[0] = values[i + 1];
        p[2] = M[i + 1];
        p[3] = (M[i + 1] - M[i]) / h;
        p[1] = h / 2 * p[2] - h * h / 6 * p[3] + (values[i + 1] - values[i]) / h;
    }
    FXBeg = xbeg;
    FXStep = xstep;
    FXStepObr = 1 / xstep;
    fPolsCount = static_cast<std::int32_t>(pols.size());
    FPols = std::move(pols);
    return true;
}

void TSpline::SetZeroSpline(double xbeg, double xlast, double xstep) {
    FXBeg = xbeg;
    FXStep = xstep;
    FXStepObr = 1 / xstep;
    const double n = std::ceil((xlast - xbeg) / xstep) - 1;
    fPolsCount = n >= 1 && n <= maxarraycount ? static_cast<std::int32_t>(n) : 0;
    FPols.assign(static_cast<std::size_t>(fPolsCount), TPol{0, 0, 0, 0});
}

bool TSpline::GetVal(double x, double& res) const {
    const double t = std::floor((x - FXBeg) * FXStepObr);
    if (!(t >= 0 && t < fPolsCount)) return false;
    const auto i = static_cast<std::int32_t>(t);
    const TPol& p = FPols[static_cast<std::size_t>(i)];
    const double d = x - (FXBeg + (i + 1) * FXStep);
    res = p[0] + p[1] * d + p[2] * d * d * 0.5 + p[3] * d * d * d / 6;
    return true;
}

double TSpline::GetVal(double x) const {
    double res = 0;
    return GetVal(x, res) ? res : 0.0;
}

void TSpline::Clear() {
    FXBeg = 0;
    FXStep = 0;
    FXStepObr = 0;
    fPolsCount = 0;
    FPols.clear();
}

bool TSpline::GetFromSetByAverage(const TStatProcessor& processor, double xbeg, double xlast, double xstep) {
    if (!(xstep > 0) || !std::isfinite(xstep)) return false;
    const double range = xlast - xbeg;
    const double f = range / xstep;
    if (!std::isfinite(f) || f > maxarraycount - 8) return false;
    double kf = std::floor(f);
    if (f - kf > 0.35) kf += 1;
    // Fewer than one node in the range still gets the five nodes the end-node estimates
    // below need.
    const auto k = static_cast<std::int32_t>(std::max(kf, 1.0));
    const double xbeg1 = xbeg - (k * xstep - range) / 2 + xstep / 2;
    const double s0 = xbeg1 - 2 * xstep;
    const std::int32_t nodes = k + 4;
    const double stepobr = 1 / xstep;

    TSpline work;
    work.SetZeroSpline(s0, s0 + (nodes - 1) * xstep, xstep);
    std::vector<double> values(static_cast<std::size_t>(nodes));
    std::vector<double> sums(static_cast<std::size_t>(nodes));
    std::vector<std::int32_t> counts(static_cast<std::size_t>(nodes));
    const double inner[3] = {0, 1, 2};
    for (int pass = 0; pass < 4; ++pass) {
        std::fill(sums.begin(), sums.end(), 0.0);
        std::fill(counts.begin(), counts.end(), 0);
        std::int64_t total = 0;
        for (const TStatPoint& p : processor.Points()) {
            const double t = std::nearbyint((p.x - s0) * stepobr);
            if (!(t >= 0 && t < nodes)) continue;
            const auto j = static_cast<std::size_t>(t);
            sums[j] += p.y - work.GetVal(p.x);
            ++counts[j];
            ++total;
        }
        const double A = static_cast<double>(total) / nodes;
        for (std::int32_t j = 0; j < nodes; ++j) {
            const auto u = static_cast<std::size_t>(j);
            values[u] = work.GetVal(s0 + j * xstep);
            if (counts[u] > 0) values[u] += sums[u] / counts[u];
        }
        // Thinly covered end nodes: quadratic extrapolation from three inner nodes.
        const double thin = 0.2 * A;
        const double left[3] = {values[2], values[3], values[4]};
        if (counts[1] < thin) values[1] = LagrInterpolatePoints(inner, left, 3, -1);
        if (counts[0] < thin) values[0] = LagrInterpolatePoints(inner, left, 3, -2);
        const auto uk = static_cast<std::size_t>(k);
        if (counts[uk + 2] < thin || counts[uk + 3] < thin) {
            const double right[3] = {values[uk - 1], values[uk], values[uk + 1]};
            if (counts[uk + 2] < thin) values[uk + 2] = LagrInterpolatePoints(inner, right, 3, 3);
            if (counts[uk + 3] < thin) values[uk + 3] = LagrInterpolatePoints(inner, right, 3, 4);
        }
        if (!work.GetFromEqDistValues(values, s0, xstep)) return false;
    }
    *this = std::move(work);
    return true;
}

}  // namespace qm
