// Opening a big output: while its jobs are read, the window keeps handling its events, and
// a Cancel in the busy window ends the reading and leaves what was shown before.
#include <gtest/gtest.h>

#include <QTimer>

#include <cstdint>
#include <fstream>
#include <string>

#include "app_ui/mainform_fixture.h"
#include "foundation/OutProcNoPercent_u.h"
#include "results/resultdata_store.h"

namespace qm::test {
namespace {

// About 200 MB of Gaussian output: the linked jobs of an optimisation fixture one after
// another.
std::filesystem::path WriteBigOutput(const TempDir& dir) {
    const std::string job = ReadFile(TestData("gaussian/steps_dvb_gopt.out"));
    const std::filesystem::path path = dir / "big.log";
    std::ofstream out(path, std::ios::binary);
    for (std::int64_t written = 0; written < 200'000'000; written += static_cast<std::int64_t>(job.size())) out << job;
    return path;
}

TEST_F(MainWindowTest, CancelWhileABigOutputIsReadKeepsWhatWasShown) {
    const TempDir dir;
    const std::filesystem::path big = WriteBigOutput(dir);
    const std::string shownfile = form->FTempSourceFile;
    const std::int32_t shownjobs = ResultData.JobsCount();
    auto* busy = dynamic_cast<MemoryProgressView*>(&OutProcNoPercentForm().View());
    ASSERT_NE(busy, nullptr);

    // A timer of the window: it counts its ticks while the busy window says the jobs are
    // read, and presses Cancel at the third.
    int ticksreading = 0;
    bool pressed = false;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (!busy->Visible() || busy->Label().rfind("Analysing the data from file", 0) != 0) return;
        if (++ticksreading == 3) {
            pressed = true;
            busy->PressButton();
        }
    });
    timer.start();
    ui->entries.clear();
    EXPECT_FALSE(form->OpenFile(big.string(), jftUnknown));
    timer.stop();

    EXPECT_TRUE(pressed);
    EXPECT_GE(ticksreading, 3);
    EXPECT_FALSE(busy->Visible());
    EXPECT_TRUE(ui->entries.empty());
    EXPECT_EQ(form->FTempSourceFile, shownfile);
    EXPECT_EQ(ResultData.JobsCount(), shownjobs);
    EXPECT_EQ(AtomsCount, 24);
}

}  // namespace
}  // namespace qm::test
