#pragma once
// The coordinate texts of the Coordinates view: the current molecule in one of ten
// formats (captions in CoordFormatNames), and edited or pasted text back into the
// molecule. Headless; the view itself is app/ui/CoordView.h.
//
// Formats (atoms: "visible" are those AtomIsVisible_OrNotDrawn passes, "unique" the
// symmetry-unique atoms of the point group last applied when the molecule still has it,
// else all atoms; numbers placed by their decimal point or their end at 1-based columns,
// a number too wide for its field following the text before it after one blank):
//  0 "Standard": SimpleMoleculeToStrings (visible atoms, bohr on request, optional
//    sequence numbers and bond data).
//  1 "Same with 12-digit coordinates": visible atoms; symbol, x, y, z "%.12f" ending at
//    columns 20, 40, 60.
//  2 "Gamess-US input": " $DATA", a blank and the formula, the GAMESS group line and an
//    empty line (or "C1" without a group), per atom the GAMESS element name, the atomic
//    number "%.1f" (point at 18) and x, y, z "%.9f" (points at 27, 47, 67), " $END".
//  3 "Gamess-US input (unique atoms)": the same over the unique atoms.
//  4 "XMOL format (symbol X Y Z)": the atom count, "symmetry " and the group name in
//    lower case ("c1" without one), then per atom the symbol and x, y, z "%.12f" ending
//    at 23, 43, 63.
//  5 "XMOL format (unique atoms)": the same over the unique atoms.
//  6 "Turbomole format": TMolData::SaveToTurbomoleStrings of a copy of the molecule.
//  7 "Molpro format": "geomtyp=xyz        ! use cartesian coordinates xmol style",
//    "geometry={", the atom count and "              ! Number of atoms", the formula,
//    per atom two blanks, the symbol and x, y, z "%.12f" (points at 14, 34, 54), "}".
//  8 "Dalton format": "Atomtypes=" and the number of elements present, then from atomic
//    number 105 down to 0 per element present "Charge=" "%.1f" " Atoms=" count and its
//    atoms in order: symbol and x, y, z "%.9f" (points at 11, 28, 45).
//  9 "Orca format": "* xyz 0 1", the atom lines of format 4, "*".
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/optionsdata.h"

namespace qm {

struct TCoordTextOptions {
    bool bohr = false;          // "Bohrs" chosen (format 0)
    bool showseq = false;       // "Show sequence" (format 0)
    bool showbonddata = false;  // "Show bonding data" (format 0)
};

// The text of the current molecule in a format (0..9; other numbers give no lines).
std::vector<std::string> CoordTextLines(TCoordFormat format, const TCoordTextOptions& options);
// Formats 0 and 1 can be turned back into the molecule.
constexpr bool CoordFormatConvertible(TCoordFormat format) noexcept { return format < 2; }

// Texts of the status line and the undo step.
inline constexpr const char* TextToCoordModificationName = "Text to coord";
inline constexpr const char* CoordTextNotConvertibleStatus =
    "The coordinates can be converted into structure only in the first coords format.";
inline constexpr const char* CoordTextConvertedStatus = "Text converted to molecular coordinates";
inline constexpr const char* CoordTextProblemsStatus = "Had problems converting text to coordinates";

// Largest coordinate difference that counts as no change.
inline constexpr double CoordTextEqualCrit = 6e-7;

struct TCoordTextToMolResult {
    bool changed = false;  // the molecule changed (an undo step "Text to coord" was taken)
    std::string status;    // for the status line (empty: nothing to say)
};

// Reads the text (free coordinate text, bohr on request, bonds and labels allowed) into
// the current molecule: atoms that differ by more than 6e-7 (or in count or type) replace
// the molecule; read labels become the atoms' caption texts, read bonds replace the
// bonds (either counts as a change). On a change the bonds are perceived when none were
// read and the change is recorded for undo as "Text to coord". The caller refits the
// camera, rebuilds the scene and redraws when `changed`.
TCoordTextToMolResult CoordTextToMolecule(std::span<const std::string> lines, bool bohr);

}  // namespace qm
