#include <gtest/gtest.h>

#include "foundation/CurrentProjectOptions_u.h"
#include "foundation/progressshow_u.h"
#include "platform/message_pump.h"
#include "platform/recording_ui_services.h"
#include "platform/tick_source.h"

namespace qm {
namespace {

class ProgressShowFormTest : public ::testing::Test {
protected:
    ProgressShowFormTest() : ui_(std::make_unique<RecordingUiServices>()), ticks_(7000) {}
    ~ProgressShowFormTest() override {
        FProgramStopped = false;
        SetApplicationTerminating(false);
    }

    MemoryProgressView& View() { return dynamic_cast<MemoryProgressView&>(form_.View()); }

    ScopedUiServices ui_;
    ManualTicks ticks_;
    TProgressShowForm form_;
};

TEST_F(ProgressShowFormTest, CreatedHiddenAndCentred) {
    EXPECT_FALSE(View().Visible());
    EXPECT_EQ(View().Caption(), "Progress");
    EXPECT_EQ(View().ButtonCaption(), "Stop");
    EXPECT_TRUE(View().centred_);
}

TEST_F(ProgressShowFormTest, PrepareShowsZeroWithGivenDecimalsNearTheTop) {
    form_.Prepare(3, 2);
    EXPECT_TRUE(View().Visible());
    EXPECT_EQ(View().Label(), "0.00%");
    EXPECT_EQ(View().Bar(), 0);
    EXPECT_FALSE(View().centred_);
    EXPECT_EQ(View().alignX_, 0);
    EXPECT_EQ(View().alignY_, -0.9);
    form_.Finish();

    form_.Prepare(2);  // one decimal by default
    EXPECT_EQ(View().Label(), "0.0%");
    form_.Prepare(1, 0);
    EXPECT_EQ(View().Label(), "0%");
}

TEST_F(ProgressShowFormTest, ThreeStagesAfterOneNextProcessShowFiftyPercent) {
    form_.Prepare(3, 2);
    ticks_.Advance(100);
    EXPECT_FALSE(form_.OutProc(1.0));
    EXPECT_EQ(View().Label(), "33.33%");
    form_.NextProcess();
    ticks_.Advance(100);
    EXPECT_FALSE(form_.OutProc(0.5));
    EXPECT_EQ(View().Label(), "50.00%");
    EXPECT_EQ(View().Bar(), 50);
}

TEST_F(ProgressShowFormTest, NoStagesLeaveDialogHiddenAndStateUnchanged) {
    form_.Prepare(2, 2);
    ticks_.Advance(100);
    form_.OutProc(0.5);
    View().PressButton();
    form_.Finish();
    const int aligns = View().alignCount_;

    for (int stages : {0, -2}) {
        form_.Prepare(stages, 1);
        EXPECT_FALSE(View().Visible());
        EXPECT_TRUE(form_.Canceled);
        EXPECT_EQ(View().Label(), "25.00%");
        EXPECT_EQ(View().alignCount_, aligns);
    }
    // The old stage scale still holds.
    ticks_.Advance(100);
    EXPECT_TRUE(form_.OutProc(1.0));
    EXPECT_EQ(View().Label(), "50.00%");
}

TEST_F(ProgressShowFormTest, StopIsReportedByFirstUpdateAfterThrottle) {
    form_.Prepare(1, 1);
    View().PressButton();
    EXPECT_TRUE(form_.Canceled);
    ticks_.Advance(99);
    EXPECT_FALSE(form_.OutProc(0.1));
    ticks_.Advance(1);
    EXPECT_TRUE(form_.OutProc(0.1));
    EXPECT_EQ(View().Label(), "10.0%");
    form_.Finish();
    EXPECT_TRUE(form_.Canceled);
    form_.Prepare(1, 1);
    EXPECT_FALSE(form_.Canceled);
}

TEST_F(ProgressShowFormTest, OnlyTheStopFlagStopsAtOnce) {
    form_.Prepare(1, 1);
    FProgramStopped = true;
    EXPECT_TRUE(form_.OutProc(0.5));
    FProgramStopped = false;
    // The application's end alone does not stop this dialog's loops.
    SetApplicationTerminating(true);
    EXPECT_FALSE(form_.OutProc(0.5));
    SetApplicationTerminating(false);
}

TEST_F(ProgressShowFormTest, TemporaryCaptionsAreRestoredOnClose) {
    form_.PrepareWithCaption(2, "Optimizing", "Enough");
    EXPECT_EQ(View().Caption(), "Optimizing");
    EXPECT_EQ(View().ButtonCaption(), "Enough");
    EXPECT_EQ(View().Label(), "0.0%");
    form_.Finish();
    EXPECT_EQ(View().Caption(), "Progress");
    EXPECT_EQ(View().ButtonCaption(), "Stop");

    // Two temporary captions in a row still give back the dialog's own.
    form_.PrepareWithCaption(2, "First", "Halt");
    form_.SetTempCaption("Second", "Quit");
    EXPECT_EQ(View().Caption(), "Second");
    form_.Finish();
    EXPECT_EQ(View().Caption(), "Progress");
    EXPECT_EQ(View().ButtonCaption(), "Stop");
}

TEST_F(ProgressShowFormTest, ClosingTheWindowStopsAndRestoresCaptions) {
    form_.PrepareWithCaption(1, "Scanning", "Break");
    View().CloseByUser();
    EXPECT_TRUE(form_.Canceled);
    EXPECT_FALSE(View().Visible());
    EXPECT_EQ(View().Caption(), "Progress");
    EXPECT_EQ(View().ButtonCaption(), "Stop");
    ticks_.Advance(100);
    EXPECT_TRUE(form_.OutProc(0.5));
}

TEST(ProgressShowFormAccessor, GivesOneInstance) {
    TProgressShowForm& form = ProgressShowForm();
    EXPECT_EQ(&form, &ProgressShowForm());
}

}  // namespace
}  // namespace qm
