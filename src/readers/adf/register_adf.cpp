#include "readers/adf/register_adf.h"

#include "readers/adf/adf_job.h"
#include "results/resultdata_load.h"

namespace qm {

void RegisterADFReaders() {
    SetJobReader(jftADF, [](TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
        ReadFromADFList(job, list, begline, lastline);
    });
    SetJobsReadApart(jftADF, true);  // a run reads nothing but its own window
}

}  // namespace qm
