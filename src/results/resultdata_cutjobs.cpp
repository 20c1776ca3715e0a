// Reading the jobs of a multi-job text into the store, one job per line window.
#include <string>

#include "results/resultdata_cutjobs.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"

namespace qm {

namespace {

// `beg` raised to 0 and `last` lowered to the last line (the loading road passes the
// whole text, which this leaves unchanged).
void ClampBounds(const TParserList& list, std::int32_t& beg, std::int32_t& last) noexcept {
    if (beg < 0) beg = 0;
    if (last > list.Count() - 1) last = list.Count() - 1;
}

}  // namespace

TJobData& TResultData::ReadJobFromWindow(const TParserList& list, std::int32_t begline, std::int32_t lastline,
                                         const TJobWindowReader& reader) {
    TJobData& job = AddNewJob();
    if (reader) reader(job, list, begline, lastline);
    return job;
}

bool TResultData::RemoveOneEmptyJob(std::int32_t firstnewjob) noexcept {
    if (JobsCount() - firstnewjob != 1) return false;
    const TJobData* job = JobPtr(JobsCount() - 1);
    if (job != nullptr && job->JobHasAnything()) return false;
    DeleteJob(JobsCount() - 1);
    return true;
}

// ---------------------------------------------------------------------------------------
// Gaussian

void TResultData::AddGaussJobsFromList(const TParserList& list, std::int32_t beg, std::int32_t last,
                                       const TJobWindowReader& reader) {
    if (list.Count() <= 0) return;
    ClampBounds(list, beg, last);
    const std::int32_t firstnew = JobsCount();
    const TJobWindows windows = GetGaussJobWindows(list, beg, last);
    if (windows.empty()) {
        ReadJobFromWindow(list, beg, last, reader);
        RemoveOneEmptyJob(firstnew);
        return;
    }
    ReadJobWindows(*this, list, windows, reader);
    const std::int32_t added = JobsCount() - firstnew;
    if (added > 1) {
        for (std::int32_t i = 0; i < added; ++i) {
            TJobData* job = JobPtr(firstnew + i);
            if (job != nullptr) job->fname = "Job " + std::to_string(i + 1) + " : " + job->fname;
        }
    }
}

void TResultData::AddxtbGaussJobFromList(const TParserList& list, std::int32_t beg, std::int32_t last,
                                         const TJobWindowReader& reader) {
    if (list.Count() <= 0) return;
    ClampBounds(list, beg, last);
    ReadJobFromWindow(list, beg, last, reader);
}

// ---------------------------------------------------------------------------------------
// Programs cut at the start of each run

namespace {

// One job per window; a single job that has nothing is removed.
void ReadWindowsWithOneEmptyRemoval(TResultData& store, const TParserList& list, const TJobWindows& windows,
                                    const TJobWindowReader& reader) {
    const std::int32_t firstnew = store.JobsCount();
    ReadJobWindows(store, list, windows, reader);
    store.RemoveOneEmptyJob(firstnew);
}

}  // namespace

void TResultData::AddGamessJobsFromList(const TParserList& list, std::int32_t beg, std::int32_t last,
                                        const TJobWindowReader& reader) {
    ReadWindowsWithOneEmptyRemoval(*this, list, GetGamessJobWindows(list, beg, last), reader);
}

void TResultData::AddGamessUKJobsFromList(const TParserList& list, std::int32_t beg, std::int32_t last,
                                          const TJobWindowReader& reader) {
    ReadWindowsWithOneEmptyRemoval(*this, list, GetGamessUKJobWindows(list, beg, last), reader);
}

void TResultData::AddADFJobsFromList(const TParserList& list, std::int32_t beg, std::int32_t last,
                                     const TJobWindowReader& reader) {
    ReadWindowsWithOneEmptyRemoval(*this, list, GetADFJobWindows(list, beg, last), reader);
}

void TResultData::AddCIFJobsFromList(const TParserList& list, std::int32_t beg, std::int32_t last,
                                     const TJobWindowReader& reader) {
    ReadWindowsWithOneEmptyRemoval(*this, list, GetCIFJobWindows(list, beg, last), reader);
}

void TResultData::AddOrcaJobsFromList(const TParserList& list, const TJobWindowReader& reader) {
    ReadJobWindows(*this, list, GetOrcaJobWindows(list), reader);
}

void TResultData::AddQChemJobsFromList(const TParserList& list, const TJobWindowReader& reader) {
    ReadJobWindows(*this, list, GetQChemJobWindows(list), reader);
}

// ---------------------------------------------------------------------------------------
// End markers and sections

void TResultData::AddNWChemJobsFromList(const TParserList& list, std::int32_t beg, std::int32_t last,
                                        const TJobWindowReader& reader) {
    ReadJobWindows(*this, list, GetNWChemJobWindows(list, beg, last), reader);
}

void TResultData::AddMolproJobsFromList(const TParserList& list, const TJobWindowReader& reader) {
    ReadJobWindows(*this, list, GetMolproJobWindows(list), reader);
}

void TResultData::AddSDFJobsFromList(const TParserList& list, std::int32_t beg, std::int32_t last,
                                     const TJobWindowReader& reader) {
    for (const TJobWindow& window : GetSDFJobWindows(list, beg, last)) {
        const std::int32_t firstnew = JobsCount();
        ReadJobFromWindow(list, window.first, window.last, reader);
        RemoveOneEmptyJob(firstnew);
    }
    if (JobsCount() > 1) {
        FShowAsUpNode = true;
        fName = "SDF structures";
    }
}

void TResultData::AddGamPunchJobsFromList(const TParserList& list, std::int32_t beg, std::int32_t last,
                                          const TJobWindowReader& reader, const TCubeBlockReader& cubesreader) {
    if (list.Count() <= 0) return;
    ClampBounds(list, beg, last);
    const std::int32_t firstnew = JobsCount();
    ReadJobFromWindow(list, beg, last, reader);
    RemoveOneEmptyJob(firstnew);
    if (!cubesreader) return;
    for (const TJobWindow& block : GetPunchCubeBlocks(list, beg, last))
        cubesreader(*this, list, block.first, block.last);
}

// ---------------------------------------------------------------------------------------

bool TResultData::AddCutJobsFromList(const TParserList& list, TJobFileType filetype, std::int32_t beg,
                                     std::int32_t last, const TJobWindowReader& reader,
                                     const TCubeBlockReader& cubesreader) {
    switch (filetype) {
        case jftGauss: AddGaussJobsFromList(list, beg, last, reader); return true;
        case jftxtbGauss: AddxtbGaussJobFromList(list, beg, last, reader); return true;
        case jftGamess: AddGamessJobsFromList(list, beg, last, reader); return true;
        case jftGamessUK: AddGamessUKJobsFromList(list, beg, last, reader); return true;
        case jftADF: AddADFJobsFromList(list, beg, last, reader); return true;
        case jftCIF: AddCIFJobsFromList(list, beg, last, reader); return true;
        case jftOrca: AddOrcaJobsFromList(list, reader); return true;
        case jftQChem: AddQChemJobsFromList(list, reader); return true;
        case jftNWChem: AddNWChemJobsFromList(list, beg, last, reader); return true;
        case jftMolpro: AddMolproJobsFromList(list, reader); return true;
        case jftSDF: AddSDFJobsFromList(list, beg, last, reader); return true;
        case jftGamPunch: AddGamPunchJobsFromList(list, beg, last, reader, cubesreader); return true;
        default: return false;
    }
}

}  // namespace qm
