// The two-line chart style: its file, damaged files, and which series are its curves.
#include <gtest/gtest.h>

#include "charts/ChartPrefs2lines_u.h"
#include "support/test_env.h"

namespace qm {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

TEST(TwoLineStyleFile, SizeAndByteIdenticalRoundTrip) {
    TempDir dir;
    T2LinesChartPrefs prefs;  // every string empty but the five font names "Tahoma"
    prefs.SaveToFile(dir / "a.dat");
    EXPECT_EQ(ReadFile(dir / "a.dat").size(), 471u + 2 * 30);
    EXPECT_EQ(ReadFile(dir / "a.dat").substr(0, 4), std::string("\x32\x03\0\0", 4));

    prefs.FChartName = "Peak area";  // 9 UTF-16 units
    prefs.FBottomAxis.FTitle = "ν, cm⁻¹";  // 7
    prefs.FLine1Pen.Width = 3;
    prefs.FLine1Pen.Color = 0x0000FF;
    prefs.FLine2PointsStyle = 7;
    prefs.FShowLine2Points = true;
    prefs.FLine2PointsBorderPen.Mode = TPenMode::pmXor;
    prefs.FLine1PointsColor = clBtnFace;  // a system colour, kept as it is
    prefs.SaveToFile(dir / "b.dat");
    const std::string first = ReadFile(dir / "b.dat");
    EXPECT_EQ(first.size(), 471u + 2 * (30 + 9 + 7));
    // The two line blocks close the file: curve 2's border pen is its last 14 bytes, its
    // mode the fifth of them.
    EXPECT_EQ(static_cast<int>(first[first.size() - 14 + 4]), static_cast<int>(TPenMode::pmXor));
    T2LinesChartPrefs loaded;
    ASSERT_TRUE(loaded.LoadFromFile(dir / "b.dat"));
    EXPECT_EQ(loaded, prefs);
    loaded.SaveToFile(dir / "c.dat");
    EXPECT_EQ(ReadFile(dir / "c.dat"), first);
    // Bytes after the last field are ignored.
    WriteFile(dir / "d.dat", first + "tail");
    T2LinesChartPrefs tailed;
    ASSERT_TRUE(tailed.LoadFromFile(dir / "d.dat"));
    EXPECT_EQ(tailed, prefs);
}

TEST(TwoLineStyleFile, MissingOrDamagedFilesCountAsMissing) {
    TempDir dir;
    T2LinesChartPrefs prefs;
    prefs.FLine2Pen.Width = 4;
    prefs.SaveToFile(dir / "good.dat");
    const std::string bytes = ReadFile(dir / "good.dat");
    T2LinesChartPrefs target;
    target.FChartName = "kept";
    EXPECT_FALSE(target.LoadFromFile(dir / "none.dat"));
    for (std::size_t cut : {std::size_t(0), std::size_t(2), std::size_t(200), bytes.size() - 1}) {
        WriteFile(dir / "cut.dat", bytes.substr(0, cut));
        EXPECT_FALSE(target.LoadFromFile(dir / "cut.dat")) << cut;
    }
    // The chart title's count (after the build number and the colour) made impossible.
    for (std::int32_t count : {-1, 1000000}) {
        std::string bad = bytes;
        for (int b = 0; b < 4; ++b) bad[8 + static_cast<std::size_t>(b)] = static_cast<char>((count >> (8 * b)) & 0xFF);
        WriteFile(dir / "bad.dat", bad);
        EXPECT_FALSE(target.LoadFromFile(dir / "bad.dat")) << count;
    }
    EXPECT_EQ(target.FChartName, "kept");
    EXPECT_EQ(target.FLine2Pen.Width, 1);
}

TEST(TwoLineStyleChart, CurvesAreTheFirstTwoLineSeries) {
    TChart chart;
    auto& bars = chart.AddSeries<TBarSeries>();
    auto& points = chart.AddSeries<TPointSeries>();
    auto& one = chart.AddSeries<TLineSeries>();
    auto& two = chart.AddSeries<TLineSeries>();
    auto& three = chart.AddSeries<TLineSeries>();
    chart.Title.Text = {"Spectrum", "second line"};
    one.SeriesColor = 0x00FF00;
    one.LinePen.Width = 2;
    two.Pointer.Visible = true;
    two.Pointer.HorizSize = 5;
    T2LinesChartPrefs prefs;
    prefs.UpdateByChart(chart);
    EXPECT_EQ(prefs.FChartName, "Spectrum");
    EXPECT_EQ(prefs.FLine1Pen.Color, 0x00FF00);
    EXPECT_EQ(prefs.FLine1Pen.Width, 2);
    EXPECT_TRUE(prefs.FShowLine2Points);
    EXPECT_EQ(prefs.FLine2PointsSize, 5);

    prefs.FChartName = "Areas";
    prefs.FLine1Pen.Color = 0x0000FF;
    prefs.FLine1Visible = false;
    prefs.FLine2PointsSize = 3;
    prefs.FLine2PointsStyle = 2;
    prefs.UpdateChart(chart);
    EXPECT_EQ(chart.Title.Text, std::vector<std::string>{"Areas"});
    EXPECT_EQ(one.SeriesColor, 0x0000FF);
    EXPECT_FALSE(one.LinePen.Visible);
    EXPECT_EQ(two.Pointer.HorizSize, 3);
    EXPECT_EQ(two.Pointer.VertSize, 3);
    EXPECT_EQ(two.Pointer.Style, TSeriesPointerStyle::psTriangle);
    // No other series is touched.
    EXPECT_EQ(three.SeriesColor, clRed);
    EXPECT_TRUE(three.LinePen.Visible);
    EXPECT_EQ(points.SeriesColor, clRed);
    EXPECT_EQ(bars.SeriesColor, clRed);
}

TEST(TwoLineStyleChart, OneLineSeriesIsNeitherReadNorChanged) {
    TChart chart;
    auto& line = chart.AddSeries<TLineSeries>();
    chart.AddSeries<TPointSeries>();
    chart.Title.Text = {"Kept"};
    chart.LeftAxis.Title.Caption = "kept";
    line.SeriesColor = 0x123456;
    T2LinesChartPrefs prefs;
    prefs.FChartName = "style";
    prefs.FLeftAxis.FTitle = "style axis";
    prefs.UpdateByChart(chart);
    EXPECT_EQ(prefs.FChartName, "style");
    prefs.UpdateChart(chart);
    EXPECT_EQ(chart.Title.Text, std::vector<std::string>{"Kept"});
    EXPECT_EQ(chart.LeftAxis.Title.Caption, "kept");
    EXPECT_EQ(line.SeriesColor, 0x123456);
}

TEST(TwoLineStyleFile, OneSeriesFileReadAsTwoLineStyle) {
    // A one-series style file is not told apart: the fields after the axes become the
    // curves (the line block the first curve, the verticals and marks the second).
    TempDir dir;
    TChartPrefs one;
    one.FLineVisible = true;
    one.FLinePen.Width = 6;
    one.SaveToFile(dir / "one.bin");
    T2LinesChartPrefs two;
    ASSERT_TRUE(two.LoadFromFile(dir / "one.bin"));
    EXPECT_TRUE(two.FLine1Visible);
    EXPECT_EQ(two.FLine1Pen.Width, 6);
}

}  // namespace
}  // namespace qm
