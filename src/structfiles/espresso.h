#pragma once
// The Quantum ESPRESSO readers: the pw.x text output (a single point, or a relaxation,
// damped or molecular dynamics, or a variable-cell run, one step per ionic step, each
// with its cell, energy, forces and energy summary) and the path file of neb.x (".crd":
// one step per image).
//
// Positions and cells are Cartesian ångström; energies are stored in hartree (the printed
// rydberg values halved) and gradients in hartree per bohr, like every other job. A cell
// value, position or alat that is not a number raises EConvertError, which ends the
// reading of the file.
#include <cstdint>

#include "results/parserlist_u.h"

namespace qm {

class TJobData;

inline constexpr double cEspressoBohrInAngs = 0.529177249;
// Hartree per rydberg.
inline constexpr double cHartreePerRydberg = 0.5;
inline constexpr const char* cNEBCrdJobName = "NEB CRD file";

// pw.x output into one job.
void ReadFromQuantumEspressoList(TJobData& job, const TParserList& list);
// A neb.x ".crd" path: every "ATOMIC_POSITIONS (" block one step.
void ReadFromNEBCRDList(TJobData& job, const TParserList& list);
// The companion NEB output file of a ".crd" path: nothing is taken from it.
void AddDataFromNEBOutList(TJobData& job, const TParserList& list);

}  // namespace qm
