#pragma once
// The SHELX result-file reader (.res, also instruction files .ins of the same form):
// one job with one structure, the atoms of the file expanded by its symmetry
// operations and folded into the cell.
//
// Read: TITL (the job's name), CELL, SYMM (one operation each, after the identity),
// LATT (a positive value adds the image of every operation under the inversion; |n| =
// 1..7 adds the centring translations of P, I, R obverse, F, A, B and C), SFAC (the
// element list), the atom lines after SFAC up to HKLF or END (label, the 1-based number
// of the element in SFAC, x, y, z; instruction lines and the continuation lines of
// displacement parameters after "=" are passed over) and the residual-density peaks Q
// (dummy atoms) after a WGHT line. Lines beginning with REM are skipped.
//
// Every atom is imaged by every operation, folded into the cell, and of atoms that
// coincide (each fractional coordinate within 0.0001, round the cell edge, any element)
// the last stays; with a cell the coordinates become Cartesian ones. An element number
// that names no SFAC entry gives a dummy atom and " (possible reading problems)"; a SYMM
// line that does not hold three components gives " (can't read properly)". A CELL line
// or a peak with a word missing or not a number raises the conversion or list error.
#include <cstdint>

#include "results/parserlist_u.h"

namespace qm {

class TJobData;

// The tolerance (fractional, each coordinate) under which two folded atoms coincide.
inline constexpr double cShelxCoincidenceTolerance = 0.0001;
// The name of a job whose file gives no title.
inline constexpr const char* cShelxDefaultTitle = "ShellX output";

// Reads the whole text (begline and lastline are not used: a file is one job).
void ReadFromShellxOutList(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline);

}  // namespace qm
