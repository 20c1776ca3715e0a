// TParserList: numbers taken from fixed columns, from around decimal points and from
// free-format lines.
#include <string>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "results/parserlist_scan.h"
#include "results/parserlist_u.h"

namespace qm {

using namespace parserlist_detail;

namespace {

// Columns begchar .. begchar + charcount - 1 of the line, cut to the line.
std::string_view Field(std::string_view line, std::int32_t begchar, std::int32_t charcount) noexcept {
    std::int64_t first = begchar;
    std::int64_t last = std::int64_t{begchar} + charcount - 1;
    if (first < 1) first = 1;
    if (last > static_cast<std::int64_t>(line.size())) last = static_cast<std::int64_t>(line.size());
    if (last < first) return {};
    return line.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
}

// The number of lines of the window begline..lastline (0 for a reversed one). Raises
// when the window is too large for an array.
std::int32_t WindowCount(std::int32_t begline, std::int32_t lastline) {
    const std::int64_t n = std::int64_t{lastline} - begline + 1;
    if (n <= 0) return 0;
    if (n > maxarraycount)
        throw Exception("Line window too large: " + std::to_string(begline) + ".." + std::to_string(lastline));
    return static_cast<std::int32_t>(n);
}

// A capacity for `n` results of which at most the lines inside the list can succeed.
std::int32_t HintCapacity(std::int32_t n, std::int32_t count) noexcept { return n < count + 1 ? n : count + 1; }

double FieldValueOrZero(std::string_view line, std::int32_t begchar, std::int32_t charcount) noexcept {
    double v = 0;
    if (!TryStandardStrToFloat(Field(line, begchar, charcount), v)) return 0;
    return v;
}

double FieldValueStrict(std::string_view line, std::int32_t begchar, std::int32_t charcount) {
    return StrToFloat(Field(line, begchar, charcount));
}

}  // namespace

TDoubleArray TParserList::ExtractDoubleColumn(std::int32_t begline, std::int32_t lastline, std::int32_t begchar,
                                              std::int32_t charcount) const {
    TDoubleArray result;
    const std::int32_t n = WindowCount(begline, lastline);
    if (n == 0) return result;
    result.SetCapacity(HintCapacity(n, FCount));
    for (std::int32_t k = 0; k < n; ++k) {
        double v = 0;
        if (!TryStandardStrToFloat(Field(AnsiLine(begline + k), begchar, charcount), v)) {
            result.Clear();
            return result;
        }
        result.Add(v);
    }
    return result;
}

TDoubleArray TParserList::SafeExtractDoubleColumn(std::int32_t begline, std::int32_t lastline, std::int32_t begchar,
                                                  std::int32_t charcount) const {
    TDoubleArray result;
    const std::int32_t n = WindowCount(begline, lastline);
    if (n == 0) return result;
    result.SetCapacity(n);
    for (std::int32_t k = 0; k < n; ++k) result.Add(FieldValueOrZero(AnsiLine(begline + k), begchar, charcount));
    return result;
}

TVectsArray TParserList::ExtractCoordsColumn(std::int32_t begline, std::int32_t lastline, std::int32_t begcharx,
                                             std::int32_t charcountx, std::int32_t begchary, std::int32_t charcounty,
                                             std::int32_t begcharz, std::int32_t charcountz) const {
    TVectsArray result;
    const std::int32_t n = WindowCount(begline, lastline);
    if (n == 0) return result;
    result.SetCapacity(HintCapacity(n, FCount));
    for (std::int32_t k = 0; k < n; ++k) {
        const std::string_view line = AnsiLine(begline + k);
        TVect v;
        v.x = FieldValueStrict(line, begcharx, charcountx);
        v.y = FieldValueStrict(line, begchary, charcounty);
        v.z = FieldValueStrict(line, begcharz, charcountz);
        result.Add(v);
    }
    return result;
}

TVectsArray TParserList::SafeExtractCoordsColumn(std::int32_t begline, std::int32_t lastline, std::int32_t begcharx,
                                                 std::int32_t charcountx, std::int32_t begchary,
                                                 std::int32_t charcounty, std::int32_t begcharz,
                                                 std::int32_t charcountz) const {
    TVectsArray result;
    const std::int32_t n = WindowCount(begline, lastline);
    if (n == 0) return result;
    result.SetCapacity(n);
    for (std::int32_t k = 0; k < n; ++k) {
        const std::string_view line = AnsiLine(begline + k);
        TVect v;
        v.x = FieldValueOrZero(line, begcharx, charcountx);
        v.y = FieldValueOrZero(line, begchary, charcounty);
        v.z = FieldValueOrZero(line, begcharz, charcountz);
        result.Add(v);
    }
    return result;
}

TVectsArray TParserList::ExtractCoordsColumnByPoints(std::int32_t begline, std::int32_t lastline,
                                                     std::int32_t xpointnum, std::int32_t ypointnum,
                                                     std::int32_t zpointnum) const {
    TVectsArray result;
    const std::int32_t n = WindowCount(begline, lastline);
    if (n == 0) return result;
    result.SetCapacity(n);
    TDoubleArray values;
    const auto pick = [&values](std::int32_t index) {
        return index >= 0 && index < values.Count() ? values[index] : 0.0;
    };
    for (std::int32_t k = 0; k < n; ++k) {
        ExtractFloatDigitsFromStringByPoint(AnsiLine(begline + k), values);
        TVect v;
        v.x = pick(xpointnum);
        v.y = pick(ypointnum);
        v.z = pick(zpointnum);
        result.Add(v);
    }
    return result;
}

TVectsArray TParserList::ExtractCoordsColumnFreeFormat(std::int32_t begline, std::int32_t lastline) const {
    TVectsArray result;
    for (std::int64_t i = begline; i <= lastline; ++i) {
        TDoubleArray values;
        try {
            values = ExtractFloatDigitsFromStringFreeFormat(AnsiLine(static_cast<std::int32_t>(i)));
        } catch (const EConvertError&) {
            break;
        }
        if (values.Count() != 3) break;
        result.Add(TVect{values[0], values[1], values[2]});
    }
    return result;
}

bool TParserList::SearchPropValueFromTo(std::string_view str, std::int32_t begchar, std::int32_t valbegchar,
                                        std::int32_t valcharcount, double& res, std::int32_t& linenum,
                                        std::int32_t begline, std::int32_t lastline) const noexcept {
    const std::int32_t found = FindCopyFromTo(str, begchar, begline, lastline);
    if (found < 0) return false;
    linenum = found;
    double v = 0;
    if (!TryStandardStrToFloat(Field(AnsiLine(found), valbegchar, valcharcount), v)) return false;
    res = v;
    return true;
}

bool TParserList::SearchPropValueFromToUD(std::string_view str, std::int32_t begchar, std::int32_t valbegchar,
                                          std::int32_t valcharcount, double& res, std::int32_t& linenum,
                                          std::int32_t begline, std::int32_t lastline) const noexcept {
    const std::int32_t found = FindCopyFromToUD(str, begchar, begline, lastline);
    if (found < 0) return false;
    linenum = found;
    double v = 0;
    if (!TryStandardStrToFloat(Field(AnsiLine(found), valbegchar, valcharcount), v)) return false;
    res = v;
    return true;
}

TDoubleArray TParserList::ReadDigitStrips(std::int32_t begline, std::int32_t DigitsCount,
                                          std::int32_t /*lastline*/) const {
    TDoubleArray result;
    TDoubleArray linevalues;
    // Lines before the list read as empty and give no numbers; the list's end stops the
    // reading, as no later line can give any.
    for (std::int32_t i = begline < 0 ? 0 : begline; i < FCount && result.Count() < DigitsCount; ++i) {
        SeekDigits(LineAt(i), linevalues);
        result.AddArray(linevalues);
    }
    return result;
}

}  // namespace qm
