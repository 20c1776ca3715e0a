#include <gtest/gtest.h>

#include "platform/random_source.h"
#include "platform/recording_ui_services.h"
#include "platform/tick_source.h"

namespace qm {
namespace {

TEST(RandomSource, SeedGivesReproducibleSequenceInUnitInterval) {
    SetRandomSeed(42);
    std::vector<double> first;
    for (int i = 0; i < 1000; ++i) {
        const double r = Random();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        first.push_back(r);
    }
    SetRandomSeed(42);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(Random(), first[i]);
}

TEST(TickSource, ManualTicksReplaceTheClockAndRestoreIt) {
    {
        ManualTicks ticks(500);
        EXPECT_EQ(GetTickCount(), 500u);
        ticks.Advance(150);
        EXPECT_EQ(GetTickCount(), 650u);
    }
    const auto a = GetTickCount();
    const auto b = GetTickCount();
    EXPECT_GE(static_cast<std::uint32_t>(b - a), 0u);
    EXPECT_LT(static_cast<std::uint32_t>(b - a), 1000u);
}

TEST(UiServices, RecordingServicesAnswerFromScriptThenDefault) {
    auto rec = std::make_unique<RecordingUiServices>();
    auto* r = rec.get();
    r->answers = {Answer::No};
    ScopedUiServices scope(std::move(rec));
    Ui().ShowWarning("careful");
    EXPECT_FALSE(Ui().AskQuestion("Continue?", true));
    EXPECT_TRUE(Ui().AskQuestion("Again?", true));
    EXPECT_EQ(r->Count("warning"), 1u);
    EXPECT_EQ(r->Count("question"), 2u);
    EXPECT_EQ(r->entries[0].text, "careful");
}

TEST(UiServices, HeadlessDefaultAnswersWithDefaultAndGivesInvisibleProgress) {
    EXPECT_FALSE(Ui().IsInteractive());
    EXPECT_TRUE(Ui().AskQuestion("q", true));
    EXPECT_EQ(Ui().AskYesNoCancel("q", Answer::Cancel), Answer::Cancel);
    auto view = Ui().CreateProgressView(ProgressKind::Percent);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->Visible());
}

}  // namespace
}  // namespace qm
