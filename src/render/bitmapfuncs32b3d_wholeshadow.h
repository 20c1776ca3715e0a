#pragma once
// Whether a stamped sphere lies wholly in shadow or wholly in light, as the shadow map's
// block bounds tell (render/shadowsummary.h), so that it can be drawn from one of its
// maps without a shadow test per pixel.
namespace qm {

enum class TWholeShadow { Mixed, Dark, Lit };

// The sphere of the wide stamped form with its pixels within columns xlo..xhi and rows
// begy..lasty, centre depth z and depth radius zr: Dark when the shadow point of every
// pixel it can draw (the covered middle's with its depth offset, the rim's at the
// centre's depth) lies deeper than every cell it can round to, Lit when none can lie
// deeper, else Mixed (also while the summary is not the map's, or for values too large
// to bound). Only where the processor has AVX-512 (the wide form's code).
TWholeShadow WholeSphereShadow(int xlo, int xhi, int begy, int lasty, double z, double zr);

}  // namespace qm
