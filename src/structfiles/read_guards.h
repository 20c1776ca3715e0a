#pragma once
// The guards the structure-file readers are installed under. A number or field that does
// not convert raises inside a reader; here it ends the reading of that job only: what was
// read stays, the job is marked as not read properly, and the opening goes on as for any
// other file.
#include <exception>
#include <utility>

#include "results/resultdata_finish.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"

namespace qm {

inline void MarkJobNotReadProperly(TJobData& job) {
    job.FSignificantReadError = true;
    AddReadErrorStringToName(job);
}

// A reader of one job window.
template <class Reader>
TJobWindowReader GuardedJobReader(Reader reader) {
    return [reader = std::move(reader)](TJobData& job, const TParserList& list, std::int32_t begline,
                                        std::int32_t lastline) {
        try {
            reader(job, list, begline, lastline);
        } catch (const std::exception&) {
            MarkJobNotReadProperly(job);
        }
    };
}

// A reader that adds a job per structure: the jobs added before the failure stay, the
// last of them marked.
template <class Reader>
TStoreListReader GuardedStoreReader(Reader reader) {
    return [reader = std::move(reader)](TResultData& store, const TParserList& list) {
        const std::int32_t before = store.JobsCount();
        try {
            reader(store, list);
        } catch (const std::exception&) {
            if (store.JobsCount() > before) MarkJobNotReadProperly(store.Job(store.JobsCount() - 1));
        }
    };
}

}  // namespace qm
