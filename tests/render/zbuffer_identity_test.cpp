// The identity buffer: identities, preparation, spans, label places, outlines and
// squares inside figures.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "render/bitmapfuncs32b3d.h"
#include "render/withidbuffer.h"
#include "scenebitmap_test_support.h"

namespace qm {
namespace {

class IdentityBuffer : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetSceneState();
        maxid = 0;
    }
    void TearDown() override {
        test::ResetSceneState();
        maxid = 0;
    }

    // Fills a rectangle of the identity buffer (and paints the scene pixels).
    static void Block(Ident id, int begx, int lastx, int begy, int lasty, IntColor col = 0x00FF00u) {
        for (int y = begy; y <= lasty; ++y) {
            AddIdLine(id, begx, lastx, y);
            for (int x = begx; x <= lastx; ++x) Rows[y][x] = col;
        }
    }
};

TEST_F(IdentityBuffer, NewIdCountsUpAndStaysAtTheTop) {
    EXPECT_EQ(NewId(), 1);
    EXPECT_EQ(NewId(), 2);
    for (int i = 3; i <= 65535; ++i) ASSERT_EQ(NewId(), i);
    EXPECT_EQ(NewId(), 65535);
    EXPECT_EQ(NewId(), 65535);
    maxid = 0;
    EXPECT_EQ(NewId(), 1);
}

TEST_F(IdentityBuffer, PreparationAndRecordedSpans) {
    PrepareIdBuffer(5, 14, 20, 29, true);
    EXPECT_EQ(IdBufferSize, 100);
    EXPECT_EQ(idbegx, 5);
    EXPECT_EQ(idlastx, 14);
    EXPECT_EQ(idbegy, 20);
    EXPECT_EQ(idlasty, 29);
    EXPECT_GE(drawnidlines.size(), 20000u);
    AddIdLine(9, 6, 10, 22);
    IdBuffer[25][5].id = 4;  // not recorded
    EXPECT_EQ(drawnidlinescount, 1);
    EXPECT_EQ(SceneIdBuffer[2 * 10 + 1].id, 9);
    PrepareIdBuffer(5, 14, 20, 29, true);
    EXPECT_TRUE(test::PixelsWithId(9).empty());
    EXPECT_EQ(IdBuffer[25][5].id, 4);
    PrepareIdBuffer(5, 15, 20, 29, false);
    EXPECT_EQ(IdBuffer[25][5].id, 0);
    EXPECT_TRUE(drawnidlines.empty());
    // Not remembering: spans are written, not recorded.
    AddIdLine(3, 5, 15, 20);
    EXPECT_EQ(drawnidlinescount, 0);
    EXPECT_EQ(test::PixelsWithId(3).size(), 11u);
    ClearIdBufferRect(5, 9, 20, 20);
    EXPECT_EQ(test::PixelsWithId(3).size(), 6u);
    ClearIdBuffer();
    EXPECT_TRUE(test::PixelsWithId(3).empty());
}

TEST_F(IdentityBuffer, BitmapPreparationFeedsAndReleasesTheBuffer) {
    ASSERT_TRUE(PrepareFullBitmap(30, 20, 0xFFFFFFu, false, true, true, false));
    HorLineDrawn(3, 2, 6, 12);
    HorLineDrawn(4, 2, 6, 0);  // identity 0 leaves no trace
    EXPECT_EQ(test::PixelsWithId(12).size(), 5u);
    EXPECT_EQ(drawnidlinescount, 1);
    ASSERT_TRUE(PrepareFullBitmap(30, 20, 0xFFFFFFu, false, true, true, false));
    EXPECT_TRUE(test::PixelsWithId(12).empty());
    ASSERT_TRUE(PrepareFullBitmap(30, 20, 0xFFFFFFu, false, false, true, false));
    EXPECT_EQ(IdBufferSize, 0);
    EXPECT_FALSE(IDBuffering);
    HorLineDrawn(3, 2, 6, 12);  // no buffer: nothing happens
}

TEST_F(IdentityBuffer, FindBestRectInAnEmptyBufferCentresBetweenBothPoints) {
    PrepareIdBuffer(0, 99, 0, 99, false);
    const TPoint r = FindBestRect(10, 6, {50, 50}, {50, 50}, false, 0, 0);
    // The box ending at (55, 53) has its centre (50, 50) on both points.
    EXPECT_EQ(r, (TPoint{46, 48}));
}

TEST_F(IdentityBuffer, FindBestRectReturnsAFreeBox) {
    PrepareIdBuffer(0, 199, 0, 149, false);
    // An obstacle around the wanted place.
    for (int y = 40; y <= 90; ++y) AddIdLine(7, 60, 120, y);
    const TPoint r = FindBestRect(20, 10, {90, 65}, {90, 65}, false, 0, 0);
    for (int y = r.y; y < r.y + 10; ++y) {
        for (int x = r.x; x < r.x + 20; ++x) {
            ASSERT_TRUE(x >= 0 && x < 200 && y >= 0 && y < 150);
            ASSERT_EQ(IdBuffer[y][x].id, 0) << x << "," << y;
        }
    }
    // It touches the obstacle: nothing nearer is free.
    const bool touches = r.y + 10 == 40 || r.y == 91 || r.x + 20 == 60 || r.x == 121;
    EXPECT_TRUE(touches) << r.x << "," << r.y;
}

TEST_F(IdentityBuffer, FindBestRectWithoutAnyFreeBoxFallsBackToTheWantedPlace) {
    PrepareIdBuffer(0, 49, 0, 39, false);
    for (int y = 0; y <= 39; ++y) AddIdLine(1, 0, 49, y);
    const TPoint lastmid{20, 15};
    const TPoint r = FindBestRect(9, 5, {10, 10}, lastmid, true, 11, 30);
    EXPECT_EQ(r, (TPoint{lastmid.x + 9 / 2 - 9 + 1, lastmid.y + 5 / 2 - 5 + 1}));
    // Degenerate requests end too.
    const TPoint z = FindBestRect(0, 0, {5, 5}, {5, 5}, false, 0, 0);
    EXPECT_EQ(z, (TPoint{6, 6}));
    FreeIdBuffer();
    EXPECT_EQ(FindBestRect(4, 4, {5, 5}, {5, 5}, false, 0, 0), (TPoint{4, 4}));
}

TEST_F(IdentityBuffer, FindBestRectWithALeaderLineAvoidsTheConeAboveTheTarget) {
    PrepareIdBuffer(0, 199, 0, 199, false);
    const TPoint lineto{100, 100};
    const TPoint wanted{100, 140};
    const TPoint plain = FindBestRect(20, 10, lineto, wanted, false, 11, 10);
    const TPoint angled = FindBestRect(20, 10, lineto, wanted, true, 11, 10);
    // Straight above the target without the cone rule; moved aside with it.
    EXPECT_EQ(plain.x + 9, 100);
    EXPECT_EQ(plain.y + 4, 120);
    const int endx = angled.x + 20 - 1;  // the box's largest x
    const int q = angled.y + 10 - 1;
    const int d = std::abs(q + 11 - lineto.y - 10);
    EXPECT_TRUE(endx < 10 + lineto.x - d - 5 + 1 || endx > 10 + lineto.x + d + 5 - 1)
        << angled.x << "," << angled.y;
}

TEST_F(IdentityBuffer, FigureEdgesOutlineTheInnerSide) {
    ASSERT_TRUE(PrepareFullBitmap(60, 60, 0xFFFFFFu, false, true, false, false));
    Block(8, 20, 29, 20, 29);
    SetFigureEdges(8, 1, {20, 29, 29, 20});
    int black = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            const bool border = x >= 20 && x <= 29 && y >= 20 && y <= 29 &&
                                (x == 20 || x == 29 || y == 20 || y == 29);
            const bool inside = x > 20 && x < 29 && y > 20 && y < 29;
            if (border) {
                EXPECT_EQ(Rows[y][x], 0u) << x << "," << y;
                EXPECT_EQ(IdBuffer[y][x].id, 0);
            } else if (inside) {
                EXPECT_EQ(Rows[y][x], 0x00FF00u);
                EXPECT_EQ(IdBuffer[y][x].id, 8);
            } else {
                EXPECT_EQ(Rows[y][x], 0xFFFFFFu);
            }
            black += Rows[y][x] == 0u;
        }
    }
    EXPECT_EQ(black, 36);

    // Width 2: the next inner layer as well.
    ASSERT_TRUE(PrepareFullBitmap(60, 60, 0xFFFFFFu, false, true, false, false));
    Block(8, 20, 29, 20, 29);
    SetFigureEdges(8, 2, {20, 29, 29, 20});
    black = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) black += Rows[y][x] == 0u;
    }
    EXPECT_EQ(black, 36 + 28);
    EXPECT_EQ(Rows[22][22], 0x00FF00u);
    EXPECT_EQ(Rows[21][21], 0u);
}

TEST_F(IdentityBuffer, FigureEdgesAlsoWhereFiguresMeet) {
    ASSERT_TRUE(PrepareFullBitmap(40, 20, 0xFFFFFFu, false, true, false, false));
    Block(1, 5, 14, 5, 14, 0x0000FFu);
    Block(2, 15, 24, 5, 14, 0x00FF00u);
    SetFigureEdges(1, 1, {5, 14, 14, 5});
    for (int y = 5; y <= 14; ++y) {
        EXPECT_EQ(Rows[y][14], 0u);           // own pixel at the contact
        EXPECT_EQ(Rows[y][15], 0x00FF00u);    // the neighbour untouched
        EXPECT_EQ(IdBuffer[y][15].id, 2);
    }
    // A huge width on a clipped border is bounded by the region.
    SetFigureEdges(2, 1000000, {-1000, 1000, 1000, -1000});
    EXPECT_TRUE(test::PixelsWithId(2).empty());
    SetFigureEdges(2, 0, {0, 10, 10, 0});
    SetFigureEdges(2, 3, FirstRect());
}

TEST_F(IdentityBuffer, BestPointInFigure) {
    ASSERT_TRUE(PrepareFullBitmap(80, 60, 0xFFFFFFu, false, true, false, false));
    Block(3, 10, 29, 10, 29);
    const TPoint p = BestPointInFigure(3, {0, 59, 79, 0}, {-5, -5});
    EXPECT_GE(p.x, 10);
    EXPECT_LE(p.x, 29);
    EXPECT_GE(p.y, 10);
    EXPECT_LE(p.y, 29);
    const TSquare sq = SquareInFigure(3, {0, 59, 79, 0});
    EXPECT_GT(sq.size, 10);
    // Not visible in the zone: the given centre.
    EXPECT_EQ(BestPointInFigure(3, {40, 59, 79, 40}, {-5, -5}), (TPoint{-5, -5}));
    EXPECT_EQ(BestPointInFigure(4, {0, 59, 79, 0}, {1, 2}), (TPoint{1, 2}));
}

TEST_F(IdentityBuffer, SquareInFigureFollowsTheColumnHeights) {
    PrepareIdBuffer(0, 9, 0, 9, false);
    // A 3 x 3 block at columns 0..2, rows 0..2: the drop is seen at column 3.
    for (int y = 0; y <= 2; ++y) AddIdLine(5, 0, 2, y);
    const TSquare sq = SquareInFigure(5, {0, 9, 9, 0});
    EXPECT_EQ(sq, (TSquare{1, 0, 3}));
    EXPECT_EQ(SquareInFigure(6, {0, 9, 9, 0}), (TSquare{1, 1, 0}));
}

}  // namespace
}  // namespace qm
