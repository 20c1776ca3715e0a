// File names, extensions, folders, batch-control lists and file questions.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/FirstSimpleFuncs_files.h"
#include "foundation/qm_exception.h"
#include "foundation/withtext.h"
#include "platform/recording_ui_services.h"
#include "support/test_env.h"

namespace qm {
namespace {

using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

TEST(TextFileNames, ExtensionsBelongToTheFileNamePart) {
    const struct {
        const char* name;
        const char* cut;     // CutFileExt
        const char* remove;  // RemoveFileExt
    } cases[] = {
        {"/home/u/my.dir/file.txt", "/home/u/my.dir/file", "/home/u/my.dir/file"},
        {"C:\\my.dir\\file.txt", "C:\\my.dir\\file", "C:\\my.dir\\file"},
        {"/home/u/my.dir/file", "/home/u/my.dir/file", "/home/u/my.dir/file"},
        {"a.b.gjf", "a", "a.b"},
        {"file", "file", "file"},
        {"", "", ""},
        {"/home/u/.config", "/home/u/.config", "/home/u/.config"},
        {".hidden.txt", ".hidden", ".hidden"},
        {"dir.d/", "dir.d/", "dir.d/"},
        {"name.", "name", "name"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CutFileExt(c.name), c.cut) << c.name;
        EXPECT_EQ(RemoveFileExt(c.name), c.remove) << c.name;
        EXPECT_EQ(ExtractFullFileNameWithoutExt(c.name), c.remove) << c.name;
    }
}

TEST(TextFileNames, ExtensionsInStandardForm) {
    EXPECT_EQ(ExtractFileExtInStandFormatNoPoint(".gjf"), "gjf");
    EXPECT_EQ(ExtractFileExtInStandFormatNoPoint("gjf"), "gjf");
    EXPECT_EQ(ExtractFileExtInStandFormatNoPoint("a.gjf"), "gjf");
    EXPECT_EQ(ExtractFileExtInStandFormatNoPoint(".tar.gz"), "tar.gz");
    EXPECT_EQ(ExtractFileExtInStandFormatNoPoint(""), "");

    EXPECT_EQ(AddExt("mol.xyz", "pdb"), "mol.xyz");
    EXPECT_EQ(AddExt("molecule", ".pdb"), "molecule.pdb");
    EXPECT_EQ(AddExt("a.b", "pdb"), "a.b");
    EXPECT_EQ(AddExt("a.longext", "pdb"), "a.longext.pdb");  // no point among the last six
    EXPECT_EQ(AddExt("/x/my.dir/mol", "pdb"), "/x/my.dir/mol.pdb");
    EXPECT_EQ(AddExt("", "pdb"), ".pdb");

    EXPECT_EQ(AddOrReplaceExtFine("a.b.gjf", "out"), "a.b.out");
    EXPECT_EQ(AddOrReplaceExtFine("job", ".out"), "job.out");
    EXPECT_EQ(AddOrReplaceExtFine("/w/v.1/job", ".out"), "/w/v.1/job.out");
}

TEST(TextFileNames, NumberedFileNames) {
    EXPECT_EQ(GetDigitsCountByMaxNumber(1), 2);
    EXPECT_EQ(GetDigitsCountByMaxNumber(99), 2);
    EXPECT_EQ(GetDigitsCountByMaxNumber(100), 3);
    EXPECT_EQ(GetDigitsCountByMaxNumber(999), 3);
    EXPECT_EQ(GetDigitsCountByMaxNumber(1000), 4);
    EXPECT_EQ(GetDigitsCountByMaxNumber(1000000), 7);
    EXPECT_EQ(GetDigitsCountByMaxNumber(0), 2);
    EXPECT_EQ(GetDigitsCountByMaxNumber(-5), 2);

    EXPECT_EQ(InsertDigitIntoFile("/a/frame.bmp", 7, 120), "/a/frame_007.bmp");
    EXPECT_EQ(InsertDigitIntoFile("C:\\a\\frame.bmp", 7, 120), "C:\\a\\frame_007.bmp");
    EXPECT_EQ(InsertDigitIntoFile("/a/frame", 3, 5), "/a/frame_03");
    EXPECT_EQ(InsertDigitIntoFile("/a.d/frame", 12, 1000), "/a.d/frame_0012");
    EXPECT_EQ(InsertDigitIntoFile("f.png", 1234, 10), "f_1234.png");
}

TEST(TextFileNames, ShortNames) {
    EXPECT_EQ(CutMoreThan8CharsInFileName("C:\\jobs\\verylongname.inp"), "C:/jobs/verylon_.inp");
    EXPECT_EQ(CutMoreThan8CharsInFileName("/jobs/verylongname.inp"), "/jobs/verylon_.inp");
    EXPECT_EQ(CutMoreThan8CharsInFileName("/jobs/short.inp"), "/jobs/short.inp");
    EXPECT_EQ(CutMoreThan8CharsInFileName("/jobs/exactly8.a.b"), "/jobs/exactly8.a.b");
    EXPECT_EQ(CutMoreThan8CharsInFileName("/long.folder.name/ninechars"), "/long.folder.name/ninecha_");
    EXPECT_EQ(CutMoreThan8CharsInFileName(""), "");
}

TEST(TextFileNames, Separators) {
    EXPECT_EQ(AddStandSlashToDirName("/a/b"), "/a/b/");
    EXPECT_EQ(AddStandSlashToDirName("/a/b/"), "/a/b/");
    EXPECT_EQ(AddStandSlashToDirName("C:\\a\\"), "C:\\a\\");
    EXPECT_EQ(AddStandSlashToDirName(""), "");
    EXPECT_EQ(SetStandSlashesToFileName("C:\\a\\b.txt"), "C:/a/b.txt");
    EXPECT_EQ(SetStandSlashesToFileName("/a/b"), "/a/b");
}

TEST(TextFileNames, AlterFolderForFile) {
    auto owned = std::make_unique<RecordingUiServices>();
    RecordingUiServices* ui = owned.get();
    ScopedUiServices scope(std::move(owned));

    EXPECT_EQ(AlterFolderForFile(" /in/sub/a.gjf ", "/in", "/out", true), "/out/sub/a.gjf");
    EXPECT_EQ(AlterFolderForFile("C:\\In\\A.gjf", "c:\\in\\", "D:\\Out", false), "d:/out/a.gjf");
    EXPECT_EQ(ui->Count("message"), 0u);

    EXPECT_EQ(AlterFolderForFile("/In/a.gjf", "/in", "/out", true), "");
    EXPECT_EQ(AlterFolderForFile("/inner/a.gjf", "/in", "/out", true), "");
    ASSERT_EQ(ui->Count("message"), 2u);
    EXPECT_EQ(ui->entries[0].text, "The input folder does not match the file name.");
}

TEST(TextBatchLists, RoundTrip) {
    const Strings files = {"/w/a.gjf", "/w/b.c.com", "/w/noext"};
    const Strings bcf = ConvertFilesListToBCFFile(files, false);
    EXPECT_EQ(bcf, (Strings{"!", "!user created batch file list", "!start=1", "!", "/w/a.gjf , /w/a.out",
                            "/w/b.c.com , /w/b.c.out", "/w/noext , /w/noext.out"}));
    EXPECT_EQ(ConvertBCFFileToFilesList(bcf), files);
    EXPECT_EQ(ConvertFilesListToBCFFile(files, true).size(), 3u);
    EXPECT_EQ(ConvertBCFFileToFilesList(Strings{"", "  ", "x.gjf", "y.gjf ! note", "\tz.gjf,z.out"}),
              (Strings{"x.gjf", "z.gjf,z.out"}));
}

TEST(TextFileSizes, SizeNames) {
    const struct {
        std::int64_t size;
        const char* text;
    } cases[] = {
        {0, "0B"},
        {999, "999B"},
        {1000, "1KB"},
        {999999, "999KB"},
        {1000000, "1MB"},
        {999999999, "999MB"},
        {1000000000, "1GB"},
        {999999999999LL, "999GB"},
        {1000000000000LL, "1TB"},
        {25000000000000LL, "25TB"},
    };
    for (const auto& c : cases) EXPECT_EQ(GetFileSizeName(c.size), c.text) << c.size;
}

TEST(TextFileMasks, Matching) {
    EXPECT_TRUE(MatchesFileMask("a.log", "*.log"));
    EXPECT_TRUE(MatchesFileMask("A.LOG", "*.log"));
    EXPECT_FALSE(MatchesFileMask("a.log.bak", "*.log"));
    EXPECT_TRUE(MatchesFileMask("noext", "*.*"));
    EXPECT_TRUE(MatchesFileMask("frame_01.bmp", "frame_??.bmp"));
    EXPECT_FALSE(MatchesFileMask("frame_1.bmp", "frame_??.bmp"));
    EXPECT_TRUE(MatchesFileMask("abcabc", "*abc"));
    EXPECT_TRUE(MatchesFileMask("x", "*"));
    EXPECT_FALSE(MatchesFileMask("x", ""));
}

class TextFolders : public ::testing::Test {
protected:
    void SetUp() override {
        test::WriteFile(dir / "b.log", "bb");
        test::WriteFile(dir / "a.log", "a");
        test::WriteFile(dir / "c.txt", "ccc");
        fs::create_directories(dir.path() / "sub" / "deep");
        test::WriteFile(dir.path() / "sub" / "s.log", "s");
        test::WriteFile(dir.path() / "sub" / "deep" / "d.log", "dddd");
        fs::create_directories(dir.path() / "folder.log");
    }
    std::string Root() const { return dir.path().string(); }
    test::TempDir dir;
};

TEST_F(TextFolders, ListsFilesMatchingTheFilter) {
    EXPECT_EQ(GetFilesInDir(Root(), "*.log", false), (Strings{Root() + "/a.log", Root() + "/b.log"}));
    EXPECT_EQ(GetFilesInDir(Root() + "/", "*.log", false), (Strings{Root() + "/a.log", Root() + "/b.log"}));
    EXPECT_EQ(GetFilesInDir("", "*.*", true), Strings{});
    EXPECT_EQ(GetFilesInDir(Root() + "/missing", "*.*", true), Strings{});
}

TEST_F(TextFolders, SubFoldersComeFirst) {
    EXPECT_EQ(GetFilesInDir(Root(), "*.log", true),
              (Strings{Root() + "/sub/deep/d.log", Root() + "/sub/s.log", Root() + "/a.log", Root() + "/b.log"}));
}

TEST_F(TextFolders, CheckFunctionSeesBareNames) {
    Strings seen;
    const Strings found = GetFilesInDirWithChekcFunc(Root(), "*.*", false, [&](const std::string& name) {
        seen.push_back(name);
        return name != "b.log";
    });
    EXPECT_EQ(seen, (Strings{"a.log", "b.log", "c.txt"}));
    EXPECT_EQ(found, (Strings{Root() + "/a.log", Root() + "/c.txt"}));
}

TEST_F(TextFolders, SymbolicLinkLoopsAreNotFollowed) {
    std::error_code ec;
    fs::create_directory_symlink(dir.path(), dir.path() / "sub" / "loop", ec);
    if (ec) GTEST_SKIP() << "no symbolic links here";
    EXPECT_EQ(GetFilesInDir(Root(), "*.log", true).size(), 4u);
}

TEST_F(TextFolders, DeleteAllFilesKeepsFolders) {
    DeleteAllFilesFromDir(Root() + "/sub", true);
    EXPECT_FALSE(fs::exists(dir.path() / "sub" / "s.log"));
    EXPECT_FALSE(fs::exists(dir.path() / "sub" / "deep" / "d.log"));
    EXPECT_TRUE(fs::is_directory(dir.path() / "sub" / "deep"));
    EXPECT_TRUE(fs::exists(dir.path() / "a.log"));
    DeleteAllFilesFromDir(Root(), false);
    EXPECT_FALSE(fs::exists(dir.path() / "a.log"));
    EXPECT_TRUE(fs::is_directory(dir.path() / "folder.log"));
}

TEST_F(TextFolders, FileSizes) {
    EXPECT_EQ(GetFileSize(Root() + "/c.txt"), 3);
    EXPECT_EQ(GetFileSize(Root() + "/missing.txt"), -1);
    EXPECT_EQ(GetFileSize(Root() + "/sub"), -1);
    EXPECT_EQ(GetFileSize(Root() + "/*.txt"), 3);
    EXPECT_EQ(GetFileSize(Root() + "/b.*"), 2);
    EXPECT_EQ(GetFileSize(Root() + "/folder.*"), -1);
    EXPECT_EQ(GetFileSize(""), -1);
}

TEST_F(TextFolders, UnicodeByteOrderMark) {
    test::WriteFile(dir / "u16.txt", std::string("\xFF\xFE" "a\0", 4));
    test::WriteFile(dir / "u8.txt", "\xEF\xBB\xBF" "a");
    test::WriteFile(dir / "one.txt", "\xFF");
    test::WriteFile(dir / "empty.txt", "");
    EXPECT_TRUE(FileIsInUnicodeFormat(Root() + "/u16.txt"));
    EXPECT_FALSE(FileIsInUnicodeFormat(Root() + "/u8.txt"));
    EXPECT_FALSE(FileIsInUnicodeFormat(Root() + "/one.txt"));
    EXPECT_FALSE(FileIsInUnicodeFormat(Root() + "/empty.txt"));
    EXPECT_THROW(FileIsInUnicodeFormat(Root() + "/missing.txt"), Exception);
    EXPECT_THROW(FileIsInUnicodeFormat(Root() + "/sub"), Exception);
}

TEST(TextFragmentFile, LivesInTheSharedCacheFolder) {
    const std::string name = GetProgFragTmpFileName();
    EXPECT_EQ(fs::path(name).filename(), "molfragment.xyz");
    EXPECT_EQ(GetProgFragTmpFileName(), name);
}

TEST(FirstSimpleFuncs, InputFileProblemSaysWhatIsWrongWithAnInput) {
    const test::TempDir dir;
    test::WriteFile(dir / "good.log", "text\n");
    fs::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_symlink(dir / "loop2", dir / "loop1");
    fs::create_symlink(dir / "loop1", dir / "loop2");
    fs::create_symlink(dir / "gone.log", dir / "dangling");
    fs::create_symlink(dir / "good.log", dir / "link.log");
    const std::string d = dir.path().string();
    struct Case {
        fs::path file;
        std::string problem;
    };
    const Case cases[] = {
        {dir / "good.log", ""},
        {dir / "link.log", ""},
        {dir / "missing.log", "File " + d + "/missing.log does not exist."},
        {dir / "dangling", "File " + d + "/dangling does not exist."},
        {dir / "folder", d + "/folder is a folder, not a file."},
        {dir / "pipe", d + "/pipe is not a regular file."},  // answered at once, not waited on
        {"/dev/zero", "/dev/zero is not a regular file."},
    };
    for (const Case& c : cases) EXPECT_EQ(InputFileProblem(c.file), c.problem) << c.file;
    EXPECT_NE(InputFileProblem(dir / "loop1").find(d + "/loop1 cannot be opened: "), std::string::npos);

    // A file without read permission (root reads every file, so only an ordinary user
    // can see this refusal).
    test::WriteFile(dir / "secret.log", "text\n");
    fs::permissions(dir / "secret.log", fs::perms::none);
    if (::geteuid() != 0)
        EXPECT_EQ(InputFileProblem(dir / "secret.log"), d + "/secret.log cannot be read: permission denied.");
    else
        EXPECT_EQ(InputFileProblem(dir / "secret.log"), "");
}

}  // namespace
}  // namespace qm
