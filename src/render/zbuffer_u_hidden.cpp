// Exact tests whether a figure would draw anything through the depth buffer.
#include "render/zbuffer_u_hidden.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <limits>

#include <immintrin.h>

#include "foundation/simplefuncs.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_rasterclip.h"
#include "render/framebands.h"
#include "render/rastersimd.h"
#include "render/zbuffer_u.h"
#include "render/zbuffer_u_hidden512.h"

namespace qm {

using hidden::AllBelow16;
using hidden::CapsuleColumns8;
using hidden::CapsuleRowsHidden16;
using hidden::TCapsuleRows;

TDepthsBelow::TDepthsBelow(double zmin)
    : below_(0.0f),
      never_(!(zmin == zmin)),
      lanes_(raster::Avx512Enabled() ? 16 : (raster::Avx2Enabled() ? 8 : 4)),
      rowlo_(CurrentBandRows().lo),
      rowhi_(CurrentBandRows().hi) {
    if (never_) return;
    // For a float d: d < zmin exactly when d < the smallest float not below zmin.
    below_ = hidden::FloatBelowLimit(zmin);
}

namespace {

// Every float of p[0..n) smaller than limit (n > 0). A NaN compares false and so keeps
// the row from counting.
bool AllBelow4(const float* p, int n, float limit) {
    const float* const end = p + n;
#if defined(__SSE2__)
    // Four at a time.
    const __m128 lim = _mm_set1_ps(limit);
    for (; end - p >= 4; p += 4)
        if (_mm_movemask_ps(_mm_cmplt_ps(_mm_loadu_ps(p), lim)) != 0xF) return false;
#endif
    for (; p < end; ++p)
        if (!(*p < limit)) return false;
    return true;
}

// Eight at a time in AVX2 lanes, the last ones through a masked load.
[[gnu::target("avx2")]] bool AllBelow8(const float* p, int n, float limit) {
    const __m256 lim = _mm256_set1_ps(limit);
    for (; n >= 8; n -= 8, p += 8)
        if (_mm256_movemask_ps(_mm256_cmp_ps(_mm256_loadu_ps(p), lim, _CMP_LT_OQ)) != 0xFF) return false;
    if (n == 0) return true;
    const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const int want = (1 << n) - 1;
    return (_mm256_movemask_ps(_mm256_cmp_ps(_mm256_maskload_ps(p, mask), lim, _CMP_LT_OQ)) & want) == want;
}

}  // namespace

bool TDepthsBelow::Row(int y, int begx, int lastx) const {
    if (never_) return false;
    // Rows outside the window (or outside the band this thread draws) are none of its.
    if (y < rowlo_ || y > rowhi_) return true;
    begx = std::max(begx, Scenebegx);
    lastx = std::min(lastx, Scenelastx);
    if (lastx < begx) return true;
    return RowInside(y, begx, lastx);
}

bool TDepthsBelow::RowInside(int y, int begx, int lastx) const {
    const float* p = Depth.Ptr(begx, y);
    const int n = lastx - begx + 1;
    if (lanes_ == 16) return AllBelow16(p, n, below_);
    if (lanes_ == 8) return AllBelow8(p, n, below_);
    return AllBelow4(p, n, below_);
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

namespace {

// PixelIn in AVX2 lanes (PixelIn8 in AVX-512 ones).
[[gnu::target("avx2")]] inline __m128i PixelIn4(__m256d v) {
    const __m256d lim = _mm256_set1_pd(1e9);
    const __m256d nlim = _mm256_set1_pd(-1e9);
    v = _mm256_blendv_pd(_mm256_blendv_pd(v, lim, _mm256_cmp_pd(v, lim, _CMP_GT_OQ)), nlim,
                         _mm256_cmp_pd(v, nlim, _CMP_LT_OQ));
    return _mm256_cvttpd_epi32(v);
}

// CapsuleColumns8's rows' columns stored.
[[gnu::target("avx512f,avx512vl,avx512bw,avx512dq")]] void CapsuleRows8(const TCapsuleRows& c, int y, int* begx,
                                                                           int* lastx, unsigned& clear) {
    __m256i b, l;
    __mmask8 none;
    CapsuleColumns8(c, y, b, l, none);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(begx), b);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(lastx), l);
    clear = none;
}

// The same four rows at a time in AVX2 lanes.
[[gnu::target("avx2")]] void CapsuleRows4(const TCapsuleRows& c, int y, int* begx, int* lastx, unsigned& clear) {
    const __m256d yv = _mm256_add_pd(_mm256_set1_pd(y), _mm256_setr_pd(0.0, 1.0, 2.0, 3.0));
    const __m256d r = _mm256_set1_pd(c.r);
    const __m256d y1 = _mm256_set1_pd(c.y1);
    const __m256d zero = _mm256_setzero_pd();
    const __m256d one = _mm256_set1_pd(1.0);
    __m256d t0 = zero;
    __m256d t1 = one;
    __m256d none;
    if (!c.level) {
        const __m256d inv = _mm256_set1_pd(c.inv);
        const __m256d a = _mm256_mul_pd(_mm256_sub_pd(_mm256_sub_pd(yv, r), y1), inv);
        const __m256d b = _mm256_mul_pd(_mm256_sub_pd(_mm256_add_pd(yv, r), y1), inv);
        const __m256d swap = _mm256_cmp_pd(a, b, _CMP_GT_OQ);
        const __m256d lo = _mm256_blendv_pd(a, b, swap);
        const __m256d hi = _mm256_blendv_pd(b, a, swap);
        t0 = _mm256_blendv_pd(lo, zero, _mm256_cmp_pd(lo, zero, _CMP_LT_OQ));
        t1 = _mm256_blendv_pd(hi, one, _mm256_cmp_pd(one, hi, _CMP_LT_OQ));
        none = _mm256_cmp_pd(t0, t1, _CMP_GT_OQ);
    } else {
        const __m256d off = _mm256_sub_pd(yv, y1);
        const __m256d absoff = _mm256_and_pd(off, _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFFFFFFFFFFFFFFll)));
        none = _mm256_cmp_pd(absoff, r, _CMP_GT_OQ);
    }
    const __m256d x1 = _mm256_set1_pd(c.x1);
    const __m256d dx = _mm256_set1_pd(c.dx);
    const __m256d xa = _mm256_add_pd(x1, _mm256_mul_pd(t0, dx));
    const __m256d xb = _mm256_add_pd(x1, _mm256_mul_pd(t1, dx));
    const __m256d xlo = _mm256_blendv_pd(xa, xb, _mm256_cmp_pd(xb, xa, _CMP_LT_OQ));
    const __m256d xhi = _mm256_blendv_pd(xa, xb, _mm256_cmp_pd(xa, xb, _CMP_LT_OQ));
    const __m128i ones = _mm_set1_epi32(1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(begx), _mm_sub_epi32(PixelIn4(_mm256_sub_pd(xlo, r)), ones));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lastx), _mm_add_epi32(PixelIn4(_mm256_add_pd(xhi, r)), ones));
    clear = static_cast<unsigned>(_mm256_movemask_pd(none));
}

// The hidden test over the rows of a capsule (first..last) with their columns found in
// lanes, a group of rows at a time as RowsHidden asks for them (a capsule in sight is
// mostly found so in its first group). False when the lanes are not there.
bool CapsuleRowsHidden(const TCapsuleRows& c, const TDepthsBelow& below, int first, int last, bool& hidden) {
    if (below.Lanes() == 16 && !below.Never()) {
        hidden = CapsuleRowsHidden16(c, below.Limit(), first, last);
        return true;
    }
    // Rows of doubles: half as many lanes as the depth rows' floats.
    const int step = below.Lanes() == 16 ? 8 : (below.Lanes() == 8 ? 4 : 0);
    if (step == 0) return false;
    hidden = false;
    int begx[8];
    int lastx[8];
    unsigned clear = 0;
    const bool never = below.Never();
    // Row y of the group from y0.
    const auto rowhidden = [&](int y, int y0) {
        const int i = y - y0;
        if (((clear >> i) & 1u) != 0) return true;
        if (never) return false;
        if (y < below.RowLo() || y > below.RowHi()) return true;
        const int b = std::max(begx[i], Scenebegx);
        const int l = std::min(lastx[i], Scenelastx);
        return l < b || below.RowInside(y, b, l);
    };
    const auto group = [&](int y0) {
        if (step == 8)
            CapsuleRows8(c, y0, begx, lastx, clear);
        else
            CapsuleRows4(c, y0, begx, lastx, clear);
    };
    // RowsHidden's order: the middle row and those above it, then those below it.
    const int mid = first + (last - first) / 2;
    for (int y0 = mid; y0 <= last; y0 += step) {
        group(y0);
        const int end = std::min(last, y0 + step - 1);
        for (int y = y0; y <= end; ++y)
            if (!rowhidden(y, y0)) return true;
    }
    for (int yend = mid - 1; yend >= first; yend -= step) {
        const int y0 = yend - step + 1;
        group(y0);
        const int end = std::max(first, y0);
        for (int y = yend; y >= end; --y)
            if (!rowhidden(y, y0)) return true;
    }
    hidden = true;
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
    // Both within a billion: floor and ceil by the integer conversion (the same integers).
    const int first = std::max(raster::FloorOfInt(ylo), BandRowLo());
    const int last = std::min(-raster::FloorOfInt(-yhi), BandRowHi());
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
    bool hidden = false;
    if (CapsuleRowsHidden({x1, y1, dx, inv, r, level}, below, first, last, hidden)) return hidden;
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
