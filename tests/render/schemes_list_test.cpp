// The scheme list and its list file.
#include <gtest/gtest.h>

#include "platform/program_files.h"
#include "platform/recording_ui_services.h"
#include "platform/ui_services.h"
#include "render/SchemeProps_u.h"
#include "render/drawmol.h"
#include "support/test_env.h"

namespace qm {
namespace {

class SchemeList : public ::testing::Test {
protected:
    void SetUp() override { RemoveAllSchemes(); }
    void TearDown() override {
        RemoveAllSchemes();
        SceneScheme = {};
        SceneHooks = {};
    }

    // A scheme file with a recognisable background.
    void MakeScheme(const std::string& file, IntColor back) {
        TScheme s;
        s.backcolor = back;
        s.sourcefilename = (dir.path() / file).string();
        s.SaveToFile(818);
    }

    std::string Name(int i) const { return SchemesData.schemes[static_cast<std::size_t>(i)]->name; }

    test::TempDir dir;
};

TEST(SchemeListLine, NameAndFileOfALine) {
    struct Case {
        const char* line;
        const char* name;
        const char* file;
    };
    const Case cases[] = {
        {"\"Default\"   default.bin", "Default", "default.bin"},
        {"\"Ball and stick\"   ballstick.bin   *", "Ball and stick", "ballstick.bin"},
        {"\"Mr. X\"   mrx.bin", "Mr. X", "mrx.bin"},
        {"\"One\"default.bin", "One", "default.bin"},
        {"\"Only one quote   x.bin", "", "Only"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetNameStr(c.line), c.name) << c.line;
        if (std::string_view(c.line).find("Only") == std::string_view::npos) {
            EXPECT_EQ(GetFileNameStr(c.line), c.file) << c.line;
        }
    }
    EXPECT_EQ(GetNameStr("abcdef"), "bcde");
}

TEST_F(SchemeList, TwoLinesSecondMarked) {
    MakeScheme("default.bin", 0x000001);
    MakeScheme("ballstick.bin", 0x000002);
    const std::string text = "\"Default\"   default.bin\r\n\"Ball and stick\"   ballstick.bin   *\r\n";
    EXPECT_EQ(ReadSchemesFromText(text, dir.path()), 2);
    ASSERT_EQ(SchemesData.SchemesCount, 2);
    EXPECT_EQ(Name(0), "Default");
    EXPECT_EQ(Name(1), "Ball and stick");
    EXPECT_EQ(SchemesData.curscheme, 1);
    EXPECT_EQ(SchemesData.schemes[1]->backcolor, 0x000002u);
    EXPECT_EQ(SchemesData.schemes[1]->sourcefilename, (dir.path() / "ballstick.bin").string());
    // Written back: the same two lines (LF ends).
    EXPECT_EQ(GetSchemesListText(),
              "\"Default\"   default.bin\n\"Ball and stick\"   ballstick.bin   *\n");
}

TEST_F(SchemeList, MissingFirstFileMarkedSecond) {
    MakeScheme("ballstick.bin", 0x000002);
    const std::string text = "\"Default\"   default.bin\n\"Ball and stick\"   ballstick.bin   *\n";
    EXPECT_EQ(ReadSchemesFromText(text, dir.path()), 1);
    ASSERT_EQ(SchemesData.SchemesCount, 1);
    EXPECT_EQ(Name(0), "Ball and stick");
    EXPECT_EQ(SchemesData.curscheme, 0);
}

TEST_F(SchemeList, UnmarkedListAndUnusableLines) {
    MakeScheme("a.bin", 1);
    MakeScheme("b.bin", 2);
    test::WriteFile(dir.path() / "bad.bin", "too short");
    const std::string text =
        "\n   \n\"x\"\n\"Bad\"   bad.bin   *\n\"A\"   a.bin\n\"Up\"   ../a.bin\n\"B\"   B.BIN\n";
    EXPECT_EQ(ReadSchemesFromText(text, dir.path()), 2);
    ASSERT_EQ(SchemesData.SchemesCount, 2);
    EXPECT_EQ(Name(0), "A");
    EXPECT_EQ(Name(1), "B");  // found without regard to case
    // The marked line's scheme was not added: the first scheme is current.
    EXPECT_EQ(SchemesData.curscheme, 0);
}

TEST_F(SchemeList, ByteOrderMarksAreAccepted) {
    MakeScheme("a.bin", 1);
    const std::string utf8 = "\xEF\xBB\xBF\"\xC3\x84rger\"   a.bin   *\n";
    EXPECT_EQ(ReadSchemesFromText(utf8, dir.path()), 1);
    EXPECT_EQ(Name(0), "\xC3\x84rger");
    RemoveAllSchemes();
    const std::u16string line = u"\"\u00C4rger\"   a.bin\r\n";
    std::string utf16 = "\xFF\xFE";
    for (const char16_t c : line) {
        utf16 += static_cast<char>(c & 0xFF);
        utf16 += static_cast<char>(c >> 8);
    }
    EXPECT_EQ(ReadSchemesFromText(utf16, dir.path()), 1);
    EXPECT_EQ(Name(0), "\xC3\x84rger");
}

TEST_F(SchemeList, FullListIgnoresFurtherLines) {
    MakeScheme("a.bin", 1);
    std::string text;
    for (int i = 0; i < MaxSchemesCount + 5; ++i) text += "\"S" + std::to_string(i) + "\"   a.bin\n";
    EXPECT_EQ(ReadSchemesFromText(text, dir.path()), MaxSchemesCount);
    EXPECT_EQ(SchemesData.SchemesCount, MaxSchemesCount);
    EXPECT_FALSE(AddScheme(std::make_unique<TScheme>()));
}

TEST_F(SchemeList, NewSchemeFileNames) {
    EXPECT_EQ(GetSchemeFileByName("Ball & Stick!", dir.path()), (dir.path() / "ballstick.bin").string());
    MakeScheme("ballstick.bin", 1);
    EXPECT_EQ(GetSchemeFileByName("Ball & Stick!", dir.path()), (dir.path() / "ballstick1.bin").string());
    auto listed = std::make_unique<TScheme>();
    listed->sourcefilename = (dir.path() / "BALLSTICK1.bin").string();
    AddScheme(std::move(listed));
    EXPECT_EQ(GetSchemeFileByName("Ball & Stick!", dir.path()), (dir.path() / "ballstick2.bin").string());
    EXPECT_TRUE(FileNameIsInSchemes((dir.path() / "ballstick1.BIN").string()));
    EXPECT_FALSE(FileNameIsInSchemes((dir.path() / "other.bin").string()));
}

TEST_F(SchemeList, StartUpReadsTheShippedList) {
    auto rec = std::make_unique<RecordingUiServices>();
    RecordingUiServices* ui = rec.get();
    ScopedUiServices scope(std::move(rec));
    ReadSchemes();
    EXPECT_TRUE(ui->entries.empty());
    ASSERT_GE(SchemesData.SchemesCount, 4);
    EXPECT_EQ(Name(0), "Ball and stick");
    EXPECT_EQ(SchemesData.curscheme, 0);
    EXPECT_EQ(info, SchemesData.schemes[0].get());
    EXPECT_GT(info->atomsinfo[6].Radius, 0.0);
    EXPECT_EQ(SceneScheme.backcolor, info->backcolor);
    // Saving the list writes the user's copy, which is then read first.
    SchemesData.curscheme = 1;
    std::string error;
    ASSERT_TRUE(SaveSchemesData(&error)) << error;
    ReadSchemes();
    EXPECT_EQ(SchemesData.curscheme, 1);
    EXPECT_EQ(info, SchemesData.schemes[1].get());
    std::filesystem::remove(UserFile(SchemesListFileName));
}

TEST_F(SchemeList, SaveAllWritesIntoTheUserFolderAndReadsBack) {
    auto rec = std::make_unique<RecordingUiServices>();
    ScopedUiServices scope(std::move(rec));
    ReadSchemes();
    ASSERT_GE(SchemesData.SchemesCount, 2);
    SchemesData.schemes[1]->backcolor = 0x00010203;
    SchemesData.curscheme = 1;
    std::string error;
    ASSERT_TRUE(SaveAllSchemes(818, &error)) << error;
    const std::filesystem::path user = UserFile(std::string(SchemesFolderName) + "\\sticks.bin");
    EXPECT_EQ(SchemesData.schemes[1]->sourcefilename, user.string());
    EXPECT_TRUE(std::filesystem::exists(user));
    ReadSchemes();
    EXPECT_EQ(SchemesData.curscheme, 1);
    EXPECT_EQ(info->backcolor, 0x00010203u);
    EXPECT_EQ(info->name, "Sticks");
    std::filesystem::remove_all(UserFile(std::string(SchemesFolderName) + "\\x").parent_path());
}

TEST_F(SchemeList, UnreadableListFallsBackToTheDefaultWithOneWarning) {
    auto rec = std::make_unique<RecordingUiServices>();
    RecordingUiServices* ui = rec.get();
    ScopedUiServices scope(std::move(rec));
    const std::filesystem::path user = UserFile(SchemesListFileName);
    test::WriteFile(user, "\"Gone\"   nosuchscheme.bin   *\n");
    ReadSchemes();
    ASSERT_EQ(SchemesData.SchemesCount, 1);
    EXPECT_EQ(Name(0), "Default");
    EXPECT_EQ(info, SchemesData.schemes[0].get());
    EXPECT_TRUE(info->enablelighting);
    EXPECT_GT(info->atomsinfo[6].Radius, 0.0);
    ASSERT_EQ(ui->entries.size(), 1u);
    EXPECT_EQ(ui->entries[0].kind, "warning");
    std::filesystem::remove(user);
}

}  // namespace
}  // namespace qm
