// The orbital energy diagram window.
#include "charts/ui/MODiagram_u.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>

#include "charts/ui/MODiagramStyleForm_u.h"
#include "charts/ui/OriginGrid_u.h"
#include "charts/ui/chartdialogs_u.h"
#include "charts/ui/chartwindow_parts.h"
#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/ui/FirstSimpleFuncs_u.h"
#include "platform/help_pages.h"
#include "platform/ui/chart_view.h"
#include "platform/ui_services.h"
#include "styles/ui/longlived_windows.h"

namespace qm {

namespace {

// Shows orbital energies as a level diagram with a table, labels, arrows and an energy difference
// between two chosen levels. ShowDiagram puts the input into FData, fills the table and lists from
// it, then draws. FData and FDiagramStyle are the shared state: handlers change one of them or the
// axes and then rerun the steps that depend on it. The order is levels first, then axis ranges,
// then arrows, because the arrows are placed on the laid-out chart.
QString Q(const std::string& s) { return QString::fromStdString(s); }

std::vector<double> Values(const TDoubleArray& a) { return {a.begin(), a.end()}; }

}  // namespace

TMODiagramForm::TMODiagramForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("MO energies diagram"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Creates the chart and the controls that the rest of the constructor uses, so it has to run
    // before the style is loaded and shown.
    BuildControls();
    resize(1100, 750);
    AlignResizeForm(*this, 0.95, 800);
    // Gives the record its starting values before the saved style is read; if reading raises an
    // Exception, the user gets a warning and the window still opens.
    FDiagramStyle = CreateMoDiagramStyle();
    try {
        LoadMoDiagramStyle(FDiagramStyle, MODiagramStyleLoadPath());
    } catch (const Exception& e) {
        Ui().ShowWarning(e.what());
    }
    // The check boxes show what the style holds.
    ArrowsCheck->setChecked(FDiagramStyle.ShowArrows);
    LabelsCheck->setChecked(FDiagramStyle.ShowLabels);
    // The click handler that normally does this has not run, so the list is enabled or greyed by
    // hand.
    LabelsTypeCombo->setEnabled(FDiagramStyle.ShowLabels);
    FillLabelKinds();
    ApplyMODiagramStyle(Chart1->Chart(), FDiagramStyle);
}

TMODiagramForm::~TMODiagramForm() = default;

void TMODiagramForm::BuildControls() {
    auto* main = new QHBoxLayout(this);
    auto* left = new QVBoxLayout();
    Chart1 = new TChartView(this);
    Chart1->setObjectName("Chart1");
    SetupMODiagramChart(Chart1->Chart());
    // Lets eventFilter see the chart's resize events.
    Chart1->installEventFilter(this);
    left->addWidget(Chart1, 1);
    auto* bar = new QHBoxLayout();
    FitButton = new QToolButton(this);
    FitButton->setArrowType(Qt::UpArrow);
    FitButton->setToolTip(QStringLiteral("Automatic ranges"));
    WidenButton = new QToolButton(this);
    WidenButton->setArrowType(Qt::DownArrow);
    WidenButton->setToolTip(QStringLiteral("Widen the energy range"));
    CustomFrameButton = new QPushButton(QStringLiteral("Set custom frame"), this);
    CopyPictureButton = new QPushButton(QStringLiteral("Copy picture"), this);
    PosLabel = new QLabel(this);
    PosLabel->setMinimumWidth(160);
    for (QWidget* w : std::initializer_list<QWidget*>{FitButton, WidenButton, CustomFrameButton, CopyPictureButton})
        bar->addWidget(w);
    bar->addWidget(PosLabel, 1);
    left->addLayout(bar);
    main->addLayout(left, 1);

    auto* panel = new QWidget(this);
    auto* right = new QVBoxLayout(panel);
    UnitsCombo = new QComboBox(this);
    // The position in the list is the unit number that UnitChanged passes to SetEnergyUnit, so the
    // order of the entries matters.
    UnitsCombo->addItems({QStringLiteral("MO energies (A.U.)"), QStringLiteral("MO energies (eV)"),
                          QStringLiteral("MO energies (cm**-1)")});
    right->addWidget(UnitsCombo);
    ArrowsCheck = new QCheckBox(QStringLiteral("Show vertical arrows"), this);
    LabelsCheck = new QCheckBox(QStringLiteral("Show labels on diagram"), this);
    LabelsTypeCombo = new QComboBox(this);
    StyleButton = new QPushButton(QStringLiteral("Diagram style"), this);
    right->addWidget(ArrowsCheck);
    right->addWidget(LabelsCheck);
    right->addWidget(LabelsTypeCombo);
    right->addWidget(StyleButton);
    OriginGrid1 = new TOriginGrid(this);
    OriginGrid1->setObjectName("OriginGrid1");
    OriginGrid1->SetFixedCols(0);
    OriginGrid1->SetFixedRows(1);
    OriginGrid1->SetColCount(3);
    OriginGrid1->SetRowCount(2);
    OriginGrid1->SetDefaultColWidth(90);
    right->addWidget(OriginGrid1, 1);
    CopyTextButton = new QPushButton(QStringLiteral("Copy text"), this);
    right->addWidget(CopyTextButton);

    auto* diff = new QGroupBox(QStringLiteral("Energy difference"), this);
    auto* dl = new QVBoxLayout(diff);
    auto* lists = new QHBoxLayout();
    MO1Combo = new QComboBox(this);
    MO2Combo = new QComboBox(this);
    lists->addWidget(MO1Combo, 1);
    lists->addWidget(new QLabel(QStringLiteral(" - "), this));
    lists->addWidget(MO2Combo, 1);
    dl->addLayout(lists);
    auto* result = new QHBoxLayout();
    DiffEdit = new QLineEdit(this);
    DiffEdit->setReadOnly(true);
    DiffUnitsCombo = new QComboBox(this);
    // The position here goes to Difference as its unit; this choice is independent of the unit of
    // the diagram.
    DiffUnitsCombo->addItems({QStringLiteral("A. U."), QStringLiteral("eV"), QStringLiteral("cm**-1")});
    DiffCopyButton = new QPushButton(QStringLiteral("Copy"), this);
    result->addWidget(new QLabel(QStringLiteral("E="), this));
    result->addWidget(DiffEdit, 1);
    result->addWidget(DiffUnitsCombo);
    result->addWidget(DiffCopyButton);
    dl->addLayout(result);
    right->addWidget(diff);
    AddHelpCloseRow(this, right, HelpButton, CloseButton);
    panel->setFixedWidth(400);
    main->addWidget(panel);

    // activated is emitted only when the user picks an entry, so setting a list from code does not
    // start a redraw.
    connect(UnitsCombo, &QComboBox::activated, this, [this](int i) { UnitChanged(i); });
    connect(ArrowsCheck, &QCheckBox::clicked, this, [this] {
        FDiagramStyle.ShowArrows = ArrowsCheck->isChecked();
        StyleChanged();
    });
    connect(LabelsCheck, &QCheckBox::clicked, this, [this] {
        FDiagramStyle.ShowLabels = LabelsCheck->isChecked();
        LabelsTypeCombo->setEnabled(LabelsCheck->isChecked());
        StyleChanged();
    });
    connect(LabelsTypeCombo, &QComboBox::activated, this, [this](int i) { LabelKindChanged(i); });
    // The style window gets the address of this window's own record and changes it in place; the
    // callback then has only to redraw.
    connect(StyleButton, &QPushButton::clicked, this,
            [this] { MODiagramStyleForm().EditStyle(&FDiagramStyle, [this] { StyleChanged(); }); });
    connect(CopyTextButton, &QPushButton::clicked, this, [this] { OriginGrid1->CopyAllToClipboard(); });
    // currentIndexChanged also fires when code changes the list, which is why FillDiffLists blocks
    // the signals while it refills them.
    connect(MO1Combo, &QComboBox::currentIndexChanged, this, [this] { UpdateDifference(); });
    connect(MO2Combo, &QComboBox::currentIndexChanged, this, [this] { UpdateDifference(); });
    connect(DiffUnitsCombo, &QComboBox::currentIndexChanged, this, [this] { UpdateDifference(); });
    connect(DiffCopyButton, &QPushButton::clicked, this, [this] { Ui().SetClipboardText(DiffEdit->text().toStdString()); });
    connect(FitButton, &QToolButton::clicked, this, [this] { FitAxes(); });
    connect(WidenButton, &QToolButton::clicked, this, [this] { WidenAxes(); });
    connect(CustomFrameButton, &QPushButton::clicked, this, [this] { SetCustomFrame(); });
    connect(CopyPictureButton, &QPushButton::clicked, this, [this] { Chart1->CopyPicture(); });
    connect(HelpButton, &QPushButton::clicked, this, [] { ShowHelpPage("help/moendiag.html"); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { close(); });
    connect(Chart1, &TChartView::zoomed, this, [this] { AfterZoom(); });
    connect(Chart1, &TChartView::undoZoomed, this, [this] { AfterZoom(); });
    // With a fixed X scale the bottom axis goes back to automatic after each scroll, so only the
    // vertical movement remains.
    connect(Chart1, &TChartView::scrolled, this, [this] {
        if (FDiagramStyle.FixedXScale) Chart1->Chart().BottomAxis.Automatic = true;
        Chart1->Changed();
    });
    connect(Chart1, &TChartView::mouseMoved, this, [this](QPoint pos) { ShowPointerPosition(pos); });
}

// ---------------------------------------------------------------------------------
// Entry

void TMODiagramForm::ShowDiagram(const TDoubleArray& alphamos, const TDoubleArray* betamos,
                                 const std::vector<std::string>* alphasyms, const std::vector<std::string>* betasyms,
                                 bool hasuorro, std::int32_t alphaocccount, std::int32_t realbetaocccount,
                                 std::int32_t firstalphamonum, std::int32_t firstbetamonum, bool ismcscf) {
    TMODiagramInput in;
    in.alphamos = Values(alphamos);
    // A null pointer for the beta energies or for either symmetry list leaves the matching vector
    // in the input as it was created.
    if (betamos) in.betamos = Values(*betamos);
    if (alphasyms) in.alphasyms = *alphasyms;
    if (betasyms) in.betasyms = *betasyms;
    in.hasuorro = hasuorro;
    in.alphaocccount = alphaocccount;
    in.realbetaocccount = realbetaocccount;
    in.firstalphamonum = firstalphamonum;
    in.firstbetamonum = firstbetamonum;
    in.ismcscf = ismcscf;
    ShowDiagram(in);
}

void TMODiagramForm::ShowDiagram(const TMODiagramInput& input) {
    // Comes first, since the legend, table, lists and drawing below all read FData.
    FData.Take(input);
    SetMODiagramLegend(Chart1->Chart(), FData);
    FillTable();
    FillDiffLists();
    FillLabelKinds();
    show();
    if (isMinimized()) showNormal();
    raise();
    // Drawn after the window is shown; the axes are then released to fit the new levels, and the
    // arrows come last because they depend on the resulting ranges.
    DrawLevels();
    AxesToAutomatic();
    PlaceArrows();
}

void TMODiagramForm::FillTable() {
    const std::vector<std::string> headers = FData.TableHeaders();
    const auto rows = FData.TableRows();
    OriginGrid1->SetColCount(static_cast<std::int32_t>(headers.size()));
    // One row more than the data, for the headings in row 0; data row r therefore goes to grid row
    // r + 1.
    OriginGrid1->SetRowCount(static_cast<std::int32_t>(rows.size()) + 1);
    // An empty table leaves no room for the header row's fixing: fixed again when rows come.
    OriginGrid1->SetFixedRows(1);
    for (std::size_t c = 0; c < headers.size(); ++c) OriginGrid1->SetCell(static_cast<std::int32_t>(c), 0, headers[c]);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            OriginGrid1->SetCell(static_cast<std::int32_t>(c), static_cast<std::int32_t>(r) + 1, rows[r][c]);
}

void TMODiagramForm::FillDiffLists() {
    // Without the blockers, clearing and adding entries would recompute the difference on
    // half-filled lists.
    const QSignalBlocker b1(MO1Combo);
    const QSignalBlocker b2(MO2Combo);
    MO1Combo->clear();
    MO2Combo->clear();
    for (const TMODiffItem& item : FData.DiffItems()) {
        MO1Combo->addItem(Q(item.text));
        MO2Combo->addItem(Q(item.text));
    }
    // The opening choice is the LUMO in the first list and the HOMO in the second.
    MO1Combo->setCurrentIndex(FData.LUMOItem());
    MO2Combo->setCurrentIndex(FData.HOMOItem());
    // Called by hand because the signals that normally do it are still blocked.
    UpdateDifference();
}

void TMODiagramForm::FillLabelKinds() {
    const QSignalBlocker block(LabelsTypeCombo);
    LabelsTypeCombo->clear();
    for (const std::string& kind : FData.LabelKinds()) LabelsTypeCombo->addItem(Q(kind));
    // The stored kind may not be among those offered for the present data, so the answer is
    // written back to the style; the list and the drawing then use the same kind.
    FDiagramStyle.ShownLabelsType = FData.OfferedLabelKind(FDiagramStyle.ShownLabelsType);
    LabelsTypeCombo->setCurrentIndex(FDiagramStyle.ShownLabelsType);
}

// ---------------------------------------------------------------------------------
// Drawing

void TMODiagramForm::DrawLevels() {
    DrawMOLevels(Chart1->Chart(), FData, FDiagramStyle);
    // The position shown was read from the chart before this redraw and may no longer fit it, for
    // example after a change of unit.
    PosLabel->clear();
    Chart1->Changed();
}

void TMODiagramForm::AxesToAutomatic() {
    TChart& c = Chart1->Chart();
    // Drops any zoomed or chosen range on all four sides; the increment is updated afterwards,
    // from the axes in their new mode.
    for (TChartAxis* a : {&c.LeftAxis, &c.RightAxis, &c.BottomAxis, &c.TopAxis}) a->Automatic = true;
    UpdateMOAxisIncrement(c, FDiagramStyle);
}

void TMODiagramForm::PlaceArrows() {
    // Arrows are placed using the chart's pixel scale, so the layout must be current before they
    // are computed.
    Chart1->EnsureLayout();
    PlaceMOArrows(Chart1->Chart(), FData, FDiagramStyle);
    Chart1->Changed();
}

void TMODiagramForm::StyleChanged() {
    // Unlike UnitChanged, this path does not reset the energy axes, so a zoomed energy range
    // survives a change of style. Only the bottom axis is released, and only with a fixed X scale.
    ApplyMODiagramStyle(Chart1->Chart(), FDiagramStyle);
    DrawLevels();
    if (FDiagramStyle.FixedXScale) Chart1->Chart().BottomAxis.Automatic = true;
    PlaceArrows();
}

void TMODiagramForm::LabelKindChanged(int index) {
    // An index of -1, meaning no selection, is taken as the first kind.
    FDiagramStyle.ShownLabelsType = std::max(index, 0);
    StyleChanged();
}

void TMODiagramForm::UnitChanged(int index) {
    // The energies change scale, so the table and levels are rebuilt and the old ranges dropped: a
    // range of -1 to 0 in atomic units would show only a small part of the same levels in eV. The
    // difference box keeps its own unit and needs no update.
    FData.SetEnergyUnit(index);
    FillTable();
    DrawLevels();
    AxesToAutomatic();
    PlaceArrows();
}

void TMODiagramForm::AxisChanged() {
    // Shared last step after a change of range: the increment is matched to the new range, then
    // the arrows are placed anew. The levels themselves need no redrawing.
    UpdateMOAxisIncrement(Chart1->Chart(), FDiagramStyle);
    PlaceArrows();
}

void TMODiagramForm::FitAxes() {
    AxesToAutomatic();
    PlaceArrows();
}

void TMODiagramForm::WidenAxes() {
    // DrawMin and DrawMax are read just below, and they have to describe the chart as it is
    // currently laid out.
    Chart1->EnsureLayout();
    TChart& c = Chart1->Chart();
    const double lo = c.LeftAxis.DrawMin();
    const double hi = c.LeftAxis.DrawMax();
    // Each side grows by 0.4 of the visible span: -1 to 1 becomes -1.8 to 1.8. Repeated presses
    // build on the widened range.
    const double add = 0.4 * (hi - lo);
    c.LeftAxis.SetMinMax(lo - add, hi + add);
    // The right axis gets the same numbers, so both sides keep showing one energy scale.
    c.RightAxis.SetMinMax(lo - add, hi + add);
    AxisChanged();
}

void TMODiagramForm::SetCustomFrame() {
    Chart1->EnsureLayout();
    // A false result ends here, without touching the increment or the arrows.
    if (!ChooseChartYFrameForm().UpdateChartFrame(Chart1->Chart())) return;
    AxisChanged();
}

void TMODiagramForm::AfterZoom() {
    TChart& c = Chart1->Chart();
    if (FDiagramStyle.FixedXScale) c.BottomAxis.Automatic = true;
    // The right axis copies the left one, including its automatic flag, so both sides agree after
    // zooming as well as after undoing a zoom.
    c.RightAxis.Automatic = c.LeftAxis.Automatic;
    c.RightAxis.Minimum = c.LeftAxis.Minimum;
    c.RightAxis.Maximum = c.LeftAxis.Maximum;
    AxisChanged();
}

void TMODiagramForm::ShowPointerPosition(QPoint pos) {
    char buf[64];
    // Only the vertical value is shown, with six decimals, such as (-0.500000) for a pointer at
    // -0.5; snprintf cuts the text to the buffer if it is longer.
    std::snprintf(buf, sizeof buf, "(%.6f)", Chart1->VertValueAt(pos.y()));
    PosLabel->setText(QString::fromLatin1(buf));
}

void TMODiagramForm::UpdateDifference() {
    // The list positions are passed on as they are, including -1 for an empty list; when there is
    // no result the box is emptied, so no old number stays in it.
    const std::optional<double> d =
        FData.Difference(MO1Combo->currentIndex(), MO2Combo->currentIndex(), DiffUnitsCombo->currentIndex());
    DiffEdit->setText(d ? Q(FloatToStr(*d)) : QString());
}

// ---------------------------------------------------------------------------------
// Window events

void TMODiagramForm::closeEvent(QCloseEvent* event) {
    // The window object can live on after closing, so the orbital data are released here; the next
    // ShowDiagram brings its own.
    FData.Clear();
    QWidget::closeEvent(event);
}

bool TMODiagramForm::eventFilter(QObject* watched, QEvent* event) {
    // A new size of the chart changes the energy per pixel: the arrows follow at once
    // (the view has its new size when the event arrives).
    if (watched == Chart1 && event->type() == QEvent::Resize) PlaceArrows();
    // The base class does not consume the event, so the chart still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

TMODiagramForm& MODiagramForm() {
    // Turns null if the window is destroyed, so the static pointer never dangles.
    static QPointer<TMODiagramForm> form;
    return LongLivedWindow(form);
}

}  // namespace qm
