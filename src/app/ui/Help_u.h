#pragma once
// The help of the main window. F1 shows the summary of the mouse and the keys of the
// picture in a window of its own ("Mouse and keys"); the program has no help site, and
// the local help pages of the menus (one page per main-menu popup) do not exist yet:
// when they do, ShowContextHelp opens the page of the popup opened last instead.
#include <string>

class QWidget;

namespace qm {

// The summary of the mouse gestures and keys of the picture, as plain text lines.
std::string MouseAndKeysSummary();

// The help for the main-menu popup opened last (0 File ... 5 Help or Compute, -1 none):
// for now the mouse and key summary window, shown (and raised) without blocking.
void ShowContextHelp(QWidget* parent, int popup);

// The summary window, once it exists (null before the first F1).
QWidget* MouseAndKeysWindow();

}  // namespace qm
