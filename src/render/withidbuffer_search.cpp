// Searches in the identity buffer: a free place for a label, the outline of a figure
// and a large square inside a figure.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "render/withidbuffer.h"

namespace qm {

namespace {

// Scratch columns of the searches; they grow with the window and are kept.
std::vector<int> columnscratch;
std::vector<std::uint8_t> flagscratch;

int* Columns(std::size_t count) {
    if (columnscratch.size() < count) columnscratch.resize(count);
    return columnscratch.data();
}

std::uint8_t* Flags(std::size_t count) {
    if (flagscratch.size() < count) flagscratch.resize(count);
    return flagscratch.data();
}

// A 64-bit range limited to the identity window; false when empty.
bool ClipToIdWindow(std::int64_t begx, std::int64_t lastx, std::int64_t begy, std::int64_t lasty,
                    int& cbegx, int& clastx, int& cbegy, int& clasty) {
    if (IdBufferSize == 0) return false;
    begx = std::max<std::int64_t>(begx, idbegx);
    lastx = std::min<std::int64_t>(lastx, idlastx);
    begy = std::max<std::int64_t>(begy, idbegy);
    lasty = std::min<std::int64_t>(lasty, idlasty);
    if (lastx < begx || lasty < begy) return false;
    cbegx = static_cast<int>(begx);
    clastx = static_cast<int>(lastx);
    cbegy = static_cast<int>(begy);
    clasty = static_cast<int>(lasty);
    return true;
}

// Bit masks of the columns of a region, one bit per column (bit i of word i / 64 is the
// region's column i), one row after another.
std::vector<std::uint64_t> maskscratch;

// dst := src with every bit moved k columns to the right (to higher column numbers),
// zeros coming in; words words.
void ShiftUp(const std::uint64_t* src, std::uint64_t* dst, std::size_t words, std::size_t k) {
    const std::size_t wshift = k / 64;
    const unsigned bshift = static_cast<unsigned>(k % 64);
    for (std::size_t i = words; i-- > 0;) {
        std::uint64_t v = 0;
        if (i >= wshift) {
            v = src[i - wshift] << bshift;
            if (bshift != 0 && i >= wshift + 1) v |= src[i - wshift - 1] >> (64 - bshift);
        }
        dst[i] = v;
    }
}

// The free-pixel mask of count identities: bit i set when ids[i] is 0.
void FreeMask(const IdentInfo* ids, std::size_t count, std::uint64_t* mask) {
    static_assert(sizeof(IdentInfo) == 2);
    const auto* raw = reinterpret_cast<const std::uint16_t*>(ids);
    const std::size_t words = (count + 63) / 64;
    for (std::size_t w = 0; w < words; ++w) {
        const std::size_t first = w * 64;
        const std::size_t n = std::min<std::size_t>(64, count - first);
        std::uint64_t v = 0;
        std::size_t b = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        for (; b + 16 <= n; b += 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(raw + first + b));
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(raw + first + b + 8));
            const __m128i packed = _mm_packs_epi16(_mm_cmpeq_epi16(a, zero), _mm_cmpeq_epi16(c, zero));
            v |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(packed))) << b;
        }
#endif
        for (; b < n; ++b) v |= static_cast<std::uint64_t>(raw[first + b] == 0) << b;
        mask[w] = v;
    }
}

// Clears bits lo .. hi (lo <= hi) of a mask.
void ClearBits(std::uint64_t* mask, std::size_t lo, std::size_t hi) {
    for (std::size_t w = lo / 64; w <= hi / 64; ++w) {
        const std::size_t from = w == lo / 64 ? lo % 64 : 0;
        const std::size_t to = w == hi / 64 ? hi % 64 : 63;
        const std::uint64_t bits = (to == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (to + 1)) - 1) &
                                   (~std::uint64_t{0} << from);
        mask[w] &= ~bits;
    }
}

struct TBestRectSearch {
    int rectwidth;
    int rectheight;
    TPoint lineto;
    TPoint lastmid;
    bool watchangle;
    int midliney;
    int midlinewidth;
    int widthhalf;
    int heighthalf;
    TPoint bestrect{-1, -1};
    std::int64_t bestkrit = std::numeric_limits<std::int32_t>::max();

    // The criterion of the box ending at (x, q): the squared distances of its centre to
    // lineto and to lastmid.
    std::int64_t Krit(std::int64_t x, std::int64_t q) const {
        const std::int64_t cx = x - widthhalf;
        const std::int64_t cy = q - heighthalf;
        const std::int64_t ax = cx - lineto.x, ay = cy - lineto.y, bx = cx - lastmid.x, by = cy - lastmid.y;
        return ax * ax + ay * ay + bx * bx + by * by;
    }

    // Scans one region for the box (ending at its largest corner) with the smallest
    // criterion; among equal criteria the first in row order (lowest row, then lowest
    // x) wins. A box counts when it lies inside the region and every pixel of it is
    // free; the free boxes are found with column bit masks: the AND of each row's free
    // mask over the box's width, then over its height.
    void ScanRegion(std::int64_t rbegx, std::int64_t rlastx, std::int64_t rbegy, std::int64_t rlasty) {
        int begx = 0;
        int lastx = 0;
        int begy = 0;
        int lasty = 0;
        if (!ClipToIdWindow(rbegx, rlastx, rbegy, rlasty, begx, lastx, begy, lasty)) return;
        const auto width = static_cast<std::size_t>(lastx - begx + 1);
        const auto rows = static_cast<std::size_t>(lasty - begy + 1);
        const std::size_t words = (width + 63) / 64;
        const std::uint64_t lastword = width % 64 == 0 ? ~std::uint64_t{0} : (std::uint64_t{1} << (width % 64)) - 1;
        if (maskscratch.size() < (rows + 1) * words) maskscratch.resize((rows + 1) * words);
        std::uint64_t* masks = maskscratch.data();
        std::uint64_t* tmp = masks + rows * words;
        const auto row = [&](std::size_t r) { return masks + r * words; };

        // Columns where the box's width ends on free pixels only.
        for (std::size_t r = 0; r < rows; ++r) {
            std::uint64_t* m = row(r);
            if (rectwidth <= 0) {
                std::fill(m, m + words, ~std::uint64_t{0});
            } else {
                FreeMask(IdBuffer[begy + static_cast<int>(r)].Ptr(begx), width, m);
                // AND over rectwidth columns ending at each column (idempotent: two
                // overlapping windows of the largest power of two cover it).
                std::size_t span = 1;
                while (2 * span <= static_cast<std::size_t>(rectwidth)) {
                    ShiftUp(m, tmp, words, span);
                    for (std::size_t w = 0; w < words; ++w) m[w] &= tmp[w];
                    span *= 2;
                }
                if (span < static_cast<std::size_t>(rectwidth)) {
                    ShiftUp(m, tmp, words, static_cast<std::size_t>(rectwidth) - span);
                    for (std::size_t w = 0; w < words; ++w) m[w] &= tmp[w];
                }
            }
            m[words - 1] &= lastword;
        }
        // AND over rectheight rows ending at each row (rows below the region: none).
        if (rectheight <= 0) {
            for (std::size_t r = 0; r < rows; ++r) {
                std::fill(row(r), row(r) + words, ~std::uint64_t{0});
                row(r)[words - 1] &= lastword;
            }
        } else {
            const auto andbelow = [&](std::size_t k) {
                for (std::size_t r = rows; r-- > 0;) {
                    std::uint64_t* m = row(r);
                    if (r < k) {
                        std::fill(m, m + words, std::uint64_t{0});
                    } else {
                        const std::uint64_t* below = row(r - k);
                        for (std::size_t w = 0; w < words; ++w) m[w] &= below[w];
                    }
                }
            };
            std::size_t span = 1;
            while (2 * span <= static_cast<std::size_t>(rectheight)) {
                andbelow(span);
                span *= 2;
            }
            // The last window must still reach span rows below: a box higher than the
            // region cannot be in it.
            if (span < static_cast<std::size_t>(rectheight)) andbelow(static_cast<std::size_t>(rectheight) - span);
        }

        for (std::size_t r = 0; r < rows; ++r) {
            const int q = begy + static_cast<int>(r);
            std::uint64_t* m = row(r);
            if (watchangle) {
                const std::int64_t d = std::llabs(static_cast<std::int64_t>(q) + midliney - lineto.y - rectheight);
                const std::int64_t wmidbeg = widthhalf + static_cast<std::int64_t>(lineto.x) - d - midlinewidth / 2 + 1;
                const std::int64_t wmidlast = widthhalf + static_cast<std::int64_t>(lineto.x) + d + midlinewidth / 2 - 1;
                const std::int64_t lo = std::max<std::int64_t>(wmidbeg, begx);
                const std::int64_t hi = std::min<std::int64_t>(wmidlast, lastx);
                if (lo <= hi) ClearBits(m, static_cast<std::size_t>(lo - begx), static_cast<std::size_t>(hi - begx));
            }
            bool any = false;
            for (std::size_t w = 0; w < words && !any; ++w) any = m[w] != 0;
            if (!any) continue;
            // The criterion is a parabola in x: the best free box of the row is the one
            // nearest its lowest point on either side.
            const double best2 = 2.0 * widthhalf + static_cast<double>(lineto.x) + lastmid.x;  // twice the lowest x
            const double t = best2 / 2.0 - begx;
            const std::int64_t below = LastSetAtOrBelow(m, words, t);
            const std::int64_t above = FirstSetAtOrAbove(m, words, width, t);
            bool found = false;
            std::int64_t x = 0;
            std::int64_t krit = 0;
            for (const std::int64_t i : {below, above}) {
                if (i < 0) continue;
                const std::int64_t k = Krit(begx + i, q);
                if (!found || k < krit) {
                    found = true;
                    x = begx + i;
                    krit = k;
                }
            }
            if (found && krit < bestkrit) {
                bestkrit = krit;
                bestrect = {static_cast<int>(x), q};
            }
        }
    }

    // The largest set bit index not above t (t may lie outside 0 .. width - 1); -1 none.
    static std::int64_t LastSetAtOrBelow(const std::uint64_t* m, std::size_t words, double t) {
        if (!(t >= 0.0)) return -1;
        const std::int64_t start = std::min<std::int64_t>(static_cast<std::int64_t>(std::floor(t)),
                                                          static_cast<std::int64_t>(words * 64) - 1);
        for (std::int64_t w = start / 64; w >= 0; --w) {
            std::uint64_t v = m[w];
            if (w == start / 64) {
                const unsigned b = static_cast<unsigned>(start % 64);
                v &= b == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (b + 1)) - 1;
            }
            if (v != 0) return w * 64 + 63 - std::countl_zero(v);
        }
        return -1;
    }
    // The smallest set bit index not below t; -1 none.
    static std::int64_t FirstSetAtOrAbove(const std::uint64_t* m, std::size_t words, std::size_t width, double t) {
        const double c = std::ceil(t);
        if (c >= static_cast<double>(width)) return -1;
        const std::int64_t start = c < 0.0 ? 0 : static_cast<std::int64_t>(c);
        for (std::int64_t w = start / 64; w < static_cast<std::int64_t>(words); ++w) {
            std::uint64_t v = m[w];
            if (w == start / 64) v &= ~std::uint64_t{0} << (start % 64);
            if (v != 0) return w * 64 + std::countr_zero(v);
        }
        return -1;
    }
};

}  // namespace

TPoint FindBestRect(int rectwidth, int rectheight, TPoint lineto, TPoint lastmid, bool watchangle,
                    int midliney, int midlinewidth) {
    TBestRectSearch s{rectwidth, rectheight, lineto, lastmid, watchangle, midliney, midlinewidth,
                      rectwidth / 2, rectheight / 2};
    const std::int64_t optx = (static_cast<std::int64_t>(lineto.x) + lastmid.x) / 2;
    const std::int64_t opty = (static_cast<std::int64_t>(lineto.y) + lastmid.y) / 2;
    std::int64_t scanwidth = std::llabs(static_cast<std::int64_t>(lineto.x) - lastmid.x) + rectwidth;
    std::int64_t scanheight = std::llabs(static_cast<std::int64_t>(lineto.y) - lastmid.y) + rectheight;
    // A region of no extent would never grow.
    scanwidth = std::max<std::int64_t>(scanwidth, 1);
    scanheight = std::max<std::int64_t>(scanheight, 1);
    const std::int64_t idwidth = static_cast<std::int64_t>(idlastx) - idbegx + 1;
    const std::int64_t idheight = static_cast<std::int64_t>(idlasty) - idbegy + 1;
    do {
        scanwidth = static_cast<std::int64_t>(std::nearbyint(static_cast<double>(scanwidth) * 1.5));
        scanheight = static_cast<std::int64_t>(std::nearbyint(static_cast<double>(scanheight) * 1.5));
        s.ScanRegion(optx + scanwidth / 2 - scanwidth + 1, optx + scanwidth / 2,
                     opty + scanheight / 2 - scanheight + 1, opty + scanheight / 2);
    } while (s.bestrect.x == -1 && scanwidth <= idwidth && scanheight <= idheight);
    if (s.bestrect.x == -1) s.bestrect = {lastmid.x + s.widthhalf, lastmid.y + s.heighthalf};
    return {s.bestrect.x - rectwidth + 1, s.bestrect.y - rectheight + 1};
}

void SetFigureEdges(Ident id, int width, const TRect& border) {
    if (width <= 0) return;
    int begx = 0;
    int lastx = 0;
    int begy = 0;
    int lasty = 0;
    if (!ClipToIdWindow(static_cast<std::int64_t>(border.Left) - 2, static_cast<std::int64_t>(border.Right) + 2,
                        static_cast<std::int64_t>(border.Bottom) - 2, static_cast<std::int64_t>(border.Top) + 2,
                        begx, lastx, begy, lasty)) {
        return;
    }
    // Passes beyond the region's extent find nothing more to outline.
    const int passes = static_cast<int>(
        std::min<std::int64_t>(width, static_cast<std::int64_t>(lastx - begx + 1) + (lasty - begy + 1)));
    const auto columns = static_cast<std::size_t>(lastx - begx + 1);
    std::uint8_t* downis = Flags(columns);
    auto blacken = [](int x, int y) {
        IdBuffer[y][x].id = 0;
        if (Rows.Contains(x, y)) Rows[y][x] = 0;
    };
    for (int pass = 0; pass < passes; ++pass) {
        const TRowRef<IdentInfo> firstrow = IdBuffer[begy];
        for (int x = begx; x <= lastx; ++x) downis[x - begx] = firstrow[x].id == id ? 1 : 0;
        for (int q = begy; q <= lasty; ++q) {
            const TRowRef<IdentInfo> row = IdBuffer[q];
            bool leftis = row[begx].id == id;
            for (int x = begx + 1; x <= lastx; ++x) {
                const bool curis = row[x].id == id;
                if (curis != leftis) {
                    if (curis) {
                        blacken(x, q);
                    } else {
                        blacken(x - 1, q);
                    }
                }
                const bool downwas = downis[x - begx] != 0;
                if (curis != downwas) {
                    if (curis) {
                        blacken(x, q);
                    } else {
                        blacken(x, q - 1);
                    }
                }
                leftis = curis;
                downis[x - begx] = curis ? 1 : 0;
            }
        }
    }
}

TSquare SquareInFigure(int id, const TRect& zone) {
    int left = 0;
    int right = 0;
    int bottom = 0;
    int top = 0;
    int biggestsize = 0;
    int biggestx = 0;
    int biggesty = 0;
    if (ClipToIdWindow(zone.Left, zone.Right, zone.Bottom, zone.Top, left, right, bottom, top)) {
        const auto columns = static_cast<std::size_t>(right - left + 1);
        int* downfilled = Columns(columns);
        std::fill(downfilled, downfilled + columns, 0);
        for (int y = bottom; y <= top; ++y) {
            const TRowRef<IdentInfo> row = IdBuffer[y];
            int curbiggesth = 0;
            int curbiggestbeg = 0;
            for (int x = left; x <= right; ++x) {
                int& filled = downfilled[x - left];
                filled = row[x].id == id ? filled + 1 : 0;
                if (filled > curbiggesth) {
                    curbiggesth = filled;
                    curbiggestbeg = x;
                } else if (filled < curbiggesth) {
                    const int curbiggestnum = x - curbiggestbeg;
                    const int curbiggest = std::min(curbiggesth, curbiggestnum);
                    if (curbiggest > biggestsize) {
                        biggestsize = curbiggest;
                        biggestx = x;
                        biggesty = y;
                    }
                    if (curbiggestnum <= biggestsize) {
                        // Only the zone's own columns are lowered.
                        for (int k = std::max(curbiggestbeg, left); k < x; ++k) --downfilled[k - left];
                        --curbiggesth;
                        curbiggestbeg = -10000;
                    }
                }
            }
        }
    }
    return {biggestx - biggestsize + 1, biggesty - biggestsize + 1, biggestsize};
}

TPoint BestPointInFigure(Ident id, const TRect& zone, TPoint centpos) {
    const TSquare square = SquareInFigure(id, CutRect(zone));
    if (square.size > 0) return {square.begx + square.size / 2, square.begy + square.size / 2};
    return centpos;
}

}  // namespace qm
