#pragma once
// What the plain and the AVX2 form of the stamped sphere share: the map's layout, the
// clamped table reads and the test that a span's reads need no clamping.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "render/bitmapfuncs32b3d_rasterclip.h"
#include "render/buffers.h"
#include "render/declarationsforbitmap.h"

namespace qm::stamp {

inline constexpr int MapLast = SphereMapSize - 1;
// The map's centre (also its radius in cells) and the circle profile's.
inline constexpr double MapHalf = 49.5;
inline constexpr double ProfileHalf = 4999.5;

// The map pixel of a 16.16 column, limited to the map.
inline IntColor MapPixel(const TSphereMapRow& row, std::int64_t acc) {
    std::int64_t i = raster::FixedInt(acc);
    i = i < 0 ? 0 : (i > MapLast ? MapLast : i);
    return row[static_cast<std::size_t>(i)];
}

// The circle profile at a 16.16 index, limited to the table.
inline float Profile(std::int64_t acc) {
    std::int64_t i = raster::FixedInt(acc);
    i = i < 0 ? 0 : (i > RadBufferSize - 1 ? RadBufferSize - 1 : i);
    return radbuffer[static_cast<std::size_t>(i)];
}

// Whether every map column and profile index of a span of steps + 1 pixels lies within
// its table. Neither falls along the row (their steps are not negative), so the first
// and the last pixel bound them all.
inline bool SpanInTables(std::int64_t acc, std::int64_t mapstep, std::int64_t pacc, std::int64_t pstep,
                         std::int64_t steps) {
    using raster::FixedInt;
    return mapstep >= 0 && pstep >= 0 && FixedInt(acc) >= 0 && FixedInt(acc + steps * mapstep) <= MapLast &&
           FixedInt(pacc) >= 0 && FixedInt(pacc + steps * pstep) <= RadBufferSize - 1;
}

// The profile lies within 0..1, so a depth z - profile x kdepth is within |z| + |kdepth|:
// below 1e38 it needs no limiting when stored.
inline bool DepthsInRange(double z, double kdepth) { return std::fabs(z) + std::fabs(kdepth) < 1e38; }

}  // namespace qm::stamp
