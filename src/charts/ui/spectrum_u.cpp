// The spectrum window: entries, rebuilding the bars, the table and the frame.
#include "charts/ui/spectrum_u.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/optionsdata.h"
#include "platform/help_pages.h"
#include "charts/ui/OriginGrid_u.h"
#include "charts/ui/chartdialogs_u.h"
#include "charts/ui/chartstyle_u.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "foundation/ui/FirstSimpleFuncs_u.h"
#include "platform/ui/chart_view.h"
#include "platform/ui_services.h"
#include "results/resultdata_job.h"
#include "results/resultdata_step.h"
#include "results/resultdata_store.h"
#include "styles/ui/longlived_windows.h"

namespace qm {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The window keeps a job number, not a job pointer, and looks the job up at each rebuild. The
// result may be null, so the entries test it before reading anything from the job.
const TJobData* JobOf(std::int32_t jobnum) { return ResultData.JobPtr(jobnum); }

}  // namespace

TSpectrumForm::TSpectrumForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowFlag(Qt::WindowStaysOnTopHint);
    BuildControls();
    resize(1100, 700);
    AlignResizeForm(*this, 0.88, 600);
}

TSpectrumForm::~TSpectrumForm() = default;

void TSpectrumForm::BuildControls() {
    // Passing this to the layout makes it the window's own layout, and every control is created
    // with this as parent. Qt therefore deletes the controls together with the window; the raw
    // pointers in the class own nothing and need no delete.
    auto* main = new QHBoxLayout(this);
    // The chart and its buttons.
    auto* left = new QVBoxLayout();
    Chart1 = new TChartView(this);
    Chart1->setObjectName("Chart1");
    TChart& c = Chart1->Chart();
    c.Color = clWhite;
    c.Legend.Visible = false;
    // The order of the four AddSeries calls fixes the series indexes: bars 0, peak marks 1, curve
    // 2, border 3. Code that addresses series by index breaks if a call is moved or a new one is
    // put between them.
    Series1 = &c.AddSeries<TBarSeries>("Main verticals");
    Series1->HorizAxis = THorizAxis::aTopAxis;
    Series1->SeriesColor = clBlack;
    Series1->CustomBarWidth = 2;
    Series1->BarPen.Visible = false;
    Series1->Marks.Visible = false;
    Series3 = &c.AddSeries<TFastLineSeries>("Labels for interp.");
    Series3->HorizAxis = THorizAxis::aTopAxis;
    Series3->LinePen.Visible = false;
    Series3->Marks.Visible = false;
    Series2 = &c.AddSeries<TLineSeries>("Interp. values");
    Series2->HorizAxis = THorizAxis::aBothHorizAxis;
    Series2->SeriesColor = clBlack;
    Series4 = &c.AddSeries<TPointSeries>("Border");
    Series4->HorizAxis = THorizAxis::aBothHorizAxis;
    Series4->Pointer.Visible = false;
    Series4->ShowInLegend = false;
    for (TChartSeries* s : std::initializer_list<TChartSeries*>{Series1, Series3, Series2})
        s->ValueFormat = "#,##0.000";
    c.TopAxis.Visible = false;
    for (TChartAxis* a : {&c.LeftAxis, &c.BottomAxis, &c.TopAxis, &c.RightAxis}) a->Grid.Visible = false;
    left->addWidget(Chart1, 1);
    // StyleButton and PosLabel are members of the button bar base, not of this class. StyleButton
    // is connected further down, so this call has to stay ahead of the handlers.
    BuildChartButtonBar(this, left, Chart1, {TAxisKind::Bottom, TAxisKind::Top, TAxisKind::Left});
    main->addLayout(left, 1);

    // The right panel.
    auto* right = new QVBoxLayout();
    GraphTypesCombo = new QComboBox(this);
    right->addWidget(GraphTypesCombo);
    auto* values = new QGridLayout();
    ShowNumbersCheck = new QCheckBox(QStringLiteral("Show numbers"), this);
    values->addWidget(ShowNumbersCheck, 0, 0, 1, 3);
    ScaleXCheck = new QCheckBox(QStringLiteral("Scale X"), this);
    ScaleCoefEdit = new QLineEdit(QStringLiteral("1.0"), this);
    SetScaleCoefButton = new QPushButton(QStringLiteral("Ok"), this);
    values->addWidget(ScaleXCheck, 1, 0);
    values->addWidget(ScaleCoefEdit, 1, 1);
    values->addWidget(SetScaleCoefButton, 1, 2);
    ScaleYCheck = new QCheckBox(QStringLiteral("Scale Y"), this);
    ScaleYCoefEdit = new QLineEdit(QStringLiteral("1.0"), this);
    SetScaleYCoefButton = new QPushButton(QStringLiteral("Ok"), this);
    values->addWidget(ScaleYCheck, 2, 0);
    values->addWidget(ScaleYCoefEdit, 2, 1);
    values->addWidget(SetScaleYCoefButton, 2, 2);
    NormalizeYCheck = new QCheckBox(QStringLiteral("Normalize Y"), this);
    NormalizeYCheck->setEnabled(false);
    values->addWidget(NormalizeYCheck, 3, 0, 1, 3);
    right->addLayout(values);
    auto* tablebar = new QHBoxLayout();
    Button5 = new QPushButton(QStringLiteral("Import values"), this);
    Button2 = new QPushButton(QStringLiteral("Copy"), this);
    tablebar->addWidget(Button5);
    tablebar->addWidget(Button2);
    right->addLayout(tablebar);
    OriginGrid1 = new TOriginGrid(this);
    OriginGrid1->SetColCount(2);
    OriginGrid1->SetRowCount(2);
    OriginGrid1->SetFixedCols(0);
    OriginGrid1->SetFixedRows(1);
    OriginGrid1->setMinimumWidth(250);
    right->addWidget(OriginGrid1, 1);
    auto* marks = new QHBoxLayout();
    ShowMarksCheck = new QCheckBox(QStringLiteral("Show marks"), this);
    MarksTypeCombo = new QComboBox(this);
    MarksTypeCombo->addItems({QStringLiteral("X values"), QStringLiteral("Y values"), QStringLiteral("Numbers")});
    marks->addWidget(ShowMarksCheck);
    marks->addWidget(MarksTypeCombo);
    right->addLayout(marks);
    InvertXCheck = new QCheckBox(QStringLiteral("Invert X axis"), this);
    right->addWidget(InvertXCheck);
    ColorbandsCheck = new QCheckBox(QStringLiteral("Color bands"), this);
    ColorModeCombo = new QComboBox(this);
    ColorModeCombo->addItems({QStringLiteral("Color by types of atoms involved in motion"),
                              QStringLiteral("Color by types of atoms (mass-weighted)"),
                              QStringLiteral("Color by types of atoms (square mass-weighted)"),
                              QStringLiteral("Color by bonds involved in motion"),
                              QStringLiteral("Color by bonds involving in motion degree")});
    // This index must agree with the start value of FColoringMode, which is 1. The field is
    // written only when the user picks an entry, so a different start here would show one mode and
    // draw with another.
    ColorModeCombo->setCurrentIndex(1);
    ColorModeCombo->setEnabled(false);
    ColorModeCombo->setMaximumWidth(260);
    right->addWidget(ColorbandsCheck);
    right->addWidget(ColorModeCombo);

    auto* broad = new QGridLayout();
    BroadCheck = new QCheckBox(QStringLiteral("Broaden bands"), this);
    BroadList = new QComboBox(this);
    BroadList->addItems({QStringLiteral("Lorentzian broadening"), QStringLiteral("Gaussian broadening")});
    // The list index is stored straight into FCurInterpType, so the order of the two entries has
    // to match the broadening constants. Index 1 goes with the field's start value,
    // cGaussianBroadening.
    BroadList->setCurrentIndex(1);
    broad->addWidget(BroadCheck, 0, 0);
    broad->addWidget(BroadList, 0, 1, 1, 2);
    BandWidthLabel = new QLabel(QStringLiteral("Band width on 1/2 height:"), this);
    BandWidthEdit = new QLineEdit(this);
    SetBandWidthButton = new QPushButton(QStringLiteral("Ok"), this);
    broad->addWidget(BandWidthLabel, 1, 0, 1, 3);
    broad->addWidget(BandWidthEdit, 2, 0, 1, 2);
    broad->addWidget(SetBandWidthButton, 2, 2);
    BandWidthScroll = new QScrollBar(Qt::Horizontal, this);
    BandWidthScroll->setRange(0, 200);
    // The value is set before valueChanged is connected, so building the window does not call
    // SetBandWidth. Position 20 of 200 stands for a tenth of FMaxBandWidth.
    BandWidthScroll->setValue(20);
    broad->addWidget(BandWidthScroll, 3, 0, 1, 3);
    HideVertsCheck = new QCheckBox(QStringLiteral("Hide verticals"), this);
    broad->addWidget(HideVertsCheck, 4, 0, 1, 3);
    ScaleIntensityCheck = new QCheckBox(QStringLiteral("Scale curve"), this);
    ScaleIntensCoefEdit = new QLineEdit(QStringLiteral("1.0"), this);
    SetScaleIntensButton = new QPushButton(QStringLiteral("Ok"), this);
    broad->addWidget(ScaleIntensityCheck, 5, 0);
    broad->addWidget(ScaleIntensCoefEdit, 5, 1);
    broad->addWidget(SetScaleIntensButton, 5, 2);
    ShowPeaksCheck = new QCheckBox(QStringLiteral("Show peaks"), this);
    PeaksTypeCombo = new QComboBox(this);
    PeaksTypeCombo->addItems({QStringLiteral("X values"), QStringLiteral("Y values")});
    broad->addWidget(ShowPeaksCheck, 6, 0);
    broad->addWidget(PeaksTypeCombo, 6, 1, 1, 2);
    ChangeInteprCoordsButton = new QPushButton(QStringLiteral("Interpolation coordinates"), this);
    EsportInterpValuesButton = new QPushButton(QStringLiteral("Export values"), this);
    broad->addWidget(ChangeInteprCoordsButton, 7, 0, 1, 2);
    broad->addWidget(EsportInterpValuesButton, 7, 2);
    right->addLayout(broad);
    auto* closebar = new QHBoxLayout();
    Button3 = new QPushButton(QStringLiteral("Close"), this);
    Button4 = new QPushButton(QStringLiteral("Help"), this);
    closebar->addStretch();
    closebar->addWidget(Button3);
    closebar->addWidget(Button4);
    right->addLayout(closebar);
    auto* panel = new QWidget(this);
    panel->setLayout(right);
    panel->setFixedWidth(330);
    main->addWidget(panel);

    // Handlers.
    connect(GraphTypesCombo, &QComboBox::activated, this, [this](int index) {
        // Each entry carries its graph kind as item data. The three entries of an electronic
        // spectrum all carry the same kind and differ only in the energy unit, so there the list
        // index itself becomes FCurTdSpecType. Picking the third entry gives unit 2 with an
        // unchanged kind.
        FCurGraphType = GraphTypesCombo->itemData(index).toInt();
        if (FCurGraphType >= gtTd1 && FCurGraphType <= gtTd7) FCurTdSpecType = index;
        UpdateGraphType();
    });
    // The handlers here use clicked, which Qt emits for the user's clicks but not for setChecked.
    // Code that ticks a box itself therefore has to carry out the matching steps, as
    // SwitchOffBandColoring and ViewSpectrumWithBroadening do.
    for (QCheckBox* box : {ShowNumbersCheck, ScaleXCheck, ScaleYCheck, NormalizeYCheck})
        connect(box, &QCheckBox::clicked, this, [this] {
            WatchCompsEnabled();
            UpdateGraphType();
        });
    for (QPushButton* b : {SetScaleCoefButton, SetScaleYCoefButton})
        connect(b, &QPushButton::clicked, this, [this] { UpdateGraphType(); });
    connect(Button5, &QPushButton::clicked, this, [this] { ImportValues(); });
    connect(Button2, &QPushButton::clicked, this, [this] { OriginGrid1->CopyAllToClipboard(); });
    // Mark texts are stored in the points when they are added, so a new mark type needs the bars
    // drawn again, not just a repaint. FMainMarksStyle must be set before DrawBars, which picks
    // the text by it.
    auto marksChanged = [this] {
        WatchCompsEnabled();
        Series1->Marks.Visible = ShowMarksCheck->isChecked();
        FMainMarksStyle = MarksTypeCombo->currentIndex();
        ShowBroadeningTicks();
        DrawBars();
        Chart1->Changed();
    };
    connect(ShowMarksCheck, &QCheckBox::clicked, this, marksChanged);
    connect(MarksTypeCombo, &QComboBox::activated, this, marksChanged);
    // Both axes turn together because the bars stand on the top axis while the curve and the
    // visible scale use the bottom one. Turning one alone would mirror the bars against the curve.
    connect(InvertXCheck, &QCheckBox::clicked, this, [this](bool on) {
        Chart1->Chart().BottomAxis.Inverted = on;
        Chart1->Chart().TopAxis.Inverted = on;
        Chart1->Changed();
    });
    // FUseColors decides in DrawBars whether a bar gets its band's colour. The full rebuild is
    // needed because the colours are gathered anew for the chosen mode, not kept from the last
    // drawing.
    connect(ColorbandsCheck, &QCheckBox::clicked, this, [this](bool on) {
        Series1->ColorEachPoint = on;
        FUseColors = on;
        ColorModeCombo->setEnabled(on);
        UpdateGraphType();
    });
    connect(ColorModeCombo, &QComboBox::activated, this, [this](int index) {
        FColoringMode = index;
        UpdateGraphType();
    });
    connect(BroadCheck, &QCheckBox::clicked, this, [this] { BroadCheckClick(); });
    connect(BroadList, &QComboBox::activated, this, [this](int index) {
        FCurInterpType = index;
        UpdateInterpolatedChart();
    });
    // Unlike clicked, valueChanged also fires when code moves the scroll bar. The product is taken
    // in floating point before the division, so no step is lost to integer rounding: with a
    // largest width of 50, position 30 of 200 gives 7.5.
    connect(BandWidthScroll, &QScrollBar::valueChanged, this,
            [this](int pos) { SetBandWidth(FMaxBandWidth * pos / BandWidthScroll->maximum(), true); });
    connect(SetBandWidthButton, &QPushButton::clicked, this, [this] { TypedBandWidth(); });
    connect(BandWidthEdit, &QLineEdit::returnPressed, this, [this] { TypedBandWidth(); });
    // Hiding the bars empties Series1 but leaves FSourceValues, so the table and the band data
    // stay. UpdateFrame is not called, which keeps the axis ranges where they were.
    connect(HideVertsCheck, &QCheckBox::clicked, this, [this](bool on) {
        FSourceValuesVisible = !on;
        DrawBars();
        Chart1->Changed();
    });
    connect(ScaleIntensityCheck, &QCheckBox::clicked, this, [this](bool on) {
        WatchCompsEnabled();
        // Starting from the present factor lets switching off keep it. The edit is read only when
        // switching on, so text that is not a number cannot stop the user from turning the scaling
        // off.
        double coef = FCurve.FScaleInterpValuesCoef;
        if (on && !ReadFactor(ScaleIntensCoefEdit, coef)) return;
        FCurve.FScaleInterpValues = on;
        FCurve.FScaleInterpValuesCoef = coef;
        UpdateInterpolatedChart();
    });
    connect(SetScaleIntensButton, &QPushButton::clicked, this, [this] {
        double coef = 0;
        if (!ReadFactor(ScaleIntensCoefEdit, coef)) return;
        FCurve.FScaleInterpValuesCoef = coef;
        UpdateInterpolatedChart();
    });
    // The two fields and the mark form are set before ViewInterpolatedSpectrum draws, so that the
    // drawing finds the new choice in place.
    auto peaksChanged = [this] {
        WatchCompsEnabled();
        Series3->Marks.Visible = ShowPeaksCheck->isChecked();
        FShowInterpPeaks = ShowPeaksCheck->isChecked();
        CheckMarksPeaksFormat();
        FInterpMarksStyle = PeaksTypeCombo->currentIndex();
        ShowBroadeningTicks();
        ViewInterpolatedSpectrum();
    };
    connect(ShowPeaksCheck, &QCheckBox::clicked, this, peaksChanged);
    connect(PeaksTypeCombo, &QComboBox::activated, this, peaksChanged);
    connect(ChangeInteprCoordsButton, &QPushButton::clicked, this, [this] { ChangeInterpCoords(); });
    connect(EsportInterpValuesButton, &QPushButton::clicked, this, [this] { ExportValues(); });
    connect(StyleButton, &QPushButton::clicked, this, [this] { ShowStyleEditor(); });
    // The window is hidden, not destroyed, so its settings and data are still there when an entry
    // shows it again.
    connect(Button3, &QPushButton::clicked, this, [this] { hide(); });
    connect(Button4, &QPushButton::clicked, this, [] { ShowHelpPage("help/spectrumwindow.html"); });
    connect(Chart1, &TChartView::mouseMoved, this, [this](QPoint pos) { ShowPointerPosition(pos); });
    connect(Chart1, &TChartView::zoomed, this, [this] { AfterZoom(); });
    connect(Chart1, &TChartView::mouseReleased, this, [this] { AfterZoom(); });
    // This call reads and writes nearly all the check boxes and edits, so it can run only after
    // every control exists.
    WatchCompsEnabled();
}

// ---------------------------------------------------------------------------------
// Entries

void TSpectrumForm::SetGraphTypes(const std::vector<std::pair<std::string, std::int32_t>>& items, int selected) {
    // Refilling moves the current index of the list, and the blocker keeps those moves from
    // reaching a listener. The callers set FCurGraphType themselves, so nothing depends on a
    // signal from here.
    const QSignalBlocker block(GraphTypesCombo);
    GraphTypesCombo->clear();
    for (const auto& [name, kind] : items) GraphTypesCombo->addItem(Q(name), kind);
    GraphTypesCombo->setCurrentIndex(selected);
}

// Clearing the box with setChecked emits no clicked, so the steps of its handler are repeated here
// without the rebuild; callers that go on to FinishEntry get one from there. ViewVibrSpectrum
// enables the box again but does not tick it, so after another kind of spectrum the user has to
// switch the colours on anew.
void TSpectrumForm::SwitchOffBandColoring() {
    ColorbandsCheck->setEnabled(false);
    ColorbandsCheck->setChecked(false);
    Series1->ColorEachPoint = false;
    ColorModeCombo->setEnabled(false);
    FUseColors = false;
}

// The style goes onto the chart before the rebuild because DrawBars chooses the mark form and
// label text by the value format of the series, which a style can change. If the style file cannot
// be loaded, the chart keeps its present look. With tofront false, a window that is already
// visible is neither raised nor activated; a hidden or minimized one is still brought back.
void TSpectrumForm::FinishEntry(std::int32_t stylekind, const std::string& caption, bool tofront) {
    if (FSpectrumStyle.LoadFromFile(ChartStyleLoadPath(stylekind))) FSpectrumStyle.UpdateChart(Chart1->Chart());
    UpdateGraphType();
    setWindowTitle(Q(caption));
    Chart1->Chart().Title.Text = {caption};
    Chart1->Changed();
    if (tofront) {
        show();
        if (isMinimized()) showNormal();
        raise();
        activateWindow();
    } else if (isHidden()) {
        show();
    } else if (isMinimized()) {
        showNormal();
    }
}

void TSpectrumForm::ViewVibrSpectrum(std::int32_t jobnum, bool irintens) {
    GraphTypesCombo->setEnabled(true);
    FValueCOmpsEnabled = true;
    // Clearing this flag sends UpdateGraphType back to the job's data. Without it, pairs left in
    // FSpecValues by an earlier entry or import would be drawn again.
    FUseSpecValues = false;
    FPairsFromViewSpectrum = false;
    FJobNum = jobnum;
    const TJobData* job = JobOf(jobnum);
    // FGeometry points into the job's data and is not owned. Later rebuilds use it again, so that
    // geometry has to outlive its use here. An unknown job leaves it null.
    FGeometry = job ? &job->GetMainGeometry() : nullptr;
    SetGraphTypes({{"IR intensities", gtIRSpec}, {"Raman activities", gtRamSpec}}, irintens ? 0 : 1);
    FCurGraphType = irintens ? gtIRSpec : gtRamSpec;
    ColorbandsCheck->setEnabled(true);
    WatchCompsEnabled();
    FinishEntry(cVibrSpectrumStyle, "Vibrational spectrum", true);
}

// sptype counts from 0 and serves both as list index and as offset from gtIrAnh1: a value of 2
// selects the third entry and the kind gtIrAnh1 + 2. The loop gives entry k the kind gtIrAnh1 + k,
// so the anharmonic kinds must stay consecutive.
void TSpectrumForm::ViewAnharmSpectrum(std::int32_t jobnum, std::int32_t sptype) {
    GraphTypesCombo->setEnabled(true);
    FValueCOmpsEnabled = true;
    FUseSpecValues = false;
    FPairsFromViewSpectrum = false;
    FJobNum = jobnum;
    std::vector<std::pair<std::string, std::int32_t>> items;
    if (const TJobData* job = JobOf(jobnum))
        for (std::int32_t k = 0; k < job->FAnharmSpectraData.FSpectrumsCount && k < MaxAnharmSpectrumsCount; ++k)
            items.emplace_back(job->FAnharmSpectraData.FSpectrums[static_cast<std::size_t>(k)].name, gtIrAnh1 + k);
    SetGraphTypes(items, sptype);
    FCurGraphType = gtIrAnh1 + sptype;
    SwitchOffBandColoring();
    WatchCompsEnabled();
    FinishEntry(cVibrSpectrumStyle, "Vibrational spectrum", true);
}

void TSpectrumForm::ViewTDDFTSpectrum(const TStepGeometry* geometry, std::int32_t tdgraphtype) {
    // Resetting the flag lets the warning about negative values appear once more for this
    // spectrum, while rebuilds of the same spectrum stay quiet. The vibrational entries leave the
    // flag as it is.
    FShownNegFreqsMess = false;
    GraphTypesCombo->setEnabled(true);
    FValueCOmpsEnabled = true;
    FUseSpecValues = false;
    FPairsFromViewSpectrum = false;
    FJobNum = geometry && geometry->ParentJob() ? geometry->ParentJob()->fjobnum : 0;
    FGeometry = geometry;
    SwitchOffBandColoring();
    // The kind is set before the list is filled because all three entries store it. The selected
    // index 1 and cTdUnitNM must name the same unit, or the list would show one and the bars
    // another.
    FCurGraphType = gtTd1 + tdgraphtype;
    SetGraphTypes({{"Energy (eV) / Intensity", FCurGraphType},
                   {"Wavelength (nm) / Intensity", FCurGraphType},
                   {"Wavenumber (cm^-1) / Intensity", FCurGraphType}},
                  1);
    FCurTdSpecType = cTdUnitNM;
    // The title is the name of the spectrum within the step. It stays empty if there is no
    // geometry or tdgraphtype lies outside the step's spectra.
    std::string caption;
    if (geometry && tdgraphtype >= 0 && tdgraphtype < geometry->Spectrum().FSpectrumsCount)
        caption = geometry->Spectrum().FSpectrums[static_cast<std::size_t>(tdgraphtype)].Name;
    WatchCompsEnabled();
    FinishEntry(cElSpectrumStyle, caption, true);
}

void TSpectrumForm::ViewSpectrum(const TDoubleArray& xvals, const TDoubleArray& yvals, const std::string& xname,
                                 const std::string& yname, const std::string& formcaption, bool axisnoninverted) {
    FShownNegFreqsMess = false;
    GraphTypesCombo->setEnabled(false);
    SwitchOffBandColoring();
    FXName = xname;
    FYName = yname;
    FUseSpecValues = true;
    FPairsFromViewSpectrum = true;
    FSpecValues.clear();
    // The shorter array sets the number of pairs, so 5 x values with 3 y values give 3 bars and no
    // read past the end.
    const std::int32_t n = std::min(xvals.Count(), yvals.Count());
    for (std::int32_t i = 0; i < n; ++i) FSpecValues.push_back({xvals[i], yvals[i]});
    // Free pairs grey out the numbering, scaling and normalizing controls through
    // WatchCompsEnabled. The broadening controls do not depend on this flag and stay usable.
    FValueCOmpsEnabled = false;
    WatchCompsEnabled();
    TChart& c = Chart1->Chart();
    // The axes are set directly because ticking InvertXCheck from code does not run its handler.
    // The box is then brought into line so that the user's next click turns the axis the right
    // way.
    c.BottomAxis.Inverted = !axisnoninverted;
    c.TopAxis.Inverted = !axisnoninverted;
    InvertXCheck->setChecked(!axisnoninverted);
    FinishEntry(cNMRSpectrumStyle, formcaption, false);
}

void TSpectrumForm::ViewSpectrum(const TDoubleArray& yvals, const std::string& xname, const std::string& yname,
                                 const std::string& formcaption, bool axisnoninverted) {
    TDoubleArray x;
    for (std::int32_t i = 0; i < yvals.Count(); ++i) x.Add(i + 1);
    ViewSpectrum(x, yvals, xname, yname, formcaption, axisnoninverted);
}

void TSpectrumForm::ViewSpectrumWithBroadening(const TDoubleArray& xvals, const TDoubleArray& yvals,
                                               const std::string& xname, const std::string& yname,
                                               const std::string& formcaption, bool axisnoninverted,
                                               double halfwidth) {
    // The bars come first, then broadening is switched on if it was off, and the width last,
    // passed through the edit as if the user had typed it. BroadCheckClick is called by hand
    // because setChecked does not emit clicked. If broadening is already on, only the width
    // changes.
    ViewSpectrum(xvals, yvals, xname, yname, formcaption, axisnoninverted);
    if (!BroadCheck->isChecked()) {
        BroadCheck->setChecked(true);
        BroadCheckClick();
    }
    BandWidthEdit->setText(Q(FloatToStr(halfwidth)));
    TypedBandWidth();
}

void TSpectrumForm::ViewBomdSpectrum(std::int32_t jobnum, std::int32_t scannum) {
    const TJobData* job = JobOf(jobnum);
    // A missing job, a job without geometries or a run number out of range ends here, before the
    // lists are cleared, so the data of the last good call remain.
    if (!job || job->GeometriesCount() == 0 || scannum < 0 || scannum >= job->ScanCount()) return;
    SwitchOffBandColoring();
    FBOMDProperties.Timefs.Clear();
    FBOMDProperties.DipoleFunc.Clear();
    const TScanBorderData& part = job->ScanBorder(scannum);
    bool alldipolesnil = true;
    std::int32_t withtime = 0;
    std::int32_t steps = 0;
    // lastgeometry belongs to the run: first 3 and last 7 give 5 steps. A negative first index is
    // raised to 0 and the end is cut at the job's geometry count.
    for (std::int32_t i = std::max(part.firstgeometry, 0); i <= part.lastgeometry && i < job->GeometriesCount(); ++i) {
        const TStepGeometry& step = job->Geometry(i);
        // A nil dipole is added too, which keeps entry i of DipoleFunc on step i of the run. The
        // message below appears only if every step lacks a dipole.
        FBOMDProperties.DipoleFunc.Add(step.FDipole);
        if (!step.FDipole.IsNil()) alldipolesnil = false;
        if (step.FHasBOMDTimeFS) {
            FBOMDProperties.Timefs.Add(step.FBOMDTimeFS);
            ++withtime;
        }
        ++steps;
    }
    if (alldipolesnil) Ui().ShowMessage("No dipole moment found.");
    // With no time stored at all, the step numbers 0, 1, 2 and so on stand in for times. If only
    // some steps have one, for example 7 of 10, the user is told, and Timefs holds 7 entries
    // beside 10 dipoles; code that pairs the two lists must compare their counts first.
    if (withtime == 0) {
        for (std::int32_t i = 0; i < steps; ++i) FBOMDProperties.Timefs.Add(i);
    } else if (withtime != steps) {
        Ui().ShowMessage("Unclear number of steps in BOMD simulation.");
    }
}

// ---------------------------------------------------------------------------------
// Rebuilding

bool TSpectrumForm::ReadFactor(const QLineEdit* edit, double& value) const {
    // The assignment is not reached if the text does not parse, so value keeps what the caller put
    // in. The error is already shown here, and callers only have to stop on false.
    try {
        value = StrToFloat(edit->text().toStdString());
    } catch (const Exception& e) {
        Ui().ShowError(e.what());
        return false;
    }
    return true;
}

void TSpectrumForm::UpdateGraphType() {
    // Each rebuild gathers into this local source and scales only that, so the stored pairs and
    // the job's data stay unscaled. Pressing Ok with a new factor therefore replaces the old
    // factor and does not multiply with it.
    TSpectrumSource src;
    if (FUseSpecValues) {
        src = GatherSpectrum(FSpecValues, FXName, FYName);
    } else {
        const TJobData* job = JobOf(FJobNum);
        const TStepGeometry* step = FGeometry;
        src = GatherSpectrum(job, step, FCurGraphType, FCurTdSpecType, FColoringMode);
    }
    double xf = 1;
    double yf = 1;
    // A factor that cannot be read ends the rebuild before any bar, field or axis is touched, and
    // the old picture stays. A factor whose box is not ticked is not read at all.
    if (ScaleXCheck->isChecked() && !ReadFactor(ScaleCoefEdit, xf)) return;
    if (ScaleYCheck->isChecked() && !ReadFactor(ScaleYCoefEdit, yf)) return;
    ScaleSpectrum(src, ScaleXCheck->isChecked(), xf, ScaleYCheck->isChecked(), yf, NormalizeYCheck->isChecked());
    ViewCustomSpectrum(src.x, src.y, src.colors.empty() ? nullptr : &src.colors, src.xname, src.yname);
    AfterRebuild();
}

void TSpectrumForm::OfferNegativeValuesWarning() {
    // The flag is set even if the option suppresses the text. Switching the option on later shows
    // nothing until an entry has reset the flag.
    if (FShownNegFreqsMess) return;
    FShownNegFreqsMess = true;
    // The warning window comes with the program's warnings; until then the services show
    // the text while the options still ask for it.
    if (Options.ShowSpecialWarnings[1]) Ui().ShowWarning(std::string(FSpecialWarnings[1]));
}

void TSpectrumForm::ViewCustomSpectrum(const std::vector<double>& xvalues, const std::vector<double>& yvalues,
                                       const std::vector<IntColor>* colors, const std::string& xname,
                                       const std::string& yname) {
    TSpectrumSource src;
    src.x = xvalues;
    src.y = yvalues;
    // The y list is fitted to x: 4 x values with 2 y values get zeros for the last two, and
    // surplus y values are dropped.
    src.y.resize(src.x.size(), 0.0);
    if (colors) src.colors = *colors;
    // The order from here on matters. FSourceValues must be filled before DrawBars and FillTable
    // read it, the names must be stored before FillTable writes its header, and UpdateFrame comes
    // after DrawBars because it measures the points of Series1.
    const TSpectrumRanges r = PlaceSpectrumBars(FSourceValues, src);
    FHasSourceYValues = r.HasSourceYValues;
    FMinSourceValueX = r.MinX;
    FMaxSourceValueX = r.MaxX;
    FMinSourceValueY = r.MinY;
    FMaxSourceValueY = r.MaxY;
    if (r.HasNegativeY) OfferNegativeValuesWarning();
    FXName = xname;
    FYName = yname;
    DrawBars();
    FillTable();
    TChart& c = Chart1->Chart();
    c.BottomAxis.Title.Caption = xname;
    c.LeftAxis.Title.Caption = yname;
    UpdateFrame();
    Chart1->Changed();
}

void TSpectrumForm::DrawBars() {
    // The mark form has to be settled first, since the label test below reads Marks.Style. The
    // series is then cleared before the early return, so hidden verticals really leave the chart.
    CheckMarksPeaksFormat();
    Series1->Clear();
    const bool anyvisible =
        std::any_of(FSourceValues.begin(), FSourceValues.end(), [](const TSpectrumBand& b) { return b.visible; });
    if (!anyvisible || !FSourceValuesVisible) return;
    // Own label texts are built only for the label form. In the X and Y forms the series writes
    // the marks from the point's values and the text stays empty.
    const bool labels = ShowMarksCheck->isChecked() && Series1->Marks.Style == TSeriesMarksStyle::smsLabel;
    for (std::size_t i = 0; i < FSourceValues.size(); ++i) {
        const TSpectrumBand& b = FSourceValues[i];
        if (!b.visible) continue;
        std::string label;
        if (labels) {
            if (FMainMarksStyle == 0) label = FormatChartValue(Series1->ValueFormat, b.x);
            else if (FMainMarksStyle == 1) label = FormatChartValue(Series1->ValueFormat, b.y);
            else label = std::to_string(i + 1);
        }
        Series1->Add(b.x, b.y, std::move(label),
                     FUseColors ? IntToTColor(FColorToInt(b.Color)) : clTeeColor);
    }
}

void TSpectrumForm::FillTable() {
    const bool numbers = ShowNumbersCheck->isChecked();
    OriginGrid1->SetColCount(numbers ? 3 : 2);
    OriginGrid1->SetRowCount(static_cast<std::int32_t>(FSourceValues.size()) + 1);
    // The widths keep the table nearly equally wide in both forms: 25 + 104 + 104 = 233 with
    // numbers and 2 * 117 = 234 without.
    OriginGrid1->SetDefaultColWidth(numbers ? 104 : 117);
    if (numbers) OriginGrid1->SetColWidth(0, 25);
    // The column index moves on by one after the number column, so x and y land in columns 1 and 2
    // with numbers and in 0 and 1 without. The rows below use the same scheme.
    int c = 0;
    if (numbers) OriginGrid1->SetCell(c++, 0, "N");
    OriginGrid1->SetCell(c, 0, FXName);
    OriginGrid1->SetCell(c + 1, 0, FYName);
    for (std::size_t i = 0; i < FSourceValues.size(); ++i) {
        const auto row = static_cast<std::int32_t>(i) + 1;
        int k = 0;
        if (numbers) OriginGrid1->SetCell(k++, row, std::to_string(row));
        // The table lists all bands, drawn or not, with the scaled values that the bars use. It is
        // independent of the value format of the marks.
        OriginGrid1->SetCell(k, row, FloatToStr(FSourceValues[i].x));
        OriginGrid1->SetCell(k + 1, row, FloatToStr(FSourceValues[i].y));
    }
}

void TSpectrumForm::UpdateFrame() {
    Series4->Clear();
    std::vector<TSpectrumXY> pts;
    // Measuring the drawn points instead of FSourceValues leaves invisible bands out of the frame.
    for (std::int32_t i = 0; i < Series1->Count(); ++i) pts.push_back({Series1->XValue(i), Series1->YValue(i)});
    const auto frame = SpectrumFrame(pts);
    if (!frame) return;
    // Two opposite corners are enough: the left axis ranges itself automatically and has to take
    // in both heights. The horizontal axes get the same fixed limits, which keeps bars and curve
    // aligned.
    Series4->Add(frame->xmin, frame->ymin);
    Series4->Add(frame->xmax, frame->ymax);
    TChart& c = Chart1->Chart();
    c.LeftAxis.Automatic = true;
    c.BottomAxis.SetMinMax(frame->xmin, frame->xmax);
    c.TopAxis.SetMinMax(frame->xmin, frame->xmax);
}

void TSpectrumForm::CheckMarksPeaksFormat() {
    // The chart's own X and Y mark forms are used only if the value format yields 3 digits. With
    // another digit count the marks switch to labels, which DrawBars writes with the format of the
    // series. The Numbers entry, index 2, is a label in either case because no built-in form is
    // chosen for it.
    const bool bars3 = FormatToDigNum(Series1->ValueFormat) == 3;
    const int mi = MarksTypeCombo->currentIndex();
    Series1->Marks.Style = bars3 && mi == 0   ? TSeriesMarksStyle::smsXValue
                           : bars3 && mi == 1 ? TSeriesMarksStyle::smsValue
                                              : TSeriesMarksStyle::smsLabel;
    const bool peaks3 = FormatToDigNum(Series3->ValueFormat) == 3;
    const int pi = PeaksTypeCombo->currentIndex();
    Series3->Marks.Style = !peaks3 ? TSeriesMarksStyle::smsLabel
                           : pi == 0 ? TSeriesMarksStyle::smsXValue
                                     : TSeriesMarksStyle::smsValue;
}

std::int32_t TSpectrumForm::StyleKind() const {
    // The order of the tests settles mixed states. ViewSpectrum leaves FCurGraphType alone, so
    // after an electronic spectrum only FPairsFromViewSpectrum turns the answer to free pairs.
    // ImportValues does not set that flag, so imported pairs keep the style kind of the spectrum
    // they replaced.
    if (FCurGraphType >= gtTd1 && FCurGraphType <= gtTd7 && !FPairsFromViewSpectrum) return cElSpectrumStyle;
    if (FUseSpecValues && FPairsFromViewSpectrum) return cNMRSpectrumStyle;
    return cVibrSpectrumStyle;
}

void TSpectrumForm::ShowStyleEditor() {
    // The callback picks the mark forms anew and rebuilds, since an edit can change the value
    // formats on which both the forms and the label texts depend.
    ChartStyleForm().EditOneLineChart(Chart1, [this] {
        CheckMarksPeaksFormat();
        UpdateGraphType();
    }, StyleKind());
}

void TSpectrumForm::WatchCompsEnabled() {
    // Two conditions are combined: whether the shown data allow the value controls, and whether
    // the box that governs an edit is ticked. The method changes no check mark, so it can be
    // called after any change. ColorModeCombo is not covered; its own handler and
    // SwitchOffBandColoring look after it.
    const bool v = FValueCOmpsEnabled;
    ShowNumbersCheck->setEnabled(v);
    ScaleXCheck->setEnabled(v);
    ScaleYCheck->setEnabled(v);
    ScaleCoefEdit->setEnabled(v && ScaleXCheck->isChecked());
    SetScaleCoefButton->setEnabled(v && ScaleXCheck->isChecked());
    ScaleYCoefEdit->setEnabled(v && ScaleYCheck->isChecked());
    SetScaleYCoefButton->setEnabled(v && ScaleYCheck->isChecked());
    NormalizeYCheck->setEnabled(v && ScaleYCheck->isChecked());
    const bool broad = BroadCheck->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{BroadList, BandWidthLabel, BandWidthEdit, SetBandWidthButton,
                                                      BandWidthScroll, HideVertsCheck, ScaleIntensityCheck,
                                                      ShowPeaksCheck, ChangeInteprCoordsButton, EsportInterpValuesButton})
        w->setEnabled(broad);
    PeaksTypeCombo->setEnabled(broad && ShowPeaksCheck->isChecked());
    ScaleIntensCoefEdit->setEnabled(broad && ScaleIntensityCheck->isChecked());
    SetScaleIntensButton->setEnabled(broad && ScaleIntensityCheck->isChecked());
    MarksTypeCombo->setEnabled(ShowMarksCheck->isChecked());
}

void TSpectrumForm::ShowPointerPosition(QPoint pos) {
    const double x = Chart1->HorizValueAt(pos.x());
    const double y = Chart1->VertValueAt(pos.y());
    char buf[128];
    std::snprintf(buf, sizeof buf, "(%.2f ; %.4f)", x, y);
    std::string text = buf;
    // The band is looked up by x and not by the index of the point that was hit. Series1 skips
    // invisible bands, so its indexes can lag behind the band numbers: with band 1 invisible,
    // point 0 is band 2.
    if (Chart1->Chart().Clicked(*Series1, QPointF(pos)) >= 0)
        text += "  [Band " + std::to_string(NearestVisibleBand(FSourceValues, x)) + "]";
    PosLabel->setText(Q(text));
}

void TSpectrumForm::AfterZoom() {
    TChart& c = Chart1->Chart();
    // The range is copied from top to bottom only, since the bars stand on the top axis. An empty
    // or reversed range is passed over. After a zoom to 1000 to 1800 on top, the visible bottom
    // scale shows the same limits.
    if (c.TopAxis.Maximum > c.TopAxis.Minimum) {
        c.BottomAxis.SetMinMax(c.TopAxis.Minimum, c.TopAxis.Maximum);
        Chart1->Changed();
    }
}

// ---------------------------------------------------------------------------------
// Import

void TSpectrumForm::ImportValues() {
    TExportDataForm& d = ExportDataForm();
    TOriginGrid& g = *d.OriginGrid1;
    g.SetColCount(2);
    // Eleven rows are one header row and ten empty rows for typing.
    g.SetRowCount(11);
    g.SetFixedRows(1);
    g.SetCell(0, 0, FXName);
    g.SetCell(1, 0, FYName);
    g.ClearCells();
    if (!d.ShowEditing(0, true, true, true, true, true)) return;
    // Every cell is read before anything changes: a bad cell leaves the window as it was.
    std::vector<TSpectrumXY> pairs;
    for (std::int32_t row = g.FixedRows(); row < d.FLastRowCount; ++row) {
        TSpectrumXY p;
        if (!TryStrToFloat(g.Cell(0, row), p.x) || !TryStrToFloat(g.Cell(1, row), p.y)) {
            // The first cell is parsed again to find out which of the two failed, so the message
            // quotes the text at fault. If x is good, the y cell is named.
            const std::string& bad = TryStrToFloat(g.Cell(0, row), p.x) ? g.Cell(1, row) : g.Cell(0, row);
            Ui().ShowError("'" + bad + "' is not a valid floating point value");
            return;
        }
        pairs.push_back(p);
    }
    // The window draws from FSpecValues from now on, until an entry that reads a job or step
    // clears the flag. FXName and FYName are not changed, so the pairs appear under the names
    // shown before.
    FUseSpecValues = true;
    FSpecValues = std::move(pairs);
    UpdateGraphType();
    FValueCOmpsEnabled = false;
    WatchCompsEnabled();
    OriginGrid1->Unselect();
}

TSpectrumForm& SpectrumForm() {
    // QPointer becomes null by itself when the window is deleted, so this static never holds a
    // dangling address.
    static QPointer<TSpectrumForm> form;
    return LongLivedWindow(form);
}

}  // namespace qm
