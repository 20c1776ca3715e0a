// Cylinder figures: projection with the trimmed ends, shadow placement, picking,
// drawing and the STL tube.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/simplefuncs.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_cylinders.h"
#include "render/bitmapfuncs32b3d_lights.h"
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

void TCylinder::RecountCoords() {
    TVect p1 = scpos1;
    TVect p2 = scpos2;
    MoveRotate(p1);
    MoveRotate(p2);
    if (!(p1.z > 1.0) || !(p2.z > 1.0)) {
        CoordsCounted = false;
        Visible = false;
        return;
    }
    CoordsCounted = true;
    const double s1x = xsred + p1.x * kamzx / p1.z;
    const double s1y = ysred + p1.y * kamzy / p1.z;
    const double s2x = xsred + p2.x * kamzx / p2.z;
    const double s2y = ysred + p2.y * kamzy / p2.z;
    const double r1 = scrad * kamzx / p1.z;
    const double r2 = scrad * kamzx / p2.z;

    // Trim fractions: the lengths hidden in the atoms, measured along the axis as
    // seen from each end's depth.
    const auto sq = [](double v) { return v * v; };
    const double k1 = std::sqrt(sq(scrange1) / Safe(sq(p2.x * p1.z / p2.z - p1.x) +
                                                    sq(p2.y * p1.z / p2.z - p1.y) + sq(p2.z - p1.z)));
    const double k2 = std::sqrt(sq(scrange2) / Safe(sq(p1.x * p2.z / p1.z - p2.x) +
                                                    sq(p1.y * p2.z / p1.z - p2.y) + sq(p1.z - p2.z)));

    const double dsx = s2x - s1x;
    const double dsy = s2y - s1y;
    const double dz = p2.z - p1.z;
    const double dr = r2 - r1;
    _vx1 = s1x + k1 * dsx;
    _vy1 = s1y + k1 * dsy;
    _vx2 = s2x - k2 * dsx;
    _vy2 = s2y - k2 * dsy;
    const double z1 = p1.z + k1 * dz;
    const double z2 = p2.z - k2 * dz;
    _vr1 = r1 + k1 * dr;
    _vr2 = r2 - k2 * dr;

    // Camera-space trimmed ends, back-projected at the untrimmed depths.
    _x1 = p1.z / kamzx * (_vx1 - xsred);
    _y1 = p1.z / kamzy * (_vy1 - ysred);
    _x2 = p2.z / kamzx * (_vx2 - xsred);
    _y2 = p2.z / kamzy * (_vy2 - ysred);
    _z1 = z1 + FAddZ;
    _z2 = z2 + FAddZ;

    _kparrrad = std::fabs(p2.z - p1.z) / Safe(CoordsDist(p1, p2));

    SetBorder({TruncCoord(std::min(_vx1 - _vr1, _vx2 - _vr2)) + 1,
               TruncCoord(std::max(_vy1 + _vr1, _vy2 + _vr2)),
               TruncCoord(std::max(_vx1 + _vr1, _vx2 + _vr2)),
               TruncCoord(std::min(_vy1 - _vr1, _vy2 - _vr2)) + 1});
    borderbegz = std::min(z1, z2) - scrad;
    borderlastz = std::max(z1, z2) + scrad;
    UpdateSceneBorders();
}

void TCylinder::RecountShadKoords() {
    // The camera-space ends exist only for a projected cylinder; one level with or
    // behind the camera plane takes no part in the shadow pass.
    if (!CoordsCounted) return;
    double x1 = _x1, y1 = _y1, z1 = _z1;
    double x2 = _x2, y2 = _y2, z2 = _z2;
    MoveRotateToShadow(x1, y1, z1);
    MoveRotateToShadow(x2, y2, z2);
    _shx1 = x1 * Shadk + 499.5;
    _shy1 = y1 * Shadk + 499.5;
    _shz1 = z1;
    _shx2 = x2 * Shadk + 499.5;
    _shy2 = y2 * Shadk + 499.5;
    _shz2 = z2;
    _shr = scrad * Shadk;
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
    if (WithShadow && CoordsCounted)
        PutCountedCylinderShadow(_shx1, _shy1, _shz1 + scrad / 20.0, _shx2, _shy2,
                                 _shz2 + scrad / 20.0, _shr);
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
