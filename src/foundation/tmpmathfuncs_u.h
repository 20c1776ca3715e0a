#pragma once
// The 3 x 3 eigenvalue routine of the principal-axes code.
#include <span>

#include "foundation/geometry.h"

namespace qm {

// F holds a symmetric 3 x 3 matrix in packed lower-triangle order (xx, yx, yy, zx, zy,
// zz). The full matrix is diagonalised with JacDiagonalizeMatrix: eigen receives the
// eigenvalues and res the eigenvectors as columns, in the order JacDiagonalizeMatrix
// gives for sortascend. Always true; a matrix that does not converge raises its error.
bool GAMJACDIA(std::span<const double, 6> F, TRotMatrix& res, TVect& eigen, bool sortascend);

}  // namespace qm
