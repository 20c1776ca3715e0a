/*
 * Ties jftNWChem to ReadFromNWChemList through a lambda that captures nothing and passes the job's
 * line window on unchanged.
 */
#include "readers/nwchem/register_nwchem.h"

#include "readers/nwchem/nwchem_job.h"
#include "results/resultdata_load.h"

namespace qm {

void RegisterNWChemReaders() {
    SetJobReader(jftNWChem, [](TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
        ReadFromNWChemList(job, list, begline, lastline);
    });
}

}  // namespace qm
