#pragma once
// The formatted checkpoint of a Gaussian run (also the .fch written by formchk) read as
// one job: title and route, atoms and coordinates, charge and multiplicity, electron
// counts, total energy and dipole, and through the orbital library the basis set and
// the molecular orbitals, and the force constants as the job's Hessian.
//
// The file's named sections are indexed once (TFCHReader) and looked up by name; every
// section looked up becomes a source line of the job and of its final geometry.
//
// The basis and the orbitals are read by the orbital readers, which sit above this
// library: they come through the hand-offs below, installed at start-up
// (RegisterOrbitalReaders). Without them the job is read without basis and orbitals.
#include <functional>

#include "foundation/arrays.h"
#include "orbitals/resultdata_basis.h"
#include "results/fchreader_u.h"
#include "results/parserlist_u.h"
#include "results/resultdata_job.h"

namespace qm {

struct TFCHHandOffs {
    // The shell sections into the job's basis (cleared first; Existing when read).
    std::function<void(TBasisData& basis, TFCHReader& reader)> ReadBasis;
    // The alpha (and beta) orbital energies and coefficients into the orbital list of
    // the geometry that stands for the job.
    std::function<void(TStepGeometry& geometry, TFCHReader& reader)> ReadOrbitals;
    // At the end of the job: the geometry's orbitals bound to its coordinates, `atoms`
    // and the job's basis, Gaussian's component order brought into the program's.
    std::function<void(TStepGeometry& geometry, const TIntArray& atoms)> FinishOrbitals;
};

// Installs the hand-offs (empty members remove them) and returns the ones installed
// before.
TFCHHandOffs SetFCHHandOffs(TFCHHandOffs handoffs);
const TFCHHandOffs& FCHHandOffs() noexcept;

// Reads the whole list as one job. The type is "Single point" when the second line has
// fewer than three words or begins with "SP", else "Frequencies"; the job is named after
// it with " (checkpoint)". A missing section leaves its values unset and the job still
// correct; a value that does not convert adds " (possible reading problems)". A header
// whose array count does not convert ends the index there: the sections before it are
// read and the job is named " (can't read properly)". Never raises.
void ReadGaussFCH(TJobData& job, const TParserList& list);

}  // namespace qm
