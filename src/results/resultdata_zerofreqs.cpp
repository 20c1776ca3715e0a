// The count of a job's non-vibrational modes.
#include "results/resultdata_zerofreqs.h"

#include "foundation/qm_exception.h"
#include "results/resultdata_stepconv.h"

namespace qm {

void StandCheckZeroFreqsCount(TJobData& job) {
    TMoldataWithA mol = GetAdvMolData_WithoutBonds(job.GetMainGeometry());
    const std::int32_t atoms = mol.AtomsCount();
    if (atoms < 2) {
        job.FZeroFrequenciesCount = 0;
        return;
    }
    bool linear = atoms == 2;
    if (!linear) {
        try {
            linear = mol.IsLinear();
        } catch (const Exception&) {
            // Principal axes that cannot be found tell nothing about linearity.
            linear = false;
        }
    }
    job.FZeroFrequenciesCount = linear ? 5 : 6;
}

}  // namespace qm
