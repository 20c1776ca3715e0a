#pragma once
// Texts of several structures, each structure the final geometry of a job of its own
// (shown without a job node, so the structures stand side by side under the file). The
// jobs are added after those the store holds. Strictly converted fields (coordinates,
// counts, masses, force-field types, bonded atom numbers) and element words that name no
// element raise; the loading of the file ends with the error and the jobs made before it
// stay. None of these readers removes an empty job.
#include <filesystem>

#include "results/parserlist_u.h"
#include "results/resultdata_store.h"

namespace qm {

// MFJ (MOBCAL input, jftMFJ): title, number of structures, atoms per structure, unit
// ("ang", else bohr), a line not read, the charge; then per structure its atom lines
// (x, y, z, the mass as the element, an optional charge). Jobs are named by the title
// (one structure) or "Structure N", with " (charge Q)"; the charges of the atoms become
// the property "Charges" when every atom line has one.
void AddMFJStructuresFromList(TResultData& store, const TParserList& list);

// Turbomole multi-structure XYZ (jftMultXYZTurbomole): atom count, caption, atom lines of
// exactly eight words; a line of another word count ends the reading quietly. Jobs are
// named by their captions; energies are taken from the captions.
void AddMultXYZTurbomoleFromList(TResultData& store, const TParserList& list);

// Turbomole "$grad" file (jftTurbomoleGradient): every "cycle =" line starts a structure
// (bohr, element symbols after the coordinates) that ends at the first line that is no
// atom line (the gradient rows). Jobs are named by the "cycle =" line; a job's energy is
// the number after "energy =" on it.
void AddMultXYZWithGradientFromTurbomoleList(TResultData& store, const TParserList& list);

// EMPIRE multi-structure XYZ (jftMultXYZEmpire), read from the file through the big-file
// parser: every run of atom lines (more than three words, none of ":*/&%$#!@") is one
// structure, named "Structure " and the number of jobs before it; a fifth column of
// numbers becomes the property "5th column". The store is named "Empire multiple XYZ
// file" and shown as an upper node with more than one job. `showsource` tells whether
// the file (at most 99,999,999 bytes) was held whole; FDoNotShowSource is its opposite.
// The store's FSourceFileSize is the size hint (0: the file is measured).
void AddMultXYZEmpireFromBigFile(TResultData& store, const std::filesystem::path& filename, bool& showsource);

// Tinker XYZ (jftTinker): runs of atom lines (exactly three "."): number, element,
// x, y, z, force-field atom type, bonded atoms. The line before a run names the
// structure; the atom types become the integer property "Atom type in the force field".
// The store is named "Tinker xyz files" and shown as an upper node with more than one job.
void AddTinkerMultXYZFromList(TResultData& store, const TParserList& list);

}  // namespace qm
