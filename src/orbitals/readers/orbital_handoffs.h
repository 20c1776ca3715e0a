#pragma once
// The orbital readers as the job readers of each program call them: one call per step
// (or per job) that binds the step's orbital list, reads, finishes and checks it, and
// never lets an error out. A text that cannot be read leaves the step without usable
// orbitals (the list emptied) and marks the job " (can't read properly)"; everything else
// the job reader read stays.
//
// Binding: a step's orbitals are evaluated on the coordinates the step has when they are
// read, in the orientation the program printed them in (Gaussian's standard orientation
// when the job has one), with the job's atoms of that orientation and the job's basis.
// A basis whose shells sit on atoms the step does not have gives no usable orbitals.
#include <cstdint>

#include "foundation/arrays.h"
#include "orbitals/resultdata_basis.h"
#include "results/parserlist_u.h"
#include "results/resultdata_step.h"

namespace qm {

class TFCHReader;

// ---- Binding and checking (any program).

// Binds the step's orbital list to the step's coordinates of orientation `orient` (its
// positions when that orientation is empty), `atoms` and the job's basis.
void BindStepOrbitals(TStepGeometry& step, const TIntArray& atoms, std::int32_t orient);
// OrbExisting := false when a shell of the basis lies on an atom the list has no centre
// for (the job is then marked).
void CheckOrbitalCentres(TOrbitalsMatrixList& orbitals);

// ---- Gaussian output (installed into the Gaussian reader's two hand-offs).

// The general-basis printout into the job's basis (a damaged printout gives none).
void ReadGaussBasisPrintout(TBasisData& basis, const TParserList& list, std::int32_t begline, std::int32_t lastline,
                            bool g03format);
// The orbital coefficients of a step's population analysis: bound to the step's standard
// orientation (else its first one) and its atoms, read (FindReadGauss) and finished with
// the basis (AssignBasisData).
void ReadGaussStepOrbitals(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                           std::int32_t lastline);

// ---- GAMESS output.

// The basis printout after `basisline` ("ATOMIC BASIS SET").
void ReadGamessBasis(TBasisData& basis, const TParserList& list, std::int32_t basisline);
// The orbital sections of a step window: bound to the step's coordinates of orientation
// `orient`, `atoms` and the job's basis, read (FindReadGamess) and finished
// (AssignBasisData).
void ReadGamessStepOrbitals(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                            std::int32_t lastline, const TIntArray& atoms, std::int32_t orient = 0);
// The MCQDPT natural orbitals of one state block, appended to the step's sets.
void ReadGamessQDPTOrbitals(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                            std::int32_t lastline);
// After the state blocks: the step's sets bound to the basis again (AssignBasisData).
void AssignGamessOrbitalsBasis(TStepGeometry& step);

// ---- Formatted checkpoint.

// The shell sections into the job's basis (ReadFCH; a damaged section gives none).
void ReadFCHBasis(TBasisData& basis, TFCHReader& reader);
// The orbitals of the geometry that stands for the job (the job's basis read first with
// ReadFCH(basis, reader)).
void ReadFCHOrbitals(TStepGeometry& geometry, TFCHReader& reader);
// At the end of the job: bound to the geometry's coordinates and `atoms`, finished
// (AssignFCHBasisData).
void FinishFCHOrbitals(TStepGeometry& geometry, const TIntArray& atoms);

// ---- Molden text (also the Molden blocks of Priroda outputs).

// The [GTO] section whose name line is `begline` into the job's basis.
void ReadMoldenBasis(TBasisData& basis, const TParserList& list, std::int32_t begline, std::int32_t lastline);
// The [MO] section whose marker is `begline` into the geometry's orbitals.
void ReadMoldenOrbitals(TStepGeometry& geometry, const TParserList& list, std::int32_t begline,
                        std::int32_t lastline);
// After the job's basis was read (ReadFromMoldenList) and its spherical flags set: bound
// to the geometry's positions and `atoms`, finished (AssignMoldenBasisData).
void FinishMoldenOrbitals(TStepGeometry& geometry, const TIntArray& atoms);

// ---- ORCA output.

// The basis printout of a job window into the job's basis.
void ReadOrcaBasis(TBasisData& basis, const TParserList& list, std::int32_t begline, std::int32_t lastline);
// A step's "MOLECULAR ORBITALS" printout, bound to the step's positions and `atoms`.
void ReadOrcaStepOrbitals(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                          std::int32_t lastline, const TIntArray& atoms);
// At the end of the job, once per geometry: bound to the basis (AssignBasisData), ORCA's
// signs of spherical F, G and H components turned into the program's.
void FinishOrcaOrbitals(TStepGeometry& geometry);

// ---- NBO files.

// The FILE31 shell block whose first line is `begline` into the job's basis.
void ReadNBOBasis(TBasisData& basis, const TParserList& list, std::int32_t begline);
// Sets read from NBO files, bound to the geometry's positions and `atoms` and finished
// (AssignNBOBasisData).
void FinishNBOOrbitals(TStepGeometry& geometry, const TIntArray& atoms);

}  // namespace qm
