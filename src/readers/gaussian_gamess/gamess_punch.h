#pragma once
// The GAMESS or Firefly punch file (.dat) read as one job: the input geometry of the
// "$DATA" group, one step per optimisation step ("DATA FROM NSERCH" blocks) with its
// energy, the final optimised geometry, and one grid geometry per table of grid points.
// The "$CUBE" blocks of the file are added by the loading road as cube jobs of their own.
//
// Coordinates are taken as printed (angstrom), energies in hartree. The grid tables are
// read by the grid library through the GAMESS hand-off ReadGrid (gamess_handoffs.h);
// without it the tables are passed over.
#include <cstdint>

#include "results/parserlist_u.h"
#include "results/resultdata_job.h"
#include "results/resultdata_step.h"

namespace qm {

// Reads lines begline..lastline into the job: "Single point (PUNCH)" without
// optimisation steps, "Optimization (PUNCH)" with them. Never raises: a nuclear charge or
// coordinate that does not convert ends the reading there, keeping what was read, and
// the job is named " (can't read properly)".
void ReadGamessPunch(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline);

// ---- Pieces of the reader, open for tests.

// The "$DATA" group into `geom` (and, with `readatoms`, the nuclear charges into the
// job's atoms): its title and symmetry lines into the geometry's abstract, then one atom
// per line of exactly five words that follows a blank line (or the "C1" line). False when
// there is no "$DATA" group or no line ends its header. Raises EConvertError for a
// nuclear charge or coordinate that does not convert.
bool ReadMainGeom(TJobData& job, TStepGeometry& geom, bool readatoms, const TParserList& list,
                  std::int32_t begline, std::int32_t lastline);
// One optimisation step, or the final geometry, of beg..last: the rows under
// "COORDINATES OF SYMMETRY UNIQUE ATOMS" (one per atom of the job) and the energy of the
// "E=" line after them. False when the block has no such table (or the text ends within
// its rows). Raises EConvertError for a coordinate that does not convert.
bool FindReadStepGeom(const TJobData& job, TStepGeometry& geom, const TParserList& list, std::int32_t beg,
                      std::int32_t last);

}  // namespace qm
