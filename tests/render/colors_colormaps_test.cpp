// The five-colour maps: definition, lookup, smoothing modes and the colour bar.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <array>
#include <cmath>

#include "render/declarationsforbitmap.h"

namespace qm {
namespace {

constexpr fColor kRed{1, 0, 0};
constexpr fColor kMagenta{1, 0, 1};
constexpr fColor kYellow{1, 1, 0};
constexpr fColor kCyan{0, 1, 1};
constexpr fColor kGreen{0, 1, 0};

void ExpectColorNear(const fColor& a, const fColor& b) {
    EXPECT_NEAR(a.red, b.red, 1e-12);
    EXPECT_NEAR(a.green, b.green, 1e-12);
    EXPECT_NEAR(a.blue, b.blue, 1e-12);
}

TEST(ColorMaps, StandardMapHoldsItsFiveColours) {
    TColorMapRec m;
    m.SetStandMap();
    const std::array<IntColor, 5> ints = {0xFF0000u, 0xFF00FFu, 0xFFFF00u, 0x00FFFFu, 0x00FF00u};
    EXPECT_EQ(m.rangeintcolors, ints);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(m.rangecolors[i], IntColorToF(ints[i]));
    EXPECT_EQ(StandColorMapRec, m);
}

TEST(ColorMaps, StandardMapLookup) {
    TColorMapRec m;
    m.SetStandMap();
    struct Case {
        double val;
        fColor expected;
    };
    const Case cases[] = {
        {0.0, kRed},     {0.25, kMagenta}, {0.5, kYellow},          {0.75, kCyan},
        {1.0, kGreen},   {-3.0, kRed},     {7.0, kGreen},           {0.125, {1, 0, 0.5}},
        {0.375, {1, 0.5, 0.5}}, {0.875, {0, 1, 0.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.val);
        ExpectColorNear(m.GetFColorFromRange(c.val), c.expected);
    }
    // The exact interval ends are exact colours.
    EXPECT_EQ(m.GetFColorFromRange(0.25), kMagenta);
    EXPECT_EQ(m.GetFColorFromRange(0.5), kYellow);
    ExpectColorNear(ColorFromPreDefinedRange(0.5), kYellow);
}

TEST(ColorMaps, DefiningTheHeldColoursChangesNothing) {
    TColorMapRec m;
    m.SetStandMap();
    const std::array<TColor, 5> same = {0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFF00, 0x00FF00};
    EXPECT_FALSE(m.DefineColorsRangeByTColors(same));
    const std::array<TColor, 5> other = {0x000000, 0x111111, 0x222222, 0x333333, 0x0000FF};
    EXPECT_TRUE(m.DefineColorsRangeByTColors(other));
    EXPECT_EQ(m.rangeintcolors[4], 0xFF0000u);
    EXPECT_EQ(m.rangecolors[4], kRed);
    // Not five colours: refused.
    const std::array<TColor, 3> three = {1, 2, 3};
    EXPECT_FALSE(m.DefineColorsRangeByTColors(three));
    EXPECT_EQ(m.rangeintcolors[4], 0xFF0000u);
}

TEST(ColorMaps, DefiningBySurfacesUsesTheAmbientColours) {
    TColorMapRec m;
    const std::array<tSurface, 5> surfs = {RedSurface(), BlueSurface(), GreenSurface(), GraySurface(),
                                           BlackSurface()};
    EXPECT_TRUE(m.DefineColorsRangesBySurfaces(surfs));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(m.rangeintcolors[i], ColorFromSurface(surfs[i]));
    EXPECT_FALSE(m.DefineColorsRangesBySurfaces(surfs));
}

TEST(ColorMaps, ExtendedMapDefinitionSwitchesToFullSmoothingOnlyOnChange) {
    TExtendedColorMapRec m;
    m.SetStandMap();
    EXPECT_EQ(m.rangeintcolors[0], 0xFFC850u);
    EXPECT_EQ(m.FSmothingType, TColorIntervalsSmoothingType::cistFullSmoothing);
    m.FSmothingType = TColorIntervalsSmoothingType::cist5Subintervals;
    const std::array<TColor, 5> same = {0x50C8FF, 0xA0E6E6, 0x64C864, 0xDCC800, 0xFA6400};
    EXPECT_FALSE(m.DefineColorsRangeByTColors(same));
    EXPECT_EQ(m.FSmothingType, TColorIntervalsSmoothingType::cist5Subintervals);
    const std::array<tSurface, 5> surfs = {RedSurface(), BlueSurface(), GreenSurface(), GraySurface(),
                                           BlackSurface()};
    EXPECT_TRUE(m.DefineColorsRangesBySurfaces(surfs));
    EXPECT_EQ(m.FSmothingType, TColorIntervalsSmoothingType::cistFullSmoothing);
}

TExtendedColorMapRec PrimaryMap(TColorIntervalsSmoothingType type, bool cycles) {
    TExtendedColorMapRec m;
    const std::array<TColor, 5> cols = {0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFF00, 0x00FF00};
    m.DefineColorsRangeByTColors(cols);
    m.FSmothingType = type;
    m.FWithCycles = cycles;
    return m;
}

TEST(ColorMaps, ExtendedMapWithoutSmoothingHasFiveBands) {
    const auto m = PrimaryMap(TColorIntervalsSmoothingType::cistNoSmoothing, false);
    struct Case {
        double val;
        int band;
    };
    const Case cases[] = {{0.0, 0}, {0.19, 0}, {0.2, 0}, {0.2001, 1}, {0.5, 2},
                          {0.79, 3}, {0.81, 4}, {1.0, 4}, {1.7, 4}, {-0.5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.val);
        EXPECT_EQ(m.GetFColorFromRange(c.val), m.rangecolors[c.band]);
    }
}

TEST(ColorMaps, ExtendedMapWithCyclesWrapsAround) {
    const auto cyc = PrimaryMap(TColorIntervalsSmoothingType::cistFullSmoothing, true);
    const auto flat = PrimaryMap(TColorIntervalsSmoothingType::cistFullSmoothing, false);
    ExpectColorNear(cyc.GetFColorFromRange(1.25), flat.GetFColorFromRange(0.25));
    ExpectColorNear(cyc.GetFColorFromRange(-0.25), flat.GetFColorFromRange(0.75));
    ExpectColorNear(cyc.GetFColorFromRange(3.6), flat.GetFColorFromRange(0.6));
    // Without cycles the value is clamped.
    ExpectColorNear(flat.GetFColorFromRange(1.25), kGreen);
    // Not a number: no crash, a colour of the map.
    const double nan = std::nan("");
    ExpectColorNear(cyc.GetFColorFromRange(nan), kRed);
}

TEST(ColorMaps, ExtendedMapSubintervalsStepTheBlend) {
    const auto m = PrimaryMap(TColorIntervalsSmoothingType::cist5Subintervals, false);
    // In the first interval (red to magenta) blue runs through 0.1, 0.3, 0.5, 0.7, 0.9.
    struct Case {
        double val;
        double blue;
    };
    const Case cases[] = {{0.0, 0.1},  {0.04, 0.1}, {0.06, 0.3}, {0.125, 0.5},
                          {0.2, 0.7},  {0.25, 0.9}, {0.26, 0.9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.val);
        EXPECT_NEAR(m.GetFColorFromRange(c.val).blue, c.blue, 1e-12);
    }
    // 0.26 lies in the second interval (magenta to yellow): green 0.1.
    EXPECT_NEAR(m.GetFColorFromRange(0.26).green, 0.1, 1e-12);
    EXPECT_EQ(m.GetColorFromRange(0.125), FColorToInt(m.GetFColorFromRange(0.125)));
}

TEST(ColorMaps, ExtendedMapFullSmoothingBlendsLinearly) {
    const auto m = PrimaryMap(TColorIntervalsSmoothingType::cistFullSmoothing, false);
    ExpectColorNear(m.GetFColorFromRange(0.125), {1, 0, 0.5});
    ExpectColorNear(m.GetFColorFromRange(0.5), kYellow);
    ExpectColorNear(m.GetFColorFromRange(0.625), {0.5, 1, 0.5});
}

TEST(ColorMaps, DrawMapOnCanvasPaintsOneColumnPerValue) {
    const auto m = PrimaryMap(TColorIntervalsSmoothingType::cistNoSmoothing, false);
    QImage image(5, 4, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter p(&image);
        m.DrawMapOnCanvas(p, 5, 4);
    }
    const std::array<QRgb, 5> expected = {qRgb(255, 0, 0), qRgb(255, 0, 255), qRgb(255, 255, 0),
                                          qRgb(0, 255, 255), qRgb(0, 255, 0)};
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 3; ++y) EXPECT_EQ(image.pixel(x, y), expected[x]) << x << "," << y;
    }
}

}  // namespace
}  // namespace qm
