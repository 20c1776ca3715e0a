// The two-parameter scan map: points, recount, grid, colours, isolines and the table.
#include "charts/scan2dgraph_data.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "foundation/simplefuncs.h"
#include "foundation/simplefuncs_text.h"
#include "platform/worker_bands.h"
#include "results/resultdata_job.h"

namespace qm {

namespace {

// x rounded to the nearest integer, ties to even, as a double.
double Nearest(double x) { return std::nearbyint(x); }

// A bar position: nearest(Max * num / span), 0 for an empty or broken span.
std::int32_t BarPosition(double num, double span) {
    // An infinite or NaN span passes the first test, so the second one is needed as well.
    if (!(span != 0) || !std::isfinite(span)) return 0;
    const double p = Nearest(cScanMapScrollMax * num / span);
    if (!std::isfinite(p)) return 0;
    // The limit only keeps the cast within 32 bits. The position is not held to the bar's own
    // maximum, so a value beyond the span gives a position beyond it.
    return static_cast<std::int32_t>(std::clamp(p, -1e9, 1e9));
}

// The distinct values (a value joins unless one already taken differs from it by less
// than `tol`), in the order met, then sorted.
std::vector<double> DistinctValues(const std::vector<double>& values, double tol) {
    std::set<double> taken;
    for (double v : values) {
        bool near = false;
        // The search window is twice the tolerance, so rounding of its limits cannot hide a
        // neighbour; the strict test inside decides. With tol 0.0001 the values 0, 0.00009 and
        // 0.00018 give 0 and 0.00018, since the middle one joined 0 and was not kept.
        for (auto it = taken.lower_bound(v - 2 * tol); it != taken.end() && *it <= v + 2 * tol; ++it)
            if (std::fabs(*it - v) < tol) {
                near = true;
                break;
            }
        if (!near) taken.insert(v);
    }
    return {taken.begin(), taken.end()};
}

// The smallest spacing of sorted distinct values, when every spacing is a whole multiple
// of it within `tol`.
bool Equidistant(const std::vector<double>& sorted, double tol, double& d) {
    // Needs at least two values, otherwise d stays infinite; BuildGrid checks the count first.
    d = std::numeric_limits<double>::infinity();
    for (std::size_t i = 1; i < sorted.size(); ++i) d = std::min(d, sorted[i] - sorted[i - 1]);
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        // Gaps in the scan are allowed: 0, 1, 3 has d 1 and ratios 1 and 2, while 0, 1, 2.5 fails
        // on 1.5. The tolerance is divided by d because q is measured in spacings.
        const double q = (sorted[i] - sorted[i - 1]) / d;
        if (std::fabs(q - Nearest(q)) > tol / d) return false;
    }
    return true;
}

// A sample's cell along one axis: the lower node index and the fraction; false when the
// sample has no cell (below the first node, on or beyond the last).
bool CellOf(double u, std::int32_t nodes, std::int32_t& i, double& f) {
    const double fl = std::floor(u);
    // The negated comparisons also refuse NaN, and the test comes before the cast so that a huge
    // value is never converted. With 5 nodes, 3.9 gives cell 3 and fraction 0.9, but 4 is refused,
    // so node i + 1 always exists.
    if (!(fl >= 0) || !(fl + 1 <= nodes - 1)) return false;
    i = static_cast<std::int32_t>(fl);
    f = u - fl;
    return true;
}

// The value in cell (i, j) at fractions (fu, fv); row0 and row1 are the node rows j and
// j + 1.
bool CellValue(const TSource2dItem* row0, const TSource2dItem* row1, std::int32_t i, double fu, double fv,
               double& res) {
    const TSource2dItem& p00 = row0[i];
    const TSource2dItem& p10 = row0[i + 1];
    const TSource2dItem& p01 = row1[i];
    const TSource2dItem& p11 = row1[i + 1];
    // All four corners must have a value, although each formula below uses only three of them.
    if (!p00.hasval || !p10.hasval || !p01.hasval || !p11.hasval) return false;
    // The cell is split along the diagonal from p00 to p11 and each triangle is interpolated
    // linearly; on the diagonal both formulas agree. With p00 0, p01 2, p11 5, fu 0.25 and fv 0.5
    // the result is 2 * 0.25 + 5 * 0.25 = 1.75.
    if (fv > fu)
        res = p00.val * (1 - fv) + p01.val * (fv - fu) + p11.val * fu;
    else
        res = p00.val * (1 - fu) + p10.val * (fu - fv) + p11.val * fv;
    return true;
}

// The isoline level of a value, floor((v - beg) / step), without a call for the usual
// magnitudes (the result is floor's).
double LevelOf(double v, double beg, double step) {
    const double x = (v - beg) / step;
    // Below this bound the value fits a 64-bit integer. NaN fails the comparison and stays NaN
    // through std::floor.
    if (std::fabs(x) < 4.5e15) {
        const double t = static_cast<double>(static_cast<std::int64_t>(x));
        // The cast cuts towards zero, which is too high for negative fractions: -1.5 becomes -1
        // and is corrected to -2.
        return t > x ? t - 1 : t;
    }
    return std::floor(x);
}

// The cells of a row or column of samples: per sample whether it has a cell, its index
// and fraction.
struct TSampleCells {
    std::vector<char> ok;
    std::vector<std::int32_t> index;
    std::vector<double> frac;

    // param turns a sample number into a parameter value. Where ok is 0 the index and fraction
    // carry no meaning, so ok must be tested before they are used.
    void Fill(std::size_t count, std::int32_t nodes, const auto& param, double beg, double step) {
        ok.assign(count, 0);
        index.assign(count, 0);
        frac.assign(count, 0.0);
        for (std::size_t k = 0; k < count; ++k)
            ok[k] = CellOf((param(k) - beg) / step, nodes, index[k], frac[k]) ? 1 : 0;
    }
};

// The colour of a value in a five-colour map, as TExtendedColorMapRec::GetColorFromRange
// gives it, for the raster's pixels: for a fully smoothed map without cycles (the
// window's) the same arithmetic is done here without calls (the channel rounded to the
// nearest, halves to even, by adding and taking away 2^52); other maps go through the
// map itself.
class TRasterColours {
public:
    explicit TRasterColours(const TExtendedColorMapRec& map)
        : FMap(map),
          FFast(map.FSmothingType == TColorIntervalsSmoothingType::cistFullSmoothing && !map.FWithCycles) {}

    IntColor operator()(double val) const {
        if (!FFast) return FMap.GetColorFromRange(val);
        // Written as a negation so that NaN also becomes 0.
        if (!(val >= 0.0)) val = 0.0;
        if (val > 1.0) val = 1.0;
        const int interval = val <= 0.25 ? 0 : val <= 0.5 ? 1 : val <= 0.75 ? 2 : 3;
        // The position within the interval, from 0 to 1. Value 0.6 lies in interval 2 with t = 0.1
        // * 4 = 0.4, so it mixes 0.6 of colour 2 with 0.4 of colour 3. A boundary such as 0.25 has
        // t 1 in the lower interval, which is the next colour exactly.
        const double t = (val - 0.25 * interval) * 4.0;
        const fColor& a = FMap.rangecolors[static_cast<std::size_t>(interval)];
        const fColor& b = FMap.rangecolors[static_cast<std::size_t>(interval) + 1];
        return (Channel(a.red * (1.0 - t) + b.red * t) << 16) | (Channel(a.green * (1.0 - t) + b.green * t) << 8) |
               Channel(a.blue * (1.0 - t) + b.blue * t);
    }

private:
    static IntColor Channel(double v) {
        if (!(v >= 0.0)) v = 0.0;
        if (v > 1.0) v = 1.0;
        constexpr double shift = 4503599627370496.0;  // 2^52
        // From 2^52 on doubles are one apart, so the addition itself rounds away the fraction: 0.5
        // * 255 = 127.5 gives 128. Compiler options that reorder floating-point arithmetic would
        // cancel the two terms and lose the rounding.
        return static_cast<IntColor>((v * 255.0 + shift) - shift);
    }
    // Held by reference, so the map must outlive this object and stay unchanged while pixels are
    // being coloured.
    const TExtendedColorMapRec& FMap;
    bool FFast;
};

}  // namespace

// ---------------------------------------------------------------------------------
// Grid, mapping, rescaling

bool TSource2dData::GetInterpolatedVal(double x1, double x2, double& res) const {
    std::int32_t i = 0, j = 0;
    double fu = 0, fv = 0;
    // The parameters are first turned into node units. The last node of each axis starts no cell,
    // so a point exactly at the upper limit has no value; an empty grid is refused here before its
    // rows are touched.
    if (!CellOf((x1 - X1Beg) / X1Step, Width(), i, fu) || !CellOf((x2 - X2Beg) / X2Step, Height(), j, fv)) return false;
    return CellValue(points.Row(j), points.Row(j + 1), i, fu, fv, res);
}

void TParamToPixelRecountData::SetCoordRecountForBestFitX1(double beg, double last, double width) {
    // An empty or one-value range keeps the previous mapping instead of dividing by zero.
    if (!(last != beg)) return;
    // Maps beg to pixel 0 and last to pixel width. For 2 to 12 over 800 pixels the factor is 80
    // and the offset -160.
    X1k = width / (last - beg);
    Addx1 = -beg * X1k;
}

void TParamToPixelRecountData::SetCoordRecountForBestFitX2(double beg, double last, double height) {
    if (!(last != beg)) return;
    X2k = height / (last - beg);
    Addx2 = -beg * X2k;
}

void TParamToPixelRecountData::ZoomInPx(double kmult, double c) {
    X1k *= kmult;
    // Keeps the parameter under pixel c in place while the scale changes: with c 400, offset 100
    // and kmult 2 the offset becomes 400 - 2 * 300 = -200.
    Addx1 = c - kmult * (c - Addx1);
}

void TParamToPixelRecountData::ZoomInPy(double kmult, double c) {
    X2k *= kmult;
    Addx2 = c - kmult * (c - Addx2);
}

void TStandardValuesRecountRec::SetIntervals(double newbeg, double newlast) {
    // The second test catches a span so small that its reciprocal overflows. Both factors are then
    // 0, so no infinity reaches the colours.
    if (!(newlast != newbeg) || !std::isfinite(1 / (newlast - newbeg))) {
        ValK = 0;
        ValAdd = 0;
        return;
    }
    // Takes newbeg to 0 and newlast to 1: for 10 to 30 the factor is 0.05 and the offset -0.5, so
    // 20 gives 0.5.
    ValK = 1 / (newlast - newbeg);
    ValAdd = -newbeg * ValK;
}

// The isoline test of Redraw for a single point: the levels at the four corners of a dx1 by dx2
// rectangle around it are compared. interval is set only when the result is true.
bool CalculatePointValIsInRange(const TSource2dData& grid, double x1, double x2, double dx1, double dx2, double valbeg,
                                double valstep, double& interval) {
    double kmin = 0, kmax = 0;
    int n = 0;
    for (double sx : {-0.5, 0.5})
        for (double sy : {-0.5, 0.5}) {
            double v = 0;
            // One corner without a value is enough to refuse the point, so no isoline runs along
            // the rim of the known area.
            if (!grid.GetInterpolatedVal(x1 + sx * dx1, x2 + sy * dx2, v)) return false;
            const double k = LevelOf(v, valbeg, valstep);
            if (n++ == 0) kmin = kmax = k;
            kmin = std::min(kmin, k);
            kmax = std::max(kmax, k);
        }
    // Different levels mean that an isoline passes between the corners. With start 0 and step 0.5,
    // corner values 0.9 and 1.1 have levels 1 and 2, and interval becomes 1.
    if (!(kmax > kmin)) return false;
    interval = kmin;
    return true;
}

std::vector<TSource3dValsElement> ScanMapPoints(const TJobData& job) {
    std::vector<TSource3dValsElement> vals;
    if (!job.JobTypeHasScan() || job.FScanParams.FParamsCount != 2) return vals;
    for (std::int32_t k = 0; k < job.ScanCount(); ++k) {
        TSource3dValsElement p;
        const TDoubleArray* values = job.ScanBorder(k).scandata.paramsvalues.get();
        // A border without exactly two parameter values still gets an entry, so element k of the
        // result belongs to scan point k.
        if (values && values->Count() == 2) {
            // The missing marker is copied into x1 as well, so the flag must be asked before the
            // number is used.
            p.hasx1 = !Equal((*values)[0], cMissingScanParamValue);
            p.x1 = (*values)[0];
            p.hasx2 = !Equal((*values)[1], cMissingScanParamValue);
            p.x2 = (*values)[1];
        }
        p.hasy = job.HasScanEnergy(k, p.y);
        vals.push_back(p);
    }
    return vals;
}

// ---------------------------------------------------------------------------------
// TScan2dGraphData

TScan2dGraphData::TScan2dGraphData() {
    FColMapRec.SetStandMap();
    FColValRecountRec.InitAsClear();
}

std::string TScan2dGraphData::ViewCustomGraph(std::vector<TSource3dValsElement> vals, const std::string& x1name,
                                              const std::string& x2name, const std::string& yname,
                                              std::int32_t recounttype, int width, int height) {
    // A value that is no finite number is no value.
    for (TSource3dValsElement& p : vals) {
        // One infinite value would stretch the ranges and spoil the grid, the colours and the
        // isolines built from them.
        p.hasx1 = p.hasx1 && std::isfinite(p.x1);
        p.hasx2 = p.hasx2 && std::isfinite(p.x2);
        p.hasy = p.hasy && std::isfinite(p.y);
    }
    FSourceValues = std::move(vals);
    // UpdateRecountFactors needs the lowest source value, so the ranges come first.
    ComputeRanges();
    FRecountE = recounttype > 0;
    // Types from 1 on select item type - 1. Type 0 or below turns the recount off but keeps index
    // 1, and a type beyond the list gives -1.
    if (recounttype <= 0) FRecountIndex = 1;
    else FRecountIndex = recounttype - 1 < static_cast<std::int32_t>(cRecountItems.size()) ? recounttype - 1 : -1;
    // The factors are settled before BuildGrid, which stores the shown values in the nodes.
    UpdateRecountFactors();
    std::string message = BuildGrid(width, height);
    ResetColoursAndIsolines();
    // The names are set last, so yname replaces whatever the heading held during the factor
    // update.
    FX1Name = x1name;
    FX2Name = x2name;
    FYHeading = yname;
    return message;
}

void TScan2dGraphData::ComputeRanges() {
    // Without a complete point the limits stay inverted, minimum 1e50 and maximum -1e50.
    FSourceX1Min = FSourceX2Min = FSourceYMin = 1e50;
    FSourceX1Max = FSourceX2Max = FSourceYMax = -1e50;
    for (const TSource3dValsElement& p : FSourceValues) {
        if (!p.HasVal()) continue;
        FSourceX1Min = std::min(FSourceX1Min, p.x1);
        FSourceX1Max = std::max(FSourceX1Max, p.x1);
        FSourceX2Min = std::min(FSourceX2Min, p.x2);
        FSourceX2Max = std::max(FSourceX2Max, p.x2);
        FSourceYMin = std::min(FSourceYMin, p.y);
        FSourceYMax = std::max(FSourceYMax, p.y);
    }
}

bool TScan2dGraphData::UpdateRecountFactors() {
    return UpdateFactors(FSourceYMin, FYHeading) != TFactors::Unchanged;
}

void TScan2dGraphData::Clear() {
    FHasData = false;
    FSource2dData.points.SetCount(0, 0);
    FBitmap.FillAll(0x00FFFFFFu);
}

// An empty message does not mean success: too few points, or points along a single line of one
// parameter, also return it. FHasData tells whether a surface exists.
std::string TScan2dGraphData::BuildGrid(int width, int height) {
    std::vector<double> x1s, x2s;
    for (const TSource3dValsElement& p : FSourceValues)
        if (p.HasVal()) {
            x1s.push_back(p.x1);
            x2s.push_back(p.x2);
        }
    // Cleared before the first return, so a refused set of points leaves an empty map and not the
    // previous surface.
    Clear();
    if (x1s.empty()) return {};
    ComputeRanges();
    if (Equal(FSourceX1Min, FSourceX1Max) || Equal(FSourceX2Min, FSourceX2Max)) return {};
    // Parameter values closer than this count as one node; a range over 10 gets the coarser
    // tolerance.
    const double t1 = FSourceX1Max - FSourceX1Min > 10 ? 0.001 : 0.0001;
    const double t2 = FSourceX2Max - FSourceX2Min > 10 ? 0.001 : 0.0001;
    const std::vector<double> d1s = DistinctValues(x1s, t1);
    if (d1s.size() < 2) return {};
    double d1 = 0;
    if (!Equidistant(d1s, t1, d1)) return "Can't build the surface because x1 values are not equidistant.";
    const std::vector<double> d2s = DistinctValues(x2s, t2);
    if (d2s.size() < 2) return {};
    double d2 = 0;
    if (!Equidistant(d2s, t2, d2)) return "Can't build the surface because x2 values are not equidistant.";
    // The number of steps, one less than the nodes: 0 to 180 with spacing 30 gives 6 steps and 7
    // nodes.
    const double n1 = Nearest((FSourceX1Max - FSourceX1Min) / d1);
    const double n2 = Nearest((FSourceX2Max - FSourceX2Min) / d2);
    // Tested in doubles before the conversion to integers, so a huge count cannot overflow; the
    // negated form also refuses NaN.
    if (!((n1 + 1) * (n2 + 1) <= cMaxScanMapNodes))
        return "Can't build the surface because the grid would be too large.";
    TSource2dData& g = FSource2dData;
    // The step is taken again from the whole range, because the smallest spacing carries the
    // rounding of the input and its error would grow with the node number. Values 0, 0.333, 0.667,
    // 1 have a smallest spacing of 0.333 but a step of 1/3.
    g.X1Step = (FSourceX1Max - FSourceX1Min) / n1;
    g.X2Step = (FSourceX2Max - FSourceX2Min) / n2;
    g.X1Beg = FSourceX1Min;
    g.X2Beg = FSourceX2Min;
    const auto w = static_cast<std::int32_t>(Nearest((FSourceX1Max - FSourceX1Min) / g.X1Step + 1));
    const auto h = static_cast<std::int32_t>(Nearest((FSourceX2Max - FSourceX2Min) / g.X2Step + 1));
    g.points.SetCount(w, h);
    for (const TSource3dValsElement& p : FSourceValues) {
        if (!p.HasVal()) continue;
        // Rounding sends a slightly inexact parameter to its nearest node, and the clamp keeps the
        // index inside the grid.
        const auto i = static_cast<std::int32_t>(std::clamp(Nearest((p.x1 - g.X1Beg) / g.X1Step), 0.0, w - 1.0));
        const auto j = static_cast<std::int32_t>(std::clamp(Nearest((p.x2 - g.X2Beg) / g.X2Step), 0.0, h - 1.0));
        // When several points fall on one node, the last in the list wins.
        g.points(i, j) = {true, ShownValue(p)};
    }
    FitAxes(width, height);
    // Set only once the grid and the axes are complete, as ValueAtPixel and Redraw rely on it.
    FHasData = true;
    return {};
}

void TScan2dGraphData::FitAxes(int width, int height) {
    FParamToPixelRecountData.SetCoordRecountForBestFitX1(FSourceX1Min, FSourceX1Max, width);
    FParamToPixelRecountData.SetCoordRecountForBestFitX2(FSourceX2Min, FSourceX2Max, height);
}

void TScan2dGraphData::ResetColoursAndIsolines() {
    if (!FHasData) return;
    double mn = 1e50, mx = -1e50;
    for (const TSource3dValsElement& p : FSourceValues)
        if (p.HasVal()) {
            // The limits are taken from the shown values, because the colours are applied to the
            // nodes, which hold those.
            mn = std::min(mn, ShownValue(p));
            mx = std::max(mx, ShownValue(p));
        }
    // The colour bars reach one full range below the minimum: for values 0 to 10 the start can run
    // from -10 to 10 and the width up to 20, while the range first set is 0 to 10.
    FColEnPossibleBeg = mn - (mx - mn);
    FColEnPossibleInterval = 2 * (mx - mn);
    SetColourRange(mn, mx);
    FIsoLinesPossibleBeg = mn;
    FIsoLinesPossibleInterval = (mx - mn) / 5;
    FIsoLinesPossibleStepMax = (mx - mn) / 5;
    double start = FSourceYMin;
    // Twenty steps over the source range, a quarter of the largest step the bar allows.
    double step = (FSourceYMax - FSourceYMin) / 20;
    if (FRecountE) {
        start = (FSourceYMin - FSubstrE) * FMultE;
        // The step is a difference of values, so it takes the factor but not the shift.
        step *= FMultE;
    }
    SetIsoLines(start, step);
}

// The limits and the factors that turn a value into a colour position must change together, so set
// the range through this method.
void TScan2dGraphData::SetColourRange(double a, double b) {
    FColRangeMin = a;
    FColRangeMax = b;
    FColValRecountRec.SetIntervals(a, b);
}

void TScan2dGraphData::SetIsoLines(double start, double step) {
    FIsoLinesBeg = start;
    FIsoLinesStep = step;
}

std::int32_t TScan2dGraphData::ColourStartPosition() const {
    return BarPosition(FColRangeMin - FColEnPossibleBeg, FColEnPossibleInterval);
}
std::int32_t TScan2dGraphData::ColourWidthPosition() const {
    return BarPosition(FColRangeMax - FColRangeMin, FColEnPossibleInterval);
}
std::int32_t TScan2dGraphData::IsoStartPosition() const {
    return BarPosition(FIsoLinesBeg - FIsoLinesPossibleBeg, FIsoLinesPossibleInterval);
}
std::int32_t TScan2dGraphData::IsoStepPosition() const { return BarPosition(FIsoLinesStep, FIsoLinesPossibleStepMax); }

void TScan2dGraphData::ColourRangeFromPositions(std::int32_t startpos, std::int32_t widthpos, double& a,
                                                double& b) const {
    a = FColEnPossibleBeg + static_cast<double>(startpos) / cScanMapScrollMax * FColEnPossibleInterval;
    // The width counts from the new start, so moving the start bar alone shifts the whole range.
    // Nothing is applied here; the caller passes the pair to SetColourRange.
    b = a + static_cast<double>(widthpos) / cScanMapScrollMax * FColEnPossibleInterval;
}

double TScan2dGraphData::IsoStartFromPosition(std::int32_t pos) const {
    return FIsoLinesPossibleBeg + static_cast<double>(pos) / cScanMapScrollMax * FIsoLinesPossibleInterval;
}

double TScan2dGraphData::IsoStepFromPosition(std::int32_t pos) const {
    // Position 0 gives step 0, with which Redraw draws no isolines.
    return static_cast<double>(pos) / cScanMapScrollMax * FIsoLinesPossibleStepMax;
}

bool TScan2dGraphData::ValueAtPixel(double px, double py, double& value) const {
    if (!FHasData) return false;
    // Uses the mapping and interpolation of Redraw, so the value belongs to the colour of that
    // pixel; false where the pixel lies outside the known cells.
    return FSource2dData.GetInterpolatedVal(FParamToPixelRecountData.GetParamX1(px),
                                            FParamToPixelRecountData.GetParamX2(py), value);
}

// Every pixel samples the grid at its parameters; the isoline test samples the four
// corners of the pixel, which neighbouring pixels share, so each corner row is
// interpolated once and kept until the next row of pixels has used it. Big pictures are
// drawn in bands of rows on a few worker threads (each pixel is computed alone, so the
// picture equals the serial one).
void TScan2dGraphData::Redraw(int width, int height) {
    if (!FHasData || width <= 0 || height <= 0) return;
    if (FBitmap.GetWidth() != width || FBitmap.GetHeight() != height) FBitmap.SetSize(width, height);
    const TSource2dData& g = FSource2dData;
    const TParamToPixelRecountData& m = FParamToPixelRecountData;
    const auto W = static_cast<std::size_t>(width);
    const auto H = static_cast<std::size_t>(height);
    // The size of one pixel in parameter units.
    const double dx1 = 1 / m.X1k;
    const double dx2 = 1 / m.X2k;
    // A step that is zero, negative or not finite would make the levels meaningless, so the
    // isolines are left out and the colours are still drawn.
    const bool isolines = FDrawIsoLines && FIsoLinesStep > 0 && std::isfinite(FIsoLinesStep) &&
                          std::isfinite(FIsoLinesBeg);

    TSampleCells cols, corncols, rows, cornrows;
    // A column's cell does not depend on the row, so the cells are worked out once per column and
    // once per row instead of once per pixel.
    cols.Fill(W, g.Width(), [&](std::size_t k) { return m.GetParamX1(static_cast<double>(k)); }, g.X1Beg, g.X1Step);
    rows.Fill(H, g.Height(), [&](std::size_t k) { return m.GetParamX2(static_cast<double>(k)); }, g.X2Beg, g.X2Step);
    if (isolines) {
        // W pixels have W + 1 corners: corner k is the left edge of pixel k and k + 1 its right
        // edge, half a pixel before and after its sample.
        corncols.Fill(W + 1, g.Width(), [&](std::size_t k) { return m.GetParamX1(static_cast<double>(k)) - dx1 / 2; },
                      g.X1Beg, g.X1Step);
        cornrows.Fill(H + 1, g.Height(), [&](std::size_t k) { return m.GetParamX2(static_cast<double>(k)) - dx2 / 2; },
                      g.X2Beg, g.X2Step);
    }
    // The level index of every corner of a corner row; NaN where there is no value.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto levels = [&](std::size_t r, std::vector<double>& out) {
        if (!cornrows.ok[r]) {
            std::fill(out.begin(), out.end(), nan);
            return;
        }
        const TSource2dItem* row0 = g.points.Row(cornrows.index[r]);
        const TSource2dItem* row1 = g.points.Row(cornrows.index[r] + 1);
        const double fv = cornrows.frac[r];
        for (std::size_t c = 0; c <= W; ++c) {
            double v = 0;
            // The flag is tested first, because index and fraction are meaningful only for a
            // corner that has a cell.
            out[c] = corncols.ok[c] && CellValue(row0, row1, corncols.index[c], corncols.frac[c], fv, v)
                         ? LevelOf(v, FIsoLinesBeg, FIsoLinesStep)
                         : nan;
        }
    };
    const TRasterColours colour(FColMapRec);
    // Bands of rows, each with its own corner rows, on a few worker threads.
    auto rowsband = [&](std::int32_t ybeg, std::int32_t yend) {
        // Each band owns its two corner rows, so the threads share no buffer that is written to.
        std::vector<double> top(W + 1, nan), bottom(W + 1, nan);
        // The first corner row of a band is also the last one of the band above. Both compute it,
        // which avoids waiting for each other.
        if (isolines) levels(static_cast<std::size_t>(ybeg), top);
        for (auto py = static_cast<std::size_t>(ybeg); py < static_cast<std::size_t>(yend); ++py) {
            IntColor* row = FBitmap.Row(static_cast<int>(py));
            if (isolines) levels(py + 1, bottom);
            const bool rowok = rows.ok[py];
            // Rows outside the grid get null pointers, and the rowok test below keeps them from
            // being used.
            const TSource2dItem* row0 = rowok ? g.points.Row(rows.index[py]) : nullptr;
            const TSource2dItem* row1 = rowok ? g.points.Row(rows.index[py] + 1) : nullptr;
            const double fv = rows.frac[py];
            for (std::size_t px = 0; px < W; ++px) {
                if (isolines) {
                    const double a = top[px], b = top[px + 1], c = bottom[px], d = bottom[px + 1];
                    // A NaN corner (no value) draws no isoline.
                    if (a == a && b == b && c == c && d == d &&
                        std::max(std::max(a, b), std::max(c, d)) > std::min(std::min(a, b), std::min(c, d))) {
                        // The isoline is black and replaces the colour, so the value at the
                        // pixel's centre need not be computed.
                        row[px] = 0;
                        continue;
                    }
                }
                double w = 0;
                if (rowok && cols.ok[px] && CellValue(row0, row1, cols.index[px], cols.frac[px], fv, w))
                    row[px] = colour(FColValRecountRec.RecountVal(w));
                else
                    row[px] = cScanMapNoValueColor;
            }
            // The lower corners of this row are the upper corners of the next. Swapping hands them
            // on without copying, and the old row is overwritten by the next call of levels.
            if (isolines) top.swap(bottom);
        }
    };
    // The product is formed as a double, so a large picture cannot overflow an int. The band
    // function refers to local variables, so all bands must finish before Redraw returns.
    RunInBands(height, BandWorkers(static_cast<double>(width) * height, 2e5), rowsband);
}

std::vector<std::array<std::string, 3>> TScan2dGraphData::TableRows() const {
    std::vector<std::array<std::string, 3>> rows;
    rows.reserve(FSourceValues.size());
    // Incomplete points are listed too, in the order given, although they take no part in the
    // grid. Y appears as the shown value, matching the map.
    for (const TSource3dValsElement& p : FSourceValues)
        rows.push_back({p.hasx1 ? FloatToStr(p.x1) : "???", p.hasx2 ? FloatToStr(p.x2) : "???",
                        p.hasy ? FloatToStr(ShownValue(p)) : "???"});
    return rows;
}

}  // namespace qm
