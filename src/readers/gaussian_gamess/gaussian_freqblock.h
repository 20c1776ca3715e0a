#pragma once
// One vibrational mode read from a Gaussian normal-mode block.
//
// Gaussian prints its normal modes in blocks of up to three modes side by side:
//
//                       1                      2                      3
//                      AU                     BG                     AU
//  Frequencies --     53.1117                84.6059               149.2231
//  Red. masses --      3.2240                 2.4826                 2.0825
//  ...
//   Atom  AN      X      Y      Z        X      Y      Z        X      Y      Z
//      1   6     0.00   0.00  -0.08     0.00   0.00   0.08    -0.00   0.00  -0.03
//
// Every mode takes 23 characters of a line, so mode column c (0, 1 or 2) is shifted by
// 23 x c characters. Label lines hold their label in characters 2-13 and their values
// after character 15. Rows of the table hold the atom number, the atomic number (ending
// at character 10) and X, Y, Z of each mode. Outputs of Gaussian 98 and older start the
// numbers two characters earlier (the first "." of a row at character 15, not 17).
//
// Dummy and ghost centres (atom-list entries below 1) usually have no row. Atoms frozen
// out of a frequency computation may be left out of the table too; their modes then show
// no motion for them.
#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/arrays.h"
#include "results/parserlist_u.h"
#include "results/resultdata_maingeom.h"

namespace qm {

// The fixed 12-character labels a mode's abstract uses for the values this reader
// renames; other value lines keep the 12 characters the output gives them.
inline constexpr std::string_view cFreqDescriptSymmetry = "Symmetry    ";
inline constexpr std::string_view cFreqDescriptFrequency = "Frequency   ";
inline constexpr std::string_view cFreqDescriptIRInten = "IR Inten    ";
inline constexpr std::string_view cFreqDescriptRamanActiv = "Raman Activ ";
inline constexpr std::array<std::string_view, 4> FreqDescript{
    cFreqDescriptSymmetry,
    cFreqDescriptFrequency,
    cFreqDescriptIRInten,
    cFreqDescriptRamanActiv,
};

// Characters a mode column takes on every line of a block.
inline constexpr std::int32_t cGaussFreqColumnWidth = 23;
// Mode columns in one block.
inline constexpr std::int32_t cGaussFreqColumnsPerBlock = 3;

// Reads mode column `colnum` (0..2) of the block whose line of mode numbers is `begline`
// into `mode`: its displacement vectors (one per entry of `atoms2`, the job's atom list
// in the order of the table), frequency, symmetry label, IR intensity, Raman activity,
// dipole and rotatory strengths, name, abstract and source ranges. `lastline` is only
// stored as the mode's source window (sourcelast). `linescount` receives the number of
// table rows used.
//
// The mode is emptied first. Values that do not convert: displacement components,
// frequency and IR intensity read as 0, an unconvertible Raman activity, dipole or
// rotatory strength leaves its flag false; each of these marks the owning job with
// FNonSignificantReadError. A row missing where an atom's row is expected (a table that
// is not known to lack rows), or a row whose atom number is not a number in a table that
// lacks rows, marks the job with FSignificantReadError and ends the reading at once: the
// vectors read so far stay and the mode gets no values and no name. A column outside
// 0..2 leaves the mode empty (linescount 0) and marks the job with
// FNonSignificantReadError. Nothing raises.
void ReadFreqsFromGaussList(TFreqGeometry& mode, const TParserList& list, std::int32_t begline,
                            std::int32_t lastline, const TIntArray& atoms2, std::int32_t colnum,
                            std::int32_t& linescount);

class TJobData;

// Reads the blocks of modes from the block whose "Frequencies" line is `first`: each
// next block's "Frequencies" line is looked for in the 20 lines after the previous
// block's end (never past `lastline`); every column of a block becomes a new mode of the
// job (ReadFreqsFromGaussList with the atom list `atoms`). With `stoponerror` the reading
// ends (false) as soon as the job carries a significant read error after a column;
// without, a column's significant read error ends only the columns of its block.
// `blocksend` receives the end of the last block read (`first` without one).
bool ReadGaussFreqBlocks(TJobData& job, const TParserList& list, std::int32_t first, std::int32_t lastline,
                         const TIntArray& atoms, bool stoponerror, std::int32_t& blocksend);

}  // namespace qm
