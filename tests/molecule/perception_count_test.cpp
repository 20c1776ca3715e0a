// Bond perception with a controlled possible-bonds table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <limits>
#include <numbers>
#include <random>

#include "foundation/CurrentProjectOptions_u.h"
#include "foundation/progressshow_u.h"
#include "molecule/MolData_bonds.h"
#include "perception_support.h"

namespace qm {
namespace {

using test::BondedPairs;
using test::BondTriple;
using test::Molecule;
using test::Triples;

constexpr int H = 1, C = 6, N = 7, O = 8;

class CountBondsTest : public ::testing::Test {
protected:
    CountBondsTest() {
        table_.SetPair(C, C, {{btTriple, 1.2, 1.5}, {btDouble, 1.34, 1.6}, {btSingle, 1.54, 1.9}});
        table_.SetPair(C, H, {{btSingle, 1.09, 1.25}});
        table_.SetPair(O, H, {{btSingle, 0.97, 1.15}, {btHBond, 1.9, 2.5}});
        table_.SetPair(H, H, {{btHBond, 1.5, 2.0}});
    }
    ~CountBondsTest() override { FProgramStopped = false; }

    TPossibleBondsDataList& Table() { return table_.Table(); }

    test::ScopedBondsTable table_;
};

// Carbon atoms along x, `step` apart.
TMolData CarbonLine(int count, double step) {
    TMolData mol;
    for (int i = 0; i < count; ++i) mol.AddAtom(C, {step * i, 0, 0});
    return mol;
}

TEST_F(CountBondsTest, SwitchedOffTableLeavesEveryMoleculeWithoutBonds) {
    TMolData mol = CarbonLine(5, 1.5);
    mol.AddBond(btDouble, 0, 4);
    Table().CalculateBonds = false;
    const TCountBondsReport r = CountBondsWithReport(mol, true, true, false);
    EXPECT_EQ(mol.BondsCount(), 0);
    EXPECT_TRUE(r.Disabled);
    EXPECT_FALSE(r.LimitedBySize());

    Table().CalculateBonds = true;
    mol.CountBonds(true, true, false);
    EXPECT_EQ(mol.BondsCount(), 4);
}

TEST_F(CountBondsTest, MoreThanFiveThousandAtomsNeedTheLimitLifted) {
    TMolData big = CarbonLine(5001, 1.5);
    TCountBondsReport r = CountBondsWithReport(big, false, false, false);
    EXPECT_EQ(big.BondsCount(), 0);
    EXPECT_TRUE(r.StoppedByAtomLimit);
    EXPECT_TRUE(r.LimitedBySize());

    r = CountBondsWithReport(big, true, false, false);
    EXPECT_EQ(big.BondsCount(), 5000);
    EXPECT_FALSE(r.StoppedByAtomLimit);

    TMolData limit = CarbonLine(5000, 1.5);
    r = CountBondsWithReport(limit, false, false, false);
    EXPECT_EQ(limit.BondsCount(), 4999);
    EXPECT_FALSE(r.LimitedBySize());

    big.CountBonds(false, false, false);
    EXPECT_EQ(big.BondsCount(), 0);
}

TEST_F(CountBondsTest, NoBondBelowHalfAngstromWhateverTheTableSays) {
    table_.SetPair(C, C, {{btSingle, 0.4, 2.0}});
    struct Case {
        double dist;
        int bonds;
    };
    for (const Case c : {Case{0.0, 0}, Case{0.3, 0}, Case{0.49, 0}, Case{0.5, 1}, Case{0.6, 1}}) {
        TMolData mol = CarbonLine(2, c.dist);
        CountBondsWithReport(mol, true, false, false);
        EXPECT_EQ(mol.BondsCount(), c.bonds) << "distance " << c.dist;
    }
    // At exactly 0.5 A the table decides.
    table_.SetPair(C, C, {{btSingle, 0.4, 0.45}});
    TMolData mol = CarbonLine(2, 0.5);
    CountBondsWithReport(mol, true, false, false);
    EXPECT_EQ(mol.BondsCount(), 0);
}

TEST_F(CountBondsTest, ShortestBondTypeWhoseLimitCoversTheDistance) {
    struct Case {
        double dist;
        int bonds;
        int type;
    };
    for (const Case c : {Case{1.45, 1, btTriple}, Case{1.55, 1, btDouble}, Case{1.85, 1, btSingle},
                         Case{1.95, 0, 0}}) {
        TMolData mol = Molecule({{C, 0, 0, 0}, {C, c.dist / std::sqrt(3.0), c.dist / std::sqrt(3.0), c.dist / std::sqrt(3.0)}});
        CountBondsWithReport(mol, true, false, false);
        ASSERT_EQ(mol.BondsCount(), c.bonds) << "distance " << c.dist;
        if (c.bonds == 1) {
            EXPECT_EQ(mol.Bond(0).bondtype, c.type) << "distance " << c.dist;
        }
    }
}

TEST_F(CountBondsTest, FlatMoleculesAndSingleAtomsNeedNoThirdDimension) {
    TMolData one = Molecule({{C, 3, 4, 5}});
    CountBondsWithReport(one, true, true, false);
    EXPECT_EQ(one.BondsCount(), 0);

    // A benzene ring in the xy plane: six ring bonds, six C-H bonds.
    TMolData ring;
    for (int i = 0; i < 6; ++i) {
        const double a = i * std::numbers::pi / 3;
        ring.AddAtom(C, {1.39 * std::cos(a), 1.39 * std::sin(a), 0});
    }
    for (int i = 0; i < 6; ++i) {
        const double a = i * std::numbers::pi / 3;
        ring.AddAtom(H, {2.47 * std::cos(a), 2.47 * std::sin(a), 0});
    }
    CountBondsWithReport(ring, true, false, false);
    EXPECT_EQ(ring.BondsCount(), 12);

    // A straight line along z only.
    TMolData line;
    for (int i = 0; i < 4; ++i) line.AddAtom(C, {0, 0, 1.5 * i});
    CountBondsWithReport(line, true, false, false);
    EXPECT_EQ(BondedPairs(line), (std::set<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 3}}));
}

TEST_F(CountBondsTest, BondsComeGroupedByTheirLowerAtomWhichIsAtomOne) {
    // A methane-like centre listed last, so that every bond is found from a hydrogen.
    TMolData mol = Molecule({{H, 0.63, 0.63, 0.63}, {H, -0.63, -0.63, 0.63}, {H, -0.63, 0.63, -0.63},
                             {H, 0.63, -0.63, -0.63}, {C, 0, 0, 0}});
    CountBondsWithReport(mol, true, false, false);
    EXPECT_EQ(Triples(mol), (std::vector<BondTriple>{{0, 4, btSingle}, {1, 4, btSingle}, {2, 4, btSingle},
                                                      {3, 4, btSingle}}));
    EXPECT_GE(mol.BondsCapacity(), 10);
}

TEST_F(CountBondsTest, ResetsTheTagAndReplacesOldBonds) {
    TMolData mol = CarbonLine(3, 1.7);
    mol.SetTag(7);
    mol.AddBond(btTriple, 0, 2);
    CountBondsWithReport(mol, true, false, false);
    EXPECT_EQ(mol.Tag(), 0);
    EXPECT_EQ(Triples(mol), (std::vector<BondTriple>{{0, 1, btSingle}, {1, 2, btSingle}}));
}

// Water dimer: O0-H1 ... O3 (H-bond H1...O3), with H2 on O0 and H4 on O3.
TMolData WaterDimer() {
    return Molecule({{O, 0, 0, 0},
                     {H, 0.97, 0, 0},
                     {H, -0.25, 0.94, 0},
                     {O, 2.87, 0, 0},
                     {H, 3.2, 0.91, 0}});
}

TEST_F(CountBondsTest, HydrogenBondsOnlyBetweenAtomsWithoutCommonNeighbour) {
    Table().CountHBonds = true;
    TMolData mol = WaterDimer();
    CountBondsWithReport(mol, true, true, false);
    // H1 and H2 share O0 (H...H candidate dropped); H1...O3 has no common neighbour.
    EXPECT_EQ(Triples(mol), (std::vector<BondTriple>{{0, 1, btSingle}, {0, 2, btSingle}, {3, 4, btSingle},
                                                      {1, 3, btHBond}}));

    // Without the slow mode, or with the table's switch off, no hydrogen bonds.
    CountBondsWithReport(mol, true, false, false);
    EXPECT_EQ(mol.BondsCount(), 3);
    Table().CountHBonds = false;
    CountBondsWithReport(mol, true, true, false);
    EXPECT_EQ(mol.BondsCount(), 3);
}

TEST_F(CountBondsTest, CleanUpPassesFollowTheTableSwitches) {
    Table().CountHBonds = true;
    table_.SetPair(C, O, {{btSingle, 1.43, 1.6}});
    // The water dimer with its two oxygens joined through two carbons: the H-bond
    // H1...O3 lies inside one molecule.
    TMolData mol = WaterDimer();
    mol.AddAtom(C, {0.5, -1.3, 0});
    mol.AddAtom(C, {2.37, -1.3, 0});
    CountBondsWithReport(mol, true, true, false);
    EXPECT_EQ(test::CountOfType(mol, btHBond), 1);
    EXPECT_EQ(mol.BondsCount(), 7);
    Table().DoNotIdentifyIntramHBonds = true;
    CountBondsWithReport(mol, true, true, false);
    EXPECT_EQ(test::CountOfType(mol, btHBond), 0);
    EXPECT_EQ(mol.BondsCount(), 6);

    // Between two separate water molecules the H-bond stays.
    TMolData dimer = WaterDimer();
    CountBondsWithReport(dimer, true, true, false);
    EXPECT_EQ(test::CountOfType(dimer, btHBond), 1);
}

TEST_F(CountBondsTest, HydrogenBondsOfHydrogensOnCarbonGoWhenTheTableAsks) {
    Table().CountHBonds = true;
    table_.SetPair(C, O, {{btSingle, 1.43, 1.6}});
    table_.SetPair(O, H, {{btSingle, 0.97, 1.15}, {btHBond, 1.9, 2.6}});
    // C0-H1 ... O2-H3.
    TMolData mol = Molecule({{C, 0, 0, 0}, {H, 1.09, 0, 0}, {O, 3.4, 0, 0}, {H, 3.6, 0.94, 0}});
    CountBondsWithReport(mol, true, true, false);
    EXPECT_EQ(test::CountOfType(mol, btHBond), 1);
    Table().DoNotIdentifyHBondsForProtonsAttachedToC = true;
    CountBondsWithReport(mol, true, true, false);
    EXPECT_EQ(test::CountOfType(mol, btHBond), 0);
}

TEST_F(CountBondsTest, AngleCutoffRemovesTheLongerOfTwoBondsAtASmallAngle) {
    table_.SetPair(C, N, {{btSingle, 1.47, 2.0}});
    // N1 and N2 both bonded to C0 at an angle of about 21 degrees (N-N forms no bond).
    TMolData mol = Molecule({{C, 0, 0, 0}, {N, 1.4, 0, 0}, {N, 1.6, 0.6, 0}});
    CountBondsWithReport(mol, true, false, false);
    EXPECT_EQ(mol.BondsCount(), 2);
    Table().UseAngleCutoffForBondsCounting = true;
    Table().AngleCutoffMin = 40 * std::numbers::pi / 180;
    CountBondsWithReport(mol, true, false, false);
    EXPECT_EQ(Triples(mol), (std::vector<BondTriple>{{0, 1, btSingle}}));
}

TEST_F(CountBondsTest, ValenceAdjustmentOnlyInSlowModeAndWhenTheTableAsks) {
    // Ethylene with single-bond limits only.
    table_.SetPair(C, C, {{btSingle, 1.54, 1.7}});
    const auto ethylene = [] {
        return Molecule({{C, 0, 0, 0},
                         {C, 1.33, 0, 0},
                         {H, -0.55, 0.94, 0},
                         {H, -0.55, -0.94, 0},
                         {H, 1.88, 0.94, 0},
                         {H, 1.88, -0.94, 0}});
    };
    TMolData mol = ethylene();
    CountBondsWithReport(mol, true, true, false);
    EXPECT_EQ(mol.Bond(0).bondtype, btSingle);
    Table().AdjustBondsByValences = true;
    CountBondsWithReport(mol, true, false, false);
    EXPECT_EQ(mol.Bond(0).bondtype, btSingle);
    const TCountBondsReport r = CountBondsWithReport(mol, true, true, false);
    EXPECT_EQ(mol.Bond(0).bondtype, btDouble);
    EXPECT_FALSE(r.ValenceAdjustSkipped);
}

// `units` copies of ethylene next to a water dimer, 12 A apart on a grid.
TMolData EthyleneAndWaterUnits(int units) {
    TMolData mol;
    for (int u = 0; u < units; ++u) {
        const TVect o{12.0 * (u % 16), 12.0 * ((u / 16) % 16), 12.0 * (u / 256)};
        const auto add = [&](int t, double x, double y, double z) { mol.AddAtom(static_cast<TAtomType>(t), {o.x + x, o.y + y, o.z + z}); };
        add(C, 0, 0, 0);
        add(C, 1.33, 0, 0);
        add(H, -0.55, 0.94, 0);
        add(H, -0.55, -0.94, 0);
        add(H, 1.88, 0.94, 0);
        add(H, 1.88, -0.94, 0);
        add(O, 0, 0, 5);
        add(H, 0.97, 0, 5);
        add(O, 2.87, 0, 5);
        add(H, 3.2, 0.91, 5);
    }
    return mol;
}

TEST_F(CountBondsTest, SizeLimitsOfTheSlowModeAreReported) {
    table_.SetPair(C, C, {{btSingle, 1.54, 1.7}});
    Table().CountHBonds = true;
    Table().AdjustBondsByValences = true;

    struct Case {
        int units;
        bool bignohbonds;
        int hbonds;
        int doubles;
        bool slowlimited, hbondslimited, valenceskipped;
    };
    const Case cases[] = {
        {40, true, 40, 40, false, false, false},     // 400 atoms: everything
        {60, true, 60, 0, false, false, true},       // 600 atoms: no valence adjustment
        {250, true, 0, 0, true, true, true},         // 2500 atoms, no H-bonds for big molecules
        {250, false, 250, 0, true, false, true},     // 2500 atoms, H-bonds kept
    };
    for (const Case& c : cases) {
        Table().DoNotComputeHBondsForBigMols = c.bignohbonds;
        TMolData mol = EthyleneAndWaterUnits(c.units);
        const TCountBondsReport r = CountBondsWithReport(mol, false, true, false);
        SCOPED_TRACE(::testing::Message() << c.units << " units, big-molecule switch " << c.bignohbonds);
        EXPECT_EQ(test::CountOfType(mol, btHBond), c.hbonds);
        EXPECT_EQ(test::CountOfType(mol, btDouble), c.doubles);
        EXPECT_EQ(mol.GetRealBondsCount(), 7 * c.units);
        EXPECT_EQ(r.SlowModeLimited, c.slowlimited);
        EXPECT_EQ(r.HBondsLimited, c.hbondslimited);
        EXPECT_EQ(r.ValenceAdjustSkipped, c.valenceskipped);
        EXPECT_FALSE(r.StoppedByAtomLimit);
    }
}

TEST_F(CountBondsTest, StopDuringThePairSearchKeepsTheBondsFoundSoFar) {
    TMolData mol = CarbonLine(300, 1.7);
    FProgramStopped = true;
    const TCountBondsReport r = CountBondsWithReport(mol, true, true, true);
    EXPECT_TRUE(r.StoppedByUser);
    // Atom 0 was processed before the first report: its one bond stays.
    EXPECT_EQ(Triples(mol), (std::vector<BondTriple>{{0, 1, btSingle}}));
    EXPECT_FALSE(ProgressShowForm().View().Visible());

    FProgramStopped = false;
    const TCountBondsReport full = CountBondsWithReport(mol, true, true, true);
    EXPECT_FALSE(full.StoppedByUser);
    EXPECT_EQ(mol.BondsCount(), 299);
    EXPECT_FALSE(ProgressShowForm().View().Visible());
}

TEST_F(CountBondsTest, AtomsWithoutPlaceOrKnownElementGetNoBonds) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    TMolData mol = Molecule({{C, 0, 0, 0}, {C, nan, 0, 0}, {C, 1.5, 0, 0}, {C, 0.1, inf, 0}, {C, 3.0, 0, 0},
                             {200, 4.5, 0, 0}, {C, 1e300, -1e300, 0}});
    CountBondsWithReport(mol, true, true, false);
    EXPECT_EQ(BondedPairs(mol), (std::set<std::pair<int, int>>{{0, 2}, {2, 4}}));
}

TEST_F(CountBondsTest, GridSearchFindsExactlyThePairsOfAFullComparison) {
    table_.SetPair(C, N, {{btDouble, 1.28, 1.35}, {btSingle, 1.47, 1.7}});
    table_.SetPair(C, O, {{btDouble, 1.21, 1.3}, {btSingle, 1.43, 1.6}});
    table_.SetPair(N, O, {{btSingle, 1.4, 1.55}});
    table_.SetPair(N, H, {{btSingle, 1.01, 1.2}});
    table_.SetPair(N, N, {{btSingle, 1.45, 3.1}});  // a long limit that reaches across cells
    std::mt19937 gen(4242);
    std::uniform_real_distribution<double> coord(0.0, 14.0);
    const int types[] = {H, C, N, O};
    TMolData mol;
    for (int i = 0; i < 1500; ++i) mol.AddAtom(static_cast<TAtomType>(types[gen() % 4]), {coord(gen), coord(gen), coord(gen)});
    CountBondsWithReport(mol, true, false, false);

    std::vector<BondTriple> expected;
    for (int q = 0; q < mol.AtomsCount(); ++q)
        for (int a = q + 1; a < mol.AtomsCount(); ++a) {
            const double r2 = CoordsDist2(mol.Atom(q).Pos, mol.Atom(a).Pos);
            if (r2 < 0.25) continue;
            const int t = PossibleBond(mol.Atom(q).AtomType, mol.Atom(a).AtomType, r2);
            if (t <= btTriple) expected.emplace_back(q, a, t);
        }
    std::vector<BondTriple> got = Triples(mol);
    std::sort(got.begin(), got.end());
    ASSERT_GT(expected.size(), 500u);
    EXPECT_EQ(got, expected);
}

// The pair search as it reads every atom of the 3.2 A block around each atom (no cell
// left out, no atom skipped by its index), in the block's order: the bonds, in the
// order the faster search must give them; of atoms that coincide only the keepers take
// part (in a molecule of their own, whose index k is atom taking[k]).
std::vector<BondTriple> BondsOfTheFullBlocks(const TMolData& all) {
    const std::vector<std::int32_t> keepers = CoincidentAtomsKeepers(all);
    std::vector<std::int32_t> taking;
    TMolData mol;
    for (std::int32_t i = 0; i < all.AtomsCount(); ++i)
        if (keepers[static_cast<std::size_t>(i)] < 0) {
            taking.push_back(i);
            mol.AddAtom(all.Atom(i).AtomType, all.Atom(i).Pos);
        }
    const TMolSectionsOptimizer grid(mol, 3.2);
    std::vector<BondTriple> bonds;
    for (std::int32_t q = 0; q < mol.AtomsCount(); ++q) {
        const TAtomInfo& aq = mol.Atom(q);
        if (!std::isfinite(aq.Pos.x) || !std::isfinite(aq.Pos.y) || !std::isfinite(aq.Pos.z)) continue;
        const TIntArray near = grid.GetSecAtomsAndAllNear(aq.Pos, 3.2);
        for (std::int32_t k = 0; k < near.Count(); ++k) {
            const std::int32_t a = near[k];
            if (a <= q) continue;
            const TAtomInfo& aa = mol.Atom(a);
            const double m = PossibleBondsData.Bonds[aq.AtomType][aa.AtomType].maxvalue;
            const double dx = aa.Pos.x - aq.Pos.x, dy = aa.Pos.y - aq.Pos.y, dz = aa.Pos.z - aq.Pos.z;
            if (!(std::fabs(dx) <= m && std::fabs(dy) <= m && std::fabs(dz) <= m)) continue;
            const double r2 = dx * dx + dy * dy + dz * dz;
            if (!(r2 >= 0.25)) continue;
            const int t = PossibleBond(aq.AtomType, aa.AtomType, r2);
            if (t <= btTriple)
                bonds.emplace_back(taking[static_cast<std::size_t>(q)], taking[static_cast<std::size_t>(a)], t);
        }
    }
    return bonds;
}

TEST_F(CountBondsTest, CellsOutOfReachLeftOutGiveTheBondsOfTheFullBlocksInTheirOrder) {
    // Clouds dense and sparse (some atoms coincide), of one element and of several with
    // short and long limits (a cell is left out by the reach of the atom's element), with
    // an atom on a cell's border, one beyond every grid, and far-off coordinates.
    table_.SetPair(C, N, {{btDouble, 1.28, 1.35}, {btSingle, 1.47, 1.7}});
    table_.SetPair(N, N, {{btSingle, 1.45, 3.1}});
    table_.SetPair(N, O, {{btSingle, 1.4, 1.55}});
    struct Case {
        double size;
        int atoms;
        std::vector<int> types;
        double offset;
    } cases[] = {{14.0, 1500, {H, C, N, O}, 0.0},
                 {30.0, 4000, {C}, 0.0},
                 {9.0, 2000, {H, C}, -3.0},
                 {40.0, 600, {N, O}, 1e6},
                 {6.0, 400, {C, N}, -1e5}};
    std::mt19937 gen(99);
    for (const Case& c : cases) {
        std::uniform_real_distribution<double> coord(c.offset, c.offset + c.size);
        TMolData mol;
        for (int i = 0; i < c.atoms; ++i)
            mol.AddAtom(static_cast<TAtomType>(c.types[gen() % c.types.size()]), {coord(gen), coord(gen), coord(gen)});
        mol.AddAtom(C, {c.offset + 3.2, c.offset + 3.2, c.offset});
        mol.AddAtom(C, {std::numeric_limits<double>::quiet_NaN(), 0, 0});
        CountBondsWithReport(mol, true, false, false);
        const std::vector<BondTriple> expected = BondsOfTheFullBlocks(mol);
        EXPECT_GT(expected.size(), 50u) << c.atoms;
        EXPECT_EQ(Triples(mol), expected) << c.atoms;
    }
}

// ---------------------------------------------------------------------------------------
// Atoms given several times.

TEST_F(CountBondsTest, AtomsOfAnElementOnOneSpotTakePartOnceAsTheirLastCopy) {
    // A C-O-H chain written twice (the second copy 0.05 A off), and a nitrogen on the
    // spot of the first oxygen.
    table_.SetPair(C, O, {{btSingle, 1.43, 1.7}});
    TMolData mol = Molecule({{C, 0, 0, 0}, {O, 1.43, 0, 0}, {H, 1.75, 0.9, 0}, {C, 0.05, 0, 0}, {O, 1.48, 0, 0},
                             {H, 1.80, 0.9, 0}, {N, 1.43, 0, 0}});
    const TCountBondsReport r = CountBondsWithReport(mol, true, false, false);
    EXPECT_EQ(r.CoincidentAtoms, 3);
    // Only the second copy is bonded; the nitrogen, another element, stands for itself.
    EXPECT_EQ(BondedPairs(mol), (std::set<std::pair<int, int>>{{3, 4}, {4, 5}}));
    EXPECT_EQ(CoincidentAtomsKeepers(mol), (std::vector<std::int32_t>{3, 4, 5, -1, -1, -1, -1}));
    // Cutting the overlapping atoms keeps the copies that carry the bonds.
    mol.CropOverlappingAtoms(kCoincidentAtomsDist, false);
    EXPECT_EQ(mol.AtomsCount(), 4);
    EXPECT_EQ(BondedPairs(mol), (std::set<std::pair<int, int>>{{0, 1}, {1, 2}}));
}

// The keepers as the cell-by-cell search finds them, every one of the 27 cells around
// each atom looked at: the result the faster search must give.
std::vector<std::int32_t> KeepersCellByCell(const TMolDataSource& mol) {
    constexpr double d = kCoincidentAtomsDist;
    using Cell = std::tuple<std::int64_t, std::int64_t, std::int64_t>;
    std::map<Cell, std::vector<std::int32_t>> kept;
    const auto cellof = [](double v) { return static_cast<std::int64_t>(std::floor(v / d)); };
    std::vector<std::int32_t> keepers(static_cast<std::size_t>(mol.AtomsCount()), -1);
    for (std::int32_t i = mol.AtomsCount() - 1; i >= 0; --i) {
        const TAtomInfo& a = mol.Atom(i);
        const std::int64_t cx = cellof(a.Pos.x), cy = cellof(a.Pos.y), cz = cellof(a.Pos.z);
        std::int32_t keeper = -1;
        for (std::int64_t z = cz - 1; z <= cz + 1 && keeper < 0; ++z)
            for (std::int64_t y = cy - 1; y <= cy + 1 && keeper < 0; ++y)
                for (std::int64_t x = cx - 1; x <= cx + 1 && keeper < 0; ++x) {
                    const auto it = kept.find(Cell{x, y, z});
                    if (it == kept.end()) continue;
                    for (const std::int32_t j : it->second) {
                        const TAtomInfo& b = mol.Atom(j);
                        const double dx = b.Pos.x - a.Pos.x, dy = b.Pos.y - a.Pos.y, dz = b.Pos.z - a.Pos.z;
                        if (b.AtomType == a.AtomType && dx * dx + dy * dy + dz * dz <= d * d) {
                            keeper = j;
                            break;
                        }
                    }
                }
        if (keeper >= 0)
            keepers[static_cast<std::size_t>(i)] = keeper;
        else
            kept[Cell{cx, cy, cz}].push_back(i);
    }
    return keepers;
}

TEST_F(CountBondsTest, KeepersAreThoseOfTheCellByCellSearch) {
    // Clusters of two elements around spots on both sides of the origin, their atoms up
    // to 0.15 A off the spot (so some pairs are within the distance, some not, and
    // several kept atoms can be near one atom), and lone atoms between them.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> spot(-6.0, 6.0);
    std::uniform_real_distribution<double> off(-0.087, 0.087);
    for (const int clusters : {1, 40, 400}) {
        TMolData mol;
        for (int c = 0; c < clusters; ++c) {
            const TVect centre{spot(random), spot(random), spot(random)};
            for (int k = 0; k < 6; ++k)
                mol.AddAtom(k % 3 == 0 ? O : C,
                            {centre.x + off(random), centre.y + off(random), centre.z + off(random)});
            mol.AddAtom(H, {spot(random), spot(random), spot(random)});
        }
        const std::vector<std::int32_t> keepers = CoincidentAtomsKeepers(mol);
        EXPECT_EQ(keepers, KeepersCellByCell(mol)) << clusters;
        EXPECT_GT(std::count_if(keepers.begin(), keepers.end(), [](std::int32_t k) { return k >= 0; }), 0);
    }
}

TEST_F(CountBondsTest, ManyCopiesOfFewAtomsGiveTheBondsOfOneCopy) {
    // 20,000 atoms on 4 spots: every pair of copies used to become a bond (a hundred
    // million); the keepers are found through a hash of small cells.
    table_.SetPair(C, O, {{btDouble, 1.2, 1.4}});
    TMolData mol;
    for (int i = 0; i < 5000; ++i) {
        mol.AddAtom(C, {0, 0, 0});
        mol.AddAtom(O, {1.2, 0, 0});
        mol.AddAtom(H, {-0.5, 0.9, 0});
        mol.AddAtom(H, {-0.5, -0.9, 0});
    }
    const TCountBondsReport r = CountBondsWithReport(mol, true, true, false);
    EXPECT_EQ(r.CoincidentAtoms, 19996);
    EXPECT_EQ(Triples(mol), (std::vector<BondTriple>{{19996, 19997, btDouble}, {19996, 19998, btSingle},
                                                     {19996, 19999, btSingle}}));
}

TEST_F(CountBondsTest, AtomsFartherApartThanTheCoincidenceDistanceAllTakePart) {
    // Two carbons 0.12 A apart are two atoms (no bond between them, too close), each
    // bonded to the hydrogen.
    TMolData mol = Molecule({{C, 0, 0, 0}, {C, 0.12, 0, 0}, {H, 0.06, 1.05, 0}});
    const TCountBondsReport r = CountBondsWithReport(mol, true, false, false);
    EXPECT_EQ(r.CoincidentAtoms, 0);
    EXPECT_EQ(BondedPairs(mol), (std::set<std::pair<int, int>>{{0, 2}, {1, 2}}));
}

}  // namespace
}  // namespace qm
