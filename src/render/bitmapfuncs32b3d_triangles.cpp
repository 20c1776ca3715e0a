// Flat and smooth triangles.
#include "render/bitmapfuncs32b3d_triangles.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_lights.h"
#include "render/bitmapfuncs32b3d_rasterclip.h"
#include "render/zbuffer_u.h"

namespace qm {

using namespace raster;

namespace {

// Fills triangles row by row, in one colour or with colours blended between the corners. Both
// drawing functions refuse corners that are not finite, settle their colours and hand ScanTriangle
// a callback; it splits the triangle at the middle corner, follows the edges and calls back with
// the pixel span and depth of each covered row. The callback does the depth test, writes the
// pixels and reports the span through HorLineDrawn. The smooth form may switch the shared
// usingsectors flag off during its scan and must put it back.
struct TCorner {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// Ceil(v) limited to lo .. hi + 1 (hi + 1: none); NaN gives none.
int CeilIn(double v, int lo, int hi) {
    // Written as a negation so that NaN, which fails every comparison, leaves here too. Together
    // with the next test it keeps the cast below within lo .. hi.
    if (!(v <= hi)) return hi + 1;
    if (v <= lo) return lo;
    // The cast cuts toward zero, so only a positive fraction needs the extra 1: 2.3 gives 2 and
    // then 3, while -2.5 gives -2 at once.
    const int t = static_cast<int>(v);
    return t + (static_cast<double>(t) < v ? 1 : 0);
}

// The pixel range of a row and the depth at its first pixel and per pixel; false when
// the row covers no pixel of the window.
bool RowPixels(double leftx, double leftz, double rightx, double rightz, int& begx, int& lastx, double& z,
               double& dz) {
    begx = CeilIn(leftx, Scenebegx, Scenelastx);
    lastx = LastNotAbove(rightx, Scenebegx, Scenelastx);
    if (begx > lastx) return false;
    dz = (rightz - leftz) / Safe(rightx - leftx);
    // The depth is moved from the edge to the first pixel: with x from 2.25 to 6.25 and z from 1
    // to 3, dz is 0.5, begx is 3 and z starts at 1.375. This also covers a row whose left part is
    // cut off by the window.
    z = leftz + (begx - leftx) * dz;
    return true;
}

// Calls row(y, begx, lastx, z, dz) for every row of the triangle that covers pixels of
// the scene window (the first and last pixel, the depth at the first and per pixel), in
// the two parts below and above the middle corner.
template <class Row>
void ScanTriangle(TCorner a, TCorner b, TCorner c, Row&& row) {
    std::array<TCorner, 3> v{a, b, c};
    // Ordered by y; equal values keep their order.
    std::stable_sort(v.begin(), v.end(), [](const TCorner& p, const TCorner& q) { return p.y < q.y; });
    const TCorner& first = v[0];
    const TCorner& second = v[1];
    const TCorner& last = v[2];
    // The long edge from first to last is cut at the height of the middle corner: for y of 0, 4
    // and 10, ksec is 0.4. The line from cut to second is the common side of the two parts, so
    // each part has one straight edge on either side.
    const double ksec = (second.y - first.y) / Safe(last.y - first.y);
    const TCorner cut{first.x + ksec * (last.x - first.x), second.y, first.z + ksec * (last.z - first.z)};
    const bool secondleft = cut.x > second.x;
    const TCorner& lowleft = secondleft ? second : cut;
    const TCorner& lowright = secondleft ? cut : second;

    const auto part = [&](const TCorner& lstart, const TCorner& lend, const TCorner& rstart, const TCorner& rend,
                          double y0, double y1) {
        const double h = Safe(y1 - y0);
        const double slx = (lend.x - lstart.x) / h;
        const double slz = (lend.z - lstart.z) / h;
        const double srx = (rend.x - rstart.x) / h;
        const double srz = (rend.z - rstart.z) / h;
        const int begy = CeilIn(y0, Scenebegy, Scenelasty);
        const int lasty = LastNotAbove(y1, Scenebegy, Scenelasty);
        if (begy > lasty) return;
        // The edges start at y0, the rows at a whole y, so both edges are first moved up by the
        // difference: y0 = 1.25 gives begy 2 and d 0.75. Rows below the window are skipped by the
        // same step.
        const double d = begy - y0;
        double lx = lstart.x + d * slx;
        double lz = lstart.z + d * slz;
        double rx = rstart.x + d * srx;
        double rz = rstart.z + d * srz;
        for (int y = begy; y <= lasty; ++y) {
            int begx = 0, lastx = 0;
            double z = 0.0, dz = 0.0;
            if (RowPixels(lx, lz, rx, rz, begx, lastx, z, dz)) row(y, begx, lastx, z, dz);
            // The edges must advance even when the row covered no pixel, or all later rows would
            // be shifted.
            lx += slx;
            lz += slz;
            rx += srx;
            rz += srz;
        }
    };
    part(first, lowleft, first, lowright, first.y, second.y);
    part(lowleft, last, lowright, last, second.y, last.y);
}

}  // namespace

void PutCountedFast3dTryangle(double vx1, double vy1, double z1, double vx2, double vy2, double z2, double vx3,
                              double vy3, double z3, const TVect& normvect, int id, const tSurface& surf) {
    if (!AllFinite({vx1, vy1, z1, vx2, vy2, z2, vx3, vy3, z3})) return;
    // One colour serves the whole triangle, so lighting and fog are worked out once, before any
    // row is scanned.
    IntColor col = FColorToInt(FindColor(surf, normvect));
    if (Fogging) col = MixBytes(col, SceneBackCol, GetFogging((z1 + z2 + z3) * 0.333333333333));
    const bool transparent = surf.transparent;
    const auto ident = static_cast<std::uint16_t>(id);
    ScanTriangle({vx1, vy1, z1}, {vx2, vy2, z2}, {vx3, vy3, z3},
                 [&](int y, int begx, int lastx, double z, double dz) {
                     const TRowRef<IntColor> pixels = Rows[y];
                     if (zBuffering) {
                         const TRowRef<float> depths = Depth[y];
                         for (int x = begx; x <= lastx; ++x, z += dz) {
                             float& d = depths[x];
                             // Equal depth loses, so the first of two coinciding surfaces stays; a
                             // NaN depth is rejected as well. The depth still advances, as its
                             // step stands in the loop header.
                             if (!(z < d)) continue;
                             if (transparent) {
                                 pixels[x] = MixIntColors05(col, pixels[x]);
                             } else {
                                 d = ToDepth(z);
                                 pixels[x] = col;
                             }
                         }
                     } else {
                         for (int x = begx; x <= lastx; ++x) pixels[x] = col;
                     }
                     HorLineDrawn(y, begx, lastx, ident);
                 });
}

void PutCountedCool3dTryangle(double vx1, double vy1, double z1, double vx2, double vy2, double z2, double vx3,
                              double vy3, double z3, int id, const fColor& col1, const fColor& col2,
                              const fColor& col3, bool transp) {
    if (!AllFinite({vx1, vy1, z1, vx2, vy2, z2, vx3, vy3, z3})) return;
    if (std::min({vy1, vy2, vy3}) == std::max({vy1, vy2, vy3})) return;
    std::array<fColor, 3> cols{col1, col2, col3};
    if (Fogging) {
        // All three corners take the same fog share, from the mean depth, before the colour planes
        // are built.
        const double f = GetFogging((z1 + z2 + z3) * 0.333333333333);
        const fColor back = IntColorToF(SceneBackCol);
        for (fColor& c : cols) c = mixcolors(c, back, f);
    }

    // A small triangle inside one update sector widens that sector once instead of row
    // by row.
    const bool savedsectors = usingsectors;
    if (usingsectors) {
        // This box is not yet cut to the window, only held to half the int range. An empty one
        // means that no whole pixel lies between the extremes; the second test, after the cut,
        // finds triangles outside the window.
        int begx = CeilIn(std::min({vx1, vx2, vx3}), INT32_MIN / 2, INT32_MAX / 2);
        int lastx = LastNotAbove(std::max({vx1, vx2, vx3}), INT32_MIN / 2, INT32_MAX / 2);
        int begy = CeilIn(std::min({vy1, vy2, vy3}), INT32_MIN / 2, INT32_MAX / 2);
        int lasty = LastNotAbove(std::max({vy1, vy2, vy3}), INT32_MIN / 2, INT32_MAX / 2);
        if (begx > lastx || begy > lasty) return;
        begx = std::max(begx, Scenebegx);
        lastx = std::min(lastx, Scenelastx);
        begy = std::max(begy, Scenebegy);
        lasty = std::min(lasty, Scenelasty);
        if (begx > lastx || begy > lasty) return;
        if (begx / SectorSize == lastx / SectorSize && begy / SectorSize == lasty / SectorSize) {
            UpdateSectorWithRect(begx / SectorSize, begy / SectorSize, begx, lastx, begy, lasty);
            // With the flag off, the rows do not widen the sector again. The early returns above
            // all come before this change, so only the end of the function has to restore it.
            usingsectors = false;
        }
    }

    // The colour plane c(x, y) = A x + B y + C of each channel, in 16.8 fixed point.
    const double det = Safe(vx1 * vy2 - vx2 * vy1 + vx3 * vy1 - vx1 * vy3 + vx2 * vy3 - vx3 * vy2);
    // A channel of 1 becomes 16777215, whose top byte after a shift by 16 is 255, and 0.2 becomes
    // 3355443, giving 51; the low 16 bits are the fraction.
    constexpr double unit = 16777215.0;
    struct TPlane {
        double a, b, c;
        std::int64_t step;
    };
    // det is twice the signed area, and its sign cancels against the numerators, so either winding
    // works. With corners (0,0), (10,0), (0,10) and channel values 0, 1, 0, det is 100, a is 0.1,
    // and b and c are 0: the channel grows by 0.1 a pixel to the right.
    const auto plane = [&](double c1, double c2, double c3) {
        TPlane p{};
        p.a = (c1 * (vy2 - vy3) + c2 * (vy3 - vy1) + c3 * (vy1 - vy2)) / det;
        p.b = (c1 * (vx3 - vx2) + c2 * (vx1 - vx3) + c3 * (vx2 - vx1)) / det;
        p.c = (c1 * (vx2 * vy3 - vx3 * vy2) + c2 * (vx3 * vy1 - vx1 * vy3) + c3 * (vx1 * vy2 - vx2 * vy1)) / det;
        p.step = Round64(p.a * unit);
        return p;
    };
    const std::array<TPlane, 3> planes = {plane(cols[0].red, cols[1].red, cols[2].red),
                                          plane(cols[0].green, cols[1].green, cols[2].green),
                                          plane(cols[0].blue, cols[1].blue, cols[2].blue)};
    const auto byte = [](std::int64_t acc) {
        // Rounding, or a steep plane on a thin triangle, can carry the sum past either end;
        // without the limits it would spill into the neighbouring channel.
        const std::int64_t v = acc >> 16;
        return static_cast<IntColor>(v < 0 ? 0 : (v > 255 ? 255 : v));
    };
    const auto ident = static_cast<std::uint16_t>(id);
    ScanTriangle({vx1, vy1, z1}, {vx2, vy2, z2}, {vx3, vy3, z3},
                 [&](int y, int begx, int lastx, double z, double dz) {
                     std::array<std::int64_t, 3> acc{};
                     // The sums start afresh from the plane in each row, so the rounding of step
                     // cannot build up from row to row.
                     for (std::size_t k = 0; k < 3; ++k)
                         acc[k] = Round64((planes[k].a * begx + planes[k].b * y + planes[k].c) * unit);
                     const TRowRef<IntColor> pixels = Rows[y];
                     const TRowRef<float> depths = zBuffering ? Depth[y] : TRowRef<float>();
                     for (int x = begx; x <= lastx; ++x, z += dz) {
                         const IntColor pix = (byte(acc[0]) << 16) | (byte(acc[1]) << 8) | byte(acc[2]);
                         // Stepped before the depth test, so that a hidden pixel, which leaves the
                         // loop body early, does not shift the colours of those after it.
                         for (std::size_t k = 0; k < 3; ++k) acc[k] += planes[k].step;
                         if (depths) {
                             float& d = depths[x];
                             if (!(z < d)) continue;
                             if (transp) {
                                 pixels[x] = MixIntColors05(pix, pixels[x]);
                                 continue;
                             }
                             d = ToDepth(z);
                         }
                         pixels[x] = pix;
                     }
                     HorLineDrawn(y, begx, lastx, ident);
                 });
    usingsectors = savedsectors;
}

}  // namespace qm
