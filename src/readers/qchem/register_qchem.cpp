#include "readers/qchem/register_qchem.h"

#include "readers/qchem/qchem_job.h"
#include "results/resultdata_load.h"

namespace qm {

void RegisterQChemReaders() {
    SetJobReader(jftQChem, [](TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
        ReadFromQChemList(job, list, begline, lastline);
    });
    SetJobsReadApart(jftQChem, true);  // a job reads nothing but its own window
}

}  // namespace qm
