// Cell parameters, lattice vectors and the fractional/Cartesian matrices.
#include "molecule/chemdata_crystal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "foundation/simplefuncs.h"

namespace qm {

double TCrystABCParams::AlphaInDegrees() const noexcept { return alpha * 180.0 / std::numbers::pi; }
double TCrystABCParams::BetaInDegrees() const noexcept { return beta * 180.0 / std::numbers::pi; }
double TCrystABCParams::GammaInDegrees() const noexcept { return gamma * 180.0 / std::numbers::pi; }

bool TCrystABCParams::IsZero() const noexcept {
    return Equal(a, 0.0) && Equal(b, 0.0) && Equal(c, 0.0) && Equal(alpha, 0.0) && Equal(beta, 0.0) &&
           Equal(gamma, 0.0);
}

TRotMatrix TCrystABCParams::ComputeFracToCartMatrix() const noexcept {
    const double sinbeta = std::sin(beta);
    const double cosbeta = std::cos(beta);
    const double singamma = std::sin(gamma);
    const double cosgamma = std::cos(gamma);
    // d and e: the direction of c in the plane perpendicular to a, relative to b.
    double d = (std::cos(alpha) - cosgamma * cosbeta) / Safe(singamma * sinbeta);
    d = std::clamp(d, -1.0, 1.0);
    const double e = std::sqrt(1.0 - d * d);

    TRotMatrix m;
    m.ax = a;
    m.ay = 0;
    m.az = 0;
    m.bx = b * cosgamma;
    m.by = b * singamma;
    m.bz = 0;
    m.cx = c * cosbeta;
    m.cy = c * sinbeta * d;
    m.cz = c * sinbeta * e;
    return m;
}

TRotMatrix TCrystABCParams::ComputeCartToFracMatrix() const noexcept {
    const double sinbeta = std::sin(beta);
    const double cosbeta = std::cos(beta);
    const double singamma = std::sin(gamma);
    const double cosgamma = std::cos(gamma);
    const double d = (std::cos(alpha) - cosgamma * cosbeta) / (singamma * sinbeta);
    const double e = std::sqrt(1.0 - d * d);
    const double t = d / e;
    const double tangamma = std::tan(gamma);
    const double tanbeta = std::tan(beta);

    TRotMatrix m;
    // Row of fractional a.
    m.ax = 1.0 / a;
    m.bx = -1.0 / (a * tangamma);
    m.cx = t / (a * tangamma) - 1.0 / (a * tanbeta * e);
    // Row of fractional b.
    m.ay = 0;
    m.by = 1.0 / (b * singamma);
    m.cy = -t / (b * singamma);
    // Row of fractional c.
    m.az = 0;
    m.bz = 0;
    m.cz = 1.0 / (c * sinbeta * e);
    return m;
}

void TCrystABCParams::ComputeLatticeVectors(TVect& vect1, TVect& vect2, TVect& vect3) const noexcept {
    std::array<TVect, 3> vects;
    ComputeFracToCartMatrix().GetAsLatticeVects(vects);
    vect1 = vects[0];
    vect2 = vects[1];
    vect3 = vects[2];
}

namespace {

// The six parameters as measured in the standard orientation.
void MeasureABC(const TVect& u, const TVect& v, const TVect& w, TCrystABCParams& cellabc) noexcept {
    cellabc.a = u.x;
    cellabc.b = std::sqrt(v.x * v.x + v.y * v.y);
    cellabc.c = w.VectRad();
    cellabc.gamma = std::atan2(v.y, v.x);
    cellabc.beta = std::atan2(std::sqrt(w.y * w.y + w.z * w.z), w.x);
    // The angle between w and v with the z component of v taken as 0.
    const double c1 = v.x * w.y - v.y * w.x;
    const double c2 = v.x * w.z;
    const double c3 = v.y * w.z;
    cellabc.alpha = std::atan2(std::sqrt(c1 * c1 + c2 * c2 + c3 * c3), v.x * w.x + v.y * w.y);
}

}  // namespace

bool ComputeABCFromLatticeVectors(const TVect& vect1, const TVect& vect2, const TVect& vect3,
                                  TCrystABCParams& cellabc) noexcept {
    const bool standard = Equal(vect1.y, 0.0) && Equal(vect1.z, 0.0) && Equal(vect2.z, 0.0);
    MeasureABC(vect1, vect2, vect3, cellabc);
    return standard;
}

void ComputeNewABCVectorsInTermsOfOld(const TVect& olda, const TVect& oldb, const TVect& oldc,
                                      const TRotMatrixInt& rotmat, TVect& newa, TVect& newb,
                                      TVect& newc) noexcept {
    TCrystABCParams oldabc;
    MeasureABC(olda, oldb, oldc, oldabc);
    const TRotMatrix frac2cart = oldabc.ComputeFracToCartMatrix();
    // Columns of the integer matrix: the new vectors in units of the old ones.
    const TRotMatrix combined = MultMatrixes(rotmat.GetAsRotMat(), frac2cart);
    std::array<TVect, 3> vects;
    combined.GetAsLatticeVects(vects);
    newa = vects[0];
    newb = vects[1];
    newc = vects[2];
}

}  // namespace qm
