#include "readers/register_readers.h"

#include "readers/cfour/register_cfour.h"
#include "readers/gaussian_gamess/register_gaussian.h"
#include "readers/molcas/register_molcas.h"
#include "readers/priroda/register_priroda.h"
#include "readers/psi/register_psi.h"
#include "readers/qchem/register_qchem.h"
#include "readers/register_orbitals.h"

namespace qm {

void RegisterAllReaders() {
    RegisterGaussianReaders();
    RegisterQChemReaders();
    RegisterMolcasReaders();
    RegisterPsiReaders();
    RegisterCfourReaders();
    RegisterPrirodaReaders();
    RegisterOrbitalReaders();
}

}  // namespace qm
