// Drawn spans, update sectors and the presentation of the changed parts.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRect>
#include <memory>
#include <vector>

#include "platform/recording_ui_services.h"
#include "render/bitmapfuncs32b3d.h"
#include "scenebitmap_test_support.h"

namespace qm {
namespace {

class SceneSectors : public ::testing::Test {
protected:
    void SetUp() override { test::ResetSceneState(); }
    void TearDown() override { test::ResetSceneState(); }

    static TRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }

    // Every sector's current box, row by row.
    static std::vector<TRect> CurBorders() {
        std::vector<TRect> res;
        for (const auto& row : sectors) {
            for (const auto& s : row) res.push_back(s.curborder);
        }
        return res;
    }
};

class RecordingWindow : public TSceneWindow {
public:
    void InvalidateAll() override { ++all; }
    void InvalidateRect(const QRect& rect) override { rects.push_back(rect); }
    void UpdateNow() override { ++updates; }
    int all = 0;
    int updates = 0;
    std::vector<QRect> rects;
};

TEST_F(SceneSectors, SectorCountsFollowTheSize) {
    struct Case {
        int w, h, byx, byy;
    };
    const Case cases[] = {{80, 80, 1, 1}, {81, 80, 2, 1}, {80, 81, 1, 2}, {161, 240, 3, 3},
                          {1, 1, 1, 1},   {0, 0, 1, 1},   {800, 600, 10, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        PrepareSectors(c.w, c.h);
        EXPECT_EQ(sectorsbyx, c.byx);
        EXPECT_EQ(sectorsbyy, c.byy);
        ASSERT_EQ(static_cast<int>(sectors.size()), c.byy);
        for (const auto& row : sectors) {
            ASSERT_EQ(static_cast<int>(row.size()), c.byx);
            for (const auto& s : row) {
                EXPECT_TRUE(s.curborder.IsEmptyRect());
                EXPECT_TRUE(s.oldborder.IsEmptyRect());
            }
        }
    }
    ASSERT_TRUE(PrepareFullBitmap(81, 80, 0xFFFFFFu, false, false, true, true));
    EXPECT_EQ(sectorsbyx, 2);
    EXPECT_EQ(sectorsbyy, 1);
    FreeSectors();
    EXPECT_EQ(sectorsbyx, 0);
    EXPECT_TRUE(sectors.empty());
}

TEST_F(SceneSectors, SameCountKeepsTheSectors) {
    PrepareSectors(100, 100);
    UpdateSectorWithLine(1, 1, 90, 85, 95);
    PrepareSectors(150, 90);  // still 2 x 2
    EXPECT_EQ(sectors[1][1].curborder, Rect(85, 90, 95, 90));
    PrepareSectors(170, 90);  // 3 x 2: re-created
    EXPECT_TRUE(sectors[1][1].curborder.IsEmptyRect());
}

TEST_F(SceneSectors, SpanCrossingSectorBordersWidensEachOverItsOwnColumns) {
    ASSERT_TRUE(PrepareFullBitmap(240, 100, 0xFFFFFFu, false, false, true, true));
    HorLineDrawn(5, 70, 170, 0);
    EXPECT_EQ(sectors[0][0].curborder, Rect(70, 5, 79, 5));
    EXPECT_EQ(sectors[0][1].curborder, Rect(80, 5, 159, 5));
    EXPECT_EQ(sectors[0][2].curborder, Rect(160, 5, 170, 5));
    EXPECT_TRUE(sectors[1][0].curborder.IsEmptyRect());
    HorLineDrawn(85, 10, 12, 0);
    HorLineDrawn(82, 11, 30, 0);
    EXPECT_EQ(sectors[1][0].curborder, Rect(10, 85, 30, 82));
    // lastx < begx records nothing.
    const auto before = CurBorders();
    const int count = numberofdrawnhorlines;
    HorLineDrawn(50, 30, 29, 0);
    EXPECT_EQ(CurBorders(), before);
    EXPECT_EQ(numberofdrawnhorlines, count);
}

TEST_F(SceneSectors, DirtySectorsHoldExactlyTheTouchedCells) {
    ASSERT_TRUE(PrepareFullBitmap(200, 170, 0xFFFFFFu, false, false, true, true));
    struct Span {
        int y, begx, lastx;
    };
    const Span spans[] = {{3, 5, 9}, {100, 150, 199}, {161, 0, 199}, {79, 79, 80}, {7, 2, 2}};
    for (const auto& s : spans) HorLineDrawn(s.y, s.begx, s.lastx, 0);
    // The box of every sector from brute force over the touched pixels.
    for (int sy = 0; sy < sectorsbyy; ++sy) {
        for (int sx = 0; sx < sectorsbyx; ++sx) {
            TRect expected = FirstRect();
            for (const auto& s : spans) {
                for (int x = s.begx; x <= s.lastx; ++x) {
                    if (x / 80 == sx && s.y / 80 == sy) expected = UniteRects(expected, Rect(x, s.y, x, s.y));
                }
            }
            EXPECT_EQ(sectors[sy][sx].curborder, expected) << sx << "," << sy;
        }
    }
    EXPECT_EQ(numberofdrawnhorlines, 5);
    EXPECT_EQ(drawnhorlines[1].first, &Rows[100][150]);
    EXPECT_EQ(drawnhorlines[1].last, &Rows[100][199]);
}

TEST_F(SceneSectors, RectDrawnRecordsEachClippedRow) {
    ASSERT_TRUE(PrepareFullBitmap(50, 40, 0xFFFFFFu, false, true, true, true));
    RectDrawn(-5, 30, 3, 60, 4);
    EXPECT_EQ(numberofdrawnhorlines, 10);  // rows 30..39
    EXPECT_EQ(test::PixelsWithId(4).size(), 40u);
    EXPECT_EQ(sectors[0][0].curborder, Rect(0, 39, 3, 30));
}

TEST_F(SceneSectors, SpansOutsideTheWindowAreCut) {
    ASSERT_TRUE(PrepareFullBitmap(30, 20, 0xFFFFFFu, true, true, true, true));
    HorLineDrawn(25, 0, 10, 3);  // row outside
    HorLineDrawn(-1, 0, 10, 3);
    EXPECT_EQ(numberofdrawnhorlines, 0);
    HorLineDrawn(4, -10, 100, 3);
    ASSERT_EQ(numberofdrawnhorlines, 1);
    EXPECT_EQ(drawnhorlines[0].first, &Rows[4][0]);
    EXPECT_EQ(drawnhorlines[0].last, &Rows[4][29]);
    EXPECT_EQ(test::PixelsWithId(3).size(), 30u);
    EXPECT_EQ(drawnzlinescount, 1);
}

TEST_F(SceneSectors, PresentationInvalidatesChangedSectorsNowAndInThePreviousDrawing) {
    ASSERT_TRUE(PrepareFullBitmap(200, 100, 0xFFFFFFu, false, false, true, true));
    RecordingWindow w;
    // First presentation after a full clear: the whole window.
    UpdateWindowForScene(w, {10, 20});
    EXPECT_EQ(w.all, 1);
    EXPECT_EQ(w.updates, 1);
    EXPECT_TRUE(w.rects.empty());
    EXPECT_FALSE(ffullfilling);

    // A drawing touches one sector.
    ASSERT_TRUE(PrepareFullBitmap(200, 100, 0xFFFFFFu, false, false, true, true));
    EXPECT_FALSE(ffullfilling);
    HorLineDrawn(90, 85, 95, 0);
    HorLineDrawn(85, 90, 92, 0);
    w = RecordingWindow();
    UpdateWindowForScene(w, {10, 20});
    EXPECT_EQ(w.all, 0);
    ASSERT_EQ(w.rects.size(), 1u);
    // Scene rows 85..90 are window rows 14..9 of a 100-row picture, shifted by pos.
    EXPECT_EQ(w.rects[0], QRect(10 + 85, 20 + 9, 11, 6));
    EXPECT_TRUE(sectors[1][1].curborder.IsEmptyRect());
    EXPECT_EQ(sectors[1][1].oldborder, Rect(85, 90, 95, 85));

    // The next drawing draws nothing there: the sector is still presented once.
    ASSERT_TRUE(PrepareFullBitmap(200, 100, 0xFFFFFFu, false, false, true, true));
    HorLineDrawn(2, 0, 1, 0);
    w = RecordingWindow();
    UpdateWindowForScene(w, {0, 0});
    ASSERT_EQ(w.rects.size(), 2u);
    EXPECT_EQ(w.rects[0], QRect(0, 97, 2, 1));
    EXPECT_EQ(w.rects[1], QRect(85, 9, 11, 6));
    // And once more: only the bottom-left sector's old box remains.
    w = RecordingWindow();
    UpdateWindowForScene(w, {0, 0});
    ASSERT_EQ(w.rects.size(), 1u);
    EXPECT_EQ(w.rects[0], QRect(0, 97, 2, 1));
}

TEST_F(SceneSectors, BltCopiesTheWholeSceneOrOnlyTheChangedSectors) {
    ASSERT_TRUE(PrepareFullBitmap(160, 80, 0x0000FFu, false, false, true, true));
    QImage target(200, 100, QImage::Format_RGB32);
    target.fill(Qt::black);
    {
        QPainter p(&target);
        BltSceneToDc(p, {5, 7});
    }
    EXPECT_EQ(target.pixel(5, 7), qRgb(0, 0, 255));
    EXPECT_EQ(target.pixel(164, 86), qRgb(0, 0, 255));
    EXPECT_EQ(target.pixel(4, 7), qRgb(0, 0, 0));
    EXPECT_EQ(target.pixel(165, 86), qRgb(0, 0, 0));

    ffullfilling = false;
    target.fill(Qt::black);
    for (int x = 100; x <= 110; ++x) Rows[10][x] = 0x00FF00u;
    HorLineDrawn(10, 100, 110, 0);
    {
        QPainter p(&target);
        BltSceneToDc(p, {0, 0});
    }
    EXPECT_EQ(target.pixel(100, 69), qRgb(0, 255, 0));
    EXPECT_EQ(target.pixel(110, 69), qRgb(0, 255, 0));
    EXPECT_EQ(target.pixel(111, 69), qRgb(0, 0, 0));
    EXPECT_EQ(target.pixel(100, 68), qRgb(0, 0, 0));
    EXPECT_EQ(target.pixel(10, 10), qRgb(0, 0, 0));
}

TEST_F(SceneSectors, RectangleOperations) {
    ASSERT_TRUE(PrepareBitmap(100, 50, 10, 59, 5, 44, 0xFFFFFFu, false, false, false, false));
    EXPECT_EQ(CutRect(Rect(0, 100, 200, -3)), Rect(10, 44, 59, 5));
    EXPECT_EQ(CutRect(Rect(20, 30, 30, 20)), Rect(20, 30, 30, 20));
    EXPECT_EQ(TurnRect(Rect(3, 40, 7, 10)), Rect(3, 9, 7, 39));
    EXPECT_EQ(UniteRects(FirstRect(), Rect(1, 5, 3, 2)), Rect(1, 5, 3, 2));
    EXPECT_EQ(UniteRects(Rect(0, 3, 2, 1), Rect(1, 5, 3, 2)), Rect(0, 5, 3, 1));
    EXPECT_TRUE(FirstRect().IsEmptyRect());
    struct Case {
        TRect r;
        bool in;
    };
    const Case cases[] = {{Rect(100, 10, 120, 0), false}, {Rect(-10, 10, -1, 0), false},
                          {Rect(0, 60, 10, 50), false},   {Rect(0, -1, 10, -5), false},
                          {Rect(99, 49, 99, 49), true},   {Rect(-5, 0, 0, -5), true}};
    for (const auto& c : cases) EXPECT_EQ(RectInScene(c.r), c.in);
}

}  // namespace
}  // namespace qm
