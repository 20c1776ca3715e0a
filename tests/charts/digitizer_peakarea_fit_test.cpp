// The graph digitiser's calibration and view, the peak-area calculator's curves and
// areas, and the fit-statistics calculator's results.
#include <gtest/gtest.h>

#include <cmath>

#include "charts/OriginGrid_cells.h"
#include "charts/fitstats_data.h"
#include "charts/graphdigitizer_data.h"
#include "charts/peakarea_data.h"
#include "foundation/arrays.h"

namespace qm {
namespace {

// ---------------------------------------------------------------------------------
// Digitiser

std::array<TReferencePointEdits, 3> Points(TReferencePointEdits p1, TReferencePointEdits p2) {
    return {p1, p2, TReferencePointEdits{"", "", "1", "0"}};
}

TEST(GraphDigitizer, TwoReferencePointsCalibrateBothAxes) {
    TGraphDigitizerView v;
    v.UpdateOriginalPoints(Points({"100", "400", "0", "0"}, {"500", "100", "10", "3"}));
    // At the original size view pixels are picture pixels.
    auto row = DigitizedRow(v, 300, 250);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(*row, (std::array<std::string, 2>{"5", "1.5"}));
    // The same click when the picture is drawn twice as large from (20, 10).
    v.FBitmapScaleData = {20, 10, 2};
    row = DigitizedRow(v, 20 + 600, 10 + 500);
    EXPECT_EQ(*row, (std::array<std::string, 2>{"5", "1.5"}));
    // Back from graph values to the view.
    double xbeg = 0, xk = 0, ybeg = 0, yk = 0;
    ASSERT_TRUE(v.CanRecountOrigCoordsToImage(xbeg, xk, ybeg, yk));
    EXPECT_DOUBLE_EQ(xbeg + 5 * xk, 620);
    EXPECT_DOUBLE_EQ(ybeg + 1.5 * yk, 510);
}

TEST(GraphDigitizer, MissingOrEqualReferenceData) {
    TGraphDigitizerView v;
    // Only X calibrated: the row holds X and "-".
    v.UpdateOriginalPoints(Points({"100", "400", "0", ""}, {"500", "100", "10", ""}));
    EXPECT_EQ(*DigitizedRow(v, 300, 250), (std::array<std::string, 2>{"5", "-"}));
    // Equal picture X: no graph X for any click.
    v.UpdateOriginalPoints(Points({"100", "400", "0", "0"}, {"100", "100", "10", "3"}));
    double x = 0;
    EXPECT_FALSE(v.GetOrigGraphX(300, x));
    EXPECT_EQ(*DigitizedRow(v, 300, 250), (std::array<std::string, 2>{"-", "1.5"}));
    // Nothing calibrated: no row; a scale of 0 gives no picture pixel.
    v.UpdateOriginalPoints(Points({"", "", "", ""}, {"", "", "", ""}));
    EXPECT_FALSE(DigitizedRow(v, 1, 1).has_value());
    v.FBitmapScaleData.ScaleK = 0;
    std::int32_t px = 0, py = 0;
    EXPECT_FALSE(v.GetOrigImageXY(5, 5, px, py));
    // Without picture points nothing can be drawn.
    double a, b, c, d;
    EXPECT_FALSE(v.CanRecountOrigCoordsToImage(a, b, c, d));
}

TEST(GraphDigitizer, PicksOfReferencePoints) {
    std::array<TReferencePointEdits, 3> e = Points({"", "7", "0", "0"}, {"", "", "1", "1"});
    ApplyReferencePick(imlPickPoint1X, 40, 90, e);
    EXPECT_EQ(e[0].PicX, "40");
    EXPECT_EQ(e[0].PicY, "7");  // kept: not blank
    ApplyReferencePick(imlPickPoint1XY, 41, 91, e);
    EXPECT_EQ(e[0].PicX, "41");
    EXPECT_EQ(e[0].PicY, "91");
    // Point 2 "X only" on point 1's row: the blank Y edit takes the row below.
    ApplyReferencePick(imlPickPoint2X, 300, 91, e);
    EXPECT_EQ(e[1].PicX, "300");
    EXPECT_EQ(e[1].PicY, "92");
    ApplyReferencePick(imlPickPoint2Y, 5, 60, e);
    EXPECT_EQ(e[1].PicX, "300");
    EXPECT_EQ(e[1].PicY, "60");
    const auto before = e;
    ApplyReferencePick(imlPickPoint3, 1, 1, e);
    ApplyReferencePick(imlExtractAddPoint, 1, 1, e);
    EXPECT_EQ(e[2].PicX, before[2].PicX);
    EXPECT_EQ(e[0].PicX, before[0].PicX);
}

TEST(GraphDigitizer, ZoomFitAndScroll) {
    TGraphDigitizerView v;
    v.FViewWidth = 400;
    v.FViewHeight = 300;
    v.FPictureWidth = 800;
    v.FPictureHeight = 400;
    v.SetBestFitSize();
    EXPECT_DOUBLE_EQ(v.FBitmapScaleData.ScaleK, 0.5);
    EXPECT_EQ(v.FBitmapScaleData.ZoomBegX, 0);
    EXPECT_EQ(v.FBitmapScaleData.ZoomBegY, 50);
    // In and out again: the same scale, the offset within a pixel.
    const TBitmapScaleData start = v.FBitmapScaleData;
    v.ZoomAboutCentre(2);
    EXPECT_DOUBLE_EQ(v.FBitmapScaleData.ScaleK, 1);
    v.ZoomAboutCentre(0.5);
    EXPECT_DOUBLE_EQ(v.FBitmapScaleData.ScaleK, start.ScaleK);
    EXPECT_LE(std::abs(v.FBitmapScaleData.ZoomBegX - start.ZoomBegX), 1);
    EXPECT_LE(std::abs(v.FBitmapScaleData.ZoomBegY - start.ZoomBegY), 1);
    // A rectangle dragged up or to the left, or no drag, does not zoom.
    EXPECT_FALSE(v.ZoomToRect(100, 100, 50, 150));
    EXPECT_FALSE(v.ZoomToRect(100, 100, 150, 50));
    EXPECT_FALSE(v.ZoomToRect(100, 100, 100, 100));
    // A rectangle from picture (200, 100), 200 picture pixels wide, fills the view.
    v.SetOriginalSize();
    ASSERT_TRUE(v.ZoomToRect(200, 100, 400, 250));
    EXPECT_DOUBLE_EQ(v.FBitmapScaleData.ScaleK, 399.0 / 200);
    EXPECT_EQ(v.FBitmapScaleData.ZoomBegX, -399);
    EXPECT_EQ(v.FBitmapScaleData.ZoomBegY, -200);  // round(-199.5): halves to even
    // The rectangle follows the pointer with the view's aspect (height 3 : width 4): the
    // shorter offset, 100, is the height, the width round(100 / 0.75).
    std::int32_t lx = 0, ly = 0;
    v.ZoomRectEnd(10, 10, 110, 200, lx, ly);
    EXPECT_EQ(lx, 143);
    EXPECT_EQ(ly, 110);
    v.ZoomRectEnd(10, 10, -90, -200, lx, ly);
    EXPECT_EQ(lx, -123);
    EXPECT_EQ(ly, -90);
    // Scroll bars: the picture at scale 1 is wider and taller than the view.
    v.SetOriginalSize();
    v.UpdateScrollRecountVars();
    EXPECT_TRUE(v.FScrollRecount.UseXScroll);
    EXPECT_EQ(v.FScrollRecount.ZBegXMax, -400);
    EXPECT_EQ(v.HorizScrollPosition(), 0);
    v.SetHorizScrollPosition(250);
    EXPECT_EQ(v.FBitmapScaleData.ZoomBegX, -200);
    EXPECT_EQ(v.HorizScrollPosition(), 250);
    v.SetBestFitSize();
    v.UpdateScrollRecountVars();
    EXPECT_FALSE(v.FScrollRecount.UseXScroll);
    EXPECT_FALSE(v.FScrollRecount.UseYScroll);
    EXPECT_EQ(v.VertScrollPosition(), 0);
}

// ---------------------------------------------------------------------------------
// Peak area

TOriginGridCells Table(const std::vector<std::vector<std::string>>& rows, std::int32_t cols = 3) {
    TOriginGridCells g;
    g.SetColCount(cols);
    g.SetFixedCols(0);
    g.SetFixedRows(1);
    g.SetRowCount(static_cast<std::int32_t>(rows.size()) + 1);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            g.SetCell(static_cast<std::int32_t>(c), static_cast<std::int32_t>(r) + 1, rows[r][c]);
    return g;
}

TEST(PeakArea, TypedBackgroundAndSteps) {
    TPeakAreaData d;
    const auto g = Table({{"1", "0", "0"}, {"2", "1", "0"}, {"3", "3", "0"}, {"4", "1", "0"}, {"5", "0", "0"}});
    EXPECT_EQ(d.UpdateSourceValues(g, true), "");
    EXPECT_EQ(d.FSourceValues, (std::vector<double>{0, 1, 3, 1, 0}));
    EXPECT_DOUBLE_EQ(d.FSourceBegx, 1);
    EXPECT_DOUBLE_EQ(d.FSourceXStep, 1);
    EXPECT_EQ(d.FMaxY, 3);
    ASSERT_EQ(d.FBackgroundValues.size(), 5u);
    d.FShowBackgroundValues = true;
    EXPECT_DOUBLE_EQ(*d.CalculateArea(false), 5);
    // Five flat steps one step wide.
    const TPeakCurve c = d.SourceCurve();
    ASSERT_EQ(c.x.size(), 10u);
    EXPECT_DOUBLE_EQ(c.x[0], 0.5);
    EXPECT_DOUBLE_EQ(c.x[1], 1.5);
    EXPECT_DOUBLE_EQ(c.y[4], 3);
    EXPECT_DOUBLE_EQ(c.y[5], 3);
    // Smoothing: 81 points a twentieth of the step apart.
    const double smoothed = *d.CalculateArea(true);
    EXPECT_EQ(d.FSmoothedSourceValues.size(), 81u);
    EXPECT_DOUBLE_EQ(d.FSmoothedXStep, 0.05);
    EXPECT_DOUBLE_EQ(d.FSmoothedSourceValues[40], 3);  // the spline passes through the points
    EXPECT_NEAR(smoothed, 5, 0.3);
    EXPECT_EQ(d.SourceCurve().x.size(), 162u);
}

TEST(PeakArea, AnchoredBackgrounds) {
    TPeakAreaData d;
    d.UpdateSourceValues(Table({{"1", "0"}, {"2", "1"}, {"3", "3"}, {"4", "1"}, {"5", "0"}}, 2), false);
    std::array<std::array<std::string, 2>, cPeakAnchorsCount> edits{};
    EXPECT_FALSE(d.DrawTwoPointBackground());  // no anchors yet
    edits[0] = {"1", "0"};
    edits[1] = {"5", "0"};
    d.UpdateAnchors(edits);
    ASSERT_TRUE(d.DrawTwoPointBackground());
    EXPECT_EQ(d.FBackgroundValues, (std::vector<double>(5, 0.0)));
    EXPECT_TRUE(d.FUseBackgroundValues && d.FShowBackgroundValues);
    EXPECT_DOUBLE_EQ(*d.CalculateArea(false), 5);
    // X1 > X2: the background is the curve everywhere.
    edits[0] = {"5", "0"};
    edits[1] = {"1,0", "0"};  // a comma is read too
    d.UpdateAnchors(edits);
    ASSERT_TRUE(d.DrawTwoPointBackground());
    EXPECT_DOUBLE_EQ(*d.CalculateArea(false), 0);
    // A line inside part of the range: the curve outside it.
    edits[0] = {"2", "1"};
    edits[1] = {"4", "1"};
    d.UpdateAnchors(edits);
    ASSERT_TRUE(d.DrawTwoPointBackground());
    EXPECT_EQ(d.FBackgroundValues, (std::vector<double>{0, 1, 1, 1, 0}));
    EXPECT_DOUBLE_EQ(*d.CalculateArea(false), 2);
    // The cubic through four anchors between the inner two: here the line y = 0.5.
    edits[2] = {"0", "0.5"};
    edits[3] = {"2", "0.5"};
    edits[4] = {"4", "0.5"};
    edits[5] = {"6", "0.5"};
    d.UpdateAnchors(edits);
    ASSERT_TRUE(d.DrawFourPointBackground());
    for (std::size_t i : {1u, 2u, 3u}) EXPECT_NEAR(d.FBackgroundValues[i], 0.5, 1e-9) << i;
    EXPECT_DOUBLE_EQ(d.FBackgroundValues[0], 0);
    EXPECT_NEAR(*d.CalculateArea(false), 3.5, 1e-9);
    EXPECT_EQ(d.FirstAnchorSeries().size(), 4u);
    EXPECT_EQ(d.SecondAnchorSeries().size(), 2u);
    EXPECT_DOUBLE_EQ(d.SecondAnchorSeries()[0].x, 2);
    d.FShowAnchors = false;
    EXPECT_TRUE(d.FirstAnchorSeries().empty());
}

TEST(PeakArea, ReadingRulesAndEquidistance) {
    TPeakAreaData d;
    // A leading blank row is skipped, reading ends at the first bad row after a point.
    EXPECT_EQ(d.UpdateSourceValues(Table({{"", ""}, {"1", "5"}, {"2", "6"}, {"", ""}, {"3", "7"}}, 2), false), "");
    EXPECT_EQ(d.FSourceValues, (std::vector<double>{5, 6}));
    EXPECT_EQ(d.UpdateSourceValues(Table({{"1", "0"}, {"2", "0"}, {"4", "0"}}, 2), false), cNotEquidistantMessage);
    EXPECT_TRUE(d.FSourceValues.empty());
    EXPECT_FALSE(d.CalculateArea(false).has_value());
    // Nothing read: the previous curve stays.
    d.UpdateSourceValues(Table({{"1", "2"}}, 2), false);
    EXPECT_EQ(d.UpdateSourceValues(Table({{"x", "y"}}, 2), false), "");
    EXPECT_EQ(d.FSourceValues, (std::vector<double>{2}));
    // A background of another length is not taken.
    d.UpdateSourceValues(Table({{"1", "0", "0"}, {"2", "1", ""}}), true);
    EXPECT_TRUE(d.FBackgroundValues.empty());
    EXPECT_FALSE(d.CalculateArea(false).has_value());
}

// ---------------------------------------------------------------------------------
// Fit statistics

TEST(FitStats, FreeAndFixedSlope) {
    const TDoubleArray x{1, 2, 3, 4};
    const TDoubleArray y{1, 3, 2, 4};
    const TFitStats f = *FitLine(x, y, false, 0);
    EXPECT_NEAR(f.b, 0.8, 1e-14);
    EXPECT_NEAR(f.a, 0.5, 1e-14);
    EXPECT_NEAR(f.r, 0.8, 1e-14);
    EXPECT_NEAR(f.mady, 0.6, 1e-14);
    EXPECT_NEAR(f.rmsdy, std::sqrt(0.45), 1e-14);
    EXPECT_NEAR(f.sdy, std::sqrt(0.9), 1e-14);
    EXPECT_NEAR(f.ci95, 1.96 * std::sqrt(0.9) / 2, 1e-14);
    const auto t = f.Texts();
    EXPECT_EQ(t[0], "4");
    EXPECT_EQ(t[4], "0.64");
    const TFitStats g = *FitLine(x, y, true, 1);
    EXPECT_NEAR(g.a, 0, 1e-14);
    EXPECT_EQ(g.b, 1);
    EXPECT_NEAR(g.mady, 0.5, 1e-14);
    EXPECT_NEAR(g.rmsdy, std::sqrt(0.5), 1e-14);
    const auto u = g.Texts();
    for (std::size_t i : {3u, 4u, 5u, 8u, 9u}) EXPECT_EQ(u[i], "-") << i;
    EXPECT_EQ(u[2], "1");
    const TFitStats exact = *FitLine(TDoubleArray{1, 2, 3}, TDoubleArray{2, 4, 6}, false, 0);
    EXPECT_EQ(exact.Texts(), (std::array<std::string, 10>{"3", "0", "2", "1", "1", "0", "0", "0", "0", "0"}));
}

TEST(FitStats, RefusedColumns) {
    EXPECT_EQ(FitDataProblem(TDoubleArray{1, 2, 3, 4, 5}, TDoubleArray{1, 2, 3, 4}),
              "The sizes of X and Y tables are different.");
    EXPECT_EQ(FitDataProblem(TDoubleArray{1}, TDoubleArray{1}), "No data provided.");
    EXPECT_EQ(FitDataProblem(TDoubleArray{1, 2}, TDoubleArray{1, 2}), "");
    // All x equal: no free fit.
    EXPECT_FALSE(FitLine(TDoubleArray{2, 2, 2}, TDoubleArray{1, 2, 3}, false, 0).has_value());
    EXPECT_TRUE(FitLine(TDoubleArray{2, 2, 2}, TDoubleArray{1, 2, 3}, true, 0).has_value());
}

}  // namespace
}  // namespace qm
