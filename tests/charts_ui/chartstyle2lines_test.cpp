// The two-line style editor on a live chart: filling, enabling, the "+"/"-" buttons,
// applying, conversion errors, a chart with one line series, and saving.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "charts/ui/chartstyle2lines_u.h"
#include "platform/recording_ui_services.h"
#include "platform/ui/chart_view.h"
#include "styles/ui/ColorButton.h"
#include "support/modal_dialogs.h"
#include "support/test_env.h"

namespace qm {
namespace {

// A chart of a bar series, then a background line and a spectrum line.
struct TwoCurveChart {
    TChartView view;
    TBarSeries& bars = view.Chart().AddSeries<TBarSeries>();
    TLineSeries& background = view.Chart().AddSeries<TLineSeries>();
    TLineSeries& spectrum = view.Chart().AddSeries<TLineSeries>();
    TwoCurveChart() {
        view.resize(400, 300);
        background.Add(0, 1);
        spectrum.Add(0, 2);
        spectrum.SeriesColor = 0x0000FF;
        spectrum.Pointer.Visible = true;
        spectrum.Pointer.HorizSize = 3;
        view.Chart().Title.Text = {"Peak areas"};
    }
};

class TwoLineEditor : public ::testing::Test {
protected:
    TwoLineEditor() : ui_(std::make_unique<RecordingUiServices>()) {
        std::filesystem::remove(T2LinesChartPrefs::GetPrefsSaveFileName());
    }
    ~TwoLineEditor() override {
        ChartStyle2linesForm().hide();
        ChartStyle2linesForm().FChart = nullptr;
        std::filesystem::remove(T2LinesChartPrefs::GetPrefsSaveFileName());
        CustomGraphPrefs = T2LinesChartPrefs{};
    }
    RecordingUiServices& Ui() { return static_cast<RecordingUiServices&>(qm::Ui()); }
    ScopedUiServices ui_;
};

TEST_F(TwoLineEditor, FillApplyAndEnable) {
    TwoCurveChart c;
    TChartStyle2linesForm& e = ChartStyle2linesForm();
    e.Edit2LinesChart(&c.view, [] { ADD_FAILURE() << "the two-line editor calls no notification"; });
    ASSERT_TRUE(e.isVisible());
    EXPECT_EQ(e.windowTitle(), "Graph style");
    EXPECT_EQ(e.Head.GraphTitleEdit->text(), "Peak areas");
    EXPECT_EQ(e.Line2.LineColorButton->color(), 0x0000FF);
    EXPECT_TRUE(e.Line2.ShowLinePointsCheck->isChecked());
    EXPECT_EQ(e.Line2.LinePointsSize.Edit->text(), "3");
    EXPECT_FALSE(e.Line1.ShowLinePointsCheck->isChecked());
    // The controls carry the names of their curve.
    EXPECT_EQ(e.Line1.LineWidth.Edit->objectName(), "Line1WidthEdit");
    EXPECT_EQ(e.Line2.ShowLinePointsBorderCheck->objectName(), "ShowLine2PointsBorderCheck");
    test::Screenshot(e, "chart_style_2lines.png");

    // Curve 1 without points: its point controls are disabled; curve 2's "Show line"
    // disables its line controls at once.
    EXPECT_FALSE(e.Line1.LinePointsSize.Edit->isEnabled());
    EXPECT_FALSE(e.Line1.LinePointsBorderPenButton->isEnabled());
    EXPECT_TRUE(e.Line2.LineStyleCombo->isEnabled());
    test::ClickBox(e.Line2.ShowLineCheck);
    EXPECT_FALSE(e.Line2.LineStyleCombo->isEnabled());
    EXPECT_FALSE(e.Line2.LineWidth.IncButton->isEnabled());
    test::ClickBox(e.Line2.ShowLineCheck);
    // Unticking "Show Y axis" disables every Y-axis control.
    test::ClickBox(e.Head.Axes[1].ShowCheck);
    EXPECT_FALSE(e.Head.Axes[1].DigCountEdit->isEnabled());
    EXPECT_FALSE(e.Head.Axes[1].SepEdit->isEnabled());
    EXPECT_FALSE(e.Head.Axes[1].ValsFontButton->isEnabled());
    EXPECT_TRUE(e.Head.Axes[0].TitleEdit->isEnabled());
    test::ClickBox(e.Head.Axes[1].ShowCheck);
    // "+"/"-": a thickness of 1 stays 1; the axis boxes step too.
    e.Line1.LineWidth.Edit->setText("1");
    QTest::mouseClick(e.Line1.LineWidth.DecButton, Qt::LeftButton);
    EXPECT_EQ(e.Line1.LineWidth.Edit->text(), "1");
    QTest::mouseClick(e.Line1.LineWidth.IncButton, Qt::LeftButton);
    EXPECT_EQ(e.Line1.LineWidth.Edit->text(), "2");
    e.Head.Axes[0].MinorTicksLen.Edit->setText("3");
    QTest::mouseClick(e.Head.Axes[0].MinorTicksLen.IncButton, Qt::LeftButton);
    EXPECT_EQ(e.Head.Axes[0].MinorTicksLen.Edit->text(), "4");
    e.Head.Axes[1].MajorTicksLen.Edit->setText("0");
    QTest::mouseClick(e.Head.Axes[1].MajorTicksLen.DecButton, Qt::LeftButton);
    EXPECT_EQ(e.Head.Axes[1].MajorTicksLen.Edit->text(), "0");

    // Apply: both curves and the head, no other series.
    e.Head.GraphTitleEdit->setText("Areas");
    e.Line2.LinePointsStyleCombo->setCurrentIndex(7);
    QTest::mouseClick(e.Buttons.ApplyButton, Qt::LeftButton);
    EXPECT_EQ(c.view.Chart().Title.Text, std::vector<std::string>{"Areas"});
    EXPECT_EQ(c.background.LinePen.Width, 2);
    EXPECT_EQ(c.view.Chart().BottomAxis.MinorTickLength, 4);
    EXPECT_EQ(c.spectrum.Pointer.Style, TSeriesPointerStyle::psDiamond);
    EXPECT_EQ(c.bars.SeriesColor, clRed);
    EXPECT_EQ(CustomGraphPrefs.FChartName, "Areas");
    EXPECT_EQ(CustomGraphPrefs.FLine1Pen.Width, 2);

    // A box that does not convert stops the apply there: the chart is unchanged, the
    // fields read before it are in the style, "Ok" stays open.
    e.Head.GraphTitleEdit->setText("Broken");
    e.Line1.LineWidth.Edit->setText("5");
    e.Line2.LinePointsSize.Edit->setText("big");
    QTest::mouseClick(e.Buttons.OkButton, Qt::LeftButton);
    EXPECT_TRUE(e.isVisible());
    ASSERT_FALSE(Ui().entries.empty());
    EXPECT_EQ(Ui().entries.back().kind, "error");
    EXPECT_EQ(c.view.Chart().Title.Text, std::vector<std::string>{"Areas"});
    EXPECT_EQ(c.background.LinePen.Width, 2);
    EXPECT_EQ(CustomGraphPrefs.FChartName, "Broken");
    EXPECT_EQ(CustomGraphPrefs.FLine1Pen.Width, 5);
    e.Line2.LinePointsSize.Edit->setText("4");
    QTest::mouseClick(e.Buttons.OkButton, Qt::LeftButton);
    EXPECT_FALSE(e.isVisible());
    EXPECT_EQ(c.spectrum.Pointer.HorizSize, 4);
}

TEST_F(TwoLineEditor, OneLineSeriesAndSaving) {
    TChartView view;
    auto& line = view.Chart().AddSeries<TLineSeries>();
    line.SeriesColor = 0x00FF00;
    view.Chart().Title.Text = {"One line"};
    CustomGraphPrefs.FChartName = "Held";
    CustomGraphPrefs.FLine1Pen.Width = 3;
    TChartStyle2linesForm& e = ChartStyle2linesForm();
    e.Edit2LinesChart(&view, {});
    // The controls show the style as it was; applying changes the style only.
    EXPECT_EQ(e.Head.GraphTitleEdit->text(), "Held");
    EXPECT_EQ(e.Line1.LineWidth.Edit->text(), "3");
    e.Head.GraphTitleEdit->setText("Changed");
    QTest::mouseClick(e.Buttons.ApplyButton, Qt::LeftButton);
    EXPECT_EQ(CustomGraphPrefs.FChartName, "Changed");
    EXPECT_EQ(view.Chart().Title.Text, std::vector<std::string>{"One line"});
    EXPECT_EQ(line.SeriesColor, 0x00FF00);
    // "Save" still writes the file, which loads back as the style.
    QTest::mouseClick(e.Buttons.SaveButton, Qt::LeftButton);
    const std::filesystem::path file = T2LinesChartPrefs::GetPrefsSaveFileName();
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(file.filename(), "customgraphstyle.dat");
    T2LinesChartPrefs saved;
    ASSERT_TRUE(saved.LoadFromFile());
    EXPECT_EQ(saved, CustomGraphPrefs);
}

}  // namespace
}  // namespace qm
