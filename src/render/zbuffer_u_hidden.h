#pragma once
// Exact tests whether a figure would draw anything through the depth buffer.
//
// A depth-tested pixel is drawn only when its depth is not greater than the stored one
// (lines: smaller). When every stored depth over the pixels a figure can reach is
// smaller than the figure's nearest depth, the figure draws nothing, and it can skip its
// pixel work (it must still record what it records unconditionally, such as a
// cylinder's outline). Reading the stored depths changes nothing.
//
// A figure mostly visible is found so at its first pixel; one hidden behind others costs
// one read of each of its pixels, far less than drawing it.
namespace qm {

// Every stored depth in a row range compared with a figure's nearest depth.
class TDepthsBelow {
public:
    explicit TDepthsBelow(double zmin);
    // True when every stored depth of scene row y, columns begx..lastx (cut to the scene
    // window), is smaller than zmin; true for a row or range outside the window.
    bool Row(int y, int begx, int lastx) const;

private:
    float below_;  // the smallest float not below zmin: for a float d, d < zmin is d < below_
    bool never_;   // zmin is no number: nothing counts as hidden
};

// A depth not above any depth z + zr x f with |f| <= 1 comes to after rounding: the
// nearest depth of a figure whose centre (or axis) lies at depth z and whose depth
// radius is zr.
double NearestDepth(double z, double zr);

// True when every stored depth over the pixels within distance reach of the segment
// from (x1, y1) to (x2, y2) is smaller than zmin (see TDepthsBelow). The depth buffer
// must cover the scene window.
bool CapsuleHidden(double x1, double y1, double x2, double y2, double reach, double zmin);

}  // namespace qm
