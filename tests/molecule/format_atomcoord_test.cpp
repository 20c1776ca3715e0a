// The atom-coordinate line layouts of the molecule writers.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>

#include "foundation/qm_exception.h"
#include "foundation/withtext.h"
#include "molecule/chemdata_u.h"
#include "molecule/withtext_atomcoords.h"

namespace qm {
namespace {

const TVect kPos{-1.5, 0.25, 12.0};

// 1-based columns of the points of a line.
std::vector<std::size_t> PointColumns(const std::string& line) {
    std::vector<std::size_t> cols;
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '.') cols.push_back(i + 1);
    return cols;
}

TEST(FormatAtomCoord, FirstLayout) {
    const std::string plain = GetFormat1AtomCoord(6, kPos, -1);
    EXPECT_EQ(plain.substr(0, 25), "6         -1.500000000000");
    EXPECT_EQ(PointColumns(plain), (std::vector<std::size_t>{13, 36, 59}));
    EXPECT_EQ(plain.back(), '0');

    const std::string numbered = GetFormat1AtomCoord(6, kPos, 0);
    EXPECT_EQ(numbered.substr(0, 8), "1      6");
    EXPECT_EQ(PointColumns(numbered), (std::vector<std::size_t>{22, 42, 63}));

    // The number written is num + 1.
    EXPECT_EQ(GetFormat1AtomCoord(1, kPos, 41).substr(0, 8), "42     1");
}

TEST(FormatAtomCoord, SecondLayout) {
    const std::string plain = GetFormat2AtomCoord(6, kPos, -1);
    EXPECT_EQ(plain.substr(0, 23), "C       -1.500000000000");
    EXPECT_EQ(plain, "C       -1.500000000000      0.250000000000     12.000000000000");

    const std::string numbered = GetFormat2AtomCoord(6, kPos, 0);
    EXPECT_EQ(numbered.substr(0, 8), "0      C");
    EXPECT_EQ(numbered, "0      C          -1.500000000         0.250000000        12.000000000");
    EXPECT_EQ(numbered.size(), 70u);

    // A coordinate too long for its field follows the symbol after one blank.
    const std::string wide = GetFormat2AtomCoord(6, TVect{-123456789.0, 0, 0}, -1);
    EXPECT_EQ(wide.substr(0, 25), "C -123456789.000000000000");
}

TEST(FormatAtomCoord, SecondLayoutWrittenInPlaceIsTheLineOfItsFields) {
    // The line written straight into a text is the one of the fields made one by one and
    // placed by GetFormatStrings, for short and long symbols, signs, zeros, numbers too
    // long for their fields and numbers that are no finite numbers.
    constexpr double inf = std::numeric_limits<double>::infinity();
    const std::array<double, 12> values{0.0,    -0.0,        1.5,   -2.25e-13, 123.456789012345, -98765.4321,
                                        1e9,    -1.23456e12, 1e300, inf,       -inf,             std::numeric_limits<double>::quiet_NaN()};
    for (const int type : {1, 6, 17, 92}) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            const TVect pos{values[i], values[(i + 5) % values.size()], values[(i + 7) % values.size()]};
            const std::array<std::string, 4> texts{AtomTypeName(type), StandCoordToStr(pos.x), StandCoordToStr(pos.y),
                                                   StandCoordToStr(pos.z)};
            const std::array<std::int32_t, 4> widths{-1, 23, 43, 63};
            const std::string expected = GetFormatStrings(4, texts, widths);
            EXPECT_EQ(GetFormat2AtomCoord(type, pos, -1), expected) << type << ' ' << i;
            std::string text = "12\nname\n";
            AppendFormat2AtomCoord(text, type, pos);
            EXPECT_EQ(text, "12\nname\n" + expected);
        }
    }
}

TEST(FormatAtomCoord, ThirdLayout) {
    const std::string plain = GetFormat3AtomCoord(8, kPos, -1);
    EXPECT_EQ(plain, "O    -1.500000000000      0.250000000000     12.000000000000");
    const std::string numbered = GetFormat3AtomCoord(8, kPos, 12);
    EXPECT_EQ(numbered.substr(0, 8), "12     O");
    EXPECT_EQ(numbered.size(), 76u);
    EXPECT_EQ(numbered.substr(numbered.size() - 15), "12.000000000000");
}

TEST(FormatAtomCoord, NegativeZeroIsWrittenWithoutSign) {
    const std::string line = GetFormat2AtomCoord(1, TVect{-0.0, -1e-15, 0.0}, -1);
    EXPECT_EQ(line.find('-'), std::string::npos);
}

TEST(FormatAtomCoord, BadElementNumberRaises) {
    EXPECT_THROW(GetFormat2AtomCoord(500, kPos, -1), Exception);
    EXPECT_THROW(GetFormat3AtomCoord(-1, kPos, 0), Exception);
}

}  // namespace
}  // namespace qm
