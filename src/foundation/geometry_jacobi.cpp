// Jacobi diagonalisation of a symmetric 3 x 3 matrix (principal axes of inertia).
#include <algorithm>
#include <utility>

#include "foundation/geometry.h"
#include "foundation/qm_exception.h"

namespace qm {

namespace {

constexpr int kMaxJacobiIter = 1000;

// The ordinary product x * y of two [row][column] matrices.
TRotMatrixAsArr Product(const TRotMatrixAsArr& x, const TRotMatrixAsArr& y) {
    TRotMatrixAsArr r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[i][j] = x[i][0] * y[0][j] + x[i][1] * y[1][j] + x[i][2] * y[2][j];
    return r;
}

[[noreturn]] void RaiseJacobiFails() { throw Exception("JACOBI DIAGONALIZATION FAILS"); }

}  // namespace

TRotMatrix JacRotMatrix(std::int32_t p, std::int32_t q, double ang) {
    TRotMatrixAsArr m = MatToMatAsArr(BlankMatrix());
    if (p < 0 || p > 2 || q < 0 || q > 2) return MatAsArrToMat(m);
    const double c = std::cos(ang);
    const double s = std::sin(ang);
    m[p][p] = c;
    m[q][q] = c;
    m[p][q] = s;
    m[q][p] = -s;
    return MatAsArrToMat(m);
}

TRotMatrix JacDiagonalizeMatrix(const TRotMatrix& matrix, TVect& eigen, bool sortascend) {
    TRotMatrixAsArr a = MatToMatAsArr(matrix);
    double scale = 0.0;
    for (const auto& row : a)
        for (double v : row) {
            if (!std::isfinite(v)) RaiseJacobiFails();
            scale = std::max(scale, std::fabs(v));
        }
    // The off-diagonal elements end at 1e-11 (1e-9 after the iteration limit). Rounding
    // keeps them near 1e-16 of the largest element, so for large matrices (inertia tensors
    // of big molecules) the limits grow with it and never ask for more than the arithmetic
    // can give.
    const double endlimit = std::max(1e-11, scale * 1e-13);
    const double faillimit = std::max(1e-9, scale * 1e-11);
    TRotMatrixAsArr v = MatToMatAsArr(BlankMatrix());

    int rotations = 0;
    for (;;) {
        int p = 0;
        int q = 1;
        double curmax = 0.0;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (i != j && std::fabs(a[i][j]) > curmax) {
                    curmax = std::fabs(a[i][j]);
                    p = i;
                    q = j;
                }
        if (curmax < endlimit) break;

        const double currotang = 0.5 * std::atan2(2.0 * a[p][q], a[q][q] - a[p][p]);
        const TRotMatrixAsArr j = MatToMatAsArr(JacRotMatrix(p, q, currotang));
        a = Product(Product(UnderMatrix(j), a), j);
        v = Product(v, j);

        ++rotations;
        if (rotations > kMaxJacobiIter) {
            if (curmax < faillimit) break;
            RaiseJacobiFails();
        }
    }

    std::array<double, 3> e = {a[0][0], a[1][1], a[2][2]};
    for (int q = 0; q < 2; ++q) {
        int best = q;
        for (int k = q + 1; k < 3; ++k) {
            const bool better = sortascend ? std::fabs(e[k]) < std::fabs(e[best]) : std::fabs(e[k]) > std::fabs(e[best]);
            if (better) best = k;
        }
        if (best != q) {
            std::swap(e[q], e[best]);
            for (int row = 0; row < 3; ++row) std::swap(v[row][q], v[row][best]);
        }
    }
    eigen = {e[0], e[1], e[2]};
    return MatAsArrToMat(v);
}

}  // namespace qm
