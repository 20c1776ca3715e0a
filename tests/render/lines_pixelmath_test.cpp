// The rasterisers' own pixel arithmetic gives exactly what the colour unit gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "render/bitmapfuncs32b3d_rasterclip.h"
#include "render/declarationsforbitmap.h"

namespace qm {
namespace {

TEST(LinesPixelMath, RoundEvenIsNearbyInt) {
    const double values[] = {0.5, 1.5, 2.5, -0.5, -1.5, 127.5, 128.5, 254.5, 3.4999999999999996,
                             1e15 + 0.5, -1e15 - 0.5, 0.49999999999999994, 255.0, 0.0};
    for (const double v : values) EXPECT_EQ(raster::RoundEven(v), std::nearbyint(v)) << v;
}

TEST(LinesPixelMath, MixBytesAndColorBytesMatchTheColourUnit) {
    std::mt19937 gen(7);
    std::uniform_int_distribution<std::uint32_t> col;
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_real_distribution<double> wide(-0.5, 1.5);
    for (int i = 0; i < 200000; ++i) {
        const std::uint32_t a = col(gen), b = col(gen);
        // Factors of the kinds the rasterisers use: 16-bit fractions, fog, ties.
        const double ks[] = {unit(gen), (i & 0xFFFF) / 65536.0, 0.5, 1.0 - 10.0 / 30.0};
        for (const double k : ks) ASSERT_EQ(raster::MixBytes(a, b, k), MixIntColors(a, b, k)) << a << " " << b << " " << k;
        const fColor c{wide(gen), wide(gen), wide(gen)};
        ASSERT_EQ(raster::ColorBytes(c.red, c.green, c.blue), FColorToInt(c));
        const fColor exact{(i % 256) / 255.0, ((i / 256) % 256) / 255.0, (i % 511) / 510.0};
        ASSERT_EQ(raster::ColorBytes(exact.red, exact.green, exact.blue), FColorToInt(exact));
    }
    EXPECT_EQ(raster::ColorBytes(NAN, 2.0, -1.0), FColorToInt({NAN, 2.0, -1.0}));
}

TEST(LinesPixelMath, MixBytesFixedMatchesTheColourUnitForEveryFraction) {
    std::mt19937 gen(11);
    std::uniform_int_distribution<std::uint32_t> col;
    const std::uint32_t edges[] = {0x00000000u, 0xFFFFFFFFu, 0x00FF00FFu, 0xFF00FF00u, 0x01010101u, 0xFEFEFEFEu};
    for (std::uint32_t f = 0; f <= 0xFFFFu; ++f) {
        const double k = f / 65536.0;
        for (int i = 0; i < 8; ++i) {
            const std::uint32_t a = i < 6 ? edges[i] : col(gen);
            const std::uint32_t b = i < 6 ? edges[5 - i] : col(gen);
            ASSERT_EQ(raster::MixBytesFixed(a, b, f), MixIntColors(a, b, k)) << a << " " << b << " " << f;
            ASSERT_EQ(raster::MixBytesFixedScalar(a, b, f), raster::MixBytesFixed(a, b, f)) << a << " " << b << " " << f;
        }
    }
}

// Every span length (across the one-store, overlapping-store and long forms) at every
// offset within a 16-byte line fills exactly its elements: nothing before or after.
template <class T>
void CheckFillSpans(T value, T other) {
    std::vector<T> buffer(400);
    for (int offset = 0; offset < 16; ++offset) {
        for (int length = 1; length <= 300; ++length) {
            std::fill(buffer.begin(), buffer.end(), other);
            T* first = buffer.data() + 8 + offset;
            raster::FillSpan(first, first + length - 1, value);
            for (int i = 0; i < static_cast<int>(buffer.size()); ++i) {
                const bool inside = i >= 8 + offset && i < 8 + offset + length;
                ASSERT_EQ(buffer[static_cast<std::size_t>(i)], inside ? value : other)
                    << "offset " << offset << " length " << length << " element " << i;
            }
        }
    }
}

TEST(LinesPixelMath, FillSpanFillsExactlyItsElements) {
    CheckFillSpans<std::uint32_t>(0x12345678u, 0xFFFFFFFFu);
    CheckFillSpans<float>(-1.25f, 3.5f);
    CheckFillSpans<std::int16_t>(std::int16_t{-32768}, std::int16_t{32767});
}

}  // namespace
}  // namespace qm
