#pragma once
// Two small structure readers: the Moldraw molecule file (geometry in ångström, the
// vibrational modes and the atomic charges when the file has them) and the NBO FILE31
// (coordinates in ångström and the basis set).
//
// Numbers convert strictly unless said otherwise; a value that must convert and does not
// raises EConvertError, which ends the reading of the file.
#include "results/parserlist_u.h"

namespace qm {

class TJobData;

inline constexpr const char* cFile31GeometryName = "FILE31 (coordinates+basis set)";

// A Moldraw file: the atoms after "COORD" (an atom number of 0 or less ends them; a line
// that does not convert ends them too, the block's source range then unset), the modes
// after "VIBRATIONS" (a frequency that does not convert is 0), the charges after
// "CHARGE " (with its trailing blank).
void ReadMol(TJobData& job, const TParserList& list);

// An NBO FILE31: the coordinates after "Basis set information" (fixed columns, the point
// of x in column 10 or 13), then the basis set.
void ReadFromNBO31List(TJobData& job, const TParserList& list);

}  // namespace qm
