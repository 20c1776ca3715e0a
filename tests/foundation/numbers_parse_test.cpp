// Conversions of whole texts to numbers and the character tests of number texts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"

namespace qm {
namespace {

constexpr double kBad = -12345.0;

struct FloatCase {
    const char* text;
    std::optional<double> value;  // nullopt: does not convert
};

TEST(NumbersStandardConversion, AcceptsOnlyWellFormedNumbers) {
    const FloatCase cases[] = {
        {"1", 1.0},
        {"-2.5", -2.5},
        {"+2.5", 2.5},
        {"  7.25\t", 7.25},
        {".5", 0.5},
        {"5.", 5.0},
        {"1.5E-3", 0.0015},
        {"1.5e-3", 0.0015},
        {"1.5D-3", 0.0015},
        {"1.5d+3", 1500.0},
        {"-0.25E+01", -2.5},
        {"2E3", 2000.0},
        {"0000012", 12.0},
        {"2e-310", 2e-310},
        {"1e-400", 0.0},
        {"-1e-400", 0.0},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"1,5", std::nullopt},
        {"1 5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1.5E", std::nullopt},
        {"1.5E+", std::nullopt},
        {"E5", std::nullopt},
        {"1.5Q3", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
        {"1e400", std::nullopt},
        {"-1d400", std::nullopt},
        {"12abc", std::nullopt},
    };
    for (const FloatCase& c : cases) {
        double v = kBad;
        const bool ok = TryStandardStrToFloat(c.text, v);
        EXPECT_EQ(ok, c.value.has_value()) << "'" << c.text << "'";
        if (c.value) {
            EXPECT_DOUBLE_EQ(v, *c.value) << "'" << c.text << "'";
        } else {
            EXPECT_EQ(v, kBad) << "value changed for '" << c.text << "'";
            EXPECT_THROW(StrToFloat(c.text), EConvertError) << "'" << c.text << "'";
        }
    }
}

TEST(NumbersStandardConversion, IsExactAndLocaleFree) {
    double v = 0;
    ASSERT_TRUE(TryStandardStrToFloat("0.1", v));
    EXPECT_EQ(v, 0.1);
    ASSERT_TRUE(TryStandardStrToFloat("-76.408912345678", v));
    EXPECT_EQ(v, -76.408912345678);
    ASSERT_TRUE(TryStandardStrToFloat("1.7976931348623157e308", v));
    EXPECT_EQ(v, std::numeric_limits<double>::max());
    // A long text that needs rewriting (D exponent) beyond the small buffer.
    const std::string longtext = "0." + std::string(150, '0') + "1D+152";
    ASSERT_TRUE(TryStandardStrToFloat(longtext, v));
    EXPECT_DOUBLE_EQ(v, 10.0);
}

TEST(NumbersStandardConversion, Integers) {
    struct IntCase {
        const char* text;
        std::optional<std::int32_t> value;
    };
    const IntCase cases[] = {
        {"0", 0},
        {"-12", -12},
        {"+7", 7},
        {" 42 ", 42},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"1.0", std::nullopt},
        {"1 2", std::nullopt},
        {"1-2", std::nullopt},
        {"$1F", std::nullopt},
    };
    for (const IntCase& c : cases) {
        std::int32_t v = -777;
        EXPECT_EQ(TryStandardStrToInt(c.text, v), c.value.has_value()) << "'" << c.text << "'";
        EXPECT_EQ(v, c.value.value_or(-777)) << "'" << c.text << "'";
        if (!c.value) {
            EXPECT_THROW(StrToInt(c.text), EConvertError);
        }
    }
}

TEST(NumbersSafeStrToFloat, TrimsAndFallsBack) {
    EXPECT_DOUBLE_EQ(SafeStrToFloat(" 1.5E-3 ", kBad), 0.0015);
    // Every exponent letter converts.
    EXPECT_DOUBLE_EQ(SafeStrToFloat("1.5e-3", kBad), 0.0015);
    EXPECT_DOUBLE_EQ(SafeStrToFloat("1.5D-3", kBad), 0.0015);
    EXPECT_EQ(SafeStrToFloat("", kBad), kBad);
    EXPECT_EQ(SafeStrToFloat("1,5", kBad), kBad);
    EXPECT_EQ(SafeStrToFloat("abc", kBad), kBad);
}

TEST(NumbersSafeStrToInt, TrimsAndFallsBack) {
    EXPECT_EQ(SafeStrToInt("  -8 ", 99), -8);
    EXPECT_EQ(SafeStrToInt("", 99), 99);
    EXPECT_EQ(SafeStrToInt("   ", 99), 99);
    EXPECT_EQ(SafeStrToInt("8.0", 99), 99);
    EXPECT_EQ(SafeStrToInt("3000000000", 99), 99);
}

TEST(NumbersTryStrToFloat, ConvertsOrLeavesValueUnchanged) {
    double v = kBad;
    EXPECT_TRUE(TryStrToFloat("  -2.5E+01 ", v));
    EXPECT_DOUBLE_EQ(v, -25.0);
    v = kBad;
    EXPECT_FALSE(TryStrToFloat("1,5", v));
    EXPECT_FALSE(TryStrToFloat("1 5", v));
    EXPECT_FALSE(TryStrToFloat(" \t\r\n", v));
    EXPECT_FALSE(TryStrToFloat("", v));
    EXPECT_EQ(v, kBad);
    EXPECT_TRUE(simplefuncs::TryStrToFloat("3d2", v));
    EXPECT_DOUBLE_EQ(v, 300.0);
}

TEST(NumbersTryStrToFloat1, NeedsANumberLikeText) {
    double v = kBad;
    EXPECT_TRUE(TryStrToFloat1(" 4.5 ", v));
    EXPECT_DOUBLE_EQ(v, 4.5);
    v = kBad;
    EXPECT_FALSE(TryStrToFloat1("E", v));
    EXPECT_FALSE(TryStrToFloat1("4.5x", v));
    EXPECT_FALSE(TryStrToFloat1("1,5", v));
    EXPECT_EQ(v, kBad);
}

TEST(NumbersTryStrToFloatFree, TakesCommaAsPoint) {
    double v = kBad;
    EXPECT_TRUE(TryStrToFloatFree(" 1,5 ", v));
    EXPECT_DOUBLE_EQ(v, 1.5);
    EXPECT_TRUE(TryStrToFloatFree("-2,5D-1", v));
    EXPECT_DOUBLE_EQ(v, -0.25);
    v = kBad;
    EXPECT_FALSE(TryStrToFloatFree("1,234.5", v));
    EXPECT_FALSE(TryStrToFloatFree("x", v));
    EXPECT_FALSE(TryStrToFloatFree("", v));
    EXPECT_EQ(v, kBad);
}

TEST(NumbersTryStrToInt, TrimsAndFails) {
    std::int32_t v = 5;
    EXPECT_TRUE(TryStrToInt(" 17 ", v));
    EXPECT_EQ(v, 17);
    EXPECT_FALSE(TryStrToInt("   ", v));
    EXPECT_FALSE(TryStrToInt("1e3", v));
    EXPECT_EQ(v, 17);
    EXPECT_TRUE(simplefuncs::TryStrToInt("-3", v));
    EXPECT_EQ(v, -3);
}

TEST(NumbersFreeStrToFloat, ReadsTypedNumbers) {
    EXPECT_DOUBLE_EQ(FreeStrToFloat("\xE2\x80\x93"
                                    "0,25D+01"),
                     -2.5);  // EN DASH in UTF-8
    EXPECT_DOUBLE_EQ(FreeStrToFloat("\x96"
                                    "0,25D+01"),
                     -2.5);  // EN DASH of the Windows code page
    EXPECT_DOUBLE_EQ(FreeStrToFloat(" 3,5 "), 3.5);
    EXPECT_DOUBLE_EQ(FreeStrToFloat("1d2"), 100.0);
    EXPECT_THROW(FreeStrToFloat("   "), EConvertError);
    EXPECT_THROW(FreeStrToFloat(""), EConvertError);
    EXPECT_THROW(FreeStrToFloat("1.2.3"), EConvertError);
    try {
        FreeStrToFloat("abc");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'abc' is not a valid floating point value");
    }
}

TEST(NumbersStrToFloatD, ConvertsFortranExponents) {
    EXPECT_DOUBLE_EQ(StrToFloatD("0.1234D+02"), 12.34);
    EXPECT_DOUBLE_EQ(StrToFloatD("-1.0d-2"), -0.01);
    EXPECT_THROW(StrToFloatD("1.0D"), EConvertError);
}

TEST(NumbersPrepareDecimalSeparators, CommaBecomesPoint) {
    std::string s = "1,5 2,25";
    PrepareDecimalSeparatorsInString(s);
    EXPECT_EQ(s, "1.5 2.25");
}

// ---------------------------------------------------------------------------------------

struct CharTestCase {
    const char* text;
    bool filled, simpleCanBeDigit, canBeDigit, canBeDigitV, anySeparator, canBeInt, simpleInt, containsDigits;
};

TEST(NumbersCharacterTests, Table) {
    const CharTestCase cases[] = {
        // text        filled sCBD   CBD    CBDV   anySep CBInt  simple digits
        {"", false, false, false, false, false, false, false, false},
        {"  ", false, false, false, true, true, false, false, false},
        {"12", true, true, true, true, true, true, true, true},
        {"-12", true, true, true, true, true, true, false, true},
        {" 1 2 ", true, true, true, true, true, true, false, true},
        {"12-", true, true, true, true, true, false, false, true},
        {"+1", true, true, true, true, true, false, false, true},
        {"E", true, false, false, true, true, false, false, false},
        {"1.5E-3", true, true, true, true, true, false, false, true},
        {"1,5", true, true, false, false, true, false, false, true},
        {"1.5x", true, false, false, false, false, false, false, true},
        {"--1", true, true, true, true, true, true, false, true},
        {"a1", true, false, false, false, false, false, false, true},
    };
    for (const CharTestCase& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        EXPECT_EQ(StringFilled(c.text), c.filled);
        EXPECT_EQ(simplefuncs::StringCanBeDigit(c.text), c.simpleCanBeDigit);
        EXPECT_EQ(withtext::StringCanBeDigit(c.text), c.canBeDigit);
        EXPECT_EQ(StringCanBeDigitV(c.text), c.canBeDigitV && c.text[0] != '\0');
        EXPECT_EQ(StringCanBeDigitWithAnySeparator(c.text), c.anySeparator && c.text[0] != '\0');
        EXPECT_EQ(StringCanBeIntDigit(c.text), c.canBeInt);
        EXPECT_EQ(StringCanBeIntDigitV(c.text), c.canBeInt);
        EXPECT_EQ(StringIsSimpleIntDigit(c.text), c.simpleInt);
        EXPECT_EQ(StringContainsDigits(c.text), c.containsDigits);
    }
}

TEST(NumbersCharacterTests, HighBytesAreNotBlanksNorDigits) {
    EXPECT_TRUE(StringFilled("\xA0"));
    EXPECT_FALSE(withtext::StringCanBeDigit("1\xA0"));
    EXPECT_EQ(StringsCountInString("a\xC3\xA9 b"), 2);
}

TEST(NumbersWordCounts, CountNumberWords) {
    EXPECT_EQ(DigitsCountInString("  1  2.5  x  -3E2  a.u. "), 3);
    EXPECT_EQ(NonFloatDigitsCountInString("  1  2.5  x  -3E2  a.u. "), 2);
    EXPECT_EQ(DigitsCountInString(""), 0);
}

}  // namespace
}  // namespace qm
