// Deleting atoms and bonds, neighbours, connected pieces and group queries.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

#include "molecule/MolData_u.h"
#include "molecule/moldata_test_helpers.h"

namespace qm {
namespace {

using test::BondTriples;
using test::MakeMol;
using test::Types;
using test::Values;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Triple = std::tuple<int, int, int>;

// Ethane: C0, C1, H2..H4 on C0, H5..H7 on C1; the second copy shifted by `shift`.
void AddEthane(TMolData& mol, double shift) {
    const int base = mol.AtomsCount();
    mol.AddAtom(6, {shift, 0, 0});
    mol.AddAtom(6, {shift + 1.54, 0, 0});
    for (int i = 0; i < 3; ++i) mol.AddAtom(1, {shift - 0.4, std::cos(i * 2.1), std::sin(i * 2.1)});
    for (int i = 0; i < 3; ++i) mol.AddAtom(1, {shift + 1.94, std::cos(i * 2.1), std::sin(i * 2.1)});
    mol.AddBondCheck(btSingle, base, base + 1, false);
    for (int i = 0; i < 3; ++i) mol.AddBondCheck(btSingle, base, base + 2 + i, false);
    for (int i = 0; i < 3; ++i) mol.AddBondCheck(btSingle, base + 1, base + 5 + i, false);
}

// Water dimer O0 H1 H2 O3 H4 H5 with the H-bond H2...O3.
TMolData WaterDimer() {
    return MakeMol({{8, {0, 0, 0}}, {1, {0.96, 0, 0}}, {1, {-0.24, 0.93, 0}},
                    {8, {-0.7, 2.8, 0}}, {1, {-1.6, 2.9, 0}}, {1, {-0.5, 3.7, 0}}},
                   {{0, 1}, {0, 2}, {3, 4}, {3, 5}, {2, 3, btHBond}});
}

// ---------------------------------------------------------------------------------------
// Deleting

TEST(MolDataDelete, DeleteAtomOfAChain) {
    TMolData mol = MakeMol({{6, {0, 0, 0}}, {7, {1, 0, 0}}, {8, {2, 0, 0}}}, {{0, 1}, {1, 2, btDouble}});
    mol.DeleteAtomPr(0);
    EXPECT_THAT(Types(mol), ElementsAre(7, 8));
    EXPECT_THAT(BondTriples(mol), ElementsAre(Triple{0, 1, 2}));
}

TEST(MolDataDelete, DeleteAtomRemovesItsHBondsAndRenumbers) {
    TMolData mol = WaterDimer();
    mol.DeleteAtomPr(2);
    EXPECT_THAT(Types(mol), ElementsAre(8, 1, 8, 1, 1));
    EXPECT_THAT(BondTriples(mol), ElementsAre(Triple{0, 1, 0}, Triple{2, 3, 0}, Triple{2, 4, 0}));
    // Indices outside the molecule change nothing.
    mol.DeleteAtomPr(-1);
    mol.DeleteAtomPr(5);
    EXPECT_EQ(mol.AtomsCount(), 5);
}

TEST(MolDataDelete, DeleteBondsKeepsTheOrderOfTheOthers) {
    TMolData mol = WaterDimer();
    mol.DeleteBonds(TIntArray{3, -1, 0, 3, 17});
    EXPECT_THAT(BondTriples(mol), ElementsAre(Triple{0, 2, 0}, Triple{3, 4, 0}, Triple{2, 3, 4}));
    mol.DeleteBonds(TIntArray{});
    EXPECT_EQ(mol.BondsCount(), 3);
}

TEST(MolDataDelete, RemoveDummyAtoms) {
    TMolData mol = MakeMol({{0, {0, 0, 0}}, {6, {1, 0, 0}}, {1, {2, 0, 0}}}, {{0, 1}, {1, 2}});
    mol.RemoveDummyAtoms();
    EXPECT_THAT(Types(mol), ElementsAre(6, 1));
    EXPECT_THAT(BondTriples(mol), ElementsAre(Triple{0, 1, 0}));

    TMolData mixed = MakeMol({{6, {}}, {0, {}}, {8, {}}, {0, {}}, {7, {}}},
                             {{0, 2, btDouble}, {1, 2}, {2, 4, btTriple}, {3, 4}, {0, 4, btHBond}});
    mixed.RemoveDummyAtoms();
    EXPECT_THAT(Types(mixed), ElementsAre(6, 8, 7));
    EXPECT_THAT(BondTriples(mixed), ElementsAre(Triple{0, 1, 2}, Triple{1, 2, 3}, Triple{0, 2, 4}));
}

// ---------------------------------------------------------------------------------------
// Neighbours

TEST(MolDataNeighbours, NeighbourQueries) {
    const TMolData mol = WaterDimer();
    EXPECT_EQ(mol.BondIsToAtom(4, 2), 3);
    EXPECT_EQ(mol.BondIsToAtom(4, 3), 2);
    EXPECT_EQ(mol.BondIsToAtom(4, 0), -1);
    EXPECT_EQ(mol.BondIsToAtom(99, 0), -1);
    EXPECT_THAT(Values(mol.FirstBondedAtoms(2, false)), ElementsAre(0));
    EXPECT_THAT(Values(mol.FirstBondedAtoms(2, true)), ElementsAre(0, 3));
    EXPECT_THAT(Values(mol.FirstBondedAtoms(3, true)), ElementsAre(4, 5, 2));
    EXPECT_THAT(Values(mol.FirstBondedBonds(3, true)), ElementsAre(2, 3, 4));
    EXPECT_THAT(Values(mol.FirstBondedBonds(3, false)), ElementsAre(2, 3));
    EXPECT_EQ(mol.GetFirstBondedAtom(0, false), 1);
    EXPECT_EQ(mol.GetFirstBondedAtom(99, true), -1);
    EXPECT_EQ(mol.GetRealBondsCount(), 4);
    EXPECT_EQ(mol.GetRealNonSingleBondsCount(), 0);
}

TEST(MolDataNeighbours, AtomBondedToIgnoresHBonds) {
    const TMolData mol = WaterDimer();
    EXPECT_EQ(mol.GetAtomBondedTo(2), 0);   // hydrogen with an H-bond
    EXPECT_EQ(mol.GetAtomBondedTo(0), -1);  // two partners
    const TMolData lone = MakeMol({{6, {}}, {6, {}}}, {{0, 1, btHBond}});
    EXPECT_EQ(lone.GetAtomBondedTo(0), -1);
}

TEST(MolDataNeighbours, CommonBondedAtom) {
    const TMolData mol = WaterDimer();
    const TMolBondingSecsOptimizer lists = mol.GetMolBondingSectOptimizer();
    struct Case {
        int a1, a2;
        bool expected;
    };
    for (const Case c : {Case{1, 2, true}, Case{4, 5, true}, Case{0, 3, false}, Case{2, 4, false},
                         Case{1, 0, false}, Case{0, 0, true}}) {
        EXPECT_EQ(mol.HasCommonBondedAtom(c.a1, c.a2), c.expected) << c.a1 << " " << c.a2;
        EXPECT_EQ(mol.HasCommonBondedAtom(c.a1, c.a2, lists), c.expected) << c.a1 << " " << c.a2;
    }
    // Through an H-bond only: no common neighbour.
    const TMolData hb = MakeMol({{1, {}}, {8, {}}, {8, {}}}, {{0, 1, btHBond}, {0, 2}});
    EXPECT_FALSE(hb.HasCommonBondedAtom(1, 2));
    EXPECT_FALSE(hb.HasCommonBondedAtom(1, 2, hb.GetMolBondingSectOptimizer()));
}

TEST(MolDataNeighbours, RealAndNonSingleBondCounts) {
    const TMolData mol = MakeMol({{6, {}}, {6, {}}, {6, {}}, {6, {}}, {6, {}}},
                                 {{0, 1}, {1, 2, btAromatic}, {2, 3, btDouble}, {3, 4, btTriple}, {0, 4, btHBond}});
    EXPECT_EQ(mol.GetRealBondsCount(), 4);
    EXPECT_EQ(mol.GetRealNonSingleBondsCount(), 3);
}

TEST(MolDataNeighbours, BondsNearlyParallelOrPerpendicularToALine) {
    // A bond along x from atom 0 and a bond along y from atom 1.
    const TMolData mol = MakeMol({{6, {0, 0, 0}}, {6, {3, 3, 0}}, {1, {1, 0, 0}}, {1, {3, 4, 0}}}, {{0, 2}, {1, 3}});
    EXPECT_FALSE(mol.CheckAreSomeBondsBetweenTwoAtoms(0, 1));  // line at 45 degrees
    const TMolData aligned = MakeMol({{6, {0, 0, 0}}, {6, {3, 0, 0}}, {1, {1, 0, 0}}}, {{0, 2}});
    EXPECT_TRUE(aligned.CheckAreSomeBondsBetweenTwoAtoms(0, 1));
    EXPECT_FALSE(aligned.CheckAreSomeBondsBetweenTwoAtoms(0, 7));
}

// ---------------------------------------------------------------------------------------
// Connected pieces

TEST(MolDataPieces, WaterDimerLabels) {
    const TMolData mol = WaterDimer();
    EXPECT_THAT(Values(mol.GetNonBondedAtomsGroups(false)), ElementsAre(0, 0, 0, 3, 3, 3));
    EXPECT_THAT(Values(mol.GetNonBondedAtomsGroups(true)), ElementsAre(0, 0, 0, 0, 0, 0));
    EXPECT_TRUE(mol.HasMoreThanOneMolecule(false));
    EXPECT_FALSE(mol.HasMoreThanOneMolecule(true));
    EXPECT_FALSE(TMolData().HasMoreThanOneMolecule(false));
    EXPECT_THAT(Values(mol.AllBondedAtoms(4, false)), ElementsAre(3, 4, 5));
    EXPECT_THAT(Values(mol.AllBondedAtoms(4, true)), ElementsAre(0, 1, 2, 3, 4, 5));
    EXPECT_THAT(Values(mol.AllBondedAtoms(-1, true)), IsEmpty());
}

TEST(MolDataPieces, LabelsAreTheSmallestAtomOfEachPiece) {
    // Pieces {0, 4, 5}, {1, 3}, {2}, {6}: bonds listed so that labels travel far.
    const TMolData mol = MakeMol({{6, {}}, {6, {}}, {6, {}}, {6, {}}, {6, {}}, {6, {}}, {6, {}}},
                                 {{5, 4}, {3, 1}, {4, 0}});
    EXPECT_THAT(Values(mol.GetNonBondedAtomsGroups(false)), ElementsAre(0, 1, 2, 1, 0, 0, 6));
    const std::vector<TIntArray> pieces = mol.GetAllNonBondedFragsAsAtNumbers(false);
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_THAT(Values(pieces[0]), ElementsAre(0, 4, 5));
    EXPECT_THAT(Values(pieces[1]), ElementsAre(1, 3));
    EXPECT_THAT(Values(pieces[2]), ElementsAre(2));
    EXPECT_THAT(Values(pieces[3]), ElementsAre(6));
    EXPECT_TRUE(TMolData().GetAllNonBondedFragsAsAtNumbers(true).empty());
}

TEST(MolDataPieces, TwoEthanesGiveTwoMolecules) {
    TMolData mol;
    AddEthane(mol, 0);
    AddEthane(mol, 10);
    TMolDatasList list = mol.GetAllNonBondedFragments(true);
    ASSERT_EQ(list.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        const TMolData& frag = list.Mol(i);
        EXPECT_EQ(frag.AtomsCount(), 8);
        EXPECT_EQ(frag.BondsCount(), 7);
        for (const TBondInfo& b : frag.Bonds()) EXPECT_EQ(b.bondtype, btSingle);
        EXPECT_EQ(frag.GetName(false), "C2H6");
    }
    EXPECT_EQ(list.Mol(1).Atom(0).Pos.x, 10);
    EXPECT_THAT(BondTriples(list.Mol(1)), ::testing::Contains(Triple{1, 7, 0}));

    const TMolDatasList nobonds = mol.GetAllNonBondedFragments(true, false);
    ASSERT_EQ(nobonds.Count(), 2);
    EXPECT_EQ(nobonds.Mol(0).BondsCount(), 0);
}

TEST(MolDataPieces, FragmentsByGroupsFollowTheGroupOrder) {
    const TMolData mol = MakeMol({{6, {0, 0, 0}}, {7, {1, 0, 0}}, {8, {2, 0, 0}}, {1, {3, 0, 0}}},
                                 {{0, 1, btDouble}, {1, 2, btTriple}, {2, 3, btHBond}, {0, 3}});
    const std::vector<TIntArray> groups = {TIntArray{2, 0, 1}, TIntArray{3}, TIntArray{}, TIntArray{3, 99, 2}};
    const TMolDatasList list = mol.GetAllNonBondedFragmentsByAtGroups(groups, true);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_THAT(Types(list.Mol(0)), ElementsAre(8, 6, 7));
    EXPECT_EQ(list.Mol(0).AtomsCapacity(), 3);
    EXPECT_EQ(list.Mol(0).BondsCapacity(), 6);
    // Source bond order, renumbered, every bond single.
    EXPECT_THAT(BondTriples(list.Mol(0)), ElementsAre(Triple{1, 2, 0}, Triple{2, 0, 0}));
    EXPECT_THAT(Types(list.Mol(1)), ElementsAre(1));
    EXPECT_EQ(list.Mol(2).AtomsCount(), 0);
    EXPECT_THAT(Types(list.Mol(3)), ElementsAre(1, 8));
    EXPECT_THAT(BondTriples(list.Mol(3)), ElementsAre(Triple{1, 0, 0}));
}

TEST(MolDataPieces, ListHandsItsMoleculesOver) {
    TMolData mol;
    AddEthane(mol, 0);
    AddEthane(mol, 10);
    TMolDatasList list = mol.GetAllNonBondedFragments(false);
    const TMolData* first = list[0].get();
    std::vector<std::unique_ptr<TMolData>> taken = list.FreeWithoutDestroyingItems();
    EXPECT_EQ(list.Count(), 0);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].get(), first);
    EXPECT_EQ(taken[0]->AtomsCount(), 8);
}

TEST(MolDataPieces, LongChainIsOnePiece) {
    constexpr int kAtoms = 30000;
    TMolData chain = test::MakeChain(kAtoms);
    EXPECT_FALSE(chain.HasMoreThanOneMolecule(false));
    EXPECT_EQ(chain.AllBondedAtoms(kAtoms - 1, false).Count(), kAtoms);
    const TIntArray labels = chain.GetNonBondedAtomsGroups(false);
    EXPECT_EQ(labels.CalculateNumberOfSpecifiedValues(0), kAtoms);

    // Bonds listed from the far end make the labels travel the whole chain.
    TMolData reversed = chain;
    reversed.ClearBonds();
    for (int i = kAtoms - 1; i > 0; --i) reversed.AddBondCheck(btSingle, i, i - 1, false);
    // Cut it in the middle.
    reversed.DeleteBonds(TIntArray{kAtoms / 2});
    const std::vector<TIntArray> pieces = reversed.GetAllNonBondedFragsAsAtNumbers(false);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].Count() + pieces[1].Count(), kAtoms);
    EXPECT_EQ(pieces[1][0], pieces[0].Count());
    const TIntArray labels2 = reversed.GetNonBondedAtomsGroups(false);
    EXPECT_EQ(labels2[kAtoms - 1], pieces[0].Count());
    EXPECT_EQ(labels2[pieces[0].Count() - 1], 0);
    EXPECT_TRUE(reversed.HasMoreThanOneMolecule(false));
    EXPECT_THAT(Values(chain.GetAtomsFirstBondedToGroup(TIntArray{kAtoms - 1, 0}, false)),
                ElementsAre(kAtoms - 2, 1));
}

// ---------------------------------------------------------------------------------------
// Groups

TEST(MolDataGroups, BondsInGroup) {
    const TMolData mol = WaterDimer();
    const TIntArray group{2, 3};
    EXPECT_THAT(Values(mol.BondsInGroup(group, true, true)), ElementsAre(4));
    EXPECT_THAT(Values(mol.BondsInGroup(group, true, false)), IsEmpty());
    EXPECT_THAT(Values(mol.BondsInGroup(group, false, false)), ElementsAre(1, 2, 3));
    EXPECT_THAT(Values(mol.BondsInGroup(group, false, true)), ElementsAre(1, 2, 3, 4));
    EXPECT_THAT(Values(mol.BondsInGroup(TIntArray{-4, 100}, false, true)), IsEmpty());
}

TEST(MolDataGroups, AtomsFirstBondedToGroup) {
    const TMolData mol = WaterDimer();
    EXPECT_THAT(Values(mol.GetAtomsFirstBondedToGroup(TIntArray{3, 0}, false)), ElementsAre(4, 5, 1, 2));
    EXPECT_THAT(Values(mol.GetAtomsFirstBondedToGroup(TIntArray{3, 0}, true)), ElementsAre(4, 5, 2, 1));
    // Group atoms bonded to each other are listed too.
    EXPECT_THAT(Values(mol.GetAtomsFirstBondedToGroup(TIntArray{0, 1}, false)), ElementsAre(1, 2, 0));
    EXPECT_THAT(Values(mol.GetAtomsFirstBondedToGroup(TIntArray{77}, true)), IsEmpty());
}

TEST(MolDataGroups, AtomsWithinSpheresOfAGroup) {
    const TMolData mol = MakeMol({{6, {0, 0, 0}},
                                  {1, {1.0, 0, 0}},
                                  {1, {0, 0, 1.5}},
                                  {1, {1.2, 1.2, 0}},   // 1.697 from atom 0
                                  {8, {5, 5, 5}},
                                  {1, {5.9, 5, 5}}});
    EXPECT_THAT(Values(mol.GetAtomsBondedToGroupBySpheres(TIntArray{0}, 1.5)), ElementsAre(1, 2));
    EXPECT_THAT(Values(mol.GetAtomsBondedToGroupBySpheres(TIntArray{0}, 1.7)), ElementsAre(1, 2, 3));
    EXPECT_THAT(Values(mol.GetAtomsBondedToGroupBySpheres(TIntArray{4, 0}, 1.0)), ElementsAre(5, 1));
    EXPECT_THAT(Values(mol.GetAtomsBondedToGroupBySpheres(TIntArray{1, 0}, 1.0)), ElementsAre(0, 1));
    EXPECT_THAT(Values(mol.GetAtomsBondedToGroupBySpheres(TIntArray{0}, 0.5)), IsEmpty());
    EXPECT_THAT(Values(TMolData().GetAtomsBondedToGroupBySpheres(TIntArray{0}, 1.0)), IsEmpty());
}

TEST(MolDataGroups, AtomsApart) {
    EXPECT_FALSE(MakeMol({{6, {}}}).HasAtomsApart(0.5));
    EXPECT_TRUE(MakeMol({{6, {}}, {6, {0.4, 0, 0}}}).HasAtomsApart(0.5));
    EXPECT_FALSE(MakeMol({{6, {}}, {6, {0.5, 0, 0}}}).HasAtomsApart(0.5));
    EXPECT_FALSE(MakeMol({{6, {}}, {6, {0.6, 0, 0}}}).HasAtomsApart(0.5));
    EXPECT_TRUE(MakeMol({{6, {}}, {6, {2, 0, 0}}, {8, {50, 50, 50}}, {8, {50, 50, 52.9}}}).HasAtomsApart(3.0));
    EXPECT_FALSE(test::MakeChain(2000).HasAtomsApart(1.0));
    TMolData crowded = test::MakeChain(2000);
    crowded.AddAtom(1, {1.3 * 1500 + 0.1, 0.75 * (1500 % 2), 0.2});
    EXPECT_TRUE(crowded.HasAtomsApart(0.5));
}

// ---------------------------------------------------------------------------------------
// Search helpers

TEST(MolDataSearchHelpers, GridListsTheAtomsOfNeighbouringCells) {
    const TMolData chain = test::MakeChain(40);  // x from 0 to 50.7
    const TMolSectionsOptimizer grid = chain.GetMolSectionsOptimizer(3.2);
    EXPECT_EQ(grid.fxcount, static_cast<int>(std::ceil((50.7 + 1e-5) / 3.2) - 1) + 1);
    EXPECT_EQ(grid.fycount, 2);
    EXPECT_EQ(grid.fzcount, 2);  // the flat axis is widened to 0.1
    EXPECT_NEAR(grid.fmollastz - grid.fmolbegz, 0.1, 1e-12);
    // Every atom within 3.2 of a point is in its block, and the block is ascending here.
    for (const TVect p : {TVect{10, 0.3, 0}, TVect{0, 0, 0}, TVect{50.7, 0.75, 0}}) {
        const std::vector<std::int32_t> near = Values(grid.GetSecAtomsAndAllNear(p, 3.2));
        EXPECT_TRUE(std::is_sorted(near.begin(), near.end()));
        for (int i = 0; i < chain.AtomsCount(); ++i) {
            if (CoordsDist(chain.Atom(i).Pos, p) <= 3.2) {
                EXPECT_THAT(near, ::testing::Contains(i)) << i;
            }
        }
    }
    // A point far away gets the clamped block at the grid's edge.
    const TIntArray beyond = grid.GetSecAtomsAndAllNear({52, 0, 0}, 3.2);
    EXPECT_GT(beyond.Count(), 0);
    for (const std::int32_t a : beyond) EXPECT_GT(chain.Atom(a).Pos.x, 40.0);
    EXPECT_THAT(Values(grid.GetSecAtomsAndAllNear({1000, 0, 0}, 3.2)), IsEmpty());
    std::int32_t x = 0, y = 0, z = 0;
    grid.GetSecNum({-1000, 0, 0}, x, y, z);
    EXPECT_LT(x, 0);
}

TEST(MolDataSearchHelpers, GridOfOneAtomAndOfNoAtom) {
    const TMolData one = MakeMol({{6, {1, 2, 3}}});
    const TMolSectionsOptimizer grid = one.GetMolSectionsOptimizer(0.1);  // raised to 0.5
    EXPECT_EQ(grid.fxcount, 2);
    EXPECT_THAT(Values(grid.GetSecAtomsAndAllNear({1, 2, 3}, 0.5)), ElementsAre(0));
    const TMolSectionsOptimizer empty = TMolData().GetMolSectionsOptimizer(3.2);
    EXPECT_THAT(Values(empty.GetSecAtomsAndAllNear({0, 0, 0}, 3.2)), IsEmpty());
}

TEST(MolDataSearchHelpers, GridCellCountIsBounded) {
    TMolData mol = MakeMol({{6, {0, 0, 0}}, {6, {500, 500, 500}}, {6, {1e6, -1e6, 3}}});
    const TMolSectionsOptimizer grid = mol.GetMolSectionsOptimizer(0.5);
    EXPECT_LE(static_cast<long long>(grid.fxcount - 1) * (grid.fycount - 1) * (grid.fzcount - 1), 500000);
    for (int i = 0; i < mol.AtomsCount(); ++i)
        EXPECT_THAT(Values(grid.GetSecAtomsAndAllNear(mol.Atom(i).Pos, 0.5)), ::testing::Contains(i));
}

TEST(MolDataSearchHelpers, GridToleratesCoordinatesThatAreNoNumbers) {
    TMolData mol = MakeMol({{6, {0, 0, 0}}, {6, {NAN, 1, 1}}, {6, {INFINITY, 0, 0}}, {6, {1, 0, 0}}});
    const TMolSectionsOptimizer grid = mol.GetMolSectionsOptimizer(3.2);
    EXPECT_THAT(Values(grid.GetSecAtomsAndAllNear({0, 0, 0}, 3.2)), ElementsAre(0, 3));
    EXPECT_TRUE(mol.HasAtomsApart(1.5));
}

TEST(MolDataSearchHelpers, BondListsPerAtom) {
    const TMolData mol = WaterDimer();
    const TMolBondingSecsOptimizer lists = mol.GetMolBondingSectOptimizer();
    EXPECT_EQ(lists.fatomscount, 6);
    EXPECT_THAT(Values(lists.GetAtomsFirstBondedToAtom(3, true)), ElementsAre(4, 5, 2));
    EXPECT_THAT(Values(lists.GetAtomsFirstBondedToAtom(3, false)), ElementsAre(4, 5));
    EXPECT_THAT(Values(lists.GetAtomsFirstBondedToAtom(42, true)), IsEmpty());
    ASSERT_EQ(lists.AtomBonds(2).bondscount, 2);
    EXPECT_EQ(lists.AtomBonds(2).bonds[1].bondnum, 4);
    EXPECT_EQ(lists.AtomBonds(2).bonds[1].bondtype, btHBond);
}

// ---------------------------------------------------------------------------------------
// Weighted coordinates

TEST(MolDataWeighted, MeanSquareDisplacement) {
    const TVect a[] = {{0, 0, 0}, {1, 0, 0}};
    const TVect b[] = {{0, 0, 1}, {1, 0, 2}};
    const double w[] = {3, 1};
    double r = -1;
    EXPECT_FALSE(GetRmsDisplByStructuresWithWeights(a, b, w, 0, r));
    EXPECT_EQ(r, -1);
    ASSERT_TRUE(GetRmsDisplByStructuresWithWeights(a, b, w, 2, r));
    EXPECT_DOUBLE_EQ(r, (3 * 1 + 1 * 4) / 4.0);
    const double zero[] = {0, 0};
    ASSERT_TRUE(GetRmsDisplByStructuresWithWeights(a, b, zero, 2, r));
    EXPECT_EQ(r, 0.0);
}

TEST(MolDataWeighted, TranslateToWeightedCentre) {
    TVect c[] = {{0, 0, 0}, {4, 8, -4}};
    const double w[] = {1, 3};
    TVect move{9, 9, 9};
    EXPECT_FALSE(TranslateCoordsToCenterWithWeights(c, w, 0, move));
    EXPECT_EQ(move, (TVect{9, 9, 9}));
    ASSERT_TRUE(TranslateCoordsToCenterWithWeights(c, w, 2, move));
    EXPECT_EQ(move, (TVect{-3, -6, 3}));
    EXPECT_EQ(c[0], (TVect{-3, -6, 3}));
    EXPECT_EQ(c[1], (TVect{1, 2, -1}));
}

}  // namespace
}  // namespace qm
