// The peak-area calculator: the curve, its background, smoothing and the area.
#include "charts/peakarea_data.h"

#include <algorithm>

#include "charts/OriginGrid_cells.h"
#include "foundation/arrays.h"
#include "foundation/mymathfuncs_u.h"
#include "foundation/simplefuncs_text.h"

namespace qm {

namespace {

// The column from row `first` on by the reading rule: rows that do not convert are
// skipped until a value was read, then the first one ends the reading. `pair` also asks
// a second column to convert on the same rows.
void ReadColumns(const TOriginGridCells& grid, std::int32_t col1, std::int32_t col2, std::vector<double>& v1,
                 std::vector<double>* v2) {
    for (std::int32_t row = grid.FixedRows(); row < grid.RowCount(); ++row) {
        double a = 0, b = 0;
        // The second column is tried only when the first converted. Without v2 the row depends on
        // col1 alone.
        const bool ok = TryStrToFloatFree(grid.Cell(col1, row), a) && (!v2 || TryStrToFloatFree(grid.Cell(col2, row), b));
        if (!ok) {
            // This passes over headings at the top: cells "X", 1, 2, blank, 3 read as 1 and 2, and
            // the 3 is never reached.
            if (v1.empty()) continue;
            break;
        }
        v1.push_back(a);
        if (v2) v2->push_back(b);
    }
}

std::vector<double> Smoothed(const std::vector<double>& values, double begx, double step) {
    std::vector<double> out;
    if (values.size() < 2) return out;
    TSpline spline;
    // A failed spline gives an empty curve, which CalculateArea then reports as no area.
    if (!spline.GetFromEqDistValues(values, begx, step)) return out;
    const std::size_t n = values.size();
    // Twenty samples for each of the n - 1 intervals and the last point: 3 values give 41.
    out.reserve(20 * (n - 1) + 1);
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (int j = 0; j < 20; ++j)
            out.push_back(spline.GetVal(begx + static_cast<double>(i) * step + j * step / 20));
    // The loop stops one sample short of the end, and the last given value closes the curve
    // exactly.
    out.push_back(values.back());
    return out;
}

}  // namespace

void TPeakAreaData::UpdateAnchors(const std::array<std::array<std::string, 2>, cPeakAnchorsCount>& edits) {
    for (std::size_t i = 0; i < FAnchors.size(); ++i) {
        TPeakAnchor& a = FAnchors[i];
        // Both conversions run before they are combined, so a bad X text does not stop Y from
        // being read.
        const bool hasx = TryStrToFloatFree(edits[i][0], a.x);
        const bool hasy = TryStrToFloatFree(edits[i][1], a.y);
        a.has = hasx && hasy;
    }
}

std::string TPeakAreaData::UpdateSourceValues(const TOriginGridCells& grid, bool usebackground) {
    // The limits are reset even when no point is read and the previous curve stays; they then keep
    // these inverted start values.
    FMinY = 1e50;
    FMaxY = -1e50;
    std::vector<double> xs, ys;
    ReadColumns(grid, 0, 1, xs, &ys);
    std::string message;
    if (!xs.empty()) {
        // The limits are taken before the spacing test, so they describe the pasted Y values even
        // when the curve is refused.
        for (double y : ys) {
            FMinY = std::min(FMinY, y);
            FMaxY = std::max(FMaxY, y);
        }
        TDoubleArray x;
        for (double v : xs) x.Add(v);
        double beg = 0, step = 1;
        if (x.ValuesAreSubsequent(beg, step)) {
            FSourceBegx = beg;
            FSourceXStep = step;
            FSourceValues = ys;
        } else {
            message = cNotEquidistantMessage;
            FSourceValues.clear();
        }
    }
    // Any earlier background goes, also one drawn through anchors, so it must be drawn again after
    // each reading.
    FBackgroundValues.clear();
    if (usebackground) {
        std::vector<double> bg;
        ReadColumns(grid, 2, 2, bg, nullptr);
        // Only the lengths are compared. After refused X values the source is empty, so no typed
        // background is accepted either.
        if (!bg.empty() && bg.size() == FSourceValues.size()) FBackgroundValues = std::move(bg);
    }
    return message;
}

bool TPeakAreaData::DrawTwoPointBackground() {
    const TPeakAnchor& p1 = FAnchors[0];
    const TPeakAnchor& p2 = FAnchors[1];
    if (!p1.has || !p2.has || FSourceValues.empty()) return false;
    SetBackground(p1.x, p2.x, [&](double x) { return p1.y + (p2.y - p1.y) * (x - p1.x) / (p2.x - p1.x); });
    return true;
}

bool TPeakAreaData::DrawFourPointBackground() {
    for (std::size_t i = 2; i < 6; ++i)
        if (!FAnchors[i].has) return false;
    if (FSourceValues.empty()) return false;
    std::vector<double> xs, ys;
    for (std::size_t i = 2; i < 6; ++i) {
        xs.push_back(FAnchors[i].x);
        ys.push_back(FAnchors[i].y);
    }
    TPolynom cubic;
    // Four points determine a cubic, so it passes through the anchors when their X values differ.
    cubic.GetFromValues(xs, ys, 3);
    // The outer anchors 2 and 5 only shape the cubic; it replaces the curve between the inner
    // anchors 3 and 4.
    SetBackground(FAnchors[3].x, FAnchors[4].x, [&](double x) { return cubic.GetValue(x); });
    return true;
}

void TPeakAreaData::SetBackground(double from, double to, const std::function<double(double)>& under) {
    FBackgroundValues.resize(FSourceValues.size());
    for (std::size_t i = 0; i < FSourceValues.size(); ++i) {
        const double x = FSourceBegx + static_cast<double>(i) * FSourceXStep;
        // Outside the range the background equals the curve, so those points add nothing to the
        // area. Both ends of the range count as inside.
        FBackgroundValues[i] = x < from || x > to ? FSourceValues[i] : under(x);
    }
    FUseBackgroundValues = true;
    FShowBackgroundValues = true;
    // The smoothed arrays still belong to the earlier background until RecalculateSmoothedValues
    // runs, so drawing goes back to the plain points.
    FUseSmoothedValues = false;
    FShowValuesForIntegration = false;
}

void TPeakAreaData::RecalculateSmoothedValues() {
    FSmoothedBegx = FSourceBegx;
    FSmoothedXStep = FSourceXStep / 20;
    FSmoothedSourceValues = Smoothed(FSourceValues, FSourceBegx, FSourceXStep);
    FSmoothedBackgroundValues = Smoothed(FBackgroundValues, FSourceBegx, FSourceXStep);
}

std::optional<double> TPeakAreaData::CalculateArea(bool smoothing) {
    if (FBackgroundValues.empty() || FBackgroundValues.size() != FSourceValues.size()) return std::nullopt;
    // Done even when smoothing is not asked for, so the smoothed arrays match the present source
    // and background.
    RecalculateSmoothedValues();
    // The two flags outlive the call and make SourceCurve and BackgroundCurve draw the very
    // rectangles that were summed.
    FUseSmoothedValues = smoothing;
    FShowValuesForIntegration = true;
    const std::vector<double>& s = smoothing ? FSmoothedSourceValues : FSourceValues;
    const std::vector<double>& b = smoothing ? FSmoothedBackgroundValues : FBackgroundValues;
    const double step = smoothing ? FSmoothedXStep : FSourceXStep;
    // Reached with a single point and smoothing on, since a spline needs two points.
    if (s.empty()) return std::nullopt;
    double area = 0;
    // The sum is signed, so stretches below the background reduce it, and the end points count a
    // full step. With step 0.5, curve 1, 3, 1 and background 1, 1, 1 the area is 0.5 * 2 = 1.
    for (std::size_t i = 0; i < s.size() && i < b.size(); ++i) area += step * (s[i] - b[i]);
    return area;
}

TPeakCurve TPeakAreaData::Curve(const std::vector<double>& values, double begx, double step) const {
    TPeakCurve c;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double x = begx + static_cast<double>(i) * step;
        if (FShowValuesForIntegration) {
            // Each value becomes a flat piece centred on its X, two points per value; value 3 at x
            // 10 with step 2 runs from 9 to 11. Neighbouring pieces meet at the same X, which
            // draws the vertical edge between them.
            c.x.push_back(x - step / 2);
            c.y.push_back(values[i]);
            c.x.push_back(x + step / 2);
            c.y.push_back(values[i]);
        } else {
            c.x.push_back(x);
            c.y.push_back(values[i]);
        }
    }
    return c;
}

TPeakCurve TPeakAreaData::SourceCurve() const {
    // The flag selects values, start and step together; the smoothed step is a twentieth of the
    // source's, so they must not be mixed.
    return FUseSmoothedValues ? Curve(FSmoothedSourceValues, FSmoothedBegx, FSmoothedXStep)
                              : Curve(FSourceValues, FSourceBegx, FSourceXStep);
}

TPeakCurve TPeakAreaData::BackgroundCurve() const {
    if (!FShowBackgroundValues) return {};
    return FUseSmoothedValues ? Curve(FSmoothedBackgroundValues, FSmoothedBegx, FSmoothedXStep)
                              : Curve(FBackgroundValues, FSourceBegx, FSourceXStep);
}

std::vector<TPeakAnchor> TPeakAreaData::FirstAnchorSeries() const {
    std::vector<TPeakAnchor> v;
    if (!FShowAnchors) return v;
    // The line's two points and the cubic's outer points; SecondAnchorSeries takes 3 and 4, so no
    // anchor appears in both.
    for (std::size_t i : {0u, 1u, 2u, 5u})
        if (FAnchors[i].has) v.push_back(FAnchors[i]);
    return v;
}

std::vector<TPeakAnchor> TPeakAreaData::SecondAnchorSeries() const {
    std::vector<TPeakAnchor> v;
    if (!FShowAnchors) return v;
    for (std::size_t i : {3u, 4u})
        if (FAnchors[i].has) v.push_back(FAnchors[i]);
    return v;
}

}  // namespace qm
