// The stamped sphere in AVX-512 lanes, for its usual case (with or without shadows).
//
// The plain form (bitmapfuncs32b3d_stampedspheres.cpp) works row by row: each row's
// bounds, map rows and steps, then its left rim pixels, its covered middle and its right
// rim pixels, one after the other. Here each row is one sweep over its pixels, sixteen
// at a time:
//
// 1. the rows' bounds, map rows, fixed-point starts and steps, eight rows at a time,
//    with the bits of each row's covered middle and of its rim pixels, and the rows'
//    offsets and rim list entries that passes 2 and 3 take;
// 2. each row in lanes of sixteen pixels: the depth test (one test against the sphere's
//    nearest depth leaves out the pixels it cannot reach), the middle's map cells picked
//    from its map row by permutes, its circle profile worked out (the same floats as the
//    table's) and its stores by lane masks (with shadows each drawn pixel's shadow point
//    tested eight at a time, taken directly instead of by the plain form's running sum
//    along the row, whose answers it gives: TDirectPoints), the rim pixels that are not
//    behind the stored depth put in a list; the painted pixels kept as one 64-bit word a
//    row;
// 3. the listed rim pixels eight at a time: distance, map pixel and mixing factor, the
//    pixel below read and the mixed one written by gathers and scatters;
// 4. the painted words recorded as spans, row by row.
//
// Within one sphere no two of these touch the same pixel (the rim pixels only read the
// depth buffer, the middle pixels lie between them), so the order of the passes changes
// nothing. Every value is the plain form's operation on the same operands in the same
// order (this file is compiled without contraction into fused multiply-adds; the direct
// shadow points aside, which decide only where they give the running sum's answer), so
// every pixel, depth and recorded span is the same to the bit.
#include "render/bitmapfuncs32b3d_stampedwide.h"

// GCC 12 takes the undefined upper lanes that its AVX-512 intrinsics start from for
// values used before being set (its bug 105593); nothing here reads such lanes.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_lights.h"
#include "render/bitmapfuncs32b3d_rasterclip.h"
#include "render/bitmapfuncs32b3d_record.h"
#include "render/bitmapfuncs32b3d_stamp.h"
#include "render/bitmapfuncs32b3d_wholeshadow.h"
#include "render/buffers.h"
#include "render/framebands.h"
#include "render/rastersimd.h"
#include "render/withshadows.h"
#include "render/zbuffer_u_hidden.h"

#define QM_WIDE gnu::target("avx512f,avx512vl,avx512bw,avx512dq")
// The same with the request for a line to be written (PREFETCHW, which every processor
// with these AVX-512 sets has): PrefetchForWrite's hint is otherwise a plain request to
// read, and the line is then asked for again when the row is first written.
#define QM_WIDE_PREFETCHW gnu::target("avx512f,avx512vl,avx512bw,avx512dq,prfchw")

namespace qm {

using namespace raster;
using namespace stamp;

namespace {

// Spheres of more rows or wider rows take another form.
constexpr int MaxRows = 64;
constexpr int MaxWidth = 64;
constexpr int Pad = MaxRows + 8;  // rows are planned eight at a time

// What every pass of one sphere shares.
struct TWideShape : TStampSphere {
    std::int64_t mapstep = 0;
    int begy = 0;
    int rows = 0;
    int xlo = 0;  // no row's pixels lie left of it
};

// With shadows: the shadow map's cells, the in-shadow sphere map's cells, the shadow
// point's step per pixel along a row and its change per unit of depth, and the distance
// from the lit map to the in-shadow map.
struct TWideShadows {
    const std::int16_t* cells = nullptr;
    const IntColor* shadowcells = nullptr;
    TVect shadstep;
    TVect shadbyz;
    std::int32_t toshadow = 0;  // in pixels
};

// The rows of one sphere (row i is scene row begy + i) and its listed rim pixels, kept
// per thread.
struct alignas(64) TWideRows {
    std::int32_t abeg[Pad];
    std::int32_t width[Pad];  // pixels of the row (none below 1)
    std::int32_t acc[Pad];    // the map column at abeg, 16.16, in 32 bits
    std::int32_t pacc[Pad];   // the profile index at abeg
    std::int32_t pstep[Pad];
    std::int32_t mapcell[Pad];       // the map row inside the radius, as its first cell
    std::int32_t rimcell[2 * Pad];   // the rim pixels' map rows beyond the radius, then inside
    std::int32_t rowoff[Pad];        // column xlo of the row, in pixels from that of row 0
    std::int32_t rowcode[Pad];       // the rim list's entry of the row's pixel at abeg
    float* deprow[Pad];              // the depth and the picture at abeg
    IntColor* pixrow[Pad];
    double dy2[Pad];
    double kdepth[Pad];
    std::uint64_t middle[Pad];  // the pixels of the covered middle (none where it is not drawn), from abeg
    std::uint64_t rim[Pad];     // the rim pixels, from abeg
    std::uint64_t whole[Pad];   // every pixel of the row, from abeg
    std::uint64_t painted[Pad];
    // With shadows, per row: the parts of the rim pixels' shadow points that the row fixes
    // (the rotation's second column times the row's light-space y), and the shadow point
    // of the row's first covered pixel.
    double shadyx[Pad], shadyy[Pad], shadyz[Pad];
    double spx[Pad], spy[Pad], spz[Pad];
    // With shadows, per row: the margin of its direct shadow points and 0.5 less it
    // (PlanMargins).
    double margin[Pad], inner[Pad];
    // The shadow points of one row's covered pixels, by column from abeg.
    double ptx[MaxWidth + 16], pty[MaxWidth + 16], ptz[MaxWidth + 16];
    // The listed rim pixels: row x 128 + column from xlo (room for a full store beyond).
    std::int32_t rimlist[MaxRows * MaxWidth + 16];
};

thread_local TWideRows WideRows;

// The smallest float not below v: for a float d, d < v exactly when d < it.
float FloatNotBelow(double v) {
    const float f = static_cast<float>(v);
    if (!(static_cast<double>(f) < v)) return f;
    const auto bits = std::bit_cast<std::uint32_t>(f);
    return std::bit_cast<float>(f > 0.0f ? bits + 1 : (f < 0.0f ? bits - 1 : 1u));
}

// Round64 of values within +-2^46; beyond that far out of every table.
[[QM_WIDE]] inline __m512i Round64x8(__m512d v) {
    const __m512d magic = _mm512_set1_pd(6755399441055744.0);
    return _mm512_sub_epi64(_mm512_castpd_si512(_mm512_add_pd(v, magic)), _mm512_castpd_si512(magic));
}

// RoundIn(v, 0, MapLast) of values within +-2^31 (every caller's: a row's or a pixel's
// distance from the centre over the radius, times the map's half, plus it). The
// conversion rounds to nearest, halves to even (the processor's default), as RoundEven.
[[QM_WIDE]] inline __m256i MapIndex8(__m512d v) {
    return _mm256_min_epi32(_mm256_max_epi32(_mm512_cvtpd_epi32(v), _mm256_setzero_si256()),
                            _mm256_set1_epi32(MapLast));
}

// SafeSqrt: the root of a positive value, else 0.
[[QM_WIDE]] inline __m512d SafeSqrt8(__m512d v) { return _mm512_sqrt_pd(_mm512_max_pd(v, _mm512_setzero_pd())); }

// FloorOfInt of values inside the window.
[[QM_WIDE]] inline __m256i Floor8(__m512d v) {
    return _mm512_cvttpd_epi32(_mm512_roundscale_pd(v, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC));
}

// The offsets of rows i..i + 7 (those of real) from row 0 (rowoff), for the rim pass;
// their bits where one is not within 2^30 pixels (nothing is to be drawn then).
[[QM_WIDE]] inline __mmask8 RowOffsets8(TWideRows& r, int i, __mmask8 real, IntColor* const* rowptrs) {
    constexpr auto pixel = static_cast<std::intptr_t>(sizeof(IntColor));
    constexpr std::intptr_t farthest = std::intptr_t{1} << 30;
    static_assert(pixel == 4);
    // The rows' pointers are read eight at a time (a lane mask keeps the reads within the
    // rows').
    const __m512i first = _mm512_set1_epi64(reinterpret_cast<std::int64_t>(rowptrs[0]));
    const __m512i gap = _mm512_sub_epi64(_mm512_maskz_loadu_epi64(real, rowptrs + i), first);
    const __m512i off = _mm512_srai_epi64(gap, 2);  // gap / pixel where the gap is a whole number of pixels
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(&r.rowoff[i]), _mm512_cvtepi64_epi32(off));
    // Not a whole number of pixels, or not -farthest < off < farthest.
    return _mm512_mask_test_epi64_mask(real, gap, _mm512_set1_epi64(pixel - 1)) |
           _mm512_mask_cmpge_epu64_mask(real, _mm512_add_epi64(off, _mm512_set1_epi64(farthest - 1)),
                                        _mm512_set1_epi64(2 * farthest - 1));
}

// Asks for the picture's rows begy..lasty over columns x0..x1 (as PrefetchFigureRows)
// and for the depth buffer's over x0..xreach. The rows' pass reads a row's depths sixteen
// at a time from its first pixel on, by masked loads, and on this processor such a load
// waits for every cache line its sixteen lanes cover, those of the lanes left out too: so
// the lines up to the last column a row's loads cover are asked for as well (the
// picture's masked stores showed no such wait). The addresses are hints only; those
// beyond the box are worked out as numbers and need not lie in the buffer.
[[QM_WIDE_PREFETCHW]] void PrefetchWideRows(const TRowsView<IntColor>& pixels, const TRowsView<float>& depths, int begy,
                                  int lasty, int x0, int x1, int xreach) {
    constexpr std::uintptr_t line = 64;
    const auto reach = static_cast<std::uintptr_t>(xreach - x0) * sizeof(float);
    for (int y = begy; y <= lasty; ++y) {
        for (int x = x0; x < x1; x += 16) PrefetchForWrite(pixels.Ptr(x, y));
        PrefetchForWrite(pixels.Ptr(x1, y));
        const auto first = reinterpret_cast<std::uintptr_t>(depths.Ptr(x0, y));
        for (std::uintptr_t a = first; a < first + reach; a += line) PrefetchForWrite(reinterpret_cast<const void*>(a));
        PrefetchForWrite(reinterpret_cast<const void*>(first + reach));
    }
}

// ---------------------------------------------------------------------------------
// Pass 1: the rows, eight at a time. False when a row's covered middle would need its
// values limited (its map column or profile index beyond the tables, or depths beyond
// the depth buffer's range), or when the rows' offsets do not fit the gathers of pass
// 3: the sphere is left to another form then.

template <bool Shadowed>
[[QM_WIDE]] bool PlanRows(const TWideShape& s, TWideRows& r, const TRowsView<IntColor>& pixels) {
    const __m512d vx = _mm512_set1_pd(s.vx);
    const __m512d vy = _mm512_set1_pd(s.vy);
    const __m512d vr = _mm512_set1_pd(s.vr);
    const __m512d vrrim = _mm512_set1_pd(s.vr + 0.5);
    const __m512d half = _mm512_set1_pd(MapHalf);
    const __m512d profhalf = _mm512_set1_pd(ProfileHalf);
    const __m512d fixed = _mm512_set1_pd(65536.0);
    const __m512d mapk = _mm512_set1_pd(s.mapk);
    const __m512d zr = _mm512_set1_pd(s.zr);
    const __m512d absz = _mm512_set1_pd(std::fabs(s.z));
    const __m256i one = _mm256_set1_epi32(1);
    const __m512i startoffset = _mm512_set1_epi64(FixedStartOffset);
    const __m512i mapstep = _mm512_set1_epi64(s.mapstep);
    const __m512i zero64 = _mm512_setzero_si512();
    const __m512i ones = _mm512_set1_epi64(-1);
    const __m512i sixtyfour = _mm512_set1_epi64(64);
    const __m512i sixtythree = _mm512_set1_epi64(63);
    const __m512i mapend = _mm512_set1_epi64(std::int64_t{SphereMapSize} << 16);
    const __m512i profend = _mm512_set1_epi64(std::int64_t{RadBufferSize} << 16);
    const __m256i cells = _mm256_set1_epi32(SphereMapSize);
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    // Also the rows' offsets for the rim pass (RowOffsets8), checked all together after
    // the loop.
    IntColor* const* const rowptrs = pixels.rows + (s.begy - pixels.begy);
    __mmask8 bad = 0;
    for (int i = 0; i < s.rows; i += 8) {
        const __m256i y = _mm256_add_epi32(_mm256_set1_epi32(s.begy + i), lane);
        const __m512d dy = _mm512_sub_pd(_mm512_cvtepi32_pd(y), vy);
        const __m512d dy2 = _mm512_mul_pd(dy, dy);
        _mm512_storeu_pd(&r.dy2[i], dy2);
        const __m256i mapin = MapIndex8(_mm512_add_pd(_mm512_mul_pd(_mm512_div_pd(dy, vr), half), half));
        const __m256i mapout = MapIndex8(_mm512_add_pd(_mm512_mul_pd(_mm512_div_pd(dy, vrrim), half), half));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(&r.mapcell[i]), _mm256_mullo_epi32(mapin, cells));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(&r.rimcell[i]), _mm256_mullo_epi32(mapout, cells));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(&r.rimcell[Pad + i]), _mm256_mullo_epi32(mapin, cells));
        const __m512d fhalf = SafeSqrt8(_mm512_sub_pd(_mm512_set1_pd(s.vrfilled2), dy2));
        const __m512d ahalf = SafeSqrt8(_mm512_sub_pd(_mm512_set1_pd(s.vrall2), dy2));
        const __m256i abeg = _mm256_add_epi32(Floor8(_mm512_sub_pd(vx, ahalf)), one);
        const __m256i alast = Floor8(_mm512_add_pd(vx, ahalf));
        const __m256i fbeg = _mm256_add_epi32(Floor8(_mm512_sub_pd(vx, fhalf)), one);
        const __m256i flast = Floor8(_mm512_add_pd(vx, fhalf));
        const __m256i width = _mm256_add_epi32(_mm256_sub_epi32(alast, abeg), one);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(&r.abeg[i]), abeg);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(&r.width[i]), width);
        const __m512d rowhalf = SafeSqrt8(_mm512_sub_pd(_mm512_set1_pd(s.vr2), dy2));
        // The plain form skips the middle of a row whose half width is below 0.001.
        const __mmask8 drawn = _mm512_cmp_pd_mask(rowhalf, _mm512_set1_pd(0.001), _CMP_NLT_UQ);
        const __m512d profk = _mm512_div_pd(profhalf, rowhalf);
        const __m512d bx = _mm512_sub_pd(_mm512_cvtepi32_pd(fbeg), vx);
        const __m512i acc =
            _mm512_add_epi64(Round64x8(_mm512_mul_pd(_mm512_add_pd(_mm512_mul_pd(bx, mapk), half), fixed)), startoffset);
        const __m512i pacc = _mm512_add_epi64(
            Round64x8(_mm512_mul_pd(_mm512_add_pd(_mm512_mul_pd(bx, profk), profhalf), fixed)), startoffset);
        const __m512i pstep = Round64x8(_mm512_mul_pd(profk, fixed));
        const __m512d kdepth = _mm512_div_pd(_mm512_mul_pd(rowhalf, zr), vr);
        _mm512_storeu_pd(&r.kdepth[i], kdepth);

        // The bits of the middle fbeg..flast and of the whole row abeg..alast, from abeg.
        const __m512i lo = _mm512_cvtepi32_epi64(_mm256_sub_epi32(fbeg, abeg));
        const __m512i hi = _mm512_cvtepi32_epi64(_mm256_sub_epi32(flast, abeg));
        const __m512i w = _mm512_cvtepi32_epi64(width);
        const __mmask8 some = _mm512_cmpge_epi64_mask(hi, lo);
        const __m512i span = _mm512_maskz_and_epi64(
            some, _mm512_srlv_epi64(ones, _mm512_sub_epi64(sixtythree, hi)), _mm512_sllv_epi64(ones, lo));
        // A width below 1 shifts by 64 or more: no bits.
        const __m512i all = _mm512_srlv_epi64(ones, _mm512_sub_epi64(sixtyfour, w));
        _mm512_storeu_si512(&r.middle[i], _mm512_maskz_mov_epi64(drawn, span));
        _mm512_storeu_si512(&r.rim[i], _mm512_andnot_si512(span, all));
        _mm512_storeu_si512(&r.whole[i], all);

        // Every covered middle within the tables and the depth buffer's range
        // (SpanInTables and DepthsInRange of the plain form).
        const __m512i steps = _mm512_sub_epi64(hi, lo);
        const __m512i accend = _mm512_add_epi64(acc, _mm512_mullo_epi64(steps, mapstep));
        const __m512i paccend = _mm512_add_epi64(pacc, _mm512_mullo_epi64(steps, pstep));
        // (0 <= v < end as one unsigned comparison.)
        __mmask8 ok = _mm512_cmplt_epu64_mask(acc, mapend) & _mm512_cmplt_epu64_mask(accend, mapend) &
                      _mm512_cmplt_epu64_mask(pacc, profend) & _mm512_cmplt_epu64_mask(paccend, profend) &
                      _mm512_cmpge_epi64_mask(pstep, zero64);
        ok &= _mm512_cmp_pd_mask(_mm512_add_pd(absz, _mm512_abs_pd(kdepth)), _mm512_set1_pd(1e38), _CMP_LT_OQ);
        const int left = s.rows - i;
        const __mmask8 real = left >= 8 ? 0xFF : static_cast<__mmask8>((1u << left) - 1u);
        if ((some & drawn & real & static_cast<__mmask8>(~ok)) != 0) return false;

        // The fixed-point values at abeg (in 32 bits: within the middle they lie in the
        // tables; outside it they are never read).
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(&r.acc[i]),
                           _mm512_cvtepi64_epi32(_mm512_sub_epi64(acc, _mm512_mullo_epi64(lo, mapstep))));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(&r.pacc[i]),
                           _mm512_cvtepi64_epi32(_mm512_sub_epi64(pacc, _mm512_mullo_epi64(lo, pstep))));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(&r.pstep[i]), _mm512_cvtepi64_epi32(pstep));

        bad |= RowOffsets8(r, i, real, rowptrs);
        // Each row's rim list entry at abeg (row x 128 + column from xlo).
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(&r.rowcode[i]),
                            _mm256_add_epi32(_mm256_slli_epi32(y, 7),
                                             _mm256_sub_epi32(abeg, _mm256_set1_epi32(s.begy * 128 + s.xlo))));

        // ShadPos((x - xsred) x z / kamzx, (y - ysred) x z / kamzy, z), summed as RotateVect
        // does: (a x lx + b x ly) + c x lz. The rim pixels take b x ly of their row; the
        // covered middle steps from its first pixel's point.
        if (Shadowed) {
            const TPosition& light = QuickLightMatrix;
            const TRotMatrix& m = light.rotmatrix;
            const __m512d zv = _mm512_set1_pd(s.z);
            const __m512d fromcentre = _mm512_sub_pd(_mm512_cvtepi32_pd(y), _mm512_set1_pd(ysred));
            const __m512d ly = _mm512_sub_pd(_mm512_div_pd(_mm512_mul_pd(fromcentre, zv), _mm512_set1_pd(kamzy)),
                                             _mm512_set1_pd(light.pos.y));
            const __m512d fromleft = _mm512_sub_pd(_mm512_cvtepi32_pd(fbeg), _mm512_set1_pd(xsred));
            const __m512d lx = _mm512_sub_pd(_mm512_div_pd(_mm512_mul_pd(fromleft, zv), _mm512_set1_pd(kamzx)),
                                             _mm512_set1_pd(light.pos.x));
            const double lz = s.z - light.pos.z;
            const __m512d byx = _mm512_mul_pd(_mm512_set1_pd(m.bx), ly);
            const __m512d byy = _mm512_mul_pd(_mm512_set1_pd(m.by), ly);
            const __m512d byz = _mm512_mul_pd(_mm512_set1_pd(m.bz), ly);
            _mm512_storeu_pd(&r.shadyx[i], byx);
            _mm512_storeu_pd(&r.shadyy[i], byy);
            _mm512_storeu_pd(&r.shadyz[i], byz);
            _mm512_storeu_pd(&r.spx[i], _mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(_mm512_set1_pd(m.ax), lx), byx),
                                                      _mm512_set1_pd(m.cx * lz)));
            _mm512_storeu_pd(&r.spy[i], _mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(_mm512_set1_pd(m.ay), lx), byy),
                                                      _mm512_set1_pd(m.cy * lz)));
            _mm512_storeu_pd(&r.spz[i], _mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(_mm512_set1_pd(m.az), lx), byz),
                                                      _mm512_set1_pd(m.cz * lz)));
        }
    }
    return s.mapstep >= 0 && bad == 0;
}

// Each row's depth and picture at abeg, for the rows' pass, eight rows at a time (the
// rows' pointers read through lane masks that keep the reads within the rows').
[[QM_WIDE]] void RowPointers(const TWideShape& s, TWideRows& r, const TRowsView<IntColor>& pixels,
                             const TRowsView<float>& depths) {
    IntColor* const* const pixrows = pixels.rows + (s.begy - pixels.begy);
    float* const* const deprows = depths.rows + (s.begy - depths.begy);
    const __m512i pixbegx = _mm512_set1_epi64(pixels.begx);
    const __m512i depbegx = _mm512_set1_epi64(depths.begx);
    for (int i = 0; i < s.rows; i += 8) {
        const int left = s.rows - i;
        const __mmask8 real = left >= 8 ? 0xFF : static_cast<__mmask8>((1u << left) - 1u);
        const __m512i abeg = _mm512_cvtepi32_epi64(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(&r.abeg[i])));
        const __m512i dp = _mm512_add_epi64(_mm512_maskz_loadu_epi64(real, deprows + i),
                                            _mm512_slli_epi64(_mm512_sub_epi64(abeg, depbegx), 2));
        const __m512i px = _mm512_add_epi64(_mm512_maskz_loadu_epi64(real, pixrows + i),
                                            _mm512_slli_epi64(_mm512_sub_epi64(abeg, pixbegx), 2));
        _mm512_storeu_si512(&r.deprow[i], dp);
        _mm512_storeu_si512(&r.pixrow[i], px);
    }
}

// ---------------------------------------------------------------------------------
// The shadow test, eight points at a time.

// The map's cells at eight columns ix and rows iy, EmptyShadow outside the map.
[[QM_WIDE]] inline __m256i CellsAt8(__m256i ix, __m256i iy, const std::int16_t* cells) {
    const __m256i last = _mm256_set1_epi32(ShadowMapSize - 1);
    // 0 <= i <= 999 as unsigned numbers.
    const __mmask8 ok = _mm256_cmple_epu32_mask(ix, last) & _mm256_cmple_epu32_mask(iy, last);
    const __m256i idx = _mm256_maskz_add_epi32(ok, _mm256_mullo_epi32(iy, _mm256_set1_epi32(ShadowMapSize)), ix);
    // The 32-bit word that holds the cell, then its low or high half, sign-extended.
    const __m256i word = _mm256_mmask_i32gather_epi32(_mm256_setzero_si256(), ok, _mm256_srli_epi32(idx, 1),
                                                      reinterpret_cast<const int*>(cells), 4);
    const __m256i shift = _mm256_slli_epi32(_mm256_andnot_si256(idx, _mm256_set1_epi32(1)), 4);
    return _mm256_mask_blend_epi32(ok, _mm256_set1_epi32(EmptyShadow),
                                   _mm256_srai_epi32(_mm256_sllv_epi32(word, shift), 16));
}

// PointInShadow of eight shadow-map points: the cell at the rounded x, y (EmptyShadow
// outside the map) against z. The conversion rounds to nearest, halves to even, as
// RoundEven (the renderer keeps the processor's default rounding), and gives INT_MIN for
// NaN and beyond the integer range. A coordinate rounds into 0..999 exactly when it lies
// in -0.5 <= v < 999.5, which also holds for every value of PointInShadow's first test
// (-1 < v < 1000) that it then takes.
[[QM_WIDE]] inline __mmask8 InShadow8(__m512d x, __m512d y, __m512d z, const std::int16_t* cells) {
    const __m256i cell = CellsAt8(_mm512_cvtpd_epi32(x), _mm512_cvtpd_epi32(y), cells);
    return _mm512_cmp_pd_mask(z, _mm512_cvtepi32_pd(cell), _CMP_GT_OQ);
}

// The shadow test of eight covered pixels of a row (columns at..at + 7 from abeg): each
// one's running shadow point moved by its depth offset -profile x kdepth (offset: profile
// x kdepth; the negation is exact), as the plain form's shadowed span.
[[QM_WIDE]] inline __mmask8 DarkPixels8(const TWideRows& r, int at, __m512d offset, const TWideShadows& sh) {
    const __m512d zadd = _mm512_xor_pd(offset, _mm512_set1_pd(-0.0));
    const __m512d x = _mm512_add_pd(_mm512_loadu_pd(r.ptx + at), _mm512_mul_pd(_mm512_set1_pd(sh.shadbyz.x), zadd));
    const __m512d y = _mm512_add_pd(_mm512_loadu_pd(r.pty + at), _mm512_mul_pd(_mm512_set1_pd(sh.shadbyz.y), zadd));
    const __m512d z = _mm512_add_pd(_mm512_loadu_pd(r.ptz + at), _mm512_mul_pd(_mm512_set1_pd(sh.shadbyz.z), zadd));
    return InShadow8(x, y, z, sh.cells);
}

// The shadow points of one row's covered pixels without their running sum. The plain
// form steps from the row's first covered pixel by one sum a pixel, p := p + step, each
// waiting for the one before; here pixel j's point is taken at once as p0 + j x step by
// one fused multiply-add, which differs from the running sum by little: with M the sum of
// |p0| + 63 |step| over the three coordinates (j <= 63), the running sum lies within 1.01
// (j + 3) u M of p0 + j x step (u = 2^-53, one rounding a step, each at most u times a
// value below 1.01 M), the fused product and sum within 1.01 u M of it; the pixel's depth
// offset t (|t| <= T) comes off the direct point by a second fused step (one rounding, at
// most 1.01 u (M + T)) and onto the running sum by a product and a sum (u T and 1.01 u (M
// + T)): in all less than 71 u (M + T), which the margin 2^-44 (M + T + 1) exceeds more
// than seven times. A pixel's test is decided from the direct point where the margin
// leaves no doubt: each map coordinate nearer than 0.5 - margin to the integer it rounds
// to (so that the running sum's coordinate rounds to the same cell, with no tie; the
// distance is taken exactly, by one reduction), the depth farther than the margin from
// the cell's value (so that the running sum's depth lies on the same side of it). Below
// 2^30 every value converts to a 32-bit integer exactly; rows beyond it, or of values that
// are not finite, take the running sum, and so does any group of sixteen pixels with a
// drawn one undecided.

// Each row's margin and 0.5 less it, eight rows at a time, before the rows are drawn. A
// row whose points are too large or not finite gets an inner bound below every distance
// from an integer, so that each of its drawn pixels is left undecided.
[[QM_WIDE]] void PlanMargins(const TWideShape& s, const TWideShadows& sh, TWideRows& r) {
    const TVect& step = sh.shadstep;
    const TVect& byz = sh.shadbyz;
    const __m512d reachx = _mm512_set1_pd(63.0 * std::fabs(step.x));
    const __m512d reachy = _mm512_set1_pd(63.0 * std::fabs(step.y));
    const __m512d reachz = _mm512_set1_pd(63.0 * std::fabs(step.z));
    const __m512d byzsum = _mm512_set1_pd(std::fabs(byz.x) + std::fabs(byz.y) + std::fabs(byz.z));
    for (int i = 0; i < s.rows; i += 8) {
        const __m512d mx = _mm512_add_pd(_mm512_abs_pd(_mm512_loadu_pd(r.spx + i)), reachx);
        const __m512d my = _mm512_add_pd(_mm512_abs_pd(_mm512_loadu_pd(r.spy + i)), reachy);
        const __m512d mz = _mm512_add_pd(_mm512_abs_pd(_mm512_loadu_pd(r.spz + i)), reachz);
        // (Not finite where any coordinate or step is not.)
        const __m512d m = _mm512_add_pd(_mm512_add_pd(mx, my), mz);
        // The offsets are -p x kdepth with the profile p within 0..1.
        const __m512d t = _mm512_mul_pd(_mm512_mul_pd(byzsum, _mm512_abs_pd(_mm512_loadu_pd(r.kdepth + i))),
                                        _mm512_set1_pd(2.0));
        const __m512d mt = _mm512_add_pd(m, t);
        // (Also false for NaN.)
        const __mmask8 usable = _mm512_cmp_pd_mask(mt, _mm512_set1_pd(1073741824.0), _CMP_LT_OQ);
        const __m512d margin = _mm512_mul_pd(_mm512_add_pd(mt, _mm512_set1_pd(1.0)), _mm512_set1_pd(0x1p-44));
        _mm512_storeu_pd(r.margin + i, margin);
        _mm512_storeu_pd(r.inner + i, _mm512_mask_sub_pd(_mm512_set1_pd(-1.0), usable, _mm512_set1_pd(0.5), margin));
    }
}

// The shadow point's step per pixel along a row and per unit of depth, in lanes, for
// every row of the sphere.
struct TShadowSteps {
    __m512d dx, dy, dz;
    __m512d byzx, byzy, byzz;

    [[QM_WIDE]] static TShadowSteps Of(const TWideShadows& sh) {
        TShadowSteps k;
        k.dx = _mm512_set1_pd(sh.shadstep.x);
        k.dy = _mm512_set1_pd(sh.shadstep.y);
        k.dz = _mm512_set1_pd(sh.shadstep.z);
        k.byzx = _mm512_set1_pd(sh.shadbyz.x);
        k.byzy = _mm512_set1_pd(sh.shadbyz.y);
        k.byzz = _mm512_set1_pd(sh.shadbyz.z);
        return k;
    }
};

// One row's direct points in lanes: its first covered pixel's point, that pixel's column
// from abeg, and the row's margin and 0.5 less it (PlanMargins).
struct TDirectPoints {
    __m512d x0, y0, z0;
    __m512d margin, inner;
    double first;

    [[QM_WIDE]] static TDirectPoints Of(const TWideRows& r, int i) {
        TDirectPoints d;
        d.x0 = _mm512_set1_pd(r.spx[i]);
        d.y0 = _mm512_set1_pd(r.spy[i]);
        d.z0 = _mm512_set1_pd(r.spz[i]);
        d.margin = _mm512_set1_pd(r.margin[i]);
        d.inner = _mm512_set1_pd(r.inner[i]);
        d.first = std::countr_zero(r.middle[i]);
        return d;
    }

    // The shadow test of eight covered pixels of the row, columns at..at + 7 from abeg
    // (offset as for DarkPixels8); unsure gets the pixels it leaves undecided.
    [[QM_WIDE]] __mmask8 Dark8(const TShadowSteps& k, int at, __m512d offset, const std::int16_t* cells,
                               __mmask8& unsure) const {
        const __m512d j = _mm512_add_pd(_mm512_set1_pd(at - first), _mm512_setr_pd(0, 1, 2, 3, 4, 5, 6, 7));
        const __m512d x = _mm512_fnmadd_pd(k.byzx, offset, _mm512_fmadd_pd(j, k.dx, x0));
        const __m512d y = _mm512_fnmadd_pd(k.byzy, offset, _mm512_fmadd_pd(j, k.dy, y0));
        const __m512d z = _mm512_fnmadd_pd(k.byzz, offset, _mm512_fmadd_pd(j, k.dz, z0));
        // x and y less the integers nearest to them (exact), the larger in size of the
        // two: a usable row's covered pixels have finite points, so neither is NaN.
        const __m512d fx = _mm512_reduce_pd(x, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
        const __m512d fy = _mm512_reduce_pd(y, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
        __mmask8 sure = _mm512_cmp_pd_mask(_mm512_range_pd(fx, fy, 0b1011), inner, _CMP_LT_OQ);
        // Those integers (the conversion rounds as the reduction, to nearest, halves to even).
        const __m512d cell = _mm512_cvtepi32_pd(CellsAt8(_mm512_cvtpd_epi32(x), _mm512_cvtpd_epi32(y), cells));
        // In shadow where the depth lies above the cell's value (the difference's sign is
        // exact, and beyond the margin the running sum's depth lies on the same side).
        const __m512d dz = _mm512_sub_pd(z, cell);
        sure &= _mm512_cmp_pd_mask(_mm512_abs_pd(dz), margin, _CMP_GT_OQ);
        unsure = static_cast<__mmask8>(~sure);
        return _mm512_cmp_pd_mask(dz, _mm512_setzero_pd(), _CMP_GT_OQ);
    }
};

// The shadow test of a row's group of sixteen pixels (columns c..c + 15 from abeg) by the
// running sums of the plain form, for the groups the direct points leave undecided
// (none in the usual frame); the row's points are summed once, on the first call.
[[QM_WIDE, gnu::noinline, gnu::cold]] __mmask16 DarkFromSums(TWideRows& r, int i, int c, __m512d offlo, __m512d offhi,
                                                            const TWideShadows& sh, bool& summed) {
    if (!summed) {
        const std::uint64_t middle = r.middle[i];
        TVect sp = Vector(r.spx[i], r.spy[i], r.spz[i]);
        const int last = 63 - std::countl_zero(middle);
        for (int k = std::countr_zero(middle); k <= last; ++k) {
            r.ptx[k] = sp.x;
            r.pty[k] = sp.y;
            r.ptz[k] = sp.z;
            sp = SumVects(sp, sh.shadstep);
        }
        summed = true;
    }
    return static_cast<__mmask16>(DarkPixels8(r, c, offlo, sh) | (DarkPixels8(r, c + 8, offhi, sh) << 8));
}

// ---------------------------------------------------------------------------------
// The covered middle's table reads.

// The cells col (one a lane) of a map row, picked by permutes from the row's cells in
// registers instead of gathered: seven loads of sixteen cells cover the row's hundred
// (the last one only its four within the row), pairs of them are picked from by the
// column's low five bits, and the pairs by its bits 5 and 6. A lane whose column lies
// outside 0..99 gets some cell of the row (the callers leave such lanes unused).
[[QM_WIDE]] inline __m512i MapRowCells(const IntColor* row, __m512i col) {
    static_assert(SphereMapSize == 100);
    const __m512i c01 = _mm512_permutex2var_epi32(_mm512_loadu_si512(row), col, _mm512_loadu_si512(row + 16));
    const __m512i c23 = _mm512_permutex2var_epi32(_mm512_loadu_si512(row + 32), col, _mm512_loadu_si512(row + 48));
    const __m512i c45 = _mm512_permutex2var_epi32(_mm512_loadu_si512(row + 64), col, _mm512_loadu_si512(row + 80));
    const __m512i c6 = _mm512_permutexvar_epi32(col, _mm512_maskz_loadu_epi32(0x000F, row + 96));
    const __mmask16 bit5 = _mm512_test_epi32_mask(col, _mm512_set1_epi32(32));
    const __mmask16 bit6 = _mm512_test_epi32_mask(col, _mm512_set1_epi32(64));
    return _mm512_mask_blend_epi32(bit6, _mm512_mask_blend_epi32(bit5, c01, c23),
                                   _mm512_mask_blend_epi32(bit5, c45, c6));
}

// The circle profile at the indices i (one a lane, within the table; others give any
// value), worked out instead of read, as doubles: the table's float(sqrt(1 - a^2)), a =
// (i - 4999.5) / 4999.5, is for every index of the table the same float as
// float(sqrt(i x (9999 - i) x (1 / 4999.5^2))) (the product of integers is exact), which
// takes a few arithmetic instructions instead of a gather that waits for the table's
// cache lines (WideProfileGivesTheTable compares every index).
[[QM_WIDE]] inline void ProfileAt(__m512i i, __m512d& lo, __m512d& hi) {
    static_assert(RadBufferSize == 10000);
    const __m512i n = _mm512_mullo_epi32(i, _mm512_sub_epi32(_mm512_set1_epi32(RadBufferSize - 1), i));
    const __m512d k = _mm512_set1_pd(1.0 / (ProfileHalf * ProfileHalf));
    const __m512d rlo = _mm512_sqrt_pd(_mm512_mul_pd(_mm512_cvtepi32_pd(_mm512_castsi512_si256(n)), k));
    const __m512d rhi = _mm512_sqrt_pd(_mm512_mul_pd(_mm512_cvtepi32_pd(_mm512_extracti64x4_epi64(n, 1)), k));
    lo = _mm512_cvtps_pd(_mm512_cvtpd_ps(rlo));
    hi = _mm512_cvtps_pd(_mm512_cvtpd_ps(rhi));
}

// ProfileAt against the table at every index, bit for bit.
[[QM_WIDE]] bool ProfileIsTheTable() {
    static_assert(RadBufferSize % 16 == 0);
    const __m512i lane = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    for (int i = 0; i < RadBufferSize; i += 16) {
        __m512d lo, hi;
        ProfileAt(_mm512_add_epi32(_mm512_set1_epi32(i), lane), lo, hi);
        const __m512d tlo = _mm512_cvtps_pd(_mm256_loadu_ps(radbuffer.data() + i));
        const __m512d thi = _mm512_cvtps_pd(_mm256_loadu_ps(radbuffer.data() + i + 8));
        if (_mm512_cmpneq_epi64_mask(_mm512_castpd_si512(lo), _mm512_castpd_si512(tlo)) != 0 ||
            _mm512_cmpneq_epi64_mask(_mm512_castpd_si512(hi), _mm512_castpd_si512(thi)) != 0)
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------
// Pass 2: each row in lanes of sixteen pixels. Returns how many rim pixels were listed
// (never below 0: the rows' offsets are tested with their plan).

// What both forms of the rows take from the sphere before their first row: the lanes'
// numbers, their steps through the sphere map, the centre's depth, and the two depths the
// stored ones are tested against. Below the sphere's nearest depth nothing of it is drawn
// (see NearestDepth); rim pixels are drawn where the centre's depth is not behind the
// stored one.
struct TRowLanes {
    __m512i lane, mapsteps, mapstep16;
    __m512d zv;
    __m512 nearest, centre;
    const IntColor* cells;

    [[QM_WIDE]] static TRowLanes Of(const TWideShape& s, const TSphereMap& map) {
        TRowLanes k;
        k.lane = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        const auto mapstep = static_cast<std::int32_t>(s.mapstep);
        k.mapsteps = _mm512_mullo_epi32(k.lane, _mm512_set1_epi32(mapstep));
        k.mapstep16 = _mm512_slli_epi32(_mm512_set1_epi32(mapstep), 4);
        k.zv = _mm512_set1_pd(s.z);
        k.nearest = _mm512_set1_ps(FloatNotBelow(NearestDepth(s.z, s.zr)));
        k.centre = _mm512_set1_ps(FloatNotBelow(s.z));
        k.cells = map.data()->data();
        return k;
    }
};

// The rows of one sphere, with shadows or without. The usual row is one group of lanes
// (at most sixteen pixels wide: nineteen in twenty of the rows that paint), which takes no
// loop over its groups, and a group's depth steps take no branches: a group with no
// covered middle or no rim pixel in front goes through them with empty lane masks, which
// costs less than the branches, whose outcome follows the stored depths and which the
// processor often guesses wrong. The sphere's bounds are read once, each row's first lane
// mask is its bits from the plan, and its offsets and rim list entries come from
// PlanRows. With shadows the shadow test is taken only by a group with a drawn pixel (it
// costs more than the branch), from the direct shadow points with the margins planned
// for every row (PlanMargins); where they leave a drawn pixel undecided, from the running
// sums (DarkFromSums). Without shadows sh is not read. Each row's depth
// and picture at abeg come from RowPointers (one load each instead of a row pointer, a
// bound and their sums, which with the loop's other values had left too few registers:
// the compiler kept some in vector registers and moved them back every row; with
// shadows, whose rows hold more values, it had kept the row's index and the rows'
// pointer in memory).
template <bool Shadowed>
[[QM_WIDE]] int DrawRows(const TWideShape& s, const TWideShadows& sh, TWideRows& r, const TSphereMap& map) {
    const auto [lane, mapsteps, mapstep16, zv, nearest, centre, cells] = TRowLanes::Of(s, map);
    [[maybe_unused]] const TShadowSteps steps = TShadowSteps::Of(sh);
    std::int32_t* list = r.rimlist;
    int listed = 0;
    // The sphere's bounds in locals, which the stores below cannot change (so they are
    // read once, not once a row).
    const int rows = s.rows;
    [[maybe_unused]] const IntColor* const shadowcells = sh.shadowcells;
    [[maybe_unused]] const std::int16_t* const mapcells = sh.cells;
    for (int i = 0; i < rows; ++i) {
        float* dp = r.deprow[i];
        // The first group's depth test before the row's set-up: a row of one group whose
        // stored depths all lie nearer than the sphere (about a third of the rows, and
        // every row without pixels) paints nothing and is left here.
        const std::uint64_t whole = r.whole[i];
        const auto valid0 = static_cast<__mmask16>(whole);
        const __m512 stored0 = _mm512_maskz_loadu_ps(valid0, dp);
        if ((whole >> 16) == 0 && _mm512_mask_cmp_ps_mask(valid0, stored0, nearest, _CMP_NLT_UQ) == 0) {
            r.painted[i] = 0;
            continue;
        }
        IntColor* px = r.pixrow[i];
        const std::uint64_t middle = r.middle[i];
        const std::uint64_t rim = r.rim[i];
        const std::int32_t pstep = r.pstep[i];
        __m512i pacc = _mm512_add_epi32(_mm512_set1_epi32(r.pacc[i]), _mm512_mullo_epi32(lane, _mm512_set1_epi32(pstep)));
        __m512i acc = _mm512_add_epi32(_mm512_set1_epi32(r.acc[i]), mapsteps);
        const __m512d kd = _mm512_set1_pd(r.kdepth[i]);
        const IntColor* mrow = cells + r.mapcell[i];
        [[maybe_unused]] const IntColor* shrow = shadowcells + r.mapcell[i];
        const __m512i code = _mm512_add_epi32(_mm512_set1_epi32(r.rowcode[i]), lane);
        [[maybe_unused]] const TDirectPoints direct = TDirectPoints::Of(r, i);
        [[maybe_unused]] bool summed = false;
        // The group of columns c..c + 15 (valid: those of the row; stored: their depths);
        // its painted pixels as bits from abeg. Where no stored depth lies behind the
        // sphere's nearest, every mask comes out empty.
        const auto group = [&](int c, __mmask16 valid, __m512 stored)
                               __attribute__((target("avx512f,avx512vl,avx512bw,avx512dq"), always_inline)) {
            // The covered middle's pixels (all within the tables): the map's cells picked
            // and the profile worked out for each of them before the depth test picks the
            // drawn ones.
            const auto inside = static_cast<__mmask16>(middle >> c);
            // With shadows a group without covered pixels (the rows at a sphere's top and
            // bottom: one in eight of the rows past their first depth test) only lists its
            // rim pixels, as below. The branch follows the plan's bits, known at once, not
            // the stored depths: it costs less than the middle's work with empty masks.
            if (Shadowed && inside == 0) {
                const __mmask16 rims =
                    _mm512_mask_cmp_ps_mask(static_cast<__mmask16>(valid & (rim >> c)), stored, centre, _CMP_NLT_UQ);
                _mm512_storeu_si512(list + listed,
                                    _mm512_maskz_compress_epi32(rims, _mm512_add_epi32(code, _mm512_set1_epi32(c))));
                listed += std::popcount(static_cast<unsigned>(rims));
                return static_cast<std::uint64_t>(rims) << c;
            }
            const __m512i col = _mm512_srli_epi32(acc, 16);
            __m512i colour = MapRowCells(mrow, col);
            __m512d plo, phi;
            ProfileAt(_mm512_srli_epi32(pacc, 16), plo, phi);
            // z - profile x kdepth against the stored depth (as doubles).
            const __m512d offlo = _mm512_mul_pd(plo, kd);
            const __m512d offhi = _mm512_mul_pd(phi, kd);
            const __m512d dlo = _mm512_sub_pd(zv, offlo);
            const __m512d dhi = _mm512_sub_pd(zv, offhi);
            const __mmask8 lo = _mm512_cmp_pd_mask(dlo, _mm512_cvtps_pd(_mm512_castps512_ps256(stored)), _CMP_NGT_UQ);
            const __mmask8 hi = _mm512_cmp_pd_mask(dhi, _mm512_cvtps_pd(_mm512_extractf32x8_ps(stored, 1)), _CMP_NGT_UQ);
            const __mmask16 drawn = _kand_mask16(inside, _kunpackb_mask16(hi, lo));
            const __m512 d = _mm512_insertf32x8(_mm512_castps256_ps512(_mm512_cvtpd_ps(dlo)), _mm512_cvtpd_ps(dhi), 1);
            _mm512_mask_storeu_ps(dp + c, drawn, d);
            if constexpr (Shadowed) {
                if (drawn != 0) {
                    // In shadow, a pixel is read from the in-shadow map (the same cell of
                    // the other map).
                    const __m512i shadowed = MapRowCells(shrow, col);
                    // A group whose covered pixels all lie in its lower eight lanes (the
                    // plan's bits tell at once: the narrow rows of a sphere's top and
                    // bottom and of the small spheres) takes the test of those lanes only.
                    __mmask8 unsurelo, unsurehi = 0;
                    __mmask16 dark = direct.Dark8(steps, c, offlo, mapcells, unsurelo);
                    if ((inside >> 8) != 0)
                        dark |= static_cast<__mmask16>(direct.Dark8(steps, c + 8, offhi, mapcells, unsurehi) << 8);
                    if ((drawn & _kunpackb_mask16(unsurehi, unsurelo)) != 0)
                        dark = DarkFromSums(r, i, c, offlo, offhi, sh, summed);
                    colour = _mm512_mask_blend_epi32(dark, colour, shadowed);
                }
            }
            _mm512_mask_storeu_epi32(px + c, drawn, colour);
            // The rim pixels not behind the stored depth, listed (an empty list stores
            // nothing that counts).
            const __mmask16 rims =
                _mm512_mask_cmp_ps_mask(static_cast<__mmask16>(valid & (rim >> c)), stored, centre, _CMP_NLT_UQ);
            _mm512_storeu_si512(list + listed, _mm512_maskz_compress_epi32(rims, _mm512_add_epi32(code, _mm512_set1_epi32(c))));
            listed += std::popcount(static_cast<unsigned>(rims));
            return static_cast<std::uint64_t>(_kor_mask16(drawn, rims)) << c;
        };
        std::uint64_t painted = group(0, valid0, stored0);
        // Rows wider than sixteen pixels: the other groups, those with a stored depth
        // behind the sphere's nearest.
        const int width = r.width[i];
        for (int c = 16; c < width; c += 16) {
            // Sixteen steps, modulo 2^32 as the lanes add (the covered pixels' values fit).
            pacc = _mm512_add_epi32(pacc, _mm512_slli_epi32(_mm512_set1_epi32(pstep), 4));
            acc = _mm512_add_epi32(acc, mapstep16);
            const int n = width - c;
            const __mmask16 valid = n >= 16 ? 0xFFFF : static_cast<__mmask16>((1u << n) - 1u);
            const __m512 stored = _mm512_maskz_loadu_ps(valid, dp + c);
            if (_mm512_mask_cmp_ps_mask(valid, stored, nearest, _CMP_NLT_UQ) != 0) painted |= group(c, valid, stored);
        }
        r.painted[i] = painted;
    }
    return listed;
}

// ---------------------------------------------------------------------------------
// Pass 3: the listed rim pixels, eight at a time.

// MixBytes(c, t, k) of eight pixels (pixel p's factor in lane p of k): each byte
// RoundEven(k x b1 + (1 - k) x b2) limited to 0..255, one byte of all eight pixels at a
// time, so that the bytes' lanes line up with the factors' without permutes. With k
// within 0..1 (Fraction01) the sum lies within 0..255 plus rounding, far below 255.5, so
// the limits never act, and the conversion's rounding (to nearest, halves to even, the
// processor's default) is RoundEven's. Only the low bytes, as many as bytes, are worked
// out and the others left 0: the caller knows them to be 0 in every pixel of both
// colours, where the mix is 0 too (k and 1 - k are finite).
[[QM_WIDE]] inline __m256i MixBytes8(__m256i c, __m256i t, __m512d k, int bytes = 4) {
    const __m512d k2 = _mm512_sub_pd(_mm512_set1_pd(1.0), k);
    const __m256i byte = _mm256_set1_epi32(0xFF);
    __m256i mixed = _mm256_setzero_si256();
    for (int shift = 0; shift < 8 * bytes; shift += 8) {
        const __m256i cb = _mm256_and_si256(_mm256_srli_epi32(c, shift), byte);
        const __m256i tb = _mm256_and_si256(_mm256_srli_epi32(t, shift), byte);
        const __m512d v =
            _mm512_add_pd(_mm512_mul_pd(k, _mm512_cvtepi32_pd(cb)), _mm512_mul_pd(k2, _mm512_cvtepi32_pd(tb)));
        mixed = _mm256_or_si256(mixed, _mm256_slli_epi32(_mm512_cvtpd_epi32(v), shift));
    }
    return mixed;
}

// MixBytes8 with the bytes that mix alike worked out once. Where the top byte is 0 in
// every pixel of both colours it is left out (its mix is 0); and where besides each
// colour's three low bytes are equal in every pixel (greys and whites: the usual atoms'
// colours, and the picture's below them) those three mix alike, each byte's mix being a
// function of its two bytes and the factor only, so one is worked out and copied to the
// other two. The same bytes as MixBytes8 in every case.
[[QM_WIDE]] inline __m256i MixRimBytes8(__m256i c, __m256i t, __m512d k) {
    const __m256i both = _mm256_or_si256(c, t);
    if (!_mm256_testz_si256(both, _mm256_set1_epi32(static_cast<int>(0xFF000000u)))) return MixBytes8(c, t, k);
    // Byte 0 against byte 1 and byte 1 against byte 2 of each colour (byte 2 against the
    // top byte, 0, falls above the mask).
    const __m256i apart = _mm256_or_si256(_mm256_xor_si256(c, _mm256_srli_epi32(c, 8)),
                                          _mm256_xor_si256(t, _mm256_srli_epi32(t, 8)));
    if (!_mm256_testz_si256(apart, _mm256_set1_epi32(0xFFFF))) return MixBytes8(c, t, k, 3);
    const __m256i low = MixBytes8(c, t, k, 1);
    // Byte 0 of each pixel copied to its bytes 1 and 2 (the top byte from a zero).
    const __m256i copies = _mm256_setr_epi8(0, 0, 0, -1, 4, 4, 4, -1, 8, 8, 8, -1, 12, 12, 12, -1, 0, 0, 0, -1, 4, 4, 4,
                                            -1, 8, 8, 8, -1, 12, 12, 12, -1);
    return _mm256_shuffle_epi8(low, copies);
}

// The values of rows 0..15 that the rim pass reads per pixel, in registers (the upper
// rows' entries of the arrays are unused values then, never picked).
struct TRowPicks {
    __m512d dy2[2];
    __m512d shadyx[2], shadyy[2], shadyz[2];
    __m512i rimout, rimin;  // the map rows beyond the radius, then inside
    __m512i rowoff;

    // Rows row's values (valid lanes) of a table: by a permute from the picks' register
    // from where the sphere has at most sixteen rows (few), else gathered from the table.
    [[QM_WIDE, gnu::always_inline]] static __m256i Row(bool few, __m512i from, const std::int32_t* table, __m256i row,
                                                      __mmask8 valid) {
        return few ? _mm512_castsi512_si256(_mm512_permutexvar_epi32(_mm512_castsi256_si512(row), from))
                   : _mm256_mmask_i32gather_epi32(_mm256_setzero_si256(), valid, row, table, 4);
    }

    [[QM_WIDE]] static TRowPicks Of(const TWideRows& r, bool shadowed) {
        TRowPicks p{};
        p.dy2[0] = _mm512_loadu_pd(r.dy2);
        p.dy2[1] = _mm512_loadu_pd(r.dy2 + 8);
        p.rimout = _mm512_loadu_si512(r.rimcell);
        p.rimin = _mm512_loadu_si512(r.rimcell + Pad);
        p.rowoff = _mm512_loadu_si512(r.rowoff);
        if (!shadowed) return p;
        p.shadyx[0] = _mm512_loadu_pd(r.shadyx);
        p.shadyx[1] = _mm512_loadu_pd(r.shadyx + 8);
        p.shadyy[0] = _mm512_loadu_pd(r.shadyy);
        p.shadyy[1] = _mm512_loadu_pd(r.shadyy + 8);
        p.shadyz[0] = _mm512_loadu_pd(r.shadyz);
        p.shadyz[1] = _mm512_loadu_pd(r.shadyz + 8);
        return p;
    }
    // Entry row (0..15, one a lane) of a table of sixteen doubles.
    [[QM_WIDE]] static __m512d Pick(const __m512d (&t)[2], __m512i row) {
        return _mm512_permutex2var_pd(t[0], row, t[1]);
    }
};

// The light-space x of eight columns x of the sphere's depth: (x - xsred) x z / kamzx
// less the light's x.
[[QM_WIDE]] inline __m512d LightX8(const TWideShape& s, __m256i x) {
    return _mm512_sub_pd(_mm512_div_pd(_mm512_mul_pd(_mm512_sub_pd(_mm512_cvtepi32_pd(x), _mm512_set1_pd(xsred)),
                                                     _mm512_set1_pd(s.z)),
                                       _mm512_set1_pd(kamzx)),
                         _mm512_set1_pd(QuickLightMatrix.pos.x));
}

// The values of columns xlo..xlo + 15 that the unshadowed rim pass reads per pixel, in
// registers: the squared distance from the centre along the row, and the map columns
// beyond the radius and inside it (as wider spheres work them out per pixel).
struct TColumnPicks {
    __m512d dx2[2];
    __m512i colout, colin;

    [[QM_WIDE]] static TColumnPicks Of(const TWideShape& s) {
        TColumnPicks p{};
        const __m512d vr = _mm512_set1_pd(s.vr);
        const __m512d vrrim = _mm512_set1_pd(s.vr + 0.5);
        const __m512d half = _mm512_set1_pd(MapHalf);
        __m256i out[2], in[2];
        for (int h = 0; h < 2; ++h) {
            const __m256i x = _mm256_add_epi32(_mm256_set1_epi32(s.xlo + 8 * h), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
            const __m512d dx = _mm512_sub_pd(_mm512_cvtepi32_pd(x), _mm512_set1_pd(s.vx));
            p.dx2[h] = _mm512_mul_pd(dx, dx);
            out[h] = MapIndex8(_mm512_add_pd(_mm512_mul_pd(_mm512_div_pd(dx, vrrim), half), half));
            in[h] = MapIndex8(_mm512_add_pd(_mm512_mul_pd(_mm512_div_pd(dx, vr), half), half));
        }
        p.colout = _mm512_inserti64x4(_mm512_castsi256_si512(out[0]), out[1], 1);
        p.colin = _mm512_inserti64x4(_mm512_castsi256_si512(in[0]), in[1], 1);
        return p;
    }
};

// What both rim passes keep in lanes for one sphere: its centre's column, its radius and
// the rim's (half a pixel more), the map's half, the rim list's column bits and the map.
struct TRimLanes {
    __m512d vx, vr, vrrim, one, zero, half;
    __m256i column;
    const IntColor* cells;

    [[QM_WIDE]] static TRimLanes Of(const TWideShape& s, const TSphereMap& map) {
        TRimLanes k;
        k.vx = _mm512_set1_pd(s.vx);
        k.vr = _mm512_set1_pd(s.vr);
        k.vrrim = _mm512_set1_pd(s.vr + 0.5);
        k.one = _mm512_set1_pd(1.0);
        k.zero = _mm512_setzero_pd();
        k.half = _mm512_set1_pd(MapHalf);
        k.column = _mm256_set1_epi32(127);
        k.cells = map.data()->data();
        return k;
    }
};

// The listed rim pixels g..g + 7 (valid) of colours c at offsets at from base, each mixed
// with the pixel below by Fraction01(0.5 - range) and written where painted. The maximum
// takes its second operand for a zero of either sign (and for NaN), so it gives +0 where
// Fraction01 does. A rim pixel lies within half a pixel beyond the radius, so every
// listed one is painted; should one not be, its bit goes. Mix: how the colours are mixed
// (MixBytes8 unless given).
template <auto Mix = nullptr>
[[QM_WIDE, gnu::always_inline]] inline void PutRimPixels(const TWideShape& s, TWideRows& r, int g, __mmask8 valid,
                                                         __mmask8 painted, __m512d range, __m256i c, __m256i at,
                                                         IntColor* base) {
    const __m512d zero = _mm512_setzero_pd();
    const __m512d k = _mm512_min_pd(_mm512_max_pd(_mm512_sub_pd(_mm512_set1_pd(0.5), range), zero), _mm512_set1_pd(1.0));
    const __m256i t = _mm256_mmask_i32gather_epi32(_mm256_setzero_si256(), valid, at, base, 4);
    __m256i mixed;
    if constexpr (Mix == nullptr)
        mixed = MixBytes8(c, t, k);
    else
        mixed = Mix(c, t, k);
    _mm256_mask_i32scatter_epi32(base, painted, at, mixed, 4);
    if (painted != valid) {
        for (unsigned m = static_cast<unsigned>(valid & ~painted); m != 0; m &= m - 1) {
            const std::int32_t e = r.rimlist[g + std::countr_zero(m)];
            const int i = e >> 7;
            const int bit = s.xlo + (e & 127) - r.abeg[i];
            r.painted[i] &= ~(std::uint64_t{1} << bit);
        }
    }
}

// Each listed rim pixel as EdgePoint of the plain form: its distance beyond the radius,
// its map pixel (read as for a sphere half a pixel larger beyond the radius) mixed over
// the pixel below by how far it reaches into the sphere.
//
// Without shadows: each listed pixel's radius picked from its squared distance before
// the square root where that leaves no doubt (the bounds of MixRimShadowed below: inside
// where q < vr^2 (1 - 2^-48), beyond where q > vr^2 (1 + 2^-48)), so that its map cell
// is read at once, waiting for the pixel's row and column only, not for the square root
// of its distance; the few pixels between the bounds (or of a NaN distance) read theirs
// again after the root. A sphere at most sixteen pixels wide (narrow; most of them)
// takes its columns' values from TColumnPicks, worked out by StampWide before the rows'
// plan. The pixels are mixed by MixRimBytes8 (grey pixels by one byte).
[[QM_WIDE]] void MixRimUnshadowed(const TWideShape& s, TWideRows& r, int listed, const TSphereMap& map,
                                  IntColor* base, bool narrow, const TColumnPicks& columns) {
    const auto [vx, vr, vrrim, one, zero, half, column, cells] = TRimLanes::Of(s, map);
    const __m256i xlo = _mm256_set1_epi32(s.xlo);
    // The bounds of the squared distance (none where vr lies outside 2^-500..2^500).
    const double vr2 = s.vr * s.vr;
    const bool bounded = s.vr >= 0x1p-500 && s.vr <= 0x1p500;
    const __m512d inbelow = _mm512_set1_pd(bounded ? vr2 * (1.0 - 0x1p-48) : -INFINITY);
    const __m512d outabove = _mm512_set1_pd(bounded ? vr2 * (1.0 + 0x1p-48) : INFINITY);
    // A sphere of at most sixteen rows (most of them) takes its rows' values by permutes
    // from registers instead of gathers from the rows' arrays.
    const bool few = s.rows <= 16;
    const TRowPicks rows = few ? TRowPicks::Of(r, false) : TRowPicks{};
    const auto pick = [&](__m512i from, const std::int32_t* table, __m256i row, __mmask8 valid)
                          __attribute__((target("avx512f,avx512vl,avx512bw,avx512dq"), always_inline)) {
        return TRowPicks::Row(few, from, table, row, valid);
    };
    for (int g = 0; g < listed; g += 8) {
        const int n = listed - g;
        const __mmask8 valid = n >= 8 ? 0xFF : static_cast<__mmask8>((1u << n) - 1u);
        const __m256i code = _mm256_maskz_loadu_epi32(valid, r.rimlist + g);
        const __m256i row = _mm256_srli_epi32(code, 7);
        const __m256i x = _mm256_and_si256(code, column);
        // The squared distance along the row, and the map columns beyond the radius and
        // inside it.
        __m512d dx2;
        __m256i colout, colin;
        if (narrow) {
            dx2 = _mm512_permutex2var_pd(columns.dx2[0], _mm512_cvtepi32_epi64(x), columns.dx2[1]);
            colout = _mm512_castsi512_si256(_mm512_permutexvar_epi32(_mm512_castsi256_si512(x), columns.colout));
            colin = _mm512_castsi512_si256(_mm512_permutexvar_epi32(_mm512_castsi256_si512(x), columns.colin));
        } else {
            const __m512d dx = _mm512_sub_pd(_mm512_cvtepi32_pd(_mm256_add_epi32(x, xlo)), vx);
            dx2 = _mm512_mul_pd(dx, dx);
            colout = MapIndex8(_mm512_add_pd(_mm512_mul_pd(_mm512_div_pd(dx, vrrim), half), half));
            colin = MapIndex8(_mm512_add_pd(_mm512_mul_pd(_mm512_div_pd(dx, vr), half), half));
        }
        const __m256i cellout = _mm256_add_epi32(pick(rows.rimout, r.rimcell, row, valid), colout);
        const __m256i cellin = _mm256_add_epi32(pick(rows.rimin, r.rimcell + Pad, row, valid), colin);
        const __m512d dy2 = few ? rows.Pick(rows.dy2, _mm512_cvtepi32_epi64(row))
                                : _mm512_mask_i32gather_pd(zero, valid, row, r.dy2, 8);
        // Each pixel's cell at the radius its squared distance picks.
        const __m512d q = _mm512_add_pd(dx2, dy2);
        const __mmask8 surein = _mm512_cmp_pd_mask(q, inbelow, _CMP_LT_OQ);
        const __mmask8 sure = surein | _mm512_cmp_pd_mask(q, outabove, _CMP_GT_OQ);
        __m256i c = _mm256_mmask_i32gather_epi32(_mm256_setzero_si256(), valid,
                                                 _mm256_mask_blend_epi32(surein, cellout, cellin), cells, 4);
        const __m512d range = _mm512_sub_pd(_mm512_sqrt_pd(q), vr);
        const __mmask8 painted = _mm512_mask_cmp_pd_mask(valid, range, one, _CMP_NGT_UQ);
        if (const auto redo = static_cast<__mmask8>(valid & ~sure); redo != 0) {
            const __mmask8 in = _mm512_cmp_pd_mask(range, zero, _CMP_LT_OQ);
            c = _mm256_mmask_i32gather_epi32(c, redo, _mm256_mask_blend_epi32(in, cellout, cellin), cells, 4);
        }
        PutRimPixels<MixRimBytes8>(s, r, g, valid, painted, range, c, _mm256_add_epi32(pick(rows.rowoff, r.rowoff, row, valid), x),
                     base);
    }
}

// The values of columns xlo..xlo + 15 that the shadowed rim pass also reads per pixel, in
// registers: each column's part of its pixels' shadow points, the rotation's first column
// times the column's light-space x (as wider spheres work it out per pixel).
struct TColumnShadows {
    __m512d ax[2], ay[2], az[2];

    [[QM_WIDE]] static TColumnShadows Of(const TWideShape& s) {
        TColumnShadows p{};
        const TRotMatrix& m = QuickLightMatrix.rotmatrix;
        for (int h = 0; h < 2; ++h) {
            const __m256i x = _mm256_add_epi32(_mm256_set1_epi32(s.xlo + 8 * h), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
            const __m512d lx = LightX8(s, x);
            p.ax[h] = _mm512_mul_pd(_mm512_set1_pd(m.ax), lx);
            p.ay[h] = _mm512_mul_pd(_mm512_set1_pd(m.ay), lx);
            p.az[h] = _mm512_mul_pd(_mm512_set1_pd(m.az), lx);
        }
        return p;
    }
};

// The rim with shadows, in the shape of MixRimUnshadowed. Each pixel's radius is picked
// from its squared distance q before the square root where q leaves no doubt: the pixel
// lies inside (sqrt(q) - vr < 0, that is sqrt(q) < vr) where q < vr^2 (1 - 2^-48) as
// rounded, for then the exact root lies below vr (1 - 2^-50) and rounds to a double below
// vr (the one next below vr lies within vr 2^-52 of it); it lies beyond where q > vr^2 (1
// + 2^-48), for then the root rounds to a double above vr (with vr within 2^-500..2^500
// the bounds' roundings, at most 2^-52 of them, change nothing of this). So the cells of
// the lit and the in-shadow maps are read at once, waiting for neither the root nor the
// shadow test; the few pixels between the bounds (or of a NaN distance) read theirs again
// after the root. A sphere at most sixteen pixels wide takes its columns' values, the
// shadow points' parts among them, from TColumnPicks and TColumnShadows. The pixels are
// mixed by MixRimBytes8, as without shadows.
[[QM_WIDE]] void MixRimShadowed(const TWideShape& s, const TWideShadows& sh, TWideRows& r, int listed,
                                const TSphereMap& map, IntColor* base) {
    const auto [vx, vr, vrrim, one, zero, half, column, cells] = TRimLanes::Of(s, map);
    const __m256i toshadow = _mm256_set1_epi32(sh.toshadow);
    // ShadPos of a rim pixel is (a x lx + b x ly) + c x lz per coordinate: a x lx of its
    // column, b x ly of its row (from pass 1), c x lz of the sphere.
    const TPosition& light = QuickLightMatrix;
    const TRotMatrix& m = light.rotmatrix;
    const double lz = s.z - light.pos.z;
    const __m512d cxlz = _mm512_set1_pd(m.cx * lz);
    const __m512d cylz = _mm512_set1_pd(m.cy * lz);
    const __m512d czlz = _mm512_set1_pd(m.cz * lz);
    // The bounds of the squared distance (none where vr lies outside 2^-500..2^500).
    const double vr2 = s.vr * s.vr;
    const bool bounded = s.vr >= 0x1p-500 && s.vr <= 0x1p500;
    const __m512d inbelow = _mm512_set1_pd(bounded ? vr2 * (1.0 - 0x1p-48) : -INFINITY);
    const __m512d outabove = _mm512_set1_pd(bounded ? vr2 * (1.0 + 0x1p-48) : INFINITY);
    const bool few = s.rows <= 16;
    const TRowPicks rows = few ? TRowPicks::Of(r, true) : TRowPicks{};
    // (Every row's pixels lie within xlo..FloorOfInt(vx + vrall), see StampWide.)
    const bool narrow = FloorOfInt(s.vx + (s.vr + 0.5)) - s.xlo + 1 <= 16;
    const TColumnPicks columns = narrow ? TColumnPicks::Of(s) : TColumnPicks{};
    const TColumnShadows lights = narrow ? TColumnShadows::Of(s) : TColumnShadows{};
    const auto pick = [&](__m512i from, const std::int32_t* table, __m256i row, __mmask8 valid)
                          __attribute__((target("avx512f,avx512vl,avx512bw,avx512dq"), always_inline)) {
        return TRowPicks::Row(few, from, table, row, valid);
    };
    const auto pickd = [&](const __m512d(&from)[2], const double* table, __m512i row64, __m256i row, __mmask8 valid)
                           __attribute__((target("avx512f,avx512vl,avx512bw,avx512dq"), always_inline)) {
        return few ? TRowPicks::Pick(from, row64) : _mm512_mask_i32gather_pd(zero, valid, row, table, 8);
    };
    for (int g = 0; g < listed; g += 8) {
        const int n = listed - g;
        const __mmask8 valid = n >= 8 ? 0xFF : static_cast<__mmask8>((1u << n) - 1u);
        const __m256i code = _mm256_maskz_loadu_epi32(valid, r.rimlist + g);
        const __m256i row = _mm256_srli_epi32(code, 7);
        const __m256i x = _mm256_and_si256(code, column);
        const __m512i row64 = _mm512_cvtepi32_epi64(row);
        // The squared distance along the row, the map columns beyond the radius and inside
        // it, and the shadow points' parts of the pixels' columns.
        __m512d dx2, ax, ay, az;
        __m256i colout, colin;
        if (narrow) {
            const __m512i x64 = _mm512_cvtepi32_epi64(x);
            dx2 = _mm512_permutex2var_pd(columns.dx2[0], x64, columns.dx2[1]);
            colout = _mm512_castsi512_si256(_mm512_permutexvar_epi32(_mm512_castsi256_si512(x), columns.colout));
            colin = _mm512_castsi512_si256(_mm512_permutexvar_epi32(_mm512_castsi256_si512(x), columns.colin));
            ax = _mm512_permutex2var_pd(lights.ax[0], x64, lights.ax[1]);
            ay = _mm512_permutex2var_pd(lights.ay[0], x64, lights.ay[1]);
            az = _mm512_permutex2var_pd(lights.az[0], x64, lights.az[1]);
        } else {
            const __m256i px = _mm256_add_epi32(x, _mm256_set1_epi32(s.xlo));
            const __m512d dx = _mm512_sub_pd(_mm512_cvtepi32_pd(px), vx);
            dx2 = _mm512_mul_pd(dx, dx);
            colout = MapIndex8(_mm512_add_pd(_mm512_mul_pd(_mm512_div_pd(dx, vrrim), half), half));
            colin = MapIndex8(_mm512_add_pd(_mm512_mul_pd(_mm512_div_pd(dx, vr), half), half));
            const __m512d lx = LightX8(s, px);
            ax = _mm512_mul_pd(_mm512_set1_pd(m.ax), lx);
            ay = _mm512_mul_pd(_mm512_set1_pd(m.ay), lx);
            az = _mm512_mul_pd(_mm512_set1_pd(m.az), lx);
        }
        const __m256i cellout = _mm256_add_epi32(pick(rows.rimout, r.rimcell, row, valid), colout);
        const __m256i cellin = _mm256_add_epi32(pick(rows.rimin, r.rimcell + Pad, row, valid), colin);
        const __m512d q = _mm512_add_pd(dx2, pickd(rows.dy2, r.dy2, row64, row, valid));
        // Each pixel's cell of both maps at the radius its squared distance picks.
        const __mmask8 surein = _mm512_cmp_pd_mask(q, inbelow, _CMP_LT_OQ);
        const __mmask8 sure = surein | _mm512_cmp_pd_mask(q, outabove, _CMP_GT_OQ);
        const __m256i cell = _mm256_mask_blend_epi32(surein, cellout, cellin);
        const __m256i lit = _mm256_mmask_i32gather_epi32(_mm256_setzero_si256(), valid, cell, cells, 4);
        const __m256i shade =
            _mm256_mmask_i32gather_epi32(_mm256_setzero_si256(), valid, _mm256_add_epi32(cell, toshadow), cells, 4);
        // The pixels' shadow points and their test.
        const __m512d sx = _mm512_add_pd(_mm512_add_pd(ax, pickd(rows.shadyx, r.shadyx, row64, row, valid)), cxlz);
        const __m512d sy = _mm512_add_pd(_mm512_add_pd(ay, pickd(rows.shadyy, r.shadyy, row64, row, valid)), cylz);
        const __m512d sz = _mm512_add_pd(_mm512_add_pd(az, pickd(rows.shadyz, r.shadyz, row64, row, valid)), czlz);
        const __mmask8 dark = InShadow8(sx, sy, sz, sh.cells);
        __m256i c = _mm256_mask_blend_epi32(dark, lit, shade);
        const __m512d range = _mm512_sub_pd(_mm512_sqrt_pd(q), vr);
        const __mmask8 painted = _mm512_mask_cmp_pd_mask(valid, range, one, _CMP_NGT_UQ);
        if (const auto redo = static_cast<__mmask8>(valid & ~sure); redo != 0) {
            const __mmask8 in = _mm512_cmp_pd_mask(range, zero, _CMP_LT_OQ);
            const __m256i again = _mm256_mask_blend_epi32(in, cellout, cellin);
            c = _mm256_mmask_i32gather_epi32(c, redo & ~dark, again, cells, 4);
            c = _mm256_mmask_i32gather_epi32(c, redo & dark, _mm256_add_epi32(again, toshadow), cells, 4);
        }
        PutRimPixels<MixRimBytes8>(s, r, g, valid, painted, range, c, _mm256_add_epi32(pick(rows.rowoff, r.rowoff, row, valid), x),
                     base);
    }
}

// ---------------------------------------------------------------------------------
// Pass 4: every run of painted pixels of each row, as a span of that row.

[[QM_WIDE]] void RecordRows(const TWideShape& s, const TWideRows& r, int id) {
    // The rows with painted pixels as bits, eight rows at a time: the recorder is handed
    // only the rows from the first of them to the last (those before and after record
    // nothing), and a sphere that painted nothing records nothing.
    std::uint64_t some = 0;
    for (int i = 0; i < s.rows; i += 8) {
        const int left = s.rows - i;
        const __mmask8 real = left >= 8 ? 0xFF : static_cast<__mmask8>((1u << left) - 1u);
        const __m512i words = _mm512_maskz_loadu_epi64(real, r.painted + i);
        some |= static_cast<std::uint64_t>(_mm512_test_epi64_mask(words, words)) << i;
    }
    if (some == 0) return;
    const int first = std::countr_zero(some);
    const int last = 63 - std::countl_zero(some);
    // A sphere has a run or two a row; its rows go to the recorder together.
    TSpanRecorder(static_cast<std::uint16_t>(id))
        .AddRowRuns(s.begy + first, r.abeg + first, r.painted + first, last - first + 1);
}

// (The sphere without shadows, below; the shadowed form hands it the spheres it finds
// wholly in shadow or wholly lit.)
[[QM_WIDE_PREFETCHW, gnu::flatten]] bool StampWideUnshadowed(double vx, double vy, double z, double vr, double zr,
                                                             int id, const TSphereMap& map);

template <bool Shadowed>
bool StampWide(double vx, double vy, double z, double vr, double zr, int id, const TSphereMap& map,
               const TSphereMap* shmap) {
    TWideShape s;
    if (!InnerSphere(vx, vy, z, vr, zr, s)) return false;
    const double vrall = vr + 0.5;
    // Every row's pixels lie within xlo..FloorOfInt(vx + vrall) (its half width is at most vrall).
    s.xlo = FloorOfInt(vx - vrall) + 1;
    if (FloorOfInt(vx + vrall) - s.xlo + 1 > MaxWidth) return false;
    s.begy = FirstAbove(vy - vrall, BandRowLo(), BandRowHi());
    const int lasty = LastNotAbove(vy + vrall, BandRowLo(), BandRowHi());
    s.rows = lasty - s.begy + 1;
    if (s.rows > MaxRows) return false;
    s.mapstep = Round64(s.mapk * 65536.0);
    TWideShadows sh;
    if (Shadowed) {
        // Either map is read by one gather (maps further apart take another form).
        if (!MapsApart(map, *shmap, sh.toshadow)) return false;
        sh.cells = (*Shadows)[0].data();
        sh.shadowcells = shmap->data()->data();
        sh.shadstep = ShadAdd(z / kamzx, 0.0, 0.0);
        sh.shadbyz = ShadAddByZ(1.0);
        // A sphere that the shadow map's block bounds put wholly in shadow (or wholly in
        // light) is drawn by the form without shadows from the in-shadow map (or the lit
        // one): every pixel's test here would pick that map's same cell, and that form's
        // passes are these without the tests (the same plan, depth writes, rim list, rim
        // mixing and spans). It hands on the same spheres: its tests up to here are these,
        // and its plan fails where this one does.
        if (s.rows > 0) {
            const TWholeShadow whole = WholeSphereShadow(s.xlo, FloorOfInt(vx + vrall), s.begy, lasty, z, zr);
            if (whole == TWholeShadow::Dark) return StampWideUnshadowed(vx, vy, z, vr, zr, id, *shmap);
            if (whole == TWholeShadow::Lit) return StampWideUnshadowed(vx, vy, z, vr, zr, id, map);
        }
    }

    const TRowsView<IntColor> pixels = Rows.View();
    const TRowsView<float> depths = Depth.View();
    if (s.rows <= 0) return true;
    const bool narrow = FloorOfInt(vx + vrall) - s.xlo + 1 <= 16;
    // Every row asked for before the first is touched (see PrefetchFigureRows), the depth
    // rows up to the last column their loads of sixteen cover: in a box of at most sixteen
    // columns every row is one group from its first pixel, which lies at FloorOfInt(vx) + 1
    // or left of it; wider rows' groups end within fifteen columns of the box.
    PrefetchWideRows(pixels, depths, s.begy, lasty, s.xlo, FloorOfInt(vx + vrall),
                     narrow ? FloorOfInt(vx) + 16 : FloorOfInt(vx + vrall) + 15);
    TWideRows& r = WideRows;
    // Without shadows a sphere at most sixteen pixels wide works out its columns' values
    // for the rim pass here, so that their divisions run while its rows are on their way.
    // (Every row's pixels lie within xlo..FloorOfInt(vx + vrall).)
    [[maybe_unused]] TColumnPicks columns{};
    if constexpr (!Shadowed)
        if (narrow) columns = TColumnPicks::Of(s);
    if (!PlanRows<Shadowed>(s, r, pixels)) return false;
    RowPointers(s, r, pixels, depths);
    // (Without shadows nothing reads the profile's table: the rows work it out.)
    if constexpr (Shadowed) PrepareRadBuffer();
    int listed;
    if constexpr (Shadowed) {
        PlanMargins(s, sh, r);
        listed = DrawRows<true>(s, sh, r, map);
    } else
        listed = DrawRows<false>(s, sh, r, map);
    if (listed < 0) return false;
    if (listed > 0) {
        if constexpr (Shadowed)
            MixRimShadowed(s, sh, r, listed, map, pixels.Ptr(s.xlo, s.begy));
        else
            MixRimUnshadowed(s, r, listed, map, pixels.Ptr(s.xlo, s.begy), narrow, columns);
    }
    RecordRows(s, r, id);
    return true;
}

// The sphere without shadows as one function of AVX-512 code: its set-up, plan, rows and
// rim inline (each pass had been a call of its own, which set up its constants again
// and passed the sphere through memory), its scalar steps free to use the wider
// instruction set (the same operations, without contraction). With shadows the same
// measured no faster (0.999 to 1.005 of the frame), so that form keeps its calls. Its
// rows are asked for as lines to be written (PrefetchWideRows), which the function must
// be compiled for to take that step inline.
[[QM_WIDE_PREFETCHW, gnu::flatten]] bool StampWideUnshadowed(double vx, double vy, double z, double vr, double zr,
                                                             int id, const TSphereMap& map) {
    return StampWide<false>(vx, vy, z, vr, zr, id, map, nullptr);
}

}  // namespace

bool WideProfileGivesTheTable() {
    if (!Avx512Enabled()) return false;
    PrepareRadBuffer();
    return ProfileIsTheTable();
}

bool StampSphereWide(double vx, double vy, double z, double vr, double zr, int id, const TSphereMap& map,
                     const TSphereMap* shmap) {
    if (!Avx512Enabled()) return false;
    if (shmap == nullptr) return StampWideUnshadowed(vx, vy, z, vr, zr, id, map);
    return Shadows && StampWide<true>(vx, vy, z, vr, zr, id, map, shmap);
}

}  // namespace qm

#pragma GCC diagnostic pop
