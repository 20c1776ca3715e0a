#pragma once
// Source lines: where in the loaded text a job's or a geometry's values were read.
//
// Every value a reader takes is recorded as one TSourceLineRec: a line of the loaded
// text and the 1-based character range used on it (a whole line is characters 1 to its
// length). The source view highlights exactly these lines and ranges. Records are kept
// in the order the values were read; duplicates are allowed.
//
// A record is packed into 64 bits: line number in bits 0-31, first character in bits
// 32-47, last character in bits 48-63. Lists hold the packed integers as they are, never
// as floating-point values, so every bit pattern survives.
//
// This unit also holds the "conspect" searches with which readers copy the telling lines
// of an output into an abstract (a TParserList) while recording them as source lines.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "results/parserlist_u.h"

namespace qm {

class TBigFilesParser;

struct TSourceLineRec {
    std::int32_t line = 0;    // 0-based line of the loaded text
    std::uint16_t first = 0;  // 1-based first character of the used range
    std::uint16_t last = 0;   // 1-based last character of the used range

    // A record from wider numbers: each field keeps its low bits (32 for the line, 16 for
    // the characters), so a range past column 65535 wraps as the packed form demands.
    static constexpr TSourceLineRec Make(std::int64_t line, std::int64_t first, std::int64_t last) noexcept {
        return {static_cast<std::int32_t>(static_cast<std::uint32_t>(line)),
                static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(last)};
    }
    constexpr std::uint64_t Pack() const noexcept {
        return std::uint64_t{static_cast<std::uint32_t>(line)} | (std::uint64_t{first} << 32) |
               (std::uint64_t{last} << 48);
    }
    static constexpr TSourceLineRec Unpack(std::uint64_t bits) noexcept {
        return {static_cast<std::int32_t>(static_cast<std::uint32_t>(bits & 0xFFFFFFFFu)),
                static_cast<std::uint16_t>((bits >> 32) & 0xFFFFu), static_cast<std::uint16_t>(bits >> 48)};
    }

    friend constexpr bool operator==(const TSourceLineRec&, const TSourceLineRec&) = default;
};

// The source-line list of a job or a geometry: packed records in reading order.
class TSourceLinesArray {
public:
    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(FItems.size()); }
    bool IsEmpty() const noexcept { return FItems.empty(); }
    void Clear() noexcept { FItems.clear(); }
    void SetCapacity(std::int32_t capacity) { FItems.reserve(static_cast<std::size_t>(std::max(capacity, 0))); }
    void Assign(const TSourceLinesArray& other) { FItems = other.FItems; }
    void AddArray(const TSourceLinesArray& other) { FItems.insert(FItems.end(), other.FItems.begin(), other.FItems.end()); }

    // The record at an index (0 <= index < Count()).
    TSourceLineRec GetItem(std::int32_t index) const noexcept {
        return TSourceLineRec::Unpack(FItems[static_cast<std::size_t>(index)]);
    }
    // The packed form at an index, as the source view takes it.
    std::uint64_t GetBits(std::int32_t index) const noexcept { return FItems[static_cast<std::size_t>(index)]; }
    // All packed records in order.
    std::span<const std::uint64_t> Items() const noexcept { return FItems; }

    void Add(const TSourceLineRec& rec) { FItems.push_back(rec.Pack()); }
    void AddBits(std::uint64_t bits) { FItems.push_back(bits); }

    // Appends the record (line, first, last).
    void AddSourceLine(std::int64_t line, std::int64_t first, std::int64_t last) {
        Add(TSourceLineRec::Make(line, first, last));
    }
    // Appends line `line` of `list` whole: characters 1 to its length (0 for an empty
    // line or one outside the list).
    void AddSourceLine(std::int64_t line, const TParserList& list);
    // Appends every line of begline..lastline whole, the window first clamped to the list;
    // nothing for an empty window.
    void AddSourceLineStrip(const TParserList& list, std::int32_t begline, std::int32_t lastline);
    // Appends (line, charbeg, charlast) for every line of linebeg..linelast; no list is
    // read, so the lines are stored as given.
    void AddSourceSection(std::int32_t linebeg, std::int32_t linelast, std::int32_t charbeg,
                          std::int32_t charlast);

    friend bool operator==(const TSourceLinesArray&, const TSourceLinesArray&) = default;

private:
    std::vector<std::uint64_t> FItems;
};

// ---------------------------------------------------------------------------------------
// Reading a value and recording where it stood. The characters first..last (1-based,
// inclusive, cut at the line's end) of line `line` are read as a number with "." as the
// decimal separator, blanks around it allowed. These never raise.

// The number, recording (line, first, last); `falsevalue` and nothing recorded when the
// field is not a number.
double SafeReadDoubleSource(const TParserList& list, TSourceLinesArray& sourcelines, std::int32_t line,
                            std::int32_t first, std::int32_t last, double falsevalue);
// True with the number in `resval`, recording the whole line when `fulllinesource`, else
// the range; false with `resval` unchanged and nothing recorded when it is not a number.
bool SafeReadDoubleSource(const TParserList& list, TSourceLinesArray& sourcelines, std::int32_t line,
                          std::int32_t first, std::int32_t last, bool fulllinesource, double& resval);
// The same for a decimal integer.
std::int32_t SafeReadIntegerSource(const TParserList& list, TSourceLinesArray& sourcelines, std::int32_t line,
                                   std::int32_t first, std::int32_t last, std::int32_t falsevalue);

// ---------------------------------------------------------------------------------------
// Conspect searches. A block begins on a line where one of the first `strcount` strings
// stands at its column (strings[k] at firstchars[k], as TParserList::FindCopiesFromTo
// decides, the lowest k on a tie). Every line of a block is appended to `description`
// and recorded whole in `sourcelines`. All parallel lists are used only up to the
// shortest of them. The result is true when a block was found; then `begline` becomes
// the first block's first line and `lastline` the last block's last line. Otherwise the
// bounds are unchanged.

// Blocks of the match line and the next linecounts[k] lines (a negative count takes the
// match line alone), searched over begline..lastline one after the other.
bool SearchConspectE(const TParserList& list, TParserList& description, TSourceLinesArray& sourcelines,
                     const TSearchStrings& strings, const TSearchColumns& firstchars,
                     const TSearchColumns& linecounts, std::int32_t strcount, std::int32_t& begline,
                     std::int32_t& lastline);
// The same with the matches of the pairs over begline..lastline found before (their lines
// and pairs in order, as TParserList::FindAllCopiesFromTo gives them): the same blocks.
bool SearchConspectHitsE(const TParserList& list, TParserList& description, TSourceLinesArray& sourcelines,
                         const TIntArray& hits, const TIntArray& pairs, const TSearchColumns& linecounts,
                         std::int32_t& begline, std::int32_t& lastline);
// The same over a large-file parser with 64-bit lines. Lines are appended to
// `description` always, but recorded in `sourcelines` only while the parser holds the
// whole file as one list: line numbers of a file read in sections are not kept.
bool SearchConspectE(TBigFilesParser& parser, TParserList& description, TSourceLinesArray& sourcelines,
                     const TSearchStrings& strings, const TSearchColumns& firstchars,
                     const TSearchColumns& linecounts, std::int32_t strcount, std::int64_t& begline,
                     std::int64_t& lastline);

// Where SearchConspectFromToE puts its `conspectfillstrings` empty lines.
enum class TConspectFill {
    BeforeFirstBlock,  // a geometry's abstract
    BeforeEveryBlock,  // a job's abstract
};

// Blocks whose end is found by a second search. For a match of string k on line n the
// end e is, in the window n + searchfrom[k] .. n + searchto[k] (scanned toward the start
// of the text when its first end lies after the second), the first blank line when
// endstrings[k] is empty, else the first line holding endstrings[k] at column
// endfirstchars[k]; e then moves up by searchdecs[k]. Without an end the block runs to
// n + linecounts[k], never past the text's last line. Lines n..e form the block (none when
// e < n) and the search goes on after the block, never before n + 1. With `findonlyone`
// the first block ends the search.
bool SearchConspectFromToE(const TParserList& list, TParserList& description, TSourceLinesArray& sourcelines,
                           const TSearchStrings& strings, const TSearchStrings& endstrings,
                           const TSearchColumns& firstchars, const TSearchColumns& endfirstchars,
                           const TSearchColumns& linecounts, const TSearchColumns& searchfrom,
                           const TSearchColumns& searchto, const TSearchColumns& searchdecs, std::int32_t strcount,
                           std::int32_t conspectfillstrings, bool findonlyone, TConspectFill fill,
                           std::int32_t& begline, std::int32_t& lastline);

}  // namespace qm
