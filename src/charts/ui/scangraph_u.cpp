// The graph window: entries, the drawing routine, the recount and the table.
#include "charts/ui/scangraph_u.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>

#include "app/ui/Form.h"
#include "charts/tmpfuncs_u.h"
#include "charts/ui/OriginGrid_u.h"
#include "charts/ui/chartdialogs_u.h"
#include "charts/ui/chartstyle_u.h"
#include "current/SceneGeneration.h"
#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/ui/FirstSimpleFuncs_u.h"
#include "platform/ui/chart_view.h"
#include "platform/ui_services.h"
#include "results/resultdata_job.h"
#include "results/resultdata_store.h"
#include "styles/ui/longlived_windows.h"

namespace qm {

namespace {

// Gathers points for one x/y line and shows them as a chart beside a two-column table, with an
// optional energy recount. Job entries obtain a TScanGraphEntry from a gather function and pass it
// through ShowEntry to DrawPoints, which loads the points into FTable. FTable is the shared state:
// the controls write the recount choice or factors into it, and UpdateChart then rebuilds table
// and series from it. Source values stay unrecounted there, so a change of unit starts from the
// original numbers. Rescale has to follow UpdateChart, because it fits the axes to the series as
// just filled.
QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TScanGraphForm::TScanGraphForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    // Changing window flags hides a widget that is already visible, so this is done here, before
    // the first show.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    BuildControls();
    resize(1000, 650);
    AlignResizeForm(*this, 0.9, 600);
}

TScanGraphForm::~TScanGraphForm() = default;

// Builds the chart side and the table side, then connects the signals. The connects come last
// because they need the controls that the two base-class builders and this method create.
void TScanGraphForm::BuildControls() {
    auto* main = new QHBoxLayout(this);
    auto* left = new QVBoxLayout();
    Chart1 = new TChartView(this);
    Chart1->setObjectName("Chart1");
    TChart& c = Chart1->Chart();
    c.Color = clWhite;
    c.Legend.Visible = false;
    c.Title.Visible = false;
    for (TChartAxis* a : {&c.LeftAxis, &c.BottomAxis, &c.TopAxis, &c.RightAxis}) a->Grid.Visible = false;
    c.LeftAxis.AxisValuesFormat = "#,##0.#####";
    Series1 = &c.AddSeries<TLineSeries>();
    Series1->SeriesColor = clBlack;
    Series1->Pointer.Visible = true;
    Series1->Pointer.Style = TSeriesPointerStyle::psCircle;
    Series1->Pointer.HorizSize = 2;
    Series1->Pointer.VertSize = 2;
    Series1->ValueFormat = "#,##0.000";
    // No sorting by x: the line joins points in the order they were added. A parameter that goes
    // 1.0, 1.2, 1.1 along a run is drawn going back instead of being rearranged.
    Series1->XOrder = TChartValueOrder::loNone;
    left->addWidget(Chart1, 1);
    BuildChartButtonBar(this, left, Chart1, {TAxisKind::Bottom, TAxisKind::Left});
    main->addLayout(left, 1);

    auto* right = new QVBoxLayout();
    BuildRecountControls(this, right, QStringLiteral("1.0"), QStringLiteral("1.0"));
    auto* copybar = new QHBoxLayout();
    Button2 = new QPushButton(QStringLiteral("Copy text"), this);
    Button4 = new QPushButton(QStringLiteral("Copy"), this);
    copybar->addWidget(Button2);
    copybar->addWidget(Button4);
    right->addLayout(copybar);
    StringGrid1 = new TOriginGrid(this);
    StringGrid1->setObjectName("StringGrid1");
    // Two columns, x and y, under one fixed heading row; UpdateChart later sets the row count to
    // the number of points plus one.
    StringGrid1->SetColCount(2);
    StringGrid1->SetRowCount(2);
    StringGrid1->SetFixedCols(0);
    StringGrid1->SetFixedRows(1);
    StringGrid1->SetDefaultColWidth(170);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    right->addWidget(StringGrid1, 1);
    auto* closebar = new QHBoxLayout();
    Button3 = new QPushButton(QStringLiteral("Close"), this);
    closebar->addStretch();
    closebar->addWidget(Button3);
    right->addLayout(closebar);
    auto* panel = new QWidget(this);
    panel->setLayout(right);
    panel->setFixedWidth(380);
    main->addWidget(panel);

    // clicked and activated fire on user action, not on setChecked or setCurrentIndex. DrawPoints
    // can therefore set both controls from FTable without starting a recount halfway through its
    // own work.
    connect(RecountECheck, &QCheckBox::clicked, this, [this] { RecountECheckClick(); });
    connect(StandERecountTypeCombo, &QComboBox::activated, this, [this](int index) { RecountTypeChanged(index); });
    connect(SetScaleCoefButton, &QPushButton::clicked, this, [this] { SetTypedFactors(); });
    connect(Button2, &QPushButton::clicked, this, [this] { CopyText(); });
    connect(Button4, &QPushButton::clicked, this, [this] { CopyText(); });
    connect(StyleButton, &QPushButton::clicked, this, [this] { ShowStyleEditor(); });
    // Hiding keeps the window and its contents, so the next entry reuses the same controls.
    connect(Button3, &QPushButton::clicked, this, [this] { hide(); });
    connect(Chart1, &TChartView::mouseMoved, this, [this](QPoint pos) { ShowPointerPosition(pos); });
    WatchRecountEnabled();
}

// ---------------------------------------------------------------------------------
// Entries

void TScanGraphForm::ShowJobEntry(std::int32_t jobnum,
                                  const std::function<std::optional<TScanGraphEntry>(TJobData&)>& gather,
                                  bool molchanged) {
    // Both early returns come before any state is changed, so an unknown job or an entry that
    // doesn't fit leaves fJobNum, the table and the chart as they were.
    TJobData* job = ResultData.JobPtr(jobnum);
    if (!job) return;
    const std::optional<TScanGraphEntry> e = gather(*job);
    if (!e) return;
    fJobNum = jobnum;
    if (molchanged) {
        // The current molecule now holds the part's last step.
        GenerateScene();
        // The scene is regenerated before the redraw is ordered, so that the drawing uses the new
        // geometry. MainForm may be null, in which case only the scene is updated.
        if (MainForm != nullptr) MainForm->OrderDrawing(false);
    }
    ShowEntry(*e);
}

void TScanGraphForm::ViewScanGraph(std::int32_t jobnum, std::int32_t graphtype) {
    ShowJobEntry(jobnum, [&](TJobData& job) { return ScanGraphEntry(job, graphtype); });
}

void TScanGraphForm::ViewScanParamFromStepGraph(std::int32_t jobnum, const TVariInfo& paramvari) {
    ShowJobEntry(jobnum, [&](TJobData& job) { return ScanParamFromStepGraphEntry(job, paramvari); });
}

void TScanGraphForm::ViewScanFromParamGraph(std::int32_t jobnum, const TVariInfo& paramvari) {
    ShowJobEntry(jobnum, [&](TJobData& job) { return ScanFromParamGraphEntry(job, paramvari); });
}

void TScanGraphForm::ViewOptGraph(std::int32_t jobnum, std::int32_t scannum, std::int32_t graphtype) {
    ShowJobEntry(jobnum, [&](TJobData& job) { return OptGraphEntry(job, scannum, graphtype); });
}

// Works from the caller's geometry instead of looking up the job, so jobnum is only remembered and
// not checked against ResultData.
void TScanGraphForm::ViewSCFConvergenceGraph(std::int32_t jobnum, const TStepGeometry* geometry) {
    if (!geometry) return;
    const std::optional<TScanGraphEntry> e = SCFConvergenceGraphEntry(*geometry);
    if (!e) return;
    fJobNum = jobnum;
    ShowEntry(*e);
}

void TScanGraphForm::ViewBOMDGraph(std::int32_t jobnum, std::int32_t scannum, std::int32_t graphtype) {
    ShowJobEntry(jobnum, [&](TJobData& job) { return BOMDGraphEntry(job, scannum, graphtype); });
}

void TScanGraphForm::ViewBOMD1GeomParamGraph(std::int32_t jobnum, std::int32_t scannum, const TVariInfo& vari) {
    // The final true reports that gathering moved the current molecule, which makes ShowJobEntry
    // regenerate the scene.
    ShowJobEntry(jobnum, [&](TJobData& job) { return BOMD1GeomParamGraphEntry(job, scannum, vari); }, true);
}

void TScanGraphForm::ViewBOMD2GeomParamGraph(std::int32_t jobnum, std::int32_t scannum, const TVariInfo& vari1,
                                             const TVariInfo& vari2) {
    ShowJobEntry(jobnum, [&](TJobData& job) { return BOMD2GeomParamGraphEntry(job, scannum, vari1, vari2); }, true);
}

// Has no job behind it: fJobNum keeps the number of the last job shown.
void TScanGraphForm::ViewCustomDataGraph(const TDoubleArray& xvals, const TDoubleArray& yvals,
                                         const std::string& chartname, const std::string& xname,
                                         const std::string& yname, bool enrecountenabled) {
    ShowEntry(CustomDataGraphEntry(std::vector<double>(xvals.begin(), xvals.end()),
                                   std::vector<double>(yvals.begin(), yvals.end()), chartname, xname, yname,
                                   enrecountenabled));
}

void TScanGraphForm::ViewCustomGraph(const TDoubleArray& XValues, const TDoubleArray& YValues,
                                     const TBoolArray& hasyvalues, const std::string& chartname,
                                     const std::string& xname, const std::string& yname, std::int32_t recounttype) {
    TScanGraphEntry e;
    for (std::int32_t i = 0; i < XValues.Count(); ++i) {
        // A y counts only if both arrays reach this index and the flag is true. With 3 x values, 2
        // y values and 3 true flags, the third point is kept with its x but marked as having no y.
        const bool hasy = i < YValues.Count() && i < hasyvalues.Count() && hasyvalues[i];
        e.points.push_back({true, hasy, XValues[i], hasy ? YValues[i] : 0});
    }
    e.chartname = chartname;
    e.xname = xname;
    e.yname = yname;
    e.recounttype = recounttype;
    ShowEntry(e);
}

// Goes straight to DrawPoints, so unlike the other overload it neither shows nor raises the
// window.
void TScanGraphForm::ViewCustomGraph(const TDoubleArray& XValues, const TDoubleArray& YValues,
                                     const TIntArray& falsex, const TIntArray& falsey, const std::string& chartname,
                                     const std::string& xname, const std::string& yname, std::int32_t recounttype) {
    std::vector<TScanGraphPoint> points;
    for (std::int32_t i = 0; i < XValues.Count(); ++i) {
        // The flags work the other way round from hasyvalues: an index beyond the end of falsex or
        // falsey means present, and only the value 1 means missing. An empty falsex thus marks
        // every x as present.
        const bool hasx = !(i < falsex.Count() && falsex[i] == 1);
        const bool hasy = i < YValues.Count() && !(i < falsey.Count() && falsey[i] == 1);
        points.push_back({hasx, hasy, XValues[i], hasy ? YValues[i] : 0});
    }
    DrawPoints(std::move(points), chartname, xname, yname, recounttype);
}

// The order matters. The style goes on first, so titles set by DrawPoints replace any it brings;
// the recount controls are switched after DrawPoints, which sets the check box itself.
void TScanGraphForm::ShowEntry(const TScanGraphEntry& e) {
    if (e.loadstyle && FChartPrefs.LoadFromFile(ChartStyleLoadPath(cScanGraphStyle)))
        FChartPrefs.UpdateChart(Chart1->Chart());
    DrawPoints(e.points, e.chartname, e.xname, e.yname, e.recounttype);
    if (e.recountcomps != TRecountComps::Keep) EnableRecountEComps(e.recountcomps == TRecountComps::Enable);
    // Switching the recount controls can rewrite the y heading through UpdateRecountFactors, so an
    // entry that wants its own name kept sets it again last.
    if (e.ynameafter) SetYHeading(e.yname);
    ShowToFront();
}

void TScanGraphForm::ShowToFront() {
    show();
    // show() leaves a minimized window minimized, hence the explicit restore before raising and
    // activating it.
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
}

// ---------------------------------------------------------------------------------
// The drawing routine and the recount

void TScanGraphForm::DrawPoints(std::vector<TScanGraphPoint> points, const std::string& chartname,
                                const std::string& xname, const std::string& yname, std::int32_t recounttype) {
    Series1->Clear();
    Chart1->Chart().Title.Text = {chartname};
    // The table decides the recount state from recounttype; the lines below copy its result to the
    // controls, so they must follow this call.
    FTable.Draw(std::move(points), xname, yname, recounttype);
    RecountECheck->setChecked(FTable.FRecountE);
    StandERecountTypeCombo->setCurrentIndex(FTable.FRecountIndex);
    UpdateRecountFactors();
    WatchRecountEnabled();
    UpdateChart();
    setWindowTitle(Q(chartname));
    Series1->Title = yname;
    FTable.FXName = xname;
    StringGrid1->SetCell(0, 0, xname);
    Chart1->Chart().BottomAxis.Title.Caption = xname;
    // Comes after UpdateRecountFactors, which also sets the heading, so the passed yname is the
    // one that remains.
    SetYHeading(yname);
    Rescale();
}

// Keeps the three places that hold the y name in step: the table state, the grid's heading cell
// and the left axis title.
void TScanGraphForm::SetYHeading(const std::string& heading) {
    FTable.FYHeading = heading;
    StringGrid1->SetCell(1, 0, heading);
    Chart1->Chart().LeftAxis.Title.Caption = heading;
    Chart1->Changed();
}

void TScanGraphForm::UpdateRecountFactors() {
    // The edits are rewritten only when the table reports new factors; otherwise the typed text
    // stays. The heading is refreshed in both cases.
    if (FTable.UpdateRecountFactors()) {
        MultECoefEdit->setText(Q(FloatToStr(FTable.FMultE)));
        SubstrECoefEdit->setText(Q(FloatToStr(FTable.FSubstrE)));
    }
    SetYHeading(FTable.FYHeading);
}

void TScanGraphForm::UpdateChart() {
    const auto rows = FTable.TableRows();
    // One row more than the data for the heading, so data row i goes to grid row i + 1: 5 points
    // need 6 rows.
    StringGrid1->SetRowCount(static_cast<std::int32_t>(rows.size()) + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        StringGrid1->SetCell(0, static_cast<std::int32_t>(i) + 1, rows[i][0]);
        StringGrid1->SetCell(1, static_cast<std::int32_t>(i) + 1, rows[i][1]);
    }
    Series1->Clear();
    // Incomplete points are skipped here, so an index in the series can differ from the point's
    // place in FSourceValues.
    for (const TScanGraphPoint& p : FTable.FSourceValues)
        if (p.Complete()) Series1->Add(p.xval, FTable.ShownValue(p.yval));
    Chart1->Changed();
}

void TScanGraphForm::Rescale() {
    ScaleChart(Chart1->Chart(), *Series1, 0.05, 0.05, 0.05, 0.05);
    Chart1->Changed();
}

void TScanGraphForm::WatchRecountEnabled() {
    // A box can be ticked yet disabled, so both conditions are tested before the factor controls
    // are enabled.
    EnableRecountFactors(RecountECheck->isChecked() && RecountECheck->isEnabled());
}

void TScanGraphForm::EnableRecountEComps(bool enable) {
    FTable.FRecountCompsEnabled = enable;
    RecountECheck->setEnabled(enable);
    // setChecked doesn't emit clicked, so the handler is called by hand to carry the new state
    // into FTable and redraw. If the box already matches, the current factors are left alone.
    if (RecountECheck->isChecked() != enable) {
        RecountECheck->setChecked(enable);
        RecountECheckClick();
    }
    WatchRecountEnabled();
}

// The factors are updated before the chart because UpdateChart plots values computed with them.
void TScanGraphForm::RecountECheckClick() {
    FTable.FRecountE = RecountECheck->isChecked();
    UpdateRecountFactors();
    UpdateChart();
    Rescale();
    WatchRecountEnabled();
}

void TScanGraphForm::RecountTypeChanged(int index) {
    FTable.FRecountIndex = index;
    UpdateRecountFactors();
    UpdateChart();
    Rescale();
}

bool TScanGraphForm::SetTypedFactors() {
    try {
        // Both texts are parsed before either factor is stored. With "2" and "abc" the second call
        // throws, and FMultE keeps its old value instead of being changed alone.
        const double mult = StrToFloat(MultECoefEdit->text().toStdString());
        const double substr = StrToFloat(SubstrECoefEdit->text().toStdString());
        FTable.FMultE = mult;
        FTable.FSubstrE = substr;
    } catch (const Exception& e) {
        Ui().ShowError(e.what());
        return false;
    }
    UpdateChart();
    Rescale();
    return true;
}

void TScanGraphForm::CopyText() {
    FStr.clear();
    // FStr gets the data rows without the heading, x and y separated by a tab; the clipboard is
    // filled separately by the grid.
    for (const auto& row : FTable.TableRows()) FStr.push_back(row[0] + "\t" + row[1]);
    StringGrid1->CopyAllToClipboard();
}

void TScanGraphForm::ShowStyleEditor() { ChartStyleForm().EditOneLineChart(Chart1, {}, cScanGraphStyle); }

void TScanGraphForm::ShowPointerPosition(QPoint pos) {
    char buf[160];
    // snprintf cuts off text that doesn't fit, so very large axis values cannot overrun the
    // buffer.
    std::snprintf(buf, sizeof buf, "(%.3f ; %.8f)", Chart1->HorizValueAt(pos.x()), Chart1->VertValueAt(pos.y()));
    std::string text = buf;
    const std::int32_t index = Chart1->Chart().Clicked(*Series1, QPointF(pos));
    if (index >= 0) {
        // The point is looked up by its x because the series leaves out incomplete points. If the
        // second of three points is incomplete, series index 1 is the third point.
        const std::int32_t n = FTable.PointNumberAt(Series1->XValue(index));
        if (n > 0) text += "  [Point " + std::to_string(n) + "]";
    }
    PosLabel->setText(Q(text));
}

TScanGraphForm& ScanGraphForm() {
    // A QPointer becomes null when its window is destroyed, so the static never holds a dangling
    // pointer.
    static QPointer<TScanGraphForm> form;
    return LongLivedWindow(form);
}

}  // namespace qm
