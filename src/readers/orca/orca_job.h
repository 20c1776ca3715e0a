#pragma once
// The ORCA readers.
//
// ReadFromOrcaList turns one job window of an ORCA output (lines begline .. lastline of
// the loaded text, cut at ORCA's job headers) into a job: its kind (single point,
// optimisation, relaxed or rigid scan, frequencies), abstract, atoms, redundant internal
// coordinates, geometries (the final one, the optimisation cycles or the scan points),
// vibrational modes with IR and Raman intensities, thermochemistry, charge and
// multiplicity. FindReadFromOrcaList reads what ORCA prints for one geometry inside a
// window: coordinates, SCF cycles, orbital energies, hyperfine couplings, populations,
// excitation spectra, orbitals, the final energy, the gradient, the convergence table,
// the dipole moment, NMR shifts, shielding anisotropies and spin-spin couplings.
//
// ReadFromOrcaHessList reads an ORCA Hessian file (.hess) into one job named
// "Orca Hessian": atoms, masses and coordinates, the Cartesian Hessian and, when the file
// holds them, the frequencies and normal modes.
//
// Nothing raises out of the two job readers. A strictly converted value that does not
// convert (an unknown element, the Gibbs free energy, a Raman mode number, the charge or
// multiplicity, a hyperfine coupling, a number of a Hessian file) ends the reading of that
// job: what was read is kept and finished, and the name gets " (can't read properly)".
// Atom numbers of hyperfine, chemical-shift, anisotropy and spin-spin rows that name no
// atom of the job drop their row and mark the job " (possible reading problems)".
#include <cstdint>
#include <string_view>

#include "results/parserlist_u.h"
#include "results/resultdata_job.h"
#include "results/resultdata_step.h"

namespace qm {

// The hint about ORCA orbitals shown now and then after an ORCA job was read.
extern const std::string_view cOrcaOrbitalsHint;
// The chance of that hint per job read.
inline constexpr double cOrcaOrbitalsHintChance = 0.2;
// The name of a job read from a Hessian file.
inline constexpr std::string_view cOrcaHessianJobName = "Orca Hessian";

void ReadFromOrcaList(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline);

// One geometry from the window begline..lastline. `coordtype` is the coordinate layout of
// the job (0: the decimal point of the first coordinate at column 10, 1: at column 11).
// The orbital printout is read only when the job's basis (`basis`, by default the basis
// of the step's job) exists, and bound to it: a step read on a worker thread belongs to
// a stand-in job until it joins its job. Raises for a hyperfine coupling that is not a
// number; what was read stays.
void FindReadFromOrcaList(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                          std::int32_t lastline, std::int32_t coordtype, TBasisData* basis = nullptr);

void ReadFromOrcaHessList(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline);

}  // namespace qm
