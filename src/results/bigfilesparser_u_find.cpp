// TBigFilesParser: the searches and the column extraction over the window.
#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "results/bigfilesparser_u.h"

namespace qm {

namespace {

// Whether `line` holds S at 1-based column `firstchar`: first and last characters are
// compared before the whole field.
bool HoldsAt(std::string_view line, std::string_view S, std::int32_t firstchar) noexcept {
    if (S.empty() || firstchar < 1) return false;
    const auto first = static_cast<std::size_t>(firstchar - 1);
    const std::size_t last = first + S.size() - 1;
    if (line.size() <= last) return false;
    if (line[first] != S.front() || line[last] != S.back()) return false;
    return line.compare(first, S.size(), S) == 0;
}

// The pairs of a multi-string search with the pre-filter of the line list: lines
// shorter than the smallest last column are skipped, and when every pair covers the
// columns maxfirst..minlast, a line is examined only when its characters there are ones
// that some pair has there. A pair with an empty string or a column below 1 never
// matches and takes no part in the pre-filter.
class TPairsMatcher {
public:
    TPairsMatcher(const TSearchStrings& strings, const TSearchColumns& firstchars, std::int32_t strcount) {
        const std::size_t count =
            std::min({static_cast<std::size_t>(std::max(strcount, 0)), strings.size(), firstchars.size()});
        FPairs.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const std::string_view s = strings[i];
            const std::int32_t col = firstchars[i];
            if (s.empty() || col < 1) continue;
            const auto first = static_cast<std::size_t>(col - 1);
            FPairs.push_back({s, first, first + s.size() - 1, static_cast<std::int32_t>(i)});
        }
        if (FPairs.empty()) return;
        std::size_t maxfirst = 0;
        FMinLast = std::numeric_limits<std::size_t>::max();
        for (const TPair& p : FPairs) {
            maxfirst = std::max(maxfirst, p.first);
            FMinLast = std::min(FMinLast, p.last);
        }
        if (maxfirst <= FMinLast) {
            FUseFlags = true;
            FFlagFirst = maxfirst;
            for (const TPair& p : FPairs) {
                FAtFirst[static_cast<unsigned char>(p.str[maxfirst - p.first])] = true;
                FAtLast[static_cast<unsigned char>(p.str[FMinLast - p.first])] = true;
            }
        }
    }

    bool Empty() const noexcept { return FPairs.empty(); }

    // The index of the lowest pair that matches the line, -1 when none.
    std::int32_t Match(std::string_view line) const noexcept {
        if (line.size() <= FMinLast) return -1;
        if (FUseFlags && (!FAtFirst[static_cast<unsigned char>(line[FFlagFirst])] ||
                          !FAtLast[static_cast<unsigned char>(line[FMinLast])]))
            return -1;
        for (const TPair& p : FPairs) {
            if (line.size() <= p.last) continue;
            if (line[p.first] != p.str.front() || line[p.last] != p.str.back()) continue;
            if (line.compare(p.first, p.str.size(), p.str) == 0) return p.index;
        }
        return -1;
    }

private:
    struct TPair {
        std::string_view str;
        std::size_t first;  // 0-based offsets of its first and last character
        std::size_t last;
        std::int32_t index;
    };
    std::vector<TPair> FPairs;
    std::size_t FMinLast = 0;
    std::size_t FFlagFirst = 0;
    bool FUseFlags = false;
    std::array<bool, 256> FAtFirst{};
    std::array<bool, 256> FAtLast{};
};

// Columns begchar .. begchar + charcount - 1 of a line, cut at its end.
std::string_view FieldOf(std::string_view line, std::int32_t begchar, std::int32_t charcount) noexcept {
    const std::int64_t first = std::max<std::int64_t>(begchar, 1);
    const std::int64_t last = std::min<std::int64_t>(std::int64_t{begchar} + charcount - 1,
                                                     static_cast<std::int64_t>(line.size()));
    if (last < first) return {};
    return line.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
}

// The number of lines of a window for the extraction arrays; 0 for a reversed one.
std::int32_t WindowCount(std::int64_t begline, std::int64_t lastline) {
    if (lastline < begline) return 0;
    const std::int64_t n = lastline - begline + 1;
    if (n <= 0 || n > maxarraycount) detail::RaiseNewCount(n);  // n <= 0: the difference overflowed
    return static_cast<std::int32_t>(n);
}

}  // namespace

std::int64_t TBigFilesParser::FindCopyFromTo(std::string_view S, std::int32_t firstchar, std::int64_t begline,
                                             std::int64_t lastline) {
    if (S.empty() || firstchar < 1) return -1;  // nothing can match
    std::string_view line;
    for (std::int64_t i = begline; i <= lastline; ++i) {
        if (!GetStrView(i, line)) return -1;
        if (HoldsAt(line, S, firstchar)) return i;
        if (i == std::numeric_limits<std::int64_t>::max()) break;
    }
    return -1;
}

TIntArray TBigFilesParser::FindAllCopiesFromTo(std::string_view str, std::int32_t firstchar,
                                               std::int64_t begline, std::int64_t lastline) {
    TIntArray found;
    constexpr std::int64_t kLastListed = std::numeric_limits<std::int32_t>::max();
    std::int64_t from = begline;
    while (from <= lastline) {
        const std::int64_t n = FindCopyFromTo(str, firstchar, from, lastline);
        if (n < 0 || n > kLastListed) break;
        found.Add(static_cast<std::int32_t>(n));
        from = n + 1;
    }
    return found;
}

std::int64_t TBigFilesParser::FindCopiesFromTo(const TSearchStrings& strings, const TSearchColumns& firstchars,
                                               std::int32_t strcount, std::int64_t begline,
                                               std::int64_t lastline, std::int32_t& foundnum) {
    foundnum = -1;
    const TPairsMatcher matcher(strings, firstchars, strcount);
    if (matcher.Empty()) return -1;
    std::string_view line;
    for (std::int64_t i = begline; i <= lastline; ++i) {
        if (!GetStrView(i, line)) return -1;
        const std::int32_t k = matcher.Match(line);
        if (k >= 0) {
            foundnum = k;
            return i;
        }
        if (i == std::numeric_limits<std::int64_t>::max()) break;
    }
    return -1;
}

std::int64_t TBigFilesParser::FindCharAbsense(char ch, std::int32_t charindex, std::int64_t begline,
                                              std::int64_t lastline) {
    std::string_view line;
    for (std::int64_t i = begline; i <= lastline; ++i) {
        if (!GetStrView(i, line)) return i;
        if (charindex < 1 || line.size() < static_cast<std::size_t>(charindex) ||
            line[static_cast<std::size_t>(charindex - 1)] != ch)
            return i;
        if (i == std::numeric_limits<std::int64_t>::max()) break;
    }
    return -1;
}

TDoubleArray TBigFilesParser::ExtractDoubleColumn(std::int64_t begline, std::int64_t lastline,
                                                  std::int32_t begchar, std::int32_t charcount) {
    const std::int32_t n = WindowCount(begline, lastline);
    TDoubleArray values;
    values.SetZeroValues(n);
    std::string_view line;
    for (std::int32_t k = 0; k < n; ++k) {
        if (!GetStrView(begline + k, line)) break;
        double v = 0;
        if (!TryStandardStrToFloat(FieldOf(line, begchar, charcount), v)) {
            values.Clear();
            break;
        }
        values[k] = v;
    }
    return values;
}

TVectsArray TBigFilesParser::ExtractCoordsColumn(std::int64_t begline, std::int64_t lastline,
                                                 std::int32_t begcharx, std::int32_t charcountx,
                                                 std::int32_t begchary, std::int32_t charcounty,
                                                 std::int32_t begcharz, std::int32_t charcountz) {
    const std::int32_t n = WindowCount(begline, lastline);
    TVectsArray coords;
    coords.SetCount(n);
    for (std::int32_t k = 0; k < n; ++k) coords[k] = TVect{};
    std::string_view line;
    for (std::int32_t k = 0; k < n; ++k) {
        if (!GetStrView(begline + k, line)) break;
        const double x = StrToFloat(FieldOf(line, begcharx, charcountx));
        const double y = StrToFloat(FieldOf(line, begchary, charcounty));
        const double z = StrToFloat(FieldOf(line, begcharz, charcountz));
        coords[k] = TVect{x, y, z};
    }
    return coords;
}

}  // namespace qm
