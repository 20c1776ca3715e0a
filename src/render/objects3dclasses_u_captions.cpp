// 3D captions and aromatic ring circles.
#include <algorithm>
#include <cmath>

#include "render/objects3dclasses_u_internal.h"
#include "render/SchemeProps_u.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_rasterclip.h"
#include "render/metafilefuncs.h"
#include "render/objects3dclasses_u_light.h"
#include "render/picsandcaptions.h"

namespace qm {

using detail::RoundCoord;

namespace {

// Drawing goes to a metafile that has no canvas open: nothing can be drawn.
bool NoMetafileCanvas() { return IsDrawingToMetafile && SceneMetCanvas == nullptr; }

// Caption heights beyond any picture are treated as this (the font caps them lower).
constexpr double HeightLimit = 100000.0;

}  // namespace

// ---------------------------------------------------------------------------------
// T3dCaption

T3dCaption::T3dCaption() {
    WithShadow = false;
    _id = 65535;
}

void T3dCaption::RecountCoords() {
    TVect c = scpos;
    MoveRotate(c);
    _x = c.x;
    _y = c.y;
    _z = c.z;
    // New coordinates make the caption count as not yet drawn, which CanDrawOnMetafile depends on.
    FAlreadyDrawn = false;
    if (!(c.z > 1.0)) {
        CoordsCounted = false;
        Visible = false;
        return;
    }
    CoordsCounted = true;
    _vx = xsred + c.x * kamzx / c.z;
    _vy = ysred + c.y * kamzy / c.z;
    _vr = textrad * kamzx / c.z;
    Visible = true;
    // The projection above needs the true depth; only the stored one is brought nearer by
    // scbackrad.
    _z = c.z - scbackrad;
    borderbegz = _z;
    borderlastz = _z;
    UpdateSceneBorders();
}

// A caption already drawn on the bitmap since the last recount is refused here, unless info exists
// and has AutoLabelsOnAtoms set.
bool T3dCaption::CanDrawOnMetafile() const { return !FAlreadyDrawn || (info != nullptr && info->AutoLabelsOnAtoms); }

// On false, pos and fontheight are left untouched and Draw does nothing.
bool T3dCaption::GetDrawPos(TPoint& pos, std::int32_t& fontheight) const {
    if (NoMetafileCanvas()) return false;
    double h = 0.0;
    if (fpropsize) {
        // A projected radius of 12.3 gives 24.6, cut to 24, plus 1: a height of 25. Clamping first
        // keeps the later conversion to int32 in range.
        h = std::trunc(std::clamp(_vr * 2.0, -HeightLimit, HeightLimit)) + 1.0;
    } else {
        h = -static_cast<double>(ffont.Height);
        if (DrawingZoom) h = std::nearbyint(h * DrawZoomKoef);
        // Each scaling rounds by itself: 15 zoomed by 1.5 becomes 22, and a size coefficient of 2
        // then gives 44, not 45.
        if (FRecountObjectsSize) h = std::nearbyint(h * FObjectsSizeCoef);
        h = std::clamp(h, -HeightLimit, HeightLimit);
    }
    if (!(std::fabs(h) >= 2.0)) return false;
    TFont font = ffont;
    font.Height = static_cast<std::int32_t>(-h);
    const TTextSize size = TextSize(ftext, font);
    fontheight = font.Height;
    // As y points upward, adding half the height gives the top left corner of the centred text.
    pos = {RoundCoord(_vx - size.cx * 0.5), RoundCoord(_vy + size.cy * 0.5)};
    return true;
}

void T3dCaption::Draw() {
    TPoint pos;
    std::int32_t height = 0;
    if (!GetDrawPos(pos, height)) return;
    const std::int32_t saved = ffont.Height;
    ffont.Height = height;
    PutComplexString(ftext, pos, ffont, FFillBefore, SmallDigChars, true, _id);
    // GetDrawPos scales from ffont.Height, so a scaled value left here would be scaled again at
    // the next draw.
    ffont.Height = saved;
    if (!IsDrawingToMetafile) FAlreadyDrawn = true;
}

// ---------------------------------------------------------------------------------
// TArCyrcle

void TArCyrcle::RecountCoords() {
    TVect c = FScPos;
    MoveRotate(c);
    TVect n = FPlaneNormalOrient;
    // The normal is a direction, so it is rotated but not moved.
    Rotate(n.x, n.y, n.z);
    if (!(c.z > 1.0)) {
        CoordsCounted = false;
        Visible = false;
        return;
    }
    CoordsCounted = true;
    FVPos = {xsred + c.x * kamzx / c.z, ysred + c.y * kamzy / c.z, c.z - scbackrad};
    // The tilt shrinks the whole circle instead of flattening it: full radius when the ring faces
    // the viewer, zero when edge-on. A radius of 1.4 with n.z = -0.5, kamzx = 800 and depth 10
    // gives 56 pixels.
    FVRad = FCyrcleRad * std::fabs(n.z) * kamzx / c.z;
    Visible = true;
    borderbegz = c.z - scbackrad;
    borderlastz = borderbegz;
    UpdateSceneBorders();
}

void TArCyrcle::Draw() {
    if (NoMetafileCanvas()) return;
    PutAnyEllipse(RoundCoord(FVPos.vx - FVRad), RoundCoord(FVPos.vy - FVRad), RoundCoord(FVPos.vx + FVRad),
                  RoundCoord(FVPos.vy + FVRad), &FPen);
}

}  // namespace qm
