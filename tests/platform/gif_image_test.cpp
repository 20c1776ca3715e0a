// GIF pictures: the quantiser's palettes and the files read back with giflib's decoder.
#include <gtest/gtest.h>

#include <gif_lib.h>

#include <QImage>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/gif_image.h"
#include "support/test_env.h"

namespace qm {
namespace {

// A GIF file as giflib's decoder reads it.
struct TDecodedGif {
    int width = 0;
    int height = 0;
    // True when the NETSCAPE2.0 block carries a repeat count of zero, which means looping without
    // end.
    bool loopsforever = false;
    // One entry per frame in hundredths of a second, or -1 for a frame without a graphics control
    // block.
    std::vector<int> delays;
    std::vector<QImage> frames;
};

// Input callback for giflib. UserData points to the text and the position reached in it; the call
// copies what it can and moves the position on. Near the end it returns less than was asked for,
// say 10 when 13 bytes are wanted and 10 are left, which is how giflib learns that the data is
// over.
int ReadFromString(GifFileType* gif, GifByteType* buf, int size) {
    auto* state = static_cast<std::pair<const std::string*, std::size_t>*>(gif->UserData);
    const std::size_t left = state->first->size() - state->second;
    const std::size_t n = std::min(left, static_cast<std::size_t>(size));
    std::memcpy(buf, state->first->data() + state->second, n);
    state->second += n;
    return static_cast<int>(n);
}

// Opens the bytes through the callback, lets giflib read the whole file, then copies sizes, delays
// and pixels into res. False means that giflib could not open or read it.
bool DecodeGif(const std::string& bytes, TDecodedGif& res) {
    std::pair<const std::string*, std::size_t> state{&bytes, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&state, ReadFromString, &error);
    if (gif == nullptr) return false;
    if (DGifSlurp(gif) != GIF_OK) {
        // An opened file must be closed on this path too, or what giflib allocated would leak.
        DGifCloseFile(gif, &error);
        return false;
    }
    res.width = gif->SWidth;
    res.height = gif->SHeight;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        GraphicsControlBlock gcb{};
        res.delays.push_back(DGifSavedExtensionToGCB(gif, i, &gcb) == GIF_OK ? gcb.DelayTime : -1);
        // A frame's own colour map takes precedence over the one shared by the file.
        const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        QImage frame(image.ImageDesc.Width, image.ImageDesc.Height, QImage::Format_RGB32);
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) {
                // The raster holds one palette index per pixel, row after row, without padding.
                const GifColorType c = map->Colors[image.RasterBits[y * frame.width() + x]];
                frame.setPixel(x, y, qRgb(c.Red, c.Green, c.Blue));
            }
        res.frames.push_back(frame);
    }
    // The application block comes before the first frame, so the decoder keeps it with
    // that frame's blocks.
    const auto findloop = [&res](const ExtensionBlock* blocks, int count) {
        // The loop count is in the block after the application name, so blocks are looked at in
        // pairs and the last one has no partner.
        for (int e = 0; e + 1 < count; ++e) {
            const ExtensionBlock& b = blocks[e];
            const ExtensionBlock& sub = blocks[e + 1];
            // The length is checked first because the block's bytes are not zero-terminated.
            if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
                std::string(reinterpret_cast<const char*>(b.Bytes), 11) == "NETSCAPE2.0")
                res.loopsforever = sub.ByteCount == 3 && sub.Bytes[0] == 1 && sub.Bytes[1] == 0 && sub.Bytes[2] == 0;
        }
    };
    // giflib keeps blocks that follow the last frame here, and those before a frame with that
    // frame, so both places are searched.
    findloop(gif->ExtensionBlocks, gif->ExtensionBlockCount);
    if (gif->ImageCount > 0) findloop(gif->SavedImages[0].ExtensionBlocks, gif->SavedImages[0].ExtensionBlockCount);
    // Closing frees the saved images and colour maps. The frames in res are copies and outlive it.
    DGifCloseFile(gif, &error);
    return true;
}

// Paints vertical stripes, repeating the colours across the width: with three colours and a width
// of 7, columns 0, 3 and 6 get the first one.
QImage Stripes(int width, int height, const std::vector<QRgb>& colors) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, colors[static_cast<std::size_t>(x) % colors.size()]);
    return image;
}

// A picture of many colours: smooth gradients over a white background with a black
// square.
QImage Gradient(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    // A margin of ten pixels stays white, so a picture no more than 20 high or wide has no
    // gradient at all: 30 x 20 gives just white and black. At 200 x 150 the inner 180 x 130 pixels
    // each have a colour of their own, 23400 in all.
    for (int y = 10; y < height - 10; ++y)
        for (int x = 10; x < width - 10; ++x) image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 128));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) image.setPixel(x, y, qRgb(0, 0, 0));
    return image;
}

TEST(Quantizer, FewColoursAreKeptExactlyInOrderOfAppearance) {
    const QImage image = Stripes(7, 3, {qRgb(255, 255, 255), qRgb(12, 34, 56), qRgb(0, 0, 0)});
    const TIndexedImage res = QuantizeImage(image);
    ASSERT_EQ(res.width, 7);
    ASSERT_EQ(res.height, 3);
    // Columns 0, 1 and 2 introduce the colours, which fixes the palette order; 12, 34, 56 is
    // 0x0C2238.
    EXPECT_EQ(res.palette, (std::vector<std::uint32_t>{0xFFFFFF, 0x0C2238, 0x000000}));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x) EXPECT_EQ(res.Color(x, y), image.pixel(x, y) & 0xFFFFFFu);
}

TEST(Quantizer, ExactlyTwoHundredFiftySixColoursStayExact) {
    std::vector<QRgb> colors;
    // The red value is i itself, so the 256 colours are all different and just fill a palette.
    for (int i = 0; i < 256; ++i) colors.push_back(qRgb(i, 255 - i, (i * 7) % 256));
    const QImage image = Stripes(256, 2, colors);
    const TIndexedImage res = QuantizeImage(image);
    ASSERT_EQ(res.palette.size(), 256u);
    for (int x = 0; x < 256; ++x) EXPECT_EQ(res.Color(x, 1), image.pixel(x, 1) & 0xFFFFFFu);
}

TEST(Quantizer, ManyColoursGetAtMost256CloseOnesAndFlatAreasStayExact) {
    const QImage image = Gradient(200, 150);
    const TIndexedImage res = QuantizeImage(image);
    ASSERT_LE(res.palette.size(), 256u);
    // The lower bound rejects a quantiser that stays under 256 by using far fewer colours than it
    // may.
    ASSERT_GT(res.palette.size(), 200u);
    double sumerr = 0;
    int maxerr = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb a = image.pixel(x, y);
            const std::uint32_t b = res.Color(x, y);
            // The error of a pixel is its worst channel. Below, the largest is held to 16 and the
            // average to under 6, so neither a few bad pixels nor a general drift gets through.
            const int err = std::max({std::abs(qRed(a) - static_cast<int>(b >> 16)),
                                      std::abs(qGreen(a) - static_cast<int>((b >> 8) & 0xFF)),
                                      std::abs(qBlue(a) - static_cast<int>(b & 0xFF))});
            maxerr = std::max(maxerr, err);
            sumerr += err;
        }
    EXPECT_LE(maxerr, 16);
    EXPECT_LT(sumerr / (image.width() * image.height()), 6.0);
    // The white background and the black corner are colours of their own.
    EXPECT_EQ(res.Color(199, 149), 0xFFFFFFu);
    // This corner lies in the 5 x 5 black square, 25 pixels of 30000, which must not be merged
    // with darker gradient colours.
    EXPECT_EQ(res.Color(0, 0), 0x000000u);
}

TEST(Quantizer, AnEmptyImageGivesAnEmptyPicture) {
    EXPECT_TRUE(QuantizeImage(QImage()).Empty());
    EXPECT_TRUE(QuantizeImage(QImage()).palette.empty());
}

TEST(GifEncoder, FramesReadBackInOrderWithTheirDelayAndTheLoopBlock) {
    std::vector<TIndexedImage> frames;
    // The red part is 0, 50 and 100 in turn, so frames in the wrong order would be noticed.
    for (int i = 0; i < 3; ++i) frames.push_back(QuantizeImage(Stripes(9, 4, {qRgb(50 * i, 0, 0), qRgb(0, 0, 255)})));
    frames.push_back(QuantizeImage(Gradient(30, 20)));
    std::string bytes;
    std::string error;
    ASSERT_TRUE(EncodeGifToBytes(frames, 9, bytes, &error)) << error;
    EXPECT_EQ(bytes.substr(0, 6), "GIF89a");

    TDecodedGif gif;
    ASSERT_TRUE(DecodeGif(bytes, gif));
    // The picture must take the size of the largest frame, here the last one, and not that of the
    // first, which is 9 x 4.
    EXPECT_EQ(gif.width, 30);
    EXPECT_EQ(gif.height, 20);
    EXPECT_TRUE(gif.loopsforever);
    EXPECT_EQ(gif.delays, (std::vector<int>{9, 9, 9, 9}));
    ASSERT_EQ(gif.frames.size(), 4u);
    // Compares with the quantised frames and not with the source images, so this checks the
    // encoder alone.
    for (std::size_t i = 0; i < frames.size(); ++i)
        for (int y = 0; y < frames[i].height; ++y)
            for (int x = 0; x < frames[i].width; ++x)
                ASSERT_EQ(gif.frames[i].pixel(x, y) & 0xFFFFFFu, frames[i].Color(x, y)) << i << " " << x << " " << y;
}

TEST(GifEncoder, DelaysAreCutToTheFieldAndOneColourFramesWork) {
    const std::vector<TIndexedImage> frames{QuantizeImage(Stripes(3, 3, {qRgb(1, 2, 3)}))};
    // Pairs of given and stored delay. The field has 16 unsigned bits, so -5 is raised to 0 and
    // 70000 cut to 65535.
    for (const auto& [given, stored] : std::vector<std::pair<int, int>>{{0, 0}, {2, 2}, {-5, 0}, {70000, 65535}}) {
        std::string bytes;
        ASSERT_TRUE(EncodeGifToBytes(frames, given, bytes));
        TDecodedGif gif;
        ASSERT_TRUE(DecodeGif(bytes, gif));
        EXPECT_EQ(gif.delays, (std::vector<int>{stored})) << given;
        EXPECT_EQ(gif.frames[0].pixel(1, 1) & 0xFFFFFFu, 0x010203u);
    }
}

TEST(GifEncoder, RefusesNothingOrBrokenFramesAndReportsAStoppedSink) {
    std::string bytes;
    std::string error;
    EXPECT_FALSE(EncodeGifToBytes({}, 2, bytes, &error));
    EXPECT_FALSE(error.empty());
    // Claims 4 x 4 pixels and has a palette, but no pixel data is set.
    TIndexedImage broken;
    broken.width = 4;
    broken.height = 4;
    broken.palette = {0};
    // Emptied so that the check below proves a new message and not the one left from the call
    // before.
    error.clear();
    EXPECT_FALSE(EncodeGifToBytes(std::vector<TIndexedImage>{broken}, 2, bytes, &error));
    EXPECT_FALSE(error.empty());

    const std::vector<TIndexedImage> frames{QuantizeImage(Gradient(40, 40))};
    std::size_t received = 0;
    const TGifSink stopping = [&received](const std::uint8_t*, std::size_t size) {
        // Accepts data until 100 bytes have come in, then returns false. The frame has well over
        // 256 colours before quantising, so its output runs past that mark and the encoder has to
        // report the stop.
        received += size;
        return received < 100;
    };
    error.clear();
    EXPECT_FALSE(EncodeGif(frames, 2, stopping, &error));
    EXPECT_FALSE(error.empty());
}

TEST(GifEncoder, FileIsWrittenWholeOrNotAtAll) {
    test::TempDir dir;
    const std::vector<TIndexedImage> frames{QuantizeImage(Gradient(20, 10))};
    const auto path = dir / "a.gif";
    std::string error;
    ASSERT_TRUE(WriteGifFile(path, frames, 2, &error)) << error;
    TDecodedGif gif;
    ASSERT_TRUE(DecodeGif(test::ReadFile(path), gif));
    EXPECT_EQ(gif.frames.size(), 1u);

    // A folder that is a file: nothing written, a reason given, no temporary file left.
    test::WriteFile(dir / "plain", "x");
    error.clear();
    EXPECT_FALSE(WriteGifFile(dir / "plain" / "b.gif", frames, 2, &error));
    // The reason names the file that could not be written.
    EXPECT_NE(error.find("b.gif"), std::string::npos);
    // Nothing to write keeps the old file.
    EXPECT_FALSE(WriteGifFile(path, {}, 2, &error));
    // The refused call used the same path as the first one, so the old picture must still decode.
    EXPECT_TRUE(DecodeGif(test::ReadFile(path), gif));
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
    // The two are a.gif and plain; a third would be a temporary file left behind.
    EXPECT_EQ(files, 2);
}

}  // namespace
}  // namespace qm
