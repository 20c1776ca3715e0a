// The jobs of a multi-job output read at once: the kinds that allow it and the road
// that reads their job windows on the reading workers.
#include <array>
#include <atomic>
#include <exception>
#include <memory>
#include <vector>

#include "results/readingworkers.h"
#include "results/resultdata_load.h"

namespace qm {

namespace {

std::array<std::atomic<bool>, JobFileTypesCount>& ApartKinds() {
    static std::array<std::atomic<bool>, JobFileTypesCount> kinds{};
    return kinds;
}

bool ValidKind(TJobFileType kind) noexcept { return static_cast<int>(kind) < JobFileTypesCount; }

}  // namespace

void SetJobsReadApart(TJobFileType kind, bool apart) {
    if (ValidKind(kind)) ApartKinds()[kind].store(apart);
}

bool JobsReadApart(TJobFileType kind) noexcept { return ValidKind(kind) && ApartKinds()[kind].load(); }

void ReadJobWindows(TResultData& store, const TParserList& list, const TJobWindows& windows,
                    const TJobWindowReader& reader) {
    const auto count = static_cast<std::int32_t>(windows.size());
    std::int64_t lines = 0;
    for (const TJobWindow& w : windows) lines += std::int64_t{w.last} - w.first + 1;
    if (!reader || !JobsReadApart(store.fType) || !UseReadingWorkers(count, lines)) {
        for (const TJobWindow& w : windows) store.ReadJobFromWindow(list, w.first, w.last, reader);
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
    });
    const std::int32_t joined = result.failed >= 0 ? result.failed + 1 : count;
    for (std::int32_t k = 0; k < joined; ++k) store.AdoptJob(std::move(jobs[static_cast<std::size_t>(k)]));
    if (result.error) std::rethrow_exception(result.error);
}

}  // namespace qm
