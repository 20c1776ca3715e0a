#pragma once
// Readers of molecule texts into arrays and into TMolData: free coordinate text (XYZ
// files, the coordinates view, GAMESS "$data" and "$efrag" groups, Turbomole "$coord"
// blocks, Quantum ESPRESSO "ATOMIC_POSITIONS"), the MSI structure text and the HIN
// structure text. None of them touches the current molecule (current/MoleculeText.h
// holds the readers into it), so the result data may use them through a hook.
//
// Free coordinate text, line by line (blank lines skipped, lines trimmed):
// - Block keywords (whole line, any case) choose the layout of the following atom lines:
//     start, "$data", "$efrag":  ... [candidate] atom x y z  (the last three words are the
//                                 coordinates; tolerant numbers; "$data" needs a word
//                                 before the atom word)
//     "$coord", "%coord":         x y z atom                 (strict numbers)
//     first word "atomic_positions": atom x y z              (strict numbers)
//     "$vec" ... "$end":          skipped.
//   Tolerant numbers accept "," or "." as decimal point, "d" exponents and an en dash as
//   minus; strict ones accept "." only. Every "," of a line becomes "." before parsing.
// - The atom word is an element symbol or a nuclear charge; "hw..." is hydrogen and
//   "ow..." oxygen (water models). When no atom word gives a type above 0, the words
//   before the atom words (the candidates) give the types instead.
// - A line that does not parse is skipped before the first atom; after it, in the
//   start, "$coord" and "atomic_positions" layouts it ends the atoms (with success, the
//   rest of the text unread), in "$data" and "$efrag" it is skipped. In the start,
//   "$coord" and "atomic_positions" layouts a damaged atom line (its atom word and word
//   count right, but a coordinate that looks like a number and does not read as a
//   finite one: "nan", "inf", "1e400", "1.2.3") ends the reading as well and is noted
//   (TMolTextData::badline), so that a file's road can refuse the file.
// - With labels allowed, a line ending in a double quote that is not its only one
//   carries a label: the text from after its first double quote to before the last
//   character; the atom is read from the text before the first double quote.
// - With bonds allowed, a line "bonds" (any case) ends the atoms; each later line with
//   two integers (1-based atoms) and an optional bond letter is a bond.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/arrays.h"
#include "molecule/MolData_u.h"
#include "molecule/chemdata_u.h"
#include "results/parserlist_u.h"

namespace qm {

// Bohr to angstrom, as the readers of this unit multiply coordinates read in bohr.
inline constexpr double MolTextBohrToAngstrom = 0.529177249;

// What stringstomolarray reads.
struct TMolTextData {
    // Atom types as read (a nuclear charge need not be a valid atom type) and positions
    // (angstrom), one per atom.
    TIntArray atoms;
    TVectsArray coords;
    // A bond section was found: bonds1[k], bonds2[k] (0-based atoms, taken from the text
    // unchecked) and bondtypes[k] (0..4). All three are empty without one.
    bool hasbonds = false;
    TIntArray bonds1;
    TIntArray bonds2;
    TIntArray bondtypes;
    // A label was read: one caption per atom (empty for atoms without a label).
    bool haslabels = false;
    std::vector<std::string> captions;
    // The first damaged atom line (1-based number of the line in the text, 0 for none)
    // and the coordinate word that did not read.
    std::int32_t badline = 0;
    std::string badword;
    // The atom count of the first non-blank line when it holds nothing but a whole
    // number (the count line of an XYZ file), else -1.
    std::int64_t countline = -1;
};

// The message of a damaged atom line: "Line N: the coordinate "WORD" is not a number."
std::string MolTextBadLineMessage(const TMolTextData& data);

// The type of a bond letter: a text without a visible character, or of other than one
// character once trimmed, is single; "a" aromatic, "d" double, "t" triple, "h" hydrogen
// bond (any case), anything else single.
TBondType StrToBondType(std::string_view text);

// Reads free coordinate text (see above) into `res` (emptied first); coordinates are
// multiplied by MolTextBohrToAngstrom with `inbohr`. True when at least one atom was
// read.
bool stringstomolarray(std::span<const std::string> lines, bool inbohr, bool canreadbonds, bool canreadlabels,
                       TMolTextData& res);
bool stringstomolarray(const TParserList& lines, bool inbohr, bool canreadbonds, bool canreadlabels,
                       TMolTextData& res);

// The molecule of a free coordinate text (empty when nothing was read): the atoms (a
// type outside the element tables becomes a dummy atom), then the bonds of the bond
// section with the duplicate test (a bond naming an atom outside the molecule, or the
// same atom twice, is left out), or, without one and with `cancountbonds`, the bonds
// perceived from the distances (H-bonds with `withhbonds`). Labels are dropped.
TMolData StringsToMoldata(std::span<const std::string> lines, bool inbohr, bool canreadbonds, bool canreadlabels,
                          bool cancountbonds, bool withhbonds);
TMolData ParserListToMoldata(const TParserList& list, bool inbohr, bool canreadbonds, bool canreadlabels,
                             bool cancountbonds, bool withhbonds);
// The molecule of what stringstomolarray read (the second half of the two above).
TMolData MolTextToMolData(const TMolTextData& data, bool cancountbonds, bool withhbonds);

// The molecule of an MSI text: each object whose line ends in "Atom" gives an atom (its
// index the first word without its "(", the atomic number at column 13 of the next line,
// x, y, z on the line after), each object ending in "Bond" a single bond between the
// atoms whose indexes end the next two lines. None when there is no atom or anything
// cannot be read: a field that is not a number, an atomic number outside the element
// tables, a bond to an index that is no atom, or an index beyond what the text can hold
// (above 4 x its line count + 10000).
std::optional<TMolData> MsiStringsToMolData(const TParserList& list);

// The molecule of a HIN text: the "atom" lines between the first line starting with
// "mol" and the last starting with "endmol" (element symbol word 4, x, y, z words 8 to
// 10, 1-based); the HIN connectivity is ignored and the bonds are perceived. An empty
// molecule when there are no atom lines; none when an "atom" line of more than seven
// words lacks its coordinates or holds an unreadable symbol or number.
std::optional<TMolData> HinStringsToMolData(const TParserList& list);

// Installs the molecule kinds into the loading dispatch (jftxyz, jftmsi, jfthin: one
// hidden job named by the gross formula of the molecule the text gives, with the bonds
// the converter gave it; an XYZ text read with bonds, labels and hydrogen bonds allowed;
// a text that gives no atoms adds no job; an XYZ atom line with a damaged coordinate
// ends the atoms and marks the job " (possible reading problems)"), together with
// InstallCoordTextHooks. RegisterAllReaders calls it.
void RegisterMoleculeTextReaders();

// Lends the free coordinate-text readers to the result data (ResultDataHooks,
// results/resultdata_hooks.h): the coordinate text of simple jobs and the deferred
// structures of large trajectory files. InitCurrentMolecule calls it.
void InstallCoordTextHooks();

}  // namespace qm
