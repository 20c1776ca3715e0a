#pragma once
// New grids from existing ones: arithmetic node by node between two grids of one lattice
// or of a grid with a number, and the two mapped surfaces (a plane, and the union of the
// atoms' scaled van der Waals spheres) coloured by a grid's values where they cut it.
//
// Both mapped surfaces are the zero level of a scalar field held in the grid's auxiliary
// grid (FFiguresCube, same lattice), cut by GenerateSurface with the grid itself as the
// colouring grid; the field stays and is reused while the same figure is asked for again.
#include <array>
#include <memory>
#include <string_view>

#include "orbitals/grids/isodata_u.h"
#include "orbitals/resultdata_surfgeometry.h"
#include "results/CubeOperation_u.h"

namespace qm {

// The symbols used in the names of results ("+", "-", "*", "/", "-^", "^-", "ave", "*",
// "/", "abs") and the texts of the operation list ("Sum", ..., "Get absolute value of the
// first cube"), in the order of TCubeOperationType.
extern const std::array<std::string_view, 10> CubeOperationName;
extern const std::array<std::string_view, 10> FullCubeOperationComment;

// A new grid (the caller owns it) of the same owning job, a copy of `grid` whose values
// are the operation's results at every node (the other grid read at the same indices),
// named "A + B" for two grids and "A * 2" for a grid and a number. Its value range is
// not computed. Raises qm::Exception "The cube sizes must be identical!" when an
// operation of two grids finds `othersurf` with fewer nodes on some axis, and refuses a
// division by 0 ("Division by zero is not possible.").
std::unique_ptr<TSurfGeometry> PerformOperation(const TSurfGeometry& grid, const TSurfGeometry& othersurf,
                                                const TCubeOperation& operation);

// Fills the grid with the field of the scaled spheres: at every node minus the smallest
// (distance to atom i - VanRadii[atoms_i] x rangekoef), starting from 1000000: positive
// inside any sphere, zero on the surface of their union. Records FLastRangeKoef and
// FLastFigure = 1.
void SetVanBearSurface(TSurfGeometry& grid, double rangekoef, const TIntArray& atoms, const TVectsArray& coords);
// Fills the grid with the signed distance of every node from the plane through pos with
// the unit normal norm. Records FLastPlanePos, FLastPlaneNorm and FLastFigure = 2.
void SetPlaneSurface(TSurfGeometry& grid, const TVect& pos, const TVect& norm);

// The surface of the union of the atoms' van der Waals spheres scaled by Rangekoef,
// coloured (lit) by the grid's values on it, into `target`. The auxiliary field is kept
// while the scale stays within 1e-10.
void GenerateMappedBear(TSurfGeometry& grid, double Rangekoef, bool CountMinMax, double minmapval,
                        double maxmapval, TIsoData& target = IsoData);
// The plane through pos with normal norm (normalised first), coloured flat by the grid's
// values on it, into `target`. A plane parallel to the last one reuses its distance
// field, cut at the shift along the normal. A zero normal is refused: false, nothing
// changed.
bool GenerateMappedPlane(TSurfGeometry& grid, const TVect& pos, const TVect& norm, bool CountMinMax,
                         double minmapval, double maxmapval, TIsoData& target = IsoData);

}  // namespace qm
