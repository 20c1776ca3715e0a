// Window rules and single-string searches of the parser list.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "results/parserlist_u.h"

namespace qm {
namespace {

TParserList MakeList(const std::vector<std::string>& lines) {
    TParserList list;
    for (const std::string& s : lines) list.Add(s);
    return list;
}

// Ten lines "line 0" .. "line 9".
TParserList TenLines() {
    std::vector<std::string> lines;
    for (int i = 0; i < 10; ++i) lines.push_back("line " + std::to_string(i));
    return MakeList(lines);
}

TEST(ParserListWindows, VerifySearchBordersClampsBothEnds) {
    const TParserList list = TenLines();
    struct Case {
        int beg, last, wantbeg, wantlast;
    };
    const Case cases[] = {
        {-5, 1000, 0, 9}, {3, 4, 3, 4}, {12, 20, 12, 9}, {-1, -3, 0, -3}, {9, 2, 9, 2},
    };
    for (const Case& c : cases) {
        int b = c.beg, l = c.last;
        list.VerifySearchBorders(b, l);
        EXPECT_EQ(b, c.wantbeg) << c.beg << ".." << c.last;
        EXPECT_EQ(l, c.wantlast) << c.beg << ".." << c.last;
    }
}

TEST(ParserListWindows, VerifySearchBordersUDAlsoPullsEndsIntoTheList) {
    const TParserList list = TenLines();
    struct Case {
        int beg, last, wantbeg, wantlast;
    };
    const Case cases[] = {
        {-5, 1000, 0, 9}, {12, 20, 9, 9}, {-1, -3, 0, 0}, {20, -4, 9, 0}, {5, 2, 5, 2},
    };
    for (const Case& c : cases) {
        int b = c.beg, l = c.last;
        list.VerifySearchBordersUD(b, l);
        EXPECT_EQ(b, c.wantbeg) << c.beg << ".." << c.last;
        EXPECT_EQ(l, c.wantlast) << c.beg << ".." << c.last;
    }
    // An empty list: ends 0 and -1, exactly as the rule reads.
    const TParserList empty;
    int b = 3, l = 7;
    empty.VerifySearchBordersUD(b, l);
    EXPECT_EQ(b, -1);
    EXPECT_EQ(l, 0);
}

TEST(ParserListSearch, EmptyListFindsNothingButAFreeLine) {
    const TParserList list;
    int found = 7;
    EXPECT_EQ(list.FindFromTo("a", 0, 10), -1);
    EXPECT_EQ(list.FindFromTo("", 0, 10), -1);
    EXPECT_EQ(list.FindFromToUD("", 0, 10), -1);
    EXPECT_EQ(list.FindCopyFromTo("a", 1, 0, 10), -1);
    EXPECT_EQ(list.FindCopyFromToUD("a", 1, -3, -1), -1);
    EXPECT_EQ(list.FindAnyCaseCopyFromTo("a", 1, 0, 10), -1);
    EXPECT_EQ(list.FindCopyFromToInAnyPosition("a", 0, 10), -1);
    EXPECT_EQ(list.FindSubString("a", 0, 10), -1);
    EXPECT_EQ(list.FindCutten("a", 0, 10), -1);
    EXPECT_EQ(list.FindCuttenUD("a", 0, 10), -1);
    EXPECT_EQ(list.FindCuttenFirst("a", 0, 10), -1);
    EXPECT_EQ(list.FindCopiesFromTo({"a"}, {1}, 1, 0, 10, found), -1);
    EXPECT_EQ(found, -1);
    found = 7;
    EXPECT_EQ(list.FindCopiesFromToUD({"a"}, {1}, 1, 10, 0, found), -1);
    EXPECT_EQ(found, -1);
    EXPECT_EQ(list.FindCuttenStrings({"a"}, 1, 0, 10, found), -1);
    EXPECT_EQ(list.FindChar('a', 0, 10), -1);
    EXPECT_EQ(list.FindLastChar('a', 0, 10), -1);
    EXPECT_EQ(list.FindCharAbsense('a', 1, 0, 10), -1);
    EXPECT_EQ(list.FindCharAbsenseInAnyPosition('a', 0, 10), -1);
    EXPECT_EQ(list.FindFreeStringUD(0, 10), -1);
    EXPECT_EQ(list.FindFreeString(0, 10), 0);
    EXPECT_EQ(list.FindFreeString(5, 100), 5);

    int linenum = 3, strpos = 4;
    EXPECT_FALSE(list.FindString("a", linenum, strpos, true, 0, 10));
    EXPECT_EQ(linenum, 3);
    EXPECT_EQ(strpos, 4);
    EXPECT_FALSE(list.ContainsSubString("a"));
    double res = 1.5;
    EXPECT_FALSE(list.SearchPropValueFromTo("a", 1, 2, 3, res, linenum, 0, 10));
    EXPECT_EQ(res, 1.5);
    EXPECT_EQ(linenum, 3);

    TIntArray nums{5};
    EXPECT_EQ(list.FindAllCopiesFromTo({"a"}, {1}, 1, 0, 10, nums).Count(), 0);
    EXPECT_EQ(nums.Count(), 0);
    EXPECT_EQ(list.FindAllCopiesFromTo("a", 1, 0, 10).Count(), 0);
    found = 9;
    EXPECT_EQ(list.FindSameCopiesFromTo({"a"}, {1}, 1, 0, 10, found).Count(), 0);
    EXPECT_EQ(found, 9);
}

TEST(ParserListSearch, FindCopyFromToClampsItsWindow) {
    TParserList list = TenLines();
    list.SetAnsiString(0, "xxAB");
    list.SetAnsiString(9, "yyAB");
    EXPECT_EQ(list.FindCopyFromTo("AB", 3, -5, 1000), 0);
    EXPECT_EQ(list.FindCopyFromTo("AB", 3, 1, 1000), 9);
    EXPECT_EQ(list.FindCopyFromTo("AB", 3, 12, 20), -1);
    EXPECT_EQ(list.FindCopyFromTo("AB", 3, 9, 1), -1);  // rule A scans upward only
    EXPECT_EQ(list.FindCopyFromTo("AB", 2, 0, 9), -1);  // the column must be exact
    EXPECT_EQ(list.FindCopyFromTo("AB", 0, 0, 9), -1);
}

TEST(ParserListSearch, AtColumnNeedsTheWholeFieldInTheLine) {
    const TParserList list = MakeList({"ab", "xab", "xa", "xabc", "a", "aXb"});
    struct Case {
        const char* s;
        int col;
        int want;
    };
    const Case cases[] = {
        {"ab", 1, 0}, {"ab", 2, 1}, {"abc", 2, 3}, {"a", 1, 0}, {"a", 2, 1}, {"b", 3, 1},
        {"ab", 3, -1}, {"ab", 2, 1}, {"aXb", 1, 5}, {"aYb", 1, -1}, {"xa", 1, 1}, {"xab ", 1, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(list.FindCopyFromTo(c.s, c.col, 0, 5), c.want) << c.s << " @" << c.col;
}

TEST(ParserListSearch, FindCopyFromToUDRefusesWindowsBeyondTheList) {
    TParserList list = TenLines();
    list.SetAnsiString(2, "marker");
    list.SetAnsiString(7, "marker");
    // Rule D: an end beyond the last line gives -1 without searching ...
    EXPECT_EQ(list.FindCopyFromToUD("marker", 1, 0, 10), -1);
    EXPECT_EQ(list.FindCopyFromToUD("marker", 1, 10, 0), -1);
    // ... while the whole-line UD search clamps the same window and searches.
    EXPECT_EQ(list.FindFromToUD("marker", 0, 10), 2);
    EXPECT_EQ(list.FindFromToUD("marker", 10, 0), 7);
    // Ends below 0 become 0; both directions.
    EXPECT_EQ(list.FindCopyFromToUD("marker", 1, -4, 9), 2);
    EXPECT_EQ(list.FindCopyFromToUD("marker", 1, 9, -4), 7);
    EXPECT_EQ(list.FindCopyFromToUD("marker", 1, 6, 0), 2);
    EXPECT_EQ(list.FindCopyFromToUD("marker", 1, 5, 3), -1);
    EXPECT_EQ(list.FindCopyFromToUD("marker", 1, 7, 7), 7);
}

TEST(ParserListSearch, UDVariantsScanDownwardFromTheFirstLine) {
    TParserList list = TenLines();
    for (int i : {1, 4, 8}) list.SetAnsiString(i, "  key  ");
    EXPECT_EQ(list.FindCuttenUD("key", 9, 0), 8);
    EXPECT_EQ(list.FindCuttenUD("key", 7, 0), 4);
    EXPECT_EQ(list.FindCuttenUD("key", 0, 9), 1);
    EXPECT_EQ(list.FindCuttenUD("key", 100, -100), 8);
    EXPECT_EQ(list.FindCuttenUD("key", -100, 100), 1);
    EXPECT_EQ(list.FindFromToUD("  key  ", 7, 5), -1);
    EXPECT_EQ(list.FindFromToUD("  key  ", 7, 4), 4);
    EXPECT_EQ(list.FindCutten("key", 9, 0), -1);  // rule A: reversed finds nothing
}

TEST(ParserListSearch, TrimmedSearchesAndTheWholeLine) {
    const TParserList list = MakeList({"x", "  Standard orientation:  ", "\tStandard orientation:", "   "});
    int found = 0;
    EXPECT_EQ(list.FindCutten("Standard orientation:", 0, 3), 1);
    EXPECT_EQ(list.FindCuttenStrings({"Standard orientation:"}, 1, 0, 3, found), 1);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(list.FindCuttenFirst("Standard", 0, 3), 1);
    EXPECT_EQ(list.FindFromTo("Standard orientation:", 0, 3), -1);
    EXPECT_EQ(list.FindFromTo("\tStandard orientation:", 0, 3), 2);
    EXPECT_EQ(list.FindFromTo("   ", 0, 3), 3);
    EXPECT_EQ(list.FindCutten("Standard", 0, 3), -1);
    EXPECT_EQ(list.FindCuttenFirst("Standard orientation:  ", 0, 3), 1);  // trailing blanks of the line count
    EXPECT_EQ(list.FindCuttenFirst("Standard orientation: ", 2, 3), -1);
    EXPECT_EQ(list.FindCutten("", 0, 3), -1);                             // a blank line never matches
    EXPECT_EQ(list.FindCuttenFirst("", 0, 3), 0);
    EXPECT_EQ(list.FindCuttenFirst("", 3, 3), -1);
    EXPECT_EQ(list.getcuttenstring(1), "Standard orientation:");
    EXPECT_EQ(list.CuttenString(3), "");
    EXPECT_EQ(list.CuttenString(-1), "");
    EXPECT_EQ(list.CuttenString(99), "");
}

TEST(ParserListSearch, AnywhereRestartsAfterAPartialMatch) {
    const TParserList list = MakeList({"xyz", "aaab", "ab"});
    EXPECT_EQ(list.FindCopyFromToInAnyPosition("ab", 0, 2), 1);
    EXPECT_EQ(list.FindCopyFromToInAnyPosition("aab", 0, 2), 1);
    EXPECT_EQ(list.FindCopyFromToInAnyPosition("ab", 2, 2), 2);
    EXPECT_EQ(list.FindCopyFromToInAnyPosition("ba", 0, 2), -1);
    EXPECT_EQ(list.FindCopyFromToInAnyPosition("", 0, 2), -1);
    EXPECT_TRUE(list.ContainsSubString("aaa"));
    EXPECT_FALSE(list.ContainsSubString("aaaa"));
}

TEST(ParserListSearch, FindSubStringScansEitherWayWithoutClamping) {
    const TParserList list = MakeList({"ab", "x", "ab", "x"});
    struct Case {
        int first, last, want;
    };
    const Case cases[] = {{0, 3, 0}, {1, 3, 2}, {3, 0, 2}, {1, 0, 0}, {-10, 10, 0}, {10, -10, 2}, {3, 3, -1}, {5, 9, -1}};
    for (const Case& c : cases) EXPECT_EQ(list.FindSubString("b", c.first, c.last), c.want) << c.first << ".." << c.last;
}

TEST(ParserListSearch, AnyCaseLowersTheLineOnly) {
    const TParserList list = MakeList({"  total", "  ENERGY", "  Energy"});
    EXPECT_EQ(list.FindAnyCaseCopyFromTo("energy", 3, 0, 2), 1);
    EXPECT_EQ(list.FindAnyCaseCopyFromTo("energy", 3, 2, 2), 2);
    EXPECT_EQ(list.FindAnyCaseCopyFromTo("Energy", 3, 0, 2), -1);
    EXPECT_EQ(list.FindAnyCaseCopyFromTo("energy", 2, 0, 2), -1);
}

TEST(ParserListSearch, FindStringWatchesCaseOnRequest) {
    const TParserList list = MakeList({"none", " $GRAD  $grad", "x $grad"});
    int linenum = -7, strpos = -7;
    ASSERT_TRUE(list.FindString("$grad", linenum, strpos, false, 0, 2));
    EXPECT_EQ(linenum, 1);
    EXPECT_EQ(strpos, 2);
    ASSERT_TRUE(list.FindString("$grad", linenum, strpos, true, 0, 2));
    EXPECT_EQ(linenum, 1);
    EXPECT_EQ(strpos, 9);
    ASSERT_TRUE(list.FindString("$GRAD", linenum, strpos, false, 2, 0));  // descending
    EXPECT_EQ(linenum, 2);
    EXPECT_EQ(strpos, 3);
    linenum = strpos = -7;
    EXPECT_FALSE(list.FindString("$GRAD", linenum, strpos, true, 2, 2));
    EXPECT_EQ(linenum, -7);
    EXPECT_EQ(strpos, -7);
    // Rule E lowers only the higher end: an ascending window past the end is cut ...
    ASSERT_TRUE(list.FindString("grad", linenum, strpos, true, 2, 50));
    EXPECT_EQ(linenum, 2);
    // ... a descending one starts at the last line.
    ASSERT_TRUE(list.FindString("grad", linenum, strpos, false, 50, 0));
    EXPECT_EQ(linenum, 2);
    EXPECT_FALSE(list.FindString("grad", linenum, strpos, false, 5, 9));
}

TEST(ParserListChars, FindCharAndFindLastChar) {
    const TParserList list = MakeList({"abc", "", "x=1", "y=", "=", "z"});
    int pos = 0;
    EXPECT_EQ(list.FindChar('=', 0, 5, pos), 2);
    EXPECT_EQ(pos, 2);
    EXPECT_EQ(list.FindChar('=', 5, 0, pos), 4);
    EXPECT_EQ(pos, 1);
    EXPECT_EQ(list.FindChar('=', -3, 1), -1);
    EXPECT_EQ(list.FindChar('q', 0, 5), -1);
    EXPECT_EQ(list.FindLastChar('=', 0, 5), 3);
    EXPECT_EQ(list.FindLastChar('=', 5, 0), 4);
    EXPECT_EQ(list.FindLastChar('c', -10, 100), 0);
    EXPECT_EQ(list.FindLastChar('1', 3, 100), -1);
}

TEST(ParserListChars, CharAbsense) {
    TParserList list;
    for (int i = 0; i < 10; ++i) list.Add("a b" + std::to_string(i));
    EXPECT_EQ(list.FindCharAbsense(' ', 2, 0, 99), -1);
    EXPECT_EQ(list.FindCharAbsenseSafe(' ', 2, 0, 99), 100);
    EXPECT_EQ(list.FindCharAbsenseSafe(' ', 2, 0, INT_MAX), INT_MAX);
    EXPECT_EQ(list.FindCharAbsense('a', 1, 3, 99), -1);
    EXPECT_EQ(list.FindCharAbsense('a', 2, 3, 99), 3);
    EXPECT_EQ(list.FindCharAbsense('x', 50, 4, 6), 4);  // a short line lacks the column
    list.SetAnsiString(6, "a");
    EXPECT_EQ(list.FindCharAbsense(' ', 2, 0, 99), 6);
    EXPECT_EQ(list.FindCharAbsenseSafe(' ', 2, 0, 99), 6);
    EXPECT_EQ(list.FindCharAbsense(' ', 2, 7, 5), -1);
    EXPECT_EQ(list.FindCharAbsenseInAnyPosition(' ', 0, 99), 6);
    EXPECT_EQ(list.FindCharAbsenseInAnyPosition('a', 0, 99), -1);
    EXPECT_EQ(list.FindCharAbsenseInAnyPositionOrMax('a', 0, 99), 100);
    EXPECT_EQ(list.FindCharAbsenseInAnyPositionOrMax(' ', 7, 99), 100);
    // Rule F raises nothing: a line before the list reads as empty.
    EXPECT_EQ(list.FindCharAbsense(' ', 2, -2, 5), -2);
    EXPECT_EQ(list.FindCharAbsenseInAnyPosition('a', -1, 5), -1);
}

TEST(ParserListChars, FreeLines) {
    TParserList list;
    for (int i = 0; i < 10; ++i) list.Add("text " + std::to_string(i));
    EXPECT_EQ(list.FindFreeString(5, 100), 10);  // the end of the list ends the block
    EXPECT_EQ(list.FindFreeString(5, 9), -1);
    EXPECT_EQ(list.FindFreeString(12, 100), 12);
    EXPECT_EQ(list.FindFreeString(9, 5), -1);
    EXPECT_EQ(list.FindFreeString(-3, 5), -3);
    list.SetAnsiString(3, " \t ");
    list.SetAnsiString(7, "");
    EXPECT_EQ(list.FindFreeString(0, 100), 3);
    EXPECT_EQ(list.FindFreeString(4, 100), 7);
    EXPECT_EQ(list.FindFreeString(4, 6), -1);
    EXPECT_EQ(list.FindFreeStringUD(0, 100), 3);
    EXPECT_EQ(list.FindFreeStringUD(100, 0), 7);
    EXPECT_EQ(list.FindFreeStringUD(6, 4), -1);
    EXPECT_EQ(list.FindFreeStringUD(6, 0), 3);
    EXPECT_EQ(list.FindFreeStringUD(8, 100), -1);
}

TEST(ParserListSearch, ControlCharactersAreBlanksAndHighBytesAreNot) {
    const TParserList list = MakeList({"\x01\x1f \x7f", std::string(" \xc3\xa9t\xc3\xa9 "), "\x7f"});
    EXPECT_EQ(list.FindFreeString(0, 2), -1);  // DEL (127) is not blank
    EXPECT_EQ(list.FindCutten("\xc3\xa9t\xc3\xa9", 0, 2), 1);
    EXPECT_EQ(list.CuttenString(0), "\x7f");
    EXPECT_EQ(list.FindCutten("\x7f", 0, 2), 0);
    EXPECT_EQ(list.FindAnyCaseCopyFromTo("\xc3\xa9", 2, 0, 2), 1);
}

}  // namespace
}  // namespace qm
