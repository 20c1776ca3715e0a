// The symmetric eigensolver compiled for processors with AVX2 and FMA (the build gives
// this file those instructions when the compiler has them). Eigen's namespace gets a
// name of its own here, so that none of its templates instantiated for these
// instructions can stand in for the baseline ones of symmetric_eigen.cpp.
#include "foundation/symmetric_eigen.h"

#if defined(QM_EIGEN_AVX2)
#define Eigen QmEigenAvx2
#include "foundation/symmetric_eigen_solve.h"
#undef Eigen

namespace qm::detail {

bool SolveSymmetricEigenAvx2(std::span<const double> a, std::int32_t n, std::vector<double>& values,
                             std::vector<double>& vectors) {
    return SolveWithEigen(a, n, values, vectors);
}

}  // namespace qm::detail
#endif
