// Cylinder figures: projection with the trimmed ends, shadow placement, picking,
// drawing and the STL tube.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "foundation/simplefuncs.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_cylinders.h"
#include "render/bitmapfuncs32b3d_lights.h"
#include "render/drawmol.h"
#include "render/objects3dclasses_u.h"
#include "render/objects3dclasses_u_internal.h"
#include "render/withshadows.h"

namespace qm {

using detail::TruncCoord;

TCylinder::TCylinder() : T3dfigure(TFigureKind::Cylinder) {}

void TCylinder::MoveTo(const TVect& pos1, const TVect& pos2, double range1, double range2) {
    scpos1 = pos1;
    scpos2 = pos2;
    scrange1 = range1;
    scrange2 = range2;
    ForgetProjection();
    _x1 = _y1 = _z1 = _x2 = _y2 = _z2 = 0.0;
    _vx1 = _vy1 = _vx2 = _vy2 = 0.0;
    _vr1 = _vr2 = 0.0;
    _kparrrad = 0.0;
    _shx1 = _shy1 = _shz1 = _shx2 = _shy2 = _shz2 = _shr = 0.0;
}

namespace {

// Two doubles in the lanes of one SSE2 register (the x86-64 baseline): the cylinder's two
// ends side by side, each lane worked out by the same operations in the same order as
// one end alone.
using TPair = double __attribute__((vector_size(16)));

inline TPair Pair(double a, double b) { return TPair{a, b}; }
inline TPair Both(double v) { return TPair{v, v}; }
// The lanes swapped: each end sees the other.
inline TPair Other(TPair v) { return __builtin_shuffle(v, (__attribute__((vector_size(16))) long long){1, 0}); }
inline TPair Sqrt(TPair v) { return TPair{std::sqrt(v[0]), std::sqrt(v[1])}; }
// Safe on each lane: magnitudes below 1e-10 become 1e-10 of the same sign (0 counts as
// positive).
inline TPair SafePair(TPair v) { return TPair{Safe(v[0]), Safe(v[1])}; }

// Both ends moved to a camera's origin and turned into its space (MoveRotate), each lane
// by the operations of one end alone.
struct TPairPoint {
    TPair x, y, z;
};
inline TPairPoint MoveRotatePair(const TPosition& camera, TPair x, TPair y, TPair z) {
    const TRotMatrix& m = camera.rotmatrix;
    const TPair wx = x - camera.pos.x;
    const TPair wy = y - camera.pos.y;
    const TPair wz = z - camera.pos.z;
    return {m.ax * wx + m.bx * wy + m.cx * wz, m.ay * wx + m.by * wy + m.cy * wz, m.az * wx + m.bz * wy + m.cz * wz};
}

}  // namespace

void TCylinder::RecountCoords() {
    // World to camera, both ends at once.
    const TPairPoint p = MoveRotatePair(Kamera, Pair(scpos1.x, scpos2.x), Pair(scpos1.y, scpos2.y),
                                        Pair(scpos1.z, scpos2.z));
    const TPair px = p.x, py = p.y, pz = p.z;
    if (!(pz[0] > 1.0) || !(pz[1] > 1.0)) {
        CoordsCounted = false;
        Visible = false;
        return;
    }
    CoordsCounted = true;
    const TPair sx = xsred + px * kamzx / pz;
    const TPair sy = ysred + py * kamzy / pz;
    const TPair r = scrad * kamzx / pz;

    // Trim fractions: the lengths hidden in the atoms, measured along the axis as
    // seen from each end's depth (lane 0: end 1, lane 1: end 2).
    const TPair ox = Other(px), oy = Other(py), oz = Other(pz);
    const TPair ax = ox * pz / oz - px;
    const TPair ay = oy * pz / oz - py;
    const TPair az = oz - pz;
    const TPair ranges = Pair(scrange1 * scrange1, scrange2 * scrange2);
    const TPair k = Sqrt(ranges / SafePair(ax * ax + ay * ay + az * az));

    // Each end moves along the axis towards the other by its fraction: end 1 by + k1 x d,
    // end 2 by - k2 x d (d from end 1 to end 2).
    const TPair sign = Pair(1.0, -1.0);
    const TPair v = sx + k * ((sx[1] - sx[0]) * sign);
    const TPair w = sy + k * ((sy[1] - sy[0]) * sign);
    const TPair z = pz + k * ((pz[1] - pz[0]) * sign);
    const TPair vr = r + k * ((r[1] - r[0]) * sign);
    _vx1 = v[0];
    _vy1 = w[0];
    _vx2 = v[1];
    _vy2 = w[1];
    _vr1 = vr[0];
    _vr2 = vr[1];

    // Camera-space trimmed ends, back-projected at the untrimmed depths.
    const TPair cx = pz / kamzx * (v - xsred);
    const TPair cy = pz / kamzy * (w - ysred);
    _x1 = cx[0];
    _y1 = cy[0];
    _x2 = cx[1];
    _y2 = cy[1];
    _z1 = z[0] + FAddZ;
    _z2 = z[1] + FAddZ;

    _kparrrad = std::fabs(pz[1] - pz[0]) / Safe(CoordsDist({px[0], py[0], pz[0]}, {px[1], py[1], pz[1]}));

    SetBorder({TruncCoord(std::min(_vx1 - _vr1, _vx2 - _vr2)) + 1,
               TruncCoord(std::max(_vy1 + _vr1, _vy2 + _vr2)),
               TruncCoord(std::max(_vx1 + _vr1, _vx2 + _vr2)),
               TruncCoord(std::min(_vy1 - _vr1, _vy2 - _vr2)) + 1});
    borderbegz = std::min(z[0], z[1]) - scrad;
    borderlastz = std::max(z[0], z[1]) + scrad;
    UpdateSceneBorders();
}

void TCylinder::RecountShadKoords() {
    // The camera-space ends exist only for a projected cylinder; one level with or
    // behind the camera plane takes no part in the shadow pass.
    if (!CoordsCounted) return;
    RecountShadKoordsFrom(_x1, _y1, _z1, _x2, _y2, _z2, scrad);
}

void TCylinder::RecountShadKoordsFrom(double x1, double y1, double z1, double x2, double y2, double z2, double rad) {
    // Both ends at once into light-camera space (MoveRotateToShadow), then the map's
    // scale and centre.
    const TPairPoint l = MoveRotatePair(LightKamera, Pair(x1, x2), Pair(y1, y2), Pair(z1, z2));
    const TPair sx = l.x * Shadk + 499.5;
    const TPair sy = l.y * Shadk + 499.5;
    const TPair sz = l.z;
    _shx1 = sx[0];
    _shy1 = sy[0];
    _shz1 = sz[0];
    _shx2 = sx[1];
    _shy2 = sy[1];
    _shz2 = sz[1];
    _shr = rad * Shadk;
    UpdateShadowBorders(std::min(_shx1, _shx2) - _shr + 1.0, std::max(_shx1, _shx2) + _shr,
                         std::min(_shy1, _shy2) - _shr + 1.0, std::max(_shy1, _shy2) + _shr,
                         std::min(_shz1, _shz2) - _shr, std::max(_shz1, _shz2) + _shr);
}

bool TCylinder::BandRows(int& lo, int& hi) const {
    // The outline is widened by a pixel and by the change of radius per pixel of length
    // (the ends are at least a pixel apart when anything is drawn), its end ellipses
    // reach r x kparrrad along the axis; the lines lie within the end circles.
    const double r1 = std::fabs(_vr1);
    const double r2 = std::fabs(_vr2);
    const double reach = std::max(r1, r2) * (1.0 + std::fabs(_kparrrad)) + std::fabs(r2 - r1) + 4.0;
    detail::RowsAround(std::min(_vy1, _vy2) - reach, std::max(_vy1, _vy2) + reach, lo, hi);
    return true;
}

bool TCylinder::PointInSelf(double vx, double vy, double& z) const {
    if (!Visible) return false;
    if (vx < std::min(_vx1 - _vr1, _vx2 - _vr2) || vx > std::max(_vx1 + _vr1, _vx2 + _vr2) ||
        vy < std::min(_vy1 - _vr1, _vy2 - _vr2) || vy > std::max(_vy1 + _vr1, _vy2 + _vr2))
        return false;
    const double dx = _vx2 - _vx1;
    const double dy = _vy2 - _vy1;
    const double len = std::sqrt(dx * dx + dy * dy);
    // A cylinder whose projected ends coincide claims no pixel.
    if (!(len > 1e-10)) return false;
    const double px = vx - _vx1;
    const double py = vy - _vy1;
    double r = (px * dx + py * dy) / len;
    double big = _vr1;
    double small = _vr2;
    if (_vr1 < _vr2) {
        std::swap(big, small);
        r = len - r;
    }
    if (r < 0.0 || r > len + small * _kparrrad) return false;
    const double t = std::fabs(dx * py - dy * px) / len;
    if (t > big + (small - big) * r / len) return false;
    z = (_z1 + _z2) / 2.0;
    return true;
}

TVect TCylinder::MidPos() const { return MidOfVects(scpos1, scpos2); }

TVPos TCylinder::MidVPos() const {
    return {(_vx1 + _vx2) / 2.0, (_vy1 + _vy2) / 2.0, (_z1 + _z2) / 2.0};
}

TVPos TCylinder::MidShPos() const {
    return {(_shx1 + _shx2) / 2.0, (_shy1 + _shy2) / 2.0, (_shz1 + _shz2) / 2.0};
}

void TCylinder::DrawShadow() {
    if (!WithShadow || !CoordsCounted) return;
    const std::array<double, 7> band = ShadowBand();
    PutCountedCylinderShadow(band[0], band[1], band[2], band[3], band[4], band[5], band[6]);
}

void TCylinder::Draw() {
    if (FHideFrame) return;
    // A cylinder that casts no shadow receives none either.
    const bool savedshadows = ShadowBuffering;
    if (!WithShadow) ShadowBuffering = false;
    if (DrawFine || Transp)
        PutCountedCool3dCylinder(_vx1, _vy1, _vx2, _vy2, _vr1, _vr2, _kparrrad, _z1, _z2, scrad, _id,
                                 _col1, _col2, _kcol1, _kmidcol, Transp);
    else
        PutCountedFast3dCylinder(_vx1, _vy1, _vx2, _vy2, _vr1, _vr2, _kparrrad, _z1, _z2, scrad, _id,
                                 _col1, _col2, _kcol1, _kmidcol, Transp);
    ShadowBuffering = savedshadows;
}

void TCylinder::DrawAddToSTL(TStlSurface& surf) const {
    if (StlHooks.AddTriangleWithNorm == nullptr || StlHooks.GetStlTrianglesSizeAngs == nullptr) return;
    const std::int32_t n = CylinderStlSegments(scrad, StlHooks.GetStlTrianglesSizeAngs());
    if (n < 1) return;
    const TVect axis = SubstrVects(scpos2, scpos1);
    const double h = axis.VectRad();
    // Two coinciding ends make no tube.
    if (!(h > 1e-10)) return;
    // The transform that moves scpos1 to the origin and turns the axis onto +z; its
    // inverse places the standard tube (axis on +z from 0 to h) onto the bond.
    const TTranslation onaxis{MinVect(scpos1), MatrixToRotateVect(axis, {0.0, 0.0, h})};
    const TTranslation back = UnderTranslation(onaxis);
    const double step = 2.0 * std::numbers::pi / n;
    for (std::int32_t i = 0; i < n; ++i) {
        const double a1 = step * i;
        const double a2 = step * (i + 1);
        const TVect c1{scrad * std::cos(a1), scrad * std::sin(a1), 0.0};
        const TVect c2{c1.x, c1.y, h};
        const TVect c3{scrad * std::cos(a2), scrad * std::sin(a2), 0.0};
        const TVect c4{c3.x, c3.y, h};
        const TVect norm = RotateVect(c1, back.rotmatrix);
        const TVect w1 = back.MoveRotateVect(c1);
        const TVect w2 = back.MoveRotateVect(c2);
        const TVect w3 = back.MoveRotateVect(c3);
        const TVect w4 = back.MoveRotateVect(c4);
        StlHooks.AddTriangleWithNorm(surf, w1, w2, w3, norm);
        StlHooks.AddTriangleWithNorm(surf, w2, w3, w4, norm);
    }
}

// ---------------------------------------------------------------------------------

TLabeledCylinder::TLabeledCylinder() { WithShadow = true; }

void TLabeledCylinder::Draw() {
    if (FHideFrame) return;
    PutCountedLabeled3dCylinder(_vx1, _vy1, _vx2, _vy2, _vr1, _vr2, _kparrrad, _z1, _z2, scrad,
                                surfmap.get(), _id, _col1, _col2, _kcol1, _kmidcol, Transp);
}

}  // namespace qm
