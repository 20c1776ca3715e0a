// Automatic atom labels: merged hydrogens, suppressed texts and abbreviated groups.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "current/AutoLabels.h"
#include "current_fixture.h"
#include "foundation/qm_exception.h"
#include "platform/recording_ui_services.h"

namespace qm::test {
namespace {

// The labelling rules are read from the global scheme in `info`, so the fixture saves the settings
// it touches, starts each test from a plain scheme and puts the saved values back afterwards. A
// test sets its rules, calls UpdateLabelsOnAtoms_Visibility() and reads the captions and hide
// flags.
class AutoLabelsTest : public CurrentMoleculeTest {
protected:
    void SetUp() override {
        CurrentMoleculeTest::SetUp();
        // TearDown() reads these switches back by position, so a switch added here needs the
        // matching index there.
        saved = {info->AutoLabelsOnAtoms, info->AddHydrogensToLabels, info->AddHydrogensToCarbonsOnly,
                 info->HideCertainCaptionsOnAtoms, info->HideCertainFragments};
        savedtypes = info->AddAtomToLabelsTypes;
        savedhide = info->CertainCaptionsOnAtomsToHide;
        savedfrags = info->CertainFrasgmentsToHide;
        // Labels are on and every rule that changes them is off, so a test sees the effect of just
        // the rules it turns on.
        info->AutoLabelsOnAtoms = true;
        info->AddHydrogensToLabels = false;
        info->AddHydrogensToCarbonsOnly = false;
        info->HideCertainCaptionsOnAtoms = false;
        info->HideCertainFragments = false;
        info->AddAtomToLabelsTypes = TIntArray{};
        info->CertainCaptionsOnAtomsToHide.clear();
        info->CertainFrasgmentsToHide.clear();
    }
    void TearDown() override {
        CurrentMoleculeTest::TearDown();
        info->AutoLabelsOnAtoms = saved[0];
        info->AddHydrogensToLabels = saved[1];
        info->AddHydrogensToCarbonsOnly = saved[2];
        info->HideCertainCaptionsOnAtoms = saved[3];
        info->HideCertainFragments = saved[4];
        info->AddAtomToLabelsTypes = savedtypes;
        info->CertainCaptionsOnAtomsToHide = savedhide;
        info->CertainFrasgmentsToHide = savedfrags;
    }

    // Merging needs the switch and the list of elements to fold into a neighbour's label; 1 is
    // hydrogen's atomic number.
    static void MergeHydrogens() {
        info->AddHydrogensToLabels = true;
        TIntArray types;
        types.Add(1);
        info->AddAtomToLabelsTypes = types;
    }
    // C0 O1, three hydrogens on carbon (2-4), one on oxygen (5).
    static void BuildMethanol() {
        Build({{6, {0, 0, 0}}, {8, {1.43, 0, 0}}, {1, {-0.4, 1, 0}}, {1, {-0.4, -0.5, 0.9}}, {1, {-0.4, -0.5, -0.9}},
               {1, {1.7, 0.9, 0}}},
              {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 5}});
    }
    // Two carbons, three hydrogens on each.
    static void BuildEthane() {
        Build({{6, {0, 0, 0}}, {6, {1.54, 0, 0}}, {1, {-0.4, 1, 0}}, {1, {-0.4, -0.5, 0.9}}, {1, {-0.4, -0.5, -0.9}},
               {1, {1.9, 1, 0}}, {1, {1.9, -0.5, 0.9}}, {1, {1.9, -0.5, -0.9}}},
              {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 5}, {1, 6}, {1, 7}});
    }
    static std::vector<std::string> Texts() {
        std::vector<std::string> t;
        for (int i = 0; i < AtomsCount; ++i) t.push_back(Atom(i).caption.ftext);
        return t;
    }
    static std::vector<bool> Hidden() {
        std::vector<bool> h;
        for (int i = 0; i < AtomsCount; ++i) h.push_back(Atom(i).FSpecHide);
        return h;
    }

    std::vector<bool> saved;
    TIntArray savedtypes;
    QStringList savedhide;
    QStringList savedfrags;
};

TEST_F(AutoLabelsTest, MethanolMergesHydrogens) {
    BuildMethanol();
    MergeHydrogens();
    UpdateLabelsOnAtoms_Visibility();
    // Carbon has three bonded hydrogens and becomes "CH3", oxygen has one and becomes "OH". The
    // merged hydrogens lose their text and are also hidden as atoms.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"CH3", "OH", "", "", "", ""}));
    EXPECT_EQ(Hidden(), (std::vector<bool>{false, false, true, true, true, true}));
}

TEST_F(AutoLabelsTest, CarbonsOnlyLeavesTheHydroxylHydrogen) {
    BuildMethanol();
    MergeHydrogens();
    info->AddHydrogensToCarbonsOnly = true;
    UpdateLabelsOnAtoms_Visibility();
    // Atom 5 is bonded to oxygen, so it keeps its "H" and stays visible, and the oxygen label
    // gains nothing.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"CH3", "O", "", "", "", "H"}));
    EXPECT_EQ(Hidden(), (std::vector<bool>{false, false, true, true, true, false}));
}

TEST_F(AutoLabelsTest, HydrogenMoleculeAndHydrogenBondsNeverMerge) {
    // Neither atom of H2 may swallow the other, or the molecule would vanish. The hydrogen bond
    // from atom 1 to oxygen must not count as a bond either, otherwise the oxygen would read "OH".
    Build({{1, {0, 0, 0}}, {1, {0.74, 0, 0}}, {8, {3, 0, 0}}}, {{0, 1}});
    AddBond(1, 2, btHBond);
    MergeHydrogens();
    UpdateLabelsOnAtoms_Visibility();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"H", "H", "O"}));
}

TEST_F(AutoLabelsTest, FragmentsAbbreviatedAndTextsSuppressed) {
    BuildEthane();
    info->HideCertainFragments = true;
    info->CertainFrasgmentsToHide = {"CH3[Me]"};
    UpdateLabelsOnAtoms_Visibility();
    // The part before the brackets is the formula to find and the part inside is the label. Both
    // carbons of ethane match, so each gets "Me" and all six hydrogens are hidden.
    EXPECT_EQ(Texts()[0], "Me");
    EXPECT_EQ(Texts()[1], "Me");
    EXPECT_EQ(Hidden(), (std::vector<bool>{false, false, true, true, true, true, true, true}));

    // A formula without brackets labels with itself; hidden texts are emptied.
    ClearMolecule();
    BuildMethanol();
    info->CertainFrasgmentsToHide = {"OH"};
    info->HideCertainCaptionsOnAtoms = true;
    info->CertainCaptionsOnAtomsToHide = {"H"};
    UpdateLabelsOnAtoms_Visibility();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"C", "OH", "", "", "", ""}));
    // The two rules hide differently. Hydrogen 5 belongs to the abbreviated group and is hidden as
    // an atom, while 2 to 4 lose their text alone and are still drawn.
    EXPECT_EQ(Hidden(), (std::vector<bool>{false, false, false, false, false, true}));
}

TEST_F(AutoLabelsTest, OffEmptiesEveryCaption) {
    BuildMethanol();
    Atom(0).caption.ftext = "typed";
    info->AutoLabelsOnAtoms = false;
    UpdateLabelsOnAtoms_Visibility();
    // Six empty strings are expected: switching labels off also clears the caption typed by hand.
    EXPECT_EQ(Texts(), std::vector<std::string>(6));
}

TEST_F(AutoLabelsTest, FormulaCounts) {
    const TBruttoArrayBig tbutyl = GetBruttoArrayFromString("C(CH3)3");
    // Counts are indexed by atomic number, and a group's counts are multiplied by the number
    // behind it: 1 + 3 * 1 = 4 carbons and 3 * 3 = 9 hydrogens.
    EXPECT_EQ(tbutyl.farr[6], 4);
    EXPECT_EQ(tbutyl.farr[1], 9);
    const TBruttoArrayBig me = GetBruttoArrayFromString("CH3[Me]");
    EXPECT_EQ(me.farr[6], 1);
    EXPECT_EQ(me.farr[1], 3);
    EXPECT_EQ(GetBruttoArrayFromString("(CF3)2N").farr[9], 6);
    EXPECT_EQ(GetFragNameFromString("CH3[Me]"), "Me");
    EXPECT_EQ(GetFragNameFromString("NO2"), "NO2");
    EXPECT_THROW(GetBruttoArrayFromString("Xq2"), Exception);
    BuildEthane();
    // An empty formula and a lone hydrogen name no group, so the search returns nothing instead of
    // matching every atom.
    EXPECT_TRUE(FindSubFragmentsInMolecule("").empty());
    EXPECT_TRUE(FindSubFragmentsInMolecule("H").empty());
    const std::vector<TIntArray> groups = FindSubFragmentsInMolecule("CH3");
    ASSERT_EQ(groups.size(), 2U);
    // A group lists its central atom first, here carbon 0, followed by its three hydrogens, which
    // makes four entries.
    EXPECT_EQ(groups[0][0], 0);
    EXPECT_EQ(groups[0].Count(), 4);
}

TEST_F(AutoLabelsTest, BadSchemeFormulaReportedOnceOthersStillMade) {
    BuildEthane();
    info->HideCertainFragments = true;
    // The bad formula stands first, so "Me" can appear only if the update carries on past it.
    info->CertainFrasgmentsToHide = {"Qq3", "CH3[Me]"};
    auto recorder = std::make_unique<RecordingUiServices>();
    // The raw pointer is taken before ownership moves to `scoped`, as the unique_ptr is empty
    // after that.
    RecordingUiServices* ui = recorder.get();
    const ScopedUiServices scoped(std::move(recorder));
    UpdateLabelsOnAtoms_Visibility();
    // The second update meets the same bad formula again, and there must still be just one
    // message. Labels are updated often, and a message each time would flood the user.
    UpdateLabelsOnAtoms_Visibility();
    EXPECT_EQ(Texts()[0], "Me");
    ASSERT_EQ(ui->entries.size(), 1U);
    EXPECT_NE(ui->entries[0].text.find("Invalid atom name"), std::string::npos);
}

}  // namespace
}  // namespace qm::test
