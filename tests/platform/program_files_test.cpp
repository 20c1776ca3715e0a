#include "platform/program_files.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/test_env.h"

namespace qm {
namespace {

TEST(ProgramFiles, RelativeNamesBecomeNativeAndCannotEscape) {
    EXPECT_EQ(ProgramRelativePath("Schemes3\\schemdat.txt"), fs::path("Schemes3/schemdat.txt"));
    EXPECT_EQ(ProgramRelativePath("options.bin"), fs::path("options.bin"));
    EXPECT_TRUE(ProgramRelativePath("..\\etc\\passwd").empty());
    EXPECT_TRUE(ProgramRelativePath("/etc/passwd").empty());
    EXPECT_TRUE(ProgramRelativePath("a/../../b").empty());
    EXPECT_TRUE(ProgramRelativePath("").empty());
}

TEST(ProgramFiles, UserCopyWinsOverShippedDefault) {
    test::TempDir shipped;
    const std::string oldData = std::getenv("QUILLOMAR_DATA") ? std::getenv("QUILLOMAR_DATA") : "";
    ::setenv("QUILLOMAR_DATA", shipped.path().c_str(), 1);
    test::WriteFile(shipped / "table.txt", "shipped");
    EXPECT_EQ(ProgramFile("table.txt"), shipped / "table.txt");
    const fs::path user = UserFile("table.txt");
    EXPECT_EQ(user.parent_path(), UserFolder());
    ASSERT_TRUE(WriteFileAtomically(user, "mine"));
    EXPECT_EQ(ProgramFile("table.txt"), user);
    EXPECT_EQ(test::ReadFile(ProgramFile("table.txt")), "mine");
    fs::remove(user);
    ::setenv("QUILLOMAR_DATA", oldData.c_str(), 1);
}

TEST(ProgramFiles, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
    test::TempDir dir;
    const fs::path p = dir / "sub" / "file.bin";
    ASSERT_TRUE(WriteFileAtomically(p, std::string("a\0b", 3)));
    ASSERT_TRUE(WriteFileAtomically(p, "second"));
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(p, bytes));
    EXPECT_EQ(bytes, "second");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(p.parent_path())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(ProgramFiles, AtomicWriteReportsFailure) {
    test::TempDir dir;
    test::WriteFile(dir / "plainfile", "x");
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(dir / "plainfile" / "child.txt", "data", &error));
    EXPECT_FALSE(error.empty());
}

TEST(ProgramFiles, UserFolderFollowsQuillomarHome) {
    const char* home = std::getenv("QUILLOMAR_HOME");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(UserFolder(), fs::path(home));
}

}  // namespace
}  // namespace qm
