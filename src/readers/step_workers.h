#pragma once
// Reading the steps of a big job on a few threads. A job reader that has cut its window
// into one window per step hands the step reads to ReadStepsOnWorkers, which gives the
// job the same steps, in the same order, with the same read-problem flags, as the
// serial loop
//     for (k = 0; k < count; ++k) read(job.GrowGeometries(), k);
// A small job is read by that very loop. A big one is read by the calling thread and up
// to four helper threads, each taking the next run of steps:
// - a step is read while it belongs to a stand-in job of its thread that holds a copy of
//   what step readers look at in their job (its atoms, orientation count and slots), so
//   the real job is left alone while the threads run, and the flags a step raises on its
//   job (" (can't read properly)", " (possible reading problems)") are taken step by step;
// - the steps then join the job in order, each raising its flags there; a step that
//   raised ends the reading at that step as the serial loop does (the step joins the job
//   as far as it was read, later steps are dropped, the exception goes on to the caller);
// - `read` must touch nothing but its step and data of its own index (it runs on several
//   threads at once) and never call the user interface;
// - the calling thread polls the reading (TReadingCancelled) between its runs of steps;
//   a cancel stops the helpers before it goes on.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "results/readingpoll.h"
#include "results/resultdata_job.h"
#include "results/resultdata_step.h"

namespace qm {

// Below this many lines in all step windows together the steps are read in order on
// the calling thread.
inline constexpr std::int64_t cLinesForStepWorkers = 200000;

namespace stepworkers_detail {

struct TStepOutcome {
    std::unique_ptr<TStepGeometry> step;
    bool significant = false;     // the step marked its job as not read properly
    bool nonsignificant = false;  // ... as possibly misread
    std::exception_ptr error;     // the step raised
};

// Stops and joins the helper threads when the calling thread leaves, also by an
// exception (a cancelled read).
class TJoinOnExit {
public:
    TJoinOnExit(std::vector<std::thread>& threads, std::atomic<bool>& stop) : FThreads(threads), FStop(stop) {}
    ~TJoinOnExit() {
        FStop.store(true);
        for (std::thread& t : FThreads)
            if (t.joinable()) t.join();
    }
    TJoinOnExit(const TJoinOnExit&) = delete;
    TJoinOnExit& operator=(const TJoinOnExit&) = delete;

private:
    std::vector<std::thread>& FThreads;
    std::atomic<bool>& FStop;
};

}  // namespace stepworkers_detail

// A stand-in job for steps read away from `job`: its atoms, orientation count and slots.
inline void CopyAtomsForSteps(const TJobData& job, TJobData& standin) {
    standin.fatoms = job.fatoms;
    standin.FOrientsCount = job.FOrientsCount;
    for (TOrient o = -1; o < cMaxOrientsCount; ++o) standin.SourceAtoms(o) = job.SourceAtoms(o);
}

// `lines`: the lines of all step windows together.
template <class Read>
void ReadStepsOnWorkers(TJobData& job, std::int32_t count, std::int64_t lines, const Read& read) {
    using stepworkers_detail::TStepOutcome;
    const unsigned cores = std::thread::hardware_concurrency();
    if (count < 2 || lines < cLinesForStepWorkers || cores < 2) {
        for (std::int32_t k = 0; k < count; ++k) read(job.GrowGeometries(), k);
        return;
    }
    const unsigned helpers = std::clamp(cores / 2, 1u, 4u);
    const std::int32_t run = std::max<std::int32_t>(1, count / static_cast<std::int32_t>(8 * (helpers + 1)));
    // One stand-in per thread; they outlive the steps read for them.
    std::vector<std::unique_ptr<TJobData>> standins;
    for (unsigned i = 0; i <= helpers; ++i) {
        standins.push_back(std::make_unique<TJobData>());
        CopyAtomsForSteps(job, *standins.back());
    }
    std::vector<TStepOutcome> outcomes(static_cast<std::size_t>(count));
    std::atomic<std::int32_t> next{0};
    std::atomic<std::int32_t> firstfailed{count};
    std::atomic<bool> stop{false};

    // Takes runs of steps until none is left; the calling thread polls between its runs.
    const auto work = [&](TJobData& standin, bool poll) {
        while (!stop.load(std::memory_order_relaxed)) {
            const std::int32_t first = next.fetch_add(run);
            if (first >= count || first > firstfailed.load()) return;
            const std::int32_t last = std::min(first + run, count);
            for (std::int32_t k = first; k < last; ++k) {
                TStepOutcome& out = outcomes[static_cast<std::size_t>(k)];
                out.step = std::make_unique<TStepGeometry>(&standin);
                try {
                    read(*out.step, k);
                } catch (...) {
                    out.error = std::current_exception();
                }
                out.significant = std::exchange(standin.FSignificantReadError, false);
                out.nonsignificant = std::exchange(standin.FNonSignificantReadError, false);
                if (out.error) {
                    std::int32_t seen = firstfailed.load();
                    while (k < seen && !firstfailed.compare_exchange_weak(seen, k)) {
                    }
                    break;
                }
            }
            if (poll) PollReading();
        }
    };

    std::vector<std::thread> threads;
    {
        stepworkers_detail::TJoinOnExit join(threads, stop);
        try {
            for (unsigned i = 0; i < helpers; ++i)
                threads.emplace_back([&work, &standin = *standins[i + 1]] {
                    // A helper that fails outside a step (no memory for the step) leaves
                    // the rest of its run unread; the calling thread reads it at the end.
                    try {
                        work(standin, false);
                    } catch (...) {
                    }
                });
        } catch (const std::system_error&) {
            // Fewer helpers, or none: the calling thread reads what they do not.
        }
        work(*standins[0], true);
        for (std::thread& t : threads) t.join();
    }
    // Steps a failed helper left unread are read here, in order.
    for (std::int32_t k = 0; k < count; ++k) {
        TStepOutcome& out = outcomes[static_cast<std::size_t>(k)];
        if (!out.step) {
            read(job.GrowGeometries(), k);
            continue;
        }
        job.AddGeometry(std::move(out.step));
        if (out.significant) job.FSignificantReadError = true;
        if (out.nonsignificant) job.FNonSignificantReadError = true;
        if (out.error) std::rethrow_exception(out.error);
    }
}

}  // namespace qm
