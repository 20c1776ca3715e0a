// Shapes registered without painting: triangles, turned ellipses, cylinder outlines.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <utility>

#include "render/bitmapfuncs32b3d.h"
#include "scenebitmap_test_support.h"

namespace qm {
namespace {

using PixelSet = std::set<std::pair<int, int>>;

class SceneShapes : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetSceneState();
        ASSERT_TRUE(PrepareFullBitmap(60, 50, 0xFFFFFFu, false, true, false, false));
    }
    void TearDown() override { test::ResetSceneState(); }

    static PixelSet Recorded() { return test::PixelsWithId(5); }

    // Pixels of the window for which inside(x, y) holds.
    template <class F>
    static PixelSet BruteForce(F inside) {
        PixelSet res;
        for (int y = Scenebegy; y <= Scenelasty; ++y) {
            for (int x = Scenebegx; x <= Scenelastx; ++x) {
                if (inside(static_cast<double>(x), static_cast<double>(y))) res.insert({x, y});
            }
        }
        return res;
    }
};

double Cross(double ax, double ay, double bx, double by, double px, double py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

TEST_F(SceneShapes, TriangleCoversThePixelCentresInside) {
    std::mt19937 gen(42);
    std::uniform_real_distribution<double> coord(-15.0, 70.0);
    for (int round = 0; round < 40; ++round) {
        ClearIdBuffer();
        double v[6];
        for (double& c : v) c = coord(gen);
        TriangleDrawn(v[0], v[1], v[2], v[3], v[4], v[5], 5);
        const PixelSet expected = BruteForce([&](double x, double y) {
            const double d1 = Cross(v[0], v[1], v[2], v[3], x, y);
            const double d2 = Cross(v[2], v[3], v[4], v[5], x, y);
            const double d3 = Cross(v[4], v[5], v[0], v[1], x, y);
            return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
        });
        EXPECT_EQ(Recorded(), expected) << "round " << round;
    }
}

TEST_F(SceneShapes, FlatAndBrokenTrianglesAreHarmless) {
    TriangleDrawn(5.5, 10, 20.5, 10, 30.5, 10, 5);  // zero height on a row
    for (const auto& p : Recorded()) {
        EXPECT_EQ(p.second, 10);
        EXPECT_GE(p.first, 6);
        EXPECT_LE(p.first, 30);
    }
    ClearIdBuffer();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    TriangleDrawn(nan, 1, 2, 3, 4, 5, 5);
    TriangleDrawn(1e300, -1e300, 2, 3, -1e11, -1e11, 5);
    TriangleDrawn(-1e11, -1e11, -1e11, -1e11, -1e11, -1e11, 5);
    SUCCEED();
}

TEST_F(SceneShapes, TurnedEllipseCoversThePixelCentresInside) {
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> centre(0.0, 60.0);
    std::uniform_real_distribution<double> radius(0.3, 25.0);
    std::uniform_real_distribution<double> angle(-3.2, 3.2);
    for (int round = 0; round < 40; ++round) {
        ClearIdBuffer();
        const double x0 = centre(gen), y0 = centre(gen), rx = radius(gen), ry = radius(gen);
        const double a = angle(gen);
        const double s = std::sin(a), c = std::cos(a);
        EllipseDrawn(x0, y0, rx, ry, s, c, 5);
        const PixelSet expected = BruteForce([&](double x, double y) {
            // rx along (c, -s), ry along (s, c).
            const double u = (x - x0) * c - (y - y0) * s;
            const double w = (x - x0) * s + (y - y0) * c;
            return (u / rx) * (u / rx) + (w / ry) * (w / ry) <= 1.0;
        });
        const PixelSet got = Recorded();
        // Centres lying within rounding of the border may go either way.
        for (const auto& p : got) {
            if (expected.count(p)) continue;
            const double u = (p.first - x0) * c - (p.second - y0) * s;
            const double w = (p.first - x0) * s + (p.second - y0) * c;
            EXPECT_NEAR((u / rx) * (u / rx) + (w / ry) * (w / ry), 1.0, 1e-9) << round;
        }
        for (const auto& p : expected) {
            if (got.count(p)) continue;
            const double u = (p.first - x0) * c - (p.second - y0) * s;
            const double w = (p.first - x0) * s + (p.second - y0) * c;
            EXPECT_NEAR((u / rx) * (u / rx) + (w / ry) * (w / ry), 1.0, 1e-9) << round;
        }
    }
}

TEST_F(SceneShapes, DegenerateEllipsesRecordNothing) {
    EllipseDrawn(20, 20, 5e-11, 10, 0, 1, 5);
    EllipseDrawn(20, 20, 10, 0, 0, 1, 5);
    EllipseDrawn(20, 20, 10, 10, 0, 0, 5);  // no direction
    EllipseDrawn(std::nan(""), 20, 10, 10, 0, 1, 5);
    EXPECT_TRUE(Recorded().empty());
}

TEST_F(SceneShapes, CylinderOutline) {
    // Lying along x with flat ends: a rectangle.
    CylinderDrawn(10.3, 20.4, 40.7, 20.4, 5.2, 5.2, 0.0, false, 5);
    PixelSet rect;
    for (int y = 16; y <= 25; ++y) {
        for (int x = 11; x <= 40; ++x) rect.insert({x, y});
    }
    EXPECT_EQ(Recorded(), rect);

    // Made bigger: one pixel longer at each end, one pixel wider on each side.
    ClearIdBuffer();
    CylinderDrawn(10.3, 20.4, 40.7, 20.4, 5.2, 5.2, 0.0, true, 5);
    PixelSet bigger;
    for (int y = 15; y <= 26; ++y) {
        for (int x = 10; x <= 41; ++x) bigger.insert({x, y});
    }
    EXPECT_EQ(Recorded(), bigger);

    // Round ends (kparr 1) reach beyond the axis ends.
    ClearIdBuffer();
    CylinderDrawn(10.3, 20.4, 40.7, 20.4, 5.2, 5.2, 1.0, false, 5);
    const PixelSet round = Recorded();
    EXPECT_TRUE(round.count({6, 20}));
    EXPECT_TRUE(round.count({44, 21}));
    EXPECT_FALSE(round.count({6, 16}));

    // Ends closer than 1e-10: nothing.
    ClearIdBuffer();
    CylinderDrawn(10, 10, 10, 10 + 1e-12, 5, 5, 1, true, 5);
    EXPECT_TRUE(Recorded().empty());
}

}  // namespace
}  // namespace qm
