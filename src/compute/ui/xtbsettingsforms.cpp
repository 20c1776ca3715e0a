/*
 * Implements three modal dialogs on one pattern: the entry method loads the widgets, clears FRes,
 * shows the dialog and hands values on only if the Ok handler has set FRes. Closing the window in
 * another way leaves the flag false and the caller's data untouched. The settings dialog reads and
 * writes Options itself, while the other two work through reference parameters. The accessors at
 * the end hold each dialog in a static pointer, so a widget that its entry method doesn't reload,
 * such as the force constant, keeps its value while the instance lives.
 */
#include "compute/ui/xtbsettingsforms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

#include "app/optionsdata.h"
#include "compute/xtbsettings.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/ui/BasicHelpers_u_windows.h"
#include "foundation/ui/FirstSimpleFuncs_u.h"
#include "platform/ui_services.h"

namespace qm {

namespace {

// "Ok" and "Cancel" (or the scan dialog's "Calcel") at the right of a row.
QHBoxLayout* ButtonsRow(QPushButton*& ok, QPushButton*& cancel, const char* cancelcaption, QWidget* parent) {
    // The row starts without a parent; the caller's addLayout gives it to the dialog's layout. The
    // buttons belong to the parent widget at once and come back through the reference parameters,
    // ready for connecting.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    ok = new QPushButton("Ok", parent);
    ok->setObjectName("OkButton");
    ok->setDefault(true);
    cancel = new QPushButton(cancelcaption, parent);
    cancel->setObjectName("CancelButton");
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

QListWidget* ChoiceList(const QStringList& items, const char* name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->addItems(items);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Fixes the height so that the items fit without scrolling, taking the first row's height for
    // all of them: 3 rows of 18 pixels with a frame of 1 give 54 + 2 + 4 = 60. The items must be
    // added before this, as an empty list has no row to measure.
    list->setFixedHeight(list->sizeHintForRow(0) * static_cast<int>(items.size()) + 2 * list->frameWidth() + 4);
    return list;
}

QToolButton* StepButton(const char* text, const char* name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setObjectName(name);
    button->setAutoRaise(true);  // flat
    return button;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Computation settings

TComputModulePropsForm::TComputModulePropsForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Computation settings");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Computation method", this));
    gfnMethNumList = ChoiceList({"GFN-1", "GFN-2"}, "gfnMethNumList", this);
    layout->addWidget(gfnMethNumList);
    layout->addWidget(new QLabel("Optimization convergence criterion", this));
    optconvlist = ChoiceList({"Loose (quick optimization)", "Standard",
                              "Tight (very slow, but possibly you will not need to use the \"Set point group\" tool)"},
                             "optconvlist", this);
    layout->addWidget(optconvlist);
    ElsMultPossibleCheck =
        new QCheckBox("Check whether the combination of number of electrons and multiplicity is possible", this);
    ElsMultPossibleCheck->setObjectName("ElsMultPossibleCheck");
    layout->addWidget(ElsMultPossibleCheck);
    layout->addLayout(ButtonsRow(OkButton, CancelButton, "Cancel", this));
    // EditProps looks at FRes and not at the result of exec(), so the flag has to be set here
    // besides accepting.
    connect(OkButton, &QPushButton::clicked, this, [this] {
        FRes = true;
        accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    adjustSize();
    AlignForm(*this);
}

void TComputModulePropsForm::UpdateComponents() {
    const TMMCalculatorPrefs& prefs = Options.FMMCalculatorPrefs;
    // The rows count from 0 and gfnNum from 1, so 2 selects row 1. The clamp keeps a row selected
    // for a stored value outside the list: 0 would give row -1 and becomes row 0. The convergence
    // setting is itself a row number, from 0 for loose to 2 for tight.
    gfnMethNumList->setCurrentRow(std::clamp(prefs.gfnNum - 1, 0, 1));
    optconvlist->setCurrentRow(std::clamp(prefs.MMOptConvergence, 0, 2));
    ElsMultPossibleCheck->setChecked(prefs.CheckElMultPossible);
}

void TComputModulePropsForm::UpdateProps() {
    TMMCalculatorPrefs& prefs = Options.FMMCalculatorPrefs;
    // The reverse of UpdateComponents: row 1 is stored as 2. A stored value that had to be clamped
    // for display is replaced by the displayed one, so a 5 shown as GFN-2 is saved as 2.
    prefs.gfnNum = gfnMethNumList->currentRow() + 1;
    prefs.MMOptConvergence = optconvlist->currentRow();
    prefs.CheckElMultPossible = ElsMultPossibleCheck->isChecked();
}

bool TComputModulePropsForm::EditProps() {
    // Reloading on each call drops what was changed and then cancelled in an earlier use of the
    // same dialog.
    UpdateComponents();
    // Must be cleared before showing, or an Ok from an earlier use would make a cancelled dialog
    // count as accepted.
    FRes = false;
    exec();
    if (FRes) UpdateProps();
    return FRes;
}

// ---------------------------------------------------------------------------------------
// Charge and multiplicity

TChooseChargeSpinForm::TChooseChargeSpinForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Choose charge and spin");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    // Builds one caption with its edit field and two step buttons. The widget parameters are
    // references to pointers, so the calls below fill the form's own fields; StepButtonClick
    // relies on this when it compares against MultEdit.
    const auto editrow = [this, layout](const char* caption, const char* name, QLineEdit*& edit, QToolButton*& plus,
                                        const char* plusname, QToolButton*& minus, const char* minusname) {
        layout->addWidget(new QLabel(caption, this));
        auto* row = new QHBoxLayout;
        edit = new QLineEdit(this);
        edit->setObjectName(name);
        plus = StepButton("+", plusname, this);
        minus = StepButton("-", minusname, this);
        row->addWidget(edit, 1);
        row->addWidget(plus);
        row->addWidget(minus);
        layout->addLayout(row);
        // A copy of the pointer for the click handlers, which run long after this call and its
        // parameters are gone.
        QLineEdit* target = edit;
        connect(plus, &QToolButton::clicked, this, [this, target] { StepButtonClick(*target, 1); });
        connect(minus, &QToolButton::clicked, this, [this, target] { StepButtonClick(*target, -1); });
    };
    editrow("Charge:", "ChargeEdit", ChargeEdit, IncChargeButton, "IncChargeButton", DecChargeButton,
            "DecChargeButton");
    editrow("Multiplicity:", "MultEdit", MultEdit, SpeedButton3, "SpeedButton3", SpeedButton4, "SpeedButton4");
    layout->addLayout(ButtonsRow(OkButton, CancelButton, "Cancel", this));
    connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::hide);
    adjustSize();
    AlignForm(*this);
}

void TChooseChargeSpinForm::StepButtonClick(QLineEdit& edit, std::int32_t tag) {
    // The field is recognised by its address: a multiplicity has 1 as its lower limit, while a
    // charge may go negative down to the limit of the type.
    const std::int32_t minimum = &edit == MultEdit ? 1 : std::numeric_limits<std::int32_t>::min();
    // Without a result the field keeps its text.
    if (const std::optional<std::string> text = StepEditInteger(edit.text().toStdString(), tag, minimum))
        edit.setText(QString::fromStdString(*text));
}

void TChooseChargeSpinForm::OkButtonClick() {
    std::string message;
    // The check fills FCharge and FMult, but GetChargeMult copies them only once FRes is set. A
    // refused entry therefore doesn't reach the caller, and the dialog stays open with the typed
    // text for correction.
    if (!CheckChargeMult(ChargeEdit->text().toStdString(), MultEdit->text().toStdString(), FCharge, FMult, message)) {
        Ui().ShowMessage(message);
        return;
    }
    FRes = true;
    hide();
}

// Both parameters serve as input and output: they supply the starting texts and are overwritten
// only after an accepted Ok.
bool TChooseChargeSpinForm::GetChargeMult(std::int32_t& charge, std::int32_t& multipl) {
    ChargeEdit->setText(QString::number(charge));
    MultEdit->setText(QString::number(multipl));
    FRes = false;
    hfShowModalGoodAndSafe();
    if (!FRes) return false;
    charge = FCharge;
    multipl = FMult;
    return true;
}

// ---------------------------------------------------------------------------------------
// Scan parameters

TChooseScanParamsForm::TChooseScanParamsForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Choose parameters for relaxed PES scan");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Parameter for scan or fix", this));
    ParamsMemo = new QPlainTextEdit(this);
    ParamsMemo->setObjectName("ParamsMemo");
    ParamsMemo->setMinimumSize(420, 120);
    layout->addWidget(ParamsMemo);
    layout->addWidget(
        new QLabel("Force constant (set a bigger value to keep the fixed parameters equidistant):", this));
    ForceConstantCombo = new QComboBox(this);
    ForceConstantCombo->setObjectName("ForceConstantCombo");
    // A value outside the list can be typed, which is why GetScanParametersAsText reads the text
    // and not the index.
    ForceConstantCombo->setEditable(true);
    for (const char* item : ForceConstantItems) ForceConstantCombo->addItem(item);
    // The default is chosen only here, at construction; later openings show the value used last.
    ForceConstantCombo->setCurrentIndex(ForceConstantDefaultItem);
    layout->addWidget(ForceConstantCombo);
    CleanButton = new QPushButton("Clean angles (e.g. make 59.0 equal 60.0, etc.)", this);
    CleanButton->setObjectName("CleanButton");
    layout->addWidget(CleanButton);
    layout->addLayout(ButtonsRow(OkButton, CancelButton, "Calcel", this));
    connect(CleanButton, &QPushButton::clicked, this, [this] { CleanButtonClick(); });
    connect(OkButton, &QPushButton::clicked, this, [this] {
        FRes = true;
        hide();
    });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::hide);
    adjustSize();
    AlignForm(*this);
}

std::vector<std::string> TChooseScanParamsForm::MemoLines() const {
    std::vector<std::string> lines;
    // Splitting "a\nb\n" gives "a", "b" and an empty string, and the last is dropped below. Only
    // one is dropped, so "a\n\n" keeps an empty second line; an empty memo splits into a single
    // empty string and ends as no lines at all.
    const QStringList text = ParamsMemo->toPlainText().split('\n');
    for (const QString& line : text) lines.push_back(line.toStdString());
    // A memo's text has no line after its last line break.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

void TChooseScanParamsForm::CleanButtonClick() {
    // Without a result the memo is left alone. This matters because setPlainText replaces the
    // whole text and resets the undo history.
    if (const std::optional<std::vector<std::string>> cleaned = CleanScanAnglesText(MemoLines())) {
        QStringList text;
        for (const std::string& line : *cleaned) text << QString::fromStdString(line);
        ParamsMemo->setPlainText(text.join('\n'));
    }
}

bool TChooseScanParamsForm::GetScanParametersAsText(std::vector<std::string>& inpout, bool canpressclean,
                                                    double& fconst) {
    QStringList text;
    for (const std::string& line : inpout) text << QString::fromStdString(line);
    ParamsMemo->setPlainText(text.join('\n'));
    // Set on each call, as the dialog is reused and may still carry the state of the previous
    // caller.
    CleanButton->setEnabled(canpressclean);
    FRes = false;
    ShowFormModalWithProcessMess(*this);
    if (!FRes) return false;
    // The lines are handed over before the number is converted. If StrToFloat raises, inpout
    // already holds the edited text while fconst is unchanged, and the exception goes to the
    // caller.
    inpout = MemoLines();
    fconst = StrToFloat(ForceConstantCombo->currentText().toStdString());
    return true;
}

// ---------------------------------------------------------------------------------------

TComputModulePropsForm& ComputModulePropsForm() {
    // A QPointer turns null by itself when the dialog is deleted, for instance together with a
    // parent window, so the static never points to a destroyed form.
    static QPointer<TComputModulePropsForm> form;
    return LongLivedWindow(form);
}

TChooseChargeSpinForm& ChooseChargeSpinForm() {
    static QPointer<TChooseChargeSpinForm> form;
    return LongLivedWindow(form);
}

TChooseScanParamsForm& ChooseScanParamsForm() {
    static QPointer<TChooseScanParamsForm> form;
    return LongLivedWindow(form);
}

}  // namespace qm
