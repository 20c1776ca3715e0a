// Editing a molecule: deleting atoms, dummy atoms, replacing types and positions, moving
// listed atoms, appending atoms, random shifts and setting internal coordinates.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <tuple>
#include <vector>

#include "foundation/qm_exception.h"
#include "molecule/MolData_u.h"
#include "moldata_test_helpers.h"
#include "platform/random_source.h"

namespace qm {
namespace {

using ::testing::ElementsAre;
using ::testing::ThrowsMessage;
using test::BondTriples;
using test::Types;

constexpr double kDeg = std::numbers::pi / 180;
using Triples = std::vector<std::tuple<int, int, int>>;

void ExpectVect(const TVect& a, const TVect& b, double tol = 1e-9) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(MolEditing, DeleteAtomRenumbersBonds) {
    TMolData mol = test::MakeMol({{8, {}}, {1, {1, 0, 0}}, {1, {0, 1, 0}}, {7, {3, 0, 0}}},
                                 {{0, 1}, {0, 2}, {2, 3, btHBond}, {1, 3, btDouble}});
    mol.DeleteAtom(1);
    EXPECT_EQ(Types(mol), (std::vector<int>{8, 1, 7}));
    EXPECT_EQ(BondTriples(mol), (Triples{{0, 1, btSingle}, {1, 2, btHBond}}));
    mol.DeleteAtom(1);  // its H-bond goes too
    EXPECT_EQ(BondTriples(mol), Triples{});
    mol.DeleteAtom(7);  // nothing outside the molecule
    EXPECT_EQ(mol.AtomsCount(), 2);
}

TEST(MolEditing, DummiesBecomeHydrogens) {
    TMolData mol = test::MakeMol({{0, {}}, {6, {}}, {0, {}}});
    mol.ReplaceDummiesWithHidrogens();
    EXPECT_EQ(Types(mol), (std::vector<int>{1, 6, 1}));
}

TEST(MolEditing, SetAtomsAndCoords) {
    TMolData mol = test::MakeMol({{6, {}}, {6, {1, 0, 0}}, {8, {2, 0, 0}}}, {{0, 1}, {1, 2}});
    mol.SetAtomsAndCoords(TIntArray{7, 7, 1}, TVectsArray{{5, 0, 0}, {6, 0, 0}, {7, 0, 0}});
    EXPECT_EQ(Types(mol), (std::vector<int>{7, 7, 1}));
    EXPECT_EQ(mol.Atom(2).Pos, (TVect{7, 0, 0}));
    EXPECT_EQ(BondTriples(mol), (Triples{{0, 1, 0}, {1, 2, 0}}));  // bonds kept

    mol.SetAtomsAndCoords(TIntArray{9, 9}, TVectsArray{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    EXPECT_EQ(Types(mol), (std::vector<int>{9, 9}));
    EXPECT_EQ(BondTriples(mol), (Triples{{0, 1, 0}}));  // no bond to an atom that is gone

    EXPECT_THAT([&] { mol.SetAtomsAndCoords(TIntArray{6, 106}, TVectsArray{{}, {}}); },
                ThrowsMessage<Exception>("Incorrect atom type"));
    EXPECT_THAT([&] { mol.SetAtomsAndCoords(TIntArray{6, -1}, TVectsArray{{}, {}}); },
                ThrowsMessage<Exception>("Incorrect atom type"));
    EXPECT_THROW(mol.SetAtomsAndCoords(TIntArray{6, 6, 6}, TVectsArray{{}, {}}), Exception);
    EXPECT_EQ(Types(mol), (std::vector<int>{9, 9}));  // unchanged after a refusal

    mol.SetAtomsAndCoords(TIntArray{}, TVectsArray{});
    EXPECT_EQ(mol.AtomsCount(), 0);
    EXPECT_EQ(mol.BondsCount(), 0);
}

TEST(MolEditing, MovingListedAtoms) {
    TMolData mol = test::MakeMol({{6, {0, 0, 0}}, {6, {1, 0, 0}}, {6, {0, 1, 0}}});
    mol.AddCoordForAtoms(TIntArray{2, 0, 5, -1}, {1, 2, 3});
    ExpectVect(mol.Atom(0).Pos, {1, 2, 3});
    ExpectVect(mol.Atom(1).Pos, {1, 0, 0});
    ExpectVect(mol.Atom(2).Pos, {1, 3, 3});
    mol.AddCoordForAllAtoms({-1, 0, 0});
    ExpectVect(mol.Atom(1).Pos, {0, 0, 0});
    // p -> R (p + pos): a quarter turn about z after a shift by (1, 0, 0).
    const TTranslation t{{1, 0, 0}, ZAxisRotationMatrix(std::numbers::pi / 2)};
    mol.DoTranslationForAtoms(TIntArray{1, 2, 7}, t);
    ExpectVect(mol.Atom(1).Pos, {0, 1, 0});
    ExpectVect(mol.Atom(2).Pos, {-3, 1, 3});
    ExpectVect(mol.Atom(0).Pos, {0, 2, 3});
}

TEST(MolEditing, AppendingAnotherMoleculesAtoms) {
    TMolData mol = test::MakeMol({{8, {0, 0, 0}}, {1, {1, 0, 0}}}, {{0, 1}});
    const TMolData other = test::MakeMol({{6, {5, 0, 0}}, {1, {6, 0, 0}}}, {{0, 1, btDouble}});
    mol.AddMolData(other);
    EXPECT_EQ(Types(mol), (std::vector<int>{8, 1, 6, 1}));
    EXPECT_EQ(mol.Atom(3).Pos, (TVect{6, 0, 0}));
    EXPECT_EQ(BondTriples(mol), (Triples{{0, 1, 0}}));
    mol.AddMolData(mol);
    EXPECT_EQ(Types(mol), (std::vector<int>{8, 1, 6, 1, 8, 1, 6, 1}));
    mol.AddMolData(TMolData{});
    EXPECT_EQ(mol.AtomsCount(), 8);
}

TEST(MolEditing, RandomShiftsStayWithinHalfTheFactor) {
    SetRandomSeed(42);
    TMolData mol = test::MakeMol({{6, {0, 0, 0}}, {6, {1, 1, 1}}, {6, {-2, 0, 4}}});
    const TMolData before = mol;
    mol.AddRandomCoords(0.2);
    double moved = 0;
    for (std::int32_t i = 0; i < mol.AtomsCount(); ++i) {
        const TVect d = SubstrVects(mol.Atom(i).Pos, before.Atom(i).Pos);
        for (const double c : {d.x, d.y, d.z}) {
            EXPECT_LE(std::fabs(c), 0.1);
            moved += std::fabs(c);
        }
    }
    EXPECT_GT(moved, 0.0);
    // The same seed gives the same shifts.
    SetRandomSeed(42);
    TMolData again = before;
    again.AddRandomCoords(0.2);
    for (std::int32_t i = 0; i < mol.AtomsCount(); ++i) EXPECT_EQ(again.Atom(i).Pos, mol.Atom(i).Pos);
}

// ---------------------------------------------------------------------------------------
// Setting internal coordinates.

// A chain C0-C1-C2-C3 with a hydrogen on each end carbon (H4 on C0, H5 on C3).
TMolData Butane() {
    return test::MakeMol({{6, {0, 0, 0}},
                          {6, {1.5, 0, 0}},
                          {6, {2.0, 1.4, 0}},
                          {6, {3.5, 1.4, 0.3}},
                          {1, {-0.5, -0.9, 0.2}},
                          {1, {4.0, 2.3, 0.1}}},
                         {{0, 1}, {1, 2}, {2, 3}, {0, 4}, {3, 5}});
}

TEST(MolEditing, SetDistance) {
    TMolData mol = test::MakeMol({{6, {0, 0, 0}}, {6, {1, 0, 0}}, {1, {-0.5, 0.8, 0}}, {1, {1.5, 0.8, 0}}},
                                 {{0, 1}, {0, 2}, {1, 3}});
    TMolData one = mol;
    one.SetVariValue(RangeVari(0, 1), 1.5, false);
    ExpectVect(one.Atom(0).Pos, {0, 0, 0});
    ExpectVect(one.Atom(2).Pos, {-0.5, 0.8, 0});
    ExpectVect(one.Atom(1).Pos, {1.5, 0, 0});
    ExpectVect(one.Atom(3).Pos, {2.0, 0.8, 0});
    TMolData both = mol;
    both.SetVariValue(RangeVari(0, 1), 1.5, true);
    ExpectVect(both.Atom(0).Pos, {-0.25, 0, 0});
    ExpectVect(both.Atom(2).Pos, {-0.75, 0.8, 0});
    ExpectVect(both.Atom(1).Pos, {1.25, 0, 0});
    ExpectVect(both.Atom(3).Pos, {1.75, 0.8, 0});
    EXPECT_NEAR(both.GetVariValue(RangeVari(0, 1)), 1.5, 1e-12);
}

TEST(MolEditing, SetAngle) {
    for (const bool symmetric : {false, true}) {
        TMolData water = test::MakeMol({{8, {0, 0, 0}}, {1, {0.96, 0, 0}}, {1, {-0.24, 0.93, 0.1}}}, {{0, 1}, {0, 2}});
        water.SetVariValue(AngleVari(1, 0, 2), 120 * kDeg, symmetric);
        EXPECT_NEAR(water.GetVariValue(AngleVari(1, 0, 2)), 120 * kDeg, 1e-7) << symmetric;
        EXPECT_NEAR(water.GetVariValue(RangeVari(0, 1)), 0.96, 1e-9);
        ExpectVect(water.Atom(0).Pos, {0, 0, 0});
        if (!symmetric) ExpectVect(water.Atom(1).Pos, {0.96, 0, 0});
    }
    // The moving side keeps its shape.
    TMolData mol = Butane();
    mol.SetVariValue(AngleVari(0, 1, 2), 100 * kDeg, false);
    EXPECT_NEAR(mol.GetVariValue(AngleVari(0, 1, 2)), 100 * kDeg, 1e-7);
    const TMolData before = Butane();
    for (const TVariInfo v : {RangeVari(2, 3), RangeVari(3, 5), AngleVari(2, 3, 5)})
        EXPECT_NEAR(mol.GetVariValue(v), before.GetVariValue(v), 1e-9);
    ExpectVect(mol.Atom(4).Pos, before.Atom(4).Pos);
}

TEST(MolEditing, SetDihedral) {
    struct Case {
        double target;
        double expected;
        bool symmetric;
    };
    const Case cases[] = {{60 * kDeg, 60 * kDeg, false},   {-60 * kDeg, -60 * kDeg, false},
                          {180 * kDeg, 180 * kDeg, false}, {190 * kDeg, -170 * kDeg, false},
                          {-200 * kDeg, 160 * kDeg, true}, {30 * kDeg, 30 * kDeg, true},
                          {0, 0, true},                    {725 * kDeg, 5 * kDeg, false}};
    const TMolData before = Butane();
    for (const Case& c : cases) {
        TMolData mol = before;
        mol.SetVariValue(Angle2Vari(0, 1, 2, 3), c.target, c.symmetric);
        const double value = mol.GetVariValue(Angle2Vari(0, 1, 2, 3));
        double diff = std::remainder(value - c.expected, 2 * std::numbers::pi);
        EXPECT_NEAR(diff, 0, 1e-7) << c.target / kDeg << " sym " << c.symmetric;
        // Bond lengths and angles stay.
        for (const TVariInfo v : {RangeVari(0, 1), RangeVari(1, 2), RangeVari(2, 3), AngleVari(0, 1, 2),
                                  AngleVari(1, 2, 3), AngleVari(2, 3, 5), AngleVari(4, 0, 1)})
            EXPECT_NEAR(mol.GetVariValue(v), before.GetVariValue(v), 1e-9);
        if (!c.symmetric) {
            ExpectVect(mol.Atom(0).Pos, before.Atom(0).Pos);
            ExpectVect(mol.Atom(4).Pos, before.Atom(4).Pos);
        }
    }
}

TEST(MolEditing, SetNothing) {
    const TMolData before = Butane();
    TMolData mol = before;
    mol.SetVariValue(TVariInfo{vtOneAtom, 0, 1, 2, 3}, 1.0, false);
    mol.SetVariValue(RangeVari(0, 17), 2.0, false);
    mol.SetVariValue(Angle2Vari(0, 1, 2, -3), 1.0, true);
    for (std::int32_t i = 0; i < mol.AtomsCount(); ++i) EXPECT_EQ(mol.Atom(i).Pos, before.Atom(i).Pos);
    EXPECT_EQ(BondTriples(mol), BondTriples(before));
}

}  // namespace
}  // namespace qm
