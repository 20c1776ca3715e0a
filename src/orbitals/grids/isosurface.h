#pragma once
// The isosurface of a grid by marching tetrahedra: every cell whose lower corner lies at
// least two nodes inside the lattice is cut into five tetrahedra (two mirror-image
// decompositions alternating with the parity of the cell's index sum, so that
// neighbouring cells draw the same diagonal on their common face), and every tetrahedron
// the level crosses adds a triangle or a quadrilateral of points of its own (points are
// not shared), its edges as lines. Each point gets the grid's unit normal pointing out of
// its lobe, and optionally the colour of a second grid's value at it.
#include "orbitals/grids/isodata_u.h"
#include "orbitals/resultdata_surfgeometry.h"

namespace qm {

// Replaces the mesh of `target` by the surface of `grid` at `surfvalue` (points flagged
// positive) and, with `doublesigned`, at -surfvalue (flagged negative, normals reversed);
// the positive pass's points come first. With `othercube` every point is coloured from
// its value there on the standard colour scale: the range minmapval..maxmapval, or with
// CountMinMax the sampled values' range limited to -1..1; a point where `othercube` has
// no value is grey. Without it the points take the style's lobe colours (commoncolor).
// Sets target.lightened, Enabled := true and FCavSurf := false. Loads the stop colours
// of the standard colour map from the current scheme's isosurface style first.
// The current molecule's store IsoData is the target unless another is given.
void GenerateSurface(const TSurfGeometry& grid, double surfvalue, const TSurfGeometry* othercube, bool CountMinMax,
                     double minmapval, double maxmapval, bool lightened, bool doublesigned,
                     TIsoData& target = IsoData);

}  // namespace qm
