// Point sets: straight-line fits and resampling onto an even grid.
#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/mymathfuncs_u.h"
#include "foundation/simplefuncs.h"

namespace qm {

namespace {

// The grid node of x, or -1 when it lies outside 0..xcount-1 (or cannot be computed).
std::int32_t NodeOf(double x, double xbeg, double xstep, std::int32_t xcount) {
    const double t = std::nearbyint((x - xbeg) / xstep);
    if (!(t >= 0 && t < xcount)) return -1;
    return static_cast<std::int32_t>(t);
}

TDoubleArray ZeroArray(std::int32_t xcount) {
    TDoubleArray res;
    res.SetZeroValues(std::max(xcount, 0));
    return res;
}

}  // namespace

void TStatProcessor::SetCount(std::int32_t newcount) {
    newcount = std::max(newcount, 0);
    if (newcount > 0) FPoints.resize(static_cast<std::size_t>(newcount));
    FCount = newcount;
}

void TStatProcessor::SetCapacity(std::int32_t newcapacity) {
    newcapacity = std::max(newcapacity, 0);
    FPoints.resize(static_cast<std::size_t>(newcapacity));
    FCount = std::min(FCount, newcapacity);
}

void TStatProcessor::AddPoint(double x, double y) {
    SetCount(FCount + 1);
    FPoints[static_cast<std::size_t>(FCount - 1)] = {x, y, 1.0};
}

void TStatProcessor::SetItem(std::int32_t n, double x, double y) {
    if (n < 0 || n >= FCount) return;
    FPoints[static_cast<std::size_t>(n)] = {x, y, 1.0};
}

void TStatProcessor::Clear() {
    FCount = 0;
    FPoints.clear();
    FPoints.shrink_to_fit();
}

bool TStatProcessor::BuildLinearFit(double& a, double& b, double& r, double& StSDy, double& RMSDy, double& MADy,
                                    double& CI95, double& CI99) const {
    if (FCount < 2) return false;
    const auto pts = Points();
    // All x equal: no slope can be found.
    if (std::all_of(pts.begin(), pts.end(), [&](const TStatPoint& p) { return p.x == pts[0].x; })) return false;
    const double n = FCount;
    // The sums Sxx - Sx^2/n, Syy - Sy^2/n and Sxy - Sx Sy/n are taken over the deviations
    // from the means: the same numbers without the cancellation of large sums (points far
    // from the origin keep all their digits).
    double sx = 0, sy = 0;
    for (const TStatPoint& p : pts) {
        sx += p.x;
        sy += p.y;
    }
    const double mx = sx / n;
    const double my = sy / n;
    double dx = 0, dy = 0, dxy = 0;
    for (const TStatPoint& p : pts) {
        dx += (p.x - mx) * (p.x - mx);
        dy += (p.y - my) * (p.y - my);
        dxy += (p.x - mx) * (p.y - my);
    }
    const double nb = dxy / dx;
    if (!(dx > 0) || !std::isfinite(nb)) return false;
    const double na = my - nb * mx;
    const double nr = dxy / Safe(SafeSqrt(dx) * SafeSqrt(dy));
    double se2 = 0, sabs = 0;
    for (const TStatPoint& p : pts) {
        const double e = (nb * p.x + na) - p.y;
        se2 += e * e;
        sabs += std::fabs(e);
    }
    a = na;
    b = nb;
    r = nr;
    RMSDy = std::sqrt(se2 / n);
    MADy = sabs / n;
    StSDy = std::sqrt(se2 / Safe(n - 2));
    CI95 = StSDy * 1.96 / std::sqrt(n);
    CI99 = StSDy * 2.576 / std::sqrt(n);
    return true;
}

bool TStatProcessor::BuildLinearFitWithFixedB(double fixedbval, double& a, double& b, double& r, double& StSDy,
                                              double& RMSDy, double& MADy, double& CI95, double& CI99) const {
    if (FCount < 1) return false;
    const auto pts = Points();
    const double n = FCount;
    double sx = 0, sy = 0;
    for (const TStatPoint& p : pts) {
        sx += p.x;
        sy += p.y;
    }
    const double na = (sy - fixedbval * sx) / n;
    double se2 = 0, sabs = 0;
    for (const TStatPoint& p : pts) {
        const double e = (fixedbval * p.x + na) - p.y;
        se2 += e * e;
        sabs += std::fabs(e);
    }
    a = na;
    b = fixedbval;
    r = 0;
    StSDy = 0;
    CI95 = 0;
    CI99 = 0;
    RMSDy = std::sqrt(se2 / n);
    MADy = sabs / n;
    return true;
}

bool TStatProcessor::BuildAnyLinearFit(bool fixb, double fixedbval, double& a, double& b, double& r, double& StSDy,
                                       double& RMSDy, double& MADy, double& CI95, double& CI99) const {
    if (fixb) return BuildLinearFitWithFixedB(fixedbval, a, b, r, StSDy, RMSDy, MADy, CI95, CI99);
    return BuildLinearFit(a, b, r, StSDy, RMSDy, MADy, CI95, CI99);
}

TDoubleArray TStatProcessor::GetAveragedSet(double xbeg, double xstep, std::int32_t xcount) const {
    TDoubleArray res = ZeroArray(xcount);
    if (xcount <= 0) return res;
    std::vector<std::int32_t> counts(static_cast<std::size_t>(xcount), 0);
    for (const TStatPoint& p : Points()) {
        const std::int32_t i = NodeOf(p.x, xbeg, xstep, xcount);
        if (i < 0) continue;
        res[i] += p.y;
        ++counts[static_cast<std::size_t>(i)];
    }
    for (std::int32_t i = 0; i < xcount; ++i)
        if (counts[static_cast<std::size_t>(i)] > 0) res[i] /= counts[static_cast<std::size_t>(i)];
    return res;
}

TDoubleArray TStatProcessor::GetLinInterpolatedSet(double xbeg, double xstep, std::int32_t xcount) const {
    TDoubleArray res = ZeroArray(xcount);
    if (xcount <= 0) return res;
    // The points of every node with their offsets from the node, in point order.
    struct Offset {
        double o, y;
    };
    std::vector<std::vector<Offset>> nodes(static_cast<std::size_t>(xcount));
    for (const TStatPoint& p : Points()) {
        const std::int32_t i = NodeOf(p.x, xbeg, xstep, xcount);
        if (i < 0) continue;
        nodes[static_cast<std::size_t>(i)].push_back({(p.x - xbeg) / xstep - i, p.y});
    }
    for (std::int32_t i = 0; i < xcount; ++i) {
        const auto& pts = nodes[static_cast<std::size_t>(i)];
        double sum = 0;
        std::int64_t pairs = 0;
        for (std::size_t j = 0; j < pts.size(); ++j)
            for (std::size_t k = j + 1; k < pts.size(); ++k) {
                if ((pts[j].o > 0) == (pts[k].o > 0)) continue;  // same side of the node
                const double w = std::fabs(pts[k].o) / std::fabs(pts[k].o - pts[j].o);
                sum += pts[j].y * w + pts[k].y * (1 - w);
                ++pairs;
            }
        if (pairs > 0) res[i] = sum / static_cast<double>(pairs);
    }
    return res;
}

TDoubleArray TStatProcessor::GetSplineSmoothedSet(double xbeg, double xstep, std::int32_t xcount,
                                                  double splinestep) const {
    TDoubleArray res = ZeroArray(xcount);
    if (xcount <= 0) return res;
    TSpline spline;
    spline.GetFromSetByAverage(*this, xbeg - xstep / 2, xbeg + xstep * (xcount - 0.5), splinestep);
    for (std::int32_t i = 0; i < xcount; ++i) res[i] = spline.GetVal(xbeg + i * xstep);
    return res;
}

TDoubleArray TStatProcessor::GetCorrAveragedSet(double xbeg, double xstep, std::int32_t xcount,
                                                double splinestep) const {
    TDoubleArray res = ZeroArray(xcount);
    if (xcount <= 0) return res;
    TSpline spline;
    spline.GetFromSetByAverage(*this, xbeg - xstep / 2, xbeg + xstep * (xcount - 0.5), splinestep);
    std::vector<double> sums(static_cast<std::size_t>(xcount), 0.0);
    std::vector<std::int32_t> counts(static_cast<std::size_t>(xcount), 0);
    for (const TStatPoint& p : Points()) {
        const std::int32_t i = NodeOf(p.x, xbeg, xstep, xcount);
        if (i < 0) continue;
        sums[static_cast<std::size_t>(i)] += p.y - spline.GetVal(p.x);
        ++counts[static_cast<std::size_t>(i)];
    }
    for (std::int32_t i = 0; i < xcount; ++i) {
        const auto u = static_cast<std::size_t>(i);
        res[i] = spline.GetVal(xbeg + i * xstep);
        if (counts[u] > 0) res[i] += sums[u] / counts[u];
    }
    return res;
}

}  // namespace qm
