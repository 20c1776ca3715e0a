// Named multi-line texts and their text file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/UniversalArrays_u.h"
#include "support/test_env.h"

namespace qm {
namespace {

using Lines = std::vector<std::string>;
struct Named {
    std::string name;
    Lines text;
    bool operator==(const Named&) const = default;
};
using Items = std::vector<Named>;

void PrintTo(const Named& n, std::ostream* os) {
    *os << ::testing::PrintToString(n.name) << ": " << ::testing::PrintToString(n.text);
}

TTextsArray Make(const Items& items) {
    TTextsArray a;
    for (const Named& n : items) {
        TTextsElement& e = a.AddTextElement();
        e.Str = n.name;
        *e.Text = n.text;
    }
    return a;
}

Items ItemsOf(const TTextsArray& a) {
    Items out;
    for (const TTextsElement& e : a) out.push_back({e.Str, e.Text ? *e.Text : Lines{}});
    return out;
}

const Items kAB = {{"A", {"x", "y"}}, {"B", {}}};

TEST(SpecialArraysTexts, WritesCountNameAndLines) {
    EXPECT_EQ(Make(kAB).WriteToStrings(), (Lines{"2", "A", "x", "y", "0", "B"}));
    EXPECT_EQ(TTextsArray().WriteToStrings(), Lines{});
}

TEST(SpecialArraysTexts, ReadFromStrings) {
    struct Case {
        Lines lines;
        bool ok;
        Items items;
    };
    const std::vector<Case> cases = {
        {{}, true, {}},
        {{"2", "A", "x", "y", "0", "B", "end"}, true, kAB},
        {{"2", "A", "x", "y", "0", "B", ""}, true, kAB},
        {{"end", "1", "A", "x"}, true, {}},
        {{"1", "A"}, false, {}},
        {{"3", "A", "x"}, false, {}},
        {{"0"}, false, {}},
        {{"2", "A", "x", "y", "1"}, false, {}},
        {{"0", ""}, true, {{"", {}}}},
        {{"-3", "N", "1", "M", "z"}, true, {{"N", {}}, {"M", {"z"}}}},
        {{"1", "5", "7", "2", "", "", "3"}, true, {{"5", {"7"}}, {"", {"", "3"}}}},
        {{" 1", "A", "x", "+1", "B", "y"}, true, {{"A", {"x"}}, {"B", {"y"}}}},
        {{"1 ", "A", "x"}, true, {}},
        {{"1x", "A", "x"}, true, {}},
        {{"+-1", "A", "x"}, true, {}},
        {{"99999999999", "A", "x"}, true, {}},
        {{"2147483647", "A", "x"}, false, {}},
    };
    for (const Case& c : cases) {
        TTextsArray a;
        EXPECT_EQ(a.ReadFromStrings(c.lines), c.ok) << ::testing::PrintToString(c.lines);
        EXPECT_EQ(ItemsOf(a), c.items) << ::testing::PrintToString(c.lines);
    }
}

TEST(SpecialArraysTexts, ReadFromStringsAppendsButAFailureClearsAll) {
    TTextsArray a = Make({{"old", {"o"}}});
    EXPECT_TRUE(a.ReadFromStrings({"1", "new", "n"}));
    EXPECT_EQ(ItemsOf(a), (Items{{"old", {"o"}}, {"new", {"n"}}}));
    EXPECT_FALSE(a.ReadFromStrings({"1", "bad"}));
    EXPECT_EQ(a.Count(), 0);
}

TEST(SpecialArraysTexts, FileRoundTrip) {
    std::string longLine(100000, 'q');
    const std::vector<Items> cases = {
        {},
        kAB,
        {{"", {""}}},
        {{"", {}}, {"", {}}},
        {{"12", {"3", "-4", "", "end"}}, {"0", {"0"}}},
        {{"route", {"#p b3lyp/6-31g(d) opt", "", "title", "", "0 1", "C 0.0 0.0 0.0", ""}}},
        {{"\xC3\xA9t\xE9 \x80\xFF", {"\t tab and blanks  ", longLine}}},
    };
    test::TempDir dir;
    for (const Items& items : cases) {
        const TTextsArray a = Make(items);
        a.SaveToFile(dir / "inputfilestemplates.txt");
        TTextsArray b = Make({{"stale", {"s"}}});
        EXPECT_TRUE(b.ReadFromFile(dir / "inputfilestemplates.txt"));
        EXPECT_EQ(ItemsOf(b), items);
        TTextsArray c;
        EXPECT_TRUE(c.ReadFromStrings(a.WriteToStrings()));
        EXPECT_EQ(ItemsOf(c), items);
    }
}

TEST(SpecialArraysTexts, FileBytes) {
    test::TempDir dir;
    Make(kAB).SaveToFile(dir / "t.txt");
    EXPECT_EQ(test::ReadFile(dir / "t.txt"), "2\nA\nx\ny\n0\nB\n");
    TTextsArray().SaveToFile(dir / "empty.txt");
    EXPECT_EQ(test::ReadFile(dir / "empty.txt"), "");
    TTextsArray a = Make(kAB);
    EXPECT_TRUE(a.ReadFromFile(dir / "empty.txt"));
    EXPECT_EQ(a.Count(), 0);
}

TEST(SpecialArraysTexts, ReadsEveryLineBreakAndByteOrderMark) {
    struct Case {
        std::string bytes;
        Items items;
    };
    const std::vector<Case> cases = {
        {"2\r\nA\r\nx\r\ny\r\n0\r\nB\r\n", kAB},
        {"2\rA\rx\ry\r0\rB", kAB},
        {"2\nA\r\nx\ry\n0\r\nB", kAB},
        {"\xEF\xBB\xBF" "1\nN\n\xC3\xA9\n", {{"N", {"\xC3\xA9"}}}},
        {std::string("\xFF\xFE" "1\0\n\0N\0\n\0\xE9\0\n\0", 14), {{"N", {"\xC3\xA9"}}}},
        {std::string("\xFE\xFF\0" "1\0\r\0\n\0N\0\r\0\n\x20\xAC", 16), {{"N", {"\xE2\x82\xAC"}}}},
        {std::string("\xFF\xFE" "1\0\n\0N\0\n\0\x3D\xD8\x00\xDE", 14), {{"N", {"\xF0\x9F\x98\x80"}}}},
        {"1\nA\n\n", {{"A", {""}}}},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        test::WriteFile(dir / "t.txt", c.bytes);
        TTextsArray a;
        EXPECT_TRUE(a.ReadFromFile(dir / "t.txt")) << ::testing::PrintToString(c.bytes);
        EXPECT_EQ(ItemsOf(a), c.items) << ::testing::PrintToString(c.bytes);
    }
}

TEST(SpecialArraysTexts, ReadFromFileReplacesAndFailsCleanly) {
    test::TempDir dir;
    test::WriteFile(dir / "good.txt", "1\nA\nx\n");
    test::WriteFile(dir / "short.txt", "3\nA\nx\n");
    TTextsArray a = Make(kAB);
    EXPECT_TRUE(a.ReadFromFile(dir / "good.txt"));
    EXPECT_EQ(ItemsOf(a), (Items{{"A", {"x"}}}));

    a = Make(kAB);
    EXPECT_FALSE(a.ReadFromFile(dir / "short.txt"));
    EXPECT_EQ(a.Count(), 0);
    a = Make(kAB);
    EXPECT_FALSE(a.ReadFromFile(dir / "missing.txt"));
    EXPECT_EQ(a.Count(), 0);
    a = Make(kAB);
    EXPECT_FALSE(a.ReadFromFile(dir.path()));
    EXPECT_EQ(a.Count(), 0);
}

TEST(SpecialArraysTexts, SaveToFileRaisesWhenTheFileCannotBeWritten) {
    test::TempDir dir;
    test::WriteFile(dir / "plain", "x");
    EXPECT_THROW(Make(kAB).SaveToFile(dir / "plain" / "t.txt"), Exception);
    // A failed write leaves an existing file as it was.
    std::filesystem::create_directory(dir / "sub");
    EXPECT_THROW(Make(kAB).SaveToFile(dir / "sub"), Exception);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "sub"));
}

TEST(SpecialArraysTexts, LineBreaksInsideLinesStayReadable) {
    const TTextsArray a = Make({{"two\nlines", {"a\r\nb", "c\rd\ne", "end\r"}}, {"next", {"z"}}});
    const Lines lines = a.WriteToStrings();
    EXPECT_EQ(lines, (Lines{"7", "two lines", "a", "b", "c", "d", "e", "end", "", "1", "next", "z"}));
    test::TempDir dir;
    a.SaveToFile(dir / "t.txt");
    TTextsArray b;
    EXPECT_TRUE(b.ReadFromFile(dir / "t.txt"));
    EXPECT_EQ(ItemsOf(b), (Items{{"two lines", {"a", "b", "c", "d", "e", "end", ""}}, {"next", {"z"}}}));
}

TEST(SpecialArraysTexts, InsertTextElement) {
    struct Case {
        int at;
        Items expected;
    };
    const std::vector<Case> cases = {
        {0, {{"", {}}, {"A", {"x", "y"}}, {"B", {}}}},
        {1, {{"A", {"x", "y"}}, {"", {}}, {"B", {}}}},
        {2, {{"A", {"x", "y"}}, {"B", {}}, {"", {}}}},
    };
    for (const Case& c : cases) {
        TTextsArray a = Make(kAB);
        TTextsElement& e = a.InsertTextElement(c.at);
        ASSERT_TRUE(e.Text);
        EXPECT_EQ(ItemsOf(a), c.expected);
    }
    TTextsArray empty;
    empty.InsertTextElement(0).Str = "only";
    EXPECT_EQ(ItemsOf(empty), (Items{{"only", {}}}));

    TTextsArray a = Make(kAB);
    EXPECT_THROW(a.InsertTextElement(3), Exception);
    EXPECT_THROW(a.InsertTextElement(-1), Exception);
    EXPECT_EQ(ItemsOf(a), kAB);
}

TEST(SpecialArraysTexts, InsertIntoAFullArrayGrowsIt) {
    TTextsArray a;
    a.Assign(Make(kAB));
    ASSERT_EQ(a.Capacity(), a.Count());
    a.InsertTextElement(1).Str = "mid";
    EXPECT_EQ(a.Capacity(), 1008);
    EXPECT_EQ(ItemsOf(a), (Items{{"A", {"x", "y"}}, {"mid", {}}, {"B", {}}}));
}

TEST(SpecialArraysTexts, ClearThenAddGivesOneItem) {
    TTextsArray a = Make(kAB);
    a.Clear();
    EXPECT_EQ(a.Count(), 0);
    a.AddTextElement();
    EXPECT_EQ(ItemsOf(a), (Items{{"", {}}}));
}

TEST(SpecialArraysTexts, AssignAndCopiesAreDeep) {
    TTextsArray src = Make(kAB);
    TTextsArray dst = Make({{"gone", {}}});
    dst.Assign(src);
    TTextsArray copy(src);
    TTextsArray assigned;
    assigned = src;
    (*src[0].Text)[0] = "changed";
    src[0].Str = "renamed";
    EXPECT_EQ(ItemsOf(dst), kAB);
    EXPECT_EQ(ItemsOf(copy), kAB);
    EXPECT_EQ(ItemsOf(assigned), kAB);
    dst.Assign(dst);
    EXPECT_EQ(ItemsOf(dst), kAB);
}

TEST(SpecialArraysTexts, GetItemSharesTheLines) {
    TTextsArray a = Make(kAB);
    TTextsElement e = a.GetItem(1);
    e.Text->push_back("added");
    EXPECT_EQ((*a[1].Text), Lines{"added"});
    e.Clear();
    EXPECT_EQ(a[1].Str, "B");
}

TEST(SpecialArraysTexts, DeletedSlotSharesNoLines) {
    TTextsArray a = Make({{"A", {"a"}}, {"B", {"b"}}});
    a.DeleteItem(0);
    EXPECT_EQ(ItemsOf(a), (Items{{"B", {"b"}}}));
    TTextsElement& reused = a.AddElement();
    EXPECT_FALSE(reused.Text);
    EXPECT_TRUE(reused.Str.empty());
}

TEST(SpecialArraysTexts, ItemsWithoutLinesAreWrittenEmpty) {
    TTextsArray a;
    a.AddElement().Str = "bare";  // a slot filled by hand, no line list
    EXPECT_EQ(a.WriteToStrings(), (Lines{"0", "bare"}));
    a.Assign(a);
    TTextsArray b;
    b.Assign(a);
    ASSERT_TRUE(b[0].Text);
    EXPECT_TRUE(b[0].Text->empty());
}

TEST(SpecialArraysTexts, SplitTextFileLines) {
    struct Case {
        std::string bytes;
        Lines lines;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"a", {"a"}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"\xEF\xBB\xBF", {}},
        {std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
        {std::string("\xFF\xFE" "a\0b", 5), {"a"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitTextFileLines(c.bytes), c.lines) << ::testing::PrintToString(c.bytes);
}

}  // namespace
}  // namespace qm
