#pragma once
// The angle arc of a shown bond angle or dihedral: a circular arc centred on the
// projected vertex between the directions to the two outer points, with its value label
// (TArcLabel) on the middle of the arc. It follows the camera; the user drags its
// radius (the arc's middle) and either end, and the label follows.
//
// The user's adjustments are fk (radius as a fraction of the shorter projected arm,
// 0.7 at creation) and fa1k, fa2k (start and end as fractions of the angle from the
// first arm to the second, 0 and 1 at creation); everything else is recomputed by
// WatchPos. Angles are screen angles in radians, counter-clockwise from +x (y upward).
#include "foundation/MyStreams_u.h"
#include "foundation/geometry.h"
#include "foundation/simplefuncs.h"
#include "render/bitmapfuncs32b3d.h"  // TRect
#include "render/objects3dclasses_u.h"

namespace qm {

class TArcLabel;

class tputingarc : public TPutingFigure {
public:
    TPen fpen;
    // Projections with depth of the first outer point, the vertex, the second outer point.
    TVPos fShownPos1{}, fShownPos2{}, fShownPos3{};
    // Largest radius (the shorter arm, pixels) and the current radius.
    double frmax = 0.0;
    double fr = 0.0;
    // Screen angles of the two arms, and where the drawn arc starts and ends.
    double fa1first = 0.0, fa2first = 0.0;
    double fa1 = 0.0, fa2 = 0.0;
    // End handles.
    TPoint FEdge1{}, FEdge2{};
    // Square around the full circle (Top the upper y).
    TRect frect{};
    // Points 100 pixels from the vertex in the start and end directions, ordered so that
    // the arc drawn counter-clockwise from the first to the second takes the short way.
    TPoint fpoint1{}, fpoint2{};
    double fk = 0.7;
    double fa1k = 0.0;
    double fa2k = 1.0;
    bool fedgeselected = false;
    bool fedge1sel = false;
    // World positions of the first outer atom, the vertex and the second outer atom.
    TVect fpos1, fpos2, fpos3;
    // The value label (not owned).
    TArcLabel* ftext = nullptr;
    // Where the label is centred.
    TPoint textcent{};

    tputingarc() = default;
    void SetPen(const TPen& value) { fpen = value; }

    // With recount: visible when some point lies deeper than 1; projections, radius,
    // angles, handles and the label's centre.
    void WatchPos(bool recount) override;
    // The arc (on the metafile canvas while IsDrawingToMetafile), its square recorded
    // under identity 0, handles when selected.
    void Put() override;
    // A handle (within pen width + 2), else a point within 1.5 pen widths of the arc
    // (and at least 1 pixel from the vertex) inside its angular range.
    bool TryToSelect(int x, int y) override;
    // A handle follows the mouse's direction (fa1k or fa2k, outside 0..1 beyond the
    // arms); the arc's body sets the radius to the mouse's distance from the vertex (fk,
    // above 1 beyond the shorter arm). Then the arc and its label are placed again.
    void AddToPos(int x, int y, int dx, int dy) override;
};

}  // namespace qm
