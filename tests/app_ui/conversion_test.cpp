// The program's conversion form, run as the built program without a display: pictures,
// XYZ text, and the failures that end with a message and a non-zero status.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/test_env.h"

#ifndef QM_QUILLOMAR_EXE
#define QM_QUILLOMAR_EXE ""
#endif

namespace qm::test {
namespace {

struct TRun {
    int status = -1;
    std::string err;
};

TRun RunProgram(const QStringList& args) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    process.setProcessEnvironment(env);
    process.start(QString::fromUtf8(QM_QUILLOMAR_EXE), args);
    if (!process.waitForFinished(120000)) return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardError().toStdString()};
}

QString Path(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

// The part of a picture that differs from its corner pixel (the background).
struct TDrawn {
    double fraction = 0;
    QRect box;
};
TDrawn DrawnPart(const QImage& image) {
    const QRgb back = image.pixel(0, 0);
    TDrawn d;
    qint64 n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (std::abs(qRed(c) - qRed(back)) + std::abs(qGreen(c) - qGreen(back)) + std::abs(qBlue(c) - qBlue(back)) <
                40)
                continue;
            ++n;
            d.box |= QRect(x, y, 1, 1);
        }
    d.fraction = static_cast<double>(n) / (image.width() * image.height());
    return d;
}

TEST(Conversion, GaussianOutputToA400By300PictureOfTheMolecule) {
    TempDir dir;
    const auto out = dir / "new/folder/dvb.JPG";  // the folder is made; the case of the extension does not matter
    const TRun run = RunProgram({"-c", Path(TestData("gaussian/dvb_sp.out")), Path(out)});
    ASSERT_EQ(run.status, 0) << run.err;
    QImage image(Path(out), "JPEG");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 400);
    EXPECT_EQ(image.height(), 300);
    const TDrawn drawn = DrawnPart(image);
    // Divinylbenzene across the middle of the picture.
    EXPECT_GT(drawn.fraction, 0.01);
    EXPECT_LT(drawn.fraction, 0.9);
    EXPECT_TRUE(drawn.box.contains(QPoint(200, 150)));
    // Fitted to the thumbnail: the long molecule spans most of its width, with a margin.
    EXPECT_GT(drawn.box.width(), 280);
    EXPECT_LT(drawn.box.width(), 390);
}

TEST(Conversion, XyzFileToPictureAndToXyzText) {
    TempDir dir;
    TRun run = RunProgram({"-c", Path(TestData("caffeine.xyz")), Path(dir / "c.jpg")});
    ASSERT_EQ(run.status, 0) << run.err;
    const TDrawn drawn = DrawnPart(QImage(Path(dir / "c.jpg")));
    EXPECT_GT(drawn.fraction, 0.01);
    EXPECT_TRUE(drawn.box.contains(QPoint(200, 150)));

    run = RunProgram({"-c", Path(TestData("caffeine.xyz")), Path(dir / "c.xyz")});
    ASSERT_EQ(run.status, 0) << run.err;
    // One line per atom, element and coordinates (no header with every option off).
    std::ifstream in(dir / "c.xyz");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[0].substr(0, 2), "C ");
}

TEST(Conversion, FailuresEndWithAMessageAndANonZeroStatus) {
    TempDir dir;
    struct Case {
        QStringList args;
        std::string message;
    };
    const Case cases[] = {
        {{"-c", Path(TestData("caffeine.xyz")), Path(dir / "c.png")}, "c.png"},
        {{"-c", Path(dir / "missing.log"), Path(dir / "c.jpg")}, "does not exist"},
        {{"-c", Path(TestData("caffeine.xyz")), Path(dir / "c.mfj")}, ".mfj"},
    };
    for (const Case& c : cases) {
        const TRun run = RunProgram(c.args);
        EXPECT_NE(run.status, 0) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "c.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "c.jpg"));
}

}  // namespace
}  // namespace qm::test
