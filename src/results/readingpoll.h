#pragma once
// Stopping a long read on request. The reading of a file adds jobs, step geometries and
// modes one after another; at each of these points it calls PollReading(). While an
// opening road has installed a poll function (TReadingPollScope), that function runs
// there (it pumps the busy window's messages) and, when it answers true, the read is
// abandoned by raising TReadingCancelled.
//
// The poll function belongs to the thread that installed it (the user-interface thread)
// and runs only there. A thread that reads for it (a worker of a parallel read, the
// reading thread of RunReadingAside in results/readingworkers.h) reads under a
// TReadingStop instead: PollReading() there raises TReadingCancelled once that stop, or
// one it hangs under, has been given.
//
// TReadingCancelled deliberately does not derive from std::exception: readers that
// catch std::exception to mark a job as badly read and go on must not swallow it. Its
// only catcher is the road that installed the poll function; the store being filled is
// then discarded (the roads read into a store aside), so what was read is never shown.
#include <atomic>
#include <functional>
#include <thread>

namespace qm {

struct TReadingCancelled {};

// True means: stop reading.
using TReadingPollFunc = std::function<bool()>;

// On a thread reading under a TReadingStop: raises TReadingCancelled when it was given.
// Otherwise runs the poll function installed on this thread, if any, and raises
// TReadingCancelled when it answers true.
void PollReading();

// Installs a poll function for this thread for its lifetime (the previous one comes back
// after).
class TReadingPollScope {
public:
    explicit TReadingPollScope(TReadingPollFunc poll);
    ~TReadingPollScope();
    TReadingPollScope(const TReadingPollScope&) = delete;
    TReadingPollScope& operator=(const TReadingPollScope&) = delete;

private:
    TReadingPollFunc FPrevious;
    std::thread::id FPreviousOwner;
};

// True when a poll function is installed and belongs to this thread.
bool ReadingPollInstalledHere();

// The stop of one read done on other threads; it hangs under the stop of the thread that
// started the read (if any), so that stopping an outer read stops the inner ones.
class TReadingStop {
public:
    explicit TReadingStop(const TReadingStop* parent) noexcept : FParent(parent) {}
    TReadingStop(const TReadingStop&) = delete;
    TReadingStop& operator=(const TReadingStop&) = delete;

    void Stop() noexcept { FStopped.store(true, std::memory_order_relaxed); }
    bool Stopped() const noexcept {
        for (const TReadingStop* s = this; s != nullptr; s = s->FParent)
            if (s->FStopped.load(std::memory_order_relaxed)) return true;
        return false;
    }

private:
    const TReadingStop* FParent;
    std::atomic<bool> FStopped{false};
};

// The stop this thread reads under; null on a thread that polls (or has nothing to poll).
const TReadingStop* ThreadReadingStop() noexcept;

// Makes this thread read under `stop` for the scope's lifetime.
class TReadingStopScope {
public:
    explicit TReadingStopScope(const TReadingStop& stop) noexcept;
    ~TReadingStopScope();
    TReadingStopScope(const TReadingStopScope&) = delete;
    TReadingStopScope& operator=(const TReadingStopScope&) = delete;

private:
    const TReadingStop* FPrevious;
};

}  // namespace qm
