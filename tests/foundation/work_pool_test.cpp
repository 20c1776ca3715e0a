#include "foundation/work_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace qm {
namespace {

// Every item runs exactly once, also over several batches of one pool, on more than one
// thread when the pool has helpers.
TEST(WorkPool, EveryItemOnceOverSeveralBatches) {
    for (const unsigned threads : {1u, 4u}) {
        TWorkPool pool(threads);
        for (const std::int32_t count : {0, 1, 7, 5000}) {
            std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
            std::vector<std::thread::id> who(static_cast<std::size_t>(count));
            EXPECT_TRUE(pool.Run(count, [&](std::int32_t k) {
                ++runs[static_cast<std::size_t>(k)];
                who[static_cast<std::size_t>(k)] = std::this_thread::get_id();
                if (k % 100 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
            }));
            for (std::int32_t k = 0; k < count; ++k) EXPECT_EQ(runs[static_cast<std::size_t>(k)].load(), 1) << count << " " << k;
            if (threads == 1) {
                for (const std::thread::id& id : who) EXPECT_EQ(id, std::this_thread::get_id());
            }
        }
    }
}

// `stop` is asked on the calling thread only; true ends the batch early.
TEST(WorkPool, StopEndsTheBatch) {
    TWorkPool pool(4);
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> ran{0};
    int asked = 0;
    const bool finished = pool.Run(
        100000,
        [&](std::int32_t) {
            ++ran;
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        },
        [&] {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            return ++asked == 5;
        });
    EXPECT_FALSE(finished);
    EXPECT_EQ(asked, 5);
    EXPECT_LT(ran.load(), 100000);
}

// A `stop` that raises ends the batch too: no item runs any more when Run leaves.
TEST(WorkPool, StopThatRaisesWaitsForTheHelpers) {
    TWorkPool pool(4);
    std::atomic<int> running{0};
    std::atomic<int> after{0};
    std::atomic<bool> left{false};
    EXPECT_THROW(pool.Run(
                     100000,
                     [&](std::int32_t) {
                         ++running;
                         if (left) ++after;
                         std::this_thread::sleep_for(std::chrono::microseconds(100));
                         --running;
                     },
                     [] () -> bool { throw std::runtime_error("stop"); }),
                 std::runtime_error);
    left = true;
    EXPECT_EQ(running.load(), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(after.load(), 0);
}

// The exception of the lowest item that raised leaves Run, once the batch has ended.
TEST(WorkPool, TheLowestFailureIsRaised) {
    for (const unsigned threads : {1u, 4u}) {
        TWorkPool pool(threads);
        std::atomic<int> running{0};
        try {
            pool.Run(400, [&](std::int32_t k) {
                ++running;
                std::this_thread::sleep_for(std::chrono::microseconds(50));
                --running;
                if (k == 3 || k == 200) throw std::runtime_error("item " + std::to_string(k));
            });
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "item 3");
        }
        EXPECT_EQ(running.load(), 0);
        // The pool still works afterwards.
        std::atomic<int> ran{0};
        EXPECT_TRUE(pool.Run(10, [&](std::int32_t) { ++ran; }));
        EXPECT_EQ(ran.load(), 10);
    }
}

}  // namespace
}  // namespace qm
