#pragma once
// What the main window's selection display and its "Geometry editor" bar show, and the
// edits the bar and the Edit menu make, without the window: the status text of the
// selection, the parameter's name and value, one atom's coordinates, "Set" from the
// typed texts, and Undo and Redo. The window (app/ui/Form_geomeditor.cpp) puts these
// into its controls; qmprobe's "edit" command runs them alike.
//
// Numbers are written and read with "." as decimal point; angles are shown in degrees.
#include <array>
#include <optional>
#include <string>

namespace qm {

// What the bar shows for the selection.
struct TGeometryBarState {
    // The current parameter (2 to 4 selected atoms): its name with ":" ("A(3-1-7):")
    // and its value ("%.3f" degrees for an angle or dihedral, "%.5f" angstrom for a
    // distance).
    bool hasparam = false;
    std::string label;
    std::string value;
    // One selected atom: "Coord:" and its x, y, z ("%.3f").
    bool onecoords = false;
    std::array<std::string, 3> coords;
    // "Set" (a parameter or one atom) and "Show" (a parameter) can be pressed.
    bool setenabled = false;
    bool showenabled = false;
};

// The bar's label for one atom.
inline constexpr const char* OneAtomCoordLabel = "Coord:";

TGeometryBarState GeometryBarState();
// The selection as the status line shows it: "Nothing selected." (nothing selected in a
// molecule with atoms; empty without atoms), "1 atom selected: C3", "3 atoms selected:
// C3, N1, C7" (element symbol and 1-based atom number; the first eight, then "...").
std::string SelectionStatusText();
// The current parameter recomputed after a change of the geometry, "%.5f" (degrees or
// angstrom); none without a current parameter.
std::optional<std::string> CurVariValueText();
// The coordinates of the one selected atom ("%.3f"); none unless exactly one atom is
// selected.
std::optional<std::array<std::string, 3>> OneSelectedAtomCoordTexts();

// What "Set" did.
enum class TGeometrySetResult {
    Nothing,      // another selection, or an empty value box: nothing changed
    Coordinates,  // the one selected atom got the three coordinates (no undo step)
    Parameter,    // the parameter got the value (one undo step "Set parameter NAME")
    Refused,      // a box held no number: message says which; nothing changed
};

struct TGeometrySetOutcome {
    TGeometrySetResult result = TGeometrySetResult::Nothing;
    std::string message;
};

// "Set": one selected atom takes the coordinates typed into the three boxes; with 2 to 4
// selected atoms and a value typed, the current parameter takes it (degrees for angles),
// moving both sides with `symmetric`, else the side of its last atom, then AtomsChanged
// (no formula change) with the undo step "Set parameter " + its name and the parameter
// recomputed. The caller regenerates the scene and redraws.
TGeometrySetOutcome SetGeometryFromTexts(const std::string& value, const std::array<std::string, 3>& coords,
                                         bool symmetric);

// Undo and Redo of the current molecule: the molecule before (after) the last change
// undone (redone) in the undo log; the status text "Modification undone: " ("Modification
// redone: ") with the change's name, or none when there is nothing to undo (redo). The
// selection is empty afterwards. The caller regenerates the scene and redraws.
std::optional<std::string> UndoMoleculeChange();
std::optional<std::string> RedoMoleculeChange();

}  // namespace qm
