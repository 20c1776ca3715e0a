// Band broadening of the spectrum window.
#include "charts/spectrum_broadening.h"

#include <algorithm>
#include <cmath>

#include "foundation/simplefuncs.h"
#include "platform/worker_bands.h"

namespace qm {

namespace {

// Gaussian terms with an exponent below this are left out.
constexpr double kGaussCut = -40;
// Within a bar's window the Gaussian factors of neighbouring points follow from each
// other by two multiplications; an exact exponential every this many points keeps the
// rounding below 1e-13.
constexpr std::int32_t kGaussRestart = 16;

// Adds the bands of all bars, bar by bar, to the grid points first..last - 1 of vals
// (and the weighted colours to the four colour sums when `colors` is given). xs holds the
// grid's x values, beg + step * i.
void AccumulateRange(std::int32_t type, double width, const std::vector<double>& bx, const std::vector<double>& by,
                     const std::vector<fColor>* colors, const std::vector<double>& xs, double beg, double step,
                     std::int32_t first, std::int32_t last, double* vals, double* csum) {
    const double h = width / 2;
    const bool gauss = type != cLorentzianBroadening;
    const double k = gauss ? -std::log(2.0) / (h * h) : 1 / (h * h);
    const std::size_t nbars = std::min(bx.size(), by.size());
    const double* x = xs.data();
    auto addcolor = [&](std::size_t j, std::int32_t i, double w) {
        if (j >= colors->size()) return;
        const fColor& c = (*colors)[j];
        double* s = csum + 4 * static_cast<std::size_t>(i);
        s[0] += c.red * w;
        s[1] += c.green * w;
        s[2] += c.blue * w;
        s[3] += w;
    };
    for (std::size_t j = 0; j < nbars; ++j) {
        const double xj = bx[j];
        const double yj = by[j];
        if (!gauss) {
            // The hot loop: every grid point of every bar (vectorised).
            for (std::int32_t i = first; i < last; ++i) {
                const double d = x[i] - xj;
                vals[i] += yj / (k * d * d + 1);
            }
            if (csum)
                for (std::int32_t i = first; i < last; ++i) {
                    const double d = x[i] - xj;
                    addcolor(j, i, 1 / (k * d * d + 1));
                }
            continue;
        }
        // Gaussian: only the points within the cut, when the grid runs forward.
        std::int32_t ilo = first;
        std::int32_t ihi = last - 1;
        if (step > 0) {
            const double reach = std::sqrt(kGaussCut / k);
            const double lo = std::ceil((xj - reach - beg) / step);
            const double hi = std::floor((xj + reach - beg) / step);
            if (hi < first || lo > last - 1) continue;
            ilo = static_cast<std::int32_t>(std::max(lo, static_cast<double>(first)));
            ihi = static_cast<std::int32_t>(std::min(hi, last - 1.0));
        }
        const bool recur = step > 0 && -k * step * step < 1;
        const double q = recur ? std::exp(2 * k * step * step) : 0;
        double e = 0;
        double r = 0;
        for (std::int32_t i = ilo; i <= ihi; ++i) {
            if (!recur || (i - ilo) % kGaussRestart == 0) {
                const double d = x[i] - xj;
                const double t = k * d * d;
                e = t > -10000 ? std::exp(t) : 0;
                r = recur ? std::exp(k * (2 * d * step + step * step)) : 0;
            }
            vals[i] += yj * e;
            if (csum) addcolor(j, i, e);
            if (recur) {
                e *= r;
                r *= q;
            }
        }
    }
}

// The whole grid: big sums are shared among a few worker threads, each taking a band of
// grid points (every point's sum is formed in the same order, so the results equal the
// serial ones).
void Accumulate(std::int32_t type, double width, const std::vector<double>& bx, const std::vector<double>& by,
                const std::vector<fColor>* colors, double beg, double step, std::int32_t count, std::vector<double>& vals,
                std::vector<double>* csum) {
    if (count <= 0) return;
    std::vector<double> xs(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) xs[static_cast<std::size_t>(i)] = beg + step * i;
    double* v = vals.data();
    double* c = csum ? csum->data() : nullptr;
    const double work = static_cast<double>(count) * static_cast<double>(std::min(bx.size(), by.size()));
    RunInBands(count, BandWorkers(work, 4e6), [&](std::int32_t first, std::int32_t last) {
        AccumulateRange(type, width, bx, by, colors, xs, beg, step, first, last, v, c);
    });
}

}  // namespace

void TSpectrumBroadening::SetInterpValuesPositions(std::int32_t newcount, double begx, double stepx) {
    FInterpValues.resize(static_cast<std::size_t>(std::max(newcount, 0)));
    FInterpValuesBeg = begx;
    FInterpValuesStep = stepx;
}

void TSpectrumBroadening::UpdateInterpolationCoordinates(bool enabled, double minx, double maxx, double maxbandwidth) {
    std::int32_t count = 0;
    double beg = 0;
    double step = 0;
    if (enabled) {
        count = cBroadeningGridCount;
        beg = minx - maxbandwidth;
        step = (maxx - minx + 2 * maxbandwidth) / cBroadeningGridCount;
    }
    if (count != Count() || !Equal(beg, FInterpValuesBeg) || !Equal(step, FInterpValuesStep)) {
        FInterpValues.assign(static_cast<std::size_t>(count), TSpectrumCurvePoint{});
        FInterpValuesBeg = beg;
        FInterpValuesStep = step;
    }
}

void TSpectrumBroadening::BroadenBands(std::int32_t broadentype, const std::vector<double>& x,
                                       const std::vector<double>& y, const std::vector<fColor>* colors) {
    if (FCurBandWidth < 1e-10) return;
    const std::int32_t n = Count();
    std::vector<double> vals(static_cast<std::size_t>(n), 0.0);
    std::vector<double> csum;
    if (colors) csum.assign(4 * static_cast<std::size_t>(n), 0.0);
    Accumulate(broadentype, FCurBandWidth, x, y, colors, FInterpValuesBeg, FInterpValuesStep, n, vals,
               colors ? &csum : nullptr);
    for (std::int32_t i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        TSpectrumCurvePoint& p = FInterpValues[k];
        p.val = FScaleInterpValues ? vals[k] * FScaleInterpValuesCoef : vals[k];
        if (colors) {
            const double w = Safe(csum[4 * k + 3]);
            p.col = FColorToInt(fColor{csum[4 * k] / w, csum[4 * k + 1] / w, csum[4 * k + 2] / w});
        }
    }
}

std::vector<std::int32_t> TSpectrumBroadening::Peaks() const {
    std::vector<std::int32_t> peaks;
    const std::int32_t n = Count();
    for (std::int32_t i = 0; i < n; ++i) {
        const double v = FInterpValues[static_cast<std::size_t>(i)].val;
        if ((i == 0 || v > FInterpValues[static_cast<std::size_t>(i - 1)].val) &&
            (i == n - 1 || v > FInterpValues[static_cast<std::size_t>(i + 1)].val))
            peaks.push_back(i);
    }
    return peaks;
}

std::vector<double> BroadenedCurve(std::int32_t broadentype, double width, const std::vector<double>& x,
                                   const std::vector<double>& y, double beg, double step, std::int32_t count) {
    std::vector<double> vals(static_cast<std::size_t>(std::max(count, 0)), 0.0);
    if (width >= 1e-10) Accumulate(broadentype, width, x, y, nullptr, beg, step, count, vals, nullptr);
    return vals;
}

}  // namespace qm
