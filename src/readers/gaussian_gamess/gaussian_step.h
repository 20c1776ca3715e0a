#pragma once
// The Gaussian step reader: one window of a Gaussian output turned into one step
// geometry (coordinates in each orientation of the job, energies and SCF cycles, excited
// states, populations, forces, the optimisation convergence table and the summary block).
//
// The reader belongs to the Gaussian reader library, so the operations on a step are
// free functions taking the step first. The step must belong to a job (its ParentJob):
// the job's orientation slots tell which tables to look for. A step without a job reads
// no coordinates and no forces.
//
// Nothing leaves these readers as an exception: a value that does not parse keeps the
// fallback described with each operation and marks the job's FNonSignificantReadError.
#include <cstdint>
#include <functional>

#include "results/parserlist_u.h"
#include "results/resultdata_job.h"
#include "results/resultdata_maingeom.h"
#include "results/resultdata_step.h"

namespace qm {

// ---------------------------------------------------------------------------------------
// The check of a step's excited states for large de-excitations (a warning in the step's
// abstract, and a warning window when the program options ask for it) belongs to the
// result model and the main window; they install it at start-up. Without one the step
// reader skips the check.

using TGaussDeexCheck = std::function<void(TStepGeometry&)>;
// Installs the check (an empty function removes it).
void SetGaussStepDeexCheck(TGaussDeexCheck check);
const TGaussDeexCheck& GaussStepDeexCheck() noexcept;

// ---------------------------------------------------------------------------------------
// The step reader.

// Reads the step in lines begline..lastline (0-based, inclusive) after clearing it.
// g09ircformat: the job's steps are marked by "Path Number:" lines; the "Cartesian
// Coordinates (Ang)" table then stands in for an orientation table, and the "Corrected
// End Point Energy" line gives the energy when nothing else did.
void FindReadFromGaussList(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                           std::int32_t lastline, bool g09ircformat);
// The same for a job's start or final geometry, followed by WatchExisting.
void FindReadFromGaussList(TMainGeometry& geometry, const TParserList& list, std::int32_t begline,
                           std::int32_t lastline, bool g09ircformat);

// Reads the orientation table headed by line `orientline` into slot `orient` (0 or 1):
// the rigid-scan variable table above it, the atom rows (the last three words of each
// row, as printed), and for a periodic job the translation vectors after the rows and the
// cell origin.
void ReadCoordsFromGaussList(TStepGeometry& step, const TParserList& list, std::int32_t orientline,
                             TOrient orient);

// Takes the maximum and RMS force, the dipole and the dynamics time and energies from the
// step's own Description.
void UpdateDataFromConspectGauss(TStepGeometry& step);

// ---------------------------------------------------------------------------------------
// Energies and SCF cycles.

// Every energy line of the window into the description, the SCF cycles, and the one
// energy of the step by the fixed order of precedence. Always false.
bool FindReadEnergyFromGaussList(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                                 std::int32_t lastline);

// ---------------------------------------------------------------------------------------
// Forces and convergence table.

// The Cartesian forces of the step (hartree/bohr, as printed, in the job's gradient
// orientation) and, for conical-intersection searches, the derivative coupling and
// gradient difference vectors. The step's earlier vector sets are dropped. Always false.
bool FindReadGradFromGaussList(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                               std::int32_t lastline);

// Appends the optimisation convergence table(s) of the window and the predicted energy
// change after them to the description.
void FindReadRMSMaxForceDescrFromGaussList(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                                           std::int32_t lastline);

}  // namespace qm
