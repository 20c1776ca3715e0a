// Removing atoms, parking and restoring the molecule, turning groups, cutting
// overlapping atoms.
#include <numbers>

#include "current/CurShownVectors.h"
#include "current/GroupMoves.h"
#include "current/MolObjects.h"
#include "current/Selection.h"
#include "current/ShownVaries.h"
#include "current_fixture.h"
#include "render/objects3dclasses_u_puting.h"

namespace qm::test {
namespace {

// The molecule, selection, camera and overlay lists are globals shared by the tests, so each test
// works on them directly and whatever it parks has to be put back before the next one starts.
class GroupMovesTest : public CurrentMoleculeTest {
protected:
    static void BuildChain(int n) {
        // Types alternate 6, 7, 6, 7 by atom number, so the types left after a removal tell which
        // atoms survived; x = 1.5 * i does the same by position.
        for (int i = 0; i < n; ++i) AddAtom(1.5 * i, 0.3 * i, 0, 6 + (i % 2));
        for (int i = 0; i + 1 < n; ++i) AddBond(i, i + 1, btSingle);
    }
    // Both restores run before the base teardown, because a test may end with the molecule or the
    // overlay list still parked. With nothing parked RestoreMolecule just returns false, so the
    // calls need no check.
    void TearDown() override {
        RestoreMolecule();
        RestoreSavedObjects();
        ConstantShownVectors.Clear();
        CurrentMoleculeTest::TearDown();
    }
};

TEST_F(GroupMovesTest, ChainRemovals) {
    struct Case {
        int n;
        TIntArray remove;
        std::vector<TAtomType> types;
        std::vector<std::pair<std::int32_t, std::int32_t>> bonds;
    };
    const Case cases[] = {
        {4, {0, 2}, {7, 7}, {}},               // the old atoms 1 and 3, no bond
        {3, {0}, {7, 6}, {{0, 1}}},            // the old bond 1-2 as 0-1
        {4, {2, 2, 9}, {6, 7, 7}, {{0, 1}}},   // a repeat once; a number outside skipped
    };
    for (const Case& c : cases) {
        ClearMolecule();
        BuildChain(c.n);
        // This check drops 9 for the four-atom chain, while the repeated 2 does reach AddSelected
        // twice. Removing atom 2 from 6, 7, 6, 7 leaves 6, 7, 7, and of the three bonds just 0-1
        // keeps both ends.
        for (const std::int32_t a : c.remove)
            if (a < AtomsCount) AddSelected(a, true, false);
        RemoveSelectedAtoms();
        EXPECT_EQ(selected.selnum, 0);
        ASSERT_EQ(AtomsCount, static_cast<std::int32_t>(c.types.size()));
        for (std::size_t i = 0; i < c.types.size(); ++i) EXPECT_EQ(Atom(static_cast<int>(i)).typ, c.types[i]);
        ASSERT_EQ(BondsCount, static_cast<std::int32_t>(c.bonds.size()));
        for (std::size_t j = 0; j < c.bonds.size(); ++j) {
            EXPECT_EQ(Bond(static_cast<int>(j)).Atom1, c.bonds[j].first);
            EXPECT_EQ(Bond(static_cast<int>(j)).Atom2, c.bonds[j].second);
        }
    }
    // By numbers, one at a time: later numbers stay right while earlier atoms go.
    ClearMolecule();
    BuildChain(5);
    AddSelected(4, true, true);
    RemoveAtoms(TIntArray{1, 3});
    // Atoms 0, 2 and 4 remain. The old atom 2 is now number 1 and still at x = 2 * 1.5 = 3.0, and
    // the selection of the old atom 4 follows it to number 2.
    ASSERT_EQ(AtomsCount, 3);
    EXPECT_EQ(Atom(1).pos.x, 3.0);
    EXPECT_EQ(selected.AtomsFrom0(0), 2);
}

TEST_F(GroupMovesTest, SaveAndRestoreGiveBackTheWholeMolecule) {
    BuildChain(4);
    AddSelected(2, true, true);
    AddSelected(0, true, true);
    AddObject(std::make_unique<TPutingLabel>());
    ConstantShownVectors.AddLabel({1, 1, 1}, 0.5, "kept");
    ShownVaries.AddVari(RangeVari(0, 1));
    Kamera.pos = {1, 2, 3};
    RotationPoint = {4, 5, 6};
    // The address is kept to show that restoring hands back the same atom objects, not copies of
    // them.
    const TAtom* const first = atoms[0].get();

    ASSERT_TRUE(SaveMolecule());
    EXPECT_TRUE(MoleculeSaved());
    EXPECT_EQ(AtomsCount, 0);
    EXPECT_EQ(selected.selnum, 0);
    EXPECT_EQ(ObjectsCount(), 0);
    EXPECT_TRUE(ConstantShownVectors.IsEmpty());
    EXPECT_EQ(ShownVaries.Count(), 0);
    // The parking place is never overwritten.
    AddAtom(0, 0, 0, 8);
    EXPECT_FALSE(SaveMolecule());
    // The camera and the rotation point are overwritten so that their later values can come from
    // nothing but the restore. The extra atom of type 8 goes too: four atoms come back, not five.
    Kamera.pos = {0, 0, 0};
    RotationPoint = {0, 0, 0};

    ASSERT_TRUE(RestoreMolecule());
    EXPECT_FALSE(MoleculeSaved());
    ASSERT_EQ(AtomsCount, 4);
    EXPECT_EQ(atoms[0].get(), first);
    EXPECT_EQ(BondsCount, 3);
    EXPECT_EQ(selected.selnum, 2);
    // Selection order survives as well: atom 2 was selected first and atom 0 second, so entry 1 is
    // atom 0.
    EXPECT_EQ(selected.AtomsFrom0(1), 0);
    EXPECT_EQ(ObjectsCount(), 1);
    EXPECT_EQ(ConstantShownVectors.LabelsCount(), 1);
    EXPECT_EQ(ShownVaries.Count(), 0);
    EXPECT_EQ(CoordsDist(Kamera.pos, {1, 2, 3}), 0.0);
    EXPECT_EQ(CoordsDist(RotationPoint, {4, 5, 6}), 0.0);
    EXPECT_FALSE(RestoreMolecule());

    // An overlay list parked elsewhere keeps the molecule from being parked.
    ASSERT_TRUE(SaveDeleteObjects());
    EXPECT_FALSE(SaveMolecule());
    EXPECT_EQ(AtomsCount, 4);
}

TEST_F(GroupMovesTest, TurningAGroupAboutTheCameraAxes) {
    BuildChain(4);
    // An oblique camera keeps its axes apart from the molecule's x, y and z, so a turn about the
    // wrong set of axes would show.
    Kamera.rotmatrix = RotateMatrixByy(RotateMatrixByx(BlankMatrix(), 0.4), -1.1);
    std::vector<TVect> before;
    for (std::int32_t i = 0; i < AtomsCount; ++i) before.push_back(Atom(i).pos);
    const TVect centre{1, 1, 1};
    for (auto turn : {&RotateGroupByx, &RotateGroupByy, &RotateGroupByz}) {
        turn(centre, {1, 2}, 0.0);
        for (std::int32_t i = 0; i < AtomsCount; ++i) EXPECT_LT(CoordsDist(Atom(i).pos, before[static_cast<std::size_t>(i)]), 1e-12);
        turn(centre, {1, 2}, 2 * std::numbers::pi);
        for (std::int32_t i = 0; i < AtomsCount; ++i) EXPECT_LT(CoordsDist(Atom(i).pos, before[static_cast<std::size_t>(i)]), 1e-12);
    }
    // A quarter turn about the camera's x axis keeps the camera-x coordinate of the move
    // and the distance from the axis.
    RotateGroupByx(centre, {2}, std::numbers::pi / 2);
    const TVect d0 = RotateVect(SubstrVects(before[2], centre), Kamera.rotmatrix);
    const TVect d1 = RotateVect(SubstrVects(Atom(2).pos, centre), Kamera.rotmatrix);
    EXPECT_NEAR(d1.x, d0.x, 1e-12);
    EXPECT_NEAR(d1.y * d1.y + d1.z * d1.z, d0.y * d0.y + d0.z * d0.z, 1e-12);
    // A zero dot product of the two offsets in the camera's y-z plane means a turn of 90 degrees;
    // its sense is left open.
    EXPECT_NEAR(d1.y * d0.y + d1.z * d0.z, 0, 1e-12);
    EXPECT_EQ(CoordsDist(Atom(0).pos, before[0]), 0.0);
    // The chain has atoms 0 to 3, so 7 is skipped while atom 0 still moves.
    MoveGroup({0, 7}, {1, 0, 0});
    EXPECT_EQ(Atom(0).pos.x, before[0].x + 1);
}

TEST_F(GroupMovesTest, CuttingOverlappingAtomsIsOneUndoStep) {
    // The first three atoms lie within 0.1 of one another, yet just one of them is removed; the
    // elements there are 6, 6 and 8.
    Build({{6, {0, 0, 0}}, {6, {0.05, 0, 0}}, {8, {0.05, 0, 0}}, {6, {1.5, 0, 0}}});
    CutOverlappingAtoms(0.1, false);
    EXPECT_EQ(AtomsCount, 3);
    EXPECT_EQ(MolLog.ModificationName(MolLog.FCoordsCount - 1), "Cut overlapping atoms");
    const std::int32_t snapshots = MolLog.FCoordsCount;
    CutOverlappingAtoms_NoLog(0.1, false);
    EXPECT_EQ(MolLog.FCoordsCount, snapshots);
}

}  // namespace
}  // namespace qm::test
