#pragma once
// TGet2StringsForm: asks for two labelled strings. The window stays above the main
// window and waits in a local event loop, so that other windows stay usable meanwhile.
#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qm {

class TGet2StringsForm : public QDialog {
    Q_OBJECT
public:
    explicit TGet2StringsForm(QWidget* parent = nullptr);

    // Shows the two strings under their labels with the caption `capt` and waits until
    // "Ok", "Cancel" or closing the window (or the end of the program). After "Ok" both
    // edits are copied back into str1 and str2 and true is returned; otherwise they are
    // left alone. The scene is rebuilt before and after.
    bool Get2Strings(std::string& str1, std::string& str2, const std::string& str1name, const std::string& str2name,
                     const std::string& capt);

    QLabel* Label1() const { return FLabel1; }
    QLabel* Label2() const { return FLabel2; }
    QLineEdit* Edit1() const { return FEdit1; }
    QLineEdit* Edit2() const { return FEdit2; }
    QPushButton* OkButton() const { return FOk; }
    QPushButton* CancelButton() const { return FCancel; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    QLabel* FLabel1 = nullptr;
    QLabel* FLabel2 = nullptr;
    QLineEdit* FEdit1 = nullptr;
    QLineEdit* FEdit2 = nullptr;
    QPushButton* FOk = nullptr;
    QPushButton* FCancel = nullptr;
    bool FRes = false;
    bool FClosed = false;
};

// The one window, made on first use.
TGet2StringsForm& Get2StringsForm();

}  // namespace qm
