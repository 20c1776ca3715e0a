#pragma once
// Exact tests whether a figure would draw anything through the depth buffer.
//
// A depth-tested pixel is drawn only when its depth is not greater than the stored one
// (lines: smaller). When every stored depth over the pixels a figure can reach is
// smaller than the figure's nearest depth, the figure draws nothing, and it skips its
// pixel work together with everything it records before or while drawing (a cylinder's
// outline, a shaded sphere's rows): a figure that draws nothing records nothing, so
// that its identity does not land on the figures in front of it and the next frame
// does not erase an area it never drew. Reading the stored depths changes nothing.
//
// While the frame is drawn in bands, each test reads only the rows of its thread's
// band (framebands.h).
//
// A figure mostly visible is found so within its first pixels read (its middle row is
// read first); one hidden behind others costs one read of each of its pixels, far less
// than drawing it.
#include <cmath>

namespace qm {

// Every stored depth in a row range compared with a figure's nearest depth.
class TDepthsBelow {
public:
    explicit TDepthsBelow(double zmin);
    // True when every stored depth of scene row y, columns begx..lastx (cut to the scene
    // window), is smaller than zmin; true for a row or range outside the window.
    bool Row(int y, int begx, int lastx) const;
    // Row for a row within the rows this thread draws and columns already cut to the
    // scene window (begx <= lastx), and zmin a number.
    bool RowInside(int y, int begx, int lastx) const;

    bool Never() const { return never_; }
    // The smallest float not below zmin (see below_).
    float Limit() const { return below_; }
    // The lanes the rows are read in (see lanes_).
    int Lanes() const { return lanes_; }
    int RowLo() const { return rowlo_; }
    int RowHi() const { return rowhi_; }

private:
    float below_;  // the smallest float not below zmin: for a float d, d < zmin is d < below_
    bool never_;   // zmin is no number: nothing counts as hidden
    int lanes_;    // the widest lanes the rows are read in: 4 (plain), 8 (AVX2) or 16 (AVX-512)
    int rowlo_;    // the rows this thread draws (the window's, or its band's)
    int rowhi_;
};

// A depth not above any depth z + zr x f with |f| <= 1 comes to after rounding: the
// nearest depth of a figure whose centre (or axis) lies at depth z and whose depth
// radius is zr.
// Inline: every figure's hidden test starts with it.
inline double NearestDepth(double z, double zr) {
    const double r = std::fabs(zr);
    // The margin is far above the rounding of the depth formulas and far below any gap
    // between figures that matters.
    return z - r - 1e-7 * (1.0 + std::fabs(z) + r);
}

// True when every stored depth over the pixels within distance reach of the segment
// from (x1, y1) to (x2, y2) is smaller than zmin (see TDepthsBelow). The depth buffer
// must cover the scene window.
bool CapsuleHidden(double x1, double y1, double x2, double y2, double reach, double zmin);

// True when a sphere (centre (vx, vy) at depth z, screen radius vr >= 1, depth radius
// zr) would draw nothing: every stored depth over its pixels, the rows and spans within
// vr + 0.5 of the centre as both sphere rasterisers find them, is nearer than its
// nearest depth. False for a radius below 1 (a single point, depth-tested on its own).
// The depth buffer must cover the scene window.
bool SphereHidden(double vx, double vy, double z, double vr, double zr);

}  // namespace qm
