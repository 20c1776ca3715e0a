#pragma once
// What the sphere and cylinder rasterisers ask of two neighbouring units: the caption
// surface maps (letters drawn on a figure) and the ring lines on spheres. Those units
// install their answers here at start-up; while a hook is empty the rasterisers draw
// without captions or rings.
#include "render/declarationsforbitmap.h"

namespace qm {

// A caption surface map: a caption wrapped onto a unit sphere or a cylinder.
class TsurfMap;

// The surface of map at (x, y): true when the point lies within the caption's area,
// and then res becomes the letters' surface when the point is on a letter (the
// answer of TsurfMap::surface).
using TSurfMapQuery = bool (*)(const TsurfMap& map, double x, double y, tSurface& res);
extern TSurfMapQuery SurfMapQuery;

// Ring lines on spheres, in unit-sphere coordinates of the sphere being drawn
// (x right, y up, in sphere radii from its centre). RingLinesActive tells whether
// rings are drawn now; RingLinesPrepareRow prepares the row at y; RingLinesOnPoint
// tells whether x of that row lies on a ring.
struct TRingLinesHooks {
    bool (*RingLinesActive)() = nullptr;
    void (*RingLinesPrepareRow)(double y) = nullptr;
    bool (*RingLinesOnPoint)(double x) = nullptr;
};
extern TRingLinesHooks RingLinesHooks;

}  // namespace qm
