// The angle arc overlay: its place between the arms, the short way, dragging its ends and
// its radius, its label, and points behind the camera.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "render/objects3dclasses_u_arc.h"
#include "render/objects3dclasses_u_puting.h"
#include "scene_fixture.h"

namespace qm::test {
namespace {

constexpr double Pi = std::numbers::pi;

class AngleArc : public SceneTest {
protected:
    // Vertex at the picture's centre (31.5, 23.5), arms of 10 pixels along +x and +y.
    void SetUp() override {
        SceneTest::SetUp();
        arc_.fpos1 = {1, 0, 10};
        arc_.fpos2 = {0, 0, 10};
        arc_.fpos3 = {0, 1, 10};
        label_.SetText("90.0");
        arc_.ftext = &label_;
        arc_.WatchPos(true);
        label_.WatchPos(true);
    }
    tputingarc arc_;
    TArcLabel label_{&arc_};
};

TEST_F(AngleArc, ItSpansTheAngleBetweenTheArmsAtSevenTenthsOfTheShorterOne) {
    ASSERT_TRUE(arc_.Visible);
    EXPECT_DOUBLE_EQ(arc_.frmax, 10.0);
    EXPECT_DOUBLE_EQ(arc_.fr, 7.0);
    EXPECT_DOUBLE_EQ(arc_.fa1, 0.0);
    EXPECT_DOUBLE_EQ(arc_.fa2, Pi / 2);
    EXPECT_EQ(arc_.FEdge1, (TPoint{38, 24}));  // Round(38.5), Round(23.5)
    EXPECT_EQ(arc_.FEdge2, (TPoint{32, 30}));
    EXPECT_EQ(arc_.frect.Left, 24);
    EXPECT_EQ(arc_.frect.Top, 30);
    EXPECT_EQ(arc_.frect.Right, 38);
    EXPECT_EQ(arc_.frect.Bottom, 16);
    // The label on the middle of the arc.
    EXPECT_EQ(arc_.textcent, (TPoint{36, 28}));
    EXPECT_TRUE(label_.Visible);
    EXPECT_EQ(label_.fpos.x, 36 - label_.fwidth / 2);
    // Drawn on the bitmap: pixels on the arc's quarter only.
    arc_.Put();
    int inside = 0, outside = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            if (Pixel(x, y) == Back) continue;
            (x >= 30 && y >= 22 ? inside : outside)++;
        }
    EXPECT_GT(inside, 8);
    EXPECT_EQ(outside, 0);
}

TEST_F(AngleArc, AnAngleBeyondHalfATurnIsDrawnTheShortWay) {
    arc_.fpos3 = {-1, -0.1, 10};
    arc_.WatchPos(true);
    const double a3 = std::atan2(-0.1, -1.0);
    EXPECT_NEAR(arc_.fa2, a3, 1e-12);
    int start = 0, span = 0;
    ASSERT_TRUE(ArcAngles16(arc_.frect.Left, arc_.frect.Top, arc_.frect.Right, arc_.frect.Bottom, arc_.fpoint1,
                            arc_.fpoint2, start, span));
    EXPECT_NEAR(span / 16.0, std::fabs(a3) * 180.0 / Pi, 1.5);  // 174.3 degrees, not 185.7
}

TEST_F(AngleArc, DraggingAnEndPastItsArmExtendsTheArc) {
    ASSERT_TRUE(arc_.TryToSelect(38, 24));
    ASSERT_TRUE(arc_.fedgeselected);
    ASSERT_TRUE(arc_.fedge1sel);
    // The mouse 20 degrees below the first arm.
    const double m = -20.0 * Pi / 180.0;
    arc_.AddToPos(static_cast<int>(std::nearbyint(31.5 + 7 * std::cos(m))),
                  static_cast<int>(std::nearbyint(23.5 + 7 * std::sin(m))), 0, 0);
    EXPECT_LT(arc_.fa1k, 0.0);
    EXPECT_NEAR(arc_.fa1k, -20.0 / 90.0, 0.05);
    EXPECT_DOUBLE_EQ(arc_.fa2k, 1.0);
    // The second end follows the mouse too.
    ASSERT_TRUE(arc_.TryToSelect(arc_.FEdge2.x, arc_.FEdge2.y));
    ASSERT_FALSE(arc_.fedge1sel);
    arc_.AddToPos(25, 30, 0, 0);  // 135 degrees
    EXPECT_NEAR(arc_.fa2k, 1.5, 0.05);
}

TEST_F(AngleArc, DraggingTheMiddleSetsTheRadiusAndMovesTheLabel) {
    // A point of the arc's body at 45 degrees.
    ASSERT_TRUE(arc_.TryToSelect(36, 28));
    ASSERT_FALSE(arc_.fedgeselected);
    // Not the vertex, not off the band, not outside the angle.
    EXPECT_FALSE(arc_.TryToSelect(31, 23));
    EXPECT_FALSE(arc_.TryToSelect(40, 32));
    EXPECT_FALSE(arc_.TryToSelect(27, 19));
    ASSERT_TRUE(arc_.TryToSelect(36, 28));
    const TPoint before = label_.fpos;
    arc_.AddToPos(46, 38, 10, 10);
    EXPECT_NEAR(arc_.fk, std::hypot(46 - 31.5, 38 - 23.5) / 10.0, 1e-12);
    EXPECT_GT(arc_.fk, 1.0);
    EXPECT_GT(label_.fpos.x, before.x);
    EXPECT_GT(label_.fpos.y, before.y);
}

TEST_F(AngleArc, ASmallArcPutsItsLabelOnTheVertex) {
    arc_.fk = 0.15;  // 1.5 pixels
    arc_.WatchPos(true);
    EXPECT_EQ(arc_.textcent, (TPoint{32, 24}));
}

TEST_F(AngleArc, PointsBehindTheCamera) {
    arc_.fpos1 = {1, 0, 0.5};
    arc_.fpos2 = {0, 0, 0.5};
    arc_.fpos3 = {0, 1, 0.5};
    arc_.WatchPos(true);
    EXPECT_FALSE(arc_.Visible);
    arc_.Put();
    EXPECT_EQ(CountNot(Back), 0);
    // One point on the camera plane: the arc stays and its drawing must not fail.
    arc_.fpos2 = {0, 0, 0.0};
    arc_.fpos1 = {1, 0, 10};
    arc_.WatchPos(true);
    EXPECT_TRUE(arc_.Visible);
    arc_.Put();
    label_.WatchPos(true);
    label_.Put();
    // A shorter arm of no length keeps the radius when the middle is dragged.
    arc_.fpos1 = arc_.fpos2 = arc_.fpos3 = {0, 0, 10};
    arc_.WatchPos(true);
    const double fk = arc_.fk;
    arc_.fedgeselected = false;
    arc_.AddToPos(40, 30, 1, 1);
    EXPECT_EQ(arc_.fk, fk);
}

}  // namespace
}  // namespace qm::test
