// Overlay lines and arrows, the selection frame and the colour legend.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "render/objects3dclasses_u_internal.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_rasterclip.h"
#include "render/drawmol.h"
#include "render/objects3dclasses_u_puting.h"
#include "render/picsandcaptions.h"

namespace qm {

using detail::Clamp32;
using detail::PenWidth;
using detail::RoundCoord;
using detail::Shifted;

// Hit-tests, moves and draws the flat overlay: lines, arrows, the selection frame and the colour
// legend. TryToSelectLine is the shared pick: a box grown by width rejects far points, the two
// ends are tried next, then the distance to the line. TryToSelect keeps which end or corner was
// hit in the object, and AddToPos reads that state to decide what a drag moves, so a pick must
// come before a drag. WatchPos refreshes the screen positions of the moving line and of the frame,
// and Put draws from them. On a miss the two output flags keep their old values.
bool TryToSelectLine(int x, int y, TPoint pos1, TPoint pos2, int width, bool& edgeselected, bool& edge1) {
    const std::int64_t w = width;
    const std::int64_t px = x;
    const std::int64_t py = y;
    // The distance below is measured to the endless line, so this box is what stops hits beyond
    // the ends. The 64-bit operands keep the sums with w from overflowing.
    if (px < std::min(pos1.x, pos2.x) - w || px > std::max(pos1.x, pos2.x) + w ||
        py < std::min(pos1.y, pos2.y) - w || py > std::max(pos1.y, pos2.y) + w)
        return false;
    // The ends must be tried before the distance. When both ends coincide, a point that passed the
    // box also passes here, so the division by a zero length below is never reached.
    if (std::llabs(px - pos1.x) <= w && std::llabs(py - pos1.y) <= w) {
        edgeselected = true;
        edge1 = true;
        return true;
    }
    if (std::llabs(px - pos2.x) <= w && std::llabs(py - pos2.y) <= w) {
        edgeselected = true;
        edge1 = false;
        return true;
    }
    const double dx = static_cast<double>(pos2.x) - pos1.x;
    const double dy = static_cast<double>(pos2.y) - pos1.y;
    // Cross product over length gives the perpendicular distance. For ends (0,0) and (10,0), the
    // point (5,4) and width 4 it is 40 / 10 = 4, within the limit 4 / 2 + 3 = 5, so the line is
    // hit.
    const double dist = std::fabs((py - pos1.y) * dx - (px - pos1.x) * dy) / std::sqrt(dx * dx + dy * dy);
    if (dist > width / 2.0 + 3.0) return false;
    // A hit between the ends leaves edge1 alone; it has meaning only while edgeselected is true.
    edgeselected = false;
    return true;
}

// ---------------------------------------------------------------------------------
// Lines

TPutingLine::TPutingLine() {
    fpen.Color = 0x969696;
    fpen.Style = TPenStyle::psDot;
}

void TPutingLine::Put() {
    if (!Visible) return;
    PutAnyLine(fpos1, fpos2, &fpen, 0);
    if (SelectedObject == this) {
        // The end marks get the same PenWidth + 2 that TryToSelect uses as its tolerance; change
        // both together.
        PutAnyQuad(fpos1.x, fpos1.y, PenWidth(fpen) + 2, nullptr);
        PutAnyQuad(fpos2.x, fpos2.y, PenWidth(fpen) + 2, nullptr);
    }
}

void TPutingLine::AddToPos(int /*x*/, int /*y*/, int dx, int dy) {
    // With no end selected both conditions hold and the whole line moves; otherwise exactly one
    // end follows the drag.
    if (!fedgeselected || fedge1) fpos1 = Shifted(fpos1, dx, dy);
    if (!fedgeselected || !fedge1) fpos2 = Shifted(fpos2, dx, dy);
}

bool TPutingLine::TryToSelect(int x, int y) {
    if (FUnClickable || !Visible) return false;
    return TryToSelectLine(x, y, fpos1, fpos2, PenWidth(fpen) + 2, fedgeselected, fedge1);
}

TPutingStaticLine::TPutingStaticLine(TPoint newpos1, TPoint newpos2, const TPen& pen) {
    fpen.Style = TPenStyle::psSolid;
    fpen = pen;
    fpos1 = newpos1;
    fpos2 = newpos2;
    Visible = true;
}

// The ends are swapped on purpose: fpos1 becomes newpos2, and Put draws the head at fpos1, so the
// arrow points at newpos2.
TPutingStaticPointer::TPutingStaticPointer(TPoint newpos1, TPoint newpos2, const TPen& pen)
    : TPutingStaticLine(newpos2, newpos1, pen) {}

void TPutingStaticPointer::Put() {
    TPutingStaticLine::Put();
    // The base Put returns only from itself when hidden, so the head needs its own test.
    if (!Visible) return;
    const double dx = static_cast<double>(fpos2.x) - fpos1.x;
    const double dy = static_cast<double>(fpos2.y) - fpos1.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    // A line without length has no direction for the head, and len is a divisor below.
    if (!(len > 0.0)) return;
    // The line's direction turned by 45 degrees either way is sqrt2 times len long; b scales it to
    // PointerLength. With a length of 10 and a line from (0,0) to (100,0), b is about 0.0707 and
    // the strokes end near (7,7) and (7,-7).
    const double b = PointerLength / len / std::numbers::sqrt2;
    PutAnyLine(fpos1, {RoundCoord(fpos1.x + b * (dx - dy)), RoundCoord(fpos1.y + b * (dy + dx))}, &fpen);
    PutAnyLine(fpos1, {RoundCoord(fpos1.x + b * (dy + dx)), RoundCoord(fpos1.y + b * (dy - dx))}, &fpen);
}

void TPutingMovingLine::WatchPos(bool recount) {
    if (!recount) return;
    TVect c1 = fVectPos1;
    TVect c2 = fVectPos2;
    MoveRotate(c1);
    MoveRotate(c2);
    // Both ends must lie deeper than 1 before the divisions by z; a NaN fails too. The old
    // positions stay, but Put skips a hidden line.
    if (!(c1.z > 1.0 && c2.z > 1.0)) {
        Visible = false;
        return;
    }
    Visible = true;
    FShownPos1 = {xsred + c1.x * kamzx / c1.z, ysred + c1.y * kamzy / c1.z, c1.z};
    FShownPos2 = {xsred + c2.x * kamzx / c2.z, ysred + c2.y * kamzy / c2.z, c2.z};
    const double dx = FShownPos2.vx - FShownPos1.vx;
    const double dy = FShownPos2.vy - FShownPos1.vy;
    // fk1 and fk2 are fractions along the projected segment, 0 at the first point and 1 at the
    // second. Shown x values 100 and 300 with fk1 = 0.25 put fpos1 at 150.
    fpos1 = {RoundCoord(FShownPos1.vx + fk1 * dx), RoundCoord(FShownPos1.vy + fk1 * dy)};
    fpos2 = {RoundCoord(FShownPos1.vx + fk2 * dx), RoundCoord(FShownPos1.vy + fk2 * dy)};
}

void TPutingMovingLine::AddToPos(int x, int y, int /*dx*/, int /*dy*/) {
    // The line is tied to its two space points, so only its ends can be dragged, and only along
    // it.
    if (!fedgeselected) return;
    const double dx = FShownPos2.vx - FShownPos1.vx;
    const double dy = FShownPos2.vy - FShownPos1.vy;
    const double q = dx * dx + dy * dy;
    // Under one pixel of length, dividing by q would throw the fraction far off.
    if (!(q >= 1.0)) return;
    // Projects the cursor itself, not the drag step, onto the segment. With shown points (100,50)
    // and (300,50), a cursor at (250,90) gives 150 * 200 / 40000 = 0.75.
    const double k = ((x - FShownPos1.vx) * dx + (y - FShownPos1.vy) * dy) / q;
    if (fedge1)
        fk1 = k;
    else
        fk2 = k;
    WatchPos(true);
}

// ---------------------------------------------------------------------------------
// Selection frame

void TFigureBorder::SetSelectedFigure(T3dfigure* newfigure, bool whiteselect) {
    // WatchPos dereferences this pointer, so the figure must stay alive until another one or null
    // is set.
    ffigure = newfigure;
    fwhiteselect = whiteselect;
}

void TFigureBorder::WatchPos(bool /*recount*/) {
    Visible = ffigure != nullptr && ffigure->Visible;
    if (!Visible) return;
    pos1 = {ffigure->OrigBorderRect.Left, ffigure->OrigBorderRect.Bottom};
    pos2 = {ffigure->OrigBorderRect.Right, ffigure->OrigBorderRect.Top};
}

void TFigureBorder::Put() {
    if (!Visible || IsDrawingToMetafile) return;
    // The top byte is masked off before the comparison, so it cannot hide a black background.
    fpen.Color = (SceneScheme.backcolor & 0x00FFFFFFu) == 0 ? clWhite : clBlack;
    // The first corner is repeated at the end so that the loop's four segments close the frame.
    const TPoint corners[] = {pos1, {pos1.x, pos2.y}, pos2, {pos2.x, pos1.y}, pos1};
    for (int i = 0; i < 4; ++i) PlaneDrawHooks.PutStandardLine(corners[i], corners[i + 1], fpen, 65535);
}

// ---------------------------------------------------------------------------------
// Colour legend

TPutingColorMap::TPutingColorMap(TPoint point1, TPoint point2) : Fpos1(point1), Fpos2(point2) { Visible = true; }

void TPutingColorMap::SetCaptions(TPutingLabel* label1, TPutingLabel* label2) {
    FLabel1 = label1;
    FLabel2 = label2;
    // This also checks the new labels: one that is not among the scene's molecule objects is
    // dropped to null at once.
    RecountLabelsPos();
}

void TPutingColorMap::verifyLabelsExistence(std::int32_t& labelnum1, std::int32_t& labelnum2) {
    const std::span<TPutingFigure* const> objects =
        SceneHooks.MoleculeObjects != nullptr ? SceneHooks.MoleculeObjects() : std::span<TPutingFigure* const>{};
    const auto find = [&](TPutingLabel*& label) -> std::int32_t {
        if (label != nullptr) {
            // Compares addresses only and never reads through the label, which may no longer be in
            // the list. A label not found is forgotten and reported as -1.
            const auto it = std::find(objects.begin(), objects.end(), static_cast<TPutingFigure*>(label));
            if (it != objects.end()) return static_cast<std::int32_t>(it - objects.begin());
        }
        label = nullptr;
        return -1;
    };
    labelnum1 = find(FLabel1);
    labelnum2 = find(FLabel2);
}

void TPutingColorMap::RecountLabelsPos() {
    std::int32_t n1 = -1, n2 = -1;
    verifyLabelsExistence(n1, n2);
    // Twice the middle height, kept doubled so that the halving happens once, after the text
    // height is added.
    const std::int64_t midy2 = static_cast<std::int64_t>(Fpos1.y) + Fpos2.y;
    if (FLabel1 != nullptr) {
        const TTextSize s = TextSize(FLabel1->fText, FLabel1->ffont);
        // Right edge 3 pixels left of the bar. With Fpos1 (50,100), Fpos2.y 120 and a 40 by 12
        // text, fpos becomes (7,116).
        FLabel1->fpos = {Clamp32(static_cast<std::int64_t>(Fpos1.x) - s.cx - 3), Clamp32((midy2 + s.cy) / 2)};
    }
    if (FLabel2 != nullptr) {
        const TTextSize s = TextSize(FLabel2->fText, FLabel2->ffont);
        FLabel2->fpos = {Clamp32(static_cast<std::int64_t>(Fpos2.x) + 3), Clamp32((midy2 + s.cy) / 2)};
    }
}

void TPutingColorMap::DestroyLabels() {
    for (TPutingLabel* label : {FLabel1, FLabel2})
        if (label != nullptr && SceneHooks.RemoveMoleculeObject != nullptr) SceneHooks.RemoveMoleculeObject(label);
    // Cleared even without a removal hook, so later recounts touch neither label.
    FLabel1 = nullptr;
    FLabel2 = nullptr;
}

void TPutingColorMap::Put() {
    if (!Visible || IsDrawingToMetafile) return;
    const std::int64_t left = Fpos1.x;
    const std::int64_t right = Fpos2.x;
    // Rows is written directly below, so the bar must be cut to the scene's limits first.
    const int ylo = std::max(std::min(Fpos1.y, Fpos2.y), Scenebegy);
    const int yhi = std::min(std::max(Fpos1.y, Fpos2.y), Scenelasty);
    const int xlo = static_cast<int>(std::max<std::int64_t>(left, Scenebegx));
    const int xhi = static_cast<int>(std::min<std::int64_t>(right, Scenelastx));
    // The fraction is taken from the uncut left end, so a bar partly off the scene keeps its
    // colours in place: from 10 to 110, column 35 gets k = 0.25.
    for (int x = xlo; x <= xhi && ylo <= yhi; ++x) {
        // A bar one column wide shows the colour of its start.
        const double k = right != left ? static_cast<double>(x - left) / static_cast<double>(right - left) : 0.0;
        const IntColor col = FColorToInt(ColorFromPreDefinedRange(k));
        for (int y = ylo; y <= yhi; ++y) Rows[y][x] = col;
    }
    PutAnyRect(Fpos1.x, Fpos1.y, Fpos2.x, Fpos2.y, nullptr);
    // One pixel wider on each side than the bar's corners; the 64-bit sums are clamped only
    // afterwards.
    RectDrawn(Clamp32(std::min(left, right) - 1), Clamp32(std::min<std::int64_t>(Fpos1.y, Fpos2.y) - 1),
              Clamp32(std::max(left, right) + 1), Clamp32(std::max<std::int64_t>(Fpos1.y, Fpos2.y) + 1), 65535);
}

bool TPutingColorMap::TryToSelect(int x, int y) {
    if (FUnClickable || !Visible) return false;
    const int w = PenWidth(StandardPen) + 2;
    bool edge = false;
    bool edge1 = false;
    // The line test serves here only to find corners: the diagonal's ends are corners 0 and 2, and
    // a hit along the diagonal is ignored. The other diagonal gives 1 and 3.
    if (TryToSelectLine(x, y, Fpos1, Fpos2, w, edge, edge1) && edge) {
        FEdgeSelected = true;
        FEdgeNum = edge1 ? 0 : 2;
        return true;
    }
    edge = false;
    if (TryToSelectLine(x, y, {Fpos1.x, Fpos2.y}, {Fpos2.x, Fpos1.y}, w, edge, edge1) && edge) {
        FEdgeSelected = true;
        FEdgeNum = edge1 ? 1 : 3;
        return true;
    }
    // A click inside the bar but off its corners makes AddToPos move the whole bar.
    FEdgeSelected = false;
    return std::min(Fpos1.x, Fpos2.x) <= x && x <= std::max(Fpos1.x, Fpos2.x) && std::min(Fpos1.y, Fpos2.y) <= y &&
           y <= std::max(Fpos1.y, Fpos2.y);
}

void TPutingColorMap::AddToPos(int /*x*/, int /*y*/, int dx, int dy) {
    if (FEdgeSelected) {
        switch (FEdgeNum) {
            case 0: Fpos1 = Shifted(Fpos1, dx, dy); break;
            // Corner 1 is (Fpos1.x, Fpos2.y), so it moves one coordinate of each point. From
            // (10,10) and (110,30), a drag by (5,-4) gives (15,10) and (110,26).
            case 1:
                Fpos1.x = Clamp32(static_cast<std::int64_t>(Fpos1.x) + dx);
                Fpos2.y = Clamp32(static_cast<std::int64_t>(Fpos2.y) + dy);
                break;
            case 2: Fpos2 = Shifted(Fpos2, dx, dy); break;
            default:
                Fpos2.x = Clamp32(static_cast<std::int64_t>(Fpos2.x) + dx);
                Fpos1.y = Clamp32(static_cast<std::int64_t>(Fpos1.y) + dy);
                break;
        }
    } else {
        Fpos1 = Shifted(Fpos1, dx, dy);
        Fpos2 = Shifted(Fpos2, dx, dy);
    }
    // The captions hang on the corners, so every move must place them again.
    RecountLabelsPos();
}

}  // namespace qm
