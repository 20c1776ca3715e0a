#pragma once
// Helpers shared by the figure and overlay sources (not for other units).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "foundation/MyStreams_u.h"   // TPen
#include "foundation/simplefuncs.h"   // TPoint
#include "render/bitmapfuncs32b3d_rasterclip.h"

namespace qm {
class TCylinder;
class TSphere;
}

namespace qm::detail {

// Trunc (toward zero) of a projected coordinate into the range +-2^30; NaN gives
// -2^30, far outside any picture.
inline std::int32_t TruncCoord(double v) {
    constexpr double lim = 1073741824.0;
    if (!(v > -lim)) return -static_cast<std::int32_t>(lim);
    if (v >= lim) return static_cast<std::int32_t>(lim);
    return static_cast<std::int32_t>(v);  // the conversion truncates toward zero
}

// Screen points of overlay objects stay within +-2^30 pixels.
inline constexpr int PointLimit = 1 << 30;
// Round (halves to even) into that range; NaN gives -2^30.
inline int RoundCoord(double v) { return raster::RoundIn(v, -PointLimit, PointLimit); }
inline TPoint RoundPoint(double x, double y) { return {RoundCoord(x), RoundCoord(y)}; }
inline std::int32_t Clamp32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, -PointLimit, PointLimit));
}
// p moved by (dx, dy), within the range.
inline TPoint Shifted(TPoint p, std::int64_t dx, std::int64_t dy) { return {Clamp32(p.x + dx), Clamp32(p.y + dy)}; }
// A pen's width in pixels, 0 .. 1000.
inline int PenWidth(const TPen& pen) { return static_cast<int>(std::clamp<std::int64_t>(pen.Width, 0, 1000)); }
// The rows lo..hi covering ylo..yhi; any row (INT_MIN..INT_MAX) when they are not
// numbers within a billion.
void RowsAround(double ylo, double yhi, int& lo, int& hi);
// The shadow order's keys (depth towards the light, figure index; no depth NaN), given in
// ascending order of their indices, sorted as std::sort does with the greater depth first
// and equal depths in ascending index (-0 equals +0): in the same order, by radix.
void SortShadowKeys(std::pair<double, std::int32_t>* keys, std::size_t n);
// TCylinder::RecountCoords of cylinders[0 .. 7] at once in AVX-512 lanes (only where the
// processor has them): the same fields to the bit, the scene's depth range widened in
// their order.
void RecountCylinders8(TCylinder* const* cylinders);
// TSphere::RecountCoords of spheres[0 .. 7] at once in AVX-512 lanes (only where the
// processor has them): the same fields to the bit, the scene's depth range widened in
// their order.
void RecountSpheres8(TSphere* const* spheres);

}  // namespace qm::detail
