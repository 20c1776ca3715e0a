#include "readers/gaussian_gamess/register_gaussian.h"

#include "readers/gaussian_gamess/gaussian_fch.h"
#include "readers/gaussian_gamess/gaussian_freqtext.h"
#include "readers/gaussian_gamess/gaussian_gjf.h"
#include "readers/gaussian_gamess/gaussian_job.h"
#include "readers/gaussian_gamess/gaussian_nbo.h"
#include "results/resultdata_load.h"
#include "results/resultdata_nbofiles.h"

namespace qm {

void RegisterGaussianReaders() {
    const TJobWindowReader reader = [](TJobData& job, const TParserList& list, std::int32_t begline,
                                       std::int32_t lastline) { ReadFromGaussList(job, list, begline, lastline); };
    SetJobReader(jftGauss, reader);
    // A Gaussian job reads nothing but its own window: the linked jobs of an output are
    // read at once.
    SetJobsReadApart(jftGauss, true);
    // Nor does it reach far before its window: the lines it reads below the window's
    // first line are the frame line above the route (one line), the variables table of a
    // rigid scan (searched up to the route line), short stretches above a found line (20
    // lines at most) and, for a periodic system, the "Before rotation:" block above the
    // atom rows of a step (the job's atom count plus 30 lines; the atoms are rows of the
    // job's own window). So a big output's text is given back behind the jobs read.
    SetJobTextReleasable(jftGauss, true);
    SetJobReader(jftxtbGauss, reader);
    SetJobReader(jftGaussFreqChk, [](TJobData& job, const TParserList& list, std::int32_t, std::int32_t) {
        ReadGaussFreqChk(job, list);
    });
    SetJobReader(jftFCH, [](TJobData& job, const TParserList& list, std::int32_t, std::int32_t) {
        ReadGaussFCH(job, list);
    });
    // NBO outputs opened on top of a job.
    TNBOFileHandOffs nbo = NBOFileHandOffs();
    nbo.ReadNBOOutput = [](TStepGeometry& step, const TParserList& list) {
        std::int32_t begline = 0;
        std::int32_t lastline = list.Count() - 1;
        return FindReadNBO(step, list, begline, lastline);
    };
    SetNBOFileHandOffs(std::move(nbo));
    SetJobReader(jftGaussGJF, [](TJobData& job, const TParserList& list, std::int32_t begline,
                                 std::int32_t lastline) { ReadFromGaussGJFList(job, list, begline, lastline); });
}

}  // namespace qm
