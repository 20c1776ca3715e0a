#pragma once
// Small helpers shared by the rasterisers: pixel ranges from real bounds, guarded
// conversions of doubles to integers, and a test that inputs are finite numbers.
//
// A span runs from the first integer strictly greater than its left bound to the
// largest integer not greater than its right bound. The bounds come from projected
// figures, which may be far outside the window or no numbers at all (a figure behind
// or touching the camera); every conversion here is clamped, so no such value reaches
// an integer unguarded.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstddef>
#include <initializer_list>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qm::raster {

// True when every value is a finite number.
inline bool AllFinite(std::initializer_list<double> values) {
    for (const double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// The same for six or twelve values with one branch instead of one a value: v - v is 0
// for a finite v and NaN for an infinity or a NaN, and a sum with a NaN in it is NaN
// (summed in pairs, so that the additions do not wait one for another).
inline double ZeroIfFinite6(double a0, double a1, double a2, double a3, double a4, double a5) {
    return (((a0 - a0) + (a1 - a1)) + ((a2 - a2) + (a3 - a3))) + ((a4 - a4) + (a5 - a5));
}

inline bool AllFinite6(double a0, double a1, double a2, double a3, double a4, double a5) {
    return ZeroIfFinite6(a0, a1, a2, a3, a4, a5) == 0.0;
}

inline bool AllFinite12(double a0, double a1, double a2, double a3, double a4, double a5, double a6, double a7,
                        double a8, double a9, double a10, double a11) {
    return ZeroIfFinite6(a0, a1, a2, a3, a4, a5) + ZeroIfFinite6(a6, a7, a8, a9, a10, a11) == 0.0;
}

// floor(v) for a v that lies strictly between INT_MIN - 1 and INT_MAX + 1: the
// conversion cuts towards zero, which for a negative v with a fraction is one above.
// The same integer as std::floor, without its sequence for any double.
inline int FloorOfInt(double v) {
    const int t = static_cast<int>(v);
    return t - (v < static_cast<double>(t) ? 1 : 0);
}

// floor(v) limited to lo..hi; NaN gives lo.
inline int FloorIn(double v, int lo, int hi) {
    if (!(v >= lo)) return lo;
    if (v >= static_cast<double>(hi) + 1.0) return hi;
    return FloorOfInt(v);
}

// The first integer strictly greater than v, limited to lo..hi + 1 (hi + 1: none).
inline int FirstAbove(double v, int lo, int hi) {
    if (!(v < hi)) return hi + 1;  // also NaN
    if (v < lo) return lo;
    return FloorOfInt(v) + 1;
}

// The largest integer not greater than v, limited to lo - 1 (none) .. hi.
inline int LastNotAbove(double v, int lo, int hi) {
    if (!(v >= lo)) return lo - 1;  // also NaN
    if (v >= static_cast<double>(hi) + 1.0) return hi;
    return FloorOfInt(v);
}

// Round half to even in the default rounding mode, as std::nearbyint, for |v| < 2^51,
// without a library call.
inline double RoundEven(double v) {
    constexpr double magic = 6755399441055744.0;  // 1.5 x 2^52
    return (v + magic) - magic;
}

// Round (halves to even) of any double.
inline double RoundHalfEven(double v) {
    constexpr double lim = 2251799813685248.0;  // 2^51
    return (v > -lim && v < lim) ? RoundEven(v) : std::nearbyint(v);
}

// Round (halves to even) into a 64-bit integer, limited to +-2^46; NaN gives 0. The
// limit keeps a 16.16 fixed-point value beyond a billion pixels, and leaves room for
// 2^16 steps of such a size without overflow.
inline std::int64_t Round64(double v) {
    constexpr double lim = 70368744177664.0;  // 2^46
    if (!(v > -lim)) return v != v ? 0 : -static_cast<std::int64_t>(lim);
    if (v >= lim) return static_cast<std::int64_t>(lim);
    return static_cast<std::int64_t>(RoundEven(v));
}

// Round (halves to even) limited to lo..hi; NaN gives lo.
inline int RoundIn(double v, int lo, int hi) {
    if (!(v >= lo - 1.0)) return lo;
    if (v > hi + 1.0) return hi;
    const double r = RoundEven(v);
    if (r < lo) return lo;
    if (r > hi) return hi;
    return static_cast<int>(r);
}

// Asks the processor to bring the cache line at p in for writing. The rasterisers touch
// the picture and depth buffer row by row, a page apart, where the hardware does not
// foresee the next access; asking a few rows ahead lets those misses overlap instead of
// waiting for each in turn. A hint only: p need not be valid memory.
inline void PrefetchForWrite(const void* p) {
#if defined(__GNUC__)
    __builtin_prefetch(p, 1);
    // The compiler counts a prefetch as doing nothing and may drop a loop of nothing
    // else; this empty statement, which it must keep, keeps the loop.
    asm volatile("" : : "r"(p));
#else
    (void)p;
#endif
}

// Asks for the memory of columns x0..x1 of the rows begy..lasty of the picture and,
// with the depth buffer, of the depth buffer (the caller keeps them inside the scene
// window). A figure is drawn row by row, rows a page apart: asking for all its rows
// first lets their misses overlap instead of stalling every row in turn.
template <class PixelRows, class DepthRows>
inline void PrefetchFigureRows(const PixelRows& pixels, const DepthRows& depths, bool depth, int begy, int lasty,
                               int x0, int x1) {
    constexpr int LinePixels = 16;  // 64-byte lines of 4-byte pixels
    for (int y = begy; y <= lasty; ++y) {
        for (int x = x0; x < x1; x += LinePixels) {
            PrefetchForWrite(pixels.Ptr(x, y));
            if (depth) PrefetchForWrite(depths.Ptr(x, y));
        }
        PrefetchForWrite(pixels.Ptr(x1, y));
        if (depth) PrefetchForWrite(depths.Ptr(x1, y));
    }
}

// The same for memory about to be read.
inline void PrefetchForRead(const void* p) {
#if defined(__GNUC__)
    __builtin_prefetch(p, 0);
    asm volatile("" : : "r"(p));
#else
    (void)p;
#endif
}

// Fills first..last (both included, last >= first) with v (4- or 2-byte elements).
// Erasing fills hundreds of thousands of short spans of varying length; a span of one
// to eight 16-byte stores is filled by eight such stores that may overlap, with no loop
// whose end the processor would have to guess. Spans as short as 1..3 elements take
// three single stores.
template <class T>
inline void FillSpan(T* first, T* last, T v) {
    static_assert(sizeof(T) == 4 || sizeof(T) == 2);
    const std::ptrdiff_t n = last - first + 1;
#if defined(__SSE2__)
    constexpr std::ptrdiff_t lane = 16 / sizeof(T);  // elements of one store
    if (n >= lane && n <= 8 * lane) {
        __m128i fill;
        if constexpr (sizeof(T) == 4)
            fill = _mm_set1_epi32(std::bit_cast<std::int32_t>(v));
        else
            fill = _mm_set1_epi16(std::bit_cast<std::int16_t>(v));
        const std::ptrdiff_t tail = n - lane;
        const auto store = [first, fill](std::ptrdiff_t at) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(first + at), fill);
        };
        store(0);
        for (std::ptrdiff_t at = lane; at < 8 * lane; at += lane) store(std::min(at, tail));
        return;
    }
#endif
    if (n > 0 && n < 4) {
        first[0] = v;
        first[std::min<std::ptrdiff_t>(1, n - 1)] = v;
        first[n - 1] = v;
        return;
    }
    std::fill(first, last + 1, v);
}

// The upper part of a 16.16 fixed-point value (floor division by 65536).
inline std::int64_t FixedInt(std::int64_t acc) { return acc >> 16; }

// The offset added to a 16.16 start value before stepping (0x8FFF).
inline constexpr std::int64_t FixedStartOffset = 36863;

}  // namespace qm::raster

namespace qm::raster {

// A depth as stored in the depth buffer (single precision, limited to its range).
inline float ToDepth(double z) {
    constexpr double lim = 3.0e38;
    return static_cast<float>(z < -lim ? -lim : (z > lim ? lim : z));
}

// A mixing factor limited to 0..1 (NaN gives 0).
inline double Fraction01(double k) {
    if (!(k > 0.0)) return 0.0;
    return k > 1.0 ? 1.0 : k;
}

}  // namespace qm::raster

namespace qm::raster {

// MixIntColors for a factor in 0..1, computed the same way without library calls:
// each of the four bytes Round(k x b1 + (1 - k) x b2).
inline std::uint32_t MixBytesScalar(std::uint32_t col1, std::uint32_t col2, double k) {
    const double k2 = 1.0 - k;
    std::uint32_t res = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double b1 = static_cast<double>((col1 >> shift) & 0xFFu);
        const double b2 = static_cast<double>((col2 >> shift) & 0xFFu);
        double v = RoundEven(k * b1 + k2 * b2);
        v = v < 0.0 ? 0.0 : (v > 255.0 ? 255.0 : v);
        res |= static_cast<std::uint32_t>(v) << shift;
    }
    return res;
}

// The same four bytes, two at a time in SSE2 registers (every x86-64 has them): the
// same products, sum, rounding and limits per byte, so the same result.
inline std::uint32_t MixBytes(std::uint32_t col1, std::uint32_t col2, double k) {
#if defined(__SSE2__)
    if (k == k) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i a = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(col1)), zero), zero);
        const __m128i b = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(col2)), zero), zero);
        const __m128d kk = _mm_set1_pd(k);
        const __m128d kk2 = _mm_set1_pd(1.0 - k);
        const __m128d magic = _mm_set1_pd(6755399441055744.0);
        const __m128d lo = _mm_set1_pd(0.0);
        const __m128d hi = _mm_set1_pd(255.0);
        const auto lanes = [&](__m128i x, __m128i y) {
            const __m128d v = _mm_add_pd(_mm_mul_pd(kk, _mm_cvtepi32_pd(x)), _mm_mul_pd(kk2, _mm_cvtepi32_pd(y)));
            const __m128d r = _mm_sub_pd(_mm_add_pd(v, magic), magic);
            return _mm_cvttpd_epi32(_mm_min_pd(_mm_max_pd(r, lo), hi));
        };
        const __m128i low = lanes(a, b);
        const __m128i high = lanes(_mm_shuffle_epi32(a, _MM_SHUFFLE(1, 0, 3, 2)), _mm_shuffle_epi32(b, _MM_SHUFFLE(1, 0, 3, 2)));
        const __m128i all = _mm_unpacklo_epi64(low, high);
        return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(all, zero), zero)));
    }
#endif
    return MixBytesScalar(col1, col2, k);
}

// MixBytes(col1, col2, f / 65536) for f in 0..65535, in integers. The factor and its
// complement are multiples of 1/65536, so in doubles every product and their sum are
// exact: the byte is the exact value n / 65536 rounded, halves to even, which is what
// the integers below compute.
inline std::uint32_t MixBytesFixedScalar(std::uint32_t col1, std::uint32_t col2, std::uint32_t f) {
    const std::uint32_t g = 65536u - f;
    std::uint32_t res = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t n = f * ((col1 >> shift) & 0xFFu) + g * ((col2 >> shift) & 0xFFu);
        std::uint32_t q = n >> 16;
        const std::uint32_t r = n & 0xFFFFu;
        q += (r > 0x8000u || (r == 0x8000u && (q & 1u) != 0)) ? 1u : 0u;
        res |= q << shift;
    }
    return res;
}

// The same four bytes at once in SSE2 registers. f = 0 gives col2 (the whole weight on
// it); otherwise both weights fit 16 bits, and each byte's n = f x b1 + g x b2 is put
// together from the low and high halves of the 16-bit products. Rounding half to even:
// (n + 0x7FFF + (n >> 16 & 1)) >> 16 adds one exactly when the remainder exceeds half,
// or equals it with an odd quotient.
inline std::uint32_t MixBytesFixed(std::uint32_t col1, std::uint32_t col2, std::uint32_t f) {
#if defined(__SSE2__)
    if (f == 0) return col2;
    if (f <= 0xFFFFu) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i a = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(col1)), zero);
        const __m128i b = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(col2)), zero);
        const __m128i wf = _mm_set1_epi16(static_cast<short>(f));
        const __m128i wg = _mm_set1_epi16(static_cast<short>(65536u - f));
        const __m128i pa = _mm_unpacklo_epi16(_mm_mullo_epi16(a, wf), _mm_mulhi_epu16(a, wf));
        const __m128i pb = _mm_unpacklo_epi16(_mm_mullo_epi16(b, wg), _mm_mulhi_epu16(b, wg));
        const __m128i n = _mm_add_epi32(pa, pb);
        const __m128i odd = _mm_and_si128(_mm_srli_epi32(n, 16), _mm_set1_epi32(1));
        const __m128i q = _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(n, _mm_set1_epi32(0x7FFF)), odd), 16);
        return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(q, zero), zero)));
    }
#endif
    return MixBytesFixedScalar(col1, col2, f);
}

}  // namespace qm::raster

namespace qm::raster {

// FColorToInt computed the same way without library calls: each channel limited to
// 0..1 (NaN gives 0), times 255, rounded half to even.
inline std::uint32_t ColorBytes(double red, double green, double blue) {
    const auto byte = [](double v) {
        if (!(v >= 0.0)) v = 0.0;
        if (v > 1.0) v = 1.0;
        return static_cast<std::uint32_t>(RoundEven(v * 255.0));
    };
    return (byte(red) << 16) | (byte(green) << 8) | byte(blue);
}

}  // namespace qm::raster
