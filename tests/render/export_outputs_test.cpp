// The scene as a GIF frame, as a vector picture and as an animated GIF of bitmaps.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QUrl>

#include <string>
#include <vector>

#include "platform/metafile.h"
#include "platform/recording_ui_services.h"
#include "render/metafilefuncs.h"
#include "render/vampgif_u.h"
#include "scene_pictures_fixture.h"
#include "support/test_env.h"

namespace qm::test {
namespace {

// An overlay object drawing a blue line across the screen picture at scene row 24.
class TLineObject : public TPutingFigure {
public:
    // The pen holds blue in its high byte, so 0xFF0000 is blue here and comes out in the SVG as
    // #0000ff.
    void Put() override {
        TPen pen;
        pen.Color = 0xFF0000;
        pen.Width = 2;
        PutAnyLine({0, 24}, {63, 24}, &pen);
    }
    void WatchPos(bool) override {}
};

// Validity and size are checked with EXPECT, so a bad SVG is reported and still yields an image
// for the caller's own checks. The white fill matters because a new QImage is uninitialised and
// the SVG need not paint every pixel.
QImage RenderSvg(const std::string& svg, QSize size) {
    QSvgRenderer renderer(QByteArray::fromStdString(svg));
    EXPECT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.defaultSize(), size);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    renderer.render(&p);
    return image;
}

TEST_F(ScenePictures, GifFrameIsTheExportedPicture) {
    MakeWater();
    ASSERT_TRUE(DrawSceneOnBitmap(120, 90, false, false, false));
    // A copy, because the GIF export draws the scene again and leaves its own picture in
    // SceneBitmap, as the cropped case below relies on.
    const TBitmap picture = SceneBitmap;
    const auto gif = DrawSceneOnGif(120, 90, false, false, false);
    ASSERT_NE(gif, nullptr);
    ASSERT_EQ(gif->ImagesCount(), 1);
    const TIndexedImage& frame = gif->Image(0);
    ASSERT_EQ(frame.width, 120);
    ASSERT_EQ(frame.height, 90);
    // Counts channels rather than pixels, so one pixel can add up to three. A GIF frame has at
    // most 256 colours, hence the tolerance of 16 levels for colours moved to a palette entry. The
    // background gets no such tolerance and must match exactly.
    int far = 0;
    for (int row = 0; row < 90; ++row)
        for (int x = 0; x < 120; ++x) {
            const IntColor a = picture.Pixel(x, row);
            const std::uint32_t b = frame.Color(x, row);
            for (const int shift : {0, 8, 16})
                far += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 16;
        }
    EXPECT_EQ(far, 0);
    EXPECT_EQ(frame.Color(0, 0), Back);
    // A cropped frame has the cropped size.
    const auto cropped = DrawSceneOnGif(120, 90, false, true, false);
    ASSERT_NE(cropped, nullptr);
    EXPECT_EQ(cropped->Image(0).width, SceneBitmap.Width());
    EXPECT_LT(cropped->Image(0).width, 120);
}

TEST_F(ScenePictures, VectorPictureHoldsTheFiguresAsImageAndTheOverlayAsVectors) {
    // The hooks come before both exports, since the overlay reaches either picture through the
    // recording they provide.
    InstallMetafileHooks();
    MakeWater();
    TLineObject line;
    AddPutingPointer(&line);
    UnitePuting();
    // An unusual zoom, so that finding 77 again after the export shows it was put back and not
    // merely reset to a default.
    kamzx = 77.0;
    kamzy = 77.0;
    ASSERT_TRUE(DrawSceneOnBitmap(128, 96, false, false, false));
    const TBitmap raster = SceneBitmap;

    // The first two sizes are those the vector picture declares, the last two those of the raster
    // image inside it, so each image pixel covers 2 x 2 units.
    const auto meta = DrawSceneOnMetafile(256, 192, 128, 96, false);
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ(meta->Width(), 256);
    EXPECT_EQ(meta->Height(), 192);
    EXPECT_EQ(kamzx, 77.0);
    EXPECT_EQ(ImageWidth, 64);
    EXPECT_TRUE(DrawingExport);
    EXPECT_TRUE(DrawToMetafile);
    EXPECT_FALSE(IsDrawingToMetafile);
    const std::string svg = meta->SvgBytes();
    EXPECT_NE(svg.find("<image"), std::string::npos);
    EXPECT_NE(svg.find("<polyline"), std::string::npos);
    EXPECT_NE(svg.find("stroke=\"#0000ff\""), std::string::npos);

    // Rendered at the declared size it is the raster export stretched twice.
    const QImage shown = RenderSvg(svg, QSize(256, 192));
    // Samples one pixel of each 2 x 2 block and compares red alone. Smoothing at the edges may
    // push up to 244 of the 12,288 samples over the limit of 40.
    int far = 0;
    for (int row = 0; row < 96; ++row)
        for (int x = 0; x < 128; ++x) {
            const QRgb s = shown.pixel(2 * x, 2 * row);
            const IntColor r = raster.Pixel(x, row);
            far += std::abs(qRed(s) - static_cast<int>((r >> 16) & 0xFF)) > 40 ? 1 : 0;
        }
    EXPECT_LT(far, 128 * 96 / 50);
    // The line across the middle is blue over the whole width.
    int blue = 0;
    // Scene row 24 of 48 is half the height, so the line falls near row 96 of 192; the band leaves
    // eight rows on either side.
    for (int x = 0; x < 256; ++x)
        for (int row = 88; row <= 104; ++row) blue += (shown.pixel(x, row) & 0xFFFFFF) == 0x0000FF ? 1 : 0;
    EXPECT_GE(blue, 240);
}

TEST_F(ScenePictures, VectorPictureWithoutOverlayIsTheFigures) {
    InstallMetafileHooks();
    MakeWater();
    // Declared and raster sizes are equal, so nothing is stretched, and with no overlay object
    // added no polyline may appear.
    const auto meta = DrawSceneOnMetafile(64, 48, 64, 48, true);
    ASSERT_NE(meta, nullptr);
    const std::string svg = meta->SvgBytes();
    EXPECT_EQ(svg.find("<polyline"), std::string::npos);
    const QImage shown = RenderSvg(svg, QSize(64, 48));
    // The oxygen in the middle is red.
    const QRgb mid = shown.pixel(32, 26);
    EXPECT_GT(qRed(mid), qGreen(mid) + 60);
    // A picture that cannot be rendered gives none.
    ScopedUiServices scope(std::make_unique<RecordingUiServices>());
    // The declared size is harmless here; it is the raster width of 70000 that gets refused.
    EXPECT_EQ(DrawSceneOnMetafile(64, 48, 70000, 10, false), nullptr);
}

TEST(AnimatedGif, BitmapsBecomeFramesInOrderInAFileOrOnTheClipboard) {
    TempDir dir;
    std::vector<TBitmap> bitmaps;
    // Three different colours, so frames written in the wrong order would change the bytes.
    for (const IntColor c : {0xFF0000u, 0x00FF00u, 0x0000FFu}) {
        bitmaps.emplace_back(6, 4);
        bitmaps.back().Fill(c);
    }
    ASSERT_TRUE(SaveBitmapsToAniGifOld(bitmaps, false, (dir / "anim.gif").string(), 95));
    const std::string bytes = ReadFile(dir / "anim.gif");
    // The expected bytes come from feeding the same bitmaps straight to the saver with the same
    // 95, so both ways of saving must match it exactly.
    TGifSaver check;
    for (const TBitmap& b : bitmaps) check.AddBitmap(b);
    std::string expected;
    ASSERT_TRUE(check.SaveToBytes(95, expected));
    EXPECT_EQ(bytes, expected);

    auto rec = std::make_unique<RecordingUiServices>();
    // The scope takes ownership of the recorder, so this plain pointer is valid just as long as
    // the scope lives.
    auto* r = rec.get();
    ScopedUiServices scope(std::move(rec));
    ASSERT_TRUE(SaveBitmapsToAniGifOld(bitmaps, true, "", 95));
    const std::string uri = r->ClipboardBytes("text/uri-list");
    ASSERT_FALSE(uri.empty());
    // Lines of a URI list end in CR LF; the last two characters are cut off before the URL is
    // parsed.
    const std::string file = QUrl(QString::fromStdString(uri.substr(0, uri.size() - 2))).toLocalFile().toStdString();
    EXPECT_EQ(ReadFile(file), expected);
    // The clipboard carries a link and not the picture, so the GIF lies on disk and has to be
    // deleted here.
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace qm::test
