#include "readers/register_readers.h"

#include "readers/gaussian_gamess/register_gamess.h"
#include "readers/gaussian_gamess/register_gaussian.h"

namespace qm {

void RegisterAllReaders() {
    RegisterGaussianReaders();
    RegisterGamessReaders();
}

}  // namespace qm
