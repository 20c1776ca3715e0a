#pragma once
// Depth-tested 3D lines one pixel wide and single points: bonds drawn as lines,
// vectors, cell edges, wire frames and the lines of which the fast cylinder is built.
//
// A line runs between two projected end points (scene pixels and depth) along its
// major axis (x when |dy| <= |dx|, else y); the minor coordinate, the shadow-space
// point and the colour factor advance by constant 16.16 fixed-point steps. A pixel is
// drawn when its depth is smaller than the stored one (strictly), which it then
// replaces. Lines write pixels but do not record spans: the figure that draws them
// records its outline itself.
//
// No line or point is written outside the scene window, whatever its coordinates;
// coordinates that are no finite numbers draw nothing.
#include <vector>

#include "render/declarationsforbitmap.h"

namespace qm {

// One pixel at (vx, vy) rounded (halves to even); depth-tested; shcol replaces col
// where the point lies in shadow (with ShadowBuffering). Not recorded.
void PutCountedPoint(double vx, double vy, double z, IntColor col, IntColor shcol);
// A line of one colour.
void PutCountedLine(double vx1, double vy1, double z1, double vx2, double vy2, double z2,
                    IntColor col);
// A line whose colour runs from col1 at the first end to col2 at the second.
void PutSoftedLine(double vx1, double vy1, double z1, double vx2, double vy2, double z2,
                   IntColor col1, IntColor col2);
// The general line: colour gradient, shadow colours (with ShadowBuffering) and, with
// onedge, its pixels blended with those beside it by the fraction of the minor
// coordinate (a silhouette line; the end points are then not drawn). transp changes
// no pixel.
void PutAnyCountedLine(double vx1, double vy1, double z1, double vx2, double vy2, double z2,
                       IntColor col1, IntColor col2, IntColor shcol1, IntColor shcol2,
                       bool transp, bool onedge, bool edgeinleft);
// Clips a line to the scene window shrunk by 0.1 pixel on every side: false when
// nothing remains; otherwise the ends move to the fractions kcut1 and kcut2 of the
// original line (depths too while the depth buffer or shadows are on).
bool CutLineToScene(double& x1, double& y1, double& z1, double& x2, double& y2, double& z2,
                    double& kcut1, double& kcut2);
// Clips (unless alwaysinscene) and draws a one-colour line.
void PutLine(double vx1, double vy1, double z1, double vx2, double vy2, double z2, IntColor col,
             IntColor shcol, bool transp, bool onedge, bool edgeinleft, bool alwaysinscene);
// A line whose part up to the fraction kcol1 has col1 and the rest col2, with a
// transition of width kmidcol (fraction of the line) between them.
void PutComplexLine(double vx1, double vy1, double z1, double vx2, double vy2, double z2,
                    IntColor col1, IntColor col2, IntColor shcol1, IntColor shcol2,
                    double kcol1, double kmidcol, bool transp, bool onedge, bool edgeinleft,
                    bool alwaysinscene);

// One line of a bundle (the lines of a fast cylinder): its ends, its colours and whether
// it is a silhouette (onedge, edgeinleft as for PutComplexLine).
struct TBundleLine {
    double x1, y1, z1, x2, y2, z2;
    IntColor col1, col2, shcol1, shcol2;
    bool onedge, edgeinleft;
};
// The lines in turn, each as PutComplexLine with the shared kcol1, kmidcol, transp and
// alwaysinscene draws it: the same pixels and depths. Without transparency
// the pieces of all the lines are laid out together first, in AVX2 lanes where the
// processor has them (bitmapfuncs32b3d_linebundle.cpp), then drawn in the same order.
void PutComplexLines(const std::vector<TBundleLine>& lines, double kcol1, double kmidcol, bool transp,
                     bool alwaysinscene);

}  // namespace qm
