#pragma once
// Reading on a bounded pool of worker threads: the jobs of a multi-job output, the steps
// of a long job, the pieces of a long search. Whatever is read on the pool comes out as
// the serial reading gives it:
//
// - ReadItemsOnWorkers(count, lines, read) calls read(i) for i = 0 .. count - 1. Few
//   lines (or worker threads switched off, or a call made on a worker itself) read them
//   in order on the calling thread, stopping at the first that raises. Otherwise the
//   calling thread and up to cMaxReadingWorkers - 1 helper threads take runs of items;
//   every item before the first one (in order) that raises is read, that one is reported
//   with its error, and the caller drops what a serial reading would never have read.
// - read(i) may touch only what belongs to item i (and read shared data); it runs under
//   an outbox (platform/ui_outbox.h) of its own, so what it would show (messages, hints,
//   warnings, actions handed to RunOnUiThread) is given out after the pool ends, item by
//   item in order, on the calling thread, up to the item that raised.
// - Cancelling: the calling thread polls the reading (PollReading) between its items; a
//   cancel there, or a stop of the read the calling thread itself works for, stops the
//   helpers at their next item or their next PollReading (every new job, step and mode
//   polls), and TReadingCancelled leaves the call once they have ended.
//
// RunReadingAside(read) keeps the user-interface thread free while a big file is read:
// `read` runs on a reading thread of its own while the calling thread polls the reading
// every few milliseconds (the busy window repaints and its Cancel is answered).
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/ui_outbox.h"
#include "results/readingpoll.h"

namespace qm {

// When reads use worker threads: Auto by their size, Never (every read on its calling
// thread) or Always (every read of two items or more on workers, whatever its size: the
// tests compare the two readings).
enum class TReadingWorkersUse : std::uint8_t { Auto, Never, Always };
void SetReadingWorkersUse(TReadingWorkersUse use) noexcept;
TReadingWorkersUse ReadingWorkersUse() noexcept;

// At most this many threads read one call's items (the calling thread included).
inline constexpr unsigned cMaxReadingWorkers = 12;
// In Auto, reads over fewer lines than this are read on the calling thread.
inline constexpr std::int64_t cLinesForReadingWorkers = 50000;

// True while this thread reads an item of a parallel read (reads it starts itself are
// then read in order on it).
bool OnReadingWorker() noexcept;
// Whether ReadItemsOnWorkers(count, lines, ...) called here uses worker threads.
bool UseReadingWorkers(std::int32_t count, std::int64_t lines) noexcept;
// The threads a parallel read of `count` items uses (2 .. cMaxReadingWorkers).
unsigned ReadingWorkersFor(std::int32_t count) noexcept;
// The slot of this thread in the parallel read it works for: 0 for the calling thread,
// 1 .. ReadingWorkersFor(count) - 1 for the helpers; 0 outside a parallel read.
unsigned ReadingWorkerSlot() noexcept;

// The first item (in order) whose reading raised, -1 for none, and its error.
struct TItemsReadResult {
    std::int32_t failed = -1;
    std::exception_ptr error;
};

namespace readingworkers_detail {

// One item of a parallel read.
struct TItem {
    bool done = false;
    std::exception_ptr error;
    TUiOutbox outbox;
};

// This thread reads an item for a parallel read: under the read's stop, with the item's
// outbox, marked as a worker in slot `slot`.
class TWorkerScope {
public:
    TWorkerScope(const TReadingStop& stop, TUiOutbox& outbox, unsigned slot) noexcept;
    ~TWorkerScope();
    TWorkerScope(const TWorkerScope&) = delete;
    TWorkerScope& operator=(const TWorkerScope&) = delete;

private:
    TReadingStopScope FStop;
    TUiOutboxScope FOutbox;
    bool FWasWorker;
    unsigned FPreviousSlot;
};

// Stops and joins the helper threads when the calling thread leaves, also by an
// exception (a cancelled read).
class TJoinOnExit {
public:
    TJoinOnExit(std::vector<std::thread>& threads, TReadingStop& stop) noexcept : FThreads(threads), FStop(stop) {}
    ~TJoinOnExit() { JoinAll(false); }
    TJoinOnExit(const TJoinOnExit&) = delete;
    TJoinOnExit& operator=(const TJoinOnExit&) = delete;
    // Waits for the helpers (stopping them first when `stop`).
    void JoinAll(bool stop) noexcept {
        if (stop || std::uncaught_exceptions() > 0) FStop.Stop();
        for (std::thread& t : FThreads)
            if (t.joinable()) t.join();
    }

private:
    std::vector<std::thread>& FThreads;
    TReadingStop& FStop;
};

}  // namespace readingworkers_detail

template <class Read>
TItemsReadResult ReadItemsOnWorkers(std::int32_t count, std::int64_t lines, Read&& read) {
    using readingworkers_detail::TItem;
    using readingworkers_detail::TWorkerScope;
    TItemsReadResult result;
    if (!UseReadingWorkers(count, lines)) {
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

    const unsigned threads = ReadingWorkersFor(count);
    std::vector<TItem> items(static_cast<std::size_t>(count));
    TReadingStop stop(ThreadReadingStop());
    std::atomic<std::int32_t> next{0};
    std::atomic<std::int32_t> firstfailed{count};
    // Runs of items small enough that the threads end together, large enough that taking
    // one costs nothing beside reading it.
    const std::int32_t run = std::max<std::int32_t>(1, count / static_cast<std::int32_t>(8 * threads));
    const auto readone = [&](std::int32_t k, unsigned slot) {
        TItem& item = items[static_cast<std::size_t>(k)];
        {
            TWorkerScope scope(stop, item.outbox, slot);
            try {
                read(k);
            } catch (...) {
                item.error = std::current_exception();
            }
        }
        item.done = true;
        if (item.error) {
            std::int32_t seen = firstfailed.load();
            while (k < seen && !firstfailed.compare_exchange_weak(seen, k)) {
            }
        }
        return !item.error;
    };
    // Takes runs of items until none is left (none before the first failure); the
    // calling thread polls the reading after each of its items.
    const auto work = [&](unsigned slot) {
        while (!stop.Stopped()) {
            const std::int32_t first = next.fetch_add(run);
            if (first >= count || first > firstfailed.load()) return;
            const std::int32_t last = std::min(first + run, count);
            for (std::int32_t k = first; k < last && !stop.Stopped(); ++k) {
                if (!readone(k, slot)) break;
                if (slot == 0) PollReading();
            }
        }
    };

    std::vector<std::thread> helpers;
    {
        readingworkers_detail::TJoinOnExit join(helpers, stop);
        try {
            for (unsigned s = 1; s < threads; ++s)
                helpers.emplace_back([&work, s] {
                    // A helper that fails outside an item (no memory for its scope)
                    // leaves the rest of its run unread; it is read below.
                    try {
                        work(s);
                    } catch (...) {
                    }
                });
        } catch (const std::system_error&) {
            // Fewer helpers, or none: the calling thread reads what they do not.
        }
        work(0);
        join.JoinAll(false);
    }
    if (stop.Stopped()) throw TReadingCancelled{};
    for (std::int32_t k = 0; k < count; ++k) {
        TItem& item = items[static_cast<std::size_t>(k)];
        if (!item.done) readone(k, 0);
        if (item.error) {
            result.failed = k;
            result.error = item.error;
            break;
        }
    }
    const std::int32_t delivered = result.failed >= 0 ? result.failed + 1 : count;
    for (std::int32_t k = 0; k < delivered; ++k) items[static_cast<std::size_t>(k)].outbox.Deliver();
    return result;
}

// Runs `read` on a reading thread of its own while this thread polls the reading every
// few milliseconds, when this thread has a poll function installed (and is no worker);
// otherwise runs `read` here. The reading thread reads under a stop that a cancel of the
// poll gives (then TReadingCancelled leaves here once the reading thread has ended, and
// what it would have shown is dropped); what it shows is collected and given out here
// afterwards, in order; an exception of `read` is raised here after that.
void RunReadingAside(const std::function<void()>& read);

}  // namespace qm
