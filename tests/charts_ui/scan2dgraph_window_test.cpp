// The scan map window: points shown, the recount, the isoline and colour controls, zoom
// and pan with the mouse and the buttons, and the message of irregular points.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <numbers>

#include "charts/ui/OriginGrid_u.h"
#include "charts/ui/scan2dgraph_u.h"
#include "foundation/simplefuncs_text.h"
#include "platform/recording_ui_services.h"
#include "results/resultdata_job.h"
#include "results/resultdata_store.h"
#include "support/modal_dialogs.h"
#include "support/test_env.h"

namespace qm {
namespace {

// The energies of a scan over two parameters, in hartree: a valley with a saddle.
std::vector<TSource3dValsElement> ScanPoints() {
    std::vector<TSource3dValsElement> p;
    for (int j = 0; j <= 12; ++j)
        for (int i = 0; i <= 12; ++i) {
            const double a = 1.0 + 0.05 * i, d = 30.0 * j;
            const double e = -40.0 + 0.2 * (a - 1.3) * (a - 1.3) + 0.004 * std::cos(d * std::numbers::pi / 90) +
                             0.002 * std::sin(d * std::numbers::pi / 180) * (a - 1.0);
            p.push_back({true, true, true, a, d, e});
        }
    return p;
}

// A mouse move delivered to the widget (on a real display QTest moves the system
// pointer, which sends no event to a widget without a pressed button).
void MoveMouse(QWidget* w, QPoint pos, Qt::MouseButtons buttons = Qt::NoButton) {
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), w->mapToGlobal(QPointF(pos)), Qt::NoButton, buttons,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

class ScanMapWindow : public ::testing::Test {
protected:
    ScanMapWindow() : ui_(std::make_unique<RecordingUiServices>()) {}
    ~ScanMapWindow() override {
        form().hide();
        ResultData.Clear();
    }
    RecordingUiServices& Ui() { return static_cast<RecordingUiServices&>(qm::Ui()); }
    static TScan2dGraphForm& form() { return Scan2dGraphForm(); }
    static void Show() {
        TScan2dGraphForm& f = form();
        f.resize(1100, 700);
        f.ViewCustomGraph(ScanPoints(), "Scan results", "R(1-2)", "D(1-2-3-4)", "Energy", 2);
        QCoreApplication::processEvents();
    }
    ScopedUiServices ui_;
};

TEST_F(ScanMapWindow, ShowsTheMapWithRecountAndIsolines) {
    Show();
    TScan2dGraphForm& f = form();
    ASSERT_TRUE(f.isVisible());
    EXPECT_EQ(f.windowTitle(), "Scan results");
    const TScan2dGraphData& d = f.FData;
    ASSERT_TRUE(d.FHasData);
    EXPECT_EQ(d.FSource2dData.Width(), 13);
    EXPECT_EQ(d.FSource2dData.Height(), 13);
    // The raster fills the picture; kcal/mol above the lowest energy.
    const QSize size = f.PictureSize();
    EXPECT_EQ(d.FBitmap.GetWidth(), size.width());
    EXPECT_EQ(d.FBitmap.GetHeight(), size.height());
    EXPECT_TRUE(f.RecountECheck->isChecked());
    EXPECT_EQ(f.StandERecountTypeCombo->currentIndex(), 1);
    EXPECT_EQ(f.OriginGrid1->RowCount(), 13 * 13 + 1);
    EXPECT_EQ(f.OriginGrid1->Cell(0, 0), "R(1-2)");
    EXPECT_EQ(f.OriginGrid1->Cell(2, 0), "Energy");
    EXPECT_EQ(f.MultECoefEdit->text(), "627.5095");
    EXPECT_NEAR(d.FIsoLinesBeg, 0, 1e-9);
    EXPECT_NEAR(d.FIsoLinesStep, (d.FSourceYMax - d.FSourceYMin) / 20 * 627.5095, 1e-9);
    EXPECT_EQ(f.IsoLinesStepEdit->text().toStdString(), FloatToStr(d.FIsoLinesStep));
    EXPECT_EQ(f.IsoLinesStepScroll->value(), 25);
    EXPECT_EQ(f.ColBegScroll->value(), 50);
    int black = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) black += d.FBitmap.Pixel(x, y) == 0;
    EXPECT_GT(black, 200);
    test::Screenshot(f, "scan_map.png");

    // Isolines off: no black pixel.
    test::ClickBox(f.ShowIsoLinesCheck);
    black = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) black += d.FBitmap.Pixel(x, y) == 0;
    EXPECT_EQ(black, 0);
    test::ClickBox(f.ShowIsoLinesCheck);
    // A typed step of 0 is refused; a text that is no number is ignored.
    const double step = d.FIsoLinesStep;
    f.IsoLinesStepEdit->setText("0");
    QTest::keyClick(f.IsoLinesStepEdit, Qt::Key_Return);
    EXPECT_EQ(d.FIsoLinesStep, step);
    ASSERT_FALSE(Ui().entries.empty());
    EXPECT_EQ(Ui().entries.back().text, "The isoline step must be greater than zero.");
    f.IsoLinesBegEdit->setText("x");
    QTest::keyClick(f.IsoLinesBegEdit, Qt::Key_Return);
    EXPECT_EQ(d.FIsoLinesStep, step);
    f.IsoLinesBegEdit->setText("0.5");
    f.IsoLinesStepEdit->setText("1");
    QTest::keyClick(f.IsoLinesStepEdit, Qt::Key_Return);
    EXPECT_EQ(d.FIsoLinesBeg, 0.5);
    EXPECT_EQ(d.FIsoLinesStep, 1);
    // The step bar: a fifth of the span at its end.
    f.IsoLinesStepScroll->setValue(100);
    EXPECT_NEAR(d.FIsoLinesStep, d.FIsoLinesPossibleStepMax, 1e-12);
    EXPECT_EQ(f.IsoLinesStepEdit->text().toStdString(), FloatToStr(d.FIsoLinesStep));
    // The colour range typed and from the bars.
    f.MinValEdit->setText("1");
    f.MaxValEdit->setText("2");
    QTest::keyClick(f.MaxValEdit, Qt::Key_Return);
    EXPECT_EQ(d.FColRangeMin, 1);
    EXPECT_EQ(d.FColRangeMax, 2);
    f.ColBegScroll->setValue(0);
    EXPECT_DOUBLE_EQ(d.FColRangeMin, d.FColEnPossibleBeg);
    EXPECT_EQ(f.MinValEdit->text().toStdString(), FloatToStr(d.FColRangeMin));

    // Recount off: hartree as read; the colours and isolines start again from the values.
    test::ClickBox(f.RecountECheck);
    EXPECT_FALSE(f.StandERecountTypeCombo->isEnabled());
    EXPECT_EQ(f.OriginGrid1->Cell(2, 0), "Energy, A.U");
    EXPECT_EQ(f.MultECoefEdit->text(), "1");
    EXPECT_EQ(f.SubstrECoefEdit->text(), "0");
    EXPECT_DOUBLE_EQ(d.FColRangeMin, d.FSourceYMin);
    EXPECT_DOUBLE_EQ(d.FIsoLinesBeg, d.FSourceYMin);
    // Typed factors keep the colour range.
    test::ClickBox(f.RecountECheck);
    const double lo = d.FColRangeMin;
    f.MultECoefEdit->setText("1000");
    f.SubstrECoefEdit->setText("-40");
    QTest::mouseClick(f.SetScaleCoefButton, Qt::LeftButton);
    EXPECT_EQ(d.FColRangeMin, lo);
    EXPECT_NEAR(d.FSource2dData.points(0, 0).val, (d.FSourceValues[0].y + 40) * 1000, 1e-9);
    EXPECT_EQ(f.OriginGrid1->Cell(2, 1), FloatToStr((d.FSourceValues[0].y + 40) * 1000));
}

TEST_F(ScanMapWindow, ZoomPanAndReadOut) {
    Show();
    TScan2dGraphForm& f = form();
    TScan2dGraphData& d = f.FData;
    const QSize size = f.PictureSize();
    // The x2 title strip lies left of the raster.
    const int strip = f.Image1->width() - size.width();
    auto at = [&](int x, int y) { return QPoint(strip + x, y); };
    const TParamToPixelRecountData fitted = d.FParamToPixelRecountData;
    EXPECT_NEAR(fitted.GetParamX1(0), 1.0, 1e-12);
    EXPECT_NEAR(fitted.GetParamX1(size.width()), 1.6, 1e-12);
    EXPECT_NEAR(fitted.GetParamX2(size.height()), 360, 1e-9);

    // The read-out under the pointer.
    MoveMouse(f.Image1, at(size.width() / 2, size.height() / 2));
    EXPECT_TRUE(f.X1Label->text().startsWith("X1: 1.3")) << f.X1Label->text().toStdString();
    EXPECT_TRUE(f.EnLabel->text().startsWith("En: ")) << f.EnLabel->text().toStdString();
    EXPECT_GT(f.EnLabel->text().size(), 4);

    // A rectangle drawn to the right zooms to it, each axis to its side.
    const double x1a = fitted.GetParamX1(100), x1b = fitted.GetParamX1(300);
    const double x2a = fitted.GetParamX2(50), x2b = fitted.GetParamX2(150);
    QTest::mousePress(f.Image1, Qt::LeftButton, {}, at(100, 50));
    MoveMouse(f.Image1, at(200, 100), Qt::LeftButton);
    QTest::mouseRelease(f.Image1, Qt::LeftButton, {}, at(300, 150));
    EXPECT_NEAR(d.FParamToPixelRecountData.GetParamX1(0), x1a, 1e-9);
    EXPECT_NEAR(d.FParamToPixelRecountData.GetParamX1(size.width()), x1b, 1e-9);
    EXPECT_NEAR(d.FParamToPixelRecountData.GetParamX2(0), x2a, 1e-9);
    EXPECT_NEAR(d.FParamToPixelRecountData.GetParamX2(size.height()), x2b, 1e-9);
    // A right drag pans by the mouse's shift.
    const double addx1 = d.FParamToPixelRecountData.Addx1, addx2 = d.FParamToPixelRecountData.Addx2;
    QTest::mousePress(f.Image1, Qt::RightButton, {}, at(200, 200));
    MoveMouse(f.Image1, at(230, 190), Qt::RightButton);
    QTest::mouseRelease(f.Image1, Qt::RightButton, {}, at(230, 190));
    EXPECT_DOUBLE_EQ(d.FParamToPixelRecountData.Addx1, addx1 + 30);
    EXPECT_DOUBLE_EQ(d.FParamToPixelRecountData.Addx2, addx2 - 10);
    // A rectangle drawn to the left fits the whole map again.
    QTest::mousePress(f.Image1, Qt::LeftButton, {}, at(300, 100));
    QTest::mouseRelease(f.Image1, Qt::LeftButton, {}, at(100, 200));
    EXPECT_NEAR(d.FParamToPixelRecountData.GetParamX1(0), 1.0, 1e-12);
    EXPECT_NEAR(d.FParamToPixelRecountData.GetParamX2(size.height()), 360, 1e-9);
    // The zoom buttons scale about the centre; "Fit" goes back.
    const double centre = d.FParamToPixelRecountData.GetParamX1(size.width() / 2.0);
    QTest::mouseClick(f.ZoomInButton, Qt::LeftButton);
    EXPECT_NEAR(d.FParamToPixelRecountData.GetParamX1(size.width() / 2.0), centre, 1e-12);
    EXPECT_NEAR(d.FParamToPixelRecountData.X1k, fitted.X1k * 2, 1e-9);
    QTest::mouseClick(f.ZoomOutButton, Qt::LeftButton);
    QTest::mouseClick(f.ZoomOutButton, Qt::LeftButton);
    EXPECT_NEAR(d.FParamToPixelRecountData.X1k, fitted.X1k / 2, 1e-9);
    // Zoomed out, the margins around the grid are grey.
    EXPECT_EQ(d.FBitmap.Pixel(2, 2), cScanMapNoValueColor);
    QTest::mouseClick(f.FitButton, Qt::LeftButton);
    EXPECT_NEAR(d.FParamToPixelRecountData.X1k, fitted.X1k, 1e-9);
    // "Copy picture" copies the raster.
    QTest::mouseClick(f.CopyPictureButton, Qt::LeftButton);
    EXPECT_EQ(Ui().clipboardImage.size(), size);
    // "Help" opens the window's shipped page.
    QTest::mouseClick(f.HelpButton, Qt::LeftButton);
    ASSERT_FALSE(Ui().entries.empty());
    EXPECT_EQ(Ui().entries.back().kind, "open-document");
    EXPECT_TRUE(Ui().entries.back().text.ends_with("3dscan.html")) << Ui().entries.back().text;
    EXPECT_TRUE(std::filesystem::is_regular_file(Ui().entries.back().text));
}

TEST_F(ScanMapWindow, IrregularPointsAndScanJobs) {
    Show();
    TScan2dGraphForm& f = form();
    // x1 at 0, 1 and 2.6: the message, and no map left from the earlier points.
    std::vector<TSource3dValsElement> bad;
    for (double a : {0.0, 1.0, 2.6})
        for (double b : {0.0, 1.0}) bad.push_back({true, true, true, a, b, a + b});
    bad.push_back({true, false, true, 5, 0, 1});
    f.ViewCustomGraph(bad, "Custom 3d graph", "X1", "X2", "Y", 0);
    ASSERT_FALSE(Ui().entries.empty());
    EXPECT_EQ(Ui().entries.back().text, "Can't build the surface because x1 values are not equidistant.");
    EXPECT_FALSE(f.FData.FHasData);
    EXPECT_EQ(f.windowTitle(), "Custom 3d graph");
    EXPECT_EQ(f.OriginGrid1->RowCount(), 8);
    EXPECT_EQ(f.OriginGrid1->Cell(1, 7), "???");
    EXPECT_FALSE(f.RecountECheck->isChecked());
    EXPECT_EQ(f.StandERecountTypeCombo->currentIndex(), 1);

    // A job that is no scan over two parameters: nothing happens.
    f.hide();
    TJobData& job = ResultData.AddNewJob();
    job.ftype = jtscan;
    job.FScanParams.AddParam("R1");
    f.ViewScanGraph(0, 0);
    EXPECT_FALSE(f.isVisible());
}

}  // namespace
}  // namespace qm
