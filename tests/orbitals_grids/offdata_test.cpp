// OFF meshes: vertices, centre vertices of faces, vertex normals (the mean of the face
// normals turned away from the centre), the header forms, OpenSCAD's files, and the
// texts that are not such meshes.
#include <gtest/gtest.h>

#include <cmath>

#include "orbitals/grids/offdata_read.h"
#include "support/reader_fixtures.h"

namespace qm {
namespace {

const std::vector<std::string> kTetrahedron{"OFF",        "4 4 6",   "0.0 0.0 0.0", "1.0 0.0 0.0",
                                            "0.0 1.0 0.0", "0.0 0.0 1.0", "3 0 1 2", "3 0 1 3",
                                            "3 0 2 3",    "3 1 2 3"};

TOffData Read(const std::vector<std::string>& lines) {
    TOffData mesh;
    LoadFromList(mesh, test::LinesOf(lines));
    return mesh;
}

TEST(OffMesh, ATetrahedronWithOrWithoutTheOffLine) {
    for (const bool offline : {true, false}) {
        SCOPED_TRACE(offline);
        std::vector<std::string> lines = kTetrahedron;
        if (!offline) lines.erase(lines.begin());
        const TOffData m = Read(lines);
        EXPECT_FALSE(m.FSignificantReadError);
        EXPECT_TRUE(m.FHasPlanes);
        ASSERT_EQ(m.FVertices.Count(), 8);
        ASSERT_EQ(m.FNormals.Count(), 8);
        ASSERT_EQ(m.FFacesCount, 4);
        // Face 1 (corners 0, 1, 3): its centre vertex and its unit normal.
        EXPECT_TRUE(m.FFaces[1].hascentvert);
        EXPECT_EQ(m.FFaces[1].centvertnum, 5);
        EXPECT_NEAR(m.FVertices[5].x, 1.0 / 3, 1e-15);
        EXPECT_NEAR(m.FVertices[5].z, 1.0 / 3, 1e-15);
        const TVect centre = m.FVertices.CentCoord();
        // Corner 0 belongs to faces 0, 1, 2 with normals along -z, -y, -x (as oriented by
        // their first three corners): the mean, turned away from the centre.
        const TVect n0 = m.FNormals[0];
        EXPECT_NEAR(std::fabs(n0.x), 1.0 / 3, 1e-12);
        EXPECT_NEAR(std::fabs(n0.y), 1.0 / 3, 1e-12);
        EXPECT_NEAR(std::fabs(n0.z), 1.0 / 3, 1e-12);
        for (std::int32_t v = 0; v < 8; ++v)
            EXPECT_GE(ScalMult(m.FNormals[v], SubstrVects(m.FVertices[v], centre)), 0) << v;
        // A centre vertex has its face's unit normal.
        EXPECT_NEAR(std::sqrt(ScalMult(m.FNormals[7], m.FNormals[7])), 1, 1e-12);
    }
}

TEST(OffMesh, QuadrilateralsAloneGetNoNormals) {
    const TOffData cube = Read({"OFF", "8 6 12", "0 0 0", "1 0 0", "1 1 0", "0 1 0", "0 0 1", "1 0 1", "1 1 1",
                                "0 1 1", "4 0 1 2 3", "4 4 5 6 7", "4 0 1 5 4", "4 1 2 6 5", "4 2 3 7 6", "4 3 0 4 7"});
    EXPECT_FALSE(cube.FSignificantReadError);
    EXPECT_EQ(cube.FVertices.Count(), 14);
    ASSERT_EQ(cube.FNormals.Count(), 14);
    EXPECT_FALSE(cube.FHasPlanes);
    for (std::int32_t v = 0; v < 14; ++v) EXPECT_TRUE(cube.FNormals[v].IsNil());
    EXPECT_NEAR(cube.FVertices[8].z, 0, 1e-15);
    EXPECT_NEAR(cube.FVertices[8].x, 0.5, 1e-15);
}

TEST(OffMesh, TrianglesAndQuadrilateralsGetNormalsAndAnUnusedVertexAZeroOne) {
    const TOffData m = Read({"5 2 0", "0.0 0.0 0.0", "2.0 0.0 0.0", "2.0 2.0 0.0", "0.0 2.0 0.0", "9.0 9.0 9.0",
                             "3 0 1 2", "4 0 2 3 1"});
    EXPECT_FALSE(m.FSignificantReadError);
    EXPECT_TRUE(m.FHasPlanes);
    ASSERT_EQ(m.FNormals.Count(), 7);
    // The quadrilateral's normal from its first three corners (0, 2, 3): along +z or -z.
    EXPECT_NEAR(std::fabs(m.FNormals[6].z), 1, 1e-12);
    EXPECT_TRUE(m.FNormals[4].IsNil());
}

TEST(OffMesh, TextsThatAreNoMesh) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::int32_t vertices;
        std::int32_t faces;
    };
    const Case cases[] = {
        {"no count line", {"OFF", "a b", "c"}, 0, 0},
        {"no vertices", {"OFF", "0 0 0"}, 0, 0},
        {"counts beyond the text", {"OFF", "9 1 0", "0.0 0.0 0.0"}, 0, 0},
        {"a vertex that does not read", {"OFF", "2 1 0", "0.0 0.0 0.0", "0.0 x 0.0", "2 0 1"}, 1, 0},
        {"nine corners", {"OFF", "3 2 0", "0.0 0.0 0.0", "1.0 0.0 0.0", "0.0 1.0 0.0", "3 0 1 2", "9 0 1 2 0 1 2 0 1 2"}, 4, 1},
        {"a vertex that does not exist", {"OFF", "3 1 0", "0.0 0.0 0.0", "1.0 0.0 0.0", "0.0 1.0 0.0", "3 0 1 3"}, 3, 0},
        {"a negative vertex", {"OFF", "3 1 0", "0.0 0.0 0.0", "1.0 0.0 0.0", "0.0 1.0 0.0", "3 0 -1 2"}, 3, 0},
        {"fewer corners than counted", {"OFF", "3 1 0", "0.0 0.0 0.0", "1.0 0.0 0.0", "0.0 1.0 0.0", "3 0 1"}, 3, 0},
        {"faces the text lacks", {"OFF", "3 2 0", "0.0 0.0 0.0", "1.0 0.0 0.0", "0.0 1.0 0.0", "3 0 1 2"}, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TOffData m = Read(c.lines);
        EXPECT_TRUE(m.FSignificantReadError);
        EXPECT_EQ(m.FVertices.Count(), c.vertices);
        EXPECT_EQ(m.FFacesCount, c.faces);
        EXPECT_EQ(m.FNormals.Count(), 0);
    }
}

TEST(OffMesh, OpenScadFiles) {
    struct Case {
        const char* file;
        std::int32_t vertices;  // with the face centres
        std::int32_t faces;
        bool error;
    };
    // The sphere's first face has 24 corners, more than a face may have.
    const Case cases[] = {
        {"structures/mesh/hex_cone.off", 7 + 7, 7, false},
        {"structures/mesh/torus.off", 512 + 1024, 1024, false},
        {"structures/mesh/sphere.off", 288, 0, true},
    };
    for (const Case& c : cases) {
        const std::filesystem::path path = test::SharedSample(c.file);
        if (path.empty()) GTEST_SKIP() << "the shared sample collection is not at hand";
        SCOPED_TRACE(c.file);
        TOffData m;
        LoadFromFile(m, path);
        EXPECT_EQ(m.FSignificantReadError, c.error);
        EXPECT_EQ(m.FVertices.Count(), c.vertices);
        EXPECT_EQ(m.FFacesCount, c.faces);
        if (!c.error) {
            EXPECT_TRUE(m.FHasPlanes);
            EXPECT_EQ(m.FNormals.Count(), c.vertices);
        }
        // Cut anywhere, the text is refused or read, never more.
        TParserList full;
        full.LoadFromFile(path);
        for (std::int32_t cut = 1; cut < full.Count(); cut += full.Count() / 9 + 1) {
            TOffData part;
            LoadFromList(part, test::Head(full, cut));
            EXPECT_LE(part.FVertices.Count(), c.vertices);
        }
    }
    TOffData missing;
    EXPECT_ANY_THROW(LoadFromFile(missing, "/nonexistent/mesh.off"));
}

}  // namespace
}  // namespace qm
