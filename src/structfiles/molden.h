#pragma once
// The Molden reader: the title, the atoms with their coordinates, the basis set and the
// molecular orbitals, the SCF convergence, an optimisation's XYZ geometries with their
// energies and forces, and the vibrational modes with frequencies and intensities.
//
// [FR-COORD] is in bohr, whatever unit the [Atoms] line names (the format defines it so;
// Molden itself writes it in bohr after "[Atoms] Angs"). Coordinates, SCF cycle counts
// and SCF energies convert strictly (the error ends the reading of the file); the other
// values tolerantly.
#include <cstdint>

#include "results/parserlist_u.h"

namespace qm {

class TJobData;
class TStepGeometry;

// The job's flags of spherical shells from the bracketed markers of begline..lastline
// ([5D], [5D7F], [5D10F], [7F], [9G]...).
void DetermineMoldenInternalFunctions(TJobData& job, const TParserList& list, std::int32_t begline,
                                      std::int32_t lastline);

// Reads the Molden text between begline and lastline into `job`.
void ReadMolDen(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline);

// The Molden block of a Priroda geometry: the block read as a Molden file into a job of
// its own; `step` gets that job's orbitals (bound to the step's positions and the job's
// atoms) and, with `takebasis`, `job` the basis set. True when the step got orbitals.
bool ReadPrirodaMoldenBlock(const TParserList& molden, TStepGeometry& step, TJobData& job, bool takebasis);

}  // namespace qm
