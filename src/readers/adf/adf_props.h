#pragma once
// The ADF property reader: what ADF prints about one geometry in a line window, stored
// into that geometry: Mulliken charges and orbital-type populations (also spin
// resolved), Hirshfeld charges (put on the atoms in input order through the job's
// fragment order), Voronoi charges and deformation densities, multipole-derived charges,
// the electrostatic potential at the nuclei, the dipole moment (debye), NMR shieldings,
// the TDDFT excitations with oscillator strengths, and the "current energy" blocks of
// the geometry-update summary.
//
// The ADF run reader calls it for the single-point or initial geometry, for every
// optimisation cycle, for the final geometry and for the geometry of the frequency part.
#include <cstdint>

#include "results/parserlist_u.h"
#include "results/resultdata_step.h"

namespace qm {

// Reads begline..lastline into the step. Only the first table of each kind counts; a
// table whose row count does not match the job's atom count is skipped. Writes only into
// the step and, for an excitation energy or strength that does not convert, the job's
// FSignificantReadError. Never raises.
void FindReadPropFromADFList(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                             std::int32_t lastline);

}  // namespace qm
