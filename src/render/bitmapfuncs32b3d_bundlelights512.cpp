// The lines of a fast cylinder's bundle placed and lit eight at a time in AVX-512 lanes.
//
// The same steps as LightLinesInLanes in bitmapfuncs32b3d_bundlelights.cpp (the normal,
// the ends, both lights' attitudes, the specular factors, CountColorSpec,
// CountAddedColorSpec, ColorBytes, fog), on the same operands in the same order, with
// lane masks in place of the AVX2 form's blends. The specular factors' exponentials are
// first only bounded in the lanes (SpecularBounds8): every channel rises with the factors,
// so where the colours from both bounds are the same they are the colours from the
// library's exponential; elsewhere (seldom) the library's exponential is taken, one line
// at a time. So are the lights' attitudes (AttitudeBounds8): lightsin is first bounded
// from the normal as it is, without normalising it and the reflection (their square roots
// and divisions came one after another before the colours), and the factors bounded over
// that range; where those colours differ (seldom), the attitudes themselves. The colours
// from those bounds are themselves only bounded (SurfaceBounds8): four fused steps a
// channel from the surfaces' and lights' products worked out once a bundle, with a margin
// wider than both ways' roundings, instead of the nine products and four sums Colours8
// rounds one by one. The colours' code is made once, for the library's factors and the
// surfaces or lights the fused bounds do not take, and the seldom ways (those factors,
// fog) lie out of line. With shadows also the colours in shadow (the main light's part in
// shadow, CountColor(surf, 0, 1), worked out once). The file is compiled without
// contraction into fused multiply-adds (the AVX-512 target would allow them); the
// attitudes' and the colours' bounds take them where they say so (their margins hold for
// any rounding of those steps).
// GCC 12's AVX-512 intrinsics start many results from a self-initialised "undefined"
// vector, which its flow analysis reports as (maybe) uninitialised; nothing reads it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"

#include "render/bitmapfuncs32b3d_bundlelights512.h"

#include <immintrin.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_layout8.h"
#include "render/bitmapfuncs32b3d_lights.h"
#include "render/bitmapfuncs32b3d_rasterclip.h"
#include "render/bitmapfuncs32b3d_specularexp.h"
#include "render/framebands.h"

#define QM_AVX512 gnu::target("avx512f,avx512vl,avx512bw,avx512dq")

namespace qm {

namespace {

[[QM_AVX512]] inline __m512d Set8(double v) { return _mm512_set1_pd(v); }

// Equal(r, 0): within 1e-10 of 0.
[[QM_AVX512]] inline __mmask8 NearZero8(__m512d r) {
    const __m512d a = _mm512_castsi512_pd(
        _mm512_andnot_si512(_mm512_castpd_si512(Set8(-0.0)), _mm512_castpd_si512(r)));
    return _mm512_cmp_pd_mask(a, Set8(1e-10), _CMP_LE_OQ);
}

// (a x, b y) summed with c z: a row of sums as the plain form adds them.
[[QM_AVX512]] inline __m512d Dot8(__m512d x, __m512d y, __m512d z, double a, double b, double c) {
    return _mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(x, Set8(a)), _mm512_mul_pd(y, Set8(b))),
                         _mm512_mul_pd(z, Set8(c)));
}

// A light's attitude (Attitude in bitmapfuncs32b3d_lights.cpp) of the normals (x, y, z),
// normalised (nx, ny, nz); l the light's direction, ln normalised.
[[QM_AVX512]] void Attitude8(__m512d x, __m512d y, __m512d z, __m512d nx, __m512d ny, __m512d nz, const TVect& l,
                             const TVect& ln, __m512d& normsin, __m512d& lightsin) {
    const __m512d zero = _mm512_setzero_pd();
    const __m512d one = Set8(1.0);
    const __m512d m = Dot8(x, y, z, l.x, l.y, l.z);
    const __mmask8 away = _mm512_cmp_pd_mask(m, zero, _CMP_LT_OQ);
    const __m512d dot = Dot8(nx, ny, nz, ln.x, ln.y, ln.z);
    const __m512d nl2 = _mm512_mul_pd(Set8(2.0), dot);
    const __m512d rx = _mm512_sub_pd(_mm512_mul_pd(nl2, nx), Set8(ln.x));
    const __m512d ry = _mm512_sub_pd(_mm512_mul_pd(nl2, ny), Set8(ln.y));
    const __m512d rz = _mm512_sub_pd(_mm512_mul_pd(nl2, nz), Set8(ln.z));
    const __m512d rr = _mm512_sqrt_pd(
        _mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(rx, rx), _mm512_mul_pd(ry, ry)), _mm512_mul_pd(rz, rz)));
    // a = -(r normalised).z; a reflection of no length counts as (0, 0, 1).
    const __m512d a = _mm512_mask_blend_pd(NearZero8(rr), _mm512_sub_pd(zero, _mm512_div_pd(rz, rr)), Set8(-1.0));
    const __m512d root = _mm512_sqrt_pd(_mm512_max_pd(_mm512_sub_pd(one, _mm512_mul_pd(a, a)), zero));
    const __m512d ls = _mm512_mask_blend_pd(_mm512_cmp_pd_mask(a, zero, _CMP_GT_OQ), one, root);
    normsin = _mm512_mask_blend_pd(away, m, zero);
    lightsin = _mm512_mask_blend_pd(away, ls, one);
}

// SpecularFactor of the first n of eight lines (0 for the others), the exponential
// taken by the library one line at a time. The lines with lightsin 1 (turned away from
// the light, or reflecting it away from the viewer: about a third of them) have the
// shininess itself for exponent, whose exponential is taken once (SpecularExp); the
// others' exponents are packed together, so that the calls run without a branch per lane.
[[QM_AVX512]] __m512d Specular8(double shininess, __m512d lightsin, std::size_t n) {
    const auto valid = static_cast<__mmask8>((1u << n) - 1u);
    const __m512d e = _mm512_mul_pd(lightsin, Set8(shininess));
    const __mmask8 low = _mm512_mask_cmp_pd_mask(valid, e, Set8(10.0), _CMP_LT_OQ);
    const __mmask8 whole = _mm512_mask_cmp_pd_mask(low, lightsin, Set8(1.0), _CMP_EQ_OQ);
    const auto others = static_cast<__mmask8>(low & ~whole);
    __m512d v = whole != 0 ? _mm512_maskz_mov_pd(whole, Set8(SpecularExp(shininess))) : _mm512_setzero_pd();
    if (others != 0) {
        alignas(64) double packed[8];
        _mm512_store_pd(packed, _mm512_maskz_compress_pd(others, e));
        const int count = __builtin_popcount(others);
        for (int l = 0; l < count; ++l) packed[l] = std::exp(-packed[l]);
        v = _mm512_mask_expand_pd(v, others, _mm512_load_pd(packed));
    }
    return v;
}

// 2^(j / 16) for j 0 to 15, each within an ulp.
const struct TExp2Sixteenths {
    alignas(64) double v[16];
    TExp2Sixteenths() {
        for (int j = 0; j < 16; ++j) v[j] = std::exp2(j / 16.0);
    }
} Exp2Sixteenths;

// Bounds of SpecularFactor for the first n of eight lines, without the library: lo and
// hi hold exp(-e) between them (0 for the lanes whose exponent is 10 or more, and for the
// lanes from n on). exp(-e) is worked out as 2^(k / 16) exp(r) with r = -e - k ln 2 / 16
// within ln 2 / 32 of 0 (ln 2 / 16 in two parts, the first exact in a product with k),
// 2^(k / 16) from a table and exp(r) by its series to the third power: the series'
// remainder (r^4 / 24 below 1e-8), the table and the roundings stay below 2^-26 of the
// value, the bounds lie 2^-24 of it either way, and the library's exponential (within an
// ulp of exp(-e)) lies between them. False where an exponent lies below 0: those lanes
// need the library's own value.
[[QM_AVX512, gnu::always_inline]] inline bool SpecularBounds8(double shininess, __m512d lightsin, std::size_t n,
                                                            __m512d& lo, __m512d& hi) {
    const auto valid = static_cast<__mmask8>((1u << n) - 1u);
    // x = -e, the exponent's product taken with the shininess negated (the same value).
    const __m512d x = _mm512_mul_pd(lightsin, Set8(-shininess));
    // Exponents from 10 on, or no number, give 0 as SpecularFactor does.
    const __mmask8 low = _mm512_mask_cmp_pd_mask(valid, x, Set8(-10.0), _CMP_GT_OQ);
    const __m512d k = _mm512_roundscale_pd(_mm512_mul_pd(x, Set8(16.0 * 1.4426950408889634)),
                                           _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
    // The first part's product with k is exact, so its fused step is the same as a product
    // and a difference; the second part's and the series' fused steps round less.
    const __m512d r = _mm512_fnmadd_pd(k, Set8(0x1.ef35793c76730p-49),
                                       _mm512_fnmadd_pd(k, Set8(0x1.62e42fefa3800p-5), x));
    __m512d p = _mm512_fmadd_pd(Set8(1.0 / 6.0), r, Set8(0.5));
    p = _mm512_fmadd_pd(p, r, Set8(1.0));
    p = _mm512_fmadd_pd(p, r, Set8(1.0));
    // k = 16 m + j: 2^m (scalef takes the floor of k / 16) times the table's 2^(j / 16).
    const __m512i j = _mm512_and_si512(_mm512_cvttpd_epi64(_mm512_maskz_mov_pd(low, k)), _mm512_set1_epi64(15));
    const __m512d t = _mm512_permutex2var_pd(_mm512_load_pd(Exp2Sixteenths.v), j, _mm512_load_pd(Exp2Sixteenths.v + 8));
    const __m512d v = _mm512_maskz_scalef_pd(low, _mm512_mul_pd(p, t), _mm512_mul_pd(k, Set8(0.0625)));
    lo = _mm512_mul_pd(v, Set8(1.0 - 0x1p-24));
    hi = _mm512_mul_pd(v, Set8(1.0 + 0x1p-24));
    return _mm512_mask_cmp_pd_mask(low, x, _mm512_setzero_pd(), _CMP_GT_OQ) == 0;
}

// The second light's diffuse and specular parts added to eight channel values
// (CountAddedColorSpec).
[[QM_AVX512]] inline __m512d AddSecondLight8(__m512d v, double dif, double spc, double l2dif, double l2spc,
                                             __m512d normsin2, __m512d spec2) {
    return _mm512_add_pd(_mm512_add_pd(v, _mm512_mul_pd(_mm512_mul_pd(normsin2, Set8(dif)), Set8(l2dif))),
                         _mm512_mul_pd(_mm512_mul_pd(spec2, Set8(spc)), Set8(l2spc)));
}

// Eight channel values limited to 0..1 and made bytes as ColorBytes does (rounding half
// to even): the conversion itself rounds so, by its own rounding mode (values 0 to 255,
// where it gives the same integer as adding and taking away 1.5 x 2^52 and truncating,
// two steps fewer on the way from the light to the drawing).
[[QM_AVX512]] inline __m256i ChannelByte8(__m512d v) {
    v = _mm512_min_pd(_mm512_max_pd(v, _mm512_setzero_pd()), Set8(1.0));
    return _mm512_cvt_roundpd_epi32(_mm512_mul_pd(v, Set8(255.0)), _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
}

// One channel of eight lines: ambient x light's ambient + normsin x diffuse x light's
// diffuse + spec x specular x light's specular, then the second light's parts added
// (CountColorSpec, CountAddedColorSpec); the byte of ColorBytes.
[[QM_AVX512, gnu::always_inline]] inline __m256i Channel8(double amb, double dif, double spc, double lamb, double ldif, double lspc,
                               double l2dif, double l2spc, bool second, __m512d normsin, __m512d spec,
                               __m512d normsin2, __m512d spec2) {
    __m512d v = _mm512_add_pd(_mm512_add_pd(Set8(amb * lamb), _mm512_mul_pd(_mm512_mul_pd(normsin, Set8(dif)), Set8(ldif))),
                              _mm512_mul_pd(_mm512_mul_pd(spec, Set8(spc)), Set8(lspc)));
    if (second) v = AddSecondLight8(v, dif, spc, l2dif, l2spc, normsin2, spec2);
    return ChannelByte8(v);
}

// One channel of eight lines in shadow: the main light's part base, then the second
// light's parts added; the byte of ColorBytes.
[[QM_AVX512]] __m256i DarkChannel8(double base, double dif, double spc, double l2dif, double l2spc, bool second,
                                   __m512d normsin2, __m512d spec2) {
    __m512d v = Set8(base);
    if (second) v = AddSecondLight8(v, dif, spc, l2dif, l2spc, normsin2, spec2);
    return ChannelByte8(v);
}

// The colours in shadow of eight lines on one surface, dark its main light's part.
[[QM_AVX512]] __m256i DarkColours8(const tSurface& s, const fColor& dark, bool second, __m512d normsin2,
                                   __m512d spec2) {
    const __m256i r = DarkChannel8(dark.red, s.diffuse.red, s.specular.red, secondlight.diffuse.red,
                                   secondlight.specular.red, second, normsin2, spec2);
    const __m256i g = DarkChannel8(dark.green, s.diffuse.green, s.specular.green, secondlight.diffuse.green,
                                   secondlight.specular.green, second, normsin2, spec2);
    const __m256i b = DarkChannel8(dark.blue, s.diffuse.blue, s.specular.blue, secondlight.diffuse.blue,
                                   secondlight.specular.blue, second, normsin2, spec2);
    return _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi32(r, 16), _mm256_slli_epi32(g, 8)), b);
}

// The colours of eight lines on one surface.
[[QM_AVX512, gnu::always_inline]] inline __m256i Colours8(const tSurface& s, bool second, __m512d normsin, __m512d spec, __m512d normsin2,
                               __m512d spec2) {
    const __m256i r = Channel8(s.ambient.red, s.diffuse.red, s.specular.red, light.ambient.red, light.diffuse.red,
                               light.specular.red, secondlight.diffuse.red, secondlight.specular.red, second, normsin,
                               spec, normsin2, spec2);
    const __m256i g = Channel8(s.ambient.green, s.diffuse.green, s.specular.green, light.ambient.green,
                               light.diffuse.green, light.specular.green, secondlight.diffuse.green,
                               secondlight.specular.green, second, normsin, spec, normsin2, spec2);
    const __m256i b = Channel8(s.ambient.blue, s.diffuse.blue, s.specular.blue, light.ambient.blue, light.diffuse.blue,
                               light.specular.blue, secondlight.diffuse.blue, secondlight.specular.blue, second,
                               normsin, spec, normsin2, spec2);
    return _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi32(r, 16), _mm256_slli_epi32(g, 8)), b);
}

[[QM_AVX512]] inline __m256i LoadColours8(const IntColor (&c)[8]) {
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(c));
}

// Eight pieces laid out from their ends in lanes (one copy of the step's code for every
// row of a group; Shadows is p.shadows).
template <bool Shadows>
[[QM_AVX512, gnu::noinline]] void LayOutRow8(linebundle::TPieces& p, int i, const linebundle::layout8::TLayOutWindow8& w,
                                             __m512d x1, __m512d y1, __m512d z1, __m512d x2, __m512d y2, __m512d z2) {
    linebundle::layout8::LayOut8<Shadows>(p, i, w, x1, y1, z1, x2, y2, z2);
}

// Where the two steps of eight lanes of a group of four or five lines (12 or 15 pieces)
// take their pieces from: lanes of the first row, then of the second (the first step),
// of the second, then of the third (the second step); 8 and on the second source.
struct TPackedRows8 {
    alignas(64) std::int64_t first[8];
    alignas(64) std::int64_t second[8];
};
constexpr TPackedRows8 PackedRows4{{0, 1, 2, 3, 8, 9, 10, 11}, {8, 9, 10, 11, 15, 15, 15, 15}};
constexpr TPackedRows8 PackedRows5{{0, 1, 2, 3, 4, 8, 9, 10}, {3, 4, 8, 9, 10, 11, 12, 15}};

// The pieces of eight lines (SplitComplexLine of a line inside the window: the first up
// to the fraction k1, the transition to k2, the rest) into the next group of p, and laid
// out there (LayOutPieces512's steps, from the lanes that split them). Lanes from n on
// hold no line: their ends are made no numbers, so that their pieces draw nothing. A
// group narrower than eight (a bundle of fewer lines, all in these lanes) has its three
// pieces' rows of ends and of lay-out stored one after another, each store overwriting
// the lanes past the one before (its rows of colours, kinds and sides by stores masked to
// its width); a group of four or five lines is laid out in two steps of eight lanes,
// its three rows' pieces packed into them by permutes, as LayOutPieces512 reads them.
[[QM_AVX512]] void AddPieces8(linebundle::TPieces& p, const linebundle::layout8::TLayOutWindow8& w,
                              const double (&ends)[6][8], const IntColor (&cols1)[8], const IntColor (&cols2)[8],
                              const IntColor (&shcols1)[8], const IntColor (&shcols2)[8],
                              const std::vector<TBundleT>& ts, std::size_t i, std::size_t n, double k1, double k2) {
    const auto at = static_cast<std::size_t>(p.AddGroup());
    const auto g = static_cast<std::size_t>(p.group);
    const auto valid = static_cast<__mmask8>((1u << n) - 1u);
    const __m512d nan = Set8(std::numeric_limits<double>::quiet_NaN());
    std::vector<double>* first[3] = {&p.x1, &p.y1, &p.z1};
    std::vector<double>* second[3] = {&p.x2, &p.y2, &p.z2};
    // Each row's ends: row 0 from e1 to a, row 1 from a to b, row 2 from b to e2.
    __m512d e1[3], a[3], b[3], e2[3];
    for (int c = 0; c < 3; ++c) {
        e1[c] = _mm512_mask_load_pd(nan, valid, ends[c]);
        e2[c] = _mm512_mask_load_pd(nan, valid, ends[c + 3]);
        const __m512d d = _mm512_sub_pd(e2[c], e1[c]);
        a[c] = _mm512_add_pd(e1[c], _mm512_mul_pd(Set8(k1), d));
        b[c] = _mm512_add_pd(e1[c], _mm512_mul_pd(Set8(k2), d));
        double* const f1 = first[c]->data() + at;
        double* const f2 = second[c]->data() + at;
        _mm512_storeu_pd(f1, e1[c]);
        _mm512_storeu_pd(f2, a[c]);
        _mm512_storeu_pd(f1 + g, a[c]);
        _mm512_storeu_pd(f2 + g, b[c]);
        _mm512_storeu_pd(f1 + 2 * g, b[c]);
        _mm512_storeu_pd(f2 + 2 * g, e2[c]);
    }
    const int base = static_cast<int>(at);
    const int gi = static_cast<int>(g);
    const auto row = p.shadows ? LayOutRow8<true> : LayOutRow8<false>;
    if (g == 4 || g == 5) {
        const TPackedRows8& pack = g == 4 ? PackedRows4 : PackedRows5;
        const __m512i lo = _mm512_load_si512(pack.first), hi = _mm512_load_si512(pack.second);
        __m512d s1[3], s2[3], t1[3], t2[3];
        for (int c = 0; c < 3; ++c) {
            // The first ends of rows 0, 1, 2 are e1, a, b; the second ends a, b, e2.
            s1[c] = _mm512_permutex2var_pd(e1[c], lo, a[c]);
            s2[c] = _mm512_permutex2var_pd(a[c], lo, b[c]);
            t1[c] = _mm512_permutex2var_pd(a[c], hi, b[c]);
            t2[c] = _mm512_permutex2var_pd(b[c], hi, e2[c]);
        }
        row(p, base, w, s1[0], s1[1], s1[2], s2[0], s2[1], s2[2]);
        row(p, base + 8, w, t1[0], t1[1], t1[2], t2[0], t2[1], t2[2]);
    } else {
        row(p, base, w, e1[0], e1[1], e1[2], a[0], a[1], a[2]);
        row(p, base + gi, w, a[0], a[1], a[2], b[0], b[1], b[2]);
        row(p, base + 2 * gi, w, b[0], b[1], b[2], e2[0], e2[1], e2[2]);
    }
    // The colours, kinds and sides of the group's three rows of pieces (SetLine of each
    // line: the lanes from n on no edge), each row's g lanes by one masked store.
    const auto rows = static_cast<__mmask8>(g >= 8 ? 0xFFu : (1u << g) - 1u);
    std::uint32_t edges = 0, lefts = 0;
    for (std::size_t l = 0; l < n; ++l) {
        edges |= (ts[i + l].onedge ? 1u : 0u) << l;
        lefts |= (ts[i + l].edgeinleft ? 1u : 0u) << l;
    }
    const auto put = [rows, g](IntColor* to, __m256i first, __m256i middle, __m256i last)
                         __attribute__((target("avx512f,avx512vl,avx512bw,avx512dq"), always_inline)) {
        _mm256_mask_storeu_epi32(to, rows, first);
        _mm256_mask_storeu_epi32(to + g, rows, middle);
        _mm256_mask_storeu_epi32(to + 2 * g, rows, last);
    };
    // First piece a, the transition from a to b, last piece b.
    const __m256i a1 = LoadColours8(cols1), b1 = LoadColours8(cols2);
    put(p.col1.data() + at, a1, a1, b1);
    put(p.col2.data() + at, a1, b1, b1);
    if (p.shadows) {
        const __m256i a2 = LoadColours8(shcols1), b2 = LoadColours8(shcols2);
        put(p.shcol1.data() + at, a2, a2, b2);
        put(p.shcol2.data() + at, a2, b2, b2);
    }
    const auto edge = static_cast<__mmask16>(edges);
    const __m128i sil = _mm_set1_epi8(static_cast<char>(linebundle::TPieceKind::Silhouette));
    const __m128i one = _mm_mask_blend_epi8(edge, _mm_set1_epi8(static_cast<char>(linebundle::TPieceKind::OneColour)), sil);
    const __m128i grad = _mm_mask_blend_epi8(edge, _mm_set1_epi8(static_cast<char>(linebundle::TPieceKind::Gradient)), sil);
    const __m128i side = _mm_maskz_mov_epi8(static_cast<__mmask16>(lefts), _mm_set1_epi8(1));
    auto* const kinds = reinterpret_cast<char*>(p.kind.data() + at);
    auto* const sides = reinterpret_cast<char*>(p.edgeinleft.data() + at);
    _mm_mask_storeu_epi8(kinds, rows, one);
    _mm_mask_storeu_epi8(kinds + g, rows, grad);
    _mm_mask_storeu_epi8(kinds + 2 * g, rows, one);
    _mm_mask_storeu_epi8(sides, rows, side);
    _mm_mask_storeu_epi8(sides + g, rows, side);
    _mm_mask_storeu_epi8(sides + 2 * g, rows, side);
}

// The fractions t of lines i to i + n - 1 (n from 1 to 8) in lanes, the lanes from n on 0.
// Each is read on its own, as the list's stores wrote it, and put together in registers:
// a vector load over several of those stores (or over a copy of them on the stack) would
// wait until they had reached the cache.
[[QM_AVX512]] inline __m512d FractionsInLanes(const std::vector<TBundleT>& ts, std::size_t i, std::size_t n) {
    const TBundleT* const b = ts.data() + i;
    const std::size_t last = n - 1;
    const auto at = [b, last](std::size_t l) { return &b[l < last ? l : last].t; };
    const __m128d t01 = _mm_loadh_pd(_mm_load_sd(at(0)), at(1));
    const __m128d t23 = _mm_loadh_pd(_mm_load_sd(at(2)), at(3));
    const __m128d t45 = _mm_loadh_pd(_mm_load_sd(at(4)), at(5));
    const __m128d t67 = _mm_loadh_pd(_mm_load_sd(at(6)), at(7));
    const __m256d lo = _mm256_insertf128_pd(_mm256_castpd128_pd256(t01), t23, 1);
    const __m256d hi = _mm256_insertf128_pd(_mm256_castpd128_pd256(t45), t67, 1);
    const auto valid = static_cast<__mmask8>((1u << n) - 1u);
    return _mm512_maskz_mov_pd(valid, _mm512_insertf64x4(_mm512_castpd256_pd512(lo), hi, 1));
}

// What the colours of a bundle's lines need besides their attitudes and factors.
struct TLitSurfaces {
    const tSurface* c1;
    const tSurface* c2;
    fColor dark1, dark2;  // the main light's parts in shadow
    bool second, secondsurf, shadows;
};

// The colours of eight lines on both surfaces, lit and (with shadows) in shadow, from the
// specular factors of the first surface (spec, spec2) and of the second (sp, sp2). One
// copy of the code for the factors' lower and upper bounds and for the factors
// themselves.
[[QM_AVX512, gnu::noinline]] void LitColours8(const TLitSurfaces& s, __m512d normsin, __m512d normsin2, __m512d spec,
                                              __m512d spec2, __m512d sp, __m512d sp2, __m256i (&out)[4]) {
    out[0] = Colours8(*s.c1, s.second, normsin, spec, normsin2, spec2);
    out[1] = s.secondsurf ? Colours8(*s.c2, s.second, normsin, sp, normsin2, sp2) : _mm256_setzero_si256();
    out[2] = s.shadows ? DarkColours8(*s.c1, s.dark1, s.second, normsin2, spec2) : _mm256_setzero_si256();
    out[3] = s.shadows && s.secondsurf ? DarkColours8(*s.c2, s.dark2, s.second, normsin2, sp2) : _mm256_setzero_si256();
}

// The colours from the library's specular factors (where the bounds leave them open).
[[QM_AVX512, gnu::noinline, gnu::cold]] void ExactColours8(const TLitSurfaces& s, bool same, std::size_t n,
                                                           __m512d normsin, __m512d lightsin, __m512d normsin2,
                                                           __m512d lightsin2, __m256i (&out)[4]) {
    const tSurface& c1 = *s.c1;
    const tSurface& c2 = *s.c2;
    const __m512d zero = _mm512_setzero_pd();
    const __m512d spec = Specular8(c1.shininess, lightsin, n);
    const __m512d spec2 = s.second ? Specular8(c1.shininess, lightsin2, n) : zero;
    // The same exponent gives the same factors.
    const __m512d sp = same ? spec : Specular8(c2.shininess, lightsin, n);
    const __m512d sp2 = same || !s.second ? spec2 : Specular8(c2.shininess, lightsin2, n);
    LitColours8(s, normsin, normsin2, spec, spec2, sp, sp2, out);
}

// The fogged colours of the first n lines.
[[gnu::noinline]] void FogColours8(const TLitSurfaces& s, double fogfactor, std::size_t n, IntColor (&cols1)[8],
                                   IntColor (&cols2)[8], IntColor (&shcols1)[8], IntColor (&shcols2)[8]) {
    for (std::size_t l = 0; l < n; ++l) {
        cols1[l] = raster::MixBytes(cols1[l], SceneBackCol, fogfactor);
        if (s.secondsurf) cols2[l] = raster::MixBytes(cols2[l], SceneBackCol, fogfactor);
        if (s.shadows) {
            shcols1[l] = raster::MixBytes(shcols1[l], SceneBackCol, fogfactor);
            if (s.secondsurf) shcols2[l] = raster::MixBytes(shcols2[l], SceneBackCol, fogfactor);
        }
    }
}

// A normalised light within 2^-49 of unit length (the attitudes' bounds take it so).
inline bool UnitLight(const TVect& ln) {
    const double r2 = ln.x * ln.x + ln.y * ln.y + ln.z * ln.z;
    return std::fabs(r2 - 1.0) <= 0x1p-49;
}

// A direction across a bundle within 2^-41 of unit length (the attitudes' bounds take its
// products so).
inline bool UnitAcross(const TVect& v) {
    const double r2 = v.x * v.x + v.y * v.y + v.z * v.z;
    return std::fabs(r2 - 1.0) <= 0x1p-41;
}

// Both lights normalised (NormalizedLightVect), kept for the directions (to the bit) and the
// remembered lights this thread last asked about, on which alone they depend: every bond
// asks for them, and the calls and their comparisons cost more than the test here.
struct TKeptLights {
    std::uint64_t bits[6] = {};
    std::uint64_t generation = 0;
    bool valid = false;
    TVect ln, ln2;
};

inline void NormalizedLights(TVect& ln, TVect& ln2) {
    thread_local TKeptLights kept;
    const std::uint64_t bits[6] = {std::bit_cast<std::uint64_t>(light.vect.x), std::bit_cast<std::uint64_t>(light.vect.y),
                                   std::bit_cast<std::uint64_t>(light.vect.z),
                                   std::bit_cast<std::uint64_t>(secondlight.vect.x),
                                   std::bit_cast<std::uint64_t>(secondlight.vect.y),
                                   std::bit_cast<std::uint64_t>(secondlight.vect.z)};
    std::uint64_t diff = kept.valid && kept.generation == NormalizedLightsGeneration ? 0 : 1;
    for (int i = 0; i < 6; ++i) diff |= bits[i] ^ kept.bits[i];
    if (diff != 0) [[unlikely]] {
        for (int i = 0; i < 6; ++i) kept.bits[i] = bits[i];
        kept.generation = NormalizedLightsGeneration;
        kept.valid = true;
        kept.ln = NormalizedLightVect(0);
        kept.ln2 = NormalizedLightVect(1);
    }
    ln = kept.ln;
    ln2 = kept.ln2;
}

// exp(-shininess), a surface's specular factor for lightsin 1 (SpecularFactor(surf, 1) below
// 10), kept per thread for the last two shininesses asked for (to the bit): with shadows
// every bond asks for its two surfaces' (CountColor(surf, 0, 1)).
inline double AwayFactor(double shininess) {
    struct TKept {
        std::uint64_t bits[2] = {};
        double v[2] = {};
        bool valid[2] = {};
        int next = 0;
    };
    thread_local TKept kept;
    const auto bits = std::bit_cast<std::uint64_t>(shininess);
    for (int i = 0; i < 2; ++i)
        if (kept.valid[i] && kept.bits[i] == bits) return kept.v[i];
    const double v = std::exp(-shininess);
    const int at = kept.next;
    kept.bits[at] = bits;
    kept.v[at] = v;
    kept.valid[at] = true;
    kept.next = 1 - at;
    return v;
}

// The main light's part in shadow of a surface, CountColor(surf, 0, 1): SpecularFactor(surf,
// 1) takes the shininess itself for exponent.
inline fColor ShadowedPart(const tSurface& s) {
    return CountColorSpec(s, 0.0, s.shininess < 10.0 ? AwayFactor(s.shininess) : 0.0);
}

// The colours of eight lines from their attitudes (Attitude8), the specular factors
// bounded where the channels rise with them (bounded), else or where the bounds' colours
// differ the library's factors.
[[QM_AVX512, gnu::noinline]] void AttitudeColours8(const TLitSurfaces& s, bool bounded, __m512d x, __m512d y,
                                                   __m512d z, const TVect& ln, const TVect& ln2, std::size_t n,
                                                   __m256i (&cols)[4]) {
    const tSurface& c1 = *s.c1;
    const tSurface& c2 = *s.c2;
    const bool second = s.second;
    const __m512d zero = _mm512_setzero_pd();
    // The normal normalised (NormalizedVect).
    const __m512d r = _mm512_sqrt_pd(
        _mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(x, x), _mm512_mul_pd(y, y)), _mm512_mul_pd(z, z)));
    const __mmask8 nil = NearZero8(r);
    const __m512d nx = _mm512_mask_blend_pd(nil, _mm512_div_pd(x, r), zero);
    const __m512d ny = _mm512_mask_blend_pd(nil, _mm512_div_pd(y, r), zero);
    const __m512d nz = _mm512_mask_blend_pd(nil, _mm512_div_pd(z, r), Set8(1.0));
    __m512d normsin, lightsin;
    Attitude8(x, y, z, nx, ny, nz, light.vect, ln, normsin, lightsin);
    __m512d normsin2 = zero, lightsin2 = Set8(1.0);
    if (second) Attitude8(x, y, z, nx, ny, nz, secondlight.vect, ln2, normsin2, lightsin2);
    // The colours of both surfaces (in shadow too) from the specular factors of the
    // first surface (and of the second one where its shininess differs).
    const bool same = !s.secondsurf || c2.shininess == c1.shininess;
    // Each channel only rises with the specular factors (they meet factors of 0 or
    // more only, in sums and products rounded the same way): where the colours from
    // the factors' lower bounds and from their upper bounds are the same, they are the
    // colours from the library's factors, which lie between. Elsewhere (seldom) the
    // factors themselves.
    bool exact = !bounded;
    if (bounded) {
        __m512d lo, hi, lo2 = zero, hi2 = zero, plo, phi, plo2, phi2;
        bool ok = SpecularBounds8(c1.shininess, lightsin, n, lo, hi);
        if (second) ok = ok && SpecularBounds8(c1.shininess, lightsin2, n, lo2, hi2);
        plo = lo, phi = hi, plo2 = lo2, phi2 = hi2;
        if (!same) {
            ok = ok && SpecularBounds8(c2.shininess, lightsin, n, plo, phi);
            plo2 = phi2 = zero;
            if (second) ok = ok && SpecularBounds8(c2.shininess, lightsin2, n, plo2, phi2);
        }
        if (ok) {
            __m256i upper[4];
            LitColours8(s, normsin, normsin2, lo, lo2, plo, plo2, cols);
            LitColours8(s, normsin, normsin2, hi, hi2, phi, phi2, upper);
            __m256i diff = _mm256_xor_si256(cols[0], upper[0]);
            for (int j = 1; j < 4; ++j) diff = _mm256_or_si256(diff, _mm256_xor_si256(cols[j], upper[j]));
            exact = !_mm256_testz_si256(diff, diff);
        } else {
            exact = true;
        }
    }
    if (exact) [[unlikely]]
        ExactColours8(s, same, n, normsin, lightsin, normsin2, lightsin2, cols);
}

// What a light's reflection needs of a bundle's two directions across the cylinder: their
// products with the normalised light (pv . ln and qv . ln, each the plain sum of three
// products) and their z.
struct TAcross8 {
    double p, q, pz, qz;
};

[[QM_AVX512]] inline TAcross8 Across8(const TBundleFrame& f, const TVect& ln) {
    return {f.pv.x * ln.x + f.pv.y * ln.y + f.pv.z * ln.z, f.qv.x * ln.x + f.qv.y * ln.y + f.qv.z * ln.z, f.pv.z,
            f.qv.z};
}

// A light's attitude of the normals (x, y, z) = t pv + s qv (st the lines' s), as Attitude8
// finds it, with lightsin only bounded: normsin itself, and lo <= lightsin <= hi, without
// normalising the normal or the reflection and without their three square roots and two
// divisions one after another. The normals of a bundle are (nearly) of unit length, t pv +
// sqrt(1 - t^2) qv with pv and qv unit vectors at right angles. Where |x^2 + y^2 + z^2 - 1|
// <= 2^-46 the normal lies within 2^-47 + 2^-53 of its normalised form N. Its product with
// ln and its z are taken from the bundle's (Across8) as t (pv . ln) + s (qv . ln) and t pv.z
// + s qv.z, which leaves the square root s the only step before them: with pv and qv within
// 2^-41 of unit length (the caller tests them once a bundle) and so |t| at most 1 + 2^-40
// (the length test, as s is 0 beyond 1), t pv + s qv lies within 8 x 2^-53 of (x, y, z),
// its two values within 90 x 2^-53 of N's (N . ln) and N.z, and a = ln.z - 2 (n . ln) n.z within
// 400 x 2^-53 of the reflection's -z, -(2 (N . ln) N - ln).z / |2 (N . ln) N - ln| (that
// length is |ln|, within 2^-49 of 1), and Attitude8's own a within 80 x 2^-53 of it (each of
// its steps rounded once, all values of about unit size): the two lie within da = 2^-40 of
// each other. Then 1 - a^2 (each way rounded) lies within w = 2^-38 of its value in
// Attitude8, whose square root, lightsin where a > 0, is within min(sqrt(w), w / s) plus
// two roundings of s, the square root here: within 2^-31 where s >= 2^-5 (so where 1 - a^2
// >= 2^-10, which the correctly rounded root keeps), else 2^-18. Where a < -da Attitude8
// takes 1; where |a| <= da either. False for the lanes (of the first n) outside these bounds
// (|a| above 1.04, no numbers), which need Attitude8.
[[QM_AVX512, gnu::always_inline]] inline __mmask8 AttitudeBounds8(__m512d x, __m512d y, __m512d z, __m512d t,
                                                                __m512d st, const TVect& l, const TVect& ln,
                                                                const TAcross8& across, __mmask8 valid,
                                                                __m512d& normsin, __m512d& lo, __m512d& hi) {
    const __m512d zero = _mm512_setzero_pd();
    const __m512d one = Set8(1.0);
    // normsin as Attitude8 finds it.
    const __m512d m = Dot8(x, y, z, l.x, l.y, l.z);
    const __mmask8 away = _mm512_cmp_pd_mask(m, zero, _CMP_LT_OQ);
    normsin = _mm512_mask_blend_pd(away, m, zero);
    // n . ln and -2 n.z (the factor 2 exact in the products).
    const __m512d dot = _mm512_fmadd_pd(st, Set8(across.q), _mm512_mul_pd(t, Set8(across.p)));
    const __m512d z2 = _mm512_fmadd_pd(st, Set8(-2.0 * across.qz), _mm512_mul_pd(t, Set8(-2.0 * across.pz)));
    const __m512d a = _mm512_fmadd_pd(dot, z2, Set8(ln.z));
    const __m512d q = _mm512_max_pd(_mm512_fnmadd_pd(a, a, one), zero);
    const __m512d d = _mm512_mask_blend_pd(_mm512_cmp_pd_mask(q, Set8(0x1p-10), _CMP_GE_OQ), Set8(0x1p-18),
                                           Set8(0x1p-31));
    const __m512d s = _mm512_sqrt_pd(q);
    const __m512d rootlo = _mm512_max_pd(_mm512_sub_pd(s, d), zero);
    const __m512d roothi = _mm512_add_pd(s, d);
    // a > da: the root; a < -da: 1; between: either.
    const __mmask8 root = _mm512_cmp_pd_mask(a, Set8(0x1p-40), _CMP_GT_OQ);
    const __mmask8 flat = _mm512_cmp_pd_mask(a, Set8(-0x1p-40), _CMP_LT_OQ);
    const auto both = static_cast<__mmask8>(~(root | flat));
    const auto one1 = static_cast<__mmask8>(away | flat);
    lo = _mm512_mask_blend_pd(one1, rootlo, one);
    hi = _mm512_mask_blend_pd(one1, _mm512_mask_max_pd(roothi, both, roothi, one), one);
    // The lanes within the bounds' reach.
    const __m512d r2 = _mm512_fmadd_pd(z, z, _mm512_fmadd_pd(y, y, _mm512_mul_pd(x, x)));
    using linebundle::layout8::Abs8;
    __mmask8 in = _mm512_mask_cmp_pd_mask(valid, Abs8(_mm512_sub_pd(r2, one)), Set8(0x1p-46), _CMP_LE_OQ);
    in = _mm512_mask_cmp_pd_mask(in, Abs8(a), Set8(1.04), _CMP_LE_OQ);
    return in;
}

// Bounds of SpecularFactor for lightsin anywhere from lslo to lshi (it falls as lightsin
// rises, for a shininess of 0 or more): hi from lslo's upper bound; lo from lslo's lower
// bound times 1 - 1.01 shininess (lshi - lslo) (at least 0), and 0 where lshi's exponent
// reaches 10. Below 10 the exponents at lslo and lshi (each a rounded product) lie at most
// shininess (lshi - lslo) + 2^-49 apart and exp(-d) >= 1 - d; the margin 1.01 takes the
// roundings of the factor's own steps, and the lower bound's margin 2^-24, four times the
// error of SpecularBounds8's value, takes the 2^-49 (as long as the factor is at least
// 2^-23; below that 1.01 shininess (lshi - lslo) is so near 1 that its margin takes it).
[[QM_AVX512, gnu::always_inline]] inline bool SpecularRangeBounds8(double shininess, __m512d lslo, __m512d lshi,
                                                                 std::size_t n, __m512d& lo, __m512d& hi) {
    __m512d lower;
    const bool ok = SpecularBounds8(shininess, lslo, n, lower, hi);
    const auto valid = static_cast<__mmask8>((1u << n) - 1u);
    const __mmask8 below = _mm512_mask_cmp_pd_mask(valid, _mm512_mul_pd(lshi, Set8(-shininess)), Set8(-10.0), _CMP_GT_OQ);
    const __m512d d = _mm512_mul_pd(_mm512_sub_pd(lshi, lslo), Set8(1.01 * shininess));
    const __m512d f = _mm512_max_pd(_mm512_sub_pd(Set8(1.0), d), _mm512_setzero_pd());
    lo = _mm512_maskz_mul_pd(below, lower, f);
    return ok;
}

// What the colours' bounds of a bundle take from its surfaces and the lights, per
// channel (red, green, blue): the ambient part amb x light's ambient, the diffuse and
// specular factors' coefficients dif x light's diffuse and spc x light's specular (for the
// second light too), and the main light's part in shadow.
struct TSurfaceTerms {
    // a from 0, kd from 3, ks from 6, kd2 from 9, ks2 from 12, the part in shadow from 16.
    alignas(64) double v[24];
    double a(int j) const { return v[j]; }
    double kd(int j) const { return v[3 + j]; }
    double ks(int j) const { return v[6 + j]; }
    double kd2(int j) const { return v[9 + j]; }
    double ks2(int j) const { return v[12 + j]; }
    double dark(int j) const { return v[16 + j]; }
};

// A channel's value v = a + normsin kd + spec ks (+ normsin2 kd2 + spec2 ks2 with the second
// light) taken by fused steps from these terms lies within eps of the value Colours8 finds
// (with spec and spec2 anywhere between the bounds), so that the bytes of v - eps and of
// v + eps bound its byte. Real-valued, the channel is A + sum of T_i, each T_i a product of
// a factor and a coefficient; Colours8 rounds each product twice and each of four sums once
// (within 6.1 u S of the real value, u = 2^-53, S = |A| + sum of |T_i| at the factors'
// largest values), the fused steps each coefficient once and each of four steps once (5.1
// u S), the bound's own sum once more (1.1 u S). eps is 2^-46 of such a sum over every
// channel of both surfaces (with the parts in shadow), far more than their 12.3 u S, plus
// 2^-1000 for the roundings below the normal range. Tame: every value the colours take
// from a surface or a light, and the largest normsins, at most 2^20, so that nothing
// overflows (and none is no number).
struct TBoundTerms {
    TSurfaceTerms c[2];
    double eps = 0.0;
    bool tame = false;
};

// The largest normsin of a light: |n . l| for a normal within 2^-45 of unit length (the
// bounds' reach), with margins for the roundings.
inline double LargestNormsin(const TVect& l) { return 1.001 * (std::fabs(l.x) + std::fabs(l.y) + std::fabs(l.z)); }

// Sums of the eight lanes.
[[QM_AVX512]] inline double LaneSum8(__m512d v) {
    const __m256d h = _mm256_add_pd(_mm512_castpd512_pd256(v), _mm512_extractf64x4_pd(v, 1));
    const __m128d q = _mm_add_pd(_mm256_castpd256_pd128(h), _mm256_extractf128_pd(h, 1));
    return _mm_cvtsd_f64(_mm_add_sd(q, _mm_unpackhi_pd(q, q)));
}

// A surface's terms (the same products as Colours8 takes), the sum of their sizes at the
// factors' largest values into sum, of the values they come from into sizes. The
// surface's ambient, diffuse and specular parts lie one after another, as do the main
// light's and the second light's.
static_assert(offsetof(tSurface, diffuse) == 3 * sizeof(double) && offsetof(tSurface, specular) == 6 * sizeof(double));
static_assert(offsetof(TMainLight, diffuse) == 3 * sizeof(double) &&
              offsetof(TMainLight, specular) == 6 * sizeof(double));
static_assert(offsetof(TSecondLight, specular) == 3 * sizeof(double) && sizeof(fColor) == 3 * sizeof(double));
[[QM_AVX512]] inline void SurfaceTermsOf(const tSurface& c, const fColor& dark, bool second, __m512d weights,
                                         __m512d weights2, __m512d lights, __m512d lights2, TSurfaceTerms& k,
                                         double& sum, __m512d& sizes) {
    using linebundle::layout8::Abs8;
    constexpr double sp = 1.001;
    const __m512d values = _mm512_loadu_pd(&c.ambient.red);  // ambient, diffuse, specular red and green
    const __m512d p = _mm512_mul_pd(values, lights);
    _mm512_store_pd(k.v, p);
    k.v[8] = c.specular.blue * light.specular.blue;
    // The diffuse and specular parts times the second light's.
    const __m512d values2 = _mm512_maskz_loadu_pd(0x3F, &c.diffuse.red);
    const __m512d p2 = second ? _mm512_mul_pd(values2, lights2) : _mm512_setzero_pd();
    _mm512_storeu_pd(k.v + 9, p2);
    k.v[16] = dark.red;
    k.v[17] = dark.green;
    k.v[18] = dark.blue;
    sum += LaneSum8(_mm512_add_pd(_mm512_mul_pd(Abs8(p), weights), _mm512_mul_pd(Abs8(p2), weights2))) +
           sp * std::fabs(k.v[8]) + (std::fabs(dark.red) + std::fabs(dark.green) + std::fabs(dark.blue));
    const __m512d rest = _mm512_set_pd(0.0, 0.0, 0.0, 0.0, c.specular.blue, dark.blue, dark.green, dark.red);
    sizes = _mm512_add_pd(sizes, _mm512_add_pd(Abs8(values), Abs8(rest)));
}

[[QM_AVX512]] inline TBoundTerms BoundTermsOf(const TLitSurfaces& s) {
    using linebundle::layout8::Abs8;
    TBoundTerms t;
    const double ns1 = LargestNormsin(light.vect);
    const double ns2 = s.second ? LargestNormsin(secondlight.vect) : 0.0;
    // The specular factors' bounds lie below 1 + 2^-19.
    constexpr double sp = 1.001;
    const __m512d weights = _mm512_set_pd(sp, sp, ns1, ns1, ns1, 1.0, 1.0, 1.0);
    const __m512d weights2 = _mm512_set_pd(0.0, 0.0, sp, sp, sp, ns2, ns2, ns2);
    const __m512d lights = _mm512_loadu_pd(&light.ambient.red);  // ambient, diffuse, specular red and green
    const __m512d lights2 = _mm512_maskz_loadu_pd(0x3F, &secondlight.diffuse.red);
    // The sum of the values' sizes: at most 2^20 only where each of them is (and none is
    // no number or infinite).
    __m512d sizes = _mm512_add_pd(_mm512_add_pd(Abs8(lights), Abs8(lights2)),
                                  _mm512_set_pd(0.0, 0.0, 0.0, 0.0, 0.0, ns1, ns2, std::fabs(light.specular.blue)));
    double sum = 0.0;
    SurfaceTermsOf(*s.c1, s.dark1, s.second, weights, weights2, lights, lights2, t.c[0], sum, sizes);
    if (s.secondsurf) SurfaceTermsOf(*s.c2, s.dark2, s.second, weights, weights2, lights, lights2, t.c[1], sum, sizes);
    t.tame = LaneSum8(sizes) <= 0x1p20;
    t.eps = sum * 0x1p-46 + 0x1p-1000;
    return t;
}

// The lower and upper bounds of the colours of eight lines on one surface (packed as
// Colours8 packs them): the fused steps' values less and plus eps (TBoundTerms).
[[QM_AVX512, gnu::always_inline]] inline void SurfaceBounds8(const TSurfaceTerms& k, bool second, __m512d eps,
                                                           __m512d normsin, __m512d normsin2, __m512d lo,
                                                           __m512d lo2, __m512d hi, __m512d hi2, __m256i& lower,
                                                           __m256i& upper) {
    __m256i l[3], u[3];
    for (int j = 0; j < 3; ++j) {
        __m512d base = _mm512_fmadd_pd(normsin, Set8(k.kd(j)), Set8(k.a(j)));
        if (second) base = _mm512_fmadd_pd(normsin2, Set8(k.kd2(j)), base);
        __m512d vl = _mm512_fmadd_pd(lo, Set8(k.ks(j)), base);
        __m512d vh = _mm512_fmadd_pd(hi, Set8(k.ks(j)), base);
        if (second) {
            vl = _mm512_fmadd_pd(lo2, Set8(k.ks2(j)), vl);
            vh = _mm512_fmadd_pd(hi2, Set8(k.ks2(j)), vh);
        }
        l[j] = ChannelByte8(_mm512_sub_pd(vl, eps));
        u[j] = ChannelByte8(_mm512_add_pd(vh, eps));
    }
    lower = _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi32(l[0], 16), _mm256_slli_epi32(l[1], 8)), l[2]);
    upper = _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi32(u[0], 16), _mm256_slli_epi32(u[1], 8)), u[2]);
}

// The same for the colours in shadow (DarkColours8: the main light's part, then the
// second light's parts); without the second light the colours themselves.
[[QM_AVX512, gnu::always_inline]] inline void DarkBounds8(const TSurfaceTerms& k, bool second, __m512d eps,
                                                        __m512d normsin2, __m512d lo2, __m512d hi2, __m256i& lower,
                                                        __m256i& upper) {
    __m256i l[3], u[3];
    for (int j = 0; j < 3; ++j) {
        if (!second) {
            l[j] = u[j] = ChannelByte8(Set8(k.dark(j)));
            continue;
        }
        const __m512d base = _mm512_fmadd_pd(normsin2, Set8(k.kd2(j)), Set8(k.dark(j)));
        l[j] = ChannelByte8(_mm512_sub_pd(_mm512_fmadd_pd(lo2, Set8(k.ks2(j)), base), eps));
        u[j] = ChannelByte8(_mm512_add_pd(_mm512_fmadd_pd(hi2, Set8(k.ks2(j)), base), eps));
    }
    lower = _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi32(l[0], 16), _mm256_slli_epi32(l[1], 8)), l[2]);
    upper = _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi32(u[0], 16), _mm256_slli_epi32(u[1], 8)), u[2]);
}

// The colours of eight lines from their attitudes' bounds (AttitudeBounds8) and the
// specular factors' bounds over them: where the colours from the lower and from the upper
// bounds are the same, they are the colours from the attitudes and the library's factors,
// which lie between (every channel falls as lightsin rises). False where they differ or
// a lane lies outside the bounds' reach.
[[QM_AVX512, gnu::always_inline]] inline bool BoundedColours8(const TLitSurfaces& s, __m512d x, __m512d y, __m512d z,
                                                            __m512d t, __m512d st, const TVect& ln, const TVect& ln2,
                                                            const TAcross8& across, const TAcross8& across2,
                                                            const TBoundTerms& terms, std::size_t n,
                                                            __m256i (&cols)[4]) {
    const tSurface& c1 = *s.c1;
    const tSurface& c2 = *s.c2;
    const bool second = s.second;
    const __m512d zero = _mm512_setzero_pd();
    const auto valid = static_cast<__mmask8>((1u << n) - 1u);
    __m512d normsin, lslo, lshi;
    __mmask8 in = AttitudeBounds8(x, y, z, t, st, light.vect, ln, across, valid, normsin, lslo, lshi);
    __m512d normsin2 = zero, lslo2 = Set8(1.0), lshi2 = lslo2;
    if (second) in &= AttitudeBounds8(x, y, z, t, st, secondlight.vect, ln2, across2, valid, normsin2, lslo2, lshi2);
    if (in != valid) return false;
    const bool same = !s.secondsurf || c2.shininess == c1.shininess;
    __m512d lo, hi, lo2 = zero, hi2 = zero;
    bool ok = SpecularRangeBounds8(c1.shininess, lslo, lshi, n, lo, hi);
    if (second) ok = SpecularRangeBounds8(c1.shininess, lslo2, lshi2, n, lo2, hi2) && ok;
    __m512d plo = lo, phi = hi, plo2 = lo2, phi2 = hi2;
    if (!same) {
        ok = SpecularRangeBounds8(c2.shininess, lslo, lshi, n, plo, phi) && ok;
        plo2 = phi2 = zero;
        if (second) ok = SpecularRangeBounds8(c2.shininess, lslo2, lshi2, n, plo2, phi2) && ok;
    }
    if (!ok) return false;
    __m256i upper[4];
    if (terms.tame) {
        const __m512d eps = Set8(terms.eps);
        SurfaceBounds8(terms.c[0], second, eps, normsin, normsin2, lo, lo2, hi, hi2, cols[0], upper[0]);
        cols[1] = upper[1] = cols[2] = upper[2] = cols[3] = upper[3] = _mm256_setzero_si256();
        if (s.secondsurf)
            SurfaceBounds8(terms.c[1], second, eps, normsin, normsin2, plo, plo2, phi, phi2, cols[1], upper[1]);
        if (s.shadows) {
            DarkBounds8(terms.c[0], second, eps, normsin2, lo2, hi2, cols[2], upper[2]);
            if (s.secondsurf) DarkBounds8(terms.c[1], second, eps, normsin2, plo2, phi2, cols[3], upper[3]);
        }
    } else {
        LitColours8(s, normsin, normsin2, lo, lo2, plo, plo2, cols);
        LitColours8(s, normsin, normsin2, hi, hi2, phi, phi2, upper);
    }
    __m256i diff = _mm256_xor_si256(cols[0], upper[0]);
    for (int j = 1; j < 4; ++j) diff = _mm256_or_si256(diff, _mm256_xor_si256(cols[j], upper[j]));
    return _mm256_testz_si256(diff, diff) != 0;
}

}  // namespace

[[QM_AVX512]] void LightLinesInLanes512(const TBundleFrame& f, const std::vector<TBundleT>& ts,
                                        std::vector<TBundleLine>& out, linebundle::TPieces* pieces, double k1,
                                        double k2) {
    const tSurface& c1 = *f.c1;
    const tSurface& c2 = *f.c2;
    const bool second = SecondLightCounting;
    const bool fog = Fogging;
    const bool shadows = ShadowBuffering;
    // The main light's part in shadow: the same for every line of a surface.
    const fColor dark1 = shadows ? ShadowedPart(c1) : fColor{};
    const fColor dark2 = shadows && f.secondsurf ? ShadowedPart(c2) : fColor{};
    TVect ln, ln2;
    NormalizedLights(ln, ln2);
    // The specular parts of every channel (surface's and light's) of 0 or more.
    const auto rising = [](const tSurface& s) {
        return s.specular.red >= 0.0 && s.specular.green >= 0.0 && s.specular.blue >= 0.0;
    };
    const bool bounded = rising(c1) && (!f.secondsurf || rising(c2)) && light.specular.red >= 0.0 &&
                         light.specular.green >= 0.0 && light.specular.blue >= 0.0 &&
                         secondlight.specular.red >= 0.0 && secondlight.specular.green >= 0.0 &&
                         secondlight.specular.blue >= 0.0;
    const TLitSurfaces lit{&c1, &c2, dark1, dark2, second, f.secondsurf, shadows};
    // The attitudes' bounds need the specular factors to fall as lightsin rises
    // (shininess of 0 or more) and the normalised lights of unit length.
    const bool quick = bounded && c1.shininess >= 0.0 && (!f.secondsurf || c2.shininess >= 0.0) && UnitLight(ln) &&
                       (!second || UnitLight(ln2)) && UnitAcross(f.pv) && UnitAcross(f.qv);
    const TAcross8 across = Across8(f, ln), across2 = Across8(f, ln2);
    const TBoundTerms terms = quick ? BoundTermsOf(lit) : TBoundTerms{};
    const std::size_t count = ts.size();
    if (pieces == nullptr) out.resize(count);
    const linebundle::layout8::TLayOutWindow8 window =
        linebundle::layout8::LayOutWindow8(pieces != nullptr ? CurrentBandRows() : TBandRows{});
    const __m512d zero = _mm512_setzero_pd();
    for (std::size_t i = 0; i < count; i += 8) {
        const std::size_t n = count - i < 8 ? count - i : 8;
        const __m512d t = FractionsInLanes(ts, i, n);
        const __m512d st = _mm512_sqrt_pd(_mm512_max_pd(_mm512_sub_pd(Set8(1.0), _mm512_mul_pd(t, t)), zero));
        const __m512d x = _mm512_add_pd(_mm512_mul_pd(t, Set8(f.pv.x)), _mm512_mul_pd(st, Set8(f.qv.x)));
        const __m512d y = _mm512_add_pd(_mm512_mul_pd(t, Set8(f.pv.y)), _mm512_mul_pd(st, Set8(f.qv.y)));
        const __m512d z = _mm512_add_pd(_mm512_mul_pd(t, Set8(f.pv.z)), _mm512_mul_pd(st, Set8(f.qv.z)));
        alignas(64) double ends[6][8];
        _mm512_store_pd(ends[0], _mm512_add_pd(Set8(f.vx1), _mm512_mul_pd(x, Set8(f.vr1))));
        _mm512_store_pd(ends[1], _mm512_add_pd(Set8(f.vy1), _mm512_mul_pd(y, Set8(f.vr1))));
        _mm512_store_pd(ends[2], _mm512_add_pd(Set8(f.z1), _mm512_mul_pd(z, Set8(f.zrad))));
        _mm512_store_pd(ends[3], _mm512_add_pd(Set8(f.vx2), _mm512_mul_pd(x, Set8(f.vr2))));
        _mm512_store_pd(ends[4], _mm512_add_pd(Set8(f.vy2), _mm512_mul_pd(y, Set8(f.vr2))));
        _mm512_store_pd(ends[5], _mm512_add_pd(Set8(f.z2), _mm512_mul_pd(z, Set8(f.zrad))));
        alignas(32) IntColor cols1[8];
        alignas(32) IntColor cols2[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        alignas(32) IntColor shcols1[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        alignas(32) IntColor shcols2[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        __m256i cols[4];
        // The colours from the attitudes' bounds; seldom (and for surfaces, lights or lines
        // outside the bounds' reach) from the attitudes themselves.
        if (!(quick && BoundedColours8(lit, x, y, z, t, st, ln, ln2, across, across2, terms, n, cols))) [[unlikely]]
            AttitudeColours8(lit, bounded, x, y, z, ln, ln2, n, cols);
        _mm256_store_si256(reinterpret_cast<__m256i*>(cols1), cols[0]);
        if (f.secondsurf) _mm256_store_si256(reinterpret_cast<__m256i*>(cols2), cols[1]);
        if (shadows) _mm256_store_si256(reinterpret_cast<__m256i*>(shcols1), cols[2]);
        if (shadows && f.secondsurf) _mm256_store_si256(reinterpret_cast<__m256i*>(shcols2), cols[3]);
        if (fog) FogColours8(lit, f.fogfactor, n, cols1, cols2, shcols1, shcols2);
        if (pieces != nullptr) {
            AddPieces8(*pieces, window, ends, cols1, cols2, shcols1, shcols2, ts, i, n, k1, k2);
            continue;
        }
        for (std::size_t l = 0; l < n; ++l) {
            const TBundleT& bt = ts[i + l];
            out[i + l] = {ends[0][l], ends[1][l], ends[2][l], ends[3][l], ends[4][l], ends[5][l], cols1[l], cols2[l],
                          shcols1[l], shcols2[l], bt.onedge, bt.edgeinleft};
        }
    }
}

}  // namespace qm

#pragma GCC diagnostic pop
