#include "foundation/symmetric_eigen.h"

#include "foundation/symmetric_eigen_solve.h"

namespace qm::detail {

bool SolveSymmetricEigenBaseline(std::span<const double> a, std::int32_t n, std::vector<double>& values,
                                 std::vector<double>& vectors) {
    return SolveWithEigen(a, n, values, vectors);
}

bool SolveSymmetricEigen(std::span<const double> a, std::int32_t n, std::vector<double>& values,
                         std::vector<double>& vectors) {
#if defined(QM_EIGEN_AVX2)
    static const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    if (avx2) return SolveSymmetricEigenAvx2(a, n, values, vectors);
#endif
    return SolveSymmetricEigenBaseline(a, n, values, vectors);
}

}  // namespace qm::detail
