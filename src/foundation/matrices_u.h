#pragma once
// Square matrices of doubles of any size, with the few operations force-constant
// matrices need: identity, transpose, products, row operations and the Jacobi eigenvalue
// method with a stoppable progress window.
#include <cstdint>
#include <memory>

#include "foundation/UniversalArrays_u.h"

namespace qm {

// An n x n matrix. The element in row r and column c is At(r, c) (the table's item at
// column c of row r).
class TSqMatrix : public TSimple2dArray<double> {
public:
    TSqMatrix() = default;
    // Create: an n x n zero matrix.
    explicit TSqMatrix(std::int32_t newsize) { SetSize(newsize); }
    // The Jacobi rotation in the coordinate pair (p, q): the identity with
    // J[p][p] = J[q][q] = cos(angrad), J[p][q] = sin(angrad), J[q][p] = -sin(angrad).
    // Raises Exception for p or q outside the matrix.
    static TSqMatrix CreateJacRotMatrix(std::int32_t newsize, std::int32_t p, std::int32_t q, double angrad);

    std::int32_t Size() const noexcept { return FHeight; }
    // Re-creates the storage as an n x n zero matrix.
    void SetSize(std::int32_t newsize) { SetCount(newsize, newsize); }

    double& At(std::int32_t row, std::int32_t col) noexcept { return (*this)(col, row); }
    double At(std::int32_t row, std::int32_t col) const noexcept { return (*this)(col, row); }

    // The identity.
    void SetBlankMatrix();
    // Transposes in place.
    void Transponate();
    // M := othermatrix x M. Raises Exception when the sizes differ.
    void MultByMatrix(const TSqMatrix& othermatrix);
    // Row operations; a row outside the matrix raises Exception.
    void MultRow(std::int32_t rownum, double val);
    // Scales the row to Euclidean length 1; a zero row stays as it is.
    void NormalizeRow(std::int32_t rownum);
    double ScalMultRows(std::int32_t row1, std::int32_t row2) const;

    // Sorts the diagonal elements beg..last (ascending or descending; equal values keep
    // their order; values that are not numbers go last) and reorders the columns
    // beg..last of eigenvects the same way. The other columns of eigenvects are kept.
    void SortDiagValsWithEigenVects(TSqMatrix& eigenvects, bool ascending, std::int32_t beg, std::int32_t last);

    // Diagonalises the symmetric matrix in place by Jacobi rotations, always rotating
    // away the off-diagonal element of largest magnitude (the first in row order among
    // equal ones) until it is below 1e-11; the diagonal then holds the eigenvalues and
    // rotations receives a new matrix whose column j is the unit eigenvector of diagonal
    // element j, sorted by SortDiagValsWithEigenVects when dosort is set. A busy window
    // lets the user stop: the result is then false and nothing changes. Raises Exception
    // "JACOBI DIAGONALIZATION FAILS" when the rotations do not converge or the matrix
    // holds a value that is not finite.
    bool JacDiagonalize(std::unique_ptr<TSqMatrix>& rotations, bool dosort, bool sortascending);
    bool JacDiagonalize(std::unique_ptr<TSqMatrix>& rotations) { return JacDiagonalize(rotations, true, true); }

    // The number of rotations after which a diagonalisation that has not brought the
    // largest off-diagonal element below 1e-9 is abandoned.
    static std::int64_t JacobiRotationsLimit(std::int32_t n);

private:
    void CheckRow(std::int32_t row) const;
};

}  // namespace qm
