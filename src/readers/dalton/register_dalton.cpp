/*
 * Hooks the Dalton reader into job loading; RegisterDaltonReaders has to run before a jftDalton
 * text can be dispatched.
 */
#include "readers/dalton/register_dalton.h"

#include "readers/dalton/dalton_job.h"
#include "results/resultdata_load.h"

namespace qm {

void RegisterDaltonReaders() {
    SetJobReader(jftDalton, [](TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
        ReadFromDaltonList(job, list, begline, lastline);
    });
}

}  // namespace qm
