#pragma once
// The stamped sphere in AVX-512 lanes for its usual case (bitmapfuncs32b3d_stampedwide.cpp).
#include "render/declarationsforbitmap.h"

namespace qm {

// Draws the stamped sphere of PutSphereMap with the depth buffer on, opaque and unfogged,
// as the plain form would; false, with nothing done, when it does not apply (no AVX-512,
// a sphere below one pixel, not inside the window with a pixel to spare, more than 64
// rows or 64 columns, or values that the plain form limits): another form draws it then.
// shmap: the in-shadow picture while shadows are on and the shadow map is there (each
// pixel's shadow point tested against the map as the plain form does), null without
// shadows.
bool StampSphereWide(double vx, double vy, double z, double vr, double zr, int id, const TSphereMap& map,
                     const TSphereMap* shmap);

// Whether the circle profile that the wide sphere works out instead of reading radbuffer
// gives every entry of the table, bit for bit (for the tests); false without AVX-512.
bool WideProfileGivesTheTable();

}  // namespace qm
