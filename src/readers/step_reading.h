#pragma once
// Reading the steps of a big output on a bounded pool of worker threads.
//
// A reader that has cut its text into step windows and made the steps (in order) hands
// the reading of each one to ForEachStep. With many steps the calls run on a few worker
// threads; each call may touch only its own step and read the text and the job, never
// show anything or change shared data. The result equals the serial reading: when a
// call raises, the first step (in order) that raised is reported with its error, and
// the caller drops the steps after it, as a serial reading would never have read them.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace qm {

namespace steps_detail {
inline std::atomic<bool>& ParallelSwitch() noexcept {
    static std::atomic<bool> on{true};
    return on;
}
}  // namespace steps_detail

// Whether ForEachStep may use worker threads (on unless switched off; tests compare the
// two readings).
inline bool ParallelStepReading() noexcept { return steps_detail::ParallelSwitch().load(); }
inline void SetParallelStepReading(bool on) noexcept { steps_detail::ParallelSwitch().store(on); }

// Fewer steps than this are read on the calling thread.
inline constexpr std::int32_t cParallelStepsThreshold = 64;
// At most this many worker threads.
inline constexpr unsigned cMaxStepWorkers = 8;

// The first step whose reading raised (-1 for none) and its error.
struct TStepsReadResult {
    std::int32_t failed = -1;
    std::exception_ptr error;
};

// Calls read(i) for i = 0 .. count - 1, in order on the calling thread, or on worker
// threads when there are many. The serial reading stops at the first error.
template <class Read>
TStepsReadResult ForEachStep(std::int32_t count, Read&& read) {
    TStepsReadResult result;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned workers =
        std::min({cMaxStepWorkers, cores, static_cast<unsigned>(std::max(count, 0) / (cParallelStepsThreshold / 2))});
    if (!ParallelStepReading() || count < cParallelStepsThreshold || workers < 2) {
        for (std::int32_t i = 0; i < count; ++i) {
            try {
                read(i);
            } catch (...) {
                result.failed = i;
                result.error = std::current_exception();
                return result;
            }
        }
        return result;
    }

    std::vector<std::exception_ptr> errors(static_cast<std::size_t>(count));
    std::atomic<std::int32_t> next{0};
    constexpr std::int32_t chunk = 8;
    auto work = [&] {
        while (true) {
            const std::int32_t from = next.fetch_add(chunk);
            if (from >= count) return;
            const std::int32_t to = std::min(count, from + chunk);
            for (std::int32_t i = from; i < to; ++i) {
                try {
                    read(i);
                } catch (...) {
                    errors[static_cast<std::size_t>(i)] = std::current_exception();
                }
            }
        }
    };
    {
        std::vector<std::jthread> pool;
        pool.reserve(workers - 1);
        for (unsigned w = 1; w < workers; ++w) {
            try {
                pool.emplace_back(work);
            } catch (const std::system_error&) {
                break;  // no more threads: the ones running share the work
            }
        }
        work();
    }  // the pool joins here
    for (std::int32_t i = 0; i < count; ++i)
        if (errors[static_cast<std::size_t>(i)]) {
            result.failed = i;
            result.error = errors[static_cast<std::size_t>(i)];
            break;
        }
    return result;
}

}  // namespace qm
