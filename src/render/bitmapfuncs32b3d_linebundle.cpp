// The lines of a fast cylinder's bundle, laid out together.
//
// Each line of the bundle is drawn as PutComplexLine draws it: split into up to three
// pieces (one colour, the transition, the other colour), each piece its two end points
// and then its steps. Laying a piece out (its major axis, first and last step, the
// fixed-point start and step, the depth and colour factor at the first step, the rounded
// end points) depends on the piece alone; only the drawing touches the buffers. So here
// the pieces of all the bundle's lines are listed first, laid out four at a time in AVX2
// lanes (eight at a time in AVX-512 lanes where the processor has them:
// bitmapfuncs32b3d_linebundle512.cpp), then drawn one after the other in the order of
// the plain form. Every value is the
// plain form's operation (bitmapfuncs32b3d_lines.cpp: SetUpWalk, ColourFactor, PointAt) on
// the same operands in the same order, so every pixel and depth is the same to the bit.
// With shadows each piece also carries its shadow walk's start and step, laid out in the
// same lanes (StartShadowWalk), and is drawn as PutAnyCountedLine draws it. Transparency
// keeps the plain form.
#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_linebundle.h"
#include "render/bitmapfuncs32b3d_linebundle512.h"
#include "render/bitmapfuncs32b3d_lines.h"
#include "render/bitmapfuncs32b3d_linewalk.h"
#include "render/bitmapfuncs32b3d_mixes512.h"
#include "render/bitmapfuncs32b3d_rasterclip.h"
#include "render/framebands.h"
#include "render/rastersimd.h"
#include "render/zbuffer_u.h"

namespace qm {

using namespace raster;
using namespace linewalk;
using namespace linebundle;

namespace {

[[gnu::target("avx2")]] inline __m256d Load(const std::vector<double>& v, int i) {
    return _mm256_loadu_pd(v.data() + i);
}

// Lanes where v is a finite number (v - v is 0 there, NaN otherwise).
[[gnu::target("avx2")]] inline __m256d Finite4(__m256d v) {
    return _mm256_cmp_pd(_mm256_sub_pd(v, v), _mm256_setzero_pd(), _CMP_EQ_OQ);
}

[[gnu::target("avx2")]] inline __m256d Select(__m256d mask, __m256d yes, __m256d no) {
    return _mm256_blendv_pd(no, yes, mask);
}

// Round64 (halves to even, limited to +-2^46) of values that are numbers: the integer in
// the low bits of v + 1.5 x 2^52.
[[gnu::target("avx2")]] inline __m256i Round64Limited4(__m256d v) {
    const __m256d lim = _mm256_set1_pd(70368744177664.0);  // 2^46
    const __m256d magic = _mm256_set1_pd(6755399441055744.0);
    const __m256d c = _mm256_min_pd(_mm256_max_pd(v, _mm256_sub_pd(_mm256_setzero_pd(), lim)), lim);
    return _mm256_sub_epi64(_mm256_castpd_si256(_mm256_add_pd(c, magic)), _mm256_castpd_si256(magic));
}

// Round64 itself: as Round64Limited4, and no number gives 0.
[[gnu::target("avx2")]] inline __m256i Round64Of4(__m256d v) {
    const __m256i r = Round64Limited4(v);
    return _mm256_andnot_si256(_mm256_castpd_si256(_mm256_cmp_pd(v, v, _CMP_UNORD_Q)), r);
}

// One row of a rotation (a, b, c) times (x, y, z), as RotateVect sums it.
[[gnu::target("avx2")]] inline __m256d RotateRow4(__m256d x, __m256d y, __m256d z, double a, double b, double c) {
    return _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(_mm256_set1_pd(a), x), _mm256_mul_pd(_mm256_set1_pd(b), y)),
                         _mm256_mul_pd(_mm256_set1_pd(c), z));
}

[[gnu::target("avx2")]] inline void StoreInt64(std::vector<std::int64_t>& v, int at, __m256i x) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(v.data() + at), x);
}

// The shadow walk's start and step of four pieces (StartShadowWalk in
// bitmapfuncs32b3d_lines.cpp): the first step's point back-projected with its depth d,
// into shadow space (ShadPos), and the step along the line (ShadAdd).
[[gnu::target("avx2")]] void ShadowWalk4(TPieces& p, int i, __m256d xmajor, __m256d first, __m256d minorfirst,
                                         __m256d slope, __m256d d, __m256d dstep) {
    const TRotMatrix& m = QuickLightMatrix.rotmatrix;
    const TVect& pos = QuickLightMatrix.pos;
    const __m256d kx = _mm256_set1_pd(kamzx), ky = _mm256_set1_pd(kamzy);
    const __m256d px = Select(xmajor, first, minorfirst);
    const __m256d py = Select(xmajor, minorfirst, first);
    const __m256d cx = _mm256_div_pd(_mm256_mul_pd(_mm256_sub_pd(px, _mm256_set1_pd(xsred)), d), kx);
    const __m256d cy = _mm256_div_pd(_mm256_mul_pd(_mm256_sub_pd(py, _mm256_set1_pd(ysred)), d), ky);
    const __m256d vx = _mm256_sub_pd(cx, _mm256_set1_pd(pos.x));
    const __m256d vy = _mm256_sub_pd(cy, _mm256_set1_pd(pos.y));
    const __m256d vz = _mm256_sub_pd(d, _mm256_set1_pd(pos.z));
    const __m256d fixed = _mm256_set1_pd(65536.0);
    const __m256i offset = _mm256_set1_epi64x(FixedStartOffset);
    StoreInt64(p.sx, i, _mm256_add_epi64(Round64Of4(_mm256_mul_pd(RotateRow4(vx, vy, vz, m.ax, m.bx, m.cx), fixed)), offset));
    StoreInt64(p.sy, i, _mm256_add_epi64(Round64Of4(_mm256_mul_pd(RotateRow4(vx, vy, vz, m.ay, m.by, m.cy), fixed)), offset));
    StoreInt64(p.sz, i, _mm256_add_epi64(Round64Of4(_mm256_mul_pd(RotateRow4(vx, vy, vz, m.az, m.bz, m.cz), fixed)), offset));
    // The step: (d / kamzx, slope d / kamzy, dstep) along x, (slope d / kamzx, d / kamzy,
    // dstep) along y.
    const __m256d sd = _mm256_mul_pd(slope, d);
    const __m256d ax = _mm256_div_pd(Select(xmajor, d, sd), kx);
    const __m256d ay = _mm256_div_pd(Select(xmajor, sd, d), ky);
    StoreInt64(p.sdx, i, Round64Of4(_mm256_mul_pd(RotateRow4(ax, ay, dstep, m.ax, m.bx, m.cx), fixed)));
    StoreInt64(p.sdy, i, Round64Of4(_mm256_mul_pd(RotateRow4(ax, ay, dstep, m.ay, m.by, m.cy), fixed)));
    StoreInt64(p.sdz, i, Round64Of4(_mm256_mul_pd(RotateRow4(ax, ay, dstep, m.az, m.bz, m.cz), fixed)));
}

// flag in the lanes of mask, 0 in the others.
[[gnu::target("avx2")]] inline __m256i Flag(__m256d mask, std::int64_t flag) {
    return _mm256_and_si256(_mm256_castpd_si256(mask), _mm256_set1_epi64x(flag));
}

[[gnu::target("avx2")]] inline void StoreInt(std::vector<std::int32_t>& v, int i, __m256d integral) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(v.data() + i), _mm256_cvttpd_epi32(integral));
}

// RoundEven of values within +-2^51.
[[gnu::target("avx2")]] inline __m256d RoundEven4(__m256d v) {
    const __m256d magic = _mm256_set1_pd(6755399441055744.0);
    return _mm256_sub_pd(_mm256_add_pd(v, magic), magic);
}

// The window's columns and this thread's rows, for the end points.
struct TEndWindow {
    __m256d begx, lastx, rowlo, rowhi;
};

// PointAt's test: the rounded end point (rx, ry) inside the window's columns and the
// band's rows. A value outside the lanes' rounding range lies far outside the window.
[[gnu::target("avx2")]] inline __m256d EndIn(const TEndWindow& win, __m256d x, __m256d y, __m256d& rx, __m256d& ry) {
    const __m256d sign = _mm256_set1_pd(-0.0);
    const __m256d roundlim = _mm256_set1_pd(2251799813685248.0);  // 2^51
    rx = RoundEven4(x);
    ry = RoundEven4(y);
    const __m256d small = _mm256_and_pd(_mm256_cmp_pd(_mm256_andnot_pd(sign, x), roundlim, _CMP_LT_OQ),
                                        _mm256_cmp_pd(_mm256_andnot_pd(sign, y), roundlim, _CMP_LT_OQ));
    __m256d in = _mm256_and_pd(_mm256_cmp_pd(rx, win.begx, _CMP_GE_OQ), _mm256_cmp_pd(rx, win.lastx, _CMP_LE_OQ));
    in = _mm256_and_pd(in, _mm256_cmp_pd(ry, win.rowlo, _CMP_GE_OQ));
    in = _mm256_and_pd(in, _mm256_cmp_pd(ry, win.rowhi, _CMP_LE_OQ));
    in = _mm256_and_pd(in, small);
    rx = Select(in, rx, _mm256_setzero_pd());
    ry = Select(in, ry, _mm256_setzero_pd());
    return in;
}

// SetUpWalk, ColourFactor and PointAt's rounding and window test of every piece, four at
// a time (bitmapfuncs32b3d_lines.cpp has the plain form of each step).
[[gnu::target("avx2")]] void LayOutPieces(TPieces& p, TBandRows rows) {
    const __m256d zero = _mm256_setzero_pd();
    const __m256d one = _mm256_set1_pd(1.0);
    const __m256d sign = _mm256_set1_pd(-0.0);
    const __m256d fixed = _mm256_set1_pd(65536.0);
    const __m256i startoffset = _mm256_set1_epi64x(FixedStartOffset);
    const __m256d begx = _mm256_set1_pd(Scenebegx), lastx = _mm256_set1_pd(Scenelastx);
    const __m256d begy = _mm256_set1_pd(Scenebegy), lasty = _mm256_set1_pd(Scenelasty);
    const __m256d rowlo = _mm256_set1_pd(rows.lo), rowhi = _mm256_set1_pd(rows.hi);
    const TEndWindow win{begx, lastx, rowlo, rowhi};
    // The fixed-point bounds of the window's range of the minor coordinate: the band's
    // rows along x, the columns along y.
    const auto fixedlo = [](int v) { return static_cast<std::int64_t>(v) * 65536; };
    const auto fixedhi = [](int v) { return (static_cast<std::int64_t>(v) + 1) * 65536 - 1; };
    const __m256i rowlo64 = _mm256_set1_epi64x(fixedlo(rows.lo)), rowhi64 = _mm256_set1_epi64x(fixedhi(rows.hi));
    const __m256i minorlo = _mm256_set1_epi64x(fixedlo(Scenebegx)), minorhi = _mm256_set1_epi64x(fixedhi(Scenelastx));
    // The end points' offsets in an even depth buffer (as LayOutWindow8 takes them).
    const bool even = Depth.Even();
    const double stridev = static_cast<double>(Depth.Stride());
    const __m256d dstride = _mm256_set1_pd(stridev);
    const __m256d doffset =
        _mm256_set1_pd(-static_cast<double>(Depth.BegY()) * stridev - static_cast<double>(Depth.BegX()));
    const __m256d magic = _mm256_set1_pd(6755399441055744.0);
    for (int i = 0; i < p.count; i += 4) {
        const __m256d x1 = Load(p.x1, i), y1 = Load(p.y1, i), z1 = Load(p.z1, i);
        const __m256d x2 = Load(p.x2, i), y2 = Load(p.y2, i), z2 = Load(p.z2, i);
        __m256d finite = _mm256_and_pd(_mm256_and_pd(Finite4(x1), Finite4(y1)), Finite4(z1));
        finite = _mm256_and_pd(finite, _mm256_and_pd(_mm256_and_pd(Finite4(x2), Finite4(y2)), Finite4(z2)));
        // The major axis and the ends in its order.
        const __m256d dx = _mm256_sub_pd(x2, x1);
        const __m256d dy = _mm256_sub_pd(y2, y1);
        const __m256d adx = _mm256_andnot_pd(sign, dx);
        const __m256d xmajor = _mm256_cmp_pd(_mm256_andnot_pd(sign, dy), adx, _CMP_LE_OQ);
        const __m256d tooshort = _mm256_and_pd(xmajor, _mm256_cmp_pd(adx, one, _CMP_LE_OQ));
        const __m256d major1 = Select(xmajor, x1, y1), major2 = Select(xmajor, x2, y2);
        const __m256d minor1 = Select(xmajor, y1, x1), minor2 = Select(xmajor, y2, x2);
        const __m256d swap = _mm256_cmp_pd(major1, major2, _CMP_GT_OQ);
        const __m256d ma = Select(swap, major2, major1), mb = Select(swap, major1, major2);
        const __m256d na = Select(swap, minor2, minor1), nb = Select(swap, minor1, minor2);
        const __m256d za = Select(swap, z2, z1), zb = Select(swap, z1, z2);
        const __m256d span = _mm256_sub_pd(mb, ma);
        const __m256d spanok = _mm256_cmp_pd(span, zero, _CMP_GT_OQ);
        const __m256d slope = _mm256_div_pd(_mm256_sub_pd(nb, na), span);
        const __m256d dstep = _mm256_div_pd(_mm256_sub_pd(zb, za), span);
        const __m256d majorlo = Select(xmajor, begx, begy), majorhi = Select(xmajor, lastx, lasty);
        // FirstAbove(ma, majorlo, majorhi) and LastNotAbove(mb, majorlo, majorhi).
        __m256d first = _mm256_add_pd(_mm256_floor_pd(ma), one);
        first = Select(_mm256_cmp_pd(ma, majorlo, _CMP_LT_OQ), majorlo, first);
        first = Select(_mm256_cmp_pd(ma, majorhi, _CMP_NLT_UQ), _mm256_add_pd(majorhi, one), first);
        __m256d last = _mm256_floor_pd(mb);
        last = Select(_mm256_cmp_pd(mb, _mm256_add_pd(majorhi, one), _CMP_GE_OQ), majorhi, last);
        last = Select(_mm256_cmp_pd(mb, majorlo, _CMP_NGE_UQ), _mm256_sub_pd(majorlo, one), last);
        const __m256d stepsok = _mm256_cmp_pd(first, last, _CMP_LE_OQ);
        const __m256d drawfirst = Select(xmajor, first, _mm256_max_pd(first, rowlo));
        const __m256d drawlast = Select(xmajor, last, _mm256_min_pd(last, rowhi));
        const __m256d drawok = _mm256_cmp_pd(drawfirst, drawlast, _CMP_LE_OQ);
        const __m256d along = _mm256_sub_pd(first, ma);
        const __m256d minorfirst = _mm256_add_pd(na, _mm256_mul_pd(along, slope));
        const __m256d depth = _mm256_add_pd(za, _mm256_mul_pd(along, dstep));
        const __m256i acc = _mm256_add_epi64(Round64Limited4(_mm256_mul_pd(minorfirst, fixed)), startoffset);
        const __m256i step = Round64Limited4(_mm256_mul_pd(slope, fixed));
        __m256d walks = _mm256_andnot_pd(tooshort, finite);
        walks = _mm256_and_pd(walks, _mm256_and_pd(spanok, _mm256_and_pd(stepsok, drawok)));
        walks = _mm256_and_pd(walks, _mm256_and_pd(Finite4(minorfirst), _mm256_and_pd(Finite4(depth), Finite4(dstep))));
        // ColourFactor.
        const __m256d len = _mm256_sub_pd(major2, major1);
        const __m256d k = _mm256_sub_pd(one, _mm256_div_pd(_mm256_sub_pd(first, major1), len));
        const __m256d kstep = _mm256_div_pd(_mm256_set1_pd(-1.0), len);
        // The end points.
        __m256d e1x, e1y, e2x, e2y;
        const __m256d end1 = _mm256_and_pd(finite, EndIn(win, x1, y1, e1x, e1y));
        const __m256d end2 = _mm256_and_pd(finite, EndIn(win, x2, y2, e2x, e2y));
        // WalkSteps' test for the loop without tests (depth buffer on), where every step
        // may draw: the minor coordinate at the first and the last step within the
        // window's range (acc >> 16 in lo..hi: acc in lo x 65536 .. (hi + 1) x 65536 - 1),
        // the depths well within the float range. A step moves the minor coordinate by at
        // most 65536 and a piece has fewer than 2^31 steps: the product fits 32 x 32 bits.
        // (With shadows too: the shadowed pieces take the same loop.)
        __m256d untested = _mm256_and_pd(walks, _mm256_cmp_pd(drawfirst, first, _CMP_EQ_OQ));
        const __m256d before = _mm256_sub_pd(drawlast, first);  // steps - 1
        const __m256i acc1 =
            _mm256_add_epi64(acc, _mm256_mul_epi32(_mm256_cvtepi32_epi64(_mm256_cvttpd_epi32(before)), step));
        const __m256i lo = _mm256_castpd_si256(Select(xmajor, _mm256_castsi256_pd(rowlo64), _mm256_castsi256_pd(minorlo)));
        const __m256i hi = _mm256_castpd_si256(Select(xmajor, _mm256_castsi256_pd(rowhi64), _mm256_castsi256_pd(minorhi)));
        const __m256i out = _mm256_or_si256(
            _mm256_or_si256(_mm256_cmpgt_epi64(lo, acc), _mm256_cmpgt_epi64(acc, hi)),
            _mm256_or_si256(_mm256_cmpgt_epi64(lo, acc1), _mm256_cmpgt_epi64(acc1, hi)));
        untested = _mm256_andnot_pd(_mm256_castsi256_pd(out), untested);
        const __m256d big = _mm256_set1_pd(1e37);
        const __m256d steps = _mm256_add_pd(before, one);
        untested = _mm256_and_pd(untested, _mm256_cmp_pd(_mm256_andnot_pd(sign, depth), big, _CMP_LT_OQ));
        untested = _mm256_and_pd(
            untested, _mm256_cmp_pd(_mm256_mul_pd(_mm256_andnot_pd(sign, dstep), steps), big, _CMP_LT_OQ));

        // The flags of the four pieces, as the low halves of the lanes' masks.
        const __m256i flags = _mm256_or_si256(
            _mm256_or_si256(Flag(finite, PieceFinite), Flag(walks, PieceWalks)),
            _mm256_or_si256(_mm256_or_si256(Flag(xmajor, PieceXMajor), Flag(untested, PieceUntested)),
                            _mm256_or_si256(Flag(end1, PieceEnd1In), Flag(end2, PieceEnd2In))));
        const __m256i low = _mm256_permutevar8x32_epi32(flags, _mm256_setr_epi32(0, 2, 4, 6, 0, 0, 0, 0));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p.flags.data() + i), _mm256_castsi256_si128(low));
        // Lanes that do not walk may hold any value here; they are not read.
        const __m256d ok = walks;
        StoreInt(p.first, i, Select(ok, first, zero));
        StoreInt(p.drawfirst, i, Select(ok, drawfirst, zero));
        StoreInt(p.drawlast, i, Select(ok, drawlast, zero));
        StoreInt(p.end1x, i, e1x);
        StoreInt(p.end1y, i, e1y);
        StoreInt(p.end2x, i, e2x);
        StoreInt(p.end2y, i, e2y);
        if (even) {
            // Integers far below 2^51: the low bits of v + 1.5 x 2^52 hold them.
            const auto offsets = [&](__m256d x, __m256d y) __attribute__((target("avx2"))) {
                const __m256d v = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(y, dstride), x), doffset);
                return _mm256_sub_epi64(_mm256_castpd_si256(_mm256_add_pd(v, magic)), _mm256_castpd_si256(magic));
            };
            StoreInt64(p.end1d, i, offsets(e1x, e1y));
            StoreInt64(p.end2d, i, offsets(e2x, e2y));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p.acc.data() + i), acc);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p.step.data() + i), step);
        _mm256_storeu_pd(p.depth.data() + i, depth);
        _mm256_storeu_pd(p.dstep.data() + i, dstep);
        _mm256_storeu_pd(p.k.data() + i, k);
        _mm256_storeu_pd(p.kstep.data() + i, kstep);
        if (p.shadows) ShadowWalk4(p, i, xmajor, first, minorfirst, slope, depth, dstep);
    }
}

// PointAt of an end point already rounded into the window (no shadows).
// The tables and switches the pieces of one bundle read, read once.
struct TPieceTarget {
    TRowsView<IntColor> pixels;
    TRowsView<float> depths;
    bool zbuf;
    TBandRows rows;
    int begx, lastx;
    // Where the picture's and the depth buffer's rows lie a fixed stride apart
    // (TRowTable::Even, the usual frame), the element of (x, y) is p0[y ps + x + pc] and
    // d0[y ds + x + dc]: its address worked out from x and y without reading the row's
    // pointer from its table first (the walk's reads and its branch on them wait a load
    // less).
    bool even = false;
    IntColor* p0 = nullptr;
    float* d0 = nullptr;
    std::ptrdiff_t ps = 0, ds = 0, pc = 0, dc = 0;
};

// The picture's and the depth buffer's elements of (x, y) on a target whose rows are even.
inline IntColor* EvenPixel(const TPieceTarget& t, std::ptrdiff_t x, std::ptrdiff_t y) {
    return t.p0 + (y * t.ps + x + t.pc);
}
inline float* EvenDepth(const TPieceTarget& t, std::ptrdiff_t x, std::ptrdiff_t y) {
    return t.d0 + (y * t.ds + x + t.dc);
}

// The walk of a piece that walks, from its lay-out.
inline TLineWalk PieceWalk(const TPieces& p, std::size_t u, const TPieceTarget& t) {
    TLineWalk w;
    w.xmajor = (p.flags[u] & PieceXMajor) != 0;
    w.first = p.first[u];
    w.drawfirst = p.drawfirst[u];
    w.drawlast = p.drawlast[u];
    w.minorlo = w.xmajor ? t.rows.lo : t.begx;
    w.minorhi = w.xmajor ? t.rows.hi : t.lastx;
    w.acc = p.acc[u];
    w.step = p.step[u];
    w.depth = p.depth[u];
    w.dstep = p.dstep[u];
    return w;
}

// Even: the target's rows are even and its depth buffer on; the depth's element is then
// d0[doff], doff the end's offset from the lay-out (TPieces::end1d, end2d), which the
// depth read waits for instead of the end's coordinates and the row's pointer.
template <bool Even = false>
inline void PutEnd(const TPieceTarget& t, int x, int y, double z, IntColor col, std::int64_t doff = 0) {
    if (Even) {
        float& d = t.d0[doff];
        if (z > d) return;
        d = ToDepth(z);
        *EvenPixel(t, x, y) = col;
        return;
    }
    if (t.zbuf) {
        float& d = *t.depths.Ptr(x, y);
        if (z > d) return;
        d = ToDepth(z);
    }
    *t.pixels.Ptr(x, y) = col;
}

// PointInShadow(ShadPos((vx - xsred) z / kamzx, (vy - ysred) z / kamzy, z)) of an end
// point: the same operations in the same order, inline also in the AVX-512 functions (the
// compiler does not inline the header's functions, which work on doubles, into code
// compiled for another instruction set: there they were two calls an end point).
[[gnu::always_inline]] inline bool EndInShadow(double vx, double vy, double z) {
    const TRotMatrix& m = QuickLightMatrix.rotmatrix;
    const TVect& pos = QuickLightMatrix.pos;
    const double x = (vx - xsred) * z / kamzx - pos.x;
    const double y = (vy - ysred) * z / kamzy - pos.y;
    const double w = z - pos.z;
    const double sx = m.ax * x + m.bx * y + m.cx * w;
    const double sy = m.ay * x + m.by * y + m.cy * w;
    const double sz = m.az * x + m.bz * y + m.cz * w;
    std::int16_t cell = EmptyShadow;
    const TShadowMap* const map = Shadows.get();
    if (map != nullptr && sx > -1.0 && sx < ShadowMapSize && sy > -1.0 && sy < ShadowMapSize) {
        constexpr double magic = 6755399441055744.0;  // 1.5 x 2^52: RoundEven
        const double rx = (sx + magic) - magic;
        const double ry = (sy + magic) - magic;
        if (rx >= 0.0 && rx < ShadowMapSize && ry >= 0.0 && ry < ShadowMapSize)
            cell = (*map)[static_cast<std::size_t>(ry)][static_cast<std::size_t>(rx)];
    }
    return sz > static_cast<double>(cell);
}

// The same with shadows: the point (vx, vy) before rounding tested against the map.
// (Inline wherever it is used: left to the compiler, it became a call of its own once
// the shadowed pieces had a loop per kind.) Even: the target's rows are even and its
// depth buffer on; the depth's element is then d0[doff], doff the end's offset from the
// lay-out (as PutEnd takes it), the pixel's found from x and y.
template <bool Even = false>
[[gnu::always_inline]] inline void PutEndShadowed(const TPieceTarget& t, int x, int y, double vx, double vy,
                                                  double z, IntColor col, IntColor shcol, std::int64_t doff = 0) {
    if (Even) {
        float& d = t.d0[doff];
        if (z > d) return;
        d = ToDepth(z);
        if (EndInShadow(vx, vy, z)) col = shcol;
        *EvenPixel(t, x, y) = col;
        return;
    }
    if (t.zbuf) {
        float& d = *t.depths.Ptr(x, y);
        if (z > d) return;
        d = ToDepth(z);
    }
    if (EndInShadow(vx, vy, z)) col = shcol;
    *t.pixels.Ptr(x, y) = col;
}

// A piece with shadows, as PutAnyCountedLine draws it: its end points and steps each in
// the colour lit or in shadow, the shadow-space point moved along at every step.
void DrawPieceShadowed(const TPieces& p, std::size_t u, const TPieceTarget& t) {
    const std::int32_t f = p.flags[u];
    const TPieceKind kind = p.kind[u];
    const IntColor col1 = p.col1[u], col2 = p.col2[u];
    const IntColor sh1 = p.shcol1[u], sh2 = p.shcol2[u];
    if (kind != TPieceKind::Silhouette) {
        if ((f & PieceEnd1In) != 0) PutEndShadowed(t, p.end1x[u], p.end1y[u], p.x1[u], p.y1[u], p.z1[u], col1, sh1);
        if ((f & PieceEnd2In) != 0) PutEndShadowed(t, p.end2x[u], p.end2y[u], p.x2[u], p.y2[u], p.z2[u], col2, sh2);
    }
    if ((f & PieceWalks) == 0) return;
    TLineWalk w = PieceWalk(p, u, t);
    const TShadowMap* const map = Shadows.get();

    std::int64_t sx = p.sx[u], sy = p.sy[u], sz = p.sz[u];
    const std::int64_t sdx = p.sdx[u], sdy = p.sdy[u], sdz = p.sdz[u];
    // No map, or a cell outside it (also a negative one, as an unsigned number): no shadow.
    const auto inshadow = [&] {
        const auto cx = static_cast<std::uint64_t>(FixedInt(sx));
        const auto cy = static_cast<std::uint64_t>(FixedInt(sy));
        if (map == nullptr || cx >= static_cast<std::uint64_t>(ShadowMapSize) ||
            cy >= static_cast<std::uint64_t>(ShadowMapSize))
            return false;
        return (*map)[cy][cx] < FixedInt(sz);
    };
    const bool gradient = col1 != col2;
    const bool shgradient = sh1 != sh2;
    double k = p.k[u];
    const double kstep = p.kstep[u];
    const auto colour = [&](bool insh) {
        if (insh) return shgradient ? MixBytes(sh1, sh2, k) : sh1;
        return gradient ? MixBytes(col1, col2, k) : col1;
    };
    if (kind == TPieceKind::Silhouette) {
        const bool edgeup = EdgeUp(w.xmajor, p.x1[u], p.y1[u], p.x2[u], p.y2[u], p.edgeinleft[u] != 0);
        Walk<false>(w, [&](IntColor* px, std::int64_t acc) {
            if (px) {
                const IntColor c = colour(inshadow());
                const auto fr = static_cast<std::uint32_t>(acc & 0xFFFF);
                *px = MixBytesFixed(c, *px, edgeup ? fr : 65535u - fr);
            }
            k += kstep;
            sx += sdx;
            sy += sdy;
            sz += sdz;
        });
    } else {
        Walk<false>(w, [&](IntColor* px, std::int64_t) {
            if (px) *px = colour(inshadow());
            k += kstep;
            sx += sdx;
            sy += sdy;
            sz += sdz;
        });
    }
}

// The pieces in their order: end points, then steps, as the plain form draws them.
template <bool Shadows>
[[gnu::always_inline]] inline void DrawPiece(const TPieces& p, std::size_t u, const TPieceTarget& t) {
        const std::int32_t f = p.flags[u];
        if ((f & PieceFinite) == 0) return;
        if (Shadows) {
            DrawPieceShadowed(p, u, t);
            return;
        }
        const TPieceKind kind = p.kind[u];
        const IntColor col1 = p.col1[u], col2 = p.col2[u];
        if (kind != TPieceKind::Silhouette) {
            if ((f & PieceEnd1In) != 0) PutEnd(t, p.end1x[u], p.end1y[u], p.z1[u], col1);
            if ((f & PieceEnd2In) != 0) PutEnd(t, p.end2x[u], p.end2y[u], p.z2[u], col2);
        }
        if ((f & PieceWalks) == 0) return;
        TLineWalk w = PieceWalk(p, u, t);
        // The walk as WalkSteps takes it, or at once its loop without tests where the
        // lay-out found that loop will do.
        const bool untested = (f & PieceUntested) != 0 && t.zbuf;
        const auto walk = [&](auto&& step) {
            if (untested)
                WalkUntested(w, step, t.pixels, t.depths);
            else
                Walk(w, step);
        };
        switch (kind) {
        case TPieceKind::OneColour:
            walk([col1](IntColor* px, std::int64_t) {
                if (px) *px = col1;
            });
            break;
        case TPieceKind::Gradient: {
            double k = p.k[u];
            const double kstep = p.kstep[u];
            walk([&k, kstep, col1, col2](IntColor* px, std::int64_t) {
                if (px) *px = MixBytes(col1, col2, k);
                k += kstep;
            });
            break;
        }
        case TPieceKind::Silhouette: {
            const bool edgeup = EdgeUp(w.xmajor, p.x1[u], p.y1[u], p.x2[u], p.y2[u], p.edgeinleft[u] != 0);
            const bool gradient = col1 != col2;
            double k = p.k[u];
            const double kstep = p.kstep[u];
            walk([&](IntColor* px, std::int64_t acc) {
                if (px) {
                    const IntColor c = gradient ? MixBytes(col1, col2, k) : col1;
                    const auto fr = static_cast<std::uint32_t>(acc & 0xFFFF);
                    *px = MixBytesFixed(c, *px, edgeup ? fr : 65535u - fr);
                }
                k += kstep;
            });
            break;
        }
        }
}

// The pieces in the plain form's order, in one loop with the piece drawn inline (the
// pieces of PutComplexLines; a bundle's grouped pieces take DrawLinesUnshadowed or
// DrawLinesShadowed below).
template <bool Shadows>
void DrawPiecesOf(const TPieces& p, const TPieceTarget& t) {
    // In their order (lines < 0), or lines in groups, each group its lines' first
    // pieces, then their second and third ones: drawn line by line, each line's three
    // pieces in turn.
    const bool grouped = p.lines >= 0;
    const std::size_t g = grouped ? static_cast<std::size_t>(p.group) : 1;
    const std::size_t pieces = grouped ? 3 : 1;  // a line's
    const std::size_t n = grouped ? static_cast<std::size_t>(p.lines) * 3 : static_cast<std::size_t>(p.count);
    std::size_t at = 0;  // the group's first piece
    std::size_t l = 0;   // the line in the group
    std::size_t j = 0;   // the piece of the line
    for (std::size_t i = 0; i < n; ++i) {
        DrawPiece<Shadows>(p, at + l + g * j, t);
        if (++j == pieces) {
            j = 0;
            if (++l == g) {
                l = 0;
                at += pieces * g;
            }
        }
    }
}

// The steps of a piece whose lay-out found they need no tests (PieceUntested, depth
// buffer on): the loop of WalkUntested, with the piece's values and the row tables held
// in registers. draw(px, acc, j) is called for each step that passes the depth test (its
// depth already stored; j the step's number from the piece's first step, which only the
// shadowed pieces read), move() after every step. (WalkUntested itself, through the
// piece's TLineWalk and a step that tests its pixel for null, takes 1 % more instructions
// in the bundles.)
template <bool XMajor, class Draw, class Move>
[[gnu::always_inline]] inline void UntestedSteps(const TPieces& p, std::size_t u, const TPieceTarget& t, Draw& draw,
                                                 Move& move) {
    const TRowsView<IntColor> rows = t.pixels;
    const TRowsView<float> depths = t.depths;
    const int first = p.first[u];
    const int last = p.drawlast[u];
    const std::int64_t accstep = p.step[u];
    const double dstep = p.dstep[u];
    std::int64_t acc = p.acc[u];
    double depth = p.depth[u];
    for (int m = first; m <= last; ++m, acc += accstep, depth += dstep) {
        const int n = static_cast<int>(FixedInt(acc));
        float* const d = XMajor ? depths.Ptr(m, n) : depths.Ptr(n, m);
        if (depth < *d) {
            *d = static_cast<float>(depth);
            draw(XMajor ? rows.Ptr(m, n) : rows.Ptr(n, m), acc, m - first);
        }
        move();
    }
}

// The same on a target whose rows are even (TPieceTarget::even): each step's elements
// from the step's offsets along the major axis (moved on by one element or one row a step)
// and its minor coordinate, with the same steps, sums and tests.
template <bool XMajor, class Draw, class Move>
[[gnu::always_inline]] inline void EvenSteps(const TPieces& p, std::size_t u, const TPieceTarget& t, Draw& draw,
                                             Move& move) {
    IntColor* const p0 = t.p0;
    float* const d0 = t.d0;
    const std::ptrdiff_t ps = t.ps, ds = t.ds;
    const int first = p.first[u];
    const int last = p.drawlast[u];
    const std::int64_t accstep = p.step[u];
    const double dstep = p.dstep[u];
    std::int64_t acc = p.acc[u];
    double depth = p.depth[u];
    std::ptrdiff_t dm = (XMajor ? first : first * ds) + t.dc;
    std::ptrdiff_t pm = (XMajor ? first : first * ps) + t.pc;
    const std::ptrdiff_t dmstep = XMajor ? 1 : ds, pmstep = XMajor ? 1 : ps;
    for (int m = first; m <= last; ++m, acc += accstep, depth += dstep, dm += dmstep, pm += pmstep) {
        const std::ptrdiff_t n = FixedInt(acc);
        float* const d = d0 + (dm + (XMajor ? n * ds : n));
        if (depth < *d) {
            *d = static_cast<float>(depth);
            draw(p0 + (pm + (XMajor ? n * ps : n)), acc, m - first);
        }
        move();
    }
}

// The steps of a piece that needs the walk's tests, as WalkSteps takes them. On one
// thread nearly every piece of a bundle walks without tests; this loop is kept out of the
// way of those, in a function of its own, so that the code drawn for the usual pieces lies
// together. (Not marked cold: in a frame in bands the pieces that reach beyond their
// band's rows take it, and it is compiled for speed.) A shadowed piece's steps are heavy
// (Light false: one loop with the tests, as PutAnyCountedLine walks it).
template <bool Light, class Draw, class Move>
[[gnu::noinline]] void CheckedSteps(const TPieces& p, std::size_t u, const TPieceTarget& t, Draw& draw, Move& move) {
    TLineWalk w = PieceWalk(p, u, t);
    std::int64_t j = 0;  // counted for the shadowed pieces only, the others ignore it
    Walk<Light>(w, [&](IntColor* px, std::int64_t acc) {
        if (px) draw(px, acc, j);
        if constexpr (!Light) ++j;
        move();
    });
}

// A piece's steps by the loop without tests where its lay-out found that will do (flags
// f), else by the loop with them.
template <bool Light, bool Even = false, class Draw, class Move>
[[gnu::always_inline]] inline void WalkPiece(std::int32_t f, const TPieces& p, std::size_t u, const TPieceTarget& t,
                                             Draw& draw, Move& move) {
    if ((f & PieceUntested) != 0 && t.zbuf) [[likely]] {
        if (Even) {
            if ((f & PieceXMajor) != 0) [[likely]]
                EvenSteps<true>(p, u, t, draw, move);
            else
                EvenSteps<false>(p, u, t, draw, move);
            return;
        }
        if ((f & PieceXMajor) != 0) [[likely]]
            UntestedSteps<true>(p, u, t, draw, move);
        else
            UntestedSteps<false>(p, u, t, draw, move);
        return;
    }
    CheckedSteps<Light>(p, u, t, draw, move);
}

// A piece of a bundle's line without shadows, its kind known. Without End1 its first end
// point is left out: the transition's, which the line's first piece has just drawn as its
// second end with the same point, depth and colour. Only that piece's own steps (one
// colour, the same colour) can have written there since, and each of them only with a
// depth below the one stored: the stored depth is then the end's rounded depth (which the
// end would write again) or a float below it, and so below the end's depth itself (no
// float lies between a depth and its rounding), which the end would leave. Either way the
// end would change nothing.
template <TPieceKind Kind, bool End1, bool Even = false>
[[gnu::always_inline]] inline void DrawLinePiece(const TPieces& p, std::size_t u, const TPieceTarget& t) {
    const std::int32_t f = p.flags[u];
    if ((f & PieceFinite) == 0) return;
    const IntColor col1 = p.col1[u], col2 = p.col2[u];
    if (Kind != TPieceKind::Silhouette) {
        if (End1 && (f & PieceEnd1In) != 0) PutEnd<Even>(t, p.end1x[u], p.end1y[u], p.z1[u], col1, Even ? p.end1d[u] : 0);
        if ((f & PieceEnd2In) != 0) PutEnd<Even>(t, p.end2x[u], p.end2y[u], p.z2[u], col2, Even ? p.end2d[u] : 0);
    }
    if ((f & PieceWalks) == 0) return;
    const auto walk = [&](auto&& draw, auto&& move)
                          __attribute__((always_inline)) { WalkPiece<true, Even>(f, p, u, t, draw, move); };
    if constexpr (Kind == TPieceKind::OneColour) {
        walk([col1](IntColor* px, std::int64_t, std::int64_t) { *px = col1; }, [] {});
    } else if constexpr (Kind == TPieceKind::Gradient) {
        double k = p.k[u];
        const double kstep = p.kstep[u];
        walk([&k, col1, col2](IntColor* px, std::int64_t, std::int64_t) { *px = MixBytes(col1, col2, k); },
             [&k, kstep] { k += kstep; });
    } else {
        const bool edgeup =
            EdgeUp((f & PieceXMajor) != 0, p.x1[u], p.y1[u], p.x2[u], p.y2[u], p.edgeinleft[u] != 0);
        const bool gradient = col1 != col2;
        double k = p.k[u];
        const double kstep = p.kstep[u];
        walk(
            [&](IntColor* px, std::int64_t acc, std::int64_t) {
                const IntColor c = gradient ? MixBytes(col1, col2, k) : col1;
                const auto fr = static_cast<std::uint32_t>(acc & 0xFFFF);
                *px = MixBytesFixed(c, *px, edgeup ? fr : 65535u - fr);
            },
            [&k, kstep] { k += kstep; });
    }
}

// A piece of one colour, the first or the last of an inner line: one copy of its code
// for both.
template <bool Even = false>
[[gnu::noinline]] void OneColourPiece(const TPieces& p, std::size_t u, const TPieceTarget& t) {
    DrawLinePiece<TPieceKind::OneColour, true, Even>(p, u, t);
}

// The steps of a piece of one colour on a target whose rows are even, in the processor's
// AVX-512 form: each step's depth test gives a mask, and the depth and the pixel are
// stored through it (a store whose mask is clear leaves its element as it was), so the
// loop takes no branch on the test's answer, which along a piece changes where the piece
// goes behind an atom. The same steps, sums, tests and stores as EvenSteps: the steps'
// elements are distinct, so each test still reads what the plain order has there.
template <bool XMajor>
[[gnu::target("avx512f,avx512vl,avx512bw,avx512dq"), gnu::always_inline]] inline void MaskedOneColourSteps(
    const TPieces& p, std::size_t u, const TPieceTarget& t, IntColor col) {
    IntColor* const p0 = t.p0;
    float* const d0 = t.d0;
    const std::ptrdiff_t ps = t.ps, ds = t.ds;
    const int first = p.first[u];
    const int last = p.drawlast[u];
    const std::int64_t accstep = p.step[u];
    const __m128d dstep = _mm_set_sd(p.dstep[u]);
    std::int64_t acc = p.acc[u];
    __m128d depth = _mm_set_sd(p.depth[u]);
    const __m128 colour = _mm_castsi128_ps(_mm_cvtsi32_si128(static_cast<int>(col)));
    std::ptrdiff_t dm = (XMajor ? first : first * ds) + t.dc;
    std::ptrdiff_t pm = (XMajor ? first : first * ps) + t.pc;
    const std::ptrdiff_t dmstep = XMajor ? 1 : ds, pmstep = XMajor ? 1 : ps;
    for (int m = first; m <= last; ++m, acc += accstep, depth = _mm_add_sd(depth, dstep), dm += dmstep, pm += pmstep) {
        const std::ptrdiff_t n = FixedInt(acc);
        float* const d = d0 + (dm + (XMajor ? n * ds : n));
        const __m128d stored = _mm_cvtss_sd(depth, _mm_load_ss(d));
        const __mmask8 in = _mm_cmp_sd_mask(depth, stored, _CMP_LT_OQ);
        _mm_mask_store_ss(d, in, _mm_cvtsd_ss(_mm_setzero_ps(), depth));
        _mm_mask_store_ss(reinterpret_cast<float*>(p0 + (pm + (XMajor ? n * ps : n))), in, colour);
    }
}

// PutEnd on an even target in the AVX-512 form: the end's depth test gives a mask through
// which its depth and pixel are stored (the same test, limit and stores; z is a number,
// as every end of a piece with PieceFinite).
[[gnu::target("avx512f,avx512vl,avx512bw,avx512dq"), gnu::always_inline]] inline void MaskedPutEnd(
    const TPieceTarget& t, int x, int y, double z, IntColor col, std::int64_t doff) {
    float* const d = t.d0 + doff;
    const __m128d zz = _mm_set_sd(z);
    const __m128d stored = _mm_cvtss_sd(zz, _mm_load_ss(d));
    const __mmask8 in = _mm_cmp_sd_mask(zz, stored, _CMP_NGT_UQ);
    // ToDepth: limited to the float range, then rounded.
    const __m128d lim = _mm_set_sd(3.0e38);
    const __m128d limited = _mm_min_sd(_mm_max_sd(zz, _mm_sub_sd(_mm_setzero_pd(), lim)), lim);
    _mm_mask_store_ss(d, in, _mm_cvtsd_ss(_mm_setzero_ps(), limited));
    _mm_mask_store_ss(reinterpret_cast<float*>(EvenPixel(t, x, y)), in,
                      _mm_castsi128_ps(_mm_cvtsi32_si128(static_cast<int>(col))));
}

// OneColourPiece on an even target (whose depth buffer is on): its end points by
// MaskedPutEnd, its steps by the masked loop where the lay-out found the loop without
// tests will do.
[[gnu::noinline, gnu::target("avx512f,avx512vl,avx512bw,avx512dq")]] void MaskedOneColourPiece(
    const TPieces& p, std::size_t u, const TPieceTarget& t) {
    const std::int32_t f = p.flags[u];
    if ((f & PieceFinite) == 0) return;
    const IntColor col1 = p.col1[u], col2 = p.col2[u];
    if ((f & PieceEnd1In) != 0) MaskedPutEnd(t, p.end1x[u], p.end1y[u], p.z1[u], col1, p.end1d[u]);
    if ((f & PieceEnd2In) != 0) MaskedPutEnd(t, p.end2x[u], p.end2y[u], p.z2[u], col2, p.end2d[u]);
    if ((f & PieceWalks) == 0) return;
    if ((f & PieceUntested) != 0) [[likely]] {
        if ((f & PieceXMajor) != 0) [[likely]]
            MaskedOneColourSteps<true>(p, u, t, col1);
        else
            MaskedOneColourSteps<false>(p, u, t, col1);
        return;
    }
    const auto draw = [col1](IntColor* px, std::int64_t, std::int64_t) { *px = col1; };
    const auto move = [] {};
    CheckedSteps<true>(p, u, t, draw, move);
}

// The lines of a bundle without shadows (grouped pieces), line by line: a silhouette's
// three pieces, or an inner line's piece of one colour, its transition and its piece of
// the other colour, each drawn by the loop of its kind. Each kind's code is made once
// (the silhouette's pieces in a loop, the pieces of one colour in a function of their
// own), which keeps the code a bundle runs through small. (DrawLinesMasked below takes
// them on an even target in the processor's AVX-512 forms.)
template <bool Even = false>
void DrawLinesUnshadowed(const TPieces& p, const TPieceTarget& t) {
    const auto onecolour = [&](std::size_t u) { OneColourPiece<Even>(p, u, t); };
    const auto g = static_cast<std::size_t>(p.group);
    const auto lines = static_cast<std::size_t>(p.lines);
    for (std::size_t at = 0, line = 0; line < lines; at += 3 * g, line += g) {
        const std::size_t n = std::min(g, lines - line);
        for (std::size_t l = 0; l < n; ++l) {
            const std::size_t u = at + l;
            if (p.kind[u] == TPieceKind::Silhouette) {
                for (std::size_t j = 0; j < 3; ++j) DrawLinePiece<TPieceKind::Silhouette, true, Even>(p, u + j * g, t);
            } else {
                onecolour(u);
                DrawLinePiece<TPieceKind::Gradient, false, Even>(p, u + g, t);
                onecolour(u + 2 * g);
            }
        }
    }
}

// Whether a piece's colour factor stays a number along its steps (MixBytes takes another
// way for NaN): k and its step finite and small enough that no sum of them overflows.
inline bool FactorStaysNumber(double k, double kstep) { return std::fabs(k) < 1e300 && std::fabs(kstep) < 1e290; }

// The steps of a transition (Gradient, not Blend) or of a silhouette's piece (Blend) on an
// even target in the processor's AVX-512 form, stored through the depth tests' masks as
// MaskedOneColourSteps stores them: each step's colour col1, or MixBytes(col1, col2, k)
// for a gradient (MixLanes; its factor a number along the piece, FactorStaysNumber), a
// silhouette's blended with the pixel by the fraction of its minor coordinate or that
// fraction's complement (flip 0 or 0xFFFF: 65535 - fr is fr ^ 0xFFFF) as MixBytesFixed
// blends it (BlendFixed). Every step works its colour out, drawn or not: the answers'
// branch cost more than the work (the steps' pixels are distinct, so each reads what the
// plain order has there).
template <bool XMajor, bool Gradient, bool Blend>
[[gnu::target("avx512f,avx512vl,avx512bw,avx512dq"), gnu::always_inline]] inline void MaskedPieceSteps(
    const TPieces& p, std::size_t u, const TPieceTarget& t, IntColor col1, IntColor col2, std::uint32_t flip) {
    IntColor* const p0 = t.p0;
    float* const d0 = t.d0;
    const std::ptrdiff_t ps = t.ps, ds = t.ds;
    const int first = p.first[u];
    const int last = p.drawlast[u];
    const std::int64_t accstep = p.step[u];
    const __m128d dstep = _mm_set_sd(p.dstep[u]);
    std::int64_t acc = p.acc[u];
    __m128d depth = _mm_set_sd(p.depth[u]);
    double k = p.k[u];
    const double kstep = p.kstep[u];
    const __m256d b1 = BytesAsDoubles(col1), b2 = BytesAsDoubles(col2);
    const __m128 cf1 = BytesAsFloats(col1);
    std::ptrdiff_t dm = (XMajor ? first : first * ds) + t.dc;
    std::ptrdiff_t pm = (XMajor ? first : first * ps) + t.pc;
    const std::ptrdiff_t dmstep = XMajor ? 1 : ds, pmstep = XMajor ? 1 : ps;
    for (int m = first; m <= last; ++m, acc += accstep, depth = _mm_add_sd(depth, dstep), dm += dmstep, pm += pmstep) {
        const std::ptrdiff_t n = FixedInt(acc);
        float* const d = d0 + (dm + (XMajor ? n * ds : n));
        const __m128d stored = _mm_cvtss_sd(depth, _mm_load_ss(d));
        const __mmask8 in = _mm_cmp_sd_mask(depth, stored, _CMP_LT_OQ);
        _mm_mask_store_ss(d, in, _mm_cvtsd_ss(_mm_setzero_ps(), depth));
        IntColor* const px = p0 + (pm + (XMajor ? n * ps : n));
        __m128i out;
        if constexpr (Blend) {
            const __m128 cf = Gradient ? _mm_cvtepi32_ps(MixLanes(b1, b2, k)) : cf1;
            out = BlendFixed(cf, *px, (static_cast<std::uint32_t>(acc) & 0xFFFFu) ^ flip);
        } else {
            out = PackBytes(MixLanes(b1, b2, k));
        }
        _mm_mask_store_ss(reinterpret_cast<float*>(px), in, _mm_castsi128_ps(out));
        if constexpr (Gradient) k += kstep;
    }
}

// The silhouettes' pieces and the transitions that the masked loops leave (the walk with
// tests, a factor that is not a number: hardly any on one thread), drawn by DrawLinePiece,
// out of the way of DrawLinesMasked's code (which they would more than double).
[[gnu::noinline]] void SilhouettePieceByBranches(const TPieces& p, std::size_t u, const TPieceTarget& t) {
    DrawLinePiece<TPieceKind::Silhouette, true, true>(p, u, t);
}
[[gnu::noinline]] void TransitionByBranches(const TPieces& p, std::size_t u, const TPieceTarget& t) {
    DrawLinePiece<TPieceKind::Gradient, false, true>(p, u, t);
}

// A silhouette's piece on an even target in the AVX-512 form: its steps by
// MaskedPieceSteps where the lay-out found the loop without tests will do (and a
// gradient's factor stays a number), else by SilhouettePieceByBranches.
[[gnu::target("avx512f,avx512vl,avx512bw,avx512dq"), gnu::always_inline]] inline void MaskedSilhouettePiece(
    const TPieces& p, std::size_t u, const TPieceTarget& t) {
    const std::int32_t f = p.flags[u];
    if ((f & PieceFinite) == 0 || (f & PieceWalks) == 0) return;
    const IntColor col1 = p.col1[u], col2 = p.col2[u];
    const bool gradient = col1 != col2;
    if ((f & PieceUntested) != 0 && (!gradient || FactorStaysNumber(p.k[u], p.kstep[u]))) [[likely]] {
        const bool xmajor = (f & PieceXMajor) != 0;
        const bool edgeup = EdgeUp(xmajor, p.x1[u], p.y1[u], p.x2[u], p.y2[u], p.edgeinleft[u] != 0);
        const std::uint32_t flip = edgeup ? 0u : 0xFFFFu;
        if (xmajor) [[likely]] {
            if (gradient)
                MaskedPieceSteps<true, true, true>(p, u, t, col1, col2, flip);
            else
                MaskedPieceSteps<true, false, true>(p, u, t, col1, col2, flip);
        } else {
            if (gradient)
                MaskedPieceSteps<false, true, true>(p, u, t, col1, col2, flip);
            else
                MaskedPieceSteps<false, false, true>(p, u, t, col1, col2, flip);
        }
        return;
    }
    SilhouettePieceByBranches(p, u, t);
}

// A transition on an even target in the AVX-512 form, its first end left out as
// DrawLinePiece<Gradient, false> leaves it: its second end by MaskedPutEnd, its steps by
// MaskedPieceSteps where the lay-out found the loop without tests will do and the factor
// stays a number, else by TransitionByBranches.
[[gnu::target("avx512f,avx512vl,avx512bw,avx512dq"), gnu::always_inline]] inline void MaskedTransition(
    const TPieces& p, std::size_t u, const TPieceTarget& t) {
    const std::int32_t f = p.flags[u];
    if ((f & PieceFinite) == 0) return;
    if ((f & PieceWalks) != 0 && ((f & PieceUntested) == 0 || !FactorStaysNumber(p.k[u], p.kstep[u]))) [[unlikely]] {
        TransitionByBranches(p, u, t);
        return;
    }
    const IntColor col1 = p.col1[u], col2 = p.col2[u];
    if ((f & PieceEnd2In) != 0) MaskedPutEnd(t, p.end2x[u], p.end2y[u], p.z2[u], col2, p.end2d[u]);
    if ((f & PieceWalks) == 0) return;
    if ((f & PieceXMajor) != 0) [[likely]]
        MaskedPieceSteps<true, true, false>(p, u, t, col1, col2, 0);
    else
        MaskedPieceSteps<false, true, false>(p, u, t, col1, col2, 0);
}

// DrawLinesUnshadowed on an even target in the processor's AVX-512 forms: every piece's
// depth tests give masks through which its depths and pixels are stored (the pieces of
// one colour by MaskedOneColourPiece, the transitions and the silhouettes' pieces by
// MaskedPieceSteps), in the same order.
[[gnu::target("avx512f,avx512vl,avx512bw,avx512dq")]] void DrawLinesMasked(const TPieces& p, const TPieceTarget& t) {
    const auto g = static_cast<std::size_t>(p.group);
    const auto lines = static_cast<std::size_t>(p.lines);
    for (std::size_t at = 0, line = 0; line < lines; at += 3 * g, line += g) {
        const std::size_t n = std::min(g, lines - line);
        for (std::size_t l = 0; l < n; ++l) {
            const std::size_t u = at + l;
            if (p.kind[u] == TPieceKind::Silhouette) {
                for (std::size_t j = 0; j < 3; ++j) MaskedSilhouettePiece(p, u + j * g, t);
            } else {
                MaskedOneColourPiece(p, u, t);
                MaskedTransition(p, u + g, t);
                MaskedOneColourPiece(p, u + 2 * g, t);
            }
        }
    }
}

// A piece's shadow walk from its lay-out. The plain form moves the shadow-space point by
// its step at every step; the point at step j is then the first step's point plus j
// steps (integer sums, taken modulo 2^64 here as the additions' are), so only the steps
// that draw work it out, and the loop carries no sums for it.
struct TPieceShadow {
    std::uint64_t x, y, z, dx, dy, dz;
    const TShadowMap* map;

    TPieceShadow(const TPieces& p, std::size_t u, const TShadowMap* m)
        : x(static_cast<std::uint64_t>(p.sx[u])), y(static_cast<std::uint64_t>(p.sy[u])),
          z(static_cast<std::uint64_t>(p.sz[u])), dx(static_cast<std::uint64_t>(p.sdx[u])),
          dy(static_cast<std::uint64_t>(p.sdy[u])), dz(static_cast<std::uint64_t>(p.sdz[u])), map(m) {}

    // Whether step j lies in shadow. No map, or a cell outside it (also a negative one,
    // as an unsigned number): no shadow.
    [[gnu::always_inline]] bool At(std::int64_t j) const {
        const auto n = static_cast<std::uint64_t>(j);
        const auto cx = static_cast<std::uint64_t>(FixedInt(static_cast<std::int64_t>(x + n * dx)));
        const auto cy = static_cast<std::uint64_t>(FixedInt(static_cast<std::int64_t>(y + n * dy)));
        if (map == nullptr || cx >= static_cast<std::uint64_t>(ShadowMapSize) ||
            cy >= static_cast<std::uint64_t>(ShadowMapSize))
            return false;
        return (*map)[cy][cx] < FixedInt(static_cast<std::int64_t>(z + n * dz));
    }
};

// A piece of a bundle's line with shadows, its kind known: drawn as DrawPieceShadowed
// draws it, its steps by the loop without tests where the lay-out found it will do. Even:
// the target's rows are even (its depth buffer on), the end points' elements found from
// their offsets (PutEndShadowed), the steps' from their coordinates (EvenSteps).
template <TPieceKind Kind, bool Even = false>
[[gnu::always_inline]] inline void DrawShadowedLinePiece(const TPieces& p, std::size_t u, const TPieceTarget& t,
                                                         const TShadowMap* map) {
    const std::int32_t f = p.flags[u];
    if ((f & PieceFinite) == 0) return;
    const IntColor col1 = p.col1[u], col2 = p.col2[u];
    const IntColor sh1 = p.shcol1[u], sh2 = p.shcol2[u];
    if (Kind != TPieceKind::Silhouette) {
        if ((f & PieceEnd1In) != 0)
            PutEndShadowed<Even>(t, p.end1x[u], p.end1y[u], p.x1[u], p.y1[u], p.z1[u], col1, sh1,
                                 Even ? p.end1d[u] : 0);
        if ((f & PieceEnd2In) != 0)
            PutEndShadowed<Even>(t, p.end2x[u], p.end2y[u], p.x2[u], p.y2[u], p.z2[u], col2, sh2,
                                 Even ? p.end2d[u] : 0);
    }
    if ((f & PieceWalks) == 0) return;
    const TPieceShadow shadow(p, u, map);
    const auto walk = [&](auto&& draw, auto&& move)
                          __attribute__((always_inline)) { WalkPiece<false, Even>(f, p, u, t, draw, move); };
    if constexpr (Kind == TPieceKind::OneColour) {
        // A piece of one colour has col1 == col2 and sh1 == sh2 (SetLine, SplitComplexLine):
        // its colour factor is never read.
        walk([&shadow, col1, sh1](IntColor* px, std::int64_t, std::int64_t j) { *px = shadow.At(j) ? sh1 : col1; },
             [] {});
    } else {
        const bool gradient = col1 != col2;
        const bool shgradient = sh1 != sh2;
        double k = p.k[u];
        const double kstep = p.kstep[u];
        const auto colour = [&](bool insh) {
            if (insh) return shgradient ? MixBytes(sh1, sh2, k) : sh1;
            return gradient ? MixBytes(col1, col2, k) : col1;
        };
        if constexpr (Kind == TPieceKind::Gradient) {
            walk([&](IntColor* px, std::int64_t, std::int64_t j) { *px = colour(shadow.At(j)); },
                 [&k, kstep] { k += kstep; });
        } else {
            const bool edgeup =
                EdgeUp((f & PieceXMajor) != 0, p.x1[u], p.y1[u], p.x2[u], p.y2[u], p.edgeinleft[u] != 0);
            walk(
                [&](IntColor* px, std::int64_t acc, std::int64_t j) {
                    const IntColor c = colour(shadow.At(j));
                    const auto fr = static_cast<std::uint32_t>(acc & 0xFFFF);
                    *px = MixBytesFixed(c, *px, edgeup ? fr : 65535u - fr);
                },
                [&k, kstep] { k += kstep; });
        }
    }
}

// A shadowed piece of one colour, the first or the last of an inner line.
[[gnu::noinline]] void OneColourShadowedPiece(const TPieces& p, std::size_t u, const TPieceTarget& t,
                                              const TShadowMap* map) {
    DrawShadowedLinePiece<TPieceKind::OneColour>(p, u, t, map);
}

// Whether every step of piece u has its shadow-space cell on the map: the first and the
// last step's cells are, and the point's sums from the first step to the last stay inside
// the 64-bit range (the point at step j is then the first one plus j steps without a
// wrap, so each coordinate's cell moves one way along the piece and lies between the two).
bool StepsOnShadowMap(const TPieces& p, std::size_t u) {
    const std::int64_t n = static_cast<std::int64_t>(p.drawlast[u]) - p.first[u];
    if (n < 0) return false;
    const auto on = [n](std::int64_t from, std::int64_t step) {
        std::int64_t along = 0, to = 0;
        if (__builtin_mul_overflow(n, step, &along) || __builtin_add_overflow(from, along, &to)) return false;
        return static_cast<std::uint64_t>(FixedInt(from)) < static_cast<std::uint64_t>(ShadowMapSize) &&
               static_cast<std::uint64_t>(FixedInt(to)) < static_cast<std::uint64_t>(ShadowMapSize);
    };
    return on(p.sx[u], p.sdx[u]) && on(p.sy[u], p.sdy[u]);
}

// A masked step's shadow answer at its shadow-space point (sx, sy, sz, fixed point modulo
// 2^64). OnMap: the cell lies on the map (StepsOnShadowMap); else a cell outside the map
// (also a negative one, as an unsigned number) is no shadow: its test reads cell 0, 0 and
// its answer is left out, so the steps take no branch on it.
template <bool OnMap>
[[gnu::always_inline]] inline bool MaskedStepInShadow(const TShadowMap& map, std::uint64_t sx, std::uint64_t sy,
                                                     std::uint64_t sz) {
    const auto cx = static_cast<std::uint64_t>(FixedInt(static_cast<std::int64_t>(sx)));
    const auto cy = static_cast<std::uint64_t>(FixedInt(static_cast<std::int64_t>(sy)));
    if constexpr (OnMap) {
        return map[cy][cx] < FixedInt(static_cast<std::int64_t>(sz));
    } else {
        const bool onmap =
            (cx < static_cast<std::uint64_t>(ShadowMapSize)) & (cy < static_cast<std::uint64_t>(ShadowMapSize));
        const std::int16_t cell = map[onmap ? cy : 0][onmap ? cx : 0];
        return onmap & (cell < FixedInt(static_cast<std::int64_t>(sz)));
    }
}

// The steps of a shadowed piece of one colour on a target whose rows are even, in the
// processor's AVX-512 form: as MaskedOneColourSteps, each step's depth test a mask through
// which its depth and pixel are stored, and each step's shadow answer worked out whether
// the step draws or not, its colour picked without a branch. The shadow-space point is
// moved by its step at every step (integer sums modulo 2^64, the same point as the first
// one plus j steps that TPieceShadow::At takes), and answered by MaskedStepInShadow<OnMap>.
// The same steps, sums, tests and stores as the loop with branches.
template <bool XMajor, bool OnMap>
[[gnu::target("avx512f,avx512vl,avx512bw,avx512dq"), gnu::always_inline]] inline void MaskedOneColourShadowedSteps(
    const TPieces& p, std::size_t u, const TPieceTarget& t, const TShadowMap& map, IntColor col, IntColor shcol) {
    IntColor* const p0 = t.p0;
    float* const d0 = t.d0;
    const std::ptrdiff_t ps = t.ps, ds = t.ds;
    const int first = p.first[u];
    const int last = p.drawlast[u];
    const std::int64_t accstep = p.step[u];
    const __m128d dstep = _mm_set_sd(p.dstep[u]);
    std::int64_t acc = p.acc[u];
    __m128d depth = _mm_set_sd(p.depth[u]);
    auto sx = static_cast<std::uint64_t>(p.sx[u]), sy = static_cast<std::uint64_t>(p.sy[u]),
         sz = static_cast<std::uint64_t>(p.sz[u]);
    const auto sdx = static_cast<std::uint64_t>(p.sdx[u]), sdy = static_cast<std::uint64_t>(p.sdy[u]),
               sdz = static_cast<std::uint64_t>(p.sdz[u]);
    // The step's elements along the major axis, moved on by one element or one row a step.
    float* dm = d0 + ((XMajor ? first : first * ds) + t.dc);
    IntColor* pm = p0 + ((XMajor ? first : first * ps) + t.pc);
    const std::ptrdiff_t dmstep = XMajor ? 1 : ds, pmstep = XMajor ? 1 : ps;
    for (int k = last - first; k >= 0; --k, acc += accstep, depth = _mm_add_sd(depth, dstep), dm += dmstep,
             pm += pmstep, sx += sdx, sy += sdy, sz += sdz) {
        const std::ptrdiff_t n = FixedInt(acc);
        float* const d = dm + (XMajor ? n * ds : n);
        const __m128d stored = _mm_cvtss_sd(depth, _mm_load_ss(d));
        const __mmask8 in = _mm_cmp_sd_mask(depth, stored, _CMP_LT_OQ);
        const bool inshadow = MaskedStepInShadow<OnMap>(map, sx, sy, sz);
        const IntColor c = inshadow ? shcol : col;
        _mm_mask_store_ss(d, in, _mm_cvtsd_ss(_mm_setzero_ps(), depth));
        _mm_mask_store_ss(reinterpret_cast<float*>(pm + (XMajor ? n * ps : n)), in,
                          _mm_castsi128_ps(_mm_cvtsi32_si128(static_cast<int>(c))));
    }
}

// OneColourShadowedPiece on an even target with a map: the masked steps where the lay-out
// found the loop without tests will do (the end points by PutEndShadowed's even form).
[[gnu::noinline, gnu::target("avx512f,avx512vl,avx512bw,avx512dq")]] void MaskedOneColourShadowedPiece(
    const TPieces& p, std::size_t u, const TPieceTarget& t, const TShadowMap& map) {
    const std::int32_t f = p.flags[u];
    if ((f & PieceFinite) == 0) return;
    const IntColor col1 = p.col1[u], col2 = p.col2[u];
    const IntColor sh1 = p.shcol1[u], sh2 = p.shcol2[u];
    if ((f & PieceEnd1In) != 0)
        PutEndShadowed<true>(t, p.end1x[u], p.end1y[u], p.x1[u], p.y1[u], p.z1[u], col1, sh1, p.end1d[u]);
    if ((f & PieceEnd2In) != 0)
        PutEndShadowed<true>(t, p.end2x[u], p.end2y[u], p.x2[u], p.y2[u], p.z2[u], col2, sh2, p.end2d[u]);
    if ((f & PieceWalks) == 0) return;
    if ((f & PieceUntested) != 0) [[likely]] {
        const bool xmajor = (f & PieceXMajor) != 0;
        if (StepsOnShadowMap(p, u)) [[likely]] {
            if (xmajor) [[likely]]
                MaskedOneColourShadowedSteps<true, true>(p, u, t, map, col1, sh1);
            else
                MaskedOneColourShadowedSteps<false, true>(p, u, t, map, col1, sh1);
        } else if (xmajor) {
            MaskedOneColourShadowedSteps<true, false>(p, u, t, map, col1, sh1);
        } else {
            MaskedOneColourShadowedSteps<false, false>(p, u, t, map, col1, sh1);
        }
        return;
    }
    const TPieceShadow shadow(p, u, &map);
    const auto draw = [&shadow, col1, sh1](IntColor* px, std::int64_t, std::int64_t j) {
        *px = shadow.At(j) ? sh1 : col1;
    };
    const auto move = [] {};
    CheckedSteps<false>(p, u, t, draw, move);
}

// Which of a shadowed piece's two pairs of colours (lit, in shadow) are gradients: neither,
// both, or either (the pair's mix picked at every step).
enum class TPairMix { Neither, Both, Either };

// The steps of a shadowed silhouette's piece on an even target in the processor's AVX-512
// form: as MaskedOneColourShadowedSteps, each step's depth test a mask through which its
// depth and pixel are stored and each step's shadow answer worked out whether the step
// draws or not (OnMap as there), and as MaskedPieceSteps each step's colour worked out and
// blended with the pixel, drawn or not. The answer picks the pair of colours without a
// branch: the lit or the shadow pair's MixBytes at the step's factor (MixLanes; the factor
// a number along the piece where either pair is a gradient, FactorStaysNumber) where that
// pair is a gradient, else the pair's first colour, as DrawShadowedLinePiece's colour picks
// it; that colour then blended with the pixel by the fraction of the step's minor
// coordinate or its complement (flip) as MixBytesFixed blends it (BlendFixed). The same
// steps, sums, tests and stores as the loop with branches.
template <bool XMajor, bool OnMap, TPairMix Mix>
[[gnu::target("avx512f,avx512vl,avx512bw,avx512dq"), gnu::always_inline]] inline void MaskedShadowedPieceSteps(
    const TPieces& p, std::size_t u, const TPieceTarget& t, const TShadowMap& map, std::uint32_t flip) {
    IntColor* const p0 = t.p0;
    float* const d0 = t.d0;
    const std::ptrdiff_t ps = t.ps, ds = t.ds;
    const int first = p.first[u];
    const int last = p.drawlast[u];
    const std::int64_t accstep = p.step[u];
    const __m128d dstep = _mm_set_sd(p.dstep[u]);
    std::int64_t acc = p.acc[u];
    __m128d depth = _mm_set_sd(p.depth[u]);
    double k = p.k[u];
    const double kstep = p.kstep[u];
    auto sx = static_cast<std::uint64_t>(p.sx[u]), sy = static_cast<std::uint64_t>(p.sy[u]),
         sz = static_cast<std::uint64_t>(p.sz[u]);
    const auto sdx = static_cast<std::uint64_t>(p.sdx[u]), sdy = static_cast<std::uint64_t>(p.sdy[u]),
               sdz = static_cast<std::uint64_t>(p.sdz[u]);
    const IntColor col1 = p.col1[u], col2 = p.col2[u];
    const IntColor sh1 = p.shcol1[u], sh2 = p.shcol2[u];
    const __m256d b1 = BytesAsDoubles(col1), b2 = BytesAsDoubles(col2);
    const __m256d s1 = BytesAsDoubles(sh1), s2 = BytesAsDoubles(sh2);
    // The pairs' first colours, each byte a 32-bit integer in its lane, as MixLanes gives
    // its bytes; the masks of the pairs that are gradients (all lanes or none).
    const __m128i c1 = _mm_cvtepu8_epi32(_mm_cvtsi32_si128(static_cast<int>(col1)));
    const __m128i e1 = _mm_cvtepu8_epi32(_mm_cvtsi32_si128(static_cast<int>(sh1)));
    const __mmask8 litmix = col1 != col2 ? 0xF : 0, shmix = sh1 != sh2 ? 0xF : 0;
    // The step's elements along the major axis, moved on by one element or one row a step.
    float* dm = d0 + ((XMajor ? first : first * ds) + t.dc);
    IntColor* pm = p0 + ((XMajor ? first : first * ps) + t.pc);
    const std::ptrdiff_t dmstep = XMajor ? 1 : ds, pmstep = XMajor ? 1 : ps;
    for (int j = last - first; j >= 0; --j, acc += accstep, depth = _mm_add_sd(depth, dstep), dm += dmstep,
             pm += pmstep, sx += sdx, sy += sdy, sz += sdz, k += kstep) {
        const std::ptrdiff_t n = FixedInt(acc);
        float* const d = dm + (XMajor ? n * ds : n);
        const __m128d stored = _mm_cvtss_sd(depth, _mm_load_ss(d));
        const __mmask8 in = _mm_cmp_sd_mask(depth, stored, _CMP_LT_OQ);
        const bool inshadow = MaskedStepInShadow<OnMap>(map, sx, sy, sz);
        // All four lanes where the step lies in shadow, none where it is lit.
        const __mmask8 sh = _cvtu32_mask8(0xFu & (0u - static_cast<std::uint32_t>(inshadow)));
        __m128i lanes;
        if constexpr (Mix == TPairMix::Neither) {
            lanes = _mm_mask_blend_epi32(sh, c1, e1);
        } else {
            const __m128i mixed = MixLanes(_mm256_mask_blend_pd(sh, b1, s1), _mm256_mask_blend_pd(sh, b2, s2), k);
            if constexpr (Mix == TPairMix::Both) {
                lanes = mixed;
            } else {
                const __mmask8 mix = _kor_mask8(_kandn_mask8(sh, litmix), _kand_mask8(sh, shmix));
                lanes = _mm_mask_blend_epi32(mix, _mm_mask_blend_epi32(sh, c1, e1), mixed);
            }
        }
        _mm_mask_store_ss(d, in, _mm_cvtsd_ss(_mm_setzero_ps(), depth));
        IntColor* const px = pm + (XMajor ? n * ps : n);
        const __m128i out =
            BlendFixed(_mm_cvtepi32_ps(lanes), *px, (static_cast<std::uint32_t>(acc) & 0xFFFFu) ^ flip);
        _mm_mask_store_ss(reinterpret_cast<float*>(px), in, _mm_castsi128_ps(out));
    }
}

// The shadowed silhouettes' pieces that the masked loop leaves (the walk with tests, a
// factor that is not a number), out of the way of the masked code.
[[gnu::noinline]] void ShadowedSilhouettePieceByBranches(const TPieces& p, std::size_t u, const TPieceTarget& t,
                                                         const TShadowMap* map) {
    DrawShadowedLinePiece<TPieceKind::Silhouette, true>(p, u, t, map);
}

// Whether the masked loop may take a shadowed piece's steps: the lay-out found the loop
// without tests will do, and the colour factor stays a number where a pair is a gradient.
inline bool MaskedShadowedStepsFit(const TPieces& p, std::size_t u, std::int32_t f) {
    if ((f & PieceUntested) == 0) return false;
    const bool gradients = p.col1[u] != p.col2[u] || p.shcol1[u] != p.shcol2[u];
    return !gradients || FactorStaysNumber(p.k[u], p.kstep[u]);
}

// A shadowed silhouette's piece on an even target with a map in the AVX-512 form: its
// steps by MaskedShadowedPieceSteps where they fit (the axis, the map's bounds test and the
// pairs' mixes picked; off the map, or with one pair a gradient and the other not, the
// loop that picks the mix at every step), else by ShadowedSilhouettePieceByBranches.
[[gnu::target("avx512f,avx512vl,avx512bw,avx512dq"), gnu::always_inline]] inline void MaskedSilhouetteShadowedPiece(
    const TPieces& p, std::size_t u, const TPieceTarget& t, const TShadowMap& map) {
    const std::int32_t f = p.flags[u];
    if ((f & PieceFinite) == 0 || (f & PieceWalks) == 0) return;
    if (!MaskedShadowedStepsFit(p, u, f)) [[unlikely]] {
        ShadowedSilhouettePieceByBranches(p, u, t, &map);
        return;
    }
    const bool xmajor = (f & PieceXMajor) != 0;
    const bool edgeup = EdgeUp(xmajor, p.x1[u], p.y1[u], p.x2[u], p.y2[u], p.edgeinleft[u] != 0);
    const std::uint32_t flip = edgeup ? 0u : 0xFFFFu;
    const bool lit = p.col1[u] != p.col2[u], shadowed = p.shcol1[u] != p.shcol2[u];
    if (lit == shadowed && StepsOnShadowMap(p, u)) [[likely]] {
        if (lit) {
            if (xmajor) [[likely]]
                MaskedShadowedPieceSteps<true, true, TPairMix::Both>(p, u, t, map, flip);
            else
                MaskedShadowedPieceSteps<false, true, TPairMix::Both>(p, u, t, map, flip);
        } else if (xmajor) [[likely]] {
            MaskedShadowedPieceSteps<true, true, TPairMix::Neither>(p, u, t, map, flip);
        } else {
            MaskedShadowedPieceSteps<false, true, TPairMix::Neither>(p, u, t, map, flip);
        }
    } else if (StepsOnShadowMap(p, u)) {
        if (xmajor)
            MaskedShadowedPieceSteps<true, true, TPairMix::Either>(p, u, t, map, flip);
        else
            MaskedShadowedPieceSteps<false, true, TPairMix::Either>(p, u, t, map, flip);
    } else if (xmajor) {
        MaskedShadowedPieceSteps<true, false, TPairMix::Either>(p, u, t, map, flip);
    } else {
        MaskedShadowedPieceSteps<false, false, TPairMix::Either>(p, u, t, map, flip);
    }
}

// DrawLinesShadowed on an even target with a map in the processor's AVX-512 forms: the
// pieces of one colour by MaskedOneColourShadowedPiece, the silhouettes' pieces by
// MaskedSilhouetteShadowedPiece, the transitions by their even form (through masks they
// cost more than their branches), in the same order.
[[gnu::target("avx512f,avx512vl,avx512bw,avx512dq")]] void DrawLinesShadowedMasked(const TPieces& p,
                                                                                   const TPieceTarget& t) {
    const TShadowMap& map = *Shadows;
    const auto g = static_cast<std::size_t>(p.group);
    const auto lines = static_cast<std::size_t>(p.lines);
    for (std::size_t at = 0, line = 0; line < lines; at += 3 * g, line += g) {
        const std::size_t n = std::min(g, lines - line);
        for (std::size_t l = 0; l < n; ++l) {
            const std::size_t u = at + l;
            if (p.kind[u] == TPieceKind::Silhouette) {
                for (std::size_t j = 0; j < 3; ++j) MaskedSilhouetteShadowedPiece(p, u + j * g, t, map);
            } else {
                MaskedOneColourShadowedPiece(p, u, t, map);
                DrawShadowedLinePiece<TPieceKind::Gradient, true>(p, u + g, t, &map);
                MaskedOneColourShadowedPiece(p, u + 2 * g, t, map);
            }
        }
    }
}

// The lines of a bundle with shadows (grouped pieces), line by line as
// DrawLinesUnshadowed takes them (every end point drawn: a step in shadow may have
// painted a transition's first end in another colour than the end's own).
// (DrawLinesShadowedMasked above takes them on an even target with a map in the
// processor's AVX-512 forms.)
void DrawLinesShadowed(const TPieces& p, const TPieceTarget& t) {
    const TShadowMap* const map = Shadows.get();
    const auto onecolour = [&](std::size_t u) { OneColourShadowedPiece(p, u, t, map); };
    const auto g = static_cast<std::size_t>(p.group);
    const auto lines = static_cast<std::size_t>(p.lines);
    for (std::size_t at = 0, line = 0; line < lines; at += 3 * g, line += g) {
        const std::size_t n = std::min(g, lines - line);
        for (std::size_t l = 0; l < n; ++l) {
            const std::size_t u = at + l;
            if (p.kind[u] == TPieceKind::Silhouette) {
                for (std::size_t j = 0; j < 3; ++j)
                    DrawShadowedLinePiece<TPieceKind::Silhouette>(p, u + j * g, t, map);
            } else {
                onecolour(u);
                DrawShadowedLinePiece<TPieceKind::Gradient>(p, u + g, t, map);
                onecolour(u + 2 * g);
            }
        }
    }
}

void DrawPieces(const TPieces& p, TBandRows rows) {
    const bool zbuf = zBuffering;
    TPieceTarget t{Rows.View(), zbuf ? Depth.View() : TRowsView<float>(), zbuf, rows, Scenebegx, Scenelastx};
    if (zbuf && Rows.Even() && Depth.Even()) {
        t.even = true;
        t.p0 = Rows.First();
        t.d0 = Depth.First();
        t.ps = Rows.Stride();
        t.ds = Depth.Stride();
        t.pc = -static_cast<std::ptrdiff_t>(Rows.BegY()) * t.ps - Rows.BegX();
        t.dc = -static_cast<std::ptrdiff_t>(Depth.BegY()) * t.ds - Depth.BegX();
    }
    if (p.shadows) {
        if (p.lines >= 0 && t.even && Shadows != nullptr && Avx512Enabled())
            DrawLinesShadowedMasked(p, t);
        else if (p.lines >= 0)
            DrawLinesShadowed(p, t);
        else
            DrawPiecesOf<true>(p, t);
    } else if (p.lines >= 0) {
        if (t.even && Avx512Enabled())
            DrawLinesMasked(p, t);
        else if (t.even)
            DrawLinesUnshadowed<true>(p, t);
        else
            DrawLinesUnshadowed<false>(p, t);
    } else {
        DrawPiecesOf<false>(p, t);
    }
}

}  // namespace

void PutComplexLines(const std::vector<TBundleLine>& lines, double kcol1, double kmidcol, bool transp,
                     bool alwaysinscene) {
    if (transp || kcol1 >= 1.0 || !Avx2Enabled()) {
        for (const TBundleLine& l : lines)
            PutComplexLine(l.x1, l.y1, l.z1, l.x2, l.y2, l.z2, l.col1, l.col2, l.shcol1, l.shcol2, kcol1, kmidcol,
                           transp, l.onedge, l.edgeinleft, alwaysinscene);
        return;
    }
    TPieces& p = Scratch();
    p.Clear();
    p.lines = -1;
    p.shadows = ShadowBuffering;
    for (const TBundleLine& l : lines)
        SplitComplexLine(l.x1, l.y1, l.z1, l.x2, l.y2, l.z2, l.col1, l.col2, l.shcol1, l.shcol2, kcol1, kmidcol,
                         alwaysinscene,
                         [&](double ax, double ay, double az, double bx, double by, double bz, IntColor c1,
                             IntColor c2, IntColor sh1, IntColor sh2, bool gradient) {
                             const TPieceKind kind = l.onedge ? TPieceKind::Silhouette
                                                     : gradient ? TPieceKind::Gradient
                                                                : TPieceKind::OneColour;
                             p.Add(ax, ay, az, bx, by, bz, c1, c2, sh1, sh2, kind, l.edgeinleft);
                         });
    if (p.count == 0) return;
    p.Pad();
    LayOutAndDraw(p);
}

namespace linebundle {

TPieces& Scratch() {
    thread_local TPieces pieces;
    return pieces;
}

// The band's rows are read again for each call rather than kept across the lay-out's call:
// kept, they went to the stack as two 4-byte stores, and the upper one came back by an
// 8-byte load reaching past it, which cannot take its data from the store and waits for it
// to be written (once a bundle: half the samples of this function).
void LayOutAndDraw(TPieces& p) {
    if (Avx512Enabled()) {
        p.Pad();
        LayOutPieces512(p, CurrentBandRows());
    } else {
        LayOutPieces(p, CurrentBandRows());
    }
    DrawPieces(p, CurrentBandRows());
}

void DrawLaidOut(const TPieces& p) { DrawPieces(p, CurrentBandRows()); }

}  // namespace linebundle

}  // namespace qm
