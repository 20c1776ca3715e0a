#pragma once
// The output of the NBO program inside a quantum-chemistry output (or a stand-alone NBO
// output): the natural population analysis as per-atom columns, the "BD" orbitals of the
// NBO summary as the step's bonds with their occupancies and energies, and the Wiberg,
// NAO and MO bond-order matrices as bond columns with their per-atom totals.
#include <cstdint>

#include "results/parserlist_u.h"
#include "results/resultdata_step.h"

namespace qm {

// Reads the NBO analysis of lines begline..lastline into the step. True when the
// "Summary of Natural Population Analysis" was found: begline is then its heading line
// and lastline the end line of the last bond-order section read (the heading line when
// none was). False, with nothing changed, otherwise and when the step's job has no
// standard orientation. remembersourcelines: the population rows and the "BD" lines are
// recorded as source lines (bond-order values and atom totals always are).
// Never throws on bad text: a value that does not convert ends its column or matrix
// section and marks the job's FNonSignificantReadError; an atom number outside the
// molecule is skipped and marks it too.
bool FindReadNBO(TStepGeometry& step, const TParserList& list, std::int32_t& begline, std::int32_t& lastline,
                 bool remembersourcelines);
// The same with the source lines recorded.
bool FindReadNBO(TStepGeometry& step, const TParserList& list, std::int32_t& begline, std::int32_t& lastline);

}  // namespace qm
