#pragma once
// The shadow map of the main light: 1000 x 1000 cells of scaled light-space depth
// (signed 16 bits, 32767 empty), written by the casters as seen from the light before
// the picture is drawn. Map coordinates: x, y cells 0..999; z the light-space depth in
// angstrom (larger is farther from the light), stored as z x ShadZKoef.
//
// The writers never compare with what a cell holds: a later write replaces an earlier
// one (the frame draws the casters farthest first). Every writer keeps to the map:
// rows outside 0..999 are skipped and spans are cut to columns 0..999.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "render/hugepagealloc.h"

namespace qm {

inline constexpr int ShadowMapSize = 1000;
inline constexpr std::int16_t EmptyShadow = 32767;

using TShadowRow = std::array<std::int16_t, ShadowMapSize>;
// Shadows[y][x].
using TShadowMap = std::array<TShadowRow, ShadowMapSize>;

struct TDrawnShadowLine {
    std::int16_t* beg = nullptr;
    std::int16_t* last = nullptr;
};

// The map (on a huge page of its own: the casters and the shadowed figures reach all over
// it); null while shadows are off.
extern THugeUnique<TShadowMap> Shadows;
// Map cells per angstrom of light space.
extern double Shadk;
// Depth scale of the stored values.
extern double ShadZKoef;
extern std::vector<TDrawnShadowLine> DrawnShadowLines;
extern int DrawnShadowLinesCount;

// Allocates the map (when there is none), fills it with 32767 and gives the span
// record 50,000 entries.
void CreateShadowMap();
// Releases the map and clears the span record.
void ReleaseShadowMap();
// The stored value of cell (x, y); 32767 outside the map or without a map.
std::int16_t ShadowCell(int x, int y);

// Every cell := 32767; the span record emptied.
void FillShadows();
// Every recorded span's cells := 32767; the record emptied. With many spans the whole
// map is refilled instead: the same map, as every writer below records what it writes.
void EraseShadowLines();
// EraseShadowLines, except that where it would refill every row it only empties the
// record and gives true: the caller then refills every row (RefillShadowRows) before
// the map is read or written.
bool EraseShadowLinesOrLeaveRefill();
// Rows first..last (cut to the map) := 32767.
void RefillShadowRows(int first, int last);
void ClearShadowLines();
// Appends the span of row y (cut to the map; nothing outside it).
void ShadowLineDrawn(int begx, int lastx, int y);

// One band of rows of the shadow map while the map is drawn in bands on the worker
// threads: the writers below keep to its rows and record into its own list. Bands are
// written by different threads: each starts a cache line of its own.
struct alignas(64) TShadowBand {
    int begy = 0;
    int lasty = -1;
    std::vector<TDrawnShadowLine> lines;
    int count = 0;
    bool beep = false;  // a depth did not fit (the calling thread beeps once)
};
// The band the calling thread draws; null outside the bands.
extern thread_local constinit TShadowBand* CurShadowBand;
// Cells begx..lastx of row y := zvalue, then the span is recorded.
void PutShadowLine(int begx, int lastx, int y, std::int16_t zvalue);
// The same with a depth interpolated in 16.16 fixed point along the span.
void PutShadowLine(int begx, int lastx, int y, double begzvalue, double lastzvalue);
// A disc of radius sr cells centred on (sx, sy) at the constant depth z; a depth that
// does not fit 16 bits beeps and writes nothing.
void PutCountedSphereShadow(double sx, double sy, double z, double sr);
// The stored depth PutCountedSphereShadow rounds z to (z x ShadZKoef, rounded to the
// nearest whole number); false for a depth that is not finite (which writes nothing).
bool SphereDiscDepth(double z, double& zscaled);
// PutCountedSphereShadow from the disc's rounded depth (SphereDiscDepth): the same cells,
// spans and beep.
void PutSphereDiscShadow(double sx, double sy, double zscaled, double sr);
// A triangle with depth interpolated over it.
void PutCountedTriangleShadow(double vx1, double vy1, double z1, double vx2, double vy2,
                              double z2, double vx3, double vy3, double z3);
// A cylinder of map radius sr between the two axis ends, as a flat band.
void PutCountedCylinderShadow(double sx1, double sy1, double z1, double sx2, double sy2,
                              double z2, double sr);
// The half width (a, b) across the axis of the band PutCountedCylinderShadow writes for
// the map radius sr; false when it writes nothing (an axis of no length).
bool CylinderBandHalfWidth(double sx1, double sy1, double sx2, double sy2, double sr, double& a, double& b);
// PutCountedCylinderShadow from the band's half width (CylinderBandHalfWidth): the same
// cells and spans.
void PutCylinderBandShadow(double sx1, double sy1, double z1, double sx2, double sy2, double z2, double a,
                           double b);

// Asks for the map's cells within sr of (sx, sy), which a sphere of that map centre and
// radius reads when it is drawn with shadows. A hint only: nothing is read or written,
// and a disc outside the map, or of more than 30 rows, asks for nothing.
void PrefetchShadowDisc(double sx, double sy, double sr);
// The same for the cells of a cylinder's band (as PutCountedCylinderShadow takes it),
// which its lines read when they are drawn with shadows; a band of more than 64 columns
// or 48 rows asks for nothing.
void PrefetchShadowBand(double sx1, double sy1, double sx2, double sy2, double sr);

}  // namespace qm
