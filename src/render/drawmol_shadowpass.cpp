// The shadow pass on the worker threads in two rounds of the pool (the figures' first
// placement goes with their projection):
//
// 1. Placement, in pieces of the figures: each figure placed in shadow space, its key
//    (depth towards the light), what it draws into the map (its cast,
//    render/shadowcasts.h) and the map rows its shadow can reach; each piece sorts
//    its own keys and lists, per band of map rows, the figures that reach the band, in
//    that order. The picture's band lists are made in the same round.
// 2. The bands: each refills its rows when the map is refilled, merges the pieces' lists
//    into the shadow order, draws their shadows from their casts, keeping to its rows
//    (the set-up of a disc or band is done once, not in every band it reaches), and copies
//    its span records into the frame's; in the same round the pieces' sorted keys are
//    merged into shownshadsorted.
//
// A band draws the figures that reach it in the shadow order, each clipped to the band's
// rows, so every cell is written by the same figures in the same order as in one pass;
// how the rows are cut into bands changes no cell. The cut follows the cost of the last
// pass's figures per row (so that the bands take about the same time), or equal rows at
// first.
#include "render/drawmol_shadowpass.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "platform/ui_services.h"
#include "render/bitmapfuncs32b3d_lights.h"
#include "render/drawmol.h"
#include "render/framebands.h"
#include "render/objects3dclasses_u_internal.h"
#include "render/shadowcasts.h"
#include "render/shadowsummary.h"
#include "render/withshadows.h"

namespace qm::detail {

namespace {

using TKey = std::pair<double, std::int32_t>;

// Figures per piece of the placement.
constexpr int FiguresPerPiece = 1024;
// How many figures ahead the pass in one piece asks for a figure object, and a band for
// a figure's shadow cast.
constexpr std::size_t ObjectAhead = 4;
constexpr std::size_t CastAhead = 8;
// The cost model of a shadow for cutting the map into bands: per row it reaches, a fixed
// part and a part per cell of its width; per figure a part for its set-up.
constexpr double CostPerRow = 4.0;
constexpr double CostPerCell = 0.25;
constexpr double CostPerFigure = 16.0;
// Every row costs this much on its own (its refill).
constexpr double CostOfRow = 2.0;

bool KeyBefore(const TKey& a, const TKey& b) { return a.first > b.first || (a.first == b.first && a.second < b.second); }

// A figure in a band's list: its key and its place in the scene (that of its cast).
struct TBandEntry {
    double key;
    std::int32_t at;
};

// Whether x (the head of run rx) comes before y (of run ry) in the shadow order: keys
// with their indices, or band entries whose runs are ranges of indices in order.
inline bool HeadBefore(const TKey& x, int, const TKey& y, int) { return KeyBefore(x, y); }
inline bool HeadBefore(const TBandEntry& x, int rx, const TBandEntry& y, int ry) {
    return x.key > y.key || (x.key == y.key && rx < ry);
}

// One piece of the placement. Pieces are written by different threads: each starts a
// cache line of its own.
struct alignas(64) TPiece {
    int first = 0;
    int last = -1;
    TShadowBorders borders;
    bool banded = true;
    // Per band: the figures that reach it and are drawn, in the shadow order.
    std::vector<std::vector<TBandEntry>> lists;
    // The cost of the rows as differences (cost[y] - cost[y - 1]), rows 0..ShadowMapSize.
    std::vector<double> costs;
};

std::vector<TPiece> Pieces;
// Per figure: the first and last band its shadow reaches (first > last: none).
struct TBandRange {
    std::int16_t first;
    std::int16_t last;
};
std::vector<TBandRange> FigureBands;
// SortedFigures[i]: the figure of ShadowKeys[i] (once each piece's keys are sorted).
std::vector<T3dfigure*> SortedFigures;
// ShadowKeys[i]: figure i's key; after the placement each piece's range is sorted.
std::vector<TKey> ShadowKeys;
std::vector<TShadowBand> Bands;
// The band of each map row, and each band's first row (Bands.size() + 1 entries).
std::vector<std::int16_t> RowBand;
std::vector<int> BandBegin;
// The cost of each map row in the last pass (empty before the first).
std::vector<double> RowCost;
// Per merge of the pieces' sorted keys: where it starts in each piece and in the order.
std::vector<std::vector<int>> MergeFrom;
std::vector<int> MergeAt;
// Per band: whether its span records were copied into the frame's as it finished.
std::vector<std::uint8_t> BandCopied;

// The shadow-map rows a sphere's or a cylinder's DrawShadow can write, generously, and
// the widths of its rows; false for a figure of another kind.
bool ShadowRows(const T3dfigure& figure, int& lo, int& hi, double& width) {
    double ylo = 0.0;
    double yhi = 0.0;
    if (figure.Kind() == TFigureKind::Sphere) {
        const auto& s = static_cast<const TSphere&>(figure);
        const double r = std::fabs(s._shr) + 4.0;
        ylo = s._shy - r;
        yhi = s._shy + r;
        width = 2.0 * r;
    } else if (figure.Kind() == TFigureKind::Cylinder) {
        const auto& c = static_cast<const TCylinder&>(figure);
        const double r = std::fabs(c._shr) + 4.0;
        ylo = std::min(c._shy1, c._shy2) - r;
        yhi = std::max(c._shy1, c._shy2) + r;
        width = 2.0 * r + std::fabs(c._shx2 - c._shx1) / (std::fabs(c._shy2 - c._shy1) + 1.0);
    } else {
        return false;
    }
    RowsAround(ylo, yhi, lo, hi);
    return true;
}

// Whether the bands begin on the rows of the summary's blocks (there is room for a block
// row a band): each band then takes the block bounds of its own rows once it is drawn,
// while its cells are still in its thread's caches.
bool BandsOnBlocks = false;

// The bands' first rows moved to the nearest first row of a block of the summary, each
// band keeping at least a block row (where there is room for that).
void AlignToSummaryBlocks(int bandcount) {
    constexpr int block = ShadowSummaryBlock;
    BandsOnBlocks = bandcount * block <= ShadowMapSize;
    if (!BandsOnBlocks) return;
    for (int b = 1; b < bandcount; ++b) {
        int& begin = BandBegin[static_cast<std::size_t>(b)];
        begin = (begin + block / 2) / block * block;
        begin = std::max(begin, BandBegin[static_cast<std::size_t>(b) - 1] + block);
        begin = std::min(begin, ShadowMapSize - (bandcount - b) * block);
    }
}

// The map's rows cut into bandcount bands of about the same cost (equal rows without a
// cost yet), on the summary's blocks where there is room.
void CutBands(int bandcount) {
    if (Bands.size() < static_cast<std::size_t>(bandcount)) Bands.resize(static_cast<std::size_t>(bandcount));
    if (RowCost.size() == static_cast<std::size_t>(ShadowMapSize)) {
        CutRowsByCost(RowCost, bandcount, BandBegin);
    } else {
        BandBegin.resize(static_cast<std::size_t>(bandcount) + 1);
        for (int b = 0; b <= bandcount; ++b) BandBegin[static_cast<std::size_t>(b)] = ShadowMapSize * b / bandcount;
    }
    AlignToSummaryBlocks(bandcount);
    RowBand.resize(static_cast<std::size_t>(ShadowMapSize));
    for (int b = 0; b < bandcount; ++b) {
        TShadowBand& band = Bands[static_cast<std::size_t>(b)];
        band.begy = BandBegin[static_cast<std::size_t>(b)];
        band.lasty = BandBegin[static_cast<std::size_t>(b) + 1] - 1;
        for (int y = band.begy; y <= band.lasty; ++y) RowBand[static_cast<std::size_t>(y)] = static_cast<std::int16_t>(b);
    }
}

// Round 1: every figure placed in shadow space with the current scale, its key, the
// bands it reaches; each piece's keys sorted and its band lists made in that order.
void Place(int pieces, int bandcount, int extra) {
    // The picture's lists first (the longer jobs).
    RunBandJobs(pieces + extra, [pieces, bandcount, extra](int j) {
        if (j < extra) {
            ShownListsAheadJob(j);
            return;
        }
        const int p = j - extra;
        TPiece& piece = Pieces[static_cast<std::size_t>(p)];
        piece.borders = TShadowBorders{};
        piece.banded = true;
        if (piece.lists.size() < static_cast<std::size_t>(bandcount)) piece.lists.resize(static_cast<std::size_t>(bandcount));
        for (int b = 0; b < bandcount; ++b) piece.lists[static_cast<std::size_t>(b)].clear();
        piece.costs.assign(static_cast<std::size_t>(ShadowMapSize) + 1, 0.0);
        const TScopedSetting<TShadowBorders*> target(ShadowBordersTarget, &piece.borders);
        for (int i = piece.first; i <= piece.last; ++i) {
            T3dfigure* figure = scene[static_cast<std::size_t>(i)].get();
            figure->RecountShadKoords();
            const double z = figure->MidShPos().z;
            ShadowKeys[static_cast<std::size_t>(i)] = {std::isnan(z) ? -std::numeric_limits<double>::infinity() : z, i};
            // What it draws, taken while the figure is in the cache (once, not in every
            // band it reaches).
            TakeShadowCast(*figure, static_cast<std::size_t>(i));
            // The bands the figure's shadow reaches (none: no band draws it).
            TBandRange& bands = FigureBands[static_cast<std::size_t>(i)];
            bands = {1, 0};
            int lo = 0;
            int hi = 0;
            double width = 0.0;
            if (!ShadowRows(*figure, lo, hi, width)) {
                piece.banded = false;
                continue;
            }
            // (A transparent figure casts nothing.)
            const bool casts = ShadowCastWhat[static_cast<std::size_t>(i)] != TShadowCast::TWhat::Nothing;
            if (!casts || hi < 0 || lo >= ShadowMapSize) continue;
            lo = std::max(lo, 0);
            hi = std::min(hi, ShadowMapSize - 1);
            bands = {RowBand[static_cast<std::size_t>(lo)], RowBand[static_cast<std::size_t>(hi)]};
            const double perrow = CostPerRow + CostPerCell * std::min(width, static_cast<double>(ShadowMapSize));
            piece.costs[static_cast<std::size_t>(lo)] += perrow + CostPerFigure;
            piece.costs[static_cast<std::size_t>(lo) + 1] -= CostPerFigure;
            piece.costs[static_cast<std::size_t>(hi) + 1] -= perrow;
        }
        // The piece's keys in the shadow order, and so its lists of the bands.
        TKey* const keys = ShadowKeys.data() + piece.first;
        const auto n = static_cast<std::size_t>(piece.last - piece.first + 1);
        SortShadowKeys(keys, n);
        T3dfigure** const sorted = SortedFigures.data() + piece.first;
        for (std::size_t k = 0; k < n; ++k) {
            sorted[k] = scene[static_cast<std::size_t>(keys[k].second)].get();
            const TBandRange bands = FigureBands[static_cast<std::size_t>(keys[k].second)];
            if (bands.first > bands.last) continue;
            const TBandEntry entry{keys[k].first, keys[k].second};
            for (int b = bands.first; b <= bands.last; ++b) piece.lists[static_cast<std::size_t>(b)].push_back(entry);
        }
    });
}

// The pieces' sorted keys cut into merges merges of about the same length: MergeFrom[m][p]
// is where merge m starts in piece p (MergeFrom[merges][p] the piece's end), MergeAt[m]
// where it starts in the order.
void CutMerges(int pieces, int merges) {
    MergeFrom.resize(static_cast<std::size_t>(merges) + 1);
    for (auto& from : MergeFrom) from.resize(static_cast<std::size_t>(pieces));
    MergeAt.resize(static_cast<std::size_t>(merges) + 1);
    // The splitting keys: quantiles of samples taken evenly from every piece.
    constexpr int SamplesPerMerge = 4;
    static std::vector<TKey> samples;
    samples.clear();
    for (int p = 0; p < pieces; ++p) {
        const TPiece& piece = Pieces[static_cast<std::size_t>(p)];
        const int n = piece.last - piece.first + 1;
        const int count = std::min(n, merges * SamplesPerMerge);
        for (int k = 0; k < count; ++k)
            samples.push_back(ShadowKeys[static_cast<std::size_t>(piece.first + static_cast<int>(static_cast<std::int64_t>(n) * k / count))]);
    }
    std::sort(samples.begin(), samples.end(), KeyBefore);
    for (int m = 0; m <= merges; ++m) {
        int at = 0;
        for (int p = 0; p < pieces; ++p) {
            const TPiece& piece = Pieces[static_cast<std::size_t>(p)];
            int from = piece.first;
            if (m == merges || samples.empty()) {
                from = m == 0 ? piece.first : piece.last + 1;
            } else if (m > 0) {
                const TKey& split = samples[samples.size() * static_cast<std::size_t>(m) / static_cast<std::size_t>(merges)];
                from = static_cast<int>(std::lower_bound(ShadowKeys.begin() + piece.first, ShadowKeys.begin() + piece.last + 1,
                                                         split, KeyBefore) -
                                        ShadowKeys.begin());
            }
            MergeFrom[static_cast<std::size_t>(m)][static_cast<std::size_t>(p)] = from;
            at += from - piece.first;
        }
        MergeAt[static_cast<std::size_t>(m)] = at;
    }
}

// The sorted runs [head[r], end[r]) of keys (r < count <= MaxRuns) merged into the shadow
// order by a tournament of their heads; out(key) for each in turn.
constexpr int MaxRuns = 64;
template <class Entry, class Out>
void MergeRuns(std::array<const Entry*, MaxRuns>& head, std::array<const Entry*, MaxRuns>& end, int count, const Out& out) {
    int leaves = 1;
    while (leaves < count) leaves *= 2;
    for (int r = count; r < leaves; ++r) head[static_cast<std::size_t>(r)] = end[static_cast<std::size_t>(r)] = nullptr;
    // Whether run a's head comes before run b's (a run that is used up comes last).
    const auto before = [&](int a, int b) {
        const Entry* ha = head[static_cast<std::size_t>(a)];
        const Entry* hb = head[static_cast<std::size_t>(b)];
        if (ha == end[static_cast<std::size_t>(a)]) return false;
        if (hb == end[static_cast<std::size_t>(b)]) return true;
        return HeadBefore(*ha, a, *hb, b);
    };
    // winner[n]: the run whose head wins node n (leaves at leaves .. 2 leaves - 1).
    std::array<int, 2 * MaxRuns> winner{};
    std::size_t left = 0;
    for (int r = 0; r < leaves; ++r) {
        winner[static_cast<std::size_t>(leaves + r)] = r;
        left += static_cast<std::size_t>(end[static_cast<std::size_t>(r)] - head[static_cast<std::size_t>(r)]);
    }
    for (int n = leaves - 1; n >= 1; --n) {
        const int l = winner[static_cast<std::size_t>(2 * n)];
        const int r = winner[static_cast<std::size_t>(2 * n + 1)];
        winner[static_cast<std::size_t>(n)] = before(r, l) ? r : l;
    }
    for (; left > 0; --left) {
        const int best = winner[1];
        out(*head[static_cast<std::size_t>(best)]++);
        for (int n = (leaves + best) / 2; n >= 1; n /= 2) {
            const int l = winner[static_cast<std::size_t>(2 * n)];
            const int r = winner[static_cast<std::size_t>(2 * n + 1)];
            winner[static_cast<std::size_t>(n)] = before(r, l) ? r : l;
        }
    }
}

// Merge m of the pieces' sorted keys into shownshadsorted (equal keys in index order, as
// the pieces are ranges of indices in order).
void Merge(int m, int pieces) {
    std::array<const TKey*, MaxRuns> head{};
    std::array<const TKey*, MaxRuns> end{};
    for (int p = 0; p < pieces; ++p) {
        head[static_cast<std::size_t>(p)] = ShadowKeys.data() + MergeFrom[static_cast<std::size_t>(m)][static_cast<std::size_t>(p)];
        end[static_cast<std::size_t>(p)] = ShadowKeys.data() + MergeFrom[static_cast<std::size_t>(m) + 1][static_cast<std::size_t>(p)];
    }
    T3dfigure** at = shownshadsorted.data() + MergeAt[static_cast<std::size_t>(m)];
    const TKey* const keys = ShadowKeys.data();
    MergeRuns(head, end, pieces, [&at, keys](const TKey& key) { *at++ = SortedFigures[static_cast<std::size_t>(&key - keys)]; });
}

// Band b: its rows refilled (refill), then the shadows of its figures in the shadow order.
void DrawBand(int b, int pieces, bool refill) {
    TShadowBand& band = Bands[static_cast<std::size_t>(b)];
    band.count = 0;
    band.beep = false;
    if (refill) RefillShadowRows(band.begy, band.lasty);
    // The pieces' lists of the band, each in the shadow order, merged.
    thread_local std::vector<std::int32_t> figures;
    std::array<const TBandEntry*, MaxRuns> head{};
    std::array<const TBandEntry*, MaxRuns> end{};
    std::size_t count = 0;
    for (int p = 0; p < pieces; ++p) {
        const std::vector<TBandEntry>& list = Pieces[static_cast<std::size_t>(p)].lists[static_cast<std::size_t>(b)];
        head[static_cast<std::size_t>(p)] = list.data();
        end[static_cast<std::size_t>(p)] = list.data() + list.size();
        count += list.size();
    }
    figures.resize(count);
    std::int32_t* to = figures.data();
    MergeRuns(head, end, pieces, [&to](const TBandEntry& entry) { *to++ = entry.at; });
    // Each figure's shadow drawn from its cast (clipped to the band's rows there, as its
    // DrawShadow is).
    const TScopedSetting<TShadowBand*> current(CurShadowBand, &band);
    const TShadowCast* const casts = ShadowCasts.data();
    const TShadowCast::TWhat* const whats = ShadowCastWhat.data();
    for (std::size_t i = 0; i < count; ++i) {
        // The casts in shadow order lie anywhere in their list.
        if (i + CastAhead < count) raster::PrefetchForRead(casts + figures[i + CastAhead]);
        const auto at = static_cast<std::size_t>(figures[i]);
        DrawShadowCast(casts[at], whats[at], *scene[at]);
    }
}

// The end of the frame's span record (DrawnShadowLinesCount) while the bands copy theirs
// into it; spans that did not fit the room made for them are joined after the bands.
std::atomic<int> SpansEnd{0};
// Room made for the bands' spans: the last pass's count and a quarter more.
int LastBandSpans = 0;

// Band b's span records copied into the frame's where they fit, as soon as it is drawn
// (the bands' records end up in the order the bands finish: erasing them takes them in any
// order); false when they did not fit.
bool CopySpans(const TShadowBand& band) {
    if (band.count <= 0) return true;
    const int at = SpansEnd.fetch_add(band.count, std::memory_order_relaxed);
    if (static_cast<std::int64_t>(at) + band.count > static_cast<std::int64_t>(DrawnShadowLines.size())) return false;
    std::copy_n(band.lines.begin(), band.count, DrawnShadowLines.begin() + at);
    return true;
}

// The per-row cost of this pass's figures, for the next pass's bands.
void KeepRowCost(int pieces) {
    RowCost.assign(static_cast<std::size_t>(ShadowMapSize), CostOfRow);
    double running = 0.0;
    for (int y = 0; y < ShadowMapSize; ++y) {
        for (int p = 0; p < pieces; ++p) running += Pieces[static_cast<std::size_t>(p)].costs[static_cast<std::size_t>(y)];
        RowCost[static_cast<std::size_t>(y)] += running;
    }
}

// The pieces of the last placement, for the order's merges run later.
int MergePieces = 0;

void MergeLater(int m) { Merge(m, MergePieces); }

}  // namespace

bool PlaceAndDrawShadowsOnPool(bool refill, int maxshrinks, bool orderlater) {
    const int count = numberoffigures;
    const int pieces = std::clamp(count / FiguresPerPiece, 1, std::min(FrameThreadCount(), 64));
    const int bandcount = std::clamp(FrameBandCount(), 1, ShadowMapSize);
    if (Pieces.size() < static_cast<std::size_t>(pieces)) Pieces.resize(static_cast<std::size_t>(pieces));
    for (int p = 0; p < pieces; ++p) {
        Pieces[static_cast<std::size_t>(p)].first = static_cast<int>(static_cast<std::int64_t>(count) * p / pieces);
        Pieces[static_cast<std::size_t>(p)].last = static_cast<int>(static_cast<std::int64_t>(count) * (p + 1) / pieces) - 1;
    }
    ShadowKeys.resize(static_cast<std::size_t>(count));
    FigureBands.resize(static_cast<std::size_t>(count));
    SortedFigures.resize(static_cast<std::size_t>(count));
    ShadowCasts.resize(static_cast<std::size_t>(count));
    ShadowCastWhat.resize(static_cast<std::size_t>(count));
    CutBands(bandcount);

    // Placed, and placed again at a smaller scale while the borders fall below 0; the
    // borders joined in the figures' order, as one pass gives them.
    // The picture's band lists made in the same round (once).
    int lists = ShownListsAheadJobs();
    const auto place = [&] {
        Place(pieces, bandcount, std::exchange(lists, 0));
        FShadowBorders = TShadowBorders{};
        for (int p = 0; p < pieces; ++p) {
            const TShadowBorders& b = Pieces[static_cast<std::size_t>(p)].borders;
            UpdateShadowBorders(b.begx, b.lastx, b.begy, b.lasty, b.begz, b.lastz);
        }
    };
    place();
    for (int shrinks = 0; (FShadowBorders.begx < 0.0 || FShadowBorders.begy < 0.0) && shrinks < maxshrinks; ++shrinks) {
        Shadk *= 0.7;
        CountQuickMatrix();
        place();
    }
    bool banded = bandcount > 1;
    for (int p = 0; p < pieces; ++p) banded = banded && Pieces[static_cast<std::size_t>(p)].banded;

    shownshadsorted.resize(static_cast<std::size_t>(count));
    const int merges = pieces;
    CutMerges(pieces, merges);
    if (!banded) {
        // A figure that cannot say its rows: the map drawn in one pass, in the order.
        RunBandJobs(merges, [pieces](int m) { Merge(m, pieces); });
        if (refill) RefillShadowRows(0, ShadowMapSize - 1);
        for (std::int32_t i = 0; i < count; ++i) {
            if (i + static_cast<std::int32_t>(ObjectAhead) < count)
                PrefetchObject(shownshadsorted[static_cast<std::size_t>(i) + ObjectAhead]);
            T3dfigure* figure = shownshadsorted[static_cast<std::size_t>(i)];
            if (!figure->Transparent()) figure->DrawShadow();
        }
        KeepRowCost(pieces);
        return false;
    }

    // The bands first (the longer jobs), then the merges (or they wait for the picture's
    // bands). Each band copies its span records into room made for them beforehand.
    int merging = merges;
    if (orderlater) {
        MergePieces = pieces;
        SetTrailingJobs(merges, MergeLater);
        merging = 0;
    }
    const std::size_t room = static_cast<std::size_t>(DrawnShadowLinesCount) + static_cast<std::size_t>(LastBandSpans) +
                             static_cast<std::size_t>(LastBandSpans) / 4 + 4096;
    if (DrawnShadowLines.size() < room) DrawnShadowLines.resize(room);
    SpansEnd.store(DrawnShadowLinesCount, std::memory_order_relaxed);
    BandCopied.assign(static_cast<std::size_t>(bandcount), 0);
    RunBandJobs(bandcount + merging, [pieces, bandcount, refill](int j) {
        if (j < bandcount) {
            DrawBand(j, pieces, refill);
            const TShadowBand& band = Bands[static_cast<std::size_t>(j)];
            BandCopied[static_cast<std::size_t>(j)] = CopySpans(band) ? 1 : 0;
            if (BandsOnBlocks)
                SummarizeShadowRows(band.begy / ShadowSummaryBlock, (band.lasty + 1) / ShadowSummaryBlock - 1);
        } else {
            Merge(j - bandcount, pieces);
        }
    });
    // The copies that fitted take the places up to the first that did not (places are
    // taken in turn); the spans that did not fit follow.
    bool beep = false;
    int end = DrawnShadowLinesCount;
    int bandspans = 0;
    for (int b = 0; b < bandcount; ++b) {
        const TShadowBand& band = Bands[static_cast<std::size_t>(b)];
        beep |= band.beep;
        bandspans += band.count;
        if (BandCopied[static_cast<std::size_t>(b)] != 0) end += band.count;
    }
    for (int b = 0; b < bandcount; ++b) {
        const TShadowBand& band = Bands[static_cast<std::size_t>(b)];
        if (BandCopied[static_cast<std::size_t>(b)] != 0 || band.count <= 0) continue;
        const std::size_t need = static_cast<std::size_t>(end) + static_cast<std::size_t>(band.count);
        if (DrawnShadowLines.size() < need) DrawnShadowLines.resize(need);
        std::copy_n(band.lines.begin(), band.count, DrawnShadowLines.begin() + end);
        end += band.count;
    }
    DrawnShadowLinesCount = end;
    LastBandSpans = bandspans;
    KeepRowCost(pieces);
    if (beep) Ui().Beep();
    return BandsOnBlocks;
}

}  // namespace qm::detail
