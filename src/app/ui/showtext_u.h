#pragma once
// The plain text windows that commands fill with a report and show without waiting:
// TShowTextForm (a memo and "Close", placed a little above the centre of the screen,
// optionally resized first) and TSimpeTextShowForm (a memo and "Close", centred). Both
// stay above the main window, keep their last text while hidden and live for the run.
#include <QWidget>

#include <string>
#include <vector>

class QPlainTextEdit;
class QPushButton;

namespace qm {

// The shared shape of the two windows: a read-only memo over a "Close" button.
class TTextMemoWindow : public QWidget {
    Q_OBJECT
public:
    explicit TTextMemoWindow(QWidget* parent = nullptr);

    QPlainTextEdit* Memo() const { return FMemo; }
    QPushButton* CloseButton() const { return FClose; }
    // The memo's lines.
    std::vector<std::string> Lines() const;

protected:
    // Replaces the memo's text by the lines and sets the caption.
    void Fill(const std::vector<std::string>& lines, const std::string& caption);

private:
    QPlainTextEdit* FMemo = nullptr;
    QPushButton* FClose = nullptr;
};

class TShowTextForm : public TTextMemoWindow {
    Q_OBJECT
public:
    explicit TShowTextForm(QWidget* parent = nullptr);

    // Sets the caption, shows the lines and shows the window without waiting.
    void ShowText(const std::vector<std::string>& text, const std::string& formcaption);
    // The same in a window of the given size, placed again first.
    void ShowText(const std::vector<std::string>& text, int newformwidth, int newformheight,
                  const std::string& formcaption);
};

class TSimpeTextShowForm : public TTextMemoWindow {
    Q_OBJECT
public:
    explicit TSimpeTextShowForm(QWidget* parent = nullptr);

    // Shows the lines, sets the caption, centres the window and shows it without waiting.
    void ShowText(const std::vector<std::string>& strlist, const std::string& newcaption);
};

// The windows, made on first use.
TShowTextForm& ShowTextForm();
TSimpeTextShowForm& SimpeTextShowForm();

}  // namespace qm
