// The result store: its jobs, their growth, removal and names.
#include "results/resultdata_store.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "foundation/qm_exception.h"
#include "results/readingpoll.h"

namespace qm {

TResultData ResultData;

namespace {

// The file-name part of a path (after its last "/" or "\"), extension kept. Names kept
// from Windows ("C:\w\run.log") give their file name as well.
std::string FileNamePart(const std::string& path) {
    const std::size_t sep = path.find_last_of("/\\");
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

// 4 x length + 50000, kept in the 32-bit range.
std::int32_t GrownJobsCapacity(std::int32_t capacity) noexcept {
    constexpr std::int64_t maxcapacity = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::min(std::int64_t{capacity} * 4 + 50000, maxcapacity));
}

}  // namespace

TResultData::~TResultData() { Clear(); }

TResultData::TResultData(TResultData&& other) noexcept : TResultDataBase() { Swap(other); }

TResultData& TResultData::operator=(TResultData&& other) noexcept {
    if (this != &other) {
        TResultData old(std::move(other));
        Swap(old);
    }
    return *this;
}

void TResultData::Swap(TResultData& other) noexcept {
    if (this == &other) return;
    using std::swap;
    swap(fName, other.fName);
    swap(FShowAsUpNode, other.FShowAsUpNode);
    swap(fBase, other.fBase);
    swap(fFileName, other.fFileName);
    swap(FSourceFileSize, other.FSourceFileSize);
    swap(fType, other.fType);
    swap(fDateTime, other.fDateTime);
    swap(FMultipleFiles, other.FMultipleFiles);
    swap(FReadStream, other.FReadStream);
    swap(FReadStreamPositionBeg, other.FReadStreamPositionBeg);
    swap(FReadStreamLinesCount, other.FReadStreamLinesCount);
    swap(FDoNotShowSource, other.FDoNotShowSource);
    swap(fjobs, other.fjobs);
    swap(FJobsCapacity, other.FJobsCapacity);
    AdoptJobs();
    other.AdoptJobs();
}

void TResultData::AdoptJobs() noexcept {
    for (const std::unique_ptr<TJobData>& job : fjobs)
        if (job) job->FParentData = this;
}

// ---------------------------------------------------------------------------------------
// Jobs

TJobData* TResultData::JobPtr(std::int32_t i) noexcept {
    return i >= 0 && i < JobsCount() ? fjobs[static_cast<std::size_t>(i)].get() : nullptr;
}

const TJobData* TResultData::JobPtr(std::int32_t i) const noexcept {
    return i >= 0 && i < JobsCount() ? fjobs[static_cast<std::size_t>(i)].get() : nullptr;
}

TJobData& TResultData::Job(std::int32_t i) {
    TJobData* job = JobPtr(i);
    if (job == nullptr)
        throw Exception("Job index out of range: " + std::to_string(i) + " (count " + std::to_string(JobsCount()) +
                        ")");
    return *job;
}

const TJobData& TResultData::Job(std::int32_t i) const { return const_cast<TResultData*>(this)->Job(i); }

void TResultData::GrowJobs() {
    const std::int32_t newcount = JobsCount() + 1;
    std::int32_t capacity = FJobsCapacity;
    while (capacity < newcount) capacity = GrownJobsCapacity(capacity);
    // The slots are allocated once per capacity step, so that tens of thousands of jobs
    // (one per structure of a large SDF or multi-XYZ file) are added without copying.
    if (fjobs.capacity() < static_cast<std::size_t>(newcount)) fjobs.reserve(static_cast<std::size_t>(capacity));
    fjobs.emplace_back();
    FJobsCapacity = capacity;
}

TJobData& TResultData::AddNewJob() {
    PollReading();
    GrowJobs();
    try {
        fjobs.back() = std::make_unique<TJobData>(this);
    } catch (...) {
        fjobs.pop_back();
        throw;
    }
    return *fjobs.back();
}

TJobData& TResultData::AdoptJob(std::unique_ptr<TJobData> job) {
    if (!job) throw Exception("No job to add");
    GrowJobs();
    job->FParentData = this;
    fjobs.back() = std::move(job);
    return *fjobs.back();
}

void TResultData::Clear() noexcept {
    fjobs.clear();
    fName.clear();
    fFileName.clear();
    fBase = false;
    FShowAsUpNode = false;
}

void TResultData::DeleteJob(std::int32_t jobnum) noexcept {
    if (jobnum < 0 || jobnum >= JobsCount()) return;
    fjobs.erase(fjobs.begin() + jobnum);
}

std::int32_t TResultData::CorrectJobsCount() const noexcept {
    return static_cast<std::int32_t>(
        std::count_if(fjobs.begin(), fjobs.end(), [](const std::unique_ptr<TJobData>& job) {
            return job && job->fCorrect;
        }));
}

std::string TResultData::GetJobName(std::int32_t jobnum) const {
    std::string name = FileNamePart(fFileName);
    if (JobsCount() > 1) name += " job " + std::to_string(std::int64_t{jobnum} + 1);
    return name;
}

}  // namespace qm
