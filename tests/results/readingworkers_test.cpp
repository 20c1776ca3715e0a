// The reading workers: items read at once come out as the serial reading gives them
// (the first failure in order, what the items show given out in item order), reads
// started on a worker stay on it, a cancel stops the helpers, and a big read runs
// aside the user-interface thread while that thread keeps polling.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "foundation/OutProcNoPercent_u.h"
#include "foundation/outproc_u.h"
#include "platform/recording_ui_services.h"
#include "platform/ui_outbox.h"
#include "results/readingpoll.h"
#include "results/readingworkers.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"

namespace qm {
namespace {

class ReadingWorkers : public ::testing::Test {
protected:
    void SetUp() override {
        auto recording = std::make_unique<RecordingUiServices>();
        shown = recording.get();
        previous = InstallUiServices(std::move(recording));
    }
    void TearDown() override {
        InstallUiServices(std::move(previous));
        SetReadingWorkersUse(TReadingWorkersUse::Auto);
    }

    // The texts shown so far.
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const auto& e : shown->entries) texts.push_back(e.kind + ":" + e.text);
        return texts;
    }

    RecordingUiServices* shown = nullptr;
    std::unique_ptr<UiServices> previous;
};

constexpr TReadingWorkersUse kBothWays[] = {TReadingWorkersUse::Never, TReadingWorkersUse::Always};

TEST_F(ReadingWorkers, FirstFailureInOrderIsReportedAndEveryItemBeforeItIsRead) {
    for (const TReadingWorkersUse use : kBothWays) {
        SetReadingWorkersUse(use);
        std::vector<std::atomic<int>> seen(500);
        const TItemsReadResult result = ReadItemsOnWorkers(500, 0, [&](std::int32_t i) {
            seen[static_cast<std::size_t>(i)] = 1;
            if (i == 123 || i == 400) throw std::runtime_error("item " + std::to_string(i));
        });
        EXPECT_EQ(result.failed, 123);
        ASSERT_TRUE(result.error);
        try {
            std::rethrow_exception(result.error);
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "item 123");
        }
        for (int i = 0; i <= 123; ++i) EXPECT_EQ(seen[static_cast<std::size_t>(i)], 1) << i;
    }
}

// Each item shows a message and hands an action to the user-interface thread; they come
// out on the calling thread, in item order, only up to the item that failed.
TEST_F(ReadingWorkers, WhatItemsShowIsGivenOutInTheirOrderUpToTheFailure) {
    for (const TReadingWorkersUse use : kBothWays) {
        shown->entries.clear();
        SetReadingWorkersUse(use);
        const std::thread::id caller = std::this_thread::get_id();
        std::vector<std::thread::id> actionthreads;
        const TItemsReadResult result = ReadItemsOnWorkers(300, 0, [&](std::int32_t i) {
            Ui().ShowMessage("message " + std::to_string(i));
            RunOnUiThread([&actionthreads, i, this] {
                actionthreads.push_back(std::this_thread::get_id());
                Ui().ShowHint("hint " + std::to_string(i));
            });
            if (i == 250) throw std::runtime_error("stop");
        });
        EXPECT_EQ(result.failed, 250);
        std::vector<std::string> expected;
        for (int i = 0; i <= 250; ++i) {
            expected.push_back("message:message " + std::to_string(i));
            expected.push_back("hint:hint " + std::to_string(i));
        }
        EXPECT_EQ(Shown(), expected);
        for (const std::thread::id id : actionthreads) EXPECT_EQ(id, caller);
    }
}

// The first item waits until another thread reads an item (the others wait until it has
// begun): in order, it would wait in vain (and give up after ten seconds).
TEST_F(ReadingWorkers, ManyItemsAreReadOnSeveralThreads) {
    SetReadingWorkersUse(TReadingWorkersUse::Always);
    std::atomic<bool> otherthread{false};
    std::atomic<std::thread::id> firstreader{};
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    ReadItemsOnWorkers(64, 0, [&](std::int32_t i) {
        if (i == 0) {
            firstreader = std::this_thread::get_id();
            while (!otherthread && std::chrono::steady_clock::now() < until) std::this_thread::yield();
            return;
        }
        while (firstreader.load() == std::thread::id() && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
        if (std::this_thread::get_id() != firstreader.load()) otherthread = true;
    });
    EXPECT_TRUE(otherthread);
}

// A read started while reading an item runs in order on the worker; the item's own
// progress windows are not the program's.
TEST_F(ReadingWorkers, ReadsStartedOnAWorkerStayOnItAndSeeNoWindow) {
    SetReadingWorkersUse(TReadingWorkersUse::Always);
    TOutProcForm* const mainform = &OutProcForm();
    std::atomic<int> nestedelsewhere{0};
    std::atomic<int> realform{0};
    ReadItemsOnWorkers(16, 0, [&](std::int32_t) {
        EXPECT_TRUE(OnReadingWorker());
        if (&OutProcForm() == mainform) ++realform;
        OutProcForm().Prepare("Working");
        OutProcForm().Finish();
        const std::thread::id here = std::this_thread::get_id();
        const TItemsReadResult inner = ReadItemsOnWorkers(8, 1000000, [&](std::int32_t) {
            if (std::this_thread::get_id() != here) ++nestedelsewhere;
        });
        EXPECT_EQ(inner.failed, -1);
    });
    EXPECT_FALSE(OnReadingWorker());
    EXPECT_EQ(nestedelsewhere, 0);
    EXPECT_EQ(realform, 0);
    EXPECT_FALSE(mainform->View().Visible());
}

// The calling thread polls between its items; a cancel stops the helpers, nothing is
// given out and TReadingCancelled leaves the call.
TEST_F(ReadingWorkers, ACancelStopsEveryThreadAndRaises) {
    SetReadingWorkersUse(TReadingWorkersUse::Always);
    int polls = 0;
    std::atomic<int> read{0};
    std::atomic<bool> cancelled{false};
    const std::thread::id caller = std::this_thread::get_id();
    const TReadingPollScope scope([&] {
        if (++polls <= 3) return false;
        cancelled = true;
        return true;
    });
    EXPECT_THROW(ReadItemsOnWorkers(100000, 0,
                                    [&](std::int32_t i) {
                                        ++read;
                                        Ui().ShowMessage("item " + std::to_string(i));
                                        // A loaded machine may leave the caller off its
                                        // core: the helpers wait for its cancel (at most
                                        // ten seconds), so they cannot read every item first.
                                        if (std::this_thread::get_id() != caller) {
                                            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                                            while (!cancelled && std::chrono::steady_clock::now() < until)
                                                std::this_thread::sleep_for(std::chrono::microseconds(200));
                                        }
                                        PollReading();  // as every new step does
                                    }),
                 TReadingCancelled);
    EXPECT_LT(read.load(), 100000);
    EXPECT_TRUE(shown->entries.empty());
}

// A stop of the read the calling thread works for reaches the helpers.
TEST_F(ReadingWorkers, AStopOfTheOuterReadStopsTheHelpers) {
    SetReadingWorkersUse(TReadingWorkersUse::Always);
    TReadingStop outer(nullptr);
    const TReadingStopScope scope(outer);
    std::atomic<int> read{0};
    EXPECT_THROW(ReadItemsOnWorkers(100000, 0,
                                    [&](std::int32_t) {
                                        if (++read == 50) outer.Stop();
                                        PollReading();
                                    }),
                 TReadingCancelled);
    EXPECT_LT(read.load(), 100000);
}

// Without a poll function the read runs here; with one it runs on a thread of its own
// while this thread polls, and what it shows comes out here afterwards.
TEST_F(ReadingWorkers, ABigReadRunsAsideWhileTheCallerPolls) {
    const std::thread::id here = std::this_thread::get_id();
    std::thread::id readthread;
    RunReadingAside([&] { readthread = std::this_thread::get_id(); });
    EXPECT_EQ(readthread, here);

    std::atomic<bool> readstarted{false};
    std::atomic<bool> release{false};
    int pollswhilereading = 0;
    {
        const TReadingPollScope scope([&] {
            if (readstarted) ++pollswhilereading;
            if (pollswhilereading >= 3) release = true;
            return false;
        });
        RunReadingAside([&] {
            readthread = std::this_thread::get_id();
            readstarted = true;
            Ui().ShowMessage("read");
            while (!release) std::this_thread::yield();
        });
    }
    EXPECT_NE(readthread, here);
    EXPECT_GE(pollswhilereading, 3);
    EXPECT_EQ(Shown(), std::vector<std::string>{"message:read"});

    // An error of the read leaves here after what it showed.
    shown->entries.clear();
    {
        const TReadingPollScope scope([] { return false; });
        EXPECT_THROW(RunReadingAside([] {
                         Ui().ShowWarning("before");
                         throw std::runtime_error("bad");
                     }),
                     std::runtime_error);
    }
    EXPECT_EQ(Shown(), std::vector<std::string>{"warning:before"});
}

// A cancel of the poll stops the read aside (its PollReading raises), drops what it
// would have shown and raises here.
TEST_F(ReadingWorkers, ACancelWhileReadingAsideStopsTheReadingThread) {
    std::atomic<bool> readstarted{false};
    std::atomic<bool> stoppedthere{false};
    const TReadingPollScope scope([&] { return readstarted.load(); });
    EXPECT_THROW(RunReadingAside([&] {
                     Ui().ShowMessage("never shown");
                     readstarted = true;
                     try {
                         for (;;) PollReading();
                     } catch (const TReadingCancelled&) {
                         stoppedthere = true;
                         throw;
                     }
                 }),
                 TReadingCancelled);
    EXPECT_TRUE(stoppedthere);
    EXPECT_TRUE(shown->entries.empty());
}

// The jobs of a kind read apart: made beforehand with their indexes, joined in order; a
// job whose reader raised joins as far as it was read and ends the reading there.
TEST_F(ReadingWorkers, JobsReadApartJoinInOrderAndEndAtAFailingJob) {
    SetJobsReadApart(jftGauss, true);
    TParserList list;
    for (int i = 0; i < 100; ++i) list.Add("line " + std::to_string(i));
    TJobWindows windows;
    for (int k = 0; k < 20; ++k) windows.push_back({k * 5, k * 5 + 4});
    const TJobWindowReader reader = [](TJobData& job, const TParserList& l, std::int32_t first, std::int32_t last) {
        job.fname = std::string(l.AnsiLine(first)) + " .. " + std::string(l.AnsiLine(last));
        Ui().ShowMessage("job " + std::to_string(job.fjobnum));
        if (first == 60) throw std::runtime_error("bad job");
    };
    for (const TReadingWorkersUse use : kBothWays) {
        SetReadingWorkersUse(use);
        shown->entries.clear();
        TResultData store;
        store.fType = jftGauss;
        store.AddNewJob().fname = "earlier";
        EXPECT_THROW(ReadJobWindows(store, list, windows, reader), std::runtime_error);
        ASSERT_EQ(store.JobsCount(), 14);
        EXPECT_EQ(store.Job(0).fname, "earlier");
        std::vector<std::string> expected;
        for (int k = 0; k < 13; ++k) {
            const TJobData& job = store.Job(k + 1);
            EXPECT_EQ(job.fname, "line " + std::to_string(5 * k) + " .. line " + std::to_string(5 * k + 4));
            EXPECT_EQ(job.fjobnum, k + 1);
            EXPECT_EQ(job.FParentData, &store);
            expected.push_back("message:job " + std::to_string(k + 1));
        }
        EXPECT_EQ(Shown(), expected);
    }
    SetJobsReadApart(jftGauss, false);
}

// Flags raised on a thread with a sink go to the sink, not to the job.
TEST(ReadProblemFlags, RaisesGoToTheSinkOfTheirThread) {
    TJobData job;
    TReadProblemRaises raises;
    {
        const TReadProblemSinkScope sink(raises);
        job.FNonSignificantReadError = true;
    }
    EXPECT_TRUE(raises.nonsignificant);
    EXPECT_FALSE(raises.significant);
    EXPECT_FALSE(job.FNonSignificantReadError);
    job.FSignificantReadError = true;
    EXPECT_TRUE(job.FSignificantReadError);
}

}  // namespace
}  // namespace qm
