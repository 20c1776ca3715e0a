// Job record: the job's own source lines and its abstract (fdescription).
#include <algorithm>
#include <limits>

#include "results/resultdata_job.h"

namespace qm {

namespace {

constexpr std::int64_t kMaxLine = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMinLine = std::numeric_limits<std::int32_t>::min();

std::int32_t ToLine(std::int64_t value) noexcept { return static_cast<std::int32_t>(std::clamp(value, kMinLine, kMaxLine)); }

// Line `line` of `list`; a line outside the list reads as empty.
std::string_view LineOf(const TParserList& list, std::int64_t line) noexcept {
    return line >= 0 && line < list.Count() ? list.AnsiLine(static_cast<int>(line)) : std::string_view();
}

std::int32_t UsableCount(std::int32_t strcount, std::initializer_list<std::size_t> sizes) noexcept {
    std::size_t n = strcount > 0 ? static_cast<std::size_t>(strcount) : 0;
    for (const std::size_t s : sizes) n = std::min(n, s);
    return static_cast<std::int32_t>(n);
}

}  // namespace

void TJobData::AddSourceLine(std::int32_t line, std::int32_t first, std::int32_t last) {
    if (FParentData != nullptr && FParentData->DoNotShowSource()) return;
    fSourceLines.AddSourceLine(line, first, last);
}

void TJobData::AddSourceLine(const TParserList& list, std::int32_t line) {
    AddSourceLine(line, 1, static_cast<std::int32_t>(std::min<std::size_t>(LineOf(list, line).size(), kMaxLine)));
}

void TJobData::AddSourceLineStrip(const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    for (std::int64_t line = begline; line <= lastline; ++line) AddSourceLine(list, static_cast<std::int32_t>(line));
}

bool TJobData::SearchConspect(const TParserList& list, const TSearchStrings& strings, const TSearchColumns& firstchars,
                              const TSearchColumns& linecounts, std::int32_t strcount, std::int32_t begline,
                              std::int32_t lastline) {
    const bool record = FParentData == nullptr || !FParentData->DoNotShowSource();
    TSourceLinesArray unused;
    return SearchConspectE(list, fdescription, record ? fSourceLines : unused, strings, firstchars, linecounts,
                           strcount, begline, lastline);
}

bool TJobData::SearchConspectHits(const TParserList& list, const TIntArray& hits, const TIntArray& pairs,
                                  const TSearchColumns& linecounts, std::int32_t begline, std::int32_t lastline) {
    const bool record = FParentData == nullptr || !FParentData->DoNotShowSource();
    TSourceLinesArray unused;
    return SearchConspectHitsE(list, fdescription, record ? fSourceLines : unused, hits, pairs, linecounts, begline,
                               lastline);
}

bool TJobData::SearchConspectFromToE(const TParserList& list, const TSearchStrings& strings,
                                     const TSearchStrings& endstrings, const TSearchColumns& firstchars,
                                     const TSearchColumns& endfirstchars, const TSearchColumns& linecounts,
                                     const TSearchColumns& searchfrom, const TSearchColumns& searchto,
                                     const TSearchColumns& searchdecs, std::int32_t strcount,
                                     std::int32_t conspectfillstrings, bool findonlyone, std::int32_t& begline,
                                     std::int32_t& lastline) {
    const std::int32_t count =
        UsableCount(strcount, {strings.size(), endstrings.size(), firstchars.size(), endfirstchars.size(),
                               linecounts.size(), searchfrom.size(), searchto.size(), searchdecs.size()});
    std::int64_t cur = begline;
    std::int64_t first = -1;
    std::int64_t lastfound = -1;
    while (cur <= kMaxLine) {
        std::int32_t k = -1;
        const std::int32_t n =
            list.FindCopiesFromTo(strings, firstchars, count, static_cast<std::int32_t>(cur), lastline, k);
        if (n < 0) break;
        const auto kk = static_cast<std::size_t>(k);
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
        // Without an end the block runs its line count, past the end of the text too.
        if (e == -1) e = std::int64_t{n} + linecounts[kk];
        else e -= searchdecs[kk];
        e = std::min(e, kMaxLine);

        if (first == -1) first = n;
        for (std::int32_t i = 0; i < conspectfillstrings; ++i) fdescription.Add(std::string_view());
        for (std::int64_t i = n; i <= e; ++i) {
            const std::string_view text = LineOf(list, i);
            fdescription.Add(text);
            AddSourceLine(static_cast<std::int32_t>(i), 1,
                          static_cast<std::int32_t>(std::min<std::size_t>(text.size(), kMaxLine)));
        }
        lastfound = e;
        cur = std::max<std::int64_t>(e + 1, std::int64_t{n} + 1);
        if (findonlyone) break;
    }
    if (first == -1) return false;
    begline = static_cast<std::int32_t>(first);
    lastline = ToLine(lastfound);
    return true;
}

void TJobData::AddConspectStrip(const TParserList& list, std::int32_t begline, std::int32_t lastline,
                                std::int32_t conspectfillstrings) {
    for (std::int32_t i = 0; i < conspectfillstrings; ++i) fdescription.Add(std::string_view());
    for (std::int64_t line = begline; line <= lastline; ++line) {
        fdescription.Add(LineOf(list, line));
        AddSourceLine(list, static_cast<std::int32_t>(line));
    }
}

}  // namespace qm
