// Vector and 2-D functions of the geometry unit.
#include "foundation/geometry.h"

#include <numbers>

#include "platform/random_source.h"

namespace qm {

namespace {

// How often NormVect nudges its second vector before it gives up on the random normal.
constexpr int kMaxNormVectAttempts = 1000;

// A unit vector perpendicular to vect, chosen without randomness: the cross product with
// the coordinate axis least aligned with it. A zero vector gives (0, 0, 1).
TVect AnyPerpendicular(const TVect& vect) {
    if (Equal(vect.VectRad(), 0.0)) return {0.0, 0.0, 1.0};
    const double ax = std::fabs(vect.x);
    const double ay = std::fabs(vect.y);
    const double az = std::fabs(vect.z);
    TVect axis{0.0, 0.0, 1.0};
    if (ax <= ay && ax <= az)
        axis = {1.0, 0.0, 0.0};
    else if (ay <= az)
        axis = {0.0, 1.0, 0.0};
    return NormalizedVect(VectMult(vect, axis));
}

}  // namespace

TVect SmallRandomVect() {
    TVect res;
    res.x = (Random() - 0.5) * 1e-10;
    res.y = (Random() - 0.5) * 1e-10;
    res.z = (Random() - 0.5) * 1e-10;
    return res;
}

double CoordsAngle2(const TVect& pos1, const TVect& pos2, const TVect& pos3, const TVect& pos4) {
    const TVect rad1 = SubstrVects(pos1, pos2);
    const TVect rad2 = SubstrVects(pos4, pos3);
    const TVect cent = SubstrVects(pos3, pos2);
    const TVect norm1 = VectMult(rad1, cent);
    const TVect norm2 = VectMult(rad2, cent);
    const double a = VectsAngle(norm1, norm2);
    if (ScalMult(cent, VectMult(norm1, norm2)) < 0) return -a;
    return a;
}

TVect GetAngleVect(const TVect& vect1, const TVect& vect2, double angle) {
    const TVect n = NormalizedVect(vect1);
    const TVect t = NormalizedVect(GetThirdVect(n, vect2));
    return SumVects(MultVect(n, std::cos(angle)), MultVect(t, std::sin(angle)));
}

TVect GetNextAngleVect(const TVect& vect1, const TVect& vect2) {
    const TVect e1 = NormalizedVect(vect1);
    const TVect e2 = NormalizedVect(vect2);
    const TVect t = NormalizedVect(GetThirdVect(e2, e1));
    const double m = ScalMult(e1, e2);
    const double s = SafeSqrt(1.0 - m * m);
    return SubstrVects(MultVect(e2, m), MultVect(t, s));
}

TVect GetTriangleNormVect(const TVect& pos1, const TVect& pos2, const TVect& pos3, const TVect& posfrom) {
    const TVect n = NormalizedVect(VectMult(SubstrVects(pos1, pos2), SubstrVects(pos3, pos2)));
    if (ScalMult(n, SubstrVects(posfrom, pos2)) > 0) return MinVect(n);
    return n;
}

TVect NormVect(const TVect& vect1, const TVect& vect2) {
    // A zero first vector has no normal at all; nudging the second one cannot help.
    if (!Equal(vect1.VectRad(), 0.0)) {
        TVect work = vect2;
        TVect q = VectMult(vect1, work);
        for (int attempt = 0; attempt < kMaxNormVectAttempts; ++attempt) {
            if (!(q.VectRad() <= 1e-4)) return NormalizedVect(q);
            work.x += (Random() - 0.5) * 0.001;
            work.y += (Random() - 0.5) * 0.001;
            work.z += (Random() - 0.5) * 0.001;
            q = VectMult(vect1, work);
        }
        if (q.VectRad() > 1e-4) return NormalizedVect(q);
        // A very short first vector: decide on the directions alone.
        const TVect e1 = NormalizedVect(vect1);
        const TVect qn = VectMult(e1, NormalizedVect(vect2));
        if (qn.VectRad() > 1e-4) return NormalizedVect(qn);
        return AnyPerpendicular(e1);
    }
    return AnyPerpendicular(vect2);
}

bool TwoVectsAreNearlyParallelOrPenp(const TVect& vect1, const TVect& vect2) {
    const double a = VectsAngle(vect1, vect2);
    return a < 0.01 || std::numbers::pi - a < 0.01;
}

double DistBetweenVectorAndCoord(const TVect& vectpos1, const TVect& vectpos2, const TVect& coordpos) {
    // The part of coordpos - vectpos1 across the line direction.
    const TVect dir = NormalizedVect(SubstrVects(vectpos2, vectpos1));
    return VectMult(dir, SubstrVects(coordpos, vectpos1)).VectRad();
}

double DistBetweenPlaneAndCoord(const TVect& planepos1, const TVect& planenorm, const TVect& coordpos) {
    return std::fabs(ScalMult(NormalizedVect(planenorm), SubstrVects(coordpos, planepos1)));
}

void RecountToPolar(double x, double y, double& r, double& a) {
    r = std::hypot(x, y);
    a = std::atan2(y, x);
    if (!std::isfinite(r) || !std::isfinite(a)) {
        r = 0.0;
        a = 0.0;
    }
}

TVect2d Normalize2dVect(const TVect2d& vect) {
    const double r = SafeSqrt(vect.x * vect.x + vect.y * vect.y);
    if (r == 0.0) return {0.0, 0.0};
    return {vect.x / r, vect.y / r};
}

TVect2d Normalized2dVect(const TVect2d& vect) {
    const double r = std::sqrt(vect.x * vect.x + vect.y * vect.y);
    if (r == 0.0) return {0.0, 0.0};
    const double k = 1.0 / r;
    return {vect.x * k, vect.y * k};
}

double AngleToRotate2dVects(const TVect2d& vect1, const TVect2d& vect2) {
    double d = ScalMulTVect2ds(Normalized2dVect(vect1), Normalized2dVect(vect2));
    if (d > 1.0) d = 1.0;
    if (d < -1.0) d = -1.0;
    const double a = std::acos(d);
    // a > 0 keeps the result below 2 pi when rounding leaves a tiny negative cross product.
    if (vect1.x * vect2.y - vect2.x * vect1.y < 0 && a > 0) return 2.0 * std::numbers::pi - a;
    return a;
}

}  // namespace qm
