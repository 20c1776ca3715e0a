// The parameter dialogs of the animation commands and the commands that use them.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <numbers>

#include "current/Molecules.h"
#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "molecule/chemdata_possiblebonds.h"
#include "platform/recording_ui_services.h"
#include "readers/gaussian_gamess/register_gaussian.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include "styles/Animation_u.h"
#include "styles/ui/AnimCommands_u.h"
#include "styles/ui/AnimParams_u.h"
#include "support/modal_dialogs.h"
#include "support/test_env.h"

namespace qm::test {
namespace {

// Drives the animation dialogs and menu commands through their real widgets. Each dialog is modal,
// so a test first hands WhenShown the steps to perform and then makes the call that opens the
// dialog; the steps end by pressing a button, which lets that call return. The forms are reached
// through accessor functions and keep their field contents between openings, so tests put changed
// fields back. The command tests also share the global result store and current animation, which
// their fixture empties around each test.
void Ok(TAnimParamsDialog& d) { QTest::mouseClick(d.Button1, Qt::LeftButton); }

TEST(AnimParamDialogs, RotationDefaultsAndTheAxisNormalised) {
    TRotAnimForm& form = RotAnimForm();
    std::int32_t n = 0;
    // Start values that differ from the expected results, so a default that is never written shows
    // up as a failure.
    double first = -1, last = -1;
    // The point and axis go in as well as out: the dialog first shows the caller's values in its
    // grids.
    TVect point{1, 2, 3}, axis{0, 1, 0};
    bool natural = true;
    WhenShown(form, [&] {
        EXPECT_EQ(form.windowTitle(), "Rotation animation");
        EXPECT_EQ(form.PointGrid->item(0, 2)->text(), "3");
        EXPECT_EQ(form.AxisGrid->item(0, 1)->text(), "1");
        Ok(form);
    });
    ASSERT_TRUE(form.GetAnimParams(n, first, last, point, axis, natural));
    EXPECT_EQ(n, 100);
    EXPECT_DOUBLE_EQ(first, 0);
    EXPECT_DOUBLE_EQ(last, 2 * 3.141592653589793);
    EXPECT_DOUBLE_EQ(point.z, 3);
    EXPECT_DOUBLE_EQ(axis.y, 1);
    EXPECT_FALSE(natural);

    struct Case {
        TVect given, result;
    };
    // The axis comes back with length 1: (0, 2, 0) is divided by 2. A zero vector has no direction
    // and becomes the z axis.
    for (const Case& c : {Case{{0, 0, 0}, {0, 0, 1}}, Case{{0, 2, 0}, {0, 1, 0}}}) {
        axis = c.given;
        WhenShown(form, [&] { Ok(form); });
        ASSERT_TRUE(form.GetAnimParams(n, first, last, point, axis, natural));
        EXPECT_DOUBLE_EQ(axis.x, c.result.x);
        EXPECT_DOUBLE_EQ(axis.y, c.result.y);
        EXPECT_DOUBLE_EQ(axis.z, c.result.z);
    }
    // Cancel leaves the outputs; a frame count that is no number fails after Ok.
    n = 7;
    WhenShown(form, [&] { QTest::mouseClick(form.Button2, Qt::LeftButton); });
    EXPECT_FALSE(form.GetAnimParams(n, first, last, point, axis, natural));
    EXPECT_EQ(n, 7);
    form.ShotsCountEdit->setText("many");
    WhenShown(form, [&] { Ok(form); });
    // The text is converted before the frame count is assigned, so n still holds 7 after the
    // exception.
    EXPECT_THROW(form.GetAnimParams(n, first, last, point, axis, natural), Exception);
    EXPECT_EQ(n, 7);
    // The form outlives this test, and a leftover "many" would make the next accepted opening
    // throw.
    form.ShotsCountEdit->setText("100");
}

TEST(AnimParamDialogs, ScanParametersByTheChosenItems) {
    TScanAnimationStepsForm& form = ScanAnimationStepsForm();
    EXPECT_FALSE(form.HowManyStepsToLeaveEdit->isEnabled());
    EXPECT_FALSE(form.NumberOfInterpStepsEdit->isEnabled());
    // With -1 as the start value, the 0 expected for smooth below proves that it is written even
    // when smoothing is not chosen.
    std::int32_t direction = -1, keep = -1, smooth = -1;
    bool skip = false, smoothing = true;
    WhenShown(form, [&] {
        form.DirectionCombo->setCurrentIndex(2);
        // Item 1 means skipping steps and enables just the field that belongs to it; the
        // interpolation field stays disabled.
        form.StepsSkipOrInterpolateCombo->setCurrentIndex(1);
        EXPECT_TRUE(form.HowManyStepsToLeaveEdit->isEnabled());
        EXPECT_FALSE(form.NumberOfInterpStepsEdit->isEnabled());
        form.HowManyStepsToLeaveEdit->setText("10");
        Ok(form);
    });
    ASSERT_TRUE(form.GetScanParams(direction, skip, keep, smoothing, smooth));
    EXPECT_EQ(direction, 2);
    EXPECT_TRUE(skip);
    EXPECT_EQ(keep, 10);
    EXPECT_FALSE(smoothing);
    EXPECT_EQ(smooth, 0);
    // Back to the first items, which a later test relies on when it accepts this form unchanged.
    form.StepsSkipOrInterpolateCombo->setCurrentIndex(0);
    form.DirectionCombo->setCurrentIndex(0);
}

class AnimCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // A static local is initialised once per process, so the tables are loaded and the readers
        // registered a single time however many tests use the fixture.
        static const bool ready = [] {
            InitCurrentMolecule();
            LoadAndPrepareBondsData();
            RegisterGaussianReaders();
            return true;
        }();
        (void)ready;
        ResultData.Clear();
        CurAnimation().Clear();
    }
    void TearDown() override {
        ResultData.Clear();
        CurAnimation().Clear();
        ClearMolecule();
    }
    // Returns void because ASSERT_TRUE can stand only in a function without a return value.
    void Load(const std::string& name) {
        std::string error;
        ASSERT_TRUE(LoadFileIntoStore(ResultData, TestData(name), jftUnknown, error)) << error;
    }
    std::unique_ptr<RecordingUiServices> recording = std::make_unique<RecordingUiServices>();
    // Members are initialised in declaration order: the plain pointer has to be taken before the
    // next member moves the recorder away, otherwise it would be null.
    RecordingUiServices* ui = recording.get();
    ScopedUiServices scoped{std::move(recording)};
};

TEST_F(AnimCommands, ModesAreListedPerJobAndTheChosenOneAnimated) {
    Load("gaussian/freq_dvb_ir.out");
    const std::int32_t j = ResultData.JobsCount() - 1;
    const TJobData& job = ResultData.Job(j);
    // Row 2 is selected below, so at least three modes are needed.
    ASSERT_GT(job.FrequenciesCount(), 2);
    TGetFreqNumForm& list = GetFreqNumForm();
    TFreqAnimForm& freq = FreqAnimForm();
    WhenShown(list, [&] {
        ASSERT_EQ(list.ListBox1->count(), job.FrequenciesCount());
        // Jobs and frequencies are numbered from 1 in the text but from 0 in the store: row 1 is
        // "frequency 2" and shows Frequency(1).
        EXPECT_EQ(list.ListBox1->item(1)->text().toStdString(),
                  "Job " + std::to_string(j + 1) + ", frequency 2 [" + FloatToStr(job.Frequency(1).FFreq) + "]");
        list.ListBox1->setCurrentRow(2);
        // Prepared before the list is accepted, because the command goes on to the frequency
        // dialog with the chosen mode.
        WhenShown(freq, [&] {
            EXPECT_EQ(freq.ScaleEdit->text(), "0.5");
            Ok(freq);
        });
        Ok(list);
    });
    Frequenciesanimation1Click();
    EXPECT_EQ(CurAnimation().ShotsCount(), 20);
    EXPECT_TRUE(CurAnimation().FCycled);
}

TEST_F(AnimCommands, WithoutModesOrScansTheCommandsRefuse) {
    Load("gaussian/dvb_sp.out");
    ui->entries.clear();  // what loading may have said
    // No dialog steps are prepared here: both commands must give their message and return without
    // opening one.
    Frequenciesanimation1Click();
    Scananimation1Click();
    std::vector<std::string> messages;
    for (const auto& e : ui->entries)
        if (e.kind == "message") messages.push_back(e.text);
    EXPECT_EQ(messages, (std::vector<std::string>{"No file with frequencies opened.", "No file with scan steps opened."}));
    EXPECT_EQ(CurAnimation().ShotsCount(), 0);
}

TEST_F(AnimCommands, OneScanJobIsChosenWithoutAsking) {
    Load("gaussian/scan_dvb_relaxed.log");
    std::int32_t job = -1;
    // With a single scan job the list is not shown, so the call returns without any prepared
    // steps.
    ASSERT_TRUE(GetFreqNumForm().GetScanJob(job));
    EXPECT_EQ(job, 0);
    TScanAnimationStepsForm& form = ScanAnimationStepsForm();
    WhenShown(form, [&] { Ok(form); });
    Scananimation1Click();
    // With the form's first items chosen, the animation has one shot per scan step, and unlike a
    // vibration it does not cycle.
    EXPECT_EQ(CurAnimation().ShotsCount(), ResultData.Job(0).ScanCount());
    EXPECT_FALSE(CurAnimation().FCycled);
}

}  // namespace
}  // namespace qm::test
