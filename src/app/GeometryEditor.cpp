// The selection display, the geometry editor bar's texts and edits, Undo and Redo.
#include "app/GeometryEditor.h"

#include <algorithm>

#include "current/CurVari.h"
#include "current/MolQueries.h"
#include "current/Molecules.h"
#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "molecule/chemdata_u.h"

namespace qm {

namespace {

// Radians to degrees, as every text shows angles.
constexpr double DegreesPerRadian = 57.29577951308232;

// The current parameter's value in the units of the texts.
double ShownCurValue() { return curvari.typ == vtRange ? curvalue : curvalue * DegreesPerRadian; }

// The index is checked against AtomsCount as well, so an index outside the molecule gives -1 just
// like an empty or multiple selection, and callers can index atoms with every result that is not
// negative.
std::int32_t OneSelectedAtom() {
    if (selected.selnum != 1) return -1;
    const std::int32_t a = selected.AtomsFrom0(0);
    return a >= 0 && a < AtomsCount ? a : -1;
}

// "C7": the element symbol and the 1-based atom number.
std::string AtomText(std::int32_t atomnum) {
    // An index out of range never reaches atoms: -1, for example, gives "?0".
    if (atomnum < 0 || atomnum >= AtomsCount) return "?" + std::to_string(atomnum + 1);
    return AtomTypeName(atoms[static_cast<std::size_t>(atomnum)]->typ) + std::to_string(atomnum + 1);
}

std::array<std::string, 3> CoordTexts(const TVect& p) {
    return {FormatFixed(p.x, 3), FormatFixed(p.y, 3), FormatFixed(p.z, 3)};
}

}  // namespace

TGeometryBarState GeometryBarState() {
    TGeometryBarState s;
    if (hascurvari) {
        s.hasparam = true;
        s.label = VariName(VariInfo(curvari)) + ":";
        // An angle held as 1.9106 radians is shown as "109.469", while a distance is not
        // converted.
        s.value = FormatFixed(ShownCurValue(), curvari.typ == vtRange ? 5 : 3);
        s.setenabled = true;
        s.showenabled = true;
    }
    // This comes after the parameter block, so the label set here wins; showenabled keeps what
    // that block gave it.
    if (const std::int32_t a = OneSelectedAtom(); a >= 0) {
        s.onecoords = true;
        s.coords = CoordTexts(AtomCoord(a));
        s.setenabled = true;
        s.label = OneAtomCoordLabel;
    }
    return s;
}

std::string SelectionStatusText() {
    const std::int32_t n = selected.selnum;
    if (n == 0) return AtomsCount > 0 ? "Nothing selected." : "";
    if (n == 1) return "1 atom selected: " + AtomText(selected.AtomsFrom0(0));
    std::string text = std::to_string(n) + " atoms selected: " + AtomText(selected.AtomsFrom0(0));
    // The first atom is already in the text, so for n = 10 the loop adds k = 1 to 7, eight names
    // in all.
    for (std::int32_t k = 1; k < std::min(n, 8); ++k) text += ", " + AtomText(selected.AtomsFrom0(k));
    if (n > 8) text += "...";
    return text;
}

std::optional<std::string> CurVariValueText() {
    if (!hascurvari) return std::nullopt;
    WatchCurVari();
    // Tested again because the recomputation can leave no current parameter.
    if (!hascurvari) return std::nullopt;
    return FormatFixed(ShownCurValue(), 5);
}

std::optional<std::array<std::string, 3>> OneSelectedAtomCoordTexts() {
    const std::int32_t a = OneSelectedAtom();
    if (a < 0) return std::nullopt;
    return CoordTexts(AtomCoord(a));
}

TGeometrySetOutcome SetGeometryFromTexts(const std::string& value, const std::array<std::string, 3>& coords,
                                         bool symmetric) {
    TGeometrySetOutcome outcome;
    try {
        // One selected atom takes this branch whatever the value text holds, and the return keeps
        // the parameter code below from running.
        if (const std::int32_t a = OneSelectedAtom(); a >= 0) {
            // Every box is read before anything changes.
            const TVect p{StrToFloat(coords[0]), StrToFloat(coords[1]), StrToFloat(coords[2])};
            // StrToFloat throws on text that is no number, so a bad third box leaves the function
            // before this assignment.
            atoms[static_cast<std::size_t>(a)]->pos = p;
            outcome.result = TGeometrySetResult::Coordinates;
            return outcome;
        }
        if (!hascurvari || selected.selnum < 2 || selected.selnum > 4 || !StringFilled(value)) return outcome;
        double v = StrToFloat(value);
        // The parameter is held in radians: a typed 180 becomes about 3.14159, while a distance
        // passes through as typed.
        if (curvari.typ != vtRange) v /= DegreesPerRadian;
        SetCurVariValue(v, symmetric);
        AtomsChanged(false, "Set parameter " + VariName(VariInfo(curvari)));
        WatchCurVari();
        outcome.result = TGeometrySetResult::Parameter;
    } catch (const EConvertError& e) {
        // Only a failed number conversion becomes a refusal; other exceptions pass on to the
        // caller.
        outcome.result = TGeometrySetResult::Refused;
        outcome.message = e.what();
    }
    return outcome;
}

namespace {

std::optional<std::string> MoveInLog(bool forward) {
    if (forward ? !MolLog.GoToNextCoord() : !MolLog.GoToPrevCoord()) return std::nullopt;
    // An entry carries the name of the change that led to it. Going back from entry 5 to 4 undoes
    // change 5, hence FCurCoord + 1; going forward from 4 to 5 redoes change 5, which is FCurCoord
    // itself.
    const std::string text = forward ? "Modification redone: " + MolLog.ModificationName(MolLog.FCurCoord)
                                     : "Modification undone: " + MolLog.ModificationName(MolLog.FCurCoord + 1);
    // The calls above choose the log position; the molecule takes over that entry only here.
    MolLog.ApplyCurCoord();
    return text;
}

}  // namespace

std::optional<std::string> UndoMoleculeChange() { return MoveInLog(false); }

std::optional<std::string> RedoMoleculeChange() { return MoveInLog(true); }

}  // namespace qm
