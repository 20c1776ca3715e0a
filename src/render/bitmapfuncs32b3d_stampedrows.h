#pragma once
// The stamped sphere in AVX2 lanes for its usual case (bitmapfuncs32b3d_stampedrows.cpp).
#include "render/declarationsforbitmap.h"

namespace qm {

// Draws the stamped sphere of PutSphereMap with the depth buffer on, opaque and unfogged,
// as the plain form would (the hidden test included); false, with nothing done, when it
// does not apply (no AVX2, a sphere below one pixel or not inside the window with a pixel
// to spare, or a very large one): the plain form draws it then. shmap: the in-shadow
// picture while shadows are on and the shadow map is there (each pixel's shadow point
// tested against the map as the plain form does), null without shadows.
bool StampSphereInLanes(double vx, double vy, double z, double vr, double zr, int id, const TSphereMap& map,
                        const TSphereMap* shmap);

}  // namespace qm
