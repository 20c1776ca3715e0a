// Vector pictures as SVG: vectors stay vectors, the declared size is the document's
// size, and Qt's SVG reader and rsvg-convert render them.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>

#include <string>

#include "platform/metafile.h"
#include "platform/recording_ui_services.h"
#include "support/test_env.h"

namespace qm {
namespace {

// A 200 x 100 frame: a raster image on the left half, a red vertical line at x = 150
// and a text.
TMetafile Sample() {
    TMetafile meta(200, 100);
    QPainter p(&meta.Picture());
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 255));
    p.drawImage(0, 0, image);
    p.setPen(QPen(QColor(255, 0, 0), 4));
    p.drawLine(150, 0, 150, 99);
    p.setPen(Qt::black);
    p.setFont(QFont("DejaVu Sans", 12));
    p.drawText(110, 80, "C1-H2");
    return meta;
}

QImage RenderWithQt(const std::string& svg) {
    QSvgRenderer renderer(QByteArray::fromStdString(svg));
    EXPECT_TRUE(renderer.isValid());
    QImage image(renderer.defaultSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    renderer.render(&p);
    return image;
}

TEST(Metafile, SvgKeepsVectorsAndImagesAndRendersAtItsSize) {
    const TMetafile meta = Sample();
    const std::string svg = meta.SvgBytes();
    EXPECT_NE(svg.find("width=\"200\" height=\"100\""), std::string::npos) << svg.substr(0, 400);
    EXPECT_NE(svg.find("viewBox=\"0 0 200 100\""), std::string::npos);
    EXPECT_NE(svg.find("<image"), std::string::npos);
    EXPECT_NE(svg.find("C1-H2"), std::string::npos);
    EXPECT_NE(svg.find("<text"), std::string::npos);
    EXPECT_TRUE(svg.find("<polyline") != std::string::npos || svg.find("<path") != std::string::npos ||
                svg.find("<line") != std::string::npos);

    const QImage shown = RenderWithQt(svg);
    ASSERT_EQ(shown.size(), QSize(200, 100));
    EXPECT_EQ(shown.pixel(50, 50) & 0xFFFFFFu, 0x0000FFu);
    EXPECT_EQ(shown.pixel(150, 50) & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(shown.pixel(180, 10) & 0xFFFFFFu, 0xFFFFFFu);
}

TEST(Metafile, ADeclaredSizeStretchesTheFrame) {
    TMetafile meta = Sample();
    meta.SetSize(400, 150);
    EXPECT_EQ(meta.FrameWidth(), 200);
    const QImage shown = RenderWithQt(meta.SvgBytes());
    ASSERT_EQ(shown.size(), QSize(400, 150));
    // The line at frame x = 150 lands at 300 whatever the aspect.
    EXPECT_EQ(shown.pixel(300, 75) & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(shown.pixel(100, 140) & 0xFFFFFFu, 0x0000FFu);

    QImage played(400, 150, QImage::Format_RGB32);
    played.fill(Qt::white);
    {
        QPainter p(&played);
        meta.Play(p, QRectF(0, 0, 400, 150));
    }
    EXPECT_EQ(played.pixel(300, 75) & 0xFFFFFFu, 0xFF0000u);
}

TEST(Metafile, FileAndClipboardCarryTheSvgDocument) {
    test::TempDir dir;
    const TMetafile meta = Sample();
    std::string error;
    ASSERT_TRUE(meta.SaveToFile(dir / "pic.svg", &error)) << error;
    EXPECT_EQ(test::ReadFile(dir / "pic.svg"), meta.SvgBytes());

    auto rec = std::make_unique<RecordingUiServices>();
    auto* r = rec.get();
    ScopedUiServices scope(std::move(rec));
    meta.CopyToClipboard();
    EXPECT_EQ(r->ClipboardBytes("image/svg+xml"), meta.SvgBytes());
}

TEST(Metafile, RsvgConvertRendersTheFileAtItsSize) {
    const QString rsvg = QStandardPaths::findExecutable("rsvg-convert");
    if (rsvg.isEmpty()) GTEST_SKIP() << "rsvg-convert is not installed";
    test::TempDir dir;
    TMetafile meta = Sample();
    meta.SetSize(300, 120);
    ASSERT_TRUE(meta.SaveToFile(dir / "pic.svg"));
    QProcess p;
    p.start(rsvg, {"-o", QString::fromStdString((dir / "pic.png").string()),
                   QString::fromStdString((dir / "pic.svg").string())});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QImage png(QString::fromStdString((dir / "pic.png").string()));
    ASSERT_EQ(png.size(), QSize(300, 120));
    EXPECT_EQ(png.pixel(225, 60) & 0xFFFFFFu, 0xFF0000u);
}

}  // namespace
}  // namespace qm
