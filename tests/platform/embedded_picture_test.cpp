// Picture files embedded in the scene: held in memory, read again when they change,
// opened in their own program; and the clipboard representations of the Qt services.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QTest>

#include <filesystem>

#include "platform/embedded_picture.h"
#include "platform/recording_ui_services.h"
#include "platform/ui/qt_ui_services.h"
#include "support/test_env.h"

namespace qm {
namespace {

// Saves small PNG files and follows them through TEmbeddedPicture: loading, refusal, reloading
// after a change on disk, and opening in another program. The last test puts several formats on
// the clipboard through QtUiServices and reads them back from Qt. The desktop call is caught by a
// recording service, so no program is started.
void SavePng(const std::filesystem::path& path, int width, int height, QRgb color) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    // ASSERT_TRUE returns from the function it stands in, so this helper must return void.
    ASSERT_TRUE(image.save(QString::fromStdString(path.string()), "PNG"));
}

TEST(EmbeddedPicture, HoldsThePictureEvenWhenTheFileGoes) {
    test::TempDir dir;
    SavePng(dir / "a.png", 30, 20, qRgb(10, 200, 30));
    TEmbeddedPicture picture;
    ASSERT_TRUE(picture.LoadFromFile((dir / "a.png").string()));
    EXPECT_EQ(picture.Image().size(), QSize(30, 20));
    std::filesystem::remove(dir / "a.png");
    // With the file gone there is nothing to reload: the call gives false and the picture in
    // memory stays.
    EXPECT_FALSE(picture.ReloadIfChanged());
    // The mask drops the alpha byte; 10, 200, 30 is 0x0AC81E.
    EXPECT_EQ(picture.Image().pixel(5, 5) & 0xFFFFFFu, 0x0AC81Eu);
}

TEST(EmbeddedPicture, AFileThatIsNoPictureIsRefusedWithAReason) {
    test::TempDir dir;
    test::WriteFile(dir / "b.png", "not a picture");
    TEmbeddedPicture picture;
    std::string error;
    EXPECT_FALSE(picture.LoadFromFile((dir / "b.png").string(), &error));
    EXPECT_NE(error.find("b.png"), std::string::npos);
    EXPECT_TRUE(picture.Empty());
    // The same string is used again, so finding none.png in it shows that the second failure wrote
    // its own message.
    EXPECT_FALSE(picture.LoadFromFile((dir / "none.png").string(), &error));
    EXPECT_NE(error.find("none.png"), std::string::npos);
}

TEST(EmbeddedPicture, AChangedFileIsReadAgainAndAnnounced) {
    test::TempDir dir;
    const auto path = dir / "c.png";
    SavePng(path, 30, 20, qRgb(255, 0, 0));
    TEmbeddedPicture picture;
    ASSERT_TRUE(picture.LoadFromFile(path.string()));
    int changes = 0;
    picture.SetOnChange([&changes] { ++changes; });
    // Saved the way editors do: a new file renamed over the old one.
    SavePng(dir / "new.png", 50, 40, qRgb(0, 0, 255));
    std::filesystem::rename(dir / "new.png", path);
    // The macro keeps the event loop running while it waits, which a plain sleep would not, so
    // notifications can arrive.
    QTRY_COMPARE_WITH_TIMEOUT(changes, 1, 5000);
    EXPECT_EQ(picture.Image().size(), QSize(50, 40));
    // And again, written in place.
    SavePng(path, 60, 10, qRgb(0, 255, 0));
    // Waits for the final size and not for a count, because writing in place may be noticed more
    // than once. The next check is a lower bound for the same reason.
    QTRY_VERIFY_WITH_TIMEOUT(picture.Image().size() == QSize(60, 10), 5000);
    EXPECT_GE(changes, 2);
}

TEST(EmbeddedPicture, OpensItsFileInTheDesktopsProgram) {
    test::TempDir dir;
    SavePng(dir / "d.png", 4, 4, qRgb(0, 0, 0));
    auto rec = std::make_unique<RecordingUiServices>();
    // The scope takes ownership of the recorder, so a raw pointer is kept to read its entries
    // while the scope lives.
    auto* r = rec.get();
    ScopedUiServices scope(std::move(rec));
    TEmbeddedPicture empty;
    EXPECT_FALSE(empty.OpenInDefaultProgram());
    TEmbeddedPicture picture;
    ASSERT_TRUE(picture.LoadFromFile((dir / "d.png").string()));
    EXPECT_TRUE(picture.OpenInDefaultProgram());
    ASSERT_EQ(r->Count("open-document"), 1u);
    EXPECT_EQ(r->entries.back().text, (dir / "d.png").string());
}

TEST(QtUiServicesClipboard, EveryRepresentationReachesTheClipboard) {
    QtUiServices services;
    // The length 8 is needed because the data holds a zero byte, where a string built from the
    // bare literal would end after GIF89a.
    services.SetClipboardData({{"image/gif", std::string("GIF89a\0\1", 8)}, {"text/uri-list", "file:///tmp/a.gif\r\n"}});
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat("image/gif"));
    EXPECT_EQ(data->data("image/gif"), QByteArray("GIF89a\0\1", 8));
    ASSERT_EQ(data->urls().size(), 1);
    EXPECT_EQ(data->urls()[0].toLocalFile(), "/tmp/a.gif");
}

}  // namespace
}  // namespace qm
