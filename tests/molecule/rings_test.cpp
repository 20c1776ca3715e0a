// Aromatic rings, the circles drawn in them, bonded fragments and dragged groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "moldata_test_helpers.h"
#include "molecule/MolData_u.h"
#include "molecule/chemdata_isotopes.h"
#include "support/test_env.h"

namespace qm {
namespace {

using test::MakeMol;
using test::Values;

// The atoms of a plain XYZ file with bonds by distance: carbon pairs closer than 1.6 A
// aromatic (or `cctype`), carbon-hydrogen pairs closer than 1.2 A single.
TMolData LoadWithBonds(const std::string& name, TBondType cctype = btAromatic) {
    TMolData mol;
    mol.LoadFromFile(test::TestData(name));
    for (std::int32_t i = 0; i < mol.AtomsCount(); ++i)
        for (std::int32_t j = i + 1; j < mol.AtomsCount(); ++j) {
            const double d = CoordsDist(mol.Atom(i).Pos, mol.Atom(j).Pos);
            const int carbons = (mol.Atom(i).AtomType == 6) + (mol.Atom(j).AtomType == 6);
            if (carbons == 2 && d < 1.6) mol.AddBond(cctype, i, j);
            else if (carbons == 1 && d < 1.2) mol.AddBond(btSingle, i, j);
        }
    return mol;
}

// Every ring is a closed path of the molecule's bonds and no two rings pass an atom
// through the same two neighbours.
void ExpectRingsAreDistinctCycles(const TMolData& mol, const std::vector<TIntArray>& rings) {
    std::set<std::tuple<int, int, int>> angles;
    for (const TIntArray& ring : rings) {
        const std::int32_t n = ring.Count();
        for (std::int32_t k = 0; k < n; ++k) {
            const int a = ring[k], p = ring[(k + n - 1) % n], q = ring[(k + 1) % n];
            EXPECT_TRUE(mol.BondExists(a, q)) << a << "-" << q;
            EXPECT_TRUE(angles.insert({a, std::min(p, q), std::max(p, q)}).second) << "angle at " << a;
        }
    }
}

std::map<std::int32_t, int> SizeCounts(const std::vector<TIntArray>& rings) {
    std::map<std::int32_t, int> counts;
    for (const TIntArray& r : rings) ++counts[r.Count()];
    return counts;
}

TEST(AromaticRings, FusedSystemsGiveTheirSmallestRings) {
    struct Case {
        const char* file;
        std::map<std::int32_t, int> sizes;
    };
    for (const Case& c : {Case{"rings/naphthalene.xyz", {{6, 2}}}, Case{"rings/anthracene.xyz", {{6, 3}}},
                          Case{"rings/pyrene.xyz", {{6, 4}}}, Case{"rings/coronene.xyz", {{6, 7}}},
                          Case{"rings/graphene_c96.xyz", {{6, 37}}}, Case{"rings/c60.xyz", {{5, 12}, {6, 20}}}}) {
        TMolData mol = LoadWithBonds(c.file);
        const TMolData original = mol;
        const std::vector<TIntArray> rings = mol.GetArCycledGroups();
        EXPECT_EQ(SizeCounts(rings), c.sizes) << c.file;
        ExpectRingsAreDistinctCycles(original, rings);
        // Only the aromatic carbon-carbon bonds are left.
        for (const TBondInfo& b : mol.Bonds()) EXPECT_EQ(b.bondtype, btAromatic) << c.file;
    }
}

// The ring search as first written: a depth-first walk from every atom that offers
// every cycle it closes to a filter; a cycle that passes an atom through the same two
// neighbours as a smaller or equal ring found before is dropped, a larger ring found
// before is dropped for it. It follows every simple path, so it serves only small
// systems; the rings must be the same sets of atoms.
class ReferenceRings {
public:
    explicit ReferenceRings(const TMolData& mol) : adj_(static_cast<std::size_t>(mol.AtomsCount())) {
        for (const TBondInfo& b : mol.Bonds()) {
            adj_[static_cast<std::size_t>(b.atom1)].push_back(b.atom2);
            adj_[static_cast<std::size_t>(b.atom2)].push_back(b.atom1);
        }
        inchain_.assign(adj_.size(), false);
        for (int a = 0; a < static_cast<int>(adj_.size()); ++a) Visit(a, -1);
    }
    std::set<std::set<int>> AtomSets() const {
        std::set<std::set<int>> sets;
        for (const auto& r : found_) sets.insert(std::set<int>(r.begin(), r.end()));
        return sets;
    }

private:
    void Visit(int a, int from) {
        chain_.push_back(a);
        inchain_[static_cast<std::size_t>(a)] = true;
        for (const int b : adj_[static_cast<std::size_t>(a)]) {
            if (b == from) continue;
            if (!inchain_[static_cast<std::size_t>(b)]) Visit(b, a);
            else Offer({std::find(chain_.begin(), chain_.end(), b), chain_.end()});
        }
        inchain_[static_cast<std::size_t>(a)] = false;
        chain_.pop_back();
    }
    static std::map<int, std::pair<int, int>> Passes(const std::vector<int>& c) {
        std::map<int, std::pair<int, int>> m;
        for (std::size_t k = 0; k < c.size(); ++k) {
            const int p = c[(k + c.size() - 1) % c.size()], q = c[(k + 1) % c.size()];
            m[c[k]] = {std::min(p, q), std::max(p, q)};
        }
        return m;
    }
    void Offer(const std::vector<int>& c) {
        const auto pc = Passes(c);
        for (std::size_t i = 0; i < found_.size();) {
            const auto pf = Passes(found_[i]);
            bool shared = false;
            for (const auto& [atom, pair] : pc) {
                const auto it = pf.find(atom);
                if (it != pf.end() && it->second == pair) shared = true;
            }
            if (!shared) {
                ++i;
                continue;
            }
            if (found_[i].size() <= c.size()) return;
            found_.erase(found_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        found_.push_back(c);
    }

    std::vector<std::vector<int>> adj_;
    std::vector<bool> inchain_;
    std::vector<int> chain_;
    std::vector<std::vector<int>> found_;
};

std::set<std::set<int>> AtomSets(const std::vector<TIntArray>& rings) {
    std::set<std::set<int>> sets;
    for (const TIntArray& r : rings) sets.insert(std::set<int>(r.begin(), r.end()));
    return sets;
}

// Ring atoms bonded as listed, all bonds aromatic.
TMolData RingGraph(int atoms, std::initializer_list<std::pair<int, int>> bonds) {
    TMolData mol;
    for (int i = 0; i < atoms; ++i) mol.AddAtom(6, {static_cast<double>(i), 0, 0});
    for (const auto& [a, b] : bonds) mol.AddBond(btAromatic, a, b);
    return mol;
}

TEST(AromaticRings, SameRingsAsTheExhaustiveWalk) {
    std::vector<std::pair<std::string, TMolData>> cases;
    for (const char* f : {"rings/naphthalene.xyz", "rings/anthracene.xyz", "rings/pyrene.xyz", "benzene.xyz"})
        cases.emplace_back(f, LoadWithBonds(f));
    // Azulene (5-7), biphenylene (6-4-6), a spiro-joined pair of 5-rings, a cube, a
    // triangle fused to a square, and two rings joined by a chain.
    cases.emplace_back("azulene", RingGraph(10, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 0}, {4, 5}, {5, 6}, {6, 7},
                                                 {7, 8}, {8, 9}, {9, 0}}));
    cases.emplace_back("biphenylene", RingGraph(12, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}, {4, 6},
                                                     {5, 7}, {6, 7}, {6, 8}, {8, 9}, {9, 10}, {10, 11},
                                                     {11, 7}}));
    cases.emplace_back("spiro", RingGraph(9, {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 4}, {4, 5}, {5, 6}, {6, 7},
                                              {7, 0}, {8, 0}}));
    cases.emplace_back("cube", RingGraph(8, {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6}, {6, 7}, {7, 4},
                                             {0, 4}, {1, 5}, {2, 6}, {3, 7}}));
    cases.emplace_back("triangle-square", RingGraph(5, {{0, 1}, {1, 2}, {2, 0}, {1, 3}, {3, 4}, {4, 2}}));
    cases.emplace_back("linked", RingGraph(10, {{0, 1}, {1, 2}, {2, 0}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7},
                                                {7, 8}, {8, 9}, {9, 5}}));
    for (auto& [name, mol] : cases) {
        TMolData reduced = mol;
        reduced.KeepOnlyArBonds();
        reduced.KeepOnlyCycledBonds();
        const ReferenceRings reference(reduced);
        EXPECT_EQ(AtomSets(mol.GetArCycledGroups()), reference.AtomSets()) << name;
    }
}

TEST(AromaticRings, BenzeneRingInWalkOrderWithItsCircle) {
    ReadNistIsotopesData();  // the circle's frame weighs the points by their masses
    TMolData mol = LoadWithBonds("benzene.xyz");
    TMolData copy = mol;
    const std::vector<TIntArray> rings = copy.GetArCycledGroups();
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_EQ(Values(rings[0]), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5}));

    const TAnyStandardArray<TArCycleData> circles = mol.GetArCyclesData();
    ASSERT_EQ(circles.Count(), 1);
    const TArCycleData& c = circles[0];
    TVect centre{0, 0, 0};
    for (std::int32_t k = 0; k < 6; ++k) centre = SumVects(centre, mol.Atom(k).Pos);
    centre = MultVect(centre, 1.0 / 6);
    EXPECT_NEAR(CoordsDist(c.CentPos, centre), 0, 1e-6);
    EXPECT_NEAR(c.PlaneNormalOrient.VectRad(), 1, 1e-9);
    double nearest = 1e9;
    for (std::int32_t k = 0; k < 6; ++k) {
        const TVect a = mol.Atom(k).Pos, b = mol.Atom((k + 1) % 6).Pos;
        EXPECT_NEAR(ScalMult(c.PlaneNormalOrient, SubstrVects(b, a)), 0, 0.02);
        nearest = std::min(nearest, CoordsDist(MultVect(SumVects(a, b), 0.5), centre));
    }
    EXPECT_NEAR(c.CycleRad, 0.7 * nearest, 0.01);
}

TEST(AromaticRings, ChainsBridgesAndSingleBondRings) {
    // Two benzene rings joined by an aromatic bond, with an aromatic bond to a pendant
    // carbon: the bridge stays on pruning, the pendant bond goes.
    TMolData two = MakeMol({{6, {0, 0, 0}}, {6, {1, 0, 0}}, {6, {2, 0, 0}}, {6, {3, 0, 0}}, {6, {4, 0, 0}},
                            {6, {5, 0, 0}}, {6, {6, 0, 0}}, {6, {7, 0, 0}}, {6, {8, 0, 0}}, {6, {9, 0, 0}},
                            {6, {10, 0, 0}}, {6, {11, 0, 0}}, {6, {12, 0, 0}}},
                           {{0, 1, btAromatic}, {1, 2, btAromatic}, {2, 3, btAromatic}, {3, 4, btAromatic},
                            {4, 5, btAromatic}, {5, 0, btAromatic}, {5, 6, btAromatic}, {6, 7, btAromatic},
                            {7, 8, btAromatic}, {8, 9, btAromatic}, {9, 10, btAromatic}, {10, 11, btAromatic},
                            {11, 6, btAromatic}, {0, 12, btAromatic}});
    TMolData pruned = two;
    pruned.KeepOnlyCycledBonds();
    EXPECT_EQ(pruned.BondsCount(), 13);
    EXPECT_FALSE(pruned.BondExists(0, 12));
    EXPECT_TRUE(pruned.BondExists(5, 6));
    EXPECT_EQ(SizeCounts(two.GetArCycledGroups()), (std::map<std::int32_t, int>{{6, 2}}));

    // An aromatic chain has no ring and loses every bond.
    TMolData chain = MakeMol({{6, {0, 0, 0}}, {6, {1, 0, 0}}, {6, {2, 0, 0}}},
                             {{0, 1, btAromatic}, {1, 2, btAromatic}});
    EXPECT_TRUE(chain.GetArCycledGroups().empty());
    EXPECT_EQ(chain.BondsCount(), 0);

    // Cyclohexane's single bonds form no aromatic ring; KeepOnlyArBonds keeps the order
    // of the aromatic bonds of a mixed list.
    TMolData single = LoadWithBonds("benzene.xyz", btSingle);
    EXPECT_TRUE(single.GetArCycledGroups().empty());
    TMolData mixed = MakeMol({{6, {0, 0, 0}}, {6, {1, 0, 0}}, {6, {2, 0, 0}}, {6, {3, 0, 0}}},
                             {{0, 1, btAromatic}, {1, 2, btDouble}, {2, 3, btAromatic}, {3, 0, btHBond}});
    mixed.KeepOnlyArBonds();
    EXPECT_EQ(test::BondTriples(mixed),
              (std::vector<std::tuple<int, int, int>>{{0, 1, btAromatic}, {2, 3, btAromatic}}));
}

TEST(AromaticRings, StopEndsTheSearchWithTheRingsFoundSoFar) {
    TMolData mol = LoadWithBonds("rings/graphene_c96.xyz");
    int asked = 0;
    const std::vector<TIntArray> rings = mol.GetArCycledGroups([&asked] { return ++asked >= 2; });
    EXPECT_EQ(asked, 2);
    EXPECT_LT(rings.size(), 37u);
    for (const TIntArray& r : rings) EXPECT_EQ(r.Count(), 6);
}

// Water dimer: O0 H1 H2, O3 H4 H5, with H2...O3 a hydrogen bond.
TMolData WaterDimer(bool withhbond) {
    TMolData mol = MakeMol({{8, {0, 0, 0}}, {1, {0.96, 0, 0}}, {1, {-0.24, 0.93, 0}}, {8, {2.9, 0, 0}},
                            {1, {3.2, 0.9, 0}}, {1, {3.2, -0.9, 0}}},
                           {{0, 1}, {0, 2}, {3, 4}, {3, 5}});
    if (withhbond) mol.AddBond(btHBond, 1, 3);
    return mol;
}

TEST(BondedFragments, HydrogenBondsJoinFragments) {
    EXPECT_EQ(WaterDimer(true).GetAllBondedFragments(), (std::vector<std::string>{"H4O2"}));
    EXPECT_EQ(WaterDimer(false).GetAllBondedFragments(), (std::vector<std::string>{"H2O", "H2O"}));
    // Fragments follow their lowest atoms; dummy atoms are left out of the formula.
    const TMolData mixed = MakeMol({{0, {0, 0, 0}}, {6, {1, 0, 0}}, {8, {5, 0, 0}}, {1, {2, 0, 0}}},
                                   {{1, 3}, {0, 1}});
    EXPECT_EQ(mixed.GetAllBondedFragments(), (std::vector<std::string>{"CH", "O"}));
    EXPECT_TRUE(TMolData().GetAllBondedFragments().empty());
}

// Toluene by its bonds: ring C0..C5, methyl C6 on C0 with H7 H8 H9, ring H10..H14 on
// C1..C5.
TMolData Toluene() {
    TMolData mol;
    for (int i = 0; i < 7; ++i) mol.AddAtom(6, {static_cast<double>(i), 0, 0});
    for (int i = 0; i < 8; ++i) mol.AddAtom(1, {static_cast<double>(i), 1, 0});
    for (int i = 0; i < 6; ++i) mol.AddBond(btAromatic, i, (i + 1) % 6);
    mol.AddBond(btSingle, 0, 6);
    for (int h = 7; h <= 9; ++h) mol.AddBond(btSingle, 6, h);
    for (int c = 1; c <= 5; ++c) mol.AddBond(btSingle, c, 9 + c);
    return mol;
}

TEST(DraggedGroups, SmallerGroupsMoveAboutTheLargestOne) {
    const TMolData toluene = Toluene();
    std::int32_t base = -1;
    // The methyl carbon carries its hydrogens; the ring is the base.
    std::optional<TIntArray> moving = toluene.GetRadicalFragmentByAtom(6, base);
    ASSERT_TRUE(moving.has_value());
    EXPECT_EQ(Values(*moving), (std::vector<std::int32_t>{7, 8, 9}));
    EXPECT_EQ(base, 0);

    // A ring carbon: its two ring groups meet, its hydrogen is the base, and everything
    // else moves.
    base = -1;
    moving = toluene.GetRadicalFragmentByAtom(3, base);
    ASSERT_TRUE(moving.has_value());
    EXPECT_EQ(base, 12);
    std::vector<std::int32_t> others;
    for (int a = 0; a < toluene.AtomsCount(); ++a)
        if (a != 3 && a != 12) others.push_back(a);
    EXPECT_EQ(Values(*moving), others);

    // Furan's oxygen has only ring neighbours: no group is left.
    TMolData furan;
    for (int i = 0; i < 5; ++i) furan.AddAtom(i == 0 ? 8 : 6, {static_cast<double>(i), 0, 0});
    for (int i = 0; i < 5; ++i) furan.AddBond(btAromatic, i, (i + 1) % 5);
    base = -7;
    EXPECT_FALSE(furan.GetRadicalFragmentByAtom(0, base).has_value());
    EXPECT_EQ(base, -7);

    // An atom without neighbours, or outside the molecule, has none.
    TMolData lone = MakeMol({{6, {0, 0, 0}}, {6, {3, 0, 0}}});
    EXPECT_FALSE(lone.GetRadicalFragmentByAtom(0, base).has_value());
    EXPECT_FALSE(toluene.GetRadicalFragmentByAtom(99, base).has_value());
    EXPECT_EQ(base, -7);
}

TEST(DraggedGroups, HydrogenBondsCountAsConnections) {
    // Dragging the donor hydrogen H1 of the dimer: its oxygen's molecule and the other
    // molecule are its two groups; the larger (the other water, 3 atoms) is the base.
    const TMolData dimer = WaterDimer(true);
    std::int32_t base = -1;
    const std::optional<TIntArray> moving = dimer.GetRadicalFragmentByAtom(1, base);
    ASSERT_TRUE(moving.has_value());
    EXPECT_EQ(base, 3);
    EXPECT_EQ(Values(*moving), (std::vector<std::int32_t>{0, 2}));
}

}  // namespace
}  // namespace qm
