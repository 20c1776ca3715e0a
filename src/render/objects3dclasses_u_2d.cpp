// Lines, rectangles, ellipses and chemical-formula text over the picture, on the scene
// bitmap or on the metafile canvas.
#include <cmath>
#include <string>
#include <vector>

#include "render/objects3dclasses_u.h"
#include "render/picsandcaptions.h"

namespace qm {

namespace {

// A null pen stands for StandardPen, so callers may pass nullptr. The result is a reference, so it
// is valid only as long as the pen it came from.
const TPen& PenOrStandard(const TPen* pen) { return pen != nullptr ? *pen : StandardPen; }

// The identity reaches only the scene bitmap; the metafile call has no use for it. An unset
// metafile hook drops the text silently, while the scene hook is called unchecked and must be
// installed before anything is drawn.
void PutText(const std::string& str, const TFont& font, TPoint pos, Ident id, bool fillbefore) {
    if (IsDrawingToMetafile) {
        if (PlaneDrawHooks.PutMetString != nullptr) PlaneDrawHooks.PutMetString(str, font, pos, fillbefore);
    } else {
        PlaneDrawHooks.PutString(str, font, pos, id, fillbefore);
    }
}

}  // namespace

// A line given without an identity carries 65535, the value PutComplexString also uses when withid
// is false.
void PutAnyLine(TPoint pos1, TPoint pos2, const TPen* pen) { PutAnyLine(pos1, pos2, pen, 65535); }

void PutAnyLine(TPoint pos1, TPoint pos2, const TPen* pen, Ident id) {
    const TPen& p = PenOrStandard(pen);
    if (IsDrawingToMetafile) {
        if (PlaneDrawHooks.PutMetLine != nullptr) PlaneDrawHooks.PutMetLine(pos1, pos2, p);
    } else {
        PlaneDrawHooks.PutStandardLine(pos1, pos2, p, id);
    }
}

// Each side starts at the corner where the previous one ended, so the four lines close the
// outline.
void PutAnyRect(int x1, int y1, int x2, int y2, const TPen* pen) {
    PutAnyLine({x1, y1}, {x1, y2}, pen);
    PutAnyLine({x1, y2}, {x2, y2}, pen);
    PutAnyLine({x2, y2}, {x2, y1}, pen);
    PutAnyLine({x2, y1}, {x1, y1}, pen);
}

void PutAnyRect(int x1, int y1, int x2, int y2, const TPen* pen, Ident id) {
    PutAnyLine({x1, y1}, {x1, y2}, pen, id);
    PutAnyLine({x1, y2}, {x2, y2}, pen, id);
    PutAnyLine({x2, y2}, {x2, y1}, pen, id);
    PutAnyLine({x2, y1}, {x1, y1}, pen, id);
}

void PutAnyQuad(int x1, int y1, int rad, const TPen* pen) {
    // The second pair of numbers is a centre and a half side: x1 = 50 with rad = 3 spans 47 to 53.
    PutAnyRect(x1 - rad, y1 - rad, x1 + rad, y1 + rad, pen, 0);
}

void PutAnyEllipse(int x1, int y1, int x2, int y2, const TPen* pen) {
    const TPen& p = PenOrStandard(pen);
    if (IsDrawingToMetafile) {
        if (PlaneDrawHooks.PutMetEllipse != nullptr) PlaneDrawHooks.PutMetEllipse(x1, y1, x2, y2, p);
    } else {
        PlaneDrawHooks.PutStandardEllipse(x1, y1, x2, y2, p);
    }
}

void PutComplexString(const std::string& str, TPoint pos, const TFont& font, bool fillbefore,
                      bool smalldigits, bool withid, Ident id) {
    // Text without such characters takes the single-call path below and is not split or measured.
    if (smalldigits && !StringHasSomeDigChars(str)) smalldigits = false;
    TFont workfont = font;
    const Ident drawnid = withid ? id : Ident{65535};
    if (!smalldigits) {
        PutText(str, workfont, pos, drawnid, fillbefore);
        return;
    }
    // Font heights are signed (the usual negative character heights): with them the
    // digits come out lowered by the difference of the two heights.
    const std::int32_t smallheight =
        static_cast<std::int32_t>(std::nearbyint(static_cast<double>(font.Height) * 0.65));
    TPoint cur = pos;
    for (const std::string& run : GetSepStrings(str)) {
        // The first character decides for the whole run, and front() needs every run to be
        // non-empty.
        switch (DetermineSepChar(run.front())) {
            case 1:
                workfont.Height = smallheight;
                // With Height -20 the small height is -13, so y becomes pos.y - 7.
                cur.y = pos.y + font.Height - smallheight;
                cur.x += 1;
                break;
            case 2:
                workfont.Height = smallheight;
                // An unchanged y lines up the tops of small and full-size text, so this run sits
                // high.
                cur.y = pos.y;
                cur.x += 1;
                break;
            default:
                // workfont is shared by all runs, so the full height must be put back after a
                // small one.
                workfont.Height = font.Height;
                cur.y = pos.y;
                break;
        }
        // Measured at the run's own height, since this width places the next run.
        const TTextSize size = PlaneDrawHooks.TextSizeOnAnyCanvas(run, workfont);
        PutText(run, workfont, cur, drawnid, fillbefore);
        cur.x += size.cx;
    }
}

}  // namespace qm
