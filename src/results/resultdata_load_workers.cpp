// The jobs of a multi-job output read at once: the kinds that allow it and the road
// that reads their job windows on the reading workers.
#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <memory>
#include <vector>

#include "results/readingworkers.h"
#include "results/resultdata_load.h"
#include "results/text_release.h"

namespace qm {

namespace {

std::array<std::atomic<bool>, JobFileTypesCount>& ApartKinds() {
    static std::array<std::atomic<bool>, JobFileTypesCount> kinds{};
    return kinds;
}

std::array<std::atomic<bool>, JobFileTypesCount>& ReleasableKinds() {
    static std::array<std::atomic<bool>, JobFileTypesCount> kinds{};
    return kinds;
}

bool ValidKind(TJobFileType kind) noexcept { return static_cast<int>(kind) < JobFileTypesCount; }

thread_local TParserList* tReadOnce = nullptr;

}  // namespace

TLoadTextReadOnce::TLoadTextReadOnce(TParserList& list) noexcept : FPrevious(std::exchange(tReadOnce, &list)) {}

TLoadTextReadOnce::~TLoadTextReadOnce() { tReadOnce = FPrevious; }

void SetJobTextReleasable(TJobFileType kind, bool releasable) {
    if (ValidKind(kind)) ReleasableKinds()[kind].store(releasable);
}

bool JobTextReleasable(TJobFileType kind) noexcept { return ValidKind(kind) && ReleasableKinds()[kind].load(); }

TParserList* ReadOnceText(const TParserList& list, TJobFileType kind) noexcept {
    // An item of a parallel read (on the calling thread too) runs beside other items that
    // may read any part of the text.
    return tReadOnce == &list && JobTextReleasable(kind) && !OnReadingWorker() ? tReadOnce : nullptr;
}

void SetJobsReadApart(TJobFileType kind, bool apart) {
    if (ValidKind(kind)) ApartKinds()[kind].store(apart);
}

bool JobsReadApart(TJobFileType kind) noexcept { return ValidKind(kind) && ApartKinds()[kind].load(); }

void ReadJobWindows(TResultData& store, const TParserList& list, const TJobWindows& windows,
                    const TJobWindowReader& reader) {
    const auto count = static_cast<std::int32_t>(windows.size());
    std::int64_t lines = 0;
    for (const TJobWindow& w : windows) lines += std::int64_t{w.last} - w.first + 1;
    // The text this road may give back as it reads: the loading road's own, of a kind
    // that reaches back no further than its windows allow.
    TParserList* const readonce = JobsReadApart(store.fType) ? ReadOnceText(list, store.fType) : nullptr;
    // The lowest line job k may read: its window's length and cJobReachBackLines before it.
    std::vector<std::int64_t> floors;
    if (readonce) {
        floors.reserve(windows.size());
        for (const TJobWindow& w : windows)
            floors.push_back(std::int64_t{w.first} - std::max(std::int64_t{w.last} - w.first + 1, std::int64_t{0}) -
                             cJobReachBackLines);
    }
    TReleaseBehindReads releaser(readonce, floors);
    if (!reader || !JobsReadApart(store.fType) || !UseReadingWorkers(count, lines)) {
        for (std::size_t k = 0; k < windows.size(); ++k) {
            store.ReadJobFromWindow(list, windows[k].first, windows[k].last, reader);
            releaser.Done(k);
        }
        return;
    }
    const std::int32_t first = store.JobsCount();
    std::vector<std::unique_ptr<TJobData>> jobs(static_cast<std::size_t>(count));
    for (std::int32_t k = 0; k < count; ++k) {
        auto& job = jobs[static_cast<std::size_t>(k)];
        job = std::make_unique<TJobData>(&store);
        job->fjobnum = first + k;  // the index it gets when it joins, as a job made there
    }
    const TItemsReadResult result = ReadItemsOnWorkers(count, lines, [&](std::int32_t k) {
        const TJobWindow& w = windows[static_cast<std::size_t>(k)];
        reader(*jobs[static_cast<std::size_t>(k)], list, w.first, w.last);
        releaser.Done(static_cast<std::size_t>(k));
    });
    const std::int32_t joined = result.failed >= 0 ? result.failed + 1 : count;
    for (std::int32_t k = 0; k < joined; ++k) store.AdoptJob(std::move(jobs[static_cast<std::size_t>(k)]));
    if (result.error) std::rethrow_exception(result.error);
}

}  // namespace qm
