#pragma once
// Sphere rasterisation: the shaded sphere, lit pixel by pixel (it can carry a caption
// map and the ring lines), and the stamped sphere, copied from two pre-shaded 100 x 100
// sphere maps (lit and in shadow).
//
// The spheres come projected (render/bitmapfuncs32b3d.h): centre (vx, vy) in scene
// pixels, depth z of the centre, screen radius vr in pixels and depth radius zr in
// angstrom; the surface's depth at distance d from the centre is
// z - zr x sqrt(1 - d^2 / vr^2). Depth tests draw a pixel whose depth is not greater
// than the stored one. The spans a sphere covers are recorded through HorLineDrawn under
// its identity (the shaded sphere its whole rows, the stamped sphere with the depth
// buffer only its drawn pixels); a sphere behind everything drawn where it would go
// draws and records nothing.
//
// Degenerate input (a centre or radius that is no finite number, a sphere far outside
// the window or around the camera) draws at most what lies in the scene window and
// never writes outside it.
#include "render/declarationsforbitmap.h"

namespace qm {

class TsurfMap;

// The shaded sphere with an optional caption map (null: none). Below one pixel of
// radius it is one point lit for the normal facing the viewer. With softedges the
// outermost pixels mix with what lies below in proportion vr + 0.5 - d. Not fogged.
void PutCountedLabeled3dSphere(double vx, double vy, double z, double vr, double zr,
                               const TsurfMap* surfmap, int id, const tSurface& col,
                               bool softedges);
// What the shaded sphere records of its rows before drawing them, alone (for a sphere
// hidden in one band of a frame and drawn in another, framebands.h).
void RecordShadedSphereRows(double vx, double vy, double vr, int id);
// The shaded sphere without caption map.
void PutCountedCool3dSphere(double vx, double vy, double z, double vr, double zr, int id,
                            const tSurface& col, bool softedges);
// The stamped sphere: map holds the lit picture, shmap the picture in shadow. Fogged
// by the depth of its centre; transp mixes it half and half with what lies below.
void PutSphereMap(double vx, double vy, double z, double vr, double zr, int id,
                  const TSphereMap& map, const TSphereMap& shmap, bool transp);
// One pixel at (vx, vy) rounded (halves to even), inside the scene window only;
// depth-tested when the depth buffer is on; recorded under the identity 65535. shcol
// is not used.
void PutCountedPointS(double vx, double vy, double z, IntColor col, IntColor shcol);

}  // namespace qm
