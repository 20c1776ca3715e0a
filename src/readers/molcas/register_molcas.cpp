/*
 * Registers a jftMolcas job reader that ignores its two integer arguments and hands the whole list
 * to ReadFromMolcasList.
 */
#include "readers/molcas/register_molcas.h"

#include "readers/molcas/molcas_job.h"
#include "results/resultdata_load.h"

namespace qm {

void RegisterMolcasReaders() {
    SetJobReader(jftMolcas, [](TJobData& job, const TParserList& list, std::int32_t, std::int32_t) {
        ReadFromMolcasList(job, list);
    });
}

}  // namespace qm
