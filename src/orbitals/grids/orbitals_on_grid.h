#pragma once
// Molecular orbitals and electron densities on a grid.
//
// An MO at a point r is sum_i C_i A_i (x - X_i)^a (y - Y_i)^b (z - Z_i)^c
// sum_p c_p exp(-alpha_p |r - R_i|^2) over the AOs i of its set: C_i the MO coefficient,
// A_i the AO component's AdditionNormCoef, (a, b, c) the component's exponents, R_i its
// atom's centre, and the primitives of its shell with their raw-primitive coefficients
// c_p. Lengths are bohr inside (the grid and the centres are angstrom), values atomic
// units (bohr^-3/2 for an MO, bohr^-3 for a density).
//
// The evaluation is separable: the Gaussian factor of every distinct (exponent, centre)
// pair is tabulated once per plane and axis (0 where alpha d^2 reaches 50), the x-y
// product once per column, and only the z factor per point; identical contracted shells
// of a centre share one radial sum (a "strip"); AOs whose coefficient is within 1e-10 of
// 0 are left out. Sets with spherical D-H shells are evaluated through the Cartesian form
// of the one MO asked for. The columns run on the grid worker threads (grid_workers.h);
// the values equal those of a serial run.
#include <cstdint>

#include "orbitals/grids/grid_workers.h"
#include "orbitals/resultdata_orbitals.h"
#include "orbitals/resultdata_surfgeometry.h"

namespace qm {

// Fills the sized grid with MO `orbnum` (0-based) of the set at every node; the grid's Tag
// becomes orbnum. `outproc` receives the fraction of (x, y) columns done; when it returns
// true the evaluation stops (columns not reached keep their values) and false is
// returned. Nothing happens (false) for a set that is not MatExisting, has no basis, or
// has no MO orbnum, or for a grid that does not hold its values.
bool GetCube(const TOrbitalsMatrix& set, std::int32_t orbnum, TSurfGeometry& geom, const TGridProgress& outproc);
// The value of MO orbnum at one point (angstrom) by the same sum, without cut-offs and
// with every AO taken as a Cartesian component.
double GetValue1(const TOrbitalsMatrix& set, std::int32_t orbnum, double x, double y, double z);

// Adds the total electron density of the step's ordinary sets to the sized grid: the
// squares of the occupied MOs of every leading ordinary set, each doubly occupied MO of a
// single (restricted) set twice and each singly occupied one once (those beyond the beta
// electrons of an open-shell job, or those with an occupation between 0.5 and 1.5), each
// MO of an unrestricted pair once. `outproc` receives the overall fraction; false after a
// cancellation (the grid then holds a partial sum) or when nothing was added.
bool GetSumDensity(const TOrbitalsMatrixList& list, TSurfGeometry& geom, const TGridProgress& outproc);
// Adds the spin density (alpha - beta): the squares of the occupied MOs of the second
// ordinary set subtracted, those of the other ordinary sets added; a single
// (restricted) set contributes its singly occupied MOs only.
bool GetAlBetDiffDensity(const TOrbitalsMatrixList& list, TSurfGeometry& geom, const TGridProgress& outproc);

}  // namespace qm
