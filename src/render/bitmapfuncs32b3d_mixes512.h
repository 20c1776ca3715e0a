#pragma once
// The byte mixes of the line pieces in the processor's AVX-512 forms
// (bitmapfuncs32b3d_linebundle.cpp): MixBytes and MixBytesFixed of
// bitmapfuncs32b3d_rasterclip.h with a colour's four bytes in the lanes of one register,
// each byte the same value. Call them only where Avx512Enabled().
#include <immintrin.h>

#include <cstdint>

#include "render/declarationsforbitmap.h"

namespace qm::raster {

// A colour's four bytes as floats, and as doubles.
[[gnu::target("avx512f,avx512vl,avx512bw,avx512dq"), gnu::always_inline]] inline __m128 BytesAsFloats(IntColor c) {
    return _mm_cvtepi32_ps(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(static_cast<int>(c))));
}
[[gnu::target("avx512f,avx512vl,avx512bw,avx512dq"), gnu::always_inline]] inline __m256d BytesAsDoubles(IntColor c) {
    return _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(static_cast<int>(c))));
}

// Four bytes held as 32-bit integers in the lanes, packed into the low lane (the other
// lanes' bytes are left anyhow).
[[gnu::target("avx512f,avx512vl,avx512bw,avx512dq"), gnu::always_inline]] inline __m128i PackBytes(__m128i v) {
    return _mm_shuffle_epi8(v, _mm_setr_epi8(0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1));
}

// MixBytes(col1, col2, k), the colours' bytes given as doubles (b1, b2), each byte as a
// 32-bit integer in its lane: the same products, sum, rounding and limits per byte as
// MixBytes' for a k that is a number (an infinite k too: the same operations in the same
// order; MixBytes takes another way for a k that is NaN).
[[gnu::target("avx512f,avx512vl,avx512bw,avx512dq"), gnu::always_inline]] inline __m128i MixLanes(__m256d b1,
                                                                                                 __m256d b2,
                                                                                                 double k) {
    const __m256d kk = _mm256_set1_pd(k);
    const __m256d kk2 = _mm256_set1_pd(1.0 - k);
    const __m256d magic = _mm256_set1_pd(6755399441055744.0);
    const __m256d v = _mm256_add_pd(_mm256_mul_pd(kk, b1), _mm256_mul_pd(kk2, b2));
    const __m256d r = _mm256_sub_pd(_mm256_add_pd(v, magic), magic);
    return _mm256_cvttpd_epi32(_mm256_min_pd(_mm256_max_pd(r, _mm256_setzero_pd()), _mm256_set1_pd(255.0)));
}

// MixBytesFixed(c, under, f) for f in 0..65535, c's bytes given as floats (cf), the result
// packed into the low lane. Each byte's n = f x b1 + (65536 - f) x b2 is 65536 b2 + f (b1 -
// b2), an integer below 2^24, so b2 + (f / 65536) (b1 - b2) is n / 65536 exactly in floats:
// f / 65536 is the float 1 + f / 65536 (f's bits below the exponent of 1) less 1, the
// product has at most 24 significant bits, and the exact sum is a float. The conversion
// rounds it to the nearest integer, halves to even, as MixBytesFixed does; f = 0 gives b2.
[[gnu::target("avx512f,avx512vl,avx512bw,avx512dq"), gnu::always_inline]] inline __m128i BlendFixed(
    __m128 cf, IntColor under, std::uint32_t f) {
    const __m128 b2 = BytesAsFloats(under);
    const __m128 w = _mm_sub_ps(_mm_castsi128_ps(_mm_set1_epi32(static_cast<int>(0x3F800000u | (f << 7)))),
                                _mm_set1_ps(1.0f));
    const __m128 v = _mm_add_ps(b2, _mm_mul_ps(w, _mm_sub_ps(cf, b2)));
    return PackBytes(_mm_cvtps_epi32(v));
}

}  // namespace qm::raster
