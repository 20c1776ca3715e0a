// The conspect searches: copying the telling lines of an output into an abstract while
// recording them as source lines.
#include <algorithm>
#include <limits>

#include "results/bigfilesparser_u.h"
#include "results/sourcelines.h"

namespace qm {

namespace {

constexpr std::int64_t kMaxLine = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMinLine = std::numeric_limits<std::int32_t>::min();
// Windows of this many lines or more are searched for all their matches at once.
constexpr std::int64_t kLongWindow = 100000;

std::int32_t ToLine(std::int64_t value) noexcept {
    return static_cast<std::int32_t>(std::clamp(value, kMinLine, kMaxLine));
}

// The number of pairs every one of the parallel lists can serve.
std::int32_t UsableCount(std::int32_t strcount, std::initializer_list<std::size_t> sizes) noexcept {
    std::size_t n = strcount > 0 ? static_cast<std::size_t>(strcount) : 0;
    for (const std::size_t s : sizes) n = std::min(n, s);
    return static_cast<std::int32_t>(n);
}

// Appends line `line` of `list` to the abstract and records it whole.
void TakeLine(const TParserList& list, TParserList& description, TSourceLinesArray& sourcelines,
              std::int64_t line) {
    const std::string_view text =
        line >= 0 && line < list.Count() ? list.AnsiLine(static_cast<int>(line)) : std::string_view();
    description.Add(text);
    sourcelines.AddSourceLine(line, 1, static_cast<std::int64_t>(text.size()));
}

}  // namespace

namespace {

// The blocks of the matches at `cur` and after, in order; false when the search ends.
struct TConspectTaker {
    const TParserList& list;
    TParserList& description;
    TSourceLinesArray& sourcelines;
    const TSearchColumns& linecounts;
    std::int64_t cur;
    std::int64_t first = -1;
    std::int64_t lastfound = -1;

    // Takes the match at line n of pair k; false when the search ends there.
    bool Take(std::int32_t n, std::int32_t k) {
        if (first == -1) first = n;
        // A negative count takes the match line alone (and never searches it again).
        const std::int64_t last =
            std::min<std::int64_t>(n + std::max(linecounts[static_cast<std::size_t>(k)], 0), kMaxLine);
        for (std::int64_t i = n; i <= last; ++i) TakeLine(list, description, sourcelines, i);
        lastfound = last;
        cur = last + 1;
        return cur <= kMaxLine;
    }
    // Every match of a list found at once, taken as the searches one after another take them.
    void TakeHits(const TIntArray& hits, const TIntArray& pairs) {
        for (std::int32_t h = 0; h < hits.Count(); ++h)
            if (hits[h] >= cur && !Take(hits[h], pairs[h])) break;
    }
    bool Found(std::int32_t& begline, std::int32_t& lastline) const {
        if (first == -1) return false;
        begline = static_cast<std::int32_t>(first);
        lastline = static_cast<std::int32_t>(lastfound);
        return true;
    }
};

}  // namespace

bool SearchConspectE(const TParserList& list, TParserList& description, TSourceLinesArray& sourcelines,
                     const TSearchStrings& strings, const TSearchColumns& firstchars,
                     const TSearchColumns& linecounts, std::int32_t strcount, std::int32_t& begline,
                     std::int32_t& lastline) {
    const std::int32_t count = UsableCount(strcount, {strings.size(), firstchars.size(), linecounts.size()});
    TConspectTaker taker{list, description, sourcelines, linecounts, begline};
    if (std::int64_t{lastline} - begline >= kLongWindow) {
        // Every match of the window at once (in pieces, on the reading workers), then
        // taken in order as the searches one after another take them.
        TIntArray pairs;
        const TIntArray hits = list.FindAllCopiesFromTo(strings, firstchars, count, begline, lastline, pairs);
        taker.TakeHits(hits, pairs);
    } else {
        while (taker.cur <= kMaxLine) {
            std::int32_t k = -1;
            const std::int32_t n =
                list.FindCopiesFromTo(strings, firstchars, count, static_cast<std::int32_t>(taker.cur), lastline, k);
            if (n < 0 || !taker.Take(n, k)) break;
        }
    }
    return taker.Found(begline, lastline);
}

bool SearchConspectHitsE(const TParserList& list, TParserList& description, TSourceLinesArray& sourcelines,
                         const TIntArray& hits, const TIntArray& pairs, const TSearchColumns& linecounts,
                         std::int32_t& begline, std::int32_t& lastline) {
    TConspectTaker taker{list, description, sourcelines, linecounts, begline};
    taker.TakeHits(hits, pairs);
    return taker.Found(begline, lastline);
}

bool SearchConspectE(TBigFilesParser& parser, TParserList& description, TSourceLinesArray& sourcelines,
                     const TSearchStrings& strings, const TSearchColumns& firstchars,
                     const TSearchColumns& linecounts, std::int32_t strcount, std::int64_t& begline,
                     std::int64_t& lastline) {
    const std::int32_t count = UsableCount(strcount, {strings.size(), firstchars.size(), linecounts.size()});
    const bool record = parser.SimplyKeepingParserList();
    std::int64_t cur = begline;
    std::int64_t first = -1;
    std::int64_t lastfound = -1;
    for (;;) {
        std::int32_t k = -1;
        const std::int64_t n = parser.FindCopiesFromTo(strings, firstchars, count, cur, lastline, k);
        if (n < 0) break;
        if (first == -1) first = n;
        const std::int64_t last = n + std::max(linecounts[static_cast<std::size_t>(k)], 0);
        std::string_view text;
        for (std::int64_t i = n; i <= last; ++i) {
            parser.GetStrView(i, text);  // a line that cannot be had reads as empty
            description.Add(text);
            if (record) sourcelines.AddSourceLine(i, 1, static_cast<std::int64_t>(text.size()));
        }
        lastfound = last;
        if (last == std::numeric_limits<std::int64_t>::max()) break;
        cur = last + 1;
    }
    if (first == -1) return false;
    begline = first;
    lastline = lastfound;
    return true;
}

bool SearchConspectFromToE(const TParserList& list, TParserList& description, TSourceLinesArray& sourcelines,
                           const TSearchStrings& strings, const TSearchStrings& endstrings,
                           const TSearchColumns& firstchars, const TSearchColumns& endfirstchars,
                           const TSearchColumns& linecounts, const TSearchColumns& searchfrom,
                           const TSearchColumns& searchto, const TSearchColumns& searchdecs, std::int32_t strcount,
                           std::int32_t conspectfillstrings, bool findonlyone, TConspectFill fill,
                           std::int32_t& begline, std::int32_t& lastline) {
    const std::int32_t count =
        UsableCount(strcount, {strings.size(), endstrings.size(), firstchars.size(), endfirstchars.size(),
                               linecounts.size(), searchfrom.size(), searchto.size(), searchdecs.size()});
    const std::int64_t lastinlist = list.Count() - 1;
    std::int64_t cur = begline;
    std::int64_t first = -1;
    std::int64_t lastfound = -1;
    while (cur <= kMaxLine) {
        std::int32_t k = -1;
        const std::int32_t n = list.FindCopiesFromTo(strings, firstchars, count, static_cast<std::int32_t>(cur),
                                                     lastline, k);
        if (n < 0) break;
        const auto kk = static_cast<std::size_t>(k);
        // The block's end, searched in either direction.
        const std::int32_t from = ToLine(std::int64_t{n} + searchfrom[kk]);
        const std::int32_t to = ToLine(std::int64_t{n} + searchto[kk]);
        std::int64_t e = -1;
        const std::string_view endstr = endstrings[kk];
        if (endstr.empty()) {
            e = list.FindFreeStringUD(from, to);
        } else {
            std::int32_t unused = -1;
            e = list.FindCopiesFromToUD({endstr}, {endfirstchars[kk]}, 1, from, to, unused);
        }
        if (e == -1) e = std::min<std::int64_t>(std::int64_t{n} + linecounts[kk], lastinlist);
        else e -= searchdecs[kk];
        e = std::min(e, kMaxLine);

        const bool fillnow = fill == TConspectFill::BeforeEveryBlock || first == -1;
        if (first == -1) first = n;
        if (fillnow)
            for (std::int32_t i = 0; i < conspectfillstrings; ++i) description.Add(std::string_view());
        for (std::int64_t i = n; i <= e; ++i) TakeLine(list, description, sourcelines, i);
        lastfound = e;
        cur = std::max<std::int64_t>(e + 1, std::int64_t{n} + 1);
        if (findonlyone) break;
    }
    if (first == -1) return false;
    begline = static_cast<std::int32_t>(first);
    lastline = ToLine(lastfound);
    return true;
}

}  // namespace qm
