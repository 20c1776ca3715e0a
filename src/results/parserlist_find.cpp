// TParserList: window rules, single-string searches and character searches.
#include <cstring>

#include "results/parserlist_scan.h"
#include "results/parserlist_u.h"

namespace qm {

using namespace parserlist_detail;

// ---------------------------------------------------------------------------------------
// Windows

void TParserList::VerifySearchBorders(std::int32_t& begline, std::int32_t& lastline) const noexcept {
    if (begline < 0) begline = 0;
    if (lastline > FCount - 1) lastline = FCount - 1;
}

void TParserList::VerifySearchBordersUD(std::int32_t& begline, std::int32_t& lastline) const noexcept {
    VerifySearchBorders(begline, lastline);
    if (lastline < 0) lastline = 0;
    if (begline > FCount - 1) begline = FCount - 1;
}

std::string_view TParserList::getcuttenstring(std::int32_t index) const noexcept {
    const std::string_view line = AnsiLine(index);
    std::size_t b = 0;
    std::size_t e = line.size();
    while (b < e && IsBlankChar(line[b])) ++b;
    while (e > b && IsBlankChar(line[e - 1])) --e;
    return line.substr(b, e - b);
}

// ---------------------------------------------------------------------------------------
// Single-string searches

std::int32_t TParserList::FindFromTo(std::string_view S, std::int32_t begline, std::int32_t lastline) const noexcept {
    VerifySearchBorders(begline, lastline);
    if (lastline < begline) return -1;
    return ScanLines(begin(), begline, lastline, [S](std::string_view line) { return line == S; });
}

std::int32_t TParserList::FindFromToUD(std::string_view S, std::int32_t begline, std::int32_t lastline) const noexcept {
    if (FCount == 0) return -1;
    VerifySearchBordersUD(begline, lastline);
    return ScanLines(begin(), begline, lastline, [S](std::string_view line) { return line == S; });
}

std::int32_t TParserList::FindCopyFromTo(std::string_view S, std::int32_t firstchar, std::int32_t begline,
                                         std::int32_t lastline) const noexcept {
    VerifySearchBorders(begline, lastline);
    if (lastline < begline || S.empty() || firstchar < 1) return -1;
    const std::size_t need = static_cast<std::size_t>(firstchar) - 1 + S.size();
    const std::size_t start = static_cast<std::size_t>(firstchar) - 1;
    const std::size_t len = S.size();
    const char c0 = S[0];
    const char cl = S[len - 1];
    const TLineIterator lines = begin();
    for (std::int32_t i = begline; i <= lastline; ++i) {
        const std::string_view line = lines[i];
        if (line.size() < need) continue;
        const char* p = line.data() + start;
        if (p[0] != c0 || p[len - 1] != cl) continue;
        if (len <= 2 || std::memcmp(p + 1, S.data() + 1, len - 2) == 0) return i;
    }
    return -1;
}

std::int32_t TParserList::FindCopyFromToUD(std::string_view S, std::int32_t firstchar, std::int32_t begline,
                                           std::int32_t lastline) const noexcept {
    if (begline > FCount - 1 || lastline > FCount - 1) return -1;
    if (begline < 0) begline = 0;
    if (lastline < 0) lastline = 0;
    if (FCount == 0) return -1;
    return ScanLines(begin(), begline, lastline,
                     [S, firstchar](std::string_view line) { return MatchAtColumn(line, S, firstchar); });
}

std::int32_t TParserList::FindAnyCaseCopyFromTo(std::string_view S, std::int32_t firstchar, std::int32_t begline,
                                                std::int32_t lastline) const noexcept {
    VerifySearchBorders(begline, lastline);
    if (lastline < begline) return -1;
    return ScanLines(begin(), begline, lastline,
                     [S, firstchar](std::string_view line) { return MatchAtColumnAnyCase(line, S, firstchar); });
}

std::int32_t TParserList::FindCopyFromToInAnyPosition(std::string_view S, std::int32_t begline,
                                                      std::int32_t lastline) const noexcept {
    VerifySearchBorders(begline, lastline);
    if (lastline < begline || S.empty()) return -1;
    return ScanLines(begin(), begline, lastline,
                     [S](std::string_view line) { return line.find(S) != std::string_view::npos; });
}

std::int32_t TParserList::FindSubString(std::string_view str, std::int32_t firstindex,
                                        std::int32_t lastindex) const noexcept {
    // Lines outside the list read as empty and hold no text, so only the part of the
    // window inside the list needs scanning.
    std::int64_t from = firstindex;
    std::int64_t to = lastindex;
    if (str.empty() || !ClampToList(from, to, FCount)) return -1;
    return ScanLines(begin(), from, to,
                     [str](std::string_view line) { return line.find(str) != std::string_view::npos; });
}

std::int32_t TParserList::FindCutten(std::string_view s, std::int32_t begline, std::int32_t lastline) const noexcept {
    VerifySearchBorders(begline, lastline);
    if (lastline < begline || s.empty()) return -1;
    return ScanLines(begin(), begline, lastline, [s](std::string_view line) { return TrimmedEquals(line, s); });
}

std::int32_t TParserList::FindCuttenUD(std::string_view s, std::int32_t begline, std::int32_t lastline) const noexcept {
    if (FCount == 0 || s.empty()) return -1;
    VerifySearchBordersUD(begline, lastline);
    return ScanLines(begin(), begline, lastline, [s](std::string_view line) { return TrimmedEquals(line, s); });
}

std::int32_t TParserList::FindCuttenFirst(std::string_view s, std::int32_t begline,
                                          std::int32_t lastline) const noexcept {
    VerifySearchBorders(begline, lastline);
    if (lastline < begline) return -1;
    return ScanLines(begin(), begline, lastline, [s](std::string_view line) {
        const std::size_t b = FirstNonBlank(line);
        if (b == line.size()) return false;
        return line.size() - b >= s.size() && line.substr(b, s.size()) == s;
    });
}

bool TParserList::FindString(std::string_view str, std::int32_t& linenum, std::int32_t& strpos, bool watchcase,
                             std::int32_t firstindex, std::int32_t lastindex) const {
    if (FCount == 0 || str.empty()) return false;
    std::int64_t from = firstindex;
    std::int64_t to = lastindex;
    if (from <= to) {
        if (to > FCount - 1) to = FCount - 1;
        if (from > to) return false;
    } else if (from > FCount - 1) {
        from = FCount - 1;
        if (from < to) return false;
    }
    if (!ClampToList(from, to, FCount)) return false;
    std::string needle;
    if (!watchcase) {
        needle.resize(str.size());
        for (std::size_t k = 0; k < str.size(); ++k) needle[k] = LowerChar(str[k]);
    }
    std::size_t pos = std::string_view::npos;
    const std::int32_t found = ScanLines(begin(), from, to, [&](std::string_view line) {
        pos = watchcase ? line.find(str) : FindLowered(line, needle);
        return pos != std::string_view::npos;
    });
    if (found < 0) return false;
    linenum = found;
    strpos = static_cast<std::int32_t>(pos) + 1;
    return true;
}

bool TParserList::ContainsSubString(std::string_view str) const noexcept {
    return FindSubString(str, 0, FCount - 1) >= 0;
}

// ---------------------------------------------------------------------------------------
// Character searches

std::int32_t TParserList::FindChar(char ch, std::int32_t firstindex, std::int32_t lastindex) const noexcept {
    std::int32_t charpos = 0;
    return FindChar(ch, firstindex, lastindex, charpos);
}

std::int32_t TParserList::FindChar(char ch, std::int32_t firstindex, std::int32_t lastindex,
                                   std::int32_t& charpos) const noexcept {
    std::int64_t from = firstindex;
    std::int64_t to = lastindex;
    if (!ClampToList(from, to, FCount)) return -1;
    std::size_t pos = 0;
    const std::int32_t found = ScanLines(begin(), from, to, [ch, &pos](std::string_view line) {
        pos = line.find(ch);
        return pos != std::string_view::npos;
    });
    if (found >= 0) charpos = static_cast<std::int32_t>(pos) + 1;
    return found;
}

std::int32_t TParserList::FindLastChar(char ch, std::int32_t begline, std::int32_t lastline) const noexcept {
    std::int64_t from = begline;
    std::int64_t to = lastline;
    if (!ClampToList(from, to, FCount)) return -1;
    return ScanLines(begin(), from, to, [ch](std::string_view line) { return !line.empty() && line.back() == ch; });
}

std::int32_t TParserList::FindCharAbsense(char ch, std::int32_t charindex, std::int32_t begline,
                                          std::int32_t lastline) const noexcept {
    if (lastline > FCount - 1) lastline = FCount - 1;
    if (begline > lastline) return -1;
    // A line before the list reads as empty, so it lacks the character.
    if (begline < 0) return begline;
    if (charindex < 1) return begline;
    const auto col = static_cast<std::size_t>(charindex) - 1;
    return ScanLines(begin(), begline, lastline,
                     [ch, col](std::string_view line) { return line.size() <= col || line[col] != ch; });
}

std::int32_t TParserList::FindCharAbsenseSafe(char ch, std::int32_t charindex, std::int32_t begline,
                                              std::int32_t lastline) const noexcept {
    const std::int32_t found = FindCharAbsense(ch, charindex, begline, lastline);
    return found == -1 ? NextLine(lastline) : found;
}

std::int32_t TParserList::FindCharAbsenseInAnyPosition(char ch, std::int32_t begline,
                                                       std::int32_t lastline) const noexcept {
    if (lastline > FCount - 1) lastline = FCount - 1;
    if (begline > lastline) return -1;
    if (begline < 0) return begline;
    return ScanLines(begin(), begline, lastline,
                     [ch](std::string_view line) { return line.find(ch) == std::string_view::npos; });
}

std::int32_t TParserList::FindCharAbsenseInAnyPositionOrMax(char ch, std::int32_t begline,
                                                            std::int32_t lastline) const noexcept {
    const std::int32_t found = FindCharAbsenseInAnyPosition(ch, begline, lastline);
    return found == -1 ? NextLine(lastline) : found;
}

std::int32_t TParserList::FindFreeString(std::int32_t firstindex, std::int32_t lastindex) const noexcept {
    if (firstindex > lastindex) return -1;
    // Lines outside the list read as empty, that is blank.
    if (firstindex < 0 || firstindex > FCount - 1) return firstindex;
    const std::int32_t last = lastindex < FCount - 1 ? lastindex : FCount - 1;
    const std::int32_t found = ScanLines(begin(), firstindex, last, IsBlankLine);
    if (found >= 0) return found;
    return lastindex > FCount - 1 ? FCount : -1;
}

std::int32_t TParserList::FindFreeStringUD(std::int32_t firstindex, std::int32_t lastindex) const noexcept {
    if (firstindex > FCount - 1) firstindex = FCount - 1;
    if (lastindex > FCount - 1) lastindex = FCount - 1;
    if (firstindex < 0) return firstindex;  // reads as an empty line
    if (firstindex <= lastindex) return ScanLines(begin(), firstindex, lastindex, IsBlankLine);
    const std::int32_t to = lastindex < 0 ? 0 : lastindex;
    const std::int32_t found = ScanLines(begin(), firstindex, to, IsBlankLine);
    // Past line 0 the scan meets line -1, which reads as blank: -1 either way.
    return found;
}

}  // namespace qm
