/*
 * Replaces the mouse handling of QToolButton without calling it, so a click only runs the
 * callbacks; Tag and the pressed look change when SetHeld is called.
 */
#include "app/ui/lightbutton.h"

#include <QMouseEvent>

namespace qm {

TLightButton::TLightButton(QWidget* parent) : QToolButton(parent) {
    // A click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(false);
}

void TLightButton::SetHeld(bool held) {
    Tag = held ? 1 : 0;
    setDown(held);
}

void TLightButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        event->ignore();
        return;
    }
    FMousePressed = true;
    if (OnPressed) OnPressed(*this);
}

void TLightButton::mouseMoveEvent(QMouseEvent* event) {
    // The button stays held wherever the mouse goes.
    event->accept();
}

void TLightButton::mouseReleaseEvent(QMouseEvent* event) {
    // FMousePressed pairs each release with an accepted press.
    if (event->button() != Qt::LeftButton || !FMousePressed) {
        event->ignore();
        return;
    }
    FMousePressed = false;
    if (OnReleased) OnReleased(*this);
}

}  // namespace qm
