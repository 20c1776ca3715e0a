#pragma once
// The reader of the text output of the periodic program CRYSTAL: the atoms of the first
// coordinate table (orientation 0, "ATOMS IN THE ASYMMETRIC UNIT") and of the input
// geometry (orientation 1, "Input coordinates"), the cell and geometry of a single point
// or of every optimisation point with its total energy, and the normal modes with their
// frequencies, symmetries and infrared intensities.
//
// Every table is read in fixed columns. Cell values and atom numbers convert strictly (a
// text that is no number, or an element symbol that names no element, ends the reading
// of the file with its message); coordinates, displacements, frequencies and
// intensities read 0 when they do not convert. A table row broken by an inserted line
// holding " PR" is joined with the line after it before its columns are read.
#include "results/parserlist_u.h"

namespace qm {

class TJobData;

inline constexpr const char* cCrystalAsymmetricUnitName = "ATOMS IN THE ASYMMETRIC UNIT";
inline constexpr const char* cCrystalInputOrientName = "Input coordinates";

void ReadFromCrystalList(TJobData& job, const TParserList& list);

}  // namespace qm
