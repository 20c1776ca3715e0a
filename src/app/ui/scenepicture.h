#pragma once
// The picture control of the main window: shows the renderer's scene bitmap itself.
//
// The widget holds no picture of its own. Painting draws the requested part straight
// from SceneBitmap's pixels (a QImage over the bitmap's memory, no copy), so the picture
// on screen is always the last frame. After a frame the main window hands the widget to
// UpdateWindowForScene as its scene window: the widget collects the rectangles of the
// changed 80 x 80 sectors (or its whole area when the bitmap was filled whole) and
// repaints exactly that region at once (QWidget::repaint, not a deferred update, so that
// each frame's region is painted before the sector records move on).
//
// Mouse events are handed on as picture pixels (x from the left, y downward) to the
// handler slots the main window assigns per gesture; an empty slot ignores the event.
// The wheel turned over the picture goes to OnWheel (accepted there, so it never
// depends on the widgets between the picture and the window); without one it is left
// to the parents.
#include <QRegion>
#include <QWidget>

#include <functional>

#include "render/bitmapfuncs32b3d.h"

namespace qm {

// One mouse event on the picture: the button that changed (none for a move), the
// buttons held, the keyboard modifiers, and the point in picture pixels.
struct TPictureMouseEvent {
    Qt::MouseButton button = Qt::NoButton;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
    int x = 0;
    int y = 0;
};

using TPictureMouseHandler = std::function<void(const TPictureMouseEvent&)>;

class TScenePicture : public QWidget, public TSceneWindow {
    Q_OBJECT
public:
    explicit TScenePicture(QWidget* parent = nullptr);

    // The handler slots.
    TPictureMouseHandler OnMouseDown;
    TPictureMouseHandler OnMouseMove;
    TPictureMouseHandler OnMouseUp;
    // The wheel: its vertical angle delta (120 a notch) and the keyboard modifiers.
    std::function<void(int delta, Qt::KeyboardModifiers modifiers)> OnWheel;
    // Called when a paint finds that the scene bitmap does not hold a frame of this
    // control's size (the control was resized, or an export left another picture in
    // it): the owner draws anew once the paint is over.
    std::function<void()> OnStalePicture;

    // TSceneWindow
    void InvalidateAll() override;
    void InvalidateRect(const QRect& rect) override;
    void UpdateNow() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void Dispatch(const TPictureMouseHandler& handler, QMouseEvent* event, Qt::MouseButton button);

    QRegion FPending;
};

}  // namespace qm
