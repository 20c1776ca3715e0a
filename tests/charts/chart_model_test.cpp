// The chart model: ranges, conversions, zoom and scroll, hit tests, marks, pictures.
#include <gtest/gtest.h>

#include <QImage>

#include "charts/tmpfuncs_u.h"
#include "platform/recording_ui_services.h"
#include "support/test_env.h"

namespace qm {
namespace {

TEST(ChartModel, AutomaticRangesIncludeBarOrigins) {
    TChart chart;
    auto& bars = chart.AddSeries<TBarSeries>();
    // The bars count only towards the top axis and the line towards both, so the top range joins
    // 100..300 with 50 while the bottom one sees 50 alone.
    bars.HorizAxis = THorizAxis::aTopAxis;
    bars.Add(300, 5);
    bars.Add(100, 2);
    auto& line = chart.AddSeries<TLineSeries>();
    line.HorizAxis = THorizAxis::aBothHorizAxis;
    line.Add(50, 1);
    chart.AdjustAutomaticRanges();
    EXPECT_EQ(bars.XValue(0), 100);  // kept sorted by x
    EXPECT_DOUBLE_EQ(chart.TopAxis.Minimum, 50);
    EXPECT_DOUBLE_EQ(chart.TopAxis.Maximum, 300);
    EXPECT_DOUBLE_EQ(chart.BottomAxis.Minimum, 50);  // only the line
    // A single point gives a range of zero width; it is not widened here.
    EXPECT_DOUBLE_EQ(chart.BottomAxis.Maximum, 50);
    EXPECT_DOUBLE_EQ(chart.LeftAxis.Minimum, 0);  // the bars' origin
    EXPECT_DOUBLE_EQ(chart.LeftAxis.Maximum, 5);
    // A fixed axis keeps its range.
    chart.LeftAxis.SetMinMax(-1, 1);
    // SetMinMax has taken the left axis out of the automatic ones, so this second pass must not
    // bring back the 5 of the tallest bar.
    chart.AdjustAutomaticRanges();
    EXPECT_DOUBLE_EQ(chart.LeftAxis.Maximum, 1);
}

TEST(ChartModel, PixelsAndValuesBothWays) {
    TChart chart;
    chart.BottomAxis.SetMinMax(100, 300);
    chart.LeftAxis.SetMinMax(0, 10);
    // The conversions between values and pixels rest on the plot rectangle, which Layout sets, so
    // it comes before any of them.
    chart.Layout(QRectF(0, 0, 640, 400));
    const QRectF r = chart.ChartRect();
    EXPECT_NEAR(chart.BottomAxis.CalcPosValue(100), r.left(), 1e-9);
    EXPECT_NEAR(chart.BottomAxis.CalcPosValue(300), r.right(), 1e-9);
    // Pixel y grows downwards, so the axis minimum sits at the bottom edge.
    EXPECT_NEAR(chart.LeftAxis.CalcPosValue(0), r.bottom(), 1e-9);
    EXPECT_NEAR(chart.LeftAxis.CalcPosPoint(chart.LeftAxis.CalcPosValue(7.5)), 7.5, 1e-9);
    // Inverting swaps the two ends at once, without a new Layout.
    chart.BottomAxis.Inverted = true;
    EXPECT_NEAR(chart.BottomAxis.CalcPosValue(100), r.right(), 1e-9);
    EXPECT_NEAR(chart.BottomAxis.CalcPosPoint(r.left()), 300, 1e-9);
    // Axis positions within the plot.
    chart.LeftAxis.StartPosition = 50;
    chart.Layout(QRectF(0, 0, 640, 400));
    // StartPosition is a percentage of the plot height: 50 starts the axis at the middle.
    EXPECT_NEAR(chart.LeftAxis.IStartPos(), chart.ChartRect().center().y(), 1e-9);
    // Labels of a range fall on a 1-2-5 step within it.
    for (double v : chart.BottomAxis.LabelValues()) {
        EXPECT_GE(v, 100 - 1e-9);
        EXPECT_LE(v, 300 + 1e-9);
    }
    // The loop above would also pass on an empty list, so the count is checked as well.
    EXPECT_GE(chart.BottomAxis.LabelValues().size(), 3u);
}

TEST(ChartModel, ZoomUndoAndScroll) {
    TChart chart;
    auto& s = chart.AddSeries<TLineSeries>();
    s.Add(0, 0);
    s.Add(10, 10);
    chart.Layout(QRectF(0, 0, 500, 500));
    // The corners are made from values, so the zoom must give back x 2..4 and y 6..8. The larger y
    // comes first because it is the upper pixel.
    chart.ZoomRect(QRectF(QPointF(chart.BottomAxis.CalcPosValue(2), chart.LeftAxis.CalcPosValue(8)),
                          QPointF(chart.BottomAxis.CalcPosValue(4), chart.LeftAxis.CalcPosValue(6))));
    EXPECT_TRUE(chart.Zoomed());
    EXPECT_FALSE(chart.BottomAxis.Automatic);
    EXPECT_NEAR(chart.BottomAxis.Minimum, 2, 1e-9);
    EXPECT_NEAR(chart.BottomAxis.Maximum, 4, 1e-9);
    EXPECT_NEAR(chart.LeftAxis.Minimum, 6, 1e-9);
    // Layout keeps the zoomed range. That range is 2 wide, so half the plot width is one unit and
    // 2..4 moves to 1..3.
    chart.Layout(QRectF(0, 0, 500, 500));
    chart.Scroll(chart.ChartRect().width() / 2, 0);  // drag right by half the plot: a unit to the left
    EXPECT_NEAR(chart.BottomAxis.Minimum, 1, 1e-9);
    EXPECT_NEAR(chart.BottomAxis.Maximum, 3, 1e-9);
    // One undo takes back the zoom and the scroll after it, and makes the axes automatic again.
    chart.UndoZoom();
    EXPECT_FALSE(chart.Zoomed());
    EXPECT_TRUE(chart.BottomAxis.Automatic);
}

TEST(ChartModel, ClickedPoints) {
    TChart chart;
    auto& bars = chart.AddSeries<TBarSeries>();
    bars.CustomBarWidth = 4;
    bars.Add(1, 5);
    bars.Add(2, 3);
    auto& pts = chart.AddSeries<TPointSeries>();
    pts.Add(1.5, 4);
    chart.Layout(QRectF(0, 0, 400, 300));
    // PointPos of a bar is the middle of its top edge. As y grows downwards, adding 5 goes into
    // the bar and subtracting 5 leaves it.
    const QPointF top = chart.PointPos(bars, 1);
    EXPECT_EQ(chart.Clicked(bars, top + QPointF(0, 5)), 1);  // inside the bar
    EXPECT_EQ(chart.Clicked(bars, top - QPointF(0, 5)), -1);  // above it
    // A point is hit within a few pixels of its centre: 3 away counts, 9 does not.
    EXPECT_EQ(chart.Clicked(pts, chart.PointPos(pts, 0) + QPointF(3, -3)), 0);
    EXPECT_EQ(chart.Clicked(pts, chart.PointPos(pts, 0) + QPointF(9, 0)), -1);
}

TEST(ChartModel, MarkTexts) {
    TChart chart;
    auto& s = chart.AddSeries<TBarSeries>();
    // The one format serves both the y and the x value, as the first two styles show; a label is
    // taken as it is.
    s.ValueFormat = "#,##0.000";
    s.Add(1234.5, 0.25, "peak A");
    s.Marks.Style = TSeriesMarksStyle::smsValue;
    EXPECT_EQ(s.MarkText(0), "0.250");
    s.Marks.Style = TSeriesMarksStyle::smsXValue;
    EXPECT_EQ(s.MarkText(0), "1,234.500");
    s.Marks.Style = TSeriesMarksStyle::smsLabel;
    EXPECT_EQ(s.MarkText(0), "peak A");
    auto& h = chart.AddSeries<THorizBarSeries>();
    h.Add(0.7, -3);  // a horizontal bar's value is its x
    EXPECT_EQ(h.MarkText(0), "0.7");
}

TEST(ChartModel, ScaleChartFitsWithMargins) {
    TChart chart;
    auto& s = chart.AddSeries<TLineSeries>();
    s.Add(0, 2);
    s.Add(10, 4);
    chart.BottomAxis.SetMinMax(100, 200);
    // Each margin is a share of the data's span: 0.05 * 10 = 0.5 in x and 0.05 * 2 = 0.1 in y. The
    // 100..200 set before plays no part.
    ScaleChart(chart, s, 0.05, 0.05, 0.05, 0.05);
    EXPECT_DOUBLE_EQ(chart.BottomAxis.Minimum, -0.5);
    EXPECT_DOUBLE_EQ(chart.BottomAxis.Maximum, 10.5);
    EXPECT_DOUBLE_EQ(chart.LeftAxis.Minimum, 1.9);
    EXPECT_DOUBLE_EQ(chart.LeftAxis.Maximum, 4.1);
    EXPECT_FALSE(chart.LeftAxis.Automatic);
    TChart empty;
    auto& none = empty.AddSeries<TLineSeries>();
    // A series without points has no span to fit, so the axes stay automatic.
    ScaleChart(empty, none, 0.05, 0.05, 0.05, 0.05);
    EXPECT_TRUE(empty.LeftAxis.Automatic);
}

TEST(ChartModel, PicturesInFilesAndOnTheClipboard) {
    test::TempDir dir;
    TChart chart;
    auto& s = chart.AddSeries<TBarSeries>();
    s.SeriesColor = clBlack;
    s.Add(1, 1);
    s.Add(2, 2);
    chart.BottomAxis.Title.Caption = "Frequency, cm^-1";
    std::string error;
    ASSERT_TRUE(chart.SaveToFile(dir / "c.png", 320, 200, &error)) << error;
    QImage png(QString::fromStdString((dir / "c.png").string()));
    EXPECT_EQ(png.size(), QSize(320, 200));
    // The same call writes either format; only the file's extension differs.
    ASSERT_TRUE(chart.SaveToFile(dir / "c.svg", 320, 200, &error)) << error;
    const std::string svg = test::ReadFile(dir / "c.svg");
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("width=\"320\""), std::string::npos);
    // The axis title is found only if the SVG keeps it as text and not as drawn outlines.
    EXPECT_NE(svg.find("Frequency"), std::string::npos);
    // The recording services must be in place before the copy, so that it lands in them. The cast
    // below holds only while this object lives.
    ScopedUiServices ui(std::make_unique<RecordingUiServices>());
    chart.CopyToClipboard(100, 80);
    auto& rec = static_cast<RecordingUiServices&>(Ui());
    // One copy offers the picture in two formats, and the PNG has the size passed to the call.
    EXPECT_FALSE(rec.ClipboardBytes("image/svg+xml").empty());
    QImage clip;
    ASSERT_TRUE(clip.loadFromData(QByteArray::fromStdString(rec.ClipboardBytes("image/png")), "PNG"));
    EXPECT_EQ(clip.size(), QSize(100, 80));
}

}  // namespace
}  // namespace qm
