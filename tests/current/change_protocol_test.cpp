// The change protocol: names, caption styles, events and undo snapshots.
#include "current_fixture.h"

namespace qm::test {
namespace {

using Protocol = CurrentMoleculeTest;

TEST_F(Protocol, WaterIsNamedAndTheSnapshotCarriesTheChangeName) {
    BuildWater();
    int captions = 0;
    int brutto = 0;
    // Both handlers refer to locals of this test; the fixture's Reset sets them back to nullptr,
    // so the next test starts without them.
    UpdateMolCaption = [&](void* sender) {
        EXPECT_EQ(sender, nullptr);
        ++captions;
    };
    AtomsBruttoChangeEvent = [&](void*) { ++brutto; };
    AtomsChanged(true, "Atom changed");
    // Numbers count within each element, not over the molecule: atoms 1 and 2 become H1 and H2,
    // not H2 and H3.
    EXPECT_EQ(Atom(0).Name, "O1");
    EXPECT_EQ(Atom(1).Name, "H1");
    EXPECT_EQ(Atom(2).Name, "H2");
    EXPECT_EQ(captions, 1);
    EXPECT_EQ(brutto, 1);
    // ASSERT rather than EXPECT, since reading entry 0 below needs a snapshot to exist.
    ASSERT_EQ(MolLog.FCoordsCount, 1);
    EXPECT_EQ(MolLog.ModificationName(0), "Atom changed");
    EXPECT_EQ(GetCurMolName(), "H2O");
    EXPECT_TRUE(CifMustBeRebuilt);
}

TEST_F(Protocol, NoLogWithoutFormulaChangeStillResetsCaptionStyles) {
    BuildWater();
    AtomsChanged_NoLog(true);
    // A name that automatic numbering would not give, so a renaming by the second call would show.
    Atom(1).Name = "kept";
    Atom(1).caption.ftext = "label";
    Atom(1).caption.fSizeKoef = 0.9;
    Atom(1).caption.ffont.Color = clRed;
    // Negating the scheme's own value makes the bond style differ from it whatever scheme is
    // current.
    Bond(0).caption.Edit().fOnAtom = !info->captionstyle.fOnAtom;
    int calls = 0;
    // Installed only after the first call, and the flag is cleared too, so the checks below see
    // the effects of the second call alone.
    UpdateMolCaption = [&](void*) { ++calls; };
    AtomsBruttoChangeEvent = [&](void*) { ++calls; };
    CifMustBeRebuilt = false;

    AtomsChanged_NoLog(false);

    EXPECT_EQ(Atom(1).Name, "kept");
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(CifMustBeRebuilt);
    // Only the style goes back to the scheme's; the caption text stays.
    EXPECT_EQ(Atom(1).caption.ftext, "label");
    EXPECT_TRUE(Atom(1).caption.StyleEqual(info->captionstyle));
    EXPECT_TRUE(Bond(0).caption->StyleEqual(info->captionstyle));
    EXPECT_EQ(MolLog.FCoordsCount, 0);
}

TEST_F(Protocol, ClearCaptionsKeepsBondCaptions) {
    BuildWater();
    Atom(0).caption.ftext = "O";
    Bond(1).caption.Edit().ftext = "0.96";
    ClearCaptions();
    EXPECT_TRUE(Atom(0).caption.IsNil());
    EXPECT_EQ(Bond(1).caption->ftext, "0.96");
}

TEST_F(Protocol, NoAutoLabelsFormTakesAnUnnamedSnapshot) {
    BuildWater();
    AtomsChanged_NoAutoLabels(true);
    EXPECT_EQ(Atom(2).Name, "H2");
    ASSERT_EQ(MolLog.FCoordsCount, 1);
    EXPECT_EQ(MolLog.ModificationName(0), "???");
    EXPECT_FALSE(CifMustBeRebuilt);
}

TEST_F(Protocol, BondStyleNamesAndTheFormulaCounts) {
    EXPECT_EQ(BondStyleName(0), "Not visible");
    EXPECT_EQ(BondStyleName(2), "Color by elements");
    EXPECT_EQ(BondStyleName(3), "Fragmented");
    // A style number without a name gives an empty string.
    EXPECT_EQ(BondStyleName(7), "");
    BuildWater();
    // The array is indexed by atomic number and has AtomTypesCount entries whatever the molecule:
    // counts[1] holds the two hydrogens, counts[8] the oxygen.
    const TIntArray counts = GetCurBruttoAsAtomsArr();
    ASSERT_EQ(counts.Count(), AtomTypesCount);
    EXPECT_EQ(counts[1], 2);
    EXPECT_EQ(counts[8], 1);
    EXPECT_EQ(GetCurBrutto().GetAsStr(), "H2O");
}

}  // namespace
}  // namespace qm::test
