// The orbital energy diagram window on real outputs and its style editor.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "charts/ui/MODiagramStyleForm_u.h"
#include "charts/ui/MODiagram_u.h"
#include "charts/ui/OriginGrid_u.h"
#include "charts/ui/chartdialogs_u.h"
#include "foundation/simplefuncs_text.h"
#include "platform/recording_ui_services.h"
#include "styles/ui/ColorButton.h"
#include "platform/ui/chart_view.h"
#include "readers/register_readers.h"
#include "results/resultdata_job.h"
#include "results/resultdata_load.h"
#include "results/resultdata_step.h"
#include "results/resultdata_store.h"
#include "support/modal_dialogs.h"
#include "support/screenshot.h"
#include "support/test_env.h"

namespace qm {
namespace {

class MODiagramWindow : public ::testing::Test {
protected:
    MODiagramWindow() : ui_(std::make_unique<RecordingUiServices>()) {
        RegisterAllReaders();
        std::filesystem::remove(MODiagramStyleSavePath());
        // The window is one for all tests: each starts with the default style.
        form().FDiagramStyle = CreateMoDiagramStyle();
        form().ArrowsCheck->setChecked(false);
        form().LabelsCheck->setChecked(true);
        form().UnitsCombo->setCurrentIndex(0);
        form().UnitChanged(0);
        form().StyleChanged();
    }
    ~MODiagramWindow() override {
        form().close();
        MODiagramStyleForm().hide();
        ResultData.Clear();
        std::filesystem::remove(MODiagramStyleSavePath());
    }
    RecordingUiServices& Ui() { return static_cast<RecordingUiServices&>(qm::Ui()); }
    static TMODiagramForm& form() { return MODiagramForm(); }
    static const TStepGeometry& Load(const char* name) {
        std::string error;
        EXPECT_TRUE(LoadFileIntoStore(ResultData, test::TestData(name), jftUnknown, error)) << error;
        return ResultData.Job(0).GetMainGeometry();
    }
    static std::vector<std::string> Labels() {
        const TChartSeries& s = form().Chart1->Chart().Series(cMOSeriesCaptions);
        std::vector<std::string> l;
        for (std::int32_t i = 0; i < s.Count(); ++i) l.push_back(s.Label(i));
        return l;
    }
    ScopedUiServices ui_;
};

TEST_F(MODiagramWindow, UnrestrictedOutputWithArrowsLabelsAndGap) {
    const TStepGeometry& step = Load("charts/dvb_un_sp.log");
    ASSERT_TRUE(step.FHasMOEnergies);
    TMODiagramForm& f = form();
    f.resize(1200, 800);
    f.ShowDiagram(MODiagramInputOf(step.MOEnergies()));
    ASSERT_TRUE(f.isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const TChart& c = f.Chart1->Chart();
    EXPECT_EQ(c.Series(cMOSeriesAlpha).Count(), 60);
    EXPECT_EQ(c.Series(cMOSeriesBeta).Count(), 60);
    // The table: alpha and beta columns, energies as printed.
    EXPECT_EQ(f.OriginGrid1->ColCount(), 6);
    EXPECT_EQ(f.OriginGrid1->RowCount(), 61);
    EXPECT_EQ(f.OriginGrid1->Cell(0, 0), "Alpha MO num");
    EXPECT_EQ(f.OriginGrid1->Cell(1, 1), "-10.25357");
    EXPECT_EQ(f.OriginGrid1->Cell(5, 35), "Unoccupied");
    // The calculator starts on LUMO - HOMO: beta 35 (-0.30053) minus alpha 35 (-0.36976).
    EXPECT_EQ(f.MO1Combo->currentText(), "Beta MO 35 (U)");
    EXPECT_EQ(f.MO2Combo->currentText(), "Alpha MO 35 (O)");
    EXPECT_NEAR(StrToFloat(f.DiffEdit->text().toStdString()), 0.06923, 1e-12);
    f.DiffUnitsCombo->setCurrentIndex(1);
    EXPECT_NEAR(StrToFloat(f.DiffEdit->text().toStdString()), 0.06923 * 27.2114214632408, 1e-10);
    f.MO1Combo->setCurrentIndex(0);
    EXPECT_EQ(f.DiffEdit->text(), "");
    f.MO1Combo->setCurrentIndex(f.FData.LUMOItem());
    test::ClickBox(f.ArrowsCheck);  // the copy's value, not the diagram's unit
    EXPECT_TRUE(f.FDiagramStyle.ShowArrows);
    QTest::mouseClick(f.DiffCopyButton, Qt::LeftButton);
    EXPECT_EQ(Ui().clipboard, f.DiffEdit->text().toStdString());

    // Arrows: one up per occupied alpha level, one down per occupied beta level, each
    // spanning the arrow length in pixels about its level.
    ASSERT_EQ(c.Series(cMOSeriesUpArrows).Count(), 35);
    ASSERT_EQ(c.Series(cMOSeriesDownArrows).Count(), 34);
    f.Chart1->EnsureLayout();
    const double level = c.LeftAxis.CalcPosValue(c.Series(cMOSeriesAlpha).YValue(34));
    EXPECT_NEAR(c.LeftAxis.CalcPosValue(c.Series(cMOSeriesUpArrows).YValue(34)), level - 10, 0.6);
    // Labels with occupations.
    f.LabelsTypeCombo->setCurrentIndex(1);
    emit f.LabelsTypeCombo->activated(1);
    EXPECT_EQ(f.FDiagramStyle.ShownLabelsType, 1);
    EXPECT_EQ(Labels()[34], "35A (O)");
    EXPECT_EQ(Labels()[60 + 34], "35B (U)");
    // A smaller window: the arrows are placed again for the new scale.
    const double before = c.Series(cMOSeriesUpArrows).YValue(34);
    f.resize(1000, 500);
    QApplication::processEvents();
    EXPECT_GT(c.Series(cMOSeriesUpArrows).YValue(34), before);
    f.resize(1200, 800);
    QApplication::processEvents();
    test::Screenshot(f, "mo_diagram_unrestricted_arrows.png");

    // eV: table and diagram scaled, the arrows follow the new scale.
    f.UnitsCombo->setCurrentIndex(1);
    emit f.UnitsCombo->activated(1);
    EXPECT_NEAR(StrToFloat(f.OriginGrid1->Cell(1, 1).c_str()), -10.25357 * 27.2114214632408, 1e-9);
    EXPECT_NEAR(c.Series(cMOSeriesAlpha).YValue(0), -10.25357 * 27.2114214632408, 1e-9);
    f.Chart1->EnsureLayout();
    const double ev = c.LeftAxis.CalcPosValue(c.Series(cMOSeriesAlpha).YValue(34));
    EXPECT_NEAR(c.LeftAxis.CalcPosValue(c.Series(cMOSeriesUpArrows).YValue(34)), ev - 10, 0.6);
    EXPECT_NEAR(StrToFloat(f.DiffEdit->text().toStdString()), 0.06923 * 27.2114214632408, 1e-10);

    // "Copy text": the table without its header row.
    QTest::mouseClick(f.CopyTextButton, Qt::LeftButton);
    EXPECT_EQ(Ui().clipboard.substr(0, 2), "1\t");
    // Closing empties the levels.
    f.close();
    EXPECT_TRUE(f.FData.FAlphaMos.empty());
}

TEST_F(MODiagramWindow, ClosedShellZoomWidenAndFrame) {
    const TStepGeometry& step = Load("gaussian/dvb_sp.out");
    TMODiagramForm& f = form();
    f.ShowDiagram(MODiagramInputOf(step.MOEnergies()));
    TChart& c = f.Chart1->Chart();
    EXPECT_EQ(c.Series(cMOSeriesBeta).Count(), 0);
    EXPECT_EQ(f.OriginGrid1->Cell(2, 0), "Occupancy");
    EXPECT_EQ(f.OriginGrid1->Cell(2, 35), "Occupied");
    EXPECT_EQ(f.OriginGrid1->Cell(2, 36), "Unoccupied");
    EXPECT_EQ(f.MO1Combo->currentText(), "MO 36 (U)");
    EXPECT_EQ(f.MO2Combo->currentText(), "MO 35 (O)");
    EXPECT_EQ(Labels()[0], "1");
    // Zoom: the horizontal axis back to automatic, the right axis takes the left range.
    f.Chart1->EnsureLayout();
    const QRectF r = c.ChartRect();
    c.ZoomRect(QRectF(r.left() + 50, r.top() + 40, 200, 100));
    emit f.Chart1->zoomed();
    EXPECT_TRUE(c.BottomAxis.Automatic);
    EXPECT_FALSE(c.LeftAxis.Automatic);
    EXPECT_DOUBLE_EQ(c.RightAxis.Minimum, c.LeftAxis.Minimum);
    EXPECT_DOUBLE_EQ(c.RightAxis.Maximum, c.LeftAxis.Maximum);
    EXPECT_GT(c.LeftAxis.Increment, 0);  // a fixed range takes its own increment
    // Widen: 40 % of the span added at each end.
    const double lo = c.LeftAxis.Minimum, hi = c.LeftAxis.Maximum;
    QTest::mouseClick(f.WidenButton, Qt::LeftButton);
    EXPECT_NEAR(c.LeftAxis.Minimum, lo - 0.4 * (hi - lo), 1e-9);
    EXPECT_NEAR(c.RightAxis.Maximum, hi + 0.4 * (hi - lo), 1e-9);
    // "Set custom frame": the y-range dialog on both energy axes.
    test::WhenShown(ChooseChartYFrameForm(), [] {
        ChooseChartYFrameForm().OriginGrid1->SetCell(0, 1, "-2");
        ChooseChartYFrameForm().OriginGrid1->SetCell(1, 1, "1");
        QTest::mouseClick(ChooseChartYFrameForm().OkButton, Qt::LeftButton);
    });
    f.SetCustomFrame();
    EXPECT_DOUBLE_EQ(c.LeftAxis.Minimum, -2);
    EXPECT_DOUBLE_EQ(c.RightAxis.Maximum, 1);
    EXPECT_NEAR(c.LeftAxis.Increment, 0.2, 1e-12);  // 6 % of 3 is 0.18
    QTest::mouseClick(f.FitButton, Qt::LeftButton);
    EXPECT_TRUE(c.LeftAxis.Automatic);
    EXPECT_EQ(c.LeftAxis.Increment, 0);
    // The read-out: the energy under the pointer.
    f.Chart1->EnsureLayout();
    const int y = static_cast<int>(c.LeftAxis.CalcPosValue(-0.5));
    f.ShowPointerPosition(QPoint(100, y));
    EXPECT_EQ(f.PosLabel->text().left(4), "(-0.");
    QTest::mouseClick(f.HelpButton, Qt::LeftButton);
    ASSERT_FALSE(Ui().entries.empty());
    EXPECT_EQ(Ui().entries.back().kind, "open-document");
    EXPECT_NE(Ui().entries.back().text.find("moendiag.html"), std::string::npos);
}

TEST_F(MODiagramWindow, StyleEditorAppliesSavesAndRefuses) {
    const TStepGeometry& step = Load("gaussian/dvb_sp.out");
    TMODiagramForm& f = form();
    f.ShowDiagram(MODiagramInputOf(step.MOEnergies()));
    QTest::mouseClick(f.StyleButton, Qt::LeftButton);
    TMODiagramStyleForm& e = MODiagramStyleForm();
    ASSERT_TRUE(e.isVisible());
    EXPECT_EQ(e.FStyle, &f.FDiagramStyle);
    EXPECT_EQ(e.ArrowsDistanceEdit->text(), "15");
    EXPECT_EQ(e.HorizLengthEdit->text(), "100");
    EXPECT_EQ(e.IntersectionEdit->text(), "40");
    EXPECT_EQ(e.TitleEdit->text(), "MO energy levels");
    // Enabled states follow the check boxes.
    EXPECT_TRUE(e.LegendFontButton->isEnabled());
    EXPECT_FALSE(e.IncrementEdit->isEnabled());
    test::ClickBox(e.CustomIncrementCheck);
    EXPECT_TRUE(e.IncrementEdit->isEnabled());
    test::ClickBox(e.ShowAxesCheck);
    EXPECT_FALSE(e.CustomIncrementCheck->isEnabled());
    EXPECT_FALSE(e.IncrementEdit->isEnabled());
    test::ClickBox(e.ShowAxesCheck);
    test::ClickBox(e.CustomIncrementCheck);
    test::ClickBox(e.ShowLegendCheck);
    EXPECT_FALSE(e.LegendBackColorButton->isEnabled());
    test::ClickBox(e.ShowLegendCheck);

    // An arrow width of 0 is refused: the window stays, the fields before it are stored.
    e.TitleEdit->setText("Levels");
    e.ArrowsDistanceEdit->setText("20");
    e.ArrowsWidthEdit->setText("0");
    e.HorizWidthEdit->setText("5");
    QTest::mouseClick(e.OkButton, Qt::LeftButton);
    EXPECT_TRUE(e.isVisible());
    ASSERT_FALSE(Ui().entries.empty());
    EXPECT_EQ(Ui().entries.back().text, "Arrow width must be greated than zero.");
    EXPECT_EQ(f.FDiagramStyle.Title, "Levels");
    EXPECT_DOUBLE_EQ(f.FDiagramStyle.ArrowsDistance, 0.2);
    EXPECT_EQ(f.FDiagramStyle.HorizWidth, 2);  // after the refusal: not taken
    EXPECT_EQ(f.Chart1->Chart().Title.Text, std::vector<std::string>{"MO energy levels"});  // not redrawn
    // A number that does not convert stops with the conversion message.
    e.ArrowsWidthEdit->setText("3");
    e.HorizLengthEdit->setText("8o");
    QTest::mouseClick(e.ApplyButton, Qt::LeftButton);
    EXPECT_NE(Ui().entries.back().text.find("8o"), std::string::npos);
    EXPECT_EQ(f.FDiagramStyle.HorizWidth, 5);

    // Save: stored and written, not drawn.
    e.HorizLengthEdit->setText("80");
    e.ArrowsDistanceEdit->setText("15");
    QTest::mouseClick(e.SaveButton, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(f.FDiagramStyle.ArrowsDistance, 0.15);
    EXPECT_DOUBLE_EQ(f.FDiagramStyle.HorizLength, 0.8);
    EXPECT_EQ(f.Chart1->Chart().Title.Text, std::vector<std::string>{"MO energy levels"});
    TMODiagramStyle saved = CreateMoDiagramStyle();
    ASSERT_TRUE(LoadMoDiagramStyle(saved, MODiagramStyleSavePath()));
    EXPECT_EQ(saved, f.FDiagramStyle);
    // Apply: drawn.
    QTest::mouseClick(e.ApplyButton, Qt::LeftButton);
    EXPECT_EQ(f.Chart1->Chart().Title.Text, std::vector<std::string>{"Levels"});
    EXPECT_DOUBLE_EQ(static_cast<const TCustomBarSeries&>(f.Chart1->Chart().Series(cMOSeriesAlpha)).Origin, 0.1);
    test::Screenshot(e, "mo_diagram_style.png");
    QTest::mouseClick(e.CancelButton, Qt::LeftButton);
    EXPECT_FALSE(e.isVisible());
}

}  // namespace
}  // namespace qm
