// The stamped sphere in AVX2 lanes, for its usual case.
//
// The plain form (bitmapfuncs32b3d_stampedspheres.cpp) works row by row: each row's
// bounds, map rows and steps, then its left rim pixels, its covered middle and its right
// rim pixels, one after the other. Every one of those values depends on its own row or
// pixel only, and within one sphere no two of them touch the same pixel (the rim pixels
// only read the depth buffer, the middle pixels lie between them). So here the same
// values are worked out in lanes, in three passes over the whole sphere:
//
// 1. the rows: bounds, map rows, fixed-point starts and steps, four rows at a time;
// 2. the covered middle of every row, four pixels at a time (table reads by gathers,
//    the depth test and the stores by lane masks);
// 3. the rim pixels of all rows gathered into one list and shaded four at a time (the
//    square roots and divisions no longer wait for each other), then mixed in one by
//    one.
//
// The painted pixels of each row are kept as bits, and recorded as runs at the end: the
// same pixels as the plain form records. Every operation is the plain form's, on the
// same operands in the same order, so every value is the same to the bit.
//
// With shadows each painted pixel's shadow point is tested against the shadow map, four
// at a time: in the middle the point moves along the row by the plain form's running sum
// (one sum per pixel, all three coordinates in one register, then laid out in lanes), in
// the rim it is projected per pixel; the map's cells are read by gathers.
#include "render/bitmapfuncs32b3d_stampedrows.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_lights.h"
#include "render/bitmapfuncs32b3d_rasterclip.h"
#include "render/bitmapfuncs32b3d_record.h"
#include "render/bitmapfuncs32b3d_stamp.h"
#include "render/bitmapfuncs32b3d_stampedwide.h"
#include "render/buffers.h"
#include "render/framebands.h"
#include "render/rastersimd.h"
#include "render/withshadows.h"
#include "render/zbuffer_u.h"
#include "render/zbuffer_u_hidden.h"

namespace qm {

using namespace raster;
using namespace stamp;

namespace {
// Wider rows (a sphere of more than about 500 pixels across) take the plain form.
constexpr int MaxRowWords = 16;

// What the passes of one sphere share.
struct TStampShape : TStampSphere {
    int begy = 0;
    int rows = 0;
    int base = 0;   // the column of bit 0 of every row's bits
    int words = 0;  // words of bits per row
};

// With shadows: the in-shadow picture, the shadow map's cells, the shadow point's step
// per pixel along a row and its change per unit of depth.
struct TStampShadows {
    const TSphereMap* shmap = nullptr;
    const std::int16_t* cells = nullptr;
    TVect shadstep;
    TVect shadbyz;
    // From a pixel of the lit map to the same pixel of the in-shadow map, in pixels.
    std::int32_t toshadow = 0;
};

// The rows of the sphere (row i is scene row begy + i), the list of its rim pixels and
// the painted bits; kept per thread between spheres, so that nothing is allocated once
// they have grown to the largest sphere.
struct TStampRows {
    std::vector<std::int32_t> abeg, alast, fbeg, flast, mapin, mapout, middle;
    std::vector<double> dy2, kdepth;
    // With shadows, per row: the parts of the rim pixels' shadow points that the row fixes
    // (the rotation's second column times the row's light-space y), and the shadow point
    // of the row's first covered pixel.
    std::vector<double> shadyx, shadyy, shadyz, spx, spy, spz;
    std::vector<std::int64_t> acc, pacc, pstep;
    std::vector<std::int32_t> rimx, rimrow, rimcol;
    std::vector<float> rimdepth;
    std::vector<double> rimk;
    std::vector<std::uint8_t> rimflags;  // bit 0: painted, bit 1: inside the radius, bit 2: in shadow
    std::vector<std::uint64_t> bits;

    // Inlined into each form of the sphere (as they were into the one form before).
    [[gnu::always_inline]] void SizeRows(int rows, int words) {
        const auto n = static_cast<std::size_t>((rows + 3) & ~3);
        if (abeg.size() < n) {
            for (auto* v : {&abeg, &alast, &fbeg, &flast, &mapin, &mapout, &middle}) v->resize(n);
            for (auto* v : {&dy2, &kdepth, &shadyx, &shadyy, &shadyz, &spx, &spy, &spz}) v->resize(n);
            for (auto* v : {&acc, &pacc, &pstep}) v->resize(n);
        }
        const auto nbits = static_cast<std::size_t>(rows) * static_cast<std::size_t>(words) + 1;
        if (bits.size() < nbits) bits.resize(nbits);
        std::fill(bits.begin(), bits.begin() + static_cast<std::ptrdiff_t>(nbits), 0);
    }
    [[gnu::always_inline]] void SizeRim(std::size_t n) {
        n = (n + 3) & ~std::size_t{3};
        if (rimx.size() < n) {
            for (auto* v : {&rimx, &rimrow, &rimcol}) v->resize(n);
            rimdepth.resize(n);
            rimk.resize(n);
            rimflags.resize(n);
        }
    }
};

thread_local TStampRows StampRows;

// Lane masks of four 32-bit lanes for each 4-bit mask.
alignas(16) constexpr std::int32_t LaneMasks[16][4] = {
    {0, 0, 0, 0},   {-1, 0, 0, 0},   {0, -1, 0, 0},   {-1, -1, 0, 0},   {0, 0, -1, 0},   {-1, 0, -1, 0},
    {0, -1, -1, 0}, {-1, -1, -1, 0}, {0, 0, 0, -1},   {-1, 0, 0, -1},   {0, -1, 0, -1},  {-1, -1, 0, -1},
    {0, 0, -1, -1}, {-1, 0, -1, -1}, {0, -1, -1, -1}, {-1, -1, -1, -1}};

// Bit k of each 4-bit mask as bit 0 of byte k (the byte order of x86).
constexpr std::array<std::uint32_t, 16> ByteBits = [] {
    std::array<std::uint32_t, 16> t{};
    for (unsigned m = 0; m < 16; ++m)
        for (unsigned k = 0; k < 4; ++k)
            if ((m >> k) & 1u) t[m] |= 1u << (8 * k);
    return t;
}();

// Sets the (at most four) bits m at bit position pos of a row's words (the word after
// the last is always there, and receives nothing but zeros beyond the row).
inline void SetBits(std::uint64_t* bits, int pos, unsigned m) {
    const int w = pos >> 6;
    const int o = pos & 63;
    bits[w] |= static_cast<std::uint64_t>(m) << o;
    if (o > 60) bits[w + 1] |= static_cast<std::uint64_t>(m) >> (64 - o);
}

// ---------------------------------------------------------------------------------
// Pass 1: the rows, four at a time.

// round half to even (as RoundEven) of values within +-2^51.
[[gnu::target("avx2")]] inline __m256d RoundEven4(__m256d v) {
    const __m256d magic = _mm256_set1_pd(6755399441055744.0);
    return _mm256_sub_pd(_mm256_add_pd(v, magic), magic);
}

// Round64 of values within +-2^46 (no limiting needed): the integer in the low bits of
// v + 1.5 x 2^52.
[[gnu::target("avx2")]] inline __m256i Round64x4(__m256d v) {
    const __m256d magic = _mm256_set1_pd(6755399441055744.0);
    return _mm256_sub_epi64(_mm256_castpd_si256(_mm256_add_pd(v, magic)), _mm256_castpd_si256(magic));
}

// RoundIn(v, 0, MapLast) of finite values within +-2^51.
[[gnu::target("avx2")]] inline __m128i MapIndex4(__m256d v) {
    const __m256d r = _mm256_min_pd(_mm256_max_pd(RoundEven4(v), _mm256_setzero_pd()), _mm256_set1_pd(MapLast));
    return _mm256_cvttpd_epi32(r);
}

// SafeSqrt: the root of a positive value, else 0.
[[gnu::target("avx2")]] inline __m256d SafeSqrt4(__m256d v) {
    return _mm256_sqrt_pd(_mm256_max_pd(v, _mm256_setzero_pd()));
}

// FloorOfInt of values inside the window.
[[gnu::target("avx2")]] inline __m128i Floor4(__m256d v) { return _mm256_cvttpd_epi32(_mm256_floor_pd(v)); }

template <bool Shadowed>
[[gnu::target("avx2")]] void PlanRows(const TStampShape& s, TStampRows& r) {
    const __m256d vx = _mm256_set1_pd(s.vx);
    const __m256d vy = _mm256_set1_pd(s.vy);
    const __m256d vr = _mm256_set1_pd(s.vr);
    const __m256d vrrim = _mm256_set1_pd(s.vr + 0.5);
    const __m256d half = _mm256_set1_pd(MapHalf);
    const __m256d profhalf = _mm256_set1_pd(ProfileHalf);
    const __m256d fixed = _mm256_set1_pd(65536.0);
    const __m256d mapk = _mm256_set1_pd(s.mapk);
    const __m256d zr = _mm256_set1_pd(s.zr);
    const __m256i one = _mm256_set1_epi32(1);
    const __m256i startoffset = _mm256_set1_epi64x(FixedStartOffset);
    for (int i = 0; i < s.rows; i += 4) {
        const __m128i y = _mm_add_epi32(_mm_set1_epi32(s.begy + i), _mm_setr_epi32(0, 1, 2, 3));
        const __m256d dy = _mm256_sub_pd(_mm256_cvtepi32_pd(y), vy);
        const __m256d dy2 = _mm256_mul_pd(dy, dy);
        _mm256_storeu_pd(&r.dy2[i], dy2);
        const __m128i mapin = MapIndex4(_mm256_add_pd(_mm256_mul_pd(_mm256_div_pd(dy, vr), half), half));
        const __m128i mapout = MapIndex4(_mm256_add_pd(_mm256_mul_pd(_mm256_div_pd(dy, vrrim), half), half));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&r.mapin[i]), mapin);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&r.mapout[i]), mapout);
        const __m256d fhalf = SafeSqrt4(_mm256_sub_pd(_mm256_set1_pd(s.vrfilled2), dy2));
        const __m256d ahalf = SafeSqrt4(_mm256_sub_pd(_mm256_set1_pd(s.vrall2), dy2));
        const __m128i one4 = _mm256_castsi256_si128(one);
        const __m128i abeg = _mm_add_epi32(Floor4(_mm256_sub_pd(vx, ahalf)), one4);
        const __m128i alast = Floor4(_mm256_add_pd(vx, ahalf));
        const __m128i fbeg = _mm_add_epi32(Floor4(_mm256_sub_pd(vx, fhalf)), one4);
        const __m128i flast = Floor4(_mm256_add_pd(vx, fhalf));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&r.abeg[i]), abeg);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&r.alast[i]), alast);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&r.fbeg[i]), fbeg);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&r.flast[i]), flast);
        const __m256d rowhalf = SafeSqrt4(_mm256_sub_pd(_mm256_set1_pd(s.vr2), dy2));
        const __m256d middle = _mm256_cmp_pd(rowhalf, _mm256_set1_pd(0.001), _CMP_GE_OQ);
        const int mm = _mm256_movemask_pd(middle);
        for (int k = 0; k < 4; ++k) r.middle[static_cast<std::size_t>(i + k)] = (mm >> k) & 1;
        const __m256d profk = _mm256_div_pd(profhalf, rowhalf);
        const __m256d bx = _mm256_sub_pd(_mm256_cvtepi32_pd(fbeg), vx);
        const __m256i acc =
            _mm256_add_epi64(Round64x4(_mm256_mul_pd(_mm256_add_pd(_mm256_mul_pd(bx, mapk), half), fixed)), startoffset);
        const __m256i pacc = _mm256_add_epi64(
            Round64x4(_mm256_mul_pd(_mm256_add_pd(_mm256_mul_pd(bx, profk), profhalf), fixed)), startoffset);
        const __m256i pstep = Round64x4(_mm256_mul_pd(profk, fixed));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(&r.acc[i]), acc);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(&r.pacc[i]), pacc);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(&r.pstep[i]), pstep);
        _mm256_storeu_pd(&r.kdepth[i], _mm256_div_pd(_mm256_mul_pd(rowhalf, zr), vr));
        // The rim pixels' shadow points: ShadPos(..., (y - ysred) x z / kamzy, ...) takes
        // bx, by, bz times that less the light's y.
        // The shadow point of the row's first covered pixel (fbeg, y) is ShadPos((fbeg -
        // xsred) x z / kamzx, ...) summed as RotateVect does: (a x lx + b x ly) + c x lz.
        if (Shadowed) {
            const TPosition& light = QuickLightMatrix;
            const __m256d zv = _mm256_set1_pd(s.z);
            const __m256d fromcentre = _mm256_sub_pd(_mm256_cvtepi32_pd(y), _mm256_set1_pd(ysred));
            const __m256d ly = _mm256_sub_pd(_mm256_div_pd(_mm256_mul_pd(fromcentre, zv), _mm256_set1_pd(kamzy)),
                                             _mm256_set1_pd(light.pos.y));
            const __m256d fromleft = _mm256_sub_pd(_mm256_cvtepi32_pd(fbeg), _mm256_set1_pd(xsred));
            const __m256d lx = _mm256_sub_pd(_mm256_div_pd(_mm256_mul_pd(fromleft, zv), _mm256_set1_pd(kamzx)),
                                             _mm256_set1_pd(light.pos.x));
            const double lz = s.z - light.pos.z;
            const TRotMatrix& m = light.rotmatrix;
            const __m256d byx = _mm256_mul_pd(_mm256_set1_pd(m.bx), ly);
            const __m256d byy = _mm256_mul_pd(_mm256_set1_pd(m.by), ly);
            const __m256d byz = _mm256_mul_pd(_mm256_set1_pd(m.bz), ly);
            _mm256_storeu_pd(&r.shadyx[i], byx);
            _mm256_storeu_pd(&r.shadyy[i], byy);
            _mm256_storeu_pd(&r.shadyz[i], byz);
            _mm256_storeu_pd(&r.spx[i], _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(_mm256_set1_pd(m.ax), lx), byx),
                                                      _mm256_set1_pd(m.cx * lz)));
            _mm256_storeu_pd(&r.spy[i], _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(_mm256_set1_pd(m.ay), lx), byy),
                                                      _mm256_set1_pd(m.cy * lz)));
            _mm256_storeu_pd(&r.spz[i], _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(_mm256_set1_pd(m.az), lx), byz),
                                                      _mm256_set1_pd(m.cz * lz)));
        }
    }
}

// ---------------------------------------------------------------------------------
// The shadow test, four points at a time.

// PointInShadow of four shadow-map points: the cell at the rounded x, y (32767 outside
// the map) against z; all bits set in the 32-bit lanes in shadow. The conversion rounds
// to nearest, halves to even, as RoundEven (the renderer keeps the processor's default
// rounding), and gives INT_MIN for NaN and beyond the integer range. A coordinate rounds
// into 0..999 exactly when it lies in -0.5 <= v < 999.5, which also holds for every value
// of PointInShadow's first test (-1 < v < 1000) that it then takes.
[[gnu::target("avx2")]] inline __m128i InShadow4(__m256d x, __m256d y, __m256d z, const std::int16_t* cells) {
    const __m128i ix = _mm256_cvtpd_epi32(x);
    const __m128i iy = _mm256_cvtpd_epi32(y);
    // 0 <= i <= 999 as unsigned numbers.
    const __m128i last = _mm_set1_epi32(ShadowMapSize - 1);
    const __m128i ok =
        _mm_and_si128(_mm_cmpeq_epi32(_mm_min_epu32(ix, last), ix), _mm_cmpeq_epi32(_mm_min_epu32(iy, last), iy));
    // The cell's index (0 in the lanes outside).
    const __m128i idx = _mm_and_si128(_mm_add_epi32(_mm_mullo_epi32(iy, _mm_set1_epi32(ShadowMapSize)), ix), ok);
    // The 32-bit word that holds the cell, then its low or high half, sign-extended.
    const __m128i word = _mm_mask_i32gather_epi32(_mm_setzero_si128(), reinterpret_cast<const int*>(cells),
                                                  _mm_srli_epi32(idx, 1), ok, 4);
    const __m128i shift = _mm_slli_epi32(_mm_andnot_si128(idx, _mm_set1_epi32(1)), 4);
    const __m128i cell = _mm_blendv_epi8(_mm_set1_epi32(EmptyShadow), _mm_srai_epi32(_mm_sllv_epi32(word, shift), 16), ok);
    const __m256d insh = _mm256_cmp_pd(z, _mm256_cvtepi32_pd(cell), _CMP_GT_OQ);
    return _mm256_castsi256_si128(
        _mm256_permutevar8x32_epi32(_mm256_castpd_si256(insh), _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6)));
}

// ---------------------------------------------------------------------------------
// Pass 2: the covered middle of a row.

// What both forms of the middle share: the map column and profile index of four pixels
// in 16.16 fixed point, stepped four pixels at a time, and their depth test.
struct TMiddleQuad {
    __m128i lane, accv, paccv, accstep, paccstep;
    __m256d zv, kd;
    const float* profile;

    [[gnu::target("avx2"), gnu::always_inline]] TMiddleQuad(std::int32_t acc, std::int32_t mapstep, std::int32_t pacc,
                                                             std::int32_t pstep, double z, double kdepth) {
        lane = _mm_setr_epi32(0, 1, 2, 3);
        accv = _mm_add_epi32(_mm_set1_epi32(acc), _mm_mullo_epi32(lane, _mm_set1_epi32(mapstep)));
        paccv = _mm_add_epi32(_mm_set1_epi32(pacc), _mm_mullo_epi32(lane, _mm_set1_epi32(pstep)));
        accstep = _mm_slli_epi32(_mm_set1_epi32(mapstep), 2);
        paccstep = _mm_slli_epi32(_mm_set1_epi32(pstep), 2);
        zv = _mm256_set1_pd(z);
        kd = _mm256_set1_pd(kdepth);
        profile = radbuffer.data();
    }
    // The pixels at dp (left of them still in the span): each depth z - profile x
    // kdepth tested against the buffer's and stored where not behind it. Gives the drawn
    // pixels as bits, dm as lanes, and offset = profile x kdepth.
    [[gnu::target("avx2"), gnu::always_inline]] unsigned Test(float* dp, int left, __m128i& dm, __m256d& offset) const {
        const __m128i inspan = left >= 4 ? _mm_set1_epi32(-1) : _mm_cmpgt_epi32(_mm_set1_epi32(left), lane);
        const __m128 p = _mm_mask_i32gather_ps(_mm_setzero_ps(), profile, _mm_srli_epi32(paccv, 16),
                                               _mm_castsi128_ps(inspan), 4);
        offset = _mm256_mul_pd(_mm256_cvtps_pd(p), kd);
        const __m256d depth = _mm256_sub_pd(zv, offset);
        const __m128 old = _mm_maskload_ps(dp, inspan);
        const __m256d drawn = _mm256_cmp_pd(depth, _mm256_cvtps_pd(old), _CMP_NGT_UQ);
        const unsigned m = static_cast<unsigned>(_mm256_movemask_pd(drawn) & _mm_movemask_ps(_mm_castsi128_ps(inspan)));
        dm = _mm_load_si128(reinterpret_cast<const __m128i*>(LaneMasks[m]));
        _mm_maskstore_ps(dp, dm, _mm256_cvtpd_ps(depth));
        return m;
    }
    // The map columns of the four pixels.
    [[gnu::target("avx2"), gnu::always_inline]] __m128i Columns() const { return _mm_srli_epi32(accv, 16); }
    [[gnu::target("avx2"), gnu::always_inline]] void Next() {
        accv = _mm_add_epi32(accv, accstep);
        paccv = _mm_add_epi32(paccv, paccstep);
    }
};

// Four pixels at a time; every map column and profile index of the span lies within its
// table and every depth within the depth buffer's range (checked by the caller), and
// the fixed-point values fit 32 bits.
[[gnu::target("avx2")]] void MiddleLanes(const IntColor* mrow, float* dp, IntColor* px, int n, std::int32_t acc,
                                         std::int32_t mapstep, std::int32_t pacc, std::int32_t pstep, double z,
                                         double kdepth, std::uint64_t* bits, int bitpos) {
    TMiddleQuad q(acc, mapstep, pacc, pstep, z, kdepth);
    const auto* colours = reinterpret_cast<const int*>(mrow);
    for (int x = 0; x < n; x += 4) {
        __m128i dm;
        __m256d offset;
        const unsigned m = q.Test(dp + x, n - x, dm, offset);
        const __m128i c = _mm_mask_i32gather_epi32(_mm_setzero_si128(), colours, q.Columns(), dm, 4);
        _mm_maskstore_epi32(reinterpret_cast<int*>(px + x), dm, c);
        SetBits(bits, bitpos + x, m);
        q.Next();
    }
}

// MiddleLanes with shadows: each drawn pixel from the lit or the in-shadow map row (the
// same row of the other map) as its shadow point lies in shadow. The point of pixel k is sp plus k running sums of
// the step, taken one after the other as in the plain form, then moved by the step per
// unit of depth times the pixel's depth offset.
[[gnu::target("avx2")]] void MiddleLanesShadowed(const IntColor* mrow, float* dp, IntColor* px,
                                                 int n, std::int32_t acc, std::int32_t mapstep, std::int32_t pacc,
                                                 std::int32_t pstep, double z, double kdepth, const TVect& sp,
                                                 const TStampShadows& s, std::uint64_t* bits, int bitpos) {
    TMiddleQuad q(acc, mapstep, pacc, pstep, z, kdepth);
    const __m256d negzero = _mm256_set1_pd(-0.0);
    // The shadow point as (x, y, z, 0), stepped pixel by pixel.
    __m256d point = _mm256_setr_pd(sp.x, sp.y, sp.z, 0.0);
    const __m256d step = _mm256_setr_pd(s.shadstep.x, s.shadstep.y, s.shadstep.z, 0.0);
    const __m256d byzx = _mm256_set1_pd(s.shadbyz.x);
    const __m256d byzy = _mm256_set1_pd(s.shadbyz.y);
    const __m256d byzz = _mm256_set1_pd(s.shadbyz.z);
    const auto* colours = reinterpret_cast<const int*>(mrow);
    const __m128i toshadow = _mm_set1_epi32(s.toshadow);
    for (int x = 0; x < n; x += 4) {
        __m128i dm;
        __m256d offset;
        const unsigned m = q.Test(dp + x, n - x, dm, offset);
        // The four pixels' points, laid out as x, y and z lanes.
        const __m256d p0 = point;
        const __m256d p1 = _mm256_add_pd(p0, step);
        const __m256d p2 = _mm256_add_pd(p1, step);
        const __m256d p3 = _mm256_add_pd(p2, step);
        point = _mm256_add_pd(p3, step);
        const __m256d xz01 = _mm256_unpacklo_pd(p0, p1);
        const __m256d y01 = _mm256_unpackhi_pd(p0, p1);
        const __m256d xz23 = _mm256_unpacklo_pd(p2, p3);
        const __m256d y23 = _mm256_unpackhi_pd(p2, p3);
        // The depth offset -p x kdepth (negation is exact).
        const __m256d zadd = _mm256_xor_pd(offset, negzero);
        const __m256d sx = _mm256_add_pd(_mm256_permute2f128_pd(xz01, xz23, 0x20), _mm256_mul_pd(byzx, zadd));
        const __m256d sy = _mm256_add_pd(_mm256_permute2f128_pd(y01, y23, 0x20), _mm256_mul_pd(byzy, zadd));
        const __m256d sz = _mm256_add_pd(_mm256_permute2f128_pd(xz01, xz23, 0x31), _mm256_mul_pd(byzz, zadd));
        const __m128i insh = InShadow4(sx, sy, sz, s.cells);
        // The in-shadow pixels read the in-shadow row: one gather from both rows.
        const __m128i col = _mm_add_epi32(q.Columns(), _mm_and_si128(insh, toshadow));
        const __m128i c = _mm_mask_i32gather_epi32(_mm_setzero_si128(), colours, col, dm, 4);
        _mm_maskstore_epi32(reinterpret_cast<int*>(px + x), dm, c);
        SetBits(bits, bitpos + x, m);
        q.Next();
    }
}

// The same pixels one by one, for a span whose values need limiting (ToDepth, Profile,
// MapPixel of the plain form); with shadows (shrow not null) as the plain form's shadowed
// span, the shadow point stepped from sp.
[[gnu::noinline]] void MiddleLimited(const TSphereMapRow& mrow, const TSphereMapRow* shrow, float* dp, IntColor* px, int n,
                   std::int64_t acc, std::int64_t mapstep, std::int64_t pacc, std::int64_t pstep, double z,
                   double kdepth, TVect sp, const TStampShadows& s, std::uint64_t* bits, int bitpos) {
    for (int x = 0; x < n; ++x, acc += mapstep, pacc += pstep) {
        const double zadd = -Profile(pacc) * kdepth;
        const double depth = z + zadd;
        const TVect here = sp;
        if (shrow != nullptr) sp = SumVects(sp, s.shadstep);
        if (depth > dp[x]) continue;
        dp[x] = ToDepth(depth);
        const bool insh = shrow != nullptr &&
                          PointInShadow(Vector(here.x + s.shadbyz.x * zadd, here.y + s.shadbyz.y * zadd,
                                               here.z + s.shadbyz.z * zadd));
        px[x] = MapPixel(insh ? *shrow : mrow, acc);
        SetBits(bits, bitpos + x, 1u);
    }
}

// The middle of row i (fbeg..flast, the row's values of pass 1).
template <bool Shadowed>
void RowMiddle(const TStampShape& s, const TStampShadows& sh, const TStampRows& r, int i, const TSphereMap& map,
               std::int64_t mapstep,
               const TRowsView<IntColor>& pixels, const TRowsView<float>& depths) {
    const int begx = r.fbeg[static_cast<std::size_t>(i)];
    const int lastx = r.flast[static_cast<std::size_t>(i)];
    if (begx > lastx || r.middle[static_cast<std::size_t>(i)] == 0) return;
    const int y = s.begy + i;
    const std::int64_t acc = r.acc[static_cast<std::size_t>(i)];
    const std::int64_t pacc = r.pacc[static_cast<std::size_t>(i)];
    const std::int64_t pstep = r.pstep[static_cast<std::size_t>(i)];
    const double kdepth = r.kdepth[static_cast<std::size_t>(i)];
    const auto maprow = static_cast<std::size_t>(r.mapin[static_cast<std::size_t>(i)]);
    const TSphereMapRow& mrow = map[maprow];
    const TSphereMapRow* shrow = Shadowed ? &(*sh.shmap)[maprow] : nullptr;
    // The shadow point of the row's first pixel (pass 1).
    TVect sp;
    if (Shadowed) sp = Vector(r.spx[static_cast<std::size_t>(i)], r.spy[static_cast<std::size_t>(i)],
                              r.spz[static_cast<std::size_t>(i)]);
    float* dp = depths.Ptr(begx, y);
    IntColor* px = pixels.Ptr(begx, y);
    std::uint64_t* bits = &StampRows.bits[static_cast<std::size_t>(i) * static_cast<std::size_t>(s.words)];
    const int bitpos = begx - s.base;
    const std::int64_t steps = lastx - begx;
    const bool bounded = SpanInTables(acc, mapstep, pacc, pstep, steps) && DepthsInRange(s.z, kdepth);
    const int n = static_cast<int>(steps) + 1;
    if (bounded) {
        // Within the tables the fixed-point values stay below 2^31; a step that does not
        // fit 32 bits is never taken (a span of one pixel).
        const auto acc32 = static_cast<std::int32_t>(acc);
        const auto mapstep32 = static_cast<std::int32_t>(mapstep);
        const auto pacc32 = static_cast<std::int32_t>(pacc);
        const std::int32_t pstep32 = steps > 0 ? static_cast<std::int32_t>(pstep) : 0;
        if (Shadowed)
            MiddleLanesShadowed(mrow.data(), dp, px, n, acc32, mapstep32, pacc32, pstep32, s.z, kdepth,
                                sp, sh, bits, bitpos);
        else
            MiddleLanes(mrow.data(), dp, px, n, acc32, mapstep32, pacc32, pstep32, s.z, kdepth, bits, bitpos);
    } else {
        MiddleLimited(mrow, shrow, dp, px, n, acc, mapstep, pacc, pstep, s.z, kdepth, sp, sh, bits, bitpos);
    }
}

// ---------------------------------------------------------------------------------
// Pass 3: the rim pixels.

// Whether each rim pixel is painted, and with what: its map column, whether it lies
// inside the radius (and in shadow), and its mixing factor. Four at a time, as EdgePoint
// of the plain form.
template <bool Shadowed>
[[gnu::target("avx2")]] void ShadeRim(const TStampShape& s, const TStampShadows& sh, TStampRows& r, int n) {
    const std::int32_t* rimx = r.rimx.data();
    const std::int32_t* rimrow = r.rimrow.data();
    const float* rimdepth = r.rimdepth.data();
    const double* dy2s = r.dy2.data();
    std::int32_t* rimcol = r.rimcol.data();
    double* rimk = r.rimk.data();
    std::uint8_t* rimflags = r.rimflags.data();
    const __m256d vx = _mm256_set1_pd(s.vx);
    const __m256d vr = _mm256_set1_pd(s.vr);
    const __m256d vrrim = _mm256_set1_pd(s.vr + 0.5);
    const __m256d zv = _mm256_set1_pd(s.z);
    const __m256d one = _mm256_set1_pd(1.0);
    const __m256d zero = _mm256_setzero_pd();
    const __m256d half = _mm256_set1_pd(MapHalf);
    const __m256d pointfive = _mm256_set1_pd(0.5);
    // With shadows: ShadPos of a rim pixel is (a x lx + b x ly) + c x lz per coordinate,
    // lx = (x - xsred) x z / kamzx less the light's x, ly of the row (b x ly per row from
    // pass 1), lz = z less the light's z (c x lz per sphere).
    const TPosition& light = QuickLightMatrix;
    const __m256d xsredv = _mm256_set1_pd(xsred);
    const __m256d kamzxv = _mm256_set1_pd(kamzx);
    const __m256d lightx = _mm256_set1_pd(light.pos.x);
    const double lz = s.z - light.pos.z;
    const __m256d ax = _mm256_set1_pd(light.rotmatrix.ax);
    const __m256d ay = _mm256_set1_pd(light.rotmatrix.ay);
    const __m256d az = _mm256_set1_pd(light.rotmatrix.az);
    const __m256d czx = _mm256_set1_pd(light.rotmatrix.cx * lz);
    const __m256d czy = _mm256_set1_pd(light.rotmatrix.cy * lz);
    const __m256d czz = _mm256_set1_pd(light.rotmatrix.cz * lz);
    const double* shadyx = r.shadyx.data();
    const double* shadyy = r.shadyy.data();
    const double* shadyz = r.shadyz.data();
    for (int i = 0; i < n; i += 4) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rimx + i));
        const __m128i row = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rimrow + i));
        const __m256d dy2 = _mm256_mask_i32gather_pd(_mm256_setzero_pd(), dy2s, row, _mm256_castsi256_pd(_mm256_set1_epi64x(-1)), 8);
        const __m256d dx = _mm256_sub_pd(_mm256_cvtepi32_pd(x), vx);
        const __m256d range = _mm256_sub_pd(_mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(dx, dx), dy2)), vr);
        const __m256d stored = _mm256_cvtps_pd(_mm_loadu_ps(rimdepth + i));
        // Not behind the stored depth, and not beyond a pixel outside the radius.
        const __m256d painted =
            _mm256_and_pd(_mm256_cmp_pd(zv, stored, _CMP_NGT_UQ), _mm256_cmp_pd(range, one, _CMP_NGT_UQ));
        const __m256d inside = _mm256_cmp_pd(range, zero, _CMP_LT_OQ);
        const __m256d radius = _mm256_blendv_pd(vrrim, vr, inside);
        const __m128i col = MapIndex4(_mm256_add_pd(_mm256_mul_pd(_mm256_div_pd(dx, radius), half), half));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rimcol + i), col);
        // Fraction01(0.5 - range).
        const __m256d k = _mm256_sub_pd(pointfive, range);
        const __m256d kcut = _mm256_blendv_pd(k, one, _mm256_cmp_pd(k, one, _CMP_GT_OQ));
        _mm256_storeu_pd(rimk + i,
                         _mm256_and_pd(kcut, _mm256_cmp_pd(k, zero, _CMP_GT_OQ)));
        const int p = _mm256_movemask_pd(painted);
        const int in = _mm256_movemask_pd(inside);
        int dark = 0;
        if (Shadowed) {
            // ShadPos((x - xsred) x z / kamzx, (y - ysred) x z / kamzy, z).
            const __m256d lx =
                _mm256_sub_pd(_mm256_div_pd(_mm256_mul_pd(_mm256_sub_pd(_mm256_cvtepi32_pd(x), xsredv), zv), kamzxv), lightx);
            const __m256d all = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
            const __m256d byx = _mm256_mask_i32gather_pd(_mm256_setzero_pd(), shadyx, row, all, 8);
            const __m256d byy = _mm256_mask_i32gather_pd(_mm256_setzero_pd(), shadyy, row, all, 8);
            const __m256d byz = _mm256_mask_i32gather_pd(_mm256_setzero_pd(), shadyz, row, all, 8);
            const __m256d sx = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(ax, lx), byx), czx);
            const __m256d sy = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(ay, lx), byy), czy);
            const __m256d sz = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(az, lx), byz), czz);
            dark = _mm_movemask_ps(_mm_castsi128_ps(InShadow4(sx, sy, sz, sh.cells)));
        }
        // The flags of the four pixels, a byte each.
        const std::uint32_t flags = ByteBits[p] | (ByteBits[in] << 1) | (ByteBits[dark] << 2);
        std::memcpy(rimflags + i, &flags, sizeof flags);
    }
}

// Collects the rim pixels begx..lastx of row i (scene row y), with their stored depths.
// The list is written through plain pointers, read once per sphere.
struct TRimList {
    std::int32_t* x;
    std::int32_t* row;
    float* depth;
};

inline std::size_t AddRim(const TRimList& list, std::size_t at, int i, int y, int begx, int lastx,
                          const TRowsView<float>& depths) {
    if (begx > lastx) return at;
    const float* d = depths.Ptr(begx, y);
    for (int x = begx; x <= lastx; ++x, ++at, ++d) {
        list.x[at] = x;
        list.row[at] = i;
        list.depth[at] = *d;
    }
    return at;
}

// ---------------------------------------------------------------------------------
// Recording

// The first bit at or after pos (of words words) that is set (set) or clear; words x 64
// when there is none.
inline int NextBit(const std::uint64_t* w, int words, int pos, bool set) {
    int k = pos >> 6;
    if (k >= words) return words * 64;
    std::uint64_t m = (set ? w[k] : ~w[k]) & (~std::uint64_t{0} << (pos & 63));
    while (m == 0) {
        if (++k >= words) return words * 64;
        m = set ? w[k] : ~w[k];
    }
    return k * 64 + std::countr_zero(m);
}

// Every run of set bits of each row, as a span of that row.
[[gnu::always_inline]] inline void RecordRows(const TStampShape& s, const TStampRows& r, TSpanRecorder& recorder) {
    const int total = s.words * 64;
    for (int i = 0; i < s.rows; ++i) {
        const std::uint64_t* w = &r.bits[static_cast<std::size_t>(i) * static_cast<std::size_t>(s.words)];
        const int y = s.begy + i;
        for (int pos = NextBit(w, s.words, 0, true); pos < total;) {
            const int end = NextBit(w, s.words, pos, false);
            recorder.Add(y, s.base + pos, s.base + end - 1);
            pos = end < total ? NextBit(w, s.words, end, true) : total;
        }
    }
}

template <bool Shadowed>
bool StampLanes(double vx, double vy, double z, double vr, double zr, int id, const TSphereMap& map,
                const TSphereMap* shmap) {
    TStampShape s;
    if (!InnerSphere(vx, vy, z, vr, zr, s)) return false;
    const double vrall = vr + 0.5;
    s.base = FloorOfInt(vx - vrall) - 1;
    s.words = (FloorOfInt(vx + vrall) + 2 - s.base) / 64 + 1;
    if (s.words > MaxRowWords) return false;
    const std::int64_t mapstep = Round64(s.mapk * 65536.0);
    TStampShadows sh;
    if (Shadowed) {
        // The middle reads either map by one gather (maps further apart take the plain form).
        if (!MapsApart(map, *shmap, sh.toshadow)) return false;
        sh.shmap = shmap;
        sh.cells = (*Shadows)[0].data();
        sh.shadstep = ShadAdd(z / kamzx, 0.0, 0.0);
        sh.shadbyz = ShadAddByZ(1.0);
    }

    s.begy = FirstAbove(vy - vrall, BandRowLo(), BandRowHi());
    const int lasty = LastNotAbove(vy + vrall, BandRowLo(), BandRowHi());
    s.rows = lasty - s.begy + 1;
    const TRowsView<IntColor> pixels = Rows.View();
    const TRowsView<float> depths = Depth.View();
    // Every row asked for before the first is touched (see PrefetchFigureRows).
    if (s.rows > 0 && s.rows < 64)
        PrefetchFigureRows(pixels, depths, true, s.begy, lasty, FloorOfInt(vx - vrall) + 1, FloorOfInt(vx + vrall));
    if (s.rows <= 0) return true;

    PrepareRadBuffer();
    TStampRows& r = StampRows;
    r.SizeRows(s.rows, s.words);
    PlanRows<Shadowed>(s, r);

    // Behind everything drawn where it would go, the sphere paints and records nothing
    // (SphereHidden, with the rows' bounds worked out above: the same rows and spans).
    {
        const TDepthsBelow below(NearestDepth(z, zr));
        const auto hidden = [&](int i) {
            const int abeg = r.abeg[static_cast<std::size_t>(i)];
            const int alast = r.alast[static_cast<std::size_t>(i)];
            return abeg > alast || below.Row(s.begy + i, abeg, alast);
        };
        // The middle row first: a sphere in sight is mostly found so there.
        const int mid = (s.rows - 1) / 2;
        bool all = true;
        for (int i = mid; i < s.rows && all; ++i) all = hidden(i);
        for (int i = mid - 1; i >= 0 && all; --i) all = hidden(i);
        if (all) return true;
    }

    // The rim pixels of each row: left and right of its covered middle.
    const std::int32_t* abegs = r.abeg.data();
    const std::int32_t* alasts = r.alast.data();
    const std::int32_t* fbegs = r.fbeg.data();
    const std::int32_t* flasts = r.flast.data();
    const auto rimleft = [&](int i) { return std::min(alasts[i], fbegs[i] - 1); };
    const auto rimright = [&](int i) { return std::max(abegs[i], flasts[i] + 1); };
    std::size_t rimcount = 0;
    for (int i = 0; i < s.rows; ++i)
        if (abegs[i] <= alasts[i])
            rimcount += static_cast<std::size_t>(std::max(rimleft(i) - abegs[i] + 1, 0) +
                                                 std::max(alasts[i] - rimright(i) + 1, 0));
    r.SizeRim(rimcount);

    // The middles, and the rim pixels listed.
    const TRimList list{r.rimx.data(), r.rimrow.data(), r.rimdepth.data()};
    std::size_t rim = 0;
    for (int i = 0; i < s.rows; ++i) {
        if (abegs[i] > alasts[i]) continue;
        RowMiddle<Shadowed>(s, sh, r, i, map, mapstep, pixels, depths);
        rim = AddRim(list, rim, i, s.begy + i, abegs[i], rimleft(i), depths);
        rim = AddRim(list, rim, i, s.begy + i, rimright(i), alasts[i], depths);
    }
    if (rim > 0) {
        // The last group of four is filled with a pixel that is not painted.
        for (std::size_t k = rim; k < ((rim + 3) & ~std::size_t{3}); ++k) {
            list.x[k] = list.x[0];
            list.row[k] = list.row[0];
            list.depth[k] = -INFINITY;
        }
        ShadeRim<Shadowed>(s, sh, r, static_cast<int>(rim));
        const std::uint8_t* flags = r.rimflags.data();
        const std::int32_t* cols = r.rimcol.data();
        const double* ks = r.rimk.data();
        const std::int32_t* mapin = r.mapin.data();
        const std::int32_t* mapout = r.mapout.data();
        std::uint64_t* bits = r.bits.data();
        const auto words = static_cast<std::size_t>(s.words);
        for (std::size_t k = 0; k < rim; ++k) {
            const std::uint8_t f = flags[k];
            if ((f & 1) == 0) continue;
            const int i = list.row[k];
            const int x = list.x[k];
            const int maprow = (f & 2) != 0 ? mapin[i] : mapout[i];
            const TSphereMap& from = Shadowed && (f & 4) != 0 ? *shmap : map;
            const IntColor c = from[static_cast<std::size_t>(maprow)][static_cast<std::size_t>(cols[k])];
            IntColor& target = *pixels.Ptr(x, s.begy + i);
            target = MixBytes(c, target, ks[k]);
            const int pos = x - s.base;
            bits[static_cast<std::size_t>(i) * words + static_cast<std::size_t>(pos >> 6)] |= std::uint64_t{1}
                                                                                               << (pos & 63);
        }
    }

    TSpanRecorder recorder(static_cast<std::uint16_t>(id));
    RecordRows(s, r, recorder);
    return true;
}

}  // namespace

bool StampSphereInLanes(double vx, double vy, double z, double vr, double zr, int id, const TSphereMap& map,
                        const TSphereMap* shmap) {
    if (!Avx2Enabled()) return false;
    if (StampSphereWide(vx, vy, z, vr, zr, id, map, shmap)) return true;
    if (shmap == nullptr) return StampLanes<false>(vx, vy, z, vr, zr, id, map, nullptr);
    return Shadows && StampLanes<true>(vx, vy, z, vr, zr, id, map, shmap);
}

}  // namespace qm
