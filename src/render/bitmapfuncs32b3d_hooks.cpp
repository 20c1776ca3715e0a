// The rasterisers' links to the caption maps and the ring lines.
#include "render/bitmapfuncs32b3d_hooks.h"

#include "render/drawmol.h"
#include "render/picsandcaptions.h"

namespace qm {

bool SurfMapSurface(const TsurfMap& map, double x, double y, tSurface& res) { return map.surface(x, y, res); }
bool RingLinesDrawn() { return drawellipses; }

TSurfMapQuery SurfMapQuery = &SurfMapSurface;
TRingLinesHooks RingLinesHooks;

}  // namespace qm
