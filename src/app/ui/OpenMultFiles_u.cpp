/*
 * Lets the user build a list of file names in a text box and returns it to a caller that waits
 * meanwhile. GetFilesList empties the box, shows the window and blocks until it closes; the button
 * handlers edit the text or hide the window. FRes carries the outcome from the handler to the
 * waiting call, and Files() turns the text into names. The text box is the sole store of the list,
 * so typed, pasted and chosen names are treated alike.
 */
#include "app/ui/OpenMultFiles_u.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/Form.h"
#include "app/ui/OpenDialogs.h"
#include "foundation/ui/FirstSimpleFuncs_u.h"
#include "platform/ui_services.h"

namespace qm {

namespace {

QPushButton* MakeButton(QWidget* parent, QLayout* layout, const char* caption) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    layout->addWidget(button);
    return button;
}

}  // namespace

TOpenMultFilesForm::TOpenMultFilesForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("OpenMultFilesForm");
    setWindowTitle("Open multiple files");
    resize(640, 420);
    auto* column = new QVBoxLayout(this);
    FMemo = new QPlainTextEdit(this);
    FMemo->setObjectName("FilesMemo");
    FMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    FMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    column->addWidget(FMemo, 1);
    auto* row = new QHBoxLayout;
    column->addLayout(row);
    connect(MakeButton(this, row, "Clear list"), &QPushButton::clicked, this, [this] { ClearListClick(); });
    QPushButton* add = MakeButton(this, row, "Add file(s) to list");
    // The menu is a child of the button and is deleted with it.
    FAddMenu = new QMenu(add);
    FAddMenu->addAction("Add file to list", this, [this] { AddFileClick(); });
    FAddMenu->addAction("Add multiple files to list", this, [this] { AddMultipleFilesClick(); });
    // The point (0, height) is the button's lower left corner, so the menu drops down just below
    // it.
    connect(add, &QPushButton::clicked, this, [this, add] { FAddMenu->popup(add->mapToGlobal(QPoint(0, add->height()))); });
    connect(MakeButton(this, row, "Open file(s) from the list"), &QPushButton::clicked, this,
            [this] { OpenFilesClick(); });
    connect(MakeButton(this, row, "Close"), &QPushButton::clicked, this, [this] { CloseClick(); });
    connect(MakeButton(this, row, "Copy"), &QPushButton::clicked, this, [this] { CopyClick(); });
    connect(MakeButton(this, row, "Paste"), &QPushButton::clicked, this, [this] { PasteClick(); });
}

// A call made while the window is showing returns at once, so it neither clears the list being
// edited nor starts a second wait. An empty optional means no choice was made; an "Open" on an
// empty list gives an empty vector instead.
std::optional<std::vector<std::string>> TOpenMultFilesForm::GetFilesList() {
    if (isVisible()) {
        if (isMinimized()) showNormal();
        return std::nullopt;
    }
    // Cleared before the wait, so that an earlier "Open" cannot count as the answer this time.
    FRes = false;
    FMemo->clear();
    ShowFormModalWithProcessMess(*this);
    if (!FRes) return std::nullopt;
    return Files();
}

void TOpenMultFilesForm::ClearListClick() { FMemo->clear(); }

void TOpenMultFilesForm::AddFile(const std::string& filename) {
    FMemo->appendPlainText(QString::fromStdString(filename));
}

namespace {

// The files chosen in an open dialog (none when it is cancelled).
QStringList ChooseFiles(QWidget* parent, const char* caption, QFileDialog::FileMode mode) {
    QFileDialog dialog(parent, QString::fromLatin1(caption));
    dialog.setFileMode(mode);
    // The folder and filters must be in place before exec(), which blocks until the dialog is
    // finished.
    PrepareOpenDialog(dialog);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles();
}

}  // namespace

void TOpenMultFilesForm::AddFileClick() {
    const QStringList files = ChooseFiles(this, "Choose a file", QFileDialog::ExistingFile);
    // ExistingFile mode allows one choice, so the first entry is enough. A cancelled dialog gives
    // an empty list and adds nothing.
    if (!files.isEmpty()) AddFile(QFileInfo(files.first()).absoluteFilePath().toStdString());
}

void TOpenMultFilesForm::AddMultipleFilesClick() {
    // The dialog comes back until the user cancels it.
    for (;;) {
        const QStringList files =
            ChooseFiles(this, "Press Cancel to finish the files list", QFileDialog::ExistingFiles);
        if (files.isEmpty()) break;
        // Each round appends to what is there; names chosen twice stay in the list twice.
        for (const QString& file : files) AddFile(QFileInfo(file).absoluteFilePath().toStdString());
    }
}

void TOpenMultFilesForm::OpenFilesClick() {
    // Set before hide(), since the waiting GetFilesList reads it once the window is gone.
    FRes = true;
    hide();
}

void TOpenMultFilesForm::CloseClick() {
    FRes = false;
    hide();
}

void TOpenMultFilesForm::CopyClick() { Ui().SetClipboardText(FMemo->toPlainText().toStdString()); }

// Replaces the whole list with the clipboard text, whereas AddFile appends to it.
void TOpenMultFilesForm::PasteClick() { FMemo->setPlainText(QString::fromStdString(Ui().ClipboardText())); }

// Splits the text at line breaks and trims each line, keeping order and duplicates. The text "
// a.log ", an empty line and "b.log" gives {"a.log", "b.log"}. Blanks inside a name stay.
std::vector<std::string> TOpenMultFilesForm::Files() const {
    std::vector<std::string> res;
    for (const QString& line : FMemo->toPlainText().split(QLatin1Char('\n'))) {
        const QString name = line.trimmed();
        if (!name.isEmpty()) res.push_back(name.toStdString());
    }
    return res;
}

// Closing the window by its frame counts as "Close", not as "Open".
void TOpenMultFilesForm::closeEvent(QCloseEvent* event) {
    FRes = false;
    QWidget::closeEvent(event);
}

TOpenMultFilesForm& OpenMultFilesForm() {
    // The main window owns it (a window of its own, as its child).
    static QPointer<TOpenMultFilesForm> form;
    if (form.isNull()) form = new TOpenMultFilesForm(MainForm);
    return *form;
}

}  // namespace qm
