// The jobs of a multi-job output read at once: the kinds that allow it and the road
// that reads their job windows on the reading workers.
#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

#include "results/readingworkers.h"
#include "results/resultdata_load.h"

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

// Gives back the text below the lowest line the jobs still to read may reach, as the jobs
// end (in any order): below the floor of the first job not read yet.
class TTextReleaser {
public:
    TTextReleaser(TParserList* list, const TJobWindows& windows) : FList(list), FCount(windows.size()) {
        if (!FList || FCount == 0) {
            FList = nullptr;
            return;
        }
        // FFloors[k]: the lowest line job k or a later one may read.
        FFloors.resize(FCount);
        std::int64_t floor = std::numeric_limits<std::int64_t>::max();
        for (std::size_t k = FCount; k-- > 0;) {
            const TJobWindow& w = windows[k];
            const std::int64_t length = std::max<std::int64_t>(std::int64_t{w.last} - w.first + 1, 0);
            floor = std::min(floor, std::int64_t{w.first} - length - cJobReachBackLines);
            FFloors[k] = floor;
        }
        FDone = std::make_unique<std::atomic<bool>[]>(FCount);
    }

    // Job k has been read (and reads nothing more).
    void Done(std::size_t k) {
        if (!FList) return;
        FDone[k].store(true, std::memory_order_release);
        const std::unique_lock lock(FMutex, std::try_to_lock);
        if (!lock.owns_lock()) return;  // the holder advances; a later job takes the rest
        const std::size_t before = FFirstUnread;
        while (FFirstUnread < FCount && FDone[FFirstUnread].load(std::memory_order_acquire)) ++FFirstUnread;
        if (FFirstUnread == before || FFirstUnread == FCount) return;
        const std::int64_t floor = FFloors[FFirstUnread];
        if (floor > 0) FList->ReleaseLinesBefore(static_cast<int>(std::min<std::int64_t>(floor, FList->Count())));
    }

private:
    TParserList* FList;
    const std::size_t FCount;
    std::vector<std::int64_t> FFloors;
    std::unique_ptr<std::atomic<bool>[]> FDone;
    std::mutex FMutex;
    std::size_t FFirstUnread = 0;
};

}  // namespace

TLoadTextReadOnce::TLoadTextReadOnce(TParserList& list) noexcept : FPrevious(std::exchange(tReadOnce, &list)) {}

TLoadTextReadOnce::~TLoadTextReadOnce() { tReadOnce = FPrevious; }

void SetJobTextReleasable(TJobFileType kind, bool releasable) {
    if (ValidKind(kind)) ReleasableKinds()[kind].store(releasable);
}

bool JobTextReleasable(TJobFileType kind) noexcept { return ValidKind(kind) && ReleasableKinds()[kind].load(); }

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
    TParserList* const readonce =
        tReadOnce == &list && JobsReadApart(store.fType) && JobTextReleasable(store.fType) ? tReadOnce : nullptr;
    TTextReleaser releaser(readonce, windows);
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
