// Exact tests whether a figure would draw anything through the depth buffer.
#include "render/zbuffer_u_hidden.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "foundation/simplefuncs.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_rasterclip.h"
#include "render/framebands.h"
#include "render/zbuffer_u.h"

namespace qm {

TDepthsBelow::TDepthsBelow(double zmin)
    : below_(0.0f), never_(!(zmin == zmin)), rowlo_(CurrentBandRows().lo), rowhi_(CurrentBandRows().hi) {
    if (never_) return;
    // For a float d: d < zmin exactly when d < the smallest float not below zmin. The
    // conversion rounds to nearest; when that went down, the next float up is taken
    // (through its bits: one step of the magnitude, up for positive numbers and down
    // for negative ones, the smallest denormal after zero; a rounded-down zmin is no
    // infinity). Whether it went down is as good as random, so the choice is made
    // without a branch.
    const float f = static_cast<float>(zmin);
    const auto bits = std::bit_cast<std::uint32_t>(f);
    const std::uint32_t up = f > 0.0f ? bits + 1 : (f < 0.0f ? bits - 1 : 1u);
    const std::uint32_t down = static_cast<double>(f) < zmin ? ~0u : 0u;
    const float g = std::bit_cast<float>((bits & ~down) | (up & down));
    below_ = g;
}

bool TDepthsBelow::Row(int y, int begx, int lastx) const {
    if (never_) return false;
    // Rows outside the window (or outside the band this thread draws) are none of its.
    if (y < rowlo_ || y > rowhi_) return true;
    begx = std::max(begx, Scenebegx);
    lastx = std::min(lastx, Scenelastx);
    if (lastx < begx) return true;
    const float* p = Depth.Ptr(begx, y);
    const float* const end = p + (lastx - begx + 1);
#if defined(__SSE2__)
    // Four at a time: a NaN compares false and so keeps the row from counting.
    const __m128 limit = _mm_set1_ps(below_);
    for (; end - p >= 4; p += 4)
        if (_mm_movemask_ps(_mm_cmplt_ps(_mm_loadu_ps(p), limit)) != 0xF) return false;
#endif
    for (; p < end; ++p)
        if (!(*p < below_)) return false;
    return true;
}

double NearestDepth(double z, double zr) {
    const double r = std::fabs(zr);
    // The margin is far above the rounding of the depth formulas and far below any gap
    // between figures that matters.
    return z - r - 1e-7 * (1.0 + std::fabs(z) + r);
}

namespace {

// A real pixel coordinate as an integer (truncated), limited far beyond any window.
int PixelIn(double v) {
    constexpr double lim = 1e9;
    return static_cast<int>(v < -lim ? -lim : (v > lim ? lim : v));
}

// True when hidden(y) holds for every row first..last. A figure in sight is mostly
// found so in its middle rows (its first and last rows are the likeliest to lie behind
// a neighbour), so those are asked first: the middle row, then the rows above it, then
// those below. Every row is asked when all are hidden, whatever the order.
template <class Hidden>
bool RowsHidden(int first, int last, const Hidden& hidden) {
    const int mid = first + (last - first) / 2;
    for (int y = mid; y <= last; ++y)
        if (!hidden(y)) return false;
    for (int y = mid - 1; y >= first; --y)
        if (!hidden(y)) return false;
    return true;
}

}  // namespace

bool CapsuleHidden(double x1, double y1, double x2, double y2, double reach, double zmin) {
    const TDepthsBelow below(zmin);
    if (!(reach >= 0.0)) return false;
    constexpr double lim = 1e9;
    const double ylo = std::min(y1, y2) - reach;
    const double yhi = std::max(y1, y2) + reach;
    if (!(ylo > -lim && yhi < lim && std::fabs(x1) < lim && std::fabs(x2) < lim)) return false;
    const int first = std::max(static_cast<int>(std::floor(ylo)), BandRowLo());
    const int last = std::min(static_cast<int>(std::ceil(yhi)), BandRowHi());
    const double dy = y2 - y1;
    const double dx = x2 - x1;
    const bool level = !(std::fabs(dy) > 1e-9);
    const double inv = level ? 0.0 : 1.0 / dy;
    // A point of the capsule on row y lies within reach of a segment point whose y is
    // within reach of the row, and horizontally within reach of it: the row's columns
    // lie within reach of the segment's x over those points. The range is widened by a
    // pixel on either side, which covers the rounding of the products below many times
    // over (the test only has to be generous).
    const double r = reach + 0.01;
    const auto rowhidden = [&](int y) {
        double t0 = 0.0;
        double t1 = 1.0;
        if (!level) {
            double a = (y - r - y1) * inv;
            double b = (y + r - y1) * inv;
            if (a > b) std::swap(a, b);
            t0 = std::max(a, 0.0);
            t1 = std::min(b, 1.0);
            if (t0 > t1) return true;
        } else if (std::fabs(y - y1) > r) {
            return true;
        }
        const double xa = x1 + t0 * dx;
        const double xb = x1 + t1 * dx;
        const int begx = PixelIn(std::min(xa, xb) - r) - 1;
        const int lastx = PixelIn(std::max(xa, xb) + r) + 1;
        return below.Row(y, begx, lastx);
    };
    return RowsHidden(first, last, rowhidden);
}

bool SphereHidden(double vx, double vy, double z, double vr, double zr) {
    if (!(vr >= 1.0)) return false;
    const double vrall = vr + 0.5;
    const double vrall2 = vrall * vrall;
    if (!std::isfinite(vrall2)) return false;
    const TDepthsBelow below(NearestDepth(z, zr));
    const int begy = raster::FirstAbove(vy - vrall, BandRowLo(), BandRowHi());
    const int lasty = raster::LastNotAbove(vy + vrall, BandRowLo(), BandRowHi());
    return RowsHidden(begy, lasty, [&](int y) {
        const double dy = y - vy;
        const double ahalf = SafeSqrt(vrall2 - dy * dy);
        const int abeg = raster::FirstAbove(vx - ahalf, Scenebegx, Scenelastx);
        const int alast = raster::LastNotAbove(vx + ahalf, Scenebegx, Scenelastx);
        return abeg > alast || below.Row(y, abeg, alast);
    });
}

}  // namespace qm
