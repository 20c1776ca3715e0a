// The parameter dialogs of the animation commands.
#include "styles/ui/AnimParams_u.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <numbers>

#include "foundation/simplefuncs_text.h"
#include "results/resultdata_store.h"
#include "styles/ui/longlived_windows.h"

namespace qm {

namespace {

// Makes a labelled edit and adds it as a new row of the form. The parent widget owns the edit, so
// the returned pointer must not be deleted by the caller. The object name lets the widget be
// looked up from outside the class.
QLineEdit* AddEdit(QFormLayout& form, QWidget* parent, const char* name, const char* label, const char* text) {
    auto* edit = new QLineEdit(QString::fromLatin1(text), parent);
    edit->setObjectName(name);
    form.addRow(QString::fromLatin1(label), edit);
    return edit;
}

// Spaces around the entry are cut, so they do not reach the number conversions.
std::string Text(const QLineEdit& edit) { return edit.text().trimmed().toStdString(); }

// One editable row of X, Y and Z under a fixed header.
QTableWidget* MakeVectGrid(QWidget* parent, const char* name) {
    auto* grid = new QTableWidget(1, 3, parent);
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels({"X", "Y", "Z"});
    grid->verticalHeader()->hide();
    // The height fits the header, one row and 6 pixels to spare: a header of 24 and a row of 30
    // give 60. The vertical header is hidden but still supplies the row height.
    grid->setFixedHeight(grid->horizontalHeader()->sizeHint().height() + grid->verticalHeader()->defaultSectionSize() + 6);
    return grid;
}

void SetVect(QTableWidget& grid, const TVect& v) {
    const double c[3] = {v.x, v.y, v.z};
    // The table takes ownership of each new item and deletes the one it replaces, so filling the
    // grid again on every showing does not pile up items.
    for (int i = 0; i < 3; ++i) grid.setItem(0, i, new QTableWidgetItem(QString::fromStdString(FloatToStr(c[i]))));
}

TVect GetVect(const QTableWidget& grid) {
    double c[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        // item() returns null for a cell that was never filled, so it is tested before its text is
        // read.
        const QTableWidgetItem* item = grid.item(0, i);
        c[i] = StrToFloat(item != nullptr ? item->text().trimmed().toStdString() : std::string());
    }
    return {c[0], c[1], c[2]};
}

}  // namespace

// ---------------------------------------------------------------------------------

TAnimParamsDialog::TAnimParamsDialog(QWidget* parent, const char* caption) : QDialog(parent) {
    setWindowTitle(QString::fromLatin1(caption));
    // The caption and modality are set here; the derived constructors build their layout and
    // fields and then call AddButtons.
    setModal(true);
}

// Must come after the derived constructor has set the dialog's layout, and last, so that the
// buttons stand below the fields.
void TAnimParamsDialog::AddButtons() {
    Button1 = new QPushButton("Ok", this);
    Button1->setObjectName("Button1");
    Button1->setDefault(true);
    Button2 = new QPushButton("Cancel", this);
    Button2->setObjectName("Button2");
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(Button1);
    row->addWidget(Button2);
    // The cast is unchecked: the dialog's own layout has to be a box layout. Each form here
    // installs a QVBoxLayout on itself for this reason.
    static_cast<QBoxLayout*>(layout())->addLayout(row);
    connect(Button1, &QPushButton::clicked, this, [this] {
        // Set before accept() ends the dialog, so that RunModal finds it when exec() returns.
        FRes = true;
        accept();
    });
    // FRes keeps the false given by RunModal; closing the window or pressing Escape has the same
    // effect.
    connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
}

bool TAnimParamsDialog::RunModal() {
    // The dialogs are reused, so the answer of the previous showing has to be cleared first.
    FRes = false;
    exec();
    return FRes;
}

// ---------------------------------------------------------------------------------

TFreqAnimForm::TFreqAnimForm(QWidget* parent) : TAnimParamsDialog(parent, "Frequency animation") {
    // Passing this makes the column the dialog's own layout, which AddButtons later extends; the
    // form is nested in it and has no parent of its own until addLayout.
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    column->addLayout(form);
    // These texts are starting values only. GetAnimParams does not reset the frame count, the
    // phases or the check box, so later showings of the same form keep what the user entered; only
    // the scale is replaced each time.
    ShotsCountEdit = AddEdit(*form, this, "ShotsCountEdit", "Number of frames:", "20");
    BegPhaseEdit = AddEdit(*form, this, "BegPhaseEdit", "Starting phase:", "0");
    LastPhaseEdit = AddEdit(*form, this, "LastPhaseEdit", "Ending phase:", "1");
    ScaleEdit = AddEdit(*form, this, "ScaleEdit", "Scale displacement:", "0.5");
    RebondCheck = new QCheckBox("Recount bonds", this);
    RebondCheck->setObjectName("RebondCheck");
    form->addRow(RebondCheck);
    AddButtons();
}

bool TFreqAnimForm::GetAnimParams(std::int32_t& shotscount, double& begphase, double& lastphase, double& scale,
                                  bool& rebond) {
    // scale is both input and output: the caller's value is shown here, and the edited one is
    // returned after Ok.
    ScaleEdit->setText(QString::fromStdString(FloatToStr(scale)));
    hfAlignForm(*this, 0, -0.5);
    if (!RunModal()) return false;
    // All fields are converted into locals before an output is assigned. Should a conversion
    // throw, the caller's variables are all still unchanged.
    const std::int32_t n = StrToInt(Text(*ShotsCountEdit));
    const double b = StrToFloat(Text(*BegPhaseEdit));
    const double l = StrToFloat(Text(*LastPhaseEdit));
    const double s = StrToFloat(Text(*ScaleEdit));
    shotscount = n;
    begphase = b;
    lastphase = l;
    scale = s;
    rebond = RebondCheck->isChecked();
    return true;
}

// ---------------------------------------------------------------------------------

TRotAnimForm::TRotAnimForm(QWidget* parent) : TAnimParamsDialog(parent, "Rotation animation") {
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    column->addLayout(form);
    ShotsCountEdit = AddEdit(*form, this, "ShotsCountEdit", "Number of frames:", "100");
    BegAngleEdit = AddEdit(*form, this, "BegAngleEdit", "Starting angle:", "0");
    LastAngleEdit = AddEdit(*form, this, "LastAngleEdit", "Ending angle:", "360");
    PointGrid = MakeVectGrid(this, "PointGrid");
    form->addRow("Rotate around point:", PointGrid);
    AxisGrid = MakeVectGrid(this, "AxisGrid");
    // Only a first filling: GetAnimParams overwrites both grids with the caller's vectors before
    // each showing.
    SetVect(*AxisGrid, {0, 0, 1});
    form->addRow("Rotate along axis:", AxisGrid);
    AxisTypeCombo = new QComboBox(this);
    AxisTypeCombo->setObjectName("AxisTypeCombo");
    // The order matters: GetAnimParams reports natural coordinates when index 1 is chosen.
    AxisTypeCombo->addItems({"Axis in view coordinates", "Axis in natural coordinates"});
    AxisTypeCombo->setCurrentIndex(0);
    form->addRow(AxisTypeCombo);
    AddButtons();
}

bool TRotAnimForm::GetAnimParams(std::int32_t& shotscount, double& begangle, double& lastangle, TVect& rotpoint,
                                 TVect& rotaxis, bool& naturalaxis) {
    // The point and the axis come from the caller each time, while the frame count, the angles and
    // the axis type stay as the user last left them.
    SetVect(*PointGrid, rotpoint);
    SetVect(*AxisGrid, rotaxis);
    hfAlignForm(*this);
    if (!RunModal()) return false;
    // Angles are typed in degrees and returned in radians: 90 becomes about 1.5708 and the default
    // 360 about 6.2832.
    constexpr double torad = 3.141592653589793 / 180;
    const std::int32_t n = StrToInt(Text(*ShotsCountEdit));
    const double b = StrToFloat(Text(*BegAngleEdit)) * torad;
    const double l = StrToFloat(Text(*LastAngleEdit)) * torad;
    const TVect p = GetVect(*PointGrid);
    // Only the direction of the typed axis counts: 0, 0, 5 gives the same axis as 0, 0, 1.
    const TVect a = NormalizedVect(GetVect(*AxisGrid));
    // As in the frequency dialog, the outputs are written only once every field has been
    // converted.
    shotscount = n;
    begangle = b;
    lastangle = l;
    rotpoint = p;
    rotaxis = a;
    naturalaxis = AxisTypeCombo->currentIndex() == 1;
    return true;
}

// ---------------------------------------------------------------------------------

TGetFreqNumForm::TGetFreqNumForm(QWidget* parent) : TAnimParamsDialog(parent, "Choose frequency to animate") {
    auto* column = new QVBoxLayout(this);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    // The stretch factor gives the list all the spare height when the dialog grows.
    column->addWidget(ListBox1, 1);
    AddButtons();
}

bool TGetFreqNumForm::GetFreq(std::int32_t& jobnum, std::int32_t& freqnum) {
    // Row r of ListBox1 stands for FItems[r], so the two are cleared and filled together. Adding
    // to one without the other would make a row return the wrong job.
    FItems.clear();
    ListBox1->clear();
    for (std::int32_t j = 0; j < ResultData.JobsCount(); ++j) {
        const TJobData& job = ResultData.Job(j);
        // Skipped jobs take no row, so a row number is not a job number. If job 0 has no
        // frequencies and job 1 has three, row 2 holds the pair (1, 2) and reads "Job 2, frequency
        // 3" with its value in brackets.
        if (!job.JobHasFreq()) continue;
        for (std::int32_t k = 0; k < job.FrequenciesCount(); ++k) {
            // The stored pair is 0-based, as PrepareFrequencyAnimation expects; only the shown
            // text counts from 1.
            FItems.emplace_back(j, k);
            ListBox1->addItem(QString::fromStdString("Job " + std::to_string(j + 1) + ", frequency " +
                                                     std::to_string(k + 1) + " [" +
                                                     FloatToStr(job.Frequency(k).FFreq) + "]"));
        }
    }
    if (!RunModal()) return false;
    // currentRow() is -1 when nothing is selected. Ok then has the same result as Cancel, and the
    // outputs stay untouched.
    const int row = ListBox1->currentRow();
    if (row < 0 || row >= static_cast<int>(FItems.size())) return false;
    jobnum = FItems[static_cast<std::size_t>(row)].first;
    freqnum = FItems[static_cast<std::size_t>(row)].second;
    return true;
}

bool TGetFreqNumForm::GetScanJob(std::int32_t& jobnum) {
    FItems.clear();
    ListBox1->clear();
    for (std::int32_t j = 0; j < ResultData.JobsCount(); ++j) {
        if (!ResultData.Job(j).JobTypeHasScan()) continue;
        // Only the job number is used here; the 0 fills the second half of the pair that GetFreq
        // needs.
        FItems.emplace_back(j, 0);
        ListBox1->addItem(QString::fromStdString("Job " + std::to_string(j + 1)));
    }
    // A single candidate is returned without asking. With none the empty list would be shown and
    // nothing could be chosen; Scananimation1Click rules that out by checking the jobs first.
    if (FItems.size() == 1) {
        jobnum = FItems[0].first;
        return true;
    }
    if (!RunModal()) return false;
    const int row = ListBox1->currentRow();
    if (row < 0 || row >= static_cast<int>(FItems.size())) return false;
    jobnum = FItems[static_cast<std::size_t>(row)].first;
    return true;
}

// ---------------------------------------------------------------------------------

TScanAnimationStepsForm::TScanAnimationStepsForm(QWidget* parent) : TAnimParamsDialog(parent, "Scan animation") {
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    column->addLayout(form);
    DirectionCombo = new QComboBox(this);
    DirectionCombo->setObjectName("DirectionCombo");
    // GetScanParams returns the index itself as the direction: 0 forward, 1 backward, 2 both.
    // Reordering the entries would change what callers receive.
    DirectionCombo->addItems({"Forward", "Backward", "Forward and backward"});
    form->addRow("Direction:", DirectionCombo);
    StepsSkipOrInterpolateCombo = new QComboBox(this);
    StepsSkipOrInterpolateCombo->setObjectName("StepsSkipOrInterpolateCombo");
    // The position of an entry is the mode: 1 turns skipping on and 2 interpolation, both here in
    // the enabling of fields and in GetScanParams.
    StepsSkipOrInterpolateCombo->addItems(
        {"No skipping/interpolation (the same number of frames as the number of trajectory steps)",
         "Skip most steps of the trajectory (create less frames than the number of steps in source trajectory)",
         "Interpolate steps of the trajectory (create more frames than the number of steps in source trajectory)"});
    form->addRow("Steps skipping or interpolation:", StepsSkipOrInterpolateCombo);
    HowManyStepsToLeaveLabel = new QLabel("How many steps to leave", this);
    HowManyStepsToLeaveEdit = new QLineEdit("5", this);
    HowManyStepsToLeaveEdit->setObjectName("HowManyStepsToLeaveEdit");
    form->addRow(HowManyStepsToLeaveLabel, HowManyStepsToLeaveEdit);
    HowManyStepsToLeaveLabel1 =
        new QLabel("If this number is e.g. 5, it means that each 4 of 5 steps of the original trajectory will be skipped",
                   this);
    HowManyStepsToLeaveLabel1->setWordWrap(true);
    form->addRow(HowManyStepsToLeaveLabel1);
    NumberOfInterpStepsLabel = new QLabel("Number of interpolated intemediate steps:", this);
    NumberOfInterpStepsEdit = new QLineEdit("5", this);
    NumberOfInterpStepsEdit->setObjectName("NumberOfInterpStepsEdit");
    form->addRow(NumberOfInterpStepsLabel, NumberOfInterpStepsEdit);
    NumberOfInterpStepsLabel1 = new QLabel(
        "If this number is e.g. 5, it means that between each 2 near frames 4 intermediate interpolated frames will be "
        "built",
        this);
    NumberOfInterpStepsLabel1->setWordWrap(true);
    form->addRow(NumberOfInterpStepsLabel1);
    // Connected only now, when all the widgets the handler touches exist. Filling the empty combo
    // box above already changed its index from -1 to 0, which would have called the handler with
    // pointers not yet set.
    connect(StepsSkipOrInterpolateCombo, &QComboBox::currentIndexChanged, this,
            [this](int) { StepsSkipOrInterpolateComboClick(); });
    // That first index change went unheard, so the handler is called once by hand to give the
    // fields their initial state.
    StepsSkipOrInterpolateComboClick();
    AddButtons();
}

// Enables only the fields that belong to the chosen mode; with index 0 both groups are disabled.
void TScanAnimationStepsForm::StepsSkipOrInterpolateComboClick() {
    const int i = StepsSkipOrInterpolateCombo->currentIndex();
    // The casts give the braced list one element type; labels and edits mixed would not let the
    // compiler deduce it.
    for (QWidget* w : {static_cast<QWidget*>(HowManyStepsToLeaveLabel), static_cast<QWidget*>(HowManyStepsToLeaveEdit),
                       static_cast<QWidget*>(HowManyStepsToLeaveLabel1)})
        w->setEnabled(i == 1);
    for (QWidget* w : {static_cast<QWidget*>(NumberOfInterpStepsLabel), static_cast<QWidget*>(NumberOfInterpStepsEdit),
                       static_cast<QWidget*>(NumberOfInterpStepsLabel1)})
        w->setEnabled(i == 2);
}

bool TScanAnimationStepsForm::GetScanParams(std::int32_t& direction, bool& skipintermsteps,
                                            std::int32_t& keepingstepscount, bool& smoothing,
                                            std::int32_t& smoothstepscount) {
    hfAlignForm(*this, 0, -0.95);
    if (!RunModal()) return false;
    const int mode = StepsSkipOrInterpolateCombo->currentIndex();
    // A field is read only in its own mode, so text left in a disabled field is never converted.
    // The count of the mode not in use is returned as 0.
    const std::int32_t keep = mode == 1 ? StrToInt(Text(*HowManyStepsToLeaveEdit)) : 0;
    const std::int32_t interp = mode == 2 ? StrToInt(Text(*NumberOfInterpStepsEdit)) : 0;
    direction = DirectionCombo->currentIndex();
    // Skipping and smoothing exclude each other, as both come from one index. With mode 1 and "5"
    // typed the caller gets skipping on, 5, smoothing off, 0; with mode 0 both flags are off.
    skipintermsteps = mode == 1;
    keepingstepscount = keep;
    smoothing = mode == 2;
    smoothstepscount = interp;
    return true;
}

// ---------------------------------------------------------------------------------

TFreqAnimForm& FreqAnimForm() {
    // A QPointer becomes null by itself when its dialog is destroyed, so the static does not keep
    // a dangling pointer to a form deleted along with its parent.
    static QPointer<TFreqAnimForm> form;
    return LongLivedWindow(form);
}

TRotAnimForm& RotAnimForm() {
    static QPointer<TRotAnimForm> form;
    return LongLivedWindow(form);
}

TGetFreqNumForm& GetFreqNumForm() {
    // GetFreq and GetScanJob work on this one form and its one list, which is why each of them
    // clears the rows before filling in its own.
    static QPointer<TGetFreqNumForm> form;
    return LongLivedWindow(form);
}

TScanAnimationStepsForm& ScanAnimationStepsForm() {
    // The optimisation, scan and trajectory commands all ask through this form, so a mode chosen
    // for one is still set when another shows the same dialog.
    static QPointer<TScanAnimationStepsForm> form;
    return LongLivedWindow(form);
}

}  // namespace qm
