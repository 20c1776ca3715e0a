// Chart styles: the file layout, damaged files, and reading and applying them on charts.
#include <gtest/gtest.h>

#include "charts/ChartPrefs_u.h"
#include "support/test_env.h"

namespace qm {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

TEST(ChartPrefsFile, SizeAndByteIdenticalRoundTrip) {
    TempDir dir;
    TChartPrefs prefs;  // every string empty but the six font names "Tahoma"
    prefs.SaveToFile(dir / "a.bin");
    EXPECT_EQ(ReadFile(dir / "a.bin").size(), 536u + 2 * 36);
    // The build number leads the file.
    EXPECT_EQ(ReadFile(dir / "a.bin").substr(0, 4), std::string("\x32\x03\0\0", 4));

    prefs.FChartName = "IR спектр";  // 9 UTF-16 units
    prefs.FLeftAxis.FTitle = "Intensity";
    prefs.FBottomAxis.FLabelsSep = 12.5;
    prefs.FLeftAxis.FTitleFont.Charset = RUSSIAN_CHARSET;
    prefs.FLeftAxis.FTitleFont.PixelsPerInch = 120;
    prefs.FLeftAxis.FTitleFont.SetSize(10);  // a font as the platform keeps it: height and size agree
    prefs.FVerstBorderPen.Mode = TPenMode::pmXor;
    prefs.FMarksBackColor = clBtnFace;  // a system colour, kept as it is
    prefs.FLinePointsStyle = 42;         // a shape the editor does not offer
    prefs.FMarksPresent = true;
    prefs.SaveToFile(dir / "b.bin");
    const std::string first = ReadFile(dir / "b.bin");
    EXPECT_EQ(first.size(), 536u + 2 * (36 + 9 + 9));
    TChartPrefs loaded;
    ASSERT_TRUE(loaded.LoadFromFile(dir / "b.bin"));
    EXPECT_EQ(loaded, prefs);
    loaded.SaveToFile(dir / "c.bin");
    EXPECT_EQ(ReadFile(dir / "c.bin"), first);
}

TEST(ChartPrefsFile, MissingOrDamagedFilesCountAsMissing) {
    TempDir dir;
    TChartPrefs prefs;
    prefs.FVertsWidth = 5;
    prefs.SaveToFile(dir / "good.bin");
    const std::string bytes = ReadFile(dir / "good.bin");
    TChartPrefs target;
    target.FChartName = "kept";
    EXPECT_FALSE(target.LoadFromFile(dir / "none.bin"));
    // Cut anywhere before the last field, the file is not read.
    for (std::size_t cut : {std::size_t(0), std::size_t(3), std::size_t(100), bytes.size() - 1}) {
        WriteFile(dir / "cut.bin", bytes.substr(0, cut));
        EXPECT_FALSE(target.LoadFromFile(dir / "cut.bin")) << cut;
        EXPECT_EQ(target.FChartName, "kept");
    }
    // An impossible string count (the chart title's, at byte 8): negative or beyond the
    // file.
    for (std::int32_t count : {-1, 1000000}) {
        std::string bad = bytes;
        bad.replace(8, 4, std::string(reinterpret_cast<const char*>(&count), 4));
        WriteFile(dir / "bad.bin", bad);
        EXPECT_FALSE(target.LoadFromFile(dir / "bad.bin")) << count;
    }
    EXPECT_EQ(target.FVertsWidth, 0);
    // Bytes after the last field are ignored.
    WriteFile(dir / "long.bin", bytes + "tail");
    EXPECT_TRUE(target.LoadFromFile(dir / "long.bin"));
    EXPECT_EQ(target.FVertsWidth, 5);
    // A file that cannot be written raises the file error.
    EXPECT_THROW(prefs.SaveToFile(dir / "no" / "such" / "\0x"), EStreamError);
}

// A chart as the spectrum window builds it.
struct SpectrumLikeChart {
    TChart chart;
    TBarSeries& bars = chart.AddSeries<TBarSeries>("Main verticals");
    TFastLineSeries& labels = chart.AddSeries<TFastLineSeries>("Labels for interp.");
    TLineSeries& curve = chart.AddSeries<TLineSeries>("Interp. values");
    TPointSeries& border = chart.AddSeries<TPointSeries>("Border");
};

TEST(ChartPrefsChart, ReadAndApply) {
    SpectrumLikeChart c;
    c.bars.Add(100, 1);
    c.bars.CustomBarWidth = 7;
    c.labels.Add(100, 1);
    c.labels.Marks.Visible = true;
    c.labels.ValueFormat = "#,##0.00";
    c.chart.Title.Text = {"first", "second"};
    c.chart.BottomAxis.LabelsSeparation = 13;
    TChartPrefs p;
    p.FLinePen.Width = 9;  // the curve holds no points: its block stays
    p.UpdateByChart(c.chart);
    EXPECT_FALSE(p.FLinesPresent);
    EXPECT_TRUE(p.FVerticalsPresent);
    EXPECT_TRUE(p.FMarksPresent);
    EXPECT_EQ(p.FLinePen.Width, 9);
    EXPECT_EQ(p.FVertsWidth, 6);
    EXPECT_EQ(p.FChartName, "first");
    EXPECT_EQ(p.FMarksDigitsCount, 2);
    EXPECT_DOUBLE_EQ(p.FBottomAxis.FLabelsSep, 13);

    p.FVertsWidth = 0;
    p.FBottomAxis.FLabelsSep = 12.5;
    p.FLeftAxis.FLabelsSep = 13.5;
    p.FMarksDigitsCount = 0;
    p.FLeftAxis.FLabelsDigNum = 0;
    p.FChartName = "";
    p.UpdateChart(c.chart);
    EXPECT_EQ(c.bars.CustomBarWidth, 1);
    EXPECT_EQ(c.chart.BottomAxis.LabelsSeparation, 12);
    EXPECT_EQ(c.chart.LeftAxis.LabelsSeparation, 14);
    EXPECT_EQ(c.labels.ValueFormat, "# ##0.");
    EXPECT_EQ(c.chart.LeftAxis.AxisValuesFormat, "# ##0.");
    EXPECT_TRUE(c.chart.Title.Text.empty());
    // Hidden marks keep their look.
    EXPECT_EQ(c.bars.ValueFormat, "#,##0.###");
    // The curve (a line series without points) takes the line block anyway.
    EXPECT_EQ(c.curve.LinePen.Width, p.FLinePen.Width);
}

TEST(ChartPrefsChart, EmptyChartAndTwoLineSeries) {
    TChart chart;
    TLineSeries& a = chart.AddSeries<TLineSeries>();
    TLineSeries& b = chart.AddSeries<TLineSeries>();
    TChartPrefs p;
    p.FVertsColor = 0x123456;
    p.UpdateByChart(chart);
    EXPECT_FALSE(p.FLinesPresent || p.FVerticalsPresent || p.FMarksPresent);
    EXPECT_EQ(p.FVertsColor, 0x123456);
    a.Add(0, 0);
    b.Add(0, 0);
    a.LinePen.Width = 2;
    b.LinePen.Width = 4;
    p.UpdateByChart(chart);
    EXPECT_EQ(p.FLinePen.Width, 4);  // the last line series
    p.FLinePen.Width = 3;
    p.UpdateChart(chart);
    EXPECT_EQ(a.LinePen.Width, 3);
    EXPECT_EQ(b.LinePen.Width, 3);
}

TEST(ChartPrefsChart, CustomIncrement) {
    TChart chart;
    TChartPrefs p;
    p.FLeftAxis.FUseCustomIncrement = true;
    p.FLeftAxis.FCustomIncrement = 1e-12;  // too small: increment 0, range left automatic
    p.FBottomAxis.FUseCustomIncrement = true;
    p.FBottomAxis.FCustomIncrement = 50;
    p.UpdateChart(chart);
    EXPECT_TRUE(chart.LeftAxis.Automatic);
    EXPECT_EQ(chart.LeftAxis.Increment, 0);
    EXPECT_FALSE(chart.BottomAxis.Automatic);
    EXPECT_EQ(chart.BottomAxis.Increment, 50);
    TChartPrefs back;
    back.UpdateByChart(chart);
    EXPECT_FALSE(back.FLeftAxis.FUseCustomIncrement);
    EXPECT_TRUE(back.FBottomAxis.FUseCustomIncrement);
    // An automatic axis with an increment reads as no custom increment, the step kept.
    chart.BottomAxis.Automatic = true;
    back.UpdateByChart(chart);
    EXPECT_FALSE(back.FBottomAxis.FUseCustomIncrement);
    EXPECT_EQ(back.FBottomAxis.FCustomIncrement, 50);
}

TEST(ChartPrefsFile, KindsAndPaths) {
    EXPECT_EQ(ChartStyleFileName(cVibrSpectrumStyle), "vibrspectrumstyle1.bin");
    EXPECT_EQ(ChartStyleFileName(cElSpectrumStyle), "elspectrumstyle1.bin");
    EXPECT_EQ(ChartStyleFileName(cNMRSpectrumStyle), "nmrspectrumstyle1.bin");
    EXPECT_EQ(ChartStyleFileName(cScanGraphStyle), "scangraphstyle1.bin");
    EXPECT_EQ(ChartStyleSavePath(cScanGraphStyle).filename(), "scangraphstyle1.bin");
}

}  // namespace
}  // namespace qm
