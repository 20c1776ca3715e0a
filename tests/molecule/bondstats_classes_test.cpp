// Bond classes (terminal, chain, ring), internal-coordinate lists of the bond graph and
// the atoms that move with each end of a geometric parameter.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <tuple>
#include <vector>

#include "molecule/MolData_u.h"
#include "moldata_test_helpers.h"

namespace qm {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using test::Values;

TMolData Build(int atoms, std::initializer_list<std::tuple<int, int, int>> bonds, int type = 6) {
    TMolData mol;
    for (int i = 0; i < atoms; ++i) mol.AddAtom(static_cast<TAtomType>(type), {0.1 * i, 0.0, 0.0});
    for (const auto& [a, b, t] : bonds) mol.AddBondCheck(static_cast<TBondType>(t), a, b, false);
    return mol;
}

// A ring of `size` carbons (atoms first .. first + size - 1), one hydrogen on each.
void AddRingWithHydrogens(TMolData& mol, int size) {
    const int first = mol.AtomsCount();
    for (int i = 0; i < size; ++i) mol.AddAtom(6, {static_cast<double>(first + i), 0, 0});
    for (int i = 0; i < size; ++i) mol.AddBond(btAromatic, first + i, first + (i + 1) % size);
    for (int i = 0; i < size; ++i) {
        mol.AddAtom(1, {static_cast<double>(first + i), 1, 0});
        mol.AddBond(btSingle, first + i, mol.AtomsCount() - 1);
    }
}

TMolData Ethane() {
    return test::MakeMol({{6, {0, 0, 0}},
                          {6, {1.53, 0, 0}},
                          {1, {-0.36, 1.03, 0}},
                          {1, {-0.36, -0.51, 0.89}},
                          {1, {-0.36, -0.51, -0.89}},
                          {1, {1.89, -1.03, 0}},
                          {1, {1.89, 0.51, 0.89}},
                          {1, {1.89, 0.51, -0.89}}},
                         {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 5}, {1, 6}, {1, 7}});
}

// C0 C1 O2, H3-H5 on C0, H6-H7 on C1, H8 on O2.
TMolData Ethanol() {
    return Build(9, {{0, 1, 0}, {1, 2, 0}, {0, 3, 0}, {0, 4, 0}, {0, 5, 0}, {1, 6, 0}, {1, 7, 0}, {2, 8, 0}});
}

// ---------------------------------------------------------------------------------------
// Bond classes.

TEST(BondClasses, Benzene) {
    TMolData benzene;
    AddRingWithHydrogens(benzene, 6);
    // Ring bonds first, then the C-H bonds.
    EXPECT_THAT(Values(benzene.GetBondsConnectionRemValInfo(true)), ElementsAre(2, 2, 2, 2, 2, 2, 0, 0, 0, 0, 0, 0));
}

TEST(BondClasses, BiphenylBridgeIsAChain) {
    TMolData biphenyl;
    AddRingWithHydrogens(biphenyl, 6);
    AddRingWithHydrogens(biphenyl, 6);
    // Replace the hydrogens of atoms 0 and 12 by the bond between the rings.
    biphenyl.AddBond(btSingle, 0, 12);
    const TIntArray codes = biphenyl.GetBondsConnectionRemValInfo(true);
    ASSERT_EQ(codes.Count(), biphenyl.BondsCount());
    EXPECT_EQ(codes[biphenyl.BondsCount() - 1], 1);
    for (int ring = 0; ring < 2; ++ring)
        for (int i = 0; i < 6; ++i) EXPECT_EQ(codes[ring * 12 + i], 2);
}

TEST(BondClasses, SmallCases) {
    struct Case {
        TMolData mol;
        std::vector<int> codes;
    };
    std::vector<Case> cases;
    cases.push_back({Ethane(), {1, 0, 0, 0, 0, 0, 0}});
    cases.push_back({Build(2, {{0, 1, 0}}), {0}});
    // Peeling in atom order: atom 1 loses its last bond before atom 2 is looked at.
    cases.push_back({Build(3, {{0, 1, 0}, {1, 2, 0}}), {0, 1}});
    // Two triangles joined by a chain of two bonds: the chain bonds are bridges.
    cases.push_back({Build(7, {{0, 1, 0}, {1, 2, 0}, {2, 0, 0}, {2, 3, 0}, {3, 4, 0}, {4, 5, 0}, {5, 6, 0}, {6, 4, 0}}),
                     {2, 2, 2, 1, 1, 2, 2, 2}});
    // A double bond recorded twice closes a two-membered ring.
    cases.push_back({Build(4, {{0, 1, 0}, {1, 2, 0}, {2, 1, 2}, {2, 3, 0}}), {0, 2, 2, 0}});
    // A ring with a tail: the tail's inner bond is a chain bond.
    cases.push_back({Build(6, {{0, 1, 0}, {1, 2, 0}, {2, 0, 0}, {2, 3, 0}, {3, 4, 0}, {4, 5, 0}}), {2, 2, 2, 1, 1, 0}});
    cases.push_back({Build(3, {}), {}});
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_THAT(Values(cases[i].mol.GetBondsConnectionRemValInfo(true)), ElementsAreArray(cases[i].codes)) << i;
}

TEST(BondClasses, HydrogenBondsTakePartUnlessLeftOut) {
    // Water dimer: O0 H1 H2, O3 H4 H5, H-bond H1...O3.
    TMolData dimer = Build(6, {{0, 1, 0}, {0, 2, 0}, {3, 4, 0}, {3, 5, 0}, {1, 3, 4}});
    EXPECT_THAT(Values(dimer.GetBondsConnectionRemValInfo(true)), ElementsAre(1, 0, 0, 0, 1));
    EXPECT_THAT(Values(dimer.GetBondsConnectionRemValInfo(false)), ElementsAre(0, 0, 0, 0, 0));
    // A ring closed only by an H-bond.
    TMolData ring = Build(4, {{0, 1, 0}, {1, 2, 0}, {2, 3, 0}, {3, 0, 4}});
    EXPECT_THAT(Values(ring.GetBondsConnectionRemValInfo(true)), ElementsAre(2, 2, 2, 2));
    EXPECT_THAT(Values(ring.GetBondsConnectionRemValInfo(false)), ElementsAre(0, 1, 1, 0));
}

// The classes as the peeling and the per-bond ring search with labels find them.
std::vector<int> ReferenceClasses(const TMolData& mol) {
    const int n = mol.AtomsCount();
    const int m = mol.BondsCount();
    std::vector<std::vector<int>> lists(static_cast<std::size_t>(n));
    for (int i = 0; i < m; ++i) {
        lists[static_cast<std::size_t>(mol.Bond(i).atom1)].push_back(i);
        lists[static_cast<std::size_t>(mol.Bond(i).atom2)].push_back(i);
    }
    std::vector<std::size_t> init(static_cast<std::size_t>(n));
    for (int a = 0; a < n; ++a) init[static_cast<std::size_t>(a)] = lists[static_cast<std::size_t>(a)].size();
    std::vector<bool> active(static_cast<std::size_t>(m), true), withh(static_cast<std::size_t>(m), false),
        cyc(static_cast<std::size_t>(m), false);
    const auto erase = [](std::vector<int>& l, int b) {
        if (auto it = std::find(l.begin(), l.end(), b); it != l.end()) l.erase(it);
    };
    for (bool changed = true; changed;) {
        changed = false;
        for (int a = 0; a < n; ++a) {
            auto& l = lists[static_cast<std::size_t>(a)];
            if (l.size() != 1) continue;
            const int b = l[0];
            active[static_cast<std::size_t>(b)] = false;
            if (init[static_cast<std::size_t>(a)] == 1) withh[static_cast<std::size_t>(b)] = true;
            erase(lists[static_cast<std::size_t>(mol.Bond(b).atom1)], b);
            erase(lists[static_cast<std::size_t>(mol.Bond(b).atom2)], b);
            changed = true;
        }
    }
    std::vector<std::vector<int>> core(static_cast<std::size_t>(n));
    for (int i = 0; i < m; ++i)
        if (active[static_cast<std::size_t>(i)]) {
            core[static_cast<std::size_t>(mol.Bond(i).atom1)].push_back(i);
            core[static_cast<std::size_t>(mol.Bond(i).atom2)].push_back(i);
        }
    for (int c = 0; c < m; ++c) {
        if (!active[static_cast<std::size_t>(c)]) continue;
        const int a1 = mol.Bond(c).atom1, a2 = mol.Bond(c).atom2;
        std::vector<int> label(static_cast<std::size_t>(n), -1);
        label[static_cast<std::size_t>(a1)] = a1;
        label[static_cast<std::size_t>(a2)] = a2;
        auto work = core;
        erase(work[static_cast<std::size_t>(a1)], c);
        erase(work[static_cast<std::size_t>(a2)], c);
        bool found = false;
        std::function<void(int)> walkfrom = [&](int x) {
            while (!found && !work[static_cast<std::size_t>(x)].empty()) {
                const int b = work[static_cast<std::size_t>(x)].front();
                const int y = mol.Bond(b).atom1 == x ? mol.Bond(b).atom2 : mol.Bond(b).atom1;
                erase(work[static_cast<std::size_t>(x)], b);
                erase(work[static_cast<std::size_t>(y)], b);
                if (label[static_cast<std::size_t>(y)] < 0) {
                    label[static_cast<std::size_t>(y)] = label[static_cast<std::size_t>(x)];
                    walkfrom(y);
                } else if (label[static_cast<std::size_t>(y)] != label[static_cast<std::size_t>(x)]) {
                    found = true;
                }
            }
        };
        walkfrom(a1);
        if (!found) walkfrom(a2);
        cyc[static_cast<std::size_t>(c)] = found;
    }
    std::vector<int> codes;
    for (int i = 0; i < m; ++i)
        codes.push_back(withh[static_cast<std::size_t>(i)] ? 0 : !active[static_cast<std::size_t>(i)] ? 1 : cyc[static_cast<std::size_t>(i)] ? 2 : 1);
    return codes;
}

TEST(BondClasses, AgreesWithTheRingSearchOnRandomGraphs) {
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        const int n = 2 + static_cast<int>(rng() % 12);
        const int m = static_cast<int>(rng() % (2 * n));
        TMolData mol = Build(n, {});
        for (int i = 0; i < m; ++i) {
            const int a = static_cast<int>(rng() % n);
            int b = static_cast<int>(rng() % n);
            if (b == a) b = (a + 1) % n;
            mol.AddBond(static_cast<TBondType>(rng() % 5), std::min(a, b), std::max(a, b));
        }
        EXPECT_THAT(Values(mol.GetBondsConnectionRemValInfo(true)), ElementsAreArray(ReferenceClasses(mol)))
            << "round " << round;
    }
}

// ---------------------------------------------------------------------------------------
// Internal-coordinate lists.

std::vector<std::vector<int>> Atoms(const TAnyStandardArray<TVariInfo>& list) {
    std::vector<std::vector<int>> v;
    for (const TVariInfo& x : list) {
        std::vector<int> nums{x.num1, x.num2, x.num3, x.num4};
        nums.resize(static_cast<std::size_t>(VariTypeDigsCount(x.typ)));
        v.push_back(nums);
    }
    return v;
}

TEST(BondLists, Water) {
    const TMolData water = Build(3, {{0, 1, 0}, {0, 2, 0}});
    EXPECT_THAT(Atoms(water.GetFullListOfBondLengths()), ElementsAre(ElementsAre(0, 1), ElementsAre(0, 2)));
    EXPECT_THAT(Atoms(water.GetFullListOfBondAngles()), ElementsAre(ElementsAre(1, 0, 2)));
    EXPECT_THAT(Atoms(water.GetFullListOfBondDihedrals()), IsEmpty());
    for (const TVariInfo& v : water.GetFullListOfBondAngles()) EXPECT_EQ(v.typ, vtAngle);
}

TEST(BondLists, EthaneCounts) {
    const TMolData ethane = Ethane();
    const auto lengths = ethane.GetFullListOfBondLengths();
    const auto angles = ethane.GetFullListOfBondAngles();
    const auto dihedrals = ethane.GetFullListOfBondDihedrals();
    EXPECT_EQ(lengths.Count(), 7);
    EXPECT_EQ(angles.Count(), 12);
    EXPECT_EQ(dihedrals.Count(), 9);
    EXPECT_EQ(lengths.Capacity(), 7);
    EXPECT_EQ(angles.Capacity(), 40);
    EXPECT_EQ(dihedrals.Capacity(), 140);
    EXPECT_THAT(Atoms(dihedrals)[0], ElementsAre(2, 0, 1, 5));
    EXPECT_THAT(Atoms(dihedrals)[8], ElementsAre(4, 0, 1, 7));
    for (const TVariInfo& v : dihedrals) EXPECT_EQ(v.typ, vtAngle2);
}

TEST(BondLists, OrderAndHydrogenBonds) {
    // Chain 0-1-2-3 with an H-bond 3...0 that never appears.
    const TMolData chain = Build(4, {{0, 1, 0}, {1, 2, 2}, {2, 3, 0}, {3, 0, 4}});
    EXPECT_THAT(Atoms(chain.GetFullListOfBondLengths()),
                ElementsAre(ElementsAre(0, 1), ElementsAre(1, 2), ElementsAre(2, 3)));
    EXPECT_THAT(Atoms(chain.GetFullListOfBondAngles()), ElementsAre(ElementsAre(0, 1, 2), ElementsAre(1, 2, 3)));
    EXPECT_THAT(Atoms(chain.GetFullListOfBondDihedrals()), ElementsAre(ElementsAre(0, 1, 2, 3)));
    // A three-membered ring lists dihedrals whose ends are one atom.
    const TMolData triangle = Build(3, {{0, 1, 0}, {1, 2, 0}, {2, 0, 0}});
    EXPECT_THAT(Atoms(triangle.GetFullListOfBondDihedrals()),
                ElementsAre(ElementsAre(2, 0, 1, 2), ElementsAre(0, 1, 2, 0), ElementsAre(1, 2, 0, 1)));
}

TEST(BondLists, ByType) {
    const TMolData ethane = Ethane();
    EXPECT_EQ(ethane.GetFullListOfPossibleVariesByBonds(vtRange)->Count(), 7);
    EXPECT_EQ(ethane.GetFullListOfPossibleVariesByBonds(vtAngle)->Count(), 12);
    EXPECT_EQ(ethane.GetFullListOfPossibleVariesByBonds(vtAngle2)->Count(), 9);
    EXPECT_FALSE(ethane.GetFullListOfPossibleVariesByBonds(vtOneAtom).has_value());
    EXPECT_FALSE(ethane.GetFullListOfPossibleVariesByBonds(vtUnknown).has_value());
}

// ---------------------------------------------------------------------------------------
// Moving branches.

struct BranchCase {
    const char* name;
    TVariInfo vari;
    std::vector<int> branch1;
    std::vector<int> branch2;
    bool cycled;
};

TEST(BondBranches, EthanolAndChains) {
    const TMolData ethanol = Ethanol();
    const std::vector<BranchCase> cases = {
        {"C-C distance", RangeVari(0, 1), {3, 4, 5}, {2, 6, 7, 8}, false},
        {"C-C distance reversed", RangeVari(1, 0), {2, 6, 7, 8}, {3, 4, 5}, false},
        {"C-C-O angle", AngleVari(0, 1, 2), {3, 4, 5}, {8}, false},
        {"H-C-C-O dihedral", Angle2Vari(3, 0, 1, 2), {0, 4, 5}, {1, 6, 7, 8}, false},
        {"C-C-O-H dihedral", Angle2Vari(0, 1, 2, 8), {1, 3, 4, 5, 6, 7}, {2}, false},
        // Both ends reach every other atom: nothing is on one side only.
        {"unbonded atoms", RangeVari(3, 8), {}, {}, true},
        {"one atom", TVariInfo{vtOneAtom, 0, 0, 0, 0}, {}, {}, false},
        {"atom outside", RangeVari(0, 9), {}, {}, false},
    };
    for (const BranchCase& c : cases) {
        bool cycled = !c.cycled;
        const TCFullVari full = ethanol.GetFullVariFromVariInfo(c.vari, true, cycled);
        EXPECT_EQ(full.typ, c.vari.typ) << c.name;
        EXPECT_EQ(full.num1, c.vari.num1) << c.name;
        EXPECT_EQ(full.num4, c.vari.num4) << c.name;
        EXPECT_THAT(Values(full.branch1), ElementsAreArray(c.branch1)) << c.name;
        EXPECT_THAT(Values(full.branch2), ElementsAreArray(c.branch2)) << c.name;
        EXPECT_EQ(cycled, c.cycled) << c.name;
    }
}

TEST(BondBranches, RingsAndHydrogenBonds) {
    TMolData cyclohexane;
    AddRingWithHydrogens(cyclohexane, 6);  // C0..C5, H6..H11
    bool cycled = false;
    const TCFullVari ring = cyclohexane.GetFullVariFromVariInfo(RangeVari(0, 1), true, cycled);
    EXPECT_TRUE(cycled);
    EXPECT_THAT(Values(ring.branch1), ElementsAre(6));
    EXPECT_THAT(Values(ring.branch2), ElementsAre(7));

    // An H-bond joins the two sides only when it is counted.
    const TMolData chain = Build(5, {{0, 1, 0}, {1, 2, 0}, {2, 3, 0}, {3, 4, 0}, {0, 4, 4}});
    const TCFullVari without = chain.GetFullVariFromVariInfo(RangeVari(1, 2), true, cycled);
    EXPECT_FALSE(cycled);
    EXPECT_THAT(Values(without.branch1), ElementsAre(0));
    EXPECT_THAT(Values(without.branch2), ElementsAre(3, 4));
    const TCFullVari with = chain.GetFullVariFromVariInfo(RangeVari(1, 2), false, cycled);
    EXPECT_TRUE(cycled);
    EXPECT_THAT(Values(with.branch1), IsEmpty());
    EXPECT_THAT(Values(with.branch2), IsEmpty());
}

}  // namespace
}  // namespace qm
