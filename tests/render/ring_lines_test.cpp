// Ring lines on spheres: circles near the centre of the unit sphere, projected, and the
// zones of a pixel row that lie on their bands.
#include <gtest/gtest.h>

#include <cmath>

#include "raster_fixture.h"
#include "render/bitmapfuncs32b3d_spheres.h"
#include "render/drawmol.h"
#include "render/myellipses.h"

namespace qm::test {
namespace {

TCutEllipsesArray StandardPair(const TVect& pos, const TRotMatrix& rotation) {
    TCutEllipsesArray set;
    set.AddStandartEllipse(pos);
    set.AddStandartEllipse(MultVect(pos, -1.0));
    set.ComputeKoeffics(rotation);
    return set;
}

TEST(RingLines, TheFixedTiltOfTheStandardRings) {
    const TRotMatrix& m = smallrotation;
    EXPECT_NEAR(m.ax, 0.955336, 1e-6);
    EXPECT_NEAR(m.bx, 0.0, 1e-6);
    EXPECT_NEAR(m.cx, 0.295520, 1e-6);
    EXPECT_NEAR(m.ay, -0.141680, 1e-6);
    EXPECT_NEAR(m.by, 0.877583, 1e-6);
    EXPECT_NEAR(m.cy, 0.458013, 1e-6);
    EXPECT_NEAR(m.az, -0.259343, 1e-6);
    EXPECT_NEAR(m.bz, -0.479426, 1e-6);
    EXPECT_NEAR(m.cz, 0.838387, 1e-6);
    EXPECT_EQ(EllArr1.Count(), 2);
    EXPECT_EQ(EllArr2.Count(), 2);
    EXPECT_EQ(EllArr3.Count(), 0);
}

TEST(RingLines, WithoutRotationThePairAtXIsAVerticalBand) {
    const TCutEllipsesArray set = StandardPair({0.04, 0.0, 0.0}, BlankMatrix());
    // The circle's normal lies in the view plane: a very flat ellipse.
    EXPECT_NEAR(set.Counted(0).k2, std::pow(0.9992 * 1e-10, 2), 1e-22);
    for (const double y : {-0.99, -0.5, 0.0, 0.3, 0.999}) {
        TCutEllipsesArray row = set;
        row.PrepareLine(y);
        ASSERT_EQ(row.Zones().size(), 1u) << y;
        EXPECT_NEAR(row.Zones()[0].beg, -0.04, 1e-6) << y;
        EXPECT_NEAR(row.Zones()[0].last, 0.04, 1e-6) << y;
        EXPECT_TRUE(row.WatchPoint(0.0));
        EXPECT_TRUE(row.WatchPoint(0.039));
        EXPECT_FALSE(row.WatchPoint(0.041));
        EXPECT_FALSE(row.WatchPoint(-0.5));
    }
}

TEST(RingLines, ARowPastTheVisibleChordsMarksNothing) {
    // Above the circles (dy > 0, the normals not pointing down): only the crossing
    // (-1e50, false), which leaves the empty zone (-1e50, -1e50).
    TCutEllipsesArray set = StandardPair({0.04, 0.0, 0.0}, BlankMatrix());
    set.PrepareLine(0.9995);
    ASSERT_EQ(set.Zones().size(), 1u);
    EXPECT_EQ(set.Zones()[0].beg, -1e50);
    EXPECT_EQ(set.Zones()[0].last, -1e50);
    for (const double x : {-0.5, 0.0, 0.5}) EXPECT_FALSE(set.WatchPoint(x));
}

TEST(RingLines, AnEmptySetMarksNoPoint) {
    TCutEllipsesArray empty;
    empty.PrepareLine(0.0);
    ASSERT_EQ(empty.Zones().size(), 1u);
    EXPECT_EQ(empty.Zones()[0].beg, -1e50);
    EXPECT_EQ(empty.Zones()[0].last, 1e50);
    EXPECT_FALSE(empty.WatchPoint(0.0));
    EllArr3.PrepareLine(0.0);
    EXPECT_FALSE(EllArr3.WatchPoint(0.0));
}

TEST(RingLines, StorageGrowsAndAssignCopiesTheProjections) {
    TCutEllipsesArray set;
    for (int i = 0; i < 101; ++i) set.AddStandartEllipse({0.001 * i, 0.0, 0.0});
    EXPECT_EQ(set.Count(), 101);
    EXPECT_EQ(set.Capacity(), 200);
    set.ComputeKoeffics(smallrotation);
    TCutEllipsesArray copy;
    copy.Assign(set);
    EXPECT_EQ(copy.Count(), 101);
    EXPECT_EQ(copy.Counted(50).x0, set.Counted(50).x0);
    set.Clear();
    EXPECT_EQ(set.Capacity(), 0);
}

class RingLinesOnSpheres : public RasterTest {};

TEST_F(RingLinesOnSpheres, SpheresShowTwoBlackBandsWhileTheSwitchIsOn) {
    Prepare(80, 80, true, true);
    const tSurface white = SurfaceFromColor(0xFFFFFF, true);
    const auto blacks = [] {
        int n = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x) n += (Rows[y][x] & 0xFFFFFF) == 0 ? 1 : 0;
        return n;
    };
    drawellipses = false;
    PutCountedCool3dSphere(40, 40, 10, 35, 1, 1, white, false);
    EXPECT_EQ(blacks(), 0);
    Prepare(80, 80, true, true);
    drawellipses = true;
    PutCountedCool3dSphere(40, 40, 10, 35, 1, 1, white, false);
    drawellipses = false;
    // Two bands of width 0.08 radii along great circles: about 2 x 0.08 x 35 x 70 pixels.
    EXPECT_GT(blacks(), 200);
    EXPECT_LT(blacks(), 600);
}

}  // namespace
}  // namespace qm::test
