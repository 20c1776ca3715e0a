// Searches for several markers at once.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "results/parserlist_u.h"

namespace qm {
namespace {

TParserList MakeList(const std::vector<std::string>& lines) {
    TParserList list;
    for (const std::string& s : lines) list.Add(s);
    return list;
}

std::vector<int> Values(const TIntArray& a) { return {a.begin(), a.end()}; }

// A GAMESS version line with the marker at column `col`.
std::string VersionLine(int col) { return std::string(static_cast<std::size_t>(col - 1), ' ') + "GAMESS VERSION = 2020"; }

TEST(ParserListMulti, OneMarkerAtSeveralColumns) {
    const TParserList list = MakeList({"header", VersionLine(24), "x", VersionLine(21), VersionLine(22)});
    const std::array<std::string_view, 2> strings{"GAMESS VERSION", "GAMESS VERSION"};
    const std::array<std::int32_t, 2> cols{21, 24};
    int found = 99;
    EXPECT_EQ(list.FindCopiesFromTo(strings, cols, 2, 0, 4, found), 1);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(list.FindCopiesFromTo(strings, cols, 2, 2, 4, found), 3);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(list.FindCopiesFromTo(strings, cols, 1, 0, 2, found), -1);  // only the first pair is used
    EXPECT_EQ(found, -1);
    EXPECT_EQ(list.FindCopiesFromTo(strings, cols, 2, 4, 4, found), -1);
    EXPECT_EQ(found, -1);
}

TEST(ParserListMulti, LowestPairWinsOnALine) {
    const TParserList list = MakeList({"nothing", " SCF Done:  E(RHF) =  -1.0"});
    int found = -5;
    EXPECT_EQ(list.FindCopiesFromTo({"E(RHF)", "SCF Done", " SCF"}, {13, 2, 1}, 3, 0, 1, found), 1);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(list.FindCopiesFromTo({"SCF Done", "E(RHF)"}, {2, 13}, 2, 0, 1, found), 1);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(list.FindCopiesFromTo({"x", "E(RHF)"}, {2, 13}, 2, 0, 1, found), 1);
    EXPECT_EQ(found, 1);
}

TEST(ParserListMulti, AcceptsTheUsualContainers) {
    const TParserList list = MakeList({"a", "  beta", " gamma"});
    int found = -1;
    const std::vector<std::string> strings{"gamma", "beta"};
    const std::vector<std::int32_t> cols{2, 3};
    EXPECT_EQ(list.FindCopiesFromTo(strings, cols, 2, 0, 2, found), 1);
    EXPECT_EQ(found, 1);
    const TIntArray tcols{2, 3};
    EXPECT_EQ(list.FindCopiesFromTo(strings, tcols, 2, 0, 2, found), 1);
    // strcount beyond what the lists hold uses what they hold.
    EXPECT_EQ(list.FindCopiesFromTo(strings, cols, 10, 0, 2, found), 1);
    EXPECT_EQ(list.FindCopiesFromTo(strings, {2}, 10, 0, 2, found), 2);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(list.FindCopiesFromTo(strings, cols, 0, 0, 2, found), -1);
    EXPECT_EQ(list.FindCopiesFromTo(strings, cols, -3, 0, 2, found), -1);
}

TEST(ParserListMulti, PairsThatDoNotOverlapStillMatch) {
    // Columns 1..2 and 10..12 share no column: the byte filter is off, results stay exact.
    const TParserList list = MakeList({"zz", "         abc", "ab", "         ab"});
    int found = -1;
    EXPECT_EQ(list.FindCopiesFromTo({"abc", "ab"}, {10, 1}, 2, 0, 3, found), 1);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(list.FindCopiesFromTo({"abc", "ab"}, {10, 1}, 2, 2, 3, found), 2);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(list.FindCopiesFromTo({"abc", "ab"}, {10, 1}, 2, 3, 3, found), -1);
    // Empty strings and columns below 1 never match, and do not disturb the others.
    EXPECT_EQ(list.FindCopiesFromTo({"", "ab", "ab"}, {1, 0, 10}, 3, 0, 3, found), 1);
    EXPECT_EQ(found, 2);
}

TEST(ParserListMulti, ManyMarkers) {
    const TParserList list = MakeList({"  marker 3", "", "   marker 19", "  marker 7 "});
    std::vector<std::string> strings;
    std::vector<std::int32_t> cols;
    for (int i = 0; i < 24; ++i) {
        strings.push_back("marker " + std::to_string(i));
        cols.push_back(i == 19 ? 4 : 3);
    }
    int found = -1;
    EXPECT_EQ(list.FindCopiesFromTo(strings, cols, 24, 1, 3, found), 2);
    EXPECT_EQ(found, 19);
    EXPECT_EQ(list.FindCopiesFromTo(strings, cols, 19, 1, 3, found), 3);
    EXPECT_EQ(found, 7);
    std::vector<std::string> cut;
    for (int i = 0; i < 24; ++i) cut.push_back("marker " + std::to_string(i));
    EXPECT_EQ(list.FindCuttenStrings(cut, 24, 1, 3, found), 2);
    EXPECT_EQ(found, 19);
    TIntArray nums;
    EXPECT_EQ(Values(list.FindAllCopiesFromTo(strings, cols, 24, 0, 3, nums)), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(Values(nums), (std::vector<int>{3, 19, 7}));
}

TEST(ParserListMulti, UDScansDownwardAndKeepsRuleA) {
    const TParserList list = MakeList({"A", "B", "A", "C", "B"});
    int found = -1;
    EXPECT_EQ(list.FindCopiesFromToUD({"A", "B"}, {1, 1}, 2, 4, 0, found), 4);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(list.FindCopiesFromToUD({"A", "C"}, {1, 1}, 2, 4, 0, found), 3);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(list.FindCopiesFromToUD({"A"}, {1}, 1, 1, 3, found), 2);
    EXPECT_EQ(list.FindCopiesFromToUD({"A"}, {1}, 1, 100, -100, found), 2);  // lines outside read as empty
    EXPECT_EQ(list.FindCopiesFromToUD({"C"}, {1}, 1, 2, 0, found), -1);
    EXPECT_EQ(found, -1);
}

TEST(ParserListMulti, CuttenStrings) {
    const TParserList list = MakeList({"  Input orientation:", "", "Standard orientation:   ", "Standard"});
    int found = 5;
    EXPECT_EQ(list.FindCuttenStrings({"Standard orientation:", "Input orientation:"}, 2, 0, 3, found), 0);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(list.FindCuttenStrings({"Standard orientation:", "Input orientation:"}, 2, 1, 3, found), 2);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(list.FindCuttenStrings({"Standard", "Standard orientation:"}, 2, 2, 3, found), 2);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(list.FindCuttenStrings({"Standard orientation:", "Input orientation:"}, 1, 0, 0, found), -1);
    EXPECT_EQ(found, -1);
    found = 5;
    EXPECT_EQ(list.FindCuttenStrings({"Standard"}, 1, 3, 0, found), -1);  // reversed window
    EXPECT_EQ(found, -1);
    EXPECT_EQ(list.FindCuttenStrings({"", "Standard"}, 2, 0, 3, found), 3);
    EXPECT_EQ(found, 1);
}

TEST(ParserListMulti, SameCopiesFollowTheFirstPairOnly) {
    const TParserList list = MakeList({"x", " Step 1", "Energy", " Step 2", "Energy", " Step 3"});
    int found = -9;
    const TIntArray lines = list.FindSameCopiesFromTo({"Energy", "Step"}, {1, 2}, 2, 0, 5, found);
    EXPECT_EQ(Values(lines), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(found, 1);
    const TIntArray upto = list.FindSameCopiesFromTo({"Energy", "Step"}, {1, 2}, 2, 2, 4, found);
    EXPECT_EQ(Values(upto), (std::vector<int>{2, 4}));
    EXPECT_EQ(found, 0);
    found = -9;
    EXPECT_EQ(list.FindSameCopiesFromTo({"None"}, {1}, 1, 0, 5, found).Count(), 0);
    EXPECT_EQ(found, -9);
}

TEST(ParserListMulti, AllCopies) {
    const TParserList list = MakeList({"ab", "xab", "cd", "ab", "xcd"});
    TIntArray nums{42};
    const TIntArray lines = list.FindAllCopiesFromTo({"cd", "ab", "cd"}, {1, 1, 2}, 3, -4, 40, nums);
    EXPECT_EQ(Values(lines), (std::vector<int>{0, 2, 3, 4}));
    EXPECT_EQ(Values(nums), (std::vector<int>{1, 0, 1, 2}));
    EXPECT_EQ(Values(list.FindAllCopiesFromTo("ab", 2, 0, 4)), (std::vector<int>{1}));
    EXPECT_EQ(Values(list.FindAllCopiesFromTo("ab", 1, 1, 4)), (std::vector<int>{3}));
    EXPECT_EQ(list.FindAllCopiesFromTo("ab", 1, 4, 1).Count(), 0);
}

// A window of more than half a million lines is scanned in pieces on several threads:
// every marker comes back once, in line order, also on the lines where pieces meet.
TEST(ParserListMulti, AllCopiesOfABigWindow) {
    constexpr int kLines = 1 << 20;
    TParserList list;
    std::vector<int> marked;
    // Markers every 997 lines and on the lines around every place where the pieces of a
    // split into two to eight meet.
    std::vector<bool> edge(kLines, false);
    for (int pieces = 2; pieces <= 8; ++pieces) {
        const int size = (kLines + pieces - 1) / pieces;
        for (int start = size; start < kLines; start += size)
            for (int i = start - 2; i <= start + 2; ++i) edge[static_cast<std::size_t>(i)] = true;
    }
    for (int i = 0; i < kLines; ++i) {
        const bool mark = i % 997 == 0 || edge[static_cast<std::size_t>(i)];
        if (mark) marked.push_back(i);
        list.Add(mark ? (i % 2 ? " Step done" : "  Cycle end") : " Cycle goes on");
    }
    TIntArray nums;
    const TIntArray lines = list.FindAllCopiesFromTo({"Step done", "Cycle end"}, {2, 3}, 2, 0, kLines - 1, nums);
    ASSERT_EQ(Values(lines), marked);
    for (int k = 0; k < nums.Count(); ++k) ASSERT_EQ(nums[k], marked[static_cast<std::size_t>(k)] % 2 ? 0 : 1) << k;
    // A window that starts and ends inside the list.
    std::vector<int> inside;
    for (const int i : marked)
        if (i >= 1000 && i <= kLines - 1000 && i % 2) inside.push_back(i);
    EXPECT_EQ(Values(list.FindAllCopiesFromTo("Step done", 2, 1000, kLines - 1000)), inside);
}

// One pass for several searches: each line comes back with every marker it holds, as
// the single searches find them line by line (at a column, or the trimmed line), in a
// small window and in a big one scanned in pieces; an empty marker never matches.
TEST(ParserListMulti, MarkersOfSeveralSearchesInOnePass) {
    const std::vector<std::string> pool{
        " Optimization completed.", "    CONVERGENCE", " Optimization", "  Optimization", "Optimization",
        "                         Standard orientation:", " Standard orientation:   ", "\tInput orientation:",
        " Input orientation: x", " Standard orientation", "", "   ", " Opt", " Multiplicity = 1",
        " Charge =  0 Multiplicity = 1", "Standard orientation:", " Framework group  C2H[SGH(C10H10)]", "x"};
    // (" Optimization" holds the first two markers and the last trimmed one.)
    const std::array<std::string_view, 5> strings{"Optimization", "imization", "Optimization", "", "Multiplicity"};
    const std::array<std::int32_t, 5> columns{2, 5, 3, 2, 16};
    const std::array<std::string_view, 4> cutten{"Standard orientation:", "", "Input orientation:", "Optimization"};
    for (const int count : {600, (1 << 19) + 3001}) {
        TParserList list;
        for (int i = 0; i < count; ++i) list.Add(pool[static_cast<std::size_t>((i * 7 + i / 5) % pool.size())]);
        for (const auto& [from, to] : std::vector<std::pair<int, int>>{{-5, count + 5}, {17, count - 40}, {9, 3}}) {
            std::vector<std::pair<int, std::uint32_t>> expected;
            for (int i = std::max(from, 0); i <= std::min(to, count - 1); ++i) {
                std::uint32_t mask = 0;
                for (std::size_t k = 0; k < strings.size(); ++k)
                    if (!strings[k].empty() && list.FindCopyFromTo(strings[k], columns[k], i, i) == i) mask |= 1U << k;
                for (std::size_t j = 0; j < cutten.size(); ++j)
                    if (list.FindCutten(cutten[j], i, i) == i) mask |= 1U << (strings.size() + j);
                if (mask != 0) expected.emplace_back(i, mask);
            }
            std::vector<std::pair<int, std::uint32_t>> found;
            for (const TParserList::TMarkerHit& hit :
                 list.FindMarkersFromTo(strings, columns, static_cast<std::int32_t>(strings.size()), cutten, from, to))
                found.emplace_back(hit.line, hit.markers);
            ASSERT_EQ(found, expected) << count << " lines, " << from << ".." << to;
            if (from < to) {
                ASSERT_FALSE(found.empty());
            }
        }
    }
    // Too many markers for the bits.
    const TParserList list = MakeList({"a"});
    const std::vector<std::string> many(33, "a");
    const std::vector<std::int32_t> ones(33, 1);
    EXPECT_THROW(list.FindMarkersFromTo(many, ones, 33, std::array<std::string_view, 0>{}, 0, 0), std::invalid_argument);
}

}  // namespace
}  // namespace qm
