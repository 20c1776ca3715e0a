// TParserList: searches for several strings at once.
//
// The readers look for a handful of markers over whole output files, so most lines must
// be rejected after a look at a few bytes. The marker pairs are prepared once per call:
// lines shorter than the shortest pair needs are skipped; when all pairs overlap in the
// columns maxfirst..minlast, a line is examined only when its bytes at maxfirst and
// minlast are ones that some marker has there. When they do not overlap (markers at
// columns far apart), the pairs are grouped by their first column and a line is examined
// only when, at one of these columns, it holds the first byte of a marker that starts
// there. The byte sets are 32-byte bit sets, so preparing them costs nothing next to
// the scan. The searches for all copies in a window of half a million lines or more
// scan it in pieces on a few threads.
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include "results/parserlist_scan.h"
#include "results/parserlist_u.h"
#include "results/readingworkers.h"

namespace qm {

using namespace parserlist_detail;

namespace {

// One marker at its column, with the byte positions the scan needs.
struct TPair {
    const char* data = nullptr;
    std::size_t len = 0;
    std::size_t start = 0;  // 0-based offset of the first byte in the line
    std::size_t need = 0;   // line length needed: start + len
    std::int32_t index = 0;
};

// Searches with up to this many pairs prepare them without allocating.
constexpr std::size_t kInlinePairs = 16;
using TPairList = TSmallList<TPair, kInlinePairs>;

// The prepared pairs of one multi-string search.
class TPairSearch {
public:
    TPairSearch(const TSearchStrings& strings, const TSearchColumns& firstchars, std::int32_t strcount)
        : FPairs(UsedCount(strings, firstchars, strcount)), FGroups(UsedCount(strings, firstchars, strcount)) {
        const std::size_t n = UsedCount(strings, firstchars, strcount);
        for (std::size_t i = 0; i < n; ++i) {
            const std::string_view s = strings[i];
            const std::int32_t fc = firstchars[i];
            if (s.empty() || fc < 1) continue;  // can never match
            TPair p;
            p.data = s.data();
            p.len = s.size();
            p.start = static_cast<std::size_t>(fc) - 1;
            p.need = p.start + p.len;
            p.index = static_cast<std::int32_t>(i);
            FPairs.push_back(p);
        }
        if (FPairs.empty()) return;
        std::size_t maxfirst = 0;
        FMinNeed = FPairs[0].need;
        for (const TPair& p : FPairs) {
            maxfirst = std::max(maxfirst, p.start);
            FMinNeed = std::min(FMinNeed, p.need);
        }
        // Columns maxfirst .. minlast (0-based maxfirst .. FMinNeed - 1) lie inside every pair.
        if (maxfirst + 1 <= FMinNeed) {
            FFiltered = true;
            FColA = maxfirst;
            FColB = FMinNeed - 1;
            for (const TPair& p : FPairs) {
                FSetA.Add(p.data[FColA - p.start]);
                FSetB.Add(p.data[FColB - p.start]);
            }
            return;
        }
        for (const TPair& p : FPairs) {
            TColumnGroup* group = nullptr;
            for (TColumnGroup& g : FGroups)
                if (g.start == p.start) group = &g;
            if (!group) {
                FGroups.push_back(TColumnGroup{p.start, p.need, {}});
                group = &FGroups.back();
            }
            group->need = std::min(group->need, p.need);
            group->firsts.Add(p.data[0]);
        }
    }

    bool Empty() const noexcept { return FPairs.empty(); }

    // False when no pair can match the line; true for every line that a pair matches.
    bool MayMatch(std::string_view line) const noexcept {
        if (line.size() < FMinNeed) return false;
        if (FFiltered) return FSetA.Has(line[FColA]) && FSetB.Has(line[FColB]);
        for (const TColumnGroup& g : FGroups)
            if (line.size() >= g.need && g.firsts.Has(line[g.start])) return true;
        return false;
    }

    // The index of the first pair (in index order) matching the line, or -1.
    std::int32_t MatchPairs(std::string_view line) const noexcept {
        for (const TPair& p : FPairs)
            if (PairMatches(p, line)) return p.index;
        return -1;
    }

    std::int32_t Match(std::string_view line) const noexcept { return MayMatch(line) ? MatchPairs(line) : -1; }

    // The pairs matching the line, bit k for the pair with index k (below 32).
    std::uint32_t MatchMask(std::string_view line) const noexcept {
        if (!MayMatch(line)) return 0;
        std::uint32_t mask = 0;
        for (const TPair& p : FPairs)
            if (PairMatches(p, line)) mask |= std::uint32_t{1} << p.index;
        return mask;
    }

    // Whether the pair with the given index matches the line.
    bool MatchesPair(std::int32_t index, std::string_view line) const noexcept {
        for (const TPair& p : FPairs)
            if (p.index == index) return PairMatches(p, line);
        return false;
    }

private:
    // The pairs that begin at one column: the shortest line they need and their first bytes.
    struct TColumnGroup {
        std::size_t start = 0;
        std::size_t need = 0;
        TByteSet firsts;
    };

    static bool PairMatches(const TPair& p, std::string_view line) noexcept {
        if (line.size() < p.need) return false;
        const char* l = line.data() + p.start;
        if (l[0] != p.data[0] || l[p.len - 1] != p.data[p.len - 1]) return false;
        return p.len <= 2 || std::memcmp(l + 1, p.data + 1, p.len - 2) == 0;
    }

    // The number of pairs a search uses: strcount, but no more than both lists hold.
    static std::size_t UsedCount(const TSearchStrings& strings, const TSearchColumns& firstchars,
                                 std::int32_t strcount) noexcept {
        const std::size_t n = strcount > 0 ? static_cast<std::size_t>(strcount) : 0;
        return std::min({n, strings.size(), firstchars.size()});
    }

    TPairList FPairs;
    std::size_t FMinNeed = 0;
    bool FFiltered = false;
    std::size_t FColA = 0;
    std::size_t FColB = 0;
    TByteSet FSetA;
    TByteSet FSetB;
    TSmallList<TColumnGroup, kInlinePairs> FGroups;
};

// Scans from..to (inside the list, either direction) for the first line any pair
// matches; `foundnum` := the pair, -1 and -1 when none.
std::int32_t ScanPairs(TLineIterator lines, const TPairSearch& search, std::int64_t from, std::int64_t to,
                       std::int32_t& foundnum) {
    foundnum = -1;
    const std::int64_t step = from <= to ? 1 : -1;
    for (std::int64_t i = from;; i += step) {
        const std::string_view line = lines[i];
        if (search.MayMatch(line)) {
            const std::int32_t pair = search.MatchPairs(line);
            if (pair >= 0) {
                foundnum = pair;
                return static_cast<std::int32_t>(i);
            }
        }
        if (i == to) return -1;
    }
}

// A line found by a scan and the marker it holds.
struct THit {
    std::int32_t line;
    std::int32_t num;
};
using THits = std::vector<THit>;

// Windows of at least this many lines are scanned in pieces on a few threads: a scan of a
// whole big output is bound by the speed of memory, which several cores share out better
// than one.
constexpr std::int64_t kLinesForPieces = std::int64_t{1} << 19;

// scan(first, last, hits) over pieces of begline..lastline (begline <= lastline), the
// hits of each piece apart, pieces in line order: together the hits of one scan of the
// whole window. Small windows are one piece scanned here; the pieces of a big one are
// scanned on the reading workers (in order here when this is a worker already).
template <class Hit = THit, class Scan>
std::vector<std::vector<Hit>> ScanInPieces(std::int32_t begline, std::int32_t lastline, const Scan& scan) {
    const std::int64_t lines = std::int64_t{lastline} - begline + 1;
    const unsigned cores = std::thread::hardware_concurrency();
    // (Windows of a few thousand lines already when the workers are used always: the tests.)
    const bool split = lines >= (ReadingWorkersUse() == TReadingWorkersUse::Always ? 2000 : kLinesForPieces);
    const std::size_t count = !split || cores < 2 ? 1 : std::clamp(cores / 2, 1u, 7u) + 1;
    std::vector<std::vector<Hit>> pieces(count);
    const std::int64_t size = (lines + static_cast<std::int64_t>(count) - 1) / static_cast<std::int64_t>(count);
    const TItemsReadResult result =
        ReadItemsOnWorkers(static_cast<std::int32_t>(count), lines, [&](std::int32_t k) {
            const std::int64_t first = begline + size * k;
            const std::int64_t last = std::min<std::int64_t>(first + size - 1, lastline);
            if (first <= last)
                scan(static_cast<std::int32_t>(first), static_cast<std::int32_t>(last), pieces[static_cast<std::size_t>(k)]);
        });
    if (result.error) std::rethrow_exception(result.error);
    return pieces;
}

// The hits of the pieces, in order, into `lines` (and their pairs into `nums`).
void AppendHits(const std::vector<THits>& pieces, TIntArray& lines, TIntArray* nums) {
    for (const THits& hits : pieces)
        for (const THit& hit : hits) {
            lines.Add(hit.line);
            if (nums != nullptr) nums->Add(hit.num);
        }
}

}  // namespace

std::int32_t TParserList::FindCopiesFromTo(const TSearchStrings& strings, const TSearchColumns& firstchars,
                                           std::int32_t strcount, std::int32_t begline, std::int32_t lastline,
                                           std::int32_t& foundnum) const {
    foundnum = -1;
    VerifySearchBorders(begline, lastline);
    if (lastline < begline) return -1;
    const TPairSearch search(strings, firstchars, strcount);
    if (search.Empty()) return -1;
    return ScanPairs(begin(), search, begline, lastline, foundnum);
}

std::int32_t TParserList::FindCopiesFromToUD(const TSearchStrings& strings, const TSearchColumns& firstchars,
                                             std::int32_t strcount, std::int32_t begline, std::int32_t lastline,
                                             std::int32_t& foundnum) const {
    foundnum = -1;
    VerifySearchBorders(begline, lastline);
    // A reversed window may still reach outside the list; those lines read as empty and
    // hold no marker.
    std::int64_t from = begline;
    std::int64_t to = lastline;
    if (!ClampToList(from, to, FCount)) return -1;
    const TPairSearch search(strings, firstchars, strcount);
    if (search.Empty()) return -1;
    return ScanPairs(begin(), search, from, to, foundnum);
}

std::int32_t TParserList::FindCuttenStrings(const TSearchStrings& strings, std::int32_t strcount,
                                            std::int32_t begline, std::int32_t lastline,
                                            std::int32_t& foundnum) const {
    foundnum = -1;
    VerifySearchBorders(begline, lastline);
    if (lastline < begline) return -1;
    std::size_t n = strcount > 0 ? static_cast<std::size_t>(strcount) : 0;
    n = std::min(n, strings.size());
    // The trimmed text of a line that is not blank is never empty: empty strings never match.
    TSmallList<std::int32_t, kInlinePairs> used(n);
    std::size_t minlen = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t len = strings[i].size();
        if (len == 0) continue;
        if (used.empty() || len < minlen) minlen = len;
        used.push_back(static_cast<std::int32_t>(i));
    }
    if (used.empty()) return -1;
    TByteSet firstset;
    TByteSet minlenset;
    for (const std::int32_t i : used) {
        const std::string_view s = strings[static_cast<std::size_t>(i)];
        firstset.Add(s[0]);
        minlenset.Add(s[minlen - 1]);
    }
    std::int32_t pair = -1;
    const std::int32_t found = ScanLines(begin(), begline, lastline, [&](std::string_view line) {
        if (line.size() < minlen) return false;
        const std::size_t c = FirstNonBlank(line);
        if (c + minlen > line.size() || !firstset.Has(line[c]) || !minlenset.Has(line[c + minlen - 1])) return false;
        std::size_t e = line.size();
        while (IsBlankChar(line[e - 1])) --e;
        const std::string_view cut = line.substr(c, e - c);
        for (const std::int32_t i : used) {
            if (cut == strings[static_cast<std::size_t>(i)]) {
                pair = i;
                return true;
            }
        }
        return false;
    });
    foundnum = found >= 0 ? pair : -1;
    return found;
}

TIntArray TParserList::FindSameCopiesFromTo(const TSearchStrings& strings, const TSearchColumns& firstchars,
                                            std::int32_t strcount, std::int32_t begline, std::int32_t lastline,
                                            std::int32_t& foundnum) const {
    TIntArray result;
    VerifySearchBorders(begline, lastline);
    if (lastline < begline) return result;
    const TPairSearch search(strings, firstchars, strcount);
    if (search.Empty()) return result;
    // Every line some pair matches; the first one's pair, then the lines it matches (each
    // of them is among those lines).
    const TLineIterator lines = begin();
    const auto pieces = ScanInPieces(begline, lastline, [&](std::int32_t first, std::int32_t last, THits& hits) {
        for (std::int32_t i = first; i <= last; ++i) {
            const std::int32_t pair = search.Match(lines[i]);
            if (pair >= 0) hits.push_back({i, pair});
        }
    });
    std::int32_t pair = -1;
    for (const THits& hits : pieces)
        for (const THit& hit : hits) {
            if (pair < 0) pair = hit.num;
            if (hit.num == pair || search.MatchesPair(pair, lines[hit.line])) result.Add(hit.line);
        }
    if (pair >= 0) foundnum = pair;
    return result;
}

TIntArray TParserList::FindAllCopiesFromTo(const TSearchStrings& strings, const TSearchColumns& firstchars,
                                           std::int32_t strcount, std::int32_t begline, std::int32_t lastline,
                                           TIntArray& nums) const {
    TIntArray result;
    nums = TIntArray();
    VerifySearchBorders(begline, lastline);
    if (lastline < begline) return result;
    const TPairSearch search(strings, firstchars, strcount);
    if (search.Empty()) return result;
    const TLineIterator lines = begin();
    const auto pieces = ScanInPieces(begline, lastline, [&](std::int32_t first, std::int32_t last, THits& hits) {
        for (std::int32_t i = first; i <= last; ++i) {
            const std::int32_t pair = search.Match(lines[i]);
            if (pair >= 0) hits.push_back({i, pair});
        }
    });
    AppendHits(pieces, result, &nums);
    return result;
}

TIntArray TParserList::FindAllCopiesFromTo(std::string_view str, std::int32_t firstchar, std::int32_t begline,
                                           std::int32_t lastline) const {
    TIntArray result;
    VerifySearchBorders(begline, lastline);
    if (lastline < begline) return result;
    const TLineIterator lines = begin();
    const auto pieces = ScanInPieces(begline, lastline, [&](std::int32_t first, std::int32_t last, THits& hits) {
        for (std::int32_t i = first; i <= last; ++i)
            if (MatchAtColumn(lines[i], str, firstchar)) hits.push_back({i, 0});
    });
    AppendHits(pieces, result, nullptr);
    return result;
}

TIntArray TParserList::FindAllCuttenFromTo(std::string_view s, std::int32_t begline, std::int32_t lastline) const {
    TIntArray result;
    VerifySearchBorders(begline, lastline);
    if (lastline < begline || s.empty()) return result;
    const TLineIterator lines = begin();
    const auto pieces = ScanInPieces(begline, lastline, [&](std::int32_t first, std::int32_t last, THits& hits) {
        for (std::int32_t i = first; i <= last; ++i)
            if (TrimmedEquals(lines[i], s)) hits.push_back({i, 0});
    });
    AppendHits(pieces, result, nullptr);
    return result;
}

std::vector<TParserList::TMarkerHit> TParserList::FindMarkersFromTo(const TSearchStrings& strings,
                                                                    const TSearchColumns& firstchars,
                                                                    std::int32_t strcount, const TSearchStrings& cutten,
                                                                    std::int32_t begline, std::int32_t lastline) const {
    std::vector<TMarkerHit> result;
    VerifySearchBorders(begline, lastline);
    if (lastline < begline) return result;
    const std::size_t first = std::min(strcount > 0 ? static_cast<std::size_t>(strcount) : 0,
                                       std::min(strings.size(), firstchars.size()));
    if (first + cutten.size() > 32) throw std::invalid_argument("FindMarkersFromTo: more than 32 markers");
    const TPairSearch search(strings, firstchars, strcount);
    // The trimmed lines: the shortest string, the first bytes (empty strings never match).
    std::size_t minlen = 0;
    TByteSet firstset;
    for (std::size_t j = 0; j < cutten.size(); ++j) {
        const std::string_view c = cutten[j];
        if (c.empty()) continue;
        if (minlen == 0 || c.size() < minlen) minlen = c.size();
        firstset.Add(c[0]);
    }
    const TLineIterator lines = begin();
    const auto scan = [&](std::int32_t from, std::int32_t to, std::vector<TMarkerHit>& hits) {
        for (std::int32_t i = from; i <= to; ++i) {
            const std::string_view line = lines[i];
            std::uint32_t mask = search.MatchMask(line);
            if (minlen > 0 && line.size() >= minlen) {
                const std::size_t b = FirstNonBlank(line);
                if (b < line.size() && firstset.Has(line[b]))
                    for (std::size_t j = 0; j < cutten.size(); ++j)
                        if (!cutten[j].empty() && TrimmedEquals(line, cutten[j]))
                            mask |= std::uint32_t{1} << (first + j);
            }
            if (mask != 0) hits.push_back({i, mask});
        }
    };
    for (const std::vector<TMarkerHit>& hits : ScanInPieces<TMarkerHit>(begline, lastline, scan))
        result.insert(result.end(), hits.begin(), hits.end());
    return result;
}

}  // namespace qm
