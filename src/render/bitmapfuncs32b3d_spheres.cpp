// The shaded sphere and the single scene point.
#include <cmath>

#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_hooks.h"
#include "render/bitmapfuncs32b3d_lights.h"
#include "render/bitmapfuncs32b3d_rasterclip.h"
#include "render/bitmapfuncs32b3d_spheres.h"
#include "render/framebands.h"
#include "render/zbuffer_u.h"
#include "render/zbuffer_u_hidden.h"

namespace qm {

using namespace raster;

void PutCountedPointS(double vx, double vy, double z, IntColor col, IntColor /*shcol*/) {
    // A NaN or infinite coordinate cannot be rounded to a pixel.
    if (!AllFinite({vx, vy, z})) return;
    const double rx = RoundHalfEven(vx);
    const double ry = RoundHalfEven(vy);
    // Tested as doubles before the casts, since converting a value such as 1e12 to int is
    // undefined. Rows are limited to the current band, columns to the whole window.
    if (!(rx >= Scenebegx && rx <= Scenelastx && ry >= BandRowLo() && ry <= BandRowHi())) return;
    const int x = static_cast<int>(rx);
    const int y = static_cast<int>(ry);
    if (zBuffering) {
        float& d = Depth[y][x];
        if (z > d) return;
        d = ToDepth(z);
    }
    Rows[y][x] = col;
    HorLineDrawn(y, x, x, 65535);
}

// Walks the rows within vr + 0.5 of the centre and finds depth and normal of each pixel from its
// distance. With vr 10 and zr 2, a pixel 6 to the right has rest = 64 and kdepth = 0.04, so zz =
// 1.6 and the normal is (0.6, 0, -0.8).
void PutCountedLabeled3dSphere(double vx, double vy, double z, double vr, double zr,
                               const TsurfMap* surfmap, int id, const tSurface& col,
                               bool softedges) {
    if (!AllFinite({vx, vy, z, vr, zr})) return;
    if (vr < 1.0) {
        const IntColor c = FColorToInt(FindColor(col, Vector(0.0, 0.0, -1.0)));
        PutCountedPointS(vx, vy, z, c, c);
        return;
    }
    // Behind everything drawn where it would go, the sphere paints nothing and records
    // nothing: its rows would otherwise put its identity over the figures in front of it
    // and have the next frame erase what they drew there.
    if (zBuffering) {
        if (SphereHidden(vx, vy, z, vr, zr)) {
            // Passes on the identity and the centre and radius that RecordShadedSphereRows takes,
            // so that the rows can still be recorded if another band draws the sphere.
            BandFigureHidden({TDeferredRecord::TKind::SphereRows, static_cast<std::uint16_t>(id), 0, {vx, vy, vr}});
            return;
        }
        BandFigureDrawn();
    }
    const double vr2 = vr * vr;
    const double vrall = vr + 0.5;
    const double vrall2 = vrall * vrall;
    // A finite radius can still overflow when squared; such a sphere is not drawn.
    if (!std::isfinite(vrall2)) return;
    const double kdepth = zr * zr / vr2;
    // The bulge at vr - 0.5 from the centre: pixels beyond it form the soft rim.
    const double zzfilledmin = zr * SafeSqrt(vr2 - (vr - 0.5) * (vr - 0.5)) / vr;
    // A depth radius of (about) zero still gives the sphere's normals.
    const bool flatdepth = std::fabs(zr) < 1e-10;

    const int begy = FirstAbove(vy - vrall, BandRowLo(), BandRowHi());
    const int lasty = LastNotAbove(vy + vrall, BandRowLo(), BandRowHi());
    if (begy > lasty) return;

    const TRingLinesHooks& hooks = RingLinesHooks;
    const bool rings = hooks.RingLinesActive();
    const bool withmap = surfmap != nullptr;
    const bool shadows = ShadowBuffering;
    const bool transparent = col.transparent;
    const auto ident = static_cast<std::uint16_t>(id);
    const tSurface black = BlackSurface();
    tSurface pixsurf;

    for (int y = begy; y <= lasty; ++y) {
        const double dy = y - vy;
        const double ky = dy / vr;
        if (rings) hooks.RingLinesPrepareRow(ky);
        const double sq = vr2 - dy * dy;
        const double half = SafeSqrt(vrall2 - dy * dy);
        const int begx = FirstAbove(vx - half, Scenebegx, Scenelastx);
        const int lastx = LastNotAbove(vx + half, Scenebegx, Scenelastx);
        if (begx > lastx) continue;
        // Recorded before the depth tests, so pixels rejected below are included.
        // RecordShadedSphereRows must give the same spans.
        HorLineDrawn(y, begx, lastx, ident);
        const TRowRef<IntColor> row = Rows[y];
        const TRowRef<float> drow = zBuffering ? Depth[y] : TRowRef<float>();
        for (int x = begx; x <= lastx; ++x) {
            const double dx = x - vx;
            // Negative between vr and vr + 0.5, where SafeSqrt gives 0: these pixels take the
            // depth of the centre.
            const double rest = sq - dx * dx;
            const double zz = SafeSqrt(rest * kdepth);
            const double curz = z - zz;
            if (drow) {
                float& d = drow[x];
                if (curz > d) continue;
                // A transparent sphere leaves the stored depth, so a figure drawn later behind it
                // still passes the test.
                if (!transparent) d = ToDepth(curz);
            }
            const double kx = dx / vr;
            const tSurface* surf = &col;
            if (rings && hooks.RingLinesOnPoint(kx)) surf = &black;
            if (withmap) {
                // Changed in a copy, so that col and black stay as they are for the next pixel.
                pixsurf = *surf;
                SurfMapQuery(*surfmap, kx, ky, pixsurf);
                surf = &pixsurf;
            }
            // Dividing by zr would fail for a flat sphere; rest gives the same value directly, for
            // vr 10 and rest 64 again -0.8.
            const TVect normal{kx, ky, flatdepth ? -SafeSqrt(rest) / vr : -zz / zr};
            const fColor c =
                shadows ? FindColor(*surf, x, y, curz, normal,
                                    ShadPos((x - xsred) * z / kamzx, (y - ysred) * z / kamzy, curz))
                        : FindColor(*surf, normal);
            IntColor pix = ColorBytes(c.red, c.green, c.blue);
            IntColor& target = row[x];
            if (transparent) pix = MixIntColors05(pix, target);
            if (softedges && zz < zzfilledmin) {
                const double dist = std::sqrt(dx * dx + dy * dy);
                // With vr 10, a distance of 9.5 gives the factor 1 and 10.2 gives 0.3. target
                // still holds the old pixel here, also after the transparent mix.
                pix = MixBytes(pix, target, Fraction01(vr - dist + 0.5));
            }
            target = pix;
        }
    }
}

// Repeats the row bounds of PutCountedLabeled3dSphere, and the two must be changed together. A
// radius below 1 records nothing, since such a sphere is drawn as a point and never put off as
// hidden.
void RecordShadedSphereRows(double vx, double vy, double vr, int id) {
    if (!AllFinite({vx, vy, vr}) || vr < 1.0) return;
    const double vrall = vr + 0.5;
    const double vrall2 = vrall * vrall;
    if (!std::isfinite(vrall2)) return;
    const int begy = FirstAbove(vy - vrall, BandRowLo(), BandRowHi());
    const int lasty = LastNotAbove(vy + vrall, BandRowLo(), BandRowHi());
    const auto ident = static_cast<std::uint16_t>(id);
    for (int y = begy; y <= lasty; ++y) {
        const double dy = y - vy;
        const double half = SafeSqrt(vrall2 - dy * dy);
        const int begx = FirstAbove(vx - half, Scenebegx, Scenelastx);
        const int lastx = LastNotAbove(vx + half, Scenebegx, Scenelastx);
        if (begx > lastx) continue;
        HorLineDrawn(y, begx, lastx, ident);
    }
}

void PutCountedCool3dSphere(double vx, double vy, double z, double vr, double zr, int id,
                            const tSurface& col, bool softedges) {
    const tSurface surf = col;
    PutCountedLabeled3dSphere(vx, vy, z, vr, zr, nullptr, id, surf, softedges);
}

// Draws the sphere into the map as if it were the scene, without depth test or shadows. The centre
// 49.5 is the middle of cells 0..99, and the radius 50.55 reaches just past the edges. Corner
// cells keep what the map held: row 0 is written only from column 38 to 61.
void GetSphereMap(const tSurface& surf, const TsurfMap* labelmap, TSphereMap& map) {
    tSurface opaque = surf;
    // A transparent surface would mix with the map's earlier contents.
    opaque.transparent = false;
    SetMapToScene(map);
    PutCountedLabeled3dSphere(49.5, 49.5, 0.0, 50.55, 10.0, labelmap, 0, opaque, false);
    RestoreSceneFromMap();
}

}  // namespace qm
