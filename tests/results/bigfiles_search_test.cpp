// The searches and column extraction of the large-file parser, in both modes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "results/bigfilesparser_u.h"
#include "support/test_env.h"

namespace qm {
namespace {

using test::TempDir;
using test::WriteFile;

// A GAMESS-like text: markers at several columns, coordinate rows and one bad row.
std::vector<std::string> MakeText() {
    return {
        " GAMESS VERSION = 2020",                  // 0
        "   x",                                    // 1
        std::string(20, ' ') + "GAMESS VERSION",   // 2: at column 21
        std::string(23, ' ') + "GAMESS VERSION",   // 3: at column 24
        "",                                        // 4
        " ATOM   1.500  -2.25   3.0",              // 5
        " ATOM   2.500   1.0  4.0D0",              // 6
        " ATOM   bad     1.0    4.0",              // 7
        " END",                                    // 8
        " ATOM   3.5     2.0    5.0",              // 9
    };
}
const std::vector<std::string> kText = MakeText();

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

// The same text held whole and read through a small window.
class BigFilesSearch : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        file_ = dir_ / "text.out";
        WriteFile(file_, Joined(kText));
    }

    // A new parser on the text: the window of an old one may have moved on. The window
    // holds six lines in sections of two, so the searches move it.
    TBigFilesParser& Fresh() {
        if (GetParam()) {
            TBigFilesParser::TLimits limits;
            limits.WholeFileLimit = 0;
            parser_ = std::make_unique<TBigFilesParser>(file_, 1000, 6, limits);
        } else {
            parser_ = TBigFilesParser::CreateFromStringsAsSimpleParserList(std::span<const std::string>(kText));
        }
        EXPECT_EQ(parser_->SimplyKeepingParserList(), !GetParam());
        return *parser_;
    }

    TempDir dir_;
    std::filesystem::path file_;
    std::unique_ptr<TBigFilesParser> parser_;
};

TEST_P(BigFilesSearch, FindCopyFromToDoesNotClampItsWindow) {
    struct Case {
        const char* s;
        std::int32_t col;
        std::int64_t beg, last, expected;
    };
    const Case cases[] = {
        {"ATOM", 2, 0, 9, 5},
        {"ATOM", 2, 6, 9, 6},
        {"ATOM", 2, 9, 9, 9},
        {"ATOM", 2, 9, 8, -1},      // reversed window
        {"ATOM", 3, 0, 9, -1},      // wrong column
        {"ATOM", 2, -1, 9, -1},     // a line before the text ends the search at once
        {"END", 2, 0, 100, 8},      // found before the end of the text
        {"ZZZ", 1, 0, 100, -1},     // runs past the end
        {"GAMESS VERSION", 21, 0, 9, 2},
        {"", 1, 0, 9, -1},
        {"x", 0, 0, 9, -1},
        {"x", 4, 0, 9, 1},
        {"xy", 4, 0, 9, -1},        // the line is too short
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Fresh().FindCopyFromTo(c.s, c.col, c.beg, c.last), c.expected)
            << c.s << " col " << c.col << " " << c.beg << ".." << c.last;
    }
}

TEST_P(BigFilesSearch, LinesLeftBehindAreNotSearchedAgain) {
    TBigFilesParser& p = Fresh();
    EXPECT_EQ(p.FindCopyFromTo("END", 2, 0, 100), 8);
    // Reading on to line 8 dropped the first lines from the window.
    EXPECT_EQ(p.FindCopyFromTo("ATOM", 2, 0, 9), GetParam() ? -1 : 5);
    EXPECT_EQ(p.FindCopyFromTo("ATOM", 2, 5, 9), 5);
}

TEST_P(BigFilesSearch, FindAllCopiesFromToRepeatsTheSearch) {
    const TIntArray all = Fresh().FindAllCopiesFromTo("ATOM", 2, 0, 50);
    ASSERT_EQ(all.Count(), 4);
    EXPECT_EQ(all[0], 5);
    EXPECT_EQ(all[1], 6);
    EXPECT_EQ(all[2], 7);
    EXPECT_EQ(all[3], 9);
    EXPECT_EQ(Fresh().FindAllCopiesFromTo("ATOM", 2, 6, 7).Count(), 2);
    EXPECT_EQ(Fresh().FindAllCopiesFromTo("ATOM", 2, -3, 9).Count(), 0);
}

TEST_P(BigFilesSearch, FindCopiesFromToTakesTheLowestPair) {
    std::int32_t k = 99;
    const std::vector<std::string> markers = {"GAMESS VERSION", "GAMESS VERSION"};
    const std::vector<std::int32_t> cols = {24, 21};
    EXPECT_EQ(Fresh().FindCopiesFromTo(markers, cols, 2, 1, 9, k), 2);
    EXPECT_EQ(k, 1);
    EXPECT_EQ(Fresh().FindCopiesFromTo(markers, cols, 2, 3, 9, k), 3);
    EXPECT_EQ(k, 0);
    // Both pairs match the same line: the lower index wins.
    EXPECT_EQ(Fresh().FindCopiesFromTo({"ATOM", " ATOM"}, {2, 1}, 2, 0, 9, k), 5);
    EXPECT_EQ(k, 0);
    EXPECT_EQ(Fresh().FindCopiesFromTo({"ATOM", " ATOM"}, {2, 1}, 1, 0, 4, k), -1);
    EXPECT_EQ(k, -1);
    // strcount beyond the lists is cut to them; below 1 nothing matches.
    EXPECT_EQ(Fresh().FindCopiesFromTo({"END"}, {2}, 5, 0, 9, k), 8);
    EXPECT_EQ(k, 0);
    EXPECT_EQ(Fresh().FindCopiesFromTo({"END"}, {2}, 0, 0, 9, k), -1);
    EXPECT_EQ(k, -1);
    EXPECT_EQ(Fresh().FindCopiesFromTo({"END"}, {2}, 1, -2, 9, k), -1);
    EXPECT_EQ(Fresh().FindCopiesFromTo({"ZZ"}, {2}, 1, 0, 50, k), -1);
}

TEST_P(BigFilesSearch, FindCharAbsenseCountsMissingLinesAsLacking) {
    struct Case {
        char ch;
        std::int32_t col;
        std::int64_t beg, last, expected;
    };
    const Case cases[] = {
        {' ', 1, 0, 3, -1},   // every line there begins with a blank
        {' ', 1, 0, 4, 4},    // an empty line lacks it
        {' ', 1, 5, 9, -1},
        {' ', 1, 5, 12, 10},  // the first line after the last one
        {' ', 1, -2, 3, -2},  // line -2 cannot be had: "absent" there
        {'A', 2, 5, 6, -1},
        {'A', 2, 5, 8, 8},
        {' ', 0, 0, 3, 0},    // no line has a column 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Fresh().FindCharAbsense(c.ch, c.col, c.beg, c.last), c.expected)
            << "'" << c.ch << "' col " << c.col << " " << c.beg << ".." << c.last;
    }
}

TEST_P(BigFilesSearch, ExtractDoubleColumn) {
    TDoubleArray v = Fresh().ExtractDoubleColumn(5, 6, 8, 6);
    ASSERT_EQ(v.Count(), 2);
    EXPECT_DOUBLE_EQ(v[0], 1.5);
    EXPECT_DOUBLE_EQ(v[1], 2.5);
    // Blanks around the number, and D exponents.
    v = Fresh().ExtractDoubleColumn(6, 6, 14, 8);
    ASSERT_EQ(v.Count(), 1);
    EXPECT_DOUBLE_EQ(v[0], 1.0);
    v = Fresh().ExtractDoubleColumn(6, 6, 22, 5);
    ASSERT_EQ(v.Count(), 1);
    EXPECT_DOUBLE_EQ(v[0], 4.0);
    // A field that does not convert empties the array.
    EXPECT_EQ(Fresh().ExtractDoubleColumn(5, 7, 8, 6).Count(), 0);
    // The end of the text stops the reading; the rest stays 0.
    v = Fresh().ExtractDoubleColumn(9, 12, 8, 5);
    ASSERT_EQ(v.Count(), 4);
    EXPECT_DOUBLE_EQ(v[0], 3.5);
    EXPECT_DOUBLE_EQ(v[1], 0.0);
    EXPECT_DOUBLE_EQ(v[3], 0.0);
    EXPECT_EQ(Fresh().ExtractDoubleColumn(6, 5, 8, 6).Count(), 0);
    // A field cut at the line end still converts.
    v = Fresh().ExtractDoubleColumn(5, 5, 24, 40);
    ASSERT_EQ(v.Count(), 1);
    EXPECT_DOUBLE_EQ(v[0], 3.0);
    EXPECT_THROW(Fresh().ExtractDoubleColumn(0, 60000000, 1, 1), Exception);
}

TEST_P(BigFilesSearch, ExtractCoordsColumn) {
    TVectsArray c = Fresh().ExtractCoordsColumn(5, 6, 8, 6, 14, 7, 22, 5);
    ASSERT_EQ(c.Count(), 2);
    EXPECT_DOUBLE_EQ(c[0].x, 1.5);
    EXPECT_DOUBLE_EQ(c[0].y, -2.25);
    EXPECT_DOUBLE_EQ(c[0].z, 3.0);
    EXPECT_DOUBLE_EQ(c[1].y, 1.0);
    EXPECT_DOUBLE_EQ(c[1].z, 4.0);
    EXPECT_THROW(Fresh().ExtractCoordsColumn(5, 7, 8, 6, 14, 7, 22, 5), EConvertError);
    c = Fresh().ExtractCoordsColumn(9, 11, 8, 5, 14, 7, 22, 5);
    ASSERT_EQ(c.Count(), 3);
    EXPECT_DOUBLE_EQ(c[0].z, 5.0);
    EXPECT_DOUBLE_EQ(c[2].x, 0.0);
    EXPECT_EQ(Fresh().ExtractCoordsColumn(2, 1, 1, 1, 1, 1, 1, 1).Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, BigFilesSearch, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Window") : std::string("WholeList");
                         });

// The pair search with its pre-filter against a plain reading of the match rule, on
// random texts with a small alphabet so that matches happen.
TEST(BigFilesSearchReference, FindCopiesFromToAgreesWithThePlainRule) {
    std::mt19937 rng(4242);
    const char alphabet[] = "ab ";
    auto word = [&](std::size_t maxlen) {
        std::string s;
        const std::size_t len = rng() % (maxlen + 1);
        for (std::size_t i = 0; i < len; ++i) s += alphabet[rng() % 3];
        return s;
    };
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::string> lines(1 + rng() % 12);
        for (std::string& l : lines) l = word(8);
        const std::int32_t npairs = 1 + static_cast<std::int32_t>(rng() % 4);
        std::vector<std::string> strings;
        std::vector<std::int32_t> cols;
        for (std::int32_t i = 0; i < npairs; ++i) {
            strings.push_back(word(3));
            cols.push_back(static_cast<std::int32_t>(rng() % 6));  // column 0 never matches
        }
        const std::int64_t beg = static_cast<std::int64_t>(rng() % lines.size());
        const std::int64_t last = static_cast<std::int64_t>(rng() % (lines.size() + 3));

        std::int64_t expected = -1;
        std::int32_t expectedk = -1;
        for (std::int64_t i = beg; i <= last && expected < 0; ++i) {
            if (i >= static_cast<std::int64_t>(lines.size())) break;
            const std::string& l = lines[static_cast<std::size_t>(i)];
            for (std::int32_t k = 0; k < npairs; ++k) {
                const std::string& s = strings[static_cast<std::size_t>(k)];
                const std::int32_t c = cols[static_cast<std::size_t>(k)];
                if (s.empty() || c < 1) continue;
                if (l.size() >= static_cast<std::size_t>(c) - 1 + s.size() &&
                    l.compare(static_cast<std::size_t>(c) - 1, s.size(), s) == 0) {
                    expected = i;
                    expectedk = k;
                    break;
                }
            }
        }
        auto parser = TBigFilesParser::CreateFromStringsAsSimpleParserList(std::span<const std::string>(lines));
        std::int32_t k = 77;
        ASSERT_EQ(parser->FindCopiesFromTo(strings, cols, npairs, beg, last, k), expected) << "round " << round;
        ASSERT_EQ(k, expectedk) << "round " << round;
    }
}

}  // namespace
}  // namespace qm
