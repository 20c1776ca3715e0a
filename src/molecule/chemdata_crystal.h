#pragma once
// The parameters of a periodic cell: three lengths and three angles, with the
// conversions to and from three lattice vectors and the matrices between fractional
// and Cartesian coordinates.
//
// Every conversion works in the standard orientation of a cell: the a vector along +x,
// the b vector in the xy plane with a positive y component, the c vector wherever the
// angles put it (z >= 0).
#include "foundation/geometry.h"

namespace qm {

struct TCrystABCParams {
    // Cell lengths (angstrom).
    double a = 0;
    double b = 0;
    double c = 0;
    // Cell angles (radians): alpha between b and c, beta between a and c, gamma
    // between a and b.
    double alpha = 0;
    double beta = 0;
    double gamma = 0;

    double AlphaInDegrees() const noexcept;
    double BetaInDegrees() const noexcept;
    double GammaInDegrees() const noexcept;

    // All six values are 0 within 1e-10.
    bool IsZero() const noexcept;

    // The matrix whose columns are the lattice vectors in the standard orientation:
    // matrix * fractional = Cartesian. Degenerate angles never give NaN here: the
    // divisor sin(gamma) sin(beta) is kept away from 0 and the direction cosine of c is
    // limited to -1..1.
    TRotMatrix ComputeFracToCartMatrix() const noexcept;
    // The inverse, Cartesian to fractional, written out for the upper-triangular form.
    // A degenerate cell (a zero length, gamma or beta of 0 or pi, angles that close no
    // cell) gives infinite or NaN elements.
    TRotMatrix ComputeCartToFracMatrix() const noexcept;
    // The three columns of ComputeFracToCartMatrix.
    void ComputeLatticeVectors(TVect& vect1, TVect& vect2, TVect& vect3) const noexcept;

    friend constexpr bool operator==(const TCrystABCParams&, const TCrystABCParams&) = default;
};

// The six parameters of three lattice vectors: a is the x component of vect1, b the
// length of vect2 in the xy plane, c the length of vect3; the angles as measured in the
// standard orientation. The parameters are always written; the result is true only when
// the vectors are in the standard orientation (vect1.y, vect1.z and vect2.z within
// 1e-10 of 0), otherwise they are not the cell's true parameters.
bool ComputeABCFromLatticeVectors(const TVect& vect1, const TVect& vect2, const TVect& vect3,
                                  TCrystABCParams& cellabc) noexcept;

// The lattice vectors of a cell built from integer combinations of an old cell's
// vectors: new a = ax * old a + ay * old b + az * old c, and likewise for b (bx, by, bz)
// and c (cx, cy, cz). The old vectors are read through the parameters that
// ComputeABCFromLatticeVectors measures (whatever its result), so they must be in the
// standard orientation; the new vectors are in that frame.
void ComputeNewABCVectorsInTermsOfOld(const TVect& olda, const TVect& oldb, const TVect& oldc,
                                      const TRotMatrixInt& rotmat, TVect& newa, TVect& newb,
                                      TVect& newc) noexcept;

}  // namespace qm
