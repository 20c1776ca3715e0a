#include "foundation/withtextsimple.h"

#include <algorithm>

namespace qm {

std::string_view TrimmedView(std::string_view str) noexcept {
    std::size_t b = 0;
    std::size_t e = str.size();
    while (b < e && CharIsBlank(str[b])) ++b;
    while (e > b && CharIsBlank(str[e - 1])) --e;
    return str.substr(b, e - b);
}

bool WordCursor::Next(std::string_view& word) noexcept {
    const std::size_t n = text_.size();
    while (pos_ < n && CharIsBlank(text_[pos_])) ++pos_;
    if (pos_ >= n) return false;
    const std::size_t b = pos_;
    while (pos_ < n && !CharIsBlank(text_[pos_])) ++pos_;
    wordpos_ = b;
    word = text_.substr(b, pos_ - b);
    return true;
}

void SplitWords(std::string_view str, std::vector<std::string_view>& words) {
    WordCursor cursor(str);
    std::string_view w;
    while (cursor.Next(w)) words.push_back(w);
}

std::vector<std::string_view> WordViewsOf(std::string_view str) {
    std::vector<std::string_view> words;
    SplitWords(str, words);
    return words;
}

std::vector<std::string> WordsOf(std::string_view str) {
    std::vector<std::string> words;
    WordCursor cursor(str);
    std::string_view w;
    while (cursor.Next(w)) words.emplace_back(w);
    return words;
}

bool StringFilled(std::string_view str) noexcept {
    return std::any_of(str.begin(), str.end(), [](char c) { return !CharIsBlank(c); });
}

std::vector<std::string> SeekStrings(std::string_view str) { return SeekStrings(str, 12); }

std::vector<std::string> SeekStrings(std::string_view str, std::int32_t defaultnum) {
    std::vector<std::string> res;
    if (defaultnum > 0) res.reserve(static_cast<std::size_t>(std::min(defaultnum, 4096)));
    WordCursor cursor(str);
    std::string_view w;
    while (cursor.Next(w)) res.emplace_back(w);
    return res;
}

std::vector<std::string> SeekStrings(std::string_view str, char sepchar, std::int32_t defaultnum) {
    std::vector<std::string> res;
    if (defaultnum > 0) res.reserve(static_cast<std::size_t>(std::min(defaultnum, 4096)));
    std::size_t b = 0;
    while (b <= str.size()) {
        std::size_t e = str.find(sepchar, b);
        if (e == std::string_view::npos) e = str.size();
        if (e > b) res.emplace_back(str.substr(b, e - b));
        b = e + 1;
    }
    return res;
}

std::string LowerCaseAscii(std::string_view str) {
    std::string res(str);
    for (char& c : res) c = CharToLower(c);
    return res;
}

std::string ReplaceCharsInString(std::string_view str, char oldchar, char newchar) {
    std::string res(str);
    ReplaceCharsInStringV(res, oldchar, newchar);
    return res;
}

void ReplaceCharsInStringV(std::string& str, char oldchar, char newchar) noexcept {
    std::replace(str.begin(), str.end(), oldchar, newchar);
}

std::int32_t CharsCountInString(std::string_view str, char ch) noexcept {
    return static_cast<std::int32_t>(std::count(str.begin(), str.end(), ch));
}

void PrepareDecimalSeparatorsInString(std::string& str) noexcept {
    // The separator is always ".", so a "," written by a program set to another
    // locale becomes one.
    ReplaceCharsInStringV(str, ',', DecimalSeparator);
}

}  // namespace qm
