/*
 * Passes SetJobReader a captureless lambda that forwards the job, list and line range unchanged to
 * ReadFromJaguarList.
 */
#include "readers/jaguar/register_jaguar.h"

#include "readers/jaguar/jaguar_job.h"
#include "results/resultdata_load.h"

namespace qm {

void RegisterJaguarReaders() {
    SetJobReader(jftJaguar, [](TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
        ReadFromJaguarList(job, list, begline, lastline);
    });
}

}  // namespace qm
