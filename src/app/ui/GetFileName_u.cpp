// The file-name prompt and the formchk prompt.
#include "app/ui/GetFileName_u.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/optionsdata.h"
#include "foundation/ui/BasicHelpers_u_windows.h"
#include "platform/ui_services.h"

namespace qm {

// Builds the widgets shared by the prompts. The handlers read the title and FFilter at the time of
// the click, so a derived constructor can still set both after this one has run.
TGetFileNameForm::TGetFileNameForm(QWidget* parent) : QDialog(parent) {
    auto* box = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setMaximumHeight(90);
    box->addWidget(Memo1);
    auto* row = new QHBoxLayout();
    Edit1 = new QLineEdit(this);
    BrowseButton = new QPushButton(QStringLiteral("Browse"), this);
    row->addWidget(Edit1, 1);
    row->addWidget(BrowseButton);
    box->addLayout(row);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    OkButton = new QPushButton(QStringLiteral("Ok"), this);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    box->addLayout(buttons);
    resize(480, 200);
    hfAlignForm(*this);

    connect(BrowseButton, &QPushButton::clicked, this, [this] {
        const std::string name = Ui().AskOpenFileName(windowTitle().toStdString(), FFilter);
        // An empty name leaves the path already in the edit as it was.
        if (!name.empty()) Edit1->setText(QString::fromStdString(name));
    });
    connect(OkButton, &QPushButton::clicked, this, [this] {
        // Unlike the dialog's own result code, FRes is not reset by exec(), so a caller that
        // reuses the window must clear it first.
        FRes = true;
        accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
}

TChangeFormChkFileForm::TChangeFormChkFileForm(QWidget* parent) : TGetFileNameForm(parent) {
    setWindowTitle(QStringLiteral("FormChk selection"));
    Memo1->setPlainText(QStringLiteral("Quillomar requires FormChk utility to open \n"
                                       "checkpoint files (*.chk). Choose the location of \n"
                                       "FormChk utility (Formchk.exe) for opening \n"
                                       "checkpoints."));
    FFilter = "formchk (formchk*)";
}

// Runs the prompt modally and turns FRes into the result. FRes and the edit are reset first
// because the same window serves later calls and would otherwise keep the last answer.
bool TChangeFormChkFileForm::ChangeFormChk() {
    FRes = false;
    Edit1->clear();
    exec();
    if (FRes) {
        Options.files.formchk = Edit1->text().toStdString();
        try {
            // The new path is already in Options at this point. If saving throws, the user sees
            // the error, the path stays in effect in memory and the method still returns true.
            Options.Save();
        } catch (const std::exception& e) {
            Ui().ShowError(e.what());
        }
    }
    return FRes;
}

TChangeFormChkFileForm& ChangeFormChkFileForm() {
    static QPointer<TChangeFormChkFileForm> window;
    // The static QPointer is handed over so that one window can serve repeated calls.
    return LongLivedWindow(window);
}

}  // namespace qm
