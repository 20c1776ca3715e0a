// Line operations, texts and saving of the 8-bit line list.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/EAnsiStringList_u.h"
#include "foundation/MyStreams_u.h"
#include "support/test_env.h"

namespace qm {
namespace {

using Lines = std::vector<std::string>;

// Each view is copied into a string of its own, so the result can still be compared after the list
// has changed. It walks the list with begin and end, so every comparison made with it checks
// iteration as well.
Lines LinesOf(const TEAnsiStringList& list) {
    Lines lines;
    for (const std::string_view line : list) lines.emplace_back(line);
    return lines;
}

// Lines go in one by one through Add, so a short list made here has capacity 64 and not its count.
// Tests that depend on the capacity set it themselves first.
TEAnsiStringList ListOf(const Lines& lines) {
    TEAnsiStringList list;
    for (const auto& line : lines) list.Add(line);
    return list;
}

TEST(LineListCapacity, GrowsTo64ThenDoublesThenByAQuarter) {
    TEAnsiStringList list;
    EXPECT_EQ(list.Capacity(), 0);
    list.Add("a");
    EXPECT_EQ(list.Capacity(), 64);
    // The loop takes the count from 1 to 65. The first 64 lines fit, and the 65th forces the step
    // from 64 to 128.
    for (int i = 1; i < 65; ++i) list.Add("b");
    EXPECT_EQ(list.Capacity(), 128);
    // 50 is below the count of 65, so the last 15 lines go. The list is then full, and the next
    // Add has to grow it from 50.
    list.SetCapacity(50);
    EXPECT_EQ(list.Count(), 50) << "cutting the capacity cuts the count";
    list.Add("c");
    EXPECT_EQ(list.Capacity(), 64) << "below 64 the capacity becomes 64";

    TEAnsiStringList big;
    // SetCount takes exactly the 1,048,576 places asked for, so the next Add finds the list full
    // and grows it by a quarter, 262,144 places.
    big.SetCount(1 << 20);
    EXPECT_EQ(big.Capacity(), 1 << 20);
    big.Add("next");
    EXPECT_EQ(big.Capacity(), (1 << 20) + (1 << 18));
    EXPECT_EQ(big.AnsiLine((1 << 20) - 1), "") << "lines made by SetCount are empty";
    EXPECT_EQ(big.AnsiLine(1 << 20), "next");
}

TEST(LineListCapacity, SetCountKeepsOrEmptiesLines) {
    TEAnsiStringList list = ListOf({"a", "b", "c"});
    list.SetCount(1);
    EXPECT_EQ(LinesOf(list), Lines{"a"});
    // The places of "b" and "c" were used before. Raising the count again must not bring their old
    // text back.
    list.SetCount(3);
    EXPECT_EQ(LinesOf(list), (Lines{"a", "", ""})) << "lines beyond the old count come back empty";
    // A negative count is taken as 0.
    list.SetCount(-4);
    EXPECT_EQ(list.Count(), 0);
}

TEST(LineListEdit, InsertAndDeleteClampOrIgnoreIndexes) {
    TEAnsiStringList list = ListOf({"b", "c"});
    // Insert clamps its index: -5 becomes 0, and anything past the count appends. With a, b, c, d
    // in place, index 2 then puts "b2" before "c".
    list.Insert(-5, "a");
    list.Insert(list.Count() + 10, "d");
    list.Insert(2, QString("b2"));
    EXPECT_EQ(LinesOf(list), (Lines{"a", "b", "b2", "c", "d"}));
    // Delete ignores a bad index where Insert clamps it. Clamping here would lose "d" and "a".
    list.Delete(list.Count());
    list.Delete(-1);
    EXPECT_EQ(list.Count(), 5);
    list.Delete(0);
    // The line at 0 has just gone and the rest moved down, so index 3 now means "d".
    list.Delete(3);
    EXPECT_EQ(LinesOf(list), (Lines{"b", "b2", "c"}));
}

TEST(LineListEdit, ReadsAndWritesOutsideTheListDoNothing) {
    TEAnsiStringList list = ListOf({"x"});
    EXPECT_EQ(list.GetAnsiString(-1), "");
    EXPECT_EQ(list.GetAnsiString(1), "");
    EXPECT_TRUE(list.Get(7).isEmpty());
    EXPECT_EQ(list.AnsiLine(1), "");
    // Index 1 equals the count, and writing there must not append a line.
    list.SetAnsiString(1, "y");
    list.SetString(-1, QString("y"));
    EXPECT_EQ(LinesOf(list), Lines{"x"});
    list.SetAnsiString(0, "z");
    EXPECT_EQ(LinesOf(list), Lines{"z"});
}

TEST(LineListEdit, IndexOfComparesBytes) {
    // The explicit length keeps the bytes after the zero. Built from the bare literal, the string
    // would end at "n".
    TEAnsiStringList list = ListOf({"Alpha", "beta", "alpha", std::string("n\0ul", 4)});
    EXPECT_EQ(list.IndexOf("alpha"), 2);
    EXPECT_EQ(list.IndexOf(QString("Alpha")), 0);
    EXPECT_EQ(list.IndexOf(std::string("n\0ul", 4)), 3);
    // Only a whole line counts as a match: a trailing space is not trimmed, and an empty text does
    // not match the start of some line.
    EXPECT_EQ(list.IndexOf("alpha "), -1);
    EXPECT_EQ(list.IndexOf(""), -1);
}

TEST(LineListEdit, ViewsStayValidWhileOtherLinesChange) {
    TEAnsiStringList list = ListOf({"first line", "second"});
    // The view points at the line's bytes, not at its place in the list. The edits below may grow
    // or shift the list, but those bytes must neither move nor be overwritten.
    const std::string_view first = list[0];
    for (int i = 0; i < 100000; ++i) list.Add("filler " + std::to_string(i));
    list.Insert(0, std::string(100000, 'L'));
    list.Delete(2);
    // The insert moved the viewed line from index 0 to 1, so this replaces that very line. Its old
    // bytes must stay readable for the view.
    list.SetAnsiString(1, "replaced");
    EXPECT_EQ(first, "first line");
    // A line added from a view into the list itself.
    list.Add(list[1]);
    list.SetAnsiString(0, list[1]);
    EXPECT_EQ(list.AnsiLine(list.Count() - 1), "replaced");
    EXPECT_EQ(list.AnsiLine(0), "replaced");
}

TEST(LineListWide, ConversionsUseUtf8WithLatin1Fallback) {
    TEAnsiStringList list;
    list.Add(QString::fromUtf8("\xC3\xA9t\xC3\xA9 \xD0\x96"));
    EXPECT_EQ(list.GetAnsiString(0), "\xC3\xA9t\xC3\xA9 \xD0\x96");
    EXPECT_EQ(list.Get(0), QString::fromUtf8("\xC3\xA9t\xC3\xA9 \xD0\x96"));
    // The byte E9 would open a three-byte UTF-8 sequence, which "t" cannot continue, so the line
    // is read as Latin-1.
    list.Add(std::string("\xE9t\xE9"));  // Latin-1 bytes, not UTF-8
    EXPECT_EQ(list.GetString(1), QString::fromLatin1("\xE9t\xE9"));
    list.Add(std::string("\xED\xA0\x80"));  // an encoded surrogate is not valid UTF-8
    // The fallback gives one character for each byte, three here.
    EXPECT_EQ(list.Get(2), QString::fromLatin1("\xED\xA0\x80"));
}

TEST(LineListWide, StringListsRoundTrip) {
    const QStringList source = {QString("one"), QString::fromUtf8("zw\xC3\xB6lf"), QString()};
    TEAnsiStringList list(source);
    EXPECT_EQ(list.Count(), 3);
    // The count is known beforehand, so the capacity is exactly 3 and not the 64 that a first Add
    // would give.
    EXPECT_EQ(list.Capacity(), 3);
    // QString compares null and empty as equal, so this does not tell whether the third string
    // comes back null.
    EXPECT_EQ(list.GetStringList(), source);
    TEAnsiStringList other = ListOf({"old"});
    other.AssignTStrings(source);
    EXPECT_EQ(other.GetAnsiString(1), "zw\xC3\xB6lf");
    EXPECT_EQ(other.Count(), 3);
}

struct SetTextCase {
    const char* text;
    Lines lines;
};

// A lone CR ends a line here, while a file load leaves it in the line. CR LF is one break but LF
// CR is two, so "a\n\rb" gives "a", "", "b". A break at the very end adds no empty line.
TEST(LineListText, SetTextCutsAtCrLfAndCrLf) {
    const std::vector<SetTextCase> cases = {
        {"x\r\ny", {"x", "y"}},  {"x\r\n", {"x"}},         {"\r\n", {""}},
        {"", {}},                {"a\rb\nc", {"a", "b", "c"}}, {"a\n\rb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}}, {"last", {"last"}},
    };
    for (const auto& c : cases) {
        // The old line shows that SetText replaces the content and does not append to it.
        TEAnsiStringList list = ListOf({"old"});
        list.SetText(c.text);
        EXPECT_EQ(LinesOf(list), c.lines) << c.text;
        TEAnsiStringList wide;
        wide.SetText(QString::fromUtf8(c.text));
        EXPECT_EQ(LinesOf(wide), c.lines) << c.text;
    }
}

TEST(LineListText, SetTextFromItsOwnLine) {
    TEAnsiStringList list = ListOf({"a\rb", "c"});
    // Add does not cut its text, so the first line holds the CR. The argument is a view into the
    // list being replaced, so its bytes must last until the cutting is done.
    list.SetText(list[0]);
    EXPECT_EQ(LinesOf(list), (Lines{"a", "b"}));
}

// The last line gets a break too, so n lines give n breaks, and an empty list gives an empty text.
TEST(LineListText, GetTextEndsEveryLineWithCrLf) {
    TEAnsiStringList list = ListOf({"a", "", "b"});
    EXPECT_EQ(list.GetText(), QString("a\r\n\r\nb\r\n"));
    EXPECT_EQ(list.GetAnsiText(), "a\r\n\r\nb\r\n");
    EXPECT_EQ(TEAnsiStringList().GetText(), QString());
}

TEST(LineListWhole, AddAnsiStringsAppendsAndSizesCapacity) {
    TEAnsiStringList list = ListOf({"a", "b"});
    // This removes the spare room left by ListOf, so the append has to grow the list: 2 + 6 = 8
    // lines, plus 8 / 4, makes 10.
    list.SetCapacity(2);
    TEAnsiStringList more = ListOf({"c", "d", "e", "f", "g", "h"});
    list.AddAnsiStrings(&more);
    EXPECT_EQ(LinesOf(list), (Lines{"a", "b", "c", "d", "e", "f", "g", "h"}));
    EXPECT_EQ(list.Capacity(), 10) << "the sum of both counts plus a quarter";
    list.AddAnsiStrings(nullptr);
    TEAnsiStringList empty;
    list.AddAnsiStrings(&empty);
    EXPECT_EQ(list.Count(), 8);
    list.SetCount(2);
    // Source and target are the same list. Only the two lines present at the start may be copied,
    // although the count rises meanwhile.
    list.AddAnsiStrings(&list);
    EXPECT_EQ(LinesOf(list), (Lines{"a", "b", "a", "b"}));
}

TEST(LineListWhole, AssignCopiesAndIsIndependent) {
    TEAnsiStringList source = ListOf({"one", "", "three"});
    TEAnsiStringList list = ListOf({"old", "older"});
    list.Assign(&source);
    EXPECT_EQ(LinesOf(list), LinesOf(source));
    EXPECT_EQ(list.Capacity(), 3);
    source.SetAnsiString(0, "changed");
    source.Clear();
    EXPECT_EQ(LinesOf(list), (Lines{"one", "", "three"}));
    // Assigning a list to itself must not clear it before the copy, while assigning null empties
    // it.
    list.Assign(&list);
    EXPECT_EQ(list.Count(), 3);
    list.Assign(nullptr);
    EXPECT_EQ(list.Count(), 0);

    TEAnsiStringList copy(list = ListOf({"x", "y"}));
    TEAnsiStringList moved(std::move(copy));
    EXPECT_EQ(LinesOf(moved), (Lines{"x", "y"}));
    EXPECT_EQ(copy.Count(), 0);  // NOLINT(bugprone-use-after-move): a moved-from list is empty
}

// Lines from 65,535 bytes on are kept apart from the short ones (with their length
// before their bytes); every operation must give them back whole, around that size.
TEST(LineListWhole, LinesAroundTheLongLineSizeSurviveEveryOperation) {
    // Each line is filled with a different letter and ends with its number, so a swapped line or a
    // lost tail shows in the comparison.
    const Lines sizes = [] {
        Lines lines;
        for (const std::size_t n : {65534u, 65535u, 65536u, 200000u})
            lines.push_back(std::string(n, static_cast<char>('a' + n % 26)) + "|" + std::to_string(n));
        return lines;
    }();
    TEAnsiStringList list;
    for (const std::string& line : sizes) list.Add(line);
    EXPECT_EQ(LinesOf(list), sizes);

    // By index into sizes, the list goes from 0, 1, 2, 3 to 0, 2, 1, 2, 3 with the insert, then to
    // 3, 2, 1, 2, 3, and to 3, 2, 1, 2 with the delete.
    list.Insert(1, sizes[2]);
    list.SetAnsiString(0, sizes[3]);
    list.Delete(4);
    const Lines edited{sizes[3], sizes[2], sizes[1], sizes[2]};
    EXPECT_EQ(LinesOf(list), edited);
    EXPECT_EQ(list.IndexOf(sizes[1]), 2);

    TEAnsiStringList copy(list);
    list.AddAnsiStrings(&list);
    Lines twice = edited;
    twice.insert(twice.end(), edited.begin(), edited.end());
    EXPECT_EQ(LinesOf(list), twice);
    list.Clear();
    EXPECT_EQ(LinesOf(copy), edited) << "a copy keeps its own bytes";

    // Cut from a text, the last piece without a break; and loaded back from a file.
    TEAnsiStringList text;
    // CR LF ends the first line and the lone CR after it ends an empty one.
    text.SetText(sizes[1] + "\r\n\r" + sizes[2] + "\n" + sizes[0]);
    EXPECT_EQ(LinesOf(text), (Lines{sizes[1], "", sizes[2], sizes[0]}));
    test::TempDir dir;
    text.SaveToFile(dir / "long.txt");
    TEAnsiStringList loaded;
    EXPECT_EQ(loaded.LoadFromFile(dir / "long.txt"), TLoadStatus::Complete);
    EXPECT_EQ(LinesOf(loaded), LinesOf(text));
}

TEST(LineListWhole, ClearReleasesEverything) {
    TEAnsiStringList list = ListOf({"a", "b"});
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Capacity(), 0);
    EXPECT_EQ(list.begin(), list.end());
}

TEST(LineListSave, WritesEveryLineWithABreak) {
    test::TempDir dir;
    // The third line has a CR and a zero byte inside. Both are written as they are and survive the
    // way back, because loading cuts at LF only.
    TEAnsiStringList list = ListOf({"a", "", std::string("b\r\0c", 4), std::string(3 << 20, 'x')});
    list.SaveToFile(dir / "out.txt");
    EXPECT_EQ(test::ReadFile(dir / "out.txt"),
              "a\n\n" + std::string("b\r\0c", 4) + "\n" + std::string(3 << 20, 'x') + "\n");
    TEAnsiStringList back;
    EXPECT_EQ(back.LoadFromFile(dir / "out.txt"), TLoadStatus::Complete);
    EXPECT_EQ(LinesOf(back), LinesOf(list));

    // Saving an empty list replaces the earlier file with one of zero bytes.
    TEAnsiStringList().SaveToFile(dir / "out.txt");
    EXPECT_EQ(test::ReadFile(dir / "out.txt"), "");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary file left";
}

TEST(LineListSave, FailureRaisesAndLeavesNoFile) {
    test::TempDir dir;
    const auto target = dir / "no such folder" / "out.txt";
    try {
        ListOf({"a"}).SaveToFile(target);
        FAIL() << "no error";
    } catch (const EFCreateError& e) {
        // The message must name the full target path. An exception of another class is not caught
        // here and fails the test.
        EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos) << e.what();
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
}  // namespace qm
