// Preparing the scene bitmap: window, rows, background, erasing the previous drawing,
// refusing pictures that are too large, and the sphere-map redirection.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>

#include "platform/recording_ui_services.h"
#include "render/bitmapfuncs32b3d.h"
#include "scenebitmap_test_support.h"

namespace qm {
namespace {

class SceneBitmapPrepare : public ::testing::Test {
protected:
    void SetUp() override {
        auto ui = std::make_unique<RecordingUiServices>();
        ui_ = ui.get();
        scope_ = std::make_unique<ScopedUiServices>(std::move(ui));
        test::ResetSceneState();
    }
    void TearDown() override {
        test::ResetSceneState();
        scope_.reset();
    }

    // Paints a span and records it, as a rasteriser does.
    static void DrawSpan(int y, int begx, int lastx, IntColor col, Ident id = 0) {
        for (int x = begx; x <= lastx; ++x) Rows[y][x] = col;
        HorLineDrawn(y, begx, lastx, id);
    }

    RecordingUiServices* ui_ = nullptr;
    std::unique_ptr<ScopedUiServices> scope_;
};

TEST_F(SceneBitmapPrepare, FullBitmapSetsWindowRowsAndCentre) {
    ASSERT_TRUE(PrepareFullBitmap(40, 30, 0x102030u, false, false, false, false));
    EXPECT_EQ(Scenebegx, 0);
    EXPECT_EQ(Scenelastx, 39);
    EXPECT_EQ(Scenebegy, 0);
    EXPECT_EQ(Scenelasty, 29);
    EXPECT_EQ(SceneWidth, 40);
    EXPECT_EQ(SceneHeight, 30);
    EXPECT_DOUBLE_EQ(xsred, 19.5);
    EXPECT_DOUBLE_EQ(ysred, 14.5);
    EXPECT_EQ(SceneBitmap.Width(), 40);
    EXPECT_EQ(SceneBitmap.Height(), 30);
    EXPECT_TRUE(ffullfilling);
    EXPECT_EQ(SceneBackCol, 0x102030u);
    // Scene row y is scan line 29 - y; every pixel holds the background.
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            ASSERT_EQ(&Rows[y][x], &SceneBitmap.Pixel(x, 29 - y));
            ASSERT_EQ(Rows[y][x], 0x102030u);
        }
    }
}

TEST_F(SceneBitmapPrepare, StripWindowAddressesItsOwnRows) {
    // A strip of a tall picture, beyond the 20,001 rows of a fixed table.
    ASSERT_TRUE(PrepareBitmap(30, 90000, 0, 29, 25000, 25099, 0xFFFFFFu, true, true, false, false));
    EXPECT_EQ(SceneBitmap.Height(), 100);
    EXPECT_EQ(realbitmapbegy, 25000);
    EXPECT_DOUBLE_EQ(ysred, 44999.5);
    Rows[25099][3] = 0x123456u;
    EXPECT_EQ(SceneBitmap.Pixel(3, 0), 0x123456u);
    Rows[25000][29] = 0x654321u;
    EXPECT_EQ(SceneBitmap.Pixel(29, 99), 0x654321u);
    EXPECT_EQ(Depth[25050][10], EmptyDepth);
    EXPECT_EQ(IdBuffer[25050][10].id, 0);
}

TEST_F(SceneBitmapPrepare, RedrawErasesOnlyTheRecordedSpans) {
    ASSERT_TRUE(PrepareFullBitmap(50, 20, 0xFFFFFFu, false, false, true, true));
    DrawSpan(5, 10, 20, 0x0000FFu);
    DrawSpan(6, 0, 49, 0x00FF00u);
    // A pixel written without recording it.
    Rows[10][10] = 0xFF0000u;
    ffullfilling = false;
    ASSERT_TRUE(PrepareFullBitmap(50, 20, 0xFFFFFFu, false, false, true, true));
    EXPECT_FALSE(ffullfilling);
    for (int x = 0; x < 50; ++x) {
        EXPECT_EQ(Rows[5][x], 0xFFFFFFu);
        EXPECT_EQ(Rows[6][x], 0xFFFFFFu);
    }
    EXPECT_EQ(Rows[10][10], 0xFF0000u);
    EXPECT_EQ(numberofdrawnhorlines, 0);
}

TEST_F(SceneBitmapPrepare, NewColourOrSizeOrNoRecordClearsEverything) {
    struct Case {
        int width;
        IntColor back;
        bool remember;
    };
    const Case cases[] = {{50, 0x000000u, true}, {51, 0xFFFFFFu, true}};
    for (const auto& c : cases) {
        ASSERT_TRUE(PrepareFullBitmap(50, 20, 0xFFFFFFu, false, false, true, true));
        Rows[10][10] = 0xFF0000u;
        ffullfilling = false;
        ASSERT_TRUE(PrepareFullBitmap(c.width, 20, c.back, false, false, c.remember, true));
        EXPECT_TRUE(ffullfilling);
        EXPECT_EQ(Rows[10][10], c.back);
    }
    // The previous drawing did not record its spans.
    ASSERT_TRUE(PrepareFullBitmap(50, 20, 0xFFFFFFu, false, false, false, true));
    Rows[10][10] = 0xFF0000u;
    ffullfilling = false;
    ASSERT_TRUE(PrepareFullBitmap(50, 20, 0xFFFFFFu, false, false, true, true));
    EXPECT_TRUE(ffullfilling);
    EXPECT_EQ(Rows[10][10], 0xFFFFFFu);
}

TEST_F(SceneBitmapPrepare, MonochromeTurnsTheBackgroundGrey) {
    SceneIsMonochrome = true;
    ASSERT_TRUE(PrepareFullBitmap(10, 10, 0x306090u, false, false, true, false));
    EXPECT_EQ(SceneBackCol, 0x606060u);
    EXPECT_EQ(Rows[0][0], 0x606060u);
    DrawSpan(2, 1, 8, 0x0000FFu);
    ASSERT_TRUE(PrepareFullBitmap(10, 10, 0x306090u, false, false, true, false));
    EXPECT_EQ(Rows[2][5], 0x606060u);
}

TEST_F(SceneBitmapPrepare, TooLargePicturesAreRefusedWithAMessage) {
    ASSERT_TRUE(PrepareFullBitmap(20, 10, 0xFFFFFFu, false, false, false, false));
    Rows[3][3] = 0x112233u;
    EXPECT_FALSE(PrepareFullBitmap(70000, 10, 0xFFFFFFu, false, false, false, false));
    EXPECT_FALSE(PrepareFullBitmap(30000, 30000, 0xFFFFFFu, false, false, false, false));
    EXPECT_EQ(ui_->Count("error"), 2u);
    // Nothing changed.
    EXPECT_EQ(Scenelastx, 19);
    EXPECT_EQ(SceneWidth, 20);
    EXPECT_EQ(Rows[3][3], 0x112233u);
}

TEST_F(SceneBitmapPrepare, EmptyAndNegativeSizesGiveAnEmptyWindow) {
    ASSERT_TRUE(PrepareFullBitmap(0, 0, 0xFFFFFFu, true, true, true, true));
    EXPECT_TRUE(SceneBitmap.Empty());
    EXPECT_EQ(Scenelastx, -1);
    EXPECT_EQ(sectorsbyx, 1);
    HorLineDrawn(0, 0, 5, 3);  // nothing to record into
    EXPECT_EQ(numberofdrawnhorlines, 0);
    ASSERT_TRUE(PrepareBitmap(10, 10, 5, 2, 0, 9, 0xFFFFFFu, false, false, false, false));
    EXPECT_TRUE(SceneBitmap.Empty());
    ClearSceneBitmap();
    ClearRect(0, 10, 0, 10);
}

TEST_F(SceneBitmapPrepare, ClearRectPaintsOnlyTheRectangle) {
    ASSERT_TRUE(PrepareFullBitmap(20, 20, 0x000000u, false, false, true, false));
    SceneBackCol = 0xABCDEFu;
    ClearRect(2, 4, 5, 6);
    int painted = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) painted += Rows[y][x] == 0xABCDEFu;
    }
    EXPECT_EQ(painted, 6);
    EXPECT_EQ(Rows[5][2], 0xABCDEFu);
    EXPECT_EQ(Rows[6][4], 0xABCDEFu);
    EXPECT_EQ(numberofdrawnhorlines, 0);
    ClearRect(2, 4, 6, 5);  // lasty < begy: nothing
    ClearRect(-100, 100, -100, 100);  // beyond the window: clipped
    EXPECT_EQ(Rows[0][0], 0xABCDEFu);
}

TEST_F(SceneBitmapPrepare, SphereMapRedirectionAndRestore) {
    optionsvycoef = -1;
    kamzx = 800;
    kamzy = -800;
    ASSERT_TRUE(PrepareFullBitmap(300, 200, 0xFFFFFFu, true, true, true, true));
    ShadowBuffering = true;
    auto map = std::make_unique<TSphereMap>();
    for (auto& row : *map) row.fill(0);
    SetMapToScene(*map);
    EXPECT_EQ(Scenebegx, 0);
    EXPECT_EQ(Scenelastx, 99);
    EXPECT_EQ(Scenelasty, 99);
    EXPECT_EQ(kamzx, 1.0);
    EXPECT_EQ(kamzy, -1.0);
    EXPECT_FALSE(zBuffering);
    EXPECT_FALSE(IDBuffering);
    EXPECT_FALSE(ShadowBuffering);
    EXPECT_FALSE(RememberDrawing);
    EXPECT_FALSE(usingsectors);
    Rows[3][5] = 0x010203u;
    EXPECT_EQ((*map)[3][5], 0x010203u);
    HorLineDrawn(3, 0, 99, 9);  // records nothing while redirected
    EXPECT_EQ(numberofdrawnhorlines, 0);

    RestoreSceneFromMap();
    optionsvycoef = 1;
    EXPECT_EQ(Scenelastx, 299);
    EXPECT_EQ(Scenelasty, 199);
    EXPECT_EQ(kamzx, 800.0);
    EXPECT_EQ(kamzy, -800.0);
    EXPECT_TRUE(zBuffering);
    EXPECT_TRUE(IDBuffering);
    EXPECT_TRUE(ShadowBuffering);
    EXPECT_TRUE(RememberDrawing);
    EXPECT_TRUE(usingsectors);
    EXPECT_EQ(&Rows[3][5], &SceneBitmap.Pixel(5, 196));
    EXPECT_EQ(Rows[3][5], 0xFFFFFFu);
    ShadowBuffering = false;
}

TEST_F(SceneBitmapPrepare, ImageViewSharesThePixelsInRgb32Layout) {
    ASSERT_TRUE(PrepareFullBitmap(8, 4, 0x000000u, false, false, false, false));
    Rows[0][1] = 0xFF0000u;  // bottom row, top byte 0
    QImage view = SceneBitmap.AsImage();
    EXPECT_EQ(view.format(), QImage::Format_RGB32);
    EXPECT_EQ(view.bits(), reinterpret_cast<uchar*>(SceneBitmap.Bits()));
    EXPECT_EQ(view.pixel(1, 3), qRgb(255, 0, 0));
    // Qt treats the top byte of this format as opaque whatever it holds.
    EXPECT_EQ(qAlpha(view.convertToFormat(QImage::Format_ARGB32).pixel(1, 3)), 255);
    {
        QImage canvas = CurDrawCanvas();
        QPainter p(&canvas);
        p.fillRect(0, 0, 1, 1, QColor(0, 0, 255));
    }
    EXPECT_EQ(Rows[3][0] & 0xFFFFFFu, 0x0000FFu);
    const QImage copy = SceneBitmap.ToImage();
    EXPECT_EQ(reinterpret_cast<const IntColor*>(copy.constScanLine(3))[1], 0xFFFF0000u);
}

}  // namespace
}  // namespace qm
