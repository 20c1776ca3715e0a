// Queries of a molecule: types and coordinates, formula, mass, electrons and the
// charge/multiplicity check, centre, subsets, the free direction of an atom and the
// values of internal coordinates.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

#include "molecule/MolData_u.h"
#include "molecule/chemdata_isotopes.h"
#include "moldata_test_helpers.h"
#include "platform/recording_ui_services.h"

namespace qm {
namespace {

using ::testing::ElementsAre;
using test::BondTriples;
using test::Types;
using test::Values;

constexpr double kDeg = std::numbers::pi / 180;

TMolData Water() {
    return test::MakeMol({{8, {0, 0, 0}}, {1, {0.96, 0, 0}}, {1, {-0.24, 0.93, 0}}}, {{0, 1}, {0, 2}});
}

TEST(MolQueries, TypesAndCoordinates) {
    const TMolData water = Water();
    EXPECT_THAT(Values(water.DetermineIdents()), ElementsAre(8, 1, 1));
    TIntArray types{7};
    TVectsArray coords{{1, 1, 1}};
    water.GetAtomsAndCoords(types, coords);
    EXPECT_THAT(Values(types), ElementsAre(8, 1, 1));
    ASSERT_EQ(coords.Count(), 3);
    EXPECT_EQ(coords[1], (TVect{0.96, 0, 0}));
    EXPECT_EQ(coords[2], (TVect{-0.24, 0.93, 0}));
    TMolData empty;
    empty.GetAtomsAndCoords(types, coords);
    EXPECT_EQ(types.Count(), 0);
    EXPECT_EQ(coords.Count(), 0);
}

TEST(MolQueries, MassCentreAndElectrons) {
    ASSERT_TRUE(ReadNistIsotopesData());
    TMolData water = Water();
    EXPECT_NEAR(water.GetMass(), 18.0153, 1e-3);
    EXPECT_EQ(water.GetFullNumberOfElectrons(), 10);
    water.AddAtom(0, {3, 3, 3});
    EXPECT_NEAR(water.GetMass(), 18.0153, 1e-3);
    EXPECT_EQ(water.GetFullNumberOfElectrons(), 10);
    const TVect c = water.GetMassCenterWithEqualWeights();
    EXPECT_NEAR(c.x, (0.96 - 0.24 + 3) / 4, 1e-12);
    EXPECT_NEAR(c.y, (0.93 + 3) / 4, 1e-12);
    EXPECT_NEAR(c.z, 0.75, 1e-12);
    const TMolData empty;
    EXPECT_EQ(empty.GetMass(), 0.0);
    EXPECT_EQ(empty.GetMassCenterWithEqualWeights(), (TVect{0, 0, 0}));
    EXPECT_EQ(empty.GetFullNumberOfElectrons(), 0);
}

struct ChargeCase {
    int charge;
    int mult;
    bool possible;
};

TEST(MolQueries, ChargeAndMultiplicity) {
    const TMolData water = Water();  // 10 electrons
    const ChargeCase cases[] = {{0, 1, true},  {0, 2, false}, {1, 2, true},   {-1, 2, true},  {0, 3, true},
                                {2, 1, true},  {1, 1, false}, {0, 11, true},  {0, 13, false}, {0, 0, false},
                                {0, -1, false}, {10, 1, true}, {11, 1, false}, {12, 1, false}};
    for (const ChargeCase& c : cases)
        EXPECT_EQ(water.CheckElMultCombinationPossible(c.charge, c.mult, false), c.possible)
            << c.charge << " " << c.mult;
}

TEST(MolQueries, ChargeAndMultiplicityMessage) {
    auto rec = std::make_unique<RecordingUiServices>();
    RecordingUiServices* ui = rec.get();
    const ScopedUiServices scope(std::move(rec));
    const TMolData water = Water();
    EXPECT_FALSE(water.CheckElMultCombinationPossible(0, 2, false));
    EXPECT_TRUE(ui->entries.empty());
    EXPECT_TRUE(water.CheckElMultCombinationPossible(1, 2, true));
    EXPECT_TRUE(ui->entries.empty());
    EXPECT_FALSE(water.CheckElMultCombinationPossible(0, 2, true));
    EXPECT_FALSE(water.CheckElMultCombinationPossible(-1, 1, true));
    ASSERT_EQ(ui->entries.size(), 2u);
    EXPECT_EQ(ui->entries[0].kind, "message");
    EXPECT_EQ(ui->entries[0].text, "The combination of 10 electrons and multipliticy 2 is impossible");
    EXPECT_EQ(ui->entries[1].text, "The combination of 11 electrons and multipliticy 1 is impossible");
}

TEST(MolQueries, GrossFormula) {
    TMolData mol = test::MakeMol({{0, {}}, {8, {}}, {6, {}}, {1, {}}, {6, {}}, {1, {}}, {1, {}}, {1, {}}, {1, {}}, {1, {}}});
    EXPECT_EQ(mol.GetBruttoName(), "C2H6O");
    EXPECT_EQ(TMolData{}.GetBruttoName(), "");
    const TBruttoArrayBig big = mol.GetBruttoArray();
    EXPECT_EQ(big.farr[0], 1);
    EXPECT_EQ(big.farr[1], 6);
    EXPECT_EQ(big.farr[6], 2);
    EXPECT_EQ(mol.GetBruttoArrayCompact().GetAsStr(), "C2H6OX");
    EXPECT_EQ(mol.GetBruttoArrayCompact().Count(), 4);
    TMolData other = mol;
    EXPECT_TRUE(mol.BruttosEqual(other));
    other.DeleteAtom(0);  // formulas differ by the dummy atom
    EXPECT_FALSE(mol.BruttosEqual(other));
    EXPECT_EQ(other.GetBruttoName(), mol.GetBruttoName());
    EXPECT_TRUE(BruttosEqual(other, other));
}

TEST(MolQueries, SubUnits) {
    TMolData mol = test::MakeMol({{6, {0, 0, 0}}, {8, {1, 0, 0}}, {7, {2, 0, 0}}, {1, {3, 0, 0}}},
                                 {{0, 1, btDouble}, {1, 2}, {2, 3}, {0, 2, btHBond}});
    const TMolData plain = mol.GetSubUnitByAtomsArray(TIntArray{2, 0, 9, -1});
    EXPECT_EQ(Types(plain), (std::vector<int>{7, 6}));
    EXPECT_EQ(plain.Atom(0).Pos, (TVect{2, 0, 0}));
    EXPECT_EQ(plain.BondsCount(), 0);

    TIntArray oldnums, newnums;
    const TMolData sub = mol.GetSubUnitByAtomsArrayWithBondsAndNums(TIntArray{2, 0}, oldnums, newnums);
    EXPECT_THAT(Values(oldnums), ElementsAre(2, 0));
    EXPECT_THAT(Values(newnums), ElementsAre(1, -1, 0, -1));
    EXPECT_EQ(Types(sub), (std::vector<int>{7, 6}));
    EXPECT_EQ(BondTriples(sub), (std::vector<std::tuple<int, int, int>>{{1, 0, btHBond}}));

    const TMolData three = mol.GetSubUnitByAtomsArrayWithBondsAndNums(TIntArray{3, 1, 2}, oldnums, newnums);
    EXPECT_THAT(Values(newnums), ElementsAre(-1, 1, 2, 0));
    EXPECT_EQ(BondTriples(three), (std::vector<std::tuple<int, int, int>>{{1, 2, btSingle}, {2, 0, btSingle}}));
}

TEST(MolQueries, FreeDirectionOfAnAtom) {
    // A carbon with three hydrogens below it: the free side is +z.
    TMolData methyl = test::MakeMol({{6, {0, 0, 0}},
                                     {1, {1, 0, -0.4}},
                                     {1, {-0.5, 0.87, -0.4}},
                                     {1, {-0.5, -0.87, -0.4}},
                                     {8, {0, 0, -5}}},
                                    {{0, 1}, {0, 2}, {0, 3}, {4, 0, btHBond}});
    const TVect up = methyl.FindBestOrientFromAtom(0);
    EXPECT_NEAR(up.VectRad(), 1.0, 1e-12);
    EXPECT_NEAR(up.z, 1.0, 1e-6);
    // One neighbour: straight away from it.
    const TVect out = methyl.FindBestOrientFromAtom(1);
    EXPECT_NEAR(out.x, 1 / std::sqrt(1.16), 1e-6);
    EXPECT_NEAR(out.z, -0.4 / std::sqrt(1.16), 1e-6);
    // No neighbours (the H-bond does not count): some unit vector.
    EXPECT_NEAR(methyl.FindBestOrientFromAtom(4).VectRad(), 1.0, 1e-9);
    EXPECT_NEAR(methyl.FindBestOrientFromAtom(99).VectRad(), 1.0, 1e-9);
}

TEST(MolQueries, InternalCoordinateValues) {
    const TMolData mol = test::MakeMol({{6, {0, 0, 0}}, {6, {1.5, 0, 0}}, {6, {1.5, 1.5, 0}}, {6, {1.5, 1.5, 1.5}}});
    EXPECT_NEAR(mol.GetVariValue(RangeVari(0, 1)), 1.5, 1e-12);
    EXPECT_NEAR(mol.GetVariValue(RangeVari(0, 2)), 1.5 * std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(mol.GetVariValue(AngleVari(0, 1, 2)), 90 * kDeg, 1e-12);
    EXPECT_NEAR(mol.GetVariValue(AngleVari(1, 0, 2)), 45 * kDeg, 1e-12);
    EXPECT_NEAR(std::fabs(mol.GetVariValue(Angle2Vari(0, 1, 2, 3))), 90 * kDeg, 1e-12);
    EXPECT_NEAR(mol.GetVariValue(Angle2Vari(0, 1, 2, 3)), mol.GetVariValue(Angle2Vari(3, 2, 1, 0)), 1e-12);
    EXPECT_EQ(mol.GetVariValue(TVariInfo{vtOneAtom, 0, 0, 0, 0}), 0.0);
    EXPECT_EQ(mol.GetVariValue(RangeVari(0, 4)), 0.0);
    EXPECT_EQ(mol.GetVariValue(Angle2Vari(0, 1, 2, -1)), 0.0);
}

}  // namespace
}  // namespace qm
