#include "readers/turbomole/register_turbomole.h"

#include "readers/turbomole/turbomole_job.h"
#include "results/resultdata_load.h"

namespace qm {

void RegisterTurbomoleReaders() {
    SetJobReader(jftTurbomole, [](TJobData& job, const TParserList& list, std::int32_t begline,
                                  std::int32_t lastline) { ReadFromTurbomoleList(job, list, begline, lastline); });
}

}  // namespace qm
