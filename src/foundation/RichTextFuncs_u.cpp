#include "foundation/RichTextFuncs_u.h"

#include <algorithm>
#include <cstddef>

#include "foundation/EAnsiStringList_u.h"

namespace qm {

namespace {

// A marked line with its highlighted characters: `first` 0 means no start mark, `last`
// -1 no end mark.
struct TMarkedLine {
    std::int32_t line = 0;
    std::int32_t first = 0;
    std::int32_t last = 0;
    std::int32_t length = 0;
};

// The marked lines in ascending order; for a line named by several records the last
// record's characters.
std::vector<TMarkedLine> CollectMarkedLines(const TEAnsiStringList& lines, std::span<const std::uint64_t> records) {
    struct TEntry {
        std::int32_t line;
        std::size_t order;
        std::int32_t first;
        std::int32_t last;
    };
    std::vector<TEntry> entries;
    entries.reserve(records.size());
    const std::int32_t count = lines.Count();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::uint64_t bits = records[i];
        const auto line = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits & 0xFFFFFFFFu));
        if (line < 0 || line >= count) continue;
        entries.push_back({line, i, static_cast<std::int32_t>((bits >> 32) & 0xFFFFu),
                           static_cast<std::int32_t>(bits >> 48)});
    }
    std::sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) {
        return a.line != b.line ? a.line < b.line : a.order < b.order;
    });
    std::vector<TMarkedLine> marked;
    for (const TEntry& e : entries) {
        if (!marked.empty() && marked.back().line == e.line) {
            marked.back().first = e.first;
            marked.back().last = e.last;
        } else {
            marked.push_back({e.line, e.first, e.last, static_cast<std::int32_t>(lines[e.line].size())});
        }
    }
    return marked;
}

// Joins highlights of whole consecutive lines across their line breaks.
void JoinMarkedLines(std::vector<TMarkedLine>& marked) {
    bool previousRunsToEnd = false;
    for (std::size_t i = 0; i < marked.size(); ++i) {
        TMarkedLine& cur = marked[i];
        if (i > 0 && marked[i - 1].line != cur.line - 1) previousRunsToEnd = false;
        if (cur.first == 1 && previousRunsToEnd) {
            marked[i - 1].last = -1;
            cur.first = 0;
        }
        previousRunsToEnd = cur.last == cur.length;
    }
}

}  // namespace

TSourceHighlights BuildSourceHighlights(const TEAnsiStringList& lines, std::span<const std::uint64_t> selectedlines,
                                        TBoolArray* sellineslist) {
    TSourceHighlights result;
    if (!selectedlines.empty()) {
        auto [lo, hi] = std::minmax_element(selectedlines.begin(), selectedlines.end(),
                                            [](std::uint64_t a, std::uint64_t b) {
                                                return static_cast<std::int32_t>(static_cast<std::uint32_t>(a)) <
                                                       static_cast<std::int32_t>(static_cast<std::uint32_t>(b));
                                            });
        result.selbeg = static_cast<std::int32_t>(static_cast<std::uint32_t>(*lo));
        result.sellast = static_cast<std::int32_t>(static_cast<std::uint32_t>(*hi));
    }

    std::vector<TMarkedLine> marked = CollectMarkedLines(lines, selectedlines);
    if (sellineslist) {
        sellineslist->Clear();
        sellineslist->SetCount(lines.Count());
        for (const TMarkedLine& m : marked) sellineslist->SetItem(m.line, true);
    }
    JoinMarkedLines(marked);

    bool open = false;
    TTextPos openedAt;
    auto startMark = [&](TTextPos at) {
        if (open) return;
        open = true;
        openedAt = at;
    };
    auto endMark = [&](TTextPos at) {
        if (!open) return;
        open = false;
        result.spans.push_back({openedAt, at});
    };
    for (const TMarkedLine& m : marked) {
        const bool hasStart = m.first >= 1;
        const bool hasEnd = m.last >= 0;
        const TTextPos startAt{m.line, std::min(m.first - 1, m.length)};
        const TTextPos endAt{m.line, std::min(m.last, m.length)};
        if (hasStart && hasEnd && endAt < startAt) {
            endMark(endAt);
            startMark(startAt);
            continue;
        }
        if (hasStart) startMark(startAt);
        if (hasEnd) endMark(endAt);
    }
    if (open && lines.Count() > 0) {
        const std::int32_t lastLine = lines.Count() - 1;
        endMark({lastLine, static_cast<std::int32_t>(lines[lastLine].size())});
    }
    return result;
}

}  // namespace qm
