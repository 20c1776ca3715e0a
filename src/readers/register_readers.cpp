#include "readers/register_readers.h"

#include "current/MolTextReaders.h"
#include "readers/adf/register_adf.h"
#include "readers/cfour/register_cfour.h"
#include "readers/dalton/register_dalton.h"
#include "readers/gaussian_gamess/register_gamess.h"
#include "readers/gaussian_gamess/register_gaussian.h"
#include "readers/jaguar/register_jaguar.h"
#include "readers/molcas/register_molcas.h"
#include "readers/molpro/register_molpro.h"
#include "readers/nwchem/register_nwchem.h"
#include "readers/orca/register_orca.h"
#include "readers/priroda/priroda_job.h"
#include "readers/priroda/register_priroda.h"
#include "readers/psi/register_psi.h"
#include "readers/qchem/register_qchem.h"
#include "readers/turbomole/register_turbomole.h"
#include "orbitals/grids/register_grids.h"
#include "results/resultdata_cubes.h"
#include "results/resultdata_load.h"
#include "readers/register_orbitals.h"
#include "structfiles/register_crystal_files.h"
#include "structfiles/molden.h"
#include "structfiles/register_structfiles.h"

namespace qm {

void RegisterAllReaders() {
    RegisterResultDataReaders();
    RegisterGridFileReaders();
    RegisterMoleculeTextReaders();
    RegisterGridReaders();
    RegisterGaussianReaders();
    RegisterQChemReaders();
    RegisterMolcasReaders();
    RegisterPsiReaders();
    RegisterCfourReaders();
    RegisterPrirodaReaders();
    SetPrirodaMoldenReader(ReadPrirodaMoldenBlock);
    RegisterNWChemReaders();
    RegisterADFReaders();
    RegisterGamessReaders();
    RegisterMolproReaders();
    RegisterJaguarReaders();
    RegisterDaltonReaders();
    RegisterTurbomoleReaders();
    RegisterOrcaReaders();
    RegisterOrbitalReaders();
    RegisterCrystalFileReaders();
    RegisterStructFileReaders();
}

}  // namespace qm
