/*
 * Hooks ReadFromPrirodaList into the loader under jftpriroda; the callback ignores its two integer
 * arguments and passes the whole list.
 */
#include "readers/priroda/register_priroda.h"

#include "readers/priroda/priroda_job.h"
#include "results/resultdata_load.h"

namespace qm {

void RegisterPrirodaReaders() {
    SetJobReader(jftpriroda, [](TJobData& job, const TParserList& list, std::int32_t, std::int32_t) {
        ReadFromPrirodaList(job, list);
    });
}

}  // namespace qm
