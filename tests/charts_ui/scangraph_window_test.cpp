// The graph window on real scans and optimisations: the entries, the recount controls,
// typed factors, copying, the pointer read-out and the style file.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdio>

#include "charts/ui/OriginGrid_u.h"
#include "charts/ui/chartstyle_u.h"
#include "charts/ui/scangraph_u.h"
#include "foundation/simplefuncs_text.h"
#include "platform/recording_ui_services.h"
#include "platform/ui/chart_view.h"
#include "readers/register_readers.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include "support/modal_dialogs.h"
#include "support/test_env.h"

namespace qm {
namespace {

class ScanGraphWindow : public ::testing::Test {
protected:
    ScanGraphWindow() : ui_(std::make_unique<RecordingUiServices>()) {
        RegisterAllReaders();
        std::filesystem::remove(ChartStyleSavePath(cScanGraphStyle));
    }
    ~ScanGraphWindow() override {
        form().hide();
        ChartStyleForm().hide();
        ResultData.Clear();
        std::filesystem::remove(ChartStyleSavePath(cScanGraphStyle));
    }
    RecordingUiServices& Ui() { return static_cast<RecordingUiServices&>(qm::Ui()); }
    static TScanGraphForm& form() { return ScanGraphForm(); }
    static void Load(const char* name) {
        std::string error;
        ASSERT_TRUE(LoadFileIntoStore(ResultData, test::TestData(name), jftUnknown, error)) << error;
    }
    static std::string Fixed(double v) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.11f", v);
        return buf;
    }
    ScopedUiServices ui_;
};

TEST_F(ScanGraphWindow, RelaxedScanWithRecount) {
    Load("gaussian/scan_dvb_relaxed.log");
    TScanGraphForm& f = form();
    f.ViewScanGraph(0, 0);
    ASSERT_TRUE(f.isVisible());
    EXPECT_EQ(f.windowTitle(), "Scan results");
    const TJobData& job = ResultData.Job(0);
    const auto n = job.ScanCount();
    ASSERT_EQ(f.StringGrid1->RowCount(), n + 1);
    EXPECT_EQ(f.Series1->Count(), n);
    EXPECT_EQ(f.StringGrid1->Cell(0, 0), job.FScanParams.FParams[0].ParamName);
    EXPECT_EQ(f.StringGrid1->Cell(1, 0), "Energy");
    EXPECT_EQ(f.Chart1->Chart().LeftAxis.Title.Caption, "Energy");
    // Drawn in kcal/mol above the lowest energy, the factors shown.
    EXPECT_TRUE(f.RecountECheck->isChecked());
    EXPECT_TRUE(f.StandERecountTypeCombo->isEnabled());
    EXPECT_EQ(f.StandERecountTypeCombo->currentIndex(), 1);
    EXPECT_EQ(f.MultECoefEdit->text(), "627.5095");
    const double emin = f.FTable.FMinSourceValuesY;
    EXPECT_EQ(f.SubstrECoefEdit->text().toStdString(), FloatToStr(emin));
    double e0 = 0;
    ASSERT_TRUE(job.HasScanEnergy(0, e0));
    EXPECT_EQ(f.StringGrid1->Cell(1, 1), Fixed((e0 - emin) * 627.5095));
    EXPECT_DOUBLE_EQ(f.Series1->YValue(0), (e0 - emin) * 627.5095);
    // The chart's ranges: the points widened by 5 % each way.
    const TChartAxis& left = f.Chart1->Chart().LeftAxis;
    EXPECT_FALSE(left.Automatic);
    EXPECT_LT(left.Minimum, 0);
    test::Screenshot(f, "scan_graph_relaxed.png");

    // eV from the list; the heading follows.
    f.StandERecountTypeCombo->setCurrentIndex(3);
    emit f.StandERecountTypeCombo->activated(3);
    EXPECT_EQ(f.StringGrid1->Cell(1, 0), "Energy, eV");
    EXPECT_EQ(f.StringGrid1->Cell(1, 1), Fixed((e0 - emin) * 27.2114214632408));
    // Typed factors; a factor that is no number changes nothing.
    f.MultECoefEdit->setText("2");
    f.SubstrECoefEdit->setText("-382");
    QTest::mouseClick(f.SetScaleCoefButton, Qt::LeftButton);
    EXPECT_EQ(f.StringGrid1->Cell(1, 1), Fixed((e0 + 382) * 2));
    f.MultECoefEdit->setText("abc");
    EXPECT_FALSE(f.SetTypedFactors());
    ASSERT_FALSE(Ui().entries.empty());
    EXPECT_EQ(Ui().entries.back().kind, "error");
    EXPECT_EQ(f.StringGrid1->Cell(1, 1), Fixed((e0 + 382) * 2));
    // Recount off: the values as read, "Energy, A.U", the recount controls disabled.
    test::ClickBox(f.RecountECheck);
    EXPECT_FALSE(f.RecountECheck->isChecked());
    EXPECT_EQ(f.StringGrid1->Cell(1, 0), "Energy, A.U");
    EXPECT_EQ(f.StringGrid1->Cell(1, 1), Fixed(e0));
    EXPECT_FALSE(f.StandERecountTypeCombo->isEnabled());
    EXPECT_FALSE(f.SetScaleCoefButton->isEnabled());

    // "Copy text": one line per point, TAB between the cells, CR LF after each.
    QTest::mouseClick(f.Button2, Qt::LeftButton);
    const std::string text = Ui().clipboard;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), n);
    EXPECT_EQ(text.substr(0, text.find("\r\n")), f.StringGrid1->Cell(0, 1) + "\t" + Fixed(e0));
    ASSERT_EQ(f.FStr.size(), static_cast<std::size_t>(n));

    // The pointer over a point names it.
    f.Chart1->EnsureLayout();
    const QPointF at = f.Chart1->Chart().PointPos(*f.Series1, 2);
    f.ShowPointerPosition(at.toPoint());
    EXPECT_TRUE(f.PosLabel->text().endsWith("  [Point 3]")) << f.PosLabel->text().toStdString();
    EXPECT_TRUE(f.PosLabel->text().startsWith("(")) << f.PosLabel->text().toStdString();
}

TEST_F(ScanGraphWindow, OptimisationGraphsAndTheRecountControls) {
    Load("gaussian/steps_dvb_gopt.out");
    TScanGraphForm& f = form();
    f.ViewOptGraph(0, 0, 0);
    ASSERT_TRUE(f.isVisible());
    EXPECT_EQ(f.windowTitle(), "Optimization convergence");
    EXPECT_EQ(f.Series1->Count(), 5);
    EXPECT_EQ(f.StringGrid1->Cell(0, 0), "Step N");
    EXPECT_TRUE(f.RecountECheck->isEnabled());
    EXPECT_TRUE(f.RecountECheck->isChecked());
    EXPECT_EQ(f.StringGrid1->Cell(1, 5), Fixed(0));
    test::Screenshot(f, "opt_graph.png");
    // Max force: the recount disabled and off, the heading the entry's own.
    f.ViewOptGraph(0, 0, 1);
    EXPECT_FALSE(f.RecountECheck->isEnabled());
    EXPECT_FALSE(f.RecountECheck->isChecked());
    EXPECT_EQ(f.StringGrid1->Cell(1, 0), "Max force");
    EXPECT_EQ(f.Chart1->Chart().LeftAxis.Title.Caption, "Max force");
    EXPECT_EQ(f.StringGrid1->Cell(1, 1), Fixed(f.FTable.FSourceValues[0].yval));
    // The SCF cycles of the first step: hartree above the lowest, enabled.
    f.ViewSCFConvergenceGraph(0, &ResultData.Job(0).Geometry(0));
    EXPECT_EQ(f.windowTitle(), "SCF convergence");
    EXPECT_TRUE(f.RecountECheck->isChecked());
    EXPECT_EQ(f.StandERecountTypeCombo->currentIndex(), 4);
    EXPECT_EQ(f.StringGrid1->RowCount(), 13);
    // An entry that does not fit the job leaves the window as it was.
    f.hide();
    f.ViewScanGraph(0, 0);
    EXPECT_FALSE(f.isVisible());
    f.ViewOptGraph(0, 5, 0);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(ScanGraphWindow, CustomPointsAndTheStyleFile) {
    TScanGraphForm& f = form();
    // Points with a missing x and a missing y: listed, not drawn.
    const TDoubleArray x{1, 2, 3};
    const TDoubleArray y{-1.5, -1.25, -1};
    f.ViewCustomGraph(x, y, TIntArray{0, 1, 0}, TIntArray{0, 0, 1}, "Parameter values in trajectory", "N", "Angle", 0);
    EXPECT_EQ(f.Series1->Count(), 1);
    EXPECT_EQ(f.StringGrid1->Cell(0, 2), "???");
    EXPECT_EQ(f.StringGrid1->Cell(1, 3), "???");
    EXPECT_EQ(f.StringGrid1->Cell(1, 1), Fixed(-1.5));
    f.CopyText();
    EXPECT_EQ(Ui().clipboard, "1\t" + Fixed(-1.5) + "\r\n???\t" + Fixed(-1.25) + "\r\n3\t???\r\n");
    // Complete points with the recount disabled.
    f.ViewCustomDataGraph(x, y, "Energies", "Step N", "Energy", false);
    EXPECT_FALSE(f.RecountECheck->isEnabled());
    EXPECT_EQ(f.StringGrid1->Cell(1, 1), Fixed(-1.5));
    EXPECT_EQ(f.StringGrid1->Cell(1, 0), "Energy");

    // A saved scan-graph style is loaded by the scan and optimisation entries.
    Load("gaussian/steps_dvb_gopt.out");
    TChartPrefs style;
    style.UpdateByChart(f.Chart1->Chart());
    style.FLinePen.Color = 0x0000FF;
    style.FChartColor = 0xE0E0E0;
    style.SaveToFile(ChartStyleSavePath(cScanGraphStyle));
    f.ViewOptGraph(0, 0, 0);
    EXPECT_EQ(f.Series1->SeriesColor, 0x0000FF);
    EXPECT_EQ(f.Chart1->Chart().Color, 0xE0E0E0);
    // The SCF graph keeps the chart's look.
    f.Chart1->Chart().Color = clWhite;
    f.ViewSCFConvergenceGraph(0, &ResultData.Job(0).Geometry(1));
    EXPECT_EQ(f.Chart1->Chart().Color, clWhite);
    // "Style" opens the editor on the chart, kind 3.
    QTest::mouseClick(f.StyleButton, Qt::LeftButton);
    EXPECT_TRUE(ChartStyleForm().isVisible());
    EXPECT_EQ(ChartStyleForm().FChartType, cScanGraphStyle);
    EXPECT_EQ(ChartStyleForm().FChart, f.Chart1);
}

}  // namespace
}  // namespace qm
