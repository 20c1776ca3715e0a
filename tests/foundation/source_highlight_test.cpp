// Which characters of a text the source-line records highlight: marking, overriding,
// joining of whole lines, and the first and last marked line.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/EAnsiStringList_u.h"
#include "foundation/RichTextFuncs_u.h"
#include "source_records.h"

namespace qm {
namespace {

using test::Lines;
using test::Rec;

THighlightSpan Span(int bl, int bc, int el, int ec) { return {{bl, bc}, {el, ec}}; }

struct HighlightCase {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::uint64_t> records;
    std::vector<THighlightSpan> spans;
};

class SourceHighlightCases : public ::testing::TestWithParam<HighlightCase> {};

TEST_P(SourceHighlightCases, GiveTheStretchesOfTheMarks) {
    const HighlightCase& c = GetParam();
    const TEAnsiStringList list = Lines(c.lines);
    EXPECT_EQ(BuildSourceHighlights(list, c.records).spans, c.spans);
}

INSTANTIATE_TEST_SUITE_P(
    Records, SourceHighlightCases,
    ::testing::Values(
        HighlightCase{"none", {"abc", "def"}, {}, {}},
        // Characters that rich text had to escape are ordinary characters here.
        HighlightCase{"escapes", {"a{b}c\\d"}, {Rec(0, 1, 7)}, {Span(0, 0, 0, 7)}},
        HighlightCase{"middle", {"abcdefg"}, {Rec(0, 3, 5)}, {Span(0, 2, 0, 5)}},
        HighlightCase{"whole_pair_joined", {"abc", "de"}, {Rec(0, 1, 3), Rec(1, 1, 2)}, {Span(0, 0, 1, 2)}},
        HighlightCase{"three_whole_lines_one_stretch",
                      {"x", "abc", "de", "fghi", "y"},
                      {Rec(3, 1, 4), Rec(1, 1, 3), Rec(2, 1, 2)},
                      {Span(1, 0, 3, 4)}},
        HighlightCase{"gap_line_keeps_two", {"abc", "zz", "de"}, {Rec(0, 1, 3), Rec(2, 1, 2)},
                      {Span(0, 0, 0, 3), Span(2, 0, 2, 2)}},
        HighlightCase{"first_not_to_end_keeps_two", {"abc", "de"}, {Rec(0, 1, 2), Rec(1, 1, 2)},
                      {Span(0, 0, 0, 2), Span(1, 0, 1, 2)}},
        HighlightCase{"second_not_from_start_keeps_two", {"abc", "de"}, {Rec(0, 1, 3), Rec(1, 2, 2)},
                      {Span(0, 0, 0, 3), Span(1, 1, 1, 2)}},
        HighlightCase{"tail_then_head_joined", {"abcdef", "ghij"}, {Rec(0, 4, 6), Rec(1, 1, 2)},
                      {Span(0, 3, 1, 2)}},
        HighlightCase{"empty_line_start_then_end", {"abc", "", "def"}, {Rec(1, 1, 0)}, {Span(1, 0, 1, 0)}},
        HighlightCase{"empty_line_inside_whole_run", {"abc", "", "de"},
                      {Rec(0, 1, 3), Rec(1, 1, 0), Rec(2, 1, 2)}, {Span(0, 0, 2, 2)}},
        HighlightCase{"later_record_overrides", {"abcdefg"}, {Rec(0, 1, 7), Rec(0, 2, 3)}, {Span(0, 1, 0, 3)}},
        HighlightCase{"marks_past_the_end_stand_at_it", {"abc"}, {Rec(0, 2, 9)}, {Span(0, 1, 0, 3)}},
        // An end mark before the start mark closes nothing; the start mark's stretch runs
        // on to the next end mark.
        HighlightCase{"end_before_start_runs_on", {"abcdef", "ghij", "klm"}, {Rec(0, 5, 2), Rec(2, 2, 3)},
                      {Span(0, 4, 2, 3)}},
        HighlightCase{"open_stretch_ends_with_the_text", {"abcdef", "gh"}, {Rec(0, 5, 2)}, {Span(0, 4, 1, 2)}},
        HighlightCase{"line_outside_the_text_marks_nothing", {"abc"}, {Rec(5, 1, 2)}, {}}),
    [](const ::testing::TestParamInfo<HighlightCase>& info) { return std::string(info.param.name); });

TEST(SourceHighlight, FirstAndLastMarkedLineAmongTheRecords) {
    const TEAnsiStringList list = Lines(std::vector<std::string>(15, "line"));
    const TSourceHighlights none = BuildSourceHighlights(list, {});
    EXPECT_EQ(none.selbeg, 0);
    EXPECT_EQ(none.sellast, -1);
    const std::vector<std::uint64_t> records{Rec(7, 1, 2), Rec(3, 1, 2), Rec(12, 1, 2)};
    const TSourceHighlights h = BuildSourceHighlights(list, records);
    EXPECT_EQ(h.selbeg, 3);
    EXPECT_EQ(h.sellast, 12);
}

TEST(SourceHighlight, LineFlagsOnlyWhenAsked) {
    const TEAnsiStringList list = Lines({"a", "b", "c", "d"});
    const std::vector<std::uint64_t> records{Rec(0, 1, 1), Rec(2, 1, 1)};
    TBoolArray flags{true, true, true, true, true, true};
    BuildSourceHighlights(list, records, &flags);
    ASSERT_EQ(flags.Count(), 4);
    EXPECT_EQ(std::vector<bool>(flags.begin(), flags.end()), (std::vector<bool>{true, false, true, false}));

    // Without a list nothing else changes: the same stretches.
    EXPECT_EQ(BuildSourceHighlights(list, records).spans, (std::vector{Span(0, 0, 0, 1), Span(2, 0, 2, 1)}));
}

TEST(SourceHighlight, ThousandsOfWholeLinesStayOneStretch) {
    std::vector<std::string> lines(5000, " SCF Done:  E(RB3LYP) =  -1000.123");
    const TEAnsiStringList list = Lines(lines);
    std::vector<std::uint64_t> records;
    for (std::uint32_t i = 100; i < 4000; ++i) records.push_back(Rec(i, 1, static_cast<std::uint16_t>(lines[i].size())));
    const TSourceHighlights h = BuildSourceHighlights(list, records);
    ASSERT_EQ(h.spans.size(), 1u);
    EXPECT_EQ(h.spans[0], Span(100, 0, 3999, static_cast<int>(lines[0].size())));
}

}  // namespace
}  // namespace qm
