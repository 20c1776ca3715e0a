#include "readers/register_readers.h"

#include "readers/gaussian_gamess/register_gaussian.h"
#include "readers/dalton/register_dalton.h"
#include "readers/jaguar/register_jaguar.h"
#include "readers/molpro/register_molpro.h"
#include "readers/turbomole/register_turbomole.h"

namespace qm {

void RegisterAllReaders() {
    RegisterGaussianReaders();
    RegisterMolproReaders();
    RegisterJaguarReaders();
    RegisterDaltonReaders();
    RegisterTurbomoleReaders();
}

}  // namespace qm
