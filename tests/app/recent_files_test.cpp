// The recent-files list: adding with duplicate removal and the limit of 30, the file
// ~last.tmp in the user folder, the menu captions, and reopening.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/RecentFiles.h"
#include "platform/program_files.h"
#include "support/test_env.h"

namespace qm::test {
namespace {

// Keeps a list of opened files as "path, tab, formula" entries, oldest first, and checks how it is
// edited, stored, shown and reopened. Adding an entry marks the list changed, saving clears the
// mark, and loading a file leaves it clear. The menu shows the same entries in reverse, and each
// item carries the index that reopening expects. Reopening passes the path to a callback, which in
// this fixture only records it. The list file lies in the user folder and is shared by the tests,
// so it is removed before and after each one.
class RecentFilesTest : public ::testing::Test {
protected:
    // Removing a file that doesn't exist is not an error for std::filesystem, so this also works
    // on a fresh folder.
    void SetUp() override { std::filesystem::remove(UserFile(TRecentFiles::FileName)); }
    void TearDown() override { std::filesystem::remove(UserFile(TRecentFiles::FileName)); }

    std::vector<std::string> opened;
    // The callback refers to the vector above through this. Google Test builds a new fixture for
    // each test, so both start empty.
    TRecentFiles files{[this](const std::string& path) { opened.push_back(path); }};
};

// The tab is written even when the formula is empty, so the last tab of such an entry still ends
// the path.
TEST_F(RecentFilesTest, AddsNewestLastWithTheFormula) {
    EXPECT_FALSE(files.Changed());
    EXPECT_EQ(files.LastFileOpened(), "");
    files.AddLastOpenedFile("/data/a.log", "C6H6");
    files.AddLastOpenedFile("/data/b.out", "");
    EXPECT_EQ(files.Entries(), (std::vector<std::string>{"/data/a.log\tC6H6", "/data/b.out\t"}));
    EXPECT_TRUE(files.Changed());
    EXPECT_EQ(files.LastFileOpened(), "/data/b.out");
}

TEST_F(RecentFilesTest, SameEntryTwiceLeavesOneAtTheNewestPlace) {
    files.AddLastOpenedFile("/data/a.log", "C6H6");
    files.AddLastOpenedFile("/data/b.log", "H2O");
    // The older entry is dropped and the new spelling goes to the end, so the list shows the path
    // as it was last typed.
    files.AddLastOpenedFile("/DATA/A.LOG", "c6h6");  // the whole entry compared without case
    EXPECT_EQ(files.Entries(), (std::vector<std::string>{"/data/b.log\tH2O", "/DATA/A.LOG\tc6h6"}));
    // The same path with another formula is another entry.
    files.AddLastOpenedFile("/data/b.log", "H2O2");
    EXPECT_EQ(files.Entries().size(), 3u);
}

// The limit removes from the front, where the oldest entry stands: after the 31st file, /f1 is
// gone and /f2 is first.
TEST_F(RecentFilesTest, ThirtyOneFilesKeepTheLastThirty) {
    for (int i = 1; i <= 31; ++i) files.AddLastOpenedFile("/f" + std::to_string(i), "X");
    ASSERT_EQ(files.Entries().size(), 30u);
    EXPECT_EQ(files.Entries().front(), "/f2\tX");
    EXPECT_EQ(files.Entries().back(), "/f31\tX");
}

// The file has one entry per line with plain line feeds, the last line included. The tab of an
// entry without a formula is kept, so the loaded list equals the saved one.
TEST_F(RecentFilesTest, SavesToTheUserFolderAndLoadsBack) {
    files.AddLastOpenedFile("/data/a.log", "C6H6");
    files.AddLastOpenedFile("/data/\xC3\xA9t\xC3\xA9.log", "");
    files.SaveLastOpenedFiles();
    EXPECT_FALSE(files.Changed());
    EXPECT_EQ(ReadFile(UserFile(TRecentFiles::FileName)), "/data/a.log\tC6H6\n/data/\xC3\xA9t\xC3\xA9.log\t\n");

    TRecentFiles again;
    again.LoadLastOpenedFiles();
    EXPECT_EQ(again.Entries(), files.Entries());
    EXPECT_FALSE(again.Changed());
}

// The carriage return must be removed, or it would end up in the path or the formula. A line
// without a tab is kept as a path alone.
TEST_F(RecentFilesTest, MissingFileLeavesTheListAndWindowsLineBreaksAreRead) {
    TRecentFiles list;
    list.LoadLastOpenedFiles();
    EXPECT_TRUE(list.Entries().empty());
    WriteFile(UserFile(TRecentFiles::FileName), "C:\\old.log\r\n/new.log\tCH4\r\n");
    list.LoadLastOpenedFiles();
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"C:\\old.log", "/new.log\tCH4"}));
}

TEST_F(RecentFilesTest, UnwritableFileIsIgnored) {
    TempDir dir;
    std::filesystem::create_directory(dir / "blocked");
    files.AddLastOpenedFile("/a", "");
    files.SaveToFile((dir / "blocked").string());  // a folder stands where the file should go
    // A failed write raises nothing, and the list counts as saved afterwards.
    EXPECT_FALSE(files.Changed());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "blocked"));
}

TEST_F(RecentFilesTest, MenuCaptionsNewestFirstWithTheFormulaAndCtrlR) {
    files.AddLastOpenedFile("/data/a.log", "C6H6");
    files.AddLastOpenedFile("/data/b.log", "");
    const auto items = files.MenuItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].caption, "/data/b.log   Ctrl+R");  // no empty "[]"
    // The index is the position in Entries(), not the row in the menu. The newest entry is row 0
    // here but index 1, so rows must not be passed to ReOpenLastOpenedFile.
    EXPECT_EQ(items[0].index, 1);
    EXPECT_EQ(items[1].caption, "/data/a.log\t[C6H6]");
    EXPECT_EQ(items[1].index, 0);
}

TEST_F(RecentFilesTest, LongCaptionsKeepTheirLast108Characters) {
    // The caption has 200 + 1 + 6 = 207 characters. The last 108 are kept, because the file name
    // and formula stand at the end, and the two dots bring it to 110.
    const std::string path = "/" + std::string(199, 'p');  // 200 characters
    files.AddLastOpenedFile(path, "C2H6");
    files.AddLastOpenedFile("/short", "X");
    const auto items = files.MenuItems();
    const std::string caption = path + "\t[C2H6]";
    EXPECT_EQ(items[1].caption, ".." + caption.substr(caption.size() - 108));
    EXPECT_EQ(items[1].caption.size(), 110u);

    // Characters, not bytes: a caption of 110 two-byte characters is not cut.
    TRecentFiles wide;
    std::string name;
    for (int i = 0; i < 108; ++i) name += "\xC3\xA9";
    wide.AddLastOpenedFile(name, "H");  // name + tab + "[H]" = 112 characters
    const std::string shown = wide.MenuItems()[0].caption;
    EXPECT_EQ(shown.substr(0, 2), "..");
    // The shortcut is added after cutting and doesn't count towards the limit. Of the 112
    // characters, the first four are dropped.
    EXPECT_EQ(shown.substr(shown.size() - 9), "   Ctrl+R");
    EXPECT_EQ(shown.size(), 2 + 104 * 2 + 4 + 9u);  // ".." + 104 é + "\t[H]"
}

TEST_F(RecentFilesTest, EntriesWithoutTabShowUnchanged) {
    WriteFile(UserFile(TRecentFiles::FileName), "/old/one.log\n");
    files.LoadLastOpenedFiles();
    EXPECT_EQ(files.MenuItems()[0].caption, "/old/one.log   Ctrl+R");
}

TEST_F(RecentFilesTest, EntriesWithoutAPathAreNeitherAddedNorLoaded) {
    files.AddLastOpenedFile("", "C6H6");
    EXPECT_TRUE(files.Entries().empty());
    EXPECT_FALSE(files.Changed());
    // Of these five lines, the empty one, the one with only a formula and the one of blanks have
    // no path and are skipped.
    WriteFile(UserFile(TRecentFiles::FileName), "/a.log\tCH4\n\n\tH2O\n   \n/b.log\n");
    files.LoadLastOpenedFiles();
    EXPECT_EQ(files.Entries(), (std::vector<std::string>{"/a.log\tCH4", "/b.log"}));
    for (const auto& item : files.MenuItems()) EXPECT_NE(item.caption.find(".log"), std::string::npos);
}

TEST_F(RecentFilesTest, LastFolderIsTheFolderOfTheNewestFileWhileItExists) {
    TempDir dir;
    EXPECT_EQ(files.LastFolder(), "");
    WriteFile(UserFile(TRecentFiles::FileName), (dir / "old.log").string() + "\tCH4\n");
    files.LoadLastOpenedFiles();
    EXPECT_EQ(files.LastFolder(), dir.path().string());  // from the list, before any opening
    std::filesystem::create_directory(dir / "sub");
    files.AddLastOpenedFile((dir / "sub" / "new.log").string(), "H2O");
    EXPECT_EQ(files.LastFolder(), (dir / "sub").string());
    // The newest entry alone decides. Its folder is missing, so the result is empty, although the
    // entry before it has a folder that exists.
    files.AddLastOpenedFile("/no/such/folder/x.log", "H2O");
    EXPECT_EQ(files.LastFolder(), "");
}

TEST_F(RecentFilesTest, ReopensThePathBeforeTheLastTab) {
    files.ReOpenLastOpenedFile();
    EXPECT_TRUE(opened.empty()) << "Ctrl+R with an empty list does nothing";
    // A path may contain tabs itself, so the split is at the last one: the first line gives
    // "/x/with", tab, "tab.log". A line without a tab is a path as a whole.
    WriteFile(UserFile(TRecentFiles::FileName), "/x/with\ttab.log\tC\n/y.log\tH2\n/z.log\n");
    files.LoadLastOpenedFiles();
    files.ReOpenLastOpenedFile();
    files.ReOpenLastOpenedFile(0);
    files.ReOpenLastOpenedFile(1);
    // With three entries the valid indexes are 0 to 2, so neither this call nor the one with -1
    // reaches the callback.
    files.ReOpenLastOpenedFile(3);
    files.ReOpenLastOpenedFile(-1);
    EXPECT_EQ(opened, (std::vector<std::string>{"/z.log", "/x/with\ttab.log", "/y.log"}));
}

TEST_F(RecentFilesTest, ReopeningMarksTheListChangedThroughTheOpenCommand) {
    // The open command of the main window adds the entry anew, so closing after only
    // reopening still writes the file.
    TRecentFiles list;
    // The callback changes the list while the reopen call is still running. It adds the same entry
    // again, which moves it from index 0 to the end and sets the mark.
    list.SetOpenFile([&list](const std::string& path) { list.AddLastOpenedFile(path, "CH4"); });
    WriteFile(UserFile(TRecentFiles::FileName), "/a.log\tCH4\n/b.log\tH2O\n");
    list.LoadLastOpenedFiles();
    EXPECT_FALSE(list.Changed());
    list.ReOpenLastOpenedFile(0);
    EXPECT_TRUE(list.Changed());
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"/b.log\tH2O", "/a.log\tCH4"}));
    EXPECT_EQ(list.LastFileOpened(), "/a.log");
}

}  // namespace
}  // namespace qm::test
