// Fragments between the library and the current molecule: cutting the selection out as
// a fragment, choosing bond directions, placing fragments free or attached.
#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <set>
#include <vector>

#include "current_fixture.h"
#include "molecule/chemdata_possiblebonds.h"
#include "molecule/molfragments_u.h"
#include "molecule/perception_support.h"
#include "platform/program_files.h"
#include "platform/random_source.h"

namespace qm::test {
namespace {

class FragmentsPlaceTest : public CurrentMoleculeTest {
protected:
    void SetUp() override {
        CurrentMoleculeTest::SetUp();
        SetRandomSeed(99);
    }

    // Benzene in the xy plane: carbons 0..5, hydrogen 6 + i on carbon i.
    static void BuildBenzene(const TVect& centre = {}) {
        for (int i = 0; i < 6; ++i) {
            const double a = i * std::numbers::pi / 3;
            AddAtom(SumVects(centre, {1.39 * std::cos(a), 1.39 * std::sin(a), 0.0}), 6);
        }
        for (int i = 0; i < 6; ++i) {
            const double a = i * std::numbers::pi / 3;
            AddAtom(SumVects(centre, {2.48 * std::cos(a), 2.48 * std::sin(a), 0.0}), 1);
        }
        for (int i = 0; i < 6; ++i) {
            AddBond(i, (i + 1) % 6, btAromatic);
            AddBond(i, i + 6, btSingle);
        }
    }

    // Methane: carbon 0, hydrogens 1..4 tetrahedral.
    static void BuildMethane() {
        const double d = 1.09 / std::sqrt(3.0);
        Build({{6, {0, 0, 0}}, {1, {d, d, d}}, {1, {d, -d, -d}}, {1, {-d, d, -d}}, {1, {-d, -d, d}}},
              {{0, 1}, {0, 2}, {0, 3}, {0, 4}});
    }

    static void Select(std::initializer_list<int> atomnums) {
        for (const int a : atomnums) AddSelected(a, true, false);
    }

    static std::set<std::pair<int, int>> BondSet() {
        std::set<std::pair<int, int>> s;
        for (int j = 0; j < BondsCount; ++j) s.insert({Bond(j).Atom1, Bond(j).Atom2});
        return s;
    }

    static const TFragmentData& ShippedFragment(const std::string& name) {
        static const auto lib = [] {
            auto l = std::make_unique<TFragments>();
            l->LoadFromFile(ShippedDataFolder() / FragmentsFileName);
            return l;
        }();
        const TFragmentData* found = nullptr;
        std::function<void(const TFragmentNode&)> walk = [&](const TFragmentNode& node) {
            if (node.fWithData && node.fname == name) found = node.fdata.get();
            for (std::int32_t i = 0; i < node.SubItemsCount(); ++i) walk(node.GetSubItem(i));
        };
        walk(*lib);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    ShippedBondsTable table_;
};

TEST_F(FragmentsPlaceTest, NothingSelectedGivesNoFragment) {
    BuildMethane();
    TFragmentData f = ShippedFragment("Methyl");
    EXPECT_FALSE(GetSelectedFragment(f));
    EXPECT_TRUE(f.atoms.empty());
    EXPECT_TRUE(f.bonds.empty());
}

TEST_F(FragmentsPlaceTest, OneHydrogenOfACarbonIsAOneAtomGroup) {
    BuildMethane();
    Select({3});
    TFragmentData f;
    ASSERT_TRUE(GetSelectedFragment(f));
    EXPECT_EQ(f.FirstBondType, btSingle);
    ASSERT_EQ(f.atoms.size(), 1u);
    EXPECT_EQ(f.atoms[0].typ, 1);
    EXPECT_EQ(f.atoms[0].pos, (TVect{0, 0, 0}));
    EXPECT_TRUE(f.bonds.empty());
}

TEST_F(FragmentsPlaceTest, AWholeMoleculeIsAFreeFragmentAlongZ) {
    BuildWater();
    AddAtom({5, 5, 5}, 10);
    Select({1, 0, 2});
    TFragmentData f;
    ASSERT_TRUE(GetSelectedFragment(f));
    EXPECT_EQ(f.FirstBondType, -1);
    ASSERT_EQ(f.atoms.size(), 3u);
    EXPECT_EQ(f.atoms[0].typ, 1);
    EXPECT_EQ(f.atoms[0].pos, (TVect{0, 0, 0}));
    const TVect sum = SumVects(f.atoms[1].pos, f.atoms[2].pos);
    EXPECT_NEAR(sum.x, 0.0, 1e-9);
    EXPECT_NEAR(sum.y, 0.0, 1e-9);
    EXPECT_GT(sum.z, 0.0);
    EXPECT_NEAR(CoordsDist(f.atoms[0].pos, f.atoms[1].pos), CoordsDist(Atom(1).pos, Atom(0).pos), 1e-12);
    // Bonds renumbered to the fragment's atoms: H(0)-O(1), O(1)-H(2).
    std::set<std::pair<int, int>> bonds;
    for (const TFragmentBondInfo& b : f.bonds) bonds.insert({std::min(b.atom1, b.atom2), std::max(b.atom1, b.atom2)});
    EXPECT_EQ(bonds, (std::set<std::pair<int, int>>{{0, 1}, {1, 2}}));
}

TEST_F(FragmentsPlaceTest, ACutCarbonKeepsItsOtherNeighboursAsDummies) {
    // Ethane; the first carbon alone is selected.
    Build({{6, {0, 0, 0}}, {6, {1.53, 0, 0}}, {1, {-0.36, 1.03, 0}}, {1, {-0.36, -0.51, 0.89}},
           {1, {-0.36, -0.51, -0.89}}},
          {{0, 1}, {0, 2}, {0, 3}, {0, 4}});
    std::set<bool> carbonattached;
    for (int seed = 0; seed < 24; ++seed) {
        SetRandomSeed(seed);
        selected = TSelected{};
        Select({0});
        TFragmentData f;
        ASSERT_TRUE(GetSelectedFragment(f));
        ASSERT_EQ(f.atoms.size(), 4u);
        EXPECT_EQ(f.atoms[0].typ, 6);
        EXPECT_EQ(f.bonds.size(), 3u);
        int longer = 0;
        for (int i = 1; i < 4; ++i) {
            EXPECT_EQ(f.atoms[i].typ, 0);
            longer += CoordsDist(f.atoms[i].pos, {}) > 1.3;
            // Every remaining neighbour makes its old angle with the attach point on -z.
            EXPECT_NEAR(CoordsAngle(f.atoms[i].pos, {}, {0, 0, -1}) * DegreesPerRad, 109.5, 1.0);
        }
        carbonattached.insert(longer == 0);
    }
    EXPECT_EQ(carbonattached.size(), 2u);  // the attach neighbour is chosen at random
}

TEST_F(FragmentsPlaceTest, ABondFromTheAttachNeighbourToTheSelectionIsDropped) {
    // A three-membered ring A-B-N with A and B selected: N attaches, and its bond to B
    // has no end in the fragment.
    Build({{6, {0, 0, 0}}, {6, {1.5, 0, 0}}, {7, {0.75, 1.3, 0}}, {8, {9, 9, 9}}}, {{0, 1}, {1, 2}, {0, 2}});
    Select({0, 1});
    TFragmentData f;
    ASSERT_TRUE(GetSelectedFragment(f));
    EXPECT_EQ(f.FirstBondType, btSingle);
    ASSERT_EQ(f.atoms.size(), 2u);
    ASSERT_EQ(f.bonds.size(), 1u);
    EXPECT_EQ(std::min(f.bonds[0].atom1, f.bonds[0].atom2), 0);
    EXPECT_EQ(std::max(f.bonds[0].atom1, f.bonds[0].atom2), 1);

    // Placed again, it bonds nothing that was there before.
    const auto before = BondSet();
    const int k = AtomsCount;
    PutFragment(f, {20, 0, 0});
    EXPECT_EQ(AtomsCount, k + 3);  // the dummy at the attach point and the two carbons
    for (const auto& [a1, a2] : BondSet())
        if (!before.count({a1, a2})) {
            EXPECT_GE(a1, k);
        }

    // A benzene ring cut open between C0 and C5: whichever neighbour of C0 is the
    // attach point, every bond of the fragment joins two of its atoms.
    ClearMolecule();
    BuildBenzene();
    for (int seed = 0; seed < 8; ++seed) {
        SetRandomSeed(seed);
        selected = TSelected{};
        Select({0, 1, 2, 3, 4});
        TFragmentData ring;
        ASSERT_TRUE(GetSelectedFragment(ring));
        for (const TFragmentBondInfo& b : ring.bonds) {
            EXPECT_GE(b.atom1, 0);
            EXPECT_GE(b.atom2, 0);
            EXPECT_LT(b.atom1, static_cast<int>(ring.atoms.size()));
            EXPECT_LT(b.atom2, static_cast<int>(ring.atoms.size()));
        }
        // Either H6 attaches (C5 stays as a dummy with both its ring bonds) or C5 does.
        EXPECT_EQ(ring.bonds.size(), ring.FirstBondType == btSingle ? 10u : 9u);
    }
}

TEST_F(FragmentsPlaceTest, TheBestDirectionForANewBond) {
    BuildMethane();
    // Three hydrogens of methane: the missing fourth bond.
    const TVect best = FindBestOrient(0, {1, 2, 3});
    EXPECT_NEAR(CoordsDist(best, NormalizedVect(Atom(4).pos)), 0.0, 1e-12);

    // Two neighbours on a straight line: perpendicular to it.
    ClearMolecule();
    Build({{6, {0, 0, 0}}, {8, {1.16, 0.2, 0.1}}, {8, {-1.16, -0.2, -0.1}}});
    const TVect perp = FindBestOrient(0, {1, 2});
    EXPECT_NEAR(perp.VectRad(), 1.0, 1e-12);
    EXPECT_NEAR(ScalMult(perp, Atom(1).pos), 0.0, 1e-9);
    // ... along z the fixed direction x.
    ClearMolecule();
    Build({{6, {0, 0, 0}}, {8, {0, 0, 1.16}}, {8, {0, 0, -1.16}}});
    EXPECT_EQ(FindBestOrient(0, {1, 2}), (TVect{1, 0, 0}));

    // Three neighbours in a plane at 120 degrees: along the plane's normal.
    ClearMolecule();
    const double c = 1.3 * std::cos(2 * std::numbers::pi / 3);
    const double s = 1.3 * std::sin(2 * std::numbers::pi / 3);
    Build({{5, {0, 0, 0}}, {9, {1.3, 0, 0}}, {9, {c, s, 0}}, {9, {c, -s, 0}}});
    const TVect normal = FindBestOrient(0, {1, 2, 3});
    EXPECT_NEAR(std::fabs(normal.z), 1.0, 1e-4);

    // No neighbour: a random unit vector with no negative component.
    for (int i = 0; i < 5; ++i) {
        const TVect r = FindBestOrient(0, {});
        EXPECT_NEAR(r.VectRad(), 1.0, 1e-12);
        EXPECT_GE(r.x, 0.0);
        EXPECT_GE(r.y, 0.0);
        EXPECT_GE(r.z, 0.0);
    }
}

TEST_F(FragmentsPlaceTest, AMethylReplacesABenzeneHydrogenOnItsBondLine) {
    BuildBenzene();
    const TVect c2 = Atom(2).pos;
    const TVect line = NormalizedVect(SubstrVects(Atom(8).pos, c2));
    const TFragmentData& methyl = ShippedFragment("Methyl");

    PutConnectedFragment(methyl, 8);

    ASSERT_EQ(AtomsCount, 12 - 1 + 4);
    EXPECT_EQ(Atom(8).typ, 1);  // the hydrogen of C3 moved down into the old place
    const int carbon = 11;
    EXPECT_EQ(Atom(carbon).typ, 6);
    const TVect cc = SubstrVects(Atom(carbon).pos, c2);
    EXPECT_NEAR(cc.VectRad(), FindBondLength(6, 6, btSingle), 1e-12);
    EXPECT_NEAR(CoordsDist(NormalizedVect(cc), line), 0.0, 1e-12);
    ASSERT_GE(FindBond(2, carbon), 0);
    EXPECT_EQ(Bond(FindBond(2, carbon)).Typ, btSingle);
    EXPECT_EQ(BondsCount, 12 - 1 + 3 + 1);
    // The methyl hydrogens point away from the ring and keep their bonds.
    for (int h = 12; h < 15; ++h) {
        EXPECT_EQ(Atom(h).typ, 1);
        EXPECT_GE(FindBond(carbon, h), 0);
        EXPECT_NEAR(CoordsAngle(c2, Atom(carbon).pos, Atom(h).pos) * DegreesPerRad, 110, 2);
    }
}

TEST_F(FragmentsPlaceTest, AttachingKeepsOrRenumbersTheAnchor) {
    // A hydrogen before its carbon: the carbon's number goes down when it is removed.
    Build({{1, {-1.09, 0, 0}}, {6, {0, 0, 0}}, {1, {0.36, 1.03, 0}}}, {{0, 1}, {1, 2}});
    PutConnectedAtom(17, 0);
    ASSERT_EQ(AtomsCount, 3);
    EXPECT_EQ(Atom(2).typ, 17);
    EXPECT_GE(FindBond(0, 2), 0);
    EXPECT_NEAR(CoordsDist(Atom(0).pos, Atom(2).pos), FindBondLength(6, 17, btSingle), 1e-12);
    EXPECT_NEAR(Atom(2).pos.x, -FindBondLength(6, 17, btSingle), 1e-12);

    // A carbon is kept: the new atom goes along the best free direction.
    ClearMolecule();
    BuildMethane();
    RemoveAtom(4);
    const TVect expected = SetVectRad(FindBestOrient(0, {1, 2, 3}), FindBondLength(6, 8, btSingle));
    PutConnectedAtom(8, 0);
    ASSERT_EQ(AtomsCount, 5);
    EXPECT_NEAR(CoordsDist(Atom(4).pos, expected), 0.0, 1e-12);
    EXPECT_GE(FindBond(0, 4), 0);

    // A free fragment does not replace a hydrogen and is not bonded: 1.5 A off it.
    ClearMolecule();
    BuildMethane();
    TFragmentData argon;
    argon.atoms.push_back({18, {}});
    PutConnectedFragment(argon, 1);
    ASSERT_EQ(AtomsCount, 6);
    EXPECT_EQ(BondsCount, 4);
    EXPECT_NEAR(CoordsDist(Atom(1).pos, Atom(5).pos), 1.5, 1e-12);

    // A fragment without atoms changes nothing.
    PutConnectedFragment(TFragmentData{btSingle, {}, {}}, 2);
    PutFragment(TFragmentData{btSingle, {}, {}}, {1, 1, 1});
    EXPECT_EQ(AtomsCount, 6);
}

TEST_F(FragmentsPlaceTest, FragmentsPlacedFreeInSpace) {
    BuildWater();
    // Two bonded atoms: one bond, no dummy, centred at the point.
    TFragmentData pair{-1, {{6, {0, 0, 0}}, {8, {0, 0, 1.2}}}, {{btDouble, 0, 1}}};
    PutFragment(pair, {10, 0, 0});
    ASSERT_EQ(AtomsCount, 5);
    EXPECT_EQ(BondsCount, 3);
    EXPECT_NEAR(CoordsDist(MidOfVects(Atom(3).pos, Atom(4).pos), {10, 0, 0}), 0.0, 1e-12);
    EXPECT_EQ(Bond(2).Typ, btDouble);

    // An attachable fragment: a dummy atom at the attach point, bonded to atom 0.
    const TFragmentData& methyl = ShippedFragment("Methyl");
    const double attach = FindBondLength(0, 6, btSingle);
    PutFragment(methyl, {0, 10, 0});
    ASSERT_EQ(AtomsCount, 10);
    EXPECT_EQ(Atom(5).typ, 0);
    EXPECT_NEAR(CoordsDist(Atom(5).pos, Atom(6).pos), attach, 1e-12);
    ASSERT_GE(FindBond(5, 6), 0);
    EXPECT_EQ(BondsCount, 3 + 1 + 3);
    // The point put at the position: the sum of the atoms and of the attach point as
    // the fragment holds it, divided by the atom count.
    TVect sum{0, 0, -attach};
    for (int i = 6; i < 10; ++i) sum = SumVects(sum, Atom(i).pos);
    EXPECT_NEAR(CoordsDist(MultVect(sum, 1.0 / 4), {0, 10, 0}), 0.0, 1e-12);
    EXPECT_EQ(FragmentsCenter(TFragmentData{}), (TVect{0, 0, 0}));

    // Bonds naming atoms outside a fragment are not made.
    TFragmentData bad{-1, {{6, {}}, {6, {1.5, 0, 0}}}, {{btSingle, 0, 5}, {btSingle, -1, 0}, {btSingle, 0, 1}}};
    const int bonds = BondsCount;
    PutCountedFragment(bad);
    EXPECT_EQ(BondsCount, bonds + 1);
    EXPECT_EQ(Bond(BondsCount - 1).Atom1, 10);
    EXPECT_EQ(Bond(BondsCount - 1).Atom2, 11);
}

TEST_F(FragmentsPlaceTest, AGroupCutFromOneMoleculeKeepsItsShapeOnAnother) {
    // Toluene's phenyl (the ring and its hydrogens, the ipso carbon first) onto a hydrogen
    // of a second benzene far away.
    BuildBenzene();
    const TVect ch3 = SetVectRad(Atom(6).pos, 1.39 + 1.50);
    RemoveAtom(6);
    AddAtom(ch3, 6);
    AddBond(0, AtomsCount - 1, btSingle);
    Select({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    TFragmentData phenyl;
    ASSERT_TRUE(GetSelectedFragment(phenyl));
    EXPECT_EQ(phenyl.FirstBondType, btSingle);
    EXPECT_EQ(phenyl.atoms.size(), 11u);
    std::vector<double> shape;
    for (int i = 0; i < 11; ++i)
        for (int j = i + 1; j < 11; ++j) shape.push_back(CoordsDist(phenyl.atoms[i].pos, phenyl.atoms[j].pos));
    EXPECT_NEAR(phenyl.atoms[3].pos.z, 2 * 1.39, 1e-9);  // the para carbon straight ahead

    selected = TSelected{};
    ClearMolecule();
    BuildBenzene({30, 0, 0});
    PutConnectedFragment(phenyl, 6);
    ASSERT_EQ(AtomsCount, 11 + 11);
    std::size_t k = 0;
    for (int i = 11; i < 22; ++i)
        for (int j = i + 1; j < 22; ++j) EXPECT_NEAR(CoordsDist(Atom(i).pos, Atom(j).pos), shape[k++], 1e-9);
    // Biphenyl: the new ring continues the old C-H line through both para carbons.
    EXPECT_NEAR(DistBetweenVectorAndCoord(Atom(3).pos, Atom(0).pos, Atom(14).pos), 0.0, 1e-9);
}

TEST_F(FragmentsPlaceTest, BondQueriesOfTheCurrentMolecule) {
    Build({{6, {0, 0, 0}}, {6, {1.5, 0, 0}}, {1, {-1, 0, 0}}, {8, {3, 0, 0}}, {1, {4, 0, 0}}},
          {{0, 1}, {0, 2}, {1, 3}});
    AddBond(3, 4, btHBond);
    Bond(1).FHide = true;  // 0-2
    using V = std::vector<std::int32_t>;
    auto v = [](const TIntArray& a) { return V(a.begin(), a.end()); };
    EXPECT_EQ(v(FirstBondedAtoms(0, true)), (V{1}));
    EXPECT_EQ(FirstBondedAtom(2), 0);  // hidden bonds count here
    EXPECT_EQ(v(FirstBondedAtoms(3, false)), (V{1}));
    EXPECT_EQ(v(FirstBondedAtoms(3, true)), (V{1, 4}));
    EXPECT_EQ(FirstBondedAtom(4), 3);
    AddAtom({9, 9, 9}, 2);
    EXPECT_EQ(FirstBondedAtom(5), -1);
    EXPECT_EQ(v(BondsInGroup({0}, false)), (V{0, 1}));
    EXPECT_EQ(v(BondsInGroup({0, 1}, true)), (V{0}));
    EXPECT_EQ(v(BondsInGroup({0}, true)), V{});
    EXPECT_EQ(v(BondsInGroup({3, 4}, true)), (V{3}));
}

}  // namespace
}  // namespace qm::test
