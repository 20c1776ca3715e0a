#pragma once
// TParserList: the lines of a loaded text with the search and extraction operations
// that every output reader is built from.
//
// Conventions shared by every operation:
// - Lines are 0-based, columns 1-based (byte positions in the 8-bit line); a window
//   `begline`..`lastline` includes both ends; a line result of -1 means "not found".
// - A line outside 0..Count()-1 reads as an empty line. Where a search does not clamp
//   its window, lines beyond the list therefore act as empty lines: the end of the list
//   is a blank line that ends a block (FindFreeString returns Count() then).
// - A blank is any character of code 32 or less; a blank line has no character above
//   blank; the trimmed text of a line is the line without blanks at both ends.
// - Comparison is exact and case-sensitive unless the operation says otherwise. An empty
//   search string never matches in the column searches (at a column, anywhere in a line);
//   a column below 1 never holds anything.
// - The "UD" variants also scan toward the start of the text when the first line of the
//   window lies after the last.
//
// Window rules (applied before the scan; each operation names its rule):
//   A  begline < 0 becomes 0 and lastline > Count-1 becomes Count-1; ascending only,
//      a window that is then reversed finds nothing (VerifySearchBorders).
//   B  as A, but a reversed window is scanned downward from begline to lastline.
//   C  as A, then lastline < 0 becomes 0 and begline > Count-1 becomes Count-1; either
//      direction (VerifySearchBordersUD).
//   D  -1 at once when begline or lastline lies beyond the last line; ends below 0
//      become 0; either direction.
//   E  the higher end is lowered to Count-1 when above it; nothing is raised; either
//      direction.
//   F  lastline lowered to Count-1 when above it; nothing is raised; ascending only.
//   G  no change (lines outside the list read as empty).
//
// Searches compare views into the list's lines: nothing is copied per line. Number
// fields convert with "." as the decimal separator, blanks around the number allowed,
// and exponents written with E, e, D or d.
#include <QStringList>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/EAnsiStringList_u.h"
#include "foundation/arrays.h"

namespace qm {

// A read-only list of search strings passed to the multi-string searches: a braced list
// of literals, or any contiguous range of std::string or std::string_view (std::array,
// std::vector, std::span). Only a view: the strings stay the caller's.
class TSearchStrings {
public:
    TSearchStrings(std::initializer_list<std::string_view> list) noexcept
        : FData(list.begin()), FCount(list.size()), FGet(&GetView) {}
    template <class R>
        requires std::ranges::contiguous_range<const R&> && std::ranges::sized_range<const R&> &&
                 std::same_as<std::ranges::range_value_t<R>, std::string_view>
    TSearchStrings(const R& range) noexcept
        : FData(std::ranges::data(range)), FCount(std::ranges::size(range)), FGet(&GetView) {}
    template <class R>
        requires std::ranges::contiguous_range<const R&> && std::ranges::sized_range<const R&> &&
                 std::same_as<std::ranges::range_value_t<R>, std::string>
    TSearchStrings(const R& range) noexcept
        : FData(std::ranges::data(range)), FCount(std::ranges::size(range)), FGet(&GetString) {}

    std::size_t size() const noexcept { return FCount; }
    std::string_view operator[](std::size_t i) const noexcept { return FGet(FData, i); }

private:
    static std::string_view GetView(const void* data, std::size_t i) noexcept {
        return static_cast<const std::string_view*>(data)[i];
    }
    static std::string_view GetString(const void* data, std::size_t i) noexcept {
        return static_cast<const std::string*>(data)[i];
    }

    const void* FData;
    std::size_t FCount;
    std::string_view (*FGet)(const void*, std::size_t) noexcept;
};

// A read-only list of 1-based columns parallel to a TSearchStrings: a braced list or
// any contiguous range of 32-bit integers (std::array, std::vector, TIntArray).
class TSearchColumns {
public:
    TSearchColumns(std::initializer_list<std::int32_t> list) noexcept
        : FData(std::data(list)), FCount(list.size()) {}
    template <class R>
        requires std::ranges::contiguous_range<const R&> &&
                 std::same_as<std::ranges::range_value_t<R>, std::int32_t>
    TSearchColumns(const R& range) noexcept
        : FData(std::ranges::data(range)),
          FCount(static_cast<std::size_t>(std::ranges::end(range) - std::ranges::begin(range))) {}

    std::size_t size() const noexcept { return FCount; }
    std::int32_t operator[](std::size_t i) const noexcept { return FData[i]; }

private:
    const std::int32_t* FData;
    std::size_t FCount;
};

class TParserList : public TEAnsiStringList {
public:
    TParserList() = default;
    explicit TParserList(const QStringList& list) : TEAnsiStringList(list) {}

    // -----------------------------------------------------------------------------------
    // Windows.

    // Rule A in place: begline < 0 becomes 0, lastline > Count-1 becomes Count-1.
    void VerifySearchBorders(std::int32_t& begline, std::int32_t& lastline) const noexcept;
    // Rule C in place: rule A, then lastline < 0 becomes 0 and begline > Count-1
    // becomes Count-1.
    void VerifySearchBordersUD(std::int32_t& begline, std::int32_t& lastline) const noexcept;

    // The trimmed text of a line (a view into it; empty outside the list).
    std::string_view getcuttenstring(std::int32_t index) const noexcept;
    std::string_view CuttenString(std::int32_t index) const noexcept { return getcuttenstring(index); }

    // -----------------------------------------------------------------------------------
    // Single-string searches: the first matching line in scan order, or -1.

    // The line equals S exactly (blanks count). Rule A.
    std::int32_t FindFromTo(std::string_view S, std::int32_t begline, std::int32_t lastline) const noexcept;
    // The same with rule C.
    std::int32_t FindFromToUD(std::string_view S, std::int32_t begline, std::int32_t lastline) const noexcept;
    // S stands at column `firstchar`. Rule A. The workhorse of every reader.
    std::int32_t FindCopyFromTo(std::string_view S, std::int32_t firstchar, std::int32_t begline,
                                std::int32_t lastline) const noexcept;
    // The same with rule D.
    std::int32_t FindCopyFromToUD(std::string_view S, std::int32_t firstchar, std::int32_t begline,
                                  std::int32_t lastline) const noexcept;
    // S stands at column `firstchar` of the lower-cased line (letters A-Z; other bytes
    // stay); S itself is compared as given, so callers pass it in lower case. Rule A.
    std::int32_t FindAnyCaseCopyFromTo(std::string_view S, std::int32_t firstchar, std::int32_t begline,
                                       std::int32_t lastline) const noexcept;
    // S occurs anywhere in the line. Rule A.
    std::int32_t FindCopyFromToInAnyPosition(std::string_view S, std::int32_t begline,
                                             std::int32_t lastline) const noexcept;
    // `str` occurs anywhere in the line. Rule G; descending when lastindex < firstindex.
    std::int32_t FindSubString(std::string_view str, std::int32_t firstindex, std::int32_t lastindex) const noexcept;
    // The line is not blank and its trimmed text equals s. Rule A.
    std::int32_t FindCutten(std::string_view s, std::int32_t begline, std::int32_t lastline) const noexcept;
    // The same with rule C.
    std::int32_t FindCuttenUD(std::string_view s, std::int32_t begline, std::int32_t lastline) const noexcept;
    // The line is not blank and its trimmed text begins with s. Rule A.
    std::int32_t FindCuttenFirst(std::string_view s, std::int32_t begline, std::int32_t lastline) const noexcept;

    // The first line of the window containing `str` (letters A-Z taken as a-z unless
    // `watchcase`): sets `linenum` and `strpos` (1-based column of the first occurrence)
    // and gives true; false with both untouched otherwise, and at once for an empty list.
    // Rule E.
    bool FindString(std::string_view str, std::int32_t& linenum, std::int32_t& strpos, bool watchcase,
                    std::int32_t firstindex, std::int32_t lastindex) const;
    // True when any line contains `str`.
    bool ContainsSubString(std::string_view str) const noexcept;

    // -----------------------------------------------------------------------------------
    // Multi-string searches. strings[i] must stand at column firstchars[i]; only the first
    // `strcount` pairs are used (and no more than both lists hold). One string may be given
    // several times with different columns. On a line where several pairs match, the pair
    // with the lowest index counts.

    // The first line on which any pair matches; `foundnum` := its pair (-1 and -1 when
    // none). Rule A.
    std::int32_t FindCopiesFromTo(const TSearchStrings& strings, const TSearchColumns& firstchars,
                                  std::int32_t strcount, std::int32_t begline, std::int32_t lastline,
                                  std::int32_t& foundnum) const;
    // The same with rule B (a reversed window is scanned downward).
    std::int32_t FindCopiesFromToUD(const TSearchStrings& strings, const TSearchColumns& firstchars,
                                    std::int32_t strcount, std::int32_t begline, std::int32_t lastline,
                                    std::int32_t& foundnum) const;
    // The first line whose trimmed text equals one of the strings; `foundnum` := its index
    // (-1 and -1 when none, also for a reversed window). Rule A.
    std::int32_t FindCuttenStrings(const TSearchStrings& strings, std::int32_t strcount, std::int32_t begline,
                                   std::int32_t lastline, std::int32_t& foundnum) const;
    // The first line found by FindCopiesFromTo, then every later line of the window on
    // which the same pair matches, ascending. `foundnum` is set only when a line was
    // found. Rule A.
    TIntArray FindSameCopiesFromTo(const TSearchStrings& strings, const TSearchColumns& firstchars,
                                   std::int32_t strcount, std::int32_t begline, std::int32_t lastline,
                                   std::int32_t& foundnum) const;
    // Every line on which any pair matches, ascending; `nums` := the matching pair of each
    // of these lines. Rule A.
    TIntArray FindAllCopiesFromTo(const TSearchStrings& strings, const TSearchColumns& firstchars,
                                  std::int32_t strcount, std::int32_t begline, std::int32_t lastline,
                                  TIntArray& nums) const;
    // Every line holding `str` at column `firstchar`, ascending. Rule A.
    TIntArray FindAllCopiesFromTo(std::string_view str, std::int32_t firstchar, std::int32_t begline,
                                  std::int32_t lastline) const;
    // Every line whose trimmed text equals `s` (not empty), ascending. Rule A.
    TIntArray FindAllCuttenFromTo(std::string_view s, std::int32_t begline, std::int32_t lastline) const;
    // A line found by FindMarkersFromTo and the markers it holds (bit k for marker k).
    struct TMarkerHit {
        std::int32_t line = 0;
        std::uint32_t markers = 0;
    };
    // Several searches over one window made in one pass: every line holding any of the
    // markers, ascending, with all the markers it holds. Markers 0 .. strcount-1 are the
    // strings at their columns (as FindCopyFromTo; strcount as FindAllCopiesFromTo), the
    // markers strcount + j the lines whose trimmed text equals cutten[j] (as FindCutten).
    // At most 32 markers in all. Rule A.
    std::vector<TMarkerHit> FindMarkersFromTo(const TSearchStrings& strings, const TSearchColumns& firstchars,
                                              std::int32_t strcount, const TSearchStrings& cutten,
                                              std::int32_t begline, std::int32_t lastline) const;

    // -----------------------------------------------------------------------------------
    // Character searches.

    // The first line containing `ch`. Rule G; descending when lastindex < firstindex.
    std::int32_t FindChar(char ch, std::int32_t firstindex, std::int32_t lastindex) const noexcept;
    // The same; `charpos` := the 1-based position of the first `ch` in that line.
    std::int32_t FindChar(char ch, std::int32_t firstindex, std::int32_t lastindex,
                          std::int32_t& charpos) const noexcept;
    // The first non-empty line whose last character is `ch`. Rule G, either direction.
    std::int32_t FindLastChar(char ch, std::int32_t begline, std::int32_t lastline) const noexcept;
    // The first line whose character at column `charindex` is not `ch` (a shorter line
    // lacks it); -1 when every line has it. Rule F.
    std::int32_t FindCharAbsense(char ch, std::int32_t charindex, std::int32_t begline,
                                 std::int32_t lastline) const noexcept;
    // As FindCharAbsense, but `lastline` + 1 (as passed in) instead of -1.
    std::int32_t FindCharAbsenseSafe(char ch, std::int32_t charindex, std::int32_t begline,
                                     std::int32_t lastline) const noexcept;
    // The first line that does not contain `ch` at all; -1 when none. Rule F.
    std::int32_t FindCharAbsenseInAnyPosition(char ch, std::int32_t begline, std::int32_t lastline) const noexcept;
    // As above, but `lastline` + 1 (as passed in) instead of -1.
    std::int32_t FindCharAbsenseInAnyPositionOrMax(char ch, std::int32_t begline,
                                                   std::int32_t lastline) const noexcept;
    // The first blank line, ascending only; -1 when none. Rule G: a window running past
    // the end of the list finds Count() when no blank line comes before.
    std::int32_t FindFreeString(std::int32_t firstindex, std::int32_t lastindex) const noexcept;
    // The first blank line; both ends lowered to Count-1 when above it, nothing raised;
    // either direction.
    std::int32_t FindFreeStringUD(std::int32_t firstindex, std::int32_t lastindex) const noexcept;

    // -----------------------------------------------------------------------------------
    // Number extraction. A field is columns begchar .. begchar + charcount - 1 of a line,
    // cut at the line's end. These operations do not clamp their window: a line outside
    // the list reads as empty, and its fields do not convert. A window with
    // lastline < begline gives an empty array. A window of more than maxarraycount lines
    // raises qm::Exception.

    // One value per line; at the first field that does not convert the array is emptied.
    TDoubleArray ExtractDoubleColumn(std::int32_t begline, std::int32_t lastline, std::int32_t begchar,
                                     std::int32_t charcount) const;
    // One value per line; a field that does not convert gives 0.
    TDoubleArray SafeExtractDoubleColumn(std::int32_t begline, std::int32_t lastline, std::int32_t begchar,
                                         std::int32_t charcount) const;
    // One vector per line from three fields; a field that does not convert raises
    // EConvertError.
    TVectsArray ExtractCoordsColumn(std::int32_t begline, std::int32_t lastline, std::int32_t begcharx,
                                    std::int32_t charcountx, std::int32_t begchary, std::int32_t charcounty,
                                    std::int32_t begcharz, std::int32_t charcountz) const;
    // The same, a field that does not convert giving 0.
    TVectsArray SafeExtractCoordsColumn(std::int32_t begline, std::int32_t lastline, std::int32_t begcharx,
                                        std::int32_t charcountx, std::int32_t begchary, std::int32_t charcounty,
                                        std::int32_t begcharz, std::int32_t charcountz) const;
    // One vector per line: x, y and z are the numbers around the points with the 0-based
    // indices `xpointnum`, `ypointnum`, `zpointnum` of the line (one number per "."); a
    // point the line does not have gives 0.
    TVectsArray ExtractCoordsColumnByPoints(std::int32_t begline, std::int32_t lastline, std::int32_t xpointnum,
                                            std::int32_t ypointnum, std::int32_t zpointnum) const;
    // One vector per line from lines of exactly three numbers (free format: the words that
    // hold a digit); the first line that does not give exactly three numbers, or holds a
    // word with a digit that is not a number, ends the reading.
    TVectsArray ExtractCoordsColumnFreeFormat(std::int32_t begline, std::int32_t lastline) const;
    // Finds `str` at column `begchar` (FindCopyFromTo) and converts the field
    // valbegchar .. valbegchar + valcharcount - 1 of that line into `res`. When the label
    // is found, `linenum` is set even if the field does not convert (then false, `res`
    // untouched); when it is not found nothing changes and the result is false.
    bool SearchPropValueFromTo(std::string_view str, std::int32_t begchar, std::int32_t valbegchar,
                               std::int32_t valcharcount, double& res, std::int32_t& linenum,
                               std::int32_t begline, std::int32_t lastline) const noexcept;
    // The same with FindCopyFromToUD (rule D, either direction).
    bool SearchPropValueFromToUD(std::string_view str, std::int32_t begchar, std::int32_t valbegchar,
                                 std::int32_t valcharcount, double& res, std::int32_t& linenum,
                                 std::int32_t begline, std::int32_t lastline) const noexcept;
    // The numbers of the lines from `begline` on, every word converted, whole lines, until
    // at least `DigitsCount` were taken or the list ends. A word that is not a number
    // raises EConvertError. `lastline` is not used.
    TDoubleArray ReadDigitStrips(std::int32_t begline, std::int32_t DigitsCount, std::int32_t lastline) const;

    // -----------------------------------------------------------------------------------
    // Building and measuring the text.

    // Appends every string in order.
    void AddStrings(const TSearchStrings& strlist);
    void AddStrings(std::initializer_list<std::string_view> strlist) { AddStrings(TSearchStrings(strlist)); }
    void AddStrings(const QStringList& strlist);
    // Nothing for a null list.
    void AddStrings(const QStringList* strlist);
    void AddStrings(const TEAnsiStringList* strlist);
    // Writes the values as text lines: each value formatted by `digformat` (a format
    // string with one floating-point argument, see FormatFloatArg) and padded on the left
    // with blanks to `diglen` characters; `linedigscount` values a line (all on one line
    // when it is below 1); a non-empty rest becomes the last line.
    void AddDigitsStrip(std::string_view digformat, std::int32_t diglen, std::int32_t linedigscount,
                        const TDoubleArray& values);
    // The same for integers written in decimal.
    void AddIntDigitsStrip(std::int32_t diglen, std::int32_t linedigscount, const TIntArray& values);
    // Deletes blank lines from the end of the list.
    void CutLastFreeStrings();
    // The length of the whole text with two characters of line end after each line.
    std::int64_t GetTextSize() const noexcept;
    // The 1-based offset of line `linenum` in that text.
    std::int64_t FindLineBeg(std::int32_t linenum) const noexcept;

protected:
    // Line `index` without a range check (0 <= index < FCount).
    std::string_view LineAt(std::int32_t index) const noexcept { return FLines.Line(static_cast<std::size_t>(index)); }
};

// Formats one floating-point value with a format string of the program's format
// language: plain characters are copied, "%%" gives "%", and one conversion
// "%[-][width][.precision]type" takes the value: "f" fixed with `precision` decimals
// (default 2), "n" and "m" the same, "e" scientific with `precision` significant digits
// (default 15) and an exponent of at least three digits ("1.23E+003"), "g" the shortest
// of fixed and scientific with `precision` significant digits (default 15, as FloatToStr).
// A wider field is filled with blanks on the left ("-": on the right). Raises
// EConvertError for any other conversion or when the format holds more than one.
std::string FormatFloatArg(std::string_view format, double value);

}  // namespace qm
