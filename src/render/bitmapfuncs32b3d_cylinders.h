#pragma once
// Cylinder rasterisation: bonds, usually in two halves coloured like their atoms with a
// soft transition between them.
//
// A cylinder comes projected: the screen centres (vx1, vy1) and (vx2, vy2) of its end
// circles, their screen radii vr1 and vr2 (a truncated cone under perspective), the
// depths z1 and z2 of the end centres, the true radius zrad in angstrom and kparrrad,
// the foreshortening of the end circles (an end circle of screen radius r is seen as
// an ellipse with semi-axis r across the axis and r x kparrrad along it). The part from
// end 1 up to the fraction kc1 of the length has surface c1, the rest c2, blended over
// a zone of width kmidc. The end caps are not drawn. Both forms record the outline
// once (CylinderDrawn) under id before drawing; a cylinder behind everything drawn where
// it would go (with the depth buffer) draws and records nothing.
#include <cmath>
#include <cstdint>

#include "render/declarationsforbitmap.h"

namespace qm {

class TsurfMap;

// The fast cylinder: lines along the axis, about one pixel apart, each lit once by its
// own normal; its silhouette lines blend into what lies beside them. Fogged by the
// mean depth of its ends.
void PutCountedFast3dCylinder(double vx1, double vy1, double vx2, double vy2, double vr1,
                              double vr2, double kparrrad, double z1, double z2, double zrad,
                              int id, const tSurface& c1, const tSurface& c2, double kc1,
                              double kmidc, bool transp);
// CylinderDrawn for an axis already worked out as CylinderDrawn finds it: length =
// sqrt((x2 - x1)^2 + (y2 - y1)^2), at least 1e-10 and finite, dx = (x2 - x1) / length
// and dy = (y2 - y1) / length.
void CylinderDrawnOnAxis(double x1, double y1, double x2, double y2, double r1, double r2, double kparr,
                         bool makebigger, std::uint16_t id, double length, double dx, double dy);
// The first steps of an outline on its axis, which need nothing but the axis: the ends
// and radii (made bigger when asked), each end ellipse's a = (dx r)^2 + (dy r kparr)^2
// and its square root, and each end's reach to either side, sqrt((dx r kparr)^2 + (dy
// r)^2). The fast cylinder works them out before its hidden test, whose reads of the
// depth rows leave time for these square roots and the division; CylinderOutlineDrawn
// then records the same outline as CylinderDrawnOnAxis.
struct TOutlineStart {
    double x1, y1, x2, y2, r1, r2;
    double a1, a2;
    double ra1, ra2;
    double reach1, reach2;
};
inline TOutlineStart OutlineStartOf(double x1, double y1, double x2, double y2, double r1, double r2, double kparr,
                                    bool makebigger, double length, double dx, double dy) {
    if (makebigger) {
        x1 -= dx;
        y1 -= dy;
        x2 += dx;
        y2 += dy;
        const double rdl = (r2 - r1) / length;
        r1 = r1 - rdl + 1.0;
        r2 = r2 + rdl + 1.0;
    }
    // TEllipseRows' a with rx = r kparr, ry = r, s = -dy and c = dx, in its order.
    const auto a = [&](double r) {
        const double rx = r * kparr;
        return (dx * r) * (dx * r) + (-dy * rx) * (-dy * rx);
    };
    const auto reach = [&](double r) { return std::sqrt((dx * r * kparr) * (dx * r * kparr) + (dy * r) * (dy * r)); };
    TOutlineStart s{x1, y1, x2, y2, r1, r2, a(r1), a(r2), 0.0, 0.0, reach(r1), reach(r2)};
    s.ra1 = std::sqrt(s.a1);
    s.ra2 = std::sqrt(s.a2);
    return s;
}
void CylinderOutlineDrawn(const TOutlineStart& start, double kparr, std::uint16_t id, double dx, double dy);
// The same where the AVX-512 forms are on (Avx512Enabled), as AVX-512 code: the outline's
// row masks in lanes inline (the general way only where a bound lies beyond a billion).
void CylinderOutlineDrawnWide(const TOutlineStart& start, double kparr, std::uint16_t id, double dx, double dy);
// The exact cylinder: every pixel's ray meets the cone and is shaded there; it can
// carry a caption map (null: none). Not fogged.
void PutCountedLabeled3dCylinder(double vx1, double vy1, double vx2, double vy2, double vr1,
                                 double vr2, double kparrrad, double z1, double z2, double zrad,
                                 const TsurfMap* surfmap, int id, const tSurface& c1,
                                 const tSurface& c2, double kc1, double kmidc, bool transp);
// The exact cylinder without caption map.
void PutCountedCool3dCylinder(double vx1, double vy1, double vx2, double vy2, double vr1,
                              double vr2, double kparrrad, double z1, double z2, double zrad,
                              int id, const tSurface& c1, const tSurface& c2, double kc1,
                              double kmidc, bool transp);

}  // namespace qm
