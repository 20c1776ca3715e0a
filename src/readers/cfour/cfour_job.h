#pragma once
// The CFOUR output reader: one job over the whole text with the atoms and first geometry
// of the "Coordinates (in bohr)" table, the geometries of an optimisation, per geometry
// the SCF and coupled-cluster iterations, the SCF, MP2, CCSD and CCSD(T) energies and the
// dipole, and the normal modes with their frequencies and IR intensities.
//
// Nothing raises out of ReadFromCFourList; fields that do not convert count 0 or leave
// their flags false.
#include <cstdint>

#include "results/parserlist_u.h"
#include "results/resultdata_job.h"
#include "results/resultdata_step.h"

namespace qm {

void ReadFromCFourList(TJobData& job, const TParserList& list);

// One geometry with its results from the window begline..lastline (open for tests).
void FindReadFromCfourList(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                           std::int32_t lastline);

}  // namespace qm
