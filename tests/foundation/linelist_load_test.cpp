// Loading files and streams into the 8-bit line list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/EAnsiStringList_u.h"
#include "foundation/MyStreams_u.h"
#include "support/test_env.h"

namespace qm {
namespace {

using Lines = std::vector<std::string>;

Lines LinesOf(const TEAnsiStringList& list) {
    Lines lines;
    for (const std::string_view line : list) lines.emplace_back(line);
    return lines;
}

// Lines of `bytes` as the block reader must cut them: at LF only, one CR before an
// LF dropped, one CR at the very end dropped, no empty line after a final LF.
Lines ExpectedLines(const std::string& bytes) {
    Lines lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n') continue;
        std::string line = bytes.substr(start, i - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = i + 1;
    }
    if (start < bytes.size()) {
        std::string line = bytes.substr(start);
        if (line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

struct LoadCase {
    const char* name;
    std::string bytes;
    Lines lines;
};

std::vector<LoadCase> LoadCases() {
    std::vector<LoadCase> cases = {
        {"CrLfAndLf", "a\r\nb\nc", {"a", "b", "c"}},
        {"EmptyLineBeforeEnd", "a\n\n", {"a", ""}},
        {"LoneCrStaysInLine", "a\rb", {"a\rb"}},
        {"EmptyFile", "", {}},
        {"OneLineNoBreak", "only line", {"only line"}},
        {"FinalBreakAddsNoLine", "x\n", {"x"}},
        {"TrailingCrDropped", "x\ny\r", {"x", "y"}},
        {"OnlyOneCrDropped", "x\r\r\n", {"x\r"}},
        {"OneOfTwoCrsAtTheEndDropped", "x\nab\r\r", {"x", "ab\r"}},
        {"CrCrLfThenCrLf", "a\r\r\nb\r\n\r\n", {"a\r", "b", ""}},
        {"LfOnly", "\n", {""}},
        {"BytesKept", std::string("\x00\xff\t \x80", 5) + "\n", {std::string("\x00\xff\t \x80", 5)}},
        {"Utf16WithoutMarkKeepsBytes", std::string("a\0\n\0", 4), {std::string("a\0", 2), std::string("\0", 1)}},
        {"Utf8MarkStays", "\xEF\xBB\xBFtitle\nnext", {"\xEF\xBB\xBFtitle", "next"}},
    };
    // A CR LF pair whose CR ends the first 64 KiB block and whose LF begins the next.
    {
        std::string bytes = Repeat('a', 65535) + "\r\n" + "tail\n";
        cases.push_back({"CrLfAcrossBlock", bytes, {Repeat('a', 65535), "tail"}});
    }
    // Exactly one full block, the last line without a break.
    {
        std::string bytes = Repeat('b', 100) + "\n" + Repeat('c', 65536 - 101);  // 65,536 bytes
        cases.push_back({"ExactlyOneBlock", bytes, {Repeat('b', 100), Repeat('c', 65536 - 101)}});
    }
    // A line much longer than a block, between short ones.
    {
        std::string bytes = "start\n" + Repeat('L', 200000) + "\r\nend";
        cases.push_back({"LineLongerThanBlock", bytes, {"start", Repeat('L', 200000), "end"}});
    }
    // Many short lines over several blocks, mixed breaks.
    {
        std::string bytes;
        for (int i = 0; i < 30000; ++i) bytes += "line " + std::to_string(i) + (i % 3 ? "\n" : "\r\n");
        cases.push_back({"ManyLines", bytes, ExpectedLines(bytes)});
    }
    return cases;
}

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class LineListLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LineListLoad, FileStreamAndStandGiveTheSameLines) {
    const LoadCase& c = GetParam();
    test::TempDir dir;
    const auto path = dir / "input.txt";
    test::WriteFile(path, c.bytes);

    TEAnsiStringList fromFile;
    EXPECT_EQ(fromFile.LoadFromFile(path), TLoadStatus::Complete);
    EXPECT_EQ(LinesOf(fromFile), c.lines);
    EXPECT_EQ(fromFile.LoadStatus(), TLoadStatus::Complete);
    EXPECT_TRUE(fromFile.LoadError().empty());

    TEAnsiStringList stand;
    EXPECT_EQ(stand.LoadFromFileStand(path, static_cast<std::int64_t>(c.bytes.size())), TLoadStatus::Complete);
    EXPECT_EQ(LinesOf(stand), c.lines);
    EXPECT_EQ(stand.Capacity(), stand.Count()) << "capacity is cut to the count after a file load";

    TMemoryStream memory(c.bytes);
    TEAnsiStringList fromStream;
    EXPECT_EQ(fromStream.LoadFromStream(memory), TLoadStatus::Complete);
    EXPECT_EQ(LinesOf(fromStream), c.lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineListLoad, ::testing::ValuesIn(LoadCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A stream that hands out a few bytes per read, claims a wrong size, and can fail
// after a number of bytes.
class AwkwardStream : public TStream {
public:
    AwkwardStream(std::string bytes, std::size_t perRead, std::int64_t claimedSize, std::size_t failAfter)
        : bytes_(std::move(bytes)), perRead_(perRead), claimedSize_(claimedSize), failAfter_(failAfter) {}
    std::size_t Read(void* buffer, std::size_t count) override {
        if (pos_ >= failAfter_) throw EReadError("Stream read error");
        const std::size_t n = std::min({count, perRead_, bytes_.size() - pos_, failAfter_ - pos_});
        std::memcpy(buffer, bytes_.data() + pos_, n);
        pos_ += n;
        return n;
    }
    std::size_t Write(const void*, std::size_t) override { return 0; }
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override {
        if (origin == TSeekOrigin::soCurrent && offset == 0) return static_cast<std::int64_t>(pos_);
        throw EStreamError("Stream seek error");
    }
    std::int64_t Size() override { return claimedSize_; }

private:
    std::string bytes_;
    std::size_t pos_ = 0;
    std::size_t perRead_;
    std::int64_t claimedSize_;
    std::size_t failAfter_;
};

std::string NumberedLines(int count, const char* breakBytes) {
    std::string bytes;
    for (int i = 0; i < count; ++i) bytes += "row " + std::to_string(i) + " " + Repeat('x', i % 50) + breakBytes;
    return bytes;
}

TEST(LineListLoadStream, InputLongerThanItsStatedSizeIsReadWhole) {
    // The buffer is sized for 10 bytes; the rest arrives in small reads and partial
    // lines must be carried into the larger buffers that follow.
    const std::string bytes = NumberedLines(5000, "\r\n") + Repeat('z', 300000) + "\r\nlast";
    for (std::size_t perRead : {std::size_t{1}, std::size_t{7}, std::size_t{4096}, std::size_t{1} << 20}) {
        AwkwardStream stream(bytes, perRead, 10, std::string::npos);
        TEAnsiStringList list;
        EXPECT_EQ(list.LoadFromStream(stream), TLoadStatus::Complete) << perRead;
        EXPECT_EQ(LinesOf(list), ExpectedLines(bytes)) << perRead;
    }
}

TEST(LineListLoadStream, ReadErrorKeepsWholeLinesAndSaysSo) {
    const std::string bytes = "one\ntwo\nthr";
    AwkwardStream stream(bytes + "ee\nfour\n", 3, 100, bytes.size());
    TEAnsiStringList list;
    EXPECT_EQ(list.LoadFromStream(stream), TLoadStatus::ReadError);
    EXPECT_EQ(list.LoadStatus(), TLoadStatus::ReadError);
    EXPECT_EQ(LinesOf(list), (Lines{"one", "two"})) << "the cut line is not taken for a line";
    EXPECT_FALSE(list.LoadError().empty());
}

TEST(LineListLoadStream, LoadsTheRestFromThePosition) {
    TMemoryStream stream(std::string("skip\nkeep\nthis"));
    stream.SetPosition(5);
    TEAnsiStringList list;
    list.Add("old");
    EXPECT_EQ(list.LoadFromStream(stream), TLoadStatus::Complete);
    EXPECT_EQ(LinesOf(list), (Lines{"keep", "this"}));
}

TEST(LineListLoadFile, MissingFileRaisesAndLeavesTheList) {
    test::TempDir dir;
    TEAnsiStringList list;
    list.Add("kept");
    EXPECT_THROW(list.LoadFromFile(dir / "missing.log"), EFOpenError);
    EXPECT_EQ(LinesOf(list), Lines{"kept"});
    try {
        list.LoadFromFileStand(dir / "missing.log", 0);
        FAIL() << "no error for a missing file";
    } catch (const EFOpenError&) {
        FAIL() << "wrong error class";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()), "File not found: " + (dir / "missing.log").string());
    }
}

TEST(LineListLoadFile, UnreadableFileEndsAsReadError) {
    // A folder opens but cannot be read.
    test::TempDir dir;
    TEAnsiStringList list;
    list.Add("old");
    EXPECT_EQ(list.LoadFromFile(dir.path()), TLoadStatus::ReadError);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.LoadError().empty());
    EXPECT_EQ(list.LoadFromFileStand(dir.path(), 0), TLoadStatus::ReadError);
    EXPECT_EQ(list.Count(), 0);
}

TEST(LineListLoadFile, GivenSizeZeroTakesTheFileSize) {
    test::TempDir dir;
    test::WriteFile(dir / "a.txt", "x\ny\n");
    TEAnsiStringList list;
    EXPECT_EQ(list.LoadFromFile(dir / "a.txt", 0), TLoadStatus::Complete);
    EXPECT_EQ(LinesOf(list), (Lines{"x", "y"}));
    // A wrong size given by the caller changes nothing but the estimates.
    EXPECT_EQ(list.LoadFromFileStand(dir / "a.txt", 1), TLoadStatus::Complete);
    EXPECT_EQ(LinesOf(list), (Lines{"x", "y"}));
}

std::string Utf16(const std::u16string& text, bool bigEndian, bool mark) {
    std::string bytes;
    auto put = [&](char16_t u) {
        const char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>(u >> 8);
        bytes += bigEndian ? hi : lo;
        bytes += bigEndian ? lo : hi;
    };
    if (mark) put(0xFEFF);
    for (char16_t u : text) put(u);
    return bytes;
}

TEST(LineListLoadFile, Utf16WithMarkBecomesUtf8Lines) {
    const std::u16string text = u"caf\u00e9\r\nline two\rthree\n\U0001F600 \u0416\r\n";
    const Lines expected = {"caf\xC3\xA9", "line two", "three", "\xF0\x9F\x98\x80 \xD0\x96"};
    for (bool bigEndian : {false, true}) {
        test::TempDir dir;
        test::WriteFile(dir / "u.txt", Utf16(text, bigEndian, true));
        TEAnsiStringList list;
        EXPECT_EQ(list.LoadFromFile(dir / "u.txt"), TLoadStatus::Complete);
        EXPECT_EQ(LinesOf(list), expected) << (bigEndian ? "big-endian" : "little-endian");
    }
}

TEST(LineListLoadFile, Utf16BrokenPairsBecomeReplacementCharacters) {
    std::u16string text = u"a";
    text += char16_t(0xD800);  // high surrogate without its partner
    text += u"b";
    text += char16_t(0xDC00);  // low surrogate alone
    text += u"\n";
    text += char16_t(0xD83D);  // high surrogate at the very end
    test::TempDir dir;
    std::string bytes = Utf16(text, false, true);
    bytes += 'x';  // an odd byte at the end is ignored
    test::WriteFile(dir / "u.txt", bytes);
    TEAnsiStringList list;
    EXPECT_EQ(list.LoadFromFile(dir / "u.txt"), TLoadStatus::Complete);
    EXPECT_EQ(LinesOf(list), (Lines{"a\xEF\xBF\xBD" "b\xEF\xBF\xBD", "\xEF\xBF\xBD"}));
}

TEST(LineListLoadFile, Utf16MarkOnlyIsEmpty) {
    test::TempDir dir;
    test::WriteFile(dir / "u.txt", "\xFF\xFE");
    TEAnsiStringList list;
    list.Add("old");
    EXPECT_EQ(list.LoadFromFile(dir / "u.txt"), TLoadStatus::Complete);
    EXPECT_EQ(list.Count(), 0);
}

TEST(LineListLoadFile, BigFileReadAheadKeepsEveryLineIntact) {
    // Above the read-ahead size the file is read and cut in parallel pieces; lines, CR
    // LF pairs and a very long line that straddle piece boundaries, a long line inside
    // a piece and an LF that ends a piece must come out whole.
    std::string bytes;
    bytes.reserve(std::size_t{70} << 20);
    int i = 0;
    while (bytes.size() < (std::size_t{16} << 20) - 1) bytes += "first part " + std::to_string(i++) + "\r\n";
    bytes.resize((std::size_t{16} << 20) - 1);
    bytes += "\r\n";  // CR is the last byte of the first piece
    bytes += Repeat('W', std::size_t{20} << 20);  // a line over a whole piece
    bytes += "\n";
    bytes += Repeat('L', 100000) + "\n";  // a long line inside one piece
    while (bytes.size() < (std::size_t{48} << 20) - 64) bytes += "mid " + std::to_string(i++) + "\n";
    bytes += Repeat('p', (std::size_t{48} << 20) - 1 - bytes.size()) + "\n";  // LF ends the third piece
    while (bytes.size() < (std::size_t{66} << 20)) bytes += "  " + std::to_string(i++) + "  0.123456  -1.5\n";
    bytes += "no break at the end\r";
    test::TempDir dir;
    test::WriteFile(dir / "big.log", bytes);
    const Lines expected = ExpectedLines(bytes);

    TEAnsiStringList list;
    EXPECT_EQ(list.LoadFromFile(dir / "big.log", 1000), TLoadStatus::Complete);  // no progress dialog
    EXPECT_EQ(list.Count(), static_cast<int>(expected.size()));
    EXPECT_TRUE(LinesOf(list) == expected);

    TFileStream stream(dir / "big.log", fmOpenRead);
    TEAnsiStringList fromStream;
    EXPECT_EQ(fromStream.LoadFromStream(stream), TLoadStatus::Complete);
    EXPECT_TRUE(LinesOf(fromStream) == expected);
}

TEST(LineListRelease, LinesFromTheReleasedLineOnStayIntact) {
    // A text whose bytes and table lie in mapped blocks (700,000 lines), given back in
    // stretches around lines kept; the stretches end on a long line (kept in a copy of its
    // own), on an empty line and on ordinary ones. Released pages are made unreadable
    // meanwhile: a line read from them ends the test with a fault.
    std::string bytes;
    std::vector<int> points;
    for (int i = 0; i < 700000; ++i) {
        if (i == 200000) {
            points.push_back(i);
            bytes += Repeat('L', 70000) + "\n";
        } else if (i == 400000) {
            points.push_back(i);
            bytes += "\r\n";
        } else {
            bytes += "row " + std::to_string(i) + (i % 3 ? "\n" : "\r\n");
        }
    }
    test::TempDir dir;
    test::WriteFile(dir / "rows.log", bytes);
    const Lines expected = ExpectedLines(bytes);
    TEAnsiStringList list;
    ASSERT_EQ(list.LoadFromFile(dir / "rows.log"), TLoadStatus::Complete);
    ASSERT_EQ(list.Count(), 700000);

    detail::SetReleasedPagesTrap(true);
    std::size_t before = 0;
    std::vector<bool> kept(expected.size(), true);
    const std::vector<std::pair<int, int>> stretches{
        {0, 100000}, {100000, points[0]}, {points[0] + 1, points[1]}, {points[1] + 1, 500000}, {500001, 650000}};
    for (const auto& [from, to] : stretches) {
        list.ReleaseLines(from, to);
        const std::size_t trapped = detail::ReleasedPagesTrapped();
        EXPECT_GE(trapped, before);
        before = trapped;
        std::fill(kept.begin() + from, kept.begin() + to, false);
        for (int k = 0; k < list.Count(); ++k)
            if (kept[static_cast<std::size_t>(k)] && list[k] != expected[static_cast<std::size_t>(k)]) {
                ADD_FAILURE() << "line " << k << " after the release of " << from << " to " << to;
                break;
            }
    }
    // Text and table of the lines before 650,000 went (about 7.4 MB and 5.2 MB: more
    // than the text alone).
    EXPECT_GT(before, std::size_t{10} << 20);

    // A list changed since its load keeps every line.
    TEAnsiStringList changed;
    ASSERT_EQ(changed.LoadFromFile(dir / "rows.log"), TLoadStatus::Complete);
    changed.Add("one more");
    changed.ReleaseLines(0, 650000);
    EXPECT_EQ(detail::ReleasedPagesTrapped(), before);
    EXPECT_EQ(changed[0], "row 0");
    detail::SetReleasedPagesTrap(false);
}

TEST(LineListRelease, SmallStretchesOneAfterAnotherGiveBackWhatOneStretchWould) {
    // Readers give back a job or a step at a time, each far smaller than a 2 MiB granule:
    // the granules that straddle the stretches' meeting points must go too, and a kept
    // line splits the run.
    std::string bytes;
    for (int i = 0; i < 600000; ++i) bytes += "line " + std::to_string(i) + (i % 2 ? "\n" : "\r\n");
    test::TempDir dir;
    test::WriteFile(dir / "rows.log", bytes);
    const Lines expected = ExpectedLines(bytes);
    constexpr std::size_t granule = std::size_t{2} << 20;
    const auto given = [&](const std::vector<std::pair<int, int>>& stretches) {
        TEAnsiStringList list;
        EXPECT_EQ(list.LoadFromFile(dir / "rows.log"), TLoadStatus::Complete);
        detail::SetReleasedPagesTrap(true, granule);
        for (const auto& [from, to] : stretches) list.ReleaseLines(from, to);
        const std::size_t trapped = detail::ReleasedPagesTrapped();
        detail::SetReleasedPagesTrap(false);
        for (int k = 590000; k < list.Count(); ++k)
            if (list[k] != expected[static_cast<std::size_t>(k)]) {
                ADD_FAILURE() << "line " << k;
                break;
            }
        return trapped;
    };
    std::vector<std::pair<int, int>> small;
    for (int from = 0; from < 580000; from += 1000) small.emplace_back(from, from + 1000);
    const std::size_t whole = given({{0, 580000}});
    EXPECT_GE(whole, std::size_t{8} << 20);  // text about 7.5 MB, table 4.6 MB
    EXPECT_EQ(given(small), whole);
    // A kept line (300,000) in the middle: at most the granules around it stay.
    std::vector<std::pair<int, int>> split;
    for (const auto& [from, to] : small) {
        if (to <= 300000 || from > 300000) split.emplace_back(from, to);
        else split.emplace_back(from, 300000), split.emplace_back(300001, to);
    }
    EXPECT_GE(given(split) + 2 * granule, whole);
}

}  // namespace
}  // namespace qm
