#pragma once
// TGetFileNameForm: a modal prompt for a file name, with an explanation, an edit for the
// path and "Browse"; TChangeFormChkFileForm ("FormChk selection"), the prompt for
// Gaussian's formchk utility, which stores the path in the options and saves them.
#include <QDialog>
#include <QPointer>
#include <string>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qm {

class TGetFileNameForm : public QDialog {
    Q_OBJECT
public:
    explicit TGetFileNameForm(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* BrowseButton = nullptr;
    bool FRes = false;
    // The filter of the "Browse" dialog ("Name (pattern);;...").
    std::string FFilter = "All files (*)";
};

class TChangeFormChkFileForm : public TGetFileNameForm {
    Q_OBJECT
public:
    explicit TChangeFormChkFileForm(QWidget* parent = nullptr);

    // The prompt with an empty edit; after "Ok" the text (as entered, also empty) becomes
    // Options.files.formchk and the options are saved; true then. "Cancel" leaves the
    // options and their file untouched.
    bool ChangeFormChk();
};

TChangeFormChkFileForm& ChangeFormChkFileForm();

}  // namespace qm
