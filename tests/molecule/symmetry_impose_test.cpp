// Group measures, the orientation fit, imposing a group (with and without the fit) and
// the collision test of a molecule with a point group.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <vector>

#include "foundation/qm_exception.h"
#include "molecule/MolData_axes.h"
#include "molecule/MolData_u.h"
#include "molecule/PointGroup_U.h"
#include "molecule/moldata_test_helpers.h"
#include "platform/tick_source.h"

namespace qm {
namespace {

using test::MakeMol;
using test::Values;

constexpr double pi = std::numbers::pi;

class SymmetryImpose : public ::testing::Test {
protected:
    void SetUp() override {
        savedmax_ = MaxPossibleDist;
        savedbase_ = BaseMaxPossibleDist;
        SetMaxPossibleDistances(1.0, 2.0);
    }
    void TearDown() override {
        SetMaxPossibleDistances(savedmax_, savedbase_);
        SetTickSource({});
    }

private:
    double savedmax_ = 1.0;
    double savedbase_ = 2.0;
};

// Water in the standard frame of C2v: twofold axis z, molecular plane xz.
TMolData Water(double h1dz = 0.0) {
    return MakeMol({{8, {0, 0, 0.1173}}, {1, {0.7572, 0, -0.4692 + h1dz}}, {1, {-0.7572, 0, -0.4692}}});
}

double MeanDispl(const TMolData& mol, const TPointGroup& group, const TNumsGroup& nums) {
    double mx = 0;
    double ave = 0;
    EXPECT_TRUE(mol.PointGroupMaxDisplWithNums(group, nums, mx, ave));
    return ave;
}

TEST_F(SymmetryImpose, MeasuresOfAnExactGroup) {
    const TMolData water = Water();
    const TPointGroup group = GetPointGroupFromName("C2v");
    TNumsGroup nums;
    double mx = 1;
    double ave = 1;
    ASSERT_TRUE(water.PointGroupMaxDispl(group, nums, mx, ave));
    EXPECT_LT(mx, 1e-12);
    EXPECT_LT(ave, 1e-12);
    ASSERT_EQ(nums.GeneratorsCount(), 2);
    EXPECT_EQ(Values(nums.Nums(0)), (std::vector<std::int32_t>{0, 2, 1}));  // twofold axis
    EXPECT_EQ(Values(nums.Nums(1)), (std::vector<std::int32_t>{0, 1, 2}));  // molecular plane

    // Water has no threefold axis: no lists.
    EXPECT_FALSE(water.PointGroupMaxDispl(GetPointGroupFromName("C3v"), nums, mx, ave));
    EXPECT_EQ(nums.GeneratorsCount(), 0);
}

TEST_F(SymmetryImpose, MeasuresAverageOverGeneratorsAndTakeTheLargest) {
    // One hydrogen 0.01 A off: the twofold axis moves both hydrogens by 0.01 A, the plane
    // moves nothing.
    const TMolData water = Water(0.01);
    const TPointGroup group = GetPointGroupFromName("C2v");
    TNumsGroup nums;
    double mx = 0;
    double ave = 0;
    ASSERT_TRUE(water.PointGroupMaxDispl(group, nums, mx, ave));
    const double axismean = std::sqrt(2e-4 / 3);
    EXPECT_NEAR(ave, axismean / 2, 1e-12);
    EXPECT_NEAR(mx, 0.01, 1e-12);

    double mx2 = 0;
    double ave2 = 0;
    ASSERT_TRUE(water.PointGroupMaxDisplWithNums(group, nums, mx2, ave2));
    EXPECT_NEAR(mx2, mx, 1e-12);
    EXPECT_NEAR(ave2, ave, 1e-12);
    ASSERT_TRUE(water.GetGroupDispl(group, nums, BlankMatrix(), ave2, mx2));
    EXPECT_NEAR(ave2, ave, 1e-12);

    // Lists that do not fit the molecule are reported, not read.
    TNumsGroup wrong;
    wrong.SetCount(2, 2);
    EXPECT_FALSE(water.PointGroupMaxDisplWithNums(group, wrong, mx2, ave2));
    EXPECT_FALSE(water.GetGroupDispl(group, wrong, BlankMatrix(), ave2, mx2));
}

TEST_F(SymmetryImpose, OrientationFitFindsTheTurnedGroup) {
    TMolData water = Water();
    TPointGroup group = GetPointGroupFromName("C2v");
    TNumsGroup nums;
    double mx = 0;
    double ave = 0;
    ASSERT_TRUE(water.PointGroupMaxDispl(group, nums, mx, ave));
    water.RotateCoords(AxisRotationMatrix({1, 2, 3}, 0.3));
    EXPECT_GT(MeanDispl(water, group, nums), 0.05);
    water.RMSFitPointGroupRot(group, nums, true);
    EXPECT_LT(MeanDispl(water, group, nums), 1e-6);
    // The coarse fit stops earlier but close.
    TPointGroup coarse = GetPointGroupFromName("C2v");
    water.RMSFitPointGroupRot(coarse, nums, false);
    EXPECT_LT(MeanDispl(water, coarse, nums), 2e-3);
}

TEST_F(SymmetryImpose, OrientationFitEndsAfterTheRoundThatPassesTheTimeLimit) {
    TMolData water = Water();
    TPointGroup group = GetPointGroupFromName("C2v");
    TNumsGroup nums;
    double mx = 0;
    double ave = 0;
    ASSERT_TRUE(water.PointGroupMaxDispl(group, nums, mx, ave));
    water.RotateCoords(AxisRotationMatrix({1, 2, 3}, 0.6));
    // Every reading of the clock is 150 ms later: the second round ends the fit, and two
    // rounds of at most 0.1 rad per axis cannot reach the turned molecule.
    std::uint32_t now = 1000;
    SetTickSource([&now] { return now += 150; });
    water.RMSFitPointGroupRot(group, nums, true);
    SetTickSource({});
    EXPECT_GT(MeanDispl(water, group, nums), 1e-2);
    water.RMSFitPointGroupRot(group, nums, true);
    EXPECT_LT(MeanDispl(water, group, nums), 1e-6);
}

TEST_F(SymmetryImpose, AveragingOverOneOperation) {
    TMolData pair = MakeMol({{1, {0, 0, 1}}, {1, {0, 0, -1.05}}});
    pair.PerformCoordinateAveraging(AxisRotationMatrix({1, 0, 0}, pi), TIntArray{1, 0}, 2);
    EXPECT_NEAR(pair.Atom(0).Pos.z, 1.025, 1e-12);
    EXPECT_NEAR(pair.Atom(1).Pos.z, -1.025, 1e-12);
    EXPECT_NEAR(pair.Atom(0).Pos.y, 0.0, 1e-12);

    // The oxygen off the axis is moved onto it; the hydrogens become mirror images.
    TMolData water = MakeMol({{8, {0.02, 0.01, 0.12}}, {1, {0.76, 0, -0.47}}, {1, {-0.75, 0.02, -0.46}}});
    water.PerformCoordinateAveraging(ZAxisRotationMatrix(pi), TIntArray{0, 2, 1}, 2);
    EXPECT_NEAR(water.Atom(0).Pos.x, 0.0, 1e-12);
    EXPECT_NEAR(water.Atom(0).Pos.y, 0.0, 1e-12);
    EXPECT_NEAR(water.Atom(0).Pos.z, 0.12, 1e-12);
    EXPECT_NEAR(water.Atom(1).Pos.x, -water.Atom(2).Pos.x, 1e-12);
    EXPECT_NEAR(water.Atom(1).Pos.y, -water.Atom(2).Pos.y, 1e-12);
    EXPECT_NEAR(water.Atom(1).Pos.z, water.Atom(2).Pos.z, 1e-12);
    EXPECT_NEAR(water.Atom(1).Pos.x, 0.755, 1e-12);

    // A threefold orbit.
    TMolData ring = MakeMol({{6, {1.02, 0, 0}}, {6, {-0.5, 0.86, 0}}, {6, {-0.5, -0.87, 0.01}}});
    ring.PerformCoordinateAveraging(ZAxisRotationMatrix(2 * pi / 3), TIntArray{2, 0, 1}, 3);
    const double r = ring.Atom(0).Pos.VectRad();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(ring.Atom(i).Pos.VectRad(), r, 1e-12);
    EXPECT_NEAR(CoordsDist(ring.Atom(0).Pos, ring.Atom(1).Pos), CoordsDist(ring.Atom(1).Pos, ring.Atom(2).Pos), 1e-12);

    // No finite order: nothing to average over.
    TMolData same = water;
    same.PerformCoordinateAveraging(ZAxisRotationMatrix(1.0), TIntArray{0, 1, 2}, 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(same.Atom(i).Pos, water.Atom(i).Pos);
}

TEST_F(SymmetryImpose, ApplyPointGroupMakesTheMoleculeExactlySymmetric) {
    TMolData water = Water(0.03);
    water.Atom(0).Pos.x += 0.02;
    water.RotateCoords(AxisRotationMatrix({0.3, -1, 0.5}, 0.4));
    water.MoveCoords({0.001, -0.002, 0.0});
    TPointGroup group = GetPointGroupFromName("C2v");
    group.Rotate(AxisRotationMatrix({0.3, -1, 0.5}, 0.4));
    ASSERT_TRUE(water.ApplyPointGroup(group));
    EXPECT_TRUE(water.IsPointGroup("C2v"));
    // The molecule lies in the group's standard frame: the oxygen on z.
    EXPECT_NEAR(water.Atom(0).Pos.x, 0.0, 1e-9);
    EXPECT_NEAR(water.Atom(0).Pos.y, 0.0, 1e-9);
    EXPECT_NEAR(water.Atom(1).Pos.y, 0.0, 1e-9);
}

TEST_F(SymmetryImpose, ApplyPointGroupWithListsRefitsTheGroup) {
    TMolData water = Water(0.02);
    TPointGroup group = GetPointGroupFromName("C2v");
    TNumsGroup nums;
    double mx = 0;
    double ave = 0;
    ASSERT_TRUE(water.PointGroupMaxDispl(group, nums, mx, ave));
    water.RotateCoords(AxisRotationMatrix({1, 1, 0}, 0.25));
    ASSERT_TRUE(water.ApplyPointGroup(group, nums));
    EXPECT_FALSE(MatrixIsBlank(group.SpecMatrix()));
    ASSERT_TRUE(water.PointGroupMaxDispl(GetPointGroupFromName("C2v"), nums, mx, ave));
    EXPECT_LT(mx, 1e-8);

    TNumsGroup wrong;
    wrong.SetCount(1, 3);
    const TMolData before = water;
    EXPECT_FALSE(water.ApplyPointGroup(group, wrong));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(water.Atom(i).Pos, before.Atom(i).Pos);
}

TEST_F(SymmetryImpose, ApplyPointGroupWithoutCorrespondenceChangesNothing) {
    TMolData mol = MakeMol({{6, {0, 0, 3}}, {8, {0, 0, -3}}});
    const TMolData before = mol;
    TPointGroup group = GetPointGroupFromName("Ci");
    EXPECT_FALSE(mol.ApplyPointGroup(group));
    for (int i = 0; i < 2; ++i) EXPECT_EQ(mol.Atom(i).Pos, before.Atom(i).Pos);
}

TEST_F(SymmetryImpose, QuickApplyReachesTheLooserLimit) {
    TMolData water = Water(0.05);
    const TPointGroup group = GetPointGroupFromName("C2v");
    TNumsGroup nums;
    double mx = 0;
    double ave = 0;
    ASSERT_TRUE(water.PointGroupMaxDispl(group, nums, mx, ave));
    ASSERT_TRUE(water.QuickApplyPointGroup(group, nums));
    ASSERT_TRUE(water.PointGroupMaxDisplWithNums(group, nums, mx, ave));
    EXPECT_LE(mx, 0.01);
}

TEST_F(SymmetryImpose, CollisionsAfterImposing) {
    const TPointGroup c2 = GetPointGroupFromName("C2");
    TNumsGroup nums;
    double mx = 0;
    double ave = 0;
    const struct {
        int type1;
        int type2;
        double dist;
        bool onaxis;  // both atoms on the axis, else a pair across it
        bool bad;
    } cases[] = {
        {1, 1, 0.35, false, false},  // two hydrogens 0.35 A apart are acceptable
        {1, 6, 0.35, true, true},    // a hydrogen and a carbon are not
        {1, 1, 0.25, false, true},   // below 0.3 A every pair collides
        {6, 6, 0.39, true, true},
        {6, 6, 0.41, true, false},
        {0, 6, 0.1, true, false},    // dummy atoms never collide
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type1 << " " << c.type2 << " " << c.dist);
        TMolData mol;
        if (c.onaxis) {
            mol.AddAtom(static_cast<TAtomType>(c.type1), {0, 0, c.dist / 2});
            mol.AddAtom(static_cast<TAtomType>(c.type2), {0, 0, -c.dist / 2});
        } else {
            mol.AddAtom(static_cast<TAtomType>(c.type1), {c.dist / 2, 0, 0});
            mol.AddAtom(static_cast<TAtomType>(c.type2), {-c.dist / 2, 0, 0});
        }
        const TMolData before = mol;
        ASSERT_TRUE(mol.PointGroupMaxDispl(c2, nums, mx, ave));
        EXPECT_EQ(mol.BadBondsWithGroup(c2, nums), c.bad);
        for (int i = 0; i < 2; ++i) EXPECT_EQ(mol.Atom(i).Pos, before.Atom(i).Pos);
    }
}

TEST_F(SymmetryImpose, CandidateCheckFillsTheRecord) {
    const TMolData water = Water(0.01);
    TPointGroupSupplDescr descr;
    ASSERT_TRUE(water.CheckPointGroupNums(GetPointGroupFromName("C2v"), true, descr));
    EXPECT_EQ(descr.group.Name(), "C2v");
    EXPECT_NEAR(descr.DisplVal, std::sqrt(2e-4 / 3) / 2, 1e-12);
    EXPECT_EQ(descr.Nums.GeneratorsCount(), 2);
    EXPECT_FALSE(descr.BadBonds);

    // Inversion through the middle of a C-H pair puts both atoms on one point.
    const TMolData ch = MakeMol({{6, {0, 0, 0.4}}, {1, {0, 0, -0.6}}});
    TPointGroupSupplDescr bad;
    EXPECT_FALSE(ch.CheckPointGroupNums(GetPointGroupFromName("Ci"), true, bad));
    ASSERT_TRUE(ch.CheckPointGroupNums(GetPointGroupFromName("Ci"), false, bad));
    EXPECT_TRUE(bad.BadBonds);
}

}  // namespace
}  // namespace qm
