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
        const std::array<std::int32_t, 4> decimals{-1, 12, 12, 12};
        const std::array<std::int32_t, 1> ints{atomtype};
        line = GetFormatDigitString(4, columns, decimals, ints, xyz);
    } else {
        const std::array<std::int32_t, 5> columns{-1, -8, 23, 43, 64};
        const std::array<std::int32_t, 5> decimals{-1, -1, 12, 12, 12};
        const std::array<std::int32_t, 2> ints{num + 1, atomtype};
        line = GetFormatDigitString(5, columns, decimals, ints, xyz);
    }
    return CuttenString(line);
}

std::string GetFormat2AtomCoord(std::int32_t atomtype, const TVect& pos, std::int32_t num) {
    const std::string symbol = AtomTypeName(atomtype);
    if (num == -1) {
        const std::array<std::string, 4> texts{symbol, StandCoordToStr(pos.x), StandCoordToStr(pos.y),
                                               StandCoordToStr(pos.z)};
        const std::array<std::int32_t, 4> widths{-1, 23, 43, 63};
        return GetFormatStrings(4, texts, widths);
    }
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
