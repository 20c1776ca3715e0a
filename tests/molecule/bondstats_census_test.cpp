// The census of atoms, bonds, hydrogen bonds and H-bonded clusters.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "molecule/MolData_u.h"
#include "moldata_test_helpers.h"

namespace qm {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::Not;
using ::testing::Contains;
using test::Values;

// Appends a water molecule (O, H, H) and returns the number of its oxygen.
int AddWater(TMolData& mol) {
    const int o = mol.AtomsCount();
    mol.AddAtom(8, {3.0 * o, 0, 0});
    mol.AddAtom(1, {3.0 * o + 0.96, 0, 0});
    mol.AddAtom(1, {3.0 * o - 0.24, 0.93, 0});
    mol.AddBond(btSingle, o, o + 1);
    mol.AddBond(btSingle, o, o + 2);
    return o;
}

std::vector<std::string> Census(TMolData& mol, TIntArray* histogram = nullptr) {
    std::vector<std::string> lines;
    EXPECT_TRUE(mol.CalcStatisticsOnAtBondTypes(&lines, histogram != nullptr, histogram));
    return lines;
}

TEST(BondCensus, WaterDimer) {
    TMolData mol;
    const int o1 = AddWater(mol);
    const int o2 = AddWater(mol);
    mol.AddBond(btHBond, o1 + 1, o2);  // H of the first water to the second oxygen
    TIntArray histogram;
    EXPECT_THAT(Census(mol, &histogram),
                ElementsAre("Number of atoms: 6", "Number of H atoms: 4", "Number of H atoms having 1 bonds (H1): 4",
                            "Number of H atoms having at least one Single bond (H*): 4",
                            "Number of H atoms having one bond with O atom (H(O)): 4", "Number of O atoms: 2",
                            "Number of O atoms having 2 bonds (O2): 2",
                            "Number of O atoms having at least one Single bond (O*): 2",
                            "Number of H-bonds: 1 (all intermolecular)",
                            "Number of H-bonds with O atoms: 1 (all intermolecular)",
                            "Number of H-bonds with O2 atoms: 1 (all intermolecular)",
                            "Number of H-bonds with O* atoms: 1 (all intermolecular)",
                            "Numbers of monomers, dimers (connected via intermolecular H-bonds), trimers, etc.:",
                            "Dimers: 1"));
    EXPECT_THAT(Values(histogram), ElementsAre(0, 0, 1));
}

TEST(BondCensus, BondKindsPartnersAndBondCounts) {
    // Formaldehyde, a dummy atom bonded to an ethynyl fragment: C0=O1, C0-H2, C0-H3, X4,
    // C5#C6, C6-H7, X4-C5.
    TMolData mol = test::MakeMol({{6, {0, 0, 0}},
                                  {8, {1.2, 0, 0}},
                                  {1, {-0.5, 0.9, 0}},
                                  {1, {-0.5, -0.9, 0}},
                                  {0, {5, 5, 5}},
                                  {6, {9, 0, 0}},
                                  {6, {10.2, 0, 0}},
                                  {1, {11.2, 0, 0}}},
                                 {{0, 1, btDouble}, {0, 2}, {0, 3}, {5, 6, btTriple}, {6, 7}, {4, 5}});
    const auto lines = Census(mol);
    EXPECT_EQ(mol.AtomsCount(), 7);  // the dummy atom is gone
    EXPECT_EQ(lines[0], "Number of atoms: 7");
    EXPECT_THAT(lines, IsSupersetOf({"Number of C atoms: 3", "Number of C atoms having 1 bonds (C1): 1",
                                     "Number of C atoms having 2 bonds (C2): 1", "Number of C atoms having 3 bonds (C3): 1",
                                     "Number of C atoms having at least one Single bond (C*): 2",
                                     "Number of C atoms having at least one Double bond (C***): 1",
                                     "Number of C atoms having at least one Triple bond (C****): 2",
                                     "Number of C atoms having one bond with C atom (C(C)): 1",
                                     "Number of O atoms having one bond with C atom (O(C)): 1",
                                     "Number of H atoms having one bond with C atom (H(C)): 3", "Number of H-bonds: 0"}));
    EXPECT_THAT(lines, Not(Contains(HasSubstr("X"))));
    EXPECT_THAT(lines, Not(Contains(HasSubstr("incorrect"))));
    EXPECT_EQ(lines.back(), "Monomers: 2");
}

TEST(BondCensus, IntramolecularAndIncorrectHydrogenBonds) {
    TMolData mol;
    // Two waters joined by an extra covalent bond, so the H-bond inside is intramolecular.
    const int o1 = AddWater(mol);
    const int o2 = AddWater(mol);
    mol.AddBond(btSingle, o1 + 2, o2 + 2);
    mol.AddBond(btHBond, o1 + 1, o2);
    // An H-bond between two oxygens of separate waters: counted, but incorrect.
    const int o3 = AddWater(mol);
    mol.AddBond(btHBond, o2, o3);
    const auto lines = Census(mol);
    EXPECT_THAT(lines, Contains("Number of H-bonds: 2 (1 intermolecular)"));
    EXPECT_THAT(lines, Contains("Number of incorrect H-bonds with 0 or 2 hydrogen atoms: 1"));
    EXPECT_THAT(lines, Contains("Number of H-bonds with O atoms: 1 (0 intermolecular)"));
    EXPECT_THAT(lines, Contains("Number of H-bonds with O2 atoms: 1 (0 intermolecular)"));
    EXPECT_THAT(lines, Contains("Dimers: 1"));  // the O...O H-bond still joins a cluster
    EXPECT_THAT(lines, Not(Contains(HasSubstr("Monomers"))));
}

TEST(BondCensus, ClusterSizes) {
    TMolData mol;
    std::vector<int> oxygens;
    for (int i = 0; i < 7; ++i) oxygens.push_back(AddWater(mol));
    // A chain of four waters (0-1-2-3), a lone water (4) and a pair (5, 6) joined twice.
    mol.AddBond(btHBond, oxygens[3] + 1, oxygens[2]);
    mol.AddBond(btHBond, oxygens[0] + 1, oxygens[1]);
    mol.AddBond(btHBond, oxygens[2] + 2, oxygens[1]);
    mol.AddBond(btHBond, oxygens[5] + 1, oxygens[6]);
    mol.AddBond(btHBond, oxygens[6] + 1, oxygens[5]);
    TIntArray histogram;
    const auto lines = Census(mol, &histogram);
    EXPECT_THAT(Values(histogram), ElementsAre(0, 1, 1, 0, 1));
    const std::vector<std::string> tail(lines.end() - 4, lines.end());
    EXPECT_THAT(tail, ElementsAre("Numbers of monomers, dimers (connected via intermolecular H-bonds), trimers, etc.:",
                                  "Monomers: 1", "Dimers: 1", "4-mers: 1"));
    EXPECT_THAT(lines, Contains("Number of H-bonds: 5 (all intermolecular)"));
    EXPECT_THAT(lines, Contains("Number of H-bonds with O atoms: 4 (all intermolecular)"));
}

TEST(BondCensus, WithoutTextOrHistogram) {
    TMolData mol;
    AddWater(mol);
    mol.AddAtom(0, {9, 9, 9});
    TIntArray histogram{5};
    EXPECT_TRUE(mol.CalcStatisticsOnAtBondTypes(nullptr, true, &histogram));
    EXPECT_THAT(Values(histogram), ElementsAre(0, 1));
    EXPECT_EQ(mol.AtomsCount(), 3);
    TIntArray untouched{5};
    EXPECT_TRUE(mol.CalcStatisticsOnAtBondTypes(nullptr, false, &untouched));
    EXPECT_THAT(Values(untouched), ElementsAre(5));

    TMolData empty;
    EXPECT_THAT(Census(empty), ElementsAre("Number of atoms: 0", "Number of H-bonds: 0"));
}

}  // namespace
}  // namespace qm
