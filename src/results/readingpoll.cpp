#include "results/readingpoll.h"

#include <utility>

namespace qm {

namespace {

struct TInstalledPoll {
    TReadingPollFunc poll;
    std::thread::id owner;
};

TInstalledPoll& InstalledPoll() {
    static TInstalledPoll installed;
    return installed;
}

thread_local const TReadingStop* tStop = nullptr;

}  // namespace

void PollReading() {
    if (const TReadingStop* stop = tStop) {
        if (stop->Stopped()) throw TReadingCancelled{};
        return;
    }
    const TInstalledPoll& installed = InstalledPoll();
    if (installed.poll && installed.owner == std::this_thread::get_id() && installed.poll())
        throw TReadingCancelled{};
}

TReadingPollScope::TReadingPollScope(TReadingPollFunc poll)
    : FPrevious(std::move(InstalledPoll().poll)), FPreviousOwner(InstalledPoll().owner) {
    InstalledPoll().poll = std::move(poll);
    InstalledPoll().owner = std::this_thread::get_id();
}

TReadingPollScope::~TReadingPollScope() {
    InstalledPoll().poll = std::move(FPrevious);
    InstalledPoll().owner = FPreviousOwner;
}

bool ReadingPollInstalledHere() {
    const TInstalledPoll& installed = InstalledPoll();
    return tStop == nullptr && installed.poll && installed.owner == std::this_thread::get_id();
}

const TReadingStop* ThreadReadingStop() noexcept { return tStop; }

TReadingStopScope::TReadingStopScope(const TReadingStop& stop) noexcept : FPrevious(std::exchange(tStop, &stop)) {}

TReadingStopScope::~TReadingStopScope() { tStop = FPrevious; }

}  // namespace qm
