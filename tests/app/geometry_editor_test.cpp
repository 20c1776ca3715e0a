// The texts of the selection display and the geometry editor bar, "Set", Undo and Redo,
// without the window.
#include "app/GeometryEditor.h"
#include "current/CurVari.h"
#include "current/Selection.h"
#include "current/current_fixture.h"
#include "foundation/simplefuncs_text.h"
#include "platform/recording_ui_services.h"

namespace qm::test {
namespace {

// The tests share the global current molecule, the selection and the undo log MolLog with the code
// they call. A test builds the molecule, selects atoms, passes texts as the bar would and then
// looks at the globals.
class GeometryEditor : public CurrentMoleculeTest {
protected:
    // Ethane: carbons 0 and 1, hydrogens 2-4 on carbon 0 and 5-7 on carbon 1.
    static void BuildEthane() {
        // The second list holds the bonds as pairs of atom indexes from 0.
        Build({{6, {0, 0, 0}},
               {6, {1.54, 0, 0}},
               {1, {-0.36, 1.03, 0}},
               {1, {-0.36, -0.51, 0.89}},
               {1, {-0.36, -0.51, -0.89}},
               {1, {1.90, -1.03, 0}},
               {1, {1.90, 0.51, 0.89}},
               {1, {1.90, 0.51, -0.89}}},
              {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 5}, {1, 6}, {1, 7}});
        // Stores the first snapshot. The later checks count from it: FCoordsCount is 1 after
        // building and 2 after one undoable change.
        AtomsChanged(true, "Open file");
    }
    static void Select(std::initializer_list<std::int32_t> list) {
        // The old selection is dropped first, and the atoms are added in the given order, because
        // that order defines the parameter: {2, 0, 1} is the angle at atom 0.
        selected.DeselectAll();
        for (const std::int32_t a : list) AddSelected(a, true, true);
    }
    static const std::array<std::string, 3> NoCoords;
};

const std::array<std::string, 3> GeometryEditor::NoCoords{};

TEST_F(GeometryEditor, StatusTextsOfTheSelection) {
    // Without a molecule the text is empty; with one and no selection it says so, as the first
    // case below shows.
    EXPECT_EQ(SelectionStatusText(), "");
    BuildEthane();
    // The two oxygens get indexes 8 and 9, shown as O9 and O10.
    AddAtom(5, 5, 5, 8);
    AddAtom(6, 5, 5, 8);
    struct Case {
        std::vector<std::int32_t> atoms;
        const char* text;
    };
    // Labels are the element and the number from 1, in order of selection, not of index. Up to
    // eight are listed; with ten selected, eight are shown and the dots stand for the rest.
    const Case cases[] = {
        {{}, "Nothing selected."},
        {{6}, "1 atom selected: H7"},
        {{2, 0, 6}, "3 atoms selected: H3, C1, H7"},
        {{0, 1, 2, 3, 4, 5, 6, 7}, "8 atoms selected: C1, C2, H3, H4, H5, H6, H7, H8"},
        {{9, 8, 0, 1, 2, 3, 4, 5, 6, 7}, "10 atoms selected: O10, O9, C1, C2, H3, H4, H5, H6..."},
    };
    for (const Case& c : cases) {
        selected.DeselectAll();
        for (const std::int32_t a : c.atoms) AddSelected(a, true, true);
        EXPECT_EQ(SelectionStatusText(), c.text);
    }
}

TEST_F(GeometryEditor, TheBarShowsTheParameterOrOneAtom) {
    BuildEthane();
    TGeometryBarState s = GeometryBarState();
    EXPECT_FALSE(s.hasparam || s.onecoords || s.setenabled || s.showenabled);
    Select({2, 0, 1});
    s = GeometryBarState();
    EXPECT_TRUE(s.hasparam && s.setenabled && s.showenabled);
    EXPECT_EQ(s.label, "A(3-1-2):");
    // The angle comes in radians; 57.29577951308232 is 180 / pi. Angles are shown with 3 decimals,
    // distances with 5.
    EXPECT_EQ(s.value, FormatFixed(AtomsAngle(2, 0, 1) * 57.29577951308232, 3));
    Select({0, 1});
    s = GeometryBarState();
    EXPECT_EQ(s.label, "R(1-2):");
    EXPECT_EQ(s.value, "1.54000");
    Select({5});
    s = GeometryBarState();
    // A single atom defines no parameter, so the bar offers its coordinates instead, and Set stays
    // enabled.
    EXPECT_FALSE(s.hasparam || s.showenabled);
    EXPECT_TRUE(s.onecoords && s.setenabled);
    EXPECT_EQ(s.label, "Coord:");
    EXPECT_EQ(s.coords, (std::array<std::string, 3>{"1.900", "-1.030", "0.000"}));
}

TEST_F(GeometryEditor, SetAParameterIsOneUndoStepAndUndoAndRedoComeBack) {
    BuildEthane();
    Select({0, 1});
    TGeometrySetOutcome out = SetGeometryFromTexts("1.7", NoCoords, true);
    EXPECT_EQ(out.result, TGeometrySetResult::Parameter);
    EXPECT_NEAR(AtomsRange(0, 1), 1.7, 1e-12);
    // The snapshot from building and the one from this change.
    EXPECT_EQ(MolLog.FCoordsCount, 2);
    EXPECT_EQ(MolLog.ModificationName(1), "Set parameter R(1-2)");
    EXPECT_EQ(CurVariValueText(), "1.70000");

    // An angle in degrees, one side only: the side of the first atom stays.
    Select({2, 0, 1});
    // Kept as a copy before the change, to compare the position afterwards.
    const TVect h = AtomCoord(2);
    out = SetGeometryFromTexts("100", NoCoords, false);
    EXPECT_EQ(out.result, TGeometrySetResult::Parameter);
    EXPECT_NEAR(AtomsAngle(2, 0, 1) * 57.29577951308232, 100, 1e-9);
    // Exactly zero, not nearly: the first atom must not be moved at all, not even there and back
    // with rounding.
    EXPECT_EQ(CoordsDist(AtomCoord(2), h), 0.0);

    // The last change goes first, so the distance stays 1.7 until the second undo. An undo also
    // clears the selection and the current parameter, since both referred to the molecule as it
    // was.
    EXPECT_EQ(UndoMoleculeChange(), "Modification undone: Set parameter A(3-1-2)");
    EXPECT_EQ(selected.selnum, 0);
    EXPECT_FALSE(hascurvari);
    EXPECT_NEAR(AtomsRange(0, 1), 1.7, 1e-12);
    EXPECT_EQ(UndoMoleculeChange(), "Modification undone: Set parameter R(1-2)");
    EXPECT_NEAR(AtomsRange(0, 1), 1.54, 1e-12);
    // Three snapshots give two undo steps; the first snapshot is the start and cannot be undone,
    // which is told by nullopt and not by a text.
    EXPECT_EQ(UndoMoleculeChange(), std::nullopt);
    EXPECT_EQ(RedoMoleculeChange(), "Modification redone: Set parameter R(1-2)");
    EXPECT_NEAR(AtomsRange(0, 1), 1.7, 1e-12);
    EXPECT_EQ(RedoMoleculeChange(), "Modification redone: Set parameter A(3-1-2)");
    EXPECT_EQ(RedoMoleculeChange(), std::nullopt);
}

TEST_F(GeometryEditor, OneAtomTakesItsCoordinatesWithoutAnUndoStep) {
    BuildEthane();
    Select({5});
    // Exponents and spaces around a number are accepted.
    const TGeometrySetOutcome out = SetGeometryFromTexts("", {"2.5", "-1e0", " 0.25 "}, true);
    EXPECT_EQ(out.result, TGeometrySetResult::Coordinates);
    EXPECT_EQ(CoordsDist(AtomCoord(5), {2.5, -1, 0.25}), 0.0);
    // Still the single snapshot from building: unlike a parameter, coordinates set this way leave
    // no step to undo.
    EXPECT_EQ(MolLog.FCoordsCount, 1);
}

TEST_F(GeometryEditor, TextsThatAreNoNumbersChangeNothing) {
    BuildEthane();
    struct Case {
        std::vector<std::int32_t> atoms;
        std::string value;
        std::array<std::string, 3> coords;
        TGeometrySetResult result;
        const char* message;
    };
    // Refused comes with a message quoting the text; Nothing comes without one, for a blank value
    // or a selection that defines no parameter, such as five atoms. The word nan is refused
    // although common parsers accept it, and a decimal comma is refused too.
    const Case cases[] = {
        {{0, 1}, "1,7", {}, TGeometrySetResult::Refused, "'1,7' is not a valid floating point value"},
        {{0, 1}, "abc", {}, TGeometrySetResult::Refused, "'abc' is not a valid floating point value"},
        {{0, 1}, "nan", {}, TGeometrySetResult::Refused, "'nan' is not a valid floating point value"},
        {{0, 1}, "  ", {}, TGeometrySetResult::Nothing, ""},
        {{5}, "", {"1", "x", "3"}, TGeometrySetResult::Refused, "'x' is not a valid floating point value"},
        {{0, 1, 2, 3, 4}, "1.0", {}, TGeometrySetResult::Nothing, ""},
        {{}, "1.0", {}, TGeometrySetResult::Nothing, ""},
    };
    // One molecule serves all the cases, which works because none may change it; the checks at the
    // end of each pass prove that.
    for (const Case& c : cases) {
        selected.DeselectAll();
        for (const std::int32_t a : c.atoms) AddSelected(a, true, true);
        const TGeometrySetOutcome out = SetGeometryFromTexts(c.value, c.coords, true);
        EXPECT_EQ(out.result, c.result) << c.value;
        EXPECT_EQ(out.message, c.message);
        EXPECT_NEAR(AtomsRange(0, 1), 1.54, 1e-12);
        // For the case with x as the second coordinate this shows that the valid 1 before it was
        // not applied either: the three are set together or not at all.
        EXPECT_EQ(CoordsDist(AtomCoord(5), {1.90, -1.03, 0}), 0.0);
        EXPECT_EQ(MolLog.FCoordsCount, 1);
    }
}

}  // namespace
}  // namespace qm::test
