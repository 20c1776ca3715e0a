#include "readers/register_readers.h"

#include "readers/adf/register_adf.h"
#include "readers/gaussian_gamess/register_gaussian.h"
#include "readers/nwchem/register_nwchem.h"

namespace qm {

void RegisterAllReaders() {
    RegisterGaussianReaders();
    RegisterNWChemReaders();
    RegisterADFReaders();
}

}  // namespace qm
