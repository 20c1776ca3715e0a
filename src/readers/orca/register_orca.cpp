/*
 * Binds the two ORCA readers to their file types through lambdas that pass the job, the list and
 * the line window on unchanged; a later call only repeats the same registrations.
 */
#include "readers/orca/register_orca.h"

#include "readers/orca/orca_job.h"
#include "results/resultdata_load.h"

namespace qm {

void RegisterOrcaReaders() {
    SetJobReader(jftOrca, [](TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
        ReadFromOrcaList(job, list, begline, lastline);
    });
    SetJobsReadApart(jftOrca, true);  // a job reads nothing but its own window
    SetJobReader(jftOrcaHess, [](TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
        ReadFromOrcaHessList(job, list, begline, lastline);
    });
}

}  // namespace qm
