#pragma once
// The lines of a fast cylinder's bundle placed and lit (bitmapfuncs32b3d_fastcylinders.cpp
// lists them, bitmapfuncs32b3d_linebundle.cpp draws them).
#include <vector>

#include "foundation/geometry.h"
#include "render/bitmapfuncs32b3d_lines.h"
#include "render/declarationsforbitmap.h"

namespace qm {

// What every line of one cylinder shares: its axis's ends, radii and depths, the two
// directions across it (pv in the picture, qv towards the viewer), its fog factor and
// its surfaces (c2 only with secondsurf).
struct TBundleFrame {
    double vx1, vy1, vx2, vy2, vr1, vr2, z1, z2, zrad;
    TVect pv, qv;
    double fogfactor;
    const tSurface* c1;
    const tSurface* c2;
    bool secondsurf;
};

// One line's place across the cylinder: its normal is t pv + sqrt(1 - t^2) qv.
struct TBundleT {
    double t;
    bool onedge, edgeinleft;
};

// The lines at ts: ends moved out along each line's normal and colours lit by it (with
// shadows, the colour in shadow too), into out (emptied first). The lines are placed
// and lit four at a time in AVX2 lanes where the processor has them (eight at a time in
// AVX-512 lanes): the same values.
void LightBundleLines(const TBundleFrame& f, const std::vector<TBundleT>& ts, std::vector<TBundleLine>& out);

// Each line placed, lit and drawn by PutComplexLine in turn (the plain form: with
// transparency, or without AVX2).
void DrawBundlePlain(const TBundleFrame& f, const std::vector<TBundleT>& ts, double kcol1, double kmidcol,
                     bool transp, bool alwaysinscene);

// The usual bundle (opaque, two colours, wholly inside the window, the processor has
// AVX2; with or without shadows) placed, lit, split into the pieces of
// PutComplexLine(kcol1, kmidcol) and drawn, all in lanes: the same bits as
// LightBundleLines and PutComplexLines. False (nothing drawn) for any other bundle.
bool DrawBundleInLanes(const TBundleFrame& f, const std::vector<TBundleT>& ts, double kcol1, double kmidcol,
                       bool transp, bool alwaysinscene);

}  // namespace qm
