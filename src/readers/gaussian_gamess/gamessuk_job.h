#pragma once
// The GAMESS-UK output reader: one job window of a GAMESS-UK output turned into a job:
// the run type of the job options, the molecular geometry (and the coordinates before
// orientation when printed), the energies, dipole moment and gross populations, the
// steps of a Cartesian optimisation, the final geometry and the harmonic modes.
//
// The loading dispatch cuts an output at each GAMESS-UK banner (no banner: no job) and
// calls the reader once per job. Coordinates are printed in bohr and stored in angstrom.
#include <cstdint>

#include "results/parserlist_u.h"
#include "results/resultdata_job.h"
#include "results/resultdata_step.h"

namespace qm {

// Reads one GAMESS-UK job. The job is cleared first; nothing leaves the reader as an
// exception.
void ReadFromGamessUKList(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline);

// One coordinate table into the step's slot 0: table type 0 the "nuclear coordinates"
// table, 1 the "atom     znuc       x" table; another type reads nothing. True when a
// table was read: lastline := its last coordinate line. A row count that differs from the
// job's atoms marks the job FSignificantReadError.
bool FindReadCoordsFromGamessUKList(TStepGeometry& step, const TParserList& list, std::int32_t tabletype,
                                    std::int32_t& begline, std::int32_t& lastline);

// The energies, the dipole moment and the gross populations that follow a geometry. True
// when an energy block was found: lastline := the last line used.
bool FindReadPopFromGamessUKList(TStepGeometry& step, const TParserList& list, std::int32_t& begline,
                                 std::int32_t& lastline);

}  // namespace qm
