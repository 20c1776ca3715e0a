#include "readers/gaussian_gamess/register_gaussian.h"

#include "readers/gaussian_gamess/gaussian_job.h"
#include "results/resultdata_load.h"

namespace qm {

void RegisterGaussianReaders() {
    const TJobWindowReader reader = [](TJobData& job, const TParserList& list, std::int32_t begline,
                                       std::int32_t lastline) { ReadFromGaussList(job, list, begline, lastline); };
    SetJobReader(jftGauss, reader);
    SetJobReader(jftxtbGauss, reader);
}

}  // namespace qm
