// The count of a job's non-vibrational modes.
#include "results/resultdata_thermo.h"

#include <exception>

#include "molecule/MolData_axes.h"
#include "results/resultdata_stepconv.h"

namespace qm {

void StandCheckZeroFreqsCount(TJobData& job) {
    const TStepGeometry& main = job.GetMainGeometry();
    TMoldataWithA mol = GetAdvMolDataConst_WithoutBonds(main);
    const std::int32_t atoms = mol.AtomsCount();
    if (atoms < 2) {
        job.FZeroFrequenciesCount = 0;
        return;
    }
    if (atoms == 2) {
        job.FZeroFrequenciesCount = 5;
        return;
    }
    bool linear = false;
    try {
        linear = mol.IsLinear();
    } catch (const std::exception&) {
        // Principal axes that cannot be found: the molecule counts as non-linear.
        linear = false;
    }
    job.FZeroFrequenciesCount = linear ? 5 : 6;
}

}  // namespace qm
