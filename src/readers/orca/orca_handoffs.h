#pragma once
// What the ORCA readers hand to the orbital library: the basis set of a job window, the
// "MOLECULAR ORBITALS" printout of a geometry and ORCA's sign convention of some f, g
// and h components. The orbital readers live above the result model and install these
// at start-up (the same registration function serves the program and the test tools);
// without them an ORCA job is read without basis and orbitals, and the orbital energies
// stay those of the "ORBITAL ENERGIES" table.
//
// The step reader may run on a worker thread (a big optimisation): ReadOrbitals touches
// only the step it is given and reads the text.
#include <cstdint>
#include <functional>

#include "orbitals/resultdata_basis.h"
#include "orbitals/resultdata_orbitals.h"
#include "results/parserlist_u.h"
#include "results/resultdata_step.h"

namespace qm {

struct TOrcaHandOffs {
    // TBasisData::ReadFromOrcaList: the basis set of the job window begline..lastline
    // into the job's basis.
    std::function<void(TBasisData& basis, const TParserList& list, std::int32_t begline, std::int32_t lastline)>
        ReadBasis;
    // TOrbitalsMatrixList::FindReadOrca: the printout that begins at `line` ("MOLECULAR
    // ORBITALS" at column 1), up to lastline, into the step's orbital list (one set, or
    // two for an unrestricted run). Called only when the job's basis exists. The step
    // reader then binds the list to the step, the job's atoms and basis (SetSourceData,
    // UpdateExisting) and takes the orbital energies from the sets. On a worker thread the
    // step's job is a stand-in holding the job's atoms but not its basis.
    std::function<void(TStepGeometry& step, const TParserList& list, std::int32_t line, std::int32_t lastline)>
        ReadOrbitals;
    // TOrbitalsMatrixList::AlterCoefsForOrcaFGHFuncs: ORCA's signs of the spherical f, g
    // and h components turned into the program's. The job reader calls it once per
    // geometry, after binding the list to the job's basis (AssignBasisData).
    std::function<void(TOrbitalsMatrixList& orbitals)> AlterCoefsForFGHFuncs;
};

// Installs the hand-offs (empty members remove them) and returns the ones installed
// before.
TOrcaHandOffs SetOrcaHandOffs(TOrcaHandOffs handoffs);
const TOrcaHandOffs& OrcaHandOffs() noexcept;

}  // namespace qm
