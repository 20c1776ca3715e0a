#pragma once
// The eigenvalues and eigenvectors of a real symmetric matrix, by Eigen's self-adjoint
// eigensolver (Householder tridiagonalisation and implicit symmetric QR steps). Used by
// the square matrices (matrices_u.h) behind their diagonalisation.
#include <cstdint>
#include <span>
#include <vector>

namespace qm::detail {

// `a` holds the n x n symmetric matrix row by row (only its lower triangle is read).
// On success `values` holds the eigenvalues ascending and `vectors` the unit eigenvectors
// as columns, column by column (vectors[k * n + i] is component i of eigenvector k), and
// the result is true; false when the solver did not converge. Raises nothing but
// std::bad_alloc.
bool SolveSymmetricEigen(std::span<const double> a, std::int32_t n, std::vector<double>& values,
                         std::vector<double>& vectors);

// The solver built for processors with AVX2 and FMA and the one for every x86-64 (or
// other) processor; SolveSymmetricEigen takes the first when the processor has them.
bool SolveSymmetricEigenAvx2(std::span<const double> a, std::int32_t n, std::vector<double>& values,
                             std::vector<double>& vectors);
bool SolveSymmetricEigenBaseline(std::span<const double> a, std::int32_t n, std::vector<double>& values,
                                 std::vector<double>& vectors);

}  // namespace qm::detail
