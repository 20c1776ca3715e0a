#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaObject>

#include "foundation/CurrentProjectOptions_u.h"
#include "foundation/OutProcNoPercent_u.h"
#include "platform/message_pump.h"
#include "platform/recording_ui_services.h"
#include "platform/tick_source.h"

namespace qm {
namespace {

class OutProcNoPercentFormTest : public ::testing::Test {
protected:
    OutProcNoPercentFormTest() : ui_(std::make_unique<RecordingUiServices>()), ticks_(9000) {}
    ~OutProcNoPercentFormTest() override {
        FProgramStopped = false;
        SetApplicationTerminating(false);
    }

    MemoryProgressView& View() { return dynamic_cast<MemoryProgressView&>(form_.View()); }

    ScopedUiServices ui_;
    ManualTicks ticks_;
    TOutProcNoPercentForm form_;
};

TEST_F(OutProcNoPercentFormTest, CreatedHiddenWithDefaults) {
    EXPECT_FALSE(View().Visible());
    EXPECT_EQ(View().Caption(), "Processing");
    EXPECT_EQ(View().Label(), "Reading the file...");
    EXPECT_EQ(View().ButtonCaption(), "Cancel");
    EXPECT_EQ(View().alignY_, -0.7);
}

TEST_F(OutProcNoPercentFormTest, DotsCycleAfterMoreThan800Ms) {
    form_.Prepare("Loading");
    EXPECT_TRUE(View().Visible());
    EXPECT_EQ(View().Label(), "Loading");
    ticks_.Advance(800);
    EXPECT_FALSE(form_.OutProc());
    EXPECT_EQ(View().Label(), "Loading");  // not more than 800 ms yet
    const char* const expected[] = {"Loading.", "Loading..", "Loading...", "Loading", "Loading."};
    ticks_.Advance(1);
    for (const char* text : expected) {
        EXPECT_FALSE(form_.OutProc());
        EXPECT_EQ(View().Label(), text);
        ticks_.Advance(400);
        form_.OutProc();  // halfway: nothing moves
        EXPECT_EQ(View().Label(), text);
        ticks_.Advance(401);
    }
    // A new Prepare starts without dots.
    form_.Prepare("Again");
    ticks_.Advance(801);
    form_.OutProc();
    EXPECT_EQ(View().Label(), "Again.");
}

TEST_F(OutProcNoPercentFormTest, WindowWidthFollowsTextButIsAtLeast333) {
    form_.Prepare("x");
    EXPECT_EQ(View().WindowWidth(), 333);
    form_.Prepare("");
    EXPECT_EQ(View().WindowWidth(), 333);
    const std::string longText(100, 'w');
    form_.Prepare(longText);
    EXPECT_EQ(View().WindowWidth(), View().TextWidth(longText) + 100);
    EXPECT_EQ(View().alignX_, 0);
    EXPECT_EQ(View().alignY_, -0.5);
}

TEST_F(OutProcNoPercentFormTest, ButtonCaptions) {
    struct Case {
        TCancelButtonCaption kind;
        const char* caption;
    };
    for (const Case& c : {Case{TCancelButtonCaption::cbcSkip, "Skip"}, Case{TCancelButtonCaption::cbcStop, "Stop"},
                          Case{TCancelButtonCaption::cbcCancel, "Cancel"}}) {
        form_.Prepare("Work", c.kind);
        EXPECT_EQ(View().ButtonCaption(), c.caption);
    }
    form_.Prepare("Work", TCancelButtonCaption::cbcStop);
    form_.Prepare("Work");
    EXPECT_EQ(View().ButtonCaption(), "Cancel");
}

TEST_F(OutProcNoPercentFormTest, ButtonStopsUntilNextPrepare) {
    form_.Prepare("Work");
    EXPECT_FALSE(form_.OutProc());
    View().PressButton();
    EXPECT_TRUE(form_.OutProc());  // no throttle on the answer
    form_.Finish();
    EXPECT_FALSE(View().Visible());
    EXPECT_TRUE(form_.Stopped());
    form_.Prepare("Work");
    EXPECT_FALSE(form_.OutProc());
}

TEST_F(OutProcNoPercentFormTest, MessagesArePumpedOnlyAfterMoreThan20Ms) {
    form_.Prepare("Work");
    auto& view = View();
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&view] { view.PressButton(); }, Qt::QueuedConnection);
    ticks_.Advance(20);
    EXPECT_FALSE(form_.OutProc());  // no pump yet: the click waits
    ticks_.Advance(1);
    EXPECT_TRUE(form_.OutProc());
}

TEST_F(OutProcNoPercentFormTest, NoCancelButtonUntilFinish) {
    form_.PrepareNoCancelButton("Busy");
    EXPECT_FALSE(View().ButtonEnabled());
    EXPECT_EQ(View().ButtonCaption(), "Cancel");
    EXPECT_TRUE(View().Visible());
    form_.Prepare("Inner");  // a plain Prepare keeps the button disabled
    EXPECT_FALSE(View().ButtonEnabled());
    form_.Finish();
    EXPECT_TRUE(View().ButtonEnabled());
    EXPECT_FALSE(View().Visible());
}

TEST_F(OutProcNoPercentFormTest, StopFlagAndApplicationEndStop) {
    form_.Prepare("Work");
    FProgramStopped = true;
    EXPECT_TRUE(form_.OutProc());
    FProgramStopped = false;
    SetApplicationTerminating(true);
    EXPECT_TRUE(form_.OutProc());
    SetApplicationTerminating(false);
    EXPECT_FALSE(form_.OutProc());
}

TEST(OutProcNoPercentFormAccessor, GivesOneInstance) {
    TOutProcNoPercentForm& form = OutProcNoPercentForm();
    EXPECT_EQ(&form, &OutProcNoPercentForm());
}

TEST(ProgramStopped, SetterSetsTheFlag) {
    EXPECT_FALSE(FProgramStopped);
    SetProgramStopped();
    EXPECT_TRUE(FProgramStopped);
    FProgramStopped = false;
}

}  // namespace
}  // namespace qm
