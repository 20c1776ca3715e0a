// Caption maps: a bitmap's letters as row edges, wrapped onto a sphere or a cylinder, and
// the per-pixel query.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <numbers>

#include "render/picsandcaptions.h"

namespace qm::test {
namespace {

constexpr QRgb Pen = 0xFF000000;

// A white bitmap of width x height with black pixels where on(x, row) says so (rows from
// the top).
template <class On>
TCaptionBitmap Bitmap(int width, int height, On on) {
    TCaptionBitmap b;
    b.pencolor = Pen;
    b.image = QImage(width, height, QImage::Format_RGB32);
    b.image.fill(Qt::white);
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x)
            if (on(x, row)) b.image.setPixel(x, row, Pen);
    return b;
}

// A 10 x 2 bitmap: the upper row holds letter pixels in columns 3 to 5, the lower none.
TCaptionBitmap BarBitmap() {
    return Bitmap(10, 2, [](int x, int row) { return row == 0 && x >= 3 && x <= 5; });
}

TEST(CaptionMap, RowsBecomeEdgeLinesTwoPerPixelRow) {
    TFloatArr map;
    map.ObtainFromBitmap(BarBitmap(), 10);
    ASSERT_EQ(map.linesnum(), 4);
    // The lower pixel row has no letter: the strip's two ends, background first.
    EXPECT_EQ(map.farr[0].edges, (std::vector<float>{0.0f, 10.0f}));
    EXPECT_FALSE(map.farr[0].firsttrue);
    EXPECT_EQ(map.farr[0].y, -0.5);
    EXPECT_EQ(map.farr[1].y, 0.5);
    // The upper one changes at 2.5 and 5.5.
    EXPECT_EQ(map.farr[2].edges, (std::vector<float>{0.0f, 2.5f, 5.5f, 10.0f}));
    EXPECT_EQ(map.farr[3].edges, map.farr[2].edges);
    EXPECT_FALSE(map.farr[2].firsttrue);
    EXPECT_EQ(map.farr[3].y, 1.5);
}

TEST(CaptionMap, PointQuery) {
    TFloatArr map;
    map.ObtainFromBitmap(BarBitmap(), 10);
    bool res = false;
    EXPECT_TRUE(map.boolvalue(4.0, 1.0, res));
    EXPECT_TRUE(res);
    EXPECT_TRUE(map.boolvalue(1.0, 1.0, res));
    EXPECT_FALSE(res);
    // A row without letters: inside the caption's area, never on a letter.
    res = true;
    EXPECT_TRUE(map.boolvalue(4.0, 0.0, res));
    EXPECT_FALSE(res);
    // Below the lowest line or above the highest: outside, res untouched.
    res = true;
    EXPECT_FALSE(map.boolvalue(4.0, -0.6, res));
    EXPECT_FALSE(map.boolvalue(4.0, 1.6, res));
    EXPECT_TRUE(res);
    EXPECT_FALSE(map.boolvalue(10.5, 1.0, res));
    // An empty map answers nothing.
    EXPECT_FALSE(TFloatArr().boolvalue(0.0, 0.0, res));
}

TEST(CaptionMap, WideRowsAreCutToFiveThousandEdges) {
    // Every other column a letter pixel: a full row would need 6001 edges.
    const TCaptionBitmap stripes = Bitmap(6000, 1, [](int x, int) { return x % 2 == 0; });
    TFloatArr map;
    map.ObtainFromBitmap(stripes, 6000);
    ASSERT_EQ(map.linesnum(), 2);
    const std::vector<float>& e = map.farr[0].edges;
    EXPECT_LE(e.size(), static_cast<std::size_t>(TFloatArr::MaxRowEdges));
    EXPECT_EQ(e.front(), 3000.0f - 2499.0f);
    EXPECT_EQ(e.back(), 3000.0f + 2499.0f);
    EXPECT_TRUE(std::is_sorted(e.begin(), e.end()));
}

TEST(CaptionMap, OnASphereTheCaptionCentreIsTheSphereCentre) {
    // A 10 x 4 block of letter pixels spans 0.5 pi of the sphere across.
    const TCaptionBitmap block = Bitmap(10, 4, [](int, int) { return true; });
    TFloatArr map;
    map.GetOnSphere(block, 0.5);
    bool res = false;
    EXPECT_TRUE(map.boolvalue(0.0, 0.0, res));
    EXPECT_TRUE(res);
    // Its half-width is about sin(pi / 4) of the radius.
    EXPECT_TRUE(map.boolvalue(0.6, 0.0, res));
    EXPECT_TRUE(res);
    EXPECT_FALSE(map.boolvalue(0.8, 0.0, res) && res);
    // Its height spans 4 / 10 of that: sin(0.1 pi) above and below.
    const double top = std::sin(0.1 * std::numbers::pi);
    EXPECT_NEAR(map.farr.back().y, top, 1e-9);
    EXPECT_FALSE(map.boolvalue(0.0, top + 0.01, res));
}

TEST(CaptionMap, OnACylinderTheTextIsCentredAlongTheAxis) {
    const TCaptionBitmap block = Bitmap(10, 4, [](int, int) { return true; });
    TFloatArr map;
    map.GetOnCylinder(block, 1.0, 10.0, 0.5);
    bool res = false;
    EXPECT_TRUE(map.boolvalue(0.5, 0.0, res));
    EXPECT_TRUE(res);
    // The text's height limits the scale: 0.5 pi radians around the axis, so its 10
    // pixels cover 10 / (8 / pi x 10) of the length.
    const double half = 0.5 * 10.0 / (8.0 / std::numbers::pi * 10.0);
    EXPECT_TRUE(map.boolvalue(0.5 + half * 0.9, 0.0, res) && res);
    EXPECT_FALSE(map.boolvalue(0.5 + half * 1.2, 0.0, res) && res);
    EXPECT_FALSE(map.boolvalue(0.5 - half * 1.2, 0.0, res) && res);
}

TEST(CaptionMap, SurfaceQueryGivesTheLettersSurface) {
    TsurfMap map;
    map.ObtainFromBitmap(BarBitmap(), 10);
    map.surf = RedSurface();
    tSurface res = BlueSurface();
    EXPECT_TRUE(map.surface(4.0, 1.0, res));
    EXPECT_EQ(res, RedSurface());
    res = BlueSurface();
    EXPECT_TRUE(map.surface(1.0, 1.0, res));
    EXPECT_EQ(res, BlueSurface());
    map.SetRandomSurfaces();
    EXPECT_EQ(map.surf.ambient, BlackColor());

    TCaptionData cap;
    cap.ftext = "O";
    cap.fsurf = GreenSurface();
    const std::shared_ptr<TsurfMap> onsphere = TsurfMap::CreateOnSphereFromCaption(cap);
    EXPECT_EQ(onsphere->surf, GreenSurface());
    bool onletter = false;
    EXPECT_TRUE(onsphere->boolvalue(0.0, 0.0, onletter));
    EXPECT_FALSE(onletter);  // the hole of the O
}

TEST(CaptionMap, MapsAreMadeOncePerCaption) {
    TCaptionData cap;
    cap.ftext = "N1";
    const auto first = TsurfMap::SharedOnSphere(cap, 0.6);
    EXPECT_EQ(TsurfMap::SharedOnSphere(cap, 0.6), first);
    EXPECT_NE(TsurfMap::SharedOnSphere(cap, 0.5), first);
    TCaptionData other = cap;
    other.fsurf = RedSurface();
    const auto red = TsurfMap::SharedOnSphere(other, 0.6);
    EXPECT_NE(red, first);
    EXPECT_EQ(red->surf, RedSurface());
    EXPECT_EQ(red->farr.size(), first->farr.size());
    other = cap;
    other.ftext = "N2";
    EXPECT_NE(TsurfMap::SharedOnSphere(other, 0.6), first);
    // On cylinders the radius and the length count too.
    const auto cyl = TsurfMap::SharedOnCylinder(cap, 0.2, 1.0, 0.6);
    EXPECT_EQ(TsurfMap::SharedOnCylinder(cap, 0.2, 1.0, 0.6), cyl);
    EXPECT_NE(TsurfMap::SharedOnCylinder(cap, 0.2, 1.5, 0.6), cyl);
    bool res = false;
    EXPECT_TRUE(cyl->boolvalue(0.5, 0.0, res));
}

}  // namespace
}  // namespace qm::test
