// Sphere figures: projection, shadow placement, picking, drawing and STL export.
#include <array>
#include <cmath>

#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_lights.h"
#include "render/bitmapfuncs32b3d_spheres.h"
#include "render/drawmol.h"
#include "render/objects3dclasses_u.h"
#include "render/objects3dclasses_u_internal.h"
#include "render/withshadows.h"

namespace qm {

using detail::TruncCoord;

// Projects a sphere to the screen and into the shadow map, then picks, draws and exports it from
// the stored results. RecountCoords has to run first: picking and drawing read its screen values,
// and RecountShadKoords starts from its camera coordinates. Drawing copies a ready sphere map when
// one fits the current settings and shades every pixel otherwise. The STL export works from the
// scene centre and radius and needs no projection.
TSphere::TSphere() : T3dfigure(TFigureKind::Sphere) {}

void TSphere::MoveTo(double x, double y, double z) {
    scx = x;
    scy = y;
    scz = z;
    // Everything projected belongs to the old centre, so it is dropped; RecountCoords must run
    // again before the sphere is used.
    ForgetProjection();
    _x = _y = _z = 0.0;
    _vx = _vy = _vr = 0.0;
    _shx = _shy = _shz = _shr = 0.0;
}

void TSphere::OwnMaps(std::unique_ptr<TSphereMap> map, std::unique_ptr<TSphereMap> shmap) {
    ownmap_ = std::move(map);
    ownshmap_ = std::move(shmap);
    // The plain pointers mirror the owned maps and are valid only while these live. A null map
    // gives a null mappointer, which sends Draw to full shading.
    mappointer = ownmap_.get();
    shmappointer = ownshmap_.get();
    FTempMaps = true;
}

void TSphere::RecountCoords() {
    double x = scx;
    double y = scy;
    double z = scz;
    MoveRotate(x, y, z);
    _x = x;
    _y = y;
    // FAddZ shifts only the stored depth; the perspective divisions and the depth borders below
    // use the unshifted z.
    _z = z + FAddZ;
    // The nearest point of the sphere must lie in front of the camera plane (a NaN
    // fails the test too).
    if (!(z - scrad > 1.0)) {
        // The camera coordinates above are already stored, but the screen values keep their old
        // contents, so callers must check the flags.
        CoordsCounted = false;
        Visible = false;
        return;
    }
    CoordsCounted = true;
    _vx = xsred + x * kamzx / z;
    _vy = ysred + y * kamzy / z;
    // The radius shrinks with the centre's depth: scrad 2, kamzx 800 and z 100 give 16 pixels.
    _vr = scrad * kamzx / z;
    SetBorder({TruncCoord(_vx - _vr) + 1, TruncCoord(_vy + _vr), TruncCoord(_vx + _vr),
               TruncCoord(_vy - _vr) + 1});
    borderbegz = z - scrad;
    borderlastz = z + scrad;
    // UpdateSceneBorders without its own call.
    UpdateZBorders(borderbegz, borderlastz);
}

void TSphere::RecountShadKoords() { RecountShadKoordsFrom(_x, _y, _z, scrad); }

void TSphere::RecountShadKoordsFrom(double x, double y, double z, double rad) {
    MoveRotateToShadow(x, y, z);
    // There is no division by depth here, so the shadow radius depends on rad and Shadk alone.
    _shx = x * Shadk + 499.5;
    _shy = y * Shadk + 499.5;
    _shz = z;
    _shr = rad * Shadk;
    UpdateShadowBorders(_shx - _shr, _shx + _shr, _shy - _shr, _shy + _shr, z - rad, z + rad);
}

bool TSphere::PointInSelf(double vx, double vy, double& z) const {
    if (!Visible) return false;
    if (vx < _vx - _vr || vx > _vx + _vr || vy < _vy - _vr || vy > _vy + _vr) return false;
    const double dx = vx - _vx;
    const double dy = vy - _vy;
    // Squared half-depth of the ball at this pixel, negative outside the disc. For _vr 10 and dx 6
    // it is 64, so with scrad 2 the result is _z - 2 * 8 / 10 = _z - 1.6.
    const double s = _vr * _vr - dx * dx - dy * dy;
    if (s < 0.0 || !(_vr > 0.0)) return false;
    // The depth of the sphere's front surface under the pixel, so that of two spheres
    // covering a pixel the nearer one is picked whatever their sizes.
    z = _z - scrad * std::sqrt(s) / _vr;
    return true;
}

void TSphere::DrawShadow() {
    if (!WithShadow) return;
    const std::array<double, 4> disc = ShadowDisc();
    PutCountedSphereShadow(disc[0], disc[1], disc[2], disc[3]);
}

void TSphere::Draw() {
    // Set before the early return, so this shared flag is updated for a hidden frame too.
    drawellipses = FWithEllipse;
    if (FHideFrame) return;
    // A ready map is used only if it exists, has its shadow partner while shadows are buffered,
    // and no ellipses turn with the grid.
    const bool fullshading = DrawFine || mappointer == nullptr ||
                             (ShadowBuffering && shmappointer == nullptr) ||
                             (FWithEllipse && SceneScheme.RotateGrid);
    if (fullshading) {
        PutCountedCool3dSphere(_vx, _vy, _z, _vr, scrad, _id, _col, true);
    } else {
        // The call needs a second map; the plain one stands in only when shadow buffering is off.
        PutSphereMap(_vx, _vy, _z, _vr, scrad, _id, *mappointer,
                     shmappointer != nullptr ? *shmappointer : *mappointer, _col.transparent);
    }
}

bool TSphere::BandRows(int& lo, int& hi) const {
    // With ellipses no row range is given and lo and hi stay unset.
    if (FWithEllipse) return false;
    // Two spare rows on each side: _vy 50 and _vr 10 ask for 38 to 62.
    const double reach = std::fabs(_vr) + 2.0;
    detail::RowsAround(_vy - reach, _vy + reach, lo, hi);
    return true;
}

void TSphere::DrawAddToSTL(TStlSurface& surf) const {
    if (StlHooks.AddSphereBySmoothingIcosahedr == nullptr || StlHooks.GetStlTrianglesSizeAngs == nullptr) return;
    StlHooks.AddSphereBySmoothingIcosahedr(surf, {scx, scy, scz}, scrad, StlHooks.GetStlTrianglesSizeAngs());
}

// ---------------------------------------------------------------------------------

TLabeledSphere::TLabeledSphere() { WithShadow = true; }

void TLabeledSphere::Draw() {
    drawellipses = FWithEllipse;
    // Unlike the plain sphere, an export also forces the full path, the only one that is handed
    // surfmap.
    const bool fastpath = !DrawFine && !DrawingExport && mappointer != nullptr &&
                          (!ShadowBuffering || shmappointer != nullptr) &&
                          !(FWithEllipse && SceneScheme.RotateGrid);
    if (fastpath) {
        PutSphereMap(_vx, _vy, _z, _vr, scrad, _id, *mappointer,
                     shmappointer != nullptr ? *shmappointer : *mappointer, _col.transparent);
    } else {
        PutCountedLabeled3dSphere(_vx, _vy, _z, _vr, scrad, surfmap.get(), _id, _col, true);
    }
}

}  // namespace qm
