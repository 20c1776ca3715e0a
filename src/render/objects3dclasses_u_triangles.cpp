// Triangle figures and isosurface meshes.
#include <algorithm>
#include <cmath>

#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_lights.h"
#include "render/bitmapfuncs32b3d_lines.h"
#include "render/bitmapfuncs32b3d_rasterclip.h"
#include "render/bitmapfuncs32b3d_spheres.h"
#include "render/bitmapfuncs32b3d_triangles.h"
#include "render/objects3dclasses_u_light.h"

namespace qm {

// ---------------------------------------------------------------------------------
// TTriangle

void TTriangle::RecountCoords() {
    // Working copies: the scene corners must stay unturned for the next recount.
    TVect c1 = scpos1, c2 = scpos2, c3 = scpos3;
    MoveRotate(c1);
    MoveRotate(c2);
    MoveRotate(c3);
    TVect n = scnorm;
    // A normal is a direction, so it is turned with the camera but not shifted by its position.
    Rotate(n.x, n.y, n.z);
    _z1 = c1.z;
    _z2 = c2.z;
    _z3 = c3.z;
    // One corner at depth 1 or less drops the whole triangle; nothing is cut at the plane. The
    // screen positions and the normal then keep their old values.
    if (c1.z > 1.0 && c2.z > 1.0 && c3.z > 1.0) {
        CoordsCounted = true;
        _vx1 = xsred + c1.x * kamzx / c1.z;
        _vy1 = ysred + c1.y * kamzy / c1.z;
        _vx2 = xsred + c2.x * kamzx / c2.z;
        _vy2 = ysred + c2.y * kamzy / c2.z;
        _vx3 = xsred + c3.x * kamzx / c3.z;
        _vy3 = ysred + c3.y * kamzy / c3.z;
        _norm = n;
        // A face turned away from the camera is not drawn, unless both faces are shown.
        const double facez = fbothsided && n.z > 0.0 ? -n.z : n.z;
        // A positive n.z faces away. With n.z = 0.5 a two-sided triangle gets -0.5 and is shown, a
        // one-sided one is hidden; an edge-on face at 0 counts as visible.
        Visible = !(facez > 0.0);
    } else {
        CoordsCounted = false;
        Visible = false;
    }
    // Added after the projection, so it changes the stored depth but neither the screen position
    // nor the tests above.
    _z1 += FAddZ;
    _z2 += FAddZ;
    _z3 += FAddZ;
}

TVect TTriangle::MidPos() const {
    constexpr double third = 0.3333333333333333;
    return {(scpos1.x + scpos2.x + scpos3.x) * third, (scpos1.y + scpos2.y + scpos3.y) * third,
            (scpos1.z + scpos2.z + scpos3.z) * third};
}

TVPos TTriangle::MidVPos() const {
    // The mean of the projected corners, which under perspective is not the projection of MidPos.
    // It has meaning only after a successful RecountCoords.
    return {(_vx1 + _vx2 + _vx3) / 3.0, (_vy1 + _vy2 + _vy3) / 3.0, (_z1 + _z2 + _z3) / 3.0};
}

void TTriangle::Draw() { PutCountedFast3dTryangle(_vx1, _vy1, _z1, _vx2, _vy2, _z2, _vx3, _vy3, _z3, _norm, -1, _col); }

// ---------------------------------------------------------------------------------
// TIsoSurface

void TIsoSurface::SetCount(std::int32_t newcount, std::int32_t newtrcount, std::int32_t newlcount) {
    // Negative counts become 0, since the casts below would turn them into huge sizes.
    FCount = std::max(newcount, 0);
    FTrCount = std::max(newtrcount, 0);
    FLcount = std::max(newlcount, 0);
    FPoints.resize(static_cast<std::size_t>(FCount));
    // Kept as long as FPoints: both arrays are read with the same index.
    FCountedPoints.resize(static_cast<std::size_t>(FCount));
    FTriangles.resize(static_cast<std::size_t>(FTrCount));
    FLines.resize(static_cast<std::size_t>(FLcount));
}

void TIsoSurface::RecountCoords() {
    const double k = std::nearbyint(optionsvycoef);
    for (std::int32_t i = 0; i < FCount; ++i) {
        const TIsoPoint& p = FPoints[static_cast<std::size_t>(i)];
        TIsoCountedPoint& c = FCountedPoints[static_cast<std::size_t>(i)];
        c.pos = CountVPos(p.pos);
        TVect n = p.norm;
        Rotate(n.x, n.y, n.z);
        // The scaled normal is both stored and used for the colour, so this must come before
        // FindColor.
        n.y *= k;
        c.norm = n;
        c.color = FindColor(p.col, n);
        NormalColor(c.color);
    }
}

void TIsoSurface::Draw() {
    const bool savedshadows = ShadowBuffering;
    // Shadow buffering is off for the whole mesh and restored at the end, so the cases below must
    // leave by break, not by return.
    ShadowBuffering = false;
    const auto vertex = [this](std::int32_t i) -> const TIsoCountedPoint* {
        // A bad index from a line or triangle yields null, and the caller skips that element. coln
        // below has no such check, so use it only with an index already tested.
        if (i < 0 || i >= FCount) return nullptr;
        return &FCountedPoints[static_cast<std::size_t>(i)];
    };
    const auto coln = [this](std::int32_t i) { return FPoints[static_cast<std::size_t>(i)].coln; };
    switch (Style) {
        case TIsoStyleType::ispoints:
            for (std::int32_t i = 0; i < FCount; ++i) {
                const TVPos& v = FCountedPoints[static_cast<std::size_t>(i)].pos;
                PutCountedPointS(v.vx, v.vy, v.z, coln(i), 0);
            }
            break;
        case TIsoStyleType::islines: {
            if (FLcount <= 0) break;
            // The bounds start inside out, so the first line drawn sets them. In a scene 0 to 799
            // wide with no line drawn, the steps below end at 798 and 1, and no rectangle is
            // reported.
            int begx = Scenelastx + 1, lastx = Scenebegx - 1;
            int begy = Scenelasty + 1, lasty = Scenebegy - 1;
            // Leaves room in an int for the widening by 2 later.
            constexpr int lim = 1 << 30;
            for (std::int32_t e = 0; e < FLcount; ++e) {
                const TIsoLine& line = FLines[static_cast<std::size_t>(e)];
                const TIsoCountedPoint* a = vertex(line.point1);
                const TIsoCountedPoint* b = vertex(line.point2);
                // Written as a negated comparison so that a NaN depth is skipped as well.
                if (a == nullptr || b == nullptr || !(a->pos.z >= 1.0) || !(b->pos.z >= 1.0)) continue;
                PutLine(a->pos.vx, a->pos.vy, a->pos.z, b->pos.vx, b->pos.vy, b->pos.z,
                        MixIntColors05(coln(line.point1), coln(line.point2)), 0, false, false, false, false);
                for (const TIsoCountedPoint* p : {a, b}) {
                    const int x = raster::RoundIn(p->pos.vx, -lim, lim);
                    const int y = raster::RoundIn(p->pos.vy, -lim, lim);
                    begx = std::min(begx, x);
                    lastx = std::max(lastx, x);
                    begy = std::min(begy, y);
                    lasty = std::max(lasty, y);
                }
            }
            // Two pixels of margin around the end points, then cut to the scene.
            begx = std::max(begx - 2, Scenebegx);
            lastx = std::min(lastx + 2, Scenelastx);
            begy = std::max(begy - 2, Scenebegy);
            lasty = std::min(lasty + 2, Scenelasty);
            // One report covers all the lines, made after the loop with the mesh's own _id.
            if (begx <= lastx && begy <= lasty) RectDrawn(begx, begy, lastx, lasty, _id);
            break;
        }
        case TIsoStyleType::istriangles:
            for (std::int32_t t = 0; t < FTrCount; ++t) {
                const TIsoTriangle& tr = FTriangles[static_cast<std::size_t>(t)];
                const TIsoCountedPoint* a = vertex(tr.point1);
                const TIsoCountedPoint* b = vertex(tr.point2);
                const TIsoCountedPoint* c = vertex(tr.point3);
                if (a == nullptr || b == nullptr || c == nullptr) continue;
                if (!(a->pos.z >= 1.0) || !(b->pos.z >= 1.0) || !(c->pos.z >= 1.0)) continue;
                // In a transparent mesh a triangle is left out only when all three corner normals
                // face away; one corner turned to the viewer keeps it. An opaque mesh passes every
                // triangle on.
                if (FTransp && a->norm.z > 0.0 && b->norm.z > 0.0 && c->norm.z > 0.0) continue;
                PutCountedCool3dTryangle(a->pos.vx, a->pos.vy, a->pos.z, b->pos.vx, b->pos.vy, b->pos.z, c->pos.vx,
                                         c->pos.vy, c->pos.z, _id, a->color, b->color, c->color, FTransp);
            }
            break;
    }
    // Puts back the caller's setting, which the figures drawn afterwards depend on.
    ShadowBuffering = savedshadows;
}

}  // namespace qm
