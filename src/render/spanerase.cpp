// Erasing recorded spans, one by one or through the union of their elements.
#include "render/spanerase.h"

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>
#include <vector>

#include "render/bitmapfuncs32b3d_rasterclip.h"
#include "render/framebands.h"
#include "render/rastersimd.h"
#include "render/recordsinstep.h"

namespace qm {

TRecordsInStep RecordsInStep;

void WriteDeferredDepthSpans() {
    static_assert(sizeof(IntColor) == 4 && sizeof(float) == 4, "the geometry counts 4 bytes an element");
    TRecordsInStep& g = RecordsInStep;
    const int from = g.zfrom;
    const int to = g.count;
    // A record emptied or let go since has put the records out of step.
    if (!g.placed || numberofdrawnhorlines < to || drawnzlinescount < to ||
        drawnzlines.size() < static_cast<std::size_t>(to)) {
        g.count = -1;
        return;
    }
    // Each span's pixel from its picture address, as EraseInStep finds its rows: q =
    // picstep y + 4 (x - x0) with x - x0 in 0 .. width - 1; the depth buffer's element at
    // zorg + zstep y + 4 x, as the recorder's rows put it.
    const std::int64_t rowbytes = 4 * g.width;
    const std::uint64_t org = g.picorg + 4 * static_cast<std::uint64_t>(g.x0);
    // k = floor(q / rowbytes) from a product by the reciprocal, put right by the compares
    // (a spell of many spans goes out of step at once: no division a span).
    const double inverse = 1.0 / static_cast<double>(rowbytes);
    for (int i = from; i < to; ++i) {
        const TDrawnHorLine& s = drawnhorlines[static_cast<std::size_t>(i)];
        const auto q = static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(s.first) - org);
        std::int64_t k = static_cast<std::int64_t>(std::floor(static_cast<double>(q) * inverse));
        while (k * rowbytes > q) --k;
        while ((k + 1) * rowbytes <= q) ++k;
        const std::int64_t y = g.picstep > 0 ? k : -k;
        const std::int64_t x = g.x0 + (q - k * rowbytes) / 4;
        const std::uint64_t at = g.zorg + static_cast<std::uint64_t>(g.zstep) * static_cast<std::uint64_t>(y) +
                                 4 * static_cast<std::uint64_t>(x);
        float* const first = reinterpret_cast<float*>(static_cast<std::uintptr_t>(at));
        drawnzlines[static_cast<std::size_t>(i)] = {first, first + (s.last - s.first)};
    }
    g.zfrom = to;
}

namespace {

// How many spans ahead erasing one by one asks for the memory of the next ones.
constexpr int EraseAhead = 8;

// The first and last element of a recorded span.
inline std::pair<IntColor*, IntColor*> Ends(const TDrawnHorLine& s) { return {s.first, s.last}; }
inline std::pair<float*, float*> Ends(const TDrawnZLine& s) { return {s.first, s.last}; }
inline std::pair<IdentInfo*, IdentInfo*> Ends(const TDrawnIdLine& s) { return {s.first, s.last}; }
inline std::pair<std::int16_t*, std::int16_t*> Ends(const TDrawnShadowLine& s) { return {s.beg, s.last}; }

// The vector form of the long fills.
enum class TFillForm { Plain, Avx2, Avx512 };

TFillForm FillFormNow() {
    if (raster::Avx512Enabled()) return TFillForm::Avx512;
    return raster::Avx2Enabled() ? TFillForm::Avx2 : TFillForm::Plain;
}

// An element's bits repeated over 4 bytes.
template <class T>
std::uint32_t Pattern(T v) {
    static_assert(sizeof(T) == 4 || sizeof(T) == 2);
    if constexpr (sizeof(T) == 4) {
        return std::bit_cast<std::uint32_t>(v);
    } else {
        const std::uint32_t b = std::bit_cast<std::uint16_t>(v);
        return b | (b << 16);
    }
}

// bytes (at least 32; whole elements of 2 or 4 bytes, p aligned to its element) at p
// := pattern repeated: a store at the start, aligned stores, a store that ends at the
// end (overlapping the last aligned one).
[[gnu::target("avx2")]] void FillBytesAvx2(void* p, std::size_t bytes, std::uint32_t pattern) {
    const __m256i v = _mm256_set1_epi32(static_cast<int>(pattern));
    char* const at = static_cast<char*>(p);
    char* const end = at + bytes;
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), v);
    char* q = at + (32 - (reinterpret_cast<std::uintptr_t>(at) & 31));
    for (; q + 32 <= end; q += 32) _mm256_store_si256(reinterpret_cast<__m256i*>(q), v);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(end - 32), v);
}

// The same with 64-byte stores (bytes at least 64).
[[gnu::target("avx512f,avx512vl,avx512bw,avx512dq")]] void FillBytesAvx512(void* p, std::size_t bytes,
                                                                           std::uint32_t pattern) {
    const __m512i v = _mm512_set1_epi32(static_cast<int>(pattern));
    char* const at = static_cast<char*>(p);
    char* const end = at + bytes;
    _mm512_storeu_si512(at, v);
    char* q = at + (64 - (reinterpret_cast<std::uintptr_t>(at) & 63));
    for (; q + 64 <= end; q += 64) _mm512_store_si512(q, v);
    _mm512_storeu_si512(end - 64, v);
}

// p[0 .. n - 1] := v (n >= 1).
template <class T>
inline void FillRun(T* p, std::size_t n, T v, TFillForm form) {
    const std::size_t bytes = n * sizeof(T);
    if (form == TFillForm::Avx512 && bytes >= 64) {
        FillBytesAvx512(p, bytes, Pattern(v));
    } else if (form != TFillForm::Plain && bytes >= 32) {
        FillBytesAvx2(p, bytes, Pattern(v));
    } else {
        raster::FillSpan(p, p + (n - 1), v);
    }
}

// The spans filled one after the other.
template <class Span, class T>
void EraseOneByOne(const Span* spans, int first, int last, T v) {
    for (int i = first; i <= last; ++i) {
        // The spans lie rows apart; ask for a later one while filling this one.
        if (i + EraseAhead <= last) raster::PrefetchForWrite(Ends(spans[i + EraseAhead]).first);
        const auto [a, e] = Ends(spans[i]);
        if (a <= e) raster::FillSpan(a, e, v);
    }
}

// The bit union: a bit per element of the buffer, all clear between uses (kept per
// thread, grown to the largest buffer erased).
thread_local std::vector<std::uint64_t> UnionBits;

// Bits a .. e (a <= e) of m set.
inline void MarkElements(std::uint64_t* m, std::size_t a, std::size_t e) {
    const std::size_t n = e - a + 1;
    const std::size_t w = a / 64;
    const unsigned s = a % 64;
    if (n <= 64) {
        // One or two words; the second may take nothing (the union has a word to spare
        // at its end). Every shift is below 64.
        const std::uint64_t ones = ~std::uint64_t{0} >> (64 - n);
        m[w] |= ones << s;
        m[w + 1] |= (ones >> 1) >> (63 - s);
        return;
    }
    const std::size_t we = e / 64;
    m[w] |= ~std::uint64_t{0} << s;
    for (std::size_t k = w + 1; k < we; ++k) m[k] = ~std::uint64_t{0};
    m[we] |= ~std::uint64_t{0} >> (63 - e % 64);
}

// How far ahead marking asks for the record (a cache line per four spans). The last
// frame's record comes from memory; a kilobyte ahead (sixteen groups of four spans) it
// still arrived late, the loop waiting on its loads; four kilobytes gave frames about
// 1 % faster at 10,000 atoms.
constexpr int MarkAheadBytes = 4096;

// log2 of an element's size.
template <class T>
constexpr int ElementShift = sizeof(T) == 4 ? 2 : 1;

// The spans from i on, four at a time, marked in lanes as MarkElements marks them (a
// group with a span outside the buffer, an empty one or one longer than 64 elements
// is left to the caller); returns where it stopped.
template <class Span, int Shift>
[[gnu::target("avx2")]] int MarkInLanes(const Span* spans, int i, int count, std::uint64_t* m, std::uintptr_t base,
                                         std::size_t size) {
    static_assert(sizeof(Span) == 16);
    const __m256i b = _mm256_set1_epi64x(static_cast<long long>(base));
    const __m256i sz = _mm256_set1_epi64x(static_cast<long long>(size));
    const __m256i longer = _mm256_set1_epi64x(~std::int64_t{63});
    const __m256i n63 = _mm256_set1_epi64x(63);
    const __m256i n64 = _mm256_set1_epi64x(64);
    const __m256i all = _mm256_set1_epi64x(-1);
    alignas(32) std::uint64_t words[4];
    alignas(32) std::uint64_t lows[4];
    alignas(32) std::uint64_t highs[4];
    for (; i + 4 <= count; i += 4) {
        // The record was written long ago (by the last frame): ask for it ahead.
        _mm_prefetch(reinterpret_cast<const char*>(spans + i) + MarkAheadBytes, _MM_HINT_T0);
        // Two spans a load: first0 last0 first1 last1, first2 last2 first3 last3.
        const __m256i p0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(spans + i));
        const __m256i p1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(spans + i + 2));
        // Lanes in the order 0 2 1 3 in both.
        const __m256i a = _mm256_srli_epi64(_mm256_sub_epi64(_mm256_unpacklo_epi64(p0, p1), b), Shift);
        const __m256i e = _mm256_srli_epi64(_mm256_sub_epi64(_mm256_unpackhi_epi64(p0, p1), b), Shift);
        // After the logical shift every offset is below 2^63: the signed comparison
        // holds. e - a in 0 .. 63: a span of 1 to 64 elements.
        const __m256i d = _mm256_sub_epi64(e, a);
        const __m256i ok = _mm256_and_si256(_mm256_cmpeq_epi64(_mm256_and_si256(d, longer), _mm256_setzero_si256()),
                                            _mm256_cmpgt_epi64(sz, e));
        if (_mm256_movemask_pd(_mm256_castsi256_pd(ok)) != 15) break;
        const __m256i s = _mm256_and_si256(a, n63);
        const __m256i ones = _mm256_srlv_epi64(all, _mm256_sub_epi64(n63, d));
        _mm256_store_si256(reinterpret_cast<__m256i*>(words), _mm256_srli_epi64(a, 6));
        _mm256_store_si256(reinterpret_cast<__m256i*>(lows), _mm256_sllv_epi64(ones, s));
        // A shift by 64 (s = 0) gives 0 in these lanes.
        _mm256_store_si256(reinterpret_cast<__m256i*>(highs), _mm256_srlv_epi64(ones, _mm256_sub_epi64(n64, s)));
        for (int k = 0; k < 4; ++k) {
            m[words[k]] |= lows[k];
            m[words[k] + 1] |= highs[k];
        }
    }
    return i;
}

// The first word from w on (before words) with a bit set; words when there is none.
inline std::size_t NextSetWord(const std::uint64_t* m, std::size_t w, std::size_t words) {
    while (w < words && m[w] == 0) ++w;
    return w;
}

// The same, four words at a time.
[[gnu::target("avx2")]] std::size_t NextSetWordInLanes(const std::uint64_t* m, std::size_t w, std::size_t words) {
    for (; w + 4 <= words; w += 4) {
        const __m256i q = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(m + w));
        if (!_mm256_testz_si256(q, q)) break;
    }
    return NextSetWord(m, w, words);
}

// The union of spans[0 .. count - 1] in base's elements marked in UnionBits (its words
// returned); the spans outside the buffer are filled on their own, and outside set when
// there is one.
template <class Span, class T>
std::size_t MarkUnion(const Span* spans, int count, T* base, std::size_t size, T v, bool& outside) {
    const std::size_t words = size / 64 + 2;
    if (UnionBits.size() < words) UnionBits.resize(words, 0);
    std::uint64_t* const m = UnionBits.data();
    const auto b = reinterpret_cast<std::uintptr_t>(base);
    const bool lanes = raster::Avx2Enabled();
    for (int i = 0; i < count; ++i) {
        if (lanes) {
            i = MarkInLanes<Span, ElementShift<T>>(spans, i, count, m, b, size);
            if (i >= count) break;
        }
        const auto [first, last] = Ends(spans[i]);
        // Offsets from the buffer's start; one before it wraps to a huge number.
        const std::size_t a = (reinterpret_cast<std::uintptr_t>(first) - b) / sizeof(T);
        const std::size_t e = (reinterpret_cast<std::uintptr_t>(last) - b) / sizeof(T);
        if (e < size && a <= e) {
            MarkElements(m, a, e);
        } else if (first <= last) {
            raster::FillSpan(first, last, v);
            outside = true;
        }
    }
    return words;
}

// The runs of the union m (words words) in address order, fill(start, n) for the run of
// n elements from element start, the bits cleared as they are read (the whole union:
// that costs less than keeping its bounds span by span). A set bit of
// x ^ (x << 1 | the last word's top bit) starts or ends a run.
template <class Fill>
void FillUnionRuns(std::uint64_t* m, std::size_t words, TFillForm form, const Fill& fill) {
    std::uint64_t carry = 0;
    std::size_t start = 0;
    for (std::size_t w = 0; w < words; ++w) {
        // Outside a run, clear words hold nothing to do.
        if (carry == 0) {
            w = form != TFillForm::Plain ? NextSetWordInLanes(m, w, words) : NextSetWord(m, w, words);
            if (w >= words) break;
        }
        const std::uint64_t x = m[w];
        m[w] = 0;
        std::uint64_t edges = x ^ ((x << 1) | carry);
        carry = x >> 63;
        while (edges != 0) {
            const int bit = std::countr_zero(edges);
            const std::size_t pos = w * 64 + static_cast<std::size_t>(bit);
            if (((x >> bit) & 1) != 0)
                start = pos;
            else
                fill(start, pos - start);
            edges &= edges - 1;
        }
    }
}

template <class Span, class T>
void EraseThroughUnion(const Span* spans, int count, T* base, std::size_t size, T v) {
    bool outside = false;
    const std::size_t words = MarkUnion(spans, count, base, size, v, outside);
    const TFillForm form = FillFormNow();
    FillUnionRuns(UnionBits.data(), words, form,
                  [&](std::size_t start, std::size_t n) { FillRun(base + start, n, v, form); });
}

template <class Span, class T>
void EraseSpansOf(const Span* spans, int count, T* base, std::size_t size, T v);

// Whether the frame's records, count spans each, are in step (recordsinstep.h).
bool RecordsInStepFor(int count, int zcount) {
    return RecordsInStep.count == count && zcount == count && RecordsInStep.placed;
}

// The frame's picture record (count spans) and depth record in step erased through the
// picture's union alone: each run of it filled in the picture, and its pixels, row by
// row, in the depth buffer. With a picture span outside the bitmap (none is, but records
// are only pointers) the union lacks its pixels, and the depth record is erased on its
// own.
void EraseInStep(int count, IntColor* base, std::size_t size, IntColor col) {
    static_assert(sizeof(IntColor) == 4 && sizeof(float) == 4, "the geometry counts 4 bytes an element");
    bool outside = false;
    const std::size_t words = MarkUnion(drawnhorlines.data(), count, base, size, col, outside);
    const TFillForm form = FillFormNow();
    if (outside) {
        FillUnionRuns(UnionBits.data(), words, form,
                      [&](std::size_t start, std::size_t n) { FillRun(base + start, n, col, form); });
        CompleteDepthRecord();
        EraseSpansOf(drawnzlines.data(), count, SceneDepthBuffer.data(), SceneDepthBuffer.size(), EmptyDepth);
        return;
    }
    const TRecordsInStep& g = RecordsInStep;
    const std::int64_t rowbytes = 4 * g.width;  // |picstep|
    const std::uint64_t org = g.picorg + 4 * static_cast<std::uint64_t>(g.x0);
    // The pixels of the runs: q = picstep y + 4 (x - x0) with x - x0 in 0 .. width - 1, so
    // each stretch of rowbytes from a multiple k rowbytes is one row's (y = k or -k). The
    // runs come in address order: the row is followed from run to run, a step at a time.
    bool started = false;
    std::int64_t rowq = 0;   // k rowbytes of the current row
    std::uint64_t zrow = 0;  // the depth buffer's address of its pixel x0
    const std::uint64_t zdown = static_cast<std::uint64_t>(g.picstep > 0 ? g.zstep : -g.zstep);  // k + 1
    FillUnionRuns(UnionBits.data(), words, form, [&](std::size_t start, std::size_t n) {
        FillRun(base + start, n, col, form);
        std::int64_t q = static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(base + start) - org);
        const std::int64_t qend = q + 4 * static_cast<std::int64_t>(n);
        if (!started) {
            const std::int64_t k = q >= 0 ? q / rowbytes : -((-q + rowbytes - 1) / rowbytes);
            const std::int64_t y = g.picstep > 0 ? k : -k;
            rowq = k * rowbytes;
            zrow = g.zorg + static_cast<std::uint64_t>(g.zstep) * static_cast<std::uint64_t>(y) +
                   4 * static_cast<std::uint64_t>(g.x0);
            started = true;
        }
        while (q < qend) {
            while (q >= rowq + rowbytes) {
                rowq += rowbytes;
                zrow += zdown;
            }
            const std::int64_t to = std::min(qend, rowq + rowbytes);
            const std::uint64_t at = zrow + static_cast<std::uint64_t>(q - rowq);
            float* const first = reinterpret_cast<float*>(static_cast<std::uintptr_t>(at));
            FillRun(first, static_cast<std::size_t>((to - q) / 4), EmptyDepth, form);
            q = to;
        }
    });
}

template <class Span, class T>
void EraseSpansOf(const Span* spans, int count, T* base, std::size_t size, T v) {
    if (count <= 0) return;
    if (detail::EraseThroughUnion(count, size))
        EraseThroughUnion(spans, count, base, size, v);
    else
        EraseOneByOne(spans, 0, count - 1, v);
}

}  // namespace

bool detail::EraseThroughUnion(int count, std::size_t size) {
    // Marking a span costs about half of filling it on its own, reading the union back a
    // few instructions a word of 64 elements.
    return count >= 64 && static_cast<std::size_t>(count) * 4 >= size / 64;
}

void EraseSpans(const TDrawnHorLine* spans, int count, IntColor* base, std::size_t size, IntColor v) {
    EraseSpansOf(spans, count, base, size, v);
}
void EraseSpans(const TDrawnZLine* spans, int count, float* base, std::size_t size, float v) {
    EraseSpansOf(spans, count, base, size, v);
}
void EraseSpans(const TDrawnIdLine* spans, int count, IdentInfo* base, std::size_t size, IdentInfo v) {
    EraseSpansOf(spans, count, base, size, v);
}
void EraseSpans(const TDrawnShadowLine* spans, int count, std::int16_t* base, std::size_t size, std::int16_t v) {
    EraseSpansOf(spans, count, base, size, v);
}

void EraseFrameSpans(const TFrameErase& what) {
    const int nc = what.picture ? numberofdrawnhorlines : 0;
    const int nz = what.depth ? drawnzlinescount : 0;
    const int ni = what.ids ? drawnidlinescount : 0;
    const std::int64_t total = std::int64_t{nc} + nz + ni;
    const int threads = FrameBands == 1 ? 1 : FrameThreadCount();
    const int pieces = static_cast<int>(std::min<std::int64_t>(threads, total / EraseSpansPerPiece));
    const bool instep = pieces <= 1 && what.picture && what.depth && RecordsInStepFor(nc, nz) &&
                        detail::EraseThroughUnion(nc, SceneBitmap.PixelCount());
    // Any other erase of either record reads the depth record or leaves it without the
    // picture's spans.
    if (!instep && (what.picture || what.depth)) RecordsOutOfStep();
    if (instep) {
        EraseInStep(nc, SceneBitmap.Bits(), SceneBitmap.PixelCount(), what.col);
        EraseSpansOf(drawnidlines.data(), ni, SceneIdBuffer.data(), SceneIdBuffer.size(), IdentInfo{0});
    } else if (pieces <= 1) {
        EraseSpansOf(drawnhorlines.data(), nc, SceneBitmap.Bits(), SceneBitmap.PixelCount(), what.col);
        EraseSpansOf(drawnzlines.data(), nz, SceneDepthBuffer.data(), SceneDepthBuffer.size(), EmptyDepth);
        EraseSpansOf(drawnidlines.data(), ni, SceneIdBuffer.data(), SceneIdBuffer.size(), IdentInfo{0});
    } else {
        // One round of the pool over the three records taken as one list; each piece
        // fills its spans one by one (the spans of a piece are as scattered as the
        // frame's, so a union per piece would gain little).
        RunBandJobs(pieces, [&](int p) {
            const std::int64_t first = total * p / pieces;
            const std::int64_t last = total * (p + 1) / pieces - 1;
            const auto part = [first, last](std::int64_t from, std::int64_t n, const auto& erase) {
                const std::int64_t lo = std::max(first, from);
                const std::int64_t hi = std::min(last, from + n - 1);
                if (lo <= hi) erase(static_cast<int>(lo - from), static_cast<int>(hi - from));
            };
            part(0, nc, [&](int a, int e) { EraseOneByOne(drawnhorlines.data(), a, e, what.col); });
            part(nc, nz, [&](int a, int e) { EraseOneByOne(drawnzlines.data(), a, e, EmptyDepth); });
            part(std::int64_t{nc} + nz, ni,
                 [&](int a, int e) { EraseOneByOne(drawnidlines.data(), a, e, IdentInfo{0}); });
        });
    }
    if (what.picture) numberofdrawnhorlines = 0;
    if (what.depth) drawnzlinescount = 0;
    // Both records empty: in step afresh, the geometry taken from the next rows recorded.
    if (numberofdrawnhorlines == 0 && drawnzlinescount == 0) {
        RecordsInStep = {};
        RecordsInStep.count = 0;
    }
    if (what.ids) drawnidlinescount = 0;
}

}  // namespace qm
