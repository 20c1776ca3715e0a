// Isosurfaces by marching tetrahedra: the cells that take part, single tetrahedra of every
// kind, both signs, colouring by a second grid, and a sphere measured against its radius
// and area.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "grid_fixtures.h"
#include "orbitals/grids/isosurface.h"
#include "orbitals/grids/surfgeometry_grid.h"
#include "render/SchemeProps_u.h"

namespace qm {
namespace {

double Area(const TIsoData& mesh, bool positive) {
    double area = 0;
    for (std::int32_t t = 0; t < mesh.FTrCount; ++t) {
        const TIsoDataTriangle& tr = mesh.FTriangles[static_cast<std::size_t>(t)];
        if (mesh.FPoints[static_cast<std::size_t>(tr.point1)].positive != positive) continue;
        const TVect a = mesh.GetPos(tr.point1);
        const TVect c = VectMult(SubstrVects(mesh.GetPos(tr.point2), a), SubstrVects(mesh.GetPos(tr.point3), a));
        area += 0.5 * std::sqrt(ScalMult(c, c));
    }
    return area;
}

// A 6 x 6 x 6 grid of zeros whose only cell is the one at (2, 2, 2).
test::GridJob OneCell(TResultData& store) { return test::AddGrid(store, {0, 0, 0}, 1, 6, 6, 6); }

TEST(Isosurface, AnAxisOfFiveNodesGivesNoCells) {
    TResultData store;
    TSurfGeometry& g = *test::AddGrid(store, {0, 0, 0}, 1, 9, 5, 9).grid;
    test::Fill(g, [](const TVect& p) { return p.x; });
    TIsoData mesh;
    GenerateSurface(g, 4.5, nullptr, false, 0, 0, true, true, mesh);
    EXPECT_EQ(mesh.FCount, 0);
    EXPECT_TRUE(mesh.Enabled);
    EXPECT_TRUE(mesh.commoncolor);
}

TEST(Isosurface, OnlyCellsTwoNodesInsideTakePart) {
    TResultData store;
    TSurfGeometry& g = *OneCell(store).grid;
    // Every node above the level except the corner 000 of cell (2, 2, 2)... and the
    // border nodes, which no cell reaches.
    test::Fill(g, [](const TVect&) { return 1.0; });
    g.Value(0, 0, 0) = -1;
    g.Value(5, 5, 5) = -1;
    TIsoData mesh;
    GenerateSurface(g, 0, nullptr, false, 0, 0, true, false, mesh);
    EXPECT_EQ(mesh.FCount, 0);
    // Equal to the level everywhere: no corner strictly above, nothing.
    test::Fill(g, [](const TVect&) { return 0.5; });
    GenerateSurface(g, 0.5, nullptr, false, 0, 0, true, false, mesh);
    EXPECT_EQ(mesh.FCount, 0);
}

TEST(Isosurface, TheTetrahedraOfOneCell) {
    struct Case {
        const char* what;
        std::array<int, 3> above[2];  // corners (abc) of cell (2, 2, 2) above the level
        std::int32_t naboves;
        std::int32_t points, lines, triangles;
    };
    // Corner 000 of an even cell lies in one tetrahedron: one triangle. Corner 010 lies in
    // three corner tetrahedra and the central one: four triangles of three points.
    // Corners 000 and 010 (an edge of the first tetrahedron): that one gives a
    // quadrilateral (4 points, 6 lines, 2 triangles), the others with 010 triangles.
    const Case cases[] = {
        {"000", {{0, 0, 0}, {}}, 1, 3, 3, 1},
        {"010", {{0, 1, 0}, {}}, 1, 12, 12, 4},
        {"000+010", {{0, 0, 0}, {0, 1, 0}}, 2, 4 + 3 * 3, 6 + 3 * 3, 2 + 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TResultData store;
        TSurfGeometry& g = *OneCell(store).grid;
        test::Fill(g, [](const TVect&) { return -1.0; });
        for (std::int32_t n = 0; n < c.naboves; ++n)
            g.Value(2 + c.above[n][0], 2 + c.above[n][1], 2 + c.above[n][2]) = 1;
        TIsoData mesh;
        GenerateSurface(g, 0, nullptr, false, 0, 0, true, false, mesh);
        EXPECT_EQ(mesh.FCount, c.points);
        EXPECT_EQ(mesh.FLCount, c.lines);
        EXPECT_EQ(mesh.FTrCount, c.triangles);
        // Every point lies halfway along its edge, and on the cell.
        for (std::int32_t i = 0; i < mesh.FCount; ++i) {
            const TVect p = mesh.GetPos(i);
            for (const double v : {p.x, p.y, p.z}) {
                EXPECT_GE(v, 2);
                EXPECT_LE(v, 3);
            }
            EXPECT_TRUE(mesh.FPoints[static_cast<std::size_t>(i)].positive);
        }
        // The normals point from the corners above the level to those below.
        for (std::int32_t i = 0; i < mesh.FCount; ++i) {
            const TVect n = mesh.FPoints[static_cast<std::size_t>(i)].norm;
            const TVect towards = SubstrVects(mesh.GetPos(i), TVect{2.0 + c.above[0][0], 2.0 + c.above[0][1],
                                                                    2.0 + c.above[0][2]});
            EXPECT_GT(ScalMult(n, towards), 0) << i;
        }
    }
}

TEST(Isosurface, BothSignsOfAnOrbital) {
    TResultData store;
    TSurfGeometry& g = *test::AddGrid(store, {-3, -3, -3}, 0.25, 25, 25, 25).grid;
    test::Fill(g, [](const TVect& p) { return p.x * std::exp(-(p.x * p.x + p.y * p.y + p.z * p.z)); });
    TIsoData mesh;
    GenerateSurface(g, 0.1, nullptr, false, 0, 0, true, true, mesh);
    std::int32_t firstnegative = -1;
    for (std::int32_t i = 0; i < mesh.FCount && firstnegative < 0; ++i)
        if (!mesh.FPoints[static_cast<std::size_t>(i)].positive) firstnegative = i;
    ASSERT_GT(firstnegative, 0);
    for (std::int32_t i = 0; i < mesh.FCount; ++i) {
        const TIsoDataPoint& p = mesh.FPoints[static_cast<std::size_t>(i)];
        // The positive pass first; each lobe on its side, its normals pointing out of it.
        EXPECT_EQ(p.positive, i < firstnegative);
        EXPECT_EQ(p.pos.x > 0, p.positive);
        const TVect out{p.pos.x - (p.positive ? 1 : -1) * 0.7071, p.pos.y, p.pos.z};
        EXPECT_GT(ScalMult(p.norm, out), 0) << i;
        EXPECT_NEAR(std::sqrt(ScalMult(p.norm, p.norm)), 1, 1e-12);
    }
    EXPECT_NEAR(Area(mesh, true), Area(mesh, false), 1e-9);
    EXPECT_TRUE(mesh.commoncolor);
    EXPECT_TRUE(mesh.lightened);
    // The value 0 on both signs: two coincident surfaces with opposite normals and flags.
    GenerateSurface(g, 0, nullptr, false, 0, 0, false, true, mesh);
    ASSERT_EQ(mesh.FCount % 2, 0);
    const std::int32_t half = mesh.FCount / 2;
    for (std::int32_t i = 0; i < half; i += 13) {
        const TIsoDataPoint& a = mesh.FPoints[static_cast<std::size_t>(i)];
        const TIsoDataPoint& b = mesh.FPoints[static_cast<std::size_t>(i + half)];
        EXPECT_EQ(a.pos, b.pos);
        EXPECT_EQ(a.norm, MinVect(b.norm));
        EXPECT_TRUE(a.positive);
        EXPECT_FALSE(b.positive);
    }
    EXPECT_FALSE(mesh.lightened);
}

TEST(Isosurface, ASphereOfTheDistanceField) {
    TResultData store;
    TSurfGeometry& g = *test::AddGrid(store, {-3, -3, -3}, 0.1, 61, 61, 61).grid;
    const TVect centre{0.13, -0.07, 0.21};
    test::Fill(g, [&centre](const TVect& p) { return CoordsDist(p, centre); });
    const double r = 2.0;
    TIsoData mesh;
    GenerateSurface(g, r, nullptr, false, 0, 0, true, false, mesh);
    ASSERT_GT(mesh.FCount, 1000);
    for (std::int32_t i = 0; i < mesh.FCount; ++i) EXPECT_NEAR(CoordsDist(mesh.GetPos(i), centre), r, 0.05) << i;
    EXPECT_NEAR(Area(mesh, true), 4 * std::numbers::pi * r * r, 0.02 * 4 * std::numbers::pi * r * r);
    // The normals point away from lower values: into the sphere.
    for (std::int32_t i = 0; i < mesh.FCount; i += 50) {
        const TIsoDataPoint& p = mesh.FPoints[static_cast<std::size_t>(i)];
        EXPECT_LT(ScalMult(p.norm, SubstrVects(p.pos, centre)) / r, -0.99);
    }
}

TEST(Isosurface, ColouredByAnotherGrid) {
    TResultData store;
    TSurfGeometry& g = *test::AddGrid(store, {-2, -2, -2}, 0.2, 21, 21, 21).grid;
    test::Fill(g, [](const TVect& p) { return std::sqrt(ScalMult(p, p)); });
    // The colouring grid covers only x < 0.5.
    TSurfGeometry& colour = *test::AddGrid(store, {-2, -2, -2}, 0.25, 11, 17, 17).grid;
    test::Fill(colour, [](const TVect& p) { return p.z; });
    TIsoData mesh;
    GenerateSurface(g, 1.0, &colour, false, -1, 1, true, false, mesh);
    EXPECT_FALSE(mesh.commoncolor);
    std::int32_t grey = 0;
    for (std::int32_t i = 0; i < mesh.FCount; ++i) {
        const TIsoDataPoint& p = mesh.FPoints[static_cast<std::size_t>(i)];
        if (p.pos.x > 0.5 + 1e-9) {
            EXPECT_EQ(p.col, cNoValueColor);
            ++grey;
        } else {
            EXPECT_EQ(p.col, ColorFromPreDefinedRange((*GetValue(colour, p.pos) + 1) / 2));
        }
    }
    EXPECT_GT(grey, 0);
    // The range of the sampled values (within -1..1), and a range of no width.
    GenerateSurface(g, 1.0, &colour, true, 0, 0, true, false, mesh);
    double lowest = 1e9;
    std::int32_t at = -1;
    for (std::int32_t i = 0; i < mesh.FCount; ++i)
        if (mesh.GetPos(i).x <= 0.5 && mesh.GetPos(i).z < lowest) {
            lowest = mesh.GetPos(i).z;
            at = i;
        }
    EXPECT_EQ(mesh.FPoints[static_cast<std::size_t>(at)].col, ColorFromPreDefinedRange(0));
    GenerateSurface(g, 1.0, &colour, false, 0.3, 0.3, true, false, mesh);
    for (std::int32_t i = 0; i < mesh.FCount; ++i) {
        const fColor c = mesh.FPoints[static_cast<std::size_t>(i)].col;
        EXPECT_TRUE(std::isfinite(c.red) && std::isfinite(c.green) && std::isfinite(c.blue));
    }
}

}  // namespace
}  // namespace qm
