// The keys of the picture: held motion keys, camera slots, the shortcuts that exist only
// while the picture is active, and the context help.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>


#include "app/ui/Form.h"
#include "app/ui/Help_u.h"
#include "foundation/ui/Lightbutton_u.h"
#include "render/bitmapfuncs32b3d.h"

namespace qm {

namespace {

bool Keypad(Qt::KeyboardModifiers m) { return m.testFlag(Qt::KeypadModifier); }

// A key or its number-pad digit (the digit only with the number pad's modifier; without
// Num Lock the pad gives the navigation keys themselves).
bool IsKey(int key, Qt::KeyboardModifiers shift, int navkey, int paddigit) {
    return key == navkey || (key == paddigit && Keypad(shift));
}

// The motion button a key holds, -1 for none.
int MotionButtonOfKey(int key, Qt::KeyboardModifiers shift) {
    if (IsKey(key, shift, Qt::Key_Home, Qt::Key_7)) return mbRotZMin;
    if (IsKey(key, shift, Qt::Key_PageUp, Qt::Key_9)) return mbRotZPlus;
    if (IsKey(key, shift, Qt::Key_PageDown, Qt::Key_3)) return mbMoveForward;
    if (IsKey(key, shift, Qt::Key_End, Qt::Key_1)) return mbMoveBack;
    if (IsKey(key, shift, Qt::Key_Left, Qt::Key_4)) return mbRotYMin;
    if (IsKey(key, shift, Qt::Key_Right, Qt::Key_6)) return mbRotYPlus;
    if (IsKey(key, shift, Qt::Key_Down, Qt::Key_2)) return mbRotXPlus;
    if (IsKey(key, shift, Qt::Key_Up, Qt::Key_8)) return mbRotXMin;
    return -1;
}

}  // namespace

int TMainForm::CameraSlotOfKey(int key, Qt::KeyboardModifiers shift) {
    if (Keypad(shift)) return -1;
    for (std::size_t i = 0; i < CameraSlotDigits.size(); ++i)
        if (key == Qt::Key_0 + CameraSlotDigits[i]) return static_cast<int>(i);
    return -1;
}

void TMainForm::FormKeyDown(int key, Qt::KeyboardModifiers shift) {
    if (FAtomDragActive) {
        // During an atom drag the keys drive the dragged atom (type 0) along the line
        // of sight.
        FSpecMoving = -1;
        if (FDraggingType == 0) {
            FSpecMoving = Keypad(shift) ? key + KeypadKeyCodeOffset : key;
            EnableMoving();
            return;
        }
    }
    if (FViewMode == 0) {
        const bool ctrl = shift.testFlag(Qt::ControlModifier);
        // Alt with a digit switches the view (Alt+1 .. Alt+5), not the camera.
        const int slot = shift.testFlag(Qt::AltModifier) ? -1 : CameraSlotOfKey(key, shift);
        if (slot >= 0 && ctrl) {
            FCameraSlots[static_cast<std::size_t>(slot)] = {true, Kamera};
            SetStatusText("Camera position remembered");
        } else if (slot >= 0 && FCameraSlots[static_cast<std::size_t>(slot)].filled) {
            Kamera = FCameraSlots[static_cast<std::size_t>(slot)].position;
            OrderDrawing(true);
            SetStatusText("Camera position restored");
        } else if (ctrl && !Keypad(shift) && key >= Qt::Key_1 && key <= Qt::Key_3) {
            SetCurDraggingType(key - Qt::Key_1);
        } else if (const int button = MotionButtonOfKey(key, shift); button >= 0) {
            HoldButtonByKey(static_cast<TMotionButton>(button), true);
        }
    }
    FShiftPressed = shift.testFlag(Qt::ShiftModifier);
}

void TMainForm::FormKeyUp(int key, Qt::KeyboardModifiers shift) {
    if (key == Qt::Key_F1) {
        ShowContextHelp(FPopupMenuActivated);
        FPopupMenuActivated = -1;
        return;
    }
    if (key == Qt::Key_5 && Keypad(shift)) {
        setrotcenteractionExecute();
        return;
    }
    if (FViewMode != 0) return;
    if (const int button = MotionButtonOfKey(key, shift); button >= 0) {
        if (FSpecMoving > 0) {
            FSpecMoving = 0;
            WatchMovingEnabled();
            return;
        }
        HoldButtonByKey(static_cast<TMotionButton>(button), false);
    }
    FShiftPressed = shift.testFlag(Qt::ShiftModifier);
}

// ---------------------------------------------------------------------------------
// Shortcuts and key preview

void TMainForm::EnableShortCuts() {
    if (FImageActive) return;
    FImageActive = true;
    if (QWidget* focus = QApplication::focusWidget(); focus && focus->window() == this) focus->clearFocus();
    qApp->installEventFilter(this);
    FScaleToFitAction->setShortcut(QKeySequence(Qt::Key_Space));
    FSetRotCenterAction->setShortcut(QKeySequence(Qt::Key_Clear));
    FMoveKameraToEdgeAction->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    FBestPictureAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
}

void TMainForm::DisableShortCuts() {
    if (!FImageActive) return;
    FImageActive = false;
    qApp->removeEventFilter(this);
    for (QAction* a : {FScaleToFitAction, FSetRotCenterAction, FMoveKameraToEdgeAction, FBestPictureAction})
        a->setShortcuts({});
}

void TMainForm::WatchShortCutsEnabled() {
    if (FViewMode != 0 && FViewMode != 4) {
        DisableShortCuts();
    } else if (isActiveWindow() && !GeometryBoxFocused()) {
        EnableShortCuts();
    }
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // Key preview while the picture is active: the window sees the keys meant for any
    // of its controls first. A key event travels up from the focused control through
    // its parents; it is looked at once, at its first receiver.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    QWidget* first = QApplication::focusWidget();
    if (first == nullptr) first = this;
    if (watched != first || first->window() != this) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyPress) {
        FormKeyDown(key->key(), key->modifiers());
    } else if (!key->isAutoRepeat()) {
        // Auto-repeat sends a release before each repeated press; the key is still held.
        FormKeyUp(key->key(), key->modifiers());
    }
    return false;
}

void TMainForm::keyPressEvent(QKeyEvent* event) {
    if (!FImageActive) FormKeyDown(event->key(), event->modifiers());
    QMainWindow::keyPressEvent(event);
}

void TMainForm::keyReleaseEvent(QKeyEvent* event) {
    if (!FImageActive && !event->isAutoRepeat()) FormKeyUp(event->key(), event->modifiers());
    QMainWindow::keyReleaseEvent(event);
}

void TMainForm::wheelEvent(QWheelEvent* event) {
    // The wheel over the rest of the window (the motion buttons, the status line) acts
    // on the picture while the window holds the picture's shortcuts.
    if (FImageActive) FormMouseWheel(event->angleDelta().y(), event->modifiers());
    event->accept();
}

}  // namespace qm
