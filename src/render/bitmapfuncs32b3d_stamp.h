#pragma once
// What the forms of the stamped sphere share: the map's layout, the clamped table reads,
// the test that a span's reads need no clamping, and the set-up of the vector forms.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "render/bitmapfuncs32b3d.h"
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

// What every row of a stamped sphere shares (the vector forms).
struct TStampSphere {
    double vx = 0.0;
    double vy = 0.0;
    double z = 0.0;
    double vr = 0.0;
    double zr = 0.0;
    double vrfilled2 = 0.0;  // (vr - 0.5)^2: the fully covered middle
    double vrall2 = 0.0;     // (vr + 0.5)^2: every pixel of the row
    double vr2 = 0.0;
    double mapk = 0.0;       // map cells per pixel
};

// The shared values of a sphere of at least one pixel that lies inside the window with a
// pixel to spare, as the plain form's inwindow: every bound of every row is then a plain
// floor. False (s unfinished) for any other sphere.
inline bool InnerSphere(double vx, double vy, double z, double vr, double zr, TStampSphere& s) {
    s.vx = vx;
    s.vy = vy;
    s.z = z;
    s.vr = vr;
    s.zr = zr;
    const double vrfilled = vr - 0.5;
    const double vrall = vr + 0.5;
    s.vr2 = vr * vr;
    s.vrfilled2 = vrfilled * vrfilled;
    s.vrall2 = vrall * vrall;
    if (!(vr >= 1.0) || !std::isfinite(s.vrall2)) return false;
    if (!(vx - (vrall + 1.0) > Scenebegx && vx + (vrall + 1.0) < Scenelastx)) return false;
    s.mapk = MapHalf / vr;
    return true;
}

// From a pixel of the lit map to the same pixel of the in-shadow map, in pixels, so that
// either map is read by one gather from the lit map's cells; false for maps further
// apart (which no allocation gives).
inline bool MapsApart(const TSphereMap& map, const TSphereMap& shmap, std::int32_t& pixels) {
    const std::intptr_t gap = reinterpret_cast<std::intptr_t>(shmap.data()) - reinterpret_cast<std::intptr_t>(map.data());
    constexpr auto pixel = static_cast<std::intptr_t>(sizeof(IntColor));
    constexpr std::intptr_t farthest = std::intptr_t{1} << 30;
    if (gap % pixel != 0 || gap / pixel >= farthest || gap / pixel <= -farthest) return false;
    pixels = static_cast<std::int32_t>(gap / pixel);
    return true;
}

}  // namespace qm::stamp
