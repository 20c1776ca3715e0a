// Bond perception with the shipped bonds5.bin: ordinary molecules get the bonds a chemist
// draws.
#include <gtest/gtest.h>

#include <string>

#include "perception_support.h"
#include "support/test_env.h"

namespace qm {
namespace {

constexpr int C = 6, O = 8, H = 1;

TMolData FromXyz(const std::string& text) {
    TMolData mol;
    EXPECT_TRUE(test::ParseXyz(text, mol));
    return mol;
}

TEST(ShippedTablePerception, CarbonCarbonAt154IsASingleBond) {
    const test::ShippedBondsTable table;
    TMolData mol = test::Molecule({{C, 0, 0, 0}, {C, 1.54, 0, 0}});
    mol.CountBonds(false, false, false);
    EXPECT_EQ(test::Triples(mol), (std::vector<test::BondTriple>{{0, 1, btSingle}}));

    // Ethane with its hydrogens stays single when bond orders come from valences.
    TMolData ethane = test::Molecule({{C, 0, 0, 0},       {C, 1.54, 0, 0},     {H, -0.36, 1.03, 0},
                                      {H, -0.36, -0.51, 0.89}, {H, -0.36, -0.51, -0.89}, {H, 1.9, -1.03, 0},
                                      {H, 1.9, 0.51, 0.89},   {H, 1.9, 0.51, -0.89}});
    ethane.CountBonds(false, true, false);
    EXPECT_EQ(ethane.BondsCount(), 7);
    EXPECT_EQ(test::CountOfType(ethane, btSingle), 7);
}

struct ShippedCase {
    const char* name;
    std::string xyz;
    int singles, aromatics, doubles, triples;
};

void PrintTo(const ShippedCase& c, std::ostream* os) { *os << c.name; }

// Geometries built by Open Babel 3.1.1 from SMILES.
const ShippedCase kCases[] = {
    {"benzene",
     "12\n\n"
     "C 1.38314 -0.22144 0.00537\nC 0.50694 -1.30651 -0.00792\nC -0.87093 -1.09053 -0.01470\n"
     "C -1.37290 0.21095 -0.00441\nC -0.49670 1.29607 0.01060\nC 0.88118 1.07996 0.01366\n"
     "H 2.45680 -0.38978 0.00923\nH 0.89795 -2.32061 -0.01321\nH -1.55354 -1.93593 -0.02737\n"
     "H -2.44648 0.37928 -0.00825\nH -0.88777 2.31003 0.01974\nH 1.56378 1.92549 0.02297\n",
     6, 6, 0, 0},
    {"ethylene",
     "6\n\n"
     "C 0.94189 -0.05707 0.04219\nC 2.27760 -0.05707 0.04219\nH 0.38214 -0.44724 0.88642\n"
     "H 0.38214 0.33311 -0.80205\nH 2.83736 -0.44724 0.88642\nH 2.83736 0.33311 -0.80205\n",
     4, 0, 1, 0},
    {"acetylene",
     "4\n\n"
     "C 1.03071 0.02910 -0.09333\nC 2.23104 0.02910 -0.09333\nH -0.03510 0.02910 -0.09333\n"
     "H 3.29685 0.02910 -0.09333\n",
     2, 0, 0, 1},
    {"carbon dioxide",
     "3\n\n"
     "O 1.05549 -0.07704 0.06105\nC 2.25249 -0.07704 0.06105\nO 3.44949 -0.07704 0.06105\n",
     0, 0, 2, 0},
};

class ShippedTableMolecules : public ::testing::TestWithParam<ShippedCase> {};

TEST_P(ShippedTableMolecules, GetTheBondsAChemistDraws) {
    const ShippedCase& c = GetParam();
    const test::ShippedBondsTable table;
    TMolData mol = FromXyz(c.xyz);
    mol.CountBonds(false, true, false);
    EXPECT_EQ(test::CountOfType(mol, btSingle), c.singles);
    EXPECT_EQ(test::CountOfType(mol, btAromatic), c.aromatics);
    EXPECT_EQ(test::CountOfType(mol, btDouble), c.doubles);
    EXPECT_EQ(test::CountOfType(mol, btTriple), c.triples);
    EXPECT_EQ(test::CountOfType(mol, btHBond), 0);
    // Without the slow mode the same atoms are bonded, all by the distance alone.
    TMolData fast = FromXyz(c.xyz);
    fast.CountBonds(false, false, false);
    EXPECT_EQ(test::BondedPairs(fast), test::BondedPairs(mol));
}

INSTANTIATE_TEST_SUITE_P(Molecules, ShippedTableMolecules, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ShippedCase>& info) {
                             std::string name;
                             for (const char ch : std::string(info.param.name))
                                 if (ch != ' ') name += ch;
                             return name;
                         });

TEST(ShippedTablePerception, CaffeineHasTwentyFiveBonds) {
    const test::ShippedBondsTable table;
    TMolData mol = FromXyz(test::ReadFile(test::TestData("perception_caffeine.xyz")));
    ASSERT_EQ(mol.AtomsCount(), 24);
    mol.CountBonds(false, true, false);
    EXPECT_EQ(mol.BondsCount(), 25);
    EXPECT_EQ(mol.GetRealBondsCount(), 25);
    EXPECT_EQ(test::CountOfType(mol, btDouble), 4);  // the two C=O and two ring C=N/C=C
}

TEST(ShippedTablePerception, WaterDimerHasOneHydrogenBondInSlowMode) {
    const test::ShippedBondsTable table;
    const auto dimer = [] {
        return test::Molecule({{O, 0, 0, 0}, {H, 0.96, 0, 0}, {H, -0.24, 0.93, 0}, {O, 2.9, 0, 0}, {H, 3.2, 0.6, 0.6},
                               {H, 3.2, -0.6, 0.6}});
    };
    TMolData slow = dimer();
    slow.CountBonds(false, true, false);
    EXPECT_EQ(test::CountOfType(slow, btHBond), 1);
    EXPECT_EQ(slow.GetRealBondsCount(), 4);
    EXPECT_EQ(test::BondedPairs(slow, true).count({1, 3}), 1u);

    TMolData fast = dimer();
    fast.CountBonds(false, false, false);
    EXPECT_EQ(fast.BondsCount(), 4);
}

}  // namespace
}  // namespace qm
