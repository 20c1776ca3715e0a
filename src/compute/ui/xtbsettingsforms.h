#pragma once
// The three small dialogs of the xtb commands: "Computation settings" (GFN level,
// optimisation convergence, the electrons-and-multiplicity check), "Choose charge and
// spin" and "Choose parameters for relaxed PES scan" (the scan text and the force
// constant). The first two edit the options' xtb fields in memory only (they start from
// their defaults at every start); each dialog lives on after first use and shows the
// values last entered. Each keeps its answer in FRes: false when it opens, true only
// after its confirming button.
#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

#include "charts/ui/formhelper_methods.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace qm {

class TComputModulePropsForm : public QDialog {
    Q_OBJECT
public:
    explicit TComputModulePropsForm(QWidget* parent = nullptr);
    // Fills the controls from the options, runs the dialog modally; on "Ok" the options
    // take the choices. True after "Ok".
    bool EditProps();
    // The controls from the options / the options from the controls.
    void UpdateComponents();
    void UpdateProps();

    QListWidget* gfnMethNumList = nullptr;
    QListWidget* optconvlist = nullptr;
    QCheckBox* ElsMultPossibleCheck = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

private:
    bool FRes = false;
};

class TChooseChargeSpinForm : public QDialog, public TFormHelperMethods<TChooseChargeSpinForm> {
    Q_OBJECT
public:
    explicit TChooseChargeSpinForm(QWidget* parent = nullptr);
    // Shows the two numbers and waits (quasi-modally) until the dialog hides. On "Ok"
    // both edits must hold integers and the multiplicity must be at least 1: otherwise a
    // message says which is wrong and the dialog stays. True with both numbers stored
    // after "Ok"; false with both unchanged otherwise.
    bool GetChargeMult(std::int32_t& charge, std::int32_t& multipl);
    // A "+" (tag 1) or "-" (tag -1) button: the edit's integer changes by the tag, the
    // multiplicity not below 1; an edit without an integer stays.
    void StepButtonClick(QLineEdit& edit, std::int32_t tag);

    QLineEdit* ChargeEdit = nullptr;
    QLineEdit* MultEdit = nullptr;
    QToolButton* IncChargeButton = nullptr;
    QToolButton* DecChargeButton = nullptr;
    QToolButton* SpeedButton3 = nullptr;  // "+" of the multiplicity
    QToolButton* SpeedButton4 = nullptr;  // "-" of the multiplicity
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

private:
    void OkButtonClick();
    bool FRes = false;
    std::int32_t FCharge = 0;
    std::int32_t FMult = 1;
};

class TChooseScanParamsForm : public QDialog {
    Q_OBJECT
public:
    explicit TChooseScanParamsForm(QWidget* parent = nullptr);
    // The memo shows the lines, Clean is enabled as `canpressclean` says; the window
    // runs until it hides. On "Ok" `inpout` takes the memo's lines and `fconst` the force
    // constant: true. A force constant that is not a number raises the conversion error
    // (the lines already copied back). Otherwise false and both stay.
    bool GetScanParametersAsText(std::vector<std::string>& inpout, bool canpressclean, double& fconst);
    // "Clean angles": the first values of the angle and dihedral scans moved onto
    // nearby marks; a text the parser refuses stays (after its message).
    void CleanButtonClick();

    QPlainTextEdit* ParamsMemo = nullptr;
    QComboBox* ForceConstantCombo = nullptr;
    QPushButton* CleanButton = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

private:
    std::vector<std::string> MemoLines() const;
    bool FRes = false;
};

// The one instance of each (created on first use).
TComputModulePropsForm& ComputModulePropsForm();
TChooseChargeSpinForm& ChooseChargeSpinForm();
TChooseScanParamsForm& ChooseScanParamsForm();

}  // namespace qm
