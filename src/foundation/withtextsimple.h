#pragma once
// The lowest layer of text handling: blanks, words, character replacement and counting.
//
// Texts are 8-bit byte strings exactly as read from files. A blank is any character of
// code 32 or less (space, tab, CR, LF and every other control character); bytes of 128
// and above are ordinary characters. A word is a maximal run of characters above blank.
// Columns are 1-based, indices of words 0-based.
//
// Numbers are read and written with "." as decimal separator and no thousands
// separator, whatever the user's locale; nothing here touches the process locale.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// The decimal separator of every number the program reads or writes.
inline constexpr char DecimalSeparator = '.';

inline constexpr bool CharIsBlank(char c) noexcept { return static_cast<unsigned char>(c) <= 32; }
inline constexpr bool CharIsDigit(char c) noexcept { return c >= '0' && c <= '9'; }
inline constexpr char CharToLower(char c) noexcept {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
inline constexpr char CharToUpper(char c) noexcept {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The text without blanks at both ends, as a view into `str` (no copy).
std::string_view TrimmedView(std::string_view str) noexcept;

// Steps through the words of a text without copying them:
//   WordCursor words(line); std::string_view w; while (words.Next(w)) ...
class WordCursor {
public:
    explicit WordCursor(std::string_view text) noexcept : text_(text) {}
    // The next word; false when there is none left.
    bool Next(std::string_view& word) noexcept;
    // The position (0-based byte offset) of the last word returned by Next.
    std::size_t WordOffset() const noexcept { return wordpos_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t wordpos_ = 0;
};

// Appends the words of `str` to `words` as views into `str` (no allocation per word).
void SplitWords(std::string_view str, std::vector<std::string_view>& words);
// The words of `str`: as views into it, or as strings of their own.
std::vector<std::string_view> WordViewsOf(std::string_view str);
std::vector<std::string> WordsOf(std::string_view str);

// True when any character of `str` is above blank.
bool StringFilled(std::string_view str) noexcept;

// The words of `str`, left to right. `defaultnum` only presizes the list.
std::vector<std::string> SeekStrings(std::string_view str);
std::vector<std::string> SeekStrings(std::string_view str, std::int32_t defaultnum);
// The fields of `str` between occurrences of `sepchar`; empty fields give no entry.
// Fields keep their blanks.
std::vector<std::string> SeekStrings(std::string_view str, char sepchar, std::int32_t defaultnum);
// A character passed as capacity is always a mistake for the separator form.
std::vector<std::string> SeekStrings(std::string_view str, char sepchar) = delete;

// A copy of `str` with the letters A..Z in lower case (other bytes as they are).
std::string LowerCaseAscii(std::string_view str);

// A copy of `str` with every `oldchar` replaced by `newchar`.
std::string ReplaceCharsInString(std::string_view str, char oldchar, char newchar);
// The same in place.
void ReplaceCharsInStringV(std::string& str, char oldchar, char newchar) noexcept;
// Number of occurrences of `ch` in `str`.
std::int32_t CharsCountInString(std::string_view str, char ch) noexcept;

// Makes the decimal separators of a number text the program's one: every "," becomes ".".
void PrepareDecimalSeparatorsInString(std::string& str) noexcept;

namespace withtextsimple {
using qm::ReplaceCharsInString;
using qm::StringFilled;
}  // namespace withtextsimple

}  // namespace qm
