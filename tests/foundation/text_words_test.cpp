// Trimming, words, brackets, characters, searching and numbered names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "foundation/withtext.h"

namespace qm {
namespace {

using Strings = std::vector<std::string>;

TEST(TextTrimming, BlanksAreAllControlCharacters) {
    EXPECT_EQ(CuttenString(" \t\r\n\x01 ab c \x1F\x7F "), "ab c \x1F\x7F");
    EXPECT_EQ(CuttenString("   "), "");
    EXPECT_EQ(CuttenString(""), "");
    EXPECT_EQ(withtext::CuttenString("\xA0x\xA0"), "\xA0x\xA0");  // a high byte is no blank
    bool filled = true;
    EXPECT_EQ(simplefuncs::CuttenString("  \t ", filled), "");
    EXPECT_FALSE(filled);
    EXPECT_EQ(CuttenString(" a ", filled), "a");
    EXPECT_TRUE(filled);

    std::string s = "\t x y \n";
    CutLeftRightDelays(s);
    EXPECT_EQ(s, "x y");
    s = "  ";
    CutLeftRightDelays(s);
    EXPECT_EQ(s, "");
    EXPECT_EQ(CutAllDelaysInString(" a b\tc\r\n"), "abc");
}

TEST(TextWords, SeekStrings) {
    EXPECT_EQ(SeekStrings("  a\tb  c"), (Strings{"a", "b", "c"}));
    EXPECT_EQ(SeekStrings("", 5), Strings{});
    EXPECT_EQ(SeekStrings(" \t ", 5), Strings{});
    EXPECT_EQ(SeekStrings("one", -3), Strings{"one"});
    EXPECT_EQ(SeekStrings(";a;;b;", ';', 4), (Strings{"a", "b"}));
    EXPECT_EQ(SeekStrings(" a ; b", ';', 4), (Strings{" a ", " b"}));
    EXPECT_EQ(SeekStrings(";;;", ';', 4), Strings{});
    EXPECT_EQ(SeekStrings("", ';', 4), Strings{});
    EXPECT_EQ(SeekPathStrings("C:\\jobs\\a.inp"), (Strings{"C:", "jobs", "a.inp"}));
    EXPECT_EQ(SeekPathStrings("/home/u//x"), (Strings{"home", "u", "x"}));
}

TEST(TextWords, CursorAndViewsCopyNothing) {
    const std::string line = " \tab  c\r\n";
    WordCursor cursor(line);
    std::string_view w;
    ASSERT_TRUE(cursor.Next(w));
    EXPECT_EQ(w, "ab");
    EXPECT_EQ(cursor.WordOffset(), 2u);
    EXPECT_EQ(w.data(), line.data() + 2);
    ASSERT_TRUE(cursor.Next(w));
    EXPECT_EQ(w, "c");
    EXPECT_FALSE(cursor.Next(w));
    std::vector<std::string_view> words{"kept"};
    SplitWords(line, words);
    EXPECT_EQ(words, (std::vector<std::string_view>{"kept", "ab", "c"}));
    EXPECT_EQ(TrimmedView(line), "ab  c");
    EXPECT_EQ(TrimmedView(" \x01 "), "");
}

TEST(TextWords, CountsAndIndexedWords) {
    EXPECT_EQ(StringsCountInString("  a bb  c "), 3);
    EXPECT_EQ(StrCountInString("a", 10), 1);
    EXPECT_EQ(StringsCountInString(""), 0);
    EXPECT_EQ(GetSubStringByNumInString(" a bb c", 1), "bb");
    EXPECT_EQ(GetSubStringByNumInString(" a bb c", 3), "");
    EXPECT_EQ(GetSubStringByNumInString(" a bb c", -1), "");
}

TEST(TextWords, FirstAndLastString) {
    std::string s = "  ab cd";
    EXPECT_EQ(FirstString(s, true), "ab");
    EXPECT_EQ(s, " cd");
    s = "ab cd  ";
    EXPECT_EQ(LastString(s, true), "cd");
    EXPECT_EQ(s, "ab ");
    s = "  ab cd";
    EXPECT_EQ(FirstString(s, false), "ab");
    EXPECT_EQ(s, "  ab cd");
    s = "single";
    EXPECT_EQ(FirstString(s, true), "single");
    EXPECT_EQ(s, "");
    s = "single";
    EXPECT_EQ(LastString(s, true), "single");
    EXPECT_EQ(s, "");
    s = "   ";
    EXPECT_EQ(FirstString(s, true), "");
    EXPECT_EQ(LastString(s, true), "");
    EXPECT_EQ(s, "   ");
    EXPECT_EQ(FirstString(std::string_view(" x y ")), "x");
    EXPECT_EQ(LastString(std::string_view(" x y ")), "y");
    EXPECT_EQ(LastString(std::string_view("")), "");
}

TEST(TextBrackets, InnermostTexts) {
    const struct {
        const char* text;
        Strings found;
    } cases[] = {
        {"f(x(y)z)w(q)", {"y", "q"}},
        {"a()b", {""}},
        {")a(b", {}},
        {"(a", {}},
        {"a)b(c)d", {"c"}},
        {"R(1,2)  A(1,2,3)", {"1,2", "1,2,3"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(SeekAllStringsInBrackets(c.text, 4), c.found) << c.text;
}

TEST(TextBrackets, StringWithoutBrackets) {
    const struct {
        const char* text;
        const char* result;
    } cases[] = {
        {"ab(cd)ef", "ab)ef"}, {"a((b)c)d", "a)d"}, {"abc", "abc"},
        {"a)b", "a)b"},        {"a(b", "a"},        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(StringWithoutBrackets(c.text), c.result) << c.text;
}

TEST(TextComments, CutAfterSlashes) {
    EXPECT_EQ(CutStandCommentsAfterSlashes("x = 1 // note // more"), "x = 1 ");
    EXPECT_EQ(CutStandCommentsAfterSlashes("a/b"), "a/b");
    EXPECT_EQ(CutStandCommentsAfterSlashes("//"), "");
}

TEST(TextLines, StringListFromString) {
    EXPECT_EQ(GetStringListFromString("a\r\nb\rc\nd", false), (Strings{"a", "b", "c", "d"}));
    EXPECT_EQ(GetStringListFromString("a\n\nb\n", false), (Strings{"a", "", "b"}));
    EXPECT_EQ(GetStringListFromString("", false), Strings{});
    EXPECT_EQ(GetStringListFromString("\r\n", false), Strings{""});
    EXPECT_EQ(GetStringListFromString("  x  y \n z", true), (Strings{"x\ty", "z"}));
}

TEST(TextCharacters, CountsFindsAndFills) {
    EXPECT_EQ(CharsCountInString("a,b,,c", ','), 3);
    EXPECT_EQ(SeparatorsCountInString("", ','), 0);
    EXPECT_TRUE(OneCharInString("", '-'));
    EXPECT_TRUE(OneCharInString("---", '-'));
    EXPECT_FALSE(OneCharInString("--+", '-'));
    EXPECT_EQ(withtext::FindChar("abcb", 'b'), 2);
    EXPECT_EQ(FindChar("abc", 'x'), -1);
    EXPECT_EQ(ReplaceCharsInString("a.b.c", '.', ','), "a,b,c");
    EXPECT_EQ(withtextsimple::ReplaceCharsInString("", '.', ','), "");
    std::string s = "a/b/c";
    ReplaceCharsInStringV(s, '/', '\\');
    EXPECT_EQ(s, "a\\b\\c");

    s = "abcdef";
    FillString(s, 2, 4, '*');
    EXPECT_EQ(s, "a***ef");
    s = "abc";
    FillString(s, 2, 10, '*');
    EXPECT_EQ(s, "a**");
    s = "abc";
    FillString(s, -5, 1, '*');
    EXPECT_EQ(s, "*bc");
    s = "abc";
    FillString(s, 3, 2, '*');
    EXPECT_EQ(s, "abc");
    s = "";
    FillString(s, 1, 3, '*');
    EXPECT_EQ(s, "");
}

TEST(TextSearch, WholeTextIsCaseSensitive) {
    EXPECT_EQ(FindInString("Total Energy", "energy"), -1);
    EXPECT_EQ(FindInString("Total Energy", "Energy"), 7);
    EXPECT_EQ(FindInString("abc", ""), -1);
    EXPECT_EQ(FindInString("", "a"), -1);
}

TEST(TextSearch, RangeIgnoresCase) {
    const struct {
        const char* source;
        const char* find;
        int beg, last, result;
    } cases[] = {
        {"Total Energy", "energy", 1, 12, 7},
        {"Total Energy", "energy", 7, 12, 7},   // exactly the occurrence
        {"Total Energy", "energy", 6, 11, -1},  // exactly as long, elsewhere
        {"Total Energy", "energy", 1, 11, -1},  // the occurrence ends after the range
        {"abcXYZ", "xyz", 1, 6, 4},
        {"abcXYZ", "xyz", 1, 5, -1},
        {"abcXYZ", "", 1, 6, -1},
        {"abcXYZ", "abcxyz0", 1, 6, -1},  // longer than the range
        {"abab", "ab", 1, 4, 1},
        {"abab", "ab", 2, 4, 3},
        {"aab", "ab", 1, 3, 2},  // restart after a failed partial match
        // Backward: the occurrence beginning at the greatest column from beg down to last.
        {"abab", "ab", 4, 1, 3},
        {"abab", "ab", 3, 1, 3},
        {"abab", "ab", 2, 1, 1},
        {"xAbx", "ab", 3, 1, 2},
        {"abcd", "cd", 3, 1, 3},  // may reach beyond beg
        {"abc", "bc", 2, 1, -1},  // as long as the range: compared at its low end
        {"abc", "abc", 5, 1, 1},
        // Columns outside the text never match.
        {"abc", "abc", -3, 10, 1},
        {"abc", "bc", 10, 3, -1},
        {"ab", "ab", 2, 3, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindInString(c.source, c.find, c.beg, c.last), c.result)
            << c.source << " / " << c.find << " " << c.beg << ".." << c.last;
}

TEST(TextNumberedNames, AddNumberToString) {
    const struct {
        const char* text;
        bool withspace;
        const char* result;
    } cases[] = {
        {"Scheme", true, "Scheme 1"}, {"Scheme", false, "Scheme1"},    {"Scheme 2", true, "Scheme 3"},
        {"Scheme2", true, "Scheme 3"}, {"Scheme2", false, "Scheme3"},  {"12", false, "13"},
        {"12", true, "13"},           {"", false, "1"},                {"", true, " 1"},
        {"a 9", false, "a 10"},       {"x-5", false, "x-6"},           {"a 2147483647", true, "a 2147483648"},
        {"v007", false, "v8"},
    };
    for (const auto& c : cases) EXPECT_EQ(AddNumberToString(c.text, c.withspace), c.result) << c.text;
    EXPECT_THROW(AddNumberToString("a 99999999999", true), EConvertError);
}

}  // namespace
}  // namespace qm
