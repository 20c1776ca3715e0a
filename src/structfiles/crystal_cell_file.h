#pragma once
// The crystal cell file reader (.opt): three lattice vectors and a list of atoms with
// Cartesian coordinates (angstrom) at fixed lines.
//
// Line 0 is not read; lines 1, 2 and 3 hold the lattice vectors a, b, c (their first
// three words); line 9 holds the atom count n; lines 10 .. 9 + n each hold an atomic
// number and x, y, z. A missing line or word, or a word that is not a number, raises the
// list or conversion error and ends the opening of the file. An atomic number outside
// 0..105 gives a dummy atom and " (possible reading problems)".
#include <cstdint>

#include "results/parserlist_u.h"

namespace qm {

class TJobData;

// The name of the job a crystal cell file gives.
inline constexpr const char* cCrystalCellJobName = "Crystal cell";

// Reads the whole text (begline and lastline are not used: a file is one job).
void ReadCrystCellFromList(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline);

}  // namespace qm
