#include "readers/gaussian_gamess/register_gaussian.h"

#include "readers/gaussian_gamess/gaussian_fch.h"
#include "readers/gaussian_gamess/gaussian_freqtext.h"
#include "readers/gaussian_gamess/gaussian_gjf.h"
#include "readers/gaussian_gamess/gaussian_job.h"
#include "results/resultdata_load.h"

namespace qm {

void RegisterGaussianReaders() {
    const TJobWindowReader reader = [](TJobData& job, const TParserList& list, std::int32_t begline,
                                       std::int32_t lastline) { ReadFromGaussList(job, list, begline, lastline); };
    SetJobReader(jftGauss, reader);
    SetJobReader(jftxtbGauss, reader);
    SetJobReader(jftGaussFreqChk, [](TJobData& job, const TParserList& list, std::int32_t, std::int32_t) {
        ReadGaussFreqChk(job, list);
    });
    SetJobReader(jftFCH, [](TJobData& job, const TParserList& list, std::int32_t, std::int32_t) {
        ReadGaussFCH(job, list);
    });
    SetJobReader(jftGaussGJF, [](TJobData& job, const TParserList& list, std::int32_t begline,
                                 std::int32_t lastline) { ReadFromGaussGJFList(job, list, begline, lastline); });
}

}  // namespace qm
