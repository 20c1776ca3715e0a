// The bars of the spectrum window: gathering, scaling, visibility, ranges and frame.
#include "charts/spectrum_bands.h"

#include <algorithm>
#include <cmath>

#include "foundation/simplefuncs.h"
#include "results/resultdata_job.h"
#include "results/resultdata_step.h"

namespace qm {

// The kind picks one of three paths: electronic spectra first, then anharmonic ones, and every
// other kind falls through to the job's modes. Each path sets the axis names before it checks its
// pointer and index, so a result without bars still carries its titles.
TSpectrumSource GatherSpectrum(const TJobData* job, const TStepGeometry* step, std::int32_t kind, std::int32_t tdunit,
                               std::int32_t coloringmode) {
    TSpectrumSource src;
    if (kind >= gtTd1 && kind <= gtTd7) {
        static const char* const names[] = {"Energy, eV", "Wavelength, nm", "Wavenumber, cm^-1"};
        src.xname = names[std::clamp(tdunit, 0, 2)];
        src.yname = "f";
        if (!step) return src;
        const TSpectrumData& sp = step->Spectrum();
        const std::int32_t t = kind - gtTd1;
        // t counts from 0: kind 14 gives t = 2 and needs at least three spectra in the step.
        if (t >= sp.FSpectrumsCount) return src;
        const TSpectrumRec& rec = sp.FSpectrums[static_cast<std::size_t>(t)];
        for (std::int32_t i = 0; i < sp.FBandsCount; ++i) {
            const auto k = static_cast<std::size_t>(i);
            // Energies and intensities are separate vectors, and either may be shorter than
            // FBandsCount. Stopping at the shorter one keeps x and y the same length.
            if (k >= sp.Energies.size() || k >= rec.Bands.size()) break;
            const TBandEnergyRec& e = sp.Energies[k];
            src.x.push_back(tdunit == cTdUnitEV ? e.ev : tdunit == cTdUnitNM ? e.nm : e.cmm1);
            src.y.push_back(rec.Bands[k].val);
        }
        return src;
    }
    src.xname = "Frequency, cm^-1";
    src.yname = kind == gtRamSpec ? "Raman activity" : "IR intensity";
    if (!job) return src;
    if (kind >= gtIrAnh1 && kind <= gtIrAnh10) {
        const std::int32_t k = kind - gtIrAnh1;
        if (k >= job->FAnharmSpectraData.FSpectrumsCount) return src;
        const TAnharmSpectrum& a = job->FAnharmSpectraData.FSpectrums[static_cast<std::size_t>(k)];
        const std::int32_t n = std::min(a.freqs.Count(), a.intens.Count());
        for (std::int32_t i = 0; i < n; ++i) {
            src.x.push_back(a.freqs[i]);
            src.y.push_back(a.intens[i]);
        }
        return src;
    }
    for (std::int32_t i = 0; i < job->FrequenciesCount(); ++i) {
        const TFreqGeometry& mode = job->Frequency(i);
        src.x.push_back(mode.FFreq);
        src.y.push_back(mode.Intensity(kind == gtIRSpec));
        // Only the modes fill colors. For the other spectra it stays empty, which makes
        // PlaceSpectrumBars leave the bar colours alone.
        src.colors.push_back(mode.GetColor(coloringmode));
    }
    return src;
}

TSpectrumSource GatherSpectrum(const std::vector<TSpectrumXY>& pairs, const std::string& xname, const std::string& yname) {
    TSpectrumSource src;
    src.xname = xname;
    src.yname = yname;
    for (const TSpectrumXY& p : pairs) {
        src.x.push_back(p.x);
        src.y.push_back(p.y);
    }
    return src;
}

// Works in place, so a second call on the same source multiplies the factors again; gather anew
// before rescaling. normalizey has no effect unless scaley is set.
void ScaleSpectrum(TSpectrumSource& src, bool scalex, double xfactor, bool scaley, double yfactor, bool normalizey) {
    if (scalex)
        for (double& v : src.x) v *= xfactor;
    if (scaley) {
        // The largest y must be read before the loop changes the values, and an empty y has no
        // element to dereference. With y = {2, 8}, yfactor 100 and a divisor of 8, the factor
        // becomes 12.5 and the bars 25 and 100.
        if (normalizey && !src.y.empty()) yfactor /= Safe(*std::max_element(src.y.begin(), src.y.end()));
        for (double& v : src.y) v *= yfactor;
    }
}

TSpectrumRanges PlaceSpectrumBars(std::vector<TSpectrumBand>& bars, const TSpectrumSource& src) {
    const std::size_t n = src.x.size();
    // resize keeps the existing elements, so a reused bar holds its former colour unless a new one
    // is given below.
    bars.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        bars[i].x = src.x[i];
        bars[i].y = i < src.y.size() ? src.y[i] : 0;
        if (i < src.colors.size()) bars[i].Color = IntColorToF(src.colors[i]);
    }
    TSpectrumRanges r;
    double miny = 1e12;
    double maxy = -1e12;
    for (const TSpectrumBand& b : bars) {
        if (b.y != 0) r.HasSourceYValues = true;
        miny = std::min(miny, b.y);
        maxy = std::max(maxy, b.y);
    }
    double minx = 1e12;
    double maxx = -1e12;
    for (TSpectrumBand& b : bars) {
        // Needs the final maxy, hence the second loop. With maxy = 50 a bar must exceed 0.005; the
        // test is strict, so a bar of height 0 is never visible.
        b.visible = b.y > maxy * 1e-4;
        if (b.visible || !r.HasSourceYValues) {
            minx = std::min(minx, b.x);
            maxx = std::max(maxx, b.x);
        }
    }
    // Also taken when several counted bars share one x, as the range would have no width. x = -100
    // gives -200 .. 0.
    if (Equal(minx, maxx)) {
        // One place only: 0 .. 2x, its ends in order.
        const double x = minx;
        minx = std::min(0.0, 2 * x);
        maxx = std::max(0.0, 2 * x);
    }
    r.MinX = minx;
    r.MaxX = maxx;
    r.MinY = miny;
    r.MaxY = maxy;
    r.HasNegativeY = !bars.empty() && miny < 0;
    return r;
}

std::optional<TSpectrumFrame> SpectrumFrame(const std::vector<TSpectrumXY>& points) {
    if (points.empty()) return std::nullopt;
    // ymin starts at 0 rather than at a huge value, so that positive bars still stand on the zero
    // line.
    TSpectrumFrame f{1e18, -1e18, 0, -1e18};
    for (const TSpectrumXY& p : points) {
        f.xmin = std::min(f.xmin, p.x);
        f.xmax = std::max(f.xmax, p.x);
        f.ymin = std::min(f.ymin, p.y);
        f.ymax = std::max(f.ymax, p.y);
    }
    if (points.size() == 1) {
        const double x = f.xmax;
        f.xmin = std::min(0.0, 2 * x);
        f.xmax = std::max(0.0, 2 * x);
        f.ymin = 0;
        f.ymax *= 1.1;
    } else {
        // Both spans are taken before any edge moves. x from 1000 to 3000 and y from 0 to 80 give
        // 900 .. 3100 by 0 .. 100.
        const double dx = f.xmax - f.xmin;
        const double dy = f.ymax - f.ymin;
        f.xmin -= 0.05 * dx;
        f.xmax += 0.05 * dx;
        f.ymax += 0.25 * dy;
    }
    return f;
}

std::int32_t NearestVisibleBand(const std::vector<TSpectrumBand>& bars, double x) {
    std::int32_t best = -1;
    double bestd = 0;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (!bars[i].visible) continue;
        const double d = std::fabs(bars[i].x - x);
        // The best < 0 test accepts the first visible bar whatever bestd holds. The bars need not
        // be sorted by x, since all are scanned.
        if (best < 0 || d < bestd) {
            best = static_cast<std::int32_t>(i);
            bestd = d;
        }
    }
    // Hidden bars are counted in the number, so subtracting 1 gives the index into bars; -1 turns
    // into 0 for no match.
    return best + 1;
}

}  // namespace qm
