#pragma once
// Column and word helpers of the basis and orbital readers. Columns are 1-based byte
// positions of a line; a field is cut at the line's end; lines outside the list read as
// empty.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "foundation/withtextsimple.h"
#include "results/parserlist_u.h"

namespace qm::orbtext {

// Line `index` of the list, empty outside it.
inline std::string_view LineOf(const TParserList& list, std::int64_t index) noexcept {
    if (index < 0 || index >= list.Count()) return {};
    return list.AnsiLine(static_cast<std::int32_t>(index));
}

// Characters first .. first + count - 1 of a line, cut at its end.
inline std::string_view Field(std::string_view line, std::int32_t first, std::int32_t count) noexcept {
    if (first < 1 || count <= 0) return {};
    const auto begin = static_cast<std::size_t>(first - 1);
    if (begin >= line.size()) return {};
    return line.substr(begin, static_cast<std::size_t>(count));
}

// The character at a column, 0 outside the line.
inline char CharAt(std::string_view line, std::int32_t column) noexcept {
    if (column < 1 || static_cast<std::size_t>(column) > line.size()) return 0;
    return line[static_cast<std::size_t>(column - 1)];
}

// `text` (not empty) stands at the column of the line.
inline bool At(std::string_view line, std::string_view text, std::int32_t column) noexcept {
    if (column < 1 || text.empty()) return false;
    const auto begin = static_cast<std::size_t>(column - 1);
    return begin <= line.size() && line.substr(begin).starts_with(text);
}

inline bool IsBlankLine(std::string_view line) noexcept { return !StringFilled(line); }

inline std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    SplitWords(line, words);
    return words;
}

// The "." characters of a line from column `from` on.
inline std::int32_t PointsFrom(std::string_view line, std::int32_t from) noexcept {
    std::int32_t n = 0;
    for (std::size_t i = from > 0 ? static_cast<std::size_t>(from - 1) : 0; i < line.size(); ++i)
        if (line[i] == '.') ++n;
    return n;
}

// The trimmed field as an integer, or false.
inline bool FieldInt(std::string_view line, std::int32_t first, std::int32_t count, std::int32_t& value) noexcept {
    return TryStrToInt(Field(line, first, count), value);
}

// The field as a number (E or D exponents), raising EConvertError when it is not one.
inline double FieldNumber(std::string_view line, std::int32_t first, std::int32_t count) {
    return StrToFloat(TrimmedView(Field(line, first, count)));
}

}  // namespace qm::orbtext
