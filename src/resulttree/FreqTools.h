#pragma once
// The frequency tools of the result tree without windows: harmonic frequencies and
// normal modes from the Hessian a job holds (optionally with the three translations and
// three rotations projected out, then with a thermochemistry report), and the modes in
// which chosen atoms move most.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/arrays.h"
#include "foundation/matrices_u.h"

namespace qm {

class THessian;
class TJobData;
class TMoldataWithA;
class TResultData;

// The refusal for a linear molecule when translations and rotations are to be projected
// out.
inline constexpr const char* cLinearHessianMessage =
    "For linear molecules, only the computations without projecting out the translational and vibrational "
    "frequencie can be performed. You should uncheck the corresponding menu item for processing your molecule.";

// Replaces `sqmat` (the mass-weighted Hessian, 3N x 3N) by the Hessian in an orthonormal
// basis whose first six vectors are the mass-weighted translations and rotations about
// the principal axes, every coupling of those six removed; returns the basis (rows =
// basis vectors). The other basis vectors start from the program's random generator and
// are orthonormalised against the first ones. `moldata` is moved to its principal axes
// and centre of mass. Raises "Error!" when the sizes of the matrix, the molecule and the
// isotope data do not agree.
TSqMatrix ProcessSqMatRemoveTrRot(TSqMatrix& sqmat, const THessian& hess, TMoldataWithA& moldata);

// What "Compute frequencies" did.
struct TFreqsByHessianResult {
    // The new job's index; -1 when nothing was made (a job without a Hessian or with at
    // most one atom, a refusal, or a diagonalisation stopped by the user).
    std::int32_t newjob = -1;
    // The refusal to show (empty when there is none).
    std::string message;
};

// Computes the frequencies and modes of job `jobnum` of `store` from its Hessian and
// appends them as a new job "Frequencies computed by Hessian" (a copy of the Hessian with
// its isotope choice included; with `removetrrot` also its thermochemistry). Raises the
// diagonalisation's and the projection's errors.
TFreqsByHessianResult ComputeFrequenciesByHessian(TResultData& store, std::int32_t jobnum, bool removetrrot);

// The lines of the search for the modes in which the given atoms (0-based) move most:
// at most 26 modes by their share of the mean squared displacement of these atoms, the
// shares over all modes summing to 100 %. Empty for no atoms.
std::vector<std::string> FindFreqsWithAtomsLines(const TJobData& job, const TIntArray& atoms);

// The table of the Hessian (row i, column j), plain or mass-weighted; empty without one.
std::vector<std::vector<double>> HessianTable(const TJobData& job, bool masswcoords);

}  // namespace qm
