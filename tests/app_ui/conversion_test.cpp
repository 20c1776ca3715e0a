// The program's conversion form, run as the built program without a display: pictures,
// XYZ text, and the failures that end with a message and a non-zero status.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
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

// Runs the program; with `datalimit` (bytes) its data segment (heap and anonymous
// mappings) may not grow beyond it: an allocation above fails and ends the program.
TRun RunProgram(const QStringList& args, rlim_t datalimit = 0) {
    QProcess process;
    if (datalimit > 0)
        process.setChildProcessModifier([datalimit] {
            const rlimit limit{datalimit, datalimit};
            ::setrlimit(RLIMIT_DATA, &limit);
        });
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

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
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
    // The standard XYZ layout: the atom count, a comment line (the name of the molecule, its formula), then one
    // line per atom, element and coordinates.
    const std::vector<std::string> lines = ReadLines(dir / "c.xyz");
    ASSERT_EQ(lines.size(), 26u);
    EXPECT_EQ(lines[0], "24");
    EXPECT_EQ(lines[1], "C8N4H10O2");
    EXPECT_EQ(lines[2].substr(0, 2), "C ");
    // Open Babel reads it with the same atoms in the same places.
    QProcess obabel;
    obabel.start("obabel", {"-ixyz", Path(dir / "c.xyz"), "-oxyz"});
    if (!obabel.waitForStarted()) GTEST_SKIP() << "no obabel";
    ASSERT_TRUE(obabel.waitForFinished(60000));
    const QStringList back = QString::fromUtf8(obabel.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(back.size(), 26);
    EXPECT_EQ(back[0].trimmed(), "24");
    for (int i = 2; i < 26; ++i) {
        const QStringList ours = QString::fromStdString(lines[static_cast<std::size_t>(i)]).split(' ', Qt::SkipEmptyParts);
        const QStringList theirs = back[i].split(' ', Qt::SkipEmptyParts);
        ASSERT_EQ(theirs.size(), 4) << i;
        EXPECT_EQ(theirs[0], ours[0]) << i;
        for (int c = 1; c < 4; ++c) EXPECT_NEAR(theirs[c].toDouble(), ours[c].toDouble(), 1e-5) << i;
    }
}

TEST(Conversion, FailuresEndWithAMessageAndANonZeroStatus) {
    TempDir dir;
    std::filesystem::create_directory(dir / "folder.log");
    ASSERT_EQ(::mkfifo((dir / "pipe.log").c_str(), 0600), 0);
    std::filesystem::create_symlink(dir / "loop2.log", dir / "loop1.log");
    std::filesystem::create_symlink(dir / "loop1.log", dir / "loop2.log");
    WriteFile(dir / "empty.log", "");
    WriteFile(dir / "jobs.qjl", "[QJLFILELOCATION]\n[END]\n");
    WriteFile(dir / "notes.txt", "Things to buy:\nbread\n");
    // Urea with a damaged coordinate in its fourth atom (line 6).
    WriteFile(dir / "urea.xyz",
              "8\nurea\nO 0.000 1.357 0.000\nC 0.000 0.152 0.000\nN 1.155 -0.536 0.000\n"
              "N nan -0.536 0.000\nH 2.023 -0.012 0.000\nH 1.155 -1.546 0.000\nH -2.023 -0.012 0.000\n"
              "H -1.155 -1.546 0.000\n");
    struct Case {
        QStringList args;
        std::string message;
    };
    const Case cases[] = {
        {{"-c", Path(TestData("caffeine.xyz")), Path(dir / "c.png")}, "c.png"},
        {{"-c", Path(dir / "missing.log"), Path(dir / "c.jpg")}, "does not exist"},
        {{"-c", Path(TestData("moltext/small_molecules.xyz")), Path(dir / "c.mfj")},
         "The atoms in all structures must be identical"},
        {{"-c", Path(dir / "folder.log"), Path(dir / "c.xyz")}, "is a folder"},
        {{"-c", Path(dir / "pipe.log"), Path(dir / "c.xyz")}, "is not a regular file"},
        {{"-c", "/dev/zero", Path(dir / "c.xyz")}, "is not a regular file"},
        {{"-c", Path(dir / "loop1.log"), Path(dir / "c.xyz")}, "cannot be opened"},
        {{"-c", Path(dir / "empty.log"), Path(dir / "c.xyz")}, "is empty"},
        {{"-c", Path(dir / "notes.txt"), Path(dir / "c.xyz")}, "is no file of a kind the program reads"},
        {{"-c", Path(dir / "jobs.qjl"), Path(dir / "c.xyz")}, "There is no reader for Quillomar job lists yet"},
        {{"-c", Path(dir / "urea.xyz"), Path(dir / "c.xyz")}, "Line 6: the coordinate \"nan\" is not a number."},
    };
    for (const Case& c : cases) {
        const TRun run = RunProgram(c.args);
        EXPECT_NE(run.status, 0) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("jft"), std::string::npos) << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "c.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "c.jpg"));
    EXPECT_FALSE(std::filesystem::exists(dir / "c.xyz"));
    EXPECT_FALSE(std::filesystem::exists(dir / "c.mfj"));
}

std::vector<std::string> FileLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(Conversion, MfjOfEveryJobOrOfTheMoleculeWithAnAtomProperty) {
    TempDir dir;
    // Three optimisations of chlorobenzene: three structures of 12 atoms.
    TRun run = RunProgram({"-c", Path(TestData("nwchem/chlorobenzene_opt3.out")), Path(dir / "cb.mfj")});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> lines = FileLines(dir / "cb.mfj");
    ASSERT_EQ(lines.size(), 6u + 3 * 13);
    EXPECT_EQ(lines[1], "3");
    EXPECT_EQ(lines[2], "12");
    EXPECT_EQ(lines[6].substr(lines[6].size() - 2), "35");  // chlorine first
    // An XYZ file gives no job: the shown molecule is the one structure.
    run = RunProgram({"-c", Path(TestData("caffeine.xyz")), Path(dir / "caffeine.mfj")});
    ASSERT_EQ(run.status, 0) << run.err;
    lines = FileLines(dir / "caffeine.mfj");
    ASSERT_EQ(lines.size(), 6u + 25);
    EXPECT_EQ(lines[1], "1");
    EXPECT_EQ(lines[4], "none");
    // p1: the first atomic property (Mulliken charges) as the fifth field.
    run = RunProgram({"-c", Path(TestData("gaussian/dvb_sp.out")), Path(dir / "dvb.mfj"), "p1"});
    ASSERT_EQ(run.status, 0) << run.err;
    lines = FileLines(dir / "dvb.mfj");
    ASSERT_EQ(lines.size(), 6u + 21);
    EXPECT_EQ(lines[4], "calc");
    std::istringstream atom(lines[6]);
    std::vector<std::string> words;
    for (std::string w; atom >> w;) words.push_back(w);
    EXPECT_EQ(words.size(), 5u);
}

TEST(Conversion, EachOutputKindIsWholeWithItsStatusAndNothingBeside) {
    // The outputs without a picture are made without a scene or a fitted camera, and the
    // process ends at once after the output: each output must still be complete and in
    // place, the picture still fitted, the status exactly that of the conversion.
    TempDir dir;
    const QString input = Path(TestData("gaussian/dvb_sp.out"));
    TRun run = RunProgram({"-c", input, Path(dir / "dvb.xyz")});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> xyz = ReadLines(dir / "dvb.xyz");
    ASSERT_EQ(xyz.size(), 22u);
    EXPECT_EQ(xyz[0], "20");
    EXPECT_EQ(ReadFile(dir / "dvb.xyz").back(), '\n');
    std::istringstream last(xyz.back());
    std::vector<std::string> words;
    for (std::string w; last >> w;) words.push_back(w);
    EXPECT_EQ(words.size(), 4u) << xyz.back();

    run = RunProgram({"-c", input, Path(dir / "dvb.mfj")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadLines(dir / "dvb.mfj").size(), 6u + 21);

    run = RunProgram({"-c", input, Path(dir / "dvb.jpg")});
    ASSERT_EQ(run.status, 0) << run.err;
    const TDrawn drawn = DrawnPart(QImage(Path(dir / "dvb.jpg"), "JPEG"));
    EXPECT_TRUE(drawn.box.contains(QPoint(200, 150)));
    EXPECT_GT(drawn.box.width(), 280);
    EXPECT_LT(drawn.box.width(), 390);

    run = RunProgram({"-c", input, Path(dir / "dvb.png")});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("Unknown kind of output file"), std::string::npos) << run.err;
    run = RunProgram({"-c", Path(dir / "missing.log"), Path(dir / "m.xyz")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("does not exist"), std::string::npos) << run.err;

    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"dvb.jpg", "dvb.mfj", "dvb.xyz"}));
}

TEST(Conversion, InputWithoutAtomsLeavesAnExistingOutputAsItWas) {
    // A Gaussian output cut before its first orientation gives a job without atoms.
    TempDir dir;
    const std::string whole = ReadFile(TestData("gaussian/dvb_sp.out"));
    const std::size_t orientation = whole.find("orientation:");
    ASSERT_NE(orientation, std::string::npos);
    WriteFile(dir / "cut.log", whole.substr(0, whole.rfind('\n', orientation) + 1));
    for (const char* name : {"out.xyz", "out.jpg"}) {
        WriteFile(dir / name, "what was there before\n");
        const TRun run = RunProgram({"-c", Path(dir / "cut.log"), Path(dir / name)});
        EXPECT_NE(run.status, 0) << name;
        EXPECT_NE(run.err.find("No atoms were read"), std::string::npos) << run.err;
        EXPECT_EQ(ReadFile(dir / name), "what was there before\n");
    }
    // Nothing is left beside it either.
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 3);
}

TEST(Conversion, BigEndianUtf16OutputIsReadLikeItsText) {
    TempDir dir;
    const std::string text = ReadFile(TestData("gaussian/dvb_sp.out"));
    std::string utf16 = "\xFE\xFF";
    for (const char c : text) {
        utf16 += '\0';
        utf16 += c;
    }
    WriteFile(dir / "dvb.out", utf16);
    TRun run = RunProgram({"-c", Path(dir / "dvb.out"), Path(dir / "a.xyz")});
    ASSERT_EQ(run.status, 0) << run.err;
    run = RunProgram({"-c", Path(TestData("gaussian/dvb_sp.out")), Path(dir / "b.xyz")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFile(dir / "a.xyz"), ReadFile(dir / "b.xyz"));
}

TEST(Conversion, ManyAtomsOnFewSpotsCostMemoryInProportionToTheAtoms) {
    // 20,000 atoms on 4 spots: the 4 lines of a small molecule repeated 5,000 times.
    TempDir dir;
    std::string text = "20000\nfour lines repeated\n";
    for (int i = 0; i < 5000; ++i)
        text += "C 0.000 0.000 0.000\nO 1.200 0.000 0.000\nH -0.500 0.900 0.000\nN 0.000 1.400 0.000\n";
    WriteFile(dir / "crowded.xyz", text);
    // The whole conversion (perception, scene, a 400 x 300 anti-aliased picture) within
    // 300 MB of data; the bonds of every pair of copies took gigabytes.
    const TRun run = RunProgram({"-c", Path(dir / "crowded.xyz"), Path(dir / "crowded.jpg")}, rlim_t{300} << 20);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_GT(DrawnPart(QImage(Path(dir / "crowded.jpg"))).fraction, 0.01);
}

TEST(CommandLineForms, AnythingElsePrintsTheUsageAndEndsWithTwoWithoutADisplay) {
    const QStringList cases[] = {{"--help"}, {"-c", "in.log"}, {"-x"}, {"a.log", "2", "more"}, {"a.log", "--job"}};
    for (const QStringList& args : cases) {
        const TRun run = RunProgram(args);
        EXPECT_EQ(run.status, 2) << args.join(' ').toStdString();
        EXPECT_NE(run.err.find("Usage:"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("-c INPUT OUTPUT"), std::string::npos) << run.err;
    }
}

TEST(CommandLineForms, WindowWithoutADisplaySaysHowToConvert) {
    const TRun run = RunProgram({Path(TestData("caffeine.xyz"))});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("-c FILE OUTPUT.jpg"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace qm::test
