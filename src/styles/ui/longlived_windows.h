#pragma once
// The windows of this folder that live for the whole run: one instance each, made on
// first use (or at start-up) and destroyed while the application object still exists,
// so that no window outlives Qt.
#include <QCoreApplication>
#include <QPointer>

namespace qm {

// The window held by `window`, made when there is none.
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
