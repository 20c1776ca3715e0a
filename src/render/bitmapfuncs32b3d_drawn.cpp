// Recording what a drawing touched: drawn spans, shapes registered without painting,
// erasing the previous drawing, and the 80 x 80 update sectors.
#include <immintrin.h>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <vector>

#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_internal.h"
#include "render/bitmapfuncs32b3d_rasterclip.h"
#include "render/bitmapfuncs32b3d_record.h"
#include "render/framebands.h"
#include "render/rastersimd.h"
#include "render/withidbuffer.h"
#include "render/zbuffer_u.h"

namespace qm {

std::vector<TDrawnHorLine> drawnhorlines;
int numberofdrawnhorlines = 0;
std::vector<std::vector<TSceneSector>> sectors;
int sectorsbyx = 0;
int sectorsbyy = 0;

namespace {

constexpr std::size_t kDrawnInitial = 40000;
constexpr std::size_t kDrawnStep = 30000;
// How many spans ahead erasing asks for the memory of the next ones.
constexpr int kEraseAhead = 8;

// first = the first integer not below a (ceil) or above a (floor + 1), last = floor(b),
// both limited to lo..hi. False when the range is empty or a bound is no number.
[[gnu::always_inline]] inline bool IntSpan(double a, double b, bool strictlyabove, int lo, int hi, int& first, int& last) {
    // Bounds within a billion, the usual case, are rounded in integers: the same values.
    constexpr double lim = 1e9;
    if (a > -lim && a < lim && b > -lim && b < lim) {
        int ia = strictlyabove ? raster::FloorOfInt(a) + 1 : -raster::FloorOfInt(-a);
        int ib = raster::FloorOfInt(b);
        if (ia > ib) return false;
        ia = std::max(ia, lo);
        ib = std::min(ib, hi);
        if (ia > ib) return false;
        first = ia;
        last = ib;
        return true;
    }
    double fa = strictlyabove ? std::floor(a) + 1.0 : std::ceil(a);
    double fb = std::floor(b);
    if (!(fa <= fb)) return false;  // empty, or NaN
    if (fa < lo) fa = lo;
    if (fb > hi) fb = hi;
    if (!(fa <= fb)) return false;
    first = static_cast<int>(fa);
    last = static_cast<int>(fb);
    return true;
}

// A span of one row.
struct TRowSpan {
    int y;
    int begx;
    int lastx;
};

// Spans of a shape recorded without painting go straight to HorLineDrawn.
struct TRecordSink {
    std::uint16_t id;
    void operator()(int y, int begx, int lastx) const { HorLineDrawn(y, begx, lastx, id); }
};

// The shapes below give the span of any one of their rows on request, each row
// worked out on its own from the shape's constants; so the rows of several shapes can
// be visited together (CylinderDrawn) as well as one shape after the other.

// One part of a triangle between rows ya and yb (ya <= yb): x on edge A runs from xa0
// (at ya) to xa1 (at yb), on edge B from xb0 to xb1.
struct TTrianglePart {
    bool rows = false;  // some row of the window lies in the part
    int firstrow = 0;
    int lastrow = -1;
    double ya = 0.0;
    double xa0 = 0.0;
    double xb0 = 0.0;
    double ka = 0.0;
    double kb = 0.0;

    void Set(double fromy, double toy, double xafrom, double xato, double xbfrom, double xbto, TBandRows band) {
        rows = IntSpan(fromy, toy, false, band.lo, band.hi, firstrow, lastrow);
        if (!rows) return;
        double dy = toy - fromy;
        if (dy < 1e-10) dy = 1e-10;
        ya = fromy;
        xa0 = xafrom;
        xb0 = xbfrom;
        ka = (xato - xafrom) / dy;
        kb = (xbto - xbfrom) / dy;
    }
    // The span of row y (firstrow..lastrow); false when it covers no pixel of the window.
    bool Span(int y, int& begx, int& lastx) const {
        const double xa = xa0 + (y - ya) * ka;
        const double xb = xb0 + (y - ya) * kb;
        return IntSpan(std::min(xa, xb), std::max(xa, xb), false, Scenebegx, Scenelastx, begx, lastx);
    }
};

// A triangle as its lower and its upper part.
struct TTriangleRows {
    TTrianglePart parts[2];

    // band: the rows the calling thread records (CurrentBandRows).
    TTriangleRows(double x1, double y1, double x2, double y2, double x3, double y3, TBandRows band) {
        if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2) ||
            !std::isfinite(x3) || !std::isfinite(y3)) {
            return;
        }
        // Sort the vertices by y, lowest first.
        if (y2 < y1) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        if (y3 < y2) {
            std::swap(x2, x3);
            std::swap(y2, y3);
        }
        if (y2 < y1) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        // The long edge (lowest to highest vertex) at the middle vertex's height.
        double dy = y3 - y1;
        if (dy < 1e-10) dy = 1e-10;
        const double xmid = x1 + (x3 - x1) * (y2 - y1) / dy;
        parts[0].Set(y1, y2, x1, xmid, x1, x2, band);
        parts[1].Set(y2, y3, xmid, x3, x2, x3, band);
    }
};

// An ellipse centred at (x, y) with semi-axis rx along (c, -s) and ry across it.
struct TEllipseRows {
    bool rows = false;
    int firstrow = 0;
    int lastrow = -1;
    double x = 0.0;
    double y = 0.0;
    double a = 0.0;
    double kcentre = 0.0;
    double khalf = 0.0;

    TEllipseRows(double cx, double cy, double rx, double ry, double s, double c, TBandRows band) {
        if (!(rx >= 1e-10) || !(ry >= 1e-10)) return;
        if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(rx) || !std::isfinite(ry) ||
            !std::isfinite(s) || !std::isfinite(c)) {
            return;
        }
        a = (c * ry) * (c * ry) + (s * rx) * (s * rx);
        if (!(a > 1e-20)) return;  // no direction given
        const double ra = std::sqrt(a);
        rows = IntSpan(cy - ra, cy + ra, true, band.lo, band.hi, firstrow, lastrow);
        if (!rows) return;
        x = cx;
        y = cy;
        kcentre = s * c * (ry * ry - rx * rx) / a;
        khalf = rx * ry / a;
    }
    bool Span(int i, int& begx, int& lastx) const {
        const double d = i - y;
        const double centre = x + d * kcentre;
        const double q = a - d * d;
        const double half = q > 0.0 ? khalf * std::sqrt(q) : 0.0;
        return IntSpan(centre - half, centre + half, true, Scenebegx, Scenelastx, begx, lastx);
    }
};

// The spans of one row of a cylinder outline, sorted by their first pixel.
struct TRowSlots {
    int n = 0;
    int begx[6] = {};
    int lastx[6] = {};
};

// Every span of one shape into the slots of its rows (rowslots[0] is row ylo).
template <class Shape>
void SlotSpans(const Shape& shape, int ylo, TRowSlots* rowslots) {
    if (!shape.rows) return;
    for (int y = shape.firstrow; y <= shape.lastrow; ++y) {
        int begx = 0;
        int lastx = 0;
        if (!shape.Span(y, begx, lastx)) continue;
        TRowSlots& row = rowslots[y - ylo];
        int k = row.n++;
        for (; k > 0 && row.begx[k - 1] > begx; --k) {
            row.begx[k] = row.begx[k - 1];
            row.lastx[k] = row.lastx[k - 1];
        }
        row.begx[k] = begx;
        row.lastx[k] = lastx;
    }
}

// Every span of one shape into a mask of its row (rowmasks[0] is row ylo), bit i
// standing for column base + i. False when a span reaches outside base..base + 63
// (the masks are then incomplete).
template <class Shape>
bool MaskSpans(const Shape& shape, int ylo, int base, std::uint64_t* rowmasks) {
    if (!shape.rows) return true;
    bool inside = true;
    for (int y = shape.firstrow; y <= shape.lastrow; ++y) {
        int begx = 0;
        int lastx = 0;
        if (!shape.Span(y, begx, lastx)) continue;
        const unsigned first = static_cast<unsigned>(begx - base);
        const unsigned last = static_cast<unsigned>(lastx - base);
        // begx <= lastx, so both lie in 0..63 when last does and first is no larger.
        inside &= last < 64u && first <= last;
        const std::uint64_t span = (~0ull >> (63u - (last & 63u))) & (~0ull << (first & 63u));
        rowmasks[y - ylo] |= span;
    }
    return inside;
}

// MaskSpans four rows at a time in AVX2 lanes: the same spans (IntSpan of bounds within a
// billion, in doubles: every value is an integer there) and the same bits. False when a
// bound lies beyond a billion: the caller then masks the shape the plain way (the bits
// already set are set again, which changes nothing). rowmasks has room for three rows
// past the last.
[[gnu::target("avx2")]] inline void MaskLanes(__m256d a, __m256d b, bool strictlyabove, __m256d valid, int y, int ylo,
                                              int base, std::uint64_t* rowmasks, __m256d& inrange, __m256i& outside) {
    const __m256d lim = _mm256_set1_pd(1e9);
    const __m256d nlim = _mm256_set1_pd(-1e9);
    inrange = _mm256_and_pd(_mm256_and_pd(_mm256_cmp_pd(a, nlim, _CMP_GT_OQ), _mm256_cmp_pd(a, lim, _CMP_LT_OQ)),
                            _mm256_and_pd(_mm256_cmp_pd(b, nlim, _CMP_GT_OQ), _mm256_cmp_pd(b, lim, _CMP_LT_OQ)));
    __m256d ia = strictlyabove ? _mm256_add_pd(_mm256_floor_pd(a), _mm256_set1_pd(1.0)) : _mm256_ceil_pd(a);
    __m256d ib = _mm256_floor_pd(b);
    __m256d ok = _mm256_and_pd(valid, _mm256_cmp_pd(ia, ib, _CMP_LE_OQ));
    ia = _mm256_max_pd(ia, _mm256_set1_pd(Scenebegx));
    ib = _mm256_min_pd(ib, _mm256_set1_pd(Scenelastx));
    ok = _mm256_and_pd(_mm256_and_pd(ok, inrange), _mm256_cmp_pd(ia, ib, _CMP_LE_OQ));
    const __m256d zero = _mm256_setzero_pd();
    const __m256d basev = _mm256_set1_pd(base);
    // Columns from base, as 64-bit integers (lanes without a span: 0).
    const __m256i first = _mm256_cvtepi32_epi64(_mm256_cvttpd_epi32(_mm256_blendv_pd(zero, _mm256_sub_pd(ia, basev), ok)));
    const __m256i last = _mm256_cvtepi32_epi64(_mm256_cvttpd_epi32(_mm256_blendv_pd(zero, _mm256_sub_pd(ib, basev), ok)));
    // A span outside base..base + 63.
    const __m256i sixtythree = _mm256_set1_epi64x(63);
    const __m256i beyond = _mm256_or_si256(_mm256_cmpgt_epi64(last, sixtythree),
                                           _mm256_cmpgt_epi64(_mm256_setzero_si256(), first));
    outside = _mm256_or_si256(outside, _mm256_and_si256(beyond, _mm256_castpd_si256(ok)));
    const __m256i ones = _mm256_set1_epi64x(-1);
    const __m256i span = _mm256_and_si256(
        _mm256_srlv_epi64(ones, _mm256_sub_epi64(sixtythree, _mm256_and_si256(last, sixtythree))),
        _mm256_sllv_epi64(ones, _mm256_and_si256(first, sixtythree)));
    auto* row = reinterpret_cast<__m256i*>(rowmasks + (y - ylo));
    _mm256_storeu_si256(row, _mm256_or_si256(_mm256_loadu_si256(row), _mm256_and_si256(span, _mm256_castpd_si256(ok))));
}

// The bounds of four rows of an ellipse (TEllipseRows::Span) and of a triangle part
// (TTrianglePart::Span), before IntSpan.
[[gnu::target("avx2")]] inline void RowBounds4(const TEllipseRows& e, __m256d yv, __m256d& a, __m256d& b) {
    const __m256d d = _mm256_sub_pd(yv, _mm256_set1_pd(e.y));
    const __m256d centre = _mm256_add_pd(_mm256_set1_pd(e.x), _mm256_mul_pd(d, _mm256_set1_pd(e.kcentre)));
    const __m256d q = _mm256_sub_pd(_mm256_set1_pd(e.a), _mm256_mul_pd(d, d));
    const __m256d half = _mm256_blendv_pd(_mm256_setzero_pd(), _mm256_mul_pd(_mm256_set1_pd(e.khalf), _mm256_sqrt_pd(q)),
                                          _mm256_cmp_pd(q, _mm256_setzero_pd(), _CMP_GT_OQ));
    a = _mm256_sub_pd(centre, half);
    b = _mm256_add_pd(centre, half);
}

[[gnu::target("avx2")]] inline void RowBounds4(const TTrianglePart& t, __m256d yv, __m256d& a, __m256d& b) {
    const __m256d dy = _mm256_sub_pd(yv, _mm256_set1_pd(t.ya));
    const __m256d xa = _mm256_add_pd(_mm256_set1_pd(t.xa0), _mm256_mul_pd(dy, _mm256_set1_pd(t.ka)));
    const __m256d xb = _mm256_add_pd(_mm256_set1_pd(t.xb0), _mm256_mul_pd(dy, _mm256_set1_pd(t.kb)));
    a = _mm256_min_pd(xa, xb);
    b = _mm256_max_pd(xa, xb);
}

// An ellipse's spans lie strictly above their left bound, a triangle's from it on.
constexpr bool StrictlyAbove(const TEllipseRows*) { return true; }
constexpr bool StrictlyAbove(const TTrianglePart*) { return false; }

template <class Shape>
[[gnu::target("avx2")]] bool MaskSpansInLanes(const Shape& shape, int ylo, int base, std::uint64_t* rowmasks,
                                              bool& inside) {
    if (!shape.rows) return true;
    const __m256d last = _mm256_set1_pd(shape.lastrow);
    __m256i outside = _mm256_setzero_si256();
    for (int y = shape.firstrow; y <= shape.lastrow; y += 4) {
        const __m256d yv = _mm256_add_pd(_mm256_set1_pd(y), _mm256_setr_pd(0.0, 1.0, 2.0, 3.0));
        const __m256d valid = _mm256_cmp_pd(yv, last, _CMP_LE_OQ);
        __m256d a, b, rowsin;
        RowBounds4(shape, yv, a, b);
        MaskLanes(a, b, StrictlyAbove(&shape), valid, y, ylo, base, rowmasks, rowsin, outside);
        if (_mm256_movemask_pd(_mm256_andnot_pd(rowsin, valid)) != 0) return false;
    }
    inside &= _mm256_testz_si256(outside, outside) != 0;
    return true;
}

// MaskSpans in lanes where the processor has them.
template <class Shape>
bool MaskShape(const Shape& shape, int ylo, int base, std::uint64_t* rowmasks) {
    if (raster::Avx2Enabled()) {
        bool inside = true;
        if (MaskSpansInLanes(shape, ylo, base, rowmasks, inside)) return inside;
    }
    return MaskSpans(shape, ylo, base, rowmasks);
}

// Every row of one shape, upwards, to the sink.
template <class Shape, class Sink>
void ShapeSpans(const Shape& shape, const Sink& sink) {
    if (!shape.rows) return;
    for (int y = shape.firstrow; y <= shape.lastrow; ++y) {
        int begx = 0;
        int lastx = 0;
        if (shape.Span(y, begx, lastx)) sink(y, begx, lastx);
    }
}

template <class Sink>
void TriangleSpans(double x1, double y1, double x2, double y2, double x3, double y3, const Sink& sink) {
    const TTriangleRows triangle(x1, y1, x2, y2, x3, y3, CurrentBandRows());
    ShapeSpans(triangle.parts[0], sink);
    ShapeSpans(triangle.parts[1], sink);
}

template <class Sink>
void EllipseSpans(double x, double y, double rx, double ry, double s, double c, const Sink& sink) {
    ShapeSpans(TEllipseRows(x, y, rx, ry, s, c, CurrentBandRows()), sink);
}

}  // namespace

namespace {

// Widens curborder of one sector; indices outside the sectors are ignored.
inline void WidenSector(int sectx, int secty, int begx, int lastx, int begy, int lasty) {
    if (secty < 0 || secty >= static_cast<int>(sectors.size())) return;
    auto& row = sectors[static_cast<std::size_t>(secty)];
    if (sectx < 0 || sectx >= static_cast<int>(row.size())) return;
    TRect& r = row[static_cast<std::size_t>(sectx)].curborder;
    r.Left = std::min(r.Left, begx);
    r.Right = std::max(r.Right, lastx);
    r.Bottom = std::min(r.Bottom, begy);
    r.Top = std::max(r.Top, lasty);
}

}  // namespace

// ---------------------------------------------------------------------------------
// Spans

TSpanRecorder::TSpanRecorder(std::uint16_t id)
    : id_(id),
      ident_(IDBuffering && id != 0),
      remember_(RememberDrawing),
      depth_(zBuffering && rememberzlines && depthbuffersize != 0),
      sectors_(usingsectors),
      ylo_(std::max(BandRowLo(), Rows.BegY())),
      yhi_(Rows.Width() > 0 ? std::min(BandRowHi(), Rows.LastY()) : ylo_ - 1),
      xlo_(Rows.BegX()),
      xhi_(Rows.LastX()),
      dylo_(Depth.BegY()),
      dyhi_(Depth.LastY()),
      dxlo_(Depth.BegX()),
      dxhi_(Depth.LastX()),
      rows_(Rows.View()),
      depths_(Depth.View()),
      drawn_(&drawnhorlines),
      drawncount_(&numberofdrawnhorlines),
      zlines_(&drawnzlines),
      zlinescount_(&drawnzlinescount),
      sectorlist_(&sectors),
      band_(CurBand),
      bandrecords_(nullptr) {
    if (band_ != nullptr) {
        TBandRecords& r = band_->replay ? band_->late : band_->records;
        bandrecords_ = &r;
        drawn_ = &r.drawn;
        drawncount_ = &r.drawncount;
        zlines_ = &r.zlines;
        zlinescount_ = &r.zlinescount;
        sectorlist_ = &r.sectors;
    }
}

void TSpanRecorder::GrowDrawn() {
    drawn_->resize(static_cast<std::size_t>(*drawncount_) + kDrawnStep);
}

void TSpanRecorder::GrowZ() { zlines_->resize(static_cast<std::size_t>(*zlinescount_) + ZLinesGrowStep); }

void TSpanRecorder::AddIdent(int y, int begx, int lastx) {
    if (band_ == nullptr) {
        AddIdLine(id_, begx, lastx, y);
        return;
    }
    TBandRecords& r = *bandrecords_;
    if (!band_->identseq) {
        AddIdLineTo(id_, begx, lastx, y, r.idlines, r.idlinescount);
        return;
    }
    // The identity goes with the drawing position of its figure; a late record (see
    // framebands.h) takes only the pixels of figures drawn before it.
    if (IdBufferSize == 0 || y < idbegy || y > idlasty) return;
    const int b = std::max(begx, idbegx);
    const int l = std::min(lastx, idlastx);
    if (l < b) return;
    const std::uint32_t seq = band_->seqbase + static_cast<std::uint32_t>(band_->figure);
    IdentInfo* ids = IdBuffer.Ptr(b, y);
    std::uint32_t* seqs = IdSeq.Ptr(b, y);
    const int n = l - b + 1;
    if (band_->replay) {
        for (int i = 0; i < n; ++i)
            if (seqs[i] < seq) {
                ids[i].id = id_;
                seqs[i] = seq;
            }
    } else {
        std::fill(ids, ids + n, IdentInfo{id_});
        std::fill(seqs, seqs + n, seq);
    }
    if (rememberidlines) RecordIdLine(ids, ids + (n - 1), r.idlines, r.idlinescount);
}

namespace {

// A sector's border widened to take in the span begx..lastx of row y.
inline void WidenBorder(TRect& r, int y, int begx, int lastx) {
    r.Left = std::min(r.Left, begx);
    r.Right = std::max(r.Right, lastx);
    r.Bottom = std::min(r.Bottom, y);
    r.Top = std::max(r.Top, y);
}

}  // namespace

void TSpanRecorder::WidenSectors(int y, int begx, int lastx) {
    const int secty = y / SectorSize;
    if (secty != secty_) {
        secty_ = secty;
        auto& list = *sectorlist_;
        const bool inside = secty >= 0 && secty < static_cast<int>(list.size());
        sectrow_ = inside ? list[static_cast<std::size_t>(secty)].data() : nullptr;
        sectcount_ = inside ? static_cast<int>(list[static_cast<std::size_t>(secty)].size()) : 0;
    }
    if (sectrow_ == nullptr) return;
    // Within one sector of the row: that sector is remembered for the next spans.
    const int sectx = begx / SectorSize;
    if (sectx == lastx / SectorSize) {
        if (sectx >= 0 && sectx < sectcount_) {
            TRect& r = sectrow_[sectx].curborder;
            WidenBorder(r, y, begx, lastx);
            if (secty >= 0) {
                lastsector_ = &r;
                lsxlo_ = sectx * SectorSize;
                lsxhi_ = lsxlo_ + SectorSize - 1;
                lsylo_ = secty * SectorSize;
                lsyhi_ = lsylo_ + SectorSize - 1;
            }
        }
        return;
    }
    // The span cut at multiples of 80 in x; each piece widens its own sector.
    int x = begx;
    while (x <= lastx) {
        const int sectx = x / SectorSize;
        const int pieceend = std::min(sectx * SectorSize + SectorSize - 1, lastx);
        if (sectx >= 0 && sectx < sectcount_) {
            WidenBorder(sectrow_[sectx].curborder, y, x, pieceend);
        }
        x = pieceend + 1;
    }
}

void HorLineDrawn(int y, int begx, int lastx, std::uint16_t id) { TSpanRecorder(id).Add(y, begx, lastx); }

void RectDrawn(int begx, int begy, int lastx, int lasty, std::uint16_t id) {
    begx = std::max(begx, Scenebegx);
    lastx = std::min(lastx, Scenelastx);
    begy = std::max(begy, BandRowLo());
    lasty = std::min(lasty, BandRowHi());
    if (lastx < begx) return;
    for (int y = begy; y <= lasty; ++y) HorLineDrawn(y, begx, lastx, id);
}

void TriangleDrawn(double x1, double y1, double x2, double y2, double x3, double y3,
                   std::uint16_t id) {
    TriangleSpans(x1, y1, x2, y2, x3, y3, TRecordSink{id});
}

void EllipseDrawn(double x, double y, double rx, double ry, double s, double c, std::uint16_t id) {
    EllipseSpans(x, y, rx, ry, s, c, TRecordSink{id});
}

void CylinderDrawn(double x1, double y1, double x2, double y2, double r1, double r2, double kparr,
                   bool makebigger, std::uint16_t id) {
    const double length = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    if (!(length >= 1e-10) || !std::isfinite(length)) return;
    const double dx = (x2 - x1) / length;
    const double dy = (y2 - y1) / length;
    if (makebigger) {
        x1 -= dx;
        y1 -= dy;
        x2 += dx;
        y2 += dy;
        const double rdl = (r2 - r1) / length;
        r1 = r1 - rdl + 1.0;
        r2 = r2 + rdl + 1.0;
    }
    // The four shapes overlap on most rows. Their spans are united per row first, so
    // that each pixel is recorded (and later erased) once rather than up to four times;
    // all carry the same identity, so the recorded pixels are the same either way.
    // End ellipses: semi-axis r x kparr along the axis (c, -s) = (dx, dy), r across it.
    const TBandRows band = CurrentBandRows();
    const TEllipseRows end1(x1, y1, r1 * kparr, r1, -dy, dx, band);
    const TEllipseRows end2(x2, y2, r2 * kparr, r2, -dy, dx, band);
    const double px = -dy;
    const double py = dx;
    const TTriangleRows side1(x1 + r1 * px, y1 + r1 * py, x1 - r1 * px, y1 - r1 * py, x2 - r2 * px, y2 - r2 * py,
                              band);
    const TTriangleRows side2(x1 + r1 * px, y1 + r1 * py, x2 + r2 * px, y2 + r2 * py, x2 - r2 * px, y2 - r2 * py,
                              band);
    const TEllipseRows* ellipses[] = {&end1, &end2};
    const TTrianglePart* parts[] = {&side1.parts[0], &side1.parts[1], &side2.parts[0], &side2.parts[1]};
    int ylo = INT_MAX;
    int yhi = INT_MIN;
    const auto widen = [&](const auto& shape) {
        if (!shape.rows) return;
        ylo = std::min(ylo, shape.firstrow);
        yhi = std::max(yhi, shape.lastrow);
    };
    for (const TEllipseRows* e : ellipses) widen(*e);
    for (const TTrianglePart* t : parts) widen(*t);

    if (ylo > yhi) return;

    const auto rows = static_cast<std::size_t>(static_cast<std::int64_t>(yhi) - ylo + 1);

    // Most outlines are less than 64 pixels wide: the spans of a row are then united as
    // bits of one word, each run of set bits a span. The left end is the leftmost point
    // of the shapes, less a margin for the rounding of the spans (a span found outside
    // the word's 64 columns sends the outline the general way below).
    {
        // An end ellipse reaches sqrt((c rx)^2 + (s ry)^2) to either side of its centre.
        const auto reach = [&](double r) { return std::sqrt((dx * r * kparr) * (dx * r * kparr) + (dy * r) * (dy * r)); };
        const double xmin = std::min({x1 + r1 * px, x1 - r1 * px, x2 + r2 * px, x2 - r2 * px, x1 - reach(r1),
                                      x2 - reach(r2)});
        static thread_local std::vector<std::uint64_t> rowmasks;
        if (xmin > -1e9 && xmin < 1e9 && rows <= 4096) {
            const int base = std::max(static_cast<int>(std::floor(xmin)) - 2, Scenebegx);
            if (rowmasks.size() < rows + 3) rowmasks.resize(rows + 3);
            std::fill(rowmasks.begin(), rowmasks.begin() + static_cast<std::ptrdiff_t>(rows), 0);
            bool inside = true;
            for (const TEllipseRows* e : ellipses) inside &= MaskShape(*e, ylo, base, rowmasks.data());
            for (const TTrianglePart* t : parts) inside &= MaskShape(*t, ylo, base, rowmasks.data());
            if (inside) {
                TSpanRecorder recorder(id);
                for (std::size_t i = 0; i < rows; ++i) {
                    std::uint64_t m = rowmasks[i];
                    const int y = ylo + static_cast<int>(i);
                    while (m != 0) {
                        const int first = std::countr_zero(m);
                        const std::uint64_t rest = ~(m >> first);  // zero while the run goes on
                        const int len = rest == 0 ? 64 - first : std::countr_zero(rest);
                        recorder.Add(y, base + first, base + first + len - 1);
                        const int end = first + len;
                        m = end >= 64 ? 0 : (m >> end) << end;
                    }
                }
                return;
            }
        }
    }

    // The spans of each shape go into per-row slots (at most six a row), kept sorted by
    // their first pixel; shape by shape, so that each shape's loop keeps its few values
    // in registers. The slots are kept between calls: nothing is allocated once they
    // have grown to the tallest cylinder.
    static thread_local std::vector<TRowSlots> rowslots;
    if (rowslots.size() < rows) rowslots.resize(rows);
    for (std::size_t i = 0; i < rows; ++i) rowslots[i].n = 0;
    for (const TEllipseRows* e : ellipses) SlotSpans(*e, ylo, rowslots.data());
    for (const TTrianglePart* t : parts) SlotSpans(*t, ylo, rowslots.data());

    // Row by row upwards: touching or overlapping spans joined, recorded in that order.
    TSpanRecorder recorder(id);
    for (std::size_t i = 0; i < rows; ++i) {
        const TRowSlots& row = rowslots[i];
        if (row.n == 0) continue;
        const int y = ylo + static_cast<int>(i);
        int begx = row.begx[0];
        int lastx = row.lastx[0];
        for (int k = 1; k < row.n; ++k) {
            if (row.begx[k] <= lastx + 1) {
                lastx = std::max(lastx, row.lastx[k]);
            } else {
                recorder.Add(y, begx, lastx);
                begx = row.begx[k];
                lastx = row.lastx[k];
            }
        }
        recorder.Add(y, begx, lastx);
    }
}

void EraseDrawn() {
    // Spans recorded in storage that has gone since are void.
    if (SceneBitmap.Generation() == detail::drawnspansgeneration) {
        const IntColor col = SceneIsMonochrome ? SetIntColorGray(SceneBackCol) : SceneBackCol;
        // Pieces of the record on the worker threads (all spans take the same colour).
        ParallelPieces(numberofdrawnhorlines, EraseSpansPerPiece, [col](int first, int last) {
            for (int i = first; i <= last; ++i) {
                // The spans lie rows apart; ask for a later one while filling this one.
                if (i + kEraseAhead <= last)
                    raster::PrefetchForWrite(drawnhorlines[static_cast<std::size_t>(i + kEraseAhead)].first);
                const TDrawnHorLine& span = drawnhorlines[static_cast<std::size_t>(i)];
                raster::FillSpan(span.first, span.last, col);
            }
        });
    }
    numberofdrawnhorlines = 0;
}

void PrepareDrawnData() {
    if (drawnhorlines.size() < kDrawnInitial) drawnhorlines.resize(kDrawnInitial);
    numberofdrawnhorlines = 0;
}

void FreeDrawnData() {
    drawnhorlines.clear();
    drawnhorlines.shrink_to_fit();
    numberofdrawnhorlines = 0;
}

// ---------------------------------------------------------------------------------
// Sectors

void PrepareSectors(int newwidth, int newheight) {
    const int byx = std::max(newwidth - 1, 0) / SectorSize + 1;
    const int byy = std::max(newheight - 1, 0) / SectorSize + 1;
    if (byx == sectorsbyx && byy == sectorsbyy && static_cast<int>(sectors.size()) == byy) return;
    FreeSectors();
    sectors.assign(static_cast<std::size_t>(byy),
                   std::vector<TSceneSector>(static_cast<std::size_t>(byx), {FirstRect(), FirstRect()}));
    sectorsbyx = byx;
    sectorsbyy = byy;
}

void ClearSectors() {
    for (auto& row : sectors) {
        for (auto& sector : row) {
            sector.oldborder = sector.curborder;
            sector.curborder = FirstRect();
        }
    }
}

void FreeSectors() {
    sectors.clear();
    sectors.shrink_to_fit();
    sectorsbyx = 0;
    sectorsbyy = 0;
}

void UpdateSectorWithLine(int sectx, int secty, int y, int begx, int lastx) {
    WidenSector(sectx, secty, begx, lastx, y, y);
}

void UpdateSectorWithRect(int sectx, int secty, int begx, int lastx, int begy, int lasty) {
    WidenSector(sectx, secty, begx, lastx, begy, lasty);
}

}  // namespace qm
