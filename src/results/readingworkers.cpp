/*
 * Decides for each call whether a read is spread over several threads, and keeps the thread-local
 * mark and slot that show which threads already work for such a read. It also runs one whole read
 * beside the polling caller. The stop, outbox, error and flag of that read live on the caller's
 * stack, so the reader thread is joined before they go.
 */
#include "results/readingworkers.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>

namespace qm {

namespace {

std::atomic<TReadingWorkersUse> gUse{TReadingWorkersUse::Auto};
thread_local bool tWorker = false;
thread_local unsigned tSlot = 0;

// How often the calling thread of RunReadingAside polls the reading.
constexpr std::chrono::milliseconds kAsidePollInterval{10};

}  // namespace

void SetReadingWorkersUse(TReadingWorkersUse use) noexcept { gUse.store(use); }
TReadingWorkersUse ReadingWorkersUse() noexcept { return gUse.load(); }

bool OnReadingWorker() noexcept { return tWorker; }

bool UseReadingWorkers(std::int32_t count, std::int64_t lines) noexcept {
    // The worker test comes before the switch, so even Always does not start a pool from within a
    // pool.
    if (count < 2 || tWorker) return false;
    switch (gUse.load()) {
        case TReadingWorkersUse::Never: return false;
        case TReadingWorkersUse::Always: return true;
        case TReadingWorkersUse::Auto: break;
    }
    return lines >= cLinesForReadingWorkers && std::thread::hardware_concurrency() >= 2;
}

unsigned ReadingWorkersFor(std::int32_t count) noexcept {
    // hardware_concurrency may report 0; raising it to 2 keeps the clamp's upper bound from
    // falling below its lower one. With 8 cores, 3 items get 3 threads.
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    return std::clamp<unsigned>(static_cast<unsigned>(std::max(count, 2)), 2u, std::min(cores, cMaxReadingWorkers));
}

unsigned ReadingWorkerSlot() noexcept { return tSlot; }

namespace readingworkers_detail {

TWorkerScope::TWorkerScope(const TReadingStop& stop, TUiOutbox& outbox, unsigned slot) noexcept
    : FStop(stop), FOutbox(outbox), FWasWorker(std::exchange(tWorker, true)), FPreviousSlot(std::exchange(tSlot, slot)) {}

TWorkerScope::~TWorkerScope() {
    tWorker = FWasWorker;
    tSlot = FPreviousSlot;
}

}  // namespace readingworkers_detail

void RunReadingAside(const std::function<void()>& read) {
    if (!ReadingPollInstalledHere() || tWorker) {
        read();
        return;
    }
    TReadingStop stop(nullptr);
    TUiOutbox outbox;
    std::exception_ptr error;
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::thread reader;
    try {
        reader = std::thread([&] {
            {
                const TReadingStopScope stopscope(stop);
                const TUiOutboxScope outboxscope(outbox);
                try {
                    read();
                } catch (...) {
                    // An exception leaving a thread function would end the program, so it is
                    // carried to the caller.
                    error = std::current_exception();
                }
            }
            const std::lock_guard lock(mutex);
            done = true;
            ended.notify_all();
        });
    } catch (const std::system_error&) {
        read();  // no thread to spare: read here
        return;
    }
    const auto finished = [&] {
        std::unique_lock lock(mutex);
        return ended.wait_for(lock, kAsidePollInterval, [&] { return done; });
    };
    try {
        while (!finished()) PollReading();
    } catch (...) {
        // Stopping first keeps the join from waiting for the whole read.
        stop.Stop();
        reader.join();
        throw;
    }
    reader.join();
    // Delivered before the rethrow, so messages shown ahead of a failure still appear.
    outbox.Deliver();
    if (error) std::rethrow_exception(error);
}

}  // namespace qm
