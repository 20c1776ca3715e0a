// Big-file loads of the line list: the progress dialog and stopping a load.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/CurrentProjectOptions_u.h"
#include "foundation/EAnsiStringList_u.h"
#include "foundation/outproc_u.h"
#include "platform/tick_source.h"
#include "support/test_env.h"

namespace qm {
namespace {

// A clock that moves 60 ms at every reading and lets the test act at each one.
class SteppingClock {
public:
    // The tick source is set for the whole program and holds a pointer to this object, so the
    // object must stay at its address while it is installed. The first reading returns 1060.
    SteppingClock() {
        SetTickSource([this] {
            ++reads;
            // The callback runs inside the code that asked for the time, so a test can act in the
            // middle of a load. It sees the number of the current reading, counted from 1, before
            // the time moves on.
            if (onRead) onRead(reads);
            now += 60;
            return now;
        });
    }
    // Without this the tick source would go on using a destroyed object.
    ~SteppingClock() { SetTickSource({}); }
    // A copy would not be the installed clock, yet its destructor would remove the source.
    SteppingClock(const SteppingClock&) = delete;
    SteppingClock& operator=(const SteppingClock&) = delete;

    std::uint32_t now = 1000;
    int reads = 0;
    // It may be set after construction, since it is looked up at each reading. Left empty, the
    // clock only counts and steps.
    std::function<void(int)> onRead;
};

// Clears the stop flag again when a test that set it ends.
struct StopFlagReset {
    // FProgramStopped is shared by the whole program. The destructor clears it even when a failed
    // ASSERT leaves the test early, so later loads are not stopped.
    ~StopFlagReset() { FProgramStopped = false; }
};

// Numbered lines of exactly 100 bytes each (99 characters and LF).
std::string HundredByteLines(int count) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(count) * 100);
    for (int i = 0; i < count; ++i) {
        std::string line = "line " + std::to_string(i) + " ";
        line.resize(99, '.');
        bytes += line;
        bytes += '\n';
    }
    return bytes;
}

// This must build the same text as HundredByteLines, without the LF, or the prefix checks below
// fail.
std::string LineText(int i) {
    std::string line = "line " + std::to_string(i) + " ";
    line.resize(99, '.');
    return line;
}

TEST(LineListBigFile, TwentyMillionBytesLoadWithoutDialog) {
    test::TempDir dir;
    const std::string bytes = HundredByteLines(200000);
    ASSERT_EQ(bytes.size(), 20000000u);
    test::WriteFile(dir / "exact.log", bytes);
    SteppingClock clock;
    TEAnsiStringList list;
    EXPECT_EQ(list.LoadFromFile(dir / "exact.log"), TLoadStatus::Complete);
    EXPECT_EQ(list.Count(), 200000);
    // The load does not read the clock even once, so no progress step ran.
    EXPECT_EQ(clock.reads, 0) << "no progress dialog below the big-file size";
}

TEST(LineListBigFile, OneByteMoreShowsOpeningBigFile) {
    test::TempDir dir;
    // The extra byte makes 20,000,001 and also forms a last line without a break, the 200,001st.
    test::WriteFile(dir / "big.log", HundredByteLines(200000) + "x");
    const std::string captionBefore = OutProcForm().View().Caption();
    SteppingClock clock;
    bool shownWithCaption = false;
    // The dialog is closed again when LoadFromFile returns, so its state is looked at during the
    // load, at each clock reading.
    clock.onRead = [&](int) {
        const ProgressView& view = OutProcForm().View();
        if (view.Visible() && view.Caption() == "Opening big file") shownWithCaption = true;
    };
    TEAnsiStringList list;
    EXPECT_EQ(list.LoadFromFile(dir / "big.log"), TLoadStatus::Complete);
    EXPECT_EQ(list.Count(), 200001);
    EXPECT_EQ(list.GetAnsiString(200000), "x");
    EXPECT_TRUE(shownWithCaption);
    EXPECT_FALSE(OutProcForm().View().Visible()) << "the dialog is finished after the load";
    // OutProcForm is shared, so the load has to put back the caption it found.
    EXPECT_EQ(OutProcForm().View().Caption(), captionBefore);
}

TEST(LineListBigFile, CancelKeepsTheLinesReadSoFar) {
    test::TempDir dir;
    const int total = 300000;
    test::WriteFile(dir / "big.log", HundredByteLines(total));
    SteppingClock clock;
    clock.onRead = [](int reads) {
        // Tying the button to a numbered reading stops the load at a repeatable step, whatever the
        // speed of the machine.
        if (reads == 41) OutProcForm().View().onButton();  // the user presses Cancel
    };
    TEAnsiStringList list;
    EXPECT_EQ(list.LoadFromFile(dir / "big.log"), TLoadStatus::Cancelled);
    EXPECT_EQ(list.LoadStatus(), TLoadStatus::Cancelled);
    EXPECT_TRUE(OutProcForm().Canceled);
    ASSERT_GT(list.Count(), 0);
    // The cancel must have come in mid-load. Without this check a complete load would pass the
    // prefix test below.
    ASSERT_LT(list.Count(), total);
    EXPECT_EQ(list.Count() % 100, 0) << "the load stops right after the line that asked";
    // A prefix of the file, nothing duplicated or merged.
    for (int i = 0; i < list.Count(); ++i) ASSERT_EQ(list[i], LineText(i)) << i;
    // Spare capacity is cut after a cancelled load as well.
    EXPECT_EQ(list.Capacity(), list.Count());
    EXPECT_FALSE(OutProcForm().View().Visible());
}

TEST(LineListBigFile, ProgramClosingStopsTheLoadAtOnce) {
    test::TempDir dir;
    test::WriteFile(dir / "big.log", HundredByteLines(250000));
    StopFlagReset reset;
    // The flag is set before the load starts, so no clock or button is needed and the line count
    // is exact.
    FProgramStopped = true;
    TEAnsiStringList list;
    // The size passed is the true one, 250,000 lines of 100 bytes, and lies above the 20,000,000
    // bytes that load without progress.
    EXPECT_EQ(list.LoadFromFileStand(dir / "big.log", 25000000), TLoadStatus::Cancelled);
    EXPECT_EQ(list.Count(), 100) << "the first progress call (at 100 lines) stops the load";
    EXPECT_EQ(list[99], LineText(99));
}

TEST(LineListBigFile, CancelDuringParallelReadingEndsCleanly) {
    test::TempDir dir;
    const int total = 700000;  // 70 MB: read ahead in parallel
    test::WriteFile(dir / "huge.log", HundredByteLines(total));
    SteppingClock clock;
    clock.onRead = [](int reads) {
        if (reads == 9) OutProcForm().View().onButton();
    };
    TEAnsiStringList list;
    EXPECT_EQ(list.LoadFromFile(dir / "huge.log"), TLoadStatus::Cancelled);
    ASSERT_GT(list.Count(), 0);
    ASSERT_LT(list.Count(), total);
    EXPECT_EQ(list.Count() % 100, 0) << "the load stops right after the line that asked";
    // Parallel pieces could be joined in the wrong order or with a gap. Each line carries its
    // number, so either would show here.
    for (int i = 0; i < list.Count(); ++i) ASSERT_EQ(list[i], LineText(i)) << i;
    // The list is usable afterwards.
    list.Add("after");
    EXPECT_EQ(list.AnsiLine(list.Count() - 1), "after");
}

}  // namespace
}  // namespace qm
