// Searches in the identity buffer: a free place for a label, the outline of a figure
// and a large square inside a figure.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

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

    // Scans one region for the box (ending at its largest corner) with the smallest
    // criterion.
    void ScanRegion(std::int64_t rbegx, std::int64_t rlastx, std::int64_t rbegy, std::int64_t rlasty) {
        int begx = 0;
        int lastx = 0;
        int begy = 0;
        int lasty = 0;
        if (!ClipToIdWindow(rbegx, rlastx, rbegy, rlasty, begx, lastx, begy, lasty)) return;
        const auto width = static_cast<std::size_t>(lastx - begx + 1);
        int* downlines = Columns(width);
        std::fill(downlines, downlines + width, 0);
        for (int q = begy; q <= lasty; ++q) {
            int curlinewidth = 0;
            const std::int64_t curcentx = static_cast<std::int64_t>(begx) - widthhalf;
            const std::int64_t curcenty = static_cast<std::int64_t>(q) - heighthalf;
            const std::int64_t ax = curcentx - lineto.x;
            const std::int64_t ay = curcenty - lineto.y;
            const std::int64_t bx = curcentx - lastmid.x;
            const std::int64_t by = curcenty - lastmid.y;
            std::int64_t curkrit = ax * ax + ay * ay + bx * bx + by * by;
            std::int64_t curkritadd = 4 * curcentx - 2 * static_cast<std::int64_t>(lineto.x) -
                                      2 * static_cast<std::int64_t>(lastmid.x) + 2;
            const std::int64_t d = std::llabs(static_cast<std::int64_t>(q) + midliney - lineto.y - rectheight);
            const std::int64_t wmidbeg = widthhalf + static_cast<std::int64_t>(lineto.x) - d - midlinewidth / 2 + 1;
            const std::int64_t wmidlast = widthhalf + static_cast<std::int64_t>(lineto.x) + d + midlinewidth / 2 - 1;
            const TRowRef<IdentInfo> row = IdBuffer[q];
            for (int x = begx; x <= lastx; ++x) {
                curlinewidth = row[x].id != 0 ? 0 : curlinewidth + 1;
                int& down = downlines[x - begx];
                down = curlinewidth < rectwidth ? 0 : down + 1;
                if (down >= rectheight && (!watchangle || x < wmidbeg || x > wmidlast) && curkrit < bestkrit) {
                    bestkrit = curkrit;
                    bestrect = {x, q};
                }
                curkrit += curkritadd;
                curkritadd += 4;
            }
        }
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
