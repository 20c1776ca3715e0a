// JPEG pictures in memory: compression, size, quality and writing the file.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>

#include <cstdlib>

#include "platform/jpeg_image.h"
#include "support/test_env.h"

namespace qm::test {
namespace {

// A test picture: a white background with a red disc and a blue bar.
QImage Picture(int width, int height, QImage::Format format = QImage::Format_RGB32) {
    QImage image(width, height, format);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(220, 30, 30));
    painter.drawEllipse(QPoint(width / 2, height / 2), width / 4, height / 4);
    painter.setBrush(QColor(20, 40, 200));
    painter.drawRect(0, 0, width, height / 10);
    return image;
}

// The largest difference of one colour channel between two pictures of one size.
int MaxDifference(const QImage& a, const QImage& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

TEST(JpegImage, CompressesAPictureThatDecodesToTheSameSizeAndColours) {
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_RGB888}) {
        const QImage source = Picture(400, 300, format);
        TJPEGImage jpeg;
        EXPECT_EQ(jpeg.CompressionQuality, 90);
        std::string error;
        ASSERT_TRUE(jpeg.Assign(source, &error)) << error;
        EXPECT_EQ(jpeg.Width(), 400);
        EXPECT_EQ(jpeg.Height(), 300);
        ASSERT_FALSE(jpeg.Empty());
        // A JPEG file: start-of-image and end-of-image markers.
        EXPECT_EQ(jpeg.Bytes().substr(0, 2), "\xFF\xD8");
        EXPECT_EQ(jpeg.Bytes().substr(jpeg.Bytes().size() - 2), "\xFF\xD9");

        const QImage decoded = QImage::fromData(
            reinterpret_cast<const uchar*>(jpeg.Bytes().data()), static_cast<int>(jpeg.Bytes().size()), "JPEG");
        ASSERT_FALSE(decoded.isNull());
        EXPECT_EQ(decoded.size(), source.size());
        // Inside the flat areas the colours survive closely.
        const QRgb centre = decoded.pixel(200, 150);
        EXPECT_NEAR(qRed(centre), 220, 8);
        EXPECT_NEAR(qGreen(centre), 30, 8);
        EXPECT_NEAR(qBlue(centre), 30, 8);
        const QRgb corner = decoded.pixel(10, 290);
        EXPECT_GE(qRed(corner), 247);
        EXPECT_GE(qBlue(corner), 247);
        const QRgb bar = decoded.pixel(200, 10);
        EXPECT_NEAR(qBlue(bar), 200, 8);
    }
}

TEST(JpegImage, QualityTradesSizeForFidelity) {
    const QImage source = Picture(320, 240);
    TJPEGImage low, high;
    low.CompressionQuality = 10;
    high.CompressionQuality = 100;
    ASSERT_TRUE(low.Assign(source));
    ASSERT_TRUE(high.Assign(source));
    EXPECT_LT(low.Bytes().size(), high.Bytes().size());
    const auto decode = [](const TJPEGImage& j) {
        return QImage::fromData(reinterpret_cast<const uchar*>(j.Bytes().data()), static_cast<int>(j.Bytes().size()),
                                "JPEG");
    };
    EXPECT_LT(MaxDifference(decode(high), source), MaxDifference(decode(low), source));
}

TEST(JpegImage, LargePicturesPassTheOutputBufferMoreThanOnce) {
    QImage noise(1500, 1000, QImage::Format_RGB32);
    std::uint32_t s = 12345;
    for (int y = 0; y < noise.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x) {
            s = s * 1664525u + 1013904223u;
            row[x] = 0xFF000000u | (s >> 8);
        }
    }
    TJPEGImage jpeg;
    ASSERT_TRUE(jpeg.Assign(noise));
    EXPECT_GT(jpeg.Bytes().size(), 200000u);
    const QImage decoded = QImage::fromData(reinterpret_cast<const uchar*>(jpeg.Bytes().data()),
                                            static_cast<int>(jpeg.Bytes().size()), "JPEG");
    EXPECT_EQ(decoded.size(), noise.size());
}

TEST(JpegImage, AnEmptyPictureIsRefused) {
    TJPEGImage jpeg;
    ASSERT_TRUE(jpeg.Assign(Picture(8, 8)));
    std::string error;
    EXPECT_FALSE(jpeg.Assign(QImage(), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(jpeg.Empty());
    EXPECT_EQ(jpeg.Width(), 0);
    TempDir dir;
    EXPECT_FALSE(jpeg.SaveToFile(dir / "empty.jpg", &error));
    EXPECT_FALSE(std::filesystem::exists(dir / "empty.jpg"));
}

TEST(JpegImage, SavesTheBytesAsAWholeFile) {
    TJPEGImage jpeg;
    ASSERT_TRUE(jpeg.Assign(Picture(64, 48)));
    TempDir dir;
    WriteFile(dir / "pic.jpg", "old contents");
    std::string error;
    ASSERT_TRUE(jpeg.SaveToFile(dir / "pic.jpg", &error)) << error;
    EXPECT_EQ(ReadFile(dir / "pic.jpg"), jpeg.Bytes());
    // Nothing can be written inside a regular file.
    EXPECT_FALSE(jpeg.SaveToFile(dir / "pic.jpg" / "x.jpg", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadFile(dir / "pic.jpg"), jpeg.Bytes());
}

}  // namespace
}  // namespace qm::test
