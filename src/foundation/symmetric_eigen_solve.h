#pragma once
// The body of the symmetric eigensolvers of symmetric_eigen.cpp and
// symmetric_eigen_avx2.cpp. Each of the two files includes it once, compiled for its
// own processors; the second renames Eigen's namespace before it, so that the two never
// share a template instantiation. Include it nowhere else.
#include <Eigen/Eigenvalues>

#include <cstdint>
#include <span>
#include <vector>

namespace qm::detail {
namespace {

bool SolveWithEigen(std::span<const double> a, std::int32_t n, std::vector<double>& values,
                    std::vector<double>& vectors) {
    using Matrix = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::ColMajor>;
    // Row by row is column by column of the transpose, the same symmetric matrix.
    const Eigen::Map<const Matrix> matrix(a.data(), n, n);
    const Eigen::SelfAdjointEigenSolver<Matrix> solver(matrix, Eigen::ComputeEigenvectors);
    if (solver.info() != Eigen::Success) return false;
    values.assign(solver.eigenvalues().data(), solver.eigenvalues().data() + n);
    const Matrix& v = solver.eigenvectors();
    vectors.assign(v.data(), v.data() + static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    return true;
}

}  // namespace
}  // namespace qm::detail
