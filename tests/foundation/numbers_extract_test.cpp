// Extraction of numbers from lines: by decimal point, by words and from free text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "foundation/withtext.h"

namespace qm {
namespace {

std::vector<double> Values(const TDoubleArray& a) { return {a.begin(), a.end()}; }
std::vector<std::int32_t> Values(const TIntArray& a) { return {a.begin(), a.end()}; }

struct ByPointCase {
    const char* line;
    std::vector<double> values;
};

TEST(NumbersByPoint, OneValuePerPoint) {
    const ByPointCase cases[] = {
        {"C   -1.234567   0.5E-03  12", {-1.234567, 0.0005}},
        {"1.2.3", {1.2, 2.3}},
        {"Energy= -76.41 a.u.", {-76.41, 0, 0}},
        {"", {}},
        {"no points here 12", {}},
        {"x=-0.5e-3", {-0.0005}},
        {"  1.0D-02  2.0d+01 3.E2", {0.01, 20.0, 300.0}},
        {"--5.5", {-5.5}},
        {"E(RHF) = -1.5eV", {-1.5}},
        {"  .5 -.25", {0.5, -0.25}},
        {"1.5E", {1.5}},
        {"1.5E+", {1.5}},
        {"+3.25", {3.25}},
        {"1.0E-2-3.0E-2", {0.01, -0.03}},
        {"     1          6           0        0.000000    1.400000    0.000000", {0.0, 1.4, 0.0}},
    };
    for (const ByPointCase& c : cases) {
        EXPECT_EQ(Values(ExtractFloatDigitsFromStringByPoint(c.line)), c.values) << "'" << c.line << "'";
        TDoubleArray reused{9, 9, 9, 9, 9, 9, 9};
        ExtractFloatDigitsFromStringByPoint(c.line, reused);
        EXPECT_EQ(Values(reused), c.values) << "'" << c.line << "'";
    }
}

TEST(NumbersByPoint, DigitFromPointAndItsStartColumn) {
    std::int32_t beg = 0;
    EXPECT_DOUBLE_EQ(ExtractDigitFromStringByPoint("x=-0.5e-3", 5, beg), -0.0005);
    EXPECT_EQ(beg, 3);
    EXPECT_DOUBLE_EQ(ExtractDigitFromStringByPoint("--5.5", 4, beg), -5.5);
    EXPECT_EQ(beg, 2);
    EXPECT_DOUBLE_EQ(ExtractDigitFromStringByPoint("a.u.", 2, beg), 0.0);
    EXPECT_EQ(beg, 2);
    // Columns outside the line.
    EXPECT_DOUBLE_EQ(ExtractDigitFromStringByPoint("1.5", 0, beg), 0.0);
    EXPECT_EQ(beg, 0);
    EXPECT_DOUBLE_EQ(ExtractDigitFromStringByPoint("1.5", 4, beg), 0.0);
    EXPECT_DOUBLE_EQ(ExtractDigitFromStringByPoint("", 1, beg), 0.0);
}

TEST(NumbersByPoint, WithoutExponentPart) {
    EXPECT_EQ(Values(ExtractFloatDigitsFromStringNoFlPoint("-1.5E-03 2.25")), (std::vector<double>{-1.5, 2.25}));
    EXPECT_EQ(Values(ExtractFloatDigitsFromStringNoFlPoint("a.b")), (std::vector<double>{0}));
}

TEST(NumbersByPoint, OneValueByIndex) {
    double v = 77;
    EXPECT_TRUE(ExtractOneFloatDigitFromString("a 1.5 b 2.5E1", 1, v));
    EXPECT_DOUBLE_EQ(v, 25.0);
    v = 77;
    EXPECT_FALSE(ExtractOneFloatDigitFromString("a 1.5 b 2.5E1", 2, v));
    EXPECT_FALSE(ExtractOneFloatDigitFromString("a 1.5", -1, v));
    EXPECT_EQ(v, 77);
}

TEST(NumbersByPoint, SubstringAroundPointByIndex) {
    double v = 77;
    EXPECT_TRUE(TryExtractFValueAsSubstrByPointNumFromString("x -12.50E+02 y 3.5", 0, v));
    EXPECT_DOUBLE_EQ(v, -12.5);
    EXPECT_TRUE(TryExtractFValueAsSubstrByPointNumFromString("x -12.50E+02 y 3.5", 1, v));
    EXPECT_DOUBLE_EQ(v, 3.5);
    v = 77;
    EXPECT_FALSE(TryExtractFValueAsSubstrByPointNumFromString("x -12.50E+02 y 3.5", 2, v));
    EXPECT_FALSE(TryExtractFValueAsSubstrByPointNumFromString("a.u.", 0, v));
    EXPECT_EQ(v, 77);
}

TEST(NumbersByWords, FreeFormatSkipsWordsWithoutDigits) {
    EXPECT_EQ(Values(ExtractFloatDigitsFromStringFreeFormat("  C  1.5  -2  x 3d1 ")),
              (std::vector<double>{1.5, -2.0, 30.0}));
    EXPECT_TRUE(ExtractFloatDigitsFromStringFreeFormat("  ").IsEmpty());
    EXPECT_THROW(ExtractFloatDigitsFromStringFreeFormat("C1 1.5"), EConvertError);
}

TEST(NumbersByWords, SeekDigitsAllOrError) {
    EXPECT_EQ(Values(SeekDigits(" 1  -2.5\t3E1 ", 10)), (std::vector<double>{1, -2.5, 30}));
    EXPECT_TRUE(SeekDigits("", 10).IsEmpty());
    try {
        SeekDigits("1 2 x", 10);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Invalid string with digits");
    }
    TDoubleArray reused{5};
    EXPECT_THROW(SeekDigits("1 x", reused), EConvertError);
    EXPECT_TRUE(reused.IsEmpty());
}

TEST(NumbersByWords, SeekIntDigits) {
    EXPECT_EQ(Values(SeekIntDigits("  1 -2 +3 ", 10)), (std::vector<std::int32_t>{1, -2, 3}));
    EXPECT_TRUE(SeekIntDigits("", 10).IsEmpty());
    EXPECT_THROW(SeekIntDigits("1 2 x", 10), EConvertError);
    EXPECT_THROW(SeekIntDigits("1 2.0", 10), EConvertError);
    EXPECT_THROW(SeekIntDigits("1 3000000000", 10), EConvertError);
    EXPECT_EQ(Values(SeekSeparateIntDigits("1,2,,3", ',')), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_THROW(SeekSeparateIntDigits("1;a", ';'), EConvertError);
}

TEST(NumbersByWords, OneIntegerByIndex) {
    std::int32_t v = 77;
    EXPECT_TRUE(ExtractOneIntDigitFromString(" 4 5 6", 2, v));
    EXPECT_EQ(v, 6);
    v = 77;
    EXPECT_FALSE(ExtractOneIntDigitFromString(" 4 5 6", 3, v));
    EXPECT_EQ(v, 77);
    // Any word that is not an integer raises, also after the one asked for.
    EXPECT_THROW(ExtractOneIntDigitFromString("4 x", 0, v), EConvertError);
}

TEST(NumbersFreeText, TryExtractFValueFromString) {
    struct Case {
        const char* text;
        bool forward;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"SCF Done: E = -76.4089 A.U.", false, false, 0},
        {"SCF Done: E = -76.4089 A.U.", true, true, -76.4089},
        {"Number of atoms 12", false, true, 12},
        {"Number of atoms 12", true, true, 12},
        {"Charge = -1 Multiplicity = 2", true, true, -1},
        {"Charge = -1 Multiplicity = 2", false, true, 2},
        {"Frequency 1.5D+03 cm", true, true, 1500},
        {"no number here", true, false, 0},
        {"   ", true, false, 0},
        {"", false, false, 0},
    };
    for (const Case& c : cases) {
        double v = 77;
        EXPECT_EQ(TryExtractFValueFromString(c.text, c.forward, v), c.ok) << "'" << c.text << "'";
        EXPECT_DOUBLE_EQ(v, c.ok ? c.value : 77) << "'" << c.text << "'";
    }
    double v = 0;
    EXPECT_TRUE(TryExtractFValueFromString("a 1.5 b 2.5", v));  // backward by default
    EXPECT_DOUBLE_EQ(v, 2.5);
}

TEST(NumbersFreeText, IntegerFromAnyText) {
    std::int32_t v = 77;
    EXPECT_TRUE(TryExtractIntDigitFromAnyString("Atom(-12)", v));
    EXPECT_EQ(v, -12);
    v = 77;
    EXPECT_FALSE(TryExtractIntDigitFromAnyString("no digits", v));
    EXPECT_EQ(v, 77);
    EXPECT_THROW(TryExtractIntDigitFromAnyString("a 12 b 3", v), EConvertError);
}

TEST(NumbersFreeText, IntegerRuns) {
    EXPECT_EQ(Values(TryExtractIntValuesFromAnyString("R(1-2)", false)), (std::vector<std::int32_t>{1, 2}));
    EXPECT_TRUE(TryExtractIntValuesFromAnyString("R(1-2)", true).IsEmpty());
    EXPECT_EQ(Values(TryExtractIntValuesFromAnyString("A(-1,+2)", true)), (std::vector<std::int32_t>{-1, 2}));
    EXPECT_TRUE(TryExtractIntValuesFromAnyString("x -- y", true).IsEmpty());
    EXPECT_TRUE(TryExtractIntValuesFromAnyString("n 99999999999", false).IsEmpty());
    EXPECT_TRUE(TryExtractIntValuesFromAnyString("", false).IsEmpty());
}

TEST(NumbersTable, FindsLikeLinesAroundALine) {
    const std::vector<std::string> lines = {
        " Standard orientation:",
        " Center  Atomic  Type  X  Y  Z",
        "   1   6   0   0.000000   1.400000   0.000000",
        "   2   1   0   0.000000   2.480000   0.000000",
        "   3   6   0   1.212436   0.700000   0.000000",
        " ---------------------------------------",
        "   4   6   0   1.0   2.0   3.0",
    };
    const auto table = TryExtractAnyTableFromStrings(lines, 3);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0], (std::vector<std::string>{"1", "6", "0", "0.000000", "1.400000", "0.000000"}));
    EXPECT_EQ(table[2][3], "1.212436");

    const auto single = TryExtractAnyTableFromStrings(lines, 0);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0], (std::vector<std::string>{"Standard", "orientation:"}));

    EXPECT_TRUE(TryExtractAnyTableFromStrings(lines, -1).empty());
    EXPECT_TRUE(TryExtractAnyTableFromStrings(lines, 7).empty());
    EXPECT_TRUE(TryExtractAnyTableFromStrings({}, 0).empty());
}

TEST(NumbersTable, BlankLinesFormATableOfTheirOwn) {
    const std::vector<std::string> lines = {"1 2", "", "  ", "3 4"};
    const auto table = TryExtractAnyTableFromStrings(lines, 1);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_TRUE(table[0].empty());
    EXPECT_TRUE(table[1].empty());
}

}  // namespace
}  // namespace qm
