// STL surfaces: triangles and their normals, geodesic spheres, the ASCII file byte for
// byte, stopping and failing writes, and the scene's model.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "foundation/CurrentProjectOptions_u.h"
#include "platform/recording_ui_services.h"
#include "render/stlsurfaces_u.h"
#include "scene_pictures_fixture.h"
#include "support/file_size_limit.h"
#include "support/test_env.h"

namespace qm::test {
namespace {

// Compares each component to within 1e-12. The checks are non-fatal, so a mismatch is reported at
// these lines, not at the caller's, and the calling test goes on.
void ExpectVect(const TVect& v, double x, double y, double z) {
    EXPECT_NEAR(v.x, x, 1e-12);
    EXPECT_NEAR(v.y, y, 1e-12);
    EXPECT_NEAR(v.z, z, 1e-12);
}

TEST(StlSurface, TriangleNormalFollowsTheCornerOrder) {
    TStlSurface surf;
    surf.AddTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    // The normal is the direction of (pos2 - pos1) x (pos3 - pos1): (1, 0, 0) x (0, 1, 0) = (0, 0,
    // 1).
    ExpectVect(surf[0].norm, 0, 0, 1);
    // A degenerate triangle gets (0, 0, 1).
    surf.AddTriangle({0, 0, 0}, {1, 1, 1}, {2, 2, 2});
    // The corners lie on one line, so the cross product is zero and has no direction to normalise.
    ExpectVect(surf[1].norm, 0, 0, 1);
    // Turned to face the given side.
    surf.AddTriangleWithNorm({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
    ASSERT_EQ(surf.Count(), 3);
    // The corners' own normal (0, 0, 1) has dot product -1 with the wanted side, so the first two
    // corners change places and the third stays. The stored normal turns with them, keeping corner
    // order and normal in agreement.
    ExpectVect(surf[2].pos1, 1, 0, 0);
    ExpectVect(surf[2].pos2, 0, 0, 0);
    ExpectVect(surf[2].pos3, 0, 1, 0);
    ExpectVect(surf[2].norm, 0, 0, -1);
    // Already facing it: kept as given.
    surf.AddTriangleWithNorm({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.1, 0, 1});
    // The given side need be neither a unit vector nor parallel to the normal; here the dot
    // product is 1, and its positive sign is enough to keep the order.
    ExpectVect(surf[3].pos1, 0, 0, 0);
}

TEST(StlSurface, MultiplyingScalesCornersButNotNormals) {
    TStlSurface surf;
    surf.AddTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    surf.MultAllVects(10);
    ExpectVect(surf[0].pos2, 10, 0, 0);
    ExpectVect(surf[0].pos3, 0, 10, 0);
    ExpectVect(surf[0].norm, 0, 0, 1);
}

TEST(StlSurface, IcosahedronHasTwentyOutwardFacesBeginningWithTheFirst) {
    TStlSurface surf;
    const TVect centre{1, -2, 3};
    surf.AddIcosahedron(centre, 1.5);
    ASSERT_EQ(surf.Count(), 20);
    const double phi = (std::sqrt(5.0) + 1) / 2;
    // Half the edge length. For radius 1.5 it is 1.5 * 3.618 / 6.283 = 0.8638, and a corner (a, b,
    // 0) then lies a * sqrt(1 + phi * phi) = 1.643 from the centre, outside the nominal radius.
    const double a = 1.5 * (phi * phi + 1) / (2 * std::numbers::pi);
    const double b = a * phi;
    ExpectVect(SubstrVects(surf[0].pos1, centre), a, b, 0);
    ExpectVect(SubstrVects(surf[0].pos2, centre), 0, a, b);
    ExpectVect(SubstrVects(surf[0].pos3, centre), b, 0, a);
    for (std::int32_t i = 0; i < surf.Count(); ++i) {
        const TTrianglestlData& t = surf[i];
        // The face's centroid relative to the centre; a positive dot product with the normal means
        // that the face looks outward.
        const TVect mid = SubstrVects(MultVect(SumVects(SumVects(t.pos1, t.pos2), t.pos3), 1.0 / 3), centre);
        EXPECT_GT(ScalMult(t.norm, mid), 0) << i;
        EXPECT_NEAR(CoordsDist(t.pos1, t.pos2), 2 * a, 1e-12);
        // Circumradius about 1.0953 times the radius.
        EXPECT_NEAR(CoordsDist(t.pos1, centre), 1.0953 * 1.5, 1e-3);
    }
}

// One sphere to build and the triangle count expected of it. onsphere is false where no
// subdivision takes place, as the corners of a plain icosahedron lie beyond the radius.
struct SphereCase {
    double rad;
    double size;
    std::int32_t triangles;
    bool onsphere;
};

class StlSpheres : public ::testing::TestWithParam<SphereCase> {};

TEST_P(StlSpheres, SubdivisionsFollowTheTriangleSize) {
    const SphereCase c = GetParam();
    TStlSurface surf;
    surf.AddSphereBySmoothingIcosahedr({0.5, 0.5, 0.5}, c.rad, c.size);
    // Each pass turns one triangle into four, so the counts are 20 * 4^n: 20, 80 and 320 for none,
    // one and two passes, and 20 * 65536 for eight.
    ASSERT_EQ(surf.Count(), c.triangles);
    if (!c.onsphere) return;
    for (std::int32_t i = 0; i < surf.Count(); ++i)
        for (const TVect& p : {surf[i].pos1, surf[i].pos2, surf[i].pos3})
            ASSERT_NEAR(CoordsDist(p, {0.5, 0.5, 0.5}), c.rad, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Sizes, StlSpheres,
                         ::testing::Values(SphereCase{1.5, 0.2, 320, true}, SphereCase{0.3, 0.2, 20, false},
                                           SphereCase{0.5, 0.2, 80, true},
                                           // A size of nothing (options written by hand)
                                           // stops at 8 passes instead of without end.
                                           SphereCase{1.0, 0.0, 20 * 65536, true}));

TEST(StlSurface, ParallelsAndMeridians) {
    TStlSurface surf;
    surf.AddSphereByParMerid({0, 0, 0}, 2.0, 1);
    // With a count of 1 there are no bands between parallels, so the surface stays empty.
    EXPECT_EQ(surf.Count(), 0);
    surf.AddSphereByParMerid({0, 0, 0}, 2.0, 3);
    // (ycount - 1) bands of 2 ycount pairs.
    EXPECT_EQ(surf.Count(), 2 * 6 * 2);
    for (std::int32_t i = 0; i < surf.Count(); ++i) EXPECT_NEAR(surf[i].pos3.VectRad(), 2.0, 1e-12);
}

TEST(StlFile, TheTwoTextExamplesByteForByte) {
    TempDir dir;
    TStlSurface empty;
    ASSERT_TRUE(empty.WriteToFile((dir / "empty.stl").string(), false));
    // An empty surface is still written as a complete solid, and lines end in CR LF.
    EXPECT_EQ(ReadFile(dir / "empty.stl"), "solid\r\nendsolid\r\n");

    TStlSurface one;
    one.AddTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    ASSERT_TRUE(one.WriteToFile((dir / "one.stl").string(), false));
    EXPECT_EQ(ReadFile(dir / "one.stl"),
              "solid\r\n"
              "facet normal 0.000000000 0.000000000 1.000000000\r\n"
              "outer loop\r\n"
              "vertex 0.000000000 0.000000000 0.000000000\r\n"
              "vertex 1.000000000 0.000000000 0.000000000\r\n"
              "vertex 0.000000000 1.000000000 0.000000000\r\n"
              "endloop\r\n"
              "endfacet\r\n"
              "endsolid\r\n");
}

TEST(StlFile, NumbersAreFixedWithNineDecimalsAndASign) {
    TTrianglestlData t;
    // 1e-12 vanishes at nine decimals, and large values must not switch to exponent form.
    t.pos1 = {-1.5, 1234567.125, 1e-12};
    // 5e-10 rounds up to the last decimal, while -4e-10 rounds to zero but keeps its minus sign.
    t.pos2 = {0.0000000005, -0.0000000004, 2.0 / 3.0};
    t.norm = {0, -1, 0};
    const std::string text = TStlSurface::FacetText(t);
    EXPECT_NE(text.find("vertex -1.500000000 1234567.125000000 0.000000000\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("vertex 0.000000001 -0.000000000 0.666666667\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("facet normal 0.000000000 -1.000000000 0.000000000\r\n"), std::string::npos) << text;
}

TEST(StlFile, AFailedWriteIsReportedAndLeavesTheOldFile) {
    TempDir dir;
    const auto path = dir / "model.stl";
    WriteFile(path, "old model");
    auto rec = std::make_unique<RecordingUiServices>();
    // Taken before the move, because rec is null afterwards; the pointer is used only while scope
    // is alive.
    auto* r = rec.get();
    ScopedUiServices scope(std::move(rec));
    TStlSurface sphere;
    sphere.AddSphereBySmoothingIcosahedr({0, 0, 0}, 1.5, 0.2);
    bool ok = true;
    {
        // A facet takes at least 213 characters, so 320 of them need over 68000 bytes and the
        // write fails part-way. The inner block ends the limit before the results are read and
        // reported.
        TFileSizeLimit limit(20000);
        ok = sphere.WriteToFile(path.string(), false);
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(ReadFile(path), "old model");
    // Fatal on purpose: back() on an empty list would be undefined.
    ASSERT_EQ(r->Count("error"), 1u);
    EXPECT_NE(r->entries.back().text.find("model.stl"), std::string::npos);
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
    // Only the old model remains, so no partly written file is left beside it under another name.
    EXPECT_EQ(files, 1);
}

TEST(StlFile, AStoppedWriteKeepsWhatWasWritten) {
    TempDir dir;
    const auto path = dir / "stopped.stl";
    ScopedUiServices scope(std::make_unique<RecordingUiServices>());
    TStlSurface sphere;
    sphere.AddSphereBySmoothingIcosahedr({0, 0, 0}, 1.5, 0.2);
    FProgramStopped = true;
    const bool ok = sphere.WriteToFile(path.string(), true);
    // The flag is global, so it is cleared before any check can leave the test and pass it on to
    // later ones.
    FProgramStopped = false;
    EXPECT_FALSE(ok);
    // Stopped after the first triangle: its lines and no end.
    const std::string text = ReadFile(path);
    // Unlike a failed write, a stopped one leaves its partial text under the final name: one facet
    // of 320.
    EXPECT_EQ(text, "solid\r\n" + TStlSurface::FacetText(sphere[0]));
}

// --- The scene's model --------------------------------------------------------------------

class SceneStl : public ScenePictures {
protected:
    void SetUp() override {
        ScenePictures::SetUp();
        InstallStlHooks();
        // Set after InstallStlHooks, so that these fixed values replace whatever it put there.
        // Size 0.2 gives a sphere of radius 1.5 its 320 triangles, and the factor 2 is the scale
        // that the tests below expect.
        StlHooks.GetStlTrianglesSizeAngs = [] { return 0.2; };
        StlHooks.GetStlAngsTommCoef = [] { return 2.0; };
    }
};

TEST_F(SceneStl, VisibleFiguresGiveTheirTrianglesScaledToMillimetres) {
    const tSurface s = SurfaceFromColor(0xFFFFFF, true);
    // One atom 1.5 angstrom in radius in front of the camera, one behind it.
    AddSimpleSphereToFigures(0, 0, 10, 1.5, 1, s, false);
    AddSimpleSphereToFigures(0, 0, -10, 1.5, 2, s, false);
    TStlSurface surf;
    ASSERT_TRUE(DrawSceneOnSTL(surf, false));
    // 320 and not 640: the atom behind the camera adds nothing. Scaling works from the origin, so
    // the centre moves from z = 10 to 20 while the radius grows from 1.5 to 3.
    ASSERT_EQ(surf.Count(), 320);
    for (std::int32_t i = 0; i < surf.Count(); ++i)
        ASSERT_NEAR(CoordsDist(surf[i].pos1, {0, 0, 20}), 3.0, 1e-9);
}

TEST_F(SceneStl, CancellingKeepsTheTrianglesUnscaled) {
    ScopedUiServices scope(std::make_unique<RecordingUiServices>());
    AddSimpleSphereToFigures(0, 0, 10, 1.5, 1, SurfaceFromColor(0xFFFFFF, true), false);
    TStlSurface surf;
    // Set before the call, yet the one sphere is still added whole; the stop shows in the false
    // result and in the skipped scaling.
    FProgramStopped = true;
    const bool ok = DrawSceneOnSTL(surf, true);
    FProgramStopped = false;
    EXPECT_FALSE(ok);
    ASSERT_EQ(surf.Count(), 320);
    // Centre and radius are still the scene's own 10 and 1.5, not 20 and 3, so a caller that gets
    // false holds a surface in unscaled units.
    EXPECT_NEAR(CoordsDist(surf[0].pos1, {0, 0, 10}), 1.5, 1e-9);
}

}  // namespace
}  // namespace qm::test
