#pragma once
// One picture per cube job of a store: the isosurface of each grid drawn with the shown
// molecule and saved as a JPEG or bitmap file named after the grid's orbital.
//
// The isosurface of a grid is extracted by the grid library into the current molecule's
// mesh store (tests may put another generator in its place).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "orbitals/resultdata_surfgeometry.h"
#include "results/resultdata_store.h"

namespace qm {

// Builds the isosurface of `grid` at `isovalue` (and, with `doublesigned`, at -isovalue)
// into the current molecule's mesh store, lit, with the style's lobe colours.
using TCubeSurfaceGenerator =
    std::function<void(const TSurfGeometry& grid, double isovalue, bool doublesigned)>;
// Installs the generator (an empty function restores the grid library's extraction) and
// returns the one installed before.
TCubeSurfaceGenerator SetCubeSurfaceGenerator(TCubeSurfaceGenerator generator);

// The file name of the picture of cube job `position` (0-based among the cube jobs):
// `filename` followed by "MO" + the orbital number (at least two digits) + "A" or "B" when
// the grid carries one and `orbnumsinfilenames` is set, else by the position (at least
// two digits); then ".jpg" with `savejpg`, ".bmp" otherwise.
std::string CubePictureFileName(const std::string& filename, const TSurfGeometry& grid, std::int32_t position,
                                bool orbnumsinfilenames, bool savejpg);

// For every cube job of the store, in order: its isosurface at `isovalue` (both signs
// with `bothsigned`), the scene of the current molecule with it, and the picture of
// scwidth x scheight (anti-aliased with `saveantial`) written to CubePictureFileName;
// existing files are replaced. `savemet` has no effect. The screen picture is drawn again
// afterwards. Returns the files written; a picture that cannot be written ends the run
// (its reason shown).
std::vector<std::filesystem::path> SaveAllCubesToImages(const TResultData& store, const std::string& filename,
                                                        double isovalue, bool bothsigned, bool orbnumsinfilenames,
                                                        std::int32_t scwidth, std::int32_t scheight, bool savemet,
                                                        bool savejpg, bool saveantial);

}  // namespace qm
