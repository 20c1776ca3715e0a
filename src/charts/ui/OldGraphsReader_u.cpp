// The graph digitiser window.
#include "charts/ui/OldGraphsReader_u.h"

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
#include <QVBoxLayout>

#include <cmath>

#include "charts/ui/OriginGrid_u.h"
#include "foundation/BasicHelpers_u.h"
#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "platform/ui_services.h"
#include "styles/ui/longlived_windows.h"

namespace qm {

namespace {

// Turns clicks on a picture of a graph into graph values, in a window around a picture widget that
// only paints a ready bitmap and passes mouse events on. Zoom, offset and calibration live in
// FView; the reference points live in text edits and are copied into FView by UpdateOriginalPoints
// before they are used. A change of view runs in a fixed order: change FView, bring sizes and
// scroll bars in line with UpdateImageSizePos, then repaint with UpdateCurImage. What a left click
// does is held in FImageMouseLeftClickMode, which follows the action list.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QLineEdit* e) { return e->text().toStdString(); }
// Rounds to the nearest integer, with halves going to the even neighbour in the default rounding
// mode: 50.5 gives 50 and 51.5 gives 52.
std::int32_t RoundInt(double v) { return static_cast<std::int32_t>(std::nearbyint(v)); }

// The action list: each item carries its click action.
struct TActionItem {
    const char* text;
    TImageLeftClickActionMode action;
};
// "Nothing" must stay first, because SelectNothing chooses index 0. The other items are found by
// the action stored with them and not by position: "Pick original XY values" is at index 9 with
// the third point in use, but at index 8 when that item is left out.
constexpr TActionItem kActions[] = {
    {"Nothing", imlNope},
    {"Zoom", imlZoom},
    {"Set reference point 1", imlPickPoint1XY},
    {"Set reference point 1 (X only)", imlPickPoint1X},
    {"Set reference point 1 (Y only)", imlPickPoint1Y},
    {"Set reference point 2", imlPickPoint2XY},
    {"Set reference point 2 (X only)", imlPickPoint2X},
    {"Set reference point 2 (Y only)", imlPickPoint2Y},
    {"Set reference point 3", imlPickPoint3},
    {"Pick original XY values", imlExtractAddPoint},
};

}  // namespace

// ---------------------------------------------------------------------------------
// The picture control

TDigitizerPicture::TDigitizerPicture(TOldGraphsReaderForm& form, QWidget* parent) : QWidget(parent), FForm(form) {
    // Without tracking, Qt sends move events only while a button is held, and the current point
    // would not follow a hovering mouse.
    setMouseTracking(true);
    setMinimumSize(200, 150);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TDigitizerPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The bitmap already has the size of the view, so it goes to the corner unscaled. Whatever
    // changes what should be seen has to call UpdateCurImage; a repaint alone shows the old
    // content again.
    p.drawImage(0, 0, FForm.FViewBitmap.Image());
}

void TDigitizerPicture::mousePressEvent(QMouseEvent* event) {
    FForm.ImageMouseDown(event->button(), event->position().toPoint());
}

void TDigitizerPicture::mouseMoveEvent(QMouseEvent* event) { FForm.ImageMouseMove(event->position().toPoint()); }

void TDigitizerPicture::mouseReleaseEvent(QMouseEvent* event) {
    FForm.ImageMouseUp(event->button(), event->position().toPoint());
}

void TDigitizerPicture::resizeEvent(QResizeEvent*) {
    // The sizes come first, since they also resize the view bitmap that UpdateCurImage draws on.
    // The picture is redrawn for the new size here, before the paint that follows.
    FForm.UpdateImageSizePos();
    FForm.UpdateOriginalPoints();
    FForm.UpdateCurImage();
}

// ---------------------------------------------------------------------------------
// The window

TOldGraphsReaderForm::TOldGraphsReaderForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Old graphs data digitizer"));
    // The controls must exist before SetUseThirdPoint, which fills the action list and enables or
    // disables the third group.
    BuildControls();
    SetUseThirdPoint(false);
    resize(1100, 720);
    hfAlignForm();
}

TOldGraphsReaderForm::~TOldGraphsReaderForm() = default;

// Creates the controls, lays them out and connects them. The raw pointers kept in the members are
// owned by their Qt parents, so nothing here is deleted by hand.
void TOldGraphsReaderForm::BuildControls() {
    auto* main = new QHBoxLayout(this);
    auto* left = new QVBoxLayout();
    auto* tools = new QHBoxLayout();
    LoadButton = new QPushButton(QStringLiteral("Load image from file"), this);
    PasteButton = new QPushButton(QStringLiteral("Paste from Clipboard"), this);
    ZoomInButton = new QPushButton(QStringLiteral("+"), this);
    ZoomInButton->setToolTip(QStringLiteral("Zoom in"));
    ZoomOutButton = new QPushButton(QStringLiteral("-"), this);
    ZoomOutButton->setToolTip(QStringLiteral("Zoom out"));
    OriginalSizeButton = new QPushButton(QStringLiteral("1:1"), this);
    OriginalSizeButton->setToolTip(QStringLiteral("Original size"));
    FitSizeButton = new QPushButton(QStringLiteral("Fit"), this);
    FitSizeButton->setToolTip(QStringLiteral("Fit size"));
    for (QPushButton* b : {LoadButton, PasteButton, ZoomInButton, ZoomOutButton, OriginalSizeButton, FitSizeButton})
        tools->addWidget(b);
    tools->addStretch();
    left->addLayout(tools);
    auto* view = new QGridLayout();
    Image1 = new TDigitizerPicture(*this, this);
    Image1->setObjectName("Image1");
    HorzScroll = new QScrollBar(Qt::Horizontal, this);
    VertScroll = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar* bar : {HorzScroll, VertScroll}) {
        bar->setRange(0, cDigitizerScrollMax);
        // The bars start disabled; UpdateScrollRecountVars enables each one when the view needs
        // it.
        bar->setEnabled(false);
    }
    view->addWidget(Image1, 0, 0);
    view->addWidget(VertScroll, 0, 1);
    view->addWidget(HorzScroll, 1, 0);
    left->addLayout(view, 1);
    left->addWidget(new QLabel(QStringLiteral("Right-click the image to scroll"), this));
    main->addLayout(left, 1);

    auto* panel = new QWidget(this);
    auto* right = new QVBoxLayout(panel);
    // Builds one group of four edits and returns the pointers by value. Reference points start
    // with an empty picture position and the given graph values; the current point uses the same
    // layout read-only.
    auto pointGroup = [this](const QString& title, bool readonly, const char* x, const char* y) {
        TReferencePointControls c;
        c.Group = new QGroupBox(title, this);
        auto* g = new QGridLayout(c.Group);
        c.PicX = new QLineEdit(c.Group);
        c.PicY = new QLineEdit(c.Group);
        c.OrigX = new QLineEdit(QString::fromUtf8(x), c.Group);
        c.OrigY = new QLineEdit(QString::fromUtf8(y), c.Group);
        g->addWidget(new QLabel(QStringLiteral("Pick point on graph"), c.Group), 0, 0, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Type graph values here"), c.Group), 0, 2, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Picture X"), c.Group), 1, 0);
        g->addWidget(c.PicX, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("Original X"), c.Group), 1, 2);
        g->addWidget(c.OrigX, 1, 3);
        g->addWidget(new QLabel(QStringLiteral("Picture Y"), c.Group), 2, 0);
        g->addWidget(c.PicY, 2, 1);
        g->addWidget(new QLabel(QStringLiteral("Original Y"), c.Group), 2, 2);
        g->addWidget(c.OrigY, 2, 3);
        for (QLineEdit* e : {c.PicX, c.PicY, c.OrigX, c.OrigY}) e->setReadOnly(readonly);
        return c;
    };
    RefPoints[0] = pointGroup(QStringLiteral("Reference point 1"), false, "0.0", "0.0");
    RefPoints[1] = pointGroup(QStringLiteral("Reference point 2"), false, "1.0", "1.0");
    RefPoints[2] = pointGroup(QStringLiteral("Reference point 3"), false, "1", "0");
    for (const TReferencePointControls& c : RefPoints) right->addWidget(c.Group);
    right->addWidget(new QLabel(QStringLiteral("Type very small or big values as follows: 1.2E-15"), this));
    CurPoint = pointGroup(QStringLiteral("Current point"), true, "", "");
    // Each edit of the current point with a "Copy" that copies its text.
    auto* copies = new QHBoxLayout();
    const QLineEdit* curedits[] = {CurPoint.PicX, CurPoint.PicY, CurPoint.OrigX, CurPoint.OrigY};
    for (std::size_t i = 0; i < 4; ++i) {
        CurPointCopyButtons[i] = new QPushButton(QStringLiteral("Copy"), CurPoint.Group);
        copies->addWidget(CurPointCopyButtons[i]);
        const QLineEdit* e = curedits[i];
        // The lambda captures the edit's pointer by value, because the array it came from ends
        // with this function. The button and the edit share one parent group, so they are
        // destroyed together.
        connect(CurPointCopyButtons[i], &QPushButton::clicked, this, [e] { Ui().SetClipboardText(S(e)); });
    }
    // The cast holds because pointGroup gives every group a grid layout. Rows 0 to 2 are taken by
    // the captions and edits, so the buttons go to row 3 across all four columns.
    static_cast<QGridLayout*>(CurPoint.Group->layout())->addLayout(copies, 3, 0, 1, 4);
    right->addWidget(CurPoint.Group);
    auto* action = new QHBoxLayout();
    ActionCombo = new QComboBox(this);
    action->addWidget(new QLabel(QStringLiteral("Action on left-click:"), this));
    action->addWidget(ActionCombo, 1);
    right->addLayout(action);
    BigCrossesCheck = new QCheckBox(QStringLiteral("Show reference points as big crosses"), this);
    ThirdPointCheck = new QCheckBox(QStringLiteral("Use third reference point (the image is rotated)"), this);
    ThirdPointCheck->setEnabled(false);
    right->addWidget(BigCrossesCheck);
    right->addWidget(ThirdPointCheck);
    PointsGrid = new TOriginGrid(this);
    PointsGrid->setObjectName("PointsGrid");
    PointsGrid->SetColCount(2);
    PointsGrid->SetRowCount(2);
    PointsGrid->SetFixedCols(0);
    PointsGrid->SetFixedRows(1);
    PointsGrid->SetDefaultColWidth(130);
    PointsGrid->SetCell(0, 0, "X");
    PointsGrid->SetCell(1, 0, "Y");
    right->addWidget(PointsGrid, 1);
    auto* gridbar = new QHBoxLayout();
    ClearButton = new QPushButton(QStringLiteral("Clear"), this);
    CopyButton = new QPushButton(QStringLiteral("Copy"), this);
    InterpolateButton = new QPushButton(QStringLiteral("Interpolate"), this);
    InterpolateButton->setEnabled(false);
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    for (QPushButton* b : {ClearButton, CopyButton, InterpolateButton}) gridbar->addWidget(b);
    gridbar->addStretch();
    gridbar->addWidget(CloseButton);
    right->addLayout(gridbar);
    panel->setFixedWidth(400);
    main->addWidget(panel);

    connect(LoadButton, &QPushButton::clicked, this, [this] {
        const std::string name = Ui().AskOpenFileName("Load image from file", "All files (*)");
        // An empty name loads nothing and leaves the current picture as it is.
        if (!name.empty()) LoadImage(name);
    });
    connect(PasteButton, &QPushButton::clicked, this, [this] { PasteImage(); });
    connect(ZoomInButton, &QPushButton::clicked, this, [this] { ZoomIn(); });
    connect(ZoomOutButton, &QPushButton::clicked, this, [this] { ZoomOut(); });
    // SetOriginalSize and SetBestFitSize change the view without repainting, so their callers do
    // it. ZoomIn and ZoomOut repaint by themselves.
    connect(OriginalSizeButton, &QPushButton::clicked, this, [this] {
        SetOriginalSize();
        UpdateCurImage();
    });
    connect(FitSizeButton, &QPushButton::clicked, this, [this] {
        SetBestFitSize();
        UpdateCurImage();
    });
    connect(ActionCombo, &QComboBox::currentIndexChanged, this, [this] { UpdateImageMouseClickMode(); });
    connect(BigCrossesCheck, &QCheckBox::clicked, this, [this] { UpdateCurImage(); });
    connect(ThirdPointCheck, &QCheckBox::clicked, this, [this] { SetUseThirdPoint(ThirdPointCheck->isChecked()); });
    // Runs for changes made by the user. AutoUpdateScrollPositions blocks the signal when it sets
    // the bar from the view, so the two do not feed each other.
    connect(HorzScroll, &QScrollBar::valueChanged, this, [this](int v) {
        FView.SetHorizScrollPosition(v);
        UpdateCurImage();
    });
    connect(VertScroll, &QScrollBar::valueChanged, this, [this](int v) {
        FView.SetVertScrollPosition(v);
        UpdateCurImage();
    });
    connect(ClearButton, &QPushButton::clicked, this, [this] {
        PointsGrid->SetRowCount(2);
        PointsGrid->SetFixedRows(1);
        PointsGrid->ClearCells();
        // The green marks are drawn from the table's rows, so the picture has to be redrawn when
        // the table is emptied.
        UpdateCurImage();
    });
    connect(CopyButton, &QPushButton::clicked, this, [this] { PointsGrid->CopyAllToClipboard(); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { close(); });
}

// ---------------------------------------------------------------------------------
// Reference points

std::array<TReferencePointEdits, 3> TOldGraphsReaderForm::EditTexts() const {
    std::array<TReferencePointEdits, 3> e;
    for (std::size_t i = 0; i < 3; ++i)
        e[i] = {S(RefPoints[i].PicX), S(RefPoints[i].PicY), S(RefPoints[i].OrigX), S(RefPoints[i].OrigY)};
    return e;
}

// Writes back the picture coordinates only. The graph values are typed by the user, and a pick on
// the picture leaves them untouched.
void TOldGraphsReaderForm::SetEditTexts(const std::array<TReferencePointEdits, 3>& e) {
    for (std::size_t i = 0; i < 3; ++i) {
        RefPoints[i].PicX->setText(Q(e[i].PicX));
        RefPoints[i].PicY->setText(Q(e[i].PicY));
    }
}

// The edits have no change signal connected, so typed values reach the calibration only through
// this call. Code that depends on the reference points calls it first.
void TOldGraphsReaderForm::UpdateOriginalPoints() { FView.UpdateOriginalPoints(EditTexts()); }

void TOldGraphsReaderForm::SetUseThirdPoint(bool newval) {
    FUseThirdRefPoint = newval;
    RefPoints[2].Group->setEnabled(newval);
    // Clearing and refilling the list would otherwise fire currentIndexChanged for half-built
    // contents. The blocker also covers SelectNothing below, which is why that method updates the
    // click mode itself.
    const QSignalBlocker block(ActionCombo);
    ActionCombo->clear();
    for (const TActionItem& item : kActions)
        if (item.action != imlPickPoint3 || newval) ActionCombo->addItem(QString::fromUtf8(item.text), item.action);
    SelectNothing();
}

void TOldGraphsReaderForm::SelectNothing() {
    ActionCombo->setCurrentIndex(0);
    // Called directly because setCurrentIndex sends no signal when index 0 is already current or
    // when signals are blocked, as in SetUseThirdPoint.
    UpdateImageMouseClickMode();
}

void TOldGraphsReaderForm::UpdateImageMouseClickMode() {
    FImageMouseLeftClickMode = static_cast<TImageLeftClickActionMode>(ActionCombo->currentData().toInt());
}

// Takes view pixels and shows the picture pixel and its graph values. All four edits are cleared
// first, so a point off the picture leaves them empty, and an axis whose value cannot be computed
// stays empty while the other is still shown.
void TOldGraphsReaderForm::ShowCurMousePos(std::int32_t imagex, std::int32_t imagey) {
    UpdateOriginalPoints();
    for (QLineEdit* e : {CurPoint.PicX, CurPoint.PicY, CurPoint.OrigX, CurPoint.OrigY}) e->clear();
    std::int32_t px = 0, py = 0;
    if (!FView.GetOrigImageXY(imagex, imagey, px, py)) return;
    CurPoint.PicX->setText(QString::number(px));
    CurPoint.PicY->setText(QString::number(py));
    double v = 0;
    if (FView.GetOrigGraphX(px, v)) CurPoint.OrigX->setText(Q(FloatToStr(v)));
    if (FView.GetOrigGraphY(py, v)) CurPoint.OrigY->setText(Q(FloatToStr(v)));
}

// ---------------------------------------------------------------------------------
// Picture, view and scroll bars

bool TOldGraphsReaderForm::TakePicture(const std::function<QImage()>& read, bool fit) {
    // The picture is read inside the try block, so a failure in reading or in converting is caught
    // here. FBitmap32 is assigned only after both succeed, which keeps the previous picture and
    // its view when they fail.
    try {
        FBitmap32 = TBitmap32::CreateFromBitmap(read());
    } catch (const Exception& e) {
        Ui().ShowError(e.what());
        return false;
    }
    if (fit)
        SetBestFitSize();
    else
        SetOriginalSize();
    UpdateCurImage();
    return true;
}

bool TOldGraphsReaderForm::LoadImage(const std::string& filename) {
    return TakePicture([&] { return hfCreateAndLoadFromAnyFile(filename); }, false);
}

bool TOldGraphsReaderForm::PasteImage() { return TakePicture([] { return hfCreateAndPasteAnyImageFromClipbiard(); }, true); }

void TOldGraphsReaderForm::SetBestFitSize() {
    // The first call gives FView the current widget and picture sizes, which the fit is computed
    // from; right after a load FView still holds the old picture's. The second brings the scroll
    // bars in line with the new scale.
    UpdateImageSizePos();
    FView.SetBestFitSize();
    UpdateImageSizePos();
}

void TOldGraphsReaderForm::SetOriginalSize() {
    FView.SetOriginalSize();
    UpdateImageSizePos();
}

void TOldGraphsReaderForm::ZoomIn() {
    FView.ZoomAboutCentre(2);
    // Zooming with the buttons also drops the chosen click action, so the next left click neither
    // zooms nor picks a point.
    SelectNothing();
    UpdateImageSizePos();
    UpdateCurImage();
}

void TOldGraphsReaderForm::ZoomOut() {
    FView.ZoomAboutCentre(0.5);
    SelectNothing();
    UpdateImageSizePos();
    UpdateCurImage();
}

// Copies the widget and picture sizes into FView, resizes the view bitmap and refreshes the scroll
// bars. It draws nothing, so UpdateCurImage has to follow.
void TOldGraphsReaderForm::UpdateImageSizePos() {
    // A widget of zero width or height still gets a one-pixel view. UpdateCurImage compares with
    // the same limit; if the two differed, a collapsed widget would look resized at every redraw.
    FView.FViewWidth = std::max(1, Image1->width());
    FView.FViewHeight = std::max(1, Image1->height());
    // Before the first load there is no bitmap, and the picture counts as 0 by 0.
    FView.FPictureWidth = FBitmap32 ? FBitmap32->GetWidth() : 0;
    FView.FPictureHeight = FBitmap32 ? FBitmap32->GetHeight() : 0;
    FViewBitmap.SetSize(FView.FViewWidth, FView.FViewHeight);
    UpdateScrollRecountVars();
    AutoUpdateScrollPositions();
}

void TOldGraphsReaderForm::UpdateScrollRecountVars() {
    FView.UpdateScrollRecountVars();
    HorzScroll->setEnabled(FView.FScrollRecount.UseXScroll);
    VertScroll->setEnabled(FView.FScrollRecount.UseYScroll);
}

void TOldGraphsReaderForm::AutoUpdateScrollPositions() {
    // Setting a bar's value would otherwise call SetHorizScrollPosition or SetVertScrollPosition
    // and move the view to the bar's whole-number position, shifting a picture that is being
    // dragged.
    const QSignalBlocker bh(HorzScroll);
    const QSignalBlocker bv(VertScroll);
    HorzScroll->setValue(FView.HorizScrollPosition());
    VertScroll->setValue(FView.VertScrollPosition());
}

// Redraws the view bitmap from scratch in layers: picture, zoom rectangle, reference crosses, then
// the table's points. Later layers cover earlier ones. It works without a picture too, and ends by
// asking the widget to repaint.
void TOldGraphsReaderForm::UpdateCurImage() {
    if (FViewBitmap.GetWidth() != std::max(1, Image1->width()) || FViewBitmap.GetHeight() != std::max(1, Image1->height()))
        UpdateImageSizePos();
    FViewBitmap.FillAll(0);
    const TBitmapScaleData& s = FView.FBitmapScaleData;
    FViewBitmap.DrawOnCanvas([&](QPainter& p) {
        if (FBitmap32 && FBitmap32->GetWidth() > 0) {
            // The target is the whole scaled picture at its offset, which may reach past the view;
            // the painter clips it. At scale 2 a 300 by 200 picture with offset -50, 0 is drawn
            // 600 by 400 starting 50 pixels left of the view.
            const QRect target(s.ZoomBegX, s.ZoomBegY, RoundInt(FBitmap32->GetWidth() * s.ScaleK),
                               RoundInt(FBitmap32->GetHeight() * s.ScaleK));
            // Without smoothing, enlarged pixels keep hard edges, so single pixels can be picked
            // out when zoomed in.
            p.setRenderHint(QPainter::SmoothPixmapTransform, false);
            p.drawImage(target, FBitmap32->Image());
        }
        if (FImageMouseMoveMode == immZoomRectMove) {
            p.setPen(QPen(QColor(255, 0, 255), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRect(QPoint(FCurZoomRect.begx, FCurZoomRect.begy), QPoint(FCurZoomRect.lastx, FCurZoomRect.lasty)));
        }
        const QColor colours[] = {QColor(255, 0, 0), QColor(0, 0, 255)};
        for (std::size_t i = 0; i < 2; ++i) {
            std::int32_t px = 0, py = 0;
            // A reference point without a picture position is skipped, and the other one is still
            // drawn.
            if (!FView.FReferencePoints[i].HasPicPoint(px, py)) continue;
            const double vx = FView.ViewX(px);
            const double vy = FView.ViewY(py);
            p.setPen(QPen(colours[i], 2));
            if (BigCrossesCheck->isChecked()) {
                p.drawLine(QPointF(0, vy), QPointF(FView.FViewWidth, vy));
                p.drawLine(QPointF(vx, 0), QPointF(vx, FView.FViewHeight));
            } else {
                // The small cross has a fixed size in view pixels whatever the zoom: around 100,
                // 50 it runs from 90, 40 to 110, 60.
                p.drawLine(QPointF(vx - 10, vy - 10), QPointF(vx + 10, vy + 10));
                p.drawLine(QPointF(vx - 10, vy + 10), QPointF(vx + 10, vy - 10));
            }
        }
        double xbeg = 0, xk = 0, ybeg = 0, yk = 0;
        const TReferencePointData& a = FView.FReferencePoints[0];
        const TReferencePointData& b = FView.FReferencePoints[1];
        // Both axes need two different graph values, or there is no scale to place the table's
        // points with. With equal values on either axis no marks are drawn at all.
        if (FView.CanRecountOrigCoordsToImage(xbeg, xk, ybeg, yk) && a.OrigX != b.OrigX && a.OrigY != b.OrigY) {
            p.setPen(QPen(QColor(0, 255, 0), 2));
            // Row 0 holds the column headings. Rows lacking a number in either column are passed
            // over, and typed rows are marked just like clicked ones.
            for (std::int32_t row = 1; row < PointsGrid->RowCount(); ++row) {
                bool hasx = false, hasy = false;
                double x = 0, y = 0;
                PointsGrid->RowHasXYValues(row, hasx, hasy, x, y);
                if (hasx && hasy)
                    p.drawEllipse(QPointF(RoundInt(x * xk + xbeg), RoundInt(y * yk + ybeg)), 2, 2);
            }
        }
    });
    Image1->update();
}

// ---------------------------------------------------------------------------------
// Mouse

void TOldGraphsReaderForm::ImageMouseDown(Qt::MouseButton button, QPoint pos) {
    // A new press ends any drag in progress. Left presses start a drag only for zooming; the other
    // actions take effect on release.
    FImageMouseMoveMode = immNope;
    if (button == Qt::LeftButton && FImageMouseLeftClickMode == imlZoom) {
        // Start and end begin equal, so a release without movement does not reuse the previous
        // rectangle.
        FCurZoomRect = {pos.x(), pos.y(), pos.x(), pos.y()};
        FImageMouseMoveMode = immZoomRectMove;
    } else if (button == Qt::RightButton) {
        FImageMouseMoveMode = immScroll;
    }
    FLastMouseX = pos.x();
    FLastMouseY = pos.y();
}

void TOldGraphsReaderForm::ImageMouseMove(QPoint pos) {
    if (FImageMouseMoveMode == immScroll) {
        // Adds only the movement since the last event, which is why the last position is stored at
        // the end. Moving from x 100 to 104 and then 110 shifts the picture by 4 and then 6.
        FView.FBitmapScaleData.ZoomBegX += pos.x() - FLastMouseX;
        FView.FBitmapScaleData.ZoomBegY += pos.y() - FLastMouseY;
        UpdateCurImage();
        AutoUpdateScrollPositions();
    } else if (FImageMouseMoveMode == immZoomRectMove) {
        // The corner under the mouse goes through ZoomRectEnd, which sets lastx and lasty. The
        // release zooms to those stored values and not to the release position, so the result
        // matches the rectangle last drawn.
        FView.ZoomRectEnd(FCurZoomRect.begx, FCurZoomRect.begy, pos.x(), pos.y(), FCurZoomRect.lastx, FCurZoomRect.lasty);
        UpdateCurImage();
    } else {
        ShowCurMousePos(pos.x(), pos.y());
    }
    FLastMouseX = pos.x();
    FLastMouseY = pos.y();
}

void TOldGraphsReaderForm::ImageMouseUp(Qt::MouseButton button, QPoint pos) {
    if (button == Qt::RightButton) {
        FLastMouseX = pos.x();
        FLastMouseY = pos.y();
        FImageMouseMoveMode = immNope;
        UpdateCurImage();
        return;
    }
    if (button != Qt::LeftButton) return;
    // Reset before the redraw below, or the zoom rectangle would be painted once more.
    FImageMouseMoveMode = immNope;
    const TImageLeftClickActionMode action = FImageMouseLeftClickMode;
    if (action == imlZoom) {
        if (FView.ZoomToRect(FCurZoomRect.begx, FCurZoomRect.begy, FCurZoomRect.lastx, FCurZoomRect.lasty))
            UpdateImageSizePos();
    } else if (action >= imlPickPoint1XY && action <= imlPickPoint2Y) {
        std::int32_t px = 0, py = 0;
        // A click off the picture changes nothing, and the action stays chosen for another try.
        if (!FView.GetOrigImageXY(pos.x(), pos.y(), px, py)) return;
        std::array<TReferencePointEdits, 3> edits = EditTexts();
        ApplyReferencePick(action, px, py, edits);
        SetEditTexts(edits);
        // A reference pick is used up by one click, so a stray second click cannot move the point.
        // Picking curve points below keeps its action, so the user can click along the curve.
        SelectNothing();
    } else if (action == imlExtractAddPoint) {
        std::int32_t px = 0, py = 0;
        if (!FView.GetOrigImageXY(pos.x(), pos.y(), px, py)) return;
        // Graph values typed since the last update must reach the calibration before the row is
        // computed from it. No row is added when DigitizedRow gives none.
        UpdateOriginalPoints();
        if (const auto row = DigitizedRow(FView, pos.x(), pos.y())) PointsGrid->AddRowToBottom({(*row)[0], (*row)[1]}, true);
    }
    // Carries a newly picked reference point from the edits into FView, so the redraw shows its
    // cross at the new place.
    UpdateOriginalPoints();
    UpdateCurImage();
}

TOldGraphsReaderForm& OldGraphsReaderForm() {
    // QPointer becomes null by itself when the window is destroyed, so a later call never sees a
    // dangling pointer.
    static QPointer<TOldGraphsReaderForm> form;
    return LongLivedWindow(form);
}

}  // namespace qm
