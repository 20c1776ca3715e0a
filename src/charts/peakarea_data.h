#pragma once
// The peak-area calculator without its window (charts/ui/SpectrumPeakAreaCalc_u.h): a
// curve pasted as equidistant X values with their Y values, a background under it
// (typed as a third column, a straight line through two anchor points, or a cubic
// through four), and the area between them: the sum over the points of the X step
// times (curve - background), each point standing for a rectangle one step wide. On
// request both curves are first smoothed by a natural cubic spline sampled 20 times per
// step.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qm {

class TOriginGridCells;

// An anchor point picked on the chart or typed: set when both edits converted.
struct TPeakAnchor {
    bool has = false;
    double x = 0;
    double y = 0;
};

// Anchors 0 and 1 bound the two-point line, 2 to 5 are the four points of the cubic.
inline constexpr std::int32_t cPeakAnchorsCount = 6;
// The message of X values that are not equidistant.
inline constexpr const char* cNotEquidistantMessage = "The X values must be equidistant!";

// A curve as the chart draws it.
struct TPeakCurve {
    std::vector<double> x;
    std::vector<double> y;
};

class TPeakAreaData {
public:
    double FSourceBegx = 0;
    double FSourceXStep = 1;
    std::vector<double> FSourceValues;
    std::vector<double> FBackgroundValues;  // used only when as long as the source
    double FSmoothedBegx = 0;
    double FSmoothedXStep = 0;
    std::vector<double> FSmoothedSourceValues;
    std::vector<double> FSmoothedBackgroundValues;
    std::array<TPeakAnchor, cPeakAnchorsCount> FAnchors;
    double FMinY = 1e50;
    double FMaxY = -1e50;
    bool FShowAnchors = true;
    bool FUseBackgroundValues = false;
    bool FShowBackgroundValues = false;
    bool FUseSmoothedValues = false;
    bool FShowValuesForIntegration = false;

    // The anchors from the texts of their X and Y edits (tolerant conversion).
    void UpdateAnchors(const std::array<std::array<std::string, 2>, cPeakAnchorsCount>& edits);
    // Reads the table from row 1: X in column 0, Y in column 1, the background in column
    // 2 when `usebackground`. Rows that do not convert are skipped until the first point;
    // after it the first such row ends the reading. Returns the message to show ("" or
    // the equidistance message; the source is then emptied). Without any point the
    // previous curve stays.
    std::string UpdateSourceValues(const TOriginGridCells& grid, bool usebackground);
    // The background of the two-point line (the curve itself outside X1..X2) or of the
    // cubic through the four anchors (the curve outside X2..X3); false, nothing changed,
    // when an anchor is missing or there is no source.
    bool DrawTwoPointBackground();
    bool DrawFourPointBackground();
    // The spline-smoothed curves, 20 (n - 1) + 1 points from the first X with a twentieth
    // of the step; none with fewer than two points.
    void RecalculateSmoothedValues();
    // Smoothing (as asked), then the area; none without a background as long as the
    // source.
    std::optional<double> CalculateArea(bool smoothing);
    // The curves to draw: the source, and the background when it is shown (plain or
    // smoothed, as points or as flat steps one step wide).
    TPeakCurve SourceCurve() const;
    TPeakCurve BackgroundCurve() const;
    // The anchors of the two point series: line points and the cubic's outer points;
    // the cubic's inner points. Empty while anchors are not shown.
    std::vector<TPeakAnchor> FirstAnchorSeries() const;
    std::vector<TPeakAnchor> SecondAnchorSeries() const;

private:
    // The background: the source itself outside from..to, `under` of x inside; the flags
    // of a drawn background.
    void SetBackground(double from, double to, const std::function<double(double)>& under);
    TPeakCurve Curve(const std::vector<double>& values, double begx, double step) const;
};

}  // namespace qm
