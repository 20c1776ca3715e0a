// Building a parser list's text and measuring it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "results/parserlist_u.h"

namespace qm {
namespace {

std::vector<std::string> Lines(const TParserList& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i) out.push_back(list.GetAnsiString(i));
    return out;
}

TEST(ParserListBuild, AddStrings) {
    TParserList list;
    list.AddStrings(std::vector<std::string>{"one", "two"});
    list.AddStrings(QStringList{"three", QString::fromUtf8("\xc3\xa9")});
    list.AddStrings(static_cast<const QStringList*>(nullptr));
    list.AddStrings(static_cast<const TEAnsiStringList*>(nullptr));
    TParserList other;
    other.Add("four");
    list.AddStrings(&other);
    list.AddStrings({"five"});
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"one", "two", "three", "\xc3\xa9", "four", "five"}));
}

TEST(ParserListBuild, DigitsStrip) {
    TParserList list;
    list.AddDigitsStrip("%.2f", 6, 3, TDoubleArray{1, 2, 3, 4});
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"  1.00  2.00  3.00", "  4.00"}));
    list.Clear();
    list.AddDigitsStrip("%.2f", 6, 2, TDoubleArray{1, 2, 3, 4});
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"  1.00  2.00", "  3.00  4.00"}));
    list.Clear();
    list.AddDigitsStrip("%.5e", 3, 5, TDoubleArray{-1234.5});  // a longer text stays whole
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"-1.2345E+003"}));
    list.Clear();
    list.AddDigitsStrip("%.1f", 4, 0, TDoubleArray{1, 2, 3});  // no count per line: one line
    EXPECT_EQ(Lines(list), (std::vector<std::string>{" 1.0 2.0 3.0"}));
    list.Clear();
    list.AddDigitsStrip("%.1f", 4, 3, TDoubleArray{});
    EXPECT_EQ(list.Count(), 0);
}

TEST(ParserListBuild, IntDigitsStrip) {
    TParserList list;
    list.AddIntDigitsStrip(4, 2, TIntArray{1, -2, 30000, 4, 5});
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"   1  -2", "30000   4", "   5"}));
    list.Clear();
    list.AddIntDigitsStrip(0, 3, TIntArray{7, 8, 9});
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"789"}));
    list.Clear();
    list.AddIntDigitsStrip(2, -1, TIntArray{7, 8});
    EXPECT_EQ(Lines(list), (std::vector<std::string>{" 7 8"}));
}

TEST(ParserListBuild, FormatFloatArg) {
    struct Case {
        const char* format;
        double value;
        const char* want;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"%12.6f", 1.5, "    1.500000"},
        {"%f", 2.5, "2.50"},
        {"%.3f", -0.0001, "0.000"},
        {"%.3e", 1234.5, "1.23E+003"},
        {"%e", 1.0, "1.00000000000000E+000"},
        {"%.4e", -0.000123456, "-1.235E-004"},
        {"%10.4E", 1e-300, "1.000E-300"},
        {"%g", 1e20, "1E20"},
        {"%g", 1.5e-6, "1.5E-6"},
        {"%g", 0.00001, "0.00001"},
        {"%g", 123.456, "123.456"},
        {"%g", 100, "100"},
        {"%g", 0, "0"},
        {"%.3g", 123456, "1.23E5"},
        {"%.3g", 0.5, "0.5"},
        {"%.3g", 999.6, "1E3"},
        {"%-8.2f|", 1, "1.00    |"},
        {"x=%8.3f%%", 1, "x=   1.000%"},
        {"%0:10.4f", 1, "    1.0000"},
        {"abc", 1, "abc"},
        {"%8.3f", nan, "     NAN"},
        {"%g", inf, "INF"},
        {"%e", -inf, "-INF"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatFloatArg(c.format, c.value), c.want) << c.format << " " << c.value;
    for (const char* bad : {"%d", "%s", "%f %f", "%", "%8.", "%1:f"}) EXPECT_THROW(FormatFloatArg(bad, 1.0), EConvertError) << bad;
}

TEST(ParserListBuild, GeneralFormatMatchesFloatToStr) {
    for (const double v : {0.1, 1.0 / 3.0, 1e15, 999999999999999.0, 1e16, -2.5, 1e-5, 9.99e-6, 123456.789, 1e-300,
                           6.02214076e23, -0.000123}) {
        EXPECT_EQ(FormatFloatArg("%g", v), FloatToStr(v)) << v;
    }
}

TEST(ParserListBuild, CutLastFreeStrings) {
    TParserList list;
    list.AddStrings({"a", "", "b", " \t", ""});
    list.CutLastFreeStrings();
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"a", "", "b"}));
    TParserList blank;
    blank.AddStrings({" ", "", "\r"});
    blank.CutLastFreeStrings();
    EXPECT_EQ(blank.Count(), 0);
    blank.CutLastFreeStrings();
    EXPECT_EQ(blank.Count(), 0);
}

TEST(ParserListBuild, TextSizeAndLineBeginnings) {
    TParserList list;
    EXPECT_EQ(list.GetTextSize(), 0);
    EXPECT_EQ(list.FindLineBeg(0), 1);
    list.AddStrings({"ab", "", "c"});
    EXPECT_EQ(list.GetTextSize(), 9);
    struct Case {
        int line;
        std::int64_t want;
    };
    const Case cases[] = {{-1, 1}, {0, 1}, {1, 5}, {2, 7}, {3, 10}, {5, 14}};
    for (const Case& c : cases) EXPECT_EQ(list.FindLineBeg(c.line), c.want) << c.line;
}

}  // namespace
}  // namespace qm
