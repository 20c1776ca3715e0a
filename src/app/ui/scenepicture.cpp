#include "app/ui/scenepicture.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

namespace qm {

TScenePicture::TScenePicture(QWidget* parent) : QWidget(parent) {
    // Every pixel is painted from the scene bitmap: no background fill first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

void TScenePicture::InvalidateAll() { FPending = QRegion(rect()); }

void TScenePicture::InvalidateRect(const QRect& rect) { FPending += rect; }

void TScenePicture::UpdateNow() {
    const QRegion region = FPending.intersected(rect());
    FPending = QRegion();
    if (!region.isEmpty() && isVisible()) repaint(region);
}

void TScenePicture::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QImage scene = SceneBitmap.AsConstImage();
    const bool current = !scene.isNull() && scene.size() == size();
    if (!current) {
        painter.fillRect(event->rect(), QColor::fromRgb(SceneBackCol | 0xFF000000u));
        if (OnStalePicture) OnStalePicture();
        return;
    }
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QRect inside = scene.rect();
    for (const QRect& r : event->region()) {
        const QRect part = r.intersected(inside);
        if (!part.isEmpty()) painter.drawImage(part, scene, part);
    }
    // A control larger than the scene (between a resize and the next frame).
    const QRegion outside = event->region().subtracted(QRegion(inside));
    for (const QRect& r : outside) painter.fillRect(r, QColor::fromRgb(SceneBackCol | 0xFF000000u));
}

void TScenePicture::Dispatch(const TPictureMouseHandler& handler, QMouseEvent* event, Qt::MouseButton button) {
    if (!handler) return;
    const QPoint p = event->position().toPoint();
    // A copy: the handler may replace itself.
    const TPictureMouseHandler h = handler;
    h(TPictureMouseEvent{button, event->buttons(), event->modifiers(), p.x(), p.y()});
}

void TScenePicture::mousePressEvent(QMouseEvent* event) { Dispatch(OnMouseDown, event, event->button()); }

void TScenePicture::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is an ordinary press: the click timing of the
    // main window tells double clicks itself.
    Dispatch(OnMouseDown, event, event->button());
}

void TScenePicture::mouseMoveEvent(QMouseEvent* event) { Dispatch(OnMouseMove, event, Qt::NoButton); }

void TScenePicture::mouseReleaseEvent(QMouseEvent* event) { Dispatch(OnMouseUp, event, event->button()); }

void TScenePicture::wheelEvent(QWheelEvent* event) {
    if (!OnWheel) {
        event->ignore();
        return;
    }
    const auto handler = OnWheel;
    handler(event->angleDelta().y(), event->modifiers());
    event->accept();
}

}  // namespace qm
