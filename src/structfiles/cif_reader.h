#pragma once
// The CIF reader: one data block of a crystallographic information file into one job.
//
// The block gives the cell, the symmetry operations, the atom sites of the asymmetric
// unit (labels, occupancies, disorder groups) and the bond lengths, angles and torsions
// of its geometry loops. The asymmetric unit is expanded by the operations, folded into
// the cell, cut of coincident atoms when the settings say so (symmetry_ops.h) and made
// the job's main geometry in Cartesian coordinates, with the lattice vectors written
// into its abstract. The job has no node of its own in the result tree.
//
// A missing cell or atom-site loop leaves the job named by the block's first line and
// " (no geometry printed)", without atoms. A cell value or coordinate that is not a
// number raises EConvertError, a row too short for a column that is read the list error
// "List index out of bounds (n)": the opening of the file ends with that message.
#include <cstdint>
#include <string_view>

#include "results/parserlist_u.h"
#include "structfiles/symmetry_ops.h"

namespace qm {

class TJobData;
class TMolData;

// The caption of the disorder-group column of a CIF job.
inline constexpr std::string_view cCifDisorderGroupsName = "Disorder groups from .cif file";

// The text before the first "(", or the whole text: "0.1234(5)" reads as 0.1234.
std::string_view CutBrackets(std::string_view str) noexcept;
// A blank, "/", "+", ",", "-", a digit or the letters x, y, z.
bool CharCanBeSym(char ch) noexcept;

// The index in `moldata` (the expanded atoms, operation-major, unfolded fractional
// positions) of the atom that the symmetry code `symstr` ("2_655": operation 2 moved by
// +1 along a; "3": operation 3; anything else: operation 1) makes of unique atom `atn`.
// A code naming no operation of 1..symopscount gives `atn`. With the cut setting on,
// the first atom within the tolerance of the target (each fractional coordinate) is
// the answer; otherwise, or when none is that close, an atom of unique atom `atn`'s
// element is appended at the target. A code "n_klm" with a part that is not a number
// raises EConvertError.
std::int32_t SymAtNum(std::int32_t atn, std::int32_t unatcount, std::string_view symstr, TMolData& moldata,
                      std::int32_t symopscount, const TCrystalCutSettings& settings);

// Reads lines begline..lastline (one data block) into the job; the settings are those of
// CrystalCutSettings().
void ReadFromCIFList(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline);

}  // namespace qm
