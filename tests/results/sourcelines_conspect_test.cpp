// The conspect searches: blocks of telling lines copied into an abstract and recorded
// as source lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results/bigfilesparser_u.h"
#include "results/sourcelines.h"
#include "support/test_env.h"

namespace qm {
namespace {

const std::vector<std::string> kOutput = {
    " header",                 // 0
    " SCF DONE:  E = -76.0",   // 1
    "  a1",                    // 2
    "  a2",                    // 3
    "  other",                 // 4
    " SCF DONE:  E = -76.1",   // 5
    "  b1",                    // 6
    "  b2",                    // 7
    "",                        // 8
    " MULLIKEN CHARGES",       // 9
    "   1 O -0.8",             // 10
    "   2 H  0.4",             // 11
    " SUM OF MULLIKEN",        // 12
    "",                        // 13
    " MULLIKEN CHARGES",       // 14
    "   1 O -0.7",             // 15
    " END",                    // 16
};

TParserList OutputList() {
    TParserList list;
    for (const std::string& s : kOutput) list.Add(s);
    return list;
}

std::vector<std::string> Lines(const TParserList& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i) lines.emplace_back(list.AnsiLine(i));
    return lines;
}

std::vector<std::int32_t> RecordedLines(const TSourceLinesArray& rec) {
    std::vector<std::int32_t> lines;
    for (std::int32_t i = 0; i < rec.Count(); ++i) lines.push_back(rec.GetItem(i).line);
    return lines;
}

std::vector<std::string> Pick(std::initializer_list<int> lines) {
    std::vector<std::string> picked;
    for (const int i : lines) picked.push_back(i < static_cast<int>(kOutput.size()) ? kOutput[i] : std::string());
    return picked;
}

TEST(SourceLinesConspect, SearchConspectETakesEveryBlock) {
    struct Case {
        const char* name;
        std::vector<std::string> strings;
        std::vector<std::int32_t> cols, counts;
        std::int32_t beg, last;
        bool found;
        std::int32_t newbeg, newlast;
        std::vector<int> lines;
    };
    const std::vector<Case> cases = {
        {"two matches of two lines each", {"SCF DONE"}, {2}, {2}, 0, 16, true, 1, 7, {1, 2, 3, 5, 6, 7}},
        {"nothing found", {"NOPE"}, {2}, {2}, 0, 16, false, 0, 16, {}},
        {"negative count takes the match alone", {"SCF DONE"}, {2}, {-1}, 0, 16, true, 1, 5, {1, 5}},
        {"two strings, own counts",
         {"SCF DONE", "MULLIKEN CHARGES"}, {2, 2}, {0, 2}, 0, 16, true, 1, 16, {1, 5, 9, 10, 11, 14, 15, 16}},
        {"window limits the matches", {"SCF DONE"}, {2}, {1}, 2, 16, true, 5, 6, {5, 6}},
        {"a block runs on past the text", {"MULLIKEN CHARGES"}, {2}, {4}, 12, 16, true, 14, 18,
         {14, 15, 16, 17, 18}},
        {"wrong column", {"SCF DONE"}, {1}, {2}, 0, 16, false, 0, 16, {}},
    };
    const TParserList list = OutputList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TParserList description;
        TSourceLinesArray rec;
        std::int32_t beg = c.beg;
        std::int32_t last = c.last;
        EXPECT_EQ(SearchConspectE(list, description, rec, c.strings, c.cols, c.counts,
                                  static_cast<std::int32_t>(c.strings.size()), beg, last),
                  c.found);
        EXPECT_EQ(beg, c.newbeg);
        EXPECT_EQ(last, c.newlast);
        std::vector<std::string> expected;
        for (const int i : c.lines) expected.push_back(Pick({i})[0]);
        EXPECT_EQ(Lines(description), expected);
        EXPECT_EQ(RecordedLines(rec), std::vector<std::int32_t>(c.lines.begin(), c.lines.end()));
        for (std::int32_t i = 0; i < rec.Count(); ++i) {
            EXPECT_EQ(rec.GetItem(i).first, 1);
            EXPECT_EQ(static_cast<std::size_t>(rec.GetItem(i).last), expected[static_cast<std::size_t>(i)].size());
        }
    }
}

TEST(SourceLinesConspect, BigFileVariantRecordsOnlyWholeLists) {
    auto whole = TBigFilesParser::CreateFromStringsAsSimpleParserList(std::span<const std::string>(kOutput));
    TParserList description;
    TSourceLinesArray rec;
    std::int64_t beg = 0;
    std::int64_t last = 16;
    EXPECT_TRUE(SearchConspectE(*whole, description, rec, {"SCF DONE"}, {2}, {2}, 1, beg, last));
    EXPECT_EQ(beg, 1);
    EXPECT_EQ(last, 7);
    EXPECT_EQ(Lines(description), Pick({1, 2, 3, 5, 6, 7}));
    EXPECT_EQ(RecordedLines(rec), (std::vector<std::int32_t>{1, 2, 3, 5, 6, 7}));

    test::TempDir dir;
    const auto file = dir / "output.log";
    std::string text;
    for (const std::string& s : kOutput) text += s + "\n";
    test::WriteFile(file, text);
    TBigFilesParser::TLimits limits;
    limits.WholeFileLimit = 0;
    TBigFilesParser window(file, static_cast<std::int64_t>(text.size()), 6, limits);  // sections of 2 lines
    ASSERT_FALSE(window.SimplyKeepingParserList());
    TParserList description2;
    TSourceLinesArray rec2;
    beg = 0;
    last = 100;
    EXPECT_TRUE(SearchConspectE(window, description2, rec2, {"SCF DONE", "MULLIKEN CHARGES"}, {2, 2}, {2, 1}, 2,
                                beg, last));
    EXPECT_EQ(beg, 1);
    EXPECT_EQ(last, 15);
    EXPECT_EQ(Lines(description2), Pick({1, 2, 3, 5, 6, 7, 9, 10, 14, 15}));
    EXPECT_EQ(rec2.Count(), 0);

    beg = 3;
    last = 100;
    TParserList description3;
    EXPECT_FALSE(SearchConspectE(window, description3, rec2, {"NOPE"}, {1}, {0}, 1, beg, last));
    EXPECT_EQ(beg, 3);
    EXPECT_EQ(last, 100);
    EXPECT_EQ(description3.Count(), 0);
}

struct FromToCase {
    const char* name;
    std::vector<std::string> strings, endstrings;
    std::vector<std::int32_t> cols, endcols, counts, from, to, decs;
    std::int32_t fill;
    bool onlyone;
    TConspectFill fillmode;
    bool found;
    std::int32_t newbeg, newlast;
    std::vector<int> lines;  // -1 stands for a fill line
};

TEST(SourceLinesConspect, SearchConspectFromToE) {
    const auto geom = TConspectFill::BeforeFirstBlock;
    const auto job = TConspectFill::BeforeEveryBlock;
    const std::vector<FromToCase> cases = {
        {"end string found, then missing: the block is cut at the text's end",
         {"MULLIKEN CHARGES"}, {"SUM OF"}, {2}, {2}, {10}, {1}, {10}, {0}, 0, false, geom, true, 9, 16,
         {9, 10, 11, 12, 14, 15, 16}},
        {"the end moves up by searchdecs",
         {"MULLIKEN CHARGES"}, {"SUM OF"}, {2}, {2}, {1}, {1}, {10}, {1}, 0, false, geom, true, 9, 15,
         {9, 10, 11, 14, 15}},
        {"empty end string: the first blank line",
         {"MULLIKEN CHARGES"}, {""}, {2}, {2}, {1}, {1}, {10}, {0}, 0, false, geom, true, 9, 15,
         {9, 10, 11, 12, 13, 14, 15}},
        {"count -1 without an end adds nothing and the search goes on",
         {"SCF DONE", "MULLIKEN CHARGES"}, {"NOWHERE", "SUM OF"}, {2, 2}, {2, 2}, {-1, 10}, {1, 1}, {5, 10},
         {0, 0}, 0, false, geom, true, 1, 16, {9, 10, 11, 12, 14, 15, 16}},
        {"only one block", {"MULLIKEN CHARGES"}, {"SUM OF"}, {2}, {2}, {10}, {1}, {10}, {0}, 0, true, geom, true,
         9, 12, {9, 10, 11, 12}},
        {"fill lines before the first block", {"MULLIKEN CHARGES"}, {"SUM OF"}, {2}, {2}, {10}, {1}, {10}, {0}, 2,
         false, geom, true, 9, 16, {-1, -1, 9, 10, 11, 12, 14, 15, 16}},
        {"fill lines before every block", {"MULLIKEN CHARGES"}, {"SUM OF"}, {2}, {2}, {10}, {1}, {10}, {0}, 2,
         false, job, true, 9, 16, {-1, -1, 9, 10, 11, 12, -1, -1, 14, 15, 16}},
        {"end searched toward the start", {"END"}, {""}, {2}, {2}, {0}, {-1}, {-16}, {-3}, 0, false, geom, true,
         16, 16, {16}},
        {"nothing found", {"NOPE"}, {""}, {2}, {2}, {0}, {0}, {0}, {0}, 3, false, geom, false, 0, 16, {}},
    };
    const TParserList list = OutputList();
    for (const FromToCase& c : cases) {
        SCOPED_TRACE(c.name);
        TParserList description;
        TSourceLinesArray rec;
        std::int32_t beg = 0;
        std::int32_t last = 16;
        EXPECT_EQ(SearchConspectFromToE(list, description, rec, c.strings, c.endstrings, c.cols, c.endcols,
                                        c.counts, c.from, c.to, c.decs,
                                        static_cast<std::int32_t>(c.strings.size()), c.fill, c.onlyone,
                                        c.fillmode, beg, last),
                  c.found);
        EXPECT_EQ(beg, c.newbeg);
        EXPECT_EQ(last, c.newlast);
        std::vector<std::string> expected;
        std::vector<std::int32_t> recorded;
        for (const int i : c.lines) {
            expected.push_back(i < 0 ? std::string() : kOutput[static_cast<std::size_t>(i)]);
            if (i >= 0) recorded.push_back(i);
        }
        EXPECT_EQ(Lines(description), expected);
        EXPECT_EQ(RecordedLines(rec), recorded);
    }
}

TEST(SourceLinesConspect, ListsShorterThanTheCountAreNotOverrun) {
    const TParserList list = OutputList();
    TParserList description;
    TSourceLinesArray rec;
    std::int32_t beg = 0;
    std::int32_t last = 16;
    // Only one line count for two strings: only the first pair is searched.
    const std::vector<std::string> strings = {"SCF DONE", "MULLIKEN CHARGES"};
    const std::vector<std::int32_t> cols = {2, 2};
    const std::vector<std::int32_t> counts = {0};
    EXPECT_TRUE(SearchConspectE(list, description, rec, strings, cols, counts, 2, beg, last));
    EXPECT_EQ(Lines(description), Pick({1, 5}));
}

}  // namespace
}  // namespace qm
