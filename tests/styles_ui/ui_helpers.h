#pragma once
// Driving modal dialogs in tests: the interaction runs once the dialog's own modal loop
// shows it, and a dialog left open is closed (and the test failed) after a while, so
// that a failing test does not hang.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

namespace qm::test {

inline void WhenShown(QDialog& dialog, std::function<void()> interact) {
    auto* timer = new QTimer(&dialog);
    timer->setInterval(5);
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(timer, &QTimer::timeout, &dialog, [&dialog, timer, interact, started] {
        if (!dialog.isVisible()) {
            if (started->elapsed() < 20000) return;
            ADD_FAILURE() << "the dialog was never shown";
            timer->deleteLater();
            return;
        }
        timer->stop();
        timer->deleteLater();
        interact();
        if (dialog.isVisible())
            QTimer::singleShot(20000, &dialog, [&dialog] {
                if (!dialog.isVisible()) return;
                ADD_FAILURE() << "the dialog was left open";
                dialog.reject();
            });
    });
    timer->start();
}

// Saves a picture of the widget as NAME when QM_SCREENSHOT_DIR is set (for looking at
// the windows under a real X server).
inline void Screenshot(QWidget& widget, const char* name) {
    const char* dir = std::getenv("QM_SCREENSHOT_DIR");
    if (dir == nullptr || *dir == '\0') return;
    widget.grab().save(QString::fromStdString((std::filesystem::path(dir) / name).string()), "PNG");
}

// A click on the box of a check box or radio button (a click beyond its text does not
// count when the layout stretches it).
inline void ClickBox(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Runs the dialog's Execute with the interaction; Execute's result.
template <class TDialog>
auto RunWhileModal(TDialog& dialog, std::function<void()> interact) {
    WhenShown(dialog, std::move(interact));
    return dialog.Execute();
}

}  // namespace qm::test
