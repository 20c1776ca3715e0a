// Colour swatches.
#include "styles/ui/ColorButton.h"

#include <QColorDialog>
#include <QMouseEvent>
#include <QPainter>

#include "render/declarationsforbitmap.h"  // LightenCol

namespace qm {

// Keeps a flat swatch's colour, pressed flag and hover flag, and asks for a repaint when one of
// them changes. A left press sinks the swatch and a release inside its bounds emits clicked, but
// the swatch leaves its own colour alone. ChooseSwatchColor is the step an owner runs on that
// signal to ask for a new colour.
TColorSwatch::TColorSwatch(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_Hover);
    resize(53, 21);
}

void TColorSwatch::setColor(TColor value) {
    if (fcolor == value) return;
    fcolor = value;
    update();
}

void TColorSwatch::SetDown(bool value) {
    if (fdown == value) return;
    fdown = value;
    update();
}

void TColorSwatch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ToQColor(fmousein ? LightenCol(fcolor) : fcolor));
    const QColor light = fdown ? Qt::black : Qt::white;
    const QColor dark = fdown ? Qt::white : Qt::black;
    const int r = width() - 1;
    const int b = height() - 1;
    p.setPen(light);
    p.drawLine(r, 0, 0, 0);
    p.drawLine(0, 0, 0, b);
    // The dark pair is drawn second, so it covers the top-right and bottom-left corner pixels that
    // both pairs share.
    p.setPen(dark);
    p.drawLine(0, b, r, b);
    p.drawLine(r, b, r, 0);
}

void TColorSwatch::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && isEnabled() && !fdown) SetDown(true);
    event->accept();
}

void TColorSwatch::mouseReleaseEvent(QMouseEvent* event) {
    // The click first, then the pressed look goes.
    if (event->button() == Qt::LeftButton && fdown && rect().contains(event->position().toPoint())) emit clicked();
    SetDown(false);
    event->accept();
}

void TColorSwatch::enterEvent(QEnterEvent*) {
    fmousein = true;
    update();
    if (PassesMouseEnter()) emit mouseEntered();
}

void TColorSwatch::leaveEvent(QEvent*) {
    fmousein = false;
    fdown = false;
    update();
}

// setColor emits no signal, so the caller must act on true itself; true also comes back when the
// accepted colour equals the old one.
bool ChooseSwatchColor(QColorDialog& dialog, TColorSwatch& swatch) {
    dialog.setCurrentColor(ToQColor(swatch.color()));
    if (dialog.exec() != QDialog::Accepted) return false;
    swatch.setColor(FromQColor(dialog.selectedColor()));
    return true;
}

}  // namespace qm
