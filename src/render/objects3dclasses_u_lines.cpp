// Line figures: the thin grey segment and the 2D strokes of a bond.
#include <cmath>

#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_lines.h"
#include "render/bitmapfuncs32b3d_rasterclip.h"
#include "render/objects3dclasses_u_internal.h"
#include "render/objects3dclasses_u_light.h"

namespace qm {

using detail::RoundPoint;

using detail::TruncCoord;

namespace {

// Both ends into camera coordinates; false when either is not deeper than 1.
bool EndsToCamera(const TVect& p1, const TVect& p2, TVect& c1, TVect& c2) {
    // MoveRotate works in place, so the ends are copied first and the stored world points keep
    // their values from frame to frame.
    c1 = p1;
    c2 = p2;
    MoveRotate(c1);
    MoveRotate(c2);
    // One end at depth 1 or less rejects the whole segment; nothing is clipped to the visible
    // part. This also keeps the divisor in Project away from zero.
    return c1.z > 1.0 && c2.z > 1.0;
}

// Call it only for points that passed EndsToCamera. The camera depth is passed on undivided as z.
TVPos Project(const TVect& c) { return {xsred + c.x * kamzx / c.z, ysred + c.y * kamzy / c.z, c.z}; }

// The bounding rectangle of two projected points.
TRect SegmentRect(double x1, double y1, double x2, double y2) {
    return {TruncCoord(std::min(x1, x2)) + 1, TruncCoord(std::max(y1, y2)), TruncCoord(std::max(x1, x2)),
            TruncCoord(std::min(y1, y2)) + 1};
}

}  // namespace

// ---------------------------------------------------------------------------------
// TSimpleLine

void TSimpleLine::RecountCoords() {
    TVect c1, c2;
    if (!EndsToCamera(scpos1, scpos2, c1, c2)) {
        // The early exit leaves the projected fields at their earlier values, so they mean nothing
        // while CoordsCounted is false.
        CoordsCounted = false;
        Visible = false;
        return;
    }
    CoordsCounted = true;
    const TVPos v1 = Project(c1);
    const TVPos v2 = Project(c2);
    _x1 = c1.x;
    _y1 = c1.y;
    _z1 = c1.z;
    _x2 = c2.x;
    _y2 = c2.y;
    _z2 = c2.z;
    _vx1 = v1.vx;
    _vy1 = v1.vy;
    _vx2 = v2.vx;
    _vy2 = v2.vy;
    SetBorder(SegmentRect(_vx1, _vy1, _vx2, _vy2));
    borderbegz = std::min(_z1, _z2);
    borderlastz = std::max(_z1, _z2);
    UpdateSceneBorders();
}

// The mean of the projected ends, which is not the projection of MidPos when the ends differ in
// depth.
TVPos TSimpleLine::MidVPos() const { return {(_vx1 + _vx2) / 2.0, (_vy1 + _vy2) / 2.0, (_z1 + _z2) / 2.0}; }

void TSimpleLine::Draw() {
    PutLine(_vx1, _vy1, _z1, _vx2, _vy2, _z2, 0x888888, 0, false, false, false, false);
    CylinderDrawn(_vx1, _vy1, _vx2, _vy2, 1.5, 1.5, 0.0, true, _id);
    for (const auto& [x, y] : {std::pair{_vx1, _vy1}, std::pair{_vx2, _vy2}})
        RectDrawn(TruncCoord(x - 2.0), TruncCoord(y - 2.0), TruncCoord(x + 2.0) + 1, TruncCoord(y + 2.0) + 1, _id);
}

// ---------------------------------------------------------------------------------
// TComplexLine

void TComplexLine::RecountCoords() {
    TVect c1, c2;
    if (!EndsToCamera(FVectPos1, FVectPos2, c1, c2)) {
        CoordsCounted = false;
        Visible = false;
        return;
    }
    CoordsCounted = true;
    FVPos1 = Project(c1);
    FVPos2 = Project(c2);
    TVect o = FOrientPos;
    MoveRotate(o);
    // The sign tells on which side of the bond the orientation point lies in camera x and y. With
    // ends (0,0) and (1,0) and the point at (0,1) it is 1; a negative kamzy flips y on screen, so
    // the point then appears to the right and the flag becomes true.
    const double cross = (c2.x - c1.x) * (o.y - c1.y) - (o.x - c1.x) * (c2.y - c1.y);
    FOrientToRight = (cross > 0.0) == (kamzy < 0.0);
    SetBorder(SegmentRect(FVPos1.vx, FVPos1.vy, FVPos2.vx, FVPos2.vy));
    borderbegz = std::min(c1.z, c2.z);
    borderlastz = std::max(c1.z, c2.z);
    UpdateSceneBorders();
}

TVPos TComplexLine::MidVPos() const {
    return {(FVPos1.vx + FVPos2.vx) / 2.0, (FVPos1.vy + FVPos2.vy) / 2.0, (FVPos1.z + FVPos2.z) / 2.0};
}

void TComplexLine::Draw() {
    // The pens are scaled in place below, so the widths are kept here; without the restore at the
    // end the factor would build up with each redraw.
    const std::int64_t w1 = FPen1.Width;
    const std::int64_t w2 = FPen2.Width;
    const auto scaled = [](std::int64_t w) {
        return static_cast<std::int64_t>(raster::RoundIn(static_cast<double>(w) * FObjectsSizeCoef, 0, 1000));
    };
    if (FRecountObjectsSize) {
        FPen1.Width = scaled(w1);
        FPen2.Width = scaled(w2);
    }
    const double dx = FVPos2.vx - FVPos1.vx;
    const double dy = FVPos2.vy - FVPos1.vy;
    PutAnyLine(RoundPoint(FVPos1.vx, FVPos1.vy), RoundPoint(FVPos2.vx, FVPos2.vy), &FPen1);
    const double len = std::sqrt(dx * dx + dy * dy);
    // Line types 0 and 1 are finished after the main stroke. The length test also prevents a
    // division by zero for a bond seen end-on.
    if (len > 2.0 && FLineType > 1) {
        const double nx = dx / len;
        const double ny = dy / len;
        // The distance comes from the unscaled width w1, because the size factor is applied to it
        // just below; FPen1.Width would bring the factor in twice.
        double off = static_cast<double>(raster::RoundIn(static_cast<double>(w1) * 2.2, -100000, 100000));
        double shorten = 8.0;
        if (FRecountObjectsSize) {
            off *= FObjectsSizeCoef;
            shorten *= FObjectsSizeCoef;
        }
        // The bond direction turned by 90 degrees: direction (1,0) gives (0,off), so a positive
        // side lies to the left with y upward.
        const double px = -ny * off;
        const double py = nx * off;
        const double sx = nx * shorten;
        const double sy = ny * shorten;
        const auto stroke = [&](double side, const TPen& pen) {
            PutAnyLine(RoundPoint(FVPos1.vx + side * px + sx, FVPos1.vy + side * py + sy),
                       RoundPoint(FVPos2.vx + side * px - sx, FVPos2.vy + side * py - sy), &pen);
        };
        const double side = FOrientToRight ? -1.0 : 1.0;
        // The triple line adds a mirrored stroke on the other side, so the orientation point makes
        // no visible choice there.
        stroke(side, FLineType == 4 ? FPen2 : FPen1);
        if (FLineType == 3) stroke(-side, FPen1);
    }
    FPen1.Width = w1;
    FPen2.Width = w2;
}

}  // namespace qm
