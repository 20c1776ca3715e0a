// Shown geometric parameters: adding and removing, what each kind lends to the scene,
// captions, deleting, the two lists, dihedral planes and values.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "current/CurShownVectors.h"
#include "current/ShownVaries.h"
#include "current/VariValues.h"
#include "current_fixture.h"
#include "foundation/simplefuncs_text.h"
#include "render/objects3dclasses_u_arc.h"
#include "render/objects3dclasses_u_puting.h"

namespace qm::test {
namespace {

// Checks the geometric parameters shown on the molecule, held in two lists, ShownVaries and
// InstantVaries. GenerateScene turns their entries into figures that stay owned by the entries,
// while the scene gets raw pointers to them in PutingPointers. A figure carries the number of its
// entry and a flag for its list, which leads back from the figure to the parameter. So a scene is
// generated before figures are looked at, and again after a change to the atoms or the lists.
class ShownVariesTest : public CurrentMoleculeTest {
protected:
    void SetUp() override {
        CurrentMoleculeTest::SetUp();
        // Butane-like chain 0-1-2-3 in a zigzag, atom 4 apart (not bonded).
        Build({{6, {0.0, 0.0, 0.0}},
               {6, {1.5, 0.0, 0.0}},
               {6, {2.0, 1.4, 0.0}},
               {6, {3.5, 1.4, 0.5}},
               {8, {0.0, 3.0, 0.0}}},
              {{0, 1}, {1, 2}, {2, 3}});
        ClearShownVaries();
        OptionsDrawPlanesForDihedrals = false;
    }
    // The lists, the planes and the option are global, so they are reset here; a plane left behind
    // would change the counts of a later test.
    void TearDown() override {
        ClearShownVaries();
        ShownVectors.Clear();
        OptionsDrawPlanesForDihedrals = false;
        CurrentMoleculeTest::TearDown();
    }
    // The objects lent to the scene by the last generation.
    static std::vector<TPutingFigure*> Lent() {
        // Only the first numberofputingpointers slots belong to the last generation; whatever lies
        // behind them is not counted.
        return {PutingPointers.begin(), PutingPointers.begin() + numberofputingpointers};
    }
    template <class T>
    static int CountLent() {
        int n = 0;
        // The dynamic_cast also counts figures of derived types, such as a moving line as a line.
        for (TPutingFigure* f : Lent()) n += dynamic_cast<T*>(f) != nullptr ? 1 : 0;
        return n;
    }
};

TEST_F(ShownVariesTest, AParameterIsShownOnceWhateverTheAtomOrder) {
    EXPECT_TRUE(ShownVaries.AddVari(RangeVari(1, 0)));
    EXPECT_FALSE(ShownVaries.AddVari(RangeVari(0, 1)));
    EXPECT_EQ(ShownVaries.Count(), 1);
    EXPECT_FALSE(ShownVaries.AddVari(TVariInfo{vtUnknown, 0, 1, 2, 3}));
    // This call toggles: the distance is already listed, in whichever atom order, and is removed,
    // while the angle below is absent and is added.
    ShownVaries.AddRemoveVari(RangeVari(0, 1));
    EXPECT_EQ(ShownVaries.Count(), 0);
    ShownVaries.AddRemoveVari(AngleVari(0, 1, 2));
    EXPECT_EQ(ShownVaries.VariNum(AngleVari(2, 1, 0)), 0);
    // The outer atoms may change places, but another middle atom makes another angle.
    EXPECT_EQ(ShownVaries.VariNum(AngleVari(1, 0, 2)), -1);
}

TEST_F(ShownVariesTest, WhatEachKindLends) {
    const struct {
        TVariInfo vari;
        int lines, labels, arcs;
    } cases[] = {
        {RangeVari(0, 1), 0, 1, 0},           // bonded: the value only
        {RangeVari(0, 4), 1, 1, 0},           // not bonded: the line too
        {AngleVari(0, 1, 2), 0, 1, 1},        // both arms bonded
        {AngleVari(4, 0, 1), 1, 1, 1},        // one arm not bonded
        {Angle2Vari(0, 1, 2, 3), 2, 1, 1},    // the two arms; the central bond is bonded
    };
    for (const auto& c : cases) {
        ClearShownVaries();
        ShownVaries.AddVari(c.vari);
        GenerateScene();
        EXPECT_EQ(CountLent<TPutingLine>(), c.lines) << VariName(c.vari);
        EXPECT_EQ(CountLent<TPutingLabel>(), c.labels) << VariName(c.vari);
        EXPECT_EQ(CountLent<tputingarc>(), c.arcs) << VariName(c.vari);
        for (TPutingFigure* f : Lent()) {
            // The list was cleared for this case, so its single entry has number 0, and the flag
            // stays false for figures of ShownVaries.
            EXPECT_EQ(f->VariNum, 0);
            EXPECT_FALSE(f->InstVari);
        }
    }
    // With BondsAlwaysVisible the bonded distance draws its line too; without a value
    // only lines and arcs are left.
    ClearShownVaries();
    ShownVaries.AddVariToDemonstrate(RangeVari(0, 1));
    ShownVaries.AddVariToDemonstrate(AngleVari(0, 1, 2));
    GenerateScene();
    // One line for the distance and two for the arms of the angle, though all these atoms are
    // bonded.
    EXPECT_EQ(CountLent<TPutingLine>(), 3);
    EXPECT_EQ(CountLent<TPutingLabel>(), 0);
    EXPECT_EQ(CountLent<tputingarc>(), 1);
}

TEST_F(ShownVariesTest, ValuesAndCaptions) {
    ShownVaries.AddVari(RangeVari(0, 1));
    ShownVaries.AddVari(AngleVari(0, 1, 2));
    ShownVaries.AddVari(Angle2Vari(0, 1, 2, 3));
    GenerateScene();
    // The label sits in slot 3 for an angle and in slot 1 for a distance or a dihedral. The cast
    // is unchecked, so the slot must be right and GenerateScene must already have made the
    // figures.
    const auto text = [](int entry) {
        const TShownVariEntry& e = ShownVaries.Entry(entry);
        const std::size_t slot = e.variinfo.vari.typ == vtAngle ? 3 : 1;
        return static_cast<const TPutingLabel*>(e.variinfo.fObjects[slot].get())->fText;
    };
    EXPECT_EQ(text(0), GetVariValueAsText(RangeVari(0, 1)));
    EXPECT_EQ(text(0), FormatFixed(1.5, info->StructParamsStyle.DigNumLen));
    // AtomsAngle returns radians, while the shown text is in degrees.
    const double angle = AtomsAngle(0, 1, 2) * 180.0 / std::numbers::pi;
    EXPECT_EQ(text(1), FormatFixed(angle, info->StructParamsStyle.DigNumAng));
    // An explicit number of digits takes the place of the style's.
    EXPECT_EQ(GetVariValueAsText(AngleVari(0, 1, 2), 3), FormatFixed(angle, 3));
    EXPECT_EQ(GetVariValueAsText(Angle2Vari(0, 1, 2, 3), 1),
              FormatFixed(AtomsAngle2(0, 1, 2, 3) * 180.0 / std::numbers::pi, 1));
    // A caption replaces the value for every kind.
    ClearShownVaries();
    ShownVaries.AddVariWithText(RangeVari(0, 1), "r");
    ShownVaries.AddVariWithText(AngleVari(0, 1, 2), "alpha");
    ShownVaries.AddVariWithText(Angle2Vari(0, 1, 2, 3), "tau");
    GenerateScene();
    EXPECT_EQ(text(0), "r");
    EXPECT_EQ(text(1), "alpha");
    EXPECT_EQ(text(2), "tau");
}

TEST_F(ShownVariesTest, FiguresAreMadeOnceAndFollowTheAtoms) {
    ShownVaries.AddVari(RangeVari(0, 4));
    GenerateScene();
    const TPutingFigure* line = ShownVaries.Entry(0).variinfo.fObjects[0].get();
    const auto count = numberofputingpointers;
    Atom(4).pos = {0.0, 4.0, 0.0};
    GenerateScene();
    // The pointer is the same: a second generation updates the figure in place instead of making a
    // new one, so pointers held elsewhere stay valid.
    EXPECT_EQ(ShownVaries.Entry(0).variinfo.fObjects[0].get(), line);
    EXPECT_EQ(numberofputingpointers, count);
    EXPECT_EQ(static_cast<const TPutingMovingLine*>(line)->fVectPos2, (TVect{0.0, 4.0, 0.0}));
}

TEST_F(ShownVariesTest, DeletingTheMiddleEntryRenumbersTheLast) {
    ShownVaries.AddVari(RangeVari(0, 4));
    ShownVaries.AddVari(RangeVari(1, 4));
    ShownVaries.AddVari(RangeVari(2, 4));
    GenerateScene();
    TPutingFigure* third = ShownVaries.Entry(2).variinfo.fObjects[0].get();
    EXPECT_EQ(ShownVaries.FindVariFromFigure(*third), 2);
    ShownVaries.Delete(1);
    ASSERT_EQ(ShownVaries.Count(), 2);
    EXPECT_TRUE(VariesEqual(ShownVaries.Entry(0).variinfo.vari, RangeVari(0, 4)));
    EXPECT_TRUE(VariesEqual(ShownVaries.Entry(1).variinfo.vari, RangeVari(2, 4)));
    // Deleting entry 1 of three moves the last entry into its place. Its figure survives with it,
    // and after this generation the figure leads to entry 1 instead of 2.
    GenerateScene();
    EXPECT_EQ(ShownVaries.FindVariFromFigure(*third), 1);
    // The other list does not claim it.
    EXPECT_EQ(InstantVaries.FindVariFromFigure(*third), -1);
    InstantVaries.AddVari(RangeVari(3, 4));
    GenerateScene();
    TPutingFigure* instant = InstantVaries.Entry(0).variinfo.fObjects[0].get();
    EXPECT_TRUE(instant->InstVari);
    EXPECT_EQ(InstantVaries.FindVariFromFigure(*instant), 0);
    // Both lists have an entry 0, so the number alone could not tell whose figure this is; a list
    // must refuse a figure of the other one.
    EXPECT_EQ(ShownVaries.FindVariFromFigure(*instant), -1);
}

TEST_F(ShownVariesTest, EveryGenerationLeavesTwoPlanesPerDihedral) {
    OptionsDrawPlanesForDihedrals = true;
    ShownVectors.AddPlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, 0, false);  // the user's
    ShownVaries.AddVari(Angle2Vari(0, 1, 2, 3));
    EXPECT_TRUE(ShownVaries.HavePlanesToDraw());
    for (int generation = 0; generation < 2; ++generation) {
        GenerateScene();
        int vary = 0;
        for (std::int32_t i = 0; i < ShownVectors.PlanesCount(); ++i) vary += ShownVectors.Plane(i).IsVary ? 1 : 0;
        EXPECT_EQ(vary, 2);
        // Two planes made for the dihedral plus the user's one. If the planes of the first pass
        // were kept, the second would end with five.
        EXPECT_EQ(ShownVectors.PlanesCount(), 3);
    }
    OptionsDrawPlanesForDihedrals = false;
    EXPECT_FALSE(ShownVaries.HavePlanesToDraw());
}

TEST_F(ShownVariesTest, TheListsGrowBeyondTheirOldRoom) {
    std::vector<TValuedVari> many(10050);
    ShownVaries.AddVaries(many, 10050);
    EXPECT_EQ(ShownVaries.Count(), 10050);
    ShownVaries.Clear();
    EXPECT_EQ(ShownVaries.Count(), 0);
}

TEST_F(ShownVariesTest, AssignCopiesParametersAndCaptions) {
    ShownVaries.AddVariWithText(RangeVari(0, 4), "d");
    ShownVaries.AddVari(AngleVari(0, 1, 2));
    InstantVaries.AddVari(RangeVari(1, 2));
    ShownVaries.AssignTo(InstantVaries);
    // The entry already in InstantVaries is replaced; appending would give three.
    ASSERT_EQ(InstantVaries.Count(), 2);
    EXPECT_EQ(InstantVaries.Entry(0).variinfo.FCaption, "d");
    EXPECT_FALSE(InstantVaries.Entry(0).variinfo.fHasObjects);
    EXPECT_TRUE(VariesEqual(InstantVaries.Entry(1).variinfo.vari, AngleVari(0, 1, 2)));
}

TEST_F(ShownVariesTest, ClearingTheMoleculeClearsBothLists) {
    ShownVaries.AddVari(RangeVari(0, 1));
    InstantVaries.AddVari(RangeVari(0, 1));
    GenerateScene();
    // This points at a figure owned by a list entry. Clearing the molecule destroys the entry, so
    // the pointer has to be reset with it or it would dangle.
    SelectedObject = ShownVaries.Entry(0).variinfo.fObjects[1].get();
    ClearMolecule();
    EXPECT_EQ(ShownVaries.Count(), 0);
    EXPECT_EQ(InstantVaries.Count(), 0);
    EXPECT_EQ(SelectedObject, nullptr);
    GenerateScene();
    EXPECT_EQ(numberofputingpointers, 0);
}

}  // namespace
}  // namespace qm::test
