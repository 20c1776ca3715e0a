// The two-parameter scan map window.
#include "charts/ui/scan2dgraph_u.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "charts/scangraph_data.h"
#include "charts/ui/OriginGrid_u.h"
#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/ui/FirstSimpleFuncs_u.h"
#include "platform/chart.h"
#include "platform/help_pages.h"
#include "platform/ui_services.h"
#include "results/resultdata_job.h"
#include "results/resultdata_store.h"
#include "styles/ui/longlived_windows.h"

namespace qm {

namespace {

// Shows a two-parameter scan as a coloured map with isolines, a value table and an energy recount.
// FData holds the pixel mapping, the colour range, the isoline settings and the bitmap, and both
// TScan2dPicture and the form work on it. A user action that alters the map changes FData,
// refreshes the controls that show it, and ends in the form's Redraw, which renders the bitmap and
// asks the picture to repaint. FUpdatingControls stops scroll bars that are being filled by code
// from writing back into FData.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QLineEdit* e) { return e->text().toStdString(); }

// The strips that hold the axis titles.
constexpr int kTitleStripLeft = 28;
constexpr int kTitleStripBottom = 24;

}  // namespace

TScan2dPicture::TScan2dPicture(TScan2dGraphForm& form, QWidget* parent) : QWidget(parent), FForm(form) {
    // Without tracking, Qt sends move events only while a button is down, and the X1, X2 and En
    // read-out would not follow the pointer.
    setMouseTracking(true);
    setMinimumSize(200, 150);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// The raster is the widget without the title strips: 628 by 424 gives 600 by 400. The lower limit
// of 1 keeps a very small widget from giving a zero or negative size.
QSize TScan2dPicture::RasterSize() const {
    return {std::max(width() - kTitleStripLeft, 1), std::max(height() - kTitleStripBottom, 1)};
}

// Shifts widget coordinates to raster ones: widget (128, 50) is raster (100, 50). Over the left
// strip x is negative. Only x shifts, since the raster starts at the top edge.
QPoint TScan2dPicture::RasterPos(const QMouseEvent* e) const {
    return e->position().toPoint() - QPoint(kTitleStripLeft, 0);
}

void TScan2dPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const QSize r = RasterSize();
    const TScan2dGraphData& d = FForm.FData;
    if (d.FHasData && d.FBitmap.GetWidth() > 0) p.drawImage(kTitleStripLeft, 0, d.FBitmap.Image());
    else p.fillRect(QRect(QPoint(kTitleStripLeft, 0), r), Qt::white);
    p.setPen(Qt::black);
    p.setFont(ChartQFont(TFont{}));
    p.drawText(QRect(kTitleStripLeft, r.height(), r.width(), kTitleStripBottom), Qt::AlignCenter, Q(d.FX1Name));
    p.save();
    // Moves the origin down to the raster's bottom edge and turns the axes, so the text runs
    // upwards; the rectangle is therefore as wide as the raster is high. restore() undoes this
    // before the selection frame is drawn.
    p.translate(0, r.height());
    p.rotate(-90);
    p.drawText(QRect(0, 0, r.height(), kTitleStripLeft), Qt::AlignCenter, Q(d.FX2Name));
    p.restore();
    if (FMouseRegionChoosing) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        // The stored corners are raster positions, so they are shifted back by the strip width.
        // normalized() handles drags to the left or upwards, which give negative sizes.
        p.drawRect(QRect(QPoint(FLastMouseX, FLastMouseY), FCurrentMouse).normalized().translated(kTitleStripLeft, 0));
    }
}

// A new size fits the whole map again, so a zoom or shift made before does not survive resizing.
void TScan2dPicture::resizeEvent(QResizeEvent*) {
    if (!FForm.FData.FHasData) return;
    FForm.FitAll();
}

// FLastMouseX and FLastMouseY are the fixed corner of a left-button selection but the previous
// position during a right-button shift. FCurrentMouse starts at the same point, so the selection
// begins empty.
void TScan2dPicture::mousePressEvent(QMouseEvent* e) {
    const QPoint pos = RasterPos(e);
    if (e->button() == Qt::LeftButton) FMouseRegionChoosing = true;
    else if (e->button() == Qt::RightButton) FImageMouseScrolling = true;
    FLastMouseX = pos.x();
    FLastMouseY = pos.y();
    FCurrentMouse = pos;
}

void TScan2dPicture::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = RasterPos(e);
    TScan2dGraphData& d = FForm.FData;
    if (FImageMouseScrolling) {
        // Each move adds only the distance since the last one: from 100 to 110 adds 10 to Addx1.
        // The position is then stored, or the next move would count those pixels twice.
        d.FParamToPixelRecountData.Addx1 += pos.x() - FLastMouseX;
        d.FParamToPixelRecountData.Addx2 += pos.y() - FLastMouseY;
        FLastMouseX = pos.x();
        FLastMouseY = pos.y();
        FForm.Redraw();
    } else if (FMouseRegionChoosing) {
        FCurrentMouse = pos;
        FForm.Redraw();
    } else {
        FForm.ShowPointerPosition(pos);
    }
}

void TScan2dPicture::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint pos = RasterPos(e);
    const bool choosing = FMouseRegionChoosing;
    // Cleared before the return and before Redraw, so the repaint that follows no longer draws the
    // selection frame.
    FMouseRegionChoosing = false;
    FImageMouseScrolling = false;
    if (!choosing) return;
    TScan2dGraphData& d = FForm.FData;
    // A plain click, or a drag that ends in the same column or row, would give a range of zero
    // width, so it leaves the mapping alone.
    if (d.FHasData && pos.x() != FLastMouseX && pos.y() != FLastMouseY) {
        // The direction picks the action: pressed at x 100 and released at 300, the map zooms to
        // the frame; released at 40, it goes back to the full fit.
        if (pos.x() > FLastMouseX) {
            TParamToPixelRecountData& m = d.FParamToPixelRecountData;
            const QSize r = RasterSize();
            const int c1 = std::min(pos.x(), FLastMouseX), c2 = std::max(pos.x(), FLastMouseX);
            const int r1 = std::min(pos.y(), FLastMouseY), r2 = std::max(pos.y(), FLastMouseY);
            // All four edges are converted with the current mapping before the calls below replace
            // it.
            const double x1a = m.GetParamX1(c1), x1b = m.GetParamX1(c2);
            const double x2a = m.GetParamX2(r1), x2b = m.GetParamX2(r2);
            m.SetCoordRecountForBestFitX1(x1a, x1b, r.width());
            m.SetCoordRecountForBestFitX2(x2a, x2b, r.height());
        } else {
            d.FitAxes(RasterSize().width(), RasterSize().height());
        }
    }
    FForm.Redraw();
}

TScan2dGraphForm::TScan2dGraphForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    BuildControls();
    resize(1100, 700);
    AlignForm(*this);
}

TScan2dGraphForm::~TScan2dGraphForm() = default;

// The connections come after the ranges are set, so a bar that moves from 0 to its minimum of 1
// here runs no handler. The closing calls bring texts, bars and enabled states in line with the
// initial FData.
void TScan2dGraphForm::BuildControls() {
    auto* main = new QHBoxLayout(this);
    auto* left = new QVBoxLayout();
    Image1 = new TScan2dPicture(*this, this);
    Image1->setObjectName("Image1");
    left->addWidget(Image1, 1);
    // The colour range under the picture.
    auto* colours = new QGridLayout();
    MinValEdit = new QLineEdit(this);
    MaxValEdit = new QLineEdit(this);
    ColorBar = new QLabel(this);
    ColorBar->setFixedHeight(16);
    ColorBar->setMinimumWidth(200);
    ColBegScroll = new QScrollBar(Qt::Horizontal, this);
    ColBegScroll->setRange(0, cScanMapScrollMax);
    ColWidthScroll = new QScrollBar(Qt::Horizontal, this);
    // The width starts at 1, not 0, so the bar cannot ask for a colour range at position zero; the
    // isoline step bar does the same.
    ColWidthScroll->setRange(1, cScanMapScrollMax);
    colours->addWidget(new QLabel(QStringLiteral("Min value"), this), 0, 0);
    colours->addWidget(MinValEdit, 0, 1);
    colours->addWidget(ColorBar, 0, 2);
    colours->addWidget(new QLabel(QStringLiteral("Max value"), this), 0, 3);
    colours->addWidget(MaxValEdit, 0, 4);
    colours->addWidget(ColBegScroll, 1, 0, 1, 2);
    colours->addWidget(ColWidthScroll, 1, 3, 1, 2);
    colours->setColumnStretch(2, 1);
    left->addLayout(colours);
    auto* picbar = new QHBoxLayout();
    FitButton = new QToolButton(this);
    FitButton->setText(QStringLiteral("Fit"));
    FitButton->setToolTip(QStringLiteral("Show the whole map"));
    ZoomInButton = new QToolButton(this);
    ZoomInButton->setText(QStringLiteral("+"));
    ZoomInButton->setToolTip(QStringLiteral("Zoom in"));
    ZoomOutButton = new QToolButton(this);
    ZoomOutButton->setText(QStringLiteral("-"));
    ZoomOutButton->setToolTip(QStringLiteral("Zoom out"));
    CopyPictureButton = new QPushButton(QStringLiteral("Copy picture"), this);
    X1Label = new QLabel(QStringLiteral("X1:"), this);
    X2Label = new QLabel(QStringLiteral("X2:"), this);
    EnLabel = new QLabel(QStringLiteral("En:"), this);
    for (QWidget* w : std::initializer_list<QWidget*>{FitButton, ZoomInButton, ZoomOutButton, CopyPictureButton})
        picbar->addWidget(w);
    for (QLabel* l : {X1Label, X2Label, EnLabel}) {
        l->setMinimumWidth(140);
        picbar->addWidget(l);
    }
    picbar->addStretch();
    left->addLayout(picbar);
    main->addLayout(left, 1);

    auto* right = new QVBoxLayout();
    OriginGrid1 = new TOriginGrid(this);
    OriginGrid1->SetColCount(3);
    OriginGrid1->SetRowCount(2);
    OriginGrid1->SetFixedCols(0);
    OriginGrid1->SetFixedRows(1);
    OriginGrid1->SetDefaultColWidth(90);
    OriginGrid1->SetColWidth(2, 130);
    right->addWidget(OriginGrid1, 1);
    CopyButton = new QPushButton(QStringLiteral("Copy"), this);
    right->addWidget(CopyButton);
    BuildRecountControls(this, right, QStringLiteral("0"), QStringLiteral("1"));
    auto* iso = new QGroupBox(QStringLiteral("Isolines"), this);
    auto* il = new QGridLayout(iso);
    ShowIsoLinesCheck = new QCheckBox(QStringLiteral("Show isolines"), iso);
    ShowIsoLinesCheck->setChecked(true);
    IsoLinesBegEdit = new QLineEdit(iso);
    IsoLinesStepEdit = new QLineEdit(iso);
    IsoLinesBegScroll = new QScrollBar(Qt::Horizontal, iso);
    IsoLinesBegScroll->setRange(0, cScanMapScrollMax);
    IsoLinesStepScroll = new QScrollBar(Qt::Horizontal, iso);
    IsoLinesStepScroll->setRange(1, cScanMapScrollMax);
    il->addWidget(ShowIsoLinesCheck, 0, 0, 1, 2);
    il->addWidget(new QLabel(QStringLiteral("Contour value"), iso), 1, 0);
    il->addWidget(IsoLinesBegEdit, 1, 1);
    il->addWidget(IsoLinesBegScroll, 2, 0, 1, 2);
    il->addWidget(new QLabel(QStringLiteral("Step"), iso), 3, 0);
    il->addWidget(IsoLinesStepEdit, 3, 1);
    il->addWidget(IsoLinesStepScroll, 4, 0, 1, 2);
    right->addWidget(iso);
    auto* closebar = new QHBoxLayout();
    HelpButton = new QPushButton(QStringLiteral("Help"), this);
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    closebar->addStretch();
    closebar->addWidget(HelpButton);
    closebar->addWidget(CloseButton);
    right->addLayout(closebar);
    auto* panel = new QWidget(this);
    panel->setLayout(right);
    panel->setFixedWidth(350);
    main->addWidget(panel);

    connect(RecountECheck, &QCheckBox::clicked, this, [this] { RecountECheckClick(); });
    // activated reports only choices by the user, so setCurrentIndex in ViewCustomGraph does not
    // start a second recount.
    connect(StandERecountTypeCombo, &QComboBox::activated, this, [this](int index) { RecountTypeChanged(index); });
    connect(SetScaleCoefButton, &QPushButton::clicked, this, [this] { SetTypedFactors(); });
    connect(CopyButton, &QPushButton::clicked, this, [this] { OriginGrid1->CopyAllToClipboard(); });
    connect(ShowIsoLinesCheck, &QCheckBox::clicked, this, [this] { ShowIsoLinesClick(); });
    for (QLineEdit* e : {IsoLinesBegEdit, IsoLinesStepEdit})
        connect(e, &QLineEdit::returnPressed, this, [this] { TypedIsoLines(); });
    for (QLineEdit* e : {MinValEdit, MaxValEdit})
        connect(e, &QLineEdit::returnPressed, this, [this] { TypedColourRange(); });
    auto isobars = [this] {
        // valueChanged also fires when code calls setValue; ShowIsoLineControls raises this flag
        // while it does so.
        if (FUpdatingControls) return;
        FData.SetIsoLines(FData.IsoStartFromPosition(IsoLinesBegScroll->value()),
                          FData.IsoStepFromPosition(IsoLinesStepScroll->value()));
        ShowIsoLineControls();
        Redraw();
    };
    connect(IsoLinesBegScroll, &QScrollBar::valueChanged, this, isobars);
    connect(IsoLinesStepScroll, &QScrollBar::valueChanged, this, isobars);
    auto colourbars = [this] {
        if (FUpdatingControls) return;
        double a = 0, b = 0;
        FData.ColourRangeFromPositions(ColBegScroll->value(), ColWidthScroll->value(), a, b);
        FData.SetColourRange(a, b);
        ShowColourControls();
        Redraw();
    };
    connect(ColBegScroll, &QScrollBar::valueChanged, this, colourbars);
    connect(ColWidthScroll, &QScrollBar::valueChanged, this, colourbars);
    connect(FitButton, &QToolButton::clicked, this, [this] { FitAll(); });
    connect(ZoomInButton, &QToolButton::clicked, this, [this] { Zoom(2); });
    connect(ZoomOutButton, &QToolButton::clicked, this, [this] { Zoom(0.5); });
    connect(CopyPictureButton, &QPushButton::clicked, this, [this] { FData.FBitmap.CopyToClipboard(); });
    connect(HelpButton, &QPushButton::clicked, this, [] { ShowHelpPage("help/3dscan.html"); });
    // Hides instead of destroying, so the same form and its FData are there for the next map.
    connect(CloseButton, &QPushButton::clicked, this, [this] { hide(); });
    WatchRecountEnabled();
    ShowIsoLineControls();
    ShowColourControls();
}

// ---------------------------------------------------------------------------------
// Entries

void TScan2dGraphForm::ViewScanGraph(std::int32_t jobnum, std::int32_t /*graphtype*/) {
    const TJobData* job = ResultData.JobPtr(jobnum);
    // With no job, or no map points below, nothing happens: a window already open keeps its
    // present map.
    if (!job) return;
    std::vector<TSource3dValsElement> vals = ScanMapPoints(*job);
    if (vals.empty()) return;
    ViewCustomGraph(vals, "Scan results", job->FScanParams.FParams[0].ParamName,
                    job->FScanParams.FParams[1].ParamName, "Energy", 2);
}

// FData is filled first, using the raster size, and the recount controls are then set from it, not
// from the arguments. The message comes last, after the window has been shown. If showing the
// window changes the picture's size, resizeEvent fits the map again.
void TScan2dGraphForm::ViewCustomGraph(const std::vector<TSource3dValsElement>& vals, const std::string& graphname,
                                       const std::string& x1name, const std::string& x2name, const std::string& yname,
                                       std::int32_t recounttype) {
    const QSize size = PictureSize();
    const std::string message = FData.ViewCustomGraph(vals, x1name, x2name, yname, recounttype, size.width(), size.height());
    RecountECheck->setChecked(FData.FRecountE);
    StandERecountTypeCombo->setCurrentIndex(FData.FRecountIndex);
    ShowFactors();
    WatchRecountEnabled();
    setWindowTitle(Q(graphname));
    FillTable();
    ShowIsoLineControls();
    ShowColourControls();
    Redraw();
    show();
    raise();
    ReportGridMessage(message);
}

// ---------------------------------------------------------------------------------
// Recount, table and picture

void TScan2dGraphForm::ReportGridMessage(const std::string& message) {
    if (!message.empty()) Ui().ShowMessage(message);
}

void TScan2dGraphForm::ShowFactors() {
    MultECoefEdit->setText(Q(FloatToStr(FData.FMultE)));
    SubstrECoefEdit->setText(Q(FloatToStr(FData.FSubstrE)));
}

// `resetcolours` is true when the recount is switched or the unit changes; the reset comes after
// BuildGrid so that it works with the rebuilt grid. Typed factors pass false and skip the reset.
void TScan2dGraphForm::RefreshAll(bool resetcolours) {
    const QSize size = PictureSize();
    const std::string message = FData.BuildGrid(size.width(), size.height());
    if (resetcolours) FData.ResetColoursAndIsolines();
    FillTable();
    ShowIsoLineControls();
    ShowColourControls();
    Redraw();
    ReportGridMessage(message);
}

void TScan2dGraphForm::RecountECheckClick() {
    FData.FRecountE = RecountECheck->isChecked();
    if (FData.UpdateRecountFactors()) ShowFactors();
    RefreshAll(true);
    WatchRecountEnabled();
}

void TScan2dGraphForm::RecountTypeChanged(int index) {
    FData.FRecountIndex = index;
    if (FData.UpdateRecountFactors()) ShowFactors();
    RefreshAll(true);
}

bool TScan2dGraphForm::SetTypedFactors() {
    try {
        // Both texts are converted before either factor is stored, so "2" with "abc" leaves both
        // old factors in force.
        const double mult = StrToFloat(S(MultECoefEdit));
        const double substr = StrToFloat(S(SubstrECoefEdit));
        FData.FMultE = mult;
        FData.FSubstrE = substr;
    } catch (const Exception& e) {
        Ui().ShowError(e.what());
        return false;
    }
    RefreshAll(false);
    return true;
}

void TScan2dGraphForm::WatchRecountEnabled() {
    EnableRecountFactors(RecountECheck->isChecked());
}

void TScan2dGraphForm::FillTable() {
    const auto rows = FData.TableRows();
    // One more row for the headings: 4 data rows make 5 grid rows, and rows[0] goes to grid row 1.
    OriginGrid1->SetRowCount(static_cast<std::int32_t>(rows.size()) + 1);
    OriginGrid1->ClearCells();
    OriginGrid1->SetCell(0, 0, FData.FX1Name);
    OriginGrid1->SetCell(1, 0, FData.FX2Name);
    OriginGrid1->SetCell(2, 0, FData.FYHeading);
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (int c = 0; c < 3; ++c) OriginGrid1->SetCell(c, static_cast<std::int32_t>(i) + 1, rows[i][static_cast<std::size_t>(c)]);
}

void TScan2dGraphForm::ShowIsoLineControls() {
    // setValue emits valueChanged at once. Without the flag the isobars handler would run and
    // replace the exact start and step with those of whole-number bar positions, so a typed value
    // could be lost.
    FUpdatingControls = true;
    IsoLinesBegEdit->setText(Q(FloatToStr(FData.FIsoLinesBeg)));
    IsoLinesStepEdit->setText(Q(FloatToStr(FData.FIsoLinesStep)));
    IsoLinesBegScroll->setValue(FData.IsoStartPosition());
    IsoLinesStepScroll->setValue(FData.IsoStepPosition());
    // A value range of zero leaves the bars nothing to span.
    IsoLinesBegScroll->setEnabled(FData.FHasData && FData.FIsoLinesPossibleInterval > 0);
    IsoLinesStepScroll->setEnabled(FData.FHasData && FData.FIsoLinesPossibleStepMax > 0);
    FUpdatingControls = false;
}

void TScan2dGraphForm::ShowColourControls() {
    FUpdatingControls = true;
    MinValEdit->setText(Q(FloatToStr(FData.FColRangeMin)));
    MaxValEdit->setText(Q(FloatToStr(FData.FColRangeMax)));
    ColBegScroll->setValue(FData.ColourStartPosition());
    ColWidthScroll->setValue(FData.ColourWidthPosition());
    // Both bars depend on the same interval; when it is zero they are switched off, while the two
    // edits stay enabled.
    ColBegScroll->setEnabled(FData.FHasData && FData.FColEnPossibleInterval > 0);
    ColWidthScroll->setEnabled(FData.FHasData && FData.FColEnPossibleInterval > 0);
    FUpdatingControls = false;
}

void TScan2dGraphForm::ShowIsoLinesClick() {
    FData.FDrawIsoLines = ShowIsoLinesCheck->isChecked();
    Redraw();
}

void TScan2dGraphForm::TypedIsoLines() {
    double start = 0, step = 0;
    // Text that is not a number ends the call quietly, with FData unchanged.
    if (!TryStrToFloat(S(IsoLinesBegEdit), start) || !TryStrToFloat(S(IsoLinesStepEdit), step)) return;
    // The negated test also refuses NaN, for which step <= 0 would be false.
    if (!(step > 0)) {
        Ui().ShowMessage("The isoline step must be greater than zero.");
        return;
    }
    FData.SetIsoLines(start, step);
    ShowIsoLineControls();
    Redraw();
}

void TScan2dGraphForm::TypedColourRange() {
    double a = 0, b = 0;
    if (!TryStrToFloat(S(MinValEdit), a) || !TryStrToFloat(S(MaxValEdit), b)) return;
    FData.SetColourRange(a, b);
    ShowColourControls();
    Redraw();
}

void TScan2dGraphForm::FitAll() {
    const QSize size = PictureSize();
    FData.FitAxes(size.width(), size.height());
    Redraw();
}

// Both axes get the same factor, with the raster's middle as the reference pixel: 300 for a width
// of 600. The factors of the two zoom buttons, 2 and 0.5, multiply back to 1.
void TScan2dGraphForm::Zoom(double k) {
    const QSize size = PictureSize();
    FData.FParamToPixelRecountData.ZoomInPx(k, size.width() / 2.0);
    FData.FParamToPixelRecountData.ZoomInPy(k, size.height() / 2.0);
    Redraw();
}

void TScan2dGraphForm::ShowPointerPosition(QPoint pos) {
    if (!FData.FHasData) return;
    const TParamToPixelRecountData& m = FData.FParamToPixelRecountData;
    X1Label->setText(QStringLiteral("X1: ") + Q(FloatToStr(m.GetParamX1(pos.x()))));
    X2Label->setText(QStringLiteral("X2: ") + Q(FloatToStr(m.GetParamX2(pos.y()))));
    double v = 0;
    // Where ValueAtPixel finds no value the label falls back to a bare "En: ", so no old number is
    // left standing.
    EnLabel->setText(QStringLiteral("En: ") + (FData.ValueAtPixel(pos.x(), pos.y(), v) ? Q(FloatToStr(v)) : QString()));
}

// Fitting, zooming and drawing must all use this same size, or pointer positions would no longer
// match the picture.
QSize TScan2dGraphForm::PictureSize() const { return Image1->RasterSize(); }

void TScan2dGraphForm::Redraw() {
    const QSize size = PictureSize();
    FData.Redraw(size.width(), size.height());
    // A QImage of zero width or height is null and cannot be painted on.
    if (ColorBar->width() > 0 && ColorBar->height() > 0) {
        QImage bar(ColorBar->size(), QImage::Format_RGB32);
        bar.fill(Qt::white);
        QPainter p(&bar);
        FData.FColMapRec.DrawMapOnCanvas(p, bar.width(), bar.height());
        // The painter must be finished before the image it draws on is turned into a pixmap.
        p.end();
        ColorBar->setPixmap(QPixmap::fromImage(bar));
    }
    Image1->update();
}

TScan2dGraphForm& Scan2dGraphForm() {
    // The QPointer becomes null if the window is destroyed, so LongLivedWindow never receives a
    // dangling pointer.
    static QPointer<TScan2dGraphForm> form;
    return LongLivedWindow(form);
}

}  // namespace qm
