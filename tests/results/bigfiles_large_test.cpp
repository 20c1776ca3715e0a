// The large-file parser on a real 100,000,000-byte file: read through the window with
// bounded buffers, and held whole when its size is given one byte smaller.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "results/bigfilesparser_u.h"
#include "support/test_env.h"

namespace qm {
namespace {

constexpr std::int64_t kFileBytes = 100000000;
constexpr std::int64_t kLineBytes = 50;  // with its LF
constexpr std::int64_t kLines = kFileBytes / kLineBytes;

// Line i of the generated file, without its LF.
std::string StepLine(std::int64_t i) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "STEP %08lld  E= %14.8f", static_cast<long long>(i), -76.0 - 1e-7 * i);
    std::string line(buf);
    line.resize(kLineBytes - 1, '.');
    return line;
}

void WriteStepsFile(const std::filesystem::path& name) {
    std::ofstream out(name, std::ios::binary);
    std::string block;
    block.reserve(1 << 20);
    for (std::int64_t i = 0; i < kLines; ++i) {
        block += StepLine(i);
        block += '\n';
        if (block.size() >= (1u << 20) - 64) {
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
            block.clear();
        }
    }
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
}

TEST(BigFilesLarge, HundredMillionByteFileStaysWithinTheBufferBound) {
    test::TempDir dir;
    const auto file = dir / "trajectory.trj";
    WriteStepsFile(file);
    ASSERT_EQ(static_cast<std::int64_t>(std::filesystem::file_size(file)), kFileBytes);

    {
        TBigFilesParser::TLimits limits;  // the standard whole-file limit
        limits.SectionBytes = std::int64_t{1} << 20;
        TBigFilesParser parser(file, kFileBytes, TBigFilesParser::kDefaultLinesInBuffer, limits);
        ASSERT_FALSE(parser.SimplyKeepingParserList());
        const std::size_t bound = 9 * (std::size_t{1} << 20) + (std::size_t{3} << 20);

        std::size_t maxheld = parser.HeldBytes();
        std::string_view line;
        std::int64_t count = 0;
        for (std::int64_t i = 0; parser.GetStrView(i, line); ++i) {
            ++count;
            if (i % 997 == 0 || i == kLines - 1) {
                ASSERT_EQ(line, StepLine(i)) << i;
                maxheld = std::max(maxheld, parser.HeldBytes());
            }
        }
        EXPECT_EQ(count, kLines);
        EXPECT_TRUE(parser.FileFinished());
        EXPECT_FALSE(parser.ReadFailed());
        EXPECT_LE(maxheld, bound);
        EXPECT_GT(maxheld, std::size_t{1} << 20);  // the sections were really used

        // The beginning has left the window; the last lines are still there.
        std::string s;
        EXPECT_FALSE(parser.GetStr(0, s));
        EXPECT_EQ(parser.FindCopyFromTo("STEP", 1, 0, kLines), -1);
        EXPECT_EQ(parser.FindCopyFromTo(StepLine(kLines - 1).substr(0, 13), 1, kLines - 100, kLines),
                  kLines - 1);
        EXPECT_EQ(parser.FindCharAbsense('S', 1, kLines - 100, kLines + 5), kLines);
    }

    {
        // Given as one byte smaller, the same file is held whole.
        TBigFilesParser whole(file, kFileBytes - 1);
        ASSERT_TRUE(whole.SimplyKeepingParserList());
        EXPECT_EQ(whole.ParserList()->Count(), kLines);
        std::string s;
        EXPECT_TRUE(whole.GetStr(0, s));
        EXPECT_EQ(s, StepLine(0));
        EXPECT_TRUE(whole.GetStr(kLines - 1, s));
        EXPECT_EQ(s, StepLine(kLines - 1));
        EXPECT_FALSE(whole.GetStr(kLines, s));
    }
}

}  // namespace
}  // namespace qm
