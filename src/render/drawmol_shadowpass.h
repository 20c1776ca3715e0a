#pragma once
// The frame's shadow pass on the worker threads, once the light camera and the map's
// scale are set: the figures placed in shadow space, the shadow order and the map drawn
// in bands of its rows, in few rounds of the pool. Every cell, recorded span and the
// order in shownshadsorted are those of the pass on one thread.
#include <cstdint>

#include "render/bitmapfuncs32b3d_rasterclip.h"
#include "render/objects3dclasses_u.h"

namespace qm::detail {

// Places every figure in shadow space (shrinking the scale while the borders fall below
// 0, as the pass on one thread does), sorts the shadow order into shownshadsorted and
// draws the shadows of the figures that are not transparent into the map. refill: the
// map still has to be refilled (EraseShadowLinesOrLeaveRefill gave true); the pass
// refills it before any cell is written. orderlater: shownshadsorted may be finished
// after the bands of the picture (SetTrailingJobs) instead of in the pass. True when the
// bands also took the map's block bounds (SummarizeShadowRows) of all their rows.
bool PlaceAndDrawShadowsOnPool(bool refill, int maxshrinks, bool orderlater);

// Asks for the cache lines of a figure object: as many as the largest of the common
// figures (a cylinder) takes, without reading its kind first. A hint only: the lines
// past a smaller object are asked for but never read.
inline void PrefetchObject(const T3dfigure* figure) {
    constexpr std::uintptr_t Line = 64;
    constexpr std::uintptr_t Lines = (sizeof(TCylinder) + Line - 1) / Line + 1;  // the object need not start a line
    const auto first = reinterpret_cast<std::uintptr_t>(figure);
    for (std::uintptr_t k = 0; k < Lines; ++k) raster::PrefetchForRead(reinterpret_cast<const void*>(first + Line * k));
}

}  // namespace qm::detail
