// Number extraction from the lines of a parser list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "results/parserlist_u.h"

namespace qm {
namespace {

TParserList MakeList(const std::vector<std::string>& lines) {
    TParserList list;
    for (const std::string& s : lines) list.Add(s);
    return list;
}

std::vector<double> Values(const TDoubleArray& a) { return {a.begin(), a.end()}; }

void ExpectVect(const TVect& v, double x, double y, double z) {
    EXPECT_DOUBLE_EQ(v.x, x);
    EXPECT_DOUBLE_EQ(v.y, y);
    EXPECT_DOUBLE_EQ(v.z, z);
}

TEST(ParserListExtract, DoubleColumnEmptiesOnABadField) {
    const TParserList list = MakeList({"  1   1.50", "  2   abcd", "  3 -2.5D1"});
    EXPECT_EQ(list.ExtractDoubleColumn(0, 2, 5, 6).Count(), 0);
    EXPECT_EQ(Values(list.SafeExtractDoubleColumn(0, 2, 5, 6)), (std::vector<double>{1.5, 0.0, -25.0}));
    EXPECT_EQ(Values(list.ExtractDoubleColumn(0, 0, 5, 6)), (std::vector<double>{1.5}));
    EXPECT_EQ(Values(list.ExtractDoubleColumn(2, 2, 5, 99)), (std::vector<double>{-25.0}));  // cut at the line end
    EXPECT_EQ(Values(list.ExtractDoubleColumn(0, 2, 1, 3)), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(list.ExtractDoubleColumn(2, 0, 1, 3).Count(), 0);
    EXPECT_EQ(list.SafeExtractDoubleColumn(2, 0, 1, 3).Count(), 0);
}

TEST(ParserListExtract, FieldsConvertWithThePointAndAnyExponentLetter) {
    struct Case {
        const char* field;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"  1.25  ", true, 1.25}, {"-0.5", true, -0.5}, {"1.0E+02", true, 100}, {"1.0e-2", true, 0.01},
        {"2.0D+01", true, 20},    {"3.0d0", true, 3},   {"1,5", false, 0},      {"", false, 0},
        {"   ", false, 0},        {"1.2.3", false, 0},  {"--1", false, 0},      {"**********", false, 0},
    };
    for (const Case& c : cases) {
        const TParserList list = MakeList({std::string("X") + c.field});
        const int len = static_cast<int>(std::string(c.field).size());
        const TDoubleArray a = list.ExtractDoubleColumn(0, 0, 2, len);
        if (c.ok) {
            ASSERT_EQ(a.Count(), 1) << c.field;
            EXPECT_DOUBLE_EQ(a[0], c.value) << c.field;
        } else {
            EXPECT_EQ(a.Count(), 0) << c.field;
        }
        double res = 77;
        int linenum = -5;
        EXPECT_EQ(list.SearchPropValueFromTo("X", 1, 2, len, res, linenum, 0, 0), c.ok) << c.field;
        EXPECT_EQ(linenum, 0);
        EXPECT_DOUBLE_EQ(res, c.ok ? c.value : 77.0) << c.field;
    }
}

TEST(ParserListExtract, LinesOutsideTheListReadAsEmpty) {
    const TParserList list = MakeList({"1.0", "2.0"});
    EXPECT_EQ(list.ExtractDoubleColumn(0, 2, 1, 3).Count(), 0);
    EXPECT_EQ(Values(list.SafeExtractDoubleColumn(-1, 2, 1, 3)), (std::vector<double>{0, 1, 2, 0}));
    EXPECT_THROW(list.ExtractCoordsColumn(1, 2, 1, 3, 1, 3, 1, 3), EConvertError);
    EXPECT_EQ(list.SafeExtractCoordsColumn(1, 3, 1, 3, 1, 3, 1, 3).Count(), 3);
    // A window too large for an array is refused instead of eating the memory.
    EXPECT_THROW(list.SafeExtractDoubleColumn(0, 2000000000, 1, 3), Exception);
    EXPECT_THROW(list.SafeExtractDoubleColumn(-2000000000, 2000000000, 1, 3), Exception);
}

TEST(ParserListExtract, CoordsColumns) {
    const TParserList list = MakeList({
        "  C    0.000000    1.400000   -0.250000",
        "  H    1.000000   -2.000000    3.5000xx",
    });
    const TVectsArray first = list.ExtractCoordsColumn(0, 0, 5, 12, 17, 12, 29, 12);
    ASSERT_EQ(first.Count(), 1);
    ExpectVect(first[0], 0.0, 1.4, -0.25);
    EXPECT_THROW(list.ExtractCoordsColumn(0, 1, 5, 12, 17, 12, 29, 12), EConvertError);
    const TVectsArray safe = list.SafeExtractCoordsColumn(0, 1, 5, 12, 17, 12, 29, 12);
    ASSERT_EQ(safe.Count(), 2);
    ExpectVect(safe[1], 1.0, -2.0, 0.0);
    EXPECT_EQ(list.ExtractCoordsColumn(1, 0, 5, 12, 17, 12, 29, 12).Count(), 0);
}

TEST(ParserListExtract, CoordsByPoints) {
    const TParserList list = MakeList({
        "   1   6    0.123   -4.5E-01   7.0 a.u.",
        "   2   1    1.0     2.0",
        "",
    });
    const TVectsArray v = list.ExtractCoordsColumnByPoints(0, 2, 0, 1, 2);
    ASSERT_EQ(v.Count(), 3);
    ExpectVect(v[0], 0.123, -0.45, 7.0);
    ExpectVect(v[1], 1.0, 2.0, 0.0);  // a missing point gives 0
    ExpectVect(v[2], 0.0, 0.0, 0.0);
    const TVectsArray w = list.ExtractCoordsColumnByPoints(0, 0, 2, -1, 0);
    ExpectVect(w[0], 7.0, 0.0, 0.123);
}

TEST(ParserListExtract, CoordsFreeFormatStopsAtTheFirstOtherLine) {
    const TParserList list = MakeList({
        "C   0.0  1.0  2.0",
        "  3 4 5",
        "O 1.5 2.5 3.5 4.5",
        "H 9 9 9",
    });
    const TVectsArray v = list.ExtractCoordsColumnFreeFormat(0, 3);
    ASSERT_EQ(v.Count(), 2);
    ExpectVect(v[0], 0, 1, 2);
    ExpectVect(v[1], 3, 4, 5);
    EXPECT_EQ(list.ExtractCoordsColumnFreeFormat(3, 3).Count(), 1);
    EXPECT_EQ(list.ExtractCoordsColumnFreeFormat(3, 10).Count(), 1);  // the end of the list ends it
    EXPECT_EQ(list.ExtractCoordsColumnFreeFormat(3, 2).Count(), 0);
    const TParserList bad = MakeList({"1 2 3", "1 2 3x", "4 5 6"});
    EXPECT_EQ(bad.ExtractCoordsColumnFreeFormat(0, 2).Count(), 1);
}

TEST(ParserListExtract, SearchPropValue) {
    const TParserList list = MakeList({
        " Total Charge           :   -1.00",
        " Multiplicity           :    n/a",
        " Multiplicity           :    2",
    });
    double res = 0;
    int linenum = -1;
    ASSERT_TRUE(list.SearchPropValueFromTo("Total Charge", 2, 26, 10, res, linenum, 0, 2));
    EXPECT_DOUBLE_EQ(res, -1.0);
    EXPECT_EQ(linenum, 0);
    res = 9;
    EXPECT_FALSE(list.SearchPropValueFromTo("Multiplicity", 2, 26, 10, res, linenum, 0, 2));
    EXPECT_EQ(linenum, 1);  // set although the field is not a number
    EXPECT_DOUBLE_EQ(res, 9);
    ASSERT_TRUE(list.SearchPropValueFromToUD("Multiplicity", 2, 26, 10, res, linenum, 2, 0));
    EXPECT_EQ(linenum, 2);
    EXPECT_DOUBLE_EQ(res, 2);
    linenum = -3;
    EXPECT_FALSE(list.SearchPropValueFromTo("Spin", 2, 26, 10, res, linenum, 0, 2));
    EXPECT_EQ(linenum, -3);
    EXPECT_FALSE(list.SearchPropValueFromToUD("Multiplicity", 2, 26, 10, res, linenum, 3, 0));  // rule D
    EXPECT_EQ(linenum, -3);
}

TEST(ParserListExtract, DigitStrips) {
    const TParserList list = MakeList({"skip", "1.0 2.0 3.0", "4 5", "6 7 8", "x"});
    EXPECT_EQ(Values(list.ReadDigitStrips(1, 4, 0)), (std::vector<double>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Values(list.ReadDigitStrips(1, 3, 0)), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(list.ReadDigitStrips(1, 0, 0).Count(), 0);
    EXPECT_EQ(Values(list.ReadDigitStrips(2, 5, 99)), (std::vector<double>{4, 5, 6, 7, 8}));
    EXPECT_THROW(list.ReadDigitStrips(2, 6, 99), EConvertError);
    // The list ending before enough numbers stops the reading with what was read.
    const TParserList shortlist = MakeList({"1 2", "", "3"});
    EXPECT_EQ(Values(shortlist.ReadDigitStrips(0, 10, 0)), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(Values(shortlist.ReadDigitStrips(-5, 1, 0)), (std::vector<double>{1, 2}));
    EXPECT_EQ(shortlist.ReadDigitStrips(7, 10, 0).Count(), 0);
}

}  // namespace
}  // namespace qm
