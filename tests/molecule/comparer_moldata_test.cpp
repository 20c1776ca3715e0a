// Superposing one molecule on another and renumbering a molecule after another one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <tuple>
#include <vector>

#include "foundation/CurrentProjectOptions_u.h"
#include "molecule/MolData_u.h"
#include "molecule/moldata_test_helpers.h"
#include "platform/random_source.h"

namespace qm {
namespace {

using test::BondTriples;
using test::MakeMol;
using test::Types;

TMolData Irregular() {
    return MakeMol({{6, {0.0, 0.0, 0.0}},
                    {6, {1.52, 0.0, 0.0}},
                    {8, {2.1, 1.2, 0.1}},
                    {1, {-0.4, -0.9, 0.5}},
                    {1, {-0.3, 0.6, -0.8}},
                    {7, {2.0, -1.1, -0.7}},
                    {1, {3.05, 1.25, 0.3}}},
                   {{0, 1}, {1, 2, btDouble}, {0, 3}, {0, 4}, {1, 5}, {2, 6}});
}

TMolData Moved(const TMolData& mol, const TRotMatrix& rot, const TVect& shift) {
    TMolData res = mol;
    res.RotateCoords(rot);
    res.MoveCoords(shift);
    return res;
}

std::vector<TVect> Positions(const TMolDataSource& mol) {
    std::vector<TVect> v;
    for (const TAtomInfo& a : mol.Atoms()) v.push_back(a.Pos);
    return v;
}

// ---- GetRMSD2ToMolData

TEST(MolDataSuperpose, MeanSquareDistanceOfEqualNumbers) {
    const TMolData square = MakeMol({{6, {0, 0, 0}}, {6, {1, 0, 0}}, {6, {1, 1, 0}}, {6, {0, 1, 0}}});
    TMolData oneoff = square;
    oneoff.Atom(2).Pos.z = 1.0;
    TMolData allshifted = Moved(square, BlankMatrix(), {0, 0, 2});
    TMolData shorter = square;
    shorter.DeleteAtom(3);
    struct Case {
        const char* what;
        const TMolData* a;
        const TMolData* b;
        double expected;
    };
    const TMolData empty;
    for (const Case& c : {Case{"same", &square, &square, 0.0}, Case{"one atom 1 A off", &square, &oneoff, 0.25},
                          Case{"every atom 2 A off", &square, &allshifted, 4.0},
                          Case{"empty", &empty, &square, 0.0}, Case{"common atoms only", &oneoff, &shorter, 1.0 / 3}}) {
        EXPECT_DOUBLE_EQ(c.a->GetRMSD2ToMolData(*c.b), c.expected) << c.what;
    }
}

// ---- MergeWithOtherMolData

TEST(MolDataSuperpose, MergeLaysARotatedCopyOntoTheOther) {
    const TMolData other = Irregular();
    for (const double degrees : {0.0, 45.0, 150.0, 180.0, 300.0}) {
        const TMolData start = Moved(other, AxisRotationMatrix({1, -2, 0.5}, degrees * std::numbers::pi / 180),
                                     {7.0, -3.0, 2.0});
        TMolData mol = start;
        TTranslation translation;
        double rmsd = -1;
        ASSERT_TRUE(mol.MergeWithOtherMolData(other, translation, rmsd)) << degrees;
        EXPECT_LT(rmsd, 1e-6) << degrees;
        for (std::int32_t i = 0; i < mol.AtomsCount(); ++i) {
            EXPECT_LT(CoordsDist(mol.Atom(i).Pos, other.Atom(i).Pos), 1e-6) << degrees << " atom " << i;
            // The motion reported is the motion applied.
            EXPECT_LT(CoordsDist(MoveRotateVect(start.Atom(i).Pos, translation), mol.Atom(i).Pos), 1e-9);
        }
        EXPECT_EQ(BondTriples(mol), BondTriples(other));
    }
}

TEST(MolDataSuperpose, MergeReportsTheRootMeanSquareDistance) {
    SetRandomSeed(11);
    const TMolData other = Irregular();
    TMolData mol = Moved(other, AxisRotationMatrix({0, 1, 1}, 2.0), {1, 2, 3});
    mol.AddSomeRandom(0.4);
    TTranslation translation;
    double rmsd = -1;
    ASSERT_TRUE(mol.MergeWithOtherMolData(other, translation, rmsd));
    EXPECT_GT(rmsd, 0.01);
    EXPECT_NEAR(rmsd, std::sqrt(mol.GetRMSD2ToMolData(other)), 1e-9);
    // Centres of equal weight coincide after the fit.
    EXPECT_LT(CoordsDist(mol.GetMassCenterWithEqualWeights(), other.CoordCenter()), 1e-9);
}

TEST(MolDataSuperpose, MergeRefusesUnlikeMolecules) {
    const TMolData other = Irregular();
    TMolData differenttype = Moved(other, BlankMatrix(), {1, 1, 1});
    differenttype.Atom(2).AtomType = 16;
    TMolData shorter = Moved(other, BlankMatrix(), {1, 1, 1});
    shorter.DeleteAtom(6);
    TMolData empty;
    for (TMolData* mol : {&differenttype, &shorter, &empty}) {
        const std::vector<TVect> before = Positions(*mol);
        TTranslation translation{{9, 9, 9}, BlankMatrix()};
        double rmsd = 42;
        EXPECT_FALSE(mol->MergeWithOtherMolData(other, translation, rmsd));
        EXPECT_EQ(Positions(*mol), before);
        EXPECT_EQ(rmsd, 42);
        EXPECT_EQ(translation.pos, Vector(9, 9, 9));
    }
    TMolData self = Irregular();
    TTranslation translation;
    double rmsd = -1;
    EXPECT_FALSE(self.MergeWithOtherMolData(TMolData(), translation, rmsd));
}

// ---- UpdateAtomicSequenceFromAnotherMol

class MolDataRenumber : public ::testing::Test {
protected:
    ~MolDataRenumber() override { FProgramStopped = false; }
};

TEST_F(MolDataRenumber, FollowsTheOrderOfARotatedPermutedCopy) {
    const TMolData mol = Irregular();
    // Atom j of the other molecule is atom src[j] of this one, turned and shifted.
    const std::vector<std::int32_t> src = {5, 3, 0, 6, 2, 4, 1};
    TMolData other;
    const TRotMatrix rot = AxisRotationMatrix({1, 2, 3}, 150 * std::numbers::pi / 180);
    for (const std::int32_t s : src)
        other.AddAtom(mol.Atom(s).AtomType, SumVects(RotateVect(mol.Atom(s).Pos, rot), {-2, 4, 1}));

    TMolData renumbered = mol;
    ASSERT_TRUE(renumbered.UpdateAtomicSequenceFromAnotherMol(other));
    EXPECT_EQ(Types(renumbered), Types(other));
    std::vector<std::int32_t> newnum(src.size());
    for (std::size_t j = 0; j < src.size(); ++j) {
        // Own coordinates, new numbers.
        EXPECT_EQ(renumbered.Atom(static_cast<std::int32_t>(j)).Pos, mol.Atom(src[j]).Pos) << j;
        newnum[static_cast<std::size_t>(src[j])] = static_cast<std::int32_t>(j);
    }
    std::vector<std::tuple<int, int, int>> bonds;
    for (const TBondInfo& b : mol.Bonds()) bonds.emplace_back(newnum[b.atom1], newnum[b.atom2], b.bondtype);
    EXPECT_EQ(BondTriples(renumbered), bonds);
}

TEST_F(MolDataRenumber, PairsAtomsOnlyWithinTheirElement) {
    // The other molecule has the same atoms in other places: taking the nearest atom of
    // any element would give carbon the number of nitrogen.
    TMolData mol = MakeMol({{6, {-1.2, 0, 0}}, {7, {0, 0, 0}}, {8, {1.3, 0.1, 0}}}, {{0, 1}, {1, 2}});
    const TMolData other = MakeMol({{7, {-1.2, 0, 0}}, {6, {0, 0, 0}}, {8, {1.3, 0.1, 0}}});
    ASSERT_TRUE(mol.UpdateAtomicSequenceFromAnotherMol(other));
    EXPECT_EQ(Types(mol), Types(other));
    EXPECT_EQ(mol.Atom(0).Pos, Vector(0, 0, 0));      // the nitrogen
    EXPECT_EQ(mol.Atom(1).Pos, Vector(-1.2, 0, 0));   // the carbon
    EXPECT_EQ(BondTriples(mol), (std::vector<std::tuple<int, int, int>>{{1, 0, 0}, {0, 2, 0}}));
}

TEST_F(MolDataRenumber, RefusesOtherFormulasAndStopsWhenAsked) {
    const TMolData mol = Irregular();
    TMolData otherformula = mol;
    otherformula.Atom(0).AtomType = 14;
    TMolData fewer = mol;
    fewer.DeleteAtom(3);
    const TMolData empty;
    for (const TMolData* other : std::initializer_list<const TMolData*>{&otherformula, &fewer, &empty}) {
        TMolData copy = mol;
        EXPECT_FALSE(copy.UpdateAtomicSequenceFromAnotherMol(*other));
        EXPECT_EQ(Positions(copy), Positions(mol));
        EXPECT_EQ(BondTriples(copy), BondTriples(mol));
    }
    TMolData emptyself;
    EXPECT_FALSE(emptyself.UpdateAtomicSequenceFromAnotherMol(empty));

    // A stop leaves the molecule as it was.
    TMolData reversed;
    for (std::int32_t i = mol.AtomsCount() - 1; i >= 0; --i) reversed.AddAtom(mol.Atom(i).AtomType, mol.Atom(i).Pos);
    FProgramStopped = true;
    TMolData copy = mol;
    EXPECT_FALSE(copy.UpdateAtomicSequenceFromAnotherMol(reversed));
    EXPECT_EQ(Types(copy), Types(mol));
    EXPECT_EQ(Positions(copy), Positions(mol));
    FProgramStopped = false;
    ASSERT_TRUE(copy.UpdateAtomicSequenceFromAnotherMol(reversed));
    EXPECT_EQ(Types(copy), Types(reversed));
    EXPECT_EQ(Positions(copy), Positions(reversed));
}

}  // namespace
}  // namespace qm
