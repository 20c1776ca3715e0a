// Column placement of the writers, saving files, the clipboard and the coordinate loader.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "molecule/MolData_u.h"
#include "molecule/MolData_writers.h"
#include "molecule/moldata_test_helpers.h"
#include "platform/recording_ui_services.h"
#include "support/test_env.h"

namespace qm {
namespace {

using test::MakeMol;
using ::testing::HasSubstr;

TEST(WritersColumns, Placement) {
    struct Case {
        const char* line;
        const char* text;
        char how;  // 'p' point column, 'e' end column, 'f' start column
        int col;
        int mingap;
        const char* result;
    };
    const Case cases[] = {
        {"", "-1.5", 'p', 6, 0, "   -1.5"},
        {"", "12", 'p', 6, 0, "   12"},
        {"", "12", 'e', 5, 0, "   12"},
        {"abc", "7.25", 'p', 6, 0, "abc 7.25"},
        // Fields of fixed-column formats may touch...
        {"999", "998", 'e', 6, 0, "999998"},
        {"-1234.5678", "-1234.5678", 'p', 16, 0, "-1234.5678-1234.5678"},
        // ...unless a blank is asked for.
        {"999", "998", 'e', 6, 1, "999 998"},
        {"M  V30 COUNTS", "100", 'e', 16, 1, "M  V30 COUNTS 100"},
        {"M  V30 COUNTS", "99", 'e', 16, 1, "M  V30 COUNTS 99"},
        // A text that would overwrite the line follows it after one blank.
        {"abcdef", "12", 'e', 5, 0, "abcdef 12"},
        {"abc   ", "1.5", 'p', 3, 0, "abc 1.5"},
        // Nothing is written before column 1.
        {"", "-12345.5", 'p', 3, 0, "-12345.5"},
        {"", "123456", 'e', 5, 0, "123456"},
        {"", "C", 'f', 0, 0, "C"},
        {"ab", "C", 'f', 5, 1, "ab  C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " | " + c.text);
        std::string line = c.line;
        if (c.how == 'p')
            writers::PutAtPoint(line, c.text, c.col, c.mingap);
        else if (c.how == 'e')
            writers::PutEndingAt(line, c.text, c.col, c.mingap);
        else
            writers::PutFrom(line, c.text, c.col, c.mingap);
        EXPECT_EQ(line, c.result);
    }
}

TEST(WritersFiles, ReplaceAnExistingFileWhole) {
    const test::TempDir dir;
    test::WriteFile(dir / "a.pdb", std::string(10000, 'x'));
    MakeMol({{1, {0, 0, 0}}}).SaveToPDBFile(dir / "a.pdb");
    const std::string text = test::ReadFile(dir / "a.pdb");
    EXPECT_EQ(text.find('x'), std::string::npos);
    EXPECT_TRUE(text.starts_with("REMARK"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

TEST(WritersFiles, FailedWriteIsReported) {
    const test::TempDir dir;
    const TMolData mol = MakeMol({{6, {0, 0, 0}}});
    test::WriteFile(dir / "plain", "file");
    std::filesystem::create_directory(dir / "folder");
    for (const std::filesystem::path& target : {dir / "plain" / "a.mol", dir / "folder"}) {
        SCOPED_TRACE(target.string());
        try {
            mol.SaveToMDLFile(target);
            FAIL() << "no exception";
        } catch (const Exception& e) {
            EXPECT_THAT(std::string(e.what()), HasSubstr(target.string()));
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
    EXPECT_EQ(test::ReadFile(dir / "plain"), "file");
}

TEST(WritersFiles, SaveLinesEndsEveryLineWithLf) {
    const test::TempDir dir;
    const std::vector<std::string> lines = {"a", "", "b"};
    SaveLinesToFile(dir / "t.txt", lines);
    EXPECT_EQ(test::ReadFile(dir / "t.txt"), "a\n\nb\n");
    SaveLinesToFile(dir / "e.txt", std::vector<std::string>{});
    EXPECT_EQ(test::ReadFile(dir / "e.txt"), "");
}

class WritersClipboard : public ::testing::Test {
protected:
    WritersClipboard() : scope_(MakeServices()) {}
    static std::unique_ptr<UiServices> MakeServices() {
        auto services = std::make_unique<RecordingUiServices>();
        ui_ = services.get();
        return services;
    }
    static inline RecordingUiServices* ui_ = nullptr;
    ScopedUiServices scope_;
};

TEST_F(WritersClipboard, CopyPutsTheMoleculeTextWithoutBonds) {
    const TMolData mol = MakeMol({{8, {0, 0, 0.117}}, {1, {0, 0.757, -0.469}}}, {{0, 1}});
    mol.CopyToClipboard();
    std::string expected;
    for (const std::string& line : mol.WriteToStrings(false)) expected += line + "\n";
    EXPECT_EQ(ui_->clipboard, expected);
    EXPECT_EQ(ui_->clipboard.find("Bonds"), std::string::npos);
    EXPECT_EQ(std::count(ui_->clipboard.begin(), ui_->clipboard.end(), '\n'), 2);
}

TEST_F(WritersClipboard, PasteReadsAtomsAndBondLines) {
    const TMolData source = MakeMol({{6, {0, 0, 0}}, {8, {1.2, 0, 0}}, {1, {-0.5, 0.9, 0}}},
                                    {{0, 1, btDouble}, {0, 2, btSingle}});
    std::string text;
    for (const std::string& line : source.WriteToStrings(true)) text += line + "\r\n";
    ui_->clipboard = text;
    TMolData mol = MakeMol({{26, {5, 5, 5}}});
    mol.PasteFromClipboard();
    ASSERT_EQ(mol.AtomsCount(), 3);
    EXPECT_EQ(test::Types(mol), test::Types(source));
    EXPECT_EQ(test::BondTriples(mol), test::BondTriples(source));
    EXPECT_NEAR(mol.Atom(2).Pos.y, 0.9, 1e-12);
}

TEST_F(WritersClipboard, EmptyClipboardGivesAnEmptyMolecule) {
    for (const char* text : {"", "  \r\n\t\n"}) {
        ui_->clipboard = text;
        TMolData mol = MakeMol({{6, {0, 0, 0}}, {6, {1.5, 0, 0}}}, {{0, 1}});
        EXPECT_NO_THROW(mol.PasteFromClipboard());
        EXPECT_EQ(mol.AtomsCount(), 0);
        EXPECT_EQ(mol.BondsCount(), 0);
    }
}

TEST_F(WritersClipboard, TextThatIsNoMoleculeIsRefused) {
    for (const char* text : {"hello world", "Qq 0.0 0.0 0.0\n", "Bonds\n1 2\n"}) {
        SCOPED_TRACE(text);
        ui_->clipboard = text;
        TMolData mol = MakeMol({{6, {0, 0, 0}}});
        try {
            mol.PasteFromClipboard();
            FAIL() << "no exception";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "Incorrect molecule text");
        }
        EXPECT_EQ(mol.AtomsCount(), 0);
    }
}

TEST(WritersLoadFile, ReadsTheAtomLinesOfAnyCoordinateText) {
    const test::TempDir dir;
    test::WriteFile(dir / "a.xyz",
                    "\xEF\xBB\xBF"
                    "C 0.0 0.0 0.0\r\n"
                    "O 1.2 0.0 0.0\r\n"
                    "H -0.5 0.9 0.0\r\n");
    TMolData mol = MakeMol({{26, {5, 5, 5}}, {26, {6, 5, 5}}}, {{0, 1}});
    mol.LoadFromFile(dir / "a.xyz");
    EXPECT_EQ(test::Types(mol), (std::vector<int>{6, 8, 1}));
    EXPECT_EQ(mol.BondsCount(), 0);
    EXPECT_NEAR(mol.Atom(2).Pos.x, -0.5, 1e-12);
}

TEST(WritersLoadFile, FilesWrittenByTheWritersReadBack) {
    const test::TempDir dir;
    const TMolData mol = MakeMol({{17, {1.5, -2.25, 3.125}}, {6, {0, 0, 0}}, {1, {-0.5, 0.75, 0.25}}});
    mol.SaveToXYZFile(dir / "a.xyz");
    mol.SaveToxtbXYZFile(dir / "b.xyz");
    for (const char* name : {"a.xyz", "b.xyz"}) {
        SCOPED_TRACE(name);
        TMolData back;
        back.LoadFromFile(dir / name);
        ASSERT_EQ(test::Types(back), test::Types(mol));
        for (int i = 0; i < mol.AtomsCount(); ++i) {
            EXPECT_NEAR(back.Atom(i).Pos.x, mol.Atom(i).Pos.x, 1e-10);
            EXPECT_NEAR(back.Atom(i).Pos.z, mol.Atom(i).Pos.z, 1e-10);
        }
    }
}

TEST(WritersLoadFile, FailureLeavesTheMoleculeAsItWas) {
    const test::TempDir dir;
    test::WriteFile(dir / "words.txt", "no atoms here\nnone at all\n");
    TMolData mol = MakeMol({{6, {0, 0, 0}}, {6, {1.5, 0, 0}}}, {{0, 1}});
    EXPECT_ANY_THROW(mol.LoadFromFile(dir / "missing.xyz"));
    EXPECT_ANY_THROW(mol.LoadFromFile(dir / "words.txt"));
    EXPECT_EQ(mol.AtomsCount(), 2);
    EXPECT_EQ(mol.BondsCount(), 1);
}

TEST(WritersLoadFile, EmptyFileGivesNoAtoms) {
    const test::TempDir dir;
    test::WriteFile(dir / "empty.xyz", "");
    TMolData mol = MakeMol({{6, {0, 0, 0}}});
    mol.LoadFromFile(dir / "empty.xyz");
    EXPECT_EQ(mol.AtomsCount(), 0);
}

}  // namespace
}  // namespace qm
