// The stamped sphere: a sphere copied and scaled from a lit and an in-shadow sphere map.
//
// No lighting per pixel: the map row is fixed per scene row, the map column and the
// circle-profile index advance by 16.16 fixed-point steps, and the shadow-space point
// by a constant vector plus one scaled column per pixel.
#include <array>
#include <cmath>

#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_lights.h"
#include "render/bitmapfuncs32b3d_rasterclip.h"
#include "render/bitmapfuncs32b3d_record.h"
#include "render/bitmapfuncs32b3d_spheres.h"
#include "render/bitmapfuncs32b3d_stamp.h"
#include "render/bitmapfuncs32b3d_stampedrows.h"
#include "render/buffers.h"
#include "render/framebands.h"
#include "render/zbuffer_u.h"
#include "render/zbuffer_u_hidden.h"

namespace qm {

using namespace raster;
using namespace stamp;

namespace {

// Fog of one sphere as a table per byte: the same bytes as MixBytes(c, back, f), found
// by four look-ups instead of four products and roundings per pixel.
struct TFogTable {
    std::array<std::array<std::uint32_t, 256>, 4> lanes;

    void Build(IntColor back, double f) {
        const double k2 = 1.0 - f;
        for (int lane = 0; lane < 4; ++lane) {
            const int shift = 8 * lane;
            const double b2 = static_cast<double>((back >> shift) & 0xFFu);
            for (int b = 0; b < 256; ++b) {
                double v = RoundEven(f * static_cast<double>(b) + k2 * b2);
                v = v < 0.0 ? 0.0 : (v > 255.0 ? 255.0 : v);
                lanes[static_cast<std::size_t>(lane)][static_cast<std::size_t>(b)] = static_cast<std::uint32_t>(v) << shift;
            }
        }
    }
    std::uint32_t Mix(std::uint32_t c) const {
        return lanes[0][c & 0xFFu] | lanes[1][(c >> 8) & 0xFFu] | lanes[2][(c >> 16) & 0xFFu] | lanes[3][c >> 24];
    }
};

// Spheres from this radius on fog through a table.
constexpr double FogTableRadius = 8.0;

// What every pixel of one stamped sphere shares.
struct TStamp {
    double vx = 0.0;
    double vy = 0.0;
    double z = 0.0;
    double vr = 0.0;
    double rimradius[2] = {0.0, 0.0};  // the radius the map is read with beyond vr and within it
    std::uint16_t id = 0;
    const TSphereMap* map = nullptr;
    const TSphereMap* shmap = nullptr;
    bool transp = false;
    bool shadows = false;  // ShadowBuffering and zBuffering, read once per sphere
    bool depth = false;
    bool fog = false;  // Fogging, with a factor below 1
    double fogfactor = 1.0;
    const TFogTable* fogtable = nullptr;  // when built

    IntColor Fog(IntColor c) const {
        if (!fog) return c;
        return fogtable ? fogtable->Mix(c) : MixBytes(c, SceneBackCol, fogfactor);
    }
};

// A map pixel with the sphere's fog and transparency over the pixel below.
inline IntColor Finish(const TStamp& s, IntColor c, IntColor below) {
    c = s.Fog(c);
    if (s.transp) c = MixIntColors05(c, below);
    return c;
}

// What the rim pixels of one scene row share. The row's map rows (for a pixel inside
// the radius and for one beyond it) are worked out here once instead of per pixel:
// the same expressions with the same operands, so the same values.
struct TRimRow {
    int y = 0;
    double dy2 = 0.0;         // (y - vy)^2
    std::size_t maprows[2] = {0, 0};  // map rows beyond the radius and inside it
    double shady = 0.0;       // (y - ysred) x z / kamzy, for the shadow point
    TRowRef<IntColor> pixels;
    TRowRef<float> depths;    // null without the depth buffer
};

// maprow: the row's map row inside the radius, which the filled span uses as well.
TRimRow RimRow(const TStamp& s, int y, std::size_t maprow) {
    TRimRow r;
    r.y = y;
    const double dy = y - s.vy;
    r.dy2 = dy * dy;
    r.maprows[1] = maprow;
    r.maprows[0] = static_cast<std::size_t>(RoundIn(dy / (s.vr + 0.5) * MapHalf + MapHalf, 0, MapLast));
    if (s.shadows) r.shady = (y - ysred) * s.z / kamzy;
    r.pixels = Rows[y];
    if (s.depth) r.depths = Depth[y];
    return r;
}

// A pixel of the rim outside the fully covered span: mixed with what lies below in
// proportion to how far it reaches into the sphere. True when the pixel was painted.
// The caller keeps x and the row inside the scene window.
bool EdgePoint(const TStamp& s, const TRimRow& row, int x) {
    if (row.depths && s.z > row.depths[x]) return false;
    const double dx = x - s.vx;
    const double range = std::sqrt(dx * dx + row.dy2) - s.vr;
    if (range > 1.0) return false;
    // Outside the radius the map is read as for a sphere half a pixel larger, so the
    // outermost pixels still fall inside the map's disc.
    // Picked by index: whether a rim pixel lies inside the radius is a coin toss, which
    // a branch would guess wrong half the time.
    const int inside = range < 0.0 ? 1 : 0;
    const double r = s.rimradius[inside];
    const int col = RoundIn(dx / r * MapHalf + MapHalf, 0, MapLast);
    const std::size_t maprow = row.maprows[inside];
    const TSphereMap* m = s.map;
    if (s.shadows && PointInShadow(ShadPos((x - xsred) * s.z / kamzx, row.shady, s.z))) m = s.shmap;
    IntColor& target = row.pixels[x];
    const IntColor c = Finish(s, (*m)[maprow][static_cast<std::size_t>(col)], target);
    target = MixBytes(c, target, Fraction01(0.5 - range));
    return true;
}

// Records the painted pixels of one row, left to right: touching runs are joined into
// one span. The rim pixels and the covered middle of a row usually make one span
// instead of one per rim pixel plus the middle, far fewer to store and erase.
class TRowRecorder {
public:
    TRowRecorder(TSpanRecorder& recorder, int y) : recorder_(recorder), y_(y) {}
    TRowRecorder(const TRowRecorder&) = delete;
    TRowRecorder& operator=(const TRowRecorder&) = delete;
    ~TRowRecorder() { Flush(); }

    void Add(int begx, int lastx) {
        if (beg_ >= 0 && begx == last_ + 1) {
            last_ = lastx;
            return;
        }
        Flush();
        beg_ = begx;
        last_ = lastx;
    }
    void Flush() {
        if (beg_ >= 0) recorder_.Add(y_, beg_, last_);
        beg_ = -1;
    }

private:
    TSpanRecorder& recorder_;
    int y_;
    int beg_ = -1;
    int last_ = -1;
};

// The rim pixels begx..lastx of a row; with the depth buffer the painted ones are
// recorded.
void EdgeRun(const TStamp& s, const TRimRow& row, int begx, int lastx, TRowRecorder& rec) {
    int runbeg = -1;
    for (int x = begx; x <= lastx; ++x) {
        if (EdgePoint(s, row, x)) {
            if (runbeg < 0) runbeg = x;
        } else if (runbeg >= 0) {
            if (s.depth) rec.Add(runbeg, x - 1);
            runbeg = -1;
        }
    }
    if (runbeg >= 0 && s.depth) rec.Add(runbeg, lastx);
}

// The loop of OpaqueMiddle. Bounded: every map column and profile index of the span is
// known to lie within its table, and every depth within the depth buffer's range, so
// that none of them is limited pixel by pixel (where limiting would change nothing).
template <bool Bounded>
[[gnu::always_inline]] inline void OpaqueRun(const TSphereMapRow& mrow, float* dp, IntColor* px, int begx,
                                             int lastx, std::int64_t acc, std::int64_t mapstep, std::int64_t pacc,
                                             std::int64_t pstep, double z, double kdepth, TRowRecorder& rec) {
    int runbeg = -1;
    for (int x = begx; x <= lastx; ++x, ++dp, ++px, acc += mapstep, pacc += pstep) {
        const float p = Bounded ? radbuffer[static_cast<std::size_t>(FixedInt(pacc))] : Profile(pacc);
        const double depth = z - static_cast<double>(p) * kdepth;
        if (depth > *dp) {
            if (runbeg >= 0) {
                rec.Add(runbeg, x - 1);
                runbeg = -1;
            }
            continue;
        }
        *dp = Bounded ? static_cast<float>(depth) : ToDepth(depth);
        *px = Bounded ? mrow[static_cast<std::size_t>(FixedInt(acc))] : MapPixel(mrow, acc);
        if (runbeg < 0) runbeg = x;
    }
    if (runbeg >= 0) rec.Add(runbeg, lastx);
}

// The filled span of a row in the usual case (depth buffer, no shadows, fog or
// transparency): depth-tested opaque pixels copied straight from the map, the drawn runs
// recorded. A function of its own, so that the compiler keeps this loop's few values
// in registers. z - p x kdepth is the same number as z + -p x kdepth (negation is exact).
[[gnu::noinline]] void OpaqueMiddle(const TSphereMapRow& mrow, float* dp, IntColor* px, int begx, int lastx, std::int64_t acc,
                  std::int64_t mapstep, std::int64_t pacc, std::int64_t pstep, double z, double kdepth,
                  TRowRecorder& rec) {
    if (lastx < begx) return;
    if (SpanInTables(acc, mapstep, pacc, pstep, lastx - begx) && DepthsInRange(z, kdepth))
        OpaqueRun<true>(mrow, dp, px, begx, lastx, acc, mapstep, pacc, pstep, z, kdepth, rec);
    else
        OpaqueRun<false>(mrow, dp, px, begx, lastx, acc, mapstep, pacc, pstep, z, kdepth, rec);
}

// The loop of ShadowedMiddle: OpaqueRun with each drawn pixel taken from the picture in
// shadow where the shadow map covers it. The shadow point moves by the same sums as in
// the general loop, so it takes the same values.
template <bool Bounded>
[[gnu::always_inline]] inline void ShadowedRun(const TSphereMapRow& mrow, const TSphereMapRow& shrow, float* dp,
                                               IntColor* px, int begx, int lastx, std::int64_t acc,
                                               std::int64_t mapstep, std::int64_t pacc, std::int64_t pstep, double z,
                                               double kdepth, TVect sp, const TVect& shadstep, const TVect& shadbyz,
                                               TRowRecorder& rec) {
    int runbeg = -1;
    for (int x = begx; x <= lastx; ++x, ++dp, ++px, acc += mapstep, pacc += pstep, sp = SumVects(sp, shadstep)) {
        const float p = Bounded ? radbuffer[static_cast<std::size_t>(FixedInt(pacc))] : Profile(pacc);
        const double zadd = -p * kdepth;
        const double depth = z + zadd;
        if (depth > *dp) {
            if (runbeg >= 0) {
                rec.Add(runbeg, x - 1);
                runbeg = -1;
            }
            continue;
        }
        *dp = ToDepth(depth);
        const bool insh =
            PointInShadow(Vector(sp.x + shadbyz.x * zadd, sp.y + shadbyz.y * zadd, sp.z + shadbyz.z * zadd));
        const TSphereMapRow& m = insh ? shrow : mrow;
        *px = Bounded ? m[static_cast<std::size_t>(FixedInt(acc))] : MapPixel(m, acc);
        if (runbeg < 0) runbeg = x;
    }
    if (runbeg >= 0) rec.Add(runbeg, lastx);
}

// The filled span of a row with the depth buffer and shadows (no fog or transparency):
// as OpaqueMiddle, each pixel from the lit or the in-shadow picture.
[[gnu::noinline]] void ShadowedMiddle(const TSphereMapRow& mrow, const TSphereMapRow& shrow, float* dp, IntColor* px,
                                      int begx, int lastx, std::int64_t acc, std::int64_t mapstep, std::int64_t pacc,
                                      std::int64_t pstep, double z, double kdepth, const TVect& sp,
                                      const TVect& shadstep, const TVect& shadbyz, TRowRecorder& rec) {
    if (lastx < begx) return;
    if (SpanInTables(acc, mapstep, pacc, pstep, lastx - begx))
        ShadowedRun<true>(mrow, shrow, dp, px, begx, lastx, acc, mapstep, pacc, pstep, z, kdepth, sp, shadstep,
                          shadbyz, rec);
    else
        ShadowedRun<false>(mrow, shrow, dp, px, begx, lastx, acc, mapstep, pacc, pstep, z, kdepth, sp, shadstep,
                           shadbyz, rec);
}

void StampSphere(double vx, double vy, double z, double vr, double zr, int id, const TSphereMap& map,
                 const TSphereMap& shmap, bool transp) {
    if (vr < 1.0) {
        PutCountedPointS(vx, vy, z, map[50][50], shmap[50][50]);
        return;
    }
    PrepareRadBuffer();
    TStamp s;
    s.vx = vx;
    s.vy = vy;
    s.z = z;
    s.vr = vr;
    s.rimradius[0] = vr + 0.5;
    s.rimradius[1] = vr;
    s.id = static_cast<std::uint16_t>(id);
    s.map = &map;
    s.shmap = &shmap;
    s.transp = transp;
    s.shadows = ShadowBuffering;
    s.depth = zBuffering;
    s.fogfactor = Fogging ? GetFogging(z) : 1.0;
    // Mixing by 1 leaves every byte as it is.
    s.fog = Fogging && s.fogfactor != 1.0;
    TFogTable fogtable;
    if (s.fog && vr >= FogTableRadius) {
        fogtable.Build(SceneBackCol, s.fogfactor);
        s.fogtable = &fogtable;
    }

    const double vrfilled = vr - 0.5;
    const double vrall = vr + 0.5;
    const double vr2 = vr * vr;
    const double vrfilled2 = vrfilled * vrfilled;
    const double vrall2 = vrall * vrall;
    if (!std::isfinite(vrall2)) return;
    const double mapk = MapHalf / vr;
    const std::int64_t mapstep = Round64(mapk * 65536.0);

    // The rows of the window (of this thread's band, while the frame is drawn in bands):
    // each row is worked out on its own.
    const int begy = FirstAbove(vy - vrall, BandRowLo(), BandRowHi());
    const int lasty = LastNotAbove(vy + vrall, BandRowLo(), BandRowHi());
    // Every row's half widths lie within 0..vrall (square roots of at most vrall2), so
    // that with a pixel to spare on either side every bound of every row lies strictly
    // inside the window: FirstAbove and LastNotAbove then give the plain floors.
    const bool inwindow = vx - (vrall + 1.0) > Scenebegx && vx + (vrall + 1.0) < Scenelastx;
    const bool special = zBuffering || transp || ShadowBuffering;
    const bool shadows = ShadowBuffering;
    const TVect shadstep = ShadAdd(z / kamzx, 0.0, 0.0);
    const TVect shadbyz = ShadAddByZ(1.0);

    TSpanRecorder recorder(s.id);
    for (int y = begy; y <= lasty; ++y) {
        const double dy = y - vy;
        const std::size_t maprow = static_cast<std::size_t>(RoundIn(dy / vr * MapHalf + MapHalf, 0, MapLast));
        const double fhalf = SafeSqrt(vrfilled2 - dy * dy);
        const double ahalf = SafeSqrt(vrall2 - dy * dy);
        // The fully covered span is kept within one pixel beyond the window, so that the
        // rim pixels left and right of it are found by the same limits. Inside the
        // window, no bound needs limiting.
        int abeg, alast, fbeg, flast;
        if (inwindow) {
            abeg = FloorOfInt(vx - ahalf) + 1;
            alast = FloorOfInt(vx + ahalf);
            fbeg = FloorOfInt(vx - fhalf) + 1;
            flast = FloorOfInt(vx + fhalf);
        } else {
            abeg = FirstAbove(vx - ahalf, Scenebegx, Scenelastx);
            alast = LastNotAbove(vx + ahalf, Scenebegx, Scenelastx);
            fbeg = FirstAbove(vx - fhalf, Scenebegx - 1, Scenelastx + 1);
            flast = LastNotAbove(vx + fhalf, Scenebegx - 1, Scenelastx + 1);
        }
        if (abeg > alast) continue;

        if (!zBuffering) recorder.Add(y, abeg, alast);
        TRowRecorder rec(recorder, y);
        const int begx = std::max(fbeg, Scenebegx);
        const int lastx = std::min(flast, Scenelastx);
        // Rim pixels lie within abeg..alast, inside the window.
        const TRimRow rim = RimRow(s, y, maprow);
        EdgeRun(s, rim, abeg, std::min(alast, fbeg - 1), rec);
        // The covered middle of the row. Rim and middle pixels are apart, so the right rim
        // is painted after the middle: the recorder then sees the row left to right.
        const auto middle = [&]() {
            if (begx > lastx) return;

            const TSphereMapRow& mrow = map[maprow];
            const TSphereMapRow& shrow = shmap[maprow];
            const TRowRef<IntColor> row = rim.pixels;
            std::int64_t acc = Round64(((begx - vx) * mapk + MapHalf) * 65536.0) + FixedStartOffset;

            if (!special) {
                IntColor* px = row.Ptr(begx);
                if (s.fog) {
                    for (int x = begx; x <= lastx; ++x, ++px, acc += mapstep) *px = s.Fog(MapPixel(mrow, acc));
                } else {
                    for (int x = begx; x <= lastx; ++x, ++px, acc += mapstep) *px = MapPixel(mrow, acc);
                }
                return;
            }

            const double rowhalf = SafeSqrt(vr2 - dy * dy);
            if (rowhalf < 0.001) return;
            const double profk = ProfileHalf / rowhalf;
            std::int64_t pacc = Round64(((begx - vx) * profk + ProfileHalf) * 65536.0) + FixedStartOffset;
            const std::int64_t pstep = Round64(profk * 65536.0);
            // Depth of a pixel: z - profile x rowhalf x zr / vr.
            const double kdepth = rowhalf * zr / vr;
            TVect sp;
            if (shadows) sp = ShadPos((begx - xsred) * z / kamzx, (y - ysred) * z / kamzy, z);

            if (zBuffering && !shadows && !s.fog && !transp) {
                // The usual case: depth-tested opaque pixels copied straight from the map.
                OpaqueMiddle(mrow, rim.depths.Ptr(begx), row.Ptr(begx), begx, lastx, acc, mapstep, pacc, pstep, z,
                             kdepth, rec);
            } else if (zBuffering && !s.fog && !transp) {
                ShadowedMiddle(mrow, shrow, rim.depths.Ptr(begx), row.Ptr(begx), begx, lastx, acc, mapstep, pacc,
                               pstep, z, kdepth, sp, shadstep, shadbyz, rec);
            } else if (zBuffering || !shadows) {
                const TRowRef<float> drow = rim.depths;
                int runbeg = -1;
                for (int x = begx; x <= lastx; ++x) {
                    const double zadd = -Profile(pacc) * kdepth;
                    const double depth = z + zadd;
                    bool drawn = true;
                    if (drow) {
                        float& d = drow[x];
                        if (depth > d)
                            drawn = false;
                        else
                            d = ToDepth(depth);
                    }
                    if (drawn) {
                        const bool insh =
                            shadows && PointInShadow(Vector(sp.x + shadbyz.x * zadd, sp.y + shadbyz.y * zadd,
                                                            sp.z + shadbyz.z * zadd));
                        IntColor& target = row[x];
                        target = Finish(s, MapPixel(insh ? shrow : mrow, acc), target);
                        if (runbeg < 0) runbeg = x;
                    } else if (runbeg >= 0) {
                        rec.Add(runbeg, x - 1);
                        runbeg = -1;
                    }
                    acc += mapstep;
                    pacc += pstep;
                    if (shadows) sp = SumVects(sp, shadstep);
                }
                if (runbeg >= 0) rec.Add(runbeg, lastx);
            } else {
                // Shadows without the depth buffer: every pixel, nothing further recorded.
                for (int x = begx; x <= lastx; ++x) {
                    const double zadd = -Profile(pacc) * kdepth;
                    const bool insh = PointInShadow(
                        Vector(sp.x + shadbyz.x * zadd, sp.y + shadbyz.y * zadd, sp.z + shadbyz.z * zadd));
                    IntColor& target = row[x];
                    target = Finish(s, MapPixel(insh ? shrow : mrow, acc), target);
                    acc += mapstep;
                    pacc += pstep;
                    sp = SumVects(sp, shadstep);
                }
            }
        };
        middle();
        EdgeRun(s, rim, std::max(abeg, flast + 1), alast, rec);
    }
}

}  // namespace

void PutSphereMap(double vx, double vy, double z, double vr, double zr, int id,
                  const TSphereMap& map, const TSphereMap& shmap, bool transp) {
    if (!AllFinite({vx, vy, z, vr, zr})) return;
    // The usual case in lanes, when the processor has them (the same bits).
    if (zBuffering && !transp && !(Fogging && GetFogging(z) != 1.0) &&
        StampSphereInLanes(vx, vy, z, vr, zr, id, map, ShadowBuffering ? &shmap : nullptr))
        return;
    // Every row of the sphere asked for before the first is touched (PrefetchFigureRows),
    // by the test just below as much as by the drawing.
    if (vr >= 1.0) {
        const double vrall = vr + 0.5;
        const int begy = FirstAbove(vy - vrall, BandRowLo(), BandRowHi());
        const int lasty = LastNotAbove(vy + vrall, BandRowLo(), BandRowHi());
        const int x0 = FirstAbove(vx - vrall, Scenebegx, Scenelastx);
        const int x1 = LastNotAbove(vx + vrall, Scenebegx, Scenelastx);
        if (x0 <= x1 && lasty - begy < 64) PrefetchFigureRows(Rows, Depth, zBuffering, begy, lasty, x0, x1);
    }
    // Behind everything drawn where it would go, the sphere paints and records nothing.
    if (zBuffering && SphereHidden(vx, vy, z, vr, zr)) return;
    StampSphere(vx, vy, z, vr, zr, id, map, shmap, transp);
}

}  // namespace qm
