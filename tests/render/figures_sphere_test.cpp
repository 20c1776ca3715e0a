// Sphere figures: projection and visibility, the sort key, picking, the choice between
// stamped and shaded drawing, the shadow disc and STL export.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scene_fixture.h"

namespace qm::test {
namespace {

constexpr IntColor MapColour = 0x00123456;

// A sphere map of one colour: a stamped sphere is recognised by it.
std::unique_ptr<TSphereMap> PlainMap(IntColor col) {
    auto map = std::make_unique<TSphereMap>();
    for (auto& row : *map) row.fill(col);
    return map;
}

class FiguresSphere : public SceneTest {};

TEST_F(FiguresSphere, ProjectsCentreRadiusRectangleAndDepthRange) {
    // 64 x 48 picture: centre (31.5, 23.5), kamzx = kamzy = 100.
    TSphere s;
    s.scx = 0.5;
    s.scy = -0.25;
    s.scz = 10.0;
    s.scrad = 1.0;
    ShownBorders = TShownBorders{};
    s.RecountCoords();
    ASSERT_TRUE(s.CoordsCounted);
    EXPECT_TRUE(s.Visible);
    EXPECT_DOUBLE_EQ(s._vx, 31.5 + 5.0);
    EXPECT_DOUBLE_EQ(s._vy, 23.5 - 2.5);
    EXPECT_DOUBLE_EQ(s._vr, 10.0);
    // Left = Trunc(26.5) + 1, Top = Trunc(31), Right = Trunc(46.5), Bottom = Trunc(11) + 1.
    EXPECT_EQ(s.OrigBorderRect, (TRect{27, 31, 46, 12}));
    EXPECT_DOUBLE_EQ(s.borderbegz, 9.0);
    EXPECT_DOUBLE_EQ(s.borderlastz, 11.0);
    EXPECT_DOUBLE_EQ(ShownBorders.begz, 9.0);
    EXPECT_DOUBLE_EQ(ShownBorders.lastz, 11.0);
}

TEST_F(FiguresSphere, CameraMotionIsApplied) {
    Kamera.pos = {1.0, 0.0, -5.0};
    TSphere s;
    s.scx = 1.0;
    s.scz = 5.0;
    s.scrad = 0.5;
    s.RecountCoords();
    EXPECT_DOUBLE_EQ(s._x, 0.0);
    EXPECT_DOUBLE_EQ(s._z, 10.0);
    EXPECT_DOUBLE_EQ(s._vx, xsred);
}

struct DepthCase {
    double z;
    double rad;
    bool counted;
};

class FiguresSphereDepth : public FiguresSphere, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(FiguresSphereDepth, NearestPointMustLieBeyondDepthOne) {
    const DepthCase c = GetParam();
    TSphere s;
    s.scz = c.z;
    s.scrad = c.rad;
    s.Visible = true;
    ShownBorders = TShownBorders{};
    s.RecountCoords();
    EXPECT_EQ(s.CoordsCounted, c.counted);
    EXPECT_EQ(s.Visible, c.counted);
    // A figure that is not projected leaves the depth range alone.
    if (!c.counted) {
        EXPECT_EQ(ShownBorders.begz, 1e50);
    }
    // The camera-space centre is kept even when the sphere is not projected.
    EXPECT_DOUBLE_EQ(s._z, c.z);
}

INSTANTIATE_TEST_SUITE_P(Depths, FiguresSphereDepth,
                         ::testing::Values(DepthCase{2.0, 1.5, false},     // centre in front, surface not
                                           DepthCase{2.5, 1.5, false},     // nearest point exactly at 1
                                           DepthCase{2.5001, 1.5, true},   // just beyond
                                           DepthCase{-3.0, 0.5, false},    // behind the camera
                                           DepthCase{1.0, 0.0, false},     // a point at depth 1
                                           DepthCase{10.0, std::nan(""), false}));

struct OffsideCase {
    const char* name;
    double x, y;
};

class FiguresSphereOffside : public FiguresSphere, public ::testing::WithParamInterface<OffsideCase> {};

TEST_P(FiguresSphereOffside, RectangleWhollyOutsideMakesItInvisible) {
    const OffsideCase c = GetParam();
    TSphere s;
    s.scx = c.x;
    s.scy = c.y;
    s.scz = 10.0;
    s.scrad = 0.5;
    s.RecountCoords();
    EXPECT_TRUE(s.CoordsCounted) << c.name;
    EXPECT_FALSE(s.Visible) << c.name;
}

// Radius 5 pixels; the picture spans x 0..63, y 0..47 around (31.5, 23.5).
INSTANTIATE_TEST_SUITE_P(Sides, FiguresSphereOffside,
                         ::testing::Values(OffsideCase{"left", -3.8, 0.0}, OffsideCase{"right", 3.8, 0.0},
                                           OffsideCase{"above", 0.0, 2.95}, OffsideCase{"below", 0.0, -2.95}));

TEST_F(FiguresSphere, PartlyInsideStaysVisible) {
    TSphere s;
    s.scx = -3.5;  // centre at x = -3.5: its right part reaches into the picture
    s.scz = 10.0;
    s.scrad = 0.5;
    s.RecountCoords();
    EXPECT_TRUE(s.Visible);
    EXPECT_EQ(s.BorderRect().Left, 0);
}

TEST_F(FiguresSphere, AddZCountsTwiceInTheSortKeyOnceInTheDepth) {
    TLabeledSphere s;
    s.scz = 10.0;
    s.scrad = 1.0;
    s.FAddZ = -1.0;
    s.RecountCoords();
    EXPECT_DOUBLE_EQ(s._z, 9.0);
    EXPECT_DOUBLE_EQ(s.MidVPos().z, 8.0);
    // The depth range and the visibility test ignore the offset.
    EXPECT_DOUBLE_EQ(s.borderbegz, 9.0);
    EXPECT_TRUE(s.WithShadow);
}

TEST_F(FiguresSphere, PickingGivesTheFrontSurfaceDepth) {
    TSphere s;
    s.scz = 10.0;
    s.scrad = 1.0;
    s.RecountCoords();
    double z = 0.0;
    ASSERT_TRUE(s.PointInSelf(s._vx, s._vy, z));
    EXPECT_DOUBLE_EQ(z, 9.0);
    ASSERT_TRUE(s.PointInSelf(s._vx + 6.0, s._vy, z));
    EXPECT_DOUBLE_EQ(z, 10.0 - std::sqrt(64.0) / 10.0);
    EXPECT_FALSE(s.PointInSelf(s._vx + 8.0, s._vy + 8.0, z));  // in the square, off the disc
    EXPECT_FALSE(s.PointInSelf(s._vx + 10.5, s._vy, z));
    s.Visible = false;
    EXPECT_FALSE(s.PointInSelf(s._vx, s._vy, z));
}

TEST_F(FiguresSphere, NearerSphereWinsOnOverlappingPixels) {
    // A small sphere in front of a large one, both covering the picture centre.
    TSphere nearsmall;
    nearsmall.scz = 5.0;
    nearsmall.scrad = 0.2;
    TSphere farlarge;
    farlarge.scz = 12.0;
    farlarge.scrad = 3.0;
    nearsmall.RecountCoords();
    farlarge.RecountCoords();
    for (const double dx : {0.0, 2.0, 3.5}) {
        double znear = 0.0, zfar = 0.0;
        ASSERT_TRUE(nearsmall.PointInSelf(xsred + dx, ysred, znear));
        ASSERT_TRUE(farlarge.PointInSelf(xsred + dx, ysred, zfar));
        EXPECT_LT(znear, zfar) << dx;
    }
}

// --- Drawing paths ----------------------------------------------------------------

struct PathCase {
    const char* name;
    bool drawfine;
    bool withmap;
    bool shadows;
    bool withshmap;
    bool ellipse;
    bool rotategrid;
    bool stamped;
};

class FiguresSphereDraw : public FiguresSphere, public ::testing::WithParamInterface<PathCase> {};

TEST_P(FiguresSphereDraw, ChoosesStampedOrShaded) {
    const PathCase c = GetParam();
    const auto map = PlainMap(MapColour);
    const auto shmap = PlainMap(MapColour);
    SceneScheme.RotateGrid = c.rotategrid;
    DrawFine = c.drawfine;
    ShadowBuffering = c.shadows;
    AllocShadows();
    TSphere s;
    s.scz = 10.0;
    s.scrad = 1.0;
    s._col = RedSurface();
    s.mappointer = c.withmap ? map.get() : nullptr;
    s.shmappointer = c.withshmap ? shmap.get() : nullptr;
    s.FWithEllipse = c.ellipse;
    s.RecountCoords();
    s.Draw();
    EXPECT_EQ(drawellipses, c.ellipse) << c.name;
    EXPECT_EQ(Pixel(31, 23) == MapColour, c.stamped) << c.name;
    EXPECT_NE(Pixel(31, 23), Back & 0xFFFFFFu) << c.name;
    ShadowBuffering = false;
    AllocShadows();
}

INSTANTIATE_TEST_SUITE_P(
    Paths, FiguresSphereDraw,
    ::testing::Values(PathCase{"maps", false, true, false, true, false, false, true},
                      PathCase{"fine pass", true, true, false, true, false, false, false},
                      PathCase{"no map", false, false, false, true, false, false, false},
                      PathCase{"shadows without shadow map", false, true, true, false, false, false, false},
                      PathCase{"shadows with shadow map", false, true, true, true, false, false, true},
                      PathCase{"no shadow map, no shadows", false, true, false, false, false, false, true},
                      PathCase{"rings that turn", false, true, false, true, true, true, false},
                      PathCase{"rings fixed", false, true, false, true, true, false, true}));

TEST_F(FiguresSphere, HiddenFrameDrawsNothingButSetsTheRingSwitch) {
    const auto map = PlainMap(MapColour);
    TSphere s;
    s.scz = 10.0;
    s.scrad = 1.0;
    s.mappointer = map.get();
    s.FHideFrame = true;
    s.FWithEllipse = true;
    drawellipses = false;
    s.RecountCoords();
    s.Draw();
    EXPECT_TRUE(drawellipses);
    EXPECT_EQ(CountNot(Back), 0);
    double z = 0.0;
    EXPECT_TRUE(s.PointInSelf(s._vx, s._vy, z));  // still pickable
}

struct LabeledCase {
    const char* name;
    bool drawfine;
    bool exporting;
    bool hideframe;
    bool stamped;
};

class FiguresLabeledSphereDraw : public FiguresSphere, public ::testing::WithParamInterface<LabeledCase> {};

TEST_P(FiguresLabeledSphereDraw, StampsOnlyOnScreenAndIgnoresTheHiddenFrame) {
    const LabeledCase c = GetParam();
    const auto map = PlainMap(MapColour);
    DrawFine = c.drawfine;
    DrawingExport = c.exporting;
    TLabeledSphere s;
    s.scz = 10.0;
    s.scrad = 1.0;
    s._col = RedSurface();
    s.mappointer = map.get();
    s.FHideFrame = c.hideframe;
    s.RecountCoords();
    s.Draw();
    EXPECT_EQ(Pixel(31, 23) == MapColour, c.stamped) << c.name;
    EXPECT_NE(Pixel(31, 23), Back & 0xFFFFFFu) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Paths, FiguresLabeledSphereDraw,
                         ::testing::Values(LabeledCase{"screen", false, false, false, true},
                                           LabeledCase{"hidden frame still drawn", false, false, true, true},
                                           LabeledCase{"fine pass", true, false, false, false},
                                           LabeledCase{"export", false, true, false, false}));

// --- Shadows ----------------------------------------------------------------------------

TEST_F(FiguresSphere, ShadowPlacementAndDisc) {
    ShadowBuffering = true;
    AllocShadows();
    SetFirstLightKamera();
    LightKamera.rotmatrix = BlankMatrix();  // the light travels along +z
    Shadk = 10.0;
    ShadZKoef = 100.0;
    TSphere s;
    s.scx = 1.0;
    s.scy = -2.0;
    s.scz = 10.0;
    s.scrad = 1.0;
    s.WithShadow = true;
    s.RecountCoords();
    FShadowBorders = TShadowBorders{};
    s.RecountShadKoords();
    EXPECT_DOUBLE_EQ(s._shx, 509.5);
    EXPECT_DOUBLE_EQ(s._shy, 479.5);
    EXPECT_DOUBLE_EQ(s._shz, 10.0);
    EXPECT_DOUBLE_EQ(s._shr, 10.0);
    EXPECT_DOUBLE_EQ(FShadowBorders.begx, 499.5);
    EXPECT_DOUBLE_EQ(FShadowBorders.lasty, 489.5);
    EXPECT_DOUBLE_EQ(FShadowBorders.begz, 9.0);
    EXPECT_DOUBLE_EQ(FShadowBorders.lastz, 11.0);
    EXPECT_EQ(s.MidShPos(), (TVPos{509.5, 479.5, 10.0}));
    s.DrawShadow();
    // Depth raised by a twentieth of the radius, disc two cells wider.
    EXPECT_EQ(ShadowCell(509, 479), static_cast<std::int16_t>(std::nearbyint(10.05 * 100.0)));
    EXPECT_EQ(ShadowCell(509 + 11, 479), static_cast<std::int16_t>(1005));
    EXPECT_EQ(ShadowCell(509 + 13, 479), EmptyShadow);
    ShadowBuffering = false;
    AllocShadows();
}

TEST_F(FiguresSphere, NoShadowWithoutWithShadow) {
    ShadowBuffering = true;
    AllocShadows();
    Shadk = 10.0;
    ShadZKoef = 100.0;
    TSphere s;
    s.scz = 10.0;
    s.scrad = 1.0;
    s.RecountCoords();
    s.RecountShadKoords();
    s.DrawShadow();
    EXPECT_EQ(DrawnShadowLinesCount, 0);
    ShadowBuffering = false;
    AllocShadows();
}

// --- Owned pictures and STL ----------------------------------------------------------------

TEST_F(FiguresSphere, OwnedPicturesAreTheSpheres) {
    TSphere s;
    auto map = PlainMap(1);
    auto shmap = PlainMap(2);
    const TSphereMap* m = map.get();
    const TSphereMap* sm = shmap.get();
    s.OwnMaps(std::move(map), std::move(shmap));
    EXPECT_TRUE(s.FTempMaps);
    EXPECT_EQ(s.mappointer, m);
    EXPECT_EQ(s.shmappointer, sm);
}

struct StlSphereCall {
    TVect centre;
    double rad = 0.0;
    double size = 0.0;
};
std::vector<StlSphereCall> StlSphereCalls;

TEST_F(FiguresSphere, StlAddsTheSubdividedSphereWithTheOptionTriangleSize) {
    StlSphereCalls.clear();
    StlHooks.AddSphereBySmoothingIcosahedr = [](TStlSurface&, const TVect& c, double r, double size) {
        StlSphereCalls.push_back({c, r, size});
    };
    StlHooks.GetStlTrianglesSizeAngs = [] { return 0.25; };
    TSphere s;
    s.scx = 1.0;
    s.scy = 2.0;
    s.scz = 3.0;
    s.scrad = 0.7;
    // The recording hook never touches the surface, so any storage stands for it.
    alignas(16) unsigned char storage[16] = {};
    s.DrawAddToSTL(*reinterpret_cast<TStlSurface*>(storage));
    ASSERT_EQ(StlSphereCalls.size(), 1u);
    EXPECT_EQ(StlSphereCalls[0].centre, (TVect{1.0, 2.0, 3.0}));
    EXPECT_DOUBLE_EQ(StlSphereCalls[0].rad, 0.7);
    EXPECT_DOUBLE_EQ(StlSphereCalls[0].size, 0.25);
}

}  // namespace
}  // namespace qm::test
