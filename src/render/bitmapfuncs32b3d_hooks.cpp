// The hooks through which the rasterisers reach caption maps and ring lines.
#include "render/bitmapfuncs32b3d_hooks.h"

namespace qm {

TSurfMapQuery SurfMapQuery = nullptr;
TRingLinesHooks RingLinesHooks;

}  // namespace qm
