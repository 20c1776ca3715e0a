#pragma once
// The orbital eigenvalues and orbital symmetries that Gaussian prints at the head of a
// population analysis, read into the step's orbital-energy record.
#include <cstdint>

#include "results/parserlist_u.h"
#include "results/resultdata_step.h"

namespace qm {

// Reads the eigenvalue lines secbeg..seclast ("Alpha  occ. eigenvalues --" ... and the
// beta lines after the first line with "Beta" at column 3) and the symmetry lines
// symsecbeg..symseclast (symsecbeg -1: none) into step.EditMOEnergies(). Energies are
// stored in hartree as printed; a field that does not convert gives 0. A symmetry label
// beyond the orbital count is dropped and marks the job's FSignificantReadError. Nothing
// is read for a reversed or empty eigenvalue window.
void ReadOrbEnergiesAndSymmetries(TStepGeometry& step, const TParserList& list, std::int32_t secbeg,
                                  std::int32_t seclast, std::int32_t symsecbeg, std::int32_t symseclast);

}  // namespace qm
