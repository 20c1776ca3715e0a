#pragma once
// The sections of one ORCA geometry, read in this order by FindReadFromOrcaList. Most
// of them search from the reading position `current`, which moves on as sections are
// found, so a later section is looked for only after an earlier one that was found.
#include <cstdint>

#include "orbitals/resultdata_basis.h"
#include "results/parserlist_u.h"
#include "results/resultdata_step.h"

namespace qm::orcastep {

struct TReading {
    TStepGeometry& step;
    const TParserList& list;
    std::int32_t begline;
    std::int32_t lastline;
    std::int32_t atoms;    // the job's atom count (dummies included)
    std::int32_t current;  // where the next section is looked for
    TBasisData* basis;     // the job's basis (none: the step's job's)
};

// orca_step.cpp: coordinates (false without a coordinate table: nothing else is read),
// SCF cycles, orbital energies with the hyperfine couplings, populations.
bool ReadCoordinates(TReading& r, std::int32_t coordtype);
void ReadScfCycles(TReading& r);
void ReadOrbitalEnergies(TReading& r);
void ReadPopulations(TReading& r);

// orca_step_spectra.cpp: the excitation tables.
void ReadSpectra(TReading& r);

// orca_step_props.cpp: orbitals, final energy, gradient, convergence table, dipole,
// chemical shifts with anisotropies, spin-spin couplings.
void ReadOrbitals(TReading& r);
void ReadFinalEnergy(TReading& r);
void ReadGradient(TReading& r);
void ReadConvergence(TReading& r);
void ReadDipole(TReading& r);
void ReadChemicalShifts(TReading& r);
void ReadSpinSpinCouplings(TReading& r);

}  // namespace qm::orcastep
