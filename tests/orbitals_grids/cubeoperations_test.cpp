// Grid arithmetic (names, every operation's formula, the refusals) and the mapped plane
// and sphere surfaces with the reuse of their distance fields.
#include <gtest/gtest.h>

#include <cmath>

#include "grid_fixtures.h"
#include "molecule/chemdata_u.h"
#include "orbitals/grids/cubeoperations.h"
#include "orbitals/grids/surfgeometry_grid.h"
#include "render/SchemeProps_u.h"

namespace qm {
namespace {

// Checks node-by-node grid arithmetic and the coloured plane and sphere surfaces cut from a grid.
// TwoGrids supplies two operands on one lattice for the arithmetic tests. The surface tests use
// grids of their own and follow FFiguresCube, the distance field a grid keeps between calls: the
// first surface builds it, later ones reuse it or replace it depending on the kind of figure and
// its parameters. Order therefore matters within those tests, as each call starts from the field
// left by the one before.
struct TwoGrids {
    TwoGrids() {
        // Only this grid has an atom, so the results can be seen to take their atoms from the
        // first operand. Three different counts expose mixed-up axes.
        a = test::AddGrid(store, {-1, -1, -1}, 0.5, 4, 5, 6, {{8, {0, 0, 0}}}).grid;
        b = test::AddGrid(store, {-1, -1, -1}, 0.5, 4, 5, 6).grid;
        test::Fill(*a, [](const TVect& p) { return p.x + 2 * p.y - p.z + 0.25; });
        // Where x and z are both 0 this is -1e-12, and at x = -1, y = 0, z = 0 it is exactly 0, so
        // division meets tiny negative and zero divisors.
        test::Fill(*b, [](const TVect& p) { return 0.5 * p.z - p.x * p.y - 1e-12 * (p.x == 0); });
        a->Name = "A";
        b->Name = "B";
    }
    // Owns both grids; a and b point into it and are valid only while it lives.
    TResultData store;
    TSurfGeometry* a = nullptr;
    TSurfGeometry* b = nullptr;
};

TEST(CubeOperations, EveryOperationNodeByNode) {
    const TwoGrids g;
    struct Case {
        TCubeOperationType type;
        double value;
        const char* name;
        double (*formula)(double a, double b, double value);
    };
    // Division replaces a divisor smaller than 1e-10 in size by 1e-10 with the same sign, zero
    // counting as positive: -1e-12 becomes -1e-10. The two square operations differ: for 3 and 1,
    // cosqrmin gives (3 - 1)^2 = 4 and cominsqr gives 9 - 1 = 8.
    const Case cases[] = {
        {cosum, 0, "A + B", [](double a, double b, double) { return a + b; }},
        {comin, 0, "A - B", [](double a, double b, double) { return a - b; }},
        {comult, 0, "A * B", [](double a, double b, double) { return a * b; }},
        {codiv, 0, "A / B", [](double a, double b, double) { return a / (std::fabs(b) < 1e-10 ? (b < 0 ? -1e-10 : 1e-10) : b); }},
        {cosqrmin, 0, "A -^ B", [](double a, double b, double) { return (a - b) * (a - b); }},
        {cominsqr, 0, "A ^- B", [](double a, double b, double) { return a * a - b * b; }},
        {coave, 0, "A ave B", [](double a, double b, double) { return (a + b) * 0.5; }},
        {comultby, 2, "A * 2", [](double a, double, double v) { return a * v; }},
        {codivby, -0.25, "A / -0.25", [](double a, double, double v) { return a / v; }},
        {coAbs, 0, "A abs 0", [](double a, double, double) { return std::fabs(a); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The caller owns the result, yet it refers to the first operand's job and atom list, so
        // that job has to outlive it.
        const std::unique_ptr<TSurfGeometry> r = PerformOperation(*g.a, *g.b, {c.type, c.value});
        EXPECT_EQ(r->Name, c.name);
        EXPECT_EQ(r->ParentJob(), g.a->ParentJob());
        EXPECT_EQ(r->fcountz, 6);
        EXPECT_DOUBLE_EQ(r->fzbeg, -1);
        EXPECT_EQ(r->Count(), 1);
        EXPECT_EQ(r->FAtomsPointers, g.a->FAtomsPointers);
        for (std::size_t v = 0; v < r->fValues.size(); ++v)
            EXPECT_DOUBLE_EQ(r->fValues[v], c.formula(g.a->fValues[v], g.b->fValues[v], c.value)) << v;
    }
    // A grid with itself: the squares of the difference and the difference of squares vanish.
    for (const TCubeOperationType t : {cosqrmin, cominsqr}) {
        const auto r = PerformOperation(*g.a, *g.a, {t, 0});
        EXPECT_TRUE(std::all_of(r->fValues.begin(), r->fValues.end(), [](double v) { return v == 0; }));
    }
    // The two tables run in parallel and the comments are indexed by the operation type, so a new
    // operation needs an entry in both.
    EXPECT_EQ(CubeOperationName.size(), FullCubeOperationComment.size());
    EXPECT_EQ(FullCubeOperationComment[coAbs], "Get absolute value of the first cube");
}

TEST(CubeOperations, RefusedOperations) {
    TwoGrids g;
    TResultData store;
    const TSurfGeometry& small = *test::AddGrid(store, {-1, -1, -1}, 0.5, 4, 5, 5).grid;
    try {
        PerformOperation(*g.a, small, {cosum, 0});
        ADD_FAILURE() << "a grid of fewer nodes was combined";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "The cube sizes must be identical!");
    }
    // With a number, the other grid is not read.
    EXPECT_NO_THROW(PerformOperation(*g.a, small, {comultby, 3}));
    // Division by a given number refuses zero, whereas division by a grid clamps it node by node.
    EXPECT_THROW(PerformOperation(*g.a, *g.b, {codivby, 0}), Exception);
}

TEST(MappedSurfaces, PlanesOfOneNormalShareTheirDistanceField) {
    TResultData store;
    TSurfGeometry& grid = *test::AddGrid(store, {-1, -1, -1}, 0.25, 9, 10, 11).grid;
    test::Fill(grid, [](const TVect& p) { return p.x - p.y; });
    TIsoData mesh;
    ASSERT_TRUE(GenerateMappedPlane(grid, {0, 0, 0.1}, {0, 0, 2}, false, -1, 1, mesh));
    ASSERT_NE(grid.FFiguresCube, nullptr);
    // Kept to compare addresses later: the same address means that the field was reused and not
    // built again.
    const TSurfGeometry* field = grid.FFiguresCube.get();
    // Figure 2 stands for a plane and 1 for the spheres.
    EXPECT_EQ(field->FLastFigure, 2);
    EXPECT_EQ(field->FLastPlaneNorm, (TVect{0, 0, 1}));  // normalised
    EXPECT_FALSE(mesh.commoncolor);
    EXPECT_FALSE(mesh.lightened);
    ASSERT_GT(mesh.FCount, 0);
    for (std::int32_t i = 0; i < mesh.FCount; ++i) EXPECT_NEAR(mesh.GetPos(i).z, 0.1, 1e-12);
    // Shifted by +-0.5 along the normal: the same field, cut at +-0.5.
    for (const double shift : {0.5, -0.5}) {
        // The sideways shift by 0.3 and -0.2 lies in the plane, so just the offset along the
        // normal counts and the cuts fall at z = 0.6 and z = -0.4. The field keeps the position it
        // was built for.
        ASSERT_TRUE(GenerateMappedPlane(grid, {0.3, -0.2, 0.1 + shift}, {0, 0, 2}, false, -1, 1, mesh));
        EXPECT_EQ(grid.FFiguresCube.get(), field);
        EXPECT_EQ(field->FLastPlanePos, (TVect{0, 0, 0.1}));
        for (std::int32_t i = 0; i < mesh.FCount; ++i) EXPECT_NEAR(mesh.GetPos(i).z, 0.1 + shift, 1e-12);
        // Points coloured by the grid's value at them.
        const TVect p = mesh.GetPos(mesh.FCount / 2);
        // The range -1 to 1 is mapped onto 0 to 1 by (v + 1) / 2, so a value of 0 takes the colour
        // at 0.5.
        EXPECT_EQ(mesh.FPoints[static_cast<std::size_t>(mesh.FCount / 2)].col,
                  ColorFromPreDefinedRange((*GetValue(grid, p) + 1) / 2));
    }
    // Another normal builds the field again; a zero normal is refused.
    ASSERT_TRUE(GenerateMappedPlane(grid, {0, 0, 0}, {1, 1, 0}, false, -1, 1, mesh));
    EXPECT_NEAR(grid.FFiguresCube->FLastPlaneNorm.x, std::sqrt(0.5), 1e-15);
    for (std::int32_t i = 0; i < mesh.FCount; ++i) EXPECT_NEAR(mesh.GetPos(i).x + mesh.GetPos(i).y, 0, 1e-12);
    const std::int32_t before = mesh.FCount;
    // The refusal leaves the earlier mesh in place, so a caller has to look at the returned flag.
    EXPECT_FALSE(GenerateMappedPlane(grid, {0, 0, 0}, {0, 0, 0}, false, -1, 1, mesh));
    EXPECT_EQ(mesh.FCount, before);
}

TEST(MappedSurfaces, TheScaledSphereField) {
    TResultData store;
    TSurfGeometry& grid = *test::AddGrid(store, {-4, -4, -4}, 0.2, 41, 41, 41, {{6, {0.4, 0, 0}}}).grid;
    test::Fill(grid, [](const TVect& p) { return p.z; });
    TIsoData mesh;
    GenerateMappedBear(grid, 1.5, false, -2, 2, mesh);
    const TSurfGeometry* field = grid.FFiguresCube.get();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->FLastFigure, 1);
    EXPECT_TRUE(mesh.lightened);
    EXPECT_FALSE(mesh.commoncolor);
    const double r = VanRadii[6] * 1.5;
    // The radius at the atom (on node 22, 20, 20), less the distance elsewhere: zero on the sphere.
    EXPECT_NEAR(field->Value(22, 20, 20), r, 1e-12);
    // Five steps of 0.2 along z from the atom make a distance of 1. The field is positive inside
    // the sphere and negative outside.
    EXPECT_NEAR(field->Value(22, 20, 25), r - 1, 1e-12);
    ASSERT_GT(mesh.FCount, 1000);
    // The points are interpolated between nodes 0.2 apart, so they meet the curved surface only
    // approximately.
    for (std::int32_t i = 0; i < mesh.FCount; ++i) EXPECT_NEAR(CoordsDist(mesh.GetPos(i), {0.4, 0, 0}), r, 0.03);
    // A scale within 1e-10 keeps the field, another builds it again.
    GenerateMappedBear(grid, 1.5 + 1e-12, false, -2, 2, mesh);
    EXPECT_EQ(grid.FFiguresCube.get(), field);
    // This call may replace the field, so the checks after it read through grid.FFiguresCube and
    // no longer through the saved pointer.
    GenerateMappedBear(grid, 1.0, false, -2, 2, mesh);
    EXPECT_NE(grid.FFiguresCube->FLastRangeKoef, 1.5);
    EXPECT_EQ(grid.FFiguresCube->FLastRangeKoef, 1.0);
    // A plane after the spheres replaces the field.
    GenerateMappedPlane(grid, {}, {0, 1, 0}, false, -2, 2, mesh);
    // The kind of figure is part of what decides reuse, so a sphere field is not cut as a plane.
    EXPECT_EQ(grid.FFiguresCube->FLastFigure, 2);
    // Without atoms there is no surface.
    TSurfGeometry& bare = *test::AddGrid(store, {-1, -1, -1}, 0.2, 11, 11, 11).grid;
    GenerateMappedBear(bare, 1, false, -1, 1, mesh);
    EXPECT_EQ(mesh.FCount, 0);
    // With no atom to measure from, the node holds a value far below zero; the surface is the zero
    // level, so the mesh comes out empty.
    EXPECT_EQ(bare.FFiguresCube->Value(5, 5, 5), -1000000);
}

}  // namespace
}  // namespace qm
