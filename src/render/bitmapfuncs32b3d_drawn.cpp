// Recording what a drawing touched: drawn spans, shapes registered without painting,
// erasing the previous drawing, and the 80 x 80 update sectors.
#include <immintrin.h>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_cylinders.h"
#include "render/bitmapfuncs32b3d_internal.h"
#include "render/bitmapfuncs32b3d_rasterclip.h"
#include "render/bitmapfuncs32b3d_record.h"
#include "render/framebands.h"
#include "render/rastersimd.h"
#include "render/recordsinstep.h"
#include "render/spanerase.h"
#include "render/withidbuffer.h"
#include "render/zbuffer_u.h"

namespace qm {

THugeVector<TDrawnHorLine> drawnhorlines;
int numberofdrawnhorlines = 0;
std::vector<std::vector<TSceneSector>> sectors;
int sectorsbyx = 0;
int sectorsbyy = 0;

namespace {

constexpr std::size_t kDrawnInitial = 40000;
constexpr std::size_t kDrawnStep = 30000;

// first = the first integer not below a (ceil) or above a (floor + 1), last = floor(b),
// both limited to lo..hi. False when the range is empty or a bound is no number.
[[gnu::always_inline]] inline bool IntSpan(double a, double b, bool strictlyabove, int lo, int hi, int& first, int& last) {
    // Bounds within a billion, the usual case, are rounded in integers: the same values.
    constexpr double lim = 1e9;
    // Both tested before one branch (a NaN fails its test).
    if ((std::fabs(a) < lim) & (std::fabs(b) < lim)) {
        int ia = strictlyabove ? raster::FloorOfInt(a) + 1 : -raster::FloorOfInt(-a);
        int ib = raster::FloorOfInt(b);
        if (ia > ib) return false;
        ia = std::max(ia, lo);
        ib = std::min(ib, hi);
        if (ia > ib) return false;
        first = ia;
        last = ib;
        return true;
    }
    double fa = strictlyabove ? std::floor(a) + 1.0 : std::ceil(a);
    double fb = std::floor(b);
    if (!(fa <= fb)) return false;  // empty, or NaN
    if (fa < lo) fa = lo;
    if (fb > hi) fb = hi;
    if (!(fa <= fb)) return false;
    first = static_cast<int>(fa);
    last = static_cast<int>(fb);
    return true;
}

// Spans of a shape recorded without painting go straight to HorLineDrawn.
struct TRecordSink {
    std::uint16_t id;
    void operator()(int y, int begx, int lastx) const { HorLineDrawn(y, begx, lastx, id); }
};

// The shapes below give the span of any one of their rows on request, each row
// worked out on its own from the shape's constants; so the rows of several shapes can
// be visited together (CylinderDrawn) as well as one shape after the other.

// One part of a triangle between rows ya and yb (ya <= yb): x on edge A runs from xa0
// (at ya) to xa1 (at yb), on edge B from xb0 to xb1. The members after rows are read
// only where rows is set, and are left unset before (zeroing a cylinder outline's six
// shapes cost it two string stores).
struct TTrianglePart {
    bool rows = false;  // some row of the window lies in the part
    int firstrow;
    int lastrow;
    double ya;
    double xa0;
    double xb0;
    double ka;
    double kb;

    void Set(double fromy, double toy, double xafrom, double xato, double xbfrom, double xbto, TBandRows band) {
        rows = IntSpan(fromy, toy, false, band.lo, band.hi, firstrow, lastrow);
        if (!rows) return;
        double dy = toy - fromy;
        if (dy < 1e-10) dy = 1e-10;
        ya = fromy;
        xa0 = xafrom;
        xb0 = xbfrom;
        ka = (xato - xafrom) / dy;
        kb = (xbto - xbfrom) / dy;
    }
    // The span of row y (firstrow..lastrow); false when it covers no pixel of the window.
    bool Span(int y, int& begx, int& lastx) const {
        const double xa = xa0 + (y - ya) * ka;
        const double xb = xb0 + (y - ya) * kb;
        return IntSpan(std::min(xa, xb), std::max(xa, xb), false, Scenebegx, Scenelastx, begx, lastx);
    }
};

// A triangle as its lower and its upper part.
struct TTriangleRows {
    TTrianglePart parts[2];

    // band: the rows the calling thread records (CurrentBandRows).
    TTriangleRows(double x1, double y1, double x2, double y2, double x3, double y3, TBandRows band) {
        if (!raster::AllFinite6(x1, y1, x2, y2, x3, y3)) return;
        // Sort the vertices by y, lowest first.
        if (y2 < y1) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        if (y3 < y2) {
            std::swap(x2, x3);
            std::swap(y2, y3);
        }
        if (y2 < y1) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        // The long edge (lowest to highest vertex) at the middle vertex's height.
        double dy = y3 - y1;
        if (dy < 1e-10) dy = 1e-10;
        const double xmid = x1 + (x3 - x1) * (y2 - y1) / dy;
        parts[0].Set(y1, y2, x1, xmid, x1, x2, band);
        parts[1].Set(y2, y3, xmid, x3, x2, x3, band);
    }
};

// An ellipse centred at (x, y) with semi-axis rx along (c, -s) and ry across it.
// As a triangle's parts, the members after rows are read only where rows is set.
struct TEllipseRows {
    bool rows = false;
    int firstrow;
    int lastrow;
    double x;
    double y;
    double a;
    double kcentre;
    double khalf;

    TEllipseRows(double cx, double cy, double rx, double ry, double s, double c, TBandRows band) {
        if (!((rx >= 1e-10) & (ry >= 1e-10) & raster::AllFinite6(cx, cy, rx, ry, s, c))) return;
        const double sq = (c * ry) * (c * ry) + (s * rx) * (s * rx);
        Set(cx, cy, rx, ry, s, c, sq, std::sqrt(sq), band);
    }
    // The same with a = (c ry)^2 + (s rx)^2 and its square root ra given (worked out
    // ahead by the caller in the same steps).
    TEllipseRows(double cx, double cy, double rx, double ry, double s, double c, double sq, double ra,
                 TBandRows band) {
        if (!((rx >= 1e-10) & (ry >= 1e-10) & raster::AllFinite6(cx, cy, rx, ry, s, c))) return;
        Set(cx, cy, rx, ry, s, c, sq, ra, band);
    }
    void Set(double cx, double cy, double rx, double ry, double s, double c, double sq, double ra, TBandRows band) {
        a = sq;
        if (!(a > 1e-20)) return;  // no direction given
        rows = IntSpan(cy - ra, cy + ra, true, band.lo, band.hi, firstrow, lastrow);
        if (!rows) return;
        x = cx;
        y = cy;
        kcentre = s * c * (ry * ry - rx * rx) / a;
        khalf = rx * ry / a;
    }
    bool Span(int i, int& begx, int& lastx) const {
        const double d = i - y;
        const double centre = x + d * kcentre;
        const double q = a - d * d;
        const double half = q > 0.0 ? khalf * std::sqrt(q) : 0.0;
        return IntSpan(centre - half, centre + half, true, Scenebegx, Scenelastx, begx, lastx);
    }
};

// The spans of one row of a cylinder outline, sorted by their first pixel.
struct TRowSlots {
    int n = 0;
    int begx[6] = {};
    int lastx[6] = {};
};

// Every span of one shape into the slots of its rows (rowslots[0] is row ylo).
template <class Shape>
void SlotSpans(const Shape& shape, int ylo, TRowSlots* rowslots) {
    if (!shape.rows) return;
    for (int y = shape.firstrow; y <= shape.lastrow; ++y) {
        int begx = 0;
        int lastx = 0;
        if (!shape.Span(y, begx, lastx)) continue;
        TRowSlots& row = rowslots[y - ylo];
        int k = row.n++;
        for (; k > 0 && row.begx[k - 1] > begx; --k) {
            row.begx[k] = row.begx[k - 1];
            row.lastx[k] = row.lastx[k - 1];
        }
        row.begx[k] = begx;
        row.lastx[k] = lastx;
    }
}

// Every span of one shape into a mask of its row (rowmasks[0] is row ylo), bit i
// standing for column base + i. False when a span reaches outside base..base + 63
// (the masks are then incomplete).
template <class Shape>
bool MaskSpans(const Shape& shape, int ylo, int base, std::uint64_t* rowmasks) {
    if (!shape.rows) return true;
    bool inside = true;
    for (int y = shape.firstrow; y <= shape.lastrow; ++y) {
        int begx = 0;
        int lastx = 0;
        if (!shape.Span(y, begx, lastx)) continue;
        const unsigned first = static_cast<unsigned>(begx - base);
        const unsigned last = static_cast<unsigned>(lastx - base);
        // begx <= lastx, so both lie in 0..63 when last does and first is no larger.
        inside &= last < 64u && first <= last;
        const std::uint64_t span = (~0ull >> (63u - (last & 63u))) & (~0ull << (first & 63u));
        rowmasks[y - ylo] |= span;
    }
    return inside;
}

// The six shapes of a cylinder outline (CylinderDrawn): its end ellipses and its two
// side triangles' parts, each triangle's lower part followed by its upper part.
struct TOutlineShapes {
    const TEllipseRows* ellipses[2];
    const TTrianglePart* parts[4];
};

// MaskSpans four rows at a time in AVX2 lanes: the same spans (IntSpan of bounds within a
// billion, in doubles: every value is an integer there) and the same bits. False when a
// bound lies beyond a billion: the caller then masks the shape the plain way (the bits
// already set are set again, which changes nothing). rowmasks has room for three rows
// past the last.
[[gnu::target("avx2")]] inline void MaskLanes(__m256d a, __m256d b, bool strictlyabove, __m256d valid, int y, int ylo,
                                              int base, std::uint64_t* rowmasks, __m256d& inrange, __m256i& outside) {
    const __m256d lim = _mm256_set1_pd(1e9);
    const __m256d nlim = _mm256_set1_pd(-1e9);
    inrange = _mm256_and_pd(_mm256_and_pd(_mm256_cmp_pd(a, nlim, _CMP_GT_OQ), _mm256_cmp_pd(a, lim, _CMP_LT_OQ)),
                            _mm256_and_pd(_mm256_cmp_pd(b, nlim, _CMP_GT_OQ), _mm256_cmp_pd(b, lim, _CMP_LT_OQ)));
    __m256d ia = strictlyabove ? _mm256_add_pd(_mm256_floor_pd(a), _mm256_set1_pd(1.0)) : _mm256_ceil_pd(a);
    __m256d ib = _mm256_floor_pd(b);
    __m256d ok = _mm256_and_pd(valid, _mm256_cmp_pd(ia, ib, _CMP_LE_OQ));
    ia = _mm256_max_pd(ia, _mm256_set1_pd(Scenebegx));
    ib = _mm256_min_pd(ib, _mm256_set1_pd(Scenelastx));
    ok = _mm256_and_pd(_mm256_and_pd(ok, inrange), _mm256_cmp_pd(ia, ib, _CMP_LE_OQ));
    const __m256d zero = _mm256_setzero_pd();
    const __m256d basev = _mm256_set1_pd(base);
    // Columns from base, as 64-bit integers (lanes without a span: 0).
    const __m256i first = _mm256_cvtepi32_epi64(_mm256_cvttpd_epi32(_mm256_blendv_pd(zero, _mm256_sub_pd(ia, basev), ok)));
    const __m256i last = _mm256_cvtepi32_epi64(_mm256_cvttpd_epi32(_mm256_blendv_pd(zero, _mm256_sub_pd(ib, basev), ok)));
    // A span outside base..base + 63.
    const __m256i sixtythree = _mm256_set1_epi64x(63);
    const __m256i beyond = _mm256_or_si256(_mm256_cmpgt_epi64(last, sixtythree),
                                           _mm256_cmpgt_epi64(_mm256_setzero_si256(), first));
    outside = _mm256_or_si256(outside, _mm256_and_si256(beyond, _mm256_castpd_si256(ok)));
    const __m256i ones = _mm256_set1_epi64x(-1);
    const __m256i span = _mm256_and_si256(
        _mm256_srlv_epi64(ones, _mm256_sub_epi64(sixtythree, _mm256_and_si256(last, sixtythree))),
        _mm256_sllv_epi64(ones, _mm256_and_si256(first, sixtythree)));
    auto* row = reinterpret_cast<__m256i*>(rowmasks + (y - ylo));
    _mm256_storeu_si256(row, _mm256_or_si256(_mm256_loadu_si256(row), _mm256_and_si256(span, _mm256_castpd_si256(ok))));
}

// The bounds of four rows of an ellipse (TEllipseRows::Span) and of a triangle part
// (TTrianglePart::Span), before IntSpan.
[[gnu::target("avx2")]] inline void RowBounds4(const TEllipseRows& e, __m256d yv, __m256d& a, __m256d& b) {
    const __m256d d = _mm256_sub_pd(yv, _mm256_set1_pd(e.y));
    const __m256d centre = _mm256_add_pd(_mm256_set1_pd(e.x), _mm256_mul_pd(d, _mm256_set1_pd(e.kcentre)));
    const __m256d q = _mm256_sub_pd(_mm256_set1_pd(e.a), _mm256_mul_pd(d, d));
    const __m256d half = _mm256_blendv_pd(_mm256_setzero_pd(), _mm256_mul_pd(_mm256_set1_pd(e.khalf), _mm256_sqrt_pd(q)),
                                          _mm256_cmp_pd(q, _mm256_setzero_pd(), _CMP_GT_OQ));
    a = _mm256_sub_pd(centre, half);
    b = _mm256_add_pd(centre, half);
}

[[gnu::target("avx2")]] inline void RowBounds4(const TTrianglePart& t, __m256d yv, __m256d& a, __m256d& b) {
    const __m256d dy = _mm256_sub_pd(yv, _mm256_set1_pd(t.ya));
    const __m256d xa = _mm256_add_pd(_mm256_set1_pd(t.xa0), _mm256_mul_pd(dy, _mm256_set1_pd(t.ka)));
    const __m256d xb = _mm256_add_pd(_mm256_set1_pd(t.xb0), _mm256_mul_pd(dy, _mm256_set1_pd(t.kb)));
    a = _mm256_min_pd(xa, xb);
    b = _mm256_max_pd(xa, xb);
}

// An ellipse's spans lie strictly above their left bound, a triangle's from it on.
constexpr bool StrictlyAbove(const TEllipseRows*) { return true; }
constexpr bool StrictlyAbove(const TTrianglePart*) { return false; }

template <class Shape>
[[gnu::target("avx2")]] bool MaskSpansInLanes(const Shape& shape, int ylo, int base, std::uint64_t* rowmasks,
                                              bool& inside) {
    if (!shape.rows) return true;
    const __m256d last = _mm256_set1_pd(shape.lastrow);
    __m256i outside = _mm256_setzero_si256();
    for (int y = shape.firstrow; y <= shape.lastrow; y += 4) {
        const __m256d yv = _mm256_add_pd(_mm256_set1_pd(y), _mm256_setr_pd(0.0, 1.0, 2.0, 3.0));
        const __m256d valid = _mm256_cmp_pd(yv, last, _CMP_LE_OQ);
        __m256d a, b, rowsin;
        RowBounds4(shape, yv, a, b);
        MaskLanes(a, b, StrictlyAbove(&shape), valid, y, ylo, base, rowmasks, rowsin, outside);
        if (_mm256_movemask_pd(_mm256_andnot_pd(rowsin, valid)) != 0) return false;
    }
    inside &= _mm256_testz_si256(outside, outside) != 0;
    return true;
}

// The masks of an outline's rows in AVX-512 lanes, eight rows at a time and all six
// shapes of a group of rows together (lanes chosen by masks): the same spans as MaskSpans
// (IntSpan of bounds within a billion, in doubles: every value is an integer there) and
// the same bits, each row's word stored once. False when a bound lies beyond a billion:
// the caller then masks the shapes shape by shape. inside: as MaskSpans' result.
// rowmasks (rowmasks[0] is row ylo) has room for seven rows past yhi. (The intrinsics'
// masked forms with every lane set stand for the unmasked ones, which leave an undefined
// source the compiler warns about.)
#define QM_TARGET_AVX512 gnu::target("avx512f,avx512vl,avx512bw,avx512dq")

[[QM_TARGET_AVX512]] inline __m512i SpanBits8(__m512d a, __m512d b, bool strictlyabove, __mmask8 valid, int base,
                                              __mmask8& beyond, __mmask8& outside) {
    const __m512d lim = _mm512_set1_pd(1e9);
    const __m512d nlim = _mm512_set1_pd(-1e9);
    __mmask8 inrange = _mm512_mask_cmp_pd_mask(valid, a, nlim, _CMP_GT_OQ);
    inrange = _mm512_mask_cmp_pd_mask(inrange, a, lim, _CMP_LT_OQ);
    inrange = _mm512_mask_cmp_pd_mask(inrange, b, nlim, _CMP_GT_OQ);
    inrange = _mm512_mask_cmp_pd_mask(inrange, b, lim, _CMP_LT_OQ);
    beyond |= static_cast<__mmask8>(valid & ~inrange);
    const __m512d ia0 = strictlyabove
                            ? _mm512_add_pd(_mm512_maskz_roundscale_pd(0xFF, a, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC),
                                            _mm512_set1_pd(1.0))
                            : _mm512_maskz_roundscale_pd(0xFF, a, _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC);
    const __m512d ib0 = _mm512_maskz_roundscale_pd(0xFF, b, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
    const __m512d ia = _mm512_maskz_max_pd(0xFF, ia0, _mm512_set1_pd(Scenebegx));
    const __m512d ib = _mm512_maskz_min_pd(0xFF, ib0, _mm512_set1_pd(Scenelastx));
    // IntSpan's two tests in one: ia <= ib holds only where ia0 <= ib0 (ia is at least
    // ia0, ib at most ib0).
    const __mmask8 ok = _mm512_mask_cmp_pd_mask(inrange, ia, ib, _CMP_LE_OQ);
    // Columns from base, as 64-bit integers (lanes without a span: 0).
    const __m512d basev = _mm512_set1_pd(base);
    const __m512i first = _mm512_maskz_cvttpd_epi64(ok, _mm512_sub_pd(ia, basev));
    const __m512i last = _mm512_maskz_cvttpd_epi64(ok, _mm512_sub_pd(ib, basev));
    // A span outside base..base + 63.
    const __m512i sixtythree = _mm512_set1_epi64(63);
    outside |= static_cast<__mmask8>(_mm512_mask_cmpgt_epi64_mask(ok, last, sixtythree) |
                                     _mm512_mask_cmplt_epi64_mask(ok, first, _mm512_setzero_si512()));
    // The bits first..last: (2 << (last - first)) - 1 moved up by first (a shift by 64 or
    // more gives 0; the bits of a span outside the word are not used).
    const __m512i width = _mm512_sub_epi64(last, first);
    const __m512i run = _mm512_sub_epi64(_mm512_maskz_sllv_epi64(0xFF, _mm512_set1_epi64(2), width),
                                         _mm512_set1_epi64(1));
    return _mm512_maskz_sllv_epi64(ok, run, first);
}

[[QM_TARGET_AVX512]] inline void RowBounds8(const TEllipseRows& e, __m512d yv, __m512d& a, __m512d& b) {
    const __m512d d = _mm512_sub_pd(yv, _mm512_set1_pd(e.y));
    const __m512d centre = _mm512_add_pd(_mm512_set1_pd(e.x), _mm512_mul_pd(d, _mm512_set1_pd(e.kcentre)));
    const __m512d q = _mm512_sub_pd(_mm512_set1_pd(e.a), _mm512_mul_pd(d, d));
    const __mmask8 some = _mm512_cmp_pd_mask(q, _mm512_setzero_pd(), _CMP_GT_OQ);
    const __m512d half = _mm512_maskz_mul_pd(some, _mm512_set1_pd(e.khalf), _mm512_maskz_sqrt_pd(some, q));
    a = _mm512_sub_pd(centre, half);
    b = _mm512_add_pd(centre, half);
}

[[QM_TARGET_AVX512]] inline void RowBounds8(const TTrianglePart& t, __m512d yv, __m512d& a, __m512d& b) {
    const __m512d dy = _mm512_sub_pd(yv, _mm512_set1_pd(t.ya));
    const __m512d xa = _mm512_add_pd(_mm512_set1_pd(t.xa0), _mm512_mul_pd(dy, _mm512_set1_pd(t.ka)));
    const __m512d xb = _mm512_add_pd(_mm512_set1_pd(t.xb0), _mm512_mul_pd(dy, _mm512_set1_pd(t.kb)));
    a = _mm512_maskz_min_pd(0xFF, xa, xb);
    b = _mm512_maskz_max_pd(0xFF, xa, xb);
}

// The lanes of a group of rows (yv, from row y) that lie in a shape's rows.
template <class Shape>
[[QM_TARGET_AVX512]] inline __mmask8 RowsIn8(const Shape& shape, int y, __m512d yv) {
    if (!shape.rows || shape.firstrow > y + 7 || shape.lastrow < y) return 0;
    return _mm512_mask_cmp_pd_mask(_mm512_cmp_pd_mask(yv, _mm512_set1_pd(shape.firstrow), _CMP_GE_OQ), yv,
                                   _mm512_set1_pd(shape.lastrow), _CMP_LE_OQ);
}

template <class Shape>
[[QM_TARGET_AVX512]] inline __m512i ShapeBits8(const Shape& shape, int y, __m512d yv, int base, __mmask8& beyond,
                                               __mmask8& outside) {
    const __mmask8 valid = RowsIn8(shape, y, yv);
    if (valid == 0) return _mm512_setzero_si512();
    __m512d a, b;
    RowBounds8(shape, yv, a, b);
    return SpanBits8(a, b, StrictlyAbove(&shape), valid, base, beyond, outside);
}

// l in the lanes outside upper, u in those of upper.
[[QM_TARGET_AVX512]] inline __m512d Pick8(__mmask8 upper, double l, double u) {
    return _mm512_mask_blend_pd(upper, _mm512_set1_pd(l), _mm512_set1_pd(u));
}

// Both parts of one triangle (ShapeBits8 of each, united) in one group of lanes instead
// of two: the parts' rows meet at the middle vertex, so a row lies in at most one of them
// unless that vertex lies on it; each lane takes its own part's constants, the same steps
// on the same values as ShapeBits8 for that part. A group with a row in both parts takes
// them one after the other.
[[QM_TARGET_AVX512]] inline __m512i TriangleBits8(const TTrianglePart& lower, const TTrianglePart& upper, int y,
                                                  __m512d yv, int base, __mmask8& beyond, __mmask8& outside) {
    const __mmask8 inlower = RowsIn8(lower, y, yv);
    const __mmask8 inupper = RowsIn8(upper, y, yv);
    if (inupper == 0) return ShapeBits8(lower, y, yv, base, beyond, outside);
    if (inlower == 0) return ShapeBits8(upper, y, yv, base, beyond, outside);
    if ((inlower & inupper) != 0)
        return _mm512_or_si512(ShapeBits8(lower, y, yv, base, beyond, outside),
                               ShapeBits8(upper, y, yv, base, beyond, outside));
    // RowBounds8's steps.
    const __m512d dy = _mm512_sub_pd(yv, Pick8(inupper, lower.ya, upper.ya));
    const __m512d xa =
        _mm512_add_pd(Pick8(inupper, lower.xa0, upper.xa0), _mm512_mul_pd(dy, Pick8(inupper, lower.ka, upper.ka)));
    const __m512d xb =
        _mm512_add_pd(Pick8(inupper, lower.xb0, upper.xb0), _mm512_mul_pd(dy, Pick8(inupper, lower.kb, upper.kb)));
    const __m512d a = _mm512_maskz_min_pd(0xFF, xa, xb);
    const __m512d b = _mm512_maskz_max_pd(0xFF, xa, xb);
    return SpanBits8(a, b, false, static_cast<__mmask8>(inlower | inupper), base, beyond, outside);
}

[[QM_TARGET_AVX512]] bool OutlineMasks8(const TOutlineShapes& shapes, int ylo, int yhi, int base,
                                        std::uint64_t* rowmasks, bool& inside) {
    __mmask8 beyond = 0;
    __mmask8 outside = 0;
    const __m512d steps = _mm512_setr_pd(0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0);
    for (int y = ylo; y <= yhi; y += 8) {
        const __m512d yv = _mm512_add_pd(_mm512_set1_pd(y), steps);
        __m512i bits = ShapeBits8(*shapes.ellipses[0], y, yv, base, beyond, outside);
        bits = _mm512_or_si512(bits, ShapeBits8(*shapes.ellipses[1], y, yv, base, beyond, outside));
        bits = _mm512_or_si512(bits, TriangleBits8(*shapes.parts[0], *shapes.parts[1], y, yv, base, beyond, outside));
        bits = _mm512_or_si512(bits, TriangleBits8(*shapes.parts[2], *shapes.parts[3], y, yv, base, beyond, outside));
        _mm512_storeu_si512(rowmasks + (y - ylo), bits);
    }
    if (beyond != 0) return false;
    inside = outside == 0;
    return true;
}

// The outline's row masks in the widest lanes the processor has, else the plain way.
bool OutlineMasks(const TOutlineShapes& shapes, int ylo, int yhi, int base, std::uint64_t* rowmasks) {
    bool inside = true;
    if (raster::Avx512Enabled()) {
        if (OutlineMasks8(shapes, ylo, yhi, base, rowmasks, inside)) return inside;
    }
    // Shape by shape (each shape's rows four at a time in AVX2 lanes where the processor
    // has them; a shape the lanes leave goes the plain way).
    std::fill(rowmasks, rowmasks + (static_cast<std::ptrdiff_t>(yhi) - ylo + 1), 0);
    const bool lanes = raster::Avx2Enabled();
    inside = true;
    const auto mask = [&](const auto& shape) {
        if (lanes && MaskSpansInLanes(shape, ylo, base, rowmasks, inside)) return;
        inside &= MaskSpans(shape, ylo, base, rowmasks);
    };
    for (const TEllipseRows* e : shapes.ellipses) mask(*e);
    for (const TTrianglePart* t : shapes.parts) mask(*t);
    return inside;
}

// Every row of one shape, upwards, to the sink.
template <class Shape, class Sink>
void ShapeSpans(const Shape& shape, const Sink& sink) {
    if (!shape.rows) return;
    for (int y = shape.firstrow; y <= shape.lastrow; ++y) {
        int begx = 0;
        int lastx = 0;
        if (shape.Span(y, begx, lastx)) sink(y, begx, lastx);
    }
}

template <class Sink>
void TriangleSpans(double x1, double y1, double x2, double y2, double x3, double y3, const Sink& sink) {
    const TTriangleRows triangle(x1, y1, x2, y2, x3, y3, CurrentBandRows());
    ShapeSpans(triangle.parts[0], sink);
    ShapeSpans(triangle.parts[1], sink);
}

template <class Sink>
void EllipseSpans(double x, double y, double rx, double ry, double s, double c, const Sink& sink) {
    ShapeSpans(TEllipseRows(x, y, rx, ry, s, c, CurrentBandRows()), sink);
}

}  // namespace

namespace {

// Widens curborder of one sector; indices outside the sectors are ignored.
inline void WidenSector(int sectx, int secty, int begx, int lastx, int begy, int lasty) {
    if (secty < 0 || secty >= static_cast<int>(sectors.size())) return;
    auto& row = sectors[static_cast<std::size_t>(secty)];
    if (sectx < 0 || sectx >= static_cast<int>(row.size())) return;
    TRect& r = row[static_cast<std::size_t>(sectx)].curborder;
    r.Left = std::min(r.Left, begx);
    r.Right = std::max(r.Right, lastx);
    r.Bottom = std::min(r.Bottom, begy);
    r.Top = std::max(r.Top, lasty);
}

}  // namespace

// ---------------------------------------------------------------------------------
// Spans

TSpanRecorder::TSpanRecorder(std::uint16_t id)
    : id_(id),
      ident_(IDBuffering && id != 0),
      remember_(RememberDrawing),
      depth_(zBuffering && rememberzlines && depthbuffersize != 0),
      sectors_(usingsectors),
      ylo_(std::max(BandRowLo(), Rows.BegY())),
      yhi_(Rows.Width() > 0 ? std::min(BandRowHi(), Rows.LastY()) : ylo_ - 1),
      xlo_(Rows.BegX()),
      xhi_(Rows.LastX()),
      dylo_(Depth.BegY()),
      dyhi_(Depth.LastY()),
      dxlo_(Depth.BegX()),
      dxhi_(Depth.LastX()),
      rows_(Rows.View()),
      depths_(Depth.View()),
      drawn_(&drawnhorlines),
      drawncount_(&numberofdrawnhorlines),
      zlines_(&drawnzlines),
      zlinescount_(&drawnzlinescount),
      sectorlist_(&sectors),
      band_(CurBand),
      bandrecords_(nullptr) {
    if (band_ != nullptr) {
        TBandRecords& r = band_->replay ? band_->late : band_->records;
        bandrecords_ = &r;
        drawn_ = &r.drawn;
        drawncount_ = &r.drawncount;
        zlines_ = &r.zlines;
        zlinescount_ = &r.zlinescount;
        sectorlist_ = &r.sectors;
    }
}

void TSpanRecorder::GrowDrawn() {
    drawn_->resize(static_cast<std::size_t>(*drawncount_) + kDrawnStep);
}

void TSpanRecorder::GrowZ() { zlines_->resize(static_cast<std::size_t>(*zlinescount_) + ZLinesGrowStep); }

void TSpanRecorder::AddIdent(int y, int begx, int lastx) {
    if (band_ == nullptr) {
        AddIdLine(id_, begx, lastx, y);
        return;
    }
    TBandRecords& r = *bandrecords_;
    if (!band_->identseq) {
        AddIdLineTo(id_, begx, lastx, y, r.idlines, r.idlinescount);
        return;
    }
    // The identity goes with the drawing position of its figure; a late record (see
    // framebands.h) takes only the pixels of figures drawn before it.
    if (IdBufferSize == 0 || y < idbegy || y > idlasty) return;
    const int b = std::max(begx, idbegx);
    const int l = std::min(lastx, idlastx);
    if (l < b) return;
    const std::uint32_t seq = band_->seqbase + static_cast<std::uint32_t>(band_->figure);
    IdentInfo* ids = IdBuffer.Ptr(b, y);
    std::uint32_t* seqs = IdSeq.Ptr(b, y);
    const int n = l - b + 1;
    if (band_->replay) {
        for (int i = 0; i < n; ++i)
            if (seqs[i] < seq) {
                ids[i].id = id_;
                seqs[i] = seq;
            }
    } else {
        std::fill(ids, ids + n, IdentInfo{id_});
        std::fill(seqs, seqs + n, seq);
    }
    if (rememberidlines) RecordIdLine(ids, ids + (n - 1), r.idlines, r.idlinescount);
}

namespace {

// A sector's border widened to take in the span begx..lastx of row y.
inline void WidenBorder(TRect& r, int y, int begx, int lastx) {
    r.Left = std::min(r.Left, begx);
    r.Right = std::max(r.Right, lastx);
    r.Bottom = std::min(r.Bottom, y);
    r.Top = std::max(r.Top, y);
}

}  // namespace

void TSpanRecorder::WidenSectors(int y, int begx, int lastx) {
    const int secty = y / SectorSize;
    if (secty != secty_) {
        secty_ = secty;
        auto& list = *sectorlist_;
        const bool inside = secty >= 0 && secty < static_cast<int>(list.size());
        sectrow_ = inside ? list[static_cast<std::size_t>(secty)].data() : nullptr;
        sectcount_ = inside ? static_cast<int>(list[static_cast<std::size_t>(secty)].size()) : 0;
    }
    if (sectrow_ == nullptr) return;
    // Within one sector of the row: that sector is remembered for the next spans.
    const int sectx = begx / SectorSize;
    if (sectx == lastx / SectorSize) {
        if (sectx >= 0 && sectx < sectcount_) {
            TRect& r = sectrow_[sectx].curborder;
            WidenBorder(r, y, begx, lastx);
            if (secty >= 0) {
                lastsector_ = &r;
                lsxlo_ = sectx * SectorSize;
                lsxhi_ = lsxlo_ + SectorSize - 1;
                lsylo_ = secty * SectorSize;
                lsyhi_ = lsylo_ + SectorSize - 1;
            }
        }
        return;
    }
    // The span cut at multiples of 80 in x; each piece widens its own sector.
    int x = begx;
    while (x <= lastx) {
        const int sectx = x / SectorSize;
        const int pieceend = std::min(sectx * SectorSize + SectorSize - 1, lastx);
        if (sectx >= 0 && sectx < sectcount_) {
            WidenBorder(sectrow_[sectx].curborder, y, x, pieceend);
        }
        x = pieceend + 1;
    }
}

void TSpanRecorder::AddSpans(TRecordSpan* spans, int n) {
    if (n <= 0) return;
    // The spans' bounds; spans not all within the window are cut to it, and those left
    // packed in front.
    int ymin = INT_MAX, ymax = INT_MIN, xmin = INT_MAX, xmax = INT_MIN;
    bool someempty = false;
    for (int i = 0; i < n; ++i) {
        ymin = std::min(ymin, spans[i].y);
        ymax = std::max(ymax, spans[i].y);
        xmin = std::min(xmin, spans[i].begx);
        xmax = std::max(xmax, spans[i].lastx);
        someempty |= spans[i].lastx < spans[i].begx;
    }
    int kept = n;
    if (someempty || ymin < ylo_ || ymax > yhi_ || xmin < xlo_ || xmax > xhi_) {
        kept = 0;
        ymin = INT_MAX, ymax = INT_MIN, xmin = INT_MAX, xmax = INT_MIN;
        for (int i = 0; i < n; ++i) {
            const int y = spans[i].y;
            const int begx = std::max(spans[i].begx, xlo_);
            const int lastx = std::min(spans[i].lastx, xhi_);
            if (spans[i].lastx < spans[i].begx || y < ylo_ || y > yhi_ || lastx < begx) continue;
            spans[kept++] = {y, begx, lastx};
            ymin = std::min(ymin, y);
            ymax = std::max(ymax, y);
            xmin = std::min(xmin, begx);
            xmax = std::max(xmax, lastx);
        }
        if (kept == 0) return;
    }
    const TRecordSpan* const spansend = spans + kept;
    if (band_ == nullptr && (remember_ || depth_)) RecordsOutOfStep();
    if (ident_)
        for (const TRecordSpan* s = spans; s != spansend; ++s) AddIdent(s->y, s->begx, s->lastx);
    // Both records of spans all within the depth buffer's window (the usual figure), in
    // one pass over the spans.
    if (remember_ && depth_ && ymin >= dylo_ && ymax <= dyhi_ && xmin >= dxlo_ && xmax <= dxhi_) {
        const int count = *drawncount_;
        const int zcount = *zlinescount_;
        if (static_cast<std::size_t>(count) + static_cast<std::size_t>(kept) > drawn_->size())
            drawn_->resize(static_cast<std::size_t>(count) + static_cast<std::size_t>(kept) + kDrawnStep);
        if (static_cast<std::size_t>(zcount) + static_cast<std::size_t>(kept) > zlines_->size())
            zlines_->resize(static_cast<std::size_t>(zcount) + static_cast<std::size_t>(kept) + ZLinesGrowStep);
        TDrawnHorLine* out = drawn_->data() + count;
        TDrawnZLine* zout = zlines_->data() + zcount;
        for (const TRecordSpan* s = spans; s != spansend; ++s, ++out, ++zout) {
            const int len = s->lastx - s->begx;
            IntColor* const first = rows_.Ptr(s->begx, s->y);
            float* const zfirst = depths_.Ptr(s->begx, s->y);
            *out = {first, first + len};
            *zout = {zfirst, zfirst + len};
        }
        *drawncount_ = count + kept;
        *zlinescount_ = zcount + kept;
        if (sectors_) WidenSectorsOf(spans, kept, ymin, ymax, xmin, xmax);
        return;
    }
    if (remember_) {
        const int count = *drawncount_;
        if (static_cast<std::size_t>(count) + static_cast<std::size_t>(kept) > drawn_->size())
            drawn_->resize(static_cast<std::size_t>(count) + static_cast<std::size_t>(kept) + kDrawnStep);
        TDrawnHorLine* out = drawn_->data() + count;
        for (const TRecordSpan* s = spans; s != spansend; ++s, ++out) {
            IntColor* const first = rows_.Ptr(s->begx, s->y);
            *out = {first, first + (s->lastx - s->begx)};
        }
        *drawncount_ = count + kept;
    }
    // As ZLineDrawn: the spans cut to the depth buffer's window.
    if (depth_) {
        int count = *zlinescount_;
        if (static_cast<std::size_t>(count) + static_cast<std::size_t>(kept) > zlines_->size())
            zlines_->resize(static_cast<std::size_t>(count) + static_cast<std::size_t>(kept) + ZLinesGrowStep);
        TDrawnZLine* const out = zlines_->data();
        if (ymin >= dylo_ && ymax <= dyhi_ && xmin >= dxlo_ && xmax <= dxhi_) {
            for (const TRecordSpan* s = spans; s != spansend; ++s) {
                float* const first = depths_.Ptr(s->begx, s->y);
                out[count++] = {first, first + (s->lastx - s->begx)};
            }
        } else {
            for (const TRecordSpan* s = spans; s != spansend; ++s) {
                const int zbeg = std::max(s->begx, dxlo_);
                const int zlast = std::min(s->lastx, dxhi_);
                if (s->y < dylo_ || s->y > dyhi_ || zbeg > zlast) continue;
                float* const first = depths_.Ptr(zbeg, s->y);
                out[count++] = {first, first + (zlast - zbeg)};
            }
        }
        *zlinescount_ = count;
    }
    if (sectors_) WidenSectorsOf(spans, kept, ymin, ymax, xmin, xmax);
}

namespace {

// The runs of set bits of a row's word m (not 0), from the lowest: sink(from, last) with
// the bit numbers of each run's first and last bit.
template <class Sink>
[[gnu::always_inline]] inline void RowRuns(std::uint64_t m, const Sink& sink) {
    const int first = std::countr_zero(m);
    // One run (the usual row): from its lowest set bit to its highest.
    if (((m >> first) & ((m >> first) + 1)) == 0) {
        sink(first, 63 - std::countl_zero(m));
        return;
    }
    while (m != 0) {
        const int from = std::countr_zero(m);
        const std::uint64_t rest = ~(m >> from);  // zero while the run goes on
        const int len = rest == 0 ? 64 - from : std::countr_zero(rest);
        sink(from, from + len - 1);
        const int end = from + len;
        m = end >= 64 ? 0 : (m >> end) << end;
    }
}

// The runs of masks[first..last] (base(i) the column of bit 0 of row ylo + i) as spans,
// rows upwards and runs from the left, handed to take in groups of at least 256 (the last
// group fewer; a row holds at most 32 runs).
template <class BaseOf, class Take>
void RowSpansInGroups(int ylo, const BaseOf& base, const std::uint64_t* masks, int first, int last, Take&& take) {
    constexpr int group = 256;
    TRecordSpan spans[group + 64];
    int n = 0;
    for (int i = first; i <= last; ++i) {
        if (masks[i] == 0) continue;
        const int y = ylo + i;
        const int b = base(i);
        RowRuns(masks[i], [&](int from, int to) { spans[n++] = {y, b + from, b + to}; });
        if (n >= group) {
            take(spans, n);
            n = 0;
        }
    }
    if (n > 0) take(spans, n);
}

}  // namespace

template <class BaseOf>
void TSpanRecorder::AddRowsAsSpans(int ylo, const BaseOf& base, const std::uint64_t* masks, int first, int last) {
    RowSpansInGroups(ylo, base, masks, first, last, [this](TRecordSpan* spans, int n) { AddSpans(spans, n); });
}

inline bool TSpanRecorder::RowsStraight(int ymin, int ymax) const {
    return !ident_ && remember_ && depth_ && ymin >= ylo_ && ymax <= yhi_ && ymin >= dylo_ && ymax <= dyhi_;
}

inline bool TSpanRecorder::RowsStraight(int ymin, int ymax, int xmin, int xmax) const {
    return !ident_ && remember_ && depth_ && ymin >= ylo_ && ymax <= yhi_ && xmin >= xlo_ && xmax <= xhi_ &&
           ymin >= dylo_ && ymax <= dyhi_ && xmin >= dxlo_ && xmax <= dxhi_;
}

inline bool TSpanRecorder::InStepAt(int count, int zcount) {
    TRecordsInStep& g = RecordsInStep;
    // Every column this recorder records lies within the geometry's.
    if (g.count == count && count == zcount && (g.placed || PlaceInStep()) && xlo_ >= g.x0 &&
        xhi_ <= g.x0 + g.width - 1)
        return true;
    RecordsOutOfStep();
    return false;
}

inline bool TSpanRecorder::RowsPlaced() const {
    const TRecordsInStep& g = RecordsInStep;
    if (g.rows == rows_.rows && g.zrows == depths_.rows && g.rowschanges == Rows.Changes() &&
        g.zrowschanges == Depth.Changes())
        return g.rowsplaced;
    return FindRowsPlaced();
}

[[gnu::always_inline]] inline TSpanRecorder::TRowsRoom TSpanRecorder::RoomForRows(int first, int last) {
    // Room for the most runs the rows can hold (32 a row).
    const int count = *drawncount_;
    const int zcount = *zlinescount_;
    const std::size_t most = static_cast<std::size_t>(last - first + 1) * 32;
    if (static_cast<std::size_t>(count) + most > drawn_->size())
        drawn_->resize(static_cast<std::size_t>(count) + most + kDrawnStep);
    if (static_cast<std::size_t>(zcount) + most > zlines_->size())
        zlines_->resize(static_cast<std::size_t>(zcount) + most + ZLinesGrowStep);
    return {count, zcount, drawn_->data() + count, zlines_->data() + zcount};
}

template <class BaseOf>
void TSpanRecorder::WriteRowRecords(int ylo, const BaseOf& base, const std::uint64_t* masks, int first, int last) {
    // As AddSpans writes them for spans all within the depth buffer's window.
    const auto [count, zcount, out0, zout0] = RoomForRows(first, last);
    TDrawnHorLine* out = out0;
    TDrawnZLine* zout = zout0;
    // The frame's records stay in step while each row lies where their geometry puts it:
    // checked row by row unless every row of the tables was found so. Rows known to lie
    // there are not written to the depth record (recordsinstep.h).
    const bool instep = band_ == nullptr && InStepAt(count, zcount);
    const bool check = instep && !RowsPlaced();
    const bool pictureonly = instep && !check;
    const TRecordsInStep& g = RecordsInStep;
    const std::uint64_t picrow0 = g.picorg + 4 * static_cast<std::uint64_t>(rows_.begx);
    const std::uint64_t zrow0 = g.zorg + 4 * static_cast<std::uint64_t>(depths_.begx);
    // The rows from ylo + first on (within both tables) and the tables' first columns, in
    // locals: the records' stores could otherwise be taken to change them.
    IntColor* const* const rows = rows_.rows + (ylo + first - rows_.begy);
    float* const* const zrows = depths_.rows + (ylo + first - depths_.begy);
    const int begx = rows_.begx;
    const int zbegx = depths_.begx;
    bool placed = true;
    const auto put = [&](int i, std::uint64_t m) {
        IntColor* const row = rows[i - first];
        float* const zrow = zrows[i - first];
        // Offsets from the rows' first elements (a base may lie left of the window).
        const int off = base(i) - begx;
        const int zoff = base(i) - zbegx;
        RowRuns(m, [&](int from, int to) {
            *out++ = {row + (off + from), row + (off + to)};
            *zout++ = {zrow + (zoff + from), zrow + (zoff + to)};
        });
        return std::pair{row, zrow};
    };
    if (pictureonly) {
        for (int i = first; i <= last; ++i) {
            const std::uint64_t m = masks[i];
            if (m == 0) continue;
            IntColor* const row = rows[i - first];
            const int off = base(i) - begx;
            RowRuns(m, [&](int from, int to) { *out++ = {row + (off + from), row + (off + to)}; });
        }
    } else if (check) {
        for (int i = first; i <= last; ++i) {
            if (masks[i] == 0) continue;
            const auto [row, zrow] = put(i, masks[i]);
            const auto yy = static_cast<std::uint64_t>(static_cast<std::int64_t>(ylo + i));
            placed &= reinterpret_cast<std::uintptr_t>(row) == picrow0 + static_cast<std::uint64_t>(g.picstep) * yy;
            placed &= reinterpret_cast<std::uintptr_t>(zrow) == zrow0 + static_cast<std::uint64_t>(g.zstep) * yy;
        }
    } else {
        for (int i = first; i <= last; ++i)
            if (const std::uint64_t m = masks[i]; m != 0) put(i, m);
    }
    const auto runs = static_cast<int>(out - out0);
    *drawncount_ = count + runs;
    *zlinescount_ = zcount + runs;
    if (instep) {
        if (placed)
            RecordsInStep.count = count + runs;
        else
            RecordsOutOfStep();
    }
}

bool TSpanRecorder::FindRowsPlaced() const {
    TRecordsInStep& g = RecordsInStep;
    // Every row both tables hold, as WriteRowRecords checks a recorded one.
    const std::uint64_t picrow0 = g.picorg + 4 * static_cast<std::uint64_t>(rows_.begx);
    const std::uint64_t zrow0 = g.zorg + 4 * static_cast<std::uint64_t>(depths_.begx);
    bool placed = true;
    for (int y = std::max(Rows.BegY(), Depth.BegY()); y <= std::min(Rows.LastY(), Depth.LastY()); ++y) {
        const auto yy = static_cast<std::uint64_t>(static_cast<std::int64_t>(y));
        const auto row = reinterpret_cast<std::uintptr_t>(rows_.rows[y - rows_.begy]);
        const auto zrow = reinterpret_cast<std::uintptr_t>(depths_.rows[y - depths_.begy]);
        placed &= row == picrow0 + static_cast<std::uint64_t>(g.picstep) * yy;
        placed &= zrow == zrow0 + static_cast<std::uint64_t>(g.zstep) * yy;
    }
    g.rowsplaced = placed;
    g.rows = rows_.rows;
    g.zrows = depths_.rows;
    g.rowschanges = Rows.Changes();
    g.zrowschanges = Depth.Changes();
    return placed;
}

bool TSpanRecorder::PlaceInStep() {
    TRecordsInStep& g = RecordsInStep;
    // The geometry from the first rows recorded in step: two rows of each table, for
    // their step.
    if (yhi_ <= ylo_ || dyhi_ <= dylo_) return false;
    const auto at = [](const void* p) { return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)); };
    const auto times = [](std::int64_t step, int y) {
        return static_cast<std::uint64_t>(step) * static_cast<std::uint64_t>(std::int64_t{y});
    };
    const int r = ylo_ - rows_.begy;
    const int zr = dylo_ - depths_.begy;
    g.picstep = static_cast<std::int64_t>(at(rows_.rows[r + 1]) - at(rows_.rows[r]));
    g.zstep = static_cast<std::int64_t>(at(depths_.rows[zr + 1]) - at(depths_.rows[zr]));
    const std::int64_t span = g.picstep < 0 ? -g.picstep : g.picstep;
    if (span == 0 || span % 4 != 0 || span / 4 < static_cast<std::int64_t>(xhi_) - xlo_ + 1) return false;
    g.width = span / 4;
    g.x0 = xlo_;
    g.picorg = at(rows_.rows[r]) - times(g.picstep, ylo_) - 4 * static_cast<std::uint64_t>(rows_.begx);
    g.zorg = at(depths_.rows[zr]) - times(g.zstep, dylo_) - 4 * static_cast<std::uint64_t>(depths_.begx);
    g.placed = true;
    return true;
}

inline TRect* TSpanRecorder::SectorBorder(int sectx, int secty) const {
    auto& list = *sectorlist_;
    if (secty < 0 || secty >= static_cast<int>(list.size())) return nullptr;
    auto& row = list[static_cast<std::size_t>(secty)];
    if (sectx < 0 || sectx >= static_cast<int>(row.size())) return nullptr;
    return &row[static_cast<std::size_t>(sectx)].curborder;
}

inline bool TSpanRecorder::WidenOneSector(int ymin, int ymax, int xmin, int xmax) {
    const int sx = xmin / SectorSize;
    const int sy = ymin / SectorSize;
    if (xmin < 0 || ymin < 0 || xmax / SectorSize != sx || ymax / SectorSize != sy) return false;
    if (TRect* r = SectorBorder(sx, sy)) {
        r->Left = std::min(r->Left, xmin);
        r->Right = std::max(r->Right, xmax);
        r->Bottom = std::min(r->Bottom, ymin);
        r->Top = std::max(r->Top, ymax);
    }
    return true;
}

void TSpanRecorder::AddRowMasks(int ylo, int base, const std::uint64_t* masks, int rows) {
    int first = 0;
    while (first < rows && masks[first] == 0) ++first;
    if (first == rows) return;
    int last = rows - 1;
    while (masks[last] == 0) --last;
    // The bounds of the spans: the rows with bits, the lowest and the highest bit of any
    // row.
    std::uint64_t any = 0;
    for (int i = first; i <= last; ++i) any |= masks[i];
    const int ymin = ylo + first;
    const int ymax = ylo + last;
    const int xmin = base + std::countr_zero(any);
    const int xmax = base + 63 - std::countl_zero(any);
    const auto baseof = [base](int) { return base; };
    if (!RowsStraight(ymin, ymax, xmin, xmax) || (sectors_ && (xmin < 0 || ymin < 0))) {
        AddRowsAsSpans(ylo, baseof, masks, first, last);
        return;
    }
    WriteRowRecords(ylo, baseof, masks, first, last);
    // Within one sector (the usual figure) the bounds widen it, else the words' bits
    // (unless the sectors hold them already).
    if (sectors_ && !WidenOneSector(ymin, ymax, xmin, xmax) && !SectorsHold(ymin, ymax, xmin, xmax))
        WidenSectorsByMasks(ylo, base, masks, first, last, xmin);
}

void TSpanRecorder::AddRowRuns(int ylo, const std::int32_t* bases, const std::uint64_t* masks, int rows) {
    int first = 0;
    while (first < rows && masks[first] == 0) ++first;
    if (first == rows) return;
    int last = rows - 1;
    while (masks[last] == 0) --last;
    const int ymin = ylo + first;
    const int ymax = ylo + last;
    const auto baseof = [bases](int i) { return bases[i]; };
    // The usual figure's rows are written while the bounds of their spans are found; rows
    // found to reach beyond the windows are left unrecorded there and go as spans.
    int xmin = 0;
    int xmax = 0;
    if (!RowsStraight(ymin, ymax) || !WriteRowRuns(ylo, bases, masks, first, last, xmin, xmax)) {
        AddRowsAsSpans(ylo, baseof, masks, first, last);
        return;
    }
    // Within one sector (the usual figure) the bounds widen it; within two sector columns
    // (a sphere on a sector's edge) the words' bits, split row by row.
    if (!sectors_ || WidenOneSector(ymin, ymax, xmin, xmax)) return;
    if (xmin >= 0 && ymin >= 0 && xmax / SectorSize - xmin / SectorSize <= 1) {
        if (!SectorsHold(ymin, ymax, xmin, xmax)) WidenSectorsByRows(ylo, bases, masks, first, last, xmin);
        return;
    }
    // Else by the spans, in groups (each group widening as WidenSectorsOf does with the
    // bounds of them all).
    RowSpansInGroups(ylo, baseof, masks, first, last, [&](const TRecordSpan* spans, int n) {
        WidenSectorsOf(spans, n, ymin, ymax, xmin, xmax);
    });
}

namespace {

// Element k of the row at address row (k may lie outside the row: the address is then
// only a number, never used).
template <class T>
[[gnu::always_inline]] inline T* ElementAt(std::uintptr_t row, int k) {
    return reinterpret_cast<T*>(row + static_cast<std::uintptr_t>(static_cast<std::intptr_t>(k) * 4));
}

}  // namespace

bool TSpanRecorder::WriteRowRuns(int ylo, const std::int32_t* bases, const std::uint64_t* masks, int first, int last,
                                 int& xmin, int& xmax) {
    static_assert(sizeof(IntColor) == 4 && sizeof(float) == 4, "elements of 4 bytes");
    // As WriteRowRecords writes them, each row's runs with their bounds.
    const auto [count, zcount, out0, zout0] = RoomForRows(first, last);
    TDrawnHorLine* out = out0;
    TDrawnZLine* zout = zout0;
    IntColor* const* const rows = rows_.rows + (ylo + first - rows_.begy);
    float* const* const zrows = depths_.rows + (ylo + first - depths_.begy);
    const int begx = rows_.begx;
    const int zbegx = depths_.begx;
    // The frame's records stay in step while each row lies where their geometry puts it;
    // rows of tables found so are not written to the depth record (recordsinstep.h).
    const bool instep = band_ == nullptr && InStepAt(count, zcount);
    const bool pictureonly = instep && RowsPlaced();
    int lo = INT_MAX;
    int hi = INT_MIN;
    const auto write = [&]<bool Depth>() {
        for (int i = first; i <= last; ++i) {
            const std::uint64_t m = masks[i];
            if (m == 0) continue;
            const auto row = reinterpret_cast<std::uintptr_t>(rows[i - first]);
            const auto zrow = reinterpret_cast<std::uintptr_t>(zrows[i - first]);
            const int b = bases[i];
            RowRuns(m, [&](int from, int to) {
                const int x0 = b + from;
                const int x1 = b + to;
                lo = std::min(lo, x0);
                hi = std::max(hi, x1);
                *out++ = {ElementAt<IntColor>(row, x0 - begx), ElementAt<IntColor>(row, x1 - begx)};
                if constexpr (Depth)
                    *zout++ = {ElementAt<float>(zrow, x0 - zbegx), ElementAt<float>(zrow, x1 - zbegx)};
            });
        }
    };
    if (pictureonly)
        write.template operator()<false>();
    else
        write.template operator()<true>();
    xmin = lo;
    xmax = hi;
    if (lo < xlo_ || hi > xhi_ || lo < dxlo_ || hi > dxhi_) return false;
    const auto runs = static_cast<int>(out - out0);
    *drawncount_ = count + runs;
    *zlinescount_ = zcount + runs;
    if (instep) {
        if (pictureonly || RowsAtGeometry(ylo, masks, first, last))
            RecordsInStep.count = count + runs;
        else
            RecordsOutOfStep();
    }
    return true;
}

bool TSpanRecorder::RowsAtGeometry(int ylo, const std::uint64_t* masks, int first, int last) const {
    const TRecordsInStep& g = RecordsInStep;
    const std::uint64_t picrow0 = g.picorg + 4 * static_cast<std::uint64_t>(rows_.begx);
    const std::uint64_t zrow0 = g.zorg + 4 * static_cast<std::uint64_t>(depths_.begx);
    bool placed = true;
    for (int i = first; i <= last; ++i) {
        if (masks[i] == 0) continue;
        const int y = ylo + i;
        const auto yy = static_cast<std::uint64_t>(static_cast<std::int64_t>(y));
        const auto row = reinterpret_cast<std::uintptr_t>(rows_.rows[y - rows_.begy]);
        const auto zrow = reinterpret_cast<std::uintptr_t>(depths_.rows[y - depths_.begy]);
        placed &= row == picrow0 + static_cast<std::uint64_t>(g.picstep) * yy;
        placed &= zrow == zrow0 + static_cast<std::uint64_t>(g.zstep) * yy;
    }
    return placed;
}

void TSpanRecorder::WidenSectorsByMasks(int ylo, int base, const std::uint64_t* masks, int first, int last,
                                        int xmin) {
    // A sector's border is the least and the most of the pixels that widened it: the
    // pixels of the rows within one sector row and one sector column widen it by their
    // box, the columns of which are the lowest and the highest bit of those rows' bits in
    // that column. The bits (64 columns) reach two sector columns at most: the bits below
    // split lie in the first.
    static_assert(SectorSize >= 64, "a row's word reaches two sector columns at most");
    const int sx = xmin / SectorSize;
    const int split = (sx + 1) * SectorSize - base;  // above 0
    const std::uint64_t low = split >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << split) - 1;
    const auto widen = [this, base, ylo](int sectx, int secty, std::uint64_t bits, int lo, int hi) {
        if (bits == 0) return;
        TRect* const r = SectorBorder(sectx, secty);
        if (r == nullptr) return;
        r->Left = std::min(r->Left, base + std::countr_zero(bits));
        r->Right = std::max(r->Right, base + 63 - std::countl_zero(bits));
        r->Bottom = std::min(r->Bottom, ylo + lo);
        r->Top = std::max(r->Top, ylo + hi);
    };
    for (int i = first; i <= last;) {
        const int secty = (ylo + i) / SectorSize;
        const int end = std::min(last, (secty + 1) * SectorSize - 1 - ylo);
        // Each part's bits and its first and last row with bits, without a branch per row.
        std::uint64_t lowbits = 0, highbits = 0;
        int lowfirst = INT_MAX, lowlast = INT_MIN, highfirst = INT_MAX, highlast = INT_MIN;
        for (int j = i; j <= end; ++j) {
            const std::uint64_t l = masks[j] & low;
            const std::uint64_t h = masks[j] & ~low;
            lowbits |= l;
            highbits |= h;
            lowfirst = std::min(lowfirst, l != 0 ? j : INT_MAX);
            lowlast = std::max(lowlast, l != 0 ? j : INT_MIN);
            highfirst = std::min(highfirst, h != 0 ? j : INT_MAX);
            highlast = std::max(highlast, h != 0 ? j : INT_MIN);
        }
        widen(sx, secty, lowbits, lowfirst, lowlast);
        widen(sx + 1, secty, highbits, highfirst, highlast);
        i = end + 1;
    }
}

void TSpanRecorder::WidenSectorsByRows(int ylo, const std::int32_t* bases, const std::uint64_t* masks, int first,
                                       int last, int xmin) {
    // As WidenSectorsByMasks, each row's bits split at the second sector column by a mask
    // of its own.
    const int sx = xmin / SectorSize;
    const int split = (sx + 1) * SectorSize;  // the first column of the second sector column
    for (int i = first; i <= last;) {
        const int secty = (ylo + i) / SectorSize;
        const int end = std::min(last, (secty + 1) * SectorSize - 1 - ylo);
        // Each part's columns and its first and last row with bits, without a branch per row.
        int left[2] = {INT_MAX, INT_MAX}, right[2] = {INT_MIN, INT_MIN};
        int bottom[2] = {INT_MAX, INT_MAX}, top[2] = {INT_MIN, INT_MIN};
        for (int j = i; j <= end; ++j) {
            const std::uint64_t m = masks[j];
            const int b = bases[j];
            const int below = std::clamp(split - b, 0, 64);  // the row's bits in the first column
            const std::uint64_t low = below == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << below) - 1;
            const std::uint64_t part[2] = {m & low, m & ~low};
            for (int k = 0; k < 2; ++k) {
                const bool any = part[k] != 0;
                // With a bit above and below added, the counts never see a word of 0.
                const int lo = b + std::countr_zero(part[k] | (std::uint64_t{1} << 63));
                const int hi = b + 63 - std::countl_zero(part[k] | 1);
                left[k] = std::min(left[k], any ? lo : INT_MAX);
                right[k] = std::max(right[k], any ? hi : INT_MIN);
                bottom[k] = std::min(bottom[k], any ? ylo + j : INT_MAX);
                top[k] = std::max(top[k], any ? ylo + j : INT_MIN);
            }
        }
        for (int k = 0; k < 2; ++k) {
            if (left[k] > right[k]) continue;
            if (TRect* r = SectorBorder(sx + k, secty)) {
                r->Left = std::min(r->Left, left[k]);
                r->Right = std::max(r->Right, right[k]);
                r->Bottom = std::min(r->Bottom, bottom[k]);
                r->Top = std::max(r->Top, top[k]);
            }
        }
        i = end + 1;
    }
}

bool TSpanRecorder::SectorsHold(int ymin, int ymax, int xmin, int xmax) const {
    // A sector's border is the least and the most of what widened it: a border that
    // holds the box's part in its sector stays as it is whatever pixels of that part
    // widen it. In a picture full of figures most borders soon hold their whole sector.
    const auto& list = *sectorlist_;
    const int sx0 = xmin / SectorSize;
    const int sx1 = xmax / SectorSize;
    for (int sy = ymin / SectorSize; sy <= ymax / SectorSize; ++sy) {
        // A sector outside the list is never widened.
        if (sy >= static_cast<int>(list.size())) break;
        const auto& row = list[static_cast<std::size_t>(sy)];
        const int ylo = std::max(ymin, sy * SectorSize);
        const int yhi = std::min(ymax, sy * SectorSize + SectorSize - 1);
        for (int sx = sx0; sx <= sx1 && sx < static_cast<int>(row.size()); ++sx) {
            const TRect& r = row[static_cast<std::size_t>(sx)].curborder;
            const int xlo = std::max(xmin, sx * SectorSize);
            const int xhi = std::min(xmax, sx * SectorSize + SectorSize - 1);
            if (r.Left > xlo || r.Right < xhi || r.Bottom > ylo || r.Top < yhi) return false;
        }
    }
    return true;
}

void TSpanRecorder::WidenSectorsOf(const TRecordSpan* spans, int n, int ymin, int ymax, int xmin, int xmax) {
    // A sector's border is the least and the most of what widened it, in any order: the
    // pieces of the spans that fall in one sector widen it as their bounding box does.
    // Sector columns and rows from 0 (a sector's index is then its pixels' quotient by
    // the sector size): spans within one sector widen it by their bounds; spans over up
    // to two by two sectors are gathered into one box for each.
    const auto widen = [](TRect& r, const TRect& box) {
        r.Left = std::min(r.Left, box.Left);
        r.Right = std::max(r.Right, box.Right);
        r.Bottom = std::min(r.Bottom, box.Bottom);
        r.Top = std::max(r.Top, box.Top);
    };
    const int sx0 = xmin / SectorSize;
    const int sy0 = ymin / SectorSize;
    const int sx1 = xmax / SectorSize;
    const int sy1 = ymax / SectorSize;
    if (xmin >= 0 && ymin >= 0 && sx1 - sx0 <= 1 && sy1 - sy0 <= 1) {
        if (sx0 == sx1 && sy0 == sy1) {
            if (TRect* r = SectorBorder(sx0, sy0)) widen(*r, TRect{xmin, ymax, xmax, ymin});
            return;
        }
        TRect boxes[2][2];
        for (auto& row : boxes)
            for (TRect& r : row) r = {INT_MAX, INT_MIN, INT_MIN, INT_MAX};  // Left, Top, Right, Bottom
        const int split = (sx0 + 1) * SectorSize;  // the first column of the second sector column
        const int ysplit = (sy0 + 1) * SectorSize;
        for (int i = 0; i < n; ++i) {
            const TRecordSpan& s = spans[i];
            TRect* const row = boxes[s.y >= ysplit ? 1 : 0];
            if (s.begx < split) WidenBorder(row[0], s.y, s.begx, std::min(s.lastx, split - 1));
            if (s.lastx >= split) WidenBorder(row[1], s.y, std::max(s.begx, split), s.lastx);
        }
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                if (boxes[j][i].Left > boxes[j][i].Right) continue;
                if (TRect* r = SectorBorder(sx0 + i, sy0 + j)) widen(*r, boxes[j][i]);
            }
        return;
    }
    for (int i = 0; i < n; ++i) WidenSpanSectors(spans[i].y, spans[i].begx, spans[i].lastx);
}

void HorLineDrawn(int y, int begx, int lastx, std::uint16_t id) { TSpanRecorder(id).Add(y, begx, lastx); }

void RectDrawn(int begx, int begy, int lastx, int lasty, std::uint16_t id) {
    begx = std::max(begx, Scenebegx);
    lastx = std::min(lastx, Scenelastx);
    begy = std::max(begy, BandRowLo());
    lasty = std::min(lasty, BandRowHi());
    if (lastx < begx) return;
    for (int y = begy; y <= lasty; ++y) HorLineDrawn(y, begx, lastx, id);
}

void TriangleDrawn(double x1, double y1, double x2, double y2, double x3, double y3,
                   std::uint16_t id) {
    TriangleSpans(x1, y1, x2, y2, x3, y3, TRecordSink{id});
}

void EllipseDrawn(double x, double y, double rx, double ry, double s, double c, std::uint16_t id) {
    EllipseSpans(x, y, rx, ry, s, c, TRecordSink{id});
}

void CylinderDrawn(double x1, double y1, double x2, double y2, double r1, double r2, double kparr,
                   bool makebigger, std::uint16_t id) {
    const double length = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    if (!(length >= 1e-10) || !std::isfinite(length)) return;
    CylinderDrawnOnAxis(x1, y1, x2, y2, r1, r2, kparr, makebigger, id, length, (x2 - x1) / length,
                        (y2 - y1) / length);
}

void CylinderDrawnOnAxis(double x1, double y1, double x2, double y2, double r1, double r2, double kparr,
                         bool makebigger, std::uint16_t id, double length, double dx, double dy) {
    CylinderOutlineDrawn(OutlineStartOf(x1, y1, x2, y2, r1, r2, kparr, makebigger, length, dx, dy), kparr, id, dx, dy);
}

namespace {

// CylinderOutlineDrawn's steps. Wide: in CylinderOutlineDrawnWide, an AVX-512 function,
// which asks the row masks' lanes (OutlineMasks8) at once.
template <bool Wide>
[[gnu::always_inline]] inline void OutlineDrawn(const TOutlineStart& start, double kparr, std::uint16_t id, double dx,
                                                double dy) {
    const double x1 = start.x1;
    const double y1 = start.y1;
    const double x2 = start.x2;
    const double y2 = start.y2;
    const double r1 = start.r1;
    const double r2 = start.r2;
    // The four shapes overlap on most rows. Their spans are united per row first, so
    // that each pixel is recorded (and later erased) once rather than up to four times;
    // all carry the same identity, so the recorded pixels are the same either way.
    // End ellipses: semi-axis r x kparr along the axis (c, -s) = (dx, dy), r across it.
    const TBandRows band = CurrentBandRows();
    const TEllipseRows end1(x1, y1, r1 * kparr, r1, -dy, dx, start.a1, start.ra1, band);
    const TEllipseRows end2(x2, y2, r2 * kparr, r2, -dy, dx, start.a2, start.ra2, band);
    const double px = -dy;
    const double py = dx;
    const TTriangleRows side1(x1 + r1 * px, y1 + r1 * py, x1 - r1 * px, y1 - r1 * py, x2 - r2 * px, y2 - r2 * py,
                              band);
    const TTriangleRows side2(x1 + r1 * px, y1 + r1 * py, x2 + r2 * px, y2 + r2 * py, x2 - r2 * px, y2 - r2 * py,
                              band);
    const TEllipseRows* ellipses[] = {&end1, &end2};
    const TTrianglePart* parts[] = {&side1.parts[0], &side1.parts[1], &side2.parts[0], &side2.parts[1]};
    int ylo = INT_MAX;
    int yhi = INT_MIN;
    const auto widen = [&](const auto& shape) {
        if (!shape.rows) return;
        ylo = std::min(ylo, shape.firstrow);
        yhi = std::max(yhi, shape.lastrow);
    };
    for (const TEllipseRows* e : ellipses) widen(*e);
    for (const TTrianglePart* t : parts) widen(*t);

    if (ylo > yhi) return;

    const auto rows = static_cast<std::size_t>(static_cast<std::int64_t>(yhi) - ylo + 1);

    // Most outlines are less than 64 pixels wide: the spans of a row are then united as
    // bits of one word, each run of set bits a span. The left end is the leftmost point
    // of the shapes, less a margin for the rounding of the spans (a span found outside
    // the word's 64 columns sends the outline the general way below).
    {
        // An end ellipse reaches sqrt((c rx)^2 + (s ry)^2) to either side of its centre.
        const double xmin = std::min({x1 + r1 * px, x1 - r1 * px, x2 + r2 * px, x2 - r2 * px, x1 - start.reach1,
                                      x2 - start.reach2});
        if (xmin > -1e9 && xmin < 1e9 && rows <= 4096) {
            // Within a billion: floored by the integer conversion (the same integer).
            const int base = std::max(raster::FloorOfInt(xmin) - 2, Scenebegx);
            // The words of an outline of up to 64 rows (nearly every one) on the stack,
            // a taller one's in a buffer kept between calls.
            constexpr std::size_t stackrows = 64;
            std::uint64_t stackmasks[stackrows + 7];
            std::uint64_t* masks = stackmasks;
            if (rows > stackrows) {
                static thread_local std::vector<std::uint64_t> rowmasks;
                if (rowmasks.size() < rows + 7) rowmasks.resize(rows + 7);
                masks = rowmasks.data();
            }
            const TOutlineShapes shapes{{&end1, &end2}, {&side1.parts[0], &side1.parts[1], &side2.parts[0], &side2.parts[1]}};
            // The lanes' masks, else (a bound beyond a billion) the general way.
            bool inside = true;
            if (!Wide || !OutlineMasks8(shapes, ylo, yhi, base, masks, inside))
                inside = OutlineMasks(shapes, ylo, yhi, base, masks);
            if (inside) {
                // Each run of set bits a span, rows upwards.
                TSpanRecorder(id).AddRowMasks(ylo, base, masks, static_cast<int>(rows));
                return;
            }
        }
    }

    // The spans of each shape go into per-row slots (at most six a row), kept sorted by
    // their first pixel; shape by shape, so that each shape's loop keeps its few values
    // in registers. The slots are kept between calls: nothing is allocated once they
    // have grown to the tallest cylinder.
    static thread_local std::vector<TRowSlots> rowslots;
    if (rowslots.size() < rows) rowslots.resize(rows);
    for (std::size_t i = 0; i < rows; ++i) rowslots[i].n = 0;
    for (const TEllipseRows* e : ellipses) SlotSpans(*e, ylo, rowslots.data());
    for (const TTrianglePart* t : parts) SlotSpans(*t, ylo, rowslots.data());

    // Row by row upwards: touching or overlapping spans joined, recorded in that order.
    TSpanRecorder recorder(id);
    for (std::size_t i = 0; i < rows; ++i) {
        const TRowSlots& row = rowslots[i];
        if (row.n == 0) continue;
        const int y = ylo + static_cast<int>(i);
        int begx = row.begx[0];
        int lastx = row.lastx[0];
        for (int k = 1; k < row.n; ++k) {
            if (row.begx[k] <= lastx + 1) {
                lastx = std::max(lastx, row.lastx[k]);
            } else {
                recorder.Add(y, begx, lastx);
                begx = row.begx[k];
                lastx = row.lastx[k];
            }
        }
        recorder.Add(y, begx, lastx);
    }
}

}  // namespace

void CylinderOutlineDrawn(const TOutlineStart& start, double kparr, std::uint16_t id, double dx, double dy) {
    OutlineDrawn<false>(start, kparr, id, dx, dy);
}

[[QM_TARGET_AVX512]] void CylinderOutlineDrawnWide(const TOutlineStart& start, double kparr, std::uint16_t id,
                                                   double dx, double dy) {
    OutlineDrawn<true>(start, kparr, id, dx, dy);
}

void EraseDrawn() {
    // Spans recorded in storage that has gone since are void.
    if (SceneBitmap.Generation() == detail::drawnspansgeneration) {
        TFrameErase what;
        what.picture = true;
        what.col = SceneIsMonochrome ? SetIntColorGray(SceneBackCol) : SceneBackCol;
        EraseFrameSpans(what);
    }
    numberofdrawnhorlines = 0;
}

void PrepareDrawnData() {
    // The depth record's spans taken from the picture's before it goes.
    CompleteDepthRecord();
    if (drawnhorlines.size() < kDrawnInitial) drawnhorlines.resize(kDrawnInitial);
    numberofdrawnhorlines = 0;
}

void FreeDrawnData() {
    CompleteDepthRecord();
    drawnhorlines.clear();
    drawnhorlines.shrink_to_fit();
    numberofdrawnhorlines = 0;
}

// ---------------------------------------------------------------------------------
// Sectors

void PrepareSectors(int newwidth, int newheight) {
    const int byx = std::max(newwidth - 1, 0) / SectorSize + 1;
    const int byy = std::max(newheight - 1, 0) / SectorSize + 1;
    if (byx == sectorsbyx && byy == sectorsbyy && static_cast<int>(sectors.size()) == byy) return;
    FreeSectors();
    sectors.assign(static_cast<std::size_t>(byy),
                   std::vector<TSceneSector>(static_cast<std::size_t>(byx), {FirstRect(), FirstRect()}));
    sectorsbyx = byx;
    sectorsbyy = byy;
}

void ClearSectors() {
    for (auto& row : sectors) {
        for (auto& sector : row) {
            sector.oldborder = sector.curborder;
            sector.curborder = FirstRect();
        }
    }
}

void FreeSectors() {
    sectors.clear();
    sectors.shrink_to_fit();
    sectorsbyx = 0;
    sectorsbyy = 0;
}

void UpdateSectorWithLine(int sectx, int secty, int y, int begx, int lastx) {
    WidenSector(sectx, secty, begx, lastx, y, y);
}

void UpdateSectorWithRect(int sectx, int secty, int begx, int lastx, int begy, int lasty) {
    WidenSector(sectx, secty, begx, lastx, begy, lasty);
}

}  // namespace qm
