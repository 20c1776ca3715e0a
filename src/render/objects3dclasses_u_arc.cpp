// The angle arc overlay.
#include "render/objects3dclasses_u_internal.h"
#include "render/objects3dclasses_u_arc.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "render/bitmapfuncs32b3d_rasterclip.h"
#include "render/bitmapfuncs32b3d_text.h"
#include "render/metafilefuncs.h"
#include "render/objects3dclasses_u_puting.h"

namespace qm {

using detail::PenWidth;
using detail::PointLimit;
using detail::RoundCoord;

namespace {

// The point is taken by value, so rotating it leaves the caller's world position unchanged.
TVPos ProjectOwnDepth(TVect c) {
    MoveRotate(c);
    return {xsred + c.x * kamzx / c.z, ysred + c.y * kamzy / c.z, c.z};
}

}  // namespace

void tputingarc::WatchPos(bool recount) {
    if (!recount) return;
    TVect c1 = fpos1, c2 = fpos2, c3 = fpos3;
    MoveRotate(c1);
    MoveRotate(c2);
    MoveRotate(c3);
    // The arc is hidden only when all three points fail the test. The negated form also counts a
    // NaN depth as failing. The early return leaves the earlier projections and handles as they
    // were.
    if (!(c1.z > 1.0) && !(c2.z > 1.0) && !(c3.z > 1.0)) {
        Visible = false;
        return;
    }
    Visible = true;
    fShownPos1 = ProjectOwnDepth(fpos1);
    fShownPos2 = ProjectOwnDepth(fpos2);
    fShownPos3 = ProjectOwnDepth(fpos3);
    const double s2x = fShownPos2.vx;
    const double s2y = fShownPos2.vy;
    const double arm1 = std::hypot(fShownPos1.vx - s2x, fShownPos1.vy - s2y);
    const double arm3 = std::hypot(fShownPos3.vx - s2x, fShownPos3.vy - s2y);
    frmax = std::min(arm1, arm3);
    // With projected arms of 120 and 80 pixels and fk = 0.7, frmax is 80 and the radius 56.
    const double r = frmax * fk;
    frect = {RoundCoord(s2x - r), RoundCoord(s2y + r), RoundCoord(s2x + r), RoundCoord(s2y - r)};
    const double a1 = MyArctan(fShownPos1.vy - s2y, fShownPos1.vx - s2x);
    const double a3 = MyArctan(fShownPos3.vy - s2y, fShownPos3.vx - s2x);
    fa1first = a1;
    fa2first = a3;
    const double delta = AngleDiff(a1, a3);
    double start = a1 + delta * fa1k;
    double end = a1 + delta * fa2k;
    // The sum can pass pi, as a1 = 3.0 with delta = 0.5 gives 3.5, so both ends are brought back
    // to the standard range before they are compared and stored.
    SetAngleStandardFromMinPiToPi(start);
    SetAngleStandardFromMinPiToPi(end);
    // These points are rounded to whole pixels. At 100 pixels that hardly turns the direction,
    // whereas at the radius of a small arc it would turn it visibly.
    fpoint1 = {RoundCoord(s2x + 100.0 * std::cos(start)), RoundCoord(s2y + 100.0 * std::sin(start))};
    fpoint2 = {RoundCoord(s2x + 100.0 * std::cos(end)), RoundCoord(s2y + 100.0 * std::sin(end))};
    // Only the drawing points change places. fa1 and fa2 keep their order, so FEdge1 still belongs
    // to fa1k and FEdge2 to fa2k.
    if (AngleDiff(start, end) < 0.0) std::swap(fpoint1, fpoint2);
    fr = r;
    fa1 = start;
    fa2 = end;
    FEdge1 = {RoundCoord(s2x + fr * std::cos(fa1)), RoundCoord(s2y + fr * std::sin(fa1))};
    FEdge2 = {RoundCoord(s2x + fr * std::cos(fa2)), RoundCoord(s2y + fr * std::sin(fa2))};
    // On so small an arc the label goes to the vertex itself.
    if (r < 2.0) {
        textcent = {RoundCoord(s2x), RoundCoord(s2y)};
    } else {
        const double m = MidAngle(start, end);
        textcent = {RoundCoord(s2x + r * std::cos(m)), RoundCoord(s2y + r * std::sin(m))};
    }
}

void tputingarc::Put() {
    if (!Visible) return;
    if (IsDrawingToMetafile) {
        int start16 = 0;
        int span16 = 0;
        if (SceneMetCanvas == nullptr ||
            !ArcAngles16(frect.Left, frect.Top, frect.Right, frect.Bottom, fpoint1, fpoint2, start16, span16))
            return;
        const int h = MetafileHeight;
        QPainter& canvas = *SceneMetCanvas;
        canvas.setPen(ToQPen(fpen));
        canvas.setBrush(Qt::NoBrush);
        // The canvas counts y downward, so rows are mirrored: with a height of 600, y = 599
        // becomes 0 and y = 0 becomes 599.
        canvas.drawArc(QRect(QPoint(frect.Left, h - frect.Top - 1), QPoint(frect.Right, h - frect.Bottom - 1)), start16,
                       span16);
    } else {
        PutStandardArc(frect.Left, frect.Top, frect.Right, frect.Bottom, fpoint1, fpoint2, fpen);
        const std::int64_t w = PenWidth(fpen);
        const auto lim = [](std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, -PointLimit, PointLimit)); };
        // The square grows by the pen width because the stroke reaches past the circle. The sums
        // are made in 64 bits and clamped before narrowing, so extreme coordinates cannot overflow
        // int.
        RectDrawn(lim(frect.Left - w), lim(frect.Bottom - w), lim(frect.Right + w), lim(frect.Top + w), 0);
    }
    if (SelectedObject == this) {
        PutAnyQuad(FEdge1.x, FEdge1.y, PenWidth(fpen) + 2, nullptr);
        PutAnyQuad(FEdge2.x, FEdge2.y, PenWidth(fpen) + 2, nullptr);
    }
}

// Handles are tested before the arc because they lie on it. The flags left here tell AddToPos what
// the drag changes; where the handles overlap, the first wins.
bool tputingarc::TryToSelect(int x, int y) {
    const double w = PenWidth(fpen) + 2;
    if (std::fabs(static_cast<double>(x) - FEdge1.x) < w && std::fabs(static_cast<double>(y) - FEdge1.y) < w) {
        fedgeselected = true;
        fedge1sel = true;
        return true;
    }
    if (std::fabs(static_cast<double>(x) - FEdge2.x) < w && std::fabs(static_cast<double>(y) - FEdge2.y) < w) {
        fedgeselected = true;
        fedge1sel = false;
        return true;
    }
    fedgeselected = false;
    const double dx = x - fShownPos2.vx;
    const double dy = y - fShownPos2.vy;
    const double c = std::sqrt(dx * dx + dy * dy);
    // Next to the vertex the direction of the mouse means little, so such points are refused.
    if (!(c >= 1.0)) return false;
    // With a pen width of 2 and fr = 56, distances from 53 to 59 are accepted.
    const double band = 1.5 * PenWidth(fpen);
    if (c < fr - band || c > fr + band) return false;
    return AngleInRange(fa1, fa2, MyArctan(dy, dx));
}

// Works from the absolute mouse position and ignores the step. It relies on the flags from
// TryToSelect and on the vertex projected by the last WatchPos.
void tputingarc::AddToPos(int x, int y, int /*dx*/, int /*dy*/) {
    const double mx = x - fShownPos2.vx;
    const double my = y - fShownPos2.vy;
    if (fedgeselected) {
        const double m = MyArctan(my, mx);
        // Both differences are measured from the first arm: with arms at 0 and 1.2 and the mouse
        // at 0.3, k is 0.25. A result that is not finite leaves the old fraction.
        const double k = AngleDiff(m, fa1first) / Safe(AngleDiff(fa2first, fa1first));
        if (std::isfinite(k)) {
            if (fedge1sel)
                fa1k = k;
            else
                fa2k = k;
        }
    } else if (frmax >= 1e-10 && std::isfinite(frmax)) {
        // An arc whose shorter arm has no length keeps its radius.
        const double k = std::sqrt(mx * mx + my * my) / frmax;
        if (std::isfinite(k)) fk = k;
    }
    WatchPos(true);
    // The label comes second because the arc's WatchPos has just recomputed textcent.
    if (ftext != nullptr) ftext->WatchPos(true);
}

}  // namespace qm
