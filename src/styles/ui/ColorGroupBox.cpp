// The surface colour box.
#include "styles/ui/ColorGroupBox.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

#include "styles/ColorGroupBox_surface.h"
#include "styles/ui/ColorButton.h"

namespace qm {

namespace {

// The box's fonts: its caption in Tahoma 10, the rows in the toolkit's default size 8.
QFont Tahoma(int points = 8) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(points);
    return font;
}

constexpr int kBoxWidth = 170;
// The shininess row is the lowest, from 135 to 165, so hiding it only cuts the box off below the
// lightness row, which ends at 135.
constexpr int kBoxHeightWithShininess = 168;
constexpr int kBoxHeightWithoutShininess = 140;

}  // namespace

TColorGroupBox::TColorGroupBox(QWidget* parent) : QGroupBox(parent), fsurface(RedSurface()) {
    setTitle(QStringLiteral("Color selection"));
    setFont(Tahoma(10));
    fcolordialog = new QColorDialog(this);
    fcheck = GreateCheck("Define complex color", 25, 20, 140);
    falabel = GreateLabel("To ambient light:", 7, 45, false);
    fAButton = GreateButton(98, 42, 53, 21, false);
    fdlabel = GreateLabel("To diffuse light:", 7, 65, false);
    fDButton = GreateButton(98, 62, 53, 21, false);
    fslabel = GreateLabel("To specular light:", 7, 85, false);
    fSButton = GreateButton(98, 82, 53, 21, false);
    fCButton = GreateButton(12, 45, 137, 40, true);
    fspowerlabel = GreateLabel("Lightness:", 15, 109, true);
    fspowertrack = GreateTrack(65, 105, 95, 30);
    fshinlabel = GreateLabel("Shininess:", 15, 137, true);
    fshintrack = GreateTrack(65, 135, 95, 30);
    ImposeSize();
}

TColorGroupBox::~TColorGroupBox() = default;

QCheckBox* TColorGroupBox::GreateCheck(const char* caption, int left, int top, int width) {
    auto* check = new QCheckBox(QString::fromUtf8(caption), this);
    // Set on the child itself, which would otherwise inherit the box's size 10.
    check->setFont(Tahoma());
    check->move(left, top);
    check->resize(width, check->sizeHint().height());
    // clicked is not emitted by setChecked, so setcomplcol can set the check mark without being
    // called again through CheckChecked.
    connect(check, &QCheckBox::clicked, this, [this] { CheckChecked(); });
    return check;
}

QLabel* TColorGroupBox::GreateLabel(const char* caption, int left, int top, bool visible) {
    auto* label = new QLabel(QString::fromUtf8(caption), this);
    label->setFont(Tahoma());
    label->move(left, top);
    label->adjustSize();
    label->setVisible(visible);
    return label;
}

TColorButton* TColorGroupBox::GreateButton(int left, int top, int width, int height, bool visible) {
    auto* button = new TColorButton(this);
    button->setGeometry(left, top, width, height);
    button->setVisible(visible);
    connect(button, &TColorButton::clicked, this, [this, button] { ButtonClicked(button); });
    return button;
}

QSlider* TColorGroupBox::GreateTrack(int left, int top, int width, int height) {
    auto* track = new QSlider(Qt::Horizontal, this);
    track->setGeometry(left, top, width, height);
    track->setRange(0, ColorBoxTrackMax);
    track->setPageStep(1);
    // Connected after the range is set, so that building a track cannot run WatchSurface, which
    // reads both tracks while the second may still be null.
    connect(track, &QSlider::valueChanged, this, [this] { WatchSurface(); });
    return track;
}

void TColorGroupBox::setshinedit(bool value) {
    if (value == fshinedit) return;
    fshinedit = value;
    fshintrack->setVisible(value);
    fshinlabel->setVisible(value);
    ImposeSize();
}

void TColorGroupBox::setcomplcol(bool value) {
    fcomplcol = value;
    fcheck->setChecked(value);
    // The single swatch overlaps the three component rows, so only one of the two sets may be
    // visible at a time.
    fCButton->setVisible(!value);
    for (QWidget* w : std::initializer_list<QWidget*>{falabel, fdlabel, fslabel, fAButton, fDButton, fSButton})
        w->setVisible(value);
    // WatchSurface does not refresh the swatches, so those hidden until now may hold old colours.
    // Reloading them from fsurface keeps the next edit from writing such colours back.
    WatchComponents();
}

void TColorGroupBox::setsurface(const tSurface& value) {
    fsurface = value;
    WatchComponents();
}

void TColorGroupBox::CheckChecked() { setcomplcol(fcheck->isChecked()); }

void TColorGroupBox::ButtonClicked(TColorButton* button) {
    // setColor raises no signal, so the surface is rebuilt here; after a cancel neither fsurface
    // nor OnUserChange is touched.
    if (ChooseSwatchColor(*fcolordialog, *button)) WatchSurface();
}

void TColorGroupBox::WatchComponents() {
    const TColorBoxControls c = SurfaceToColorBoxControls(fsurface, fspowertrack->maximum());
    fAButton->setColor(c.ambient);
    fDButton->setColor(c.diffuse);
    fSButton->setColor(c.specularhue);
    fCButton->setColor(c.single);
    // Setting the positions never writes back into the surface.
    const QSignalBlocker blockpower(fspowertrack);
    const QSignalBlocker blockshine(fshintrack);
    // Without the blockers this first setValue would run WatchSurface with the new lightness but
    // the old shininess, overwrite fsurface and raise OnUserChange.
    fspowertrack->setValue(c.lightness);
    fshintrack->setValue(c.shininess);
}

void TColorGroupBox::WatchSurface() {
    TColorBoxControls c;
    c.ambient = fAButton->color();
    c.diffuse = fDButton->color();
    c.specularhue = fSButton->color();
    c.single = fCButton->color();
    c.lightness = fspowertrack->value();
    c.shininess = fshintrack->value();
    // The values of the hidden swatches are passed too, with fcomplcol to tell the modes apart.
    // The current fsurface is an input as well as the target.
    fsurface = ColorBoxControlsToSurface(c, fcomplcol, fsurface, fspowertrack->maximum());
    // Called after fsurface is stored, so the handler reads the new value through Surface(); an
    // empty function is skipped.
    if (OnUserChange) OnUserChange(this);
}

void TColorGroupBox::ImposeSize() {
    setFixedSize(kBoxWidth, fshinedit ? kBoxHeightWithShininess : kBoxHeightWithoutShininess);
}

void TColorGroupBox::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    // Restores the fixed size if something else resized the box. Setting a size the box already
    // has causes no further resize, so this does not loop.
    ImposeSize();
}

}  // namespace qm
