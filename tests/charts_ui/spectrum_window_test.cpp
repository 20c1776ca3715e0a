// The spectrum window on real outputs and free pairs: entries, broadening, peaks, the
// width controls, import, the negative-value warning and the style files.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "charts/ui/OriginGrid_u.h"
#include "charts/ui/chartdialogs_u.h"
#include "charts/ui/chartstyle_u.h"
#include "charts/ui/spectrum_u.h"
#include "foundation/simplefuncs_text.h"
#include "styles/ui/ColorButton.h"
#include "platform/recording_ui_services.h"
#include "platform/ui/chart_view.h"
#include "readers/register_readers.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include "support/test_env.h"
#include "support/modal_dialogs.h"

namespace qm {
namespace {

// Fixture for the one shared spectrum window. Each test gets its own recorder of dialogs, while
// the window keeps its controls, series and styles from the test before, so whatever a test relies
// on has to be reset in the constructor or set by the test itself.
class SpectrumWindow : public ::testing::Test {
protected:
    // ui_ is set up before the body runs, so anything the window reports during these clicks
    // already reaches the recorder. The style files go first, because a file saved by an earlier
    // test would be loaded at the next opening and change the look.
    SpectrumWindow() : ui_(std::make_unique<RecordingUiServices>()) {
        RegisterAllReaders();
        std::filesystem::remove(ChartStyleSavePath(cVibrSpectrumStyle));
        std::filesystem::remove(ChartStyleSavePath(cNMRSpectrumStyle));
        // The window is one for all tests: each starts without broadening, peaks or marks.
        for (QCheckBox* box : {form().ShowPeaksCheck, form().ShowMarksCheck, form().BroadCheck})
            if (box->isChecked()) box->click();
    }
    // The windows are hidden before the store is emptied, so none stays on screen over results
    // that are being removed.
    ~SpectrumWindow() override {
        form().hide();
        ChartStyleForm().hide();
        ResultData.Clear();
    }
    // The cast holds only while ui_ keeps a RecordingUiServices installed, which is the whole life
    // of the fixture.
    RecordingUiServices& Ui() { return static_cast<RecordingUiServices&>(qm::Ui()); }
    static TSpectrumForm& form() { return SpectrumForm(); }
    // A failed ASSERT_TRUE leaves this helper alone; the calling test records the failure and goes
    // on to its next line.
    static void Load(const char* name) {
        std::string error;
        ASSERT_TRUE(LoadFileIntoStore(ResultData, test::TestData(name), jftUnknown, error)) << error;
    }
    static TDoubleArray Arr(std::initializer_list<double> v) {
        TDoubleArray a;
        for (double d : v) a.Add(d);
        return a;
    }
    // Counts all warnings since the test began, so successive checks compare running totals and
    // not the warnings of the last call.
    static int Warnings(const RecordingUiServices& ui) {
        return static_cast<int>(std::count_if(ui.entries.begin(), ui.entries.end(),
                                              [](const auto& e) { return e.kind == "warning"; }));
    }
    ScopedUiServices ui_;
};

// Walks one infrared spectrum through table, bars, broadening, peaks, export and band colours. The
// steps build on each other: peaks and export need the curve that broadening makes, and the curve
// is switched off last.
TEST_F(SpectrumWindow, VibrationalSpectrumBroadenedWithPeaks) {
    Load("charts/dvb_ir.out");
    TSpectrumForm& f = form();
    f.ViewVibrSpectrum(0, true);
    ASSERT_TRUE(f.isVisible());
    EXPECT_EQ(f.windowTitle(), "Vibrational spectrum");
    EXPECT_EQ(f.Chart1->Chart().Title.Text, std::vector<std::string>{"Vibrational spectrum"});
    ASSERT_EQ(f.FSourceValues.size(), 54u);
    EXPECT_DOUBLE_EQ(f.FSourceValues[0].x, 53.1981);
    EXPECT_DOUBLE_EQ(f.FSourceValues[0].y, 0.0342);
    // The table lists every mode, the chart only the visible ones.
    EXPECT_EQ(f.OriginGrid1->RowCount(), 55);
    EXPECT_EQ(f.OriginGrid1->Cell(0, 0), "Frequency, cm^-1");
    EXPECT_EQ(f.OriginGrid1->Cell(1, 0), "IR intensity");
    EXPECT_EQ(f.OriginGrid1->Cell(0, 1), "53.1981");
    const auto visible = std::count_if(f.FSourceValues.begin(), f.FSourceValues.end(), [](const auto& b) { return b.visible; });
    // Modes that are not visible still have a table row: 54 modes and the heading make 55 rows,
    // while the bar series holds fewer than 54 points.
    EXPECT_EQ(f.Series1->Count(), visible);
    EXPECT_LT(visible, 54);
    // The frame: two border points, the bottom and top axes fixed to them.
    ASSERT_EQ(f.Series4->Count(), 2);
    EXPECT_DOUBLE_EQ(f.Chart1->Chart().BottomAxis.Minimum, f.Series4->XValue(0));
    EXPECT_DOUBLE_EQ(f.Chart1->Chart().TopAxis.Maximum, f.Series4->XValue(1));

    // Raman activities.
    f.GraphTypesCombo->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the test emits it to run the window's handler.
    emit f.GraphTypesCombo->activated(1);
    EXPECT_EQ(f.FCurGraphType, gtRamSpec);
    EXPECT_EQ(f.OriginGrid1->Cell(1, 0), "Raman activity");
    // Back to the IR intensities, since the curves below are compared with the values of this
    // type.
    f.GraphTypesCombo->setCurrentIndex(0);
    emit f.GraphTypesCombo->activated(0);

    // Broadening: a 3000-point curve with the scroll bar's first width.
    EXPECT_FALSE(f.BandWidthScroll->isEnabled());
    test::ClickBox(f.BroadCheck);
    EXPECT_TRUE(f.BandWidthScroll->isEnabled());
    ASSERT_EQ(f.Series2->Count(), 3000);
    // The widest band of the scroll bar is 15 % of the x span. The bar has 200 steps, so position
    // 20 gives a tenth of that, or 1.5 % of the span.
    const double maxbw = (f.FMaxSourceValueX - f.FMinSourceValueX) * 0.15;
    EXPECT_DOUBLE_EQ(f.FCurve.FCurBandWidth, maxbw * 20 / 200);
    std::vector<double> bx, by;
    // All modes go into the expected curve, those without a visible bar too, because the window
    // broadens the full list.
    for (const auto& b : f.FSourceValues) {
        bx.push_back(b.x);
        by.push_back(b.y);
    }
    // Recomputes the expected curve from the window's present width, start and step. The capture
    // is by reference, so each call after a move of the bar uses the new width, and the results
    // can be compared exactly.
    auto curve = [&](std::int32_t type) {
        return BroadenedCurve(type, f.FCurve.FCurBandWidth, bx, by, f.FCurve.FInterpValuesBeg, f.FCurve.FInterpValuesStep,
                              3000);
    };
    EXPECT_EQ(f.Series2->YValues(), curve(cGaussianBroadening));
    // Dragging the width bar redraws the curve with the new width.
    f.BandWidthScroll->setValue(100);
    EXPECT_DOUBLE_EQ(f.FCurve.FCurBandWidth, maxbw * 100 / 200);
    EXPECT_EQ(f.BandWidthEdit->text().toStdString(), FormatFixed(maxbw / 2, 6));
    EXPECT_EQ(f.Series2->YValues(), curve(cGaussianBroadening));
    // Lorentzian.
    f.BroadList->setCurrentIndex(0);
    emit f.BroadList->activated(0);
    EXPECT_EQ(f.FCurInterpType, cLorentzianBroadening);
    EXPECT_EQ(f.Series2->YValues(), curve(cLorentzianBroadening));
    // Peaks: the strict maxima of the curve, as marks.
    test::ClickBox(f.ShowPeaksCheck);
    EXPECT_TRUE(f.Series3->Marks.Visible);
    ASSERT_GT(f.Series3->Count(), 0);
    EXPECT_EQ(f.Series3->Count(), static_cast<std::int32_t>(f.FCurve.Peaks().size()));
    // Back to the narrow width for the picture and the export; the curve is recalculated but keeps
    // its 3000 points.
    f.BandWidthScroll->setValue(20);
    test::Screenshot(f, "spectrum_window_ir.png");
    // The curve as a table for copying.
    f.ExportValues();
    TExportDataForm& d = ExportDataForm();
    EXPECT_TRUE(d.isVisible());
    // One row for each of the 3000 curve points plus the heading, so row 1 holds point 0.
    EXPECT_EQ(d.OriginGrid1->RowCount(), 3001);
    EXPECT_EQ(d.OriginGrid1->Cell(0, 0), "Frequency, cm^-1");
    EXPECT_EQ(d.OriginGrid1->Cell(1, 1), FloatToStr(f.FCurve.FInterpValues[0].val));
    d.hide();
    // Band colours: each bar and the curve in the colours of the moving atoms.
    test::ClickBox(f.ColorbandsCheck);
    EXPECT_TRUE(f.Series1->ColorEachPoint);
    EXPECT_NE(f.Series1->PointColorValue(0), clTeeColor);
    EXPECT_TRUE(f.Series2->ColorEachPoint);
    test::ClickBox(f.ColorbandsCheck);
    EXPECT_FALSE(f.FUseColors);
    // Switching broadening off empties the curve.
    test::ClickBox(f.ShowPeaksCheck);
    // The peaks were switched off just before, so the window ends with neither curve nor peak
    // marks.
    test::ClickBox(f.BroadCheck);
    EXPECT_EQ(f.Series2->Count(), 0);
    EXPECT_EQ(f.FCurve.Count(), 0);
}

TEST_F(SpectrumWindow, ElectronicSpectrumInEachUnit) {
    Load("gaussian/props_dvb_td.out");
    TSpectrumForm& f = form();
    const TStepGeometry& step = ResultData.Job(0).GetMainGeometry();
    ASSERT_GT(step.Spectrum().FSpectrumsCount, 0);
    // The window gets a pointer to a geometry inside the store, so the store must keep that job
    // for as long as the window uses it.
    f.ViewTDDFTSpectrum(&step, 0);
    EXPECT_EQ(f.GraphTypesCombo->count(), 3);
    EXPECT_EQ(f.FCurTdSpecType, cTdUnitNM);
    EXPECT_EQ(f.StyleKind(), cElSpectrumStyle);
    EXPECT_FALSE(f.ColorbandsCheck->isEnabled());
    // The first excited state: 5.3351 eV, 232.39 nm, f = 0.1707.
    ASSERT_FALSE(f.FSourceValues.empty());
    EXPECT_DOUBLE_EQ(f.FSourceValues[0].x, 232.39);
    EXPECT_DOUBLE_EQ(f.FSourceValues[0].y, 0.1707);
    EXPECT_EQ(f.OriginGrid1->Cell(0, 0), "Wavelength, nm");
    EXPECT_EQ(f.OriginGrid1->Cell(1, 0), "f");
    f.GraphTypesCombo->setCurrentIndex(0);
    emit f.GraphTypesCombo->activated(0);
    // The same state in the other unit: 1239.84 / 232.39 gives about 5.335 eV. The values are
    // replaced in place, so index 0 is still the first state.
    EXPECT_DOUBLE_EQ(f.FSourceValues[0].x, 5.3351);
    EXPECT_EQ(f.Chart1->Chart().BottomAxis.Title.Caption, "Energy, eV");
    f.GraphTypesCombo->setCurrentIndex(1);
    emit f.GraphTypesCombo->activated(1);
    test::ClickBox(f.BroadCheck);
    f.BandWidthEdit->setText("12");
    // Setting the text alone does not enter the width; the Return key does.
    QTest::keyClick(f.BandWidthEdit, Qt::Key_Return);
    test::ClickBox(f.ShowPeaksCheck);
    EXPECT_GT(f.Series3->Count(), 0);
    test::Screenshot(f, "spectrum_window_td.png");
}

TEST_F(SpectrumWindow, AnharmonicSpectra) {
    Load("gaussian/anharm_water_synthetic.log");
    const TAnharmSpectraData& a = ResultData.Job(0).FAnharmSpectraData;
    ASSERT_GT(a.FSpectrumsCount, 0);
    TSpectrumForm& f = form();
    // Opens the last spectrum and not the first, so the check of the list's current text shows
    // that the index passed in is used.
    f.ViewAnharmSpectrum(0, a.FSpectrumsCount - 1);
    EXPECT_EQ(f.GraphTypesCombo->count(), a.FSpectrumsCount);
    EXPECT_EQ(f.GraphTypesCombo->currentText().toStdString(), a.FSpectrums[static_cast<std::size_t>(a.FSpectrumsCount - 1)].name);
    const TAnharmSpectrum& last = a.FSpectrums[static_cast<std::size_t>(a.FSpectrumsCount - 1)];
    ASSERT_EQ(static_cast<std::int32_t>(f.FSourceValues.size()), last.freqs.Count());
    EXPECT_DOUBLE_EQ(f.FSourceValues[0].x, last.freqs[0]);
    EXPECT_DOUBLE_EQ(f.FSourceValues[0].y, last.intens[0]);
    EXPECT_FALSE(f.ColorbandsCheck->isEnabled());
    // Anharmonic spectra share the style file of the harmonic vibrational ones, although band
    // colours are not offered for them.
    EXPECT_EQ(f.StyleKind(), cVibrSpectrumStyle);
}

// Two bars at 100 and 300 keep the arithmetic easy to follow: the span is 200 and the widest band
// of the scroll bar 30.
TEST_F(SpectrumWindow, TypedWidthsAndTheScrollBar) {
    TSpectrumForm& f = form();
    f.ViewSpectrum(Arr({100, 300}), Arr({1, 5}), "x", "y", "Custom spectrum", true);
    // A click toggles the box, so it is made only when broadening is off.
    if (!f.BroadCheck->isChecked()) test::ClickBox(f.BroadCheck);
    f.BandWidthScroll->setValue(20);
    EXPECT_DOUBLE_EQ(f.FMaxBandWidth, 30);
    // The curve starts one maximum width before the first bar, 100 - 30 = 70, which leaves room
    // for the flank of the widest band.
    EXPECT_DOUBLE_EQ(f.FCurve.FInterpValuesBeg, 70);
    EXPECT_DOUBLE_EQ(f.FCurve.FCurBandWidth, 3);
    f.BandWidthEdit->setText("6");
    QTest::keyClick(f.BandWidthEdit, Qt::Key_Return);
    // A typed width moves the bar too: 6 / 30 * 200 = 40.
    EXPECT_EQ(f.BandWidthScroll->value(), 40);
    EXPECT_DOUBLE_EQ(f.FCurve.FCurBandWidth, 6);
    f.BandWidthEdit->setText("40");
    QTest::mouseClick(f.SetBandWidthButton, Qt::LeftButton);
    // A width of 40 lies above the bar's maximum of 30. It is used as typed, while the bar stays
    // at position 40, left there by the width of 6.
    EXPECT_EQ(f.BandWidthScroll->value(), 40);
    EXPECT_DOUBLE_EQ(f.FCurve.FCurBandWidth, 40);
    f.BandWidthEdit->setText("wide");
    QTest::mouseClick(f.SetBandWidthButton, Qt::LeftButton);
    ASSERT_FALSE(Ui().entries.empty());
    EXPECT_EQ(Ui().entries.back().text, "Incorrect value format");
    // The rejected text leaves the last good width in force.
    EXPECT_DOUBLE_EQ(f.FCurve.FCurBandWidth, 40);
    // The frame of these bars.
    EXPECT_DOUBLE_EQ(f.Series4->XValue(0), 90);
    // The frame reaches 5 % of the span, here 10, beyond the outer bars on both sides.
    EXPECT_DOUBLE_EQ(f.Series4->XValue(1), 310);
    // The upper border lies a quarter above the tallest bar: 5 * 1.25 = 6.25.
    EXPECT_DOUBLE_EQ(f.Series4->YValue(1), 6.25);
    // A custom grid lasts until "Broaden bands" is clicked again.
    f.SetInterpValuesPositions(10, 0, 1);
    // The first click switches broadening off and the second on again, which replaces the
    // ten-point grid by the usual 3000 points.
    test::ClickBox(f.BroadCheck);
    test::ClickBox(f.BroadCheck);
    EXPECT_EQ(f.FCurve.Count(), 3000);
    // One array: x = 1 .. n, the names on the axes; a free-pair window with broadening.
    f.ViewSpectrum(Arr({4, 5, 6}), "N", "RMSD", "1", true);
    EXPECT_DOUBLE_EQ(f.FSourceValues[2].x, 3);
    EXPECT_EQ(f.Chart1->Chart().BottomAxis.Title.Caption, "N");
    EXPECT_EQ(f.Chart1->Chart().LeftAxis.Title.Caption, "RMSD");
    f.ViewSpectrumWithBroadening(Arr({10, 20}), Arr({1, 1}), "Amu/charge", "Intensity", "Fragment  ions mass spectrum",
                                 true, 0.5);
    EXPECT_TRUE(f.BroadCheck->isChecked());
    // The width passed in is used as it is, not one worked out from the scroll bar.
    EXPECT_DOUBLE_EQ(f.FCurve.FCurBandWidth, 0.5);
}

TEST_F(SpectrumWindow, NegativeValuesWarnOncePerVibrationalWindow) {
    TSpectrumForm& f = form();
    f.ViewSpectrum(Arr({1, 2}), Arr({-1, 2}), "x", "y", "free", true);
    EXPECT_EQ(Warnings(Ui()), 1);
    // Redraws the window from the data it already holds, without a new View call.
    f.UpdateGraphType();
    EXPECT_EQ(Warnings(Ui()), 1);  // the same data again: no second offer
    f.ViewSpectrum(Arr({1, 2}), Arr({-1, 2}), "x", "y", "free", true);
    EXPECT_EQ(Warnings(Ui()), 2);  // a free-data spectrum offers it again
    EXPECT_NE(Ui().entries.back().text.find("negative Y values"), std::string::npos);
}

TEST_F(SpectrumWindow, ImportValues) {
    TSpectrumForm& f = form();
    f.ViewSpectrum(Arr({1, 2}), Arr({3, 4}), "x", "y", "free", true);
    TExportDataForm& d = ExportDataForm();
    // The answer to the dialog is prepared before ImportValues is called, because the values are
    // checked as soon as that call returns.
    test::WhenShown(d, [&d] {
        TOriginGrid& g = *d.OriginGrid1;
        // The last row has an x but no y and is left out, so four rows give three points.
        const char* cells[][2] = {{"100", "1"}, {"200", "2"}, {"300", "3"}, {"400", ""}};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 2; ++c) g.SetCell(c, r + 1, cells[r][c]);
        QTest::mouseClick(d.OkButton, Qt::LeftButton);
    });
    f.ImportValues();
    ASSERT_EQ(f.FSpecValues.size(), 3u);
    EXPECT_DOUBLE_EQ(f.FSourceValues[2].x, 300);
    // Imported pairs are free data, for which the x scaling is not offered.
    EXPECT_FALSE(f.ScaleXCheck->isEnabled());
    // A cell that is no number changes nothing.
    test::WhenShown(d, [&d] {
        d.OriginGrid1->SetCell(0, 1, "5");
        d.OriginGrid1->SetCell(1, 1, "abc");
        QTest::mouseClick(d.OkButton, Qt::LeftButton);
    });
    f.ImportValues();
    EXPECT_EQ(f.FSpecValues.size(), 3u);
    EXPECT_EQ(Ui().entries.back().kind, "error");
}

// The constructor removed the style file, so the first opening finds none. The test saves one,
// spoils the look by hand and opens the spectrum again to see the saved look return.
TEST_F(SpectrumWindow, SavedStyleAppliesAtTheNextOpening) {
    Load("charts/dvb_ir.out");
    TSpectrumForm& f = form();
    f.ViewVibrSpectrum(0, true);
    TChartStyleForm& e = ChartStyleForm();
    f.ShowStyleEditor();
    ASSERT_TRUE(e.isVisible());
    EXPECT_EQ(e.FChartType, cVibrSpectrumStyle);
    EXPECT_TRUE(e.VerticalsGroup->isEnabled());
    EXPECT_FALSE(e.Lines.Group->isEnabled());  // the curve holds no points
    e.VertWidth.Edit->setText("4");
    e.VertColorButton->setColor(clRed);
    // This title is typed so that the last opening can show that a saved style does not override
    // the name of the data's axis.
    e.Head.Axes[0].TitleEdit->setText("Wavenumber");
    test::Screenshot(e, "chart_style_editor.png");
    ASSERT_TRUE(e.Save());
    EXPECT_TRUE(std::filesystem::exists(ChartStyleSavePath(cVibrSpectrumStyle)));
    // Save also applies the style to the open chart. A typed width of 4 gives a bar width of 5,
    // one more than the number in the field.
    EXPECT_EQ(f.Series1->CustomBarWidth, 5);
    // Another look, then the next opening loads the saved one.
    f.Series1->SeriesColor = clBlack;
    // Both values differ from the saved ones; without this the checks after the reopening would
    // pass even if no file were read.
    f.Series1->CustomBarWidth = 2;
    e.hide();
    f.ViewVibrSpectrum(0, false);
    EXPECT_EQ(f.Series1->SeriesColor, clRed);
    EXPECT_EQ(f.Series1->CustomBarWidth, 5);
    // The axis title is the data's name again after the rebuild.
    EXPECT_EQ(f.Chart1->Chart().BottomAxis.Title.Caption, "Frequency, cm^-1");
    // Free pairs use their own kind's file (none here): the chart keeps its look.
    f.ViewSpectrum(Arr({1, 2}), Arr({3, 4}), "x", "y", "free", true);
    EXPECT_EQ(f.StyleKind(), cNMRSpectrumStyle);
    // The width of 5 is still that of the vibrational style, since opening free pairs neither
    // loads nor resets anything here.
    EXPECT_EQ(f.Series1->CustomBarWidth, 5);
}

TEST_F(SpectrumWindow, PointerReadOutAndMarks) {
    TSpectrumForm& f = form();
    f.ViewSpectrum(Arr({100, 300}), Arr({1, 5}), "x", "y", "free", true);
    // Point positions are in pixels and exist only after the chart is laid out, so this comes
    // before PointPos.
    f.Chart1->EnsureLayout();
    const QPointF bar = f.Chart1->Chart().PointPos(*f.Series1, 1);
    // Pixels count downwards, so 10 more than the bar's top puts the pointer on the bar itself.
    f.ShowPointerPosition(QPoint(static_cast<int>(bar.x()), static_cast<int>(bar.y()) + 10));
    // Skips the opening bracket and reads six characters as x. The tolerance of 1 covers the cut
    // to whole pixels. The band number in the text counts from 1, so point 1 is Band 2.
    EXPECT_NEAR(f.PosLabel->text().mid(1, 6).toDouble(), 300, 1) << f.PosLabel->text().toStdString();
    EXPECT_TRUE(f.PosLabel->text().endsWith("[Band 2]")) << f.PosLabel->text().toStdString();
    // Marks of bars with a two-digit value format show texts in two digits.
    test::ClickBox(f.ShowMarksCheck);
    f.MarksTypeCombo->setCurrentIndex(1);
    emit f.MarksTypeCombo->activated(1);
    f.Series1->ValueFormat = "# ##0.00";
    // The format was set directly on the series, so the marks take it over only when the graph is
    // rebuilt.
    f.UpdateGraphType();
    EXPECT_EQ(f.Series1->Marks.Style, TSeriesMarksStyle::smsLabel);
    EXPECT_EQ(f.Series1->MarkText(1), "5.00");
    f.Series1->ValueFormat = "#,##0.000";
    // Format and marks are put back because the next test gets the same window.
    test::ClickBox(f.ShowMarksCheck);
    f.UpdateGraphType();
}

}  // namespace
}  // namespace qm
