// Files written piece by piece: whole or not at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/program_files.h"
#include "support/file_size_limit.h"
#include "support/test_env.h"

namespace qm {
namespace {

// Writes files through TAtomicFileWriter and looks at what is on disk before Commit, after it, and
// when it is not reached. FilesIn counts the directory entries, which reveals a temporary file
// left beside the target.
int FilesIn(const std::filesystem::path& dir) {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

TEST(AtomicFileWriter, CommitReplacesTheFileAndAbandonKeepsTheOld) {
    test::TempDir dir;
    const auto path = dir / "out.txt";
    test::WriteFile(path, "old");
    {
        TAtomicFileWriter writer(path);
        ASSERT_TRUE(writer.Write("new "));
        ASSERT_TRUE(writer.Write("text"));
        // Written pieces stay out of the target until Commit, so a reader still sees the old
        // content here.
        EXPECT_EQ(test::ReadFile(path), "old");
        ASSERT_TRUE(writer.Commit()) << writer.Error();
    }
    EXPECT_EQ(test::ReadFile(path), "new text");
    {
        TAtomicFileWriter writer(path);
        // The writer leaves its scope without Commit, which drops the half-written text.
        ASSERT_TRUE(writer.Write("half"));
    }
    EXPECT_EQ(test::ReadFile(path), "new text");
    EXPECT_EQ(FilesIn(dir.path()), 1);
}

TEST(AtomicFileWriter, AFailedWriteIsReportedAndLeavesNoPartialFile) {
    test::TempDir dir;
    const auto path = dir / "big.txt";
    const std::string block(4096, 'x');
    std::string error;
    {
        // Two blocks of 4096 bytes fit under the limit and the third, reaching 12288, does not.
        // The failure may surface in Write or, if data was buffered, in Commit, so ok gathers
        // both.
        test::TFileSizeLimit limit(10000);
        TAtomicFileWriter writer(path);
        bool ok = true;
        for (int i = 0; i < 100 && ok; ++i) ok = writer.Write(block);
        ok = ok && writer.Commit();
        EXPECT_FALSE(ok);
        // The message is copied out because the writer ends with this block, and the directory is
        // checked after that.
        error = writer.Error();
    }
    EXPECT_EQ(error, "Cannot write file: " + path.string());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(FilesIn(dir.path()), 0);
}

TEST(AtomicFileWriter, AFileThatCannotBeCreatedIsReported) {
    test::TempDir dir;
    // A plain file used as a folder makes creation fail. The later calls must fail too and keep
    // the first reason.
    test::WriteFile(dir / "plain", "x");
    TAtomicFileWriter writer(dir / "plain" / "f.txt");
    EXPECT_FALSE(writer.Ok());
    EXPECT_FALSE(writer.Write("a"));
    EXPECT_FALSE(writer.Commit());
    EXPECT_EQ(writer.Error(), "Cannot create file: " + (dir / "plain" / "f.txt").string());
}

}  // namespace
}  // namespace qm
