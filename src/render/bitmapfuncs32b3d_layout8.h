#pragma once
// One step of a fast cylinder's bundle's lay-out in AVX-512 lanes: eight pieces from their
// ends (LayOutPieces of bitmapfuncs32b3d_linebundle.cpp: SetUpWalk, ColourFactor and
// PointAt's rounding and window test of bitmapfuncs32b3d_lines.cpp, and with shadows
// StartShadowWalk), on the same operands in the same order, with lane masks in place of
// the AVX2 form's blends. Taken by LayOutPieces512 (bitmapfuncs32b3d_linebundle512.cpp)
// over pieces in memory, and by the lighting's lanes (bitmapfuncs32b3d_bundlelights512.cpp)
// straight from the ends it has just split, so that they need not be read back. Include
// only in files compiled without contraction into fused multiply-adds (every product and
// sum is rounded as the plain form rounds it) and with GCC's (maybe) uninitialised
// warnings off around the AVX-512 intrinsics (see bitmapfuncs32b3d_linebundle512.cpp).
#include <immintrin.h>

#include <cstdint>
#include <vector>

#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_lights.h"
#include "render/bitmapfuncs32b3d_linebundle.h"
#include "render/bitmapfuncs32b3d_rasterclip.h"
#include "render/framebands.h"
#include "render/zbuffer_u.h"

namespace qm::linebundle::layout8 {

#define QM_LAYOUT8 gnu::target("avx512f,avx512vl,avx512bw,avx512dq")

[[QM_LAYOUT8]] inline __m512d Load8(const std::vector<double>& v, int i) { return _mm512_loadu_pd(v.data() + i); }
[[QM_LAYOUT8]] inline void Store8(std::vector<std::int64_t>& v, int i, __m512i x) { _mm512_storeu_si512(v.data() + i, x); }

// Lanes where v is no number or infinite, by the value's class (one step instead of
// testing v - v against 0).
[[QM_LAYOUT8]] inline __mmask8 NotFinite8(__m512d v) {
    return _mm512_fpclass_pd_mask(v, 0x01 | 0x08 | 0x10 | 0x80);  // quiet NaN, +inf, -inf, signalling NaN
}

[[QM_LAYOUT8]] inline __m512d Select8(__mmask8 mask, __m512d yes, __m512d no) {
    return _mm512_mask_blend_pd(mask, no, yes);
}

// Round64 (halves to even, limited to +-2^46) of values that are numbers: the integer in
// the low bits of v + 1.5 x 2^52.
[[QM_LAYOUT8]] inline __m512i Round64Limited8(__m512d v) {
    const __m512d lim = _mm512_set1_pd(70368744177664.0);  // 2^46
    const __m512d magic = _mm512_set1_pd(6755399441055744.0);
    const __m512d c = _mm512_min_pd(_mm512_max_pd(v, _mm512_sub_pd(_mm512_setzero_pd(), lim)), lim);
    return _mm512_sub_epi64(_mm512_castpd_si512(_mm512_add_pd(c, magic)), _mm512_castpd_si512(magic));
}

// RoundEven of values within +-2^51.
[[QM_LAYOUT8]] inline __m512d RoundEven8(__m512d v) {
    const __m512d magic = _mm512_set1_pd(6755399441055744.0);
    return _mm512_sub_pd(_mm512_add_pd(v, magic), magic);
}

[[QM_LAYOUT8]] inline __m512d Floor8(__m512d v) {
    return _mm512_roundscale_pd(v, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
}

[[QM_LAYOUT8]] inline __m512d Abs8(__m512d v) {
    return _mm512_castsi512_pd(
        _mm512_andnot_si512(_mm512_castpd_si512(_mm512_set1_pd(-0.0)), _mm512_castpd_si512(v)));
}

// The window's columns and this thread's rows, for the end points.
struct TEndWindow8 {
    __m512d begx, lastx, rowlo, rowhi;
};

// PointAt's test: the rounded end point (rx, ry) inside the window's columns and the
// band's rows. A value outside the lanes' rounding range lies far outside the window, and
// so does its "rounding" here: from x >= 2^51 the sum x + 1.5 x 2^52 is at least 2^53 and
// the difference at least 2^51 (both rounded steps keep the order), from x <= -2^51 at most
// -2^51, beyond every window (its bounds are ints); no number fails every comparison.
[[QM_LAYOUT8]] inline __mmask8 EndIn8(const TEndWindow8& win, __m512d x, __m512d y, __m512d& rx, __m512d& ry) {
    rx = RoundEven8(x);
    ry = RoundEven8(y);
    __mmask8 in = _mm512_cmp_pd_mask(rx, win.begx, _CMP_GE_OQ);
    in = _mm512_mask_cmp_pd_mask(in, rx, win.lastx, _CMP_LE_OQ);
    in = _mm512_mask_cmp_pd_mask(in, ry, win.rowlo, _CMP_GE_OQ);
    in = _mm512_mask_cmp_pd_mask(in, ry, win.rowhi, _CMP_LE_OQ);
    rx = _mm512_maskz_mov_pd(in, rx);
    ry = _mm512_maskz_mov_pd(in, ry);
    return in;
}

// Round64 itself: as Round64Limited8, and no number gives 0.
[[QM_LAYOUT8]] inline __m512i Round64Of8(__m512d v) {
    return _mm512_maskz_mov_epi64(_mm512_cmp_pd_mask(v, v, _CMP_ORD_Q), Round64Limited8(v));
}

// One row of a rotation (a, b, c) times (x, y, z), as RotateVect sums it.
[[QM_LAYOUT8]] inline __m512d RotateRow8(__m512d x, __m512d y, __m512d z, double a, double b, double c) {
    return _mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(_mm512_set1_pd(a), x), _mm512_mul_pd(_mm512_set1_pd(b), y)),
                         _mm512_mul_pd(_mm512_set1_pd(c), z));
}

// The shadow walk's start and step of eight pieces (StartShadowWalk in
// bitmapfuncs32b3d_lines.cpp): the first step's point back-projected with its depth d,
// into shadow space (ShadPos), and the step along the line (ShadAdd).
[[QM_LAYOUT8]] inline void ShadowWalk8(TPieces& p, int i, __mmask8 xmajor, __m512d first, __m512d minorfirst, __m512d slope,
                               __m512d d, __m512d dstep) {
    const TRotMatrix& m = QuickLightMatrix.rotmatrix;
    const TVect& pos = QuickLightMatrix.pos;
    const __m512d kx = _mm512_set1_pd(kamzx), ky = _mm512_set1_pd(kamzy);
    const __m512d px = Select8(xmajor, first, minorfirst);
    const __m512d py = Select8(xmajor, minorfirst, first);
    const __m512d cx = _mm512_div_pd(_mm512_mul_pd(_mm512_sub_pd(px, _mm512_set1_pd(xsred)), d), kx);
    const __m512d cy = _mm512_div_pd(_mm512_mul_pd(_mm512_sub_pd(py, _mm512_set1_pd(ysred)), d), ky);
    const __m512d vx = _mm512_sub_pd(cx, _mm512_set1_pd(pos.x));
    const __m512d vy = _mm512_sub_pd(cy, _mm512_set1_pd(pos.y));
    const __m512d vz = _mm512_sub_pd(d, _mm512_set1_pd(pos.z));
    const __m512d fixed = _mm512_set1_pd(65536.0);
    const __m512i offset = _mm512_set1_epi64(raster::FixedStartOffset);
    Store8(p.sx, i, _mm512_add_epi64(Round64Of8(_mm512_mul_pd(RotateRow8(vx, vy, vz, m.ax, m.bx, m.cx), fixed)), offset));
    Store8(p.sy, i, _mm512_add_epi64(Round64Of8(_mm512_mul_pd(RotateRow8(vx, vy, vz, m.ay, m.by, m.cy), fixed)), offset));
    Store8(p.sz, i, _mm512_add_epi64(Round64Of8(_mm512_mul_pd(RotateRow8(vx, vy, vz, m.az, m.bz, m.cz), fixed)), offset));
    // The step: (d / kamzx, slope d / kamzy, dstep) along x, (slope d / kamzx, d / kamzy,
    // dstep) along y.
    const __m512d sd = _mm512_mul_pd(slope, d);
    const __m512d ax = _mm512_div_pd(Select8(xmajor, d, sd), kx);
    const __m512d ay = _mm512_div_pd(Select8(xmajor, sd, d), ky);
    Store8(p.sdx, i, Round64Of8(_mm512_mul_pd(RotateRow8(ax, ay, dstep, m.ax, m.bx, m.cx), fixed)));
    Store8(p.sdy, i, Round64Of8(_mm512_mul_pd(RotateRow8(ax, ay, dstep, m.ay, m.by, m.cy), fixed)));
    Store8(p.sdz, i, Round64Of8(_mm512_mul_pd(RotateRow8(ax, ay, dstep, m.az, m.bz, m.cz), fixed)));
}

[[QM_LAYOUT8]] inline __m256i Flag8(__mmask8 mask, std::int32_t flag) {
    return _mm256_maskz_mov_epi32(mask, _mm256_set1_epi32(flag));
}

[[QM_LAYOUT8]] inline void StoreInt8(std::vector<std::int32_t>& v, int i, __m512d integral) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(v.data() + i), _mm512_cvttpd_epi32(integral));
}

// The window's columns and rows and this thread's band, in lanes, for every step.
struct TLayOutWindow8 {
    __m512d begx, lastx, begy, lasty, rowlo, rowhi;
    // The window's range of the minor coordinate: the band's rows along x, the columns
    // along y.
    __m512i rowlo64, rowhi64, minorlo, minorhi;
    // The depth buffer's stride and the offset of (0, 0) from its first element, where
    // its rows are even (the end points' offsets).
    bool even;
    __m512d dstride, doffset;
};

[[QM_LAYOUT8]] inline TLayOutWindow8 LayOutWindow8(TBandRows rows) {
    const bool even = Depth.Even();
    const auto stride = static_cast<double>(Depth.Stride());
    const double offset = -static_cast<double>(Depth.BegY()) * stride - static_cast<double>(Depth.BegX());
    return {_mm512_set1_pd(Scenebegx),    _mm512_set1_pd(Scenelastx),   _mm512_set1_pd(Scenebegy),
            _mm512_set1_pd(Scenelasty),   _mm512_set1_pd(rows.lo),      _mm512_set1_pd(rows.hi),
            _mm512_set1_epi64(rows.lo),   _mm512_set1_epi64(rows.hi),   _mm512_set1_epi64(Scenebegx),
            _mm512_set1_epi64(Scenelastx), even, _mm512_set1_pd(stride), _mm512_set1_pd(offset)};
}

// The eight pieces from (x1, y1, z1) to (x2, y2, z2) laid out into p's slots from i on;
// Shadows is p.shadows (each way its own code: without shadows the step runs through a
// third less of it).
template <bool Shadows>
[[QM_LAYOUT8, gnu::always_inline]] inline void LayOut8(TPieces& p, int i, const TLayOutWindow8& w, __m512d x1,
                                                     __m512d y1, __m512d z1, __m512d x2, __m512d y2, __m512d z2) {
    const __m512d zero = _mm512_setzero_pd();
    const __m512d one = _mm512_set1_pd(1.0);
    const __m512d fixed = _mm512_set1_pd(65536.0);
    const __m512i startoffset = _mm512_set1_epi64(raster::FixedStartOffset);
    const __m512d begx = w.begx, lastx = w.lastx, begy = w.begy, lasty = w.lasty;
    const __m512d rowlo = w.rowlo, rowhi = w.rowhi;
    const TEndWindow8 win{begx, lastx, rowlo, rowhi};
    const __m512i rowlo64 = w.rowlo64, rowhi64 = w.rowhi64, minorlo = w.minorlo, minorhi = w.minorhi;
    const auto finite = static_cast<__mmask8>(~(NotFinite8(x1) | NotFinite8(y1) | NotFinite8(z1) | NotFinite8(x2) |
                                                 NotFinite8(y2) | NotFinite8(z2)));
    // The major axis and the ends in its order.
    const __m512d dx = _mm512_sub_pd(x2, x1);
    const __m512d dy = _mm512_sub_pd(y2, y1);
    const __m512d adx = Abs8(dx);
    const __mmask8 xmajor = _mm512_cmp_pd_mask(Abs8(dy), adx, _CMP_LE_OQ);
    const __mmask8 tooshort = _mm512_mask_cmp_pd_mask(xmajor, adx, one, _CMP_LE_OQ);
    const __m512d major1 = Select8(xmajor, x1, y1), major2 = Select8(xmajor, x2, y2);
    const __m512d minor1 = Select8(xmajor, y1, x1), minor2 = Select8(xmajor, y2, x2);
    const __mmask8 swap = _mm512_cmp_pd_mask(major1, major2, _CMP_GT_OQ);
    const __m512d ma = Select8(swap, major2, major1), mb = Select8(swap, major1, major2);
    const __m512d na = Select8(swap, minor2, minor1), nb = Select8(swap, minor1, minor2);
    const __m512d za = Select8(swap, z2, z1), zb = Select8(swap, z1, z2);
    const __m512d span = _mm512_sub_pd(mb, ma);
    const __mmask8 spanok = _mm512_cmp_pd_mask(span, zero, _CMP_GT_OQ);
    const __m512d slope = _mm512_div_pd(_mm512_sub_pd(nb, na), span);
    const __m512d dstep = _mm512_div_pd(_mm512_sub_pd(zb, za), span);
    const __m512d majorlo = Select8(xmajor, begx, begy), majorhi = Select8(xmajor, lastx, lasty);
    // FirstAbove(ma, majorlo, majorhi) and LastNotAbove(mb, majorlo, majorhi).
    __m512d first = _mm512_add_pd(Floor8(ma), one);
    first = Select8(_mm512_cmp_pd_mask(ma, majorlo, _CMP_LT_OQ), majorlo, first);
    first = Select8(_mm512_cmp_pd_mask(ma, majorhi, _CMP_NLT_UQ), _mm512_add_pd(majorhi, one), first);
    __m512d last = Floor8(mb);
    last = Select8(_mm512_cmp_pd_mask(mb, _mm512_add_pd(majorhi, one), _CMP_GE_OQ), majorhi, last);
    last = Select8(_mm512_cmp_pd_mask(mb, majorlo, _CMP_NGE_UQ), _mm512_sub_pd(majorlo, one), last);
    const __mmask8 stepsok = _mm512_cmp_pd_mask(first, last, _CMP_LE_OQ);
    const __m512d drawfirst = Select8(xmajor, first, _mm512_max_pd(first, rowlo));
    const __m512d drawlast = Select8(xmajor, last, _mm512_min_pd(last, rowhi));
    const __mmask8 drawok = _mm512_cmp_pd_mask(drawfirst, drawlast, _CMP_LE_OQ);
    const __m512d along = _mm512_sub_pd(first, ma);
    const __m512d minorfirst = _mm512_add_pd(na, _mm512_mul_pd(along, slope));
    const __m512d depth = _mm512_add_pd(za, _mm512_mul_pd(along, dstep));
    const __m512i acc = _mm512_add_epi64(Round64Limited8(_mm512_mul_pd(minorfirst, fixed)), startoffset);
    const __m512i step = Round64Limited8(_mm512_mul_pd(slope, fixed));
    const auto walks = static_cast<__mmask8>(finite & ~tooshort & spanok & stepsok & drawok &
                                             ~(NotFinite8(minorfirst) | NotFinite8(depth) | NotFinite8(dstep)));
    // ColourFactor.
    const __m512d len = _mm512_sub_pd(major2, major1);
    const __m512d k = _mm512_sub_pd(one, _mm512_div_pd(_mm512_sub_pd(first, major1), len));
    const __m512d kstep = _mm512_div_pd(_mm512_set1_pd(-1.0), len);
    // The end points.
    __m512d e1x, e1y, e2x, e2y;
    const __mmask8 end1 = finite & EndIn8(win, x1, y1, e1x, e1y);
    const __mmask8 end2 = finite & EndIn8(win, x2, y2, e2x, e2y);
    // WalkSteps' test for the loop without tests (depth buffer on), where every step
    // may draw: the minor coordinate at the first and the last step within the
    // window's range, the depths well within the float range. (With shadows too: the
    // shadowed pieces take the same loop.)
    __mmask8 untested = 0;
    {
        untested = _mm512_mask_cmp_pd_mask(walks, drawfirst, first, _CMP_EQ_OQ);
        const __m512i minor0 = _mm512_srai_epi64(acc, 16);
        const __m512i minor1 = _mm512_srai_epi64(
            _mm512_add_epi64(acc, _mm512_mullo_epi64(_mm512_cvttpd_epi64(_mm512_sub_pd(drawlast, first)), step)), 16);
        const __m512i lo = _mm512_mask_blend_epi64(xmajor, minorlo, rowlo64);
        const __m512i hi = _mm512_mask_blend_epi64(xmajor, minorhi, rowhi64);
        untested = _mm512_mask_cmp_epi64_mask(untested, minor0, lo, _MM_CMPINT_NLT);
        untested = _mm512_mask_cmp_epi64_mask(untested, minor0, hi, _MM_CMPINT_LE);
        untested = _mm512_mask_cmp_epi64_mask(untested, minor1, lo, _MM_CMPINT_NLT);
        untested = _mm512_mask_cmp_epi64_mask(untested, minor1, hi, _MM_CMPINT_LE);
        const __m512d steps = _mm512_add_pd(_mm512_sub_pd(drawlast, first), one);
        const __m512d big = _mm512_set1_pd(1e37);
        untested = _mm512_mask_cmp_pd_mask(untested, Abs8(depth), big, _CMP_LT_OQ);
        untested = _mm512_mask_cmp_pd_mask(untested, _mm512_mul_pd(Abs8(dstep), steps), big, _CMP_LT_OQ);
    }

    const __m256i flags = _mm256_or_si256(
        _mm256_or_si256(Flag8(finite, PieceFinite), Flag8(walks, PieceWalks)),
        _mm256_or_si256(_mm256_or_si256(Flag8(xmajor, PieceXMajor), Flag8(untested, PieceUntested)),
                        _mm256_or_si256(Flag8(end1, PieceEnd1In), Flag8(end2, PieceEnd2In))));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p.flags.data() + i), flags);
    // Lanes that do not walk may hold any value here; they are not read.
    StoreInt8(p.first, i, _mm512_maskz_mov_pd(walks, first));
    StoreInt8(p.drawfirst, i, _mm512_maskz_mov_pd(walks, drawfirst));
    StoreInt8(p.drawlast, i, _mm512_maskz_mov_pd(walks, drawlast));
    StoreInt8(p.end1x, i, e1x);
    StoreInt8(p.end1y, i, e1y);
    StoreInt8(p.end2x, i, e2x);
    StoreInt8(p.end2y, i, e2y);
    if (w.even) {
        // y stride + x + offset: integers far below 2^53, so exact in doubles.
        const __m512d e1 = _mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(e1y, w.dstride), e1x), w.doffset);
        const __m512d e2 = _mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(e2y, w.dstride), e2x), w.doffset);
        _mm512_storeu_si512(p.end1d.data() + i, _mm512_cvtpd_epi64(e1));
        _mm512_storeu_si512(p.end2d.data() + i, _mm512_cvtpd_epi64(e2));
    }
    _mm512_storeu_si512(p.acc.data() + i, acc);
    _mm512_storeu_si512(p.step.data() + i, step);
    _mm512_storeu_pd(p.depth.data() + i, depth);
    _mm512_storeu_pd(p.dstep.data() + i, dstep);
    _mm512_storeu_pd(p.k.data() + i, k);
    _mm512_storeu_pd(p.kstep.data() + i, kstep);
    if constexpr (Shadows) ShadowWalk8(p, i, xmajor, first, minorfirst, slope, depth, dstep);
}

#undef QM_LAYOUT8

}  // namespace qm::linebundle::layout8
