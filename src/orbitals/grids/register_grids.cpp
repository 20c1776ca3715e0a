// The grid library's readers installed into the result data.
#include "orbitals/grids/register_grids.h"

#include "orbitals/grids/surfgeometry_grid.h"
#include "results/resultdata_cubes.h"

namespace qm {

void RegisterGridReaders() {
    SetCubePointsReader(&ReadPointsFromListSection);
}

}  // namespace qm
