#pragma once
// TOpenMultFilesForm: the window "Open multiple files", where the user assembles a list
// of files (one full name a line) to open one after another as one result store. It is
// shown quasi-modally: the rest of the program stays usable while it is open.
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace qm {

class TOpenMultFilesForm : public QWidget {
    Q_OBJECT
public:
    explicit TOpenMultFilesForm(QWidget* parent = nullptr);

    // Shows the window with an empty list and waits until it closes: after "Open
    // file(s) from the list" the listed files (empty lines left out), after "Close"
    // nothing. While the window is already showing it is brought back from minimised
    // and nothing is returned.
    std::optional<std::vector<std::string>> GetFilesList();

    // The buttons.
    void ClearListClick();
    void AddFileClick();
    void AddMultipleFilesClick();
    void OpenFilesClick();
    void CloseClick();
    void CopyClick();
    void PasteClick();
    // Appends a file name as a line of the list.
    void AddFile(const std::string& filename);
    // The files of the list, one per non-empty line.
    std::vector<std::string> Files() const;

    QPlainTextEdit* FilesMemo() const { return FMemo; }
    QMenu* AddFilesMenu() const { return FAddMenu; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPlainTextEdit* FMemo = nullptr;
    QMenu* FAddMenu = nullptr;
    bool FRes = false;
};

// The one window, made on first use.
TOpenMultFilesForm& OpenMultFilesForm();

}  // namespace qm
