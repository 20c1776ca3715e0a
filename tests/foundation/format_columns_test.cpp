// Placing number texts by their decimal point, line builders and padding.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "foundation/withtext.h"

namespace qm {
namespace {

TEST(FormatColumns, InsertDigitToStr) {
    const struct {
        const char* dest;
        const char* add;
        int pointpos;
        const char* result;
    } cases[] = {
        {"", "-1.5", 6, "   -1.5"},
        {"", "12", 6, "   12"},
        {"", "12", -6, "      12"},
        {"", "-1.5", -6, "   -1.5"},
        {"abcdefg", "7.25", 3, "a7.25fg"},
        {"abc", "1.5", 2, "1.5"},
        {"ab", "9", 5, "ab 9"},
        // A text that would begin before column 1 begins at column 1.
        {"", "-123.5", 2, "-123.5"},
        {"xyz", "1234", 2, "1234"},
        {"xyz", "7", 0, "7yz"},
        {"", "", 3, "  "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InsertDigitToStr(c.dest, c.add, c.pointpos), c.result)
            << "'" << c.dest << "' '" << c.add << "' " << c.pointpos;
}

TEST(FormatColumns, DigitStringPlacesFieldsByTheirPoints) {
    const std::array<std::int32_t, 4> columns{-1, 14, 37, 60};
    const std::array<std::int32_t, 4> decimals{-1, 12, 12, 12};
    const std::array<std::int32_t, 1> ints{6};
    const std::array<double, 3> floats{-1.5, 0.25, 12};
    const std::string line = GetFormatDigitString(4, columns, decimals, ints, floats);
    EXPECT_EQ(line.find('6'), 1u);  // begins at column 2
    EXPECT_EQ(line[13], '.');
    EXPECT_EQ(line[36], '.');
    EXPECT_EQ(line[59], '.');
    EXPECT_EQ(line.substr(11), "-1.500000000000         0.250000000000        12.000000000000");

    // Integers and floats are taken each from its own array, in order.
    const std::array<std::int32_t, 4> mixcolumns{4, 10, -12, 20};
    const std::array<std::int32_t, 4> mixdecimals{2, -1, -1, 1};
    const std::array<std::int32_t, 2> mixints{7, 8};
    const std::array<double, 2> mixfloats{1.0, 2.26};
    EXPECT_EQ(GetFormatDigitString(4, mixcolumns, mixdecimals, mixints, mixfloats), "  1.00  7   8     2.3");
}

TEST(FormatColumns, NumbersTooWideForTheirFieldsWidenTheFieldsInsteadOfMerging) {
    // The numeric atom line: decimal points at columns 14, 37, 60.
    const std::array<std::int32_t, 4> columns{-1, 14, 37, 60};
    const std::array<std::int32_t, 4> decimals{-1, 12, 12, 12};
    const std::array<std::int32_t, 1> ints{8};
    const std::array<double, 3> floats{12345678.5, -12345678.25, 123456789012.5};
    EXPECT_EQ(GetFormatDigitString(4, columns, decimals, ints, floats),
              " 8   12345678.500000000000 -12345678.250000000000 123456789012.500000000000");
    // Placing into a line from the left never writes over what is there; the plain
    // insertion does, as before.
    EXPECT_EQ(AppendDigitToStr("abcdefg", "7.25", 3), "abcdefg 7.25");
    EXPECT_EQ(AppendDigitToStr("ab", "9", 5), "ab 9");
    EXPECT_EQ(AppendDigitToStr("ab", "9", 4), "ab 9");
    EXPECT_EQ(AppendDigitToStr("ab  ", "1.5", 7), "ab   1.5");
    EXPECT_EQ(InsertDigitToStr("abcdefg", "7.25", 3), "a7.25fg");
}

TEST(FormatColumns, DigitStringWithShortArraysLeavesFieldsOut) {
    const std::array<std::int32_t, 3> columns{3, 8, 13};
    const std::array<std::int32_t, 3> decimals{1, 1, -1};
    const std::array<double, 1> floats{1.0};
    EXPECT_EQ(GetFormatDigitString(3, columns, decimals, {}, floats), " 1.0");
    EXPECT_EQ(GetFormatDigitString(10, columns, decimals, {}, floats), " 1.0");
    EXPECT_EQ(GetFormatDigitString(0, columns, decimals, {}, floats), "");
    EXPECT_EQ(GetFormatDigitString(-2, columns, decimals, {}, floats), "");
}

TEST(FormatColumns, SciDigitString) {
    const std::array<std::int32_t, 3> columns{-1, 10, 22};
    const std::array<std::int32_t, 3> types{0, 1, 2};
    const std::array<std::int32_t, 3> decimals{0, 2, 3};
    const std::array<std::int32_t, 1> ints{42};
    const std::array<double, 2> floats{-3.14159, 1234.56};
    EXPECT_EQ(GetFormatSciDigitString(3, columns, types, decimals, ints, floats),
              " 42    -3.14        1.235E+03");
}

TEST(FormatColumns, StringsInFields) {
    const std::array<std::string, 4> texts{"C", "-1.500000000000", "0.250000000000", "12.000000000000"};
    const std::array<std::int32_t, 4> widths{-1, 23, 43, 63};
    const std::string line = GetFormatStrings(4, texts, widths);
    EXPECT_EQ(line, "C       -1.500000000000      0.250000000000     12.000000000000");
    EXPECT_EQ(line.size(), 63u);

    // A text too long for its field follows the previous one after one blank: the
    // coordinates of an atom far away stay apart.
    const std::array<std::string, 2> longtexts{"C", "-123456789.000000000000"};
    const std::array<std::int32_t, 2> longwidths{-1, 23};
    EXPECT_EQ(GetFormatStrings(2, longtexts, longwidths), "C -123456789.000000000000");
    const std::array<std::string, 4> wide{"O", "12345678.500000000000", "-12345678.250000000000", "1.000000000000"};
    EXPECT_EQ(GetFormatStrings(4, wide, widths), "O 12345678.500000000000 -12345678.250000000000   1.000000000000");

    // A negative width begins the text at that column, or one blank after a longer line.
    const std::array<std::string, 3> begins{"0", "C", "x"};
    const std::array<std::int32_t, 3> beginwidths{-1, -8, -2};
    EXPECT_EQ(GetFormatStrings(3, begins, beginwidths), "0      C x");
    const std::array<std::int32_t, 3> zerowidths{0, 0, 0};
    EXPECT_EQ(GetFormatStrings(3, begins, zerowidths), "0 C x");
    EXPECT_EQ(GetFormatStrings(5, begins, zerowidths), "0 C x");
}

TEST(FormatColumns, Padding) {
    EXPECT_EQ(AddSubstr("ab", "c", 4), "abc   ");
    EXPECT_EQ(AddSubstr("ab", "cdefg", 4), "abcdefg");
    EXPECT_EQ(AddSubstrRight("ab", "c", 4), "ab   c");
    EXPECT_EQ(AddSubstrRight("ab", "cdefg", 4), "abcdefg");
    EXPECT_EQ(InsertSubStrToStr("ab", "cd", 7), "ab   cd");
    EXPECT_EQ(InsertSubStrToStr("abcdef", "cd", 7), "abcdefcd");
    EXPECT_EQ(AddSpacesToString("ab", 4), "ab  ");
    EXPECT_EQ(AddSpacesToString("abcdef", 4), "abcdef");
    EXPECT_EQ(AddSpacesToString("ab", -4), "ab");
    EXPECT_EQ(AddSubstr("", "x", -1), "x");
}

}  // namespace
}  // namespace qm
