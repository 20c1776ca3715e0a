/*
 * Asks the user for two strings in a non-modal dialog and hands the result back to the caller as
 * if it were a plain function call. Get2Strings fills the labels and edits, shows the window and
 * blocks in WaitWhileShown until the window is hidden. The "Ok" handler, reject() and closeEvent()
 * end that wait, and FRes tells afterwards whether "Ok" was the way out. Get2StringsForm()
 * supplies the shared instance, so each call has to set up the texts and flags afresh.
 */
#include "app/ui/Get2Strings_u.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/Form.h"
#include "current/SceneGeneration.h"
#include "foundation/ui/FirstSimpleFuncs_u.h"
#include "platform/ui/qt_ui_services.h"

namespace qm {

TGet2StringsForm::TGet2StringsForm(QWidget* parent) : QDialog(parent) {
    setObjectName("Get2StringsForm");
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowStaysOnTopHint);
    setModal(false);
    auto* column = new QVBoxLayout(this);
    FLabel1 = new QLabel(this);
    FEdit1 = new QLineEdit(this);
    FEdit1->setObjectName("Edit1");
    FLabel2 = new QLabel(this);
    FEdit2 = new QLineEdit(this);
    FEdit2->setObjectName("Edit2");
    for (QWidget* w : {static_cast<QWidget*>(FLabel1), static_cast<QWidget*>(FEdit1),
                       static_cast<QWidget*>(FLabel2), static_cast<QWidget*>(FEdit2)})
        column->addWidget(w);
    FEdit1->setMinimumWidth(320);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    FOk = new QPushButton("Ok", this);
    FCancel = new QPushButton("Cancel", this);
    FOk->setDefault(true);
    row->addWidget(FOk);
    row->addWidget(FCancel);
    column->addLayout(row);
    // FRes is set before hide(), because hiding ends the wait in Get2Strings, which then reads
    // FRes.
    connect(FOk, &QPushButton::clicked, this, [this] {
        FRes = true;
        FClosed = true;
        hide();
    });
    connect(FCancel, &QPushButton::clicked, this, [this] { reject(); });
}

void TGet2StringsForm::closeEvent(QCloseEvent* event) {
    FClosed = true;
    QDialog::closeEvent(event);
}

// Hides without calling QDialog::reject(). "Cancel" and the Escape key both arrive here; FRes
// keeps the false that Get2Strings gave it.
void TGet2StringsForm::reject() {
    FClosed = true;
    hide();
}

bool TGet2StringsForm::Get2Strings(std::string& str1, std::string& str2, const std::string& str1name,
                                   const std::string& str2name, const std::string& capt) {
    GenerateScene();
    setWindowTitle(ToDisplayText(capt));
    FLabel1->setText(ToDisplayText(str1name));
    FEdit1->setText(ToDisplayText(str1));
    FLabel2->setText(ToDisplayText(str2name));
    FEdit2->setText(ToDisplayText(str2));
    FRes = false;
    FClosed = false;
    adjustSize();
    AlignForm(*this, 0, -0.9);
    show();
    raise();
    activateWindow();
    // The wait: other windows stay usable; hiding the window in any way ends it.
    QPointer<TGet2StringsForm> self(this);
    WaitWhileShown(*this, false);
    // The form can be destroyed during the wait, for instance together with its parent. No member
    // may be touched then, so the strings stay as they were and the second GenerateScene is
    // skipped.
    if (self.isNull()) return false;
    FClosed = true;
    if (FRes) {
        str1 = FEdit1->text().toStdString();
        str2 = FEdit2->text().toStdString();
    }
    hide();
    GenerateScene();
    return FRes;
}

TGet2StringsForm& Get2StringsForm() {
    static QPointer<TGet2StringsForm> form;
    // The QPointer turns null when the main window deletes its child, so the next call makes a new
    // form instead of returning a dangling reference.
    if (form.isNull()) form = new TGet2StringsForm(MainForm);
    return *form;
}

}  // namespace qm
