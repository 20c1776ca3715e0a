// Trimming, words, brackets, characters and searching.
#include <algorithm>
#include <string>

#include "foundation/qm_exception.h"
#include "foundation/withtext.h"

namespace qm {

std::string CuttenString(std::string_view str) { return std::string(TrimmedView(str)); }

void CutLeftRightDelays(std::string& str) {
    const std::string_view t = TrimmedView(str);
    if (t.size() == str.size()) return;
    const std::size_t b = static_cast<std::size_t>(t.data() - str.data());
    str.erase(b + t.size());
    str.erase(0, b);
}

std::string CutAllDelaysInString(std::string_view str) {
    std::string res;
    res.reserve(str.size());
    for (const char c : str)
        if (!CharIsBlank(c)) res += c;
    return res;
}

std::vector<std::string> SeekPathStrings(std::string_view str) {
    std::vector<std::string> res;
    res.reserve(20);
    std::size_t b = 0;
    while (b <= str.size()) {
        std::size_t e = str.find_first_of("\\/", b);
        if (e == std::string_view::npos) e = str.size();
        if (e > b) res.emplace_back(str.substr(b, e - b));
        b = e + 1;
    }
    return res;
}

std::int32_t StringsCountInString(std::string_view str) noexcept {
    WordCursor cursor(str);
    std::string_view w;
    std::int32_t n = 0;
    while (cursor.Next(w)) ++n;
    return n;
}

std::int32_t StrCountInString(std::string_view str, std::int32_t /*defaultnum*/) noexcept {
    return StringsCountInString(str);
}

std::string GetSubStringByNumInString(std::string_view str, std::int32_t num) {
    if (num < 0) return {};
    WordCursor cursor(str);
    std::string_view w;
    for (std::int32_t i = 0; cursor.Next(w); ++i)
        if (i == num) return std::string(w);
    return {};
}

std::string FirstString(std::string& str, bool cutfound) {
    WordCursor cursor(str);
    std::string_view w;
    if (!cursor.Next(w)) return {};
    std::string res(w);
    if (cutfound) str.erase(0, cursor.WordOffset() + res.size());
    return res;
}

std::string FirstString(std::string_view str) {
    WordCursor cursor(str);
    std::string_view w;
    return cursor.Next(w) ? std::string(w) : std::string();
}

namespace {

// The last word of `str` as a view into it; empty when there is none.
std::string_view LastWordView(std::string_view str) noexcept {
    std::size_t e = str.size();
    while (e > 0 && CharIsBlank(str[e - 1])) --e;
    std::size_t b = e;
    while (b > 0 && !CharIsBlank(str[b - 1])) --b;
    return str.substr(b, e - b);
}

}  // namespace

std::string LastString(std::string& str, bool cutfound) {
    const std::string_view w = LastWordView(str);
    if (w.empty()) return {};
    const std::size_t b = static_cast<std::size_t>(w.data() - str.data());
    std::string res(w);
    if (cutfound) str.erase(b);
    return res;
}

std::string LastString(std::string_view str) { return std::string(LastWordView(str)); }

std::vector<std::string> SeekAllStringsInBrackets(std::string_view str, std::int32_t defaultcount) {
    std::vector<std::string> res;
    if (defaultcount > 0) res.reserve(static_cast<std::size_t>(std::min(defaultcount, 1024)));
    std::int64_t depth = 0;
    std::size_t open = std::string_view::npos;  // the last "(" not yet closed
    for (std::size_t i = 0; i < str.size(); ++i) {
        if (str[i] == '(') {
            ++depth;
            open = i;
        } else if (str[i] == ')' && depth > 0) {
            --depth;
            if (open != std::string_view::npos) res.emplace_back(str.substr(open + 1, i - open - 1));
            open = std::string_view::npos;
        }
    }
    return res;
}

std::string StringWithoutBrackets(std::string_view str) {
    std::string res;
    res.reserve(str.size());
    std::int64_t depth = 0;
    for (const char c : str) {
        if (c == '(') {
            ++depth;
        } else if (c == ')' && depth > 0) {
            if (--depth == 0) res += c;
        } else if (depth == 0) {
            res += c;
        }
    }
    return res;
}

std::string CutStandCommentsAfterSlashes(std::string_view str) {
    return std::string(str.substr(0, str.find("//")));
}

std::vector<std::string> GetStringListFromString(std::string_view str, bool usespacesasseparators) {
    std::vector<std::string> res;
    std::size_t b = 0;
    while (b < str.size()) {
        std::size_t e = str.find_first_of("\r\n", b);
        if (e == std::string_view::npos) e = str.size();
        const std::string_view line = str.substr(b, e - b);
        if (usespacesasseparators) {
            std::string joined;
            WordCursor cursor(line);
            std::string_view w;
            while (cursor.Next(w)) {
                if (!joined.empty()) joined += '\t';
                joined += w;
            }
            res.push_back(std::move(joined));
        } else {
            res.emplace_back(line);
        }
        if (e < str.size() && str[e] == '\r' && e + 1 < str.size() && str[e + 1] == '\n') ++e;
        b = e + 1;
    }
    return res;
}

std::int32_t SeparatorsCountInString(std::string_view str, char sep) noexcept {
    return CharsCountInString(str, sep);
}

bool OneCharInString(std::string_view str, char ch) noexcept {
    return std::all_of(str.begin(), str.end(), [ch](char c) { return c == ch; });
}

std::int32_t withtext::FindChar(std::string_view str, char ch) noexcept {
    const std::size_t p = str.find(ch);
    return p == std::string_view::npos ? -1 : static_cast<std::int32_t>(p + 1);
}

void FillString(std::string& str, std::int32_t first, std::int32_t last, char ch) {
    if (str.empty()) return;
    const std::int64_t b = std::max<std::int64_t>(first, 1);
    const std::int64_t e = std::min<std::int64_t>(last, static_cast<std::int64_t>(str.size()));
    for (std::int64_t i = b; i <= e; ++i) str[static_cast<std::size_t>(i - 1)] = ch;
}

std::int32_t FindInString(std::string_view source, std::string_view find) noexcept {
    if (find.empty()) return -1;
    const std::size_t p = source.find(find);
    return p == std::string_view::npos ? -1 : static_cast<std::int32_t>(p + 1);
}

namespace {

// Whether `find` stands at column `col` of `source`, letter case ignored; columns
// outside the text never match.
bool MatchesAtNoCase(std::string_view source, std::string_view find, std::int64_t col) noexcept {
    if (col < 1 || col - 1 + static_cast<std::int64_t>(find.size()) > static_cast<std::int64_t>(source.size()))
        return false;
    const std::size_t b = static_cast<std::size_t>(col - 1);
    for (std::size_t k = 0; k < find.size(); ++k)
        if (CharToLower(source[b + k]) != CharToLower(find[k])) return false;
    return true;
}

}  // namespace

std::int32_t FindInString(std::string_view source, std::string_view find, std::int32_t beg,
                          std::int32_t last) noexcept {
    if (find.empty()) return -1;
    const std::int64_t flen = static_cast<std::int64_t>(find.size());
    const std::int64_t range = (last >= beg ? std::int64_t{last} - beg : std::int64_t{beg} - last) + 1;
    if (range < flen) return -1;
    const std::int64_t low = std::min(beg, last);
    if (range == flen) return MatchesAtNoCase(source, find, low) ? static_cast<std::int32_t>(low) : -1;
    const std::int64_t textlen = static_cast<std::int64_t>(source.size());
    if (beg < last) {
        const std::int64_t from = std::max<std::int64_t>(beg, 1);
        const std::int64_t to = std::min<std::int64_t>(std::int64_t{last}, textlen) - flen + 1;
        for (std::int64_t c = from; c <= to; ++c)
            if (MatchesAtNoCase(source, find, c)) return static_cast<std::int32_t>(c);
        return -1;
    }
    const std::int64_t from = std::min<std::int64_t>(beg, textlen - flen + 1);
    const std::int64_t to = std::max<std::int64_t>(last, 1);
    for (std::int64_t c = from; c >= to; --c)
        if (MatchesAtNoCase(source, find, c)) return static_cast<std::int32_t>(c);
    return -1;
}

std::string AddNumberToString(std::string_view str, bool withspace) {
    std::size_t b = str.size();
    while (b > 0 && CharIsDigit(str[b - 1])) --b;
    if (b == str.size()) return std::string(str) + (withspace ? " 1" : "1");
    std::int32_t n = 0;
    if (!TryStandardStrToInt(str.substr(b), n))
        throw EConvertError("'" + std::string(str.substr(b)) + "' is not a valid integer value");
    std::string res(str.substr(0, b));
    if (withspace && b > 0 && !CharIsBlank(str[b - 1])) res += ' ';
    res += std::to_string(std::int64_t{n} + 1);
    return res;
}

}  // namespace qm
