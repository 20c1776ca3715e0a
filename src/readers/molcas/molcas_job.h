#pragma once
// The Molcas / OpenMolcas output reader: one job over the whole text with the atoms, the
// initial or single geometry, the steps of an optimisation (also a constrained one, and
// a relaxed scan made of several optimisations), the final geometry, the vibrational
// modes, and per step the SCF or CASSCF iterations, the energy, Mulliken charges and
// Mulliken bond orders.
//
// Nothing raises out of ReadFromMolcasList: a strictly converted field that does not
// convert ends the reading with " (can't read properly)" on the job's name, keeping what
// was read.
#include <cstdint>
#include <string_view>

#include "results/parserlist_u.h"
#include "results/resultdata_job.h"
#include "results/resultdata_step.h"

namespace qm {

void ReadFromMolcasList(TJobData& job, const TParserList& list);

// ---- Pieces of the reader, open for tests.

// One geometry with its results from the window begline..lastline. Raises for a
// coordinate, iteration energy, charge or bond order that does not convert.
void FindReadFromMolcasList(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                            std::int32_t lastline);

// A frequency text in which every "i" stands for a minus sign ("i60.14" is -60.14); false
// (value unchanged) when it then does not convert.
bool TryStrToFloatWithIm(std::string_view s, double& value);

}  // namespace qm
