#pragma once
// Saves a picture of a widget as NAME when QM_SCREENSHOT_DIR is set (for looking at the
// windows under a real X server: QM_SCREENSHOT_DIR=dir QT_QPA_PLATFORM=xcb xvfb-run ...).
#include <QWidget>

#include <cstdlib>
#include <filesystem>

namespace qm::test {

inline void Screenshot(QWidget& widget, const char* name) {
    const char* dir = std::getenv("QM_SCREENSHOT_DIR");
    if (dir == nullptr || *dir == '\0') return;
    widget.grab().save(QString::fromStdString((std::filesystem::path(dir) / name).string()), "PNG");
}

}  // namespace qm::test
