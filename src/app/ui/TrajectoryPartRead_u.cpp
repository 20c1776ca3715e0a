/*
 * Builds the dialog once and turns its edit texts into a TReadByParts. GetReadByPartsParams resets
 * the choice, runs the dialog modally and copies FParts to its caller only when the dialog was
 * accepted. In between, the toggles of the radio buttons and boxes lead to WatchCompsEnabled, and
 * "Ok" leads to OkClick, which lets ReadNumbers check the texts and stores the result in FParts
 * before it closes the dialog. FParts is thus the link between the click handler and the waiting
 * caller.
 */
#include "app/ui/TrajectoryPartRead_u.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <string>

#include "app/ui/Form.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/ui/FirstSimpleFuncs_u.h"
#include "platform/ui_services.h"

namespace qm {

namespace {

// The default text goes through fromLatin1, so it has to stay within Latin-1. The parent owns the
// edit; the caller only places it in a layout.
QLineEdit* MakeEdit(QWidget* parent, const char* name, const char* text) {
    auto* edit = new QLineEdit(QString::fromLatin1(text), parent);
    edit->setObjectName(name);
    edit->setMaximumWidth(90);
    return edit;
}

// The whole number of an edit, or none.
bool EditNumber(const QLineEdit& edit, std::int32_t& value) {
    // Blanks around the number are dropped first, so " 12 " is tried as "12".
    return TryStrToInt(edit.text().trimmed().toStdString(), value);
}

}  // namespace

TTrajectoryPartReadForm::TTrajectoryPartReadForm(QWidget* parent) : QDialog(parent) {
    setObjectName("TrajectoryPartReadForm");
    setWindowTitle("Reading the trajectory file by parts");
    // Takes the "?" button out of the title bar and keeps the other flags of a dialog.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel("Do you want to read this file by parts?", this));
    FSizeLabel = new QLabel(this);
    FSizeLabel->setObjectName("SizeLabel");
    column->addWidget(FSizeLabel);

    auto* radio = new QGroupBox(this);
    radio->setObjectName("ReadByPartsRadio");
    auto* radiocolumn = new QVBoxLayout(radio);
    // Both radio buttons have the group box as parent, which makes them exclusive: checking one
    // unchecks the other.
    FEntirely = new QRadioButton("Read this file entirely", radio);
    FByParts = new QRadioButton("Read this file by parts", radio);
    radiocolumn->addWidget(FEntirely);
    radiocolumn->addWidget(FByParts);
    // Set before the signals are connected, so this does not run the enabling rule; the call at
    // the end of the constructor does.
    FEntirely->setChecked(true);
    column->addWidget(radio);

    auto* grid = new QGridLayout;
    FIndSteps = new QCheckBox("Read individual trajectory steps", this);
    FIndSteps->setObjectName("ReadIndStepsCheck");
    FIndSteps->setChecked(true);
    FEachLabel = new QLabel("Read each", this);
    // With the defaults 5 and 1 the dialog offers steps 1, 6, 11 and so on.
    FEachEdit = MakeEdit(this, "IndStepsEachEdit", "5");
    FStartLabel = new QLabel("th step starting from", this);
    FStartEdit = MakeEdit(this, "IndStepsStartEdit", "1");
    grid->addWidget(FIndSteps, 0, 0, 1, 4);
    grid->addWidget(FEachLabel, 1, 0);
    grid->addWidget(FEachEdit, 1, 1);
    grid->addWidget(FStartLabel, 1, 2);
    grid->addWidget(FStartEdit, 1, 3);
    FPart = new QCheckBox("Read a part of the trajectory", this);
    FPart->setObjectName("ReadPartCheck");
    FBegLabel = new QLabel("Read steps from", this);
    FBegEdit = MakeEdit(this, "PartBegEdit", "1");
    FLastLabel = new QLabel("to", this);
    FLastEdit = MakeEdit(this, "PartLastEdit", "10000");
    grid->addWidget(FPart, 2, 0, 1, 4);
    grid->addWidget(FBegLabel, 3, 0);
    grid->addWidget(FBegEdit, 3, 1);
    grid->addWidget(FLastLabel, 3, 2);
    grid->addWidget(FLastEdit, 3, 3);
    column->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    FOk = new QPushButton("Ok", this);
    FCancel = new QPushButton("Cancel", this);
    FOk->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(FOk);
    buttons->addWidget(FCancel);
    column->addLayout(buttons);

    connect(FOk, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(FCancel, &QPushButton::clicked, this, [this] { reject(); });
    // The signal is toggled, not clicked, so a change made by setChecked runs the rule as well.
    // Switching between the radio buttons fires it for both; the second run finds the same state
    // and changes nothing.
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(FEntirely), static_cast<QAbstractButton*>(FByParts),
                               static_cast<QAbstractButton*>(FIndSteps), static_cast<QAbstractButton*>(FPart)})
        connect(b, &QAbstractButton::toggled, this, [this] { WatchCompsEnabled(); });
    WatchCompsEnabled();
}

// Works out the whole enabled state from the four buttons each time, so it can be called at any
// moment and in any order. It leaves ticks and texts alone: what was entered under "by parts" is
// still there when the user switches to "entirely" and back.
void TTrajectoryPartReadForm::WatchCompsEnabled() {
    const bool byparts = FByParts->isChecked();
    FIndSteps->setEnabled(byparts);
    FPart->setEnabled(byparts);
    // A box that is still ticked while "entirely" is selected must not enable its numbers, hence
    // the test of both.
    const bool each = byparts && FIndSteps->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(FEachLabel), static_cast<QWidget*>(FEachEdit),
                       static_cast<QWidget*>(FStartLabel), static_cast<QWidget*>(FStartEdit)})
        w->setEnabled(each);
    const bool range = byparts && FPart->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(FBegLabel), static_cast<QWidget*>(FBegEdit),
                       static_cast<QWidget*>(FLastLabel), static_cast<QWidget*>(FLastEdit)})
        w->setEnabled(range);
}

// Fills `parts` from the widgets, or shows a message and returns false. On false `parts` may be
// half filled, so a caller should pass a local and use it only after true. The numbers of an
// unticked box are not parsed, so a bad text there does not stop "Ok".
bool TTrajectoryPartReadForm::ReadNumbers(TReadByParts& parts) const {
    parts = TReadByParts{};
    parts.useconstraints = FByParts->isChecked();
    // For the whole file the remaining fields keep the defaults of TReadByParts.
    if (!parts.useconstraints) return true;
    parts.readindividsteps = FIndSteps->isChecked();
    if (parts.readindividsteps) {
        std::int32_t each = 0;
        std::int32_t start = 0;
        if (!EditNumber(*FEachEdit, each) || !EditNumber(*FStartEdit, start)) {
            Ui().ShowMessage("The step numbers must be whole numbers.");
            return false;
        }
        // The lower bound of 1 for the start keeps the 0-based value below from becoming negative.
        if (each < 1 || start < 1) {
            Ui().ShowMessage("Every step to read must be 1 or more, and so must the step to start from.");
            return false;
        }
        // The interval is a distance and is passed on as it is; only the start is a position and
        // moves to 0-based. "Each 5 starting from 1" gives 5 and 0.
        parts.indivstepseach = each;
        parts.indivstepsstart = start - 1;
    }
    parts.readpart = FPart->isChecked();
    if (parts.readpart) {
        std::int32_t beg = 0;
        std::int32_t last = 0;
        if (!EditNumber(*FBegEdit, beg) || !EditNumber(*FLastEdit, last)) {
            Ui().ShowMessage("The step numbers must be whole numbers.");
            return false;
        }
        // Since beg is at least 1, the second test also rules out a last step below 1. Equal
        // numbers pass and select a single step.
        if (beg < 1 || last < beg) {
            Ui().ShowMessage("The steps to read run from step 1 or later to a step not before the first one.");
            return false;
        }
        // Both ends move down by one: 1 to 10000 becomes 0 and 9999.
        parts.partbeg = beg - 1;
        parts.partlast = last - 1;
    }
    return true;
}

void TTrajectoryPartReadForm::OkClick() {
    TReadByParts parts;
    // Returning without accept() keeps the dialog open after the message, with the texts as typed.
    // FParts is assigned only after the checks have passed.
    if (!ReadNumbers(parts)) return;
    FParts = parts;
    accept();
}

// The dialog object is reused, so the radio choice is set back on each call, while the two boxes
// and their numbers stay as the user last left them.
bool TTrajectoryPartReadForm::GetReadByPartsParams(std::int64_t fsize, TReadByParts& parts) {
    FSizeLabel->setText(QString::fromStdString("This file is very big (" + GetFileSizeName(fsize) +
                                               ") and possibly will not fit into memory."));
    FEntirely->setChecked(true);
    // setChecked sends no signal when the button is checked already, so the rule is run directly.
    WatchCompsEnabled();
    // The new label text can change the size the dialog needs, so the size is fitted before the
    // window is placed.
    adjustSize();
    AlignForm(*this, 0, -0.8);
    // Closing the window or pressing Esc ends here too, just like "Cancel".
    if (exec() != QDialog::Accepted) return false;
    parts = FParts;
    return true;
}

TTrajectoryPartReadForm& TrajectoryPartReadForm() {
    // With a main window as parent the dialog is deleted together with it. The QPointer then turns
    // null, and the next call makes a new dialog instead of using a dangling pointer.
    static QPointer<TTrajectoryPartReadForm> form;
    if (form.isNull()) form = new TTrajectoryPartReadForm(MainForm);
    return *form;
}

}  // namespace qm
