// The figure base, the shared drawing switches and the depth and shadow ranges.
#include "render/objects3dclasses_u.h"

#include <climits>
#include <cmath>
#include <numbers>

#include "render/bitmapfuncs32b3d_rasterclip.h"
#include "render/drawmol.h"
#include "render/objects3dclasses_u_internal.h"

namespace qm {

// Defines the switches and hook tables that figures and overlay objects share, the default
// behaviour of their two base classes, and small range and rounding helpers. A figure's projection
// leaves its depth borders in the object, and UpdateSceneBorders passes them to UpdateZBorders,
// which widens the range of the calling thread or the common one.
bool DrawToMetafile = false;
bool IsDrawingToMetafile = false;
bool DrawingExport = false;
bool PutingAutomove = false;
TPutingFigure* SelectedObject = nullptr;
TPen StandardPen;
std::uintptr_t parentwindow = 0;
std::function<void(void*)> UpdatePic;
bool DrawingZoom = false;
double DrawZoomKoef = 0.0;
bool FRecountObjectsSize = false;
double FObjectsSizeCoef = 0.0;
TPoint PixPerInch{96, 96};

TPlaneDrawHooks PlaneDrawHooks;
TStlHooks StlHooks;

// ---------------------------------------------------------------------------------
// T3dfigure

bool T3dfigure::PointInSelf(double /*vx*/, double /*vy*/, double& /*z*/) const { return false; }

void T3dfigure::DrawAddToSTL(TStlSurface& /*surf*/) const {}

bool T3dfigure::BandRows(int& /*lo*/, int& /*hi*/) const { return false; }

namespace detail {

void RowsAround(double ylo, double yhi, int& lo, int& hi) {
    constexpr double lim = 1e9;
    // Rows -2.5..7.2 become -3..8. The limits keep the conversion to int in range; NaN or reversed
    // bounds fail the test and give every row.
    if (ylo > -lim && yhi < lim && ylo <= yhi) {
        lo = static_cast<int>(std::floor(ylo));
        hi = static_cast<int>(std::ceil(yhi));
    } else {
        lo = INT_MIN;
        hi = INT_MAX;
    }
}

}  // namespace detail

void T3dfigure::ForgetProjection() {
    // Only results of the projection are reset; FAddZ, WithShadow and Overlapping keep their
    // values.
    CoordsCounted = false;
    Visible = false;
    OrigBorderRect = TRect{};
    borderbegz = 0.0;
    borderlastz = 0.0;
}

void T3dfigure::UpdateSceneBorders() const { UpdateZBorders(borderbegz, borderlastz); }

TPoint T3dfigure::CentPos() const {
    const TVPos mid = MidVPos();
    // Perspective can throw a middle far beyond the range of int; bounds of 2^30 leave headroom
    // for sums with the result.
    constexpr int lim = 1 << 30;
    return {raster::RoundIn(mid.vx, -lim, lim), raster::RoundIn(mid.vy, -lim, lim)};
}

// ---------------------------------------------------------------------------------
// TPutingFigure

void TPutingFigure::AddToPos(int /*x*/, int /*y*/, int /*dx*/, int /*dy*/) {}

bool TPutingFigure::TryToSelect(int /*x*/, int /*y*/) { return false; }

// ---------------------------------------------------------------------------------
// Ranges

thread_local constinit TShownBorders* ShownBordersTarget = nullptr;
thread_local constinit TShadowBorders* ShadowBordersTarget = nullptr;

void UpdateZBorders(double begz, double lastz) {
    // The target pointer is separate for each thread, so threads can collect ranges apart without
    // a lock. While it is null the common ShownBorders is written, which only one thread at a time
    // may do.
    TShownBorders& b = ShownBordersTarget != nullptr ? *ShownBordersTarget : ShownBorders;
    // A NaN depth fails both comparisons and leaves the range as it was.
    if (begz < b.begz) b.begz = begz;
    if (lastz > b.lastz) b.lastz = lastz;
}


// ---------------------------------------------------------------------------------
// STL

std::int32_t CylinderStlSegments(double rad, double trianglesize) {
    // Written as a negation so that NaN gives 0 as well.
    if (!(trianglesize > 0.0)) return 0;
    const double n = rad * 2.0 * std::numbers::pi / trianglesize;
    // Far more segments than any printer resolves would only exhaust memory.
    constexpr double maxsegments = 1e6;
    if (!(n >= 0.5)) return 0;
    // The cap comes before the conversion, which would be undefined for a value too large for the
    // integer type.
    if (n > maxsegments) return static_cast<std::int32_t>(maxsegments);
    // Radius 0.2 with triangle size 0.1 gives 12.57, so 13 segments. Halves go to the even number
    // in the default rounding mode, so exactly 0.5 still gives 0.
    return static_cast<std::int32_t>(std::nearbyint(n));
}

}  // namespace qm
