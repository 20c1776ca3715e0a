/*
 * Gives the window tests a running main window with the 24 atoms of caffeine, and the means to
 * point at them and to see what was painted. AtomPixel projects an atom to a widget pixel,
 * FigureAt asks what lies under such a pixel, and Press, Move and Release send the matching mouse
 * events to the picture widget. Widget pixels count downward and the scene's upward, so both
 * lookups flip y. A derived fixture must call this SetUp before using form or the atoms.
 */
#pragma once
// A started main window on the offscreen platform with caffeine opened, and the mouse
// and paint helpers of the window tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTest>

#include <memory>

#include "app/optionsdata.h"
#include "app/ui/Form.h"
#include "app/ui/Form_links.h"
#include "foundation/ui/Lightbutton_u.h"
#include "current/Molecules.h"
#include "current/SceneGeneration.h"
#include "foundation/CurrentProjectOptions_u.h"
#include "platform/recording_ui_services.h"
#include "support/main_window_fixture.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/drawmol.h"
#include "support/test_env.h"

namespace qm::test {

// Sends one mouse event to a widget (pos in its own pixels).
inline void SendMouse(QWidget& widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
                      Qt::KeyboardModifiers modifiers, QPoint pos) {
    QMouseEvent event(type, QPointF(pos), widget.mapToGlobal(QPointF(pos)), button, buttons, modifiers);
    QApplication::sendEvent(&widget, &event);
}

// Records the region of every paint of a widget.
class PaintSpy : public QObject {
public:
    // The spy only watches the widget and does not own it.
    explicit PaintSpy(QWidget& widget) { widget.installEventFilter(this); }
    QRegion last;
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            last = static_cast<QPaintEvent*>(event)->region();
            ++count;
        }
        // False lets the event go on to the widget, which still paints itself.
        return false;
    }
};

class MainWindowTest : public StartedMainWindowTest {
protected:
    void SetUp() override {
        StartWindow();
        // A failed ASSERT inside StartWindow leaves only that function, so without this line the
        // set-up would go on with no usable window.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(form->OpenFile(TestData("caffeine.xyz").string(), jftUnknown));
        ASSERT_EQ(AtomsCount, 24);
        QApplication::processEvents();
    }
    void TearDown() override {
        StopWindow();
        // A global that outlives the window; a test that switched it on would change the
        // projection of the next one.
        Isometry = false;
    }

    TScenePicture& Picture() const { return *form->Image1(); }

    // The picture pixel (y downward) of an atom's centre.
    static QPoint AtomPixel(std::int32_t atom) {
        const TVPos p = CountVPos(atoms[static_cast<std::size_t>(atom)]->pos);
        // With a height of 400, vy 0 becomes row 399 and vy 399 becomes row 0.
        return {static_cast<int>(std::lround(p.vx)), ImageHeight - static_cast<int>(std::lround(p.vy)) - 1};
    }
    // The figure under a picture pixel; -1 for none.
    static std::int32_t FigureAt(QPoint p, bool& isbond) {
        std::int32_t num = -1;
        isbond = false;
        if (!FindAFigure(p.x(), ImageHeight - p.y() - 1, num, isbond)) return -1;
        return num;
    }
    // An atom whose centre pixel hits that atom.
    static std::int32_t PickableAtom(QPoint& pixel) {
        for (std::int32_t i = 0; i < AtomsCount; ++i) {
            bool isbond = false;
            pixel = AtomPixel(i);
            // Fails for an atom covered by a nearer figure. The bond check is needed because a
            // bond can carry the same number as the atom.
            if (FigureAt(pixel, isbond) == i && !isbond) return i;
        }
        return -1;
    }

    void Press(Qt::MouseButton button, QPoint p, Qt::KeyboardModifiers m = {}) {
        SendMouse(Picture(), QEvent::MouseButtonPress, button, button, m, p);
    }
    void Move(Qt::MouseButtons buttons, QPoint p, Qt::KeyboardModifiers m = {}) {
        // A move has no button of its own, only the ones held down; a release is the reverse, with
        // its button named and none left held.
        SendMouse(Picture(), QEvent::MouseMove, Qt::NoButton, buttons, m, p);
    }
    void Release(Qt::MouseButton button, QPoint p, Qt::KeyboardModifiers m = {}) {
        SendMouse(Picture(), QEvent::MouseButtonRelease, button, Qt::NoButton, m, p);
    }

};

// Largest difference of two camera positions.
inline double CameraDifference(const TPosition& a, const TPosition& b) {
    // Position and rotation matrix are compared entry by entry, so 0.0 means the same camera to
    // the last bit.
    const double m[] = {a.pos.x - b.pos.x,
                        a.pos.y - b.pos.y,
                        a.pos.z - b.pos.z,
                        a.rotmatrix.ax - b.rotmatrix.ax,
                        a.rotmatrix.bx - b.rotmatrix.bx,
                        a.rotmatrix.cx - b.rotmatrix.cx,
                        a.rotmatrix.ay - b.rotmatrix.ay,
                        a.rotmatrix.by - b.rotmatrix.by,
                        a.rotmatrix.cy - b.rotmatrix.cy,
                        a.rotmatrix.az - b.rotmatrix.az,
                        a.rotmatrix.bz - b.rotmatrix.bz,
                        a.rotmatrix.cz - b.rotmatrix.cz};
    double d = 0;
    for (double v : m) d = std::max(d, std::abs(v));
    return d;
}

}  // namespace qm::test
