// Overlay labels: static, bound to a 3D point, bound to an arc, bound to a figure.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "render/objects3dclasses_u_internal.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_rasterclip.h"
#include "render/objects3dclasses_u_arc.h"
#include "render/objects3dclasses_u_puting.h"
#include "render/picsandcaptions.h"
#include "render/withidbuffer.h"

namespace qm {

using detail::Clamp32;
using detail::PenWidth;
using detail::RoundCoord;
using detail::Shifted;

// ---------------------------------------------------------------------------------
// TPutingLabel

TPutingLabel::TPutingLabel() {
    id = NewId();
    ffont.Height = 14;
}

// The text is stored without being measured, so fwidth and fheight don't describe it until
// SetFont, SetText or UpdateSize runs.
TPutingLabel::TPutingLabel(const std::string& firsttext) : TPutingLabel() { fText = firsttext; }

void TPutingLabel::UpdateSize() {
    const TTextSize size = TextSize(fText, ffont);
    fwidth = size.cx;
    fheight = size.cy;
}

void TPutingLabel::SetFont(const TFont& value) {
    ffont = value;
    UpdateSize();
}

void TPutingLabel::SetText(const std::string& value) {
    fText = value;
    UpdateSize();
}

// fpos is the corner with the smallest x and the greatest y, and the box extends right and towards
// smaller y: at (100, 50) a 30 x 14 text covers x 100..129 and y 37..50.
void TPutingLabel::Put() {
    if (!Visible) return;
    PutComplexString(fText, fpos, ffont, false, FSmallDigits, true, 0);
    if (SelectedObject == this) PutAnyRect(fpos.x, fpos.y, fpos.x + fwidth - 1, fpos.y - fheight + 1, nullptr, 0);
}

void TPutingLabel::AddToPos(int /*x*/, int /*y*/, int dx, int dy) { fpos = Shifted(fpos, dx, dy); }

// Tests the same box that Put outlines, both edges included, with the sums in 64 bits so they
// can't overflow near the coordinate limit. A zero width or height matches no point.
bool TPutingLabel::TryToSelect(int x, int y) {
    return Visible && fpos.x <= x && static_cast<std::int64_t>(x) <= static_cast<std::int64_t>(fpos.x) + fwidth - 1 &&
           static_cast<std::int64_t>(fpos.y) - fheight + 1 <= y && y <= fpos.y;
}

TStaticLabel::TStaticLabel(const std::string& firsttext, TPoint firstpos, const TFont& firstfont)
    : TPutingLabel(firsttext) {
    fpos = firstpos;
    // Also measures the text, which the base constructor only stored.
    SetFont(firstfont);
    Visible = true;
}

// ---------------------------------------------------------------------------------
// TOverlappingLabel

void TOverlappingLabel::WatchPos(bool recount) {
    if (!recount) return;
    TVect c = VectPos;
    MoveRotate(c);
    // Written as a negation so that a NaN depth hides the label too; past this test the divisions
    // by c.z are well defined.
    if (!(c.z > 1.0)) {
        Visible = false;
        return;
    }
    Visible = true;
    // Centres the text on the projected point, then adds the accumulated drag. With the point at x
    // 200, fwidth 31 and AddPos.x 5, 184.5 rounds to the even 184 and fpos.x becomes 189.
    fpos = {Clamp32(static_cast<std::int64_t>(RoundCoord(xsred + c.x * kamzx / c.z - fwidth / 2.0)) + AddPos.x),
            Clamp32(static_cast<std::int64_t>(RoundCoord(ysred + c.y * kamzy / c.z + fheight / 2.0)) + AddPos.y)};
}

void TOverlappingLabel::AddToPos(int x, int y, int dx, int dy) {
    TPutingLabel::AddToPos(x, y, dx, dy);
    // WatchPos rebuilds fpos from the 3D point, so a drag outlives the next recount only through
    // AddPos.
    AddPos = Shifted(AddPos, dx, dy);
}

// ---------------------------------------------------------------------------------
// TArcLabel

TArcLabel::TArcLabel(tputingarc* arc) : farc(arc) {}

void TArcLabel::WatchPos(bool recount) {
    if (!recount || farc == nullptr) return;
    Visible = farc->Visible;
    // Half sizes are whole-number divisions here: a width of 31 shifts the text left by 15.
    fpos = {Clamp32(static_cast<std::int64_t>(farc->textcent.x) - fwidth / 2 + AddPos.x),
            Clamp32(static_cast<std::int64_t>(farc->textcent.y) + fheight / 2 + AddPos.y)};
}

void TArcLabel::AddToPos(int x, int y, int dx, int dy) {
    TPutingLabel::AddToPos(x, y, dx, dy);
    AddPos = Shifted(AddPos, dx, dy);
}

// ---------------------------------------------------------------------------------
// TFigureLabel

void TFigureLabel::SetPen(const TPen& value) {
    fpen = value;
    UpdateSource();
}

void TFigureLabel::UpdateSource() {
    if (fcapinfo == nullptr) return;
    fcapinfo->ftext = fText;
    fcapinfo->ffont = ffont;
    fcapinfo->flinepen = fpen;
}

void TFigureLabel::UpdatePositions() {
    if (Lined) {
        downlinex1 = fpos.x;
        downlinex2 = Clamp32(static_cast<std::int64_t>(fpos.x) + fwidth);
        // One row beyond the text's last row, fpos.y - fheight + 1, so the line doesn't touch the
        // box.
        downliney = Clamp32(static_cast<std::int64_t>(fpos.y) - fheight);
        // The end closer in x to the target starts the leader; a tie takes downlinex2.
        downlinexnear = std::llabs(static_cast<std::int64_t>(downlinex1) - flineto.x) <
                                std::llabs(static_cast<std::int64_t>(downlinex2) - flineto.x)
                            ? downlinex1
                            : downlinex2;
    }
    const TPoint cent = ffigure != nullptr ? ffigure->CentPos() : TPoint{};
    // Keeps the offset from the figure's centre to the text's centre, which WatchPos adds back to
    // follow the figure. With fpos (100, 50), size 40 x 14 and centre (90, 20) it is (30, 23).
    centpostofig = {Clamp32(static_cast<std::int64_t>(fpos.x) + fwidth / 2 - cent.x),
                    Clamp32(static_cast<std::int64_t>(fpos.y) - fheight / 2 - cent.y)};
}

void TFigureLabel::UpdateSize() {
    TPutingLabel::UpdateSize();
    UpdatePositions();
}

void TFigureLabel::WatchPos(bool recount) {
    if (!recount) return;
    if (ffigure == nullptr) {
        Visible = false;
        return;
    }
    Visible = ffigure->Visible;
    if (!Visible) return;
    const TPoint cent = ffigure->CentPos();
    const TPoint wanted = Shifted(centpostofig, cent.x, cent.y);
    flineto = ffigure->Kind() == TFigureKind::Sphere ? BestPointInFigure(ffigure->_id, ffigure->BorderRect(), cent)
                                                     : cent;
    // Margin kept free on each side of the text, wider when a leader has to fit.
    const int a = Lined ? 12 : 1;
    const TPoint r = FindBestRect(fwidth + 2 * a, fheight + 2 * a, flineto, wanted, Lined, a - 1, fwidth);
    // Turns the found rectangle's low corner into the text's high one: r (200, 100), a 12 and
    // fheight 14 give fpos (212, 125), leaving 12 free rows below the text.
    fpos = {Clamp32(static_cast<std::int64_t>(r.x) + a), Clamp32(static_cast<std::int64_t>(r.y) + a + fheight - 1)};
    // The offset is retaken from the place actually found, so the next recount starts its search
    // there.
    UpdatePositions();
}

void TFigureLabel::Put() {
    if (!Visible) return;
    PutComplexString(fText, fpos, ffont, false, false, true, 65535);
    const bool selected = SelectedObject == this;
    if (selected) PutAnyRect(fpos.x, fpos.y, fpos.x + fwidth - 1, fpos.y - fheight + 1, nullptr, 0);
    if (Lined) {
        PutAnyLine({downlinex1, downliney}, {downlinex2, downliney}, &fpen, 0);
        PutAnyLine({downlinexnear, downliney}, flineto, &fpen, 0);
    }
    if (selected) PutAnyQuad(flineto.x, flineto.y, PenWidth(fpen) + 2, nullptr);
}

// The leader's end is tried before the text, within PenWidth + 2 pixels each way (3 for a pen of
// width 1). FEdgeSelected remembers which was hit, and AddToPos moves that part.
bool TFigureLabel::TryToSelect(int x, int y) {
    const std::int64_t w = PenWidth(fpen) + 2;
    if (std::llabs(static_cast<std::int64_t>(x) - flineto.x) <= w &&
        std::llabs(static_cast<std::int64_t>(y) - flineto.y) <= w) {
        FEdgeSelected = true;
        return true;
    }
    FEdgeSelected = false;
    return TPutingLabel::TryToSelect(x, y);
}

void TFigureLabel::AddToPos(int /*x*/, int /*y*/, int dx, int dy) {
    if (FEdgeSelected)
        flineto = Shifted(flineto, dx, dy);
    else
        fpos = Shifted(fpos, dx, dy);
    // Needed in both cases: the leader's near end depends on flineto, the line and the stored
    // offset on fpos.
    UpdatePositions();
}

}  // namespace qm
