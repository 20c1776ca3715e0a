// Adding and removing atoms and bonds of the current molecule.
#include "current_fixture.h"
#include "render/withspheremaps.h"

namespace qm::test {
namespace {

using Primitives = CurrentMoleculeTest;

TEST_F(Primitives, RefusedBondsLeaveTheBondCountUnchanged) {
    for (int i = 0; i < 4; ++i) AddAtom(i * 1.5, 0.0, 0.0, 6);
    ASSERT_TRUE(AddBond(0, 1, btSingle));
    struct Case {
        int a1, a2, typ;
        bool check;
    };
    // In order: an atom with itself, a negative number, a number equal to the atom count, the
    // existing pair reversed, a type of 255 that is refused even without the check, and the
    // existing pair as it stands.
    const Case refused[] = {{2, 2, btSingle, true},  {-1, 2, btSingle, true}, {2, 4, btSingle, true},
                            {1, 0, btDouble, true},  {2, 3, 255, false},      {0, 1, btSingle, true}};
    for (const Case& c : refused) {
        EXPECT_FALSE(AddBond(c.a1, c.a2, c.typ, c.check)) << c.a1 << "-" << c.a2;
        EXPECT_EQ(BondsCount, 1);
    }
    // Without the check an existing pair is bonded again.
    EXPECT_TRUE(AddBond(1, 0, btDouble, false));
    // The list can therefore hold the same pair twice, and code that walks the bonds can't take
    // pairs as unique.
    EXPECT_EQ(BondsCount, 2);
}

TEST_F(Primitives, BondsAreStoredWithTheLowerAtomFirst) {
    for (int i = 0; i < 6; ++i) AddAtom(i * 1.5, 0.0, 0.0, 6);
    // Given as 5-2 but stored as 2-5, and found in either order.
    ASSERT_TRUE(AddBond(5, 2, btDouble));
    EXPECT_EQ(Bond(0).Atom1, 2);
    EXPECT_EQ(Bond(0).Atom2, 5);
    EXPECT_EQ(Bond(0).Typ, btDouble);
    EXPECT_EQ(FindBond(5, 2), 0);
    EXPECT_EQ(FindBond(2, 5), 0);
    EXPECT_EQ(FindBond(2, 4), -1);
}

TEST_F(Primitives, The2001stAtomGrowsTheSlotsTo20000) {
    // Fixes the number of slots, so that the growth comes at a known atom. The size of atoms is
    // the room, AtomsCount the part in use.
    atoms.resize(2000);
    for (int i = 0; i < 2000; ++i) AddAtom(i * 0.01, 0.0, 0.0, 1);
    // Exactly full: the last free slot is used without growing.
    EXPECT_EQ(atoms.size(), 2000u);
    AddAtom(0.0, 1.0, 0.0, 1);
    EXPECT_EQ(AtomsCount, 2001);
    EXPECT_EQ(atoms.size(), 20000u);
}

TEST_F(Primitives, RemovingAnAtomRenumbersBondsAndSelection) {
    for (int i = 0; i < 10; ++i) AddAtom(i * 1.5, 0.0, 0.0, 6);
    AddBond(3, 2, btSingle);
    AddBond(3, 7, btSingle);
    AddBond(7, 9, btDouble);
    AddSelected(9, true, false);
    AddSelected(3, true, false);
    // Kept to show that the atom object itself moves down a slot and is not made anew.
    TAtom* ninth = atoms[9].get();

    // Bonds 2-3 and 3-7 go with the atom. Numbers above 3 drop by one, so bond 7-9 becomes 6-8 and
    // the selected 9 becomes 8.
    RemoveAtom(3);

    EXPECT_EQ(AtomsCount, 9);
    ASSERT_EQ(BondsCount, 1);
    EXPECT_EQ(Bond(0).Atom1, 6);
    EXPECT_EQ(Bond(0).Atom2, 8);
    EXPECT_EQ(Bond(0).Typ, btDouble);
    ASSERT_EQ(selected.selnum, 1);
    // Entries of the selection are counted from 1, so index 1 is the first and here the only one.
    EXPECT_EQ(selected.selatoms[1].atomnum, 8);
    EXPECT_EQ(atoms[8].get(), ninth);
}

TEST_F(Primitives, AtomTypesOutsideTheElementTablesBecomeDummies) {
    // The reference counts are global, so the test compares with the count before adding, not with
    // an absolute number.
    const std::int32_t dummies = mappointers[0].ReferenceCount;
    AddAtom(0.0, 0.0, 0.0, 106);
    AddAtom(1.0, 0.0, 0.0, 255);
    AddAtom(2.0, 0.0, 0.0, -3);
    AddAtom(3.0, 0.0, 0.0, 105);
    ASSERT_EQ(AtomsCount, 4);
    EXPECT_EQ(Atom(0).typ, 0);
    EXPECT_EQ(Atom(1).typ, 0);
    EXPECT_EQ(Atom(2).typ, 0);
    // 105 is the highest type that is kept; 106 is already a dummy.
    EXPECT_EQ(Atom(3).typ, 105);
    EXPECT_EQ(mappointers[0].ReferenceCount, dummies + 3);
    // The molecule can be drawn and named.
    AtomsChanged_NoLog(true);
    EXPECT_EQ(Atom(0).Name, "X1");
    GenerateScene();
    EXPECT_EQ(numberoffigures, 4);
}

TEST_F(Primitives, ClearMoleculeEmptiesAtomsBondsSelectionAndScene) {
    BuildWater();
    AddSelected(1, true, false);
    // Read while the water is in place: clearing must give back the references of its two
    // hydrogens.
    const std::int32_t hydrogens = mappointers[1].ReferenceCount;
    GenerateScene();
    ASSERT_GT(numberoffigures, 0);
    ClearMolecule();
    EXPECT_EQ(AtomsCount, 0);
    EXPECT_EQ(BondsCount, 0);
    EXPECT_EQ(selected.selnum, 0);
    EXPECT_EQ(numberoffigures, 0);
    EXPECT_EQ(mappointers[1].ReferenceCount, hydrogens - 2);
}

TEST_F(Primitives, RemoveAtomsNoCheckSelRemovesRepeatsOnceAndRenumbersBonds) {
    Build({{6, {0, 0, 0}}, {6, {1.5, 0, 0}}, {6, {3, 0, 0}}, {6, {4.5, 0, 0}}}, {{0, 1}, {1, 2}, {2, 3}});
    // Atoms 1 and 3 remain, and each of the three bonds had an end at 0 or 2. Were the repeated 2
    // counted again, a third atom would be lost.
    RemoveAtomsNoCheckSel(TIntArray{0, 2, 2});
    EXPECT_EQ(AtomsCount, 2);
    EXPECT_EQ(BondsCount, 0);
    ClearMolecule();
    Build({{6, {0, 0, 0}}, {6, {1.5, 0, 0}}, {6, {3, 0, 0}}}, {{0, 1}, {1, 2}});
    // Bond 0-1 goes, and bond 1-2 moves down to 0-1.
    RemoveAtomsNoCheckSel(TIntArray{0});
    ASSERT_EQ(BondsCount, 1);
    EXPECT_EQ(Bond(0).Atom1, 0);
    EXPECT_EQ(Bond(0).Atom2, 1);
}

}  // namespace
}  // namespace qm::test
