#include "foundation/outproc_u.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <cmath>
#include <limits>

#include "foundation/CurrentProjectOptions_u.h"
#include "platform/message_pump.h"
#include "platform/recording_ui_services.h"
#include "platform/tick_source.h"

namespace qm {
namespace {

// Recording services, a hand-driven clock and a clean stop state for each test.
class OutProcFormTest : public ::testing::Test {
protected:
    OutProcFormTest() : ui_(std::make_unique<RecordingUiServices>()), ticks_(5000) {}
    ~OutProcFormTest() override {
        FProgramStopped = false;
        SetApplicationTerminating(false);
    }

    MemoryProgressView& ViewOf(TOutProcForm& form) { return dynamic_cast<MemoryProgressView&>(form.View()); }
    // Posts a button click that reaches the view only when the event loop runs.
    static void PostButtonClick(MemoryProgressView& view) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [&view] { view.PressButton(); }, Qt::QueuedConnection);
    }

    ScopedUiServices ui_;
    ManualTicks ticks_;
};

TEST(ProgressPercentText, FormatsInCLocaleWithGivenDecimals) {
    struct Case {
        double fraction;
        unsigned digits;
        const char* text;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const Case& c : {Case{0.425, 2, "42.50%"}, Case{0, 1, "0.0%"}, Case{1, 0, "100%"}, Case{0.15, 2, "15.00%"},
                          Case{-0.1, 2, "-10.00%"}, Case{1.5, 2, "150.00%"}, Case{nan, 2, "0.00%"},
                          Case{inf, 1, "0.0%"}, Case{-inf, 0, "0%"}, Case{0.5, 100, "50.000000000000000000%"}}) {
        EXPECT_EQ(PercentText(c.fraction, c.digits), c.text) << c.fraction << " " << c.digits;
    }
    // A huge value still formats in full.
    const std::string big = PercentText(1e300, 2);
    EXPECT_EQ(big.substr(big.size() - 4), ".00%");
    EXPECT_GT(big.size(), 300u);
}

TEST(ProgressPercentText, BarPositionRoundsHalfToEvenAndStaysInRange) {
    struct Case {
        double fraction;
        int position;
    };
    for (const Case& c : {Case{0.15, 15}, Case{0.125, 12}, Case{0.375, 38}, Case{0, 0}, Case{1, 100}, Case{-0.5, 0},
                          Case{2, 100}, Case{std::numeric_limits<double>::quiet_NaN(), 0},
                          Case{std::numeric_limits<double>::infinity(), 0}, Case{1e300, 100}}) {
        EXPECT_EQ(PercentBarPosition(c.fraction), c.position) << c.fraction;
    }
}

TEST_F(OutProcFormTest, CreatedHiddenWithDefaultsAndPlacedInUpperPart) {
    TOutProcForm form;
    auto& view = ViewOf(form);
    EXPECT_FALSE(view.Visible());
    EXPECT_EQ(view.Caption(), "Building 3-dimensional maps");
    EXPECT_EQ(view.ButtonCaption(), "Cancel");
    EXPECT_FALSE(view.centred_);
    EXPECT_EQ(view.alignX_, 0);
    EXPECT_EQ(view.alignY_, -0.8);
    EXPECT_FALSE(form.Canceled);
}

TEST_F(OutProcFormTest, FourProcessesShowFifteenPercent) {
    TOutProcForm form;
    auto& view = ViewOf(form);
    form.Prepare("Computing maps", 4);
    EXPECT_TRUE(view.Visible());
    EXPECT_EQ(view.Caption(), "Computing maps");
    EXPECT_EQ(form.MultCoef, 0.25);
    EXPECT_EQ(form.AddCoef, 0);
    ticks_.Advance(101);
    EXPECT_FALSE(form.OutProc(0.6));
    EXPECT_EQ(view.Label(), "15.00%");
    EXPECT_EQ(view.Bar(), 15);
}

TEST_F(OutProcFormTest, ClickIsSeenOnlyAtTheNextUpdate) {
    TOutProcForm form;
    auto& view = ViewOf(form);
    form.Prepare("Work");
    ticks_.Advance(100);  // exactly 100 ms: due
    EXPECT_FALSE(form.OutProc(0.1));
    EXPECT_EQ(view.Label(), "10.00%");

    PostButtonClick(view);
    ticks_.Advance(50);
    EXPECT_FALSE(form.OutProc(0.3));  // too early: neither drawn nor pumped
    EXPECT_EQ(view.Label(), "10.00%");
    EXPECT_FALSE(form.Canceled);

    ticks_.Advance(49);
    EXPECT_FALSE(form.OutProc(0.4));  // 99 ms after the last update
    ticks_.Advance(1);
    EXPECT_TRUE(form.OutProc(0.5));  // pumps: the click arrives
    EXPECT_EQ(view.Label(), "50.00%");
    EXPECT_EQ(view.Bar(), 50);
    EXPECT_TRUE(form.Canceled);
}

TEST_F(OutProcFormTest, CancelDirectlyIsReportedAfterThrottle) {
    TOutProcForm form;
    auto& view = ViewOf(form);
    form.Prepare("Work");
    view.PressButton();
    EXPECT_TRUE(form.Canceled);
    EXPECT_FALSE(form.OutProc(0.2));  // within 100 ms of Prepare the state is not looked at
    ticks_.Advance(150);
    EXPECT_TRUE(form.OutProc(0.2));
}

TEST_F(OutProcFormTest, StopFlagAndApplicationEndStopBeforeAnyClockTest) {
    TOutProcForm form;
    auto& view = ViewOf(form);
    form.Prepare("Work");
    FProgramStopped = true;
    EXPECT_TRUE(form.OutProc(0.9));  // no time has passed
    ticks_.Advance(500);
    EXPECT_TRUE(form.OutProc(0.9));
    EXPECT_EQ(view.Label(), "0.00%");  // nothing drawn
    EXPECT_FALSE(form.Canceled);
    FProgramStopped = false;

    SetApplicationTerminating(true);
    EXPECT_TRUE(form.OutProc(0.9));
    SetApplicationTerminating(false);
    EXPECT_FALSE(form.OutProc(0.9));
    EXPECT_EQ(view.Label(), "90.00%");
}

TEST_F(OutProcFormTest, SubTasksReportTheirOwnFractions) {
    TOutProcForm form;
    auto& view = ViewOf(form);
    form.Prepare("Two maps", 2);
    form.MultCoef /= 2;  // two sub-tasks in the first process
    form.AddCoef += form.MultCoef;
    ticks_.Advance(100);
    form.OutProc(0.5);
    EXPECT_EQ(view.Label(), "37.50%");
    EXPECT_EQ(view.Bar(), 38);
}

TEST_F(OutProcFormTest, SkipCaptionAndCancelStateLastUntilNextPrepare) {
    TOutProcForm form;
    auto& view = ViewOf(form);
    form.Prepare("Optional step", 1, true);
    EXPECT_EQ(view.ButtonCaption(), "Skip");
    view.PressButton();
    form.Finish();
    EXPECT_FALSE(view.Visible());
    EXPECT_TRUE(form.Canceled);

    form.Prepare("Next", 1);
    EXPECT_EQ(view.ButtonCaption(), "Cancel");
    EXPECT_FALSE(form.Canceled);
    ticks_.Advance(100);
    EXPECT_FALSE(form.OutProc(0.5));
}

TEST_F(OutProcFormTest, CaptionIsRestoredWhenTheWindowCloses) {
    TOutProcForm form;
    auto& view = ViewOf(form);
    form.Prepare("First");
    form.Finish();
    EXPECT_EQ(view.Caption(), "Building 3-dimensional maps");

    // A second Prepare before Finish does not make the first caption permanent.
    form.Prepare("Outer");
    form.Prepare("Inner");
    EXPECT_EQ(view.Caption(), "Inner");
    form.Finish();
    EXPECT_EQ(view.Caption(), "Building 3-dimensional maps");
    form.Finish();  // a second Finish changes nothing
    EXPECT_EQ(view.Caption(), "Building 3-dimensional maps");
}

TEST_F(OutProcFormTest, ClosingTheWindowCancelsAndRestoresCaption) {
    TOutProcForm form;
    auto& view = ViewOf(form);
    form.Prepare("Work");
    view.CloseByUser();
    EXPECT_FALSE(view.Visible());
    EXPECT_TRUE(form.Canceled);
    EXPECT_EQ(view.Caption(), "Building 3-dimensional maps");
    ticks_.Advance(100);
    EXPECT_TRUE(form.OutProc(0.3));
    form.Finish();
    EXPECT_TRUE(form.Canceled);
}

TEST_F(OutProcFormTest, PrepareStartsFromZeroAndToleratesBadInput) {
    TOutProcForm form;
    auto& view = ViewOf(form);
    form.Prepare("Run", 1);
    ticks_.Advance(100);
    form.OutProc(1.0);
    EXPECT_EQ(view.Label(), "100.00%");
    form.Finish();

    form.Prepare("Again", 0);  // no processes count as one
    EXPECT_EQ(view.Label(), "0.00%");
    EXPECT_EQ(view.Bar(), 0);
    EXPECT_EQ(form.MultCoef, 1);
    form.Prepare("Again", -3);
    EXPECT_EQ(form.MultCoef, 1);

    ticks_.Advance(100);
    EXPECT_FALSE(form.OutProc(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(view.Label(), "0.00%");
    EXPECT_EQ(view.Bar(), 0);
    ticks_.Advance(100);
    form.OutProc(1.5);
    EXPECT_EQ(view.Label(), "150.00%");
    EXPECT_EQ(view.Bar(), 100);
}

TEST(OutProcFormClock, ThrottleWorksAcrossTickWrapAround) {
    ScopedUiServices ui(std::make_unique<RecordingUiServices>());
    ManualTicks ticks(0xFFFFFFF0u);
    TOutProcForm form;
    auto& view = dynamic_cast<MemoryProgressView&>(form.View());
    form.Prepare("Wrap");
    ticks.Advance(50);  // the counter wraps
    form.OutProc(0.2);
    EXPECT_EQ(view.Label(), "0.00%");
    ticks.Advance(50);
    form.OutProc(0.2);
    EXPECT_EQ(view.Label(), "20.00%");
}

TEST(OutProcFormAccessor, GivesOneInstance) {
    TOutProcForm& form = OutProcForm();
    EXPECT_EQ(&form, &OutProcForm());
}

}  // namespace
}  // namespace qm
