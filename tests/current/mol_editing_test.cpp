// Bond queries and editing operations on the current molecule: merging superimposed
// atoms, the Z-matrix orientation, inserting fragments.
#include <cmath>

#include "current/CameraFitting.h"
#include "current/MolEditing.h"
#include "current/Selection.h"
#include "current_fixture.h"
#include "platform/random_source.h"

namespace qm::test {
namespace {

using MolEditing = CurrentMoleculeTest;

std::vector<std::int32_t> Items(const TIntArray& a) { return {a.begin(), a.end()}; }

// The bonds are 0: 3-7, 1: 3-4, 2: 4-5 (a hydrogen bond) and 3: 2-3. Atoms 0, 1, 6 and 8 stay
// unbonded.
TEST_F(MolEditing, BondQueries) {
    for (int i = 0; i < 9; ++i) AddAtom(i * 1.5, 0, 0, 6);
    AddBond(3, 7, btSingle);
    AddBond(3, 4, btDouble);
    AddBond(4, 5, btHBond);
    AddBond(3, 2, btSingle);
    EXPECT_EQ(FindBond(7, 3), 0);
    EXPECT_EQ(FindBond(3, 5), -1);
    bonds[0]->FHide = true;
    // Neighbours come in bond order and leave out atom 7 behind the hidden bond, whereas
    // FirstBonds below still lists that bond as 0.
    EXPECT_EQ(Items(FirstBondedAtoms(3, false)), (std::vector<std::int32_t>{4, 2}));
    EXPECT_EQ(Items(FirstBonds(3, false)), (std::vector<std::int32_t>{0, 1, 3}));
    EXPECT_EQ(Items(FirstBonds(4, false)), (std::vector<std::int32_t>{1}));
    // The flag lets hydrogen bonds in, here bond 2 to atom 5.
    EXPECT_EQ(Items(FirstBonds(4, true)), (std::vector<std::int32_t>{1, 2}));
    // The start atom belongs to its own result, so an unbonded atom gives itself.
    EXPECT_EQ(Items(AllBondedAtoms(8, false)), (std::vector<std::int32_t>{8}));
    // Here the result is in ascending order. Atom 7 is not reached, since its only bond is hidden.
    EXPECT_EQ(Items(AllBondedAtoms(3, false)), (std::vector<std::int32_t>{2, 3, 4}));
    EXPECT_EQ(Items(AllBondedAtoms(3, true)), (std::vector<std::int32_t>{2, 3, 4, 5}));
    // With false one end in the group is enough, and hidden bonds count; with true both ends must
    // lie in it, which a single atom can't satisfy.
    EXPECT_EQ(Items(BondsInGroup({3}, false)), (std::vector<std::int32_t>{0, 1, 3}));
    EXPECT_TRUE(BondsInGroup({3}, true).IsEmpty());
    EXPECT_EQ(Items(BondsInGroup({3, 4}, true)), (std::vector<std::int32_t>{1}));
    // The group's outside neighbours over visible bonds (3-7 is hidden).
    EXPECT_EQ(Items(AtomsFirstBondedToGroup({3, 4}, false, false)), (std::vector<std::int32_t>{2}));
    EXPECT_EQ(Items(AtomsFirstBondedToGroup({3, 4}, true, false)), (std::vector<std::int32_t>{2, 5}));
    AddSelected(4, true, true);
    // With the last flag set, the selected atom 4 is listed although it belongs to the group; atom
    // 3, not selected, is not.
    EXPECT_EQ(Items(AtomsFirstBondedToGroup({3, 4}, false, true)), (std::vector<std::int32_t>{4, 2}));
    // Distance decides here, not bonds: atom 1 lies 1.5 away and is found without a bond, atom 2
    // at 3.0 is not.
    EXPECT_EQ(Items(AtomsBondedToGroupBySpheres({0}, 1.6, false)), (std::vector<std::int32_t>{1}));
}

TEST_F(MolEditing, SuperimposedAtomsOfOneElementMerge) {
    // Both pairs are 0.1 apart, but the second is carbon and oxygen and has to stay.
    Build({{6, {0, 0, 0}}, {6, {0.1, 0, 0}}, {6, {3, 0, 0}}, {8, {3.1, 0, 0}}});
    AddSelected(2, true, true);
    EXPECT_EQ(CleanSuperimposedAtoms(), 1);
    ASSERT_EQ(AtomsCount, 3);
    EXPECT_NEAR(Atom(0).pos.x, 0.05, 1e-12);
    EXPECT_EQ(Atom(1).typ, 6);
    EXPECT_EQ(Atom(2).typ, 8);
    // The selection is emptied even though the selected atom survived, now as number 1.
    EXPECT_EQ(selected.selnum, 0);
}

// The merging as written out: at the first pair in atom order, the first atom moves to
// the midpoint, the second goes, and the search starts again.
std::vector<std::pair<int, TVect>> MergeByRestarts(std::vector<std::pair<int, TVect>> list) {
    // Ends after a full pass without a merge. Every merge removes one atom, so that pass must
    // come.
    for (bool again = true; again;) {
        again = false;
        // Testing again in both loop conditions leaves both loops right after the erase, before a
        // shifted index could be used.
        for (std::size_t i = 0; i < list.size() && !again; ++i)
            for (std::size_t j = i + 1; j < list.size() && !again; ++j)
                if (list[i].first == list[j].first && CoordsDist2(list[i].second, list[j].second) < 0.04) {
                    // The limit 0.04 is a squared distance, 0.2 in length. The order matters:
                    // carbons at 0, 0.15 and 0.3 first give 0.075 and 0.3, which are 0.225 apart
                    // and stay two atoms.
                    list[i].second = MidOfVects(list[i].second, list[j].second);
                    list.erase(list.begin() + static_cast<std::ptrdiff_t>(j));
                    again = true;
                }
    }
    return list;
}

TEST_F(MolEditing, MergingGivesTheSameAtomsAsStartingAgainAfterEveryMerge) {
    SetRandomSeed(7);
    for (int round = 0; round < 40; ++round) {
        ClearMolecule();
        std::vector<std::pair<int, TVect>> list;
        // Runs from 0.15 to 0.5 in eight steps, with z four times as long, so the 30 atoms go from
        // densely crowded to looser.
        const double box = 0.15 + 0.05 * (round % 8);
        for (int i = 0; i < 30; ++i)
            list.push_back({Random() < 0.7 ? 6 : 8, {box * Random(), box * Random(), 4 * box * Random()}});
        Build(list);
        const auto expected = MergeByRestarts(list);
        CleanSuperimposedAtoms();
        // Has to hold before the loop, which indexes expected by atom number. The loop then also
        // checks that the order of the survivors agrees.
        ASSERT_EQ(AtomsCount, static_cast<std::int32_t>(expected.size())) << round;
        for (std::int32_t i = 0; i < AtomsCount; ++i) {
            EXPECT_EQ(Atom(i).typ, expected[static_cast<std::size_t>(i)].first);
            EXPECT_LT(CoordsDist(Atom(i).pos, expected[static_cast<std::size_t>(i)].second), 1e-12) << round;
        }
    }
}

TEST_F(MolEditing, ZMatrixOrientation) {
    Build({{6, {1, 2, 3}}, {6, {2.2, 2.5, 2.1}}, {8, {0.4, 3.1, 3.3}}, {1, {0, 0, 0}}});
    const double r01 = AtomsRange(0, 1);
    // Atom 3 is not passed to SetZmatOrient, so its distance to atom 2 shows that the whole
    // molecule turns as a rigid body.
    const double r23 = AtomsRange(2, 3);
    // Puts atom 0 at the origin, atom 1 on the positive z axis and atom 2 in the xz plane on the
    // side of positive x.
    SetZmatOrient(0, 1, 2);
    EXPECT_LT(CoordsDist(Atom(0).pos, {0, 0, 0}), 1e-12);
    EXPECT_NEAR(Atom(1).pos.x, 0, 1e-12);
    EXPECT_NEAR(Atom(1).pos.y, 0, 1e-12);
    EXPECT_NEAR(Atom(1).pos.z, r01, 1e-12);
    EXPECT_NEAR(Atom(2).pos.y, 0, 1e-12);
    EXPECT_GT(Atom(2).pos.x, 0);
    EXPECT_NEAR(AtomsRange(2, 3), r23, 1e-12);
    // Two coinciding atoms give no orientation.
    const TVect before = Atom(3).pos;
    SetZmatOrient(0, 0, 2);
    EXPECT_EQ(CoordsDist(Atom(3).pos, before), 0.0);
}

TEST_F(MolEditing, AFragmentIntoAnEmptyMoleculeFitsTheCamera) {
    TFragment fragment;
    fragment.AddAtom(8, {0, 0, 0});
    fragment.AddAtom(1, {0.96, 0, 0});
    fragment.AddBond(btSingle, 0, 1);
    Kamera.pos = {50, 50, 50};
    // -1 names no atom to attach to, so the screen point is given instead.
    AddFragmentToAtomOrScreen(fragment, -1, 320, 240);
    EXPECT_EQ(AtomsCount, 2);
    EXPECT_EQ(BondsCount, 1);
    EXPECT_GT(CoordsDist(Kamera.pos, {50, 50, 50}), 1.0);
    // Into a molecule that has atoms the camera stays.
    const TPosition fitted = Kamera;
    // Attached to atom 0 this time; the test asks only that the molecule grows, not by how many
    // atoms.
    AddFragmentToAtomOrScreen(fragment, 0, 0, 0);
    EXPECT_GT(AtomsCount, 2);
    EXPECT_EQ(CoordsDist(Kamera.pos, fitted.pos), 0.0);
}

}  // namespace
}  // namespace qm::test
