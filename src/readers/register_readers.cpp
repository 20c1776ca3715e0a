#include "readers/register_readers.h"

#include "readers/adf/register_adf.h"
#include "readers/cfour/register_cfour.h"
#include "readers/gaussian_gamess/register_gamess.h"
#include "readers/gaussian_gamess/register_gaussian.h"
#include "readers/molcas/register_molcas.h"
#include "readers/nwchem/register_nwchem.h"
#include "readers/priroda/register_priroda.h"
#include "readers/psi/register_psi.h"
#include "readers/qchem/register_qchem.h"

namespace qm {

void RegisterAllReaders() {
    RegisterGaussianReaders();
    RegisterQChemReaders();
    RegisterMolcasReaders();
    RegisterPsiReaders();
    RegisterCfourReaders();
    RegisterPrirodaReaders();
    RegisterNWChemReaders();
    RegisterADFReaders();
    RegisterGamessReaders();
}

}  // namespace qm
