// Packed and floating colours: conversions, byte-wise operations and arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/random_source.h"
#include "render/declarationsforbitmap.h"

namespace qm {
namespace {

struct FToIntCase {
    fColor col;
    IntColor expected;
};

TEST(ColorsConversion, FColorToIntClampsAndRoundsHalvesToEven) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const FToIntCase cases[] = {
        {{1.2, -0.3, 0.5}, 0xFF0080u},  // 0.5 x 255 = 127.5 -> 128
        {{0.0, 0.0, 0.0}, 0x000000u},
        {{1.0, 1.0, 1.0}, 0xFFFFFFu},
        {{1.0, 0.0, 0.0}, 0xFF0000u},
        {{0.0, 1.0, 0.0}, 0x00FF00u},
        {{0.0, 0.0, 1.0}, 0x0000FFu},
        {{2.0 / 255.0, 0.5 / 255.0, 0.5}, 0x020080u},  // 0.5 -> 0, 127.5 -> 128
        {{nan, 7.0, -7.0}, 0x00FF00u},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FColorToInt(c.col), c.expected) << c.col.red << " " << c.col.green << " " << c.col.blue;
    }
}

TEST(ColorsConversion, FColorToTPutsRedInTheLowByte) {
    EXPECT_EQ(FColorToT({1.2, -0.3, 0.5}), 0x8000FF);
    EXPECT_EQ(FColorToT({0.0, 1.0, 0.0}), 0x00FF00);
}

TEST(ColorsConversion, TColorAndIntColorSwapRedAndBlue) {
    EXPECT_EQ(TColorToInt(clRed), 0xFF0000u);
    EXPECT_EQ(IntToTColor(0xFF0000u), clRed);
    EXPECT_EQ(TColorToInt(clBlue), 0x0000FFu);
    EXPECT_EQ(TColorToInt(0x00123456), 0x00563412u);
    // Bits 24-31 stay.
    EXPECT_EQ(TColorToInt(0x1F345678), 0x1F785634u);
    EXPECT_EQ(static_cast<std::uint32_t>(IntToTColor(0xAB123456u)), 0xAB563412u);
}

TEST(ColorsConversion, SystemColoursAreResolvedOnlyByTColorToInt) {
    // Window text is black; the highlight colour is 0078D7 (red 00, green 78, blue D7).
    EXPECT_EQ(TColorToInt(clWindowText), 0x000000u);
    EXPECT_EQ(TColorToInt(clHighlight), 0x0078D7u);
    // TColorToF reads the raw bytes of the system colour value.
    const fColor f = TColorToF(clHighlight);
    EXPECT_DOUBLE_EQ(f.red, 13.0 / 255.0);
    EXPECT_DOUBLE_EQ(f.green, 0.0);
    EXPECT_DOUBLE_EQ(f.blue, 0.0);
}

TEST(ColorsConversion, FloatingChannelsComeFromTheRightBytes) {
    const fColor fromint = IntColorToF(0x336699u);
    EXPECT_DOUBLE_EQ(fromint.red, 0x33 / 255.0);
    EXPECT_DOUBLE_EQ(fromint.green, 0x66 / 255.0);
    EXPECT_DOUBLE_EQ(fromint.blue, 0x99 / 255.0);
    const fColor fromt = TColorToF(0x336699);
    EXPECT_DOUBLE_EQ(fromt.red, 0x99 / 255.0);
    EXPECT_DOUBLE_EQ(fromt.blue, 0x33 / 255.0);
    // Every byte value survives the trip through fColor.
    for (IntColor b = 0; b < 256; ++b) {
        const IntColor c = (b << 16) | ((255 - b) << 8) | (b / 2);
        EXPECT_EQ(FColorToInt(IntColorToF(c)), c);
        EXPECT_EQ(FColorToT(TColorToF(static_cast<TColor>(c))), static_cast<TColor>(c));
    }
}

TEST(ColorsConversion, SurfaceColourIsItsAmbient) {
    tSurface s = RedSurface();
    EXPECT_EQ(ColorFromSurface(s), FColorToInt({0.7, 0.0, 0.5}));
    EXPECT_EQ(SurfaceToFColor(s), s.ambient);
    EXPECT_EQ(s.GetAveCol(), s.ambient);
}

TEST(ColorsConversion, NormalColorClampsInPlace) {
    fColor c{1.5, -0.2, 0.3};
    NormalColor(c);
    EXPECT_EQ(c, (fColor{1.0, 0.0, 0.3}));
}

TEST(ColorsPacked, GreyKeepsTheTopByte) {
    EXPECT_EQ(SetIntColorGray(0xFF102030u), 0xFF202020u);
    EXPECT_EQ(SetIntColorGray(0x00FFFFFFu), 0x00FFFFFFu);
    EXPECT_EQ(SetIntColorGray(0x00010100u), 0x00000000u);  // 2 div 3 = 0
}

TEST(ColorsPacked, LightenColMovesEachByteBy50) {
    struct Case {
        std::uint32_t in, out;
    };
    const Case cases[] = {
        {0x00CE3264u, 0x009C6496u},  // 206 -> 156, 50 -> 100, 100 -> 150
        {0x00CDCDCDu, 0x00FFFFFFu},  // 205 gains 50
        {0xAB000000u, 0xAB323232u},  // top byte stays
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<std::uint32_t>(LightenCol(static_cast<TColor>(c.in))), c.out);
    }
}

TEST(ColorsPacked, InvertIntColor) {
    EXPECT_EQ(InvertIntColor(0x123456u), 0xED34A9u);
    EXPECT_EQ(InvertIntColor(0xAB123456u), 0xABED34A9u);
    EXPECT_EQ(InvertIntColor(InvertIntColor(0x89ABCDEFu)), 0x89ABCDEFu);
}

TEST(ColorsPacked, MixIntColorsRoundsEachOfFourBytes) {
    EXPECT_EQ(MixIntColors(0x000000FFu, 0x00000000u, 0.5), 0x00000080u);  // 127.5 -> 128
    EXPECT_EQ(MixIntColors(0x00000001u, 0x00000000u, 0.5), 0x00000000u);  // 0.5 -> 0
    EXPECT_EQ(MixIntColors(0xFF102030u, 0x00000000u, 1.0), 0xFF102030u);
    EXPECT_EQ(MixIntColors(0xFF102030u, 0x00000000u, 0.0), 0x00000000u);
    EXPECT_EQ(MixIntColors(0x64646464u, 0xC8C8C8C8u, 0.25), 0xAFAFAFAFu);  // 25 + 150 = 175
    // A factor outside 0..1 stays within each byte.
    EXPECT_EQ(MixIntColors(0x00FF00FFu, 0x00000000u, 2.0), 0x00FF00FFu);
}

TEST(ColorsPacked, MixIntColors05HalvesTheByteSums) {
    EXPECT_EQ(MixIntColors05(0xFF030201u, 0x01010101u), 0x80020101u);
    EXPECT_EQ(MixIntColors05(0xFFFFFFFFu, 0xFFFFFFFFu), 0xFFFFFFFFu);
    for (std::uint32_t a = 0; a < 256; a += 17) {
        for (std::uint32_t b = 0; b < 256; b += 13) {
            EXPECT_EQ(MixIntColors05(a << 8, b << 8), ((a + b) >> 1) << 8);
        }
    }
}

TEST(ColorsPacked, RandomIntColorDrawsBlueGreenRed) {
    SetRandomSeed(77);
    const double r1 = Random();
    const double r2 = Random();
    const double r3 = Random();
    SetRandomSeed(77);
    const IntColor c = RandomIntColor();
    EXPECT_EQ(c & 0xFFu, static_cast<IntColor>(std::floor(r1 * 256)));
    EXPECT_EQ((c >> 8) & 0xFFu, static_cast<IntColor>(std::floor(r2 * 256)));
    EXPECT_EQ((c >> 16) & 0xFFu, static_cast<IntColor>(std::floor(r3 * 256)));
    EXPECT_EQ(c >> 24, 0u);
}

TEST(ColorsArithmetic, SimpleColours) {
    EXPECT_EQ(BlackColor(), (fColor{0, 0, 0}));
    EXPECT_EQ(WhiteColor(), (fColor{1, 1, 1}));
    EXPECT_EQ(GrayColor(0.3), (fColor{0.3, 0.3, 0.3}));
    EXPECT_EQ(GrayColor04(), (fColor{0.4, 0.4, 0.4}));
    EXPECT_EQ(SumColors({0.1, 0.2, 0.3}, {1, 2, 3}), (fColor{1.1, 2.2, 3.3}));
    EXPECT_EQ(MultColor({0.1, 0.2, 0.4}, 2.0), (fColor{0.2, 0.4, 0.8}));
    const fColor m = mixcolors({1, 0, 0.5}, {0, 1, 0.5}, 0.25);
    EXPECT_DOUBLE_EQ(m.red, 0.25);
    EXPECT_DOUBLE_EQ(m.green, 0.75);
    EXPECT_DOUBLE_EQ(m.blue, 0.5);
    EXPECT_DOUBLE_EQ(ColorIntens({0.3, 0.6, 0.9}), 0.6);
}

TEST(ColorsArithmetic, HighColorAndWatchColorAndKoef) {
    EXPECT_EQ(BlackColor().GetHighColor(), WhiteColor());
    const fColor h = fColor{0.2, 0.4, 0.1}.GetHighColor();
    EXPECT_DOUBLE_EQ(h.red, 0.5);
    EXPECT_DOUBLE_EQ(h.green, 1.0);
    EXPECT_DOUBLE_EQ(h.blue, 0.25);

    fColor res{9, 9, 9};
    double k = 0;
    WatchColorAndKoef(BlackColor(), res, k);
    EXPECT_EQ(res, BlackColor());
    EXPECT_DOUBLE_EQ(k, 1e-10);
    WatchColorAndKoef({-1e-12, -2e-12, -3e-12}, res, k);
    EXPECT_DOUBLE_EQ(k, -1e-10);
    WatchColorAndKoef({0.5, 0.25, 0.1}, res, k);
    EXPECT_DOUBLE_EQ(k, 0.5);
    EXPECT_DOUBLE_EQ(res.red, 1.0);
    EXPECT_DOUBLE_EQ(res.green, 0.5);
}

TEST(ColorsArithmetic, InvertColorTakesGreenIntoRed) {
    EXPECT_EQ(InvertColor({1, 0, 0}), (fColor{0, 0, 1}));
    EXPECT_EQ(InvertColor({0.2, 0.7, 0.1}), (fColor{0.7, 0.8, 0.9}));
}

}  // namespace
}  // namespace qm
