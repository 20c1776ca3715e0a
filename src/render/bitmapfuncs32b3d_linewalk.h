#pragma once
// What the line rasterisers share (bitmapfuncs32b3d_lines.cpp, and the bundle of a fast
// cylinder in bitmapfuncs32b3d_linebundle.cpp): a line laid out along its major axis,
// the walk over its steps, and the split of a two-coloured line into its pieces.
#include <cmath>
#include <cstdint>

#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_lights.h"
#include "render/bitmapfuncs32b3d_rasterclip.h"
#include "render/zbuffer_u.h"

namespace qm::linewalk {

// One line laid out along its major axis, limited to the scene window.
struct TLineWalk {
    bool xmajor = true;
    int first = 0;  // first and last major coordinate drawn
    int last = -1;
    int minorlo = 0;  // the window's range of the minor coordinate
    int minorhi = -1;
    // The major steps that may draw: all of them, or those of the rows of this thread's
    // band for a y-major line (the steps before them are still taken, for the values
    // that move along the line).
    int drawfirst = 0;
    int drawlast = -1;
    double minorfirst = 0.0;  // exact minor coordinate at the first step
    double slope = 0.0;       // minor change per major step
    std::int64_t acc = 0;     // minor coordinate, 16.16 fixed point
    std::int64_t step = 0;
    double depth = 0.0;  // depth at the first step
    double dstep = 0.0;
    double major1 = 0.0;  // major coordinate of end 1 and end 2
    double major2 = 0.0;
};

// The steps m..w.drawlast of a line (acc and depth at step m) in the picture rows and
// depth rows given, each passed to step: Checked tests the minor coordinate against the
// window's range and limits the depth to the float range (ToDepth); without, the caller
// has made sure neither is needed. The pixel's address is made only for a step that
// passes the depth test (most steps of a bond's lines lie inside its atoms).
template <bool XMajor, bool ZBuf, bool Checked, class Step>
[[gnu::always_inline]] inline void StepsTo(const TLineWalk& w, int m, std::int64_t& acc, double& depth, Step& step,
                                           const TRowsView<IntColor>& rows, const TRowsView<float>& depths) {
    using raster::FixedInt;
    const std::int64_t lo = w.minorlo;
    const std::int64_t hi = w.minorhi;
    for (; m <= w.drawlast; ++m, acc += w.step, depth += w.dstep) {
        IntColor* px = nullptr;
        const std::int64_t minor = FixedInt(acc);
        if (!Checked || (minor >= lo && minor <= hi)) {
            const int n = static_cast<int>(minor);
            if (ZBuf) {
                float* d = XMajor ? depths.Ptr(m, n) : depths.Ptr(n, m);
                if (depth < *d) {
                    *d = Checked ? raster::ToDepth(depth) : static_cast<float>(depth);
                    px = XMajor ? rows.Ptr(m, n) : rows.Ptr(n, m);
                }
            } else {
                px = XMajor ? rows.Ptr(m, n) : rows.Ptr(n, m);
            }
        }
        step(px, acc);
    }
}

// The same in the scene's picture and depth buffers.
template <bool XMajor, bool ZBuf, bool Checked, class Step>
[[gnu::always_inline]] inline void StepsTo(const TLineWalk& w, int m, std::int64_t& acc, double& depth, Step& step) {
    StepsTo<XMajor, ZBuf, Checked>(w, m, acc, depth, step, Rows.View(), ZBuf ? Depth.View() : TRowsView<float>());
}

// Walks the steps of a line, calling step(px, acc) once per step in order: px is the
// pixel drawn at that step (its depth already tested and stored), or null when the step
// lies outside the window or fails the depth test; acc is the step's minor coordinate
// (16.16). The row tables are copied into locals first (see TRowsView), and the
// direction and the depth switch are fixed per instantiation, so the loop carries no
// decisions of its own. Light steps (Light) take the loop without tests where the line
// allows (two forms of the loop); a heavy step (a shadow walk) keeps to one loop.
template <bool XMajor, bool ZBuf, bool Light, class Step>
void WalkSteps(TLineWalk& w, Step&& step) {
    using raster::FixedInt;
    std::int64_t acc = w.acc;
    double depth = w.depth;
    int m = w.first;
    // Steps of rows before this thread's band (y-major lines in bands): only taken.
    for (; m < w.drawfirst; ++m, acc += w.step, depth += w.dstep) step(static_cast<IntColor*>(nullptr), acc);
    // The minor coordinate moves by the same integer step every time: when it lies in the
    // window's range at the first and the last step, it does at every step. And depths
    // well within the float range need no limiting (ToDepth): the usual line takes the
    // loop without either test.
    const std::int64_t steps = w.drawlast - m + 1;
    bool checked = true;
    if (Light && steps > 0) {
        const std::int64_t minor0 = FixedInt(acc);
        const std::int64_t minor1 = FixedInt(acc + (steps - 1) * w.step);
        const bool inside = minor0 >= w.minorlo && minor0 <= w.minorhi && minor1 >= w.minorlo && minor1 <= w.minorhi;
        const bool small = !ZBuf || (std::fabs(depth) < 1e37 && std::fabs(w.dstep) * static_cast<double>(steps) < 1e37);
        checked = !(inside && small);
    }
    // (For a heavy step both calls name the checked loop: it is made once.)
    if (!Light || checked)
        StepsTo<XMajor, ZBuf, true>(w, m, acc, depth, step);
    else
        StepsTo<XMajor, ZBuf, !Light>(w, m, acc, depth, step);
    w.acc = acc;
    w.depth = depth;
}

// The steps of a line whose test for the loop without tests (as in WalkSteps, depth
// buffer on) was made beforehand and passed, with all steps drawable (first ==
// drawfirst): that loop at once, in the scene's rows as the caller has them.
template <class Step>
void WalkUntested(TLineWalk& w, Step&& step, const TRowsView<IntColor>& rows, const TRowsView<float>& depths) {
    std::int64_t acc = w.acc;
    double depth = w.depth;
    if (w.xmajor)
        StepsTo<true, true, false>(w, w.first, acc, depth, step, rows, depths);
    else
        StepsTo<false, true, false>(w, w.first, acc, depth, step, rows, depths);
    w.acc = acc;
    w.depth = depth;
}

// WalkSteps for the line's direction and the current depth switch.
template <bool Light = true, class Step>
void Walk(TLineWalk& w, Step&& step) {
    if (w.xmajor) {
        if (zBuffering)
            WalkSteps<true, true, Light>(w, step);
        else
            WalkSteps<true, false, Light>(w, step);
    } else {
        if (zBuffering)
            WalkSteps<false, true, Light>(w, step);
        else
            WalkSteps<false, false, Light>(w, step);
    }
}

// The colour factor of end 1 at the first step and its change per step.
inline void ColourFactor(const TLineWalk& w, double& k, double& kstep) {
    const double len = w.major2 - w.major1;
    k = 1.0 - (w.first - w.major1) / len;
    kstep = -1.0 / len;
}

// The walks of the lines without shadows: one colour; a gradient from col1 to col2 by
// the factor k of col1 (kstep per step); a silhouette, each pixel blended with the one
// it lies on by the fraction of the minor coordinate (edgeup) or its complement.
inline void WalkOneColour(TLineWalk& w, IntColor col) {
    Walk(w, [col](IntColor* px, std::int64_t) {
        if (px) *px = col;
    });
}

inline void WalkGradient(TLineWalk& w, IntColor col1, IntColor col2, double k, double kstep) {
    Walk(w, [&k, kstep, col1, col2](IntColor* px, std::int64_t) {
        if (px) *px = raster::MixBytes(col1, col2, k);
        k += kstep;
    });
}

// Whether a silhouette line's blended fraction lies above its minor coordinate.
inline bool EdgeUp(bool xmajor, double vx1, double vy1, double vx2, double vy2, bool edgeinleft) {
    if (xmajor) return vx2 > vx1 ? edgeinleft : !edgeinleft;
    return vy2 > vy1 ? !edgeinleft : edgeinleft;
}

// The pieces of a line whose part up to the fraction kcol1 has col1 and the rest col2,
// with a transition of width kmidcol between them (PutComplexLine, kcol1 < 1): piece(x1,
// y1, z1, x2, y2, z2, col1, col2, shcol1, shcol2, gradient) is called for each piece in
// order, gradient false for a piece of one colour (col1 == col2 there, and shcol1 ==
// shcol2). Unless alwaysinscene the line is clipped to the window first.
template <class Piece>
void SplitComplexLine(double vx1, double vy1, double z1, double vx2, double vy2, double z2, IntColor col1,
                      IntColor col2, IntColor shcol1, IntColor shcol2, double kcol1, double kmidcol,
                      bool alwaysinscene, Piece&& piece);

}  // namespace qm::linewalk

namespace qm {
bool CutLineToScene(double& x1, double& y1, double& z1, double& x2, double& y2, double& z2, double& kcut1,
                    double& kcut2);
}

namespace qm::linewalk {

template <class Piece>
void SplitComplexLine(double vx1, double vy1, double z1, double vx2, double vy2, double z2, IntColor col1,
                      IntColor col2, IntColor shcol1, IntColor shcol2, double kcol1, double kmidcol,
                      bool alwaysinscene, Piece&& piece) {
    using raster::Fraction01;
    bool first = true, second = true, third = true;
    double k1 = 0.0;
    double k2 = 0.0;
    if (alwaysinscene) {
        k1 = Fraction01(kcol1 - kmidcol / 2.0);
        k2 = Fraction01(kcol1 + kmidcol / 2.0);
    } else {
        double kcut1 = 0.0;
        double kcut2 = 1.0;
        if (!CutLineToScene(vx1, vy1, z1, vx2, vy2, z2, kcut1, kcut2)) return;
        const double len = Safe(kcut2 - kcut1);
        const double c = (kcol1 - kcut1) / len;
        const double w = kmidcol / len;
        k1 = c - w / 2.0;
        k2 = c + w / 2.0;
        const bool shadows = ShadowBuffering;
        if (k1 > 1.0) {
            // The whole visible part lies before the transition.
            second = third = false;
            k1 = 1.0;
        }
        if (k2 < 0.0) {
            first = second = false;
            k2 = 0.0;
        }
        // Where the transition crosses a clipped end, that end takes the colour the
        // transition has there (a transition of no width jumps to the far colour).
        if (k1 < 0.0) {
            first = false;
            const double f = Fraction01(w != 0.0 ? -k1 / w : 1.0);
            col1 = MixIntColors(col2, col1, f);
            if (shadows) shcol1 = MixIntColors(shcol2, shcol1, f);
            k1 = 0.0;
        }
        if (k2 > 1.0) {
            third = false;
            const double f = Fraction01(w != 0.0 ? (k2 - 1.0) / w : 1.0);
            col2 = MixIntColors(col1, col2, f);
            if (shadows) shcol2 = MixIntColors(shcol1, shcol2, f);
            k2 = 1.0;
        }
    }
    if (!raster::AllFinite({vx1, vy1, z1, vx2, vy2, z2, k1, k2})) return;
    const auto at = [&](double k, double& x, double& y, double& z) {
        x = vx1 + k * (vx2 - vx1);
        y = vy1 + k * (vy2 - vy1);
        z = z1 + k * (z2 - z1);
    };
    double ax = 0.0, ay = 0.0, az = 0.0, bx = 0.0, by = 0.0, bz = 0.0;
    at(k1, ax, ay, az);
    at(k2, bx, by, bz);
    if (first) piece(vx1, vy1, z1, ax, ay, az, col1, col1, shcol1, shcol1, false);
    if (second) piece(ax, ay, az, bx, by, bz, col1, col2, shcol1, shcol2, true);
    if (third) piece(bx, by, bz, vx2, vy2, z2, col2, col2, shcol2, shcol2, false);
}

}  // namespace qm::linewalk
