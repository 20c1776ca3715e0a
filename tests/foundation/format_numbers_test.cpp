// Number texts: the general text, fixed and scientific texts, padded integers, patterns.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"

namespace qm {
namespace {

TEST(FormatGeneralText, Table) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {-1.5, "-1.5"},
        {100.0, "100"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {12345.678, "12345.678"},
        {0.0001, "0.0001"},
        {0.00001, "0.00001"},
        {0.000015, "0.000015"},
        {-0.00001, "-0.00001"},
        {0.000001, "1E-6"},
        {0.0000015, "1.5E-6"},
        {-2.5e-10, "-2.5E-10"},
        {1e-12, "1E-12"},
        {1.5e20, "1.5E20"},
        {1e100, "1E100"},
        {123456789012345.0, "123456789012345"},
        {1e14, "100000000000000"},
        {1e15, "1E15"},
        {1234567890123456.0, "1.23456789012346E15"},
        {999999999999999.9, "1E15"},
        {0.000009999999999999999, "0.00001"},
        {std::numeric_limits<double>::max(), "1.79769313486232E308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.value), c.text) << c.value;
}

TEST(FormatGeneralText, PaddedAndBrief) {
    EXPECT_EQ(FloatToStrAddingSpacesForFixedStrSize(1.5, 6), "   1.5");
    EXPECT_EQ(FloatToStrAddingSpacesForFixedStrSize(-1234.5, 3), "-1234.5");
    EXPECT_EQ(BriefFloatToStr(1E-12, 1E-10), "0");
    EXPECT_EQ(BriefFloatToStr(-1E-12, 1E-10), "0");
    EXPECT_EQ(BriefFloatToStr(0.5, 1E-10), "0.5");
    EXPECT_EQ(BriefFloatToStr(1E-10, 1E-10), "1E-10");
}

TEST(FormatFixedText, Table) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {1.0, 3, "1.000"},
        {-1.5, 3, "-1.500"},
        {0.0005, 3, "0.001"},  // 0.0005 is slightly above the half in binary
        {0.125, 2, "0.12"},    // halves of exact binary values go to even
        {2.5, 0, "2"},
        {-0.0001, 3, "0.000"},
        {-0.0, 3, "0.000"},
        {1234567.0, 1, "1234567.0"},
        {1e20, 2, "100000000000000000000.00"},
        {3.14159, -2, "3"},
        {std::numeric_limits<double>::quiet_NaN(), 3, "NAN"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value;
    EXPECT_EQ(format3f(-2.0), "-2.000");
    EXPECT_EQ(StandCoordToStr(-1.5), "-1.500000000000");
    EXPECT_EQ(StandCoordToStr(0.25), "0.250000000000");
}

TEST(FormatFixedText, TheTextOfToCharsForEveryKindOfValue) {
    // The fixed text is worked out on integers where it can be; it must be to_chars's
    // text (without the minus of a text of zeros) for values of every size, for exact
    // halves of the last digit (odd multiples of powers of two), for the neighbours of
    // such halves and of the integer boundaries, and for subnormals.
    const auto reference = [](double value, int decimals) {
        std::array<char, 400> buf{};
        const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, decimals);
        std::string text(buf.data(), r.ptr);
        if (text.front() == '-' && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
        return text;
    };
    std::mt19937_64 random(2026);
    std::vector<double> values{0.0, -0.0, 1.0 / 8192, 3.0 / 8192, -5.0 / 8192, 0.5, 1.5, 2.5, -2.5,
                               std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
                               18446744073709551615.0, 18446744073709549568.0, 9007199254740993.0, 1e19, 1e20,
                               std::numeric_limits<double>::max()};
    for (int k = 1; k < 70; ++k)
        for (const double odd : {1.0, 3.0, 12345.0, 999999999999.0}) {
            const double tie = std::ldexp(odd, -k);
            values.insert(values.end(), {tie, -tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e300)});
        }
    std::uniform_real_distribution<double> coordinate(-500.0, 500.0);
    for (int i = 0; i < 8000; ++i) {
        values.push_back(coordinate(random));
        const double any = std::bit_cast<double>(random());
        if (std::isfinite(any)) values.push_back(any);
        values.push_back(std::ldexp(coordinate(random), static_cast<int>(random() % 140) - 70));
    }
    for (const double v : values)
        for (const int decimals : {0, 1, 3, 9, 12, 15, 19, 20})
            ASSERT_EQ(FormatFixed(v, decimals), reference(v, decimals)) << v << ' ' << decimals;
}

TEST(FormatScientificText, Table) {
    const struct {
        double value;
        int decimals;
        bool keep3;
        const char* text;
    } cases[] = {
        {1234.56, 3, true, "1.235E+003"},
        {1234.56, 3, false, "1.235E+03"},
        {-0.000123, 2, true, "-1.23E-004"},
        {-0.000123, 2, false, "-1.23E-04"},
        {2.5E+150, 2, false, "2.50+150"},
        {2.5E+150, 2, true, "2.50E+150"},
        {2.5E-150, 2, false, "2.50-150"},
        {0.0, 3, true, "0.000E+000"},
        {0.0, 3, false, "0.000E+00"},
        {1.0, 0, true, "1E+000"},
        {9.9999, 2, true, "1.00E+001"},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatToSciStr(c.value, c.decimals, c.keep3), c.text) << c.value;
}

TEST(FormatIntegerText, Padding) {
    EXPECT_EQ(IntToStrStandFormatZerosMaxVal(-7, 100), "-007");
    EXPECT_EQ(IntToStrStandFormatZerosMaxVal(7, 100), "007");
    EXPECT_EQ(IntToStrStandFormatZerosMaxVal(1234, 100), "1234");
    EXPECT_EQ(IntToStrStandFormatZerosMaxVal(5, -10), "005");
    EXPECT_EQ(IntToStrStandFormatZerosMaxVal(std::numeric_limits<std::int32_t>::min(), 1),
              "-2147483648");

    EXPECT_EQ(UniformNumberString(7, 100), "  7");
    EXPECT_EQ(UniformNumberString(-7, 100), " -7");
    EXPECT_EQ(UniformNumberString(1234, 100), "1234");

    EXPECT_EQ(IntToStrWithFixedStrSize(-5, 4), "-005");
    EXPECT_EQ(IntToStrWithFixedStrSize(5, 4), "0005");
    EXPECT_EQ(IntToStrWithFixedStrSize(12345, 4), "12345");
    EXPECT_EQ(IntToStrWithFixedStrSize(-5, 0), "-5");
    EXPECT_EQ(IntToStrWithFixedStrSize(-5, -3), "-5");
}

TEST(FormatChartPatterns, DigitsAndPatterns) {
    EXPECT_EQ(DigNumToFormat(2, true), "# ##0.00");
    EXPECT_EQ(DigNumToFormat(3, false), "# ##0.###");
    EXPECT_EQ(DigNumToFormat(0, true), "# ##0.");
    EXPECT_EQ(FormatToDigNum("# ##0.00"), 2);
    EXPECT_EQ(FormatToDigNum(DigNumToFormat(5, false)), 5);
    EXPECT_EQ(FormatToDigNum("# ##0"), 4);
    EXPECT_EQ(FormatToDigNum("0.0.##"), 2);
    EXPECT_EQ(FormatToDigNum(""), 0);
}

}  // namespace
}  // namespace qm
