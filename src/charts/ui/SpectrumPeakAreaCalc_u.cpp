// The peak-area calculator window.
#include "charts/ui/SpectrumPeakAreaCalc_u.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstdio>

#include "charts/ChartPrefs2lines_u.h"
#include "charts/ui/OriginGrid_u.h"
#include "charts/ui/chartstyle2lines_u.h"
#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/ui/FirstSimpleFuncs_u.h"
#include "platform/help_pages.h"
#include "platform/tick_source.h"
#include "platform/ui/chart_view.h"
#include "platform/ui_services.h"
#include "styles/ui/longlived_windows.h"

namespace qm {

namespace {

// Drives a two-page window in which a curve typed or pasted into a table is drawn, given a
// background and integrated. The numbers live in FData: the widgets are read into it by
// UpdateOptions and UpdateSourceValues, and UpdateGraph draws what it returns. Opening the Graph
// page runs these three in that order, because reading the table depends on the options. Going
// back to the table writes the background values into a third column, where the next reading finds
// them. Picking an anchor is a small state machine between StartPicking and ChartMouseUp, which
// share the pick flag and the anchor number.
constexpr const char* kStandCaption = "Calculate the area of a peak on a spectrum";
QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// Qt::Window makes this a window of its own even when a parent is given; the parent still owns and
// deletes it.
TSpectrumPeakAreaCalcForm::TSpectrumPeakAreaCalcForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    BuildControls();
    SetStandCaption();
    resize(1050, 720);
    AlignForm(*this);
}

// Nothing to free by hand: the widgets are created with this window or one of its pages as parent,
// and Qt deletes children with their parent.
TSpectrumPeakAreaCalcForm::~TSpectrumPeakAreaCalcForm() = default;

void TSpectrumPeakAreaCalcForm::BuildControls() {
    auto* main = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    auto* source = new QWidget(PageControl1);
    auto* sl = new QVBoxLayout(source);
    OriginGrid1 = new TOriginGrid(source);
    OriginGrid1->setObjectName("OriginGrid1");
    OriginGrid1->SetColCount(2);
    // One header row and ten rows for data. A paste through PasteClick may change the number of
    // rows.
    OriginGrid1->SetRowCount(11);
    OriginGrid1->SetFixedCols(0);
    OriginGrid1->SetFixedRows(1);
    OriginGrid1->SetEditing(true);
    OriginGrid1->SetDefaultColWidth(160);
    OriginGrid1->SetCell(0, 0, "X");
    OriginGrid1->SetCell(1, 0, "Y");
    sl->addWidget(OriginGrid1, 1);
    auto* sb = new QHBoxLayout();
    BackgroundCheck = new QCheckBox(QStringLiteral("Enter background curve values"), source);
    PasteButton = new QPushButton(QStringLiteral("Paste"), source);
    SourceCopyButton = new QPushButton(QStringLiteral("Copy"), source);
    sb->addWidget(BackgroundCheck, 1);
    sb->addWidget(PasteButton);
    sb->addWidget(SourceCopyButton);
    sl->addLayout(sb);
    // The order of the two addTab calls matters: SetViewMode and PasteClick take index 1 to be the
    // graph.
    PageControl1->addTab(source, QStringLiteral("Source values"));
    PageControl1->addTab(BuildGraphPage(), QStringLiteral("Graph"));
    main->addWidget(PageControl1, 1);
    AddHelpCloseRow(this, main, HelpButton, CloseButton);

    // Connected after the tabs are added, since adding the first tab already emits currentChanged
    // and would run SetViewMode on a half-built window.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) { SetViewMode(page); });
    // clicked reports the user's clicks, not setChecked. The draw methods tick this box from code,
    // so they call SetTableColumns themselves.
    connect(BackgroundCheck, &QCheckBox::clicked, this, [this] { BackgroundCheckClick(); });
    connect(PasteButton, &QPushButton::clicked, this, [this] { PasteClick(); });
    connect(SourceCopyButton, &QPushButton::clicked, this, [this] { OriginGrid1->CopyAllToClipboard(); });
    connect(HelpButton, &QPushButton::clicked, this, [] { ShowHelpPage("help/peakarea.html"); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { close(); });
}

// Builds the chart with its button bar on the left and the anchor, area and smoothing controls on
// the right, then connects them. The series pointers kept here refer to objects made by the
// chart's AddSeries.
QWidget* TSpectrumPeakAreaCalcForm::BuildGraphPage() {
    auto* page = new QWidget(PageControl1);
    auto* gl = new QHBoxLayout(page);
    auto* left = new QVBoxLayout();
    Chart1 = new TChartView(page);
    Chart1->setObjectName("Chart1");
    TChart& c = Chart1->Chart();
    c.Title.Text = {"Source and background functions"};
    c.Legend.Visible = false;
    c.BottomAxis.Title.Caption = "X";
    c.LeftAxis.Title.Caption = "Y";
    Series1 = &c.AddSeries<TLineSeries>("Values");
    // Colours hold blue in the high byte, green in the middle and red in the low one, so 0x0000FF
    // is red. The last colour below splits into 6B = 107 blue, C4 = 196 green and 00 red.
    Series1->SeriesColor = 0x0000FF;
    Series2 = &c.AddSeries<TLineSeries>("Background");
    Series2->SeriesColor = clBlack;
    Series3 = &c.AddSeries<TPointSeries>("Anchor1");
    Series3->SeriesColor = 0xFF00FF;  // fuchsia
    Series4 = &c.AddSeries<TPointSeries>("Anchor2");
    Series4->SeriesColor = 0x6BC400;  // RGB (0, 196, 107)
    // The element type is spelled out because the braces mix line and point series, and a plain
    // braced list of two pointer types can't be deduced.
    for (TCustomSeries* s : std::initializer_list<TCustomSeries*>{Series1, Series2, Series3, Series4})
        s->XOrder = TChartValueOrder::loNone;
    for (TPointSeries* s : {Series3, Series4}) s->Pointer.Style = TSeriesPointerStyle::psTriangle;
    left->addWidget(Chart1, 1);
    // StyleButton and PosLabel, used by the connections below, are inherited from TChartButtonBar,
    // so the bar has to be built before them.
    BuildChartButtonBar(page, left, Chart1, {TAxisKind::Bottom, TAxisKind::Top, TAxisKind::Left});
    gl->addLayout(left, 1);

    auto* right = new QVBoxLayout();
    // Makes one group of anchor rows. `first` is the group's offset in AnchorEdits and
    // PickButtons: the cubic's group starts at 2, so its "Point 1" is anchor 2 and its "Point 4"
    // anchor 5. `draw` is a reference to the member pointer, which this call sets for the
    // connections further down.
    auto anchorGroup = [this, page](const QString& title, std::int32_t first, std::int32_t count,
                                    QPushButton*& draw) {
        auto* box = new QGroupBox(title, page);
        auto* g = new QGridLayout(box);
        for (std::int32_t k = 0; k < count; ++k) {
            const auto i = static_cast<std::size_t>(first + k);
            for (std::size_t j = 0; j < 2; ++j) {
                // Each row takes five grid columns: X label 0, X edit 1, Y label 2, Y edit 3, pick
                // button 4. The draw button spans all five in the row below the last point.
                g->addWidget(new QLabel(QStringLiteral("Point %1 %2").arg(k + 1).arg(j == 0 ? "X" : "Y"), box), k,
                             static_cast<int>(2 * j));
                AnchorEdits[i][j] = new QLineEdit(box);
                AnchorEdits[i][j]->setMaximumWidth(90);
                g->addWidget(AnchorEdits[i][j], k, static_cast<int>(2 * j + 1));
            }
            PickButtons[i] = new QPushButton(QStringLiteral("Pick on graph"), box);
            g->addWidget(PickButtons[i], k, 4);
            // `i` is captured by value, as the loop variable is gone by the time the button is
            // clicked.
            connect(PickButtons[i], &QPushButton::clicked, this, [this, i] { StartPicking(static_cast<std::int32_t>(i)); });
        }
        draw = new QPushButton(QStringLiteral("Draw background line"), box);
        g->addWidget(draw, count, 0, 1, 5);
        return box;
    };
    right->addWidget(anchorGroup(QStringLiteral("Draw background line along 2 anchor points"), 0, 2, DrawLine2Button));
    right->addWidget(anchorGroup(QStringLiteral("Draw background line along 4 anchor points"), 2, 4, DrawLine4Button));
    ShowAnchorsCheck = new QCheckBox(QStringLiteral("ShowAnchors"), page);
    ShowAnchorsCheck->setChecked(true);
    right->addWidget(ShowAnchorsCheck);
    CalculateButton = new QPushButton(QStringLiteral("Calculate the peak area"), page);
    right->addWidget(CalculateButton);
    auto* area = new QHBoxLayout();
    AreaEdit = new QLineEdit(page);
    AreaEdit->setReadOnly(true);
    AreaCopyButton = new QPushButton(QStringLiteral("Copy"), page);
    area->addWidget(new QLabel(QStringLiteral("Peak area:"), page));
    area->addWidget(AreaEdit, 1);
    area->addWidget(AreaCopyButton);
    right->addLayout(area);
    SmoothingCheck = new QCheckBox(QStringLiteral("Perform function smoothing when calculating the area"), page);
    SmoothingCheck->setChecked(true);
    right->addWidget(SmoothingCheck);
    right->addStretch();
    // The layout is put in a widget of its own because a fixed width can be set on a widget but
    // not on a layout. The chart side has the stretch and takes up all resizing.
    auto* panel = new QWidget(page);
    panel->setLayout(right);
    panel->setFixedWidth(470);
    gl->addWidget(panel);

    connect(DrawLine2Button, &QPushButton::clicked, this, [this] { DrawTwoPointBackground(); });
    connect(DrawLine4Button, &QPushButton::clicked, this, [this] { DrawFourPointBackground(); });
    connect(ShowAnchorsCheck, &QCheckBox::clicked, this, [this] {
        UpdateOptions();
        UpdateGraph();
    });
    connect(CalculateButton, &QPushButton::clicked, this, [this] { CalculateArea(); });
    connect(AreaCopyButton, &QPushButton::clicked, this, [this] { Ui().SetClipboardText(AreaEdit->text().toStdString()); });
    connect(StyleButton, &QPushButton::clicked, this, [this] { ChartStyle2linesForm().Edit2LinesChart(Chart1, [] {}); });
    connect(Chart1, &TChartView::mouseReleased, this, [this](Qt::MouseButton b, QPoint pos) { ChartMouseUp(b, pos); });
    // A large value printed with %.6f can run to over 300 digits; snprintf cuts the text at 95
    // characters plus the terminator.
    connect(Chart1, &TChartView::pointerMoved, this, [this](double x, double y) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "(%.6f ; %.6f)", x, y);
        PosLabel->setText(QString::fromLatin1(buf));
    });
    return page;
}

// ---------------------------------------------------------------------------------
// Options, reading and drawing

void TSpectrumPeakAreaCalcForm::SetStandCaption() { setWindowTitle(QString::fromUtf8(kStandCaption)); }

// The edits are emptied before UpdateOptions so that FData takes over the empty anchors too. The
// table and its values are left as they were, so reopening the window keeps the user's data.
void TSpectrumPeakAreaCalcForm::Proceed() {
    for (auto& pair : AnchorEdits)
        for (QLineEdit* e : pair) e->clear();
    UpdateOptions();
    if (CustomGraphPrefs.LoadFromFile()) {
        CustomGraphPrefs.UpdateChart(Chart1->Chart());
        Chart1->Changed();
    }
    show();
    if (isMinimized()) showNormal();
    raise();
}

// Copies the state of the controls into FData. The anchors go over as text, so empty or half-typed
// edits reach UpdateAnchors as they stand. Unticking the background box also switches off the
// showing of a background; ticking it doesn't switch that on.
void TSpectrumPeakAreaCalcForm::UpdateOptions() {
    FData.FShowAnchors = ShowAnchorsCheck->isChecked();
    std::array<std::array<std::string, 2>, cPeakAnchorsCount> texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = 0; j < 2; ++j) texts[i][j] = AnchorEdits[i][j]->text().toStdString();
    FData.UpdateAnchors(texts);
    FData.FUseBackgroundValues = BackgroundCheck->isChecked();
    if (!FData.FUseBackgroundValues) FData.FShowBackgroundValues = false;
}

void TSpectrumPeakAreaCalcForm::SetTableColumns(bool withbackground) {
    OriginGrid1->SetColCount(withbackground ? 3 : 2);
    OriginGrid1->SetFixedCols(0);
    if (withbackground) OriginGrid1->SetCell(2, 0, "Background Y");
}

void TSpectrumPeakAreaCalcForm::BackgroundCheckClick() {
    UpdateOptions();
    SetTableColumns(BackgroundCheck->isChecked());
}

// The table is read according to FUseBackgroundValues, so UpdateOptions must have run first. An
// empty message means there is nothing to report.
void TSpectrumPeakAreaCalcForm::UpdateSourceValues() {
    const std::string message = FData.UpdateSourceValues(*OriginGrid1, FData.FUseBackgroundValues);
    if (!message.empty()) Ui().ShowMessage(message);
}

void TSpectrumPeakAreaCalcForm::SetViewMode(int page) {
    if (page == 1) {
        UpdateOptions();
        // Both flags are cleared on each entry to the graph, before the table is read and drawn,
        // so a state left from an earlier visit doesn't carry over.
        FData.FUseSmoothedValues = false;
        FData.FShowValuesForIntegration = false;
        UpdateSourceValues();
        UpdateGraph();
        return;
    }
    if (FData.FBackgroundValues.empty()) return;
    SetTableColumns(true);
    // Each data row is blanked first, since the new list may be shorter than the one shown before:
    // with 5 values in a table of 11 rows, rows 6 to 10 would otherwise keep old numbers.
    for (std::int32_t row = 1; row < OriginGrid1->RowCount(); ++row) OriginGrid1->SetCell(2, row, " ");
    for (std::size_t i = 0; i < FData.FBackgroundValues.size(); ++i)
        OriginGrid1->SetCell(2, static_cast<std::int32_t>(i) + 1, FloatToStr(FData.FBackgroundValues[i]));
}

// Empties and refills all four series from FData, so it can be called after any change. The source
// curve goes to the black Series2 and the background to the red Series1. Changed comes last, once
// the series are complete.
void TSpectrumPeakAreaCalcForm::UpdateGraph() {
    Series1->Clear();
    Series2->Clear();
    const TPeakCurve source = FData.SourceCurve();
    for (std::size_t i = 0; i < source.x.size(); ++i) Series2->Add(source.x[i], source.y[i]);
    const TPeakCurve background = FData.BackgroundCurve();
    for (std::size_t i = 0; i < background.x.size(); ++i) Series1->Add(background.x[i], background.y[i]);
    Series3->Clear();
    Series4->Clear();
    for (const TPeakAnchor& a : FData.FirstAnchorSeries()) Series3->Add(a.x, a.y);
    for (const TPeakAnchor& a : FData.SecondAnchorSeries()) Series4->Add(a.x, a.y);
    Chart1->Changed();
}

// ---------------------------------------------------------------------------------
// Buttons

void TSpectrumPeakAreaCalcForm::PasteClick() {
    // The first click pastes; another within three seconds opens the Graph page instead, which
    // reads the table through SetViewMode. After a paste at tick 10000, a click at 12500 switches
    // the page and one at 13000 pastes again. The unsigned difference also holds when the tick
    // counter wraps: from 4294966296 to 1000 gives 2000. FPasted keeps the initial zero time from
    // counting as a paste.
    const std::uint32_t now = GetTickCount();
    if (FPasted && now - FLastClickTime < 3000) {
        PageControl1->setCurrentIndex(1);
        return;
    }
    OriginGrid1->PasteFromClipboardAdjustingRowCount();
    FLastClickTime = now;
    FPasted = true;
}

// When FData can't make the line it returns false and the window stays as it is. Otherwise the box
// is ticked and the third column added, so that the next reading of the table includes the
// background.
void TSpectrumPeakAreaCalcForm::DrawTwoPointBackground() {
    if (!FData.DrawTwoPointBackground()) return;
    BackgroundCheck->setChecked(true);
    SetTableColumns(true);
    UpdateGraph();
}

void TSpectrumPeakAreaCalcForm::DrawFourPointBackground() {
    if (!FData.DrawFourPointBackground()) return;
    BackgroundCheck->setChecked(true);
    SetTableColumns(true);
    UpdateGraph();
}

void TSpectrumPeakAreaCalcForm::StartPicking(std::int32_t type) {
    // The other group's edits are emptied.
    const bool line = type < 2;
    // Picking for the line (type 0 or 1) empties edits 2 to 5; picking for the cubic (2 to 5)
    // empties 0 and 1. These bounds must match the offsets given to the groups in BuildGraphPage.
    for (std::size_t i = line ? 2 : 0; i < (line ? 6u : 2u); ++i)
        for (QLineEdit* e : AnchorEdits[i]) e->clear();
    FAnchorPointPickingMode = true;
    FAnchorPointType = type;
    setWindowTitle(QStringLiteral("Click on the chart to pick the point"));
}

void TSpectrumPeakAreaCalcForm::ChartMouseUp(Qt::MouseButton button, QPoint pos) {
    if (FAnchorPointPickingMode && button == Qt::LeftButton) {
        const auto i = static_cast<std::size_t>(FAnchorPointType);
        // The pixel is turned into axis values and written to the edits first, because
        // UpdateOptions reads the anchors from there; only then can UpdateGraph show the new
        // point.
        AnchorEdits[i][0]->setText(Q(FloatToStr(Chart1->HorizValueAt(pos.x()))));
        AnchorEdits[i][1]->setText(Q(FloatToStr(Chart1->VertValueAt(pos.y()))));
        UpdateOptions();
        UpdateGraph();
        SetStandCaption();
    }
    // Cleared on any release, so one press of a pick button gives at most one point.
    FAnchorPointPickingMode = false;
}

void TSpectrumPeakAreaCalcForm::CalculateArea() {
    // Nothing without a background as long as the curve.
    const std::optional<double> area = FData.CalculateArea(SmoothingCheck->isChecked());
    if (!area) return;
    AreaEdit->setText(Q(FloatToStr(*area)));
    UpdateGraph();
}

TSpectrumPeakAreaCalcForm& SpectrumPeakAreaCalcForm() {
    // QPointer becomes null by itself if the window is deleted, so no dangling pointer stays
    // behind between calls.
    static QPointer<TSpectrumPeakAreaCalcForm> form;
    return LongLivedWindow(form);
}

}  // namespace qm
