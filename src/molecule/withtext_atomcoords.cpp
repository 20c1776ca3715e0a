/*
 * Writes one atom as a text line in fixed columns, in three layouts that differ in their columns
 * and in whether the element appears as a number or a symbol. Each GetFormat function gathers its
 * fields and hands them, with a parallel array of columns and a matching count, to a shared
 * formatter; num == -1 selects the variant without a sequence number. For the second layout that
 * variant is written by AppendFormat2AtomCoord straight onto the caller's string. No state is kept
 * between calls.
 */
#include "molecule/withtext_atomcoords.h"

#include <array>

#include "foundation/withtext.h"
#include "molecule/chemdata_u.h"

namespace qm {

std::string GetFormat1AtomCoord(std::int32_t atomtype, const TVect& pos, std::int32_t num) {
    const std::array<double, 3> xyz{pos.x, pos.y, pos.z};
    std::string line;
    if (num == -1) {
        const std::array<std::int32_t, 4> columns{-1, 14, 37, 60};
        // A -1 here marks a field taken from ints; the other fields take xyz in order.
        const std::array<std::int32_t, 4> decimals{-1, 12, 12, 12};
        const std::array<std::int32_t, 1> ints{atomtype};
        line = GetFormatDigitString(4, columns, decimals, ints, xyz);
    } else {
        const std::array<std::int32_t, 5> columns{-1, -8, 23, 43, 64};
        const std::array<std::int32_t, 5> decimals{-1, -1, 12, 12, 12};
        // The 0-based index is printed 1-based, so num 0 gives 1; the other two layouts print num
        // unchanged.
        const std::array<std::int32_t, 2> ints{num + 1, atomtype};
        line = GetFormatDigitString(5, columns, decimals, ints, xyz);
    }
    return CuttenString(line);
}

void AppendFormat2AtomCoord(std::string& out, std::int32_t atomtype, const TVect& pos) {
    // GetFormatStrings of the symbol at column 1 and the three coordinates ending at
    // columns 23, 43 and 63, without a text made for each field.
    const std::size_t begin = out.size();
    out += AtomTypeName(atomtype);
    const std::array<double, 3> values{pos.x, pos.y, pos.z};
    const std::array<std::size_t, 3> ends{23, 43, 63};
    TFixedTextBuffer buffer;
    for (std::size_t k = 0; k < 3; ++k) {
        const std::string_view text = FormatFixedInto(buffer, values[k], 12);
        const std::size_t used = out.size() - begin;
        // For symbol C and x = 1.5 the text has 14 characters and used is 1, so 23 - 1 - 14 = 8
        // spaces go in. Comparing first keeps the unsigned subtraction from wrapping when a text
        // overruns its column.
        if (used + text.size() < ends[k]) out.append(ends[k] - used - text.size(), ' ');
        // A text that left no room for padding still gets one space before it. The test on begin
        // keeps an empty symbol from making the line react to what out held earlier.
        if (out.size() > begin && out.back() != ' ' && !text.empty() && text.front() != ' ') out += ' ';
        out += text;
    }
}

std::string GetFormat2AtomCoord(std::int32_t atomtype, const TVect& pos, std::int32_t num) {
    if (num == -1) {
        std::string line;
        AppendFormat2AtomCoord(line, atomtype, pos);
        return line;
    }
    const std::string symbol = AtomTypeName(atomtype);
    const std::array<std::string, 5> texts{std::to_string(num), symbol, FormatFixed(pos.x, 9),
                                           FormatFixed(pos.y, 9), FormatFixed(pos.z, 9)};
    const std::array<std::int32_t, 5> widths{-1, -8, 30, 50, 70};
    return GetFormatStrings(5, texts, widths);
}

std::string GetFormat3AtomCoord(std::int32_t atomtype, const TVect& pos, std::int32_t num) {
    const std::string symbol = AtomTypeName(atomtype);
    if (num == -1) {
        const std::array<std::string, 4> texts{symbol, StandCoordToStr(pos.x), StandCoordToStr(pos.y),
                                               StandCoordToStr(pos.z)};
        const std::array<std::int32_t, 4> widths{-1, 20, 40, 60};
        return GetFormatStrings(4, texts, widths);
    }
    const std::array<std::string, 5> texts{std::to_string(num), symbol, StandCoordToStr(pos.x),
                                           StandCoordToStr(pos.y), StandCoordToStr(pos.z)};
    const std::array<std::int32_t, 5> widths{-1, -8, 30, 53, 76};
    return GetFormatStrings(5, texts, widths);
}

}  // namespace qm
