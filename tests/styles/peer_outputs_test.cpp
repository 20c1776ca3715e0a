// The pictures, animations and models the program writes, read by other programs: GIF
// files by Pillow and giflib's giftext, STL files by admesh and numpy-stl, SVG by
// rsvg-convert, BMP and JPEG by Pillow. Files are made with qmprobe as the program
// makes them; a missing peer program skips its test.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include <regex>
#include <string>
#include <vector>

#include "render/stlsurfaces_u.h"
#include "support/test_env.h"

namespace qm::test {
namespace {

struct TRun {
    int code = -1;
    std::string out;
};

TRun RunProgram(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    TRun res;
    if (!p.waitForFinished(60000)) return res;
    res.code = p.exitCode();
    res.out = p.readAllStandardOutput().toStdString();
    return res;
}

QString Str(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

// qmprobe with its arguments; its JSON on success.
std::string Qmprobe(const QStringList& args) {
    const TRun r = RunProgram(QStringLiteral(QM_QMPROBE_EXE), args);
    EXPECT_EQ(r.code, 0) << args.join(' ').toStdString();
    return r.out;
}

// Debian's Python with its own modules (Pillow, numpy-stl).
QString Python() { return QStandardPaths::findExecutable("python3", {"/usr/bin"}); }

bool PythonHas(const char* module) {
    const QString python = Python();
    return !python.isEmpty() && RunProgram(python, {"-c", QString("import ") + module}).code == 0;
}

// Frame count and the duration of every frame (ms) as Pillow reads them, one per line.
std::string PillowFrames(const std::filesystem::path& gif) {
    return RunProgram(Python(), {"-c",
                          "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1])\n"
                          "print(im.n_frames, im.info.get('loop'))\n"
                          "for i in range(im.n_frames):\n    im.seek(i)\n    print(im.info['duration'])\n",
                          Str(gif)})
        .out;
}

// The DelayTime values giftext lists, in order.
std::vector<int> GiftextDelays(const std::filesystem::path& gif) {
    const TRun r = RunProgram(QStringLiteral("giftext"), {Str(gif)});
    EXPECT_EQ(r.code, 0);
    std::vector<int> delays;
    const std::regex delay(R"(DelayTime:\s*(\d+))");
    for (auto it = std::sregex_iterator(r.out.begin(), r.out.end(), delay); it != std::sregex_iterator(); ++it)
        delays.push_back(std::stoi((*it)[1]));
    return delays;
}

TEST(PeerReaders, AnimatedGifOfWaterHasItsFramesAndDelays) {
    if (!PythonHas("PIL") || QStandardPaths::findExecutable("giftext").isEmpty())
        GTEST_SKIP() << "python3-pil or giflib-tools is not installed";
    TempDir dir;
    const std::string water = TestData("water.xyz").string();
    Qmprobe({"gif", Str(water), Str(dir / "w95.gif"), "5", "95", "64", "48"});
    EXPECT_EQ(PillowFrames(dir / "w95.gif"), "5 0\n90\n90\n90\n90\n90\n");
    EXPECT_EQ(GiftextDelays(dir / "w95.gif"), (std::vector<int>{9, 9, 9, 9, 9}));

    Qmprobe({"gif", Str(water), Str(dir / "w5.gif"), "5", "5", "64", "48"});
    EXPECT_EQ(GiftextDelays(dir / "w5.gif"), (std::vector<int>{0, 0, 0, 0, 0}));

    // The single picture of the Save picture dialog: one frame of 2 hundredths.
    Qmprobe({"picture", Str(water), Str(dir / "one.gif"), "64", "48"});
    EXPECT_EQ(PillowFrames(dir / "one.gif"), "1 0\n20\n");
    EXPECT_EQ(GiftextDelays(dir / "one.gif"), (std::vector<int>{2}));
}

TEST(PeerReaders, BmpAndJpegDecodeAtTheirSize) {
    if (!PythonHas("PIL")) GTEST_SKIP() << "python3-pil is not installed";
    TempDir dir;
    for (const char* name : {"p.bmp", "p.jpg"}) {
        Qmprobe({"picture", Str(TestData("caffeine.xyz")), Str(dir / name), "401", "333", "--aa"});
        const TRun r = RunProgram(Python(), {"-c", "import sys\nfrom PIL import Image\nprint(Image.open(sys.argv[1]).size)",
                                      Str(dir / name)});
        EXPECT_EQ(r.out, "(401, 333)\n") << name;
    }
}

TEST(PeerReaders, SvgRendersAtItsSize) {
    if (QStandardPaths::findExecutable("rsvg-convert").isEmpty() || !PythonHas("PIL"))
        GTEST_SKIP() << "librsvg2-bin or python3-pil is not installed";
    TempDir dir;
    Qmprobe({"picture", Str(TestData("caffeine.xyz")), Str(dir / "p.svg"), "500", "400"});
    ASSERT_EQ(RunProgram(QStringLiteral("rsvg-convert"), {"-o", Str(dir / "p.png"), Str(dir / "p.svg")}).code, 0);
    const TRun r = RunProgram(Python(), {"-c", "import sys\nfrom PIL import Image\nprint(Image.open(sys.argv[1]).size)",
                                  Str(dir / "p.png")});
    EXPECT_EQ(r.out, "(500, 400)\n");
}

// The facet count admesh reads (its first column, before any repair).
int AdmeshFacets(const std::filesystem::path& stl) {
    const TRun r = RunProgram(QStringLiteral("admesh"), {Str(stl)});
    std::smatch m;
    const std::regex facets(R"(Number of facets\s*:\s*(\d+))");
    return std::regex_search(r.out, m, facets) ? std::stoi(m[1]) : -1;
}

// The facet count numpy-stl reads and the largest deviation of a vertex from the
// distance rad to centre (0, 0, 0).
std::string NumpyStl(const std::filesystem::path& stl, double rad) {
    return RunProgram(Python(), {"-c",
                          "import sys\nimport numpy as np\nfrom stl import mesh\n"
                          "m = mesh.Mesh.from_file(sys.argv[1])\n"
                          "d = np.linalg.norm(m.vectors.reshape(-1, 3), axis=1)\n"
                          "print(len(m), 'ok' if np.max(np.abs(d - float(sys.argv[2]))) < 1e-6 else 'off')\n",
                          Str(stl), QString::number(rad)})
        .out;
}

TEST(PeerReaders, OneAtomIsAGeodesicSphereOfThreeHundredTwentyFacets) {
    if (QStandardPaths::findExecutable("admesh").isEmpty() || !PythonHas("stl"))
        GTEST_SKIP() << "admesh or python3-stl is not installed";
    TempDir dir;
    // Radius 1.5 angstrom, triangles of 0.2 angstrom, 2 mm per angstrom.
    TStlSurface sphere;
    sphere.AddSphereBySmoothingIcosahedr({0, 0, 0}, 1.5, 0.2);
    sphere.MultAllVects(2.0);
    ASSERT_TRUE(sphere.WriteToFile((dir / "atom.stl").string(), false));
    EXPECT_EQ(AdmeshFacets(dir / "atom.stl"), 320);
    EXPECT_EQ(NumpyStl(dir / "atom.stl", 3.0), "320 ok\n");
}

TEST(PeerReaders, CaffeineModelHasOneFacetCountInEveryReader) {
    if (QStandardPaths::findExecutable("admesh").isEmpty() || !PythonHas("stl"))
        GTEST_SKIP() << "admesh or python3-stl is not installed";
    TempDir dir;
    const std::string json = Qmprobe({"stl", Str(TestData("caffeine.xyz")), Str(dir / "c.stl")});
    std::smatch m;
    ASSERT_TRUE(std::regex_search(json, m, std::regex(R"("triangles":\s*(\d+))"))) << json;
    const int triangles = std::stoi(m[1]);
    EXPECT_GT(triangles, 24 * 80);
    EXPECT_EQ(AdmeshFacets(dir / "c.stl"), triangles);
    const std::string numpy = NumpyStl(dir / "c.stl", 0);
    EXPECT_EQ(numpy.substr(0, numpy.find(' ')), std::to_string(triangles));
}

}  // namespace
}  // namespace qm::test
