// The fast cylinder: a bundle of lines along the axis, each lit once by its own normal.
#include <cmath>
#include <limits>
#include <vector>

#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_bundlelights.h"
#include "render/bitmapfuncs32b3d_cylinders.h"
#include "render/bitmapfuncs32b3d_lights.h"
#include "render/bitmapfuncs32b3d_lines.h"
#include "render/bitmapfuncs32b3d_rasterclip.h"
#include "render/framebands.h"
#include "render/rastersimd.h"
#include "render/zbuffer_u.h"
#include "render/zbuffer_u_hidden.h"
#include "render/zbuffer_u_hidden512.h"

namespace qm {

using namespace raster;

namespace {

// The most lines one cylinder draws: a cylinder many times larger than the picture is
// drawn with lines spread further apart rather than with millions of them.
int MaxCylinderLines() {
    const int w = Scenelastx - Scenebegx + 1;
    const int h = Scenelasty - Scenebegy + 1;
    return 4 * (std::max(w, 0) + std::max(h, 0)) + 4096;
}

// What the outline and the lines both take from the axis in the picture, and the lines'
// spacing across it, worked out once before the hidden test: its reads of the depth rows
// leave time for these square roots and divisions, which a cylinder in sight would
// otherwise wait for at the start of its outline and again at the start of its lines.
struct TAxis {
    double len;      // the axis' length, sqrt(len2)
    double dx;       // its direction, (vx2 - vx1) / len and (vy2 - vy1) / len
    double dy;
    double step;     // the lines' spacing in t and the silhouette lines' t (DrawLineBundle)
    double v;
    double lastidx;  // the last inner line's index
};

// The axis of a cylinder whose ends lie at least a pixel apart (len2 >= 1, finite).
inline TAxis AxisOf(double ex, double ey, double len2, double vr1, double vr2, double kparrrad) {
    TAxis a{};
    a.len = std::sqrt(len2);
    a.dx = ex / a.len;
    a.dy = ey / a.len;
    if (vr1 < 0.51 && vr2 < 0.51) return a;  // one line: no spacing
    const double vmax = std::max(vr1, vr2);
    const double vmin = std::min(vr1, vr2);
    a.step = std::max(std::fabs(a.dx), std::fabs(a.dy)) / vmax;
    a.v = 1.0;
    if (kparrrad > 1e-10) {
        const double q = (1.0 - vmin / vmax) * kparrrad * vmax;
        a.v = SafeSqrt(len2 - q * q) / a.len;
    }
    // i runs from 1 while t = -v + i x step < v - step.
    a.lastidx = std::ceil((2.0 * a.v - a.step) / a.step) - 1.0;
    return a;
}

// Has the values in registers at this point of the code. The compiler would otherwise
// move work that only a cylinder in sight uses after the hidden test, where it no longer
// overlaps the test's reads.
inline void WorkedOutHere(const TAxis& a) {
#if defined(__GNUC__)
    asm volatile("" : : "x"(a.len), "x"(a.dx), "x"(a.dy), "x"(a.step), "x"(a.v), "x"(a.lastidx));
#else
    (void)a;
#endif
}

// The same for the outline's start (TOutlineStart).
inline void WorkedOutHere(const TOutlineStart& s) {
#if defined(__GNUC__)
    asm volatile("" : : "x"(s.x1), "x"(s.y1), "x"(s.x2), "x"(s.y2), "x"(s.r1), "x"(s.r2), "x"(s.a1), "x"(s.a2),
                 "x"(s.ra1), "x"(s.ra2), "x"(s.reach1), "x"(s.reach2));
#else
    (void)s;
#endif
}

// The lines of the cylinder (its outline already recorded). Inline in both forms of the
// set-up, so that the AVX-512 one takes the bundle's set-up as its own code too.
[[gnu::always_inline]] inline void DrawLineBundle(double vx1, double vy1, double vx2, double vy2, double vr1,
                                                  double vr2, double kparrrad, double z1, double z2, double zrad,
                                                  const tSurface& c1, const tSurface& c2, double kc1, double kmidc,
                                                  bool transp, bool alwaysinscene, const TAxis& axis);

// The steps of PutCountedFast3dCylinder after its first tests. Wide: in the AVX-512
// function below, with the hidden test's steps inline (hidden::CapsuleHiddenWide).
template <bool Wide>
[[gnu::always_inline]] inline void Fast3dCylinder(double vx1, double vy1, double vx2, double vy2, double vr1,
                                                  double vr2, double kparrrad, double z1, double z2, double zrad,
                                                  int id, const tSurface& c1, const tSurface& c2, double kc1,
                                                  double kmidc, bool transp, double ex, double ey, double len2) {
    const bool alwaysinscene =
        std::min(vx1 - vr1, vx2 - vr2) >= Scenebegx + 1 && std::max(vx1 + vr1, vx2 + vr2) <= Scenelastx - 1 &&
        std::min(vy1 - vr1, vy2 - vr2) >= Scenebegy + 1 && std::max(vy1 + vr1, vy2 + vr2) <= Scenelasty - 1;
    // Every row of the border box is asked for before the first is touched (see
    // PrefetchFigureRows): its depth rows before the hidden test below reads them, its
    // picture rows once the cylinder is found in sight. Nearly half the cylinders of a
    // crowded scene are not, and their picture rows would only have taken the memory's
    // time from the rows that are used. The picture rows are asked for after the outline
    // is recorded (it touches neither buffer): its steps then run while the depth rows'
    // misses are still in flight, instead of behind requests that wait for them.
    const double rmax = std::max(std::fabs(vr1), std::fabs(vr2)) + 2.0;
    const int begy = FirstAbove(std::min(vy1, vy2) - rmax, BandRowLo(), BandRowHi());
    const int lasty = LastNotAbove(std::max(vy1, vy2) + rmax, BandRowLo(), BandRowHi());
    const int x0 = FirstAbove(std::min(vx1, vx2) - rmax, Scenebegx, Scenelastx);
    const int x1 = LastNotAbove(std::max(vx1, vx2) + rmax, Scenebegx, Scenelastx);
    const bool prefetch = x0 <= x1 && lasty - begy < 64;
    if (prefetch && zBuffering) PrefetchFigureRows(Depth, Depth, false, begy, lasty, x0, x1);
    // Worked out while the hidden test below waits for its depth rows (see TAxis).
    // So is the outline's start: its widened ends, their ellipses' square roots and the
    // division before them would otherwise head the chain of steps the outline waits for.
    const TAxis axis = AxisOf(ex, ey, len2, vr1, vr2, kparrrad);
    WorkedOutHere(axis);
    const TOutlineStart outline = OutlineStartOf(vx1, vy1, vx2, vy2, vr1, vr2, kparrrad, true, axis.len, axis.dx, axis.dy);
    WorkedOutHere(outline);
    // Behind everything drawn where they would go, the lines paint nothing, and then
    // nothing is recorded either: the outline would put the cylinder's identity over the
    // figures in front of it (their edges, picking and label placement read it there)
    // and have the next frame erase an area the cylinder never drew. Every line pixel
    // lies within about 0.7 pixel of a line, and every line within the larger end radius
    // (times the foreshortening when that exceeds 1) of the axis; its depths are at least
    // the nearer end's depth less zrad.
    if (zBuffering) {
        const double reach = std::max(std::fabs(vr1), std::fabs(vr2)) * std::max(1.0, std::fabs(kparrrad)) + 1.5;
        const double zmin = NearestDepth(std::min(z1, z2), zrad);
        bool behind;
        if constexpr (Wide)
            behind = hidden::CapsuleHiddenWide(vx1, vy1, vx2, vy2, reach, zmin);
        else
            behind = CapsuleHidden(vx1, vy1, vx2, vy2, reach, zmin);
        if (behind) {
            BandFigureHidden({TDeferredRecord::TKind::CylinderOutline, static_cast<std::uint16_t>(id), 0,
                              {vx1, vy1, vx2, vy2, vr1, vr2, kparrrad}});
            return;
        }
        BandFigureDrawn();
    }
    // A cylinder that draws anything records its whole outline, once, before its lines.
    if constexpr (Wide)
        CylinderOutlineDrawnWide(outline, kparrrad, static_cast<std::uint16_t>(id), axis.dx, axis.dy);
    else
        CylinderOutlineDrawn(outline, kparrrad, static_cast<std::uint16_t>(id), axis.dx, axis.dy);
    if (prefetch) PrefetchFigureRows(Rows, Depth, false, begy, lasty, x0, x1);
    DrawLineBundle(vx1, vy1, vx2, vy2, vr1, vr2, kparrrad, z1, z2, zrad, c1, c2, kc1, kmidc, transp,
                   alwaysinscene, axis);
}

// PutCountedFast3dCylinder's first tests, then Fast3dCylinder.
template <bool Wide>
[[gnu::always_inline]] inline void Fast3dCylinderEntry(double vx1, double vy1, double vx2, double vy2, double vr1,
                                                       double vr2, double kparrrad, double z1, double z2,
                                                       double zrad, int id, const tSurface& c1, const tSurface& c2,
                                                       double kc1, double kmidc, bool transp) {
    if (!AllFinite12(vx1, vy1, vx2, vy2, vr1, vr2, kparrrad, z1, z2, zrad, kc1, kmidc)) return;
    const double ex = vx2 - vx1;
    const double ey = vy2 - vy1;
    const double len2 = ex * ex + ey * ey;
    if (len2 < 1.0 || !std::isfinite(len2)) return;
    Fast3dCylinder<Wide>(vx1, vy1, vx2, vy2, vr1, vr2, kparrrad, z1, z2, zrad, id, c1, c2, kc1, kmidc, transp, ex, ey,
                         len2);
}

// The cylinder as AVX-512 code where those forms are on: the hidden test's steps inline
// instead of three calls (around which every value the set-up keeps for the outline and
// the lines went to the stack and back), its scalar steps free to use the wider
// instruction set (the same operations, without contraction).
[[gnu::target("avx512f,avx512vl,avx512bw,avx512dq")]] void Fast3dCylinderWide(
    double vx1, double vy1, double vx2, double vy2, double vr1, double vr2, double kparrrad, double z1, double z2,
    double zrad, int id, const tSurface& c1, const tSurface& c2, double kc1, double kmidc, bool transp) {
    Fast3dCylinderEntry<true>(vx1, vy1, vx2, vy2, vr1, vr2, kparrrad, z1, z2, zrad, id, c1, c2, kc1, kmidc, transp);
}

// The cylinder in the other forms.
[[gnu::noinline]] void Fast3dCylinderOther(double vx1, double vy1, double vx2, double vy2, double vr1, double vr2,
                                           double kparrrad, double z1, double z2, double zrad, int id,
                                           const tSurface& c1, const tSurface& c2, double kc1, double kmidc,
                                           bool transp) {
    Fast3dCylinderEntry<false>(vx1, vy1, vx2, vy2, vr1, vr2, kparrrad, z1, z2, zrad, id, c1, c2, kc1, kmidc, transp);
}

}  // namespace

// Either form takes over with the arguments as they came, so that the call goes on as a
// jump (the set-up's own call of the AVX-512 form, after the first tests, had copied the
// arguments and saved the registers of a frame of its own).
void PutCountedFast3dCylinder(double vx1, double vy1, double vx2, double vy2, double vr1,
                              double vr2, double kparrrad, double z1, double z2, double zrad,
                              int id, const tSurface& c1, const tSurface& c2, double kc1,
                              double kmidc, bool transp) {
    if (raster::Avx512Enabled())
        return Fast3dCylinderWide(vx1, vy1, vx2, vy2, vr1, vr2, kparrrad, z1, z2, zrad, id, c1, c2, kc1, kmidc, transp);
    return Fast3dCylinderOther(vx1, vy1, vx2, vy2, vr1, vr2, kparrrad, z1, z2, zrad, id, c1, c2, kc1, kmidc, transp);
}

namespace {

[[gnu::always_inline]] inline void DrawLineBundle(double vx1, double vy1, double vx2, double vy2, double vr1,
                                                  double vr2, double kparrrad, double z1, double z2, double zrad,
                                                  const tSurface& c1, const tSurface& c2, double kc1, double kmidc,
                                                  bool transp, bool alwaysinscene, const TAxis& axis) {
    // The factor is read only with fog (its exponential is the costliest part of it).
    const double fogfactor = Fogging ? GetFogging((z1 + z2) * 0.5) : 1.0;

    // u runs from the bigger end to the smaller one (equal radii: end 2 is the bigger);
    // -(a / b) is (-a) / b to the bit.
    const bool firstrbigger = vr1 > vr2;
    const double ux = firstrbigger ? axis.dx : -axis.dx;
    const double uy = firstrbigger ? axis.dy : -axis.dy;
    const TVect pv{-uy, ux, 0.0};
    const TVect qv{kparrrad * ux, kparrrad * uy, -SafeSqrt(1.0 - kparrrad * kparrrad)};
    const bool secondsurf = kc1 < 1.0;

    // The lines' places across the cylinder are listed first, then lit together, then
    // drawn together in their order.
    thread_local std::vector<TBundleT> places;
    thread_local std::vector<TBundleLine> lines;
    std::vector<TBundleT>& ts = places;
    std::vector<TBundleLine>& bundle = lines;
    ts.clear();
    const auto drawline = [&ts](double t, bool onedge, bool edgeinleft) { ts.push_back({t, onedge, edgeinleft}); };
    const TBundleFrame frame{vx1, vy1, vx2, vy2, vr1, vr2, z1, z2, zrad, pv, qv, fogfactor, &c1, &c2, secondsurf};
    const auto draw = [&] {
        if (DrawBundleInLanes(frame, ts, kc1, kmidc, transp, alwaysinscene)) return;
        if (transp || !raster::Avx2Enabled()) {
            DrawBundlePlain(frame, ts, kc1, kmidc, transp, alwaysinscene);
            return;
        }
        LightBundleLines(frame, ts, bundle);
        PutComplexLines(bundle, kc1, kmidc, transp, alwaysinscene);
    };

    if (vr1 < 0.51 && vr2 < 0.51) {
        drawline(0.0, false, false);
        draw();
        return;
    }
    const double vmax = std::max(vr1, vr2);
    const double vmin = std::min(vr1, vr2);
    const double step = axis.step;
    const double v = axis.v;
    // The silhouette lines first, blending into what lies beside them.
    drawline(-v, true, !firstrbigger);
    drawline(v, true, firstrbigger);

    // The inner lines t = -v + i x step for i = 1, 2, ... while t < v - step; then
    // t = v - step. Only the lines that can reach the scene window are visited: the
    // offset of a line across the axis lies between t x vr1 and t x vr2.
    constexpr double unbounded = std::numeric_limits<double>::infinity();
    double tb = -unbounded;  // the lines outside tb..ta cannot reach the window
    double ta = unbounded;
    if (!alwaysinscene) {
        double smin = 0.0, smax = 0.0;
        bool firstcorner = true;
        for (const double cx : {Scenebegx - 1.0, Scenelastx + 1.0})
            for (const double cy : {Scenebegy - 1.0, Scenelasty + 1.0}) {
                const double side = (cx - vx1) * pv.x + (cy - vy1) * pv.y;
                smin = firstcorner ? side : std::min(smin, side);
                smax = firstcorner ? side : std::max(smax, side);
                firstcorner = false;
            }
        const double vpos = std::max(vmin, 0.0);
        // Largest t whose nearer offset is within smax, smallest whose farther one
        // reaches smin; widened by one step against rounding.
        if (smax >= 0.0)
            ta = vpos > 0.0 ? smax / vpos + step : unbounded;
        else
            ta = smax / vmax + step;
        if (smin <= 0.0)
            tb = vpos > 0.0 ? smin / vpos - step : -unbounded;
        else
            tb = smin / vmax - step;
    }
    // An unbounded side (every side of a cylinder within the window) takes neither its
    // division nor its rounding: from -inf the first index is 1, to +inf the last is
    // lastidx, as std::max and std::min find them.
    const double lastidx = axis.lastidx;
    const double ibeg = tb == -unbounded ? 1.0 : std::max(1.0, std::ceil((tb + v) / step));
    const double iend = ta == unbounded ? lastidx : std::min(lastidx, std::floor((ta + v) / step));
    const double count = iend - ibeg + 1.0;
    const int maxlines = MaxCylinderLines();
    if (count > maxlines) {
        // Spread the lines of the visited range further apart.
        const double t0 = -v + ibeg * step;
        const double spread = count * step / maxlines;
        for (int n = 0; n < maxlines; ++n) drawline(t0 + n * spread, false, false);
        draw();
        return;
    }
    const int inner = count >= 1.0 ? static_cast<int>(count) : 0;
    for (int n = 0; n < inner; ++n) {
        const double t = -v + (ibeg + n) * step;
        if (!(t < v - step)) break;
        drawline(t, false, false);
    }
    const double tlast = v - step;
    if (tlast >= tb && tlast <= ta) drawline(tlast, false, false);
    draw();
}

}  // namespace

}  // namespace qm
