// A stamped sphere decided wholly in shadow or wholly lit from the shadow map's block
// bounds.
//
// The wide sphere takes the shadow point of a pixel at column x of row y as ShadPos((x -
// xsred) z / kamzx, (y - ysred) z / kamzy, z), summed as RotateVect does: (a lx + b ly) + c
// lz per coordinate (a, b, c the rotation's columns' entries of that coordinate), with lx =
// (x - xsred) z / kamzx - px, ly = (y - ysred) z / kamzy - py and lz = z - pz (p the
// light's position). Its rim pixels take that point. Its covered middle steps from the
// row's first covered pixel by a (z / kamzx) a pixel, at most 63 steps, and moves each
// point by c t, its depth offset t = -profile x kdepth, where the profile lies within
// 0..1 and kdepth = rowhalf x zr / vr has zr's sign and at most its size (rowhalf <= vr).
// Without rounding each coordinate is then z (ga x + gb y + g0) + h + c t, with ga = a /
// kamzx, gb = b / kamzy, g0 = c - ga xsred - gb ysred and h = -(a px + b py + c pz), for a
// column x and a row y of the sphere's box and t between 0 and -zr: it lies between the
// sums of its terms' smaller and larger ends over the box. Every rounding on the way (the
// points' own, the running sum's, this file's) is at most a few hundred units of 2^-53 of
// the size of the terms, |z| (|a| (|x| + |xsred| + 64) / |kamzx| + |b| (|y| + |ysred|) /
// |kamzy| + |c|) + |a px| + |b py| + |c pz| + |c zr| at most; the bounds are widened by
// 1e-9 of it and 1e-6 more, far beyond that. Cells are taken at the coordinates rounded to
// integers, halves to even, which is monotone, so the rounded bounds hold every cell a
// point can take (those outside the map count as empty, 32767, as the shadow test takes
// them), and the summary's bounds of those cells hold every cell's value.
#include "render/bitmapfuncs32b3d_wholeshadow.h"

// GCC 12 takes the undefined upper lanes that its AVX-512 intrinsics start from for
// values used before being set (its bug 105593); nothing here reads such lanes.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"

#include <cmath>
#include <cstdint>
#include <limits>

#include <immintrin.h>

#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_lights.h"
#include "render/shadowsummary.h"

#define QM_WIDE gnu::target("avx512f,avx512vl,avx512bw,avx512dq")

namespace qm {

namespace {

// The least of sixteen cells' bounds in lanes (Greatest false), or the greatest.
template <bool Greatest>
[[QM_WIDE]] inline int BoundOf16(__m256i v) {
    const auto pick = [](__m128i x, __m128i y) { return Greatest ? _mm_max_epi16(x, y) : _mm_min_epi16(x, y); };
    __m128i m = pick(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
    m = pick(m, _mm_shuffle_epi32(m, 0b01001110));
    m = pick(m, _mm_shuffle_epi32(m, 0b10110001));
    m = pick(m, _mm_srli_epi32(m, 16));
    return static_cast<std::int16_t>(_mm_cvtsi128_si32(m));
}

// The light's and the camera's values the bounds take (QuickLightMatrix's position and
// rotation, kamzx, kamzy, xsred, ysred), and what follows from them, kept per thread
// while those stay the same: per coordinate (one a lane: x, y, depth, the fourth 0) a
// point is z (ga x + gb y + g0) + h + c t without rounding, with ga = a / kamzx, gb = b
// / kamzy, g0 = c - ga xsred - gb ysred, h = -(a px + b py + c pz); and the sizes of its
// terms are at most |z| s1 + s0 + |c| |zr| for columns and rows within +-Reach.
constexpr int Reach = 1 << 20;
struct alignas(64) TWholeConstants {
    std::uint64_t key[16];
    alignas(32) double ga[4], gb[4], g0[4], h[4], c[4], s1[4], s0[4], absc[4];
};

// Before the first values are kept: a key of NaNs, which no value taken is equal to bit
// for bit but one of the same NaN, and bounds of NaNs, which decide nothing then.
constexpr TWholeConstants Unkept() {
    TWholeConstants k{};
    for (std::uint64_t& v : k.key) v = ~std::uint64_t{0};
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    for (int i = 0; i < 4; ++i) k.ga[i] = k.gb[i] = k.g0[i] = k.h[i] = k.c[i] = k.s1[i] = k.s0[i] = k.absc[i] = nan;
    return k;
}

thread_local TWholeConstants Constants = Unkept();

static_assert(sizeof(TPosition) == 12 * sizeof(double));

[[QM_WIDE]] inline __m256d Abs4(__m256d v) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), v); }

[[QM_WIDE, gnu::noinline]] void KeepConstants(__m512i first, __m256i next, __m256i view) {
    TWholeConstants& k = Constants;
    _mm512_storeu_si512(k.key, first);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(k.key + 8), next);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(k.key + 12), view);
    const TPosition& light = QuickLightMatrix;
    const TRotMatrix& m = light.rotmatrix;
    const __m256d a = _mm256_setr_pd(m.ax, m.ay, m.az, 0.0);
    const __m256d b = _mm256_setr_pd(m.bx, m.by, m.bz, 0.0);
    const __m256d c = _mm256_setr_pd(m.cx, m.cy, m.cz, 0.0);
    const __m256d ga = _mm256_div_pd(a, _mm256_set1_pd(kamzx));
    const __m256d gb = _mm256_div_pd(b, _mm256_set1_pd(kamzy));
    _mm256_store_pd(k.ga, ga);
    _mm256_store_pd(k.gb, gb);
    _mm256_store_pd(k.g0, _mm256_sub_pd(_mm256_sub_pd(c, _mm256_mul_pd(ga, _mm256_set1_pd(xsred))),
                                        _mm256_mul_pd(gb, _mm256_set1_pd(ysred))));
    _mm256_store_pd(k.h, _mm256_sub_pd(_mm256_setzero_pd(),
                                       _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(a, _mm256_set1_pd(light.pos.x)),
                                                                   _mm256_mul_pd(b, _mm256_set1_pd(light.pos.y))),
                                                     _mm256_mul_pd(c, _mm256_set1_pd(light.pos.z)))));
    _mm256_store_pd(k.c, c);
    const __m256d absc = Abs4(c);
    _mm256_store_pd(k.absc, absc);
    // (The middle's 64 steps of z / kamzx counted with the columns.)
    const double reachx = (Reach + 64.0 + std::fabs(xsred)) / std::fabs(kamzx);
    const double reachy = (Reach + std::fabs(ysred)) / std::fabs(kamzy);
    _mm256_store_pd(k.s1, _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(Abs4(a), _mm256_set1_pd(reachx)),
                                                      _mm256_mul_pd(Abs4(b), _mm256_set1_pd(reachy))),
                                        absc));
    _mm256_store_pd(k.s0, _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(Abs4(a), _mm256_set1_pd(std::fabs(light.pos.x))),
                                                      _mm256_mul_pd(Abs4(b), _mm256_set1_pd(std::fabs(light.pos.y)))),
                                        _mm256_mul_pd(absc, _mm256_set1_pd(std::fabs(light.pos.z)))));
}

}  // namespace

[[QM_WIDE]] TWholeShadow WholeSphereShadow(int xlo, int xhi, int begy, int lasty, double z, double zr) {
    if (!ShadowSummaryReady()) return TWholeShadow::Mixed;
    // The kept values, made again when the light or the camera changed (compared bit for
    // bit).
    {
        const auto* light = reinterpret_cast<const double*>(&QuickLightMatrix);
        const __m512i first = _mm512_castpd_si512(_mm512_loadu_pd(light));
        const __m256i next = _mm256_castpd_si256(_mm256_loadu_pd(light + 8));
        const __m256i view = _mm256_castpd_si256(_mm256_setr_pd(kamzx, kamzy, xsred, ysred));
        const TWholeConstants& k = Constants;
        if (_mm512_cmpneq_epi64_mask(first, _mm512_load_si512(k.key)) != 0 ||
            _mm256_cmpneq_epi64_mask(next, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(k.key + 8))) != 0 ||
            _mm256_cmpneq_epi64_mask(view, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(k.key + 12))) != 0)
            KeepConstants(first, next, view);
    }
    const TWholeConstants& k = Constants;
    const __m128i box = _mm_setr_epi32(xlo, xhi, begy, lasty);
    if (_mm_cmpgt_epu32_mask(_mm_abs_epi32(box), _mm_set1_epi32(Reach)) != 0) return TWholeShadow::Mixed;
    const __m256d at = _mm256_cvtepi32_pd(box);
    const __m256d ga = _mm256_load_pd(k.ga), gb = _mm256_load_pd(k.gb), g0 = _mm256_load_pd(k.g0);
    const __m256d x0 = _mm256_mul_pd(ga, _mm256_permute4x64_pd(at, 0b00000000));
    const __m256d x1 = _mm256_mul_pd(ga, _mm256_permute4x64_pd(at, 0b01010101));
    const __m256d y0 = _mm256_mul_pd(gb, _mm256_permute4x64_pd(at, 0b10101010));
    const __m256d y1 = _mm256_mul_pd(gb, _mm256_permute4x64_pd(at, 0b11111111));
    const __m256d zv = _mm256_set1_pd(z);
    const __m256d glo = _mm256_mul_pd(zv, _mm256_add_pd(_mm256_add_pd(_mm256_min_pd(x0, x1), _mm256_min_pd(y0, y1)), g0));
    const __m256d ghi = _mm256_mul_pd(zv, _mm256_add_pd(_mm256_add_pd(_mm256_max_pd(x0, x1), _mm256_max_pd(y0, y1)), g0));
    const __m256d h = _mm256_load_pd(k.h);
    const __m256d offset = _mm256_mul_pd(_mm256_load_pd(k.c), _mm256_set1_pd(-zr));
    const __m256d zero = _mm256_setzero_pd();
    const __m256d lo = _mm256_add_pd(_mm256_add_pd(_mm256_min_pd(glo, ghi), h), _mm256_min_pd(offset, zero));
    const __m256d hi = _mm256_add_pd(_mm256_add_pd(_mm256_max_pd(glo, ghi), h), _mm256_max_pd(offset, zero));
    const __m256d size = _mm256_add_pd(
        _mm256_add_pd(_mm256_mul_pd(_mm256_set1_pd(std::fabs(z)), _mm256_load_pd(k.s1)), _mm256_load_pd(k.s0)),
        _mm256_mul_pd(_mm256_set1_pd(std::fabs(zr)), _mm256_load_pd(k.absc)));
    const __m256d margin = _mm256_add_pd(_mm256_mul_pd(size, _mm256_set1_pd(1e-9)), _mm256_set1_pd(1e-6));
    const __m256d below = _mm256_sub_pd(lo, margin);
    const __m256d above = _mm256_add_pd(hi, margin);
    // The cells' box, the coordinates rounded to integers (the conversion rounds to
    // nearest, halves to even, the processor's default, as RoundEven); values too large
    // (or NaN) decide nothing.
    constexpr double far = 1e9;
    const __mmask8 near = _mm256_cmp_pd_mask(below, _mm256_set1_pd(-far), _CMP_GT_OQ) &
                          _mm256_cmp_pd_mask(above, _mm256_set1_pd(far), _CMP_LT_OQ);
    if ((near & 0x03) != 0x03) return TWholeShadow::Mixed;
    const __m128i cell0 = _mm256_cvtpd_epi32(below);
    const __m128i cell1 = _mm256_cvtpd_epi32(above);
    const int cx0 = _mm_cvtsi128_si32(cell0), cy0 = _mm_extract_epi32(cell0, 1);
    const int cx1 = _mm_cvtsi128_si32(cell1), cy1 = _mm_extract_epi32(cell1, 1);
    const double zlo = _mm256_cvtsd_f64(_mm256_permute4x64_pd(below, 0b10101010));
    const double zhi = _mm256_cvtsd_f64(_mm256_permute4x64_pd(above, 0b10101010));
    constexpr int lastcell = ShadowMapSize - 1;
    const int bx0 = cx0 / ShadowSummaryBlock, bx1 = cx1 / ShadowSummaryBlock;
    if (cx0 >= 0 && cy0 >= 0 && cx1 <= lastcell && cy1 <= lastcell && bx1 - bx0 < 16) {
        // Within the map: each block row's bounds from bx0 on, by lane masks; the least
        // bounds only for a sphere not wholly in shadow whose deepest point lies no deeper
        // than the greatest bound (else it cannot be wholly lit).
        const auto lanes = static_cast<__mmask16>((1u << (bx1 - bx0 + 1)) - 1u);
        const TShadowSummary& summary = ShadowSummary;
        const int by0 = cy0 / ShadowSummaryBlock, by1 = cy1 / ShadowSummaryBlock;
        __m256i g = _mm256_set1_epi16(-32768);
        for (int by = by0; by <= by1; ++by) {
            const std::int16_t* const row = summary.greatest[static_cast<std::size_t>(by)].data();
            g = _mm256_mask_max_epi16(g, lanes, g, _mm256_maskz_loadu_epi16(lanes, row + bx0));
        }
        const int greatest = BoundOf16<true>(g);
        if (zlo > greatest) return TWholeShadow::Dark;
        if (!(zhi <= greatest)) return TWholeShadow::Mixed;
        __m256i l = _mm256_set1_epi16(EmptyShadow);
        for (int by = by0; by <= by1; ++by) {
            const std::int16_t* const row = summary.least[static_cast<std::size_t>(by)].data();
            l = _mm256_mask_min_epi16(l, lanes, l, _mm256_maskz_loadu_epi16(lanes, row + bx0));
        }
        if (zhi <= BoundOf16<false>(l)) return TWholeShadow::Lit;
        return TWholeShadow::Mixed;
    }
    std::int16_t least = 0, greatest = 0;
    ShadowCellBounds(cx0, cy0, cx1, cy1, least, greatest);
    if (zlo > greatest) return TWholeShadow::Dark;
    if (zhi <= least) return TWholeShadow::Lit;
    return TWholeShadow::Mixed;
}

}  // namespace qm

#pragma GCC diagnostic pop
