// The overlay recording of exported pictures: scene coordinates turned upside down,
// texts over their white boxes, ellipses in their boxes, and the hooks it installs.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <string>

#include "render/metafilefuncs.h"
#include "scene_pictures_fixture.h"

namespace qm::test {
namespace {

class MetafileRecording : public ScenePictures {
protected:
    void TearDown() override {
        FinishMetafile();
        ScenePictures::TearDown();
    }

    // The closed recording replayed on a black picture of its size.
    static QImage Replayed() {
        QImage image(MetafileWidth, MetafileHeight, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter p(&image);
        p.drawPicture(0, 0, SceneMetaFile.Picture());
        return image;
    }
};

TEST_F(MetafileRecording, SceneLinesAreRecordedUpsideDown) {
    PrepareMetafile(64, 300);
    TPen pen;
    pen.Color = 0x0000FF;  // red, as a toolkit colour
    PutMetLine({10, 0}, {10, 299}, pen);
    FinishMetafile();
    EXPECT_EQ(SceneMetCanvas, nullptr);
    // The SVG form lists the recorded points.
    const std::string svg = SceneMetaFile.SvgBytes();
    EXPECT_NE(svg.find("points=\"10,299 10,0 \""), std::string::npos) << svg;
    EXPECT_NE(svg.find("stroke=\"#ff0000\""), std::string::npos);
}

TEST_F(MetafileRecording, TextWithFillStandsOnAWhiteBoxOfItsMeasuredSize) {
    PrepareMetafile(200, 100);
    TFont font;
    font.Color = 0x00FF00;  // green
    font.Height = -14;
    PutMetString("CH3", font, {20, 79}, true);
    const QFontMetrics metrics(MetafileFont(font), &SceneMetaFile.Picture());
    const int w = metrics.horizontalAdvance("CH3");
    const int h = metrics.height();
    FinishMetafile();
    const QImage image = Replayed();
    // Top-left corner at (20, 100 - 79 - 1) = (20, 20).
    int minx = 1000, maxx = -1, miny = 1000, maxy = -1, green = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y) & 0xFFFFFF;
            if (c == 0) continue;
            minx = std::min(minx, x);
            maxx = std::max(maxx, x);
            miny = std::min(miny, y);
            maxy = std::max(maxy, y);
            green += qGreen(c) > 100 && qRed(c) < 100 ? 1 : 0;
        }
    EXPECT_EQ(minx, 20);
    EXPECT_EQ(miny, 20);
    EXPECT_EQ(maxx, 20 + w - 1);
    EXPECT_EQ(maxy, 20 + h - 1);
    EXPECT_GT(green, 10);
    EXPECT_EQ(image.pixel(20, 20) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(MetafileFont(font).pixelSize(), 14);
}

TEST_F(MetafileRecording, TextWithoutFillHasNoBox) {
    PrepareMetafile(200, 100);
    TFont font;
    font.Color = 0xFFFFFF;
    font.Height = -14;
    PutMetString("i", font, {20, 79}, false);
    FinishMetafile();
    const QImage image = Replayed();
    int white = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) white += (image.pixel(x, y) & 0xFFFFFF) != 0 ? 1 : 0;
    // Only the letter: a thin stroke, far less than its box.
    EXPECT_GT(white, 0);
    EXPECT_LT(white, 60);
}

TEST_F(MetafileRecording, EllipseFillsItsBoxUpsideDown) {
    PrepareMetafile(100, 100);
    TPen pen;
    pen.Color = 0xFFFFFF;
    // Scene box (10, 60)-(50, 80): recording box (10, 19)-(50, 39).
    PutMetEllipse(10, 60, 50, 80, pen);
    FinishMetafile();
    const QImage image = Replayed();
    int minx = 1000, maxx = -1, miny = 1000, maxy = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0) {
                minx = std::min(minx, x);
                maxx = std::max(maxx, x);
                miny = std::min(miny, y);
                maxy = std::max(maxy, y);
            }
    EXPECT_NEAR(minx, 10, 1);
    EXPECT_NEAR(maxx, 50, 1);
    EXPECT_NEAR(miny, 19, 1);
    EXPECT_NEAR(maxy, 39, 1);
    // Hollow.
    EXPECT_EQ(image.pixel(30, 29) & 0xFFFFFF, 0u);
}

TEST_F(MetafileRecording, NothingIsRecordedOutsideARecording) {
    TPen pen;
    PutMetLine({0, 0}, {5, 5}, pen);
    PutMetString("x", TFont{}, {0, 0}, true);
    PutMetEllipse(0, 0, 5, 5, pen);
    EXPECT_EQ(SceneMetCanvas, nullptr);
}

// An overlay object drawing a frame line through the 2D routines.
class TLineObject : public TPutingFigure {
public:
    void Put() override {
        TPen pen;
        pen.Color = 0xFF0000;  // blue
        pen.Width = 2;
        PutAnyLine({0, 24}, {63, 24}, &pen);
    }
    void WatchPos(bool) override {}
};

TEST_F(MetafileRecording, InstalledHooksPutTheOverlayIntoExports) {
    InstallMetafileHooks();
    MakeWater();
    TLineObject line;
    AddPutingPointer(&line);
    UnitePuting();
    // The 64 x 48 screen into 128 x 96: the line at screen row 23 lands at rows 46-47.
    ASSERT_TRUE(DrawSceneOnBitmap(128, 96, false, false, false));
    int blue = 0;
    for (int x = 0; x < 128; ++x)
        for (int row = 44; row <= 50; ++row) blue += (SceneBitmap.Pixel(x, row) & 0xFFFFFF) == 0x0000FF ? 1 : 0;
    EXPECT_GE(blue, 120);
    EXPECT_EQ(SceneMetCanvas, nullptr);
    // The recording was emptied after use.
    EXPECT_EQ(MetafileWidth, 0);
}

}  // namespace
}  // namespace qm::test
