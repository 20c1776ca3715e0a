// Exact tests whether a figure would draw anything through the depth buffer.
#include "render/zbuffer_u_hidden.h"

#include <algorithm>
#include <bit>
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

namespace qm {

TDepthsBelow::TDepthsBelow(double zmin)
    : below_(0.0f),
      never_(!(zmin == zmin)),
      lanes_(raster::Avx512Enabled() ? 16 : (raster::Avx2Enabled() ? 8 : 4)),
      rowlo_(CurrentBandRows().lo),
      rowhi_(CurrentBandRows().hi) {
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

// Sixteen at a time in AVX-512 lanes, the last ones through a masked load.
[[gnu::target("avx512f,avx512vl,avx512bw,avx512dq")]] inline bool AllBelow16(const float* p, int n, float limit) {
    const __m512 lim = _mm512_set1_ps(limit);
    for (; n >= 16; n -= 16, p += 16)
        if (_mm512_cmp_ps_mask(_mm512_loadu_ps(p), lim, _CMP_LT_OQ) != 0xFFFF) return false;
    if (n == 0) return true;
    const auto want = static_cast<__mmask16>((1u << n) - 1);
    return _mm512_mask_cmp_ps_mask(want, _mm512_maskz_loadu_ps(want, p), lim, _CMP_LT_OQ) == want;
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

// The rows of a capsule's hidden test: row y's columns begx..lastx (cut to nothing
// where the row is clear of the capsule) as CapsuleHidden's plain steps find them.
struct TCapsuleRows {
    double x1, y1, dx, inv, r;
    bool level;
};

// PixelIn in lanes: limited to a billion either way, truncated.
[[gnu::target("avx512f,avx512vl,avx512bw,avx512dq")]] inline __m256i PixelIn8(__m512d v) {
    const __m512d lim = _mm512_set1_pd(1e9);
    const __m512d nlim = _mm512_set1_pd(-1e9);
    v = _mm512_mask_blend_pd(_mm512_cmp_pd_mask(v, nlim, _CMP_LT_OQ),
                             _mm512_mask_blend_pd(_mm512_cmp_pd_mask(v, lim, _CMP_GT_OQ), v, lim), nlim);
    return _mm512_maskz_cvttpd_epi32(0xFF, v);  // every lane (the unmasked form leaves its source undefined)
}

[[gnu::target("avx2")]] inline __m128i PixelIn4(__m256d v) {
    const __m256d lim = _mm256_set1_pd(1e9);
    const __m256d nlim = _mm256_set1_pd(-1e9);
    v = _mm256_blendv_pd(_mm256_blendv_pd(v, lim, _mm256_cmp_pd(v, lim, _CMP_GT_OQ)), nlim,
                         _mm256_cmp_pd(v, nlim, _CMP_LT_OQ));
    return _mm256_cvttpd_epi32(v);
}

// Rows from y, eight at a time in AVX-512 lanes: the plain steps' operations, the
// choices of std::min, std::max and std::swap as selects. clear: bit i set where row
// y + i is clear of the capsule.
[[gnu::target("avx512f,avx512vl,avx512bw,avx512dq")]] inline void CapsuleColumns8(const TCapsuleRows& c, int y,
                                                                                  __m256i& begx, __m256i& lastx,
                                                                                  __mmask8& clear) {
    const __m512d yv = _mm512_add_pd(_mm512_set1_pd(y), _mm512_setr_pd(0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0));
    const __m512d r = _mm512_set1_pd(c.r);
    const __m512d y1 = _mm512_set1_pd(c.y1);
    const __m512d zero = _mm512_setzero_pd();
    const __m512d one = _mm512_set1_pd(1.0);
    __m512d t0 = zero;
    __m512d t1 = one;
    __mmask8 none;
    if (!c.level) {
        const __m512d inv = _mm512_set1_pd(c.inv);
        const __m512d a = _mm512_mul_pd(_mm512_sub_pd(_mm512_sub_pd(yv, r), y1), inv);
        const __m512d b = _mm512_mul_pd(_mm512_sub_pd(_mm512_add_pd(yv, r), y1), inv);
        const __mmask8 swap = _mm512_cmp_pd_mask(a, b, _CMP_GT_OQ);
        const __m512d lo = _mm512_mask_blend_pd(swap, a, b);
        const __m512d hi = _mm512_mask_blend_pd(swap, b, a);
        t0 = _mm512_mask_blend_pd(_mm512_cmp_pd_mask(lo, zero, _CMP_LT_OQ), lo, zero);
        t1 = _mm512_mask_blend_pd(_mm512_cmp_pd_mask(one, hi, _CMP_LT_OQ), hi, one);
        none = _mm512_cmp_pd_mask(t0, t1, _CMP_GT_OQ);
    } else {
        const __m512d off = _mm512_sub_pd(yv, y1);
        const __m512d absoff = _mm512_castsi512_pd(
            _mm512_and_si512(_mm512_castpd_si512(off), _mm512_set1_epi64(0x7FFFFFFFFFFFFFFFll)));
        none = _mm512_cmp_pd_mask(absoff, r, _CMP_GT_OQ);
    }
    const __m512d x1 = _mm512_set1_pd(c.x1);
    const __m512d dx = _mm512_set1_pd(c.dx);
    const __m512d xa = _mm512_add_pd(x1, _mm512_mul_pd(t0, dx));
    const __m512d xb = _mm512_add_pd(x1, _mm512_mul_pd(t1, dx));
    const __m512d xlo = _mm512_mask_blend_pd(_mm512_cmp_pd_mask(xb, xa, _CMP_LT_OQ), xa, xb);
    const __m512d xhi = _mm512_mask_blend_pd(_mm512_cmp_pd_mask(xa, xb, _CMP_LT_OQ), xa, xb);
    const __m256i ones = _mm256_set1_epi32(1);
    begx = _mm256_sub_epi32(PixelIn8(_mm512_sub_pd(xlo, r)), ones);
    lastx = _mm256_add_epi32(PixelIn8(_mm512_add_pd(xhi, r)), ones);
    clear = none;
}

// The same rows' columns stored.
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

// The spans the test of a group of eight rows reads, found for all eight at once: row i's
// columns begx[i] .. begx[i] + count[i] - 1, cut to the scene window's columns scenebegx
// .. scenelastx; bit i of skip set where the row reads nothing (clear of the capsule or
// cut to nothing) and so counts as hidden. (The rows the test visits lie within the rows
// this thread draws: CapsuleHidden cuts them.)
struct TCapsuleSpans {
    int begx[8];
    int count[8];
    unsigned skip;
};

[[gnu::target("avx512f,avx512vl,avx512bw,avx512dq")]] inline void CapsuleSpans8(const TCapsuleRows& c, int y,
                                                                                int scenebegx, int scenelastx,
                                                                                TCapsuleSpans& s) {
    __m256i begx, lastx;
    __mmask8 clear;
    CapsuleColumns8(c, y, begx, lastx, clear);
    const __m256i b = _mm256_max_epi32(begx, _mm256_set1_epi32(scenebegx));
    const __m256i l = _mm256_min_epi32(lastx, _mm256_set1_epi32(scenelastx));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(s.begx), b);
    const __m256i count = _mm256_add_epi32(_mm256_sub_epi32(l, b), _mm256_set1_epi32(1));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(s.count), count);
    s.skip = static_cast<unsigned>(clear | _mm256_cmpgt_epi32_mask(b, l));
}

// Row y (row i of the group): every stored depth under it below limit.
[[gnu::target("avx512f,avx512vl,avx512bw,avx512dq")]] inline bool SpanRowHidden(const TCapsuleSpans& s, int i, int y,
                                                                                const TRowsView<float>& depths,
                                                                                float limit) {
    return ((s.skip >> i) & 1u) != 0 || AllBelow16(depths.Ptr(s.begx[i], y), s.count[i], limit);
}

// CapsuleRowsHidden in AVX-512 lanes, for a zmin that is a number: the rows' columns
// and the depth rows' tests in one function, with the window and the depth rows read
// once, and each group's spans cut to the window in lanes.
[[gnu::target("avx512f,avx512vl,avx512bw,avx512dq")]] bool CapsuleRowsHidden16(const TCapsuleRows& c,
                                                                                const TDepthsBelow& below, int first,
                                                                                int last) {
    const float lim = below.Limit();
    const TRowsView<float> depths = Depth.View();
    const int scenebegx = Scenebegx;
    const int scenelastx = Scenelastx;
    TCapsuleSpans s;
    // RowsHidden's order: the middle row and those above it, then those below it.
    const int mid = first + (last - first) / 2;
    for (int y0 = mid; y0 <= last; y0 += 8) {
        CapsuleSpans8(c, y0, scenebegx, scenelastx, s);
        const int end = std::min(last, y0 + 7);
        for (int y = y0; y <= end; ++y)
            if (!SpanRowHidden(s, y - y0, y, depths, lim)) return false;
    }
    for (int yend = mid - 1; yend >= first; yend -= 8) {
        const int y0 = yend - 7;
        CapsuleSpans8(c, y0, scenebegx, scenelastx, s);
        const int end = std::max(first, y0);
        for (int y = yend; y >= end; --y)
            if (!SpanRowHidden(s, y - y0, y, depths, lim)) return false;
    }
    return true;
}

// The hidden test over the rows of a capsule (first..last) with their columns found in
// lanes, a group of rows at a time as RowsHidden asks for them (a capsule in sight is
// mostly found so in its first group). False when the lanes are not there.
bool CapsuleRowsHidden(const TCapsuleRows& c, const TDepthsBelow& below, int first, int last, bool& hidden) {
    if (below.Lanes() == 16 && !below.Never()) {
        hidden = CapsuleRowsHidden16(c, below, first, last);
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
