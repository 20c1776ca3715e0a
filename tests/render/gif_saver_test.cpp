// Frames collected for GIF files: room, delays, files, the clipboard and its drops.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QImage>
#include <QUrl>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/qm_exception.h"
#include "platform/recording_ui_services.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/vampgif_u.h"
#include "support/test_env.h"

namespace qm::test {
namespace {

// The delay stored in the first graphic control block of a GIF file: the block
// 21 F9 04, then packed flags, then the delay (little-endian).
int FirstDelay(const std::string& gif) {
    const std::size_t at = gif.find("\x21\xF9\x04");
    if (at == std::string::npos || at + 6 > gif.size()) return -1;
    return static_cast<unsigned char>(gif[at + 4]) | static_cast<unsigned char>(gif[at + 5]) << 8;
}
int Frames(const std::string& gif) {
    int n = 0;
    for (std::size_t at = gif.find("\x21\xF9\x04"); at != std::string::npos; at = gif.find("\x21\xF9\x04", at + 1)) ++n;
    return n;
}

TBitmap Solid(int w, int h, IntColor c) {
    TBitmap b(w, h);
    b.Fill(c);
    return b;
}

TEST(GifSaver, RoomGrowsToFiveTimesPlusFiveHundred) {
    TGifSaver saver;
    EXPECT_EQ(saver.ImagesCapacity(), 0);
    const TBitmap frame = Solid(2, 2, 0x123456);
    saver.AddBitmap(frame);
    EXPECT_EQ(saver.ImagesCapacity(), 500);
    for (int i = 1; i < 500; ++i) saver.AddBitmap(frame);
    EXPECT_EQ(saver.ImagesCapacity(), 500);
    saver.AddBitmap(frame);
    EXPECT_EQ(saver.ImagesCount(), 501);
    EXPECT_EQ(saver.ImagesCapacity(), 3000);
    saver.Clear();
    EXPECT_EQ(saver.ImagesCount(), 0);
    EXPECT_EQ(saver.ImagesCapacity(), 0);
}

TEST(GifSaver, DelayIsTheIntervalDivTenAndFramesKeepTheirOrder) {
    TGifSaver saver;
    saver.SetImagesCapacity(3);
    for (const IntColor c : {0xFF0000u, 0x00FF00u, 0x0000FFu}) saver.AddBitmap(Solid(4, 3, c));
    for (const auto& [interval, delay] : std::vector<std::pair<int, int>>{{95, 9}, {5, 0}, {20, 2}, {1000, 100}}) {
        std::string bytes;
        ASSERT_TRUE(saver.SaveToBytes(interval, bytes));
        EXPECT_EQ(FirstDelay(bytes), delay) << interval;
        EXPECT_EQ(Frames(bytes), 3);
    }
    EXPECT_EQ(saver.Image(0).Color(0, 0), 0xFF0000u);
    EXPECT_EQ(saver.Image(2).Color(3, 2), 0x0000FFu);
}

TEST(GifSaver, SavingTwiceWritesTheSameFramesAndKeepsThem) {
    TempDir dir;
    TGifSaver saver;
    saver.AddBitmap(Solid(5, 5, 0xABCDEF));
    ASSERT_TRUE(saver.SaveMultyGifFileFromBitmaps((dir / "a.gif").string(), 20));
    // The room was trimmed to the frames.
    EXPECT_EQ(saver.ImagesCapacity(), 1);
    ASSERT_TRUE(saver.SaveMultyGifFileFromBitmaps((dir / "b.gif").string(), 20));
    EXPECT_EQ(ReadFile(dir / "a.gif"), ReadFile(dir / "b.gif"));
    EXPECT_EQ(FirstDelay(ReadFile(dir / "a.gif")), 2);
    const QImage read(QString::fromStdString((dir / "a.gif").string()));
    ASSERT_EQ(read.size(), QSize(5, 5));
    EXPECT_EQ(read.pixel(2, 2) & 0xFFFFFFu, 0xABCDEFu);
}

TEST(GifSaver, AFileThatCannotBeWrittenIsReported) {
    TempDir dir;
    WriteFile(dir / "plain", "x");
    auto rec = std::make_unique<RecordingUiServices>();
    auto* r = rec.get();
    ScopedUiServices scope(std::move(rec));
    TGifSaver saver;
    EXPECT_FALSE(saver.SaveMultyGifFileFromBitmaps((dir / "none.gif").string(), 20));
    saver.AddBitmap(Solid(2, 2, 0));
    EXPECT_FALSE(saver.SaveMultyGifFileFromBitmaps((dir / "plain" / "a.gif").string(), 20));
    EXPECT_EQ(r->Count("error"), 2u);
}

class GifClipboard : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = std::getenv("QUILLOMAR_HOME") ? std::getenv("QUILLOMAR_HOME") : "";
        setenv("QUILLOMAR_HOME", dir_.path().c_str(), 1);
        auto rec = std::make_unique<RecordingUiServices>();
        ui_ = rec.get();
        scope_ = std::make_unique<ScopedUiServices>(std::move(rec));
    }
    void TearDown() override {
        scope_.reset();
        if (saved_.empty())
            unsetenv("QUILLOMAR_HOME");
        else
            setenv("QUILLOMAR_HOME", saved_.c_str(), 1);
    }
    TempDir dir_;
    std::string saved_;
    RecordingUiServices* ui_ = nullptr;
    std::unique_ptr<ScopedUiServices> scope_;
};

TEST_F(GifClipboard, DataModePutsTheGifBytes) {
    TGifSaver saver;
    saver.hfCopyToClipboard(95, TGifClipboardMode::gcmData);
    EXPECT_TRUE(ui_->clipboardData.empty());
    saver.AddBitmap(Solid(3, 3, 0x112233));
    saver.AddBitmap(Solid(3, 3, 0x445566));
    saver.hfCopyToClipboard(95, TGifClipboardMode::gcmData);
    std::string expected;
    ASSERT_TRUE(saver.SaveToBytes(95, expected));
    EXPECT_EQ(ui_->ClipboardBytes("image/gif"), expected);
    EXPECT_EQ(FirstDelay(expected), 9);
}

TEST_F(GifClipboard, FileModeOffersANewFileOfTheCacheFolder) {
    TGifSaver saver;
    saver.AddBitmap(Solid(3, 3, 0x112233));
    saver.hfCopyToClipboard(40, TGifClipboardMode::gcmFile);
    const std::string uris = ui_->ClipboardBytes("text/uri-list");
    ASSERT_FALSE(uris.empty());
    ASSERT_EQ(uris.substr(uris.size() - 2), "\r\n");
    const QUrl url(QString::fromStdString(uris.substr(0, uris.size() - 2)));
    const std::filesystem::path file = url.toLocalFile().toStdString();
    EXPECT_EQ(file.parent_path(), dir_.path() / "cache");
    EXPECT_EQ(file.filename().string().rfind("animation_b810_", 0), 0u);
    std::string expected;
    ASSERT_TRUE(saver.SaveToBytes(40, expected));
    EXPECT_EQ(ReadFile(file), expected);
    // A second copy within the same second does not overwrite the first file.
    saver.hfCopyToClipboard(40, TGifClipboardMode::gcmFile);
    EXPECT_NE(ui_->ClipboardBytes("text/uri-list"), uris);
    EXPECT_EQ(ReadFile(file), expected);
}

TEST(GifDrops, NamesCarryTheTimeAndNeverRepeat) {
    TempDir dir;
    const QDateTime now(QDate(2026, 3, 3), QTime(20, 5, 9));
    const auto first = NewGifDropFile(dir.path(), now);
    EXPECT_EQ(first, dir / "animation_b810_20260303_200509.gif");
    WriteFile(first, "gif");
    EXPECT_EQ(NewGifDropFile(dir.path(), now), dir / "animation_b810_20260303_200509_2.gif");
    WriteFile(dir / "animation_b810_20260303_200509_2.gif", "gif");
    EXPECT_EQ(NewGifDropFile(dir.path(), now), dir / "animation_b810_20260303_200509_3.gif");
}

TEST(GifDrops, OnlyDropsOlderThanAnHourAreRemoved) {
    TempDir dir;
    for (const char* name : {"animation_b810_20260303_185959.gif", "animation_b810_20260303_190508_2.gif",
                             "animation_b810_20260303_200000.gif", "animation_b810_x.gif", "mine.gif"})
        WriteFile(dir / name, "x");
    RemoveOldGifDrops(dir.path(), QDateTime(QDate(2026, 3, 3), QTime(20, 5, 9)));
    EXPECT_FALSE(std::filesystem::exists(dir / "animation_b810_20260303_185959.gif"));
    EXPECT_FALSE(std::filesystem::exists(dir / "animation_b810_20260303_190508_2.gif"));
    EXPECT_TRUE(std::filesystem::exists(dir / "animation_b810_20260303_200000.gif"));
    EXPECT_TRUE(std::filesystem::exists(dir / "animation_b810_x.gif"));
    EXPECT_TRUE(std::filesystem::exists(dir / "mine.gif"));
}

}  // namespace
}  // namespace qm::test
