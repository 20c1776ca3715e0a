// Source-line records: the packed form, the recording operations and the safe readers.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>

#include "results/sourcelines.h"

namespace qm {
namespace {

TParserList TenLines() {
    TParserList list;
    for (int i = 0; i < 10; ++i) list.Add("line " + std::to_string(i));
    return list;
}

TEST(SourceLinesRecord, PackedLayout) {
    EXPECT_EQ(TSourceLineRec::Make(1, 2, 3).Pack(),
              std::uint64_t{1} | (std::uint64_t{2} << 32) | (std::uint64_t{3} << 48));
    struct Case {
        std::int64_t line, first, last;
        TSourceLineRec expected;
    };
    const Case cases[] = {
        {70000, 3, 15, {70000, 3, 15}},
        {0, 1, 0, {0, 1, 0}},
        {5, 1, 70000, {5, 1, 4464}},             // positions keep their low 16 bits
        {5, 65536 + 7, 65535, {5, 7, 65535}},
        {-1, 1, 1, {-1, 1, 1}},                  // stored as 0xFFFFFFFF, read back as -1
        {0x7FFFFFFF, 65535, 65535, {0x7FFFFFFF, 65535, 65535}},
    };
    for (const Case& c : cases) {
        const TSourceLineRec rec = TSourceLineRec::Make(c.line, c.first, c.last);
        EXPECT_EQ(rec, c.expected) << c.line << " " << c.first << " " << c.last;
        EXPECT_EQ(TSourceLineRec::Unpack(rec.Pack()), rec);
    }
}

TEST(SourceLinesRecord, EveryBitPatternSurvivesTheList) {
    // Patterns that as doubles would be NaNs (quiet and signalling), infinities and
    // denormals: the list keeps the integers, so none of them may change.
    const std::uint64_t patterns[] = {0x7FF0000000000001ull, 0x7FF8000000000000ull, 0xFFF0000000000000ull,
                                      0x7FF4000000000123ull, 0x0000000000000001ull, 0xFFFFFFFFFFFFFFFFull};
    TSourceLinesArray list;
    for (const std::uint64_t bits : patterns) {
        list.Add(TSourceLineRec::Unpack(bits));
        EXPECT_TRUE(std::isnan(std::bit_cast<double>(bits)) || std::isinf(std::bit_cast<double>(bits)) ||
                    std::fpclassify(std::bit_cast<double>(bits)) == FP_SUBNORMAL ||
                    bits == 0xFFFFFFFFFFFFFFFFull);
    }
    TSourceLinesArray copy;
    copy.Assign(list);
    ASSERT_EQ(copy.Count(), 6);
    for (std::int32_t i = 0; i < copy.Count(); ++i) {
        EXPECT_EQ(copy.GetBits(i), patterns[i]);
        EXPECT_EQ(copy.Items()[static_cast<std::size_t>(i)], patterns[i]);
    }
}

TEST(SourceLinesRecord, WholeLinesAndStrips) {
    const TParserList list = TenLines();
    TSourceLinesArray rec;
    rec.AddSourceLine(3, list);
    rec.AddSourceLine(50, list);  // outside the list: an empty line
    ASSERT_EQ(rec.Count(), 2);
    EXPECT_EQ(rec.GetItem(0), (TSourceLineRec{3, 1, 6}));
    EXPECT_EQ(rec.GetItem(1), (TSourceLineRec{50, 1, 0}));

    TParserList longline;
    longline.Add(std::string(70000, 'x'));
    rec.Clear();
    rec.AddSourceLine(0, longline);
    EXPECT_EQ(rec.GetItem(0), (TSourceLineRec{0, 1, 4464}));

    struct Case {
        std::int32_t beg, last;
        std::vector<std::int32_t> lines;
    };
    const Case cases[] = {
        {-3, 2, {0, 1, 2}}, {8, 20, {8, 9}}, {5, 4, {}}, {-5, -1, {}}, {12, 15, {}}, {4, 4, {4}},
    };
    for (const Case& c : cases) {
        TSourceLinesArray strip;
        strip.AddSourceLineStrip(list, c.beg, c.last);
        std::vector<std::int32_t> lines;
        for (std::int32_t i = 0; i < strip.Count(); ++i) {
            lines.push_back(strip.GetItem(i).line);
            EXPECT_EQ(strip.GetItem(i).first, 1);
            EXPECT_EQ(strip.GetItem(i).last, 6);
        }
        EXPECT_EQ(lines, c.lines) << c.beg << ".." << c.last;
    }
}

TEST(SourceLinesRecord, SectionsStoreTheLinesAsGiven) {
    TSourceLinesArray rec;
    rec.AddSourceSection(3, 5, 2, 7);
    rec.AddSourceSection(100, 101, 1, 80);  // no list is read
    rec.AddSourceSection(9, 8, 1, 1);       // reversed: nothing
    ASSERT_EQ(rec.Count(), 5);
    EXPECT_EQ(rec.GetItem(0), (TSourceLineRec{3, 2, 7}));
    EXPECT_EQ(rec.GetItem(2), (TSourceLineRec{5, 2, 7}));
    EXPECT_EQ(rec.GetItem(4), (TSourceLineRec{101, 1, 80}));
    // Duplicates are kept in order.
    rec.AddSourceSection(3, 3, 2, 7);
    EXPECT_EQ(rec.GetItem(5), rec.GetItem(0));
}

TEST(SourceLinesRead, SafeReadDoubleSource) {
    TParserList list;
    list.Add(" E=   -76.0265   X=1,5  Y=1.5D-2 Z=");  // 0
    struct Case {
        std::int32_t first, last;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {4, 14, true, -76.0265},  // blanks around the number
        {20, 22, false, 0},       // comma as decimal separator
        {27, 32, true, 0.015},    // Fortran exponent
        {36, 40, false, 0},       // past the end of the line
        {1, 3, false, 0},         // no number
        {33, 36, false, 0},       // blank and label
        {8, 100, false, 0},       // cut at the end: text after the number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last);
        TSourceLinesArray rec;
        const double v = SafeReadDoubleSource(list, rec, 0, c.first, c.last, -999.0);
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value);
            ASSERT_EQ(rec.Count(), 1);
            EXPECT_EQ(rec.GetItem(0), TSourceLineRec::Make(0, c.first, c.last));
        } else {
            EXPECT_EQ(v, -999.0);
            EXPECT_EQ(rec.Count(), 0);
        }
        double res = 123.0;
        TSourceLinesArray whole;
        EXPECT_EQ(SafeReadDoubleSource(list, whole, 0, c.first, c.last, true, res), c.ok);
        if (c.ok) {
            EXPECT_DOUBLE_EQ(res, c.value);
            ASSERT_EQ(whole.Count(), 1);
            EXPECT_EQ(whole.GetItem(0), (TSourceLineRec{0, 1, static_cast<std::uint16_t>(list.AnsiLine(0).size())}));
        } else {
            EXPECT_EQ(res, 123.0);
            EXPECT_EQ(whole.Count(), 0);
        }
        TSourceLinesArray range;
        res = 123.0;
        EXPECT_EQ(SafeReadDoubleSource(list, range, 0, c.first, c.last, false, res), c.ok);
        if (c.ok) {
            EXPECT_EQ(range.GetItem(0), TSourceLineRec::Make(0, c.first, c.last));
        }
    }
    TSourceLinesArray rec;
    EXPECT_EQ(SafeReadDoubleSource(list, rec, 7, 1, 5, 2.5), 2.5);  // a line outside the list
    EXPECT_EQ(rec.Count(), 0);
}

TEST(SourceLinesRead, SafeReadIntegerSource) {
    TParserList list;
    list.Add("  NATOMS=   42  CHARGE= -1  MULT= 2.0");
    struct Case {
        std::int32_t first, last, expected;
    };
    const Case cases[] = {{10, 14, 42}, {24, 27, -1}, {35, 37, -5}, {1, 8, -5}, {40, 45, -5}};
    for (const Case& c : cases) {
        TSourceLinesArray rec;
        EXPECT_EQ(SafeReadIntegerSource(list, rec, 0, c.first, c.last, -5), c.expected) << c.first;
        EXPECT_EQ(rec.Count(), c.expected == -5 ? 0 : 1);
    }
}

}  // namespace
}  // namespace qm
