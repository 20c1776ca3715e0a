#pragma once
// The four small modal dialogs that ask the parameters of the animation commands:
// "Frequency animation" (frames of a vibration), "Rotation animation" (frames of the
// camera turning about an axis), "Choose frequency to animate" (a mode of a job, or a
// job with a scan) and "Scan animation" (direction, thinning or interpolation of the
// steps of an optimisation, scan or trajectory).
//
// Each is made on first use and kept, so its fields keep what the user typed last. The
// entry methods show the dialog modally; after Ok they read the fields into their
// outputs and return true, after Cancel they return false with the outputs untouched.
// A field that is not a number raises the standard conversion error after the dialog
// closed.
#include <QDialog>

#include <cstdint>
#include <vector>

#include "foundation/geometry.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace qm {

// Ok and Cancel below a form; Ok sets FRes.
class TAnimParamsDialog : public QDialog {
public:
    explicit TAnimParamsDialog(QWidget* parent, const char* caption);
    bool FRes = false;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

protected:
    // Clears FRes and runs the modal loop; FRes afterwards.
    bool RunModal();
    // Adds the Ok and Cancel row at the bottom of the layout.
    void AddButtons();
};

class TFreqAnimForm : public TAnimParamsDialog {
public:
    explicit TFreqAnimForm(QWidget* parent = nullptr);
    // `scale` is shown on entry (the caller's default displacement scale).
    bool GetAnimParams(std::int32_t& shotscount, double& begphase, double& lastphase, double& scale, bool& rebond);

    QLineEdit* ShotsCountEdit = nullptr;
    QLineEdit* BegPhaseEdit = nullptr;
    QLineEdit* LastPhaseEdit = nullptr;
    QLineEdit* ScaleEdit = nullptr;
    QCheckBox* RebondCheck = nullptr;
};

class TRotAnimForm : public TAnimParamsDialog {
public:
    explicit TRotAnimForm(QWidget* parent = nullptr);
    // The point and the axis are shown on entry; the angles come back in radians and the
    // axis with unit length ((0, 0, 1) for a zero axis).
    bool GetAnimParams(std::int32_t& shotscount, double& begangle, double& lastangle, TVect& rotpoint, TVect& rotaxis,
                       bool& naturalaxis);

    QLineEdit* ShotsCountEdit = nullptr;
    QLineEdit* BegAngleEdit = nullptr;
    QLineEdit* LastAngleEdit = nullptr;
    QTableWidget* PointGrid = nullptr;
    QTableWidget* AxisGrid = nullptr;
    QComboBox* AxisTypeCombo = nullptr;
};

class TGetFreqNumForm : public TAnimParamsDialog {
public:
    explicit TGetFreqNumForm(QWidget* parent = nullptr);
    // Every mode of every job with modes: "Job 2, frequency 3 [1234.5]"; the chosen job
    // and mode (0-based).
    bool GetFreq(std::int32_t& jobnum, std::int32_t& freqnum);
    // The jobs with a scan: "Job 2"; with only one it is the answer at once.
    bool GetScanJob(std::int32_t& jobnum);

    QListWidget* ListBox1 = nullptr;

private:
    std::vector<std::pair<std::int32_t, std::int32_t>> FItems;
};

class TScanAnimationStepsForm : public TAnimParamsDialog {
public:
    explicit TScanAnimationStepsForm(QWidget* parent = nullptr);
    bool GetScanParams(std::int32_t& direction, bool& skipintermsteps, std::int32_t& keepingstepscount,
                       bool& smoothing, std::int32_t& smoothstepscount);
    // Item 0 disables both groups, item 1 enables the thinning group, item 2 the
    // interpolation group.
    void StepsSkipOrInterpolateComboClick();

    QComboBox* DirectionCombo = nullptr;
    QComboBox* StepsSkipOrInterpolateCombo = nullptr;
    QLabel* HowManyStepsToLeaveLabel = nullptr;
    QLineEdit* HowManyStepsToLeaveEdit = nullptr;
    QLabel* HowManyStepsToLeaveLabel1 = nullptr;
    QLabel* NumberOfInterpStepsLabel = nullptr;
    QLineEdit* NumberOfInterpStepsEdit = nullptr;
    QLabel* NumberOfInterpStepsLabel1 = nullptr;
};

TFreqAnimForm& FreqAnimForm();
TRotAnimForm& RotAnimForm();
TGetFreqNumForm& GetFreqNumForm();
TScanAnimationStepsForm& ScanAnimationStepsForm();

}  // namespace qm
