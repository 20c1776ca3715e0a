// The worker pool behind the frame's bands: every job runs once (also in calls of
// changing sizes, with the workers awake or asleep), a job's exception reaches the
// calling thread and leaves the pool usable, pieces cover a range once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "render/framebands.h"

namespace qm::test {
namespace {

TEST(FrameBandsPool, EveryJobRunsOnceInEveryCall) {
    for (const int count : {1, 2, 7, 64, 257}) {
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
        // Back to back, as the calls of one frame come.
        for (int call = 0; call < 20; ++call) RunBandJobs(count, [&](int i) { runs[static_cast<std::size_t>(i)]++; });
        for (int i = 0; i < count; ++i) EXPECT_EQ(runs[static_cast<std::size_t>(i)].load(), 20) << count << " jobs, job " << i;
    }
}

// Calls of changing sizes back to back, now and then after a pause long enough for the
// workers to fall asleep: a worker late to one call (reading it as the next is published)
// must run none of the next call's jobs under the old call's count, nor any job twice.
TEST(FrameBandsPool, CallsOfChangingSizesRunOnlyTheirOwnJobsOnce) {
    constexpr int Calls = 600;
    std::vector<std::vector<std::atomic<int>>> runs(Calls);
    for (int call = 0; call < Calls; ++call) {
        const int count = (call * 37) % 67 + 2;
        runs[static_cast<std::size_t>(call)] = std::vector<std::atomic<int>>(static_cast<std::size_t>(count));
    }
    for (int call = 0; call < Calls; ++call) {
        if (call % 100 == 99) std::this_thread::sleep_for(std::chrono::milliseconds(3));
        auto& mine = runs[static_cast<std::size_t>(call)];
        const int count = static_cast<int>(mine.size());
        RunBandJobs(count, [&mine, count](int i) {
            if (i >= 0 && i < count) mine[static_cast<std::size_t>(i)]++;
            else ADD_FAILURE() << "job " << i << " of a call of " << count;
        });
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(mine[static_cast<std::size_t>(i)].load(), 1) << "call " << call << ", job " << i << " of " << count;
    }
}

TEST(FrameBandsPool, AJobsExceptionReachesTheCallerAndThePoolGoesOn) {
    std::atomic<int> done{0};
    EXPECT_THROW(RunBandJobs(32,
                             [&](int i) {
                                 if (i == 5) throw std::runtime_error("job 5");
                                 done++;
                             }),
                 std::runtime_error);
    // The other jobs of that call ran; the next call runs all of its own.
    EXPECT_EQ(done.load(), 31);
    done = 0;
    RunBandJobs(32, [&](int) { done++; });
    EXPECT_EQ(done.load(), 32);
}

TEST(FrameBandsPool, PiecesCoverTheRangeOnce) {
    for (const int count : {0, 1, 5, 1000, 100003}) {
        for (const int minpiece : {1, 64, 16384}) {
            std::vector<std::atomic<int>> hits(static_cast<std::size_t>(count));
            ParallelPieces(count, minpiece, [&](int first, int last) {
                for (int i = first; i <= last; ++i) hits[static_cast<std::size_t>(i)]++;
            });
            int wrong = 0;
            for (const auto& h : hits) wrong += h.load() != 1 ? 1 : 0;
            EXPECT_EQ(wrong, 0) << count << " elements, pieces of at least " << minpiece;
        }
    }
}

}  // namespace
}  // namespace qm::test
