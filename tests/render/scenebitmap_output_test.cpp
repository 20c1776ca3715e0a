// Greying, down-sampling, cropping, pictures onto the scene and the clipboard.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <memory>

#include "foundation/qm_exception.h"
#include "platform/recording_ui_services.h"
#include "render/bitmapfuncs32b3d.h"
#include "scenebitmap_test_support.h"

namespace qm {
namespace {

// The scene bitmap, its rows and the recorded spans are globals, so they are reset on both sides
// of a test: before it against leftovers, after it for whatever runs next.
class SceneOutput : public ::testing::Test {
protected:
    void SetUp() override { test::ResetSceneState(); }
    void TearDown() override { test::ResetSceneState(); }

    // Writes the pixels and then records the span, both ends included. SetGray finds pixels by
    // these records after a partial redraw, so a direct write to Rows goes unseen by it.
    static void DrawSpan(int y, int begx, int lastx, IntColor col) {
        for (int x = begx; x <= lastx; ++x) Rows[y][x] = col;
        HorLineDrawn(y, begx, lastx, 0);
    }
};

TEST_F(SceneOutput, SetGrayAfterAPartialRedrawGreysOnlyTheRecordedSpans) {
    ASSERT_TRUE(PrepareFullBitmap(20, 10, 0xFFFFFFu, false, false, true, false));
    ASSERT_TRUE(PrepareFullBitmap(20, 10, 0xFFFFFFu, false, false, true, false));
    // Set by hand to put SetGray in the state of a partial redraw, whatever the preparation left
    // in the flag.
    ffullfilling = false;
    DrawSpan(3, 2, 5, 0xAB306090u);
    Rows[7][7] = 0x00FF0000u;  // not recorded
    SetGray();
    // The mean of the channels is (0x30 + 0x60 + 0x90) / 3 = 0x60, and the top byte 0xAB is kept.
    EXPECT_EQ(Rows[3][2], 0xAB606060u);
    EXPECT_EQ(Rows[3][5], 0xAB606060u);
    EXPECT_EQ(Rows[7][7], 0x00FF0000u);
    // With the whole bitmap changed every pixel is greyed.
    ffullfilling = true;
    SetGray();
    // Pure red gives 255 / 3 = 85, which is 0x55 in each channel.
    EXPECT_EQ(Rows[7][7], 0x00555555u);
}

TEST_F(SceneOutput, StretchCopyWithFactorOneCopiesThePixels) {
    ASSERT_TRUE(PrepareFullBitmap(6, 4, 0x000000u, false, false, false, false));
    for (int y = 0; y < 4; ++y) {
        // Each pixel gets its own value and a top byte that is not zero, so a shifted, mirrored or
        // masked copy would show.
        for (int x = 0; x < 6; ++x) Rows[y][x] = 0x7F000000u | static_cast<IntColor>(y * 16 + x);
    }
    TBitmap dest(6, 4);
    StretchCopySceneToBitmap(dest, 0, 5, 0, 3, 0, 0, 1);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) EXPECT_EQ(dest.Pixel(x, 3 - y), Rows[y][x]);
    }
}

TEST_F(SceneOutput, StretchCopyAveragesBoxes) {
    ASSERT_TRUE(PrepareFullBitmap(4, 4, 0x000000u, false, false, false, false));
    // The bottom-left 2 x 2 box: red 10, 20, 30, 41 -> 25; the last sample's top byte.
    Rows[0][0] = 0x010A0000u;
    Rows[0][1] = 0x02140000u;
    Rows[1][0] = 0x031E0000u;
    Rows[1][1] = 0x04290003u;
    TBitmap dest(3, 3);
    dest.Fill(0xEEEEEEu);
    StretchCopySceneToBitmap(dest, 0, 3, 0, 3, 1, 1, 2);
    // Destination rows count upward: row 1 is scan line 1 of a 3-row bitmap.
    EXPECT_EQ(dest.Pixel(1, 1), 0x04190000u);
    // The top right box, whose four samples are all black: the fill must be overwritten here.
    EXPECT_EQ(dest.Pixel(2, 0), 0x00000000u);
    EXPECT_EQ(dest.Pixel(0, 0), 0xEEEEEEu);
    EXPECT_EQ(dest.Pixel(0, 2), 0xEEEEEEu);
}

TEST_F(SceneOutput, StretchCopyRefusesADestinationThatDoesNotFit) {
    ASSERT_TRUE(PrepareFullBitmap(9, 9, 0x000000u, false, false, false, false));
    TBitmap dest(3, 3);
    dest.Fill(0x123456u);
    try {
        StretchCopySceneToBitmap(dest, 0, 8, 0, 8, 0, 1, 3);  // rows 1..3 of 3
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "1,3,3");
    }
    // A column before the first one, and below a factor of zero, which must be refused before
    // anything is divided by it.
    EXPECT_THROW(StretchCopySceneToBitmap(dest, 0, 8, 0, 8, -1, 0, 3), Exception);
    EXPECT_THROW(StretchCopySceneToBitmap(dest, 0, 8, 0, 8, 0, 0, 0), Exception);
    // Samples outside the scene window.
    EXPECT_THROW(StretchCopySceneToBitmap(dest, 3, 11, 0, 8, 0, 0, 3), Exception);
    // Still the fill colour after all the refused calls: the arguments are checked before a pixel
    // is written.
    EXPECT_EQ(dest.Pixel(0, 0), 0x123456u);
}

TEST_F(SceneOutput, CutBitmapToFilledKeepsTheContentPlusAMargin) {
    SceneBackCol = 0xFFFFFFu;
    TBitmap b(100, 80);
    b.Fill(0xFFFFFFu);
    TPoint pos{-1, -1};
    ffullfilling = false;
    // A bitmap with nothing but background is not cut to nothing: what stays is columns and rows 0
    // to 10, as if its content were the single pixel (0, 0) with a margin of 10.
    CutBitmapToFilled(b, pos);
    EXPECT_EQ(pos, (TPoint{0, 0}));
    EXPECT_EQ(b.Width(), 11);
    EXPECT_EQ(b.Height(), 11);
    EXPECT_TRUE(ffullfilling);

    TBitmap c(100, 80);
    c.Fill(0xFFFFFFu);
    c.Pixel(30, 20) = 0x000001u;
    c.Pixel(45, 25) = 0x000002u;
    c.Pixel(95, 5) = 0xFF000000u | 0xFFFFFFu;  // differs only in the top byte: background
    CutBitmapToFilled(c, pos);
    // The content starts at (30, 20), less the margin of 10. Had the pixel at (95, 5) counted, the
    // cut would have begun at the top edge and reached the right one.
    EXPECT_EQ(pos, (TPoint{20, 10}));
    EXPECT_EQ(c.Width(), 36);   // 20..55
    EXPECT_EQ(c.Height(), 26);  // 10..35
    EXPECT_EQ(c.Pixel(10, 10), 0x000001u);
    EXPECT_EQ(c.Pixel(25, 15), 0x000002u);

    // Near the edges the margin is cut at the bitmap.
    TBitmap d(20, 20);
    d.Fill(0xFFFFFFu);
    d.Pixel(19, 1) = 0;
    CutBitmapToFilled(d, pos);
    // Column 19 - 10 = 9 up to the edge at 19 gives a width of 11; row 1 - 10 is cut to 0, and up
    // to row 11 gives a height of 12.
    EXPECT_EQ(pos, (TPoint{9, 0}));
    EXPECT_EQ(d.Width(), 11);
    EXPECT_EQ(d.Height(), 12);
}

TEST_F(SceneOutput, CroppingTheSceneKeepsItsRowsValid) {
    ASSERT_TRUE(PrepareFullBitmap(100, 60, 0xFFFFFFu, true, true, true, true));
    for (int x = 40; x <= 50; ++x) Rows[30][x] = 0x0000FFu;
    HorLineDrawn(30, 40, 50, 2);
    TPoint pos;
    CutBitmapToFilled(SceneBitmap, pos);
    EXPECT_EQ(pos, (TPoint{30, 19}));
    EXPECT_EQ(SceneBitmap.Width(), 31);
    EXPECT_EQ(SceneBitmap.Height(), 21);
    EXPECT_EQ(Scenelastx - Scenebegx + 1, 31);
    // The highest row must point at the first scan line of the cropped bitmap, not into the
    // storage it had before.
    EXPECT_EQ(&Rows[Scenelasty][Scenebegx], &SceneBitmap.Pixel(0, 0));
    // A drawing of the cropped size afterwards clears the whole bitmap instead of
    // erasing spans recorded in storage that has gone.
    ASSERT_TRUE(PrepareFullBitmap(31, 21, 0xFFFFFFu, true, true, true, true));
    EXPECT_TRUE(ffullfilling);
    for (int y = 0; y < 21; ++y) {
        for (int x = 0; x < 31; ++x) ASSERT_EQ(Rows[y][x], 0xFFFFFFu);
    }
}

TEST_F(SceneOutput, DrawingPicturesOntoTheScene) {
    ASSERT_TRUE(PrepareFullBitmap(10, 10, 0xFFFFFFu, false, false, true, false));
    ffullfilling = false;
    TBitmap b(4, 3);
    b.Fill(0x00FF00u);
    DrawBitmapOnScene(b);
    EXPECT_TRUE(ffullfilling);
    // The 4 x 3 picture goes to the top left corner: (3, 2) is its last pixel, and the two checked
    // next lie just outside it.
    EXPECT_EQ(SceneBitmap.Pixel(3, 2), 0x00FF00u);
    EXPECT_EQ(SceneBitmap.Pixel(4, 2), 0xFFFFFFu);
    EXPECT_EQ(SceneBitmap.Pixel(3, 3), 0xFFFFFFu);

    QImage img(2, 2, QImage::Format_RGB32);
    img.fill(QColor(255, 0, 0));
    DrawBitmapOnScene(img);
    // Qt keeps 0xFF in the top byte of this image format, so only the colour is compared.
    EXPECT_EQ(SceneBitmap.Pixel(1, 1) & 0xFFFFFFu, 0xFF0000u);

    QPicture pic;
    {
        // The painter lives in its own block because the recording is complete only once it has
        // ended, before the picture is played.
        QPainter p(&pic);
        p.fillRect(QRect(0, 0, 2, 2), QColor(0, 0, 255));
    }
    ffullfilling = false;
    DrawMetafileOnScene(pic, 6, 7);
    EXPECT_TRUE(ffullfilling);
    EXPECT_EQ(SceneBitmap.Pixel(6, 7) & 0xFFFFFFu, 0x0000FFu);
    EXPECT_EQ(SceneBitmap.Pixel(7, 8) & 0xFFFFFFu, 0x0000FFu);
    EXPECT_EQ(SceneBitmap.Pixel(5, 7) & 0xFFFFFFu, 0xFFFFFFu);
}

class ClipboardImageUi : public RecordingUiServices {
public:
    void SetClipboardImage(const QImage& image) override { last = image; }
    QImage last;
};

TEST_F(SceneOutput, CopyBitmapToClipboardHandsOverAnOpaqueImage) {
    auto ui = std::make_unique<ClipboardImageUi>();
    // Taken before ownership moves into the scope; it may be used only while the scope lives.
    ClipboardImageUi* raw = ui.get();
    ScopedUiServices scope(std::move(ui));
    TBitmap b(3, 2);
    b.Fill(0x00123456u);
    CopyBitmapToClipboard(b);
    ASSERT_EQ(raw->last.size(), QSize(3, 2));
    // qRgb carries an alpha of 255, so this also shows that the zero top byte of the bitmap did
    // not become a transparent pixel.
    EXPECT_EQ(raw->last.pixel(2, 1), qRgb(0x12, 0x34, 0x56));
}

}  // namespace
}  // namespace qm
