#pragma once
// Pieces the orbital windows share: the read-only text memo in a fixed-width font and a
// button centred in its own row.
#include <string>
#include <vector>

class QBoxLayout;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace qm {

// A read-only memo without line wrapping, in a fixed-width font.
QPlainTextEdit* TextMemo(QWidget* parent);
// The memo shows the lines (no empty line after the last).
void SetMemoLines(QPlainTextEdit& memo, const std::vector<std::string>& lines);
// A button in a row of its own at the bottom of `box`, kept centred by the row.
QPushButton* AddCentredButton(QBoxLayout& box, QWidget* parent, const char* text);

}  // namespace qm
