// The shadow map and the writers of discs, triangles and cylinder bands into it.
#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "platform/ui_services.h"
#include "render/bitmapfuncs32b3d_rasterclip.h"
#include "render/framebands.h"
#include "render/rastersimd.h"
#include "render/shadowsummary.h"
#include "render/spanerase.h"
#include "render/withshadows.h"

namespace qm {

THugeUnique<TShadowMap> Shadows;
double Shadk = 1.0;
double ShadZKoef = 1.0;
std::vector<TDrawnShadowLine> DrawnShadowLines;
int DrawnShadowLinesCount = 0;
thread_local constinit TShadowBand* CurShadowBand = nullptr;

namespace {

constexpr std::size_t kShadowLinesInitial = 50000;
constexpr std::size_t kShadowLinesStep = 30001;
constexpr int kLastCell = ShadowMapSize - 1;
// From this many recorded spans on, erasing refills the whole map (see EraseShadowLines).
constexpr int kRefillAbove = 5000;
constexpr int kRefillRowsPerPiece = 64;

// Trunc of a finite value, limited to lo..hi first (so that any value converts).
int TruncLimited(double v, int lo, int hi) {
    if (v <= lo) return lo;
    if (v >= hi) return hi;
    return static_cast<int>(v);
}

double SafeDiv(double v) {
    if (std::fabs(v) < 1e-10) return v < 0.0 ? -1e-10 : 1e-10;
    return v;
}

// trunc(v); within a billion by the integer conversion (which truncates as well) rather
// than the longer sequence std::trunc needs for any double. Only a zero's sign can
// differ, which no caller can tell.
inline double TruncOf(double v) {
    return v > -1e9 && v < 1e9 ? static_cast<double>(static_cast<int>(v)) : std::trunc(v);
}

// The low 32 bits of Round(v) (the wrap of a 32-bit integer); v is finite.
std::uint32_t Round32(double v) {
    const double r = raster::RoundHalfEven(v);  // as std::nearbyint, without a call
    // Outside the 64-bit range the low bits are meaningless anyway; keep them defined.
    if (r >= 9.2e18 || r <= -9.2e18) return 0;
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(r));
}

// Where the calling thread writes and records: the rows of its band (all rows of the map
// outside the bands) and its band's span list or the frame's. A figure reads it once.
struct TShadowRecord {
    std::vector<TDrawnShadowLine>* lines = nullptr;
    int* count = nullptr;
    int rowlo = 0;
    int rowhi = kLastCell;
};

TShadowRecord CurrentShadowRecord() {
    TShadowBand* band = CurShadowBand;
    if (band == nullptr) return {&DrawnShadowLines, &DrawnShadowLinesCount, 0, kLastCell};
    return {&band->lines, &band->count, std::max(band->begy, 0), std::min(band->lasty, kLastCell)};
}

// Appends the span first..last of a row (already cut to the map).
inline void AppendSpan(const TShadowRecord& rec, std::int16_t* first, std::int16_t* last) {
    int& count = *rec.count;
    if (static_cast<std::size_t>(count) >= rec.lines->size())
        rec.lines->resize(static_cast<std::size_t>(count) + kShadowLinesStep);
    (*rec.lines)[static_cast<std::size_t>(count)] = {first, last};
    ++count;
}

// Room for n more spans in the record: the first of them, written through the pointer
// and then counted by CountSpans.
inline TDrawnShadowLine* ReserveSpans(const TShadowRecord& rec, int n) {
    const std::size_t need = static_cast<std::size_t>(*rec.count) + static_cast<std::size_t>(n);
    if (need > rec.lines->size()) rec.lines->resize(need + kShadowLinesStep);
    return rec.lines->data() + *rec.count;
}

inline void CountSpans(const TShadowRecord& rec, const TDrawnShadowLine* from, const TDrawnShadowLine* to) {
    *rec.count += static_cast<int>(to - from);
}

// Cells first..last of one row (first <= last) := v, by as few stores as their count
// needs: 16-byte stores from 8 cells on (from the first cell and up to the last, which
// overlap below 16 cells, and the ones between beyond 16, so that a row of 8 to 16
// cells takes no loop), two overlapping 8-byte stores from 4 cells on, single cells
// below.
inline void FillCells(std::int16_t* first, std::int16_t* last, std::int16_t v) {
    const std::ptrdiff_t n = last - first + 1;
    if (n >= 8) {
        const __m128i fill = _mm_set1_epi16(v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(first), fill);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(last - 7), fill);
        // Rows of more than 16 cells (few: a disc's rows mostly have 8 to 16) also take
        // the stores between.
        if (n > 16) {
            for (std::int16_t* p = first + 8; p < last - 7; p += 8) _mm_storeu_si128(reinterpret_cast<__m128i*>(p), fill);
        }
    } else if (n >= 4) {
        const std::uint64_t fill = 0x0001000100010001u * static_cast<std::uint16_t>(v);
        std::memcpy(first, &fill, sizeof fill);
        std::memcpy(last - 3, &fill, sizeof fill);
    } else {
        first[0] = v;
        first[n > 1 ? 1 : 0] = v;
        *last = v;
    }
}

// Cells begx..lastx of row y (inside the map and the caller's rows) interpolated from
// begzvalue to lastzvalue in 16.16 fixed point, the cells left of the map stepped over;
// false when nothing is written, else span is set to the cells written.
bool InterpolatedCells(TShadowMap& map, int begx, int lastx, int y, double begzvalue, double lastzvalue,
                       TDrawnShadowLine& span) {
    if (lastx < begx || !std::isfinite(begzvalue) || !std::isfinite(lastzvalue)) return false;
    const double kz = (lastzvalue - begzvalue) / (static_cast<double>(lastx) - begx + 1.0);
    const double acc0 = begzvalue * 65535.0 * ShadZKoef + 10.0;
    const double step0 = kz * 65535.0 * ShadZKoef;
    if (!std::isfinite(acc0) || !std::isfinite(step0)) return false;
    // 16.16 fixed point in a 32-bit integer that wraps like the original register.
    std::uint32_t acc = Round32(acc0);
    const std::uint32_t step = Round32(step0);
    const int first = std::max(begx, 0);
    const int last = std::min(lastx, kLastCell);
    if (last < first) return false;
    acc += step * static_cast<std::uint32_t>(static_cast<std::int64_t>(first) - begx);
    TShadowRow& row = map[static_cast<std::size_t>(y)];
    for (int x = first; x <= last; ++x) {
        row[static_cast<std::size_t>(x)] = static_cast<std::int16_t>(static_cast<std::int32_t>(acc) >> 16);
        acc += step;
    }
    span = {row.data() + first, row.data() + last};
    return true;
}

// The same, then recorded.
void InterpolatedSpan(const TShadowRecord& rec, TShadowMap& map, int begx, int lastx, int y, double begzvalue,
                      double lastzvalue) {
    TDrawnShadowLine span;
    if (InterpolatedCells(map, begx, lastx, y, begzvalue, lastzvalue, span)) AppendSpan(rec, span.beg, span.last);
}

// Row i of a triangle's fragment, its edges at xleft and xright (both finite) with the
// depths zleft and zright there: the cells strictly right of xleft up to xright, the
// depth interpolated along the row; false when nothing is written.
bool FragmentRowCells(TShadowMap& map, int i, double xleft, double zleft, double xright, double zright,
                      TDrawnShadowLine& span) {
    const double tbeg = TruncOf(xleft) + 1.0;
    const double tlast = TruncOf(xright);
    if (!(tbeg <= tlast && tlast >= 0.0 && tbeg <= kLastCell)) return false;
    const double kz = (zright - zleft) / SafeDiv(xright - xleft);
    // Columns are cut inside InterpolatedCells; keep the depths of the whole span.
    const double cbeg = std::max(tbeg, -1e9);
    const double clast = std::min(tlast, 1e9);
    const double begz = zleft + kz * (cbeg - xleft);
    return InterpolatedCells(map, static_cast<int>(cbeg), static_cast<int>(clast), i, begz, begz + kz * (clast - cbeg),
                             span);
}

// One fragment of a triangle: rows above ybegin up to ylast, left and right edges
// interpolated in x and depth; row(i, xleft, zleft, xright, zright) for each of its rows
// inside the map and the caller's rows whose edges are finite, in order.
template <class Row>
void FragmentRows(const TShadowRecord& rec, double ybegin, double ylast, double xbeginleft, double zbeginleft,
                  double xlastleft, double zlastleft, double xbeginright, double zbeginright, double xlastright,
                  double zlastright, Row&& row) {
    // Rows Trunc(ybegin) + 1 .. Trunc(ylast), kept within the map. A fragment within one
    // row (often so in a cylinder's thin band) has none: nothing further is worked out.
    const double firstrow = TruncOf(ybegin) + 1.0;
    const double lastrow = TruncOf(ylast);
    if (!(firstrow <= lastrow)) return;
    const int ibeg = TruncLimited(std::max(firstrow, 0.0), 0, ShadowMapSize);
    const int ilast = std::min(TruncLimited(std::min(lastrow, static_cast<double>(kLastCell)), -1, kLastCell), rec.rowhi);
    const double dy = SafeDiv(ylast - ybegin);
    const double kxl = (xlastleft - xbeginleft) / dy;
    const double kzl = (zlastleft - zbeginleft) / dy;
    const double kxr = (xlastright - xbeginright) / dy;
    const double kzr = (zlastright - zbeginright) / dy;
    double xleft = xbeginleft + (ibeg - ybegin) * kxl;
    double zleft = zbeginleft + (ibeg - ybegin) * kzl;
    double xright = xbeginright + (ibeg - ybegin) * kxr;
    double zright = zbeginright + (ibeg - ybegin) * kzr;
    // (Rows past the caller's take no part: the loop ends at the last of them.)
    for (int i = ibeg; i <= ilast; ++i) {
        if (i >= rec.rowlo && std::isfinite(xleft) && std::isfinite(xright)) row(i, xleft, zleft, xright, zright);
        xleft += kxl;
        zleft += kzl;
        xright += kxr;
        zright += kzr;
    }
}

// The two fragments of a triangle (its vertices finite), each given to fragment(ybegin,
// ylast, xbeginleft, zbeginleft, xlastleft, zlastleft, xbeginright, zbeginright,
// xlastright, zlastright) in order.
template <class Fragment>
void TriangleFragments(double vx1, double vy1, double z1, double vx2, double vy2, double z2, double vx3, double vy3,
                       double z3, Fragment&& fragment) {
    struct V {
        double x, y, z;
    };
    const V v1{vx1, vy1, z1};
    const V v2{vx2, vy2, z2};
    const V v3{vx3, vy3, z3};
    // Ranks count strictly lower vertices; ties: third before second before first.
    const int rank3 = (vy3 > vy1 ? 1 : 0) + (vy3 > vy2 ? 1 : 0);
    const int rank2 = (vy2 > vy1 ? 1 : 0) + (vy2 >= vy3 ? 1 : 0);
    const int rank1 = (vy1 >= vy2 ? 1 : 0) + (vy1 >= vy3 ? 1 : 0);
    V ranked[3] = {v1, v1, v1};
    ranked[rank1] = v1;
    ranked[rank2] = v2;
    ranked[rank3] = v3;
    const V& fir = ranked[0];
    const V& sec = ranked[1];
    const V& las = ranked[2];
    if (fir.y == las.y) return;

    const double ksec = (sec.y - fir.y) / (las.y - fir.y);
    const double longx = fir.x + ksec * (las.x - fir.x);
    const double longz = fir.z + ksec * (las.z - fir.z);
    double leftx = 0.0;
    double leftz = 0.0;
    double rightx = 0.0;
    double rightz = 0.0;
    if (longx > sec.x) {
        leftx = sec.x;
        leftz = sec.z;
        rightx = longx;
        rightz = longz;
    } else {
        leftx = longx;
        leftz = longz;
        rightx = sec.x;
        rightz = sec.z;
    }
    fragment(fir.y, sec.y, fir.x, fir.z, leftx, leftz, fir.x, fir.z, rightx, rightz);
    fragment(sec.y, las.y, leftx, leftz, las.x, las.z, rightx, rightz, las.x, las.z);
}

// The rows of a triangle's fragments written one at a time (the plain form).
struct TRowsOneByOne {
    const TShadowRecord& rec;
    TShadowMap& map;
    void operator()(int i, double xleft, double zleft, double xright, double zright) const {
        TDrawnShadowLine span;
        if (FragmentRowCells(map, i, xleft, zleft, xright, zright, span)) AppendSpan(rec, span.beg, span.last);
    }
};

// The rows of the fragments of one or two triangles gathered in the order they are
// written, then worked out four at a time in AVX2 lanes (FlushRows4: the same operations
// on each row as FragmentRowCells) and written in that order.
struct TGatheredRows {
    static constexpr int Capacity = 64;
    TGatheredRows(const TShadowRecord& r, TShadowMap& m) : rec(r), map(m) {}
    const TShadowRecord& rec;
    TShadowMap& map;
    int count = 0;
    // Padded to whole lanes.
    alignas(32) double xleft[Capacity + 4];
    alignas(32) double zleft[Capacity + 4];
    alignas(32) double xright[Capacity + 4];
    alignas(32) double zright[Capacity + 4];
    int y[Capacity + 4];

    void operator()(int i, double xl, double zl, double xr, double zr);
    void Flush();
};

// Cells first..last of a row := the 16.16 values acc, acc + step, ... (their integer
// parts; the sums wrap as 32-bit integers), eight or four at a time.
[[gnu::target("avx2")]] inline void FillInterpolated4(std::int16_t* row, int first, int last, std::uint32_t acc,
                                                      std::uint32_t step) {
    const int n = last - first + 1;
    const __m128i steps = _mm_mullo_epi32(_mm_set1_epi32(static_cast<int>(step)), _mm_setr_epi32(0, 1, 2, 3));
    const __m128i step4 = _mm_set1_epi32(static_cast<int>(step * 4u));
    // Eight values from acc at p.
    const auto eight = [&](std::int16_t* p, std::uint32_t at) {
        const __m128i a = _mm_add_epi32(_mm_set1_epi32(static_cast<int>(at)), steps);
        const __m128i b = _mm_add_epi32(a, step4);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packs_epi32(_mm_srai_epi32(a, 16), _mm_srai_epi32(b, 16)));
    };
    const auto four = [&](std::int16_t* p, std::uint32_t at) {
        const __m128i a = _mm_srai_epi32(_mm_add_epi32(_mm_set1_epi32(static_cast<int>(at)), steps), 16);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_packs_epi32(a, a));
    };
    std::int16_t* const p = row + first;
    if (n >= 8) {
        int k = 0;
        for (; k + 8 <= n; k += 8) eight(p + k, acc + step * static_cast<std::uint32_t>(k));
        // The last eight again, overlapping: the same values where they overlap.
        if (k < n) eight(p + n - 8, acc + step * static_cast<std::uint32_t>(n - 8));
    } else if (n >= 4) {
        four(p, acc);
        four(p + n - 4, acc + step * static_cast<std::uint32_t>(n - 4));
    } else {
        for (int k = 0; k < n; ++k, acc += step) p[k] = static_cast<std::int16_t>(static_cast<std::int32_t>(acc) >> 16);
    }
}

// The integer parts of sixteen 16.16 values (by the zero-masked forms with every lane
// kept, which need no undefined register).
[[gnu::target("avx2,avx512f,avx512bw,avx512vl")]] inline __m256i Cells16(__m512i v) {
    return _mm512_maskz_cvtepi32_epi16(0xFFFF, _mm512_maskz_srai_epi32(0xFFFF, v, 16));
}

// FillInterpolated4 with AVX-512: sixteen cells at a time, the last of them stored
// through a mask of the cells that remain (no branch on the row's width). A value's
// integer part always fits 16 bits, so truncating it to them is the packing's value.
[[gnu::target("avx2,avx512f,avx512bw,avx512vl")]] inline void FillInterpolated16(std::int16_t* row, int first, int last,
                                                                                std::uint32_t acc, std::uint32_t step) {
    const int n = last - first + 1;
    const __m512i steps =
        _mm512_mullo_epi32(_mm512_set1_epi32(static_cast<int>(step)),
                           _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15));
    std::int16_t* const p = row + first;
    int k = 0;
    for (; k + 16 < n; k += 16) {
        const std::uint32_t at = acc + step * static_cast<std::uint32_t>(k);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + k),
                            Cells16(_mm512_add_epi32(_mm512_set1_epi32(static_cast<int>(at)), steps)));
    }
    const std::uint32_t at = acc + step * static_cast<std::uint32_t>(k);
    const __m512i a = _mm512_add_epi32(_mm512_set1_epi32(static_cast<int>(at)), steps);
    const auto mask = static_cast<__mmask16>((1u << (n - k)) - 1u);
    _mm256_mask_storeu_epi16(p + k, mask, Cells16(a));
}

// The row writers of FlushRowsWith.
struct TFill4 {
    [[gnu::target("avx2")]] void operator()(std::int16_t* row, int first, int last, std::uint32_t acc,
                                            std::uint32_t step) const {
        FillInterpolated4(row, first, last, acc, step);
    }
};
struct TFill16 {
    [[gnu::target("avx2,avx512f,avx512bw,avx512vl")]] void operator()(std::int16_t* row, int first, int last,
                                                                      std::uint32_t acc, std::uint32_t step) const {
        FillInterpolated16(row, first, last, acc, step);
    }
};

[[gnu::target("avx2")]] inline __m256d Finite4(__m256d v) {
    return _mm256_cmp_pd(_mm256_sub_pd(v, v), _mm256_setzero_pd(), _CMP_EQ_OQ);
}

// The low 32 bits of each lane's 64-bit integer.
[[gnu::target("avx2")]] inline __m128i Low32(__m256i v) {
    return _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(v, _mm256_setr_epi32(0, 2, 4, 6, 0, 0, 0, 0)));
}

// FragmentRowCells of the gathered rows, four at a time, written and recorded in order.
// Lanes with an edge beyond a billion, or a fixed-point value beyond 2^51 (where the
// integer conversions of the lanes do not hold), take FragmentRowCells itself.
template <class Fill>
[[gnu::target("avx2"), gnu::always_inline]] inline void FlushRowsWith(TGatheredRows& g, Fill fill) {
    const int n = g.count;
    g.count = 0;
    if (n == 0) return;
    for (int k = n; k % 4 != 0; ++k) g.xleft[k] = g.zleft[k] = g.xright[k] = g.zright[k] = 0.0;
    TDrawnShadowLine* const spans = ReserveSpans(g.rec, n);
    TDrawnShadowLine* span = spans;
    const __m256d sign = _mm256_set1_pd(-0.0);
    const __m256d zero = _mm256_setzero_pd();
    const __m256d one = _mm256_set1_pd(1.0);
    const __m256d billion = _mm256_set1_pd(1e9);
    const __m256d tiny = _mm256_set1_pd(1e-10);
    const __m256d roundlim = _mm256_set1_pd(2251799813685248.0);  // 2^51
    const __m256d magic = _mm256_set1_pd(6755399441055744.0);     // 1.5 x 2^52
    const __m256d scale = _mm256_set1_pd(65535.0);
    const __m256d koef = _mm256_set1_pd(ShadZKoef);
    const __m256d ten = _mm256_set1_pd(10.0);
    const __m256d lastcell = _mm256_set1_pd(kLastCell);
    for (int k = 0; k < n; k += 4) {
        const __m256d xl = _mm256_load_pd(g.xleft + k), zl = _mm256_load_pd(g.zleft + k);
        const __m256d xr = _mm256_load_pd(g.xright + k), zr = _mm256_load_pd(g.zright + k);
        // TruncOf by the integer conversion, within a billion.
        const __m256d ordinary = _mm256_and_pd(_mm256_cmp_pd(_mm256_andnot_pd(sign, xl), billion, _CMP_LT_OQ),
                                               _mm256_cmp_pd(_mm256_andnot_pd(sign, xr), billion, _CMP_LT_OQ));
        const __m128i ibeg = _mm_add_epi32(_mm256_cvttpd_epi32(_mm256_and_pd(ordinary, xl)), _mm_set1_epi32(1));
        const __m128i ilast = _mm256_cvttpd_epi32(_mm256_and_pd(ordinary, xr));
        const __m256d tbeg = _mm256_cvtepi32_pd(ibeg);
        const __m256d tlast = _mm256_cvtepi32_pd(ilast);
        __m256d ok = _mm256_and_pd(_mm256_cmp_pd(tbeg, tlast, _CMP_LE_OQ), _mm256_cmp_pd(tlast, zero, _CMP_GE_OQ));
        ok = _mm256_and_pd(ok, _mm256_cmp_pd(tbeg, lastcell, _CMP_LE_OQ));
        // SafeDiv of the row's width.
        const __m256d d = _mm256_sub_pd(xr, xl);
        const __m256d small = _mm256_cmp_pd(_mm256_andnot_pd(sign, d), tiny, _CMP_LT_OQ);
        const __m256d signedtiny = _mm256_blendv_pd(tiny, _mm256_or_pd(tiny, sign), _mm256_cmp_pd(d, zero, _CMP_LT_OQ));
        const __m256d kz = _mm256_div_pd(_mm256_sub_pd(zr, zl), _mm256_blendv_pd(d, signedtiny, small));
        // Within a billion the columns need no cut (cbeg = tbeg, clast = tlast).
        const __m256d begz = _mm256_add_pd(zl, _mm256_mul_pd(kz, _mm256_sub_pd(tbeg, xl)));
        const __m256d width = _mm256_sub_pd(tlast, tbeg);
        const __m256d lastz = _mm256_add_pd(begz, _mm256_mul_pd(kz, width));
        ok = _mm256_and_pd(ok, _mm256_and_pd(Finite4(begz), Finite4(lastz)));
        const __m256d kz2 = _mm256_div_pd(_mm256_sub_pd(lastz, begz), _mm256_add_pd(width, one));
        const __m256d acc0 = _mm256_add_pd(_mm256_mul_pd(_mm256_mul_pd(begz, scale), koef), ten);
        const __m256d step0 = _mm256_mul_pd(_mm256_mul_pd(kz2, scale), koef);
        ok = _mm256_and_pd(ok, _mm256_and_pd(Finite4(acc0), Finite4(step0)));
        const __m256d inround = _mm256_and_pd(_mm256_cmp_pd(_mm256_andnot_pd(sign, acc0), roundlim, _CMP_LT_OQ),
                                              _mm256_cmp_pd(_mm256_andnot_pd(sign, step0), roundlim, _CMP_LT_OQ));
        // Round32 (halves to even) by the low bits of v + 1.5 x 2^52.
        const __m128i acc32 = Low32(_mm256_castpd_si256(_mm256_add_pd(_mm256_and_pd(inround, acc0), magic)));
        const __m128i step32 = Low32(_mm256_castpd_si256(_mm256_add_pd(_mm256_and_pd(inround, step0), magic)));
        const __m128i magic32 = Low32(_mm256_castpd_si256(magic));
        const __m128i first = _mm_max_epi32(ibeg, _mm_setzero_si128());
        const __m128i last = _mm_min_epi32(ilast, _mm_set1_epi32(kLastCell));
        const __m128i stepi = _mm_sub_epi32(step32, magic32);
        const __m128i acci = _mm_add_epi32(_mm_sub_epi32(acc32, magic32), _mm_mullo_epi32(stepi, _mm_sub_epi32(first, ibeg)));
        // Per lane: 1 the lanes' span, 2 FragmentRowCells itself, 0 nothing.
        const int drawn = _mm256_movemask_pd(_mm256_and_pd(_mm256_and_pd(ok, ordinary), inround));
        const int itself = _mm256_movemask_pd(_mm256_andnot_pd(ordinary, _mm256_castsi256_pd(_mm256_set1_epi64x(-1)))) |
                           (_mm256_movemask_pd(_mm256_andnot_pd(inround, _mm256_and_pd(ok, ordinary))));
        alignas(16) std::int32_t firsts[4], lasts[4], accs[4], stepsof[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(firsts), first);
        _mm_store_si128(reinterpret_cast<__m128i*>(lasts), last);
        _mm_store_si128(reinterpret_cast<__m128i*>(accs), acci);
        _mm_store_si128(reinterpret_cast<__m128i*>(stepsof), stepi);
        const int lanes = std::min(4, n - k);
        for (int j = 0; j < lanes; ++j) {
            const int r = k + j;
            if ((drawn >> j & 1) != 0) {
                std::int16_t* const row = g.map[static_cast<std::size_t>(g.y[r])].data();
                fill(row, firsts[j], lasts[j], static_cast<std::uint32_t>(accs[j]),
                     static_cast<std::uint32_t>(stepsof[j]));
                *span++ = {row + firsts[j], row + lasts[j]};
            } else if ((itself >> j & 1) != 0) {
                if (FragmentRowCells(g.map, g.y[r], g.xleft[r], g.zleft[r], g.xright[r], g.zright[r], *span)) ++span;
            }
        }
    }
    CountSpans(g.rec, spans, span);
}

[[gnu::target("avx2")]] void FlushRows4(TGatheredRows& g) { FlushRowsWith(g, TFill4{}); }
[[gnu::target("avx2,avx512f,avx512bw,avx512vl")]] void FlushRows16(TGatheredRows& g) {
    FlushRowsWith(g, TFill16{});
}

// The gathered rows written, with AVX-512 where the processor has it.
inline void FlushRows(TGatheredRows& g) {
    if (raster::Avx512Enabled())
        FlushRows16(g);
    else
        FlushRows4(g);
}

inline void TGatheredRows::operator()(int i, double xl, double zl, double xr, double zr) {
    if (count == Capacity) FlushRows(*this);
    y[count] = i;
    xleft[count] = xl;
    zleft[count] = zl;
    xright[count] = xr;
    zright[count] = zr;
    ++count;
}

inline void TGatheredRows::Flush() { FlushRows(*this); }

// The triangles' fragments given to rows, each triangle as PutCountedTriangleShadow takes
// it (a triangle with a vertex that is not finite writes nothing).
template <class Rows>
void TrianglesInto(const TShadowRecord& rec, Rows& rows, std::initializer_list<std::array<double, 9>> triangles) {
    for (const std::array<double, 9>& t : triangles) {
        if (!raster::AllFinite({t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8]})) continue;
        TriangleFragments(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8],
                          [&](double ybegin, double ylast, double xbl, double zbl, double xll, double zll, double xbr,
                              double zbr, double xlr, double zlr) {
                              FragmentRows(rec, ybegin, ylast, xbl, zbl, xll, zll, xbr, zbr, xlr, zlr, rows);
                          });
    }
}

// The triangles written into the map: their rows in lanes where the processor has AVX2,
// one at a time otherwise.
void PutTriangles(std::initializer_list<std::array<double, 9>> triangles) {
    if (!Shadows) return;
    const TShadowRecord rec = CurrentShadowRecord();
    TShadowMap& map = *Shadows;
    if (raster::Avx2Enabled()) {
        TGatheredRows rows{rec, map};
        TrianglesInto(rec, rows, triangles);
        rows.Flush();
    } else {
        TRowsOneByOne rows{rec, map};
        TrianglesInto(rec, rows, triangles);
    }
}

// Slot s of a triangle's ranked vertices (TriangleFragments), from the lanes where the
// second and the third vertex have rank s: the last of the three assigned to it, the
// first where neither of the others is.
[[gnu::target("avx2")]] inline __m256d RankedSlot(__m256d r2, __m256d r3, __m256d a, __m256d b, __m256d c) {
    return _mm256_blendv_pd(_mm256_blendv_pd(a, b, r2), c, r3);
}

// The four fragments of a cylinder's band (its two triangles as PutCountedCylinderShadow
// makes them from the axis ends s1, s2 and the half width (a, b), each split by
// TriangleFragments), set up together in AVX2 lanes: lanes 0 and 1 the first triangle's
// fragment above its middle vertex and the one below it, lanes 2 and 3 the second
// triangle's. Each lane takes the plain form's operations on its own values
// (TriangleFragments, then FragmentRows up to its loop over the rows, with TruncOf as the
// exact truncation: only a zero's sign can differ, which no comparison tells), so that
// the divisions of the four fragments go four at a time and the vertices' order is chosen
// without branches. Then each fragment's rows are given to rows in the order of the plain
// form (first triangle, then second; upper fragment, then lower), by FragmentRows' loop.
[[gnu::target("avx2")]] void BandFragments4(const TShadowRecord& rec, TGatheredRows& rows, double sx1, double sy1,
                                            double z1, double sx2, double sy2, double z2, double a, double b) {
    // The triangles (s1 + (a, b), s1 - (a, b), s2 + (a, b)) and (s2 + (a, b), s2 - (a, b),
    // s1 - (a, b)), each in both of its lanes, put together in registers (x - a is x +
    // (-a) to the bit).
    const __m256d av = _mm256_set1_pd(a), bv = _mm256_set1_pd(b);
    const __m256d farsign = _mm256_setr_pd(1.0, 1.0, -1.0, -1.0);
    const __m256d nearx = _mm256_setr_pd(sx1, sx1, sx2, sx2), neary = _mm256_setr_pd(sy1, sy1, sy2, sy2);
    const __m256d farx = _mm256_setr_pd(sx2, sx2, sx1, sx1), fary = _mm256_setr_pd(sy2, sy2, sy1, sy1);
    const __m256d x1 = _mm256_add_pd(nearx, av), y1 = _mm256_add_pd(neary, bv);
    const __m256d x2 = _mm256_sub_pd(nearx, av), y2 = _mm256_sub_pd(neary, bv);
    const __m256d x3 = _mm256_add_pd(farx, _mm256_mul_pd(av, farsign));
    const __m256d y3 = _mm256_add_pd(fary, _mm256_mul_pd(bv, farsign));
    const __m256d z12 = _mm256_setr_pd(z1, z1, z2, z2), z3 = _mm256_setr_pd(z2, z2, z1, z1);
    // A triangle with a vertex that is not finite writes nothing.
    const __m256d finite = _mm256_and_pd(
        _mm256_and_pd(_mm256_and_pd(Finite4(x1), Finite4(y1)), _mm256_and_pd(Finite4(x2), Finite4(y2))),
        _mm256_and_pd(_mm256_and_pd(Finite4(x3), Finite4(y3)), _mm256_and_pd(Finite4(z12), Finite4(z3))));
    // The ranks of TriangleFragments (strictly lower vertices counted; ties third before
    // second before first) of the second and third vertex: each the sum of two of these.
    const __m256d b21 = _mm256_cmp_pd(y2, y1, _CMP_GT_OQ), b23 = _mm256_cmp_pd(y2, y3, _CMP_GE_OQ);
    const __m256d c31 = _mm256_cmp_pd(y3, y1, _CMP_GT_OQ), c32 = _mm256_cmp_pd(y3, y2, _CMP_GT_OQ);
    // Whether each rank is 0, 1 or 2.
    const __m256d r2is0 = _mm256_andnot_pd(_mm256_or_pd(b21, b23), _mm256_castsi256_pd(_mm256_set1_epi64x(-1)));
    const __m256d r2is1 = _mm256_xor_pd(b21, b23), r2is2 = _mm256_and_pd(b21, b23);
    const __m256d r3is0 = _mm256_andnot_pd(_mm256_or_pd(c31, c32), _mm256_castsi256_pd(_mm256_set1_epi64x(-1)));
    const __m256d r3is1 = _mm256_xor_pd(c31, c32), r3is2 = _mm256_and_pd(c31, c32);
    const __m256d firx = RankedSlot(r2is0, r3is0, x1, x2, x3), firy = RankedSlot(r2is0, r3is0, y1, y2, y3),
                  firz = RankedSlot(r2is0, r3is0, z12, z12, z3);
    const __m256d secx = RankedSlot(r2is1, r3is1, x1, x2, x3), secy = RankedSlot(r2is1, r3is1, y1, y2, y3),
                  secz = RankedSlot(r2is1, r3is1, z12, z12, z3);
    const __m256d lasx = RankedSlot(r2is2, r3is2, x1, x2, x3), lasy = RankedSlot(r2is2, r3is2, y1, y2, y3),
                  lasz = RankedSlot(r2is2, r3is2, z12, z12, z3);
    const __m256d ksec = _mm256_div_pd(_mm256_sub_pd(secy, firy), _mm256_sub_pd(lasy, firy));
    const __m256d longx = _mm256_add_pd(firx, _mm256_mul_pd(ksec, _mm256_sub_pd(lasx, firx)));
    const __m256d longz = _mm256_add_pd(firz, _mm256_mul_pd(ksec, _mm256_sub_pd(lasz, firz)));
    const __m256d longright = _mm256_cmp_pd(longx, secx, _CMP_GT_OQ);
    const __m256d leftx = _mm256_blendv_pd(longx, secx, longright), leftz = _mm256_blendv_pd(longz, secz, longright);
    const __m256d rightx = _mm256_blendv_pd(secx, longx, longright), rightz = _mm256_blendv_pd(secz, longz, longright);
    // The fragments' ends: the upper one in the even lanes, the lower one in the odd lanes.
    const __m256d lower = _mm256_castsi256_pd(_mm256_setr_epi64x(0, -1, 0, -1));
    const __m256d ybegin = _mm256_blendv_pd(firy, secy, lower), ylast = _mm256_blendv_pd(secy, lasy, lower);
    const __m256d xbl = _mm256_blendv_pd(firx, leftx, lower), zbl = _mm256_blendv_pd(firz, leftz, lower);
    const __m256d xll = _mm256_blendv_pd(leftx, lasx, lower), zll = _mm256_blendv_pd(leftz, lasz, lower);
    const __m256d xbr = _mm256_blendv_pd(firx, rightx, lower), zbr = _mm256_blendv_pd(firz, rightz, lower);
    const __m256d xlr = _mm256_blendv_pd(rightx, lasx, lower), zlr = _mm256_blendv_pd(rightz, lasz, lower);
    // FragmentRows: rows Trunc(ybegin) + 1 .. Trunc(ylast) within the map and the caller's.
    const __m256d firstrow = _mm256_add_pd(_mm256_round_pd(ybegin, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC),
                                           _mm256_set1_pd(1.0));
    const __m256d lastrow = _mm256_round_pd(ylast, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
    // Lanes of a triangle that has fragments, and of a fragment with rows.
    __m256d active = _mm256_andnot_pd(_mm256_cmp_pd(firy, lasy, _CMP_EQ_OQ), finite);
    active = _mm256_and_pd(active, _mm256_cmp_pd(firstrow, lastrow, _CMP_LE_OQ));
    const int lanes = _mm256_movemask_pd(active);
    if (lanes == 0) return;
    // TruncLimited of the rows (the values are whole numbers), then the caller's last row.
    const __m128i ibeg = _mm256_cvttpd_epi32(
        _mm256_min_pd(_mm256_max_pd(firstrow, _mm256_setzero_pd()), _mm256_set1_pd(ShadowMapSize)));
    const __m128i ilast = _mm_min_epi32(
        _mm256_cvttpd_epi32(_mm256_min_pd(_mm256_max_pd(_mm256_min_pd(lastrow, _mm256_set1_pd(kLastCell)),
                                                        _mm256_set1_pd(-1.0)),
                                          _mm256_set1_pd(kLastCell))),
        _mm_set1_epi32(rec.rowhi));
    // SafeDiv of the fragment's height.
    const __m256d sign = _mm256_set1_pd(-0.0);
    const __m256d tiny = _mm256_set1_pd(1e-10);
    const __m256d d = _mm256_sub_pd(ylast, ybegin);
    const __m256d small = _mm256_cmp_pd(_mm256_andnot_pd(sign, d), tiny, _CMP_LT_OQ);
    const __m256d signedtiny =
        _mm256_blendv_pd(tiny, _mm256_or_pd(tiny, sign), _mm256_cmp_pd(d, _mm256_setzero_pd(), _CMP_LT_OQ));
    const __m256d dy = _mm256_blendv_pd(d, signedtiny, small);
    const __m256d kxl = _mm256_div_pd(_mm256_sub_pd(xll, xbl), dy);
    const __m256d kzl = _mm256_div_pd(_mm256_sub_pd(zll, zbl), dy);
    const __m256d kxr = _mm256_div_pd(_mm256_sub_pd(xlr, xbr), dy);
    const __m256d kzr = _mm256_div_pd(_mm256_sub_pd(zlr, zbr), dy);
    const __m256d off = _mm256_sub_pd(_mm256_cvtepi32_pd(ibeg), ybegin);
    alignas(32) double xl0[4], zl0[4], xr0[4], zr0[4], dxl[4], dzl[4], dxr[4], dzr[4];
    _mm256_store_pd(xl0, _mm256_add_pd(xbl, _mm256_mul_pd(off, kxl)));
    _mm256_store_pd(zl0, _mm256_add_pd(zbl, _mm256_mul_pd(off, kzl)));
    _mm256_store_pd(xr0, _mm256_add_pd(xbr, _mm256_mul_pd(off, kxr)));
    _mm256_store_pd(zr0, _mm256_add_pd(zbr, _mm256_mul_pd(off, kzr)));
    _mm256_store_pd(dxl, kxl);
    _mm256_store_pd(dzl, kzl);
    _mm256_store_pd(dxr, kxr);
    _mm256_store_pd(dzr, kzr);
    alignas(16) std::int32_t first[4], last[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(first), ibeg);
    _mm_store_si128(reinterpret_cast<__m128i*>(last), ilast);
    for (int j = 0; j < 4; ++j) {
        if ((lanes >> j & 1) == 0) continue;
        double xleft = xl0[j], zleft = zl0[j], xright = xr0[j], zright = zr0[j];
        // (Rows past the caller's take no part: the loop ends at the last of them.)
        for (int i = first[j]; i <= last[j]; ++i) {
            if (i >= rec.rowlo && std::isfinite(xleft) && std::isfinite(xright)) rows(i, xleft, zleft, xright, zright);
            xleft += dxl[j];
            zleft += dzl[j];
            xright += dxr[j];
            zright += dzr[j];
        }
    }
}

}  // namespace

void CreateShadowMap() {
    if (!Shadows) Shadows = MakeOnHugePages<TShadowMap>();
    if (DrawnShadowLines.size() < kShadowLinesInitial) DrawnShadowLines.resize(kShadowLinesInitial);
    FillShadows();
}

void ReleaseShadowMap() {
    ForgetShadowSummary();
    Shadows.reset();
    DrawnShadowLines.clear();
    DrawnShadowLines.shrink_to_fit();
    DrawnShadowLinesCount = 0;
}

std::int16_t ShadowCell(int x, int y) {
    if (!Shadows || x < 0 || y < 0 || x > kLastCell || y > kLastCell) return EmptyShadow;
    return (*Shadows)[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
}

void FillShadows() {
    ForgetShadowSummary();
    if (Shadows) {
        for (auto& row : *Shadows) row.fill(EmptyShadow);
    }
    ClearShadowLines();
}

bool EraseShadowLinesOrLeaveRefill() {
    ForgetShadowSummary();
    if (!Shadows || DrawnShadowLinesCount <= kRefillAbove) {
        EraseShadowLines();
        return false;
    }
    ClearShadowLines();
    return true;
}

void RefillShadowRows(int first, int last) {
    ForgetShadowSummary();
    if (!Shadows) return;
    for (int y = std::max(first, 0); y <= std::min(last, kLastCell); ++y)
        (*Shadows)[static_cast<std::size_t>(y)].fill(EmptyShadow);
}

void EraseShadowLines() {
    ForgetShadowSummary();
    if (Shadows && DrawnShadowLinesCount > kRefillAbove) {
        // Many spans (a frame's casters) cover most of the map and lie scattered over it:
        // refilling every row, in pieces on the worker threads, is quicker and leaves the
        // same cells (every written cell is recorded).
        ParallelPieces(ShadowMapSize, kRefillRowsPerPiece, [](int first, int last) { RefillShadowRows(first, last); });
    } else if (Shadows) {
        // Few spans (at most kRefillAbove): on the calling thread, one by one or through
        // their union (all take the same value).
        static_assert(sizeof(TShadowMap) == sizeof(std::int16_t) * ShadowMapSize * ShadowMapSize);
        EraseSpans(DrawnShadowLines.data(), DrawnShadowLinesCount, (*Shadows)[0].data(),
                   std::size_t{ShadowMapSize} * ShadowMapSize, EmptyShadow);
    }
    ClearShadowLines();
}

void ClearShadowLines() { DrawnShadowLinesCount = 0; }

void ShadowLineDrawn(int begx, int lastx, int y) {
    if (!Shadows || y < 0 || y > kLastCell) return;
    begx = std::max(begx, 0);
    lastx = std::min(lastx, kLastCell);
    if (lastx < begx) return;
    TShadowRow& row = (*Shadows)[static_cast<std::size_t>(y)];
    AppendSpan(CurrentShadowRecord(), row.data() + begx, row.data() + lastx);
}

namespace {

// A row outside the band the calling thread draws.
inline bool OutsideShadowBand(int y) {
    const TShadowBand* band = CurShadowBand;
    return band != nullptr && (y < band->begy || y > band->lasty);
}

}  // namespace

void PutShadowLine(int begx, int lastx, int y, std::int16_t zvalue) {
    if (!Shadows || lastx < begx || y < 0 || y > kLastCell || OutsideShadowBand(y)) return;
    begx = std::max(begx, 0);
    lastx = std::min(lastx, kLastCell);
    if (lastx < begx) return;
    TShadowRow& row = (*Shadows)[static_cast<std::size_t>(y)];
    raster::FillSpan(row.data() + begx, row.data() + lastx, zvalue);
    AppendSpan(CurrentShadowRecord(), row.data() + begx, row.data() + lastx);
}

void PutShadowLine(int begx, int lastx, int y, double begzvalue, double lastzvalue) {
    if (!Shadows || lastx < begx || y < 0 || y > kLastCell || OutsideShadowBand(y)) return;
    InterpolatedSpan(CurrentShadowRecord(), *Shadows, begx, lastx, y, begzvalue, lastzvalue);
}

bool SphereDiscDepth(double z, double& zscaled) {
    if (!std::isfinite(z)) return false;
    zscaled = std::nearbyint(z * ShadZKoef);
    return true;
}

void PutCountedSphereShadow(double sx, double sy, double z, double sr) {
    // (The other values are tested there, before the depth's range, as here before.)
    double zscaled = 0.0;
    if (SphereDiscDepth(z, zscaled)) PutSphereDiscShadow(sx, sy, zscaled, sr);
}

void PutSphereDiscShadow(double sx, double sy, double zscaled, double sr) {
    if (!std::isfinite(sx) || !std::isfinite(sy) || !std::isfinite(sr)) return;
    if (!(zscaled >= -32768.0 && zscaled <= 32767.0)) {
        if (CurShadowBand != nullptr)
            CurShadowBand->beep = true;
        else
            Ui().Beep();
        return;
    }
    const auto zvalue = static_cast<std::int16_t>(zscaled);
    const double firstrow = TruncOf(sy - sr) + 1.0;
    const double lastrow = TruncOf(sy + sr);
    if (!(firstrow <= lastrow) || lastrow < 0.0 || firstrow > kLastCell) return;
    if (!Shadows) return;
    // The rows of the calling thread's band only; each row is written on its own.
    const TShadowRecord rec = CurrentShadowRecord();
    TShadowMap& map = *Shadows;
    const int ibeg = std::max(TruncLimited(firstrow, 0, kLastCell), rec.rowlo);
    const int ilast = std::min(TruncLimited(lastrow, 0, kLastCell), rec.rowhi);
    if (ibeg > ilast) return;
    // At most a span a row, recorded in the rows' order.
    TDrawnShadowLine* const spans = ReserveSpans(rec, ilast - ibeg + 1);
    TDrawnShadowLine* span = spans;
    // The row's cells first..last (its columns already found), cut to the map.
    const auto fillrow = [&](int i, int tbeg, int tlast) {
        if (tbeg > tlast || tlast < 0 || tbeg > kLastCell) return;
        std::int16_t* const cells = map[static_cast<std::size_t>(i)].data();
        std::int16_t* const first = cells + std::max(tbeg, 0);
        std::int16_t* const last = cells + std::min(tlast, kLastCell);
        FillCells(first, last, zvalue);
        *span++ = {first, last};
    };
    if (std::fabs(sx) + std::fabs(sr) < 5e8) {
        // Two rows at a time (SSE2, every x86-64 has it): the same half widths as below
        // (also for a single row), and every column sx -+ c within the integers, where
        // truncating by integer conversion is TruncOf (c = sqrt(b) of b > 0, else 0: the
        // larger of b and +0 as the root's operand, which NaN does not pass either). The
        // columns of up to Chunk rows are worked out first, then those rows filled, so
        // that the roots follow one another without waiting for the stores (the second
        // row of the last pair may lie past the disc: it is worked out and not used).
        const __m128d sr2 = _mm_set1_pd(sr * sr);
        const __m128d sxv = _mm_set1_pd(sx);
        const __m128d syv = _mm_set1_pd(sy);
        constexpr int Chunk = 64;
        alignas(16) std::int32_t lo[Chunk];
        alignas(16) std::int32_t hi[Chunk];
        for (int base = ibeg; base <= ilast; base += Chunk) {
            const int n = std::min(Chunk, ilast - base + 1);
            for (int k = 0; k < n; k += 2) {
                const int i = base + k;
                const __m128d dy = _mm_sub_pd(_mm_cvtepi32_pd(_mm_setr_epi32(i, i + 1, 0, 0)), syv);
                const __m128d c = _mm_sqrt_pd(_mm_max_pd(_mm_sub_pd(sr2, _mm_mul_pd(dy, dy)), _mm_setzero_pd()));
                _mm_storel_epi64(reinterpret_cast<__m128i*>(lo + k), _mm_cvttpd_epi32(_mm_sub_pd(sxv, c)));
                _mm_storel_epi64(reinterpret_cast<__m128i*>(hi + k), _mm_cvttpd_epi32(_mm_add_pd(sxv, c)));
            }
            for (int k = 0; k < n; ++k) fillrow(base + k, lo[k] + 1, hi[k]);
        }
        CountSpans(rec, spans, span);
        return;
    }
    for (int i = ibeg; i <= ilast; ++i) {
        const double b = sr * sr - (i - sy) * (i - sy);
        const double c = b > 0.0 ? std::sqrt(b) : 0.0;
        const double tbeg = TruncOf(sx - c) + 1.0;
        const double tlast = TruncOf(sx + c);
        if (tbeg > tlast || tlast < 0.0 || tbeg > kLastCell) continue;
        // Both cut to the map, first <= last (tbeg <= tlast).
        std::int16_t* const cells = map[static_cast<std::size_t>(i)].data();
        std::int16_t* const first = cells + TruncLimited(tbeg, 0, kLastCell);
        std::int16_t* const last = cells + TruncLimited(tlast, 0, kLastCell);
        FillCells(first, last, zvalue);
        *span++ = {first, last};
    }
    CountSpans(rec, spans, span);
}

void PrefetchShadowDisc(double sx, double sy, double sr) {
    const TShadowMap* map = Shadows.get();
    // (Also false for NaN.)
    if (map == nullptr || !(sr >= 0.0 && sr < 15.0) || !(sx + sr > -1.0 && sx - sr < ShadowMapSize) ||
        !(sy + sr > -1.0 && sy - sr < ShadowMapSize))
        return;
    const auto cell = [](double v) { return static_cast<int>(std::min(std::max(v, 0.0), double{kLastCell})); };
    const int x0 = cell(sx - sr);
    const int y0 = cell(sy - sr);
    const int rows = cell(sy + sr + 1.0) - y0 + 1;
    // At most 32 cells a row: the 64-byte lines of its first and its last cell.
    const std::ptrdiff_t width = cell(sx + sr + 1.0) - x0;
    const std::int16_t* first = (*map)[static_cast<std::size_t>(y0)].data() + x0;
    for (int k = 0; k < rows; ++k, first += ShadowMapSize) {
        raster::PrefetchForRead(first);
        raster::PrefetchForRead(first + width);
    }
}

void PrefetchShadowBand(double sx1, double sy1, double sx2, double sy2, double sr) {
    const TShadowMap* map = Shadows.get();
    // (Also false for NaN.)
    const double xlo = std::min(sx1, sx2) - sr, xhi = std::max(sx1, sx2) + sr;
    const double ylo = std::min(sy1, sy2) - sr, yhi = std::max(sy1, sy2) + sr;
    if (map == nullptr || !(sr >= 0.0 && xhi - xlo < 64.0 && yhi - ylo < 48.0) || !(xhi > -1.0 && xlo < ShadowMapSize) ||
        !(yhi > -1.0 && ylo < ShadowMapSize))
        return;
    const auto cell = [](double v) { return static_cast<int>(std::min(std::max(v, 0.0), double{kLastCell})); };
    const int x0 = cell(xlo);
    const int y0 = cell(ylo);
    const int rows = cell(yhi + 1.0) - y0 + 1;
    // At most 64 cells a row: the 64-byte lines of its first, middle and last cell.
    const std::ptrdiff_t width = cell(xhi + 1.0) - x0;
    const std::int16_t* first = (*map)[static_cast<std::size_t>(y0)].data() + x0;
    for (int k = 0; k < rows; ++k, first += ShadowMapSize) {
        raster::PrefetchForRead(first);
        raster::PrefetchForRead(first + width / 2);
        raster::PrefetchForRead(first + width);
    }
}

void PutCountedTriangleShadow(double vx1, double vy1, double z1, double vx2, double vy2, double z2,
                              double vx3, double vy3, double z3) {
    PutTriangles({{vx1, vy1, z1, vx2, vy2, z2, vx3, vy3, z3}});
}

bool CylinderBandHalfWidth(double sx1, double sy1, double sx2, double sy2, double sr, double& a, double& b) {
    const double l = std::sqrt((sx2 - sx1) * (sx2 - sx1) + (sy2 - sy1) * (sy2 - sy1));
    if (!(l >= 1e-10) || !std::isfinite(l)) return false;
    a = -(sy2 - sy1) / l * sr;
    b = (sx2 - sx1) / l * sr;
    return true;
}

void PutCountedCylinderShadow(double sx1, double sy1, double z1, double sx2, double sy2, double z2,
                              double sr) {
    double a = 0.0;
    double b = 0.0;
    if (CylinderBandHalfWidth(sx1, sy1, sx2, sy2, sr, a, b)) PutCylinderBandShadow(sx1, sy1, z1, sx2, sy2, z2, a, b);
}

void PutCylinderBandShadow(double sx1, double sy1, double z1, double sx2, double sy2, double z2, double a,
                           double b) {
    // Its two triangles, in one gathering of their rows (their fragments set up together
    // in lanes where the processor has AVX2).
    if (raster::Avx2Enabled() && Shadows) {
        const TShadowRecord rec = CurrentShadowRecord();
        TGatheredRows rows{rec, *Shadows};
        BandFragments4(rec, rows, sx1, sy1, z1, sx2, sy2, z2, a, b);
        rows.Flush();
        return;
    }
    PutTriangles({{sx1 + a, sy1 + b, z1, sx1 - a, sy1 - b, z1, sx2 + a, sy2 + b, z2},
                  {sx2 + a, sy2 + b, z2, sx2 - a, sy2 - b, z2, sx1 - a, sy1 - b, z1}});
}

}  // namespace qm
