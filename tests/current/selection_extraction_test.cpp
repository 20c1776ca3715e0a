// The selection's combinations, its growth, hiding, and the extraction mode.
#include "current/CurVari.h"
#include "current/Extraction.h"
#include "current/MolCopies.h"
#include "current/Selection.h"
#include "current_fixture.h"
#include "foundation/qm_exception.h"

namespace qm::test {
namespace {

// Checks how atoms of the current molecule are selected, hidden and carved out step by step into a
// smaller molecule. A test builds a short molecule, selects atoms and reads back the global lists,
// where the order of the indices matters as much as their presence. Extraction starts from the
// selection, so atoms are selected before the mode is enabled; a growth then adds a step that can
// be taken back.
class SelectionTest : public CurrentMoleculeTest {
protected:
    // A chain of n carbons along x, 1.5 apart, bonded in order.
    static void BuildChain(int n) {
        for (int i = 0; i < n; ++i) AddAtom(1.5 * i, 0, 0, 6);
        for (int i = 0; i + 1 < n; ++i) AddBond(i, i + 1, btSingle);
    }
    static std::vector<std::int32_t> Selection() {
        const TIntArray a = selected.GetAsIntArray();
        return {a.begin(), a.end()};
    }
    static std::vector<std::int32_t> Items(const TIntArray& a) { return {a.begin(), a.end()}; }
    // ExtractModeData is global, so the mode is left and the blocked types and the dummy flag are
    // reset here; otherwise the oxygen blocked by one test would stop the growth in the next.
    void TearDown() override {
        DisableExtractionMode();
        ExtractModeData.HasNonExtractedAtomTypes = false;
        ExtractModeData.NonExtractedAtomTypes.fill(false);
        ExtractModeData.ShowBlockedAtomsAsDummies = true;
        CurrentMoleculeTest::TearDown();
    }
};

TEST_F(SelectionTest, AnyAddSelectedCombinesInOrder) {
    BuildChain(10);
    struct Case {
        TRectSelMode mode;
        std::vector<std::int32_t> old;
        TIntArray with;
        std::vector<std::int32_t> expected;
    };
    // The order shows in the expected lists: rsmAddSel appends only atoms not yet present, so {5,
    // 2} with {2, 7, 1} gives {5, 2, 7, 1}, and rsmInverseSel drops the shared 3 and appends 4. An
    // atom to deselect that is not selected, such as 7 under rsmDeSel, is ignored.
    const Case cases[] = {
        {rsmMakeSel, {1, 2}, {7, 5}, {7, 5}},
        {rsmAddSel, {5, 2}, {2, 7, 1}, {5, 2, 7, 1}},
        {rsmDeSel, {5, 2, 8}, {2, 7}, {5, 8}},
        {rsmInverseSel, {1, 2, 3}, {3, 4}, {1, 2, 4}},
        {rsmKeepSel, {5, 2}, {2, 7}, {2}},
    };
    for (const Case& c : cases) {
        selected.DeselectAll();
        for (const std::int32_t a : c.old) AddSelected(a, true, false);
        selected.AnyAddSelected(c.with, c.mode);
        EXPECT_EQ(Selection(), c.expected) << static_cast<int>(c.mode);
        EXPECT_EQ(selected.lastvari, selected.selnum);
    }
    selected.DeselectAll();
    selected.AddSelectedCheckAlready({3, 3, 4});
    selected.AddSelectedCheckAlready({4, 6});
    EXPECT_EQ(Selection(), (std::vector<std::int32_t>{3, 4, 6}));
    // The position is one-based: 6 is third in {3, 4, 6}.
    EXPECT_EQ(selected.FindAtomInSelected(6), 3);
}

TEST_F(SelectionTest, ExpandingTakesTheBondedNeighboursFirst) {
    BuildChain(6);
    AddSelected(3, true, true);
    AddSelected(2, true, true);
    ExpandSelectionSimple();
    // New neighbours go before the old atoms: 3 brings 4, 2 brings 1, and the old pair 3, 2
    // follows.
    EXPECT_EQ(Selection(), (std::vector<std::int32_t>{4, 1, 3, 2}));
    EXPECT_EQ(curvari.typ, vtAngle2);  // four atoms: a dihedral
    HideSelectedAtoms();
    Atom(0).FHide = true;
    EXPECT_FALSE(AtomIsVisible(4));
    RestoreHiddenAtoms();
    for (std::int32_t i = 0; i < AtomsCount; ++i) EXPECT_TRUE(AtomIsVisible(i)) << i;
}

TEST_F(SelectionTest, ExtractionGrowsByBondsAndGoesBack) {
    BuildChain(8);
    AddSelected(3, true, true);
    EnableExtractionMode();
    EXPECT_TRUE(ExtractModeData.ExtractionMode);
    EXPECT_EQ(selected.selnum, 0);
    ASSERT_EQ(ExtractModeData.SelectionsCount, 1);
    EXPECT_EQ(Items(GetExtrAtomsAsIntArray()), (std::vector<std::int32_t>{3}));

    ExpandExtraction(false);
    EXPECT_EQ(Items(GetExtrAtomsAsIntArray()), (std::vector<std::int32_t>{3, 2, 4}));
    // Two bond shells are added as a single step: first 1 and 5, then 0 and 6.
    ExpandExtraction(false, 2);
    EXPECT_EQ(Items(GetExtrAtomsAsIntArray()), (std::vector<std::int32_t>{3, 2, 4, 1, 5, 0, 6}));
    EXPECT_EQ(ExtractModeData.SelectionsCount, 3);
    // Indexed by atom of the whole molecule. The value is the atom's place in the step, so atom 3
    // gives 0, atom 0 gives 5, and atom 7, which was not taken, gives -1.
    EXPECT_EQ(Items(GetExtrAtomsBigListAsIntArray()), (std::vector<std::int32_t>{5, 3, 1, 0, 2, 4, 6, -1}));

    // The current molecule becomes the step; its bonds follow the step's order.
    ApplyExtractedMolecule();
    ASSERT_EQ(AtomsCount, 7);
    EXPECT_EQ(BondsCount, 6);
    EXPECT_NEAR(Atom(1).pos.x, 3.0, 1e-12);
    EXPECT_NE(FindBond(0, 1), -1);

    // Two growths that add nothing: the second step is a duplicate and is dropped.
    ExpandExtraction(false, 10);
    // Growth still runs over the whole chain although the current molecule has only seven atoms;
    // just atom 7 is left to add, so ten shells end at eight atoms.
    EXPECT_EQ(GetExtrAtomsAsIntArray().Count(), 8);
    ExpandExtraction(false);
    EXPECT_EQ(ExtractModeData.SelectionsCount, 5);
    CheckLastExtractionFilled();
    EXPECT_EQ(ExtractModeData.SelectionsCount, 4);
    RestoreExtraction();
    EXPECT_EQ(GetExtrAtomsAsIntArray().Count(), 7);
    AddReverseExtraction();
    // The reverse of the seven-atom step is the one atom it lacks.
    EXPECT_EQ(Items(GetExtrAtomsAsIntArray()), (std::vector<std::int32_t>{7}));

    DisableExtractionMode();
    EXPECT_FALSE(ExtractModeData.ExtractionMode);
    EXPECT_EQ(ExtractModeData.SelectionsCount, 0);
    EXPECT_EQ(ExtractModeData.FSavedBigMol, nullptr);
}

TEST_F(SelectionTest, BlockedTypesStopTheGrowthAndShowAsDummies) {
    // C0-C1-O2-C3: oxygen is blocked.
    Build({{6, {0, 0, 0}}, {6, {1.5, 0, 0}}, {8, {3, 0, 0}}, {6, {4.5, 0, 0}}}, {{0, 1}, {1, 2}, {2, 3}});
    ExtractModeData.HasNonExtractedAtomTypes = true;
    ExtractModeData.NonExtractedAtomTypes[8] = true;
    AddSelected(0, true, true);
    EnableExtractionMode();
    ExpandExtraction(false, 5);
    // The oxygen is taken as the border but not passed, so atom 3 stays out even with five shells.
    EXPECT_EQ(Items(GetExtrAtomsAsIntArray()), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(Items(GetExtrAndNotDummyAtomsAsIntArray()), (std::vector<std::int32_t>{0, 1}));
    // Without dummies the border atom stays out.
    RestoreExtraction();
    ExtractModeData.ShowBlockedAtomsAsDummies = false;
    ExpandExtraction(false, 5);
    EXPECT_EQ(Items(GetExtrAtomsAsIntArray()), (std::vector<std::int32_t>{0, 1}));
    // Spheres take the oxygen within reach; the previous step's atoms stay real.
    ExtractModeData.ShowBlockedAtomsAsDummies = true;
    // The radius 1.6 covers one spacing of 1.5 but not two, so from {0, 1} atom 2 is reached and
    // atom 3, 3.0 away from atom 1, is not.
    ExpandExtractionBySpheres(1.6);
    EXPECT_EQ(Items(GetExtrAtomsAsIntArray()), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(Items(GetExtrAndNotDummyAtomsAsIntArray()), (std::vector<std::int32_t>{0, 1}));
}

TEST_F(SelectionTest, TooManyExtractionStepsAreRefused) {
    BuildChain(2);
    AddSelected(0, true, true);
    EnableExtractionMode();
    while (ExtractModeData.SelectionsCount < MaxExtractionSteps) GrowSelectionsCount();
    EXPECT_THROW(GrowSelectionsCount(), Exception);
    EXPECT_EQ(ExtractModeData.SelectionsCount, MaxExtractionSteps);
}

}  // namespace
}  // namespace qm::test
