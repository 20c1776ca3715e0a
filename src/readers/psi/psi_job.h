#pragma once
// The Psi / Psi4 output reader: one job over the whole text with the atoms, a single
// geometry or the start geometry and steps of an optimisation, and the harmonic modes.
// Each geometry takes its coordinates (and the gradient printed with them), point-group
// and dipole lines, the SCF iterations of every SCF run, coupled-cluster iterations, the
// energy blocks, the energy and the dipole.
//
// Nothing raises out of ReadFromPsiList: an element, a coordinate or a correlation
// energy that does not convert ends the reading with " (can't read properly)" on the
// job's name, keeping what was read.
#include <cstdint>

#include "results/parserlist_u.h"
#include "results/resultdata_job.h"
#include "results/resultdata_step.h"

namespace qm {

void ReadFromPsiList(TJobData& job, const TParserList& list);

// ---- Pieces of the reader, open for tests.

// One geometry with its results from the window begline..lastline. Raises for a
// coordinate or a correlation energy that does not convert.
void ReadPsiGeom(TStepGeometry& geom, const TParserList& list, std::int32_t begline, std::int32_t lastline);

// The modes of the "Harmonic Vibrational Analysis" tables from `begline` on: per table a
// "Freq [cm^-1]" row (a trailing "i" marks an imaginary mode, read as negative), an
// "IR activ [km/mol]" row and, after the dashed line, per atom x, y, z of up to three
// modes. Returns the number of modes added.
std::int32_t ReadPsiVibrationalAnalysis(TJobData& job, const TParserList& list, std::int32_t begline,
                                        std::int32_t lastline);

}  // namespace qm
