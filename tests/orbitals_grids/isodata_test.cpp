// The mesh store: growth of its arrays, clearing, copying, its figure in the scene in the
// style it follows (lobe colours, lit and flat point colours, cavity style), kept copies,
// and the hooks through which the current molecule reaches it.
#include <gtest/gtest.h>

#include "current/Molecules.h"
#include "current/SceneGeneration.h"
#include "orbitals/grids/isodata_u.h"
#include "render/SchemeProps_u.h"
#include "render/drawmol.h"
#include "render/objects3dclasses_u_light.h"

namespace qm {
namespace {

// A scheme of known styles made current for a test, the scene emptied.
class MeshStore : public ::testing::Test {
protected:
    // TearDown undoes this through saved: the scheme is a member of the fixture, so info must not
    // go on pointing at it after the test.
    void SetUp() override {
        saved = info;
        scheme.enablelighting = true;
        // Ambient 0.5 and diffuse 0.3 give the flat point colours two distinct factors, 1 / 0.5 =
        // 2 and 1 / 0.8 = 1.25.
        scheme.mainlight.ambint = 0.5;
        scheme.mainlight.diffint = 0.3;
        scheme.isostyle.Style = TIsoStyleType::istriangles;
        // The two lobes and the cavity style below differ in surface, integer colour, style and
        // transparency, so a value taken from the wrong one shows up in a comparison.
        scheme.isostyle.Surf1 = Surface({0.9, 0.1, 0.1}, {0.8, 0, 0}, {0.3, 0.2, 0.1}, 7);
        scheme.isostyle.surf2 = Surface({0.1, 0.1, 0.9}, {0, 0, 0.8}, {0.1, 0.2, 0.3}, 5);
        scheme.isostyle.Color1 = 0xE01A1A;
        scheme.isostyle.Color2 = 0x1A1AE0;
        scheme.isostyle.Transp = true;
        scheme.CavityStyle.Style = TIsoStyleType::islines;
        scheme.CavityStyle.Surf = Surface({0.2, 0.7, 0.2}, {0.2, 0.7, 0.2}, {0.5, 0.5, 0.5}, 3);
        scheme.CavityStyle.Col = 0x33B333;
        scheme.CavityStyle.Transp = false;
        info = &scheme;
        InitShowPutingArrays();
        ClearScene();
    }
    void TearDown() override {
        ClearScene();
        info = saved;
    }

    // The store's figure: generated into the empty scene.
    const TIsoSurface* Generated(const TIsoData& mesh) {
        // The scene owns the figure, so the returned pointer holds only until the next ClearScene,
        // which includes the next call of Generated.
        ClearScene();
        // Reset here so that a true value afterwards can only come from Generate.
        fullzbuffering = false;
        mesh.Generate();
        // Null stands for no figure, several figures or a figure of another class, which is why
        // callers assert before they use the result.
        if (numberoffigures != 1) return nullptr;
        return dynamic_cast<const TIsoSurface*>(scene[0].get());
    }

    // Two points of each lobe and a triangle.
    static void Fill(TIsoData& mesh) {
        mesh.AddPoint({0, 0, 0}, {0, 0, 1}, true);
        mesh.AddPoint({1, 0, 0}, {0, 0, 1}, true);
        mesh.AddPoint({0, 1, 0}, {0, 0, -1}, false);
        mesh.AddPoint({1, 1, 0}, {0, 0, -1}, false);
        mesh.AddTriangle(0, 1, 2);
        mesh.AddLine(2, 3);
        // Point 2 gets (0.4, 0.5, 1.2). Its blue lies above 1, so the colour conversions are also
        // tried outside the usual range.
        for (std::int32_t i = 0; i < 4; ++i) mesh.SetColor(i, {0.2 * i, 0.5, 1.2});
        // Without this flag Generate adds no figure, however many points there are.
        mesh.Enabled = true;
    }

    TScheme* saved = nullptr;
    TScheme scheme;
};

TEST_F(MeshStore, ArraysGrowToFiftyThousandThenDouble) {
    TIsoData mesh;
    EXPECT_EQ(mesh.AddPoint({}, {}, true), 0);
    EXPECT_EQ(mesh.FCapacity, 50000);
    // Starts at 1 because one point is already in: the loop fills the array to exactly 50000, and
    // a full array alone must not grow it.
    for (std::int32_t i = 1; i < 50000; ++i) mesh.AddPoint({}, {}, true);
    EXPECT_EQ(mesh.FCapacity, 50000);
    EXPECT_EQ(mesh.AddPoint({}, {}, false), 50000);
    EXPECT_EQ(mesh.FCapacity, 100000);
    mesh.AddLine(0, 1);
    mesh.AddTriangle(0, 1, 2);
    EXPECT_EQ(mesh.FLCapacity, 50000);
    EXPECT_EQ(mesh.FTrCapacity, 50000);
    // A capacity set below 50000 grows to 50000, not to its double.
    TIsoData other;
    other.SetCapacity(30000);
    // Count and capacity are now equal, so the next point has to grow the array. Doubling would
    // give 60000, which the check tells apart from 50000.
    other.SetCount(30000);
    other.AddPoint({}, {}, true);
    EXPECT_EQ(other.FCapacity, 50000);
    other.SetTrCapacity(30000);
    other.SetTrCount(30000);
    other.AddTriangle(0, 0, 0);
    EXPECT_EQ(other.FTrCapacity, 50000);
    // SetCount raises the capacity to exactly the count; SetCapacity below the count cuts it.
    other.SetLCount(70001);
    // 70001 is no multiple of 50000, so any rounding up of the capacity would be noticed.
    EXPECT_EQ(other.FLCapacity, 70001);
    other.SetLCapacity(10);
    EXPECT_EQ(other.FLCount, 10);
}

TEST_F(MeshStore, ClearKeepsTheArraysFullClearReleasesThem) {
    TIsoData mesh;
    Fill(mesh);
    mesh.Clear();
    EXPECT_EQ(mesh.FCount + mesh.FLCount + mesh.FTrCount, 0);
    EXPECT_EQ(mesh.FCapacity, 50000);
    EXPECT_TRUE(mesh.Enabled);
    // Index 0 again: the new point takes the place of the first old one in the array that was
    // kept.
    EXPECT_EQ(mesh.AddPoint({5, 5, 5}, {}, true), 0);
    // The mean covers only the points counted now. Any of the four old points still included would
    // pull it away from (5, 5, 5).
    EXPECT_EQ(mesh.MidOfPoints(), (TVect{5, 5, 5}));
    mesh.FullClear();
    EXPECT_EQ(mesh.FCapacity, 0);
    EXPECT_TRUE(mesh.FPoints.empty());
    EXPECT_FALSE(mesh.Enabled);
    // With no points there is nothing to divide by, and the result is the zero vector.
    EXPECT_EQ(mesh.MidOfPoints(), (TVect{0, 0, 0}));
    // A store that is not enabled adds no figure.
    ClearScene();
    mesh.Generate();
    EXPECT_EQ(numberoffigures, 0);
}

TEST_F(MeshStore, TheFigureInTheStylesLobeColours) {
    TIsoData mesh(true);
    Fill(mesh);
    // The lobe decides the colour here, and the colours Fill gave to the single points must not
    // reach the figure.
    mesh.commoncolor = true;
    const TIsoSurface* fig = Generated(mesh);
    ASSERT_NE(fig, nullptr);
    EXPECT_TRUE(fig->Visible);
    EXPECT_EQ(fig->FCount, 4);
    EXPECT_EQ(fig->FTrCount, 1);
    EXPECT_EQ(fig->FLcount, 1);
    EXPECT_EQ(fig->FTriangles[0].point3, 2);
    EXPECT_EQ(fig->FLines[0].point2, 3);
    EXPECT_EQ(fig->FPoints[2].norm, (TVect{0, 0, -1}));
    // Fill makes points 0 and 1 positive and 2 and 3 negative, so points 1 and 3 stand for the two
    // lobes.
    EXPECT_EQ(fig->FPoints[1].col, scheme.isostyle.Surf1);
    EXPECT_EQ(fig->FPoints[1].coln, scheme.isostyle.Color1);
    EXPECT_EQ(fig->FPoints[3].col, scheme.isostyle.surf2);
    EXPECT_EQ(fig->FPoints[3].coln, scheme.isostyle.Color2);
    EXPECT_EQ(fig->Style, TIsoStyleType::istriangles);
    EXPECT_TRUE(fig->FTransp);
    EXPECT_TRUE(fullzbuffering);
}

TEST_F(MeshStore, PointColoursLitOrFlat) {
    TIsoData mesh(true);
    Fill(mesh);
    mesh.commoncolor = false;
    mesh.lightened = true;
    const fColor col{0.4, 0.5, 1.2};
    const TIsoSurface* lit = Generated(mesh);
    ASSERT_NE(lit, nullptr);
    tSurface expected = SurfaceFromFColor(col, true);
    // The specular part comes from Surf1 even though point 2 belongs to the negative lobe; surf2
    // has another one.
    expected.specular = scheme.isostyle.Surf1.specular;
    EXPECT_EQ(lit->FPoints[2].col, expected);
    EXPECT_EQ(lit->FPoints[2].coln, FColorToInt(col));
    // Flat colours are scaled by 1 / ambient with lighting, 1 / (ambient + diffuse) without.
    mesh.lightened = false;
    for (const bool lighting : {true, false}) {
        // The scheme is read when the figure is generated, so the same mesh follows the change
        // without being filled again.
        scheme.enablelighting = lighting;
        const TIsoSurface* flat = Generated(mesh);
        ASSERT_NE(flat, nullptr);
        // The colour (0.4, 0.5, 1.2) becomes (0.8, 1.0, 2.4) with lighting and (0.5, 0.625, 1.5)
        // without. The integer colour stays unscaled in both cases.
        const double k = lighting ? 1 / 0.5 : 1 / 0.8;
        EXPECT_EQ(flat->FPoints[2].col, SurfaceFromFColor(MultColor(col, k), false));
        EXPECT_EQ(flat->FPoints[2].coln, FColorToInt(col));
    }
}

TEST_F(MeshStore, APrimaryCavitySurfaceTakesTheCavityStyle) {
    TIsoData mesh(true);
    Fill(mesh);
    mesh.commoncolor = true;
    mesh.FCavSurf = true;
    const TIsoSurface* fig = Generated(mesh);
    ASSERT_NE(fig, nullptr);
    EXPECT_EQ(fig->FPoints[0].col, scheme.CavityStyle.Surf);
    EXPECT_EQ(fig->FPoints[0].coln, scheme.CavityStyle.Col);
    // Its negative-lobe points are black.
    EXPECT_EQ(fig->FPoints[3].col, BlackSurface());
    EXPECT_EQ(fig->FPoints[3].coln, 0u);
    EXPECT_EQ(fig->Style, TIsoStyleType::islines);
    EXPECT_FALSE(fig->FTransp);
    const TIsoStyle converted = CavityStyleToIsoStyle(scheme.CavityStyle);
    for (const tSurface& s : converted.mapsurfaces) EXPECT_EQ(s, BlackSurface());
}

TEST_F(MeshStore, AKeptCopyKeepsTheStyleOfItsMoment) {
    TIsoData mesh(true);
    Fill(mesh);
    mesh.commoncolor = true;
    mesh.FCavSurf = true;
    // The list of copies is global, so it is emptied before and after the test to keep the count
    // independent of other tests.
    OtherIsoData.clear();
    ASSERT_TRUE(KeepIsoDataCopy(mesh));
    const TIsoData& kept = *OtherIsoData.front();
    EXPECT_FALSE(kept.FPrimary);
    EXPECT_FALSE(kept.FCavSurf);
    EXPECT_EQ(kept.FCount, 4);
    // The source is a cavity surface, but its copy has dropped that flag and is drawn in the lobe
    // colours, hence Surf1 and not the cavity's surface.
    const tSurface before = scheme.isostyle.Surf1;
    scheme.isostyle.Surf1 = BlackSurface();
    const TIsoSurface* fig = Generated(kept);
    ASSERT_NE(fig, nullptr);
    EXPECT_EQ(fig->FPoints[0].col, before);
    // At most 101 copies.
    while (KeepIsoDataCopy(mesh)) {
    }
    // The loop ends at the first refusal, and the copy made at the start counts towards the limit.
    EXPECT_EQ(static_cast<std::int32_t>(OtherIsoData.size()), MaxOtherIsoDataCount);
    OtherIsoData.clear();
}

TEST_F(MeshStore, TheCurrentMoleculeReachesThePrimaryStoreAndTheCopies) {
    // The hooks called below are set by this call, so it has to come first.
    InstallIsoDataHooks();
    IsoData.FullClear();
    OtherIsoData.clear();
    TVect mid{9, 9, 9};
    EXPECT_FALSE(CurrentHooks.PrimaryMeshMidOfPoints(mid));
    Fill(IsoData);
    ASSERT_TRUE(CurrentHooks.PrimaryMeshMidOfPoints(mid));
    // The mean of the four points of Fill: x = (0 + 1 + 0 + 1) / 4 = 0.5, and y likewise.
    EXPECT_EQ(mid, (TVect{0.5, 0.5, 0}));
    TIsoData other;
    Fill(other);
    ASSERT_TRUE(KeepIsoDataCopy(other));
    ClearScene();
    SceneAnnotationHooks.GenerateMeshes();
    // One figure from the primary store and one from the copy. The local store itself is not
    // reached by the hook.
    EXPECT_EQ(numberoffigures, 2);
    // Both stores are global and would otherwise carry their meshes into later tests.
    IsoData.FullClear();
    OtherIsoData.clear();
}

}  // namespace
}  // namespace qm
