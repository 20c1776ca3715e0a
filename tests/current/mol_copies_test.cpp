// Copies of the current molecule and their application back to it; the crystal cell.
#include "current/MolCopies.h"
#include "current/Selection.h"
#include "current_fixture.h"
#include "platform/recording_ui_services.h"

namespace qm::test {
namespace {

// Exercises the round trip of the current molecule: copies are taken out of the global atoms,
// bonds and selection, changed, and handed back through ApplyMolData. BuildChain supplies five
// atoms and the bonds 0-1, 1-2, 0-3 and 2-4, numbered 0 to 3, so literal indexes in the tests
// refer to that order. What ApplyMolData keeps depends on how the copy differs from the molecule
// in place, and the tests go through those cases. The last test cuts a crystal cell out of the
// chain instead and reads refusals from a recorded user interface.
class MolCopies : public CurrentMoleculeTest {
protected:
    // Propane 0-1-2 with hydrogens on the ends.
    static void BuildChain() {
        Build({{6, {0, 0, 0}}, {6, {1.5, 0, 0}}, {6, {2.3, 1.2, 0}}, {1, {-0.5, 0.9, 0}}, {1, {2.8, 1.2, 0.9}}},
              {{0, 1}, {1, 2}, {0, 3}, {2, 4}});
    }
};

TEST_F(MolCopies, CopiesLeaveHiddenBondsOutAndKeepTheSelectionOrder) {
    BuildChain();
    // Bond 1 is 1-2, so three of the four bonds reach the copy.
    bonds[1]->FHide = true;
    const TMolData mol = GetCurMolData();
    EXPECT_EQ(mol.BondsCount(), 3);
    EXPECT_FALSE(mol.BondExists(1, 2));

    AddSelected(4, true, true);
    AddSelected(1, true, true);
    const TAdvMolData sel = GetSelectedMolData();
    ASSERT_EQ(sel.AtomsCount(), 2);
    EXPECT_EQ(sel.Atom(0).AtomType, 1);  // atom 4 first
    EXPECT_EQ(sel.Atom(1).AtomType, 6);
    const TAdvMolData adv = GetCurMolDataAsAdvData();
    EXPECT_EQ(adv.AtomsCount(), 5);
    EXPECT_EQ(adv.GetSelectedAtoms().Count(), 2);
    EXPECT_EQ(adv.GetSelectedAtoms()[0], 4);

    // newnums is indexed by the old atom number: selected first, atom 4 becomes 0, while the
    // unselected atom 0 gets -1.
    TIntArray oldnums;
    TIntArray newnums;
    const TMolData sub = GetSelMolDataWithOldNewNumsAndBonds(oldnums, newnums);
    EXPECT_EQ(sub.AtomsCount(), 2);
    EXPECT_EQ(newnums[4], 0);
    EXPECT_EQ(newnums[0], -1);

    // Number 9 lies beyond the five atoms and is dropped, which leaves two.
    EXPECT_EQ(GetMolDataOfChosenAtoms({2, 9, 0}).AtomsCount(), 2);
    EXPECT_EQ(GetAllAtomsArray().Count(), 5);
    // Replaces the earlier selection of 4 and 1 and keeps the order of the array, so 3 comes
    // first.
    SetSelectedFromArray({3, 0});
    EXPECT_EQ(selected.selnum, 2);
    EXPECT_EQ(selected.AtomsFrom0(0), 3);
}

TEST_F(MolCopies, OnlyNewCoordinatesKeepCaptionsHiddenAtomsSelectionAndNames) {
    BuildChain();
    AtomsChanged(true, "built");
    TCaptionData caption = Atom(2).caption;
    caption.ftext = "end";
    Atom(2).SetCaption(caption);
    Atom(3).FHide = true;
    AddSelected(2, true, true);
    const TAtom* const first = atoms[0].get();
    // Set after AtomsChanged, so that a renaming during ApplyMolData would overwrite it and show
    // up below.
    Atom(0).Name = "kept";
    TMolData mol = GetCurMolData();
    mol.MoveCoords({1, 2, 3});
    const std::int32_t snapshots = MolLog.FCoordsCount;
    ApplyMolData(mol);
    EXPECT_EQ(atoms[0].get(), first);
    EXPECT_NEAR(Atom(0).pos.x, 1, 1e-12);
    EXPECT_EQ(Atom(2).caption.ftext, "end");
    EXPECT_TRUE(Atom(3).FHide);
    EXPECT_EQ(selected.selnum, 1);
    EXPECT_EQ(Atom(0).Name, "kept");  // no renaming
    EXPECT_EQ(MolLog.FCoordsCount, snapshots);
}

TEST_F(MolCopies, OneBondFewerReplacesTheBondsAndKeepsTheAtoms) {
    BuildChain();
    const TAtom* const first = atoms[0].get();
    TMolData mol = GetCurMolData();
    // Bond 1 is 1-2. The elements stay as they were, so the atom objects survive and only the
    // bonds are exchanged.
    mol.DeleteBonds({1});
    ApplyMolData(mol);
    EXPECT_EQ(atoms[0].get(), first);
    EXPECT_EQ(BondsCount, 3);
    EXPECT_EQ(FindBond(1, 2), -1);

    // Other atoms replace the molecule.
    TMolData other;
    other.AddAtom(8, {0, 0, 0});
    ApplyMolData(other);
    ASSERT_EQ(AtomsCount, 1);
    EXPECT_EQ(Atom(0).Name, "O1");
}

TEST_F(MolCopies, ApplyingToAnEmptyMoleculeFitsTheCamera) {
    TMolData mol;
    mol.AddAtom(6, {100, 0, 0});
    mol.AddAtom(6, {101.5, 0, 0});
    Kamera.pos = {0, 0, -50};
    ApplyMolData(mol);
    const TPosition fitted = Kamera;
    EXPECT_GT(CoordsDist(fitted.pos, {0, 0, -50}), 10.0);
    // The second copy differs in both coordinates and atom count, yet the camera must not move at
    // all, because the molecule was no longer empty.
    mol.MoveCoords({0, 30, 0});
    mol.AddAtom(1, {0, 0, 0});
    ApplyMolData(mol);
    EXPECT_EQ(CoordsDist(Kamera.pos, fitted.pos), 0.0);
}

TEST_F(MolCopies, CrystalCellOfALeftHandedSetIsRefused) {
    BuildChain();
    RecordingUiServices* ui = nullptr;
    auto recorder = std::make_unique<RecordingUiServices>();
    // Taken before the move, which leaves recorder null.
    ui = recorder.get();
    const ScopedUiServices scoped(std::move(recorder));
    TMolData mol;
    TCrystABCParams cell;
    // The first two axes are swapped: their cross product is (0, 0, -25), which gives -125 with
    // the third, a negative volume.
    EXPECT_FALSE(PrepareDataForCif({0, 0, 0}, {0, 5, 0}, {5, 0, 0}, {0, 0, 5}, true, mol, cell, 1e-4));
    ASSERT_EQ(ui->entries.size(), 1u);
    EXPECT_NE(ui->entries[0].text.find("leads to enantiomers formation"), std::string::npos);

    // A cube of 5 angstrom about the chain's first atom: every atom in the cell.
    ASSERT_TRUE(PrepareDataForCif({-1, -1, -1}, {5, 0, 0}, {0, 5, 0}, {0, 0, 5}, false, mol, cell, 1e-4));
    EXPECT_EQ(mol.AtomsCount(), 5);
    EXPECT_NEAR(cell.a, 5, 1e-12);
    EXPECT_NEAR(cell.GammaInDegrees(), 90, 1e-9);
    // Coordinates are counted from the cell's origin: 0 - (-1) = 1.
    EXPECT_NEAR(mol.Atom(0).Pos.x, 1, 1e-12);
    // A slab one fifth thick keeps the atoms of its z range.
    ASSERT_TRUE(PrepareDataForCif({-1, -1, -1}, {5, 0, 0}, {0, 5, 0}, {0, 0, 5}, false, true, false, false, 0.0,
                                  0.2, 2.0, mol, cell, 1e-4));
    // The upper bound is z = -1 + 0.2 * 5 = 0, so the four atoms at z = 0 lie right on it and
    // still count as inside.
    EXPECT_EQ(mol.AtomsCount(), 4);  // the hydrogen at z = 0.9 lies above
    // The edge of 5 is stretched by the factor 2.0.
    EXPECT_NEAR(cell.c, 10, 1e-12);
}

}  // namespace
}  // namespace qm::test
