// Value formats of the chart's labels and marks.
#include <gtest/gtest.h>

#include "foundation/withtext.h"
#include "platform/chart.h"

namespace qm {
namespace {

struct FormatCase {
    const char* pattern;
    double value;
    const char* text;
};

TEST(ChartValueFormat, Patterns) {
    const FormatCase cases[] = {
        {"#,##0.000", 1234.5678, "1,234.568"},
        {"#,##0.000", 0.0004, "0.000"},
        {"#,##0.000", -0.0004, "0.000"},  // no "-0.000"
        {"#,##0.000", -12.5, "-12.500"},
        {"#,##0.###", 3000, "3,000"},
        {"#,##0.###", 2.25, "2.25"},
        {"#,##0.#####", 0.123456789, "0.12346"},
        {"# ##0.00", 1234.5, "1 234.50"},
        {"# ##0.00", 5.5, "5.50"},
        {"# ##0.", 1234567.4, "1 234 567"},  // no decimals left: no point
        {"# ##0.##", 0.5, "0.5"},
        {"0.00E+00", 12345, "1.23E+04"},
        {"0.00E+00", 0.000999, "9.99E-04"},
        {"0.00E+00", 9.999, "1.00E+01"},
        {"#,##0.0 cm", 12, "12.0 cm"},
    };
    for (const FormatCase& c : cases) EXPECT_EQ(FormatChartValue(c.pattern, c.value), c.text) << c.pattern << " " << c.value;
}

// The styles' digit counts give formats whose texts carry that many decimals.
TEST(ChartValueFormat, StyleDigitCounts) {
    EXPECT_EQ(FormatChartValue(DigNumToFormat(2, true), 3.14159), "3.14");
    EXPECT_EQ(FormatChartValue(DigNumToFormat(0, true), 2.6), "3");
    EXPECT_EQ(FormatChartValue(DigNumToFormat(3, false), 2.5), "2.5");
    EXPECT_EQ(FormatToDigNum("#,##0.000"), 3);
}

}  // namespace
}  // namespace qm
