#pragma once
// Column helpers shared by the readers of fixed-column program outputs (NWChem, ADF):
// fields by 1-based character positions, tables whose rows are told by a decimal point
// standing at one column, and the number conversions of such fields.
//
// Everything here is inline; a reader library that includes it links nothing more.
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "readers/gaussian_gamess/gaussian_text.h"
#include "results/parserlist_u.h"
#include "results/resultdata_job.h"
#include "results/resultdata_maingeom.h"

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

// Where x, y and z stand in the rows of a coordinate table: first character and count
// of each.
using TCoordFields = std::array<std::int32_t, 6>;

// The coordinates of rows first .. first + count - 1, strictly converted (EConvertError
// for a field that is not a number), times `scale`. With `dtoe` the Fortran exponent
// letter D is read as E.
inline TVectsArray StrictCoords(const TParserList& list, std::int32_t first, std::int32_t count,
                                const TCoordFields& fields, double scale = 1.0, bool dtoe = false) {
    TVectsArray coords;
    coords.SetCapacity(count);
    std::string replaced;
    for (std::int32_t i = 0; i < count; ++i) {
        std::string_view line = list.AnsiLine(first + i);
        if (dtoe) {
            replaced = ReplaceCharsInString(line, 'D', 'E');
            line = replaced;
        }
        coords.Add(TVect{StrictNumber(line, fields[0], fields[1]) * scale,
                         StrictNumber(line, fields[2], fields[3]) * scale,
                         StrictNumber(line, fields[4], fields[5]) * scale});
    }
    return coords;
}

// The same with the tolerant conversion: 0 for a field that is not a number.
inline TVectsArray SafeCoords(const TParserList& list, std::int32_t first, std::int32_t count,
                              const TCoordFields& fields, double scale = 1.0) {
    TVectsArray coords;
    coords.SetCapacity(count);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string_view line = list.AnsiLine(first + i);
        coords.Add(TVect{SafeNumber(line, fields[0], fields[1]) * scale, SafeNumber(line, fields[2], fields[3]) * scale,
                         SafeNumber(line, fields[4], fields[5]) * scale});
    }
    return coords;
}

// The IR intensity of a mode from a field of its row: FHasIRInten tells whether the
// field is a number (FIRInten is then set).
inline bool ReadIRIntensity(TFreqGeometry& mode, std::string_view line, std::int32_t first, std::int32_t count) {
    double inten = 0;
    mode.FHasIRInten = TryStrToFloat(Field(line, first, count), inten);
    if (mode.FHasIRInten) mode.FIRInten = inten;
    return mode.FHasIRInten;
}

// An element number read for the job's atom list: one that names no element (outside
// 0..105) becomes a dummy atom (0) and marks the job as possibly misread.
inline std::int32_t CheckedAtomType(TJobData& job, std::int32_t type) noexcept {
    if (type >= 0 && type <= 105) return type;
    job.FNonSignificantReadError = true;
    return 0;
}

}  // namespace qm::readercols
