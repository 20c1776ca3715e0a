// Sphere maps: the pre-shaded 100 x 100 sphere pictures.
#include <gtest/gtest.h>

#include <cmath>

#include "raster_fixture.h"
#include "render/bitmapfuncs32b3d_lights.h"

namespace qm {
namespace {

using test::RasterTest;

class LightsSphereMap : public RasterTest {};

constexpr IntColor Sentinel = 0x00123456;

// The lighting formula for map pixel (x, y) of a sphere of radius 50.55 and depth
// radius 10 centred on (49.5, 49.5).
IntColor Expected(const tSurface& surf, int x, int y) {
    const double vr = 50.55, zr = 10.0;
    const double dx = x - 49.5, dy = y - 49.5;
    const double rest = vr * vr - dy * dy - dx * dx;
    const double zz = rest > 0 ? std::sqrt(rest * zr * zr / (vr * vr)) : 0.0;
    return FColorToInt(FindColor(surf, {dx / vr, dy / vr, -zz / zr}));
}

TSphereMap FilledMap() {
    TSphereMap map;
    for (auto& row : map) row.fill(Sentinel);
    return map;
}

TEST_F(LightsSphereMap, MatchesTheLightingFormula) {
    tSurface surf = RedSurface();
    surf.transparent = true;  // the map is drawn opaque all the same
    TSphereMap map = FilledMap();
    GetSphereMap(surf, nullptr, map);
    surf.transparent = false;
    const int pts[][2] = {{50, 50}, {49, 49}, {0, 49}, {99, 50}, {50, 0}, {50, 99},
                          {20, 80}, {85, 30}, {70, 70}, {10, 30}};
    for (const auto& p : pts)
        EXPECT_EQ(map[p[1]][p[0]], Expected(surf, p[0], p[1])) << p[0] << "," << p[1];
    // The corners lie beyond the sphere and keep what they had.
    EXPECT_EQ(map[0][0], Sentinel);
    EXPECT_EQ(map[99][99], Sentinel);
    EXPECT_EQ(map[0][99], Sentinel);
    // The scene is back: window, rows and switches.
    EXPECT_EQ(Scenelastx, 39);
    EXPECT_EQ(Scenelasty, 29);
    EXPECT_TRUE(zBuffering);
    EXPECT_DOUBLE_EQ(kamzx, 100.0);
    EXPECT_EQ(Rows[0][0], Back);
}

TEST_F(LightsSphereMap, TheLitSideFacesTheLight) {
    TSphereMap map = FilledMap();
    GetSphereMap(GraySurface(), nullptr, map);
    // The default light comes from the upper right: that quarter is brighter.
    EXPECT_GT(Red(map[80][80]), Red(map[20][20]));
    EXPECT_GT(Red(map[80][80]), Red(map[80][20]));
}

TEST_F(LightsSphereMap, InShadowMapHasOnlyTheAmbientAndSecondLight) {
    const tSurface surf = GreenSurface();
    AlwaysInShadow = true;
    TSphereMap dark = FilledMap();
    GetSphereMap(surf, nullptr, dark);
    SecondLightCounting = false;
    TSphereMap ambient = FilledMap();
    GetSphereMap(surf, nullptr, ambient);
    const IntColor flat = FColorToInt(CountColor(surf, 0.0, 1.0));
    for (int y = 5; y < 95; y += 7)
        for (int x = 5; x < 95; x += 7) {
            const double dx = x - 49.5, dy = y - 49.5;
            if (dx * dx + dy * dy > 50.0 * 50.0) continue;
            EXPECT_EQ(ambient[y][x], flat) << x << "," << y;
        }
    AlwaysInShadow = false;
    SecondLightCounting = true;
    TSphereMap lit = FilledMap();
    GetSphereMap(surf, nullptr, lit);
    EXPECT_GT(Green(lit[80][80]), Green(dark[80][80]));
}

TEST_F(LightsSphereMap, ShadowsAndBuffersStayOutOfTheMap) {
    ShadowBuffering = true;
    AllocShadows();
    for (auto& row : *Shadows) row.fill(-32768);  // everything would be in shadow
    TSphereMap map = FilledMap();
    GetSphereMap(RedSurface(), nullptr, map);
    EXPECT_EQ(map[50][50], Expected(RedSurface(), 50, 50));
    EXPECT_TRUE(ShadowBuffering);
    // Nothing reached the scene's buffers.
    EXPECT_EQ(DepthAt(0, 0), EmptyDepth);
    EXPECT_EQ(IdAt(0, 0), 0);
}

}  // namespace
}  // namespace qm
