// The predefined search strings: built-in defaults, loading and saving searchstrings.txt,
// adding and removing without regard to case, sorting.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/SearchStringsList.h"
#include "foundation/MyStreams_u.h"
#include "platform/program_files.h"
#include "support/test_env.h"

namespace qm::test {
namespace {

// Exercises a list of search strings that holds six built-in entries from construction on and can
// be replaced by a text file in the user folder. Edits compare without case and report whether
// they were done, changed nothing or got blank text. Load takes over the file's lines if the file
// exists, and Save writes the current list for the next start. The fixture removes the file around
// each test, since a leftover would replace the defaults.
std::vector<std::string> Std(const QStringList& list) {
    std::vector<std::string> out;
    for (const QString& s : list) out.push_back(s.toStdString());
    return out;
}

class SearchStringsTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::remove(UserFile(TSearchStringsList::FileName)); }
    void TearDown() override { std::filesystem::remove(UserFile(TSearchStringsList::FileName)); }
};

TEST_F(SearchStringsTest, BuiltInStringsWithoutTheFile) {
    TSearchStringsList list;
    list.Load();
    EXPECT_EQ(list.Strings(), (QStringList{"EXCITED STATES", "ABSORPTION SPECTRUM", "Thermal correction to",
                                           "Excitation energies and oscillator strengths", "instability",
                                           "The wavefunction is stable"}));
}

TEST_F(SearchStringsTest, AddingAndRemovingIgnoreCase) {
    TSearchStringsList list;
    // A string that is already there in another case is refused and the old spelling stays. Blank
    // text gets a result of its own, so a caller can tell it from a duplicate.
    EXPECT_EQ(list.Add("excited states"), TSearchStringsList::TEditResult::Unchanged);
    EXPECT_EQ(list.Strings().size(), 6);
    EXPECT_EQ(list.Add("   "), TSearchStringsList::TEditResult::NotFilled);
    EXPECT_EQ(list.Add(""), TSearchStringsList::TEditResult::NotFilled);
    EXPECT_EQ(list.Add("Mulliken charges"), TSearchStringsList::TEditResult::Done);
    EXPECT_EQ(list.Strings().back(), "Mulliken charges");
    EXPECT_EQ(list.Remove("INSTABILITY"), TSearchStringsList::TEditResult::Done);
    EXPECT_FALSE(list.Strings().contains("instability"));
    EXPECT_EQ(list.Remove("instability"), TSearchStringsList::TEditResult::Unchanged);
    EXPECT_EQ(list.Remove(""), TSearchStringsList::TEditResult::NotFilled);
}

// Without case, "Excitation" comes before "EXCITED" because a sorts before e. "The wavefunction"
// precedes "Thermal" because the blank sorts before r.
TEST_F(SearchStringsTest, SortIgnoresCase) {
    TSearchStringsList list;
    list.Add("zeta");
    list.Add("Alpha");
    list.Sort();
    EXPECT_EQ(Std(list.Strings()),
              (std::vector<std::string>{"ABSORPTION SPECTRUM", "Alpha", "Excitation energies and oscillator strengths",
                                        "EXCITED STATES", "instability", "The wavefunction is stable",
                                        "Thermal correction to", "zeta"}));
}

TEST_F(SearchStringsTest, SavedListIsLoadedNextTime) {
    TSearchStringsList list;
    list.Add("Dipole moment");
    // A letter outside ASCII shows that writing and reading agree on the encoding.
    list.Add("\xC3\x84nderung");
    list.Save();
    EXPECT_TRUE(std::filesystem::exists(UserFile(TSearchStringsList::FileName)));
    TSearchStringsList again;
    again.Load();
    EXPECT_EQ(again.Strings(), list.Strings());
}

TEST_F(SearchStringsTest, ExistingFileReplacesTheDefaultsEvenWhenEmpty) {
    WriteFile(UserFile(TSearchStringsList::FileName), "one\r\ntwo\n");
    TSearchStringsList list;
    list.Load();
    EXPECT_EQ(list.Strings(), (QStringList{"one", "two"}));
    // An empty file is a valid choice of no strings. It clears the two entries loaded before and
    // doesn't bring the built-in ones back.
    WriteFile(UserFile(TSearchStringsList::FileName), "");
    list.Load();
    EXPECT_TRUE(list.Strings().isEmpty());
}

// A folder of that name blocks the file. The failure is raised as an exception, so the caller has
// to handle it.
TEST_F(SearchStringsTest, UnwritablePlaceRaises) {
    TempDir dir;
    std::filesystem::create_directory(dir / "blocked");
    TSearchStringsList list;
    EXPECT_THROW(list.SaveToFile(dir / "blocked"), EFCreateError);
}

}  // namespace
}  // namespace qm::test
