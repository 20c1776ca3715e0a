/*
 * Binds ReadFromPsiList to jftPSI through a lambda that ignores the two line bounds it receives.
 */
#include "readers/psi/register_psi.h"

#include "readers/psi/psi_job.h"
#include "results/resultdata_load.h"

namespace qm {

void RegisterPsiReaders() {
    SetJobReader(jftPSI, [](TJobData& job, const TParserList& list, std::int32_t, std::int32_t) {
        ReadFromPsiList(job, list);
    });
}

}  // namespace qm
