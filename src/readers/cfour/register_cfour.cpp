/*
 * Registers the CFOUR job reader for jftCfour, dropping the line window that the dispatch passes.
 */
#include "readers/cfour/register_cfour.h"

#include "readers/cfour/cfour_job.h"
#include "results/resultdata_load.h"

namespace qm {

void RegisterCfourReaders() {
    SetJobReader(jftCfour, [](TJobData& job, const TParserList& list, std::int32_t, std::int32_t) {
        ReadFromCFourList(job, list);
    });
}

}  // namespace qm
