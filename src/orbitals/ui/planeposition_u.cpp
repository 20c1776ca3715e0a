// The plane-coordinates window.
#include "orbitals/ui/planeposition_u.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "current/Molecules.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/ui/BasicHelpers_u_windows.h"
#include "platform/ui_services.h"

namespace qm {

namespace {

// Edits a plane, given as a point and a normal, that the caller owns and lends through SetPlane.
// The six text fields are the working copy: Ok, Apply and the atom buttons send them through
// UpdatePlane, which checks them, normalises the normal, stores both vectors and writes the fields
// again. The scroll bar takes a shorter way and shifts only the position, by its distance from the
// value kept in Tag. The caller's redraw follows a stored change, and null pointers or an empty
// callback are skipped.
constexpr double kScrollUnit = 0.002;  // angstrom

double Length(const TVect& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// The length must be above zero, or the division yields NaN or infinity. The callers here test
// that first.
TVect Unit(const TVect& v) {
    const double l = Length(v);
    return {v.x / l, v.y / l, v.z / l};
}

QLineEdit* Edit(QWidget* parent) { return new QLineEdit(parent); }

QToolButton* Tool(QWidget* parent, const char* text) {
    auto* b = new QToolButton(parent);
    b->setText(QString::fromUtf8(text));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// k is a place in the selection, not an atom number, and must be below the number of selected
// atoms; AtomButton checks the count before calling.
TVect SelectedAtomPos(std::int32_t k) {
    const std::int32_t a = selected.AtomsFrom0(k);
    return atoms[static_cast<std::size_t>(a)]->pos;
}

}  // namespace

TVect PlaneMovedAlong(const TVect& pos, const TVect& norm, std::int32_t units) {
    // Written as !(x > 0) so that a NaN length is caught as well, since comparisons with NaN are
    // false.
    if (!(Length(norm) > 0)) return pos;
    const TVect u = Unit(norm);
    // 250 units make 0.5 angstrom: with a normal of (0, 0, 2) the unit vector is (0, 0, 1) and z
    // grows by 0.5. Negative units move the plane the other way.
    const double d = units * kScrollUnit;
    return {pos.x + u.x * d, pos.y + u.y * d, pos.z + u.z * d};
}

TGetPosNormForm::TGetPosNormForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Plane coordinates"));
    auto* box = new QVBoxLayout(this);
    auto* grid = new QGridLayout();
    grid->addWidget(new QLabel(QStringLiteral("Position:"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Normal:"), this), 1, 0);
    XPosEdit = Edit(this);
    YPosEdit = Edit(this);
    ZPosEdit = Edit(this);
    XNormEdit = Edit(this);
    YNormEdit = Edit(this);
    ZNormEdit = Edit(this);
    QLineEdit* edits[2][3] = {{XPosEdit, YPosEdit, ZPosEdit}, {XNormEdit, YNormEdit, ZNormEdit}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) grid->addWidget(edits[r][c], r, c + 1);
    box->addLayout(grid);
    auto* scroll = new QHBoxLayout();
    LeftArrow = new QToolButton(this);
    LeftArrow->setArrowType(Qt::LeftArrow);
    RightArrow = new QToolButton(this);
    RightArrow->setArrowType(Qt::RightArrow);
    PosScroll = new QScrollBar(Qt::Horizontal, this);
    PosScroll->setRange(0, 1000);
    // Must equal the starting value of Tag, or the first scroll would add the difference to the
    // move. The signal is connected further down, so setting it here moves nothing.
    PosScroll->setValue(500);
    scroll->addWidget(LeftArrow);
    scroll->addWidget(PosScroll, 1);
    scroll->addWidget(RightArrow);
    box->addLayout(scroll);
    auto* atomsrow = new QHBoxLayout();
    OnAtomButton = Tool(this, "On selected atom");
    Perp2AtomsButton = Tool(this, "Perpendicularly to 2 selected atoms");
    Par3AtomsButton = Tool(this, "In parallel with 3 selected atoms");
    for (QToolButton* b : {OnAtomButton, Perp2AtomsButton, Par3AtomsButton}) atomsrow->addWidget(b);
    box->addLayout(atomsrow);
    auto* buttons = new QHBoxLayout();
    OkButton = new QPushButton(QStringLiteral("Ok"), this);
    ApplyButton = new QPushButton(QStringLiteral("Apply"), this);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    for (QPushButton* b : {OkButton, ApplyButton, CancelButton}) buttons->addWidget(b);
    box->addLayout(buttons);
    hfAlignForm(*this, 0, 0.5);

    connect(PosScroll, &QScrollBar::valueChanged, this, [this](int p) { ScrollChanged(p); });
    connect(LeftArrow, &QToolButton::clicked, this, [this] {
        Tag += 750;
        PosScroll->setValue(PosScroll->value() + 750);
    });
    connect(RightArrow, &QToolButton::clicked, this, [this] {
        Tag -= 750;
        PosScroll->setValue(PosScroll->value() - 750);
    });
    connect(OnAtomButton, &QToolButton::clicked, this, [this] { AtomButton(1); });
    connect(Perp2AtomsButton, &QToolButton::clicked, this, [this] { AtomButton(2); });
    connect(Par3AtomsButton, &QToolButton::clicked, this, [this] { AtomButton(3); });
    connect(OkButton, &QPushButton::clicked, this, [this] {
        // Refused input keeps the window open with the typed texts, so the user can correct them.
        if (!UpdatePlane()) return;
        DrawPlane();
        close();
    });
    connect(ApplyButton, &QPushButton::clicked, this, [this] {
        if (UpdatePlane()) DrawPlane();
    });
    // Cancel drops only texts not yet applied; what Apply, the scroll bar or an atom button has
    // stored stays in the caller's vectors.
    connect(CancelButton, &QPushButton::clicked, this, [this] { close(); });
}

// Does not touch the text fields; EditPosition fills them, so it is to be called after this.
void TGetPosNormForm::SetPlane(TVect* planepos, TVect* planenorm, std::function<void()> drawplane) {
    FPlanePos = planepos;
    FPlaneNorm = planenorm;
    FDrawPlane = std::move(drawplane);
}

void TGetPosNormForm::EditPosition(QWidget* mainwindow) {
    // Later calls skip the placement and so keep the place to which the user has moved the window.
    if (!FPosAdjusted) {
        FPosAdjusted = true;
        if (mainwindow != nullptr) {
            const QRect m = mainwindow->frameGeometry();
            // With a main window at left 100 and 1000 wide, a 400 wide form goes to 100 + (1000 -
            // 400) / 2 = 400.
            move(m.left() + (m.width() - frameGeometry().width()) / 2, m.top() - 10);
        }
    }
    UpdateComponents();
    hfSafeShow(*this);
}

void TGetPosNormForm::WritePosEdits(const TVect& pos) {
    XPosEdit->setText(QString::fromStdString(FloatToStr(pos.x)));
    YPosEdit->setText(QString::fromStdString(FloatToStr(pos.y)));
    ZPosEdit->setText(QString::fromStdString(FloatToStr(pos.z)));
}

void TGetPosNormForm::WriteNormalEdits(const TVect& norm) {
    XNormEdit->setText(QString::fromStdString(FloatToStr(norm.x)));
    YNormEdit->setText(QString::fromStdString(FloatToStr(norm.y)));
    ZNormEdit->setText(QString::fromStdString(FloatToStr(norm.z)));
}

void TGetPosNormForm::UpdateComponents() {
    if (FPlanePos) WritePosEdits(*FPlanePos);
    if (FPlaneNorm) WriteNormalEdits(*FPlaneNorm);
}

// Stops at the first text that is no number and reports it. The outputs are assigned only after
// all six have parsed, so a failure leaves them as they were.
bool TGetPosNormForm::ReadEdits(TVect& pos, TVect& norm) const {
    QLineEdit* const edits[6] = {XPosEdit, YPosEdit, ZPosEdit, XNormEdit, YNormEdit, ZNormEdit};
    double v[6];
    for (int i = 0; i < 6; ++i) {
        const std::string text = edits[i]->text().toStdString();
        if (!TryStrToFloat(text, v[i])) {
            Ui().ShowError("'" + text + "' is not a valid floating point value");
            return false;
        }
    }
    pos = {v[0], v[1], v[2]};
    norm = {v[3], v[4], v[5]};
    return true;
}

bool TGetPosNormForm::UpdatePlane() {
    TVect pos, norm;
    if (!ReadEdits(pos, norm)) return false;
    // Large components can overflow when squared: 1e200 gives an infinite length, and dividing by
    // it would lose the direction. The finite test refuses that along with zero and NaN.
    if (!(Length(norm) > 0) || !std::isfinite(Length(norm))) {
        Ui().ShowError("The normal of the plane must not be a zero vector.");
        return false;
    }
    // A normal of (0, 3, 4) has length 5 and is stored as (0, 0.6, 0.8); UpdateComponents then
    // shows these values.
    norm = Unit(norm);
    if (FPlanePos) *FPlanePos = pos;
    if (FPlaneNorm) *FPlaneNorm = norm;
    UpdateComponents();
    return true;
}

void TGetPosNormForm::DrawPlane() {
    if (FDrawPlane) FDrawPlane();
}

void TGetPosNormForm::ScrollChanged(int position) {
    // Only the difference counts: going from 500 to 510 gives d = 10, a move of 0.02 angstrom.
    const int d = position - Tag;
    TVect pos, norm;
    // The move starts from the text fields, not from the stored plane, so a typed position that
    // was not yet applied is taken along.
    if (d != 0 && ReadEdits(pos, norm) && FPlanePos) {
        *FPlanePos = PlaneMovedAlong(pos, norm, d);
        UpdateComponents();
    }
    // Updated even when the fields could not be read, so the next scroll does not make up for the
    // refused step.
    Tag = position;
    DrawPlane();
}

void TGetPosNormForm::AtomButton(int count) {
    if (selected.selnum != count) {
        Ui().ShowError("Select " + std::to_string(count) + (count == 1 ? " atom!" : " atoms!"));
        return;
    }
    if (count == 1) {
        // One atom sets only the position; the normal stays as typed.
        WritePosEdits(SelectedAtomPos(0));
    } else if (count == 2) {
        const TVect a = SelectedAtomPos(0);
        const TVect b = SelectedAtomPos(1);
        // The normal runs along the line through both atoms: (0, 0, 0) and (0, 0, 1.5) give (0, 0,
        // 1). The position is not changed.
        const TVect d{b.x - a.x, b.y - a.y, b.z - a.z};
        if (!(Length(d) > 0)) return;
        WriteNormalEdits(Unit(d));
    } else {
        const TVect a = SelectedAtomPos(0);
        const TVect b = SelectedAtomPos(1);
        const TVect c = SelectedAtomPos(2);
        const TVect u{a.x - b.x, a.y - b.y, a.z - b.z};
        const TVect w{c.x - b.x, c.y - b.y, c.z - b.z};
        // The cross product of the two vectors from the second atom is perpendicular to the plane
        // of all three. With a = (1, 0, 0), b at the origin and c = (0, 1, 0) it is (0, 0, 1).
        const TVect n{u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x};
        // Zero when the atoms lie on one line or coincide, as they then define no plane; the
        // fields are left alone.
        if (!(Length(n) > 0)) return;
        WriteNormalEdits(Unit(n));
    }
    // All six fields are read here, so an unreadable text in one the button did not fill still
    // refuses the plane.
    if (UpdatePlane()) DrawPlane();
}

TGetPosNormForm& GetPosNormForm() {
    static QPointer<TGetPosNormForm> window;
    return LongLivedWindow(window);
}

}  // namespace qm
