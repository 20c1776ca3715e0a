#pragma once
// Column helpers shared by the readers of fixed-column program outputs (NWChem, ADF):
// fields by 1-based character positions, tables whose rows are told by a decimal point
// standing at one column, and the number conversions of such fields.
//
// Everything here is inline; a reader library that includes it links nothing more.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "readers/gaussian_gamess/gaussian_text.h"
#include "results/parserlist_u.h"

namespace qm::readercols {

using gausstext::At;
using gausstext::CharAt;
using gausstext::Chars;
using gausstext::Field;
using gausstext::Words;

// The first line of from..to (clamped to the list) whose character at `column` is a
// decimal point: the first row of a table; -1 when there is none.
inline std::int32_t PointRow(const TParserList& list, std::int32_t column, std::int32_t from, std::int32_t to) {
    return list.FindCopyFromTo(".", column, from, to);
}

// The line after the last row of a table whose rows start at `first` and hold a decimal
// point at `column`: the first line from `first` up to `last` without it, else last + 1.
inline std::int32_t RowsEnd(const TParserList& list, std::int32_t column, std::int32_t first, std::int32_t last) {
    return list.FindCharAbsenseSafe('.', column, first, last);
}

// The number field at characters first .. first + count - 1 of a line. A newer program
// prints more digits than the field holds: when the field ends inside a word, the word
// is taken to its end, so that no digit is cut off.
inline std::string_view NumberField(std::string_view line, std::int32_t first, std::int32_t count) {
    std::string_view field = Field(line, first, count);
    if (field.empty() || CharIsBlank(field.back())) return field;
    std::size_t end = static_cast<std::size_t>(first - 1) + field.size();
    while (end < line.size() && !CharIsBlank(line[end])) ++end;
    return line.substr(static_cast<std::size_t>(first - 1), end - static_cast<std::size_t>(first - 1));
}

// The strict conversion of a field: EConvertError when it is not a number.
inline double StrictNumber(std::string_view line, std::int32_t first, std::int32_t count) {
    return StrToFloat(TrimmedView(Field(line, first, count)));
}

// A strictly converted field rounded to the nearest integer (halves to even).
inline std::int32_t StrictRounded(std::string_view line, std::int32_t first, std::int32_t count) {
    const double value = StrictNumber(line, first, count);
    if (!(std::fabs(value) < 2.0e9)) throw EConvertError("'" + std::string(Field(line, first, count)) +
                                                         "' is not a valid integer value");
    return static_cast<std::int32_t>(std::nearbyint(value));
}

// A tolerantly converted field: `fallback` when it is not a number.
inline double SafeNumber(std::string_view line, std::int32_t first, std::int32_t count, double fallback = 0) {
    return SafeStrToFloat(Field(line, first, count), fallback);
}

}  // namespace qm::readercols
