#pragma once
// What the sphere and cylinder rasterisers ask of two neighbouring units: the caption
// surface maps (letters drawn on a figure, render/picsandcaptions.h) and the ring lines
// on spheres (render/myellipses.h). The rasterisers call them through the pointers below,
// which point at those units; tests may put recorders in their place (and must put them
// back).
#include "render/declarationsforbitmap.h"

namespace qm {

// A caption surface map: a caption wrapped onto a unit sphere or a cylinder.
class TsurfMap;

// The surface of map at (x, y): true when the point lies within the caption's area,
// and then res becomes the letters' surface when the point is on a letter
// (TsurfMap::surface).
using TSurfMapQuery = bool (*)(const TsurfMap& map, double x, double y, tSurface& res);
bool SurfMapSurface(const TsurfMap& map, double x, double y, tSurface& res);
extern TSurfMapQuery SurfMapQuery;

// Ring lines on spheres, in unit-sphere coordinates of the sphere being drawn (x right,
// y up, in sphere radii from its centre).
// Rings are drawn now (drawellipses).
bool RingLinesDrawn();
// Prepares row y of the ring sets / tells whether x of that row lies on a ring.
void RingLinesPrepareRow(double y);
bool RingLinesOnPoint(double x);

struct TRingLinesHooks {
    bool (*RingLinesActive)() = &RingLinesDrawn;
    void (*RingLinesPrepareRow)(double y) = &qm::RingLinesPrepareRow;
    bool (*RingLinesOnPoint)(double x) = &qm::RingLinesOnPoint;
};
extern TRingLinesHooks RingLinesHooks;

}  // namespace qm
