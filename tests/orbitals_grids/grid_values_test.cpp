// The lattice and the values at any point: the box around the atoms, the centre,
// interpolated values, normals and colours, and what a point outside the lattice gets.
#include <gtest/gtest.h>

#include <cmath>

#include "grid_fixtures.h"
#include "molecule/chemdata_u.h"
#include "orbitals/grids/surfgeometry_grid.h"
#include "render/declarationsforbitmap.h"

namespace qm {
namespace {

TEST(GridBox, AroundOneHydrogenTheBoxIsSymmetric) {
    TResultData store;
    TSurfGeometry& g = *test::AddGrid(store, {}, 1, 1, 1, 1, {{1, {0, 0, 0}}}).grid;
    SetCubeForAtoms(g, 1.2, 0.25);
    const std::int32_t n = g.fcountx;
    EXPECT_EQ(g.fcounty, n);
    EXPECT_EQ(g.fcountz, n);
    // ceil((2 x (r + 1.2)) / 0.25) + 1 nodes, centred on the atom.
    EXPECT_EQ(n, static_cast<std::int32_t>(std::ceil(2 * (VanRadii[1] + 1.2) / 0.25)) + 1);
    EXPECT_DOUBLE_EQ(g.fxstep, 0.25);
    EXPECT_NEAR(g.fxbeg + g.fxstep * (n - 1), -g.fxbeg, 1e-12);
    EXPECT_NEAR(g.fzbeg + g.fzstep * (n - 1), -g.fzbeg, 1e-12);
    EXPECT_EQ(g.fValues.size(), static_cast<std::size_t>(n) * n * n);
}

TEST(GridBox, TheBoxHoldsEveryAtomsRadiusAndMargin) {
    TResultData store;
    TSurfGeometry& g = *test::AddGrid(store, {}, 1, 1, 1, 1, {{8, {0, 0, 0.12}}, {1, {0, 0.76, -0.47}}, {6, {3, 0, 0}}})
                            .grid;
    SetCubeForAtoms(g, 0.5, 0.2);
    const double ends[3][2] = {{g.fxbeg, g.fxbeg + g.fxstep * (g.fcountx - 1)},
                               {g.fybeg, g.fybeg + g.fystep * (g.fcounty - 1)},
                               {g.fzbeg, g.fzbeg + g.fzstep * (g.fcountz - 1)}};
    for (std::int32_t a = 0; a < g.Count(); ++a) {
        const double r = VanRadii[static_cast<std::size_t>((*g.FAtomsPointers)[a])] + 0.5;
        const double p[3] = {g[a].x, g[a].y, g[a].z};
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_LE(ends[axis][0], p[axis] - r + 1e-12);
            EXPECT_GE(ends[axis][1], p[axis] + r - 1e-12);
        }
    }
    // The lattice overhangs the box by less than half a step on each side (x: the oxygen).
    EXPECT_LE(ends[0][0], -VanRadii[8] - 0.5 + 1e-12);
    EXPECT_GT(ends[0][0], -VanRadii[8] - 0.5 - 0.1);
    EXPECT_NEAR(ends[0][0] + ends[0][1], (-VanRadii[8] - 0.5) + (3 + VanRadii[6] + 0.5), 1e-12);
}

TEST(GridBox, WithoutAtomsNothingAndABadStepIsRefused) {
    TResultData store;
    TSurfGeometry& empty = *test::AddGrid(store, {1, 2, 3}, 0.5, 2, 2, 2).grid;
    SetCubeForAtoms(empty, 1.2, 0.25);
    EXPECT_EQ(empty.fcountx, 2);
    EXPECT_DOUBLE_EQ(empty.fxbeg, 1);
    TSurfGeometry& g = *test::AddGrid(store, {}, 1, 1, 1, 1, {{6, {0, 0, 0}}}).grid;
    for (const double step : {0.0, -0.1, std::nan("")}) EXPECT_THROW(SetCubeForAtoms(g, 1.2, step), Exception);
    EXPECT_THROW(SetCubeForAtoms(g, 1.2, 1e-6), Exception);  // far beyond what a grid can hold
}

TEST(GridBox, CubeCenterCountsTheNodesNotTheCells) {
    TResultData store;
    const TSurfGeometry& g = *test::AddGrid(store, {0, 0, 0}, 1, 11, 11, 11).grid;
    const TVect c = g.CubeCenter();
    EXPECT_DOUBLE_EQ(c.x, 5.5);
    EXPECT_DOUBLE_EQ(c.y, 5.5);
    EXPECT_DOUBLE_EQ(c.z, 5.5);
}

TEST(GridValues, NodesMidpointsAndOutsidePoints) {
    TResultData store;
    TSurfGeometry& g = *test::AddGrid(store, {-1, -2, 0.5}, 0.5, 4, 5, 6).grid;
    test::Fill(g, [](const TVect& p) { return std::sin(3 * p.x) + p.y * p.y - 0.7 * p.z; });
    for (std::int32_t i = 0; i < 4; ++i)
        for (std::int32_t k = 0; k < 6; ++k) {
            const auto v = GetValue(g, test::NodePos(g, i, 4, k));
            ASSERT_TRUE(v.has_value());
            EXPECT_EQ(*v, g.Value(i, 4, k)) << i << " " << k;  // the last node too
        }
    // Halfway between two nodes along one axis: their mean.
    const TVect a = test::NodePos(g, 1, 2, 3);
    EXPECT_NEAR(*GetValue(g, {a.x, a.y + 0.25, a.z}), (g.Value(1, 2, 3) + g.Value(1, 3, 3)) / 2, 1e-14);
    EXPECT_NEAR(*GetValue(g, {a.x + 0.25, a.y, a.z}), (g.Value(1, 2, 3) + g.Value(2, 2, 3)) / 2, 1e-14);
    // A linear field is interpolated exactly anywhere inside.
    test::Fill(g, [](const TVect& p) { return 2 * p.x - p.y + 0.5 * p.z; });
    EXPECT_NEAR(*GetValue(g, {0.13, -0.77, 1.91}), 2 * 0.13 + 0.77 + 0.5 * 1.91, 1e-12);
    // Outside the lattice: no value.
    for (const TVect& p : {TVect{-1.01, 0, 1}, TVect{0.51, 0, 1}, TVect{0, 0.01, 1}, TVect{0, 0, 3.1}})
        EXPECT_FALSE(GetValue(g, p).has_value()) << p.x << " " << p.y << " " << p.z;
}

TEST(GridValues, NormalsPointTowardsLowerValues) {
    TResultData store;
    TSurfGeometry& g = *test::AddGrid(store, {-2, -2, -2}, 0.25, 17, 17, 17).grid;
    test::Fill(g, [](const TVect& p) { return std::exp(-(p.x * p.x + p.y * p.y + p.z * p.z)); });
    // On a sphere around the maximum the normal points outwards (to lower values).
    for (const TVect& p : {TVect{0.8, 0.1, -0.3}, TVect{-0.5, -0.6, 0.7}, TVect{0.02, 0.9, 0.0}}) {
        const auto n = GetNorm(g, p);
        ASSERT_TRUE(n.has_value());
        const double len = std::sqrt(ScalMult(p, p));
        EXPECT_NEAR(std::sqrt(ScalMult(*n, *n)), 1, 1e-12);
        EXPECT_GT(ScalMult(*n, p) / len, 0.99);
    }
    // On the border the difference is one-sided, outside there is none.
    const auto border = GetNorm(g, {-2, 0.3, 0.3});
    ASSERT_TRUE(border.has_value());
    EXPECT_LT(border->x, -0.9);
    EXPECT_FALSE(GetNorm(g, {-2.1, 0, 0}).has_value());
    // A flat field has no direction.
    test::Fill(g, [](const TVect&) { return 1.0; });
    const auto flat = GetNorm(g, {0.1, 0.2, 0.3});
    ASSERT_TRUE(flat.has_value());
    EXPECT_TRUE(flat->IsNil());
}

TEST(GridValues, ColoursFollowTheRangeAndAreGreyOutside) {
    TResultData store;
    TSurfGeometry& g = *test::AddGrid(store, {0, 0, 0}, 1, 3, 3, 3).grid;
    test::Fill(g, [](const TVect& p) { return p.x; });
    EXPECT_DOUBLE_EQ(g.FMinValue, 0);
    EXPECT_DOUBLE_EQ(g.FMaxValue, 2);
    const fColor lo = ColorFromPreDefinedRange(0);
    const fColor hi = ColorFromPreDefinedRange(1);
    EXPECT_EQ(GetCol(g, {0, 1, 1}), lo);
    EXPECT_EQ(GetCol(g, {2, 1, 1}), hi);
    EXPECT_EQ(GetCol(g, {1, 1, 1}), ColorFromPreDefinedRange(0.5));
    EXPECT_EQ(GetCol(0.25), ColorFromPreDefinedRange(0.25));
    EXPECT_EQ(GetCol(g, {2.5, 1, 1}), cNoValueColor);
    // An equal-valued grid divides by no zero.
    test::Fill(g, [](const TVect&) { return 3.0; });
    EXPECT_DOUBLE_EQ(g.fRangeobr, 1e10);
    EXPECT_EQ(GetCol(g, {1, 1, 1}), lo);
}

}  // namespace
}  // namespace qm
