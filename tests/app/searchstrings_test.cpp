// The search strings of the source view: built-in list, reading with byte-order marks,
// writing back in the encoding read, adding and removing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/searchstrings.h"
#include "platform/recording_ui_services.h"
#include "support/test_env.h"

namespace qm::test {
namespace {

// Checks a list of search strings kept as UTF-8 in memory, which remembers the encoding of the
// file it was read from and uses it again when writing. Reading and writing report failure by
// their result instead of raising. A missing file gives false and leaves the built-in strings in
// place. Adding, finding and removing compare without case, and empty text leads to a message
// through the user interface services, which the tests replace by a recorder.
TEST(SearchStrings, MissingFileGivesTheSixBuiltInStrings) {
    TempDir dir;
    TSearchStringsList list;
    EXPECT_FALSE(list.LoadFromFile(dir / "searchstrings.txt"));
    ASSERT_EQ(list.Strings().size(), 6u);
    EXPECT_EQ(list.Strings()[0], "EXCITED STATES");
    EXPECT_EQ(list.Strings()[5], "The wavefunction is stable");
}

TEST(SearchStrings, EveryLineIsAnEntryEmptyOnesToo) {
    TempDir dir;
    // Both kinds of line break may be mixed. The empty second line counts as an entry, but the
    // break after "last" only ends that line and adds no fifth one.
    WriteFile(dir / "s.txt", "first\r\n\r\nthird\nlast\r\n");
    TSearchStringsList list;
    ASSERT_TRUE(list.LoadFromFile(dir / "s.txt"));
    EXPECT_EQ(list.Strings(), (std::vector<std::string>{"first", "", "third", "last"}));
    EXPECT_EQ(list.Encoding(), TTextFileEncoding::Bytes);
}

TEST(SearchStrings, ByteOrderMarksAreReadAndKeptOnWriting) {
    TempDir dir;
    struct Case {
        std::string bytes;
        TTextFileEncoding encoding;
    };
    // The UTF-16 texts are built with an explicit length, since a string made from the pointer
    // alone would end at the first zero byte. In the first text the mark is a separate literal
    // because the hexadecimal escape would otherwise take in the letter A.
    const Case cases[] = {
        {"\xEF\xBB\xBF" "A\xC3\xA9\r\nB\r\n", TTextFileEncoding::Utf8Bom},
        {std::string("\xFF\xFE" "A\0\xE9\0\r\0\n\0B\0\r\0\n\0", 14), TTextFileEncoding::Utf16LE},
        {std::string("\xFE\xFF\0A\0\xE9\0\r\0\n\0B\0\r\0\n", 14), TTextFileEncoding::Utf16BE},
    };
    for (const Case& c : cases) {
        WriteFile(dir / "s.txt", c.bytes);
        TSearchStringsList list;
        ASSERT_TRUE(list.LoadFromFile(dir / "s.txt"));
        EXPECT_EQ(list.Encoding(), c.encoding);
        // The three encodings give the same strings, with é as the two bytes C3 A9, so the rest of
        // the program needn't know how the file was stored.
        EXPECT_EQ(list.Strings(), (std::vector<std::string>{"A\xC3\xA9", "B"}));
        ASSERT_TRUE(list.SaveToFile(dir / "t.txt"));
        TSearchStringsList back;
        ASSERT_TRUE(back.LoadFromFile(dir / "t.txt"));
        EXPECT_EQ(back.Encoding(), c.encoding);
        EXPECT_EQ(back.Strings(), list.Strings());
    }
}

// A list that was never read from a file has no encoding to keep. The first 15 bytes are the 14
// characters of the first entry and a line feed, with no mark before them.
TEST(SearchStrings, BuiltInListIsWrittenWithoutMark) {
    TempDir dir;
    TSearchStringsList list;
    ASSERT_TRUE(list.SaveToFile(dir / "s.txt"));
    const std::string bytes = ReadFile(dir / "s.txt");
    EXPECT_EQ(bytes.substr(0, 15), "EXCITED STATES\n");
}

TEST(SearchStrings, AddOnceAndRemoveWithMessageForEmptyText) {
    ScopedUiServices scope(std::make_unique<RecordingUiServices>());
    auto& ui = static_cast<RecordingUiServices&>(Ui());
    TSearchStringsList list;
    EXPECT_TRUE(list.AddString("SCF Done"));
    EXPECT_FALSE(list.AddString("SCF Done"));
    // The built-in strings take indexes 0 to 5, so the first added one gets 6, and the refused
    // second attempt doesn't move it.
    EXPECT_EQ(list.IndexOf("SCF Done"), 6);
    EXPECT_FALSE(list.RemoveString(""));
    ASSERT_EQ(ui.Count("message"), 1u);
    EXPECT_EQ(ui.entries.back().text, "String not filled!");
    EXPECT_EQ(list.Strings().size(), 7u);
    EXPECT_TRUE(list.RemoveString("instability"));
    EXPECT_EQ(list.IndexOf("instability"), -1);
    EXPECT_FALSE(list.RemoveString("not there"));
}

TEST(SearchStrings, CaseIsIgnoredWhenAddingFindingAndRemoving) {
    ScopedUiServices scope(std::make_unique<RecordingUiServices>());
    auto& ui = static_cast<RecordingUiServices&>(Ui());
    TSearchStringsList list;
    EXPECT_FALSE(list.AddString("excited states"));
    EXPECT_EQ(list.Strings().size(), 6u);
    EXPECT_FALSE(list.AddString(""));
    // The duplicate before was refused silently. The one message comes from the empty text.
    EXPECT_EQ(ui.Count("message"), 1u);
    EXPECT_EQ(list.IndexOf("THERMAL CORRECTION TO"), 2);
    EXPECT_TRUE(list.AddString("\xC3\x84nderung"));
    // Case is ignored beyond ASCII as well: Ä and ä differ in their second UTF-8 byte, so
    // comparing bytes after an ASCII conversion would miss this entry.
    EXPECT_EQ(list.IndexOf("\xC3\xA4NDERUNG"), 6);
    EXPECT_TRUE(list.RemoveString("INSTABILITY"));
    EXPECT_EQ(list.IndexOf("instability"), -1);
}

TEST(SearchStrings, SortIgnoresCaseAndSavesInThatOrder) {
    TempDir dir;
    TSearchStringsList list;
    list.AddString("zeta");
    list.AddString("Alpha");
    list.Sort();
    EXPECT_EQ(list.Strings(),
              (std::vector<std::string>{"ABSORPTION SPECTRUM", "Alpha", "Excitation energies and oscillator strengths",
                                        "EXCITED STATES", "instability", "The wavefunction is stable",
                                        "Thermal correction to", "zeta"}));
    ASSERT_TRUE(list.SaveToFile(dir / "s.txt"));
    TSearchStringsList back;
    ASSERT_TRUE(back.LoadFromFile(dir / "s.txt"));
    // The sorted order is what gets stored, so it is still there after the next reading.
    EXPECT_EQ(back.Strings(), list.Strings());
}

TEST(SearchStrings, UnwritablePlaceGivesFalseWithAReason) {
    TempDir dir;
    std::filesystem::create_directory(dir / "blocked");
    TSearchStringsList list;
    std::string error;
    // The reason goes into an optional argument, which the other tests leave out.
    EXPECT_FALSE(list.SaveToFile(dir / "blocked", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace qm::test
