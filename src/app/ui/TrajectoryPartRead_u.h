#pragma once
// TTrajectoryPartReadForm: "Reading the trajectory file by parts", asked before a very
// big trajectory file is read: the whole file, or every n-th step from a first one
// and/or a range of steps. The steps are entered 1-based and handed over 0-based.
#include <QDialog>

#include <cstdint>

#include "molecule/readbyparts.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qm {

class TTrajectoryPartReadForm : public QDialog {
    Q_OBJECT
public:
    explicit TTrajectoryPartReadForm(QWidget* parent = nullptr);

    // Shows the dialog modally for a file of `fsize` bytes, "Read this file entirely"
    // selected. False after "Cancel" (`parts` untouched). After "Ok" `parts` gets
    // useconstraints := "Read this file by parts" selected; with it the two boxes and
    // their numbers (each, start - 1, from - 1, to - 1). "Ok" with a number that is not
    // a whole number, an "each" or a first step below 1, or a range that ends before it
    // begins, says so and leaves the dialog open.
    bool GetReadByPartsParams(std::int64_t fsize, TReadByParts& parts);

    // The enabling rule: the boxes only when reading by parts, each box's numbers only
    // when it is ticked as well.
    void WatchCompsEnabled();

    QLabel* SizeLabel() const { return FSizeLabel; }
    QRadioButton* ReadEntirelyRadio() const { return FEntirely; }
    QRadioButton* ReadByPartsRadio() const { return FByParts; }
    QCheckBox* ReadIndStepsCheck() const { return FIndSteps; }
    QLineEdit* IndStepsEachEdit() const { return FEachEdit; }
    QLineEdit* IndStepsStartEdit() const { return FStartEdit; }
    QCheckBox* ReadPartCheck() const { return FPart; }
    QLineEdit* PartBegEdit() const { return FBegEdit; }
    QLineEdit* PartLastEdit() const { return FLastEdit; }
    QPushButton* OkButton() const { return FOk; }
    QPushButton* CancelButton() const { return FCancel; }

private:
    // "Ok": the numbers checked; the dialog closes with them, or stays open with a
    // message.
    void OkClick();
    bool ReadNumbers(TReadByParts& parts) const;

    QLabel* FSizeLabel = nullptr;
    QRadioButton* FEntirely = nullptr;
    QRadioButton* FByParts = nullptr;
    QCheckBox* FIndSteps = nullptr;
    QLabel* FEachLabel = nullptr;
    QLineEdit* FEachEdit = nullptr;
    QLabel* FStartLabel = nullptr;
    QLineEdit* FStartEdit = nullptr;
    QCheckBox* FPart = nullptr;
    QLabel* FBegLabel = nullptr;
    QLineEdit* FBegEdit = nullptr;
    QLabel* FLastLabel = nullptr;
    QLineEdit* FLastEdit = nullptr;
    QPushButton* FOk = nullptr;
    QPushButton* FCancel = nullptr;
    TReadByParts FParts;
};

// The one dialog, made on first use (owned by the main window when there is one).
TTrajectoryPartReadForm& TrajectoryPartReadForm();

}  // namespace qm
