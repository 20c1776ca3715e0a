#include "readers/register_readers.h"

#include "readers/gaussian_gamess/register_gaussian.h"
#include "readers/qchem/register_qchem.h"

namespace qm {

void RegisterAllReaders() {
    RegisterGaussianReaders();
    RegisterQChemReaders();
}

}  // namespace qm
