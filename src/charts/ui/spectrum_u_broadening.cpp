// The spectrum window: band broadening, the curve, its peaks and their controls.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>

#include <cmath>
#include <cstdio>

#include "charts/ui/OriginGrid_u.h"
#include "charts/ui/chartdialogs_u.h"
#include "charts/ui/spectrum_u.h"
#include "foundation/simplefuncs_text.h"
#include "platform/ui/chart_view.h"
#include "platform/ui_services.h"

namespace qm {

// Prepares broadening for a new set of bars. The order matters: the width limit comes first,
// because the coordinates and the slider's width derive from it, and the coordinates must be ready
// before SetBandWidth broadens and draws on them.
void TSpectrumForm::AfterRebuild() {
    // The widest band is 15 % of the x range: bars from 0 to 4000 give 600, and a slider at a
    // quarter of its maximum then gives a width of 150.
    FMaxBandWidth = (FMaxSourceValueX - FMinSourceValueX) * 0.15;
    FCurve.FCurBandWidth = FMaxBandWidth * BandWidthScroll->value() / BandWidthScroll->maximum();
    UpdateInterpolationCoordinates();
    SetBandWidth(FCurve.FCurBandWidth, true);
    ViewInterpolatedSpectrum();
}

void TSpectrumForm::UpdateInterpolationCoordinates() {
    // Without bars, both the curve's points and FBroadeningEnabled keep their former values.
    if (FSourceValues.empty()) return;
    FCurve.UpdateInterpolationCoordinates(BroadCheck->isChecked(), FMinSourceValueX, FMaxSourceValueX, FMaxBandWidth);
    FBroadeningEnabled = BroadCheck->isChecked();
}

void TSpectrumForm::SetInterpValuesPositions(std::int32_t newcount, double begx, double stepx) {
    FCurve.SetInterpValuesPositions(newcount, begx, stepx);
}

// Sets the width and redraws. TypedBandWidth passes false for updateedit, so that the user's own
// text is not replaced by its six-decimal form.
void TSpectrumForm::SetBandWidth(double newwidth, bool updateedit) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", newwidth);
    if (updateedit && BandWidthEdit->text() != QString::fromLatin1(buf)) BandWidthEdit->setText(QString::fromLatin1(buf));
    FCurve.FCurBandWidth = newwidth;
    UpdateInterpolatedChart();
}

void TSpectrumForm::BroadenBands(std::int32_t broadentype) {
    std::vector<double> x;
    std::vector<double> y;
    std::vector<fColor> colors;
    x.reserve(FSourceValues.size());
    y.reserve(FSourceValues.size());
    // The bars as shown (free pairs included, after their scaling).
    for (const TSpectrumBand& b : FSourceValues) {
        x.push_back(b.x);
        y.push_back(b.y);
        colors.push_back(b.Color);
    }
    // A null colour list tells the curve to work without colours, which happens as well when
    // FUseSpecValues is set.
    const bool withcolors = FUseColors && !FUseSpecValues;
    FCurve.BroadenBands(broadentype, x, y, withcolors ? &colors : nullptr);
}

void TSpectrumForm::UpdateInterpolatedChart() {
    BroadenBands(FCurInterpType);
    ViewInterpolatedSpectrum();
}

// Both series are emptied before the test, so switching broadening off removes the old curve and
// peaks; Changed runs in either case.
void TSpectrumForm::ViewInterpolatedSpectrum() {
    Series3->Clear();
    Series2->Clear();
    if (FBroadeningEnabled) {
        Series2->ColorEachPoint = FUseColors;
        for (std::int32_t i = 0; i < FCurve.Count(); ++i) {
            const TSpectrumCurvePoint& p = FCurve.FInterpValues[static_cast<std::size_t>(i)];
            Series2->Add(FCurve.X(i), p.val, {}, FUseColors ? IntToTColor(p.col) : clTeeColor);
        }
        if (FShowInterpPeaks) {
            const bool labels = Series3->Marks.Style == TSeriesMarksStyle::smsLabel;
            // Peaks gives indices into the curve's points, so a marker sits exactly on a drawn
            // point. FInterpMarksStyle 0 labels it with x, other values with the height.
            for (std::int32_t i : FCurve.Peaks()) {
                const double x = FCurve.X(i);
                const double v = FCurve.FInterpValues[static_cast<std::size_t>(i)].val;
                std::string label;
                if (labels) label = FormatChartValue(Series3->ValueFormat, FInterpMarksStyle == 0 ? x : v);
                Series3->Add(x, v, std::move(label));
            }
        }
    }
    Chart1->Changed();
}

void TSpectrumForm::ShowBroadeningTicks() {
    TChartAxis& axis = Chart1->Chart().BottomAxis;
    const bool hide = BroadCheck->isChecked() && (ShowPeaksCheck->isChecked() || ShowMarksCheck->isChecked());
    axis.Ticks.Visible = !hide;
    axis.MinorTicks.Visible = !hide;
}

void TSpectrumForm::BroadCheckClick() {
    WatchCompsEnabled();
    // This sets FBroadeningEnabled, which the drawing started by SetBandWidth reads, so it has to
    // run first.
    UpdateInterpolationCoordinates();
    ShowBroadeningTicks();
    SetBandWidth(FCurve.FCurBandWidth, true);
}

void TSpectrumForm::TypedBandWidth() {
    double w = 0;
    // A zero limit is refused with the same message, since it is the divisor below.
    if (!TryStrToFloat(BandWidthEdit->text().toStdString(), w) || FMaxBandWidth == 0) {
        Ui().ShowMessage("Incorrect value format");
        return;
    }
    // Slider position on a scale of 200: width 150 with a limit of 600 gives 50. A width above the
    // limit leaves the slider where it is but is still applied.
    const double p = std::nearbyint(200 * w / FMaxBandWidth);
    if (p <= 200 && p != BandWidthScroll->value()) {
        // With its signals blocked, the slider does not report this move as one made by the user.
        const QSignalBlocker block(BandWidthScroll);
        BandWidthScroll->setValue(static_cast<int>(std::max(p, -1.0)));
    }
    SetBandWidth(w, false);
}

void TSpectrumForm::ChangeInterpCoords() {
    double beg = FCurve.FInterpValuesBeg;
    double step = FCurve.FInterpValuesStep;
    std::int32_t count = FCurve.Count();
    if (!InterpCoordsForm().GetCoords(beg, step, count)) return;
    SetInterpValuesPositions(count, beg, step);
    UpdateInterpolatedChart();
}

void TSpectrumForm::ExportValues() {
    TExportDataForm& d = ExportDataForm();
    TOriginGrid& g = *d.OriginGrid1;
    g.SetColCount(2);
    // Row 0 holds the axis names, so point i goes to row i + 1.
    g.SetRowCount(FCurve.Count() + 1);
    g.SetFixedRows(1);
    g.SetCell(0, 0, FXName);
    g.SetCell(1, 0, FYName);
    for (std::int32_t i = 0; i < FCurve.Count(); ++i) {
        g.SetCell(0, i + 1, FloatToStr(FCurve.X(i)));
        g.SetCell(1, i + 1, FloatToStr(FCurve.FInterpValues[static_cast<std::size_t>(i)].val));
    }
    d.ShowSimpleExport(0);
}

}  // namespace qm
