// The OFF and STL mesh readers: OpenSCAD models, water written by Open Babel and
// turned into ASCII STL and OFF by admesh (against admesh's counts and bounds), Open
// Babel's binary STL, and the program's own STL export read back.
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "orbitals/offdata_u.h"
#include "render/objects3dclasses_u.h"
#include "render/stlsurfaces_u.h"
#include "structfiles/meshes.h"
#include "structfiles_support.h"

namespace qm::test {
namespace {

class MeshFiles : public StructFilesTest {
protected:
    void TearDown() override {
        StlHooks.GetStlAngsTommCoef = nullptr;
        StructFilesTest::TearDown();
    }
};

// Runs a program; its standard output, or nothing when it did not run.
bool RunProgram(const QString& program, const QStringList& args, std::string& out) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return false;
    out = p.readAllStandardOutput().toStdString();
    return true;
}

struct TBounds {
    TVect lo{1e300, 1e300, 1e300};
    TVect hi{-1e300, -1e300, -1e300};
    void Take(const TVect& p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
};

TBounds BoundsOf(const TStlSurface& s) {
    TBounds b;
    for (std::int32_t i = 0; i < s.Count(); ++i)
        for (const TVect& p : {s[i].pos1, s[i].pos2, s[i].pos3}) b.Take(p);
    return b;
}

// The file's vertices of an OFF mesh (the faces' centre vertices follow them).
std::int32_t FileVertices(const TOffData& mesh) {
    std::int32_t centres = 0;
    for (std::int32_t f = 0; f < mesh.FFacesCount; ++f) centres += mesh.FFaces[static_cast<std::size_t>(f)].hascentvert;
    return mesh.FVertices.Count() - centres;
}

TEST_F(MeshFiles, OpenScadModels) {
    struct Case {
        std::string file;
        std::int32_t triangles;
    };
    // Triangle counts as meshio reads them.
    for (const Case& c : std::vector<Case>{{"hex_cone.stl", 10}, {"cube_with_hole.stl", 144}, {"sphere.stl", 572},
                                           {"hex_cone_admesh.stl", 10}}) {
        const TResultData store = LoadStructFixture("meshes/" + c.file);
        ASSERT_EQ(store.JobsCount(), 1) << c.file;
        const TJobData& job = store.Job(0);
        EXPECT_EQ(job.fatoms.Count(), 0);
        EXPECT_TRUE(job.FHideJobNode);
        EXPECT_EQ(job.MainGeometry().Name, "STL surface");
        ASSERT_TRUE(job.MainGeometry().FstlSurface) << c.file;
        EXPECT_EQ(job.MainGeometry().FstlSurface->Count(), c.triangles) << c.file;
    }
    // The cone's whole-number corners are read, each facet from its own three vertices.
    const TResultData cone = LoadStructFixture("meshes/hex_cone.stl");
    const TStlSurface& s = *cone.Job(0).MainGeometry().FstlSurface;
    EXPECT_DOUBLE_EQ(s[0].pos1.x, 2);
    EXPECT_DOUBLE_EQ(s[0].pos2.z, 8);
    EXPECT_DOUBLE_EQ(s[0].pos3.x, 4);
    const TBounds b = BoundsOf(s);
    EXPECT_DOUBLE_EQ(b.lo.x, -4);
    EXPECT_DOUBLE_EQ(b.hi.z, 8);

    struct OffCase {
        std::string file;
        std::int32_t vertices, faces;
        std::string name;
    };
    for (const OffCase& c : std::vector<OffCase>{{"hex_cone.off", 7, 7, "OFF file"},
                                                 {"torus.off", 512, 1024, "OFF file"},
                                                 {"sphere.off", 288, -1, "OFF file (can't read properly)"}}) {
        const TResultData store = LoadStructFixture("meshes/" + c.file);
        ASSERT_EQ(store.JobsCount(), 1) << c.file;
        const TJobData& job = store.Job(0);
        EXPECT_EQ(job.fname, c.name);
        EXPECT_EQ(job.MainGeometry().Name, "OFF file");
        ASSERT_TRUE(job.MainGeometry().FHasOffData);
        const TOffData& mesh = job.MainGeometry().OffData();
        EXPECT_EQ(FileVertices(mesh), c.vertices) << c.file;
        if (c.faces >= 0) {
            EXPECT_EQ(mesh.FFacesCount, c.faces) << c.file;
        }
    }
}

TEST_F(MeshFiles, StlKeywordsAndVertexLines) {
    // Upper-case keywords; a vertex line without three numbers is passed over; a facet
    // left with two corners is dropped and does not borrow from the next one.
    const TParserList text = LinesOf({"SOLID t", "FACET NORMAL 0 0 1", "OUTER LOOP", "VERTEX 0 0 0", "VERTEX 1.5 0 0",
                                      "VERTEX 0 1 0", "ENDLOOP", "ENDFACET", "facet normal 0 0 1", "outer loop",
                                      "vertex 0 0 0", "vertex 1 1", "vertex 1 0 0", "endloop", "endfacet",
                                      "facet normal 0 0 1", "outer loop", "vertex 0 0 2", "vertex 1 0 2.0",
                                      "vertex 0 1 2", "endloop", "endfacet", "endsolid"});
    const TResultData store = ReadAs(text, jftSTLSurf);
    ASSERT_EQ(store.JobsCount(), 1);
    const TStlSurface& s = *store.Job(0).MainGeometry().FstlSurface;
    ASSERT_EQ(s.Count(), 2);
    EXPECT_DOUBLE_EQ(s[0].pos2.x, 1.5);
    EXPECT_DOUBLE_EQ(s[1].pos1.z, 2);
    EXPECT_DOUBLE_EQ(s[1].pos3.y, 1);
    // A text without facets is an empty surface, not a binary file.
    const TResultData empty = ReadAs(LinesOf({"no facets here"}), jftSTLSurf);
    ASSERT_EQ(empty.JobsCount(), 1);
    EXPECT_EQ(empty.Job(0).MainGeometry().FstlSurface->Count(), 0);
}

TEST_F(MeshFiles, OpenBabelWaterThroughAdmesh) {
    const TempDir dir;
    std::string out;
    const QString binary = QString::fromStdString((dir / "water.stl").string());
    ASSERT_TRUE(RunProgram("obabel", {QString::fromStdString(TestData("water.xyz").string()), "-ostl", "-O", binary},
                    out));
    // Open Babel's binary STL: the message, no empty surface.
    TResultData store;
    std::string error;
    EXPECT_FALSE(LoadFileIntoStore(store, dir / "water.stl", jftUnknown, error));
    EXPECT_EQ(error, cBinaryStlMessage);

    const QString ascii = QString::fromStdString((dir / "ascii.stl").string());
    const QString off = QString::fromStdString((dir / "water.off").string());
    ASSERT_TRUE(RunProgram("admesh", {"-a", ascii, "--write-off=" + off, binary}, out));
    // admesh's report: the facets written and the bounds.
    const TParserList report = TextLines(out);
    const std::int32_t facets = static_cast<std::int32_t>(LastNumberOnLastLineWith(report, "Number of facets"));
    const std::vector<std::int32_t> minmax = LinesWith(report, "Min X");
    ASSERT_EQ(minmax.size(), 1u);
    const double bound[2][3] = {{NumberWord(report.AnsiLine(minmax[0]), 3), NumberWord(report.AnsiLine(minmax[0] + 1), 3),
                                 NumberWord(report.AnsiLine(minmax[0] + 2), 3)},
                                {NumberWord(report.AnsiLine(minmax[0]), 7), NumberWord(report.AnsiLine(minmax[0] + 1), 7),
                                 NumberWord(report.AnsiLine(minmax[0] + 2), 7)}};
    // Read with 2 mm per angstrom: the bounds halved.
    StlHooks.GetStlAngsTommCoef = [] { return 2.0; };
    store = TResultData();
    ASSERT_TRUE(LoadFileIntoStore(store, dir / "ascii.stl", jftUnknown, error)) << error;
    const TStlSurface& s = *store.Job(0).MainGeometry().FstlSurface;
    EXPECT_EQ(s.Count(), facets);
    const TBounds b = BoundsOf(s);
    EXPECT_NEAR(b.lo.x, bound[0][0] / 2, 1e-6);
    EXPECT_NEAR(b.lo.y, bound[0][1] / 2, 1e-6);
    EXPECT_NEAR(b.lo.z, bound[0][2] / 2, 1e-6);
    EXPECT_NEAR(b.hi.x, bound[1][0] / 2, 1e-6);
    EXPECT_NEAR(b.hi.y, bound[1][1] / 2, 1e-6);
    EXPECT_NEAR(b.hi.z, bound[1][2] / 2, 1e-6);

    // The OFF file: admesh's header counts; OFF meshes are not scaled.
    store = TResultData();
    ASSERT_TRUE(LoadFileIntoStore(store, dir / "water.off", jftUnknown, error)) << error;
    const TParserList offtext = [&] {
        TParserList l;
        l.LoadFromFile(dir / "water.off");
        return l;
    }();
    const TOffData& mesh = store.Job(0).MainGeometry().OffData();
    EXPECT_EQ(store.Job(0).fname, "OFF file");
    const std::int32_t vertices = FileVertices(mesh);
    EXPECT_EQ(vertices, static_cast<std::int32_t>(NumberWord(offtext.AnsiLine(1), 0)));
    EXPECT_EQ(mesh.FFacesCount, facets);
    TBounds ob;
    for (std::int32_t i = 0; i < vertices; ++i) ob.Take(mesh.FVertices[i]);
    EXPECT_NEAR(ob.lo.x, bound[0][0], 1e-6);
    EXPECT_NEAR(ob.hi.z, bound[1][2], 1e-6);
}

TEST_F(MeshFiles, OwnExportReadsBackInAngstrom) {
    // The export scales the model by the option millimetres per angstrom.
    StlHooks.GetStlAngsTommCoef = [] { return 2.5; };
    TStlSurface model;
    model.AddSphereBySmoothingIcosahedr({1, -2, 0.5}, 1.7, 0.3);
    TStlSurface exported;
    exported.AddStlSurface(model);
    exported.MultAllVects(StlHooks.GetStlAngsTommCoef());
    const TempDir dir;
    ASSERT_TRUE(exported.WriteToFile((dir / "model.stl").string(), false));
    TResultData store;
    std::string error;
    ASSERT_TRUE(LoadFileIntoStore(store, dir / "model.stl", jftUnknown, error)) << error;
    const TStlSurface& back = *store.Job(0).MainGeometry().FstlSurface;
    ASSERT_EQ(back.Count(), model.Count());
    for (std::int32_t i = 0; i < model.Count(); ++i) {
        ASSERT_NEAR(back[i].pos1.x, model[i].pos1.x, 1e-8);
        ASSERT_NEAR(back[i].pos2.y, model[i].pos2.y, 1e-8);
        ASSERT_NEAR(back[i].pos3.z, model[i].pos3.z, 1e-8);
    }
}

}  // namespace
}  // namespace qm::test
