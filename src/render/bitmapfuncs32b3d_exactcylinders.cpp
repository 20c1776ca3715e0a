// The exact cylinder: every pixel's ray is intersected with the cone and shaded there.
//
// The axial fraction a of a pixel (0 at the big end, 1 at the small end) comes from a
// quadratic whose terms are linear along a row, so a row costs three additions and one
// square root per pixel before shading.
#include <algorithm>
#include <cmath>

#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_cylinders.h"
#include "render/bitmapfuncs32b3d_hooks.h"
#include "render/bitmapfuncs32b3d_lights.h"
#include "render/bitmapfuncs32b3d_rasterclip.h"
#include "render/framebands.h"
#include "render/zbuffer_u.h"
#include "render/zbuffer_u_hidden.h"

namespace qm {

using namespace raster;

namespace {

// One bounding line of the region: its x on the current row, moving by a constant
// per row.
struct TRowBound {
    double x = 0.0;
    double kx = 0.0;

    // The line from (x0, y0) to (x1, y1) at row y; a y change of less than 1e-10 is
    // taken as 1e-10 with the sign given (the sign of the change, or zerosign for none).
    void Start(double x0, double y0, double x1, double y1, double y, double zerosign) {
        double dy = y1 - y0;
        if (std::fabs(dy) < 1e-10) dy = (dy > 0.0 || (dy == 0.0 && zerosign > 0.0)) ? 1e-10 : -1e-10;
        kx = (x1 - x0) / dy;
        x = x0 + (y - y0) * kx;
    }
    void NextRow() { x += kx; }
};

fColor MixChannels(const fColor& a, const fColor& b, double k) {
    return {k * a.red + (1.0 - k) * b.red, k * a.green + (1.0 - k) * b.green,
            k * a.blue + (1.0 - k) * b.blue};
}

}  // namespace

void PutCountedLabeled3dCylinder(double vx1, double vy1, double vx2, double vy2, double vr1,
                                 double vr2, double kparrrad, double z1, double z2, double zrad,
                                 const TsurfMap* surfmap, int id, const tSurface& c1,
                                 const tSurface& c2, double kc1, double kmidc, bool transp) {
    if (!AllFinite({vx1, vy1, vx2, vy2, vr1, vr2, kparrrad, z1, z2, zrad, kc1, kmidc})) return;
    {
        const double ex = vx2 - vx1;
        const double ey = vy2 - vy1;
        if (ex * ex + ey * ey < 1.0 || (vr1 < 1.0 && vr2 < 1.0)) return;
    }
    // Behind everything drawn where it would go, the cylinder paints nothing and records
    // nothing: its outline would put its identity over the figures in front of it and
    // have the next frame erase an area it never drew. Its pixels lie in the four-sided
    // region below, whose corners lie within r x sqrt(1 + kparrrad^2) of the end centres
    // (r the larger end radius; the big end's corners on its ellipse, the small end's at
    // most the small radius across the axis and small radius x kparrrad along it), given
    // radii and foreshortening of a real cylinder (none negative); its depths are at least
    // the nearer end's depth less zrad.
    if (zBuffering && vr1 >= 0.0 && vr2 >= 0.0 && kparrrad >= 0.0) {
        const double reach = std::max(vr1, vr2) * std::sqrt(1.0 + kparrrad * kparrrad) + 1.5;
        if (CapsuleHidden(vx1, vy1, vx2, vy2, reach, NearestDepth(std::min(z1, z2), zrad))) {
            BandFigureHidden({TDeferredRecord::TKind::CylinderOutline, static_cast<std::uint16_t>(id), 0,
                              {vx1, vy1, vx2, vy2, vr1, vr2, kparrrad}});
            return;
        }
        BandFigureDrawn();
    }
    CylinderDrawn(vx1, vy1, vx2, vy2, vr1, vr2, kparrrad, true, static_cast<std::uint16_t>(id));
    kmidc = Safe(kmidc);

    // The big end (end 2 when the radii are equal) and the colour zone measured from it.
    const bool end1big = vr1 > vr2;
    const double bigx = end1big ? vx1 : vx2, bigy = end1big ? vy1 : vy2, bigz = end1big ? z1 : z2;
    const double smallx = end1big ? vx2 : vx1, smally = end1big ? vy2 : vy1,
                 smallz = end1big ? z2 : z1;
    const double bigr = end1big ? vr1 : vr2;
    const double smallr = end1big ? vr2 : vr1;
    const tSurface& bigsurf = end1big ? c1 : c2;
    const tSurface& smallsurf = end1big ? c2 : c1;
    const double kbigedgecol = end1big ? kc1 - kmidc / 2.0 : 1.0 - (kc1 + kmidc / 2.0);
    const double ksmalledgecol = end1big ? kc1 + kmidc / 2.0 : 1.0 - (kc1 - kmidc / 2.0);

    const double ksmallrad = smallr / bigr;
    const double h = 1.0 - ksmallrad;
    const double smallparrrad = smallr * kparrrad;
    const double dedgex = smallx - bigx, dedgey = smally - bigy, dedgez = smallz - bigz;
    const double edgesrange = std::sqrt(dedgex * dedgex + dedgey * dedgey);
    const double c = dedgex / edgesrange;
    const double s = dedgey / edgesrange;
    const double px = -s, py = c;

    const double hkb = h * kparrrad * bigr;
    const double dd = edgesrange * edgesrange - hkb * hkb;
    // Seen (almost) end-on: nothing to draw; the outline stays recorded.
    if (!(dd > 0.0)) return;
    const double sq = std::sqrt(dd);

    // The outline's tangent points on the two end ellipses.
    const double bk = bigr * kparrrad;
    const double firstbigx = bk * bk * h / edgesrange;
    const double firstbigy = bigr * sq / edgesrange;
    const double firstdline = firstbigy * h / (edgesrange - firstbigx * h);
    const double firstsmally =
        ksmallrad * firstbigy - firstdline * (smallparrrad - firstbigx * ksmallrad);
    const double bighix = bigx + firstbigy * px + firstbigx * c;
    const double bighiy = bigy + firstbigy * py + firstbigx * s;
    const double biglox = bigx - firstbigy * px + firstbigx * c;
    const double bigloy = bigy - firstbigy * py + firstbigx * s;
    const double smallhix = smallx + firstsmally * px + smallparrrad * c;
    const double smallhiy = smally + firstsmally * py + smallparrrad * s;
    const double smalllox = smallx - firstsmally * px + smallparrrad * c;
    const double smallloy = smally - firstsmally * py + smallparrrad * s;

    const double ylo = std::min({bighiy, bigloy, smallhiy, smallloy});
    const double yhi = std::max({bighiy, bigloy, smallhiy, smallloy});
    const int begy = FirstAbove(ylo, Scenebegy, Scenelasty);
    const int lasty = LastNotAbove(yhi, Scenebegy, Scenelasty);
    if (begy > lasty) return;

    // The four bounds: the hi and lo lines, the chord through the big-end points and
    // its parallel through the small hi point. The hi line bounds on the left when it
    // rises from big to small, the lo line when it falls.
    const bool hileft = smallhiy - bighiy > 0.0;
    const bool loleft = smallloy - bigloy < 0.0;
    TRowBound hi, lo, chordbig, chordsmall;
    hi.Start(bighix, bighiy, smallhix, smallhiy, begy, hileft ? 1.0 : -1.0);
    lo.Start(biglox, bigloy, smalllox, smallloy, begy, loleft ? -1.0 : 1.0);
    chordbig.Start(bighix, bighiy, biglox, bigloy, begy, 1.0);
    chordsmall.Start(smallhix, smallhiy, smallhix + (biglox - bighix), smallhiy + (bigloy - bighiy),
                     begy, 1.0);

    // The per-pixel quadratic.
    const double qwloopk = dd;
    const double qwloopk1 = kparrrad / qwloopk;
    const double qwloopk2 = SafeSqrt(qwloopk1 * kparrrad);
    const double qloopk = bigr * qwloopk1 * edgesrange;
    const double qloopkx = bigr * qwloopk1 * h;
    const double qloopkx1 = edgesrange / qwloopk;
    const double wloopkr2 = h * kparrrad * kparrrad * bigr * bigr / qwloopk;
    const double stepa = c * bigr * h * qwloopk1;
    const double stepb = -s * qwloopk2;
    const double stept = c * edgesrange / qwloopk;

    const double rdiff = smallr - bigr;
    const double minzz =
        smallr > 0.0 ? SafeSqrt(1.0 - ((smallr - 1.0) / smallr) * ((smallr - 1.0) / smallr)) : 0.0;
    const bool withmap = surfmap != nullptr;
    const bool mirrormap = smallx <= bigx;
    const bool shadows = ShadowBuffering;
    tSurface blend = bigsurf;

    // The bounds move row by row from the window's first row: the rows before this
    // thread's band are stepped through, those after it left out.
    const int bandlo = BandRowLo();
    const int bandhi = std::min(lasty, BandRowHi());
    for (int y = begy; y <= bandhi; ++y, hi.NextRow(), lo.NextRow(), chordbig.NextRow(), chordsmall.NextRow()) {
        if (y < bandlo) continue;
        double left = std::min(chordbig.x, chordsmall.x);
        double right = std::max(chordbig.x, chordsmall.x);
        if (hileft)
            left = std::max(left, hi.x);
        else
            right = std::min(right, hi.x);
        if (loleft)
            left = std::max(left, lo.x);
        else
            right = std::min(right, lo.x);
        const int begx = FirstAbove(left, Scenebegx, Scenelastx);
        const int lastx = LastNotAbove(right, Scenebegx, Scenelastx);
        HorLineDrawn(y, begx, lastx, 0);
        if (begx > lastx) continue;

        const double xr0 = (begx - bigx) * c + (y - bigy) * s;
        double yr = (y - bigy) * c - (begx - bigx) * s;
        double qa = qloopkx * xr0 - qloopk;
        double qb = qwloopk2 * yr;
        double qt = qloopkx1 * xr0;
        const TRowRef<IntColor> row = Rows[y];
        const TRowRef<float> drow = zBuffering ? Depth[y] : TRowRef<float>();

        for (int x = begx; x <= lastx; ++x, qa += stepa, qb += stepb, qt += stept, yr -= s) {
            const double a = qt - wloopkr2 - SafeSqrt(qa * qa - qb * qb);
            if (!(a >= 0.0 && a <= 1.0)) continue;
            // The axis point and the radius at a; the normal from the pixel's offset.
            const double ax = bigx + a * dedgex;
            const double ay = bigy + a * dedgey;
            const double az = bigz + a * dedgez;
            const double r = Safe(bigr + rdiff * a);
            const double nx = (x - ax) / r;
            const double ny = (y - ay) / r;
            const double nz = -SafeSqrt(1.0 - nx * nx - ny * ny);
            const double depth = az + nz * zrad;
            if (drow) {
                float& d = drow[x];
                if (depth > d) continue;
                d = ToDepth(depth);
            }
            const tSurface* surf;
            if (a < kbigedgecol) {
                surf = &bigsurf;
            } else if (a > ksmalledgecol) {
                surf = &smallsurf;
            } else {
                const double k = (ksmalledgecol - a) / kmidc;
                blend = bigsurf;
                blend.ambient = MixChannels(bigsurf.ambient, smallsurf.ambient, k);
                blend.diffuse = MixChannels(bigsurf.diffuse, smallsurf.diffuse, k);
                blend.specular = MixChannels(bigsurf.specular, smallsurf.specular, k);
                blend.shininess = k * bigsurf.shininess + (1.0 - k) * smallsurf.shininess;
                surf = &blend;
            }
            if (withmap) {
                if (surf != &blend) {
                    blend = *surf;
                    surf = &blend;
                }
                if (mirrormap)
                    SurfMapQuery(*surfmap, 1.0 - a, -yr / r, blend);
                else
                    SurfMapQuery(*surfmap, a, yr / r, blend);
            }
            const TVect normal{nx, ny, nz};
            const fColor col =
                shadows ? FindColor(*surf, x, y, depth, normal,
                                    ShadPos((x - xsred) * depth / kamzx, (y - ysred) * depth / kamzy, depth))
                        : FindColor(*surf, normal);
            IntColor pix = ColorBytes(col.red, col.green, col.blue);
            IntColor& target = row[x];
            if (transp) pix = MixIntColors05(pix, target);
            // The soft silhouette: the pixel's share of the cylinder across its edge.
            if (-nz < minzz) {
                const double k = r - std::fabs(yr);
                if (k < 1.0) pix = MixBytes(pix, target, Fraction01(k));
            }
            target = pix;
        }
    }
}

void PutCountedCool3dCylinder(double vx1, double vy1, double vx2, double vy2, double vr1,
                              double vr2, double kparrrad, double z1, double z2, double zrad,
                              int id, const tSurface& c1, const tSurface& c2, double kc1,
                              double kmidc, bool transp) {
    const tSurface s1 = c1;
    const tSurface s2 = c2;
    PutCountedLabeled3dCylinder(vx1, vy1, vx2, vy2, vr1, vr2, kparrrad, z1, z2, zrad, nullptr, id,
                                s1, s2, kc1, kmidc, transp);
}

}  // namespace qm
