/*
 * Forwards the job, the text and its line window unchanged to ReadFromMolproList, through a lambda
 * stored under jftMolpro.
 */
#include "readers/molpro/register_molpro.h"

#include "readers/molpro/molpro_job.h"
#include "results/resultdata_load.h"

namespace qm {

void RegisterMolproReaders() {
    SetJobReader(jftMolpro, [](TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
        ReadFromMolproList(job, list, begline, lastline);
    });
}

}  // namespace qm
