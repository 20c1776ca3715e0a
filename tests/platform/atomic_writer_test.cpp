// Files written piece by piece: whole or not at all.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "platform/program_files.h"
#include "support/test_env.h"

namespace qm {
namespace {

int FilesIn(const std::filesystem::path& dir) {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

// Limits the size of files this process may write (writes beyond it fail with EFBIG
// instead of raising SIGXFSZ) for the life of the object.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST(AtomicFileWriter, CommitReplacesTheFileAndAbandonKeepsTheOld) {
    test::TempDir dir;
    const auto path = dir / "out.txt";
    test::WriteFile(path, "old");
    {
        TAtomicFileWriter writer(path);
        ASSERT_TRUE(writer.Write("new "));
        ASSERT_TRUE(writer.Write("text"));
        EXPECT_EQ(test::ReadFile(path), "old");
        ASSERT_TRUE(writer.Commit()) << writer.Error();
    }
    EXPECT_EQ(test::ReadFile(path), "new text");
    {
        TAtomicFileWriter writer(path);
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
        TFileSizeLimit limit(10000);
        TAtomicFileWriter writer(path);
        bool ok = true;
        for (int i = 0; i < 100 && ok; ++i) ok = writer.Write(block);
        ok = ok && writer.Commit();
        EXPECT_FALSE(ok);
        error = writer.Error();
    }
    EXPECT_EQ(error, "Cannot write file: " + path.string());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(FilesIn(dir.path()), 0);
}

TEST(AtomicFileWriter, AFileThatCannotBeCreatedIsReported) {
    test::TempDir dir;
    test::WriteFile(dir / "plain", "x");
    TAtomicFileWriter writer(dir / "plain" / "f.txt");
    EXPECT_FALSE(writer.Ok());
    EXPECT_FALSE(writer.Write("a"));
    EXPECT_FALSE(writer.Commit());
    EXPECT_EQ(writer.Error(), "Cannot create file: " + (dir / "plain" / "f.txt").string());
}

}  // namespace
}  // namespace qm
