// Atom and bond storage of a molecule: growth, adding, removing, geometry, comparison
// and the gross-formula name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/qm_exception.h"
#include "molecule/MolData_u.h"
#include "molecule/chemdata_isotopes.h"
#include "molecule/moldata_test_helpers.h"
#include "platform/random_source.h"

namespace qm {
namespace {

using test::BondTriples;
using test::MakeMol;
using test::Types;
using ::testing::ElementsAre;
using ::testing::ThrowsMessage;
using Triple = std::tuple<int, int, int>;

void ExpectVect(const TVect& v, double x, double y, double z) {
    EXPECT_NEAR(v.x, x, 1e-12);
    EXPECT_NEAR(v.y, y, 1e-12);
    EXPECT_NEAR(v.z, z, 1e-12);
}

TEST(MolDataStorage, AppendsGrowByThreeTimesPlus200) {
    TMolData mol;
    EXPECT_EQ(mol.AtomsCapacity(), 0);
    mol.AddAtom(6, {1, 2, 3});
    EXPECT_EQ(mol.AtomsCount(), 1);
    EXPECT_EQ(mol.AtomsCapacity(), 200);
    for (int i = 1; i < 200; ++i) mol.AddAtom(1, {});
    EXPECT_EQ(mol.AtomsCapacity(), 200);
    mol.AddAtom(8, {4, 5, 6});
    EXPECT_EQ(mol.AtomsCount(), 201);
    EXPECT_EQ(mol.AtomsCapacity(), 800);
    // Growing keeps what was stored.
    EXPECT_EQ(mol.Atom(0).AtomType, 6);
    ExpectVect(mol.Atom(0).Pos, 1, 2, 3);
    EXPECT_EQ(mol.Atom(200).AtomType, 8);

    mol.AddBond(btSingle, 0, 1);
    EXPECT_EQ(mol.BondsCapacity(), 200);
}

TEST(MolDataStorage, SetCountGrowsToExactlyTheCountAndNeverShrinks) {
    TMolData mol;
    mol.SetAtomsCount(10);
    EXPECT_EQ(mol.AtomsCount(), 10);
    EXPECT_EQ(mol.AtomsCapacity(), 10);
    mol.SetAtomsCount(5);
    EXPECT_EQ(mol.AtomsCapacity(), 10);
    // New entries are zero.
    mol.SetAtomsCount(10);
    EXPECT_EQ(mol.Atom(9).AtomType, 0);

    mol.SetBondsCount(7);
    EXPECT_EQ(mol.BondsCapacity(), 7);
    mol.SetBondsCount(0);
    EXPECT_EQ(mol.BondsCapacity(), 7);

    EXPECT_THROW(mol.SetAtomsCount(-1), Exception);
    EXPECT_THROW(mol.SetBondsCapacity(-5), Exception);
    EXPECT_EQ(mol.AtomsCount(), 10);
}

TEST(MolDataStorage, ClearKeepsStorage) {
    TMolData mol = MakeMol({{6, {}}, {1, {1, 0, 0}}}, {{0, 1}});
    const int atomcap = mol.AtomsCapacity();
    const int bondcap = mol.BondsCapacity();
    mol.Clear();
    EXPECT_EQ(mol.AtomsCount(), 0);
    EXPECT_EQ(mol.BondsCount(), 0);
    EXPECT_EQ(mol.AtomsCapacity(), atomcap);
    EXPECT_EQ(mol.BondsCapacity(), bondcap);

    TMolData mol2 = MakeMol({{6, {}}, {1, {1, 0, 0}}}, {{0, 1}});
    mol2.ClearBonds();
    EXPECT_EQ(mol2.AtomsCount(), 2);
    EXPECT_EQ(mol2.BondsCount(), 0);
}

TEST(MolDataStorage, AddBondChecksExistenceInEitherDirection) {
    TMolData mol = MakeMol({{6, {}}, {6, {}}, {6, {}}, {6, {}}, {6, {}}, {6, {}}});
    mol.AddBond(btDouble, 5, 2);
    mol.AddBond(btSingle, 2, 5);
    EXPECT_THAT(BondTriples(mol), ElementsAre(Triple{5, 2, 2}));
    mol.AddBondCheck(btSingle, 2, 5, false);
    EXPECT_THAT(BondTriples(mol), ElementsAre(Triple{5, 2, 2}, Triple{2, 5, 0}));
    EXPECT_TRUE(mol.BondExists(2, 5));
    EXPECT_TRUE(mol.BondExists(5, 2));
    EXPECT_FALSE(mol.BondExists(1, 2));
}

TEST(MolDataStorage, RemoveAtomsRenumbersBondsAndKeepsOrder) {
    TMolData mol = MakeMol({{6, {0, 0, 0}}, {7, {1, 0, 0}}, {8, {2, 0, 0}}}, {{0, 1}, {1, 2}, {0, 2, btDouble}});
    TBoolArray flags{false, true, false};
    mol.RemoveAtoms(flags);
    EXPECT_THAT(Types(mol), ElementsAre(6, 8));
    ExpectVect(mol.Atom(1).Pos, 2, 0, 0);
    EXPECT_THAT(BondTriples(mol), ElementsAre(Triple{0, 1, 2}));
}

TEST(MolDataStorage, RemoveAtomsWithShortFlagListKeepsUnflaggedAtoms) {
    TMolData mol = MakeMol({{1, {}}, {6, {}}, {8, {}}, {7, {}}}, {{0, 1}, {2, 3}, {1, 2}});
    TBoolArray flags{true};
    mol.RemoveAtoms(flags);
    EXPECT_THAT(Types(mol), ElementsAre(6, 8, 7));
    EXPECT_THAT(BondTriples(mol), ElementsAre(Triple{1, 2, 0}, Triple{0, 1, 0}));
}

TEST(MolDataStorage, AssignIsDeepAndLeavesTheTag) {
    TMolData source = MakeMol({{6, {1, 2, 3}}, {1, {4, 5, 6}}}, {{0, 1, btTriple}});
    source.SetTag(7);
    TMolData copy;
    copy.SetTag(3);
    copy.Assign(source);
    EXPECT_TRUE(copy.AtomsEqual(source));
    EXPECT_TRUE(copy.BondsEqual(source));
    EXPECT_EQ(copy.Tag(), 3);
    source.Atom(0).Pos.x = 100;
    source.Bond(0).bondtype = btSingle;
    EXPECT_EQ(copy.Atom(0).Pos.x, 1);
    EXPECT_EQ(copy.Bond(0).bondtype, btTriple);
}

TEST(MolDataStorage, EqualityTests) {
    const TMolData a = MakeMol({{6, {}}, {8, {}}}, {{0, 1, btDouble}});
    const TMolData moved = MakeMol({{6, {5, 5, 5}}, {8, {1, 1, 1}}}, {{0, 1, btDouble}});
    const TMolData othertype = MakeMol({{6, {}}, {8, {}}}, {{0, 1, btSingle}});
    const TMolData reversed = MakeMol({{6, {}}, {8, {}}}, {{1, 0, btDouble}});
    const TMolData otheratoms = MakeMol({{6, {}}, {7, {}}}, {{0, 1, btDouble}});
    EXPECT_TRUE(a.AtomsEqual(moved));
    EXPECT_TRUE(a.BondsEqual(moved));
    EXPECT_FALSE(a.AtomsEqual(otheratoms));
    EXPECT_FALSE(a.BondsEqual(othertype));
    EXPECT_TRUE(a.BondsAlmostEqual(othertype));
    EXPECT_FALSE(a.BondsAlmostEqual(reversed));
    EXPECT_FALSE(a.AtomsEqual(TMolData()));
}

TEST(MolDataStorage, AtomTypesArrayListsDistinctTypesAscending) {
    const TMolData mol = MakeMol({{8, {}}, {1, {}}, {6, {}}, {1, {}}, {0, {}}});
    const TIntArray types = mol.GetAtomTypesArray();
    EXPECT_THAT(test::Values(types), ElementsAre(0, 1, 6, 8));
    EXPECT_EQ(TMolData().GetAtomTypesArray().Count(), 0);
}

struct NameCase {
    std::vector<int> types;
    bool withdummy;
    std::string expected;
};

TEST(MolDataStorage, GrossFormulaName) {
    const std::vector<NameCase> cases = {
        {{}, false, ""},
        {{}, true, ""},
        {{8, 1, 1}, false, "H2O"},
        {{6, 1, 1, 1, 1}, false, "CH4"},
        {{0, 6, 1, 1, 1}, true, "CH3"},   // atom 0 is the attachment point of a fragment
        {{6, 1, 1, 1}, true, "CH3"},
        {{6, 0, 1, 1, 1}, true, "CH3X"},  // a dummy atom elsewhere counts
        {{6, 0, 1, 1, 1}, false, "CH3"},
        {{0, 0}, true, "X"},
        {{0}, true, ""},
    };
    for (const NameCase& c : cases) {
        TMolData mol;
        for (const int t : c.types) mol.AddAtom(static_cast<TAtomType>(t), {});
        EXPECT_EQ(mol.GetName(c.withdummy), c.expected) << c.types.size() << " atoms, withdummy " << c.withdummy;
    }
}

// ---------------------------------------------------------------------------------------
// Geometry

TEST(MolDataGeometry, CoordCenterIsTheMean) {
    ExpectVect(TMolData().CoordCenter(), 0, 0, 0);
    const TMolData mol = MakeMol({{6, {0, 0, 0}}, {1, {2, 4, -6}}, {0, {1, 2, 3}}});
    ExpectVect(mol.CoordCenter(), 1, 2, -1);
}

TEST(MolDataGeometry, MassCenterOfDummyAtomsOnlyIsTheOrigin) {
    ExpectVect(TMolData().MassCenter(), 0, 0, 0);
    const TMolData dummies = MakeMol({{0, {1, 1, 1}}, {0, {3, 3, 3}}});
    ExpectVect(dummies.MassCenter(), 0, 0, 0);
}

TEST(MolDataGeometry, MassCenterWeightsByTheMainIsotopes) {
    ReadNistIsotopesData();
    const double mc = IsotopesData[6].MainIsotopeMass();
    const double mo = IsotopesData[8].MainIsotopeMass();
    ASSERT_GT(mc, 11.9);
    ASSERT_GT(mo, 15.9);
    // Carbon monoxide along x with a dummy atom far away, which does not count.
    const TMolData co = MakeMol({{6, {0, 0, 0}}, {8, {1.128, 0, 0}}, {0, {100, 100, 100}}});
    ExpectVect(co.MassCenter(), 1.128 * mo / (mc + mo), 0, 0);
}

TEST(MolDataGeometry, MassCenterWithCustomMasses) {
    const TMolData mol = MakeMol({{0, {0, 0, 0}}, {1, {4, 0, 0}}});
    ExpectVect(mol.MassCenterWithCustomAtMasses(TDoubleArray{3.0, 1.0}), 1, 0, 0);
    // A total below 1e-10 leaves the weighted sums undivided.
    ExpectVect(mol.MassCenterWithCustomAtMasses(TDoubleArray{0.0, 1e-12}), 4e-12, 0, 0);
    ExpectVect(TMolData().MassCenterWithCustomAtMasses(TDoubleArray{}), 0, 0, 0);
    EXPECT_THAT([&] { (void)mol.MassCenterWithCustomAtMasses(TDoubleArray{1.0}); },
                ThrowsMessage<Exception>("Error"));
}

TEST(MolDataGeometry, MaxRadAddsTheVanDerWaalsRadius) {
    EXPECT_EQ(TMolData().MaxRad(), 0.0);
    const TMolData mol = MakeMol({{1, {-1, 0, 0}}, {6, {1, 0, 0}}});
    EXPECT_NEAR(mol.MaxRad(), 1.0 + std::max(VanRadii[1], VanRadii[6]), 1e-12);
}

TEST(MolDataGeometry, MovesAndRotations) {
    TMolData mol = MakeMol({{6, {1, 0, 0}}, {1, {0, 2, 0}}});
    mol.MoveCoords({1, 1, 1});
    ExpectVect(mol.Atom(0).Pos, 2, 1, 1);
    // A quarter turn about z: x -> y.
    TRotMatrix quarter;
    quarter.ax = 0; quarter.bx = -1; quarter.cx = 0;
    quarter.ay = 1; quarter.by = 0;  quarter.cy = 0;
    quarter.az = 0; quarter.bz = 0;  quarter.cz = 1;
    mol.RotateCoords(quarter);
    ExpectVect(mol.Atom(0).Pos, -1, 2, 1);
    TTranslation t;
    t.pos = {1, -2, -1};
    t.rotmatrix = quarter;
    mol.MoveRotateCoords(t);  // shift first, then rotate
    ExpectVect(mol.Atom(0).Pos, 0, 0, 0);
}

TEST(MolDataGeometry, CountMolIntervalLeavesOutputsOfAnEmptyMolecule) {
    double v[6] = {11, 12, 13, 14, 15, 16};
    TMolData().CountMolInterval(v[0], v[1], v[2], v[3], v[4], v[5]);
    EXPECT_THAT(v, ElementsAre(11, 12, 13, 14, 15, 16));
    const TMolData mol = MakeMol({{6, {1, -2, 3}}, {6, {-1, 5, 0}}, {6, {0, 0, 9}}});
    mol.CountMolInterval(v[0], v[1], v[2], v[3], v[4], v[5]);
    EXPECT_THAT(v, ElementsAre(-1, 1, -2, 5, 0, 9));
}

TEST(MolDataGeometry, AddSomeRandomStaysWithinHalfTheDisplacementAndRepeatsWithTheSeed) {
    const TMolData start = test::MakeChain(50);
    TMolData a = start;
    TMolData b = start;
    SetRandomSeed(99);
    a.AddSomeRandom(0.2);
    SetRandomSeed(99);
    b.AddSomeRandom(0.2);
    bool moved = false;
    for (int i = 0; i < start.AtomsCount(); ++i) {
        const TVect d = SubstrVects(a.Atom(i).Pos, start.Atom(i).Pos);
        for (const double c : {d.x, d.y, d.z}) EXPECT_LE(std::fabs(c), 0.1);
        moved = moved || !d.IsNil();
        EXPECT_EQ(a.Atom(i).Pos, b.Atom(i).Pos);
    }
    EXPECT_TRUE(moved);
}

}  // namespace
}  // namespace qm
