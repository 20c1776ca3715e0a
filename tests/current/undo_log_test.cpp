// The undo log of the current molecule.
#include <cstdint>
#include <string>

#include "current_fixture.h"

namespace qm::test {
namespace {

using UndoLog = CurrentMoleculeTest;

// Change number n: one more carbon atom.
void Change(int n) {
    AddAtom(n * 1.5, 0.0, 0.0, 6);
    // This records the named snapshot. When only Change has added atoms, snapshot n holds n atoms,
    // so the atom count tells which change it belongs to.
    AtomsChanged(true, "change " + std::to_string(n));
}

TEST_F(UndoLog, SixtyChangesKeepTheNewest49) {
    for (int n = 1; n <= 60; ++n) Change(n);
    EXPECT_EQ(MolLog.FCoordsCount, 49);
    // Of the 60 changes the oldest 11 are dropped, so index 0 is change 12 and index 48 is change
    // 60.
    EXPECT_EQ(MolLog.ModificationName(0), "change 12");
    EXPECT_EQ(MolLog.ModificationName(48), "change 60");
    EXPECT_EQ(MolLog.Coord(0).atomscount, 12);
    int undos = 0;
    while (MolLog.GoToPrevCoord()) ++undos;
    EXPECT_EQ(undos, 48);
    // GoToPrevCoord steps through the log, here 48 times from index 48 to 0; ApplyCurCoord then
    // puts the snapshot reached into the current molecule.
    MolLog.ApplyCurCoord();
    EXPECT_EQ(AtomsCount, 12);
}

TEST_F(UndoLog, ALogThatIsNotRecordingTakesNoSnapshots) {
    Change(1);
    const std::uint64_t taken = MolLog.SnapshotsTaken();
    MolLog.SetRecording(false);
    Change(2);
    Change(3);
    EXPECT_EQ(MolLog.FCoordsCount, 1);
    EXPECT_EQ(MolLog.SnapshotsTaken(), taken);
    EXPECT_EQ(AtomsCount, 3);
    MolLog.SetRecording(true);
    // The changes made while recording was off are still in the molecule, so this snapshot holds
    // all four atoms, and one undo from here would lead from four atoms back to one.
    Change(4);
    EXPECT_EQ(MolLog.FCoordsCount, 2);
    EXPECT_EQ(MolLog.Coord(1).atomscount, 4);
}

TEST_F(UndoLog, ANewChangeAfterUndoDiscardsTheRedoBranch) {
    for (int n = 1; n <= 5; ++n) Change(n);
    ASSERT_TRUE(MolLog.GoToPrevCoord());
    MolLog.ApplyCurCoord();
    ASSERT_TRUE(MolLog.GoToPrevCoord());
    MolLog.ApplyCurCoord();
    EXPECT_EQ(AtomsCount, 3);
    EXPECT_TRUE(MolLog.NextCoordAvailable());
    Change(6);
    // Two undos left the log at the third snapshot. Recording change 6 drops changes 4 and 5, so 3
    // + 1 = 4 remain.
    EXPECT_EQ(MolLog.FCoordsCount, 4);
    EXPECT_FALSE(MolLog.NextCoordAvailable());
    EXPECT_FALSE(MolLog.GoToNextCoord());
    EXPECT_EQ(MolLog.ModificationName(3), "change 6");
}

TEST_F(UndoLog, UndoRestoresThePreviousMoleculeWithCaptionsButNoSelection) {
    BuildWater();
    Atom(0).caption.ftext = "oxygen";
    Bond(0).caption.Edit().ftext = "OH";
    AtomsChanged(true, "Open file");
    ClearMolecule();
    Build({{6, {0, 0, 0}}, {8, {1.2, 0, 0}}}, {{0, 1}});
    AddSelected(1, true, false);
    Bond(0).FHide = true;
    AtomsChanged(true, "Open file");
    ASSERT_EQ(MolLog.Coord(1).bondscount, 0);  // hidden bonds are not stored

    ASSERT_TRUE(MolLog.PrevCoordAvailable());
    ASSERT_TRUE(MolLog.GoToPrevCoord());
    // After the step back, the undone change is named by the entry that follows the current one.
    EXPECT_EQ(MolLog.ModificationName(MolLog.FCurCoord + 1), "Open file");
    MolLog.ApplyCurCoord();
    ASSERT_EQ(AtomsCount, 3);
    EXPECT_EQ(Atom(0).typ, 8);
    EXPECT_EQ(Atom(2).Name, "H2");
    EXPECT_EQ(Atom(0).caption.ftext, "oxygen");
    ASSERT_EQ(BondsCount, 2);
    EXPECT_EQ(Bond(0).caption->ftext, "OH");
    EXPECT_EQ(selected.selnum, 0);

    ASSERT_TRUE(MolLog.GoToNextCoord());
    MolLog.ApplyCurCoord();
    EXPECT_EQ(AtomsCount, 2);
    EXPECT_EQ(BondsCount, 0);  // the hidden bond is gone
    EXPECT_EQ(MolLog.FCoordsCount, 2);
}

TEST_F(UndoLog, UnnamedSnapshotsAndAnEmptyLog) {
    EXPECT_FALSE(MolLog.PrevCoordAvailable());
    EXPECT_FALSE(MolLog.NextCoordAvailable());
    MolLog.ApplyCurCoord();  // nothing to apply
    EXPECT_EQ(AtomsCount, 0);
    EXPECT_EQ(MolLog.ModificationName(0), "");
    BuildWater();
    MolLog.RememberCurMolecule();
    EXPECT_EQ(MolLog.ModificationName(0), "???");
    MolLog.SetCifHasBeenProjectedAndDrawn();
    EXPECT_TRUE(MolLog.Coord(0).CifHasBeenProjectedAndDrawn);
    MolLog.DeleteFirstCoord();
    EXPECT_EQ(MolLog.FCoordsCount, 0);
}

}  // namespace
}  // namespace qm::test
