#pragma once
// Triangle rasterisation: planes, polyhedra and isosurface meshes are drawn as
// triangles of projected corners (scene pixels and depth), filled row by row.
//
// Rows run from Ceil of the lower y to Floor of the upper y of each of the two parts
// (below and above the middle corner), pixels from Ceil of the left x to Floor of the
// right x, both within the scene window. A pixel is drawn when its depth is smaller
// than the stored one (strictly); an opaque pixel stores its depth, a transparent one
// does not and is mixed half and half with the pixel below. Without the depth buffer
// every pixel of a row takes the colour. Every row's span is recorded under the
// triangle's identity, also when no pixel of it passed the depth test. Corners that are
// no finite numbers draw nothing.
#include <cstdint>

#include "foundation/geometry.h"
#include "render/declarationsforbitmap.h"

namespace qm {

// One colour for the whole triangle: the surface lit from normvect (no shadow test),
// fogged by the mean depth; surf.transparent mixes half and half.
void PutCountedFast3dTryangle(double vx1, double vy1, double z1, double vx2, double vy2, double z2, double vx3,
                              double vy3, double z3, const TVect& normvect, int id, const tSurface& surf);
// The colours col1, col2, col3 at the corners, interpolated linearly over the triangle
// (16.8 fixed point per channel, clamped to 0..255), each fogged by the mean depth. A
// triangle of zero height draws nothing; with update sectors one whose integer box is
// empty draws and records nothing, and one inside a single sector widens that sector
// once.
void PutCountedCool3dTryangle(double vx1, double vy1, double z1, double vx2, double vy2, double z2, double vx3,
                              double vy3, double z3, int id, const fColor& col1, const fColor& col2,
                              const fColor& col3, bool transp);

}  // namespace qm
