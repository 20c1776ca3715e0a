#pragma once
// The spectrum window: one line spectrum as vertical bars with, on request, the broadened
// curve of its bands, its peaks, and a table of the bar values beside the chart. It shows
// the IR and Raman spectra of a job's modes, the anharmonic spectra of a job, the
// electronic spectra of a step (energies in eV, nm or cm^-1) and free (x, y) pairs given
// by other windows or typed and pasted with "Import values". It is not modal and stays
// above the program's other windows; one instance, made on first use (SpectrumForm).
//
// The chart's series, used by index:
//   0 Series1 "Main verticals"      bars (top axis), black, 2 pixels wide
//   1 Series3 "Labels for interp."  peak marks of the curve (top axis), line hidden
//   2 Series2 "Interp. values"      the broadened curve (both horizontal axes)
//   3 Series4 "Border"              two invisible points that fix the frame
// The bars stand on the hidden top axis; after a zoom or a mouse release the bottom axis
// takes the top axis's range. The look comes from the style file of the shown kind
// (vibrational, electronic, or free pairs), loaded at each entry.
//
// The numbers are built by the headless functions of charts/spectrum_bands.h and
// charts/spectrum_broadening.h (qmprobe's `spectrum` gives the same data).
#include <QWidget>

#include <string>
#include <vector>

#include "charts/ChartPrefs_u.h"
#include "charts/spectrum_bands.h"
#include "charts/spectrum_broadening.h"
#include "charts/ui/chartwindow_parts.h"
#include "foundation/arrays.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QToolButton;

namespace qm {

class TChartView;
class TOriginGrid;
class TStepGeometry;
class TBarSeries;
class TFastLineSeries;
class TLineSeries;
class TPointSeries;

// The dipole moments and times of a dynamics run.
struct TBOMDProperties {
    TDoubleArray Timefs;
    TVectsArray DipoleFunc;
};

class TSpectrumForm : public QWidget, public TChartButtonBar {
    Q_OBJECT
public:
    explicit TSpectrumForm(QWidget* parent = nullptr);
    ~TSpectrumForm() override;

    // ---- entries
    void ViewVibrSpectrum(std::int32_t jobnum, bool irintens);
    void ViewAnharmSpectrum(std::int32_t jobnum, std::int32_t sptype);
    void ViewTDDFTSpectrum(const TStepGeometry* geometry, std::int32_t tdgraphtype);
    // Free pairs: the count is that of xvals; yvals must hold as many. The arrays are
    // copied. The bottom axis is inverted unless axisnoninverted.
    void ViewSpectrum(const TDoubleArray& xvals, const TDoubleArray& yvals, const std::string& xname,
                      const std::string& yname, const std::string& formcaption, bool axisnoninverted);
    // Free values at x = 1, 2, ..., n.
    void ViewSpectrum(const TDoubleArray& yvals, const std::string& xname, const std::string& yname,
                      const std::string& formcaption, bool axisnoninverted);
    // Free pairs broadened with the full width at half height `halfwidth`.
    void ViewSpectrumWithBroadening(const TDoubleArray& xvals, const TDoubleArray& yvals, const std::string& xname,
                                    const std::string& yname, const std::string& formcaption, bool axisnoninverted,
                                    double halfwidth);
    // Gathers the dipoles and times of one dynamics run into FBOMDProperties; draws
    // nothing.
    void ViewBomdSpectrum(std::int32_t jobnum, std::int32_t scannum);
    // Rebuilds bars, table and curve from the present state.
    void UpdateGraphType();
    // Puts bars into the window (colours may be null: the bars keep theirs).
    void ViewCustomSpectrum(const std::vector<double>& xvalues, const std::vector<double>& yvalues,
                            const std::vector<IntColor>* colors, const std::string& xname, const std::string& yname);

    // ---- broadening
    void BroadenBands(std::int32_t broadentype);
    void ViewInterpolatedSpectrum();
    void UpdateInterpolatedChart();
    void SetBandWidth(double newwidth, bool updateedit);
    void UpdateInterpolationCoordinates();
    void SetInterpValuesPositions(std::int32_t newcount, double begx, double stepx);
    // The mark forms of bars and peaks by their value formats and lists.
    void CheckMarksPeaksFormat();
    void WatchCompsEnabled();
    // The style kind of the shown data: 1 electronic, 2 free pairs of ViewSpectrum, else 0.
    std::int32_t StyleKind() const;

    // ---- data
    std::vector<TSpectrumBand> FSourceValues;
    std::vector<TSpectrumXY> FSpecValues;
    std::int32_t FJobNum = 0;
    const TStepGeometry* FGeometry = nullptr;
    std::int32_t FCurGraphType = gtIRSpec;
    std::int32_t FCurTdSpecType = cTdUnitNM;
    bool FUseSpecValues = false;
    bool FPairsFromViewSpectrum = false;
    std::string FXName;
    std::string FYName;
    bool FUseColors = false;
    std::int32_t FColoringMode = 1;
    bool FSourceValuesVisible = true;
    bool FHasSourceYValues = false;
    double FMinSourceValueX = 0, FMaxSourceValueX = 0, FMinSourceValueY = 0, FMaxSourceValueY = 0;
    std::int32_t FMainMarksStyle = 0;
    bool FValueCOmpsEnabled = true;
    TChartPrefs FSpectrumStyle;
    bool FShownNegFreqsMess = false;
    TBOMDProperties FBOMDProperties;
    // broadening
    bool FBroadeningEnabled = false;
    std::int32_t FCurInterpType = cGaussianBroadening;
    TSpectrumBroadening FCurve;
    double FMaxBandWidth = 0;
    bool FShowInterpPeaks = false;
    std::int32_t FInterpMarksStyle = 0;

    // ---- controls
    TChartView* Chart1 = nullptr;
    TBarSeries* Series1 = nullptr;
    TFastLineSeries* Series3 = nullptr;
    TLineSeries* Series2 = nullptr;
    TPointSeries* Series4 = nullptr;
    QComboBox* GraphTypesCombo = nullptr;
    QCheckBox* ShowNumbersCheck = nullptr;
    QCheckBox* ScaleXCheck = nullptr;
    QLineEdit* ScaleCoefEdit = nullptr;
    QPushButton* SetScaleCoefButton = nullptr;
    QCheckBox* ScaleYCheck = nullptr;
    QLineEdit* ScaleYCoefEdit = nullptr;
    QPushButton* SetScaleYCoefButton = nullptr;
    QCheckBox* NormalizeYCheck = nullptr;
    QPushButton* Button5 = nullptr;  // Import values
    QPushButton* Button2 = nullptr;  // Copy
    TOriginGrid* OriginGrid1 = nullptr;
    QCheckBox* ShowMarksCheck = nullptr;
    QComboBox* MarksTypeCombo = nullptr;
    QCheckBox* InvertXCheck = nullptr;
    QCheckBox* ColorbandsCheck = nullptr;
    QComboBox* ColorModeCombo = nullptr;
    QCheckBox* BroadCheck = nullptr;
    QComboBox* BroadList = nullptr;
    QLabel* BandWidthLabel = nullptr;
    QLineEdit* BandWidthEdit = nullptr;
    QPushButton* SetBandWidthButton = nullptr;
    QScrollBar* BandWidthScroll = nullptr;
    QCheckBox* HideVertsCheck = nullptr;
    QCheckBox* ScaleIntensityCheck = nullptr;
    QLineEdit* ScaleIntensCoefEdit = nullptr;
    QPushButton* SetScaleIntensButton = nullptr;
    QCheckBox* ShowPeaksCheck = nullptr;
    QComboBox* PeaksTypeCombo = nullptr;
    QPushButton* ChangeInteprCoordsButton = nullptr;
    QPushButton* EsportInterpValuesButton = nullptr;
    // (the chart's button bar: the base)
    QPushButton* Button3 = nullptr;  // Close
    QPushButton* Button4 = nullptr;  // Help

    // ---- actions of the controls (also called by tests)
    void BroadCheckClick();
    void TypedBandWidth();
    void ImportValues();
    void ExportValues();
    void ChangeInterpCoords();
    void ShowStyleEditor();
    void ShowPointerPosition(QPoint pos);

private:
    void BuildControls();
    void FinishEntry(std::int32_t stylekind, const std::string& caption, bool tofront);
    void SwitchOffBandColoring();
    void DrawBars();
    void FillTable();
    void UpdateFrame();
    void AfterRebuild();
    void SetGraphTypes(const std::vector<std::pair<std::string, std::int32_t>>& items, int selected);
    void OfferNegativeValuesWarning();
    void AfterZoom();
    bool ReadFactor(const QLineEdit* edit, double& value) const;
    void ShowBroadeningTicks();
};

// The one spectrum window, made on first use.
TSpectrumForm& SpectrumForm();

}  // namespace qm
