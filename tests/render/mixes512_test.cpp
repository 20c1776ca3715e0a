// The byte mixes of the AVX-512 line pieces give MixBytes' and MixBytesFixed's bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

#include "render/bitmapfuncs32b3d_mixes512.h"
#include "render/bitmapfuncs32b3d_rasterclip.h"
#include "render/rastersimd.h"

namespace qm {
namespace {

[[gnu::target("avx512f,avx512vl,avx512bw,avx512dq")]] IntColor Blended(IntColor c, IntColor under, std::uint32_t f) {
    return static_cast<IntColor>(_mm_cvtsi128_si32(raster::BlendFixed(raster::BytesAsFloats(c), under, f)));
}

[[gnu::target("avx512f,avx512vl,avx512bw,avx512dq")]] IntColor Mixed(IntColor a, IntColor b, double k) {
    return static_cast<IntColor>(
        _mm_cvtsi128_si32(raster::PackBytes(raster::MixLanes(raster::BytesAsDoubles(a), raster::BytesAsDoubles(b), k))));
}

// Every fraction with colours whose bytes take the extremes, neighbours and random values,
// and every pair of bytes (four pairs a colour) with the fractions at the ends, around a
// half and random ones: halves of a byte (f = 32768 with an odd difference) round to even.
TEST(Mixes512, BlendFixedGivesMixBytesFixedsBytes) {
    if (!raster::Avx512Enabled()) GTEST_SKIP() << "the processor has no AVX-512 forms";
    std::mt19937 gen(23);
    std::uniform_int_distribution<std::uint32_t> col;
    const std::uint32_t edges[] = {0x00000000u, 0xFFFFFFFFu, 0x00FF00FFu, 0xFF00FF00u, 0x01010101u, 0xFEFEFEFEu,
                                   0x7F808180u, 0x80817F7Eu};
    for (std::uint32_t f = 0; f <= 0xFFFFu; ++f) {
        for (int i = 0; i < 24; ++i) {
            const std::uint32_t a = i < 8 ? edges[i] : col(gen);
            const std::uint32_t b = i < 8 ? edges[7 - i] : col(gen);
            ASSERT_EQ(Blended(a, b, f), raster::MixBytesFixed(a, b, f)) << a << " " << b << " " << f;
        }
    }
    std::uniform_int_distribution<std::uint32_t> frac(0, 0xFFFFu);
    for (int i = 0; i < 40; ++i) {
        const std::uint32_t fixed[] = {0u, 1u, 2u, 0x7FFFu, 0x8000u, 0x8001u, 0xFFFEu, 0xFFFFu};
        const std::uint32_t f = i < 8 ? fixed[i] : frac(gen);
        for (std::uint32_t b1 = 0; b1 < 256; ++b1)
            for (std::uint32_t b2 = 0; b2 < 256; b2 += 4) {
                const std::uint32_t a = b1 * 0x01010101u;
                const std::uint32_t b = b2 | (b2 + 1) << 8 | (b2 + 2) << 16 | (b2 + 3) << 24;
                ASSERT_EQ(Blended(a, b, f), raster::MixBytesFixed(a, b, f)) << a << " " << b << " " << f;
                ASSERT_EQ(Blended(b, a, f), raster::MixBytesFixed(b, a, f)) << b << " " << a << " " << f;
            }
    }
}

// Factors inside and beyond 0..1 (the limits), multiples of 1/256 and 1/510 (sums on and
// near halves of a byte) and infinite ones, with random and extreme colours.
TEST(Mixes512, MixLanesGivesMixBytesBytes) {
    if (!raster::Avx512Enabled()) GTEST_SKIP() << "the processor has no AVX-512 forms";
    std::mt19937 gen(29);
    std::uniform_int_distribution<std::uint32_t> col;
    std::uniform_real_distribution<double> wide(-0.5, 1.5);
    const double inf = std::numeric_limits<double>::infinity();
    for (int i = 0; i < 200000; ++i) {
        const std::uint32_t a = i % 7 == 0 ? 0xFF00FF00u : col(gen), b = i % 11 == 0 ? 0x00FF00FFu : col(gen);
        const double ks[] = {wide(gen), (i % 257) / 256.0, (i % 511) / 510.0, 0.5, 1.0 - 10.0 / 30.0, 0.0, 1.0};
        for (const double k : ks) ASSERT_EQ(Mixed(a, b, k), raster::MixBytes(a, b, k)) << a << " " << b << " " << k;
    }
    for (const double k : {inf, -inf, 1e300, -1e300})
        for (const std::uint32_t a : {0u, 0xFFFFFFFFu, 0x12345678u})
            for (const std::uint32_t b : {0u, 0xFFFFFFFFu, 0x9ABCDEF0u})
                EXPECT_EQ(Mixed(a, b, k), raster::MixBytes(a, b, k)) << a << " " << b << " " << k;
}

}  // namespace
}  // namespace qm
