#pragma once
// Ring lines on spheres: thin black bands, like the meridians of a globe seen slightly
// from above and to the side, that the shaded-sphere rasteriser puts on every sphere
// while the scheme asks for a grid on atoms (drawellipses, render/drawmol.h).
//
// A ring is the band between two parallel planes close to the sphere's centre; each
// plane cuts the unit sphere in a circle whose visible half projects to half an
// ellipse. For a pixel row the rasteriser prepares, per set of circles, the x-intervals
// of the row inside the band on the visible hemisphere (PrepareLine), then asks for
// each pixel whether it falls into one (WatchPoint). Coordinates are those of a unit
// sphere: x to the right and y upward in sphere radii from its centre.
//
// The standard sets: EllArr1 the planes at x = +-0.04, EllArr2 at y = +-0.04, both seen
// through the fixed tilt smallrotation (the rings do not turn with the molecule);
// EllArr3 (z = +-0.04) is emptied again and never marks a pixel.
#include <cstdint>
#include <vector>

#include "foundation/geometry.h"

namespace qm {

// A circle in space: centre, unit normal and radius.
struct TEllipse {
    TVect pos;
    TVect norm;
    double r = 0.0;
};

// A circle after rotation and orthographic projection: the chord of row y is centred at
// x0 + k1 dy with half-width sqrt(k2 + k3 dy^2), dy = y - y0; (x1, y1)-(x2, y2) is the
// major axis, ordered so that the visible half lies left of the direction from the first
// to the second; cutmiddle: the normal points to the viewer; filledup: it points down.
struct TCountedEllipse {
    double x0 = 0.0, y0 = 0.0;
    double k1 = 0.0, k2 = 0.0, k3 = 0.0;
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    bool cutmiddle = false;
    bool filledup = false;
};

// A row crossing: its x and whether a zone starts there.
struct TEdge {
    double pos = 0.0;
    bool isleft = false;
};

// An open x-interval of a row.
struct TZone {
    double beg = 0.0;
    double last = 0.0;
};

class TCutEllipsesArray {
public:
    // Appends a circle (the storage grows: below 100 to 100, otherwise doubled).
    void AddEllipse(const TVect& pos, const TVect& norm, double r);
    // The circle in which the plane through pos perpendicular to pos cuts the unit sphere.
    void AddStandartEllipse(const TVect& pos);
    // The other set's circles and projections (not its zones).
    void Assign(const TCutEllipsesArray& other);
    // No circles, no storage.
    void Clear();
    std::int32_t Count() const { return fcount; }
    void SetCount(std::int32_t value);
    std::int32_t Capacity() const { return static_cast<std::int32_t>(fellipses.size()); }
    void SetCapacity(std::int32_t value);
    const TEllipse& Ellipse(std::int32_t i) const { return fellipses[static_cast<std::size_t>(i)]; }
    const TCountedEllipse& Counted(std::int32_t i) const { return fcounted[static_cast<std::size_t>(i)]; }

    // The projections of every circle under the rotation.
    void ComputeKoeffics(const TRotMatrix& rotation);
    // The zones of row y.
    void PrepareLine(double y);
    // False without circles; otherwise whether some zone of the prepared row has
    // beg < x < last.
    bool WatchPoint(double x) const;
    // The zones of the row prepared last.
    const std::vector<TZone>& Zones() const { return tmparr; }

private:
    std::vector<TEllipse> fellipses;
    std::vector<TCountedEllipse> fcounted;
    std::int32_t fcount = 0;
    std::vector<TZone> tmparr;
    std::vector<TEdge> edges_;
};

// The crossings of row y with the circles of the set, sorted, turned into zones.
void WatchHorZones(double y, const TCutEllipsesArray& set, std::vector<TEdge>& edges, std::vector<TZone>& zones);

// The identity turned by 0.3 rad about y, then by -0.5 rad about x.
extern TRotMatrix smallrotation;
extern TCutEllipsesArray EllArr1;
extern TCutEllipsesArray EllArr2;
extern TCutEllipsesArray EllArr3;

// EllArr1, EllArr2 and EllArr3 get their two standard circles each (not projected).
void SetStandartEllipses();

// What the sphere rasteriser calls: prepares row y of the three sets / tells whether x
// of that row lies on a ring.
void RingLinesPrepareRow(double y);
bool RingLinesOnPoint(double x);

}  // namespace qm
