// Shape tests: files recognised by the layout of their first lines.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "foundation/withtextsimple.h"
#include "molecule/chemdata_u.h"
#include "results/filetests_u.h"
#include "results/filetypes_u_detail.h"

namespace qm {

namespace detail {

bool ContainsAnyCase(std::string_view text, std::string_view lowerpattern) noexcept {
    if (lowerpattern.empty()) return true;
    if (text.size() < lowerpattern.size()) return false;
    const std::size_t lastbeg = text.size() - lowerpattern.size();
    for (std::size_t i = 0; i <= lastbeg; ++i) {
        std::size_t k = 0;
        while (k < lowerpattern.size() && CharToLower(text[i + k]) == lowerpattern[k]) ++k;
        if (k == lowerpattern.size()) return true;
    }
    return false;
}

}  // namespace detail

namespace {

bool CanBeNumber(std::string_view word) noexcept { return simplefuncs::StringCanBeDigit(word); }

// The trimmed text of a line equals `lower` with letters A-Z taken as a-z.
bool TrimmedEqualsAnyCase(std::string_view line, std::string_view lower) noexcept {
    const std::string_view t = TrimmedView(line);
    return t.size() == lower.size() && detail::ContainsAnyCase(t, lower);
}

// The first `n` characters of a line, lower-cased, equal `lower`.
bool BeginsAnyCase(std::string_view line, std::string_view lower) noexcept {
    return line.size() >= lower.size() && detail::ContainsAnyCase(line.substr(0, lower.size()), lower);
}

std::int32_t Dots(std::string_view line) noexcept { return CharsCountInString(line, '.'); }

std::int32_t NumberWordsCount(const std::vector<std::string_view>& words) noexcept {
    return static_cast<std::int32_t>(std::count_if(words.begin(), words.end(), CanBeNumber));
}

}  // namespace

bool FileIsMoldenFile(const TParserList& head) {
    const std::int32_t count = head.Count();
    for (std::int32_t i = 0; i < count; ++i) {
        if (!TrimmedEqualsAnyCase(head[i], "[molden format]")) continue;
        for (std::int32_t j = i + 1; j < count; ++j)
            if (detail::ContainsAnyCase(TrimmedView(head[j]), "[atoms]")) return true;
        return false;
    }
    return false;
}

bool FileIsVaspCar(const TParserList& head) {
    const std::int32_t count = head.Count();
    if (count < 6) return false;
    std::int32_t k = -1;
    for (std::int32_t i = 5; i < count && k < 0; ++i)
        if (BeginsAnyCase(head[i], "direct") || BeginsAnyCase(head[i], "cart")) k = i;
    if (k < 0) return false;
    // A configuration line of an XDATCAR (whose scale may be written with a point) is no
    // coordinate-mode line.
    if (BeginsAnyCase(head[k], "direct configuration=")) return false;
    return Dots(head[1]) == 1 && Dots(head[2]) == 3 && Dots(head[3]) == 3 && Dots(head[4]) == 3 &&
           Dots(head[5]) == 0 && Dots(head.AnsiLine(k + 1)) == 3;
}

bool FileIsMDLMol(const TParserList& head) {
    std::vector<std::string_view> words;
    const std::int32_t last = std::min<std::int32_t>(20, head.Count() - 1);
    for (std::int32_t i = 0; i <= last; ++i) {
        words.clear();
        SplitWords(head[i], words);
        if (words.size() <= 7) continue;
        if (CanBeNumber(words[1]) && CanBeNumber(words[2]) && CanBeNumber(words[3]) && StringCanBeAtom(words[4]) &&
            StringCanBeIntDigit(words[5]) && StringCanBeIntDigit(words[6]) && StringCanBeIntDigit(words[7]))
            return true;
    }
    return false;
}

bool XYZfileisMultyStructEmpire(const TParserList& head) {
    std::int32_t colonline = -1;
    for (std::int32_t i = 1; i <= 2 && i < head.Count() && colonline < 0; ++i)
        if (head[i].find(':') != std::string_view::npos) colonline = i;
    if (colonline < 0) return false;
    if (StringsCountInString(head[colonline]) != 2) return false;
    std::vector<std::string_view> words;
    SplitWords(head.AnsiLine(colonline + 1), words);
    return NumberWordsCount(words) == 4;
}

bool FileIsxtbMultXYZ(const TParserList& head) {
    const std::int32_t count = head.Count();
    if (count < 3) return false;
    std::int32_t atoms = 0;
    if (!StringCanBeIntDigit(head[0]) || !TryStrToInt(head[0], atoms)) return false;
    if (!StringContainsDigits(head[1])) return false;
    const std::int64_t last = std::min<std::int64_t>({count - 1, std::int64_t{atoms} + 1, 22});
    std::vector<std::string_view> words;
    for (std::int64_t i = 2; i <= last; ++i) {
        words.clear();
        SplitWords(head[static_cast<int>(i)], words);
        if (words.size() < 4) return false;
        if (!StringCanBeAtom(words[0]) || !CanBeNumber(words[1]) || !CanBeNumber(words[2]) ||
            !CanBeNumber(words[3]))
            return false;
    }
    return true;
}

}  // namespace qm
