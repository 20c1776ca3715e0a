// Ring lines on spheres.
#include "render/myellipses.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qm {

// Decides which points of a pixel row on a unit sphere lie in the bands between projected circles.
// A set first collects circles, ComputeKoeffics then turns them into chord coefficients,
// PrepareLine turns one row into x-intervals, and WatchPoint tests an x against those. Each step
// reads what the one before left in the set, so the order matters. The three global sets hold the
// last prepared row, so rows cannot be worked on by several threads at once.
TRotMatrix smallrotation = RotateMatrixByx(RotateMatrixByy(BlankMatrix(), 0.3), -0.5);
TCutEllipsesArray EllArr1;
TCutEllipsesArray EllArr2;
TCutEllipsesArray EllArr3;

namespace {

// The three standard sets, made once when the program starts.
[[maybe_unused]] const bool StandardSetsMade = [] {
    // Globals of one file are initialised in the order of their definition, so smallrotation and
    // the sets exist when this runs; they must stay above it.
    SetStandartEllipses();
    EllArr1.ComputeKoeffics(smallrotation);
    EllArr2.ComputeKoeffics(smallrotation);
    EllArr3.Clear();
    return true;
}();

}  // namespace

void TCutEllipsesArray::AddEllipse(const TVect& pos, const TVect& norm, double r) {
    // SetCapacity resizes both vectors, so the new circle has a projection slot too, but it means
    // nothing until ComputeKoeffics runs again.
    if (fcount >= Capacity()) SetCapacity(Capacity() < 100 ? 100 : 2 * Capacity());
    ++fcount;
    fellipses[static_cast<std::size_t>(fcount - 1)] = {pos, norm, r};
}

void TCutEllipsesArray::AddStandartEllipse(const TVect& pos) {
    // pos gives both the centre and the direction of the normal, so it must not be the origin. For
    // a distance of 0.04 the radius is sqrt(1 - 0.0016), about 0.9992.
    AddEllipse(pos, NormalizedVect(pos), SafeSqrt(1.0 - pos.VectRad() * pos.VectRad()));
}

void TCutEllipsesArray::Assign(const TCutEllipsesArray& other) {
    fellipses = other.fellipses;
    fcounted = other.fcounted;
    fcount = other.fcount;
}

void TCutEllipsesArray::Clear() {
    fcount = 0;
    SetCapacity(0);
}

void TCutEllipsesArray::SetCount(std::int32_t value) {
    fcount = std::max(value, 0);
    if (Capacity() < fcount) SetCapacity(fcount);
}

void TCutEllipsesArray::SetCapacity(std::int32_t value) {
    const auto n = static_cast<std::size_t>(std::max(value, 0));
    fellipses.resize(n);
    fcounted.resize(n);
    // The count follows a shrinking storage, so that indices below fcount stay valid.
    if (fcount > static_cast<std::int32_t>(n)) fcount = static_cast<std::int32_t>(n);
}

void TCutEllipsesArray::ComputeKoeffics(const TRotMatrix& rotation) {
    for (std::int32_t i = 0; i < fcount; ++i) {
        const TEllipse& e = fellipses[static_cast<std::size_t>(i)];
        TCountedEllipse& k = fcounted[static_cast<std::size_t>(i)];
        const TVect p = RotateVect(e.pos, rotation);
        TVect c = RotateVect(e.norm, rotation);
        // A circle seen edge-on has ry = 0, and if cs is 0 as well, the divisor in csrsumobr
        // vanishes. The nudge keeps it off zero without changing a negative sign, which cutmiddle
        // depends on.
        if (std::fabs(c.z) < 1e-10) {
            c.z = c.z < 0.0 ? -1e-10 : 1e-10;
            c = NormalizedVect(c);
        }
        // With no x or y part n would be 0 and the divisions by it meaningless, so a slightly
        // tilted normal is used.
        if (std::fabs(c.x) < 1e-10 && std::fabs(c.y) < 1e-10) c = NormalizedVect({1e-5, 1e-5, -1.0});
        const double rx = e.r;
        const double ry = e.r * std::fabs(c.z);
        const double n = std::sqrt(c.x * c.x + c.y * c.y);
        const double cs = -c.x / n;
        const double sn = c.y / n;
        // For a fixed dy the ellipse equation is a quadratic in x, and this is the reciprocal of
        // its leading coefficient. With c.x = 0 it is 1 / ry^2, so k1 = 0, k2 = rx^2 and k3 =
        // -rx^2 / ry^2: the chord is rx to each side at dy = 0 and shrinks to nothing at dy = ry.
        const double csrsumobr = 1.0 / (sn * sn * ry * ry + cs * cs * rx * rx);
        k.x0 = p.x;
        k.y0 = p.y;
        k.k1 = cs * sn * (rx * rx - ry * ry) * csrsumobr;
        k.k2 = rx * rx * ry * ry * csrsumobr;
        k.k3 = -k.k2 * csrsumobr;
        k.x1 = k.x0 - sn * rx;
        k.y1 = k.y0 - cs * rx;
        k.x2 = k.x0 + sn * rx;
        k.y2 = k.y0 + cs * rx;
        // Swapping the ends reverses the axis and so changes which half of the ellipse passes the
        // side test in WatchHorZones.
        if (!(c.z > 0.0)) {
            std::swap(k.x1, k.x2);
            std::swap(k.y1, k.y2);
        }
        k.cutmiddle = c.z > 0.0;
        k.filledup = c.y < 0.0;
    }
}

void WatchHorZones(double y, const TCutEllipsesArray& set, std::vector<TEdge>& edges, std::vector<TZone>& zones) {
    edges.clear();
    zones.clear();
    for (std::int32_t i = 0; i < set.Count(); ++i) {
        const TCountedEllipse& k = set.Counted(i);
        const double dy = y - k.y0;
        const double xc = k.x0 + dy * k.k1;
        const double sq = k.k2 + k.k3 * dy * dy;
        bool appended = false;
        if (sq >= 0.0) {
            const double h = std::sqrt(sq);
            // The sign of a cross product: true for a crossing strictly left of the major axis;
            // one exactly on the axis is dropped.
            const auto visible = [&](double x) { return (y - k.y1) * (k.x2 - k.x1) > (x - k.x1) * (k.y2 - k.y1); };
            if (visible(xc - h)) {
                // With cutmiddle the zone lies between the two roots, so the left one starts it
                // and the right one ends it; otherwise the roles are exchanged.
                edges.push_back({xc - h, k.cutmiddle});
                appended = true;
            }
            if (visible(xc + h)) {
                edges.push_back({xc + h, !k.cutmiddle});
                appended = true;
            }
        }
        // Without a kept crossing the row lies on one side of this circle. If that is the side the
        // normal points to, an end at -1e50 cancels the zone every row is assumed to begin in, and
        // the other circles are skipped.
        if (!appended && (dy > 0.0) != k.filledup) {
            edges.push_back({-1e50, false});
            break;
        }
    }
    // Ascending x: the first smallest of the rest into each place.
    for (std::size_t p = 0; p + 1 < edges.size(); ++p) {
        std::size_t best = p;
        for (std::size_t q = p + 1; q < edges.size(); ++q)
            if (edges[q].pos < edges[best].pos) best = q;
        std::swap(edges[p], edges[best]);
    }
    // The row counts as inside from the far left until an edge says otherwise. Of several starts
    // in a row the last counts, of several ends the first. End -0.2, start 0.1, end 0.3 give
    // (-1e50, -0.2) and (0.1, 0.3).
    double start = -1e50;
    bool previous = true;
    for (const TEdge& e : edges) {
        if (e.isleft)
            start = e.pos;
        else if (previous)
            zones.push_back({start, e.pos});
        previous = e.isleft;
    }
    if (previous) zones.push_back({start, 1e50});
}

void TCutEllipsesArray::PrepareLine(double y) { WatchHorZones(y, *this, edges_, tmparr); }

bool TCutEllipsesArray::WatchPoint(double x) const {
    // A row prepared without circles yields one zone over the whole line, and Clear leaves old
    // zones in place; this test keeps both from marking points.
    if (fcount == 0) return false;
    for (const TZone& z : tmparr)
        if (z.beg < x && x < z.last) return true;
    return false;
}

void SetStandartEllipses() {
    EllArr1.Clear();
    EllArr2.Clear();
    EllArr3.Clear();
    // Opposite centres give normals pointing away from each other, which makes the band the space
    // between the two planes.
    EllArr1.AddStandartEllipse({0.04, 0.0, 0.0});
    EllArr1.AddStandartEllipse({-0.04, 0.0, 0.0});
    EllArr2.AddStandartEllipse({0.0, 0.04, 0.0});
    EllArr2.AddStandartEllipse({0.0, -0.04, 0.0});
    EllArr3.AddStandartEllipse({0.0, 0.0, 0.04});
    EllArr3.AddStandartEllipse({0.0, 0.0, -0.04});
}

void RingLinesPrepareRow(double y) {
    EllArr1.PrepareLine(y);
    EllArr2.PrepareLine(y);
    EllArr3.PrepareLine(y);
}

bool RingLinesOnPoint(double x) { return EllArr1.WatchPoint(x) || EllArr2.WatchPoint(x) || EllArr3.WatchPoint(x); }

}  // namespace qm
