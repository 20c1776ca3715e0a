#include "results/readingpoll.h"

#include <utility>

namespace qm {

namespace {

TReadingPollFunc& InstalledPoll() {
    static TReadingPollFunc poll;
    return poll;
}

}  // namespace

void PollReading() {
    const TReadingPollFunc& poll = InstalledPoll();
    if (poll && poll()) throw TReadingCancelled{};
}

TReadingPollScope::TReadingPollScope(TReadingPollFunc poll) : FPrevious(std::move(InstalledPoll())) {
    InstalledPoll() = std::move(poll);
}

TReadingPollScope::~TReadingPollScope() { InstalledPoll() = std::move(FPrevious); }

}  // namespace qm
