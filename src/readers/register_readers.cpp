#include "readers/register_readers.h"

#include "readers/adf/register_adf.h"
#include "readers/cfour/register_cfour.h"
#include "readers/gaussian_gamess/register_gaussian.h"
#include "readers/molcas/register_molcas.h"
#include "readers/nwchem/register_nwchem.h"
#include "readers/priroda/register_priroda.h"
#include "readers/psi/register_psi.h"
#include "readers/qchem/register_qchem.h"
#include "results/resultdata_load.h"

namespace qm {

void RegisterAllReaders() {
    RegisterResultDataReaders();
    RegisterGaussianReaders();
    RegisterQChemReaders();
    RegisterMolcasReaders();
    RegisterPsiReaders();
    RegisterCfourReaders();
    RegisterPrirodaReaders();
    RegisterNWChemReaders();
    RegisterADFReaders();
}

}  // namespace qm
