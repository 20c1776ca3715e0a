#pragma once
// Rendering chosen orbitals and densities of one orbital list into new cube jobs of the
// loaded results, so that the result tree shows them as grids (isosurfaces, mapped
// planes and spheres).
//
// Each code of the list (orbital_selection.h) becomes one cube job appended to the store:
// type jtcube, name "???", correct, its job number its index, the list's atoms, and as
// main geometry a grid over the box holding the list's atom centres, the bonds of the
// list's parent geometry and the values: the MO, "Total SCF density", "Alpha - Beta SCF
// density", or for kind 13 "Alpha - Beta density of selected MOs", the squares of the
// orbital cubes rendered before it in the same call, beta ones subtracted.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "orbitals/cubebox.h"
#include "orbitals/resultdata_orbitals.h"
#include "results/resultdata_store.h"

namespace qm {

// Progress of item `item` (0-based) at `fraction` of it; true asks to stop.
using TRenderProgress = std::function<bool(std::int32_t item, double fraction)>;

struct TRenderOrbitalsOutcome {
    std::int32_t firstjob = 0;   // index of the first job rendered by the call
    std::int32_t rendered = 0;   // cube jobs added (finished ones only)
    bool cancelled = false;      // stopped: the item under way was dropped
    bool densitydrawn = false;   // some density item was rendered
};

// The message of a kind-13 item with no orbital rendered before it in the same call.
inline constexpr const char* cNoOrbitalsSelected = "No orbitals selected";

// Renders `codes` on the grid `box` (angstrom). With `deleteoldcubes` every cube job of
// the store is removed first (last to first). A kind-13 item without an orbital before
// it adds nothing and says cNoOrbitalsSelected. A stop keeps the cubes finished before
// it. An empty list does nothing.
TRenderOrbitalsOutcome RenderOrbitals(TResultData& store, const TOrbitalsMatrixList& orbitals,
                                      const std::vector<std::int32_t>& codes, const TCubeBox& box,
                                      bool deleteoldcubes, const TRenderProgress& progress = {});

// The texts of the result tree's value boxes after rendering: minimum, maximum and
// contour value ("-0.1", "0.1", "0.1" after a density, else "-0.02", "0.02", "0.03").
struct TRenderedValueTexts {
    std::string minval;
    std::string maxval;
    std::string isoval;
};
TRenderedValueTexts RenderedValueTexts(bool densitydrawn);

}  // namespace qm
