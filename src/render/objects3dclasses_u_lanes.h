// What the projections of eight figures at once in AVX-512 lanes share: broadcasts, the
// camera's turn, TruncCoord, the fields gathered into lanes and the boxes' visibility as
// SetBorder finds it. Included by the lanes' sources after their diagnostics are set.
#pragma once

#include <immintrin.h>

#include <cstdint>

#include "render/bitmapfuncs32b3d.h"

#define QM_AVX512 gnu::target("avx512f,avx512vl,avx512bw,avx512dq")

namespace qm::detail::lanes {

using TLanes = __m512d;

[[QM_AVX512]] inline TLanes All(double v) { return _mm512_set1_pd(v); }

// TruncCoord in each lane: above -2^30 (a NaN fails, as the maximum gives its second
// operand then), at most 2^30, truncated toward zero.
[[QM_AVX512]] inline __m256i TruncLanes(TLanes v) {
    constexpr double lim = 1073741824.0;
    const TLanes above = _mm512_max_pd(v, All(-lim));
    return _mm512_cvttpd_epi32(_mm512_min_pd(above, All(lim)));
}

// a wx + b wy + c wz: a row of the camera's matrix times a point.
[[QM_AVX512]] inline TLanes Turn(TLanes wx, TLanes wy, TLanes wz, double a, double b, double c) {
    return _mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(All(a), wx), _mm512_mul_pd(All(b), wy)),
                         _mm512_mul_pd(All(c), wz));
}

// One field of the eight figures in a register.
template <class Figure, class Get>
[[QM_AVX512]] inline TLanes Load(Figure* const* f, const Get& get) {
    alignas(64) double v[8];
    for (int i = 0; i < 8; ++i) v[i] = get(*f[i]);
    return _mm512_load_pd(v);
}

// The eight boxes (left, top, right, bottom in rows of lanes) and which of the counted
// ones are visible as SetBorder finds it: the box cut to the scene window (CutRect) lies
// in the picture (RectInScene); the same integer steps in the lanes.
struct TBoxLanes {
    alignas(32) std::int32_t rect[4][8];
    __mmask8 visible;
};

[[QM_AVX512]] inline void BoxesInLanes(__m256i left, __m256i top, __m256i right, __m256i bottom, __mmask8 counted,
                                       TBoxLanes& out) {
    _mm256_store_si256(reinterpret_cast<__m256i*>(out.rect[0]), left);
    _mm256_store_si256(reinterpret_cast<__m256i*>(out.rect[1]), top);
    _mm256_store_si256(reinterpret_cast<__m256i*>(out.rect[2]), right);
    _mm256_store_si256(reinterpret_cast<__m256i*>(out.rect[3]), bottom);
    const __m256i cutleft = _mm256_max_epi32(left, _mm256_set1_epi32(Scenebegx));
    const __m256i cuttop = _mm256_min_epi32(top, _mm256_set1_epi32(Scenelasty));
    const __m256i cutright = _mm256_min_epi32(right, _mm256_set1_epi32(Scenelastx));
    const __m256i cutbottom = _mm256_max_epi32(bottom, _mm256_set1_epi32(Scenebegy));
    const __m256i zero = _mm256_setzero_si256();
    out.visible = counted & _mm256_cmp_epi32_mask(cutleft, _mm256_set1_epi32(SceneWidth), _MM_CMPINT_LT) &
                  _mm256_cmp_epi32_mask(cutright, zero, _MM_CMPINT_GE) &
                  _mm256_cmp_epi32_mask(cutbottom, _mm256_set1_epi32(SceneHeight), _MM_CMPINT_LT) &
                  _mm256_cmp_epi32_mask(cuttop, zero, _MM_CMPINT_GE);
}

}  // namespace qm::detail::lanes
