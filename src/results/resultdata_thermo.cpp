// Thermochemistry of a job: how many of its leading modes are translations and rotations.
#include <cmath>

#include "results/resultdata_job.h"
#include "results/resultdata_stepconv.h"

namespace qm {

namespace {

// Atoms farther than this from the molecule's axis make it non-linear (angstrom).
constexpr double cLinearTolerance = 1e-5;

// Every atom lies on the line through the first atom and the atom farthest from it.
bool AtomsOnOneLine(const TMolData& molecule) {
    const std::int32_t n = molecule.AtomsCount();
    if (n < 3) return true;
    const TVect p0 = molecule.Atoms()[0].Pos;
    TVect axis;
    double longest = 0;
    for (std::int32_t i = 1; i < n; ++i) {
        const TVect& p = molecule.Atoms()[static_cast<std::size_t>(i)].Pos;
        const TVect d{p.x - p0.x, p.y - p0.y, p.z - p0.z};
        if (d.VectRad() > longest) {
            longest = d.VectRad();
            axis = d;
        }
    }
    if (longest < cLinearTolerance) return true;  // all atoms at one point
    const TVect u = axis.GetMultVect(1.0 / longest);
    for (std::int32_t i = 1; i < n; ++i) {
        const TVect& p = molecule.Atoms()[static_cast<std::size_t>(i)].Pos;
        const TVect d{p.x - p0.x, p.y - p0.y, p.z - p0.z};
        const TVect c{d.y * u.z - d.z * u.y, d.z * u.x - d.x * u.z, d.x * u.y - d.y * u.x};
        if (c.VectRad() > cLinearTolerance) return false;
    }
    return true;
}

}  // namespace

void TJobData::StandCheckZeroFreqsCount() {
    const TMoldataWithA molecule = GetAdvMolData_WithoutBonds(GetMainGeometry());
    const std::int32_t atoms = molecule.AtomsCount();
    if (atoms < 2)
        FZeroFrequenciesCount = 0;
    else if (atoms == 2)
        FZeroFrequenciesCount = 5;
    else
        FZeroFrequenciesCount = AtomsOnOneLine(molecule) ? 5 : 6;
}

}  // namespace qm
