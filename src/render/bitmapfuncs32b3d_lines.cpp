// Lines and points.
#include <cmath>
#include <utility>

#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_lights.h"
#include "render/bitmapfuncs32b3d_lines.h"
#include "render/bitmapfuncs32b3d_linewalk.h"
#include "render/bitmapfuncs32b3d_rasterclip.h"
#include "render/framebands.h"
#include "render/zbuffer_u.h"

namespace qm {

using namespace raster;
using namespace linewalk;

namespace {

// Lays the line out; false when it has no steps to draw: an x-major line at most one
// pixel long, or one that is no number.
bool SetUpWalk(double vx1, double vy1, double z1, double vx2, double vy2, double z2, TBandRows rows,
               TLineWalk& w) {
    // The window read once (stores into w could otherwise make the compiler read it
    // again); rows: the rows this thread draws.
    const int begx = Scenebegx, lastx = Scenelastx, begy = Scenebegy, lasty = Scenelasty;
    const int rowlo = rows.lo, rowhi = rows.hi;
    const double dx = vx2 - vx1;
    const double dy = vy2 - vy1;
    // Ties go to x, so a line whose two ends coincide counts as x-major and is refused by the
    // length test below, before any division by its span.
    w.xmajor = std::fabs(dy) <= std::fabs(dx);
    if (w.xmajor && std::fabs(dx) <= 1.0) return false;
    // major1 and major2 keep the caller's order of ends, while the copies below are sorted.
    // ColourFactor relies on that: with major1 = 10 and major2 = 4 its length is -6, so the factor
    // of end 1 rises by 1/6 per step as the walk climbs towards end 1.
    w.major1 = w.xmajor ? vx1 : vy1;
    w.major2 = w.xmajor ? vx2 : vy2;
    double ma = w.major1, na = w.xmajor ? vy1 : vx1, za = z1;
    double mb = w.major2, nb = w.xmajor ? vy2 : vx2, zb = z2;
    // The walk only counts upward, so the ends are put in rising major order; minor coordinate and
    // depth must be swapped with them or the slopes would change sign.
    if (ma > mb) {
        std::swap(ma, mb);
        std::swap(na, nb);
        std::swap(za, zb);
    }
    const double span = mb - ma;
    // Written as a negated comparison so that a span that is NaN is refused as well.
    if (!(span > 0.0)) return false;
    w.slope = (nb - na) / span;
    w.dstep = (zb - za) / span;
    const bool xmajor = w.xmajor;
    const int majorlo = xmajor ? begx : begy;
    const int majorhi = xmajor ? lastx : lasty;
    // The band limits rows only. For an x-major line the rows are the minor coordinate, so the
    // band narrows the minor range; for a y-major line they are the steps, which drawfirst and
    // drawlast narrow below.
    w.minorlo = xmajor ? rowlo : begx;
    w.minorhi = xmajor ? rowhi : lastx;
    const int first = FirstAbove(ma, majorlo, majorhi);
    const int last = LastNotAbove(mb, majorlo, majorhi);
    if (first > last) return false;
    // first is not moved up to the band: every band starts the walk at the same step and so
    // reaches the same rounded values in a given row, whichever thread draws it.
    w.first = first;
    w.last = last;
    w.drawfirst = xmajor ? first : std::max(first, rowlo);
    w.drawlast = xmajor ? last : std::min(last, rowhi);
    if (w.drawfirst > w.drawlast) return false;
    // The first step lies on a whole pixel, not on the end itself, so minor coordinate and depth
    // are moved on by the gap. With ma = 2.3, first = 3, na = 5 and slope 0.5, along is 0.7 and
    // minorfirst 5.35.
    const double along = w.first - ma;
    w.minorfirst = na + along * w.slope;
    w.acc = Round64(w.minorfirst * 65536.0) + FixedStartOffset;
    w.step = Round64(w.slope * 65536.0);
    w.depth = za + along * w.dstep;
    // The slope needs no test of its own: if it is not finite, minorfirst is not finite either.
    // After a false result w may be partly filled and must not be walked.
    return std::isfinite(w.minorfirst) && std::isfinite(w.depth) && std::isfinite(w.dstep);
}

// A shadow-space point carried in 16.16 fixed point.
struct TShadowWalk {
    std::int64_t x = 0, y = 0, z = 0;
    std::int64_t dx = 0, dy = 0, dz = 0;

    // A point outside the shadow map, or any point while there is no map, counts as lit. The
    // comparison is strict, so equal depth is lit too.
    bool InShadow() const {
        const std::int64_t cx = FixedInt(x);
        const std::int64_t cy = FixedInt(y);
        if (!Shadows || cx < 0 || cx >= ShadowMapSize || cy < 0 || cy >= ShadowMapSize) return false;
        return (*Shadows)[static_cast<std::size_t>(cy)][static_cast<std::size_t>(cx)] < FixedInt(z);
    }
    // Has to run once per step of the line, also for steps that draw nothing, or the shadow point
    // falls behind the pixel.
    void Advance() {
        x += dx;
        y += dy;
        z += dz;
    }
};

TShadowWalk StartShadowWalk(const TLineWalk& w) {
    // Back-projected with the first pixel's depth, which also serves for the steps.
    const double d = w.depth;
    const double px = w.xmajor ? w.first : w.minorfirst;
    const double py = w.xmajor ? w.minorfirst : w.first;
    const TVect sp = ShadPos((px - xsred) * d / kamzx, (py - ysred) * d / kamzy, d);
    // The displacement for one major step: one pixel along the major axis and slope pixels along
    // the other, each scaled back by the held depth. Holding the depth is what makes this step
    // constant.
    const TVect st = w.xmajor ? ShadAdd(d / kamzx, w.slope * d / kamzy, w.dstep)
                              : ShadAdd(w.slope * d / kamzx, d / kamzy, w.dstep);
    TShadowWalk s;
    // The start offset goes into the positions only; in the steps it would add up along the line.
    s.x = Round64(sp.x * 65536.0) + FixedStartOffset;
    s.y = Round64(sp.y * 65536.0) + FixedStartOffset;
    s.z = Round64(sp.z * 65536.0) + FixedStartOffset;
    s.dx = Round64(st.x * 65536.0);
    s.dy = Round64(st.y * 65536.0);
    s.dz = Round64(st.z * 65536.0);
    return s;
}

// One point (PutCountedPoint), inlined into the lines.
inline void PointAt(double vx, double vy, double z, IntColor col, IntColor shcol, TBandRows rows) {
    if (!AllFinite({vx, vy, z})) return;
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    const double rx = RoundHalfEven(vx);
    const double ry = RoundHalfEven(vy);
    // The callers keep their points inside the window; this only guards the buffers (and
    // keeps to the rows of this thread's band).
    if (!(rx >= Scenebegx && rx <= Scenelastx && ry >= rows.lo && ry <= rows.hi)) return;
    // Converted only after the range test on the doubles, so the value is known to fit an int.
    const int x = static_cast<int>(rx);
    const int y = static_cast<int>(ry);
    if (zBuffering) {
        float& d = Depth[y][x];
        // Equal depth still draws here, whereas the line walk demands a smaller one.
        if (z > d) return;
        d = ToDepth(z);
    }
    if (ShadowBuffering &&
        PointInShadow(ShadPos((vx - xsred) * z / kamzx, (vy - ysred) * z / kamzy, z)))
        col = shcol;
    Rows[y][x] = col;
}

}  // namespace

void PutCountedPoint(double vx, double vy, double z, IntColor col, IntColor shcol) {
    PointAt(vx, vy, z, col, shcol, CurrentBandRows());
}

void PutCountedLine(double vx1, double vy1, double z1, double vx2, double vy2, double z2,
                    IntColor col) {
    if (!AllFinite({vx1, vy1, z1, vx2, vy2, z2})) return;
    const TBandRows rows = CurrentBandRows();
    // A one-colour line knows no shadow: its ends keep their colour in shadow too.
    PointAt(vx1, vy1, z1, col, col, rows);
    // Both ends are drawn before the layout is tried, so a line too short to walk still leaves its
    // points: from x = 3.2 to 3.9 on one row, pixels 3 and 4.
    PointAt(vx2, vy2, z2, col, col, rows);
    TLineWalk w;
    if (!SetUpWalk(vx1, vy1, z1, vx2, vy2, z2, rows, w)) return;
    WalkOneColour(w, col);
}

void PutSoftedLine(double vx1, double vy1, double z1, double vx2, double vy2, double z2,
                   IntColor col1, IntColor col2) {
    if (!AllFinite({vx1, vy1, z1, vx2, vy2, z2})) return;
    const TBandRows rows = CurrentBandRows();
    PointAt(vx1, vy1, z1, col1, col1, rows);
    PointAt(vx2, vy2, z2, col2, col2, rows);
    TLineWalk w;
    if (!SetUpWalk(vx1, vy1, z1, vx2, vy2, z2, rows, w)) return;
    double k = 0.0;
    double kstep = 0.0;
    // k is the share of col1, 1 at end 1 and 0 at end 2. For an x-major line from 10 to 20 whose
    // first step is column 12, k starts at 0.8 and changes by -0.1 per step.
    ColourFactor(w, k, kstep);
    WalkGradient(w, col1, col2, k, kstep);
}

void PutAnyCountedLine(double vx1, double vy1, double z1, double vx2, double vy2, double z2,
                       IntColor col1, IntColor col2, IntColor shcol1, IntColor shcol2,
                       bool /*transp*/, bool onedge, bool edgeinleft) {
    if (!AllFinite({vx1, vy1, z1, vx2, vy2, z2})) return;
    const TBandRows rows = CurrentBandRows();
    if (!onedge) {
        PointAt(vx1, vy1, z1, col1, shcol1, rows);
        PointAt(vx2, vy2, z2, col2, shcol2, rows);
    }
    TLineWalk w;
    if (!SetUpWalk(vx1, vy1, z1, vx2, vy2, z2, rows, w)) return;
    // Which side of the line the blended fraction belongs to.
    const bool edgeup = EdgeUp(w.xmajor, vx1, vy1, vx2, vy2, edgeinleft);
    double k = 0.0;
    double kstep = 0.0;
    ColourFactor(w, k, kstep);
    // Equal end colours skip the mixing, so such a line gets exactly its colour at every pixel.
    const bool gradient = col1 != col2;
    const bool shgradient = shcol1 != shcol2;
    const bool shadows = ShadowBuffering;
    TShadowWalk sw;
    if (shadows) sw = StartShadowWalk(w);

    const auto colour = [&](bool insh, double kk) {
        if (insh) return shgradient ? MixBytes(shcol1, shcol2, kk) : shcol1;
        return gradient ? MixBytes(col1, col2, kk) : col1;
    };
    if (onedge) {
        // A silhouette: each pixel blends with the one beside it by the fraction of the
        // minor coordinate (or its complement), exactly in integers (MixBytesFixed).
        Walk<false>(w, [&](IntColor* px, std::int64_t acc) {
            if (px) {
                const IntColor c = colour(shadows && sw.InShadow(), k);
                // The low 16 bits are the fraction of the minor coordinate: for an acc standing
                // for 5.25, f is 16384 and its complement 49151.
                const auto f = static_cast<std::uint32_t>(acc & 0xFFFF);
                *px = MixBytesFixed(c, *px, edgeup ? f : 65535u - f);
            }
            // Outside the test of px on purpose: hidden and clipped steps must move the colour
            // factor and the shadow point too.
            k += kstep;
            if (shadows) sw.Advance();
        });
    } else {
        Walk<false>(w, [&](IntColor* px, std::int64_t) {
            // The shadow map is looked up only for pixels that are really drawn.
            if (px) *px = colour(shadows && sw.InShadow(), k);
            k += kstep;
            if (shadows) sw.Advance();
        });
    }
}

// Finds the visible part as a range of fractions along the line, one range per axis, and
// intersects them. When it returns false, none of the arguments has been changed.
bool CutLineToScene(double& x1, double& y1, double& z1, double& x2, double& y2, double& z2,
                    double& kcut1, double& kcut2) {
    if (!AllFinite({x1, y1, z1, x2, y2, z2})) return false;
    const double xmin = Scenebegx + 0.1;
    const double xmax = Scenelastx - 0.1;
    const double ymin = Scenebegy + 0.1;
    const double ymax = Scenelasty - 0.1;
    if (std::max(x1, x2) < xmin || std::min(x1, x2) > xmax || std::max(y1, y2) < ymin ||
        std::min(y1, y2) > ymax)
        return false;
    const auto inside = [&](double x, double y) {
        return x > xmin && x < xmax && y > ymin && y < ymax;
    };
    // Ends strictly inside are left untouched, so no rounding creeps into lines that need no
    // clipping.
    if (inside(x1, y1) && inside(x2, y2)) {
        kcut1 = 0.0;
        kcut2 = 1.0;
        return true;
    }
    // Entry and exit fractions along one axis, measured from end 1.
    const auto axis = [](double a1, double a2, double lo, double hi, double& entry, double& exit) {
        const double amin = std::min(a1, a2);
        const double amax = std::max(a1, a2);
        const double len = amax - amin;
        entry = 0.0;
        exit = 1.0;
        // With no extent along this axis the range stays 0 to 1; the rejection above has already
        // made sure that the constant coordinate lies within the limits.
        if (len > 0.0) {
            if (amin < lo) entry = (lo - amin) / len;
            if (amax > hi) exit = (hi - amin) / len;
        }
        // The fractions were measured from the smaller coordinate; for a falling line they are
        // mirrored to count from end 1. With lo = 0.1, running from 10.1 to -9.9 gives 0.5 to 1 at
        // first, then 0 to 0.5.
        if (a2 < a1) {
            const double e = 1.0 - exit;
            exit = 1.0 - entry;
            entry = e;
        }
    };
    double ex1 = 0.0, ex2 = 1.0, ey1 = 0.0, ey2 = 1.0;
    axis(x1, x2, xmin, xmax, ex1, ex2);
    axis(y1, y2, ymin, ymax, ey1, ey2);
    const double k1 = std::max(ex1, ey1);
    const double k2 = std::min(ex2, ey2);
    // The line is visible from the later entry to the earlier exit. If these meet or cross, it
    // passes a corner outside or merely touches it.
    if (k2 <= k1) return false;
    // SplitComplexLine uses these to carry its colour boundary over to the shortened line: a
    // boundary at 0.5 with cuts at 0.2 and 0.7 moves to 0.3 / 0.5 = 0.6.
    kcut1 = k1;
    kcut2 = k2;
    const auto cut = [k1, k2](double& a1, double& a2) {
        const double d = a2 - a1;
        if (std::fabs(d) <= 1e-10) return;
        // Both new ends are computed from the old first end, so it is saved before being
        // overwritten.
        const double a = a1;
        a1 = a + k1 * d;
        a2 = a + k2 * d;
    };
    cut(x1, x2);
    cut(y1, y2);
    if (zBuffering || ShadowBuffering) cut(z1, z2);
    return true;
}

void PutLine(double vx1, double vy1, double z1, double vx2, double vy2, double z2, IntColor col,
             IntColor shcol, bool transp, bool onedge, bool edgeinleft, bool alwaysinscene) {
    if (!alwaysinscene) {
        double kcut1 = 0.0;
        double kcut2 = 1.0;
        if (!CutLineToScene(vx1, vy1, z1, vx2, vy2, z2, kcut1, kcut2)) return;
    }
    // The one-colour path takes no shadow colour and does no blending, so shadows and silhouettes
    // need the general one.
    if (ShadowBuffering || transp || onedge)
        PutAnyCountedLine(vx1, vy1, z1, vx2, vy2, z2, col, col, shcol, shcol, transp, onedge, edgeinleft);
    else
        PutCountedLine(vx1, vy1, z1, vx2, vy2, z2, col);
}

void PutComplexLine(double vx1, double vy1, double z1, double vx2, double vy2, double z2,
                    IntColor col1, IntColor col2, IntColor shcol1, IntColor shcol2, double kcol1,
                    double kmidcol, bool transp, bool onedge, bool edgeinleft, bool alwaysinscene) {
    // The first colour covers the whole line, so col2, shcol2 and kmidcol are not used;
    // SplitComplexLine expects kcol1 below 1.
    if (kcol1 >= 1.0) {
        PutLine(vx1, vy1, z1, vx2, vy2, z2, col1, shcol1, transp, onedge, edgeinleft, alwaysinscene);
        return;
    }
    const bool general = ShadowBuffering || transp || onedge;
    // The pieces arrive already clipped, so they go straight to the drawing functions without
    // passing through PutLine again.
    SplitComplexLine(vx1, vy1, z1, vx2, vy2, z2, col1, col2, shcol1, shcol2, kcol1, kmidcol, alwaysinscene,
                     [&](double x1, double y1, double za, double x2, double y2, double zb, IntColor c1, IntColor c2,
                         IntColor sh1, IntColor sh2, bool gradient) {
                         if (general)
                             PutAnyCountedLine(x1, y1, za, x2, y2, zb, c1, c2, sh1, sh2, transp, onedge, edgeinleft);
                         else if (gradient)
                             PutSoftedLine(x1, y1, za, x2, y2, zb, c1, c2);
                         else
                             PutCountedLine(x1, y1, za, x2, y2, zb, c1);
                     });
}

}  // namespace qm
