// Text and pen strokes on the scene bitmap: where they land, what they record, the pen
// styles, the canvas clip and the arc.
#include <gtest/gtest.h>

#include "raster_fixture.h"
#include "render/bitmapfuncs32b3d_text.h"
#include "render/picsandcaptions.h"

namespace qm::test {
namespace {

class TextStrokes : public RasterTest {
protected:
    void SetUp() override {
        RasterTest::SetUp();
        Prepare(120, 60, true, true);
    }
    // Pixels of a colour (top byte ignored).
    static int Count(IntColor col) {
        int n = 0;
        for (int y = Scenebegy; y <= Scenelasty; ++y)
            for (int x = Scenebegx; x <= Scenelastx; ++x) n += (Rows[y][x] & 0xFFFFFF) == col ? 1 : 0;
        return n;
    }
    static bool TopBytesClear() {
        for (int y = Scenebegy; y <= Scenelasty; ++y)
            for (int x = Scenebegx; x <= Scenelastx; ++x)
                if ((Rows[y][x] & 0xFF000000u) != 0) return false;
        return true;
    }
};

TEST_F(TextStrokes, TextStandsBelowItsTopLeftCornerAndRecordsAMarginOfFive) {
    TFont font;
    font.Height = -16;
    font.Color = clBlack;
    PutString("H2O", font, {20, 40}, 77, false);
    const TTextSize size = TextSize("H2O", font);
    int minx = 1000, maxx = -1, miny = 1000, maxy = -1;
    for (const auto& [x, y] : Painted()) {
        minx = std::min(minx, x);
        maxx = std::max(maxx, x);
        miny = std::min(miny, y);
        maxy = std::max(maxy, y);
    }
    EXPECT_GE(minx, 20);
    EXPECT_LE(maxx, 20 + size.cx);
    EXPECT_LE(maxy, 40);
    EXPECT_GE(miny, 40 - size.cy);
    EXPECT_GT(maxx - minx, 15);
    EXPECT_TRUE(TopBytesClear());
    // The recorded rectangle: 5 pixels beyond the text on every side.
    EXPECT_EQ(IdAt(15, 45), 77);
    EXPECT_EQ(IdAt(20 + size.cx + 5, 40 - size.cy - 5), 77);
    EXPECT_EQ(IdAt(14, 40), 0);
    EXPECT_EQ(IdAt(20, 46), 0);
}

TEST_F(TextStrokes, FilledTextHidesWhatLiesUnderItsCell) {
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x) Rows[y][x] = 0x00FF0000;
    SceneBackCol = 0x00FFFFFF;
    TFont font;
    font.Height = -16;
    font.Color = clBlack;
    PutString("ii", font, {30, 40}, 1, true);
    const TTextSize extent = SceneTextExtent("ii", font);
    // Inside the cell no red is left; the cell's corners show the background.
    for (int y = 40 - extent.cy + 1; y <= 40; ++y)
        for (int x = 30; x < 30 + extent.cx; ++x) EXPECT_NE(Rows[y][x] & 0xFFFFFF, 0xFF0000u) << x << "," << y;
    EXPECT_EQ(Rows[40][30] & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(Rows[40][29] & 0xFFFFFF, 0xFF0000u);
    EXPECT_TRUE(TopBytesClear());
}

TEST_F(TextStrokes, DashedPensLeaveGapsAtAnyWidth) {
    TPen pen;
    pen.Color = clBlack;
    pen.Style = TPenStyle::psDash;
    PutStandardLine({5, 10}, {115, 10}, pen, 3);
    int black = 0;
    for (int x = 5; x <= 115; ++x) black += (Rows[10][x] & 0xFFFFFF) == 0 ? 1 : 0;
    EXPECT_GT(black, 40);
    EXPECT_LT(black, 100);
    pen.Width = 3;
    PutStandardLine({5, 40}, {115, 40}, pen, 3);
    black = 0;
    for (int x = 5; x <= 115; ++x) black += (Rows[40][x] & 0xFFFFFF) == 0 ? 1 : 0;
    EXPECT_GT(black, 40);
    EXPECT_LT(black, 100);
    // Three rows thick.
    EXPECT_EQ(Rows[39][8] & 0xFFFFFF, 0u);
    EXPECT_EQ(Rows[41][8] & 0xFFFFFF, 0u);
    EXPECT_TRUE(TopBytesClear());
}

TEST_F(TextStrokes, LinesRecordTheirBandAndEndSquares) {
    TPen pen;
    PutStandardLine({20, 20}, {60, 20}, pen, 9);
    // r = 1 / 2 + 1 = 1.5 across, one pixel longer at each end.
    EXPECT_EQ(IdAt(40, 21), 9);
    EXPECT_EQ(IdAt(40, 23), 0);
    EXPECT_EQ(IdAt(19, 20), 9);
    // A zero-length line records only its end square (half-size 0 + 1).
    PutStandardLine({90, 40}, {90, 40}, pen, 5);
    EXPECT_EQ(IdAt(89, 39), 5);
    EXPECT_EQ(IdAt(91, 41), 5);
    EXPECT_EQ(IdAt(92, 40), 0);
    EXPECT_EQ(IdAt(90, 42), 0);
}

TEST_F(TextStrokes, TheCanvasClipLimitsPainting) {
    TPen pen;
    ClipSceneCanvas(0, 0, 59, 59);  // the left half
    PutStandardLine({5, 30}, {115, 30}, pen, 3);
    UnclipSceneCanvas();
    EXPECT_EQ(Rows[30][50] & 0xFFFFFF, 0u);
    EXPECT_EQ(Rows[30][70] & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(TextStrokes, EllipsesAndArcs) {
    TPen pen;
    PutStandardEllipse(10, 10, 50, 50, pen);
    EXPECT_EQ(Rows[30][10] & 0xFFFFFF, 0u);
    EXPECT_EQ(Rows[30][30] & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(IdAt(9, 9), 65535);
    // An arc counter-clockwise from the right to the top: the upper right quarter only.
    Prepare(120, 60, true, true);
    PutStandardArc(10, 50, 50, 10, {80, 30}, {30, 100}, pen);
    int upperright = 0, lowerleft = 0;
    for (const auto& [x, y] : Painted()) {
        if (x > 31 && y > 31) ++upperright;
        if (x < 29 && y < 29) ++lowerleft;
    }
    EXPECT_GT(upperright, 20);
    EXPECT_EQ(lowerleft, 0);
    int start = 0, span = 0;
    ASSERT_TRUE(ArcAngles16(10, 50, 50, 10, {80, 30}, {30, 100}, start, span));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(span, 90 * 16);
    // The same direction twice is the whole circle.
    ASSERT_TRUE(ArcAngles16(10, 50, 50, 10, {80, 30}, {90, 30}, start, span));
    EXPECT_EQ(span, 360 * 16);
}

}  // namespace
}  // namespace qm::test
