#pragma once
// The current molecule as text and text into the current molecule: the molecule text
// (coordinates view, XYZ files), the coordinates-view text, saving an XYZ file, and the
// readers that replace the current molecule by a free coordinate text, an MSI or HIN
// text, a TMolData or plain arrays. The text readers themselves are in
// current/MolTextReaders.h.
//
// Molecule text (moleculetostrings):
// - one atom line per atom: numeric ("6  x  y  z": the atomic number, then x, y, z with
//   12 decimals, points at columns 14, 37, 60 before the leading blank is cut; with the
//   sequence number first, the number at column 9 and the points at 23, 43, 64) or
//   symbolic ("C  x  y  z": the symbol, then x, y, z with 12 decimals ending at columns
//   23, 43, 63);
// - with labels, an atom with a caption gets six blanks and the caption in double quotes;
// - with bonds, a line "Bonds" (also when there is no bond), then per bond the two
//   1-based atoms ending at columns 5 and 11, four blanks and the bond letter (S, A, D,
//   T, H). A number too long for its field follows the text before it after one blank.
//
// Coordinates-view text (SimpleMoleculeToStrings): numeric atom lines of the visible
// atoms (angstrom, or bohr on request); with bond data and at least one bond, "Bonds"
// and per bond the two 1-based atoms (of all atoms) starting at columns 2 and 9, then
// for other than single bonds two blanks and the letter.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "current/MolTextReaders.h"
#include "foundation/arrays.h"
#include "molecule/MolData_u.h"
#include "results/parserlist_u.h"

namespace qm {

// Angstrom to bohr, as the coordinates view writes bohr.
inline constexpr double MolTextAngstromToBohr = 1.8897259885789233;
// Shown when a free coordinate text gives no atom.
inline constexpr const char* CantReadXYZMessage = "Can't read XYZ file.";
// The undo name of a molecule read from a text.
inline constexpr const char* OpenFileModificationName = "Open file";

// ---------------------------------------------------------------------------------------
// Writers

// Clears `lines` and writes the molecule text of the current molecule: numeric atom
// lines with `digitatoms` (with `showseq` the 1-based atom number first), else symbolic
// ones (with `showseq` the 1-based number first and the symbol at column 8).
void moleculetostrings(std::vector<std::string>& lines, bool digitatoms, bool showseq, bool showlabels,
                       bool showbonds);
void moleculetostrings(std::vector<std::string>& lines, bool digitatoms, bool showlabels, bool showbonds);
// Clears `lines` and writes the coordinates-view text.
void SimpleMoleculeToStrings(std::vector<std::string>& lines, bool inbohrs, bool showseq, bool showbonddata);
// Writes the molecule text (no sequence numbers) as a file, with `xmolheader` after the
// atom count line and the formula line. The file is written whole to a temporary file
// and renamed into place. False when anything fails; nothing is shown.
bool Savemoleculetofile(const std::filesystem::path& name, bool digitatoms, bool xmolheader, bool withlabels,
                        bool withbonds);

// ---------------------------------------------------------------------------------------
// Readers into the current molecule. Each reads the text aside and replaces the molecule
// only when the text gives one: a text that does not read leaves the molecule and the
// undo log as they were. The caller builds the scene and redraws.

// A free coordinate text (angstrom, bonds and labels read): the atoms with their labels,
// the bonds of the bond section or else the perceived ones (slow mode), then
// AtomsChanged(true, "Open file"). When no atom is read, "Can't read XYZ file." is shown
// and nothing changes. True when atoms were read.
bool stringstomolecule(std::span<const std::string> lines);
// The same on a loaded text (opening an XYZ-like file).
bool parserlisttomolecule(const TParserList& list);
// A free coordinate text already read (stringstomolarray) becomes the molecule as
// stringstomolecule makes it: the atoms with their labels, the bonds of the text or the
// perceived ones, then AtomsChanged(true, "Open file").
void MolTextDataToMolecule(const TMolTextData& data);
// An MSI text: MolDataToMolecule and AtomsChanged(true, "Open file"); false (nothing
// changed) when the text cannot be read.
bool msistringstomolecule(const TParserList& list);
// A HIN text: MolDataToMolecule and no undo snapshot (AtomsChanged_NoLog(true) of
// MolDataToMolecule only); false (nothing changed) when an atom line is damaged.
bool hinstringstomolecule(const TParserList& list);
// Empties the molecule, adds the molecule's atoms and bonds (duplicate test), then
// AtomsChanged_NoLog(true).
void MolDataToMolecule(const TMolData& moldata);
// When the arrays differ from the current molecule (another length, another type at
// some index, a type of -1 counting as 0, or a coordinate differing by more than
// equalcrit): empties the molecule, adds the atoms without bonds, AtomsChanged_NoLog(true)
// and true. Else false and nothing changes (bonds and captions stay).
bool ArrayToMolecule(const TIntArray& newatoms, const TVectsArray& newcoords, double equalcrit);

}  // namespace qm
