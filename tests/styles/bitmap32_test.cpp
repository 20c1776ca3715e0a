// The 32-bit bitmap: lines, discs, picture operations and comparisons as golden pixel
// tables, and the byte that must stay 0.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <set>
#include <utility>
#include <vector>

#include "platform/jpeg_image.h"
#include "platform/recording_ui_services.h"
#include "styles/bitmap32_u.h"
#include "support/test_env.h"

namespace qm {
namespace {

// Draws on small bitmaps, mostly white ones, and compares the result pixel by pixel with tables
// worked out by hand. White makes the start picture and Drawn collects the pixels that differ from
// it, so a line or shape test checks what was drawn and that nothing else changed. The picture
// tests use Numbered3x3, whose pixel values tell where a copied pixel came from. Colours are
// compared as whole 32-bit values, which works only while byte 3 of an ordinary pixel is 0.
constexpr IntColor W = 0x00FFFFFF;  // white, the background of these tests
constexpr IntColor K = 0x00000000;

using Pixels = std::set<std::pair<int, int>>;

TBitmap32 White(int w, int h) {
    TBitmap32 b(w, h);
    b.FillAll(W);
    return b;
}

// The pixels (x, y) that are not white.
Pixels Drawn(const TBitmap32& b) {
    // A set makes the comparison independent of drawing order and of pixels drawn twice. A pixel
    // painted white goes unnoticed, so the tests draw in other colours.
    Pixels res;
    for (int y = 0; y < b.GetHeight(); ++y)
        for (int x = 0; x < b.GetWidth(); ++x)
            if (b.Pixel(x, y) != W) res.insert({x, y});
    return res;
}

// A 3 x 3 picture whose pixel (x, y) is 10 y + x.
TBitmap32 Numbered3x3() {
    // The value names the source position: 12 comes from x = 2, y = 1.
    TBitmap32 b(3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) b.Row(y)[x] = static_cast<IntColor>(10 * y + x);
    return b;
}

TEST(Bitmap32Lines, CountedLineDrawsTheWalkAndTheRoundedEnds) {
    TBitmap32 b = White(16, 8);
    // The slope is 2 / 8 = 0.25, so the line is at y = 3.375 for x = 4 and at 3.625 for x = 5,
    // where the row changes from 3 to 4.
    b.PutCountedLine(2.5, 3.0, 10.5, 5.0, K);
    // x = 3 .. 10 from the walk, the ends rounded half to even: (2, 3) and (10, 5).
    EXPECT_EQ(Drawn(b), (Pixels{{2, 3}, {3, 3}, {4, 3}, {5, 4}, {6, 4}, {7, 4}, {8, 4}, {9, 5}, {10, 5}}));
}

TEST(Bitmap32Lines, ShortLinesAlongXDrawOnlyTheirEnds) {
    TBitmap32 b = White(8, 8);
    b.PutCountedLine(2.2, 2.0, 3.1, 2.5, K);
    // The walk is skipped although x = 3 lies between the ends. It would meet y = 2.44 there and
    // draw (3, 3); the rounded end 2.5 gives row 2 instead.
    EXPECT_EQ(Drawn(b), (Pixels{{2, 2}, {3, 2}}));
    // Along y the walk runs whenever an integer lies between the ends.
    TBitmap32 c = White(8, 8);
    c.PutCountedLine(4.0, 1.2, 4.2, 2.9, K);
    EXPECT_EQ(Drawn(c), (Pixels{{4, 1}, {4, 2}, {4, 3}}));
}

struct BiasCase {
    double fraction;
    int row;  // the row of the first walked pixel
};

class Bitmap32Bias : public ::testing::TestWithParam<BiasCase> {};

// The walk counts in 1/65536 of a pixel and adds 0x8FFF = 36863 before dropping the fraction. For
// 0.4375 the sum is 28672 + 36863 = 65535, still row 1; for 0.4376 it is 28679 + 36863 = 65542,
// which carries into row 2.
TEST_P(Bitmap32Bias, TheFirstStepSwitchesJustAboveSevenSixteenths) {
    TBitmap32 b = White(12, 4);
    b.PutCountedLine(0.0, 1.0 + GetParam().fraction, 10.0, 1.0 + GetParam().fraction, K);
    // Column 1 is the first walked one. Column 0 holds the end point, which is rounded in the
    // ordinary way and would stay in row 1 for 0.4376.
    EXPECT_NE(b.Pixel(1, GetParam().row), W);
    // 3 - row turns 1 into 2 and 2 into 1, the other candidate row.
    EXPECT_EQ(b.Pixel(1, 3 - GetParam().row), W);
}

INSTANTIATE_TEST_SUITE_P(Fractions, Bitmap32Bias,
                         ::testing::Values(BiasCase{0.4375, 1}, BiasCase{0.4376, 2}, BiasCase{0.3, 1},
                                           BiasCase{0.5, 2}));

TEST(Bitmap32Lines, LinesAreCutInsideTheDrawingRange) {
    TBitmap32 b = White(10, 8);
    double x1 = -5, y1 = 4, x2 = 20, y2 = 4;
    ASSERT_TRUE(b.CutLineToScene(x1, y1, x2, y2));
    // The cut keeps 0.1 away from the first and last column, here 0 and 9.
    EXPECT_NEAR(x1, 0.1, 1e-12);
    EXPECT_NEAR(x2, 8.9, 1e-12);
    EXPECT_DOUBLE_EQ(y1, 4);
    // Drawn backwards the cut is the same.
    x1 = 20, x2 = -5;
    ASSERT_TRUE(b.CutLineToScene(x1, y1, x2, y2));
    EXPECT_NEAR(x1, 8.9, 1e-12);
    EXPECT_NEAR(x2, 0.1, 1e-12);
    // A diagonal through a corner.
    x1 = -2, y1 = -2, x2 = 4, y2 = 4;
    ASSERT_TRUE(b.CutLineToScene(x1, y1, x2, y2));
    EXPECT_NEAR(x1, 0.1, 1e-12);
    EXPECT_NEAR(y1, 0.1, 1e-12);
    // An end that already lies inside is not moved.
    EXPECT_DOUBLE_EQ(x2, 4);

    // The cut ends 0.1 and 8.9 round to 0 and 9, so the margin costs no pixel and the row is full.
    b.PutLine(-5, 4, 20, 4, K, false, false, false);
    Pixels row;
    for (int x = 0; x <= 9; ++x) row.insert({x, 4});
    EXPECT_EQ(Drawn(b), row);
    // Wholly outside: nothing.
    TBitmap32 c = White(10, 8);
    c.PutLine(-5, -3, 20, -1, K, false, false, false);
    c.PutLine(12, 0, 30, 7, K, false, false, false);
    EXPECT_TRUE(Drawn(c).empty());
    // A smaller drawing range cuts there.
    TBitmap32 d = White(10, 8);
    // FBegx and FLastx are the first and last column that may be drawn, both included.
    d.FBegx = 3;
    d.FLastx = 6;
    d.PutLine(0, 2, 9, 2, K, false, false, false);
    EXPECT_EQ(Drawn(d), (Pixels{{3, 2}, {4, 2}, {5, 2}, {6, 2}}));
}

TEST(Bitmap32Lines, EdgesBlendByTheShareOfThePixel) {
    // A horizontal edge at y = 2.25: the walk's low part is Round(0.25 x 65536) + 0x8FFF
    // modulo 65536 = 53247.
    const double low = 53247.0 / 65536;
    // The two shares are complementary: 53247 and 12288 add up to 65535. Seen as fractions they
    // are about 0.81 and 0.19.
    const double high = (65535 - 53247.0) / 65536;
    struct Case {
        double x1, x2;
        bool edgeinleft;
        double share;
    };
    // The side is taken along the direction of drawing. Reversing the line swaps the shares, and
    // reversing both line and side gives the first share again.
    for (const Case c : {Case{0, 7, true, low}, Case{0, 7, false, high}, Case{7, 0, true, high},
                         Case{7, 0, false, low}}) {
        TBitmap32 b = White(8, 5);
        b.PutAnyCountedLine(c.x1, 2.25, c.x2, 2.25, K, false, true, c.edgeinleft);
        const IntColor expected = MixIntColors(K, W, c.share);
        for (int x = 1; x <= 7; ++x) EXPECT_EQ(b.Pixel(x, 2), expected) << c.x1 << " " << c.edgeinleft << " " << x;
        // No end points: x = 0 is not above the smaller end.
        EXPECT_EQ(b.Pixel(0, 2), W);
        EXPECT_EQ(Drawn(b).size(), 7u);
    }
    // Without onedge only the end points.
    TBitmap32 b = White(8, 5);
    b.PutAnyCountedLine(0, 2.25, 7, 2.25, K, false, false, true);
    EXPECT_EQ(Drawn(b), (Pixels{{0, 2}, {7, 2}}));
}

TEST(Bitmap32Shapes, DiscsPointsAndSquares) {
    TBitmap32 b = White(12, 12);
    b.PutSimpleSphere(5, 5, 0.9, K);
    EXPECT_TRUE(Drawn(b).empty());
    // The disc reaches half a pixel beyond the radius: 1.5 here, and the corners at distance 1.41
    // are inside, which makes a full 3 x 3 block.
    b.PutSimpleSphere(5, 5, 1, K);
    Pixels disc;
    for (int y = 4; y <= 6; ++y)
        for (int x = 4; x <= 6; ++x) disc.insert({x, y});
    EXPECT_EQ(Drawn(b), disc);

    TBitmap32 c = White(12, 12);
    c.PutSimpleSphere(5, 5, 2, K);
    // Radius 2.5: rows 3..7, the middle row from 3 to 7, rows 3 and 7 from 4 to 6.
    EXPECT_EQ(c.Pixel(2, 5), W);
    EXPECT_NE(c.Pixel(3, 5), W);
    EXPECT_NE(c.Pixel(7, 5), W);
    // The corner (3, 3) is 2.83 from the centre, beyond 2.5, while (4, 3) at 2.24 is inside.
    EXPECT_EQ(c.Pixel(3, 3), W);
    EXPECT_NE(c.Pixel(4, 3), W);
    EXPECT_EQ(c.Pixel(5, 2), W);

    TBitmap32 d = White(6, 6);
    d.PutCountedPoint(2.5, 3.5, K);  // rounds to (2, 4)
    d.PutCountedPoint(-0.4, 0, K);   // rounds to (0, 0)
    d.PutPoint(6, 0, K);             // outside
    d.PutSquare(5, 5, 4, K);         // 3..6 cut to 3..5
    Pixels expected{{2, 4}, {0, 0}};
    for (int y = 3; y <= 5; ++y)
        for (int x = 3; x <= 5; ++x) expected.insert({x, y});
    EXPECT_EQ(Drawn(d), expected);
}

TEST(Bitmap32Shapes, RectanglesAreCutToTheBitmap) {
    constexpr IntColor C = 0x00111111;
    TBitmap32 b = White(5, 4);
    // The rectangle is given as first x, last x, first y, last y, with the last values included: x
    // from -3 to 1 and y from 2 to 9, of which columns 0 to 1 and rows 2 to 3 lie on the bitmap.
    b.FillRect(CreateMyRect(-3, 1, 2, 9), C);
    EXPECT_EQ(Drawn(b), (Pixels{{0, 2}, {1, 2}, {0, 3}, {1, 3}}));
    b.BackColor = 0x00123456;
    // Clear keeps to the drawing range as well, so just column 4 takes the back colour.
    b.FBegx = 4;
    b.Clear();
    EXPECT_EQ(b.Pixel(4, 0), 0x00123456u);
    EXPECT_EQ(b.Pixel(3, 0), W);
    // The part covers x -1 to 1 and y 2 to 4, so its pixel (1, 0) is the source's (0, 2). It keeps
    // the requested size, and what lies outside the source is 0.
    const auto sub = b.GetSubRect(CreateMyRect(-1, 1, 2, 4));
    ASSERT_EQ(sub->GetWidth(), 3);
    ASSERT_EQ(sub->GetHeight(), 3);
    EXPECT_EQ(sub->Pixel(0, 0), 0u);  // outside the source
    EXPECT_EQ(sub->Pixel(1, 0), C);
    EXPECT_EQ(sub->Pixel(2, 1), C);
    EXPECT_EQ(sub->Pixel(1, 2), 0u);  // below the source
}

TEST(Bitmap32Size, ResizingKeepsTheTopLeftAndResetsTheChangedRange) {
    TBitmap32 b(4, 3);
    EXPECT_EQ(b.FLastx, 3);
    EXPECT_EQ(b.FLasty, 2);
    // The middle is taken between the first and last column: (0 + 3) / 2.
    EXPECT_DOUBLE_EQ(b.FMidx, 1.5);
    b.Row(1)[2] = 0x00ABCDEF;
    b.FBegy = 1;
    // A new width resets the x range and leaves the y range alone. The added columns are 0, which
    // is black, not the back colour.
    b.SetWidth(6);
    EXPECT_EQ(b.FLastx, 5);
    EXPECT_EQ(b.FBegy, 1);  // the height did not change
    EXPECT_EQ(b.Pixel(2, 1), 0x00ABCDEFu);
    EXPECT_EQ(b.Pixel(5, 1), 0u);
    b.SetSize(6, 2);
    EXPECT_EQ(b.FBegy, 0);
    EXPECT_EQ(b.FLasty, 1);
    EXPECT_EQ(b.Pixel(2, 1), 0x00ABCDEFu);
    int begx = -3, lastx = 10, begy = -1, lasty = 10;
    // The four values are cut in place to the bitmap, which is now 6 x 2.
    b.CheckXYRanges(begx, lastx, begy, lasty);
    EXPECT_EQ(begx, 0);
    EXPECT_EQ(lastx, 5);
    EXPECT_EQ(begy, 0);
    EXPECT_EQ(lasty, 1);
}

TEST(Bitmap32Size, ByteThreeStaysZeroAfterCanvasDrawingAndLoading) {
    TBitmap32 b = White(20, 20);
    b.PutSimpleCircle(10, 10, 6, 0x00FF0000);
    b.PutSimpleLine(0, 0, 19, 19, 1, 0x000000FF);
    bool drawn = false;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            ASSERT_EQ(b.Pixel(x, y) >> 24, 0u);
            // Without this the test would also pass if the canvas calls drew nothing.
            drawn = drawn || b.Pixel(x, y) == 0x000000FFu;
        }
    EXPECT_TRUE(drawn);

    test::TempDir dir;
    // Format_RGB32 keeps 0xFF in the top byte, so a white pixel taken over unchanged would be
    // 0xFFFFFFFF. Loading and CreateFromBitmap have to clear that byte.
    QImage white(7, 5, QImage::Format_RGB32);
    white.fill(Qt::white);
    ASSERT_TRUE(white.save(QString::fromStdString((dir / "w.png").string()), "PNG"));
    TBitmap32 loaded;
    ASSERT_TRUE(loaded.LoadImageFromFile((dir / "w.png").string()));
    ASSERT_EQ(loaded.GetWidth(), 7);
    // White is white, not the absent mark.
    EXPECT_EQ(loaded.Pixel(3, 3), 0x00FFFFFFu);
    EXPECT_EQ(loaded.GetRMSAgreementWithOtherBitmap(White(7, 5)), 0.0);
    std::string error;
    // A failed load leaves the earlier picture and its size in place.
    EXPECT_FALSE(loaded.LoadImageFromFile((dir / "none.png").string(), &error));
    EXPECT_EQ(loaded.GetWidth(), 7);

    const auto copy = TBitmap32::CreateFromBitmap(white);
    EXPECT_EQ(copy->Pixel(0, 0), 0x00FFFFFFu);
    TBitmap32 other;
    other.AssignOther(loaded);
    EXPECT_EQ(other.GetWidth(), 7);
    EXPECT_EQ(other.Pixel(6, 4), 0x00FFFFFFu);
}

TEST(Bitmap32Pictures, EnlargingHidesWhatFallsBeforeTheDestination) {
    const TBitmap32 src = Numbered3x3();
    TBitmap32 dest = White(6, 6);
    dest.StretchDraw_Maximize(src, 0, 0, 3, 3, -4, -4, 3);
    // Source (1, 1) covers -1..1: the top-left 2 x 2; source (2, 2) covers 2..4.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            // Source column 0 and row 0 fall on -4 to -2 and are hidden. Columns 0 to 1 show
            // source column 1, columns 2 to 4 source column 2, and rows likewise; column 5 and row
            // 5 lie past the enlarged picture and stay white.
            const IntColor expected = x <= 1 && y <= 1 ? 11u : x <= 4 && y <= 4 ? (x <= 1 ? 21u : y <= 1 ? 12u : 22u) : W;
            EXPECT_EQ(dest.Pixel(x, y), expected) << x << "," << y;
        }
    // Factor 1 copies.
    TBitmap32 same = White(3, 3);
    same.StretchDraw_Maximize(src, 0, 0, 3, 3, 0, 0, 1);
    EXPECT_EQ(same.GetRMSAgreementWithOtherBitmap(src), 0.0);
}

TEST(Bitmap32Pictures, ReducingAveragesBlocks) {
    TBitmap32 src(4, 3);
    const IntColor v[3][4] = {{0x000000, 0x030303, 0x101010, 0x101010},
                              {0x000000, 0x000000, 0x101010, 0x111111},
                              {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) src.Row(y)[x] = v[y][x];
    TBitmap32 dest = White(3, 2);
    // The blocks are 2 x 2 and the target starts at (1, 0), so column 0 stays white. The third
    // source row does not fill a block and is dropped.
    dest.StretchDraw_Minimize(src, 0, 0, 4, 3, 1, 0, 2);
    EXPECT_EQ(dest.Pixel(0, 0), W);
    EXPECT_EQ(dest.Pixel(1, 0), 0x000000u);  // 3 / 4 in integers
    EXPECT_EQ(dest.Pixel(2, 0), 0x101010u);  // (16 + 16 + 16 + 17) / 4
    EXPECT_EQ(dest.Pixel(1, 1), W);          // only one row of blocks

    // In place the same rule turns 4 x 3 into 2 x 1.
    src.Minimize(2);
    ASSERT_EQ(src.GetWidth(), 2);
    ASSERT_EQ(src.GetHeight(), 1);
    EXPECT_EQ(src.Pixel(0, 0), 0x000000u);
    EXPECT_EQ(src.Pixel(1, 0), 0x101010u);
}

TEST(Bitmap32Pictures, RotationTakesTheTurnedSourcePixel) {
    const TBitmap32 src = Numbered3x3();
    TBitmap32 dest = White(3, 3);
    // A quarter turn about (1, 1): the target's (0, 0) takes the source's (0, 2), which is 20.
    dest.RotatedDraw(src, 0, 0, 3, 3, 1, 1, std::numbers::pi / 2, 0, 0);
    // dest (j, i) = source (i, 2 - j).
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_EQ(dest.Pixel(j, i), static_cast<IntColor>(10 * (2 - j) + i)) << j << i;
    // Outside the source rectangle pixels stay.
    TBitmap32 shifted = White(3, 3);
    // No turn, a shift of 2 in x: the target's (2, 1) takes the source's (0, 1), and columns 0 and
    // 1 would need source columns -2 and -1.
    shifted.RotatedDraw(src, 0, 0, 3, 3, 1, 1, 0, 2, 0);
    EXPECT_EQ(shifted.Pixel(0, 0), W);
    EXPECT_EQ(shifted.Pixel(2, 1), 10u);
    // Enlarged twice about the corner.
    TBitmap32 big = White(6, 6);
    big.RotatedDraw_Maximize(src, 0, 0, 3, 3, 0, 0, 0, 0, 0, 2);
    EXPECT_EQ(big.Pixel(0, 0), 0u);
    EXPECT_EQ(big.Pixel(3, 2), 12u);  // (1.5, 1) rounds to (2, 1)
}

TEST(Bitmap32Compare, AgreementDifferencesAndSmoothness) {
    TBitmap32 a = White(3, 2);
    EXPECT_EQ(a.GetRMSAgreementWithOtherBitmap(a), 0.0);
    TBitmap32 b = White(3, 2);
    b.Row(0)[0] = 0x00FFFFFD;  // one channel 2 lower
    // A pixel absent in one of the bitmaps drops out of both the sum and the count.
    b.Row(1)[2] = AbsentPixel;
    // (4 + 0 + 0 + 0 + 0) / 5 pixels present in both.
    EXPECT_DOUBLE_EQ(a.GetRMSAgreementWithOtherBitmap(b), 0.8);
    // Pixel (0, 0) alone gives 4 / 1. The result is the mean of the squared differences; no root
    // is taken.
    EXPECT_DOUBLE_EQ(a.GetRMSAgreementWithOtherBitmap(b, CreateMyRect(0, 0, 0, 0)), 4.0);
    // 1e50 stands for nothing to compare: this rectangle is the single absent pixel (2, 1), and
    // the next one has a last row before its first.
    EXPECT_EQ(a.GetRMSAgreementWithOtherBitmap(b, CreateMyRect(2, 2, 1, 1)), 1e50);
    EXPECT_EQ(a.GetRMSAgreementWithOtherBitmap(b, CreateMyRect(0, 2, 1, 0)), 1e50);
    TBitmap32 absent(2, 2);
    absent.FillAll(AbsentPixel);
    EXPECT_EQ(absent.GetRMSAgreementWithOtherBitmap(absent), 1e50);

    const auto diff = a.GetAbsDifferencePicture(b);
    ASSERT_NE(diff, nullptr);
    EXPECT_EQ(diff->Pixel(0, 0), 0x00000002u);
    EXPECT_EQ(diff->Pixel(1, 0), 0u);
    EXPECT_EQ(diff->Pixel(2, 1), AbsentPixel);
    // Bitmaps of different size give no picture, so callers have to test for null.
    EXPECT_EQ(a.GetAbsDifferencePicture(White(2, 2)), nullptr);
    EXPECT_EQ(a.GetDifferencePicture(White(2, 2)), nullptr);

    // Differences in a map keep their sign, this bitmap minus the argument: 0xFD - 0xFF = -2. The
    // fourth component is the absent mark.
    const auto map = b.GetDifferencePicture(a);
    EXPECT_EQ(map->FRows[0][0], (TImageMap::TCell{-2, 0, 0, 0}));
    EXPECT_EQ(map->FRows[1][2][3], 255);
    // Packed back: byte-0 component into bits 16-23.
    const auto back = map->GetAbsBitmap();
    EXPECT_EQ(back->Pixel(0, 0), 0x00020000u);
    EXPECT_EQ(back->Pixel(2, 1), AbsentPixel);
    const auto plain = b.GetAsImageMap();
    EXPECT_EQ(plain->FRows[0][0], (TImageMap::TCell{0xFD, 0xFF, 0xFF, 0}));
    EXPECT_EQ(plain->FRows[1][2][3], 255);
    const auto mapdiff = plain->GetDifferenceMap(*a.GetAsImageMap());
    EXPECT_EQ(mapdiff->FRows[0][0], (TImageMap::TCell{-2, 0, 0, 0}));
    // Here the absent mark of a difference between two maps is 1, not the 255 that marks it in the
    // maps made from bitmaps.
    EXPECT_EQ(mapdiff->FRows[1][2][3], 1);

    TBitmap32 s(2, 2);
    s.Row(0)[0] = 0x000000;
    s.Row(0)[1] = 0x000003;
    s.Row(1)[0] = 0x000000;
    s.Row(1)[1] = 0x000000;
    // Horizontal 9, vertical 9: 0.5 x 18 / 2 / 2.
    EXPECT_DOUBLE_EQ(s.GetSmoothSum(), 2.25);
}

TEST(Bitmap32Compare, TestOperations) {
    TBitmap32 b(3, 1);
    b.Row(0)[0] = 0x000F0F0F;
    b.Row(0)[1] = 0x00101010;
    b.Row(0)[2] = 0x00000102;
    // Channels are squared one by one and limited to 255: 15 gives 225 = 0xE1, 16 would give 256
    // and becomes 0xFF, and 0x0102 becomes 0x0104 with no carry between channels.
    b._RecountAsSqr();
    EXPECT_EQ(b.Pixel(0, 0), 0x00E1E1E1u);
    EXPECT_EQ(b.Pixel(1, 0), 0x00FFFFFFu);
    EXPECT_EQ(b.Pixel(2, 0), 0x00000104u);
    TBitmap32 n = White(50, 50);
    n._AddRandomNoise(0.0);
    EXPECT_TRUE(Drawn(n).empty());
    n._AddRandomNoise(1.0);
    // The noise is random, so up to 99 of the 2500 pixels may still be white.
    EXPECT_GT(Drawn(n).size(), 2400u);
}

TEST(Bitmap32Output, JpegAndClipboardCarryThePicture) {
    TBitmap32 b = White(30, 20);
    b.FillRect(CreateMyRect(0, 14, 0, 19), 0x00FF0000);
    const auto jpeg = b.GetAsJpeg();
    ASSERT_NE(jpeg, nullptr);
    const QImage decoded =
        QImage::fromData(reinterpret_cast<const uchar*>(jpeg->Bytes().data()), static_cast<int>(jpeg->Bytes().size()));
    ASSERT_EQ(decoded.size(), QSize(30, 20));
    // JPEG is lossy, so the colour is checked against limits, at a point well away from the red
    // edge between columns 14 and 15.
    EXPECT_GT(qRed(decoded.pixel(5, 10)), 230);
    EXPECT_LT(qGreen(decoded.pixel(5, 10)), 30);
    // A bitmap without size gives null instead of an empty image.
    EXPECT_EQ(TBitmap32().GetAsJpeg(), nullptr);

    auto rec = std::make_unique<RecordingUiServices>();
    // The plain pointer is taken before the move hands the recorder over, and it is usable while
    // scope lives.
    auto* r = rec.get();
    ScopedUiServices scope(std::move(rec));
    b.CopyToClipboard();
    ASSERT_EQ(r->clipboardImage.size(), QSize(30, 20));
    // The mask drops QImage's alpha byte, leaving the colour to compare.
    EXPECT_EQ(r->clipboardImage.pixel(5, 10) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(r->clipboardImage.pixel(25, 10) & 0xFFFFFF, 0xFFFFFFu);
}

}  // namespace
}  // namespace qm
