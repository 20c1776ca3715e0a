// The exact tests whether a figure would draw anything through the depth buffer, and
// the figures that skip their pixel work on them: a hidden figure must paint, store
// and record nothing it would not have, and a figure with one reachable pixel must
// still draw it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "raster_fixture.h"
#include "render/bitmapfuncs32b3d_cylinders.h"
#include "render/bitmapfuncs32b3d_spheres.h"
#include "render/zbuffer_u_hidden.h"

namespace qm {
namespace {

using test::RasterTest;

class HiddenTest : public RasterTest {
protected:
    void SetUp() override {
        RasterTest::SetUp();
        ASSERT_TRUE(PrepareFullBitmap(60, 50, Back, true, true, true, false));
        ClearSceneBitmap();
        ClearDepthBuffer();
        ClearIdBuffer();
        Fogging = false;
        for (auto& row : map)
            for (IntColor& c : row) c = 0x00336699;
    }

    static void FillDepth(float d) {
        for (int y = Scenebegy; y <= Scenelasty; ++y)
            for (int x = Scenebegx; x <= Scenelastx; ++x) Depth[y][x] = d;
    }

    static float Up(float f) { return std::nextafter(f, std::numeric_limits<float>::infinity()); }
    static float Down(float f) { return std::nextafter(f, -std::numeric_limits<float>::infinity()); }

    TSphereMap map;
};

TEST_F(HiddenTest, ADepthCountsAsNearerExactlyWhenItIsSmallerThanTheBound) {
    const double between = 5.0 + 1e-9;  // between 5.0f and the next float
    const double justbelow = 5.0 - 1e-9;  // rounds up to 5.0f
    struct TCase {
        double zmin;
        float stored;
        bool below;
    };
    const TCase cases[] = {
        {5.0, 5.0f, false},           {5.0, Down(5.0f), true},      {between, 5.0f, true},
        {between, Up(5.0f), false},   {justbelow, 5.0f, false},     {justbelow, Down(5.0f), true},
        {-between, -5.0f, false},     {-between, Down(-5.0f), true}, {0.0, 0.0f, false},
        {1e-60, 0.0f, true},          {1e-60, Up(0.0f), false},     {1e300, 3e38f, true},
    };
    for (const TCase& c : cases) {
        Depth[10][20] = c.stored;
        EXPECT_EQ(TDepthsBelow(c.zmin).Row(10, 20, 20), c.below) << c.zmin << " against " << c.stored;
    }
}

TEST_F(HiddenTest, NoNumberIsNeverNearer) {
    FillDepth(1.0f);
    EXPECT_TRUE(TDepthsBelow(2.0).Row(10, 0, 59));
    Depth[10][37] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(TDepthsBelow(2.0).Row(10, 0, 59));
    EXPECT_FALSE(TDepthsBelow(std::numeric_limits<double>::quiet_NaN()).Row(11, 0, 59));
}

TEST_F(HiddenTest, RowsAreCutToTheSceneWindow) {
    FillDepth(1.0f);
    Depth[10][0] = 9.0f;
    EXPECT_TRUE(TDepthsBelow(2.0).Row(-3, 0, 59));
    EXPECT_TRUE(TDepthsBelow(2.0).Row(50, 0, 59));
    EXPECT_TRUE(TDepthsBelow(2.0).Row(10, 1, 1000));
    EXPECT_FALSE(TDepthsBelow(2.0).Row(10, -1000, 5));
}

TEST_F(HiddenTest, NearestDepthLiesBelowTheFigure) {
    for (const double z : {1.5, 62.0, 1e6})
        for (const double zr : {0.0, 0.1, -0.35, 20.0}) {
            const double n = NearestDepth(z, zr);
            EXPECT_LT(n, z - std::fabs(zr)) << z << " " << zr;
            EXPECT_GT(n, z - std::fabs(zr) - 1e-3 * (1.0 + z)) << z << " " << zr;
        }
}

TEST_F(HiddenTest, ACapsuleReachesEveryPixelWithinItsReach) {
    FillDepth(1.0f);
    EXPECT_TRUE(CapsuleHidden(10.0, 10.0, 40.0, 30.0, 2.0, 5.0));
    // A farther pixel 2 pixels beside the segment (across it) is within reach.
    const double len = std::hypot(30.0, 20.0);
    const int x = static_cast<int>(std::lround(25.0 - 2.0 * 20.0 / len));
    const int y = static_cast<int>(std::lround(20.0 + 2.0 * 30.0 / len));
    Depth[y][x] = 9.0f;
    EXPECT_FALSE(CapsuleHidden(10.0, 10.0, 40.0, 30.0, 2.0, 5.0));
    // Far beyond the reach it does not count.
    Depth[y][x] = 1.0f;
    Depth[45][5] = 9.0f;
    EXPECT_TRUE(CapsuleHidden(10.0, 10.0, 40.0, 30.0, 2.0, 5.0));
}

TEST_F(HiddenTest, AStampedSphereBehindEverythingPaintsAndRecordsNothing) {
    FillDepth(3.0f);
    PutSphereMap(30.0, 25.0, 10.0, 8.0, 1.0, 7, map, map, false);
    EXPECT_TRUE(Painted().empty());
    EXPECT_EQ(numberofdrawnhorlines, 0);
    EXPECT_EQ(IdAt(30, 25), 0);
    EXPECT_EQ(DepthAt(30, 25), 3.0f);
}

TEST_F(HiddenTest, AStampedSphereDrawsItsOneVisiblePixel) {
    // Rim pixels test the centre's depth, filled pixels their own: one of each.
    for (const int x : {30, 38}) {
        FillDepth(3.0f);
        ClearSceneBitmap();
        numberofdrawnhorlines = 0;
        Depth[25][x] = EmptyDepth;
        PutSphereMap(30.0, 25.0, 10.0, 8.0, 1.0, 7, map, map, false);
        const auto painted = Painted();
        ASSERT_EQ(painted.size(), 1u) << x;
        EXPECT_EQ(painted.begin()->first, x);
        EXPECT_EQ(numberofdrawnhorlines, 1);
        EXPECT_EQ(IdAt(x, 25), 7);
    }
}

TEST_F(HiddenTest, AHiddenFastCylinderStillRecordsItsOutline) {
    FillDepth(3.0f);
    const tSurface grey = SurfaceFromColor(0x808080, true);
    PutCountedFast3dCylinder(10.0, 10.0, 45.0, 35.0, 3.0, 3.0, 0.2, 10.0, 12.0, 0.5, 9, grey, grey, 0.5, 0.1,
                             false);
    EXPECT_TRUE(Painted().empty());
    EXPECT_GT(numberofdrawnhorlines, 0);
    EXPECT_EQ(IdAt(28, 22), 9);

    // With one far pixel on its axis, that pixel is drawn.
    ClearIdBuffer();
    numberofdrawnhorlines = 0;
    Depth[22][28] = EmptyDepth;
    PutCountedFast3dCylinder(10.0, 10.0, 45.0, 35.0, 3.0, 3.0, 0.2, 10.0, 12.0, 0.5, 9, grey, grey, 0.5, 0.1,
                             false);
    EXPECT_EQ(Painted().count({28, 22}), 1u);
    EXPECT_LT(DepthAt(28, 22), EmptyDepth);
}

}  // namespace
}  // namespace qm
