// String-list and bitmap helpers: strips, sorting, searching, the common beginning of
// paths, saving with the overwrite question, pictures loaded by their extension and
// pasted from the clipboard.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>

#include "foundation/BasicHelpers_u.h"
#include "foundation/qm_exception.h"
#include "platform/recording_ui_services.h"
#include "support/test_env.h"

namespace qm::test {
namespace {

using Lines = std::vector<std::string>;

TEST(StringListHelpers, CommonBeginningAndFolderOfAllLines) {
    struct Case {
        Lines lines;
        std::string common;
        std::string folder;
    };
    const Case cases[] = {
        {{"/data/run1.log", "/data/run2.log"}, "/data/run", "/data/"},
        {{"C:\\data\\run1.log", "C:\\data\\run2.log"}, "C:\\data\\run", "C:\\data\\"},
        {{"C:run1.log", "C:run2.log"}, "C:run", "C:"},
        {{"abc", "abd"}, "ab", ""},
        {{"/home/a/x.out", "/home/b/y.out", "/home/a/z.out"}, "/home/", "/home/"},
        {{"/Data/a", "/data/a"}, "/", "/"},
        {{"/data/only.log"}, "/data/only.log", "/data/"},
        {{"/data/long/name.log", "/data/long"}, "/data/long", "/data/"},
        {{}, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hfGetCommonStringOfAllLines(c.lines), c.common) << c.common;
        EXPECT_EQ(hfGetCommonDirNamesOfAllLines(c.lines), c.folder) << c.common;
    }
}

TEST(StringListHelpers, SortFindAndStrips) {
    Lines lines = {"b", "a", "c"};
    hfAnySort(lines, false);
    EXPECT_EQ(lines, (Lines{"c", "b", "a"}));
    // The comparison does not look at case.
    lines = {"beta", "Alpha", "gamma", "alpha"};
    hfAnySort(lines, true);
    EXPECT_EQ(lines, (Lines{"Alpha", "alpha", "beta", "gamma"}));

    const Lines found = {"x", "Y", "y", "y"};
    EXPECT_EQ(hfFind(found, "y"), 2);
    EXPECT_EQ(hfFind(found, "X"), -1);

    const Lines five = {"0", "1", "2", "3", "4"};
    EXPECT_TRUE(hfExtractLinesInStrip(five, 2, 1).empty());
    EXPECT_EQ(hfExtractLinesInStrip(five, 1, 3), (Lines{"1", "2", "3"}));
    EXPECT_EQ(hfExtractAllText(five), five);
    EXPECT_THROW(hfExtractLinesInStrip(five, 3, 5), Exception);
    EXPECT_THROW(hfExtractLinesInStrip(five, -1, 0), Exception);
}

class SavingLines : public ::testing::Test {
protected:
    void SetUp() override {
        auto services = std::make_unique<RecordingUiServices>();
        ui = services.get();
        scope = std::make_unique<ScopedUiServices>(std::move(services));
    }
    TempDir dir;
    RecordingUiServices* ui = nullptr;
    std::unique_ptr<ScopedUiServices> scope;
};

TEST_F(SavingLines, MissingFoldersAreCreatedWithoutAsking) {
    const std::filesystem::path file = dir / "a/b/c/traj.xyz";
    ASSERT_TRUE(hfSaveToFileCheckExistsforceDirs({"1", "", "H 0 0 0"}, file));
    EXPECT_EQ(ReadFile(file), "1\n\nH 0 0 0\n");
    EXPECT_TRUE(ui->entries.empty());
}

TEST_F(SavingLines, AnExistingFileIsReplacedOnlyWhenTheAnswerIsYes) {
    const std::filesystem::path file = dir / "old.txt";
    WriteFile(file, "old\n");
    ui->answers = {Answer::No, Answer::Yes};
    EXPECT_FALSE(hfSaveToFileCheckExistsforceDirs({"new"}, file));
    ASSERT_EQ(ui->entries.size(), 1u);
    EXPECT_EQ(ui->entries[0].text, "File " + file.string() + " exists.Overwrite?");
    EXPECT_EQ(ReadFile(file), "old\n");
    EXPECT_TRUE(hfSaveToFileCheckExistsforceDirs({"new"}, file));
    EXPECT_EQ(ReadFile(file), "new\n");
}

TEST_F(SavingLines, AFileThatCannotBeWrittenRaisesAndLeavesNoTrace) {
    // A folder stands where the file should go.
    std::filesystem::create_directories(dir / "taken" / "inside");
    ui->answers = {Answer::Yes};
    EXPECT_THROW(hfSaveToFileCheckExistsforceDirs({"x"}, dir / "taken"), Exception);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken" / "inside"));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 1u);
}

TEST_F(SavingLines, ClipboardLinesEndWithLf) {
    hfCopyToClipboard({"Atoms", "C 0 0 0"});
    EXPECT_EQ(ui->clipboard, "Atoms\nC 0 0 0\n");
    ui->clipboard = "a\r\nb\rc\n";
    EXPECT_EQ(hfCreatePastingFromClipboard(), (Lines{"a", "b", "c"}));
}

// ---------------------------------------------------------------------------------
// Pictures

QImage Sample() {
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 30));
    image.setPixelColor(0, 0, QColor(0, 0, 255));
    return image;
}

TEST(BitmapHelpers, ExtensionsChooseTheReaderWhateverTheirCase) {
    TempDir dir;
    ASSERT_TRUE(Sample().save(QString::fromStdString((dir / "PICTURE.JPG").string()), "JPG"));
    ASSERT_TRUE(Sample().save(QString::fromStdString((dir / "picture.png").string()), "PNG"));
    ASSERT_TRUE(Sample().save(QString::fromStdString((dir / "picture.bmp").string()), "BMP"));
    ASSERT_TRUE(Sample().save(QString::fromStdString((dir / "picture.jpeg").string()), "JPG"));

    const QImage jpeg = hfCreateAndLoadFromAnyFile(dir / "PICTURE.JPG");
    EXPECT_EQ(jpeg.size(), QSize(7, 5));
    EXPECT_EQ(jpeg.format(), QImage::Format_RGB32);
    const QImage png = hfCreateAndLoadFromAnyFile(dir / "picture.png");
    EXPECT_EQ(png.format(), QImage::Format_RGB32);
    EXPECT_EQ(png.pixelColor(0, 0), QColor(0, 0, 255));
    EXPECT_EQ(png.pixelColor(6, 4), QColor(200, 40, 30));
    EXPECT_EQ(hfCreateAndLoadFromAnyFile(dir / "picture.bmp").pixelColor(0, 0), QColor(0, 0, 255));

    // ".jpeg" is not ".jpg": the bitmap reader gets it, and a JPEG is no bitmap file.
    QImage kept = Sample();
    try {
        hfLoadFromAnyFile(kept, dir / "picture.jpeg");
        ADD_FAILURE() << "a JPEG named .jpeg was read";
    } catch (const Exception& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("picture.jpeg"), std::string::npos) << what;
        EXPECT_NE(what.find("bitmap file"), std::string::npos) << what;
    }
    EXPECT_EQ(kept, Sample());
}

TEST(BitmapHelpers, DamagedAndMissingPicturesAreClearErrors) {
    TempDir dir;
    WriteFile(dir / "broken.jpg", "\xFF\xD8\xFF\xE0 not really a JPEG");
    WriteFile(dir / "empty.png", "");
    for (const char* name : {"broken.jpg", "empty.png", "missing.png"}) {
        try {
            hfCreateAndLoadFromAnyFile(dir / name);
            ADD_FAILURE() << name << " was read";
        } catch (const Exception& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
}

TEST(BitmapHelpers, ClipboardPictureKeepsTheBitmapsFormat) {
    auto services = std::make_unique<RecordingUiServices>();
    RecordingUiServices& ui = *services;
    ScopedUiServices scope(std::move(services));
    EXPECT_THROW(hfCreateAndPasteAnyImageFromClipbiard(), EConvertError);
    ui.clipboardImage = Sample().convertToFormat(QImage::Format_ARGB32);
    const QImage pasted = hfCreateAndPasteAnyImageFromClipbiard();
    EXPECT_EQ(pasted.size(), QSize(7, 5));
    EXPECT_EQ(pasted.format(), QImage::Format_RGB32);
    EXPECT_EQ(pasted.pixelColor(0, 0), QColor(0, 0, 255));
    QImage rgb888(2, 2, QImage::Format_RGB888);
    hfPasteAnyImageFromClipboard(rgb888);
    EXPECT_EQ(rgb888.format(), QImage::Format_RGB888);
    EXPECT_EQ(rgb888.size(), QSize(7, 5));
}

}  // namespace
}  // namespace qm::test
