#pragma once
// The flat objects drawn over the picture that the user selects, drags and edits:
// free text labels and legend values (TStaticLabel), labels of shown distances centred
// on a 3D point (TOverlappingLabel), values of angle arcs (TArcLabel), captions of atoms
// and bonds placed beside their figure with a leader line (TFigureLabel), lines and
// arrows (TPutingStaticLine, TPutingStaticPointer), parts of a segment between two 3D
// points (TPutingMovingLine), the selection frame of a selected atom (TFigureBorder),
// the colour-scale legend of property colouring (TPutingColorMap) and the angle arc
// (tputingarc).
//
// Positions are scene pixels (x right, y upward from the bottom row); pen widths pixels.
// Objects bound to 3D points or figures recompute their places only when WatchPos is
// called with recount true; otherwise they keep where AddToPos put them. The frame
// calls WatchPos(PutingAutomove) and then Put for every object; picking asks
// TryToSelect from the last object to the first; a drag calls AddToPos with every move.
#include <cstdint>
#include <string>

#include "foundation/MyStreams_u.h"
#include "foundation/geometry.h"
#include "foundation/simplefuncs.h"
#include "render/objects3dclasses_u.h"

namespace qm {

class TCaptionData;
class tputingarc;

// The hit test of a line of the given width w (pen width + 2): false outside the box of
// the ends widened by w (the flags untouched); true with edgeselected and edge1 within w
// of the first end, with edgeselected and not edge1 within w of the second; else true
// (edgeselected cleared, edge1 untouched) when the distance from the line is at most
// w / 2 + 3.
bool TryToSelectLine(int x, int y, TPoint pos1, TPoint pos2, int width, bool& edgeselected, bool& edge1);

// ---------------------------------------------------------------------------------
// Labels

class TPutingLabel : public TPutingFigure {
public:
    // Upper-left corner: x of the left edge, y of the top row.
    TPoint fpos{};
    // Height 14 at creation.
    TFont ffont;
    // The text's size as TextSize measures it.
    std::int32_t fwidth = 0;
    std::int32_t fheight = 0;
    std::string fText;
    // Digits drawn small (CH3).
    bool FSmallDigits = false;

    TPutingLabel();
    explicit TPutingLabel(const std::string& firsttext);

    // (fwidth, fheight) := TextSize(fText, ffont).
    virtual void UpdateSize();
    void SetFont(const TFont& value);
    void SetText(const std::string& value);

    // The text (identity 0 for the identity buffer); the selected label also gets a
    // StandardPen frame around its text.
    void Put() override;
    void WatchPos(bool /*recount*/) override {}
    void AddToPos(int x, int y, int dx, int dy) override;
    // Visible and fpos.x <= x <= fpos.x + fwidth - 1, fpos.y - fheight + 1 <= y <= fpos.y.
    bool TryToSelect(int x, int y) override;
};

// Text at a fixed point (user labels, legend values).
class TStaticLabel : public TPutingLabel {
public:
    TStaticLabel(const std::string& firsttext, TPoint firstpos, const TFont& firstfont);
};

// Text centred on a projected 3D point (shown distances), moved by the user's offset.
class TOverlappingLabel : public TPutingLabel {
public:
    TVect VectPos;
    TPoint AddPos{};

    void WatchPos(bool recount) override;
    void AddToPos(int x, int y, int dx, int dy) override;
};

// The value of an angle arc, centred on the arc's middle, moved by the user's offset.
class TArcLabel : public TPutingLabel {
public:
    // The arc (not owned).
    tputingarc* farc = nullptr;
    TPoint AddPos{};

    explicit TArcLabel(tputingarc* arc);
    void WatchPos(bool recount) override;
    void AddToPos(int x, int y, int dx, int dy) override;
};

// The caption of an atom or bond placed beside its figure, in a free place of the
// identity buffer near where the user left it, with an underline and a leader line to
// the figure when Lined.
class TFigureLabel : public TPutingLabel {
public:
    // The caption the label edits (not owned; lives with its atom or bond).
    TCaptionData* fcapinfo = nullptr;
    // Pen of the underline and the leader line.
    TPen fpen;
    // The leader line's end handle is being dragged.
    bool FEdgeSelected = false;
    // Offset of the label's centre from the figure's centre.
    TPoint centpostofig{};
    // The underline from downlinex1 to downlinex2 at downliney, and its end nearer to
    // the leader line's end.
    std::int32_t downlinex1 = 0, downlinex2 = 0, downlinexnear = 0, downliney = 0;
    // End of the leader line on the figure.
    TPoint flineto{};
    // The labelled figure (not owned; valid until the scene is cleared).
    T3dfigure* ffigure = nullptr;
    bool Lined = false;

    TFigureLabel() = default;
    // Copies the pen and writes the label back into its caption.
    void SetPen(const TPen& value);
    // The label's text, font and pen into fcapinfo.
    void UpdateSource();
    // The underline (when Lined) and centpostofig from fpos.
    void UpdatePositions();
    void UpdateSize() override;
    // With recount: visible with its figure; the leader line ends in the largest free
    // square of a sphere's own pixels (else at the figure's centre) and the label takes
    // the free place (FindBestRect) nearest to the leader line's end and to where it
    // stood relative to the figure.
    void WatchPos(bool recount) override;
    // The text (identity 65535), the selection frame, the underline and leader line with
    // fpen, and the handle at the leader line's end when selected.
    void Put() override;
    // The leader line's end handle (within pen width + 2), else the text.
    bool TryToSelect(int x, int y) override;
    // Moves the handle or the label; the label keeps its new offset from the figure.
    void AddToPos(int x, int y, int dx, int dy) override;
    bool IsFigureLabel() const override { return true; }
};

// ---------------------------------------------------------------------------------
// Lines

class TPutingLine : public TPutingFigure {
public:
    // Colour $969696, dotted, at creation.
    TPen fpen;
    // An end handle is hit; it is the first end.
    bool fedgeselected = false;
    bool fedge1 = false;
    TPoint fpos1{}, fpos2{};

    TPutingLine();
    void SetPen(const TPen& value) { fpen = value; }
    // The line (identity 0); handles at both ends when selected.
    void Put() override;
    void WatchPos(bool /*recount*/) override {}
    // No handle: both ends move; a handle: that end.
    void AddToPos(int x, int y, int dx, int dy) override;
    // False when FUnClickable or not Visible; else TryToSelectLine with pen width + 2.
    bool TryToSelect(int x, int y) override;
};

// A line between two fixed points with a solid pen.
class TPutingStaticLine : public TPutingLine {
public:
    TPutingStaticLine(TPoint newpos1, TPoint newpos2, const TPen& pen);
};

// An arrow: fpos1 (the second point given) is the tip; two head strokes of
// PointerLength pixels turned by +-45 degrees from the shaft.
class TPutingStaticPointer : public TPutingStaticLine {
public:
    std::int32_t PointerLength = 10;

    TPutingStaticPointer(TPoint newpos1, TPoint newpos2, const TPen& pen);
    void Put() override;
};

// The part between fractions fk1 and fk2 of the segment between two 3D points.
class TPutingMovingLine : public TPutingLine {
public:
    TVPos FShownPos1{}, FShownPos2{};
    TVect fVectPos1, fVectPos2;
    double fk1 = 0.0;
    double fk2 = 1.0;

    void WatchPos(bool recount) override;
    // Only an end handle moves: it slides along the projected segment to the mouse's
    // foot point (also beyond the ends).
    void AddToPos(int x, int y, int dx, int dy) override;
};

// ---------------------------------------------------------------------------------
// Selection frame and colour legend

// The frame around a selected atom's sphere; cannot be hit or moved.
class TFigureBorder : public TPutingFigure {
public:
    TPoint pos1{};  // left-bottom
    TPoint pos2{};  // right-top
    TPen fpen;
    T3dfigure* ffigure = nullptr;
    bool fwhiteselect = false;

    void SetSelectedFigure(T3dfigure* newfigure, bool whiteselect);
    void WatchPos(bool recount) override;
    // White on a black background, else black; not on metafiles.
    void Put() override;
};

// The colour-scale legend: a bar of the standard colour map with a value label at each
// end (the labels live in the molecule's object list).
class TPutingColorMap : public TPutingFigure {
public:
    TPoint Fpos1{};  // left-bottom
    TPoint Fpos2{};  // right-top
    TPutingLabel* FLabel1 = nullptr;
    TPutingLabel* FLabel2 = nullptr;
    bool FEdgeSelected = false;
    // 0 left-bottom, 1 left-top, 2 right-top, 3 right-bottom.
    std::int32_t FEdgeNum = 0;

    TPutingColorMap(TPoint point1, TPoint point2);
    void SetCaptions(TPutingLabel* label1, TPutingLabel* label2);
    // Places label 1 left of the bar and label 2 right of it, centred in height.
    void RecountLabelsPos();
    // The labels' places in the molecule's object list, -1 (and the label forgotten)
    // for one that is no longer there.
    void verifyLabelsExistence(std::int32_t& labelnum1, std::int32_t& labelnum2);
    // Removes both labels from the molecule's object list and forgets them.
    void DestroyLabels();

    // Columns of the colour map and a StandardPen frame, on the scene bitmap only.
    void Put() override;
    void WatchPos(bool /*recount*/) override {}
    void AddToPos(int x, int y, int dx, int dy) override;
    bool TryToSelect(int x, int y) override;
};

}  // namespace qm
