// Triangle rasterisation: rows and pixels covered, the depth rule, transparency, fog,
// the colour plane of the smooth form and its update sectors.
#include <gtest/gtest.h>

#include "raster_fixture.h"
#include "render/bitmapfuncs32b3d_triangles.h"

namespace qm::test {
namespace {

class Triangles : public RasterTest {
protected:
    void SetUp() override {
        RasterTest::SetUp();
        Fogging = false;
    }
    static constexpr fColor RedF{1.0, 0.0, 0.0};
    static constexpr fColor GreenF{0.0, 1.0, 0.0};
    static constexpr fColor BlueF{0.0, 0.0, 1.0};
};

TEST_F(Triangles, FlatTriangleCoversThePixelCentresInside) {
    // Corners (2, 2), (12, 2), (2, 12): pixel (x, y) is inside when x >= 2, y >= 2 and
    // x + y <= 14, 66 pixels in all.
    PutCountedFast3dTryangle(2, 2, 5, 12, 2, 5, 2, 12, 5, {0, 0, -1}, 7, RedSurface());
    const auto painted = Painted();
    EXPECT_EQ(painted.size(), 66u);
    for (const auto& [x, y] : painted) {
        EXPECT_TRUE(x >= 2 && y >= 2 && x + y <= 14) << x << "," << y;
        EXPECT_EQ(IdAt(x, y), 7);
        EXPECT_FLOAT_EQ(DepthAt(x, y), 5.0f);
    }
    // One colour for all.
    EXPECT_EQ(Pixel(3, 3), Pixel(10, 3));
}

TEST_F(Triangles, ZeroHeight) {
    PutCountedCool3dTryangle(2, 5, 5, 20, 5, 5, 10, 5, 5, 1, RedF, RedF, RedF, false);
    EXPECT_TRUE(Painted().empty());
    PutCountedFast3dTryangle(2, 5, 5, 20, 5, 5, 10, 5, 5, {0, 0, -1}, 1, RedSurface());
    for (const auto& [x, y] : Painted()) EXPECT_EQ(y, 5);
}

TEST_F(Triangles, NearerWinsAndEqualDepthDoesNotRedraw) {
    PutCountedFast3dTryangle(0, 0, 5, 30, 0, 5, 0, 25, 5, {0, 0, -1}, 1, RedSurface());
    const IntColor red = Pixel(2, 2);
    PutCountedFast3dTryangle(0, 0, 5, 30, 0, 5, 0, 25, 5, {0, 0, -1}, 2, GreenSurface());
    EXPECT_EQ(Pixel(2, 2), red);
    PutCountedFast3dTryangle(0, 0, 4, 30, 0, 4, 0, 25, 4, {0, 0, -1}, 3, GreenSurface());
    EXPECT_NE(Pixel(2, 2), red);
}

TEST_F(Triangles, ATransparentTriangleLeavesTheDepthAlone) {
    tSurface glass = BlueSurface();
    glass.transparent = true;
    PutCountedFast3dTryangle(0, 0, 3, 30, 0, 3, 0, 25, 3, {0, 0, -1}, 1, glass);
    EXPECT_EQ(DepthAt(2, 2), EmptyDepth);
    const IntColor seen = Pixel(2, 2);
    // An opaque triangle behind it, drawn later, is not hidden by it.
    PutCountedFast3dTryangle(0, 0, 6, 30, 0, 6, 0, 25, 6, {0, 0, -1}, 2, RedSurface());
    EXPECT_NE(Pixel(2, 2), seen);
    EXPECT_FLOAT_EQ(DepthAt(2, 2), 6.0f);
}

TEST_F(Triangles, SmoothCornersTakeTheirColoursAndChannelsAreClamped) {
    PutCountedCool3dTryangle(0, 0, 5, 30, 0, 5, 0, 24, 5, 1, RedF, GreenF, BlueF, false);
    EXPECT_NEAR(Red(Pixel(0, 0)), 255, 1);
    EXPECT_NEAR(Green(Pixel(29, 0)), 247, 3);
    EXPECT_NEAR(Blue(Pixel(0, 23)), 244, 3);
    // Half-way along the bottom edge half red, half green.
    EXPECT_NEAR(Red(Pixel(15, 0)), 128, 2);
    EXPECT_NEAR(Green(Pixel(15, 0)), 128, 2);

    Prepare(40, 30, true, true);
    PutCountedCool3dTryangle(0, 0, 5, 30, 0, 5, 0, 24, 5, 1, {3.0, -2.0, 0.5}, {3.0, -2.0, 0.5}, {3.0, -2.0, 0.5},
                             false);
    EXPECT_EQ(Red(Pixel(5, 5)), 255);
    EXPECT_EQ(Green(Pixel(5, 5)), 0);
    EXPECT_NEAR(Blue(Pixel(5, 5)), 128, 1);
}

TEST_F(Triangles, FogBeginsAtItsDepth) {
    Fogging = true;
    FoggingBegZ = 10.0;
    FoggingKoef = 0.5;
    FoggingOrig = 0.1;
    PutCountedCool3dTryangle(0, 0, 5, 30, 0, 5, 0, 24, 5, 1, RedF, RedF, RedF, false);
    EXPECT_EQ(Pixel(2, 2) & 0xFFFFFF, 0xFF0000u);
    Prepare(40, 30, true, true);
    PutCountedCool3dTryangle(0, 0, 15, 30, 0, 15, 0, 24, 15, 1, RedF, RedF, RedF, false);
    // exp(-2.5) of the red, the rest white background.
    EXPECT_EQ(Red(Pixel(2, 2)), 255);
    EXPECT_NEAR(Green(Pixel(2, 2)), 255 * (1 - std::exp(-2.5)), 2);
}

TEST_F(Triangles, UpdateSectorsForSmallSmoothTriangles) {
    PrepareSectors(40, 30);
    usingsectors = true;
    ClearSectors();
    // No pixel centre inside: nothing drawn, nothing recorded.
    PutCountedCool3dTryangle(5.2, 5.2, 5, 5.8, 5.3, 5, 5.5, 5.9, 5, 9, RedF, RedF, RedF, false);
    EXPECT_TRUE(Painted().empty());
    EXPECT_EQ(IdAt(5, 5), 0);
    EXPECT_TRUE(sectors[0][0].curborder.IsEmptyRect());
    // Inside one sector: the sector takes the triangle's integer box.
    PutCountedCool3dTryangle(2, 2, 5, 12, 2, 5, 2, 12, 5, 9, RedF, RedF, RedF, false);
    const TRect& r = sectors[0][0].curborder;
    EXPECT_EQ(r.Left, 2);
    EXPECT_EQ(r.Right, 12);
    EXPECT_EQ(r.Bottom, 2);
    EXPECT_EQ(r.Top, 12);
    EXPECT_TRUE(usingsectors);
    EXPECT_EQ(IdAt(3, 3), 9);
    usingsectors = false;
}

TEST_F(Triangles, CornersThatAreNoNumbersDrawNothing) {
    const double nan = std::nan("");
    PutCountedFast3dTryangle(0, 0, 5, nan, 0, 5, 0, 25, 5, {0, 0, -1}, 1, RedSurface());
    PutCountedCool3dTryangle(0, 0, 5, 30, 1e300, 5, 0, 25, nan, 1, RedF, RedF, RedF, false);
    PutCountedCool3dTryangle(-1e12, -1e12, 5, 1e12, -1e12, 5, 0, 1e12, 5, 1, RedF, RedF, RedF, false);
    EXPECT_EQ(Painted().size(), 40u * 30u);  // the huge one covers the window
}

}  // namespace
}  // namespace qm::test
