#pragma once
// The Turbomole output reader: the whole text of a Turbomole output (a dscf, escf,
// mpshift, statpt ... run, or a job.N / job.last file of an optimisation) turned into one
// job: the atoms, a single-point geometry or a starting and an optimised geometry, the
// normal modes with IR intensities, and per geometry the SCF iteration energies, the
// energy, the energy and dipole lines, the dipole vector, isotropic NMR shieldings and
// an excited-state spectrum.
//
// Two coordinate layouts exist, told apart by their block header (`geomtype`): 0 the
// "atomic coordinates" table (x, y, z in bohr, then the element), 1 the "CARTESIAN
// COORDINATES" table of the optimiser (a number and the element before x, y, z).
#include <cstdint>
#include <string_view>

#include "results/parserlist_u.h"
#include "results/resultdata_job.h"

namespace qm {

inline constexpr std::int32_t cTurbomoleAtomicCoords = 0;
inline constexpr std::int32_t cTurbomoleCartesianCoords = 1;

// Reads the text (lines begline .. lastline) into the job. Nothing raises: an element,
// coordinate or displacement that does not convert ends the reading with " (can't read
// properly)" on the name, keeping what was read.
void ReadFromTurbomoleList(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline);

// Reads one geometry of layout `geomtype` and its results from a window. The energy is
// the number of the last "total energy" line copied into the abstract. A coordinate that
// does not convert raises EConvertError.
void FindReadFromTurbomoleList(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                               std::int32_t lastline, std::int32_t geomtype);

// ---- Pieces of the reader, open for tests.

// The number after the "=" of a "total energy = ..." line; false when there is none.
bool TurbomoleEnergyFromLine(std::string_view line, double& value) noexcept;

}  // namespace qm
