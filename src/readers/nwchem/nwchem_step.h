#pragma once
// The NWChem step readers: what NWChem prints about one geometry inside a line window of
// its output, stored into that geometry. The task reader (nwchem_job.h) calls both, in
// this order, for every geometry it reads: with the task's whole window for a single
// point, with the step window for an optimisation step.
//
// Both write only into the geometry they are given (whose job tells the atom count) and
// never raise: a field that does not convert leaves its flag false or its value 0.
#include <cstdint>

#include "results/parserlist_u.h"
#include "results/resultdata_step.h"

namespace qm {

// The SCF or DFT iteration energies (the step's SCF cycles), the total-energy block, a
// post-SCF energy (MP2, CCSD, CCSD(T), QM/MM), which replaces the SCF one, and the
// gradient norms of an optimisation step table, each with its lines in the step's
// abstract. False, with nothing written, when no iteration table and no total-energy
// line stands in begline..lastline; otherwise true with begline set to the first such
// line and lastline to the last line used.
bool FindReadEnergyFromNWChemList(TStepGeometry& step, const TParserList& list, std::int32_t& begline,
                                  std::int32_t& lastline);

// The per-atom properties (Mulliken and Lowdin populations and densities, shell
// populations, valencies, electrostatic potential and diamagnetic shielding, GIAO
// shieldings, condensed Fukui functions), the large bond indices as the step's bonds and
// the dipole moment. A table whose row count differs from the job's atom count is
// skipped. False when the job has no atoms or no property heading stands in the window;
// the bounds are not changed.
bool FindReadPropFromNWChemList(TStepGeometry& step, const TParserList& list, std::int32_t& begline,
                                std::int32_t& lastline);

// The atom count of the step's job: the atoms of its standard orientation (0 without a
// job).
std::int32_t NWChemStepAtomsCount(const TStepGeometry& step) noexcept;

}  // namespace qm
