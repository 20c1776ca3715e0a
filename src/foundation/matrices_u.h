#pragma once
// Square matrices of doubles of any size, with the few operations force-constant
// matrices need: identity, transpose, products, row operations and the symmetric
// eigenproblem with a stoppable progress window.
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

    // Diagonalises the symmetric matrix in place (a matrix that is not quite symmetric is
    // taken as the mean of its mirror elements): the diagonal then holds the eigenvalues,
    // the off-diagonal elements are zero, and rotations receives a new matrix whose
    // column j is the unit eigenvector of diagonal element j. The blocks of indices that
    // the off-diagonal elements couple (an element below 1e-11 couples nothing) keep
    // their places on the diagonal, their eigenvalues ascending within the block; an
    // uncoupled index keeps its value and the unit vector along it. Each eigenvector has
    // its component of largest magnitude positive (the first of equal ones). With dosort
    // the pairs are then sorted by SortDiagValsWithEigenVects. A busy window lets the
    // user stop: the result is then false and nothing changes. Raises Exception
    // "JACOBI DIAGONALIZATION FAILS" when the matrix holds a value that is not finite or
    // the solver does not converge.
    bool JacDiagonalize(std::unique_ptr<TSqMatrix>& rotations, bool dosort, bool sortascending);
    bool JacDiagonalize(std::unique_ptr<TSqMatrix>& rotations) { return JacDiagonalize(rotations, true, true); }

private:
    void CheckRow(std::int32_t row) const;
};

}  // namespace qm
