#pragma once
// Highlighted source lines: which characters of a loaded text a chosen result was read
// from, as a list of highlighted stretches of the text.
//
// The source view shows an output file in a fixed-width font with the characters of the
// chosen job, geometry or value dark blue (red 0, green 0, blue 200), bold and italic.
// The readers record those characters as packed source-line records (64 bits: line
// number, 0-based, in bits 0-31; first character, 1-based, in bits 32-47; last character
// in bits 48-63). BuildSourceHighlights turns a block of records into the stretches to
// draw:
//
// 1. Every record marks its line and gives it its first and last character; a later
//    record for the same line overrides an earlier one's characters.
// 2. Marked lines are joined: when a marked line starts at character 1 and the marked
//    line just before it (with no unmarked line between) runs to its last character,
//    the highlight runs on across the line break. A run of whole lines is one stretch.
// 3. Each marked line then contributes a start mark before its first character (unless
//    joined to the line above) and an end mark after its last character (unless joined
//    to the line below); a last character of 0 puts the end mark at the start of the
//    line. Marks at the same place: the start mark comes first. The marks are read in
//    text order: a start mark opens a stretch, an end mark closes the open one; a
//    stretch still open at the end of the text ends there.
//
// Columns count bytes of the 8-bit lines, as the readers' records do; a mark beyond a
// line's end stands at its end. Records naming a line outside the text mark nothing
// (they still count for the first and last marked line).
#include <compare>
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/arrays.h"

namespace qm {

class TEAnsiStringList;

// A place in a text of lines: a 0-based line and a 0-based byte offset in it (an offset
// equal to the line's length is its end).
struct TTextPos {
    std::int32_t line = 0;
    std::int32_t col = 0;

    friend constexpr auto operator<=>(const TTextPos&, const TTextPos&) = default;
};

// A highlighted stretch of the text from `beg` up to, not including, `end`; it may run
// over several lines (their line breaks included). An empty stretch (beg == end) comes
// from a record for nothing (an empty line highlighted as characters 1 to 0).
struct THighlightSpan {
    TTextPos beg;
    TTextPos end;

    friend constexpr bool operator==(const THighlightSpan&, const THighlightSpan&) = default;
};

// The highlight of a text for a block of source-line records.
struct TSourceHighlights {
    // In text order, not overlapping.
    std::vector<THighlightSpan> spans;
    // The smallest and the largest line named by a record; 0 and -1 without records.
    std::int32_t selbeg = 0;
    std::int32_t sellast = -1;
};

// The highlight of `lines` for the packed records. With `sellineslist`, it becomes one
// flag per line of the text, true for every line that a record names.
TSourceHighlights BuildSourceHighlights(const TEAnsiStringList& lines, std::span<const std::uint64_t> selectedlines,
                                        TBoolArray* sellineslist = nullptr);

}  // namespace qm
