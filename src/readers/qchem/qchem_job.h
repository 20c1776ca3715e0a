#pragma once
// The Q-Chem output reader: one job window of a Q-Chem output (lines begline .. lastline
// of the loaded text, cut at the program's start lines) turned into a job: atoms, the
// single-point geometry or the steps of an optimisation, and the vibrational modes with
// their IR and Raman intensities. Each geometry takes its coordinates, point-group block,
// SCF cycles, energy, atomic charges, dipole, NMR shieldings, excited states and the
// optimiser's convergence table.
//
// Nothing raises out of ReadFromQChemList: an element or a coordinate that does not
// convert ends the reading of this job with " (can't read properly)" on its name, keeping
// what was read.
#include <cstdint>

#include "results/parserlist_u.h"
#include "results/resultdata_job.h"
#include "results/resultdata_step.h"

namespace qm {

void ReadFromQChemList(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline);

// ---- Pieces of the reader, open for tests.

// One geometry of a job with N atoms from the window begline..lastline; `curlast` is the
// job's reading position, moved past what was read. Raises for a coordinate word that
// is not a number.
void FindReadFromQChemList(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                           std::int32_t lastline, std::int32_t& curlast);

// The excitation tables of the window into the step's spectrum: one spectrum per table
// (at most seven; later tables are not read). True when a table was read. An unreadable
// excitation energy, transition vector or transition line marks the job with a
// significant read error.
bool FindReadTDDFTFromQChemList(TStepGeometry& step, const TParserList& list, std::int32_t& begline,
                                std::int32_t& lastline);

}  // namespace qm
