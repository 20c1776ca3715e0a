#pragma once
// The capsule's hidden test (CapsuleHidden) in AVX-512 lanes, inline: zbuffer_u_hidden.cpp
// calls it from the general test, and the fast cylinder's AVX-512 set-up takes it in its
// own code, without the calls and the spills of the values it keeps across them.
#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_rasterclip.h"
#include "render/framebands.h"
#include "render/rastersimd.h"
#include "render/scenerows.h"
#include "render/zbuffer_u.h"
#include "render/zbuffer_u_hidden.h"

namespace qm::hidden {

// The smallest float not below zmin, for a zmin that is a number: for a float d, d <
// zmin exactly when d < it. The conversion rounds to nearest; when that went down, the
// next float up is taken (through its bits: one step of the magnitude, up for positive
// numbers and down for negative ones, the smallest denormal after zero; a rounded-down
// zmin is no infinity). Whether it went down is as good as random, so the choice is made
// without a branch.
inline float FloatBelowLimit(double zmin) {
    const float f = static_cast<float>(zmin);
    const auto bits = std::bit_cast<std::uint32_t>(f);
    const std::uint32_t up = f > 0.0f ? bits + 1 : (f < 0.0f ? bits - 1 : 1u);
    const std::uint32_t down = static_cast<double>(f) < zmin ? ~0u : 0u;
    return std::bit_cast<float>((bits & ~down) | (up & down));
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

// CapsuleRowsHidden in AVX-512 lanes, for a zmin that is a number (lim: FloatBelowLimit): the rows' columns
// and the depth rows' tests in one function, with the window and the depth rows read
// once, and each group's spans cut to the window in lanes.
[[gnu::target("avx512f,avx512vl,avx512bw,avx512dq")]] inline bool CapsuleRowsHidden16(const TCapsuleRows& c, float lim,
                                                                                int first, int last) {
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

// CapsuleHidden (zbuffer_u_hidden.h) where the AVX-512 forms are on (Avx512Enabled), its
// steps inline in the caller, which must be compiled for AVX-512 itself; the same answer.
[[gnu::target("avx512f,avx512vl,avx512bw,avx512dq")]] inline bool CapsuleHiddenWide(double x1, double y1, double x2,
                                                                                   double y2, double reach,
                                                                                   double zmin) {
    // A zmin that is no number counts nothing as hidden (TDepthsBelow's never_): the
    // general test's rows then decide alone.
    if (!(zmin == zmin)) return CapsuleHidden(x1, y1, x2, y2, reach, zmin);
    if (!(reach >= 0.0)) return false;
    constexpr double lim = 1e9;
    const double ylo = std::min(y1, y2) - reach;
    const double yhi = std::max(y1, y2) + reach;
    if (!(ylo > -lim && yhi < lim && std::fabs(x1) < lim && std::fabs(x2) < lim)) return false;
    const int first = std::max(raster::FloorOfInt(ylo), BandRowLo());
    const int last = std::min(-raster::FloorOfInt(-yhi), BandRowHi());
    const double dy = y2 - y1;
    const double dx = x2 - x1;
    const bool level = !(std::fabs(dy) > 1e-9);
    const double inv = level ? 0.0 : 1.0 / dy;
    const double r = reach + 0.01;
    return CapsuleRowsHidden16({x1, y1, dx, inv, r, level}, FloatBelowLimit(zmin), first, last);
}

}  // namespace qm::hidden
