#include "readers/register_orbitals.h"

#include "orbitals/readers/orbital_handoffs.h"
#include "readers/gaussian_gamess/gaussian_populations.h"
#include "readers/gaussian_gamess/resultdata_gaussroute.h"

namespace qm {

void RegisterOrbitalReaders() {
    SetGaussBasisListReader(&ReadGaussBasisPrintout);
    SetGaussOrbitalCoefficientsReader(&ReadGaussStepOrbitals);
}

}  // namespace qm
