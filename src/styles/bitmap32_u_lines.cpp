// The 32-bit bitmap's lines: clipping to the drawing range, the fixed-point walk and
// the blended edges of filled areas.
//
// The walk: the major axis is x when |dy| <= |dx| (ties go to x), otherwise y; the major
// coordinate takes every integer strictly above the smaller end up to the last integer
// not above the larger end; the minor coordinate is carried in 16.16 fixed point,
// starting at Round(m 65536) + 0x8FFF (m: the minor coordinate at the first major
// integer, from the first end point and the slope) and growing by Round(slope 65536) per
// step; the pixel is at the minor index fixed >> 16. The bias 0x8FFF (not 0x8000)
// moves the switch to the next pixel from a fraction of .5 to just above .4375.
#include <cmath>
#include <cstdint>
#include <functional>

#include "styles/bitmap32_u.h"

namespace qm {

namespace {

constexpr double kFixedOne = 65536.0;
constexpr std::int64_t kBias = 0x8FFF;

// A coordinate far beyond any bitmap (or not a number) makes no walk.
bool Walkable(double v) { return std::isfinite(v) && std::abs(v) < 1e9; }

// The walk of a segment: calls step(major, minorindex, low) for every major integer,
// low being the fixed-point value modulo 65536. Nothing when the major axis is x and
// |dx| <= 1.
void WalkLine(double vx1, double vy1, double vx2, double vy2, bool& majorx,
              const std::function<void(int, int, int)>& step) {
    if (!Walkable(vx1) || !Walkable(vy1) || !Walkable(vx2) || !Walkable(vy2)) return;
    const double dx = vx2 - vx1;
    const double dy = vy2 - vy1;
    majorx = std::abs(dy) <= std::abs(dx);
    if (majorx && std::abs(dx) <= 1) return;
    const double major1 = majorx ? vx1 : vy1;
    const double major2 = majorx ? vx2 : vy2;
    const double minor1 = majorx ? vy1 : vx1;
    const double dmajor = majorx ? dx : dy;
    const double dminor = majorx ? dy : dx;
    if (dmajor == 0) return;
    const double slope = dminor / dmajor;
    const int first = static_cast<int>(std::floor(std::min(major1, major2))) + 1;
    const int last = static_cast<int>(std::floor(std::max(major1, major2)));
    const double m = minor1 + (first - major1) * slope;
    std::int64_t fixed = static_cast<std::int64_t>(std::nearbyint(m * kFixedOne)) + kBias;
    const std::int64_t increment = static_cast<std::int64_t>(std::nearbyint(slope * kFixedOne));
    for (int major = first; major <= last; ++major) {
        // An arithmetic shift: the index of the pixel holding the fixed-point value.
        const int minor = static_cast<int>(fixed >> 16);
        step(major, minor, static_cast<int>(fixed & 0xFFFF));
        fixed += increment;
    }
}

}  // namespace

bool TBitmap32::CutLineToScene(double& vx1, double& vy1, double& vx2, double& vy2) const {
    const double wbegx = FBegx + 0.1;
    const double wlastx = FLastx - 0.1;
    const double wbegy = FBegy + 0.1;
    const double wlasty = FLasty - 0.1;
    const double minx = std::min(vx1, vx2);
    const double maxx = std::max(vx1, vx2);
    const double miny = std::min(vy1, vy2);
    const double maxy = std::max(vy1, vy2);
    if (!(maxx >= wbegx) || !(minx <= wlastx) || !(maxy >= wbegy) || !(miny <= wlasty)) return false;
    if (minx > wbegx && maxx < wlastx && miny > wbegy && maxy < wlasty) return true;

    const double dx = maxx - minx;
    const double dy = maxy - miny;
    // The fractions of the segment (0 at its start, 1 at its end) where it enters and
    // leaves the window along one axis.
    const auto fractions = [](double lo, double hi, double d, double wlo, double whi, bool backwards, double& enter,
                              double& leave) {
        enter = lo < wlo ? (wlo - lo) / d : 0.0;
        leave = hi > whi ? (whi - lo) / d : 1.0;
        if (backwards) {
            const double e = enter;
            enter = 1.0 - leave;
            leave = 1.0 - e;
        }
    };
    double enterx = 0, leavex = 1, entery = 0, leavey = 1;
    fractions(minx, maxx, dx, wbegx, wlastx, !(vx2 > vx1), enterx, leavex);
    fractions(miny, maxy, dy, wbegy, wlasty, !(vy2 > vy1), entery, leavey);
    const double start = std::max(enterx, entery);
    const double end = std::min(leavex, leavey);
    if (!(end > start)) return false;
    const double ddx = vx2 - vx1;
    const double ddy = vy2 - vy1;
    if (std::abs(ddx) > 1e-10) {
        vx2 = vx1 + end * ddx;
        vx1 = vx1 + start * ddx;
    }
    if (std::abs(ddy) > 1e-10) {
        vy2 = vy1 + end * ddy;
        vy1 = vy1 + start * ddy;
    }
    return true;
}

void TBitmap32::PutLine(double vx1, double vy1, double vx2, double vy2, IntColor col, bool onedge, bool edgeinleft,
                        bool alwaysinscene) {
    if (!alwaysinscene && !CutLineToScene(vx1, vy1, vx2, vy2)) return;
    if (onedge)
        PutAnyCountedLine(vx1, vy1, vx2, vy2, col, false, onedge, edgeinleft);
    else
        PutCountedLine(vx1, vy1, vx2, vy2, col);
}

void TBitmap32::PutCountedLine(double vx1, double vy1, double vx2, double vy2, IntColor col) {
    PutCountedPoint(vx1, vy1, col);
    PutCountedPoint(vx2, vy2, col);
    bool majorx = true;
    WalkLine(vx1, vy1, vx2, vy2, majorx, [&](int major, int minor, int) {
        if (majorx)
            PutPoint(major, minor, col);
        else
            PutPoint(minor, major, col);
    });
}

void TBitmap32::PutAnyCountedLine(double vx1, double vy1, double vx2, double vy2, IntColor col, bool /*transp*/,
                                  bool onedge, bool edgeinleft) {
    if (!onedge) {
        PutCountedPoint(vx1, vy1, col);
        PutCountedPoint(vx2, vy2, col);
        return;
    }
    // The line colour's share of a pixel: the part of the pixel on the filled side.
    const bool forward = std::abs(vy2 - vy1) <= std::abs(vx2 - vx1) ? vx2 > vx1 : vy2 > vy1;
    bool majorx = true;
    WalkLine(vx1, vy1, vx2, vy2, majorx, [&](int major, int minor, int low) {
        const double lowshare = low / kFixedOne;
        const double highshare = (65535 - low) / kFixedOne;
        // Along x the share is low for an edge on the left of a rightward line; along y
        // (rows downward) it is the other way round.
        const bool takelow = majorx ? (forward == edgeinleft) : (forward != edgeinleft);
        const double w = takelow ? lowshare : highshare;
        const int x = majorx ? major : minor;
        const int y = majorx ? minor : major;
        if (x >= 0 && x < FWidth && y >= 0 && y < FHeight) Row(y)[x] = MixIntColors(col, Row(y)[x], w);
    });
}

}  // namespace qm
