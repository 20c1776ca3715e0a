#pragma once
// The window helpers every secondary window of the program is shown with, the pop-up
// menu opened beside its button, and the one-instance windows that live for the whole
// run.
//
// Quasi-modal show (hfShowModalGoodAndSafe): the window is shown and a local event loop
// runs until the window hides (its own buttons hide it) or the program ends; other
// windows stay usable meanwhile.
#include <QCoreApplication>
#include <QPoint>
#include <QPointer>

class QMenu;
class QWidget;

namespace qm {

// ---- Pop-up menus.
// The screen point beside a control: one pixel right of its right edge, level with its
// top.
QPoint hfExecPopupPoint(const QWidget& sender);
// Opens the menu there (without waiting for a choice).
void hfExecPopup(QMenu& menu, const QWidget& sender);

// ---- Windows.
// Places the window with AlignForm, centred or by the two relative offsets.
void hfAlignForm(QWidget& form);
void hfAlignForm(QWidget& form, double kx, double ky);
// True when the window is hidden; a visible one is restored to the normal state when it
// is minimized (also one that was maximized before) and false is returned.
bool hfCheckNotShownYetAndExpand(QWidget& form);
// Shows the window (not modally) and restores it when minimized.
void hfSafeShow(QWidget& form);
// A hidden window: hfSafeShow, then the quasi-modal wait until it hides or the program
// ends. A visible window is only restored when minimized and the call returns at once.
void hfShowModalGoodAndSafe(QWidget& form);
// hfCheckNotShownYetAndExpand, and when it was true hfSafeShow (or the quasi-modal
// show); the check's result.
bool hfSafeCheckShowMaybeExpand(QWidget& form);
bool hfSafeCheckShowModalMaybeExpand(QWidget& form);

// ---- Windows that live for the whole run.
// The window held by `window`, made (without a parent) when there is none. It is
// destroyed while the application object still exists, so that no window outlives Qt.
template <class TWindow>
TWindow& LongLivedWindow(QPointer<TWindow>& window) {
    if (window.isNull()) {
        window = new TWindow(nullptr);
        static bool registered = false;
        if (!registered) {
            registered = true;
            // Runs once when the application object goes: the window of that moment.
            static QPointer<TWindow>* held = &window;
            qAddPostRoutine([] { delete held->data(); });
        }
    }
    return *window;
}

}  // namespace qm
