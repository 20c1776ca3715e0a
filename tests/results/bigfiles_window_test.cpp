// The large-file parser: whole-list and window modes, the sliding window, line cutting.
#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "foundation/MyStreams_u.h"
#include "results/bigfilesparser_u.h"
#include "results/bigfilesparser_u_reader.h"
#include "support/test_env.h"

namespace qm {
namespace {

using test::TempDir;
using test::WriteFile;

std::string NumberedLines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "L" + std::to_string(i) + "\n";
    return text;
}

// A parser that reads every file through the window.
std::unique_ptr<TBigFilesParser> WindowParser(const std::filesystem::path& file, std::int64_t maxlines,
                                              std::int64_t sectionbytes = TBigFilesParser::kDefaultSectionBytes) {
    TBigFilesParser::TLimits limits;
    limits.WholeFileLimit = 0;
    limits.SectionBytes = sectionbytes;
    return std::make_unique<TBigFilesParser>(file, static_cast<std::int64_t>(std::filesystem::file_size(file)),
                                             maxlines, limits);
}

std::vector<std::string> LinesOfList(const TEAnsiStringList& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i) lines.emplace_back(list.AnsiLine(i));
    return lines;
}

// Every line from 0 on, read forward until GetStr fails.
std::vector<std::string> WalkForward(TBigFilesParser& parser) {
    std::vector<std::string> lines;
    std::string s;
    for (std::int64_t i = 0; parser.GetStr(i, s); ++i) lines.push_back(s);
    return lines;
}

TEST(BigFilesWindow, TenLineBufferMovesOneSectionPerRefill) {
    TempDir dir;
    const auto file = dir / "steps.txt";
    WriteFile(file, NumberedLines(30));
    auto parser = WindowParser(file, 10);  // 9 lines in three sections of 3
    ASSERT_FALSE(parser->SimplyKeepingParserList());
    EXPECT_EQ(parser->BufLinesCount(), 9);
    EXPECT_EQ(parser->FirstLineInWindow(), 0);
    EXPECT_EQ(parser->LastReadLineInFile(), 8);

    std::string s;
    EXPECT_TRUE(parser->GetStr(0, s));
    EXPECT_EQ(s, "L0");
    EXPECT_TRUE(parser->GetStr(8, s));
    EXPECT_EQ(s, "L8");

    EXPECT_TRUE(parser->GetStr(9, s));  // one refill
    EXPECT_EQ(s, "L9");
    EXPECT_EQ(parser->FirstLineInWindow(), 3);
    EXPECT_EQ(parser->LastReadLineInFile(), 11);
    EXPECT_FALSE(parser->GetStr(0, s));
    EXPECT_EQ(s, "");
    EXPECT_FALSE(parser->GetStr(2, s));
    EXPECT_TRUE(parser->GetStr(3, s));
    EXPECT_EQ(s, "L3");
    EXPECT_TRUE(parser->GetStr(11, s));
    EXPECT_EQ(s, "L11");

    // Searches that start on a line that has left the window find nothing.
    EXPECT_EQ(parser->FindCopyFromTo("L5", 1, 0, 20), -1);
    std::int32_t k = 0;
    EXPECT_EQ(parser->FindCopiesFromTo({"L5"}, {1}, 1, 0, 20, k), -1);
    EXPECT_EQ(k, -1);
    EXPECT_EQ(parser->FindCopyFromTo("L5", 1, 3, 20), 5);
}

TEST(BigFilesWindow, FarRequestReadsForwardSectionBySection) {
    TempDir dir;
    const auto file = dir / "steps.txt";
    WriteFile(file, NumberedLines(100));
    auto parser = WindowParser(file, 9);
    std::string s;
    ASSERT_TRUE(parser->GetStr(50, s));
    EXPECT_EQ(s, "L50");
    // The window still holds the two sections before the newest one.
    EXPECT_LE(parser->FirstLineInWindow(), 50 - 6 + 1);
    EXPECT_TRUE(parser->GetStr(45, s));
    EXPECT_EQ(s, "L45");
    EXPECT_FALSE(parser->GetStr(100, s));
    EXPECT_TRUE(parser->FileFinished());
    EXPECT_TRUE(parser->GetStr(99, s));
    EXPECT_EQ(s, "L99");
}

TEST(BigFilesWindow, ShortFileIsReadWholeAtConstruction) {
    TempDir dir;
    const auto file = dir / "short.txt";
    WriteFile(file, NumberedLines(5));
    auto parser = WindowParser(file, 30);
    EXPECT_TRUE(parser->FileFinished());
    EXPECT_EQ(parser->LastReadLineInFile(), 4);
    std::string s;
    EXPECT_TRUE(parser->GetStr(4, s));
    EXPECT_EQ(s, "L4");
    EXPECT_FALSE(parser->GetStr(5, s));
    EXPECT_FALSE(parser->GetStr(-1, s));
    EXPECT_TRUE(parser->GetStr(0, s));
}

TEST(BigFilesWindow, AskingPastTheEndOfAFullWindowKeepsItsLines) {
    TempDir dir;
    const auto file = dir / "exact.txt";
    WriteFile(file, NumberedLines(9));  // exactly three sections of 3
    auto parser = WindowParser(file, 9);
    EXPECT_FALSE(parser->FileFinished());
    std::string s;
    EXPECT_FALSE(parser->GetStr(9, s));
    EXPECT_TRUE(parser->FileFinished());
    EXPECT_TRUE(parser->GetStr(0, s));
    EXPECT_EQ(s, "L0");
}

TEST(BigFilesWindow, TinyBuffersStillMoveForward) {
    TempDir dir;
    const auto file = dir / "tiny.txt";
    WriteFile(file, NumberedLines(20));
    for (const std::int64_t maxlines : {-5, 0, 1, 2, 3, 4}) {
        auto parser = WindowParser(file, maxlines);
        EXPECT_EQ(parser->BufLinesCount(), 3) << maxlines;
        const auto lines = WalkForward(*parser);
        ASSERT_EQ(lines.size(), 20u) << maxlines;
        EXPECT_EQ(lines.back(), "L19");
    }
}

TEST(BigFilesWindow, BufferIsLoweredToTheFileSize) {
    TempDir dir;
    const auto file = dir / "small.txt";
    WriteFile(file, "a\nb\n");  // 4 bytes: at most 14 lines of buffer
    auto parser = WindowParser(file, 1000);
    EXPECT_EQ(parser->BufLinesCount(), 12);
}

// The window gives the same lines as the whole list, whatever the section sizes.
TEST(BigFilesWindow, WindowGivesTheLinesOfTheWholeList) {
    std::mt19937 rng(20240611);
    std::string text;
    const char alphabet[] = "ab \t\r\n.-0123456789";
    for (int i = 0; i < 4000; ++i) text += alphabet[rng() % (sizeof(alphabet) - 1)];
    text += "\r\nlast line without end\r";
    TempDir dir;
    const auto file = dir / "random.txt";
    WriteFile(file, text);
    TParserList whole;
    whole.LoadFromFile(file);
    const auto expected = LinesOfList(whole);
    ASSERT_GT(expected.size(), 100u);

    // Byte budgets down to the longest line (a longer line would be cut).
    std::int64_t longest = 0;
    for (const std::string& l : expected) longest = std::max<std::int64_t>(longest, static_cast<std::int64_t>(l.size()));
    struct Case {
        std::int64_t maxlines;
        std::int64_t sectionbytes;
    };
    const Case cases[] = {{10000000, TBigFilesParser::kDefaultSectionBytes}, {3, 1 << 20}, {7, 1 << 20},
                          {30, longest}, {100, longest + 1}, {1000, 2 * longest}, {10, longest + 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxlines << " lines, " << c.sectionbytes << " bytes");
        auto parser = WindowParser(file, c.maxlines, c.sectionbytes);
        std::string s;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_TRUE(parser->GetStr(static_cast<std::int64_t>(i), s)) << i;
            ASSERT_EQ(s, expected[i]) << i;
            // The line before is never dropped by the refill that brings this one.
            if (i > 0) {
                ASSERT_TRUE(parser->GetStr(static_cast<std::int64_t>(i) - 1, s)) << i;
                ASSERT_EQ(s, expected[i - 1]);
            }
        }
        EXPECT_FALSE(parser->GetStr(static_cast<std::int64_t>(expected.size()), s));
        EXPECT_FALSE(parser->ReadFailed());
    }
}

TEST(BigFilesWindow, LineEndsAreCutAsTheLineListCutsThem) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"empty file", "", {}},
        {"no line end", "abc", {"abc"}},
        {"final LF adds no line", "a\nb\n", {"a", "b"}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"lone CR stays", "a\rb\n", {"a\rb"}},
        {"CR at the very end", "a\nb\r", {"a", "b"}},
        {"only a CR after the last LF", "a\n\r", {"a", ""}},
        {"empty lines", "\n\n", {"", ""}},
        {"two CRs before LF", "a\r\r\n", {"a\r"}},
        {"UTF-8 mark stays", "\xEF\xBB\xBFx\ny", {"\xEF\xBB\xBFx", "y"}},
        {"UTF-16 LE", std::string("\xFF\xFE" "a\0\r\0\n\0b\0\r\0c\0\n\0\n\0d\0", 20),
         {"a", "b", "c", "", "d"}},
        {"UTF-16 BE with accent", std::string("\xFE\xFF\0a\0\xE9\0\n", 8), {"a\xC3\xA9"}},
        {"UTF-16 final break adds no line", std::string("\xFF\xFE" "a\0\r\0", 6), {"a"}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir / "ends.txt";
        WriteFile(file, c.bytes);
        TParserList whole;
        whole.LoadFromFile(file);
        EXPECT_EQ(LinesOfList(whole), c.lines);
        auto parser = WindowParser(file, 9, 1 << 20);
        EXPECT_EQ(WalkForward(*parser), c.lines);
        // The reader with the smallest read buffer, so that line ends and UTF-16 code
        // units fall across buffer refills.
        detail::TTextLineReader reader(file, 1);
        std::vector<std::string> read;
        std::vector<char> dest;
        while (reader.ReadLine(dest, 1 << 20, 2 << 20)) {
            read.emplace_back(dest.begin(), dest.end());
            dest.clear();
        }
        EXPECT_EQ(read, c.lines);
    }
}

TEST(BigFilesWindow, ReaderWithSmallBuffersMatchesTheLineList) {
    std::mt19937 rng(77);
    TempDir dir;
    for (int round = 0; round < 40; ++round) {
        std::string text;
        const bool utf16 = round % 4 == 3;
        if (utf16) text = "\xFF\xFE";
        const int n = static_cast<int>(rng() % 300);
        const char alphabet[] = "xy\r\n ";
        for (int i = 0; i < n; ++i) {
            text += alphabet[rng() % 5];
            if (utf16) text += '\0';
        }
        const auto file = dir / "round.txt";
        WriteFile(file, text);
        TParserList whole;
        whole.LoadFromFile(file);
        for (const std::size_t chunk : {1u, 17u, 64u}) {
            detail::TTextLineReader reader(file, chunk);
            std::vector<std::string> read;
            std::vector<char> dest;
            while (reader.ReadLine(dest, 1 << 20, 2 << 20)) {
                read.emplace_back(dest.begin(), dest.end());
                dest.clear();
            }
            ASSERT_EQ(read, LinesOfList(whole)) << "round " << round << " chunk " << chunk;
        }
    }
}

TEST(BigFilesWindow, LineLongerThanTheSectionBudgetIsCut) {
    TempDir dir;
    const auto file = dir / "long.txt";
    WriteFile(file, "short\n" + std::string(100, 'x') + "\r\nafter\n");
    auto parser = WindowParser(file, 30, 32);
    const auto lines = WalkForward(*parser);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "short");
    EXPECT_EQ(lines[1], std::string(32, 'x'));
    EXPECT_EQ(lines[2], "after");
}

TEST(BigFilesWindow, ModeFollowsTheWholeFileLimit) {
    TempDir dir;
    const auto file = dir / "limit.txt";
    WriteFile(file, NumberedLines(10));
    TBigFilesParser::TLimits limits;
    limits.WholeFileLimit = 1000;
    const TBigFilesParser below(file, 999, 9, limits);
    EXPECT_TRUE(below.SimplyKeepingParserList());
    ASSERT_NE(below.ParserList(), nullptr);
    EXPECT_EQ(below.ParserList()->Count(), 10);
    const TBigFilesParser at(file, 1000, 9, limits);
    EXPECT_FALSE(at.SimplyKeepingParserList());
    EXPECT_EQ(at.ParserList(), nullptr);

    EXPECT_EQ(TBigFilesParser::kWholeFileLimit, 100000000);
    EXPECT_EQ(TBigFilesParser::kDefaultLinesInBuffer, 10000000);
    TBigFilesParser standard(file, static_cast<std::int64_t>(std::filesystem::file_size(file)));
    EXPECT_TRUE(standard.SimplyKeepingParserList());
    std::string s;
    EXPECT_TRUE(standard.GetStr(9, s));
    EXPECT_EQ(s, "L9");
    EXPECT_FALSE(standard.GetStr(10, s));
    EXPECT_FALSE(standard.GetStr(-1, s));
    EXPECT_EQ(standard.HeldBytes(), 0u);
}

TEST(BigFilesWindow, MissingFileRaisesTheOpenErrorInBothModes) {
    TempDir dir;
    const auto missing = dir / "nothing-here.txt";
    EXPECT_THROW(TBigFilesParser(missing, 10), EFOpenError);
    TBigFilesParser::TLimits limits;
    limits.WholeFileLimit = 0;
    EXPECT_THROW(TBigFilesParser(missing, 10, 9, limits), EFOpenError);
}

TEST(BigFilesWindow, EmptyFileAnswersNothingInWindowMode) {
    TempDir dir;
    const auto file = dir / "empty.txt";
    WriteFile(file, "");
    auto parser = WindowParser(file, 9);
    std::string s = "x";
    EXPECT_FALSE(parser->GetStr(0, s));
    EXPECT_EQ(s, "");
    EXPECT_EQ(parser->FirstLineInWindow(), -1);
    EXPECT_EQ(parser->FindCharAbsense(' ', 1, 0, 3), 0);
    EXPECT_EQ(parser->FindCopyFromTo("a", 1, 0, 3), -1);
}

TEST(BigFilesWindow, SimpleParserListFromStrings) {
    auto empty = TBigFilesParser::CreateFromStringsAsSimpleParserList(QStringList());
    ASSERT_TRUE(empty->SimplyKeepingParserList());
    std::string s;
    for (const std::int64_t i : {-1, 0, 1, 1000}) EXPECT_FALSE(empty->GetStr(i, s)) << i;

    QStringList text;
    text << "first" << QString::fromUtf8("caf\xC3\xA9") << "";
    auto parser = TBigFilesParser::CreateFromStringsAsSimpleParserList(text);
    EXPECT_TRUE(parser->GetStr(1, s));
    EXPECT_EQ(s, "caf\xC3\xA9");
    EXPECT_TRUE(parser->GetStr(2, s));
    EXPECT_EQ(s, "");
    EXPECT_FALSE(parser->GetStr(3, s));
    text[0] = "changed";  // the parser holds its own copy
    EXPECT_TRUE(parser->GetStr(0, s));
    EXPECT_EQ(s, "first");

    const std::vector<std::string> bytes = {"a", "b\xFF"};
    auto fromBytes = TBigFilesParser::CreateFromStringsAsSimpleParserList(std::span<const std::string>(bytes));
    EXPECT_TRUE(fromBytes->GetStr(1, s));
    EXPECT_EQ(s, "b\xFF");

    TParserList list;
    list.Add("x");
    auto fromList = TBigFilesParser::CreateFromStringsAsSimpleParserList(list);
    EXPECT_TRUE(fromList->GetStr(0, s));
    EXPECT_EQ(s, "x");
}

}  // namespace
}  // namespace qm
