// The van der Waals radii sets: table files, the list file, the current set and the
// shipped tables.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "foundation/qm_exception.h"
#include "molecule/VanRadiiTables_u.h"
#include "platform/program_files.h"
#include "platform/recording_ui_services.h"
#include "support/test_env.h"

namespace qm {
namespace {

using ::testing::HasSubstr;

// Tables in the user folder's copy of the radii folder; the shipped sets come back at
// the end.
class VanRadiiTablesTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(Folder()); }
    void TearDown() override {
        std::filesystem::remove_all(Folder());
        VanRadiiTables.Finalize();
    }
    static std::filesystem::path Folder() { return UserFolder() / VanRadiiTablesFolder; }
    static void Write(const std::string& name, const std::string& text) { test::WriteFile(Folder() / name, text); }
    static TVanRadiiTable Load(const std::string& text) {
        Write("t.txt", text);
        TVanRadiiTable table;
        table.LoadFromFile(Folder() / "t.txt");
        return table;
    }
    ScopedUiServices ui_{std::make_unique<RecordingUiServices>()};
    RecordingUiServices& Recorded() { return static_cast<RecordingUiServices&>(Ui()); }
};

TEST_F(VanRadiiTablesTest, TableLinesUnitsAndBrackets) {
    const TVanRadiiTable bohr = Load("In bohr\n Bohr \nH 2.0\n// a comment\n  // another\n");
    EXPECT_EQ(bohr.Name, "In bohr");
    EXPECT_NEAR(bohr.Atoms[1].Rad, 1.058354498, 1e-12);
    EXPECT_TRUE(bohr.Atoms[1].HasRad);
    EXPECT_FALSE(bohr.Atoms[6].HasRad);
    EXPECT_EQ(bohr.Atoms[6].Rad, 0);

    for (const char* line : {"C [1.70]", "C 1,70", "c 1.70", "C 1.50\nC 1.70"}) {
        const TVanRadiiTable t = Load(std::string("Set\nangstrom\n") + line + "\n");
        EXPECT_DOUBLE_EQ(t.Atoms[6].Rad, 1.7) << line;
        EXPECT_EQ(t.FileName, Folder() / "t.txt");
    }
}

TEST_F(VanRadiiTablesTest, MalformedTableLinesRaiseAndFillNothing) {
    struct Case {
        const char* line;
        const char* message;
    };
    for (const Case& c : {Case{"C 1.7 \xC3\x85", "Error readin van-der-waals radii."},
                          Case{"", "Error readin van-der-waals radii."},
                          Case{"C", "Error readin van-der-waals radii."}, Case{"Qq 1.7", "Incorrect atom type"}}) {
        TVanRadiiTable t;
        Write("bad.txt", std::string("Set\nangstrom\nH 1.2\n") + c.line + "\n");
        EXPECT_THAT([&] { t.LoadFromFile(Folder() / "bad.txt"); }, ::testing::ThrowsMessage<Exception>(HasSubstr(c.message)))
            << c.line;
        EXPECT_FALSE(t.Atoms[1].HasRad) << c.line;
        EXPECT_TRUE(t.Name.empty());
    }
    TVanRadiiTable t;
    EXPECT_THROW(t.LoadFromFile(Folder() / "t.txt"), std::exception);  // no such file
    Write("nan.txt", "Set\nangstrom\nC 1.7x\n");
    EXPECT_THROW(t.LoadFromFile(Folder() / "nan.txt"), EConvertError);
}

TEST_F(VanRadiiTablesTest, ListMarksTheCurrentSetAndIsWrittenBack) {
    Write("set1.txt", "First\nangstrom\nC 1.7\n");
    Write("set2.txt", "Second\nangstrom\nC 1.8\n");
    Write("tables.txt", "set1.txt\nset2.txt  *\n");
    EXPECT_TRUE(VanRadiiTables.ReadTables());
    ASSERT_EQ(VanRadiiTables.TablesCount(), 2);
    EXPECT_EQ(VanRadiiTables.CurTableNum, 1);
    ASSERT_NE(VanRadiiTables.CurTable, nullptr);
    EXPECT_EQ(VanRadiiTables.CurTable->Name, "Second");
    EXPECT_DOUBLE_EQ(VanRadiiTables.CurTable->Atoms[6].Rad, 1.8);

    VanRadiiTables.SaveMainFileWithDef();
    EXPECT_EQ(test::ReadFile(Folder() / "tables.txt"), "set1.txt\nset2.txt  *\n");
    VanRadiiTables.SetCurTableNum(0);
    VanRadiiTables.SaveMainFileWithDef();
    EXPECT_EQ(test::ReadFile(Folder() / "tables.txt"), "set1.txt  *\nset2.txt\n");
    EXPECT_EQ(Recorded().Count("warning"), 0u);

    // Without a marked line the first set is current.
    Write("tables.txt", "set2.txt\n\nset1.txt\n");
    EXPECT_TRUE(VanRadiiTables.ReadTables());
    EXPECT_EQ(VanRadiiTables.TablesCount(), 2);
    EXPECT_EQ(VanRadiiTables.CurTable->Name, "Second");
}

TEST_F(VanRadiiTablesTest, DamagedOrForeignTablesAreLeftOutWithOneWarning) {
    Write("good.txt", "Good\nangstrom\nC 1.7\n");
    Write("bad.txt", "Bad\nangstrom\nC 1.7 A\n");
    Write("tables.txt", "bad.txt *\n../../outside.txt\ngood.txt\nmissing.txt\n");
    EXPECT_FALSE(VanRadiiTables.ReadTables());
    ASSERT_EQ(VanRadiiTables.TablesCount(), 1);
    EXPECT_EQ(VanRadiiTables.CurTable->Name, "Good");
    ASSERT_EQ(Recorded().Count("warning"), 1u);
    EXPECT_THAT(Recorded().entries.back().text, HasSubstr("bad.txt"));
}

TEST_F(VanRadiiTablesTest, AtMostTwentyOneSets) {
    std::string list;
    for (int i = 0; i < 23; ++i) {
        Write("s" + std::to_string(i) + ".txt", "Set " + std::to_string(i) + "\nangstrom\nH 1.1\n");
        list += "s" + std::to_string(i) + ".txt" + (i == 22 ? "  *" : "") + "\n";
    }
    Write("tables.txt", list);
    EXPECT_FALSE(VanRadiiTables.ReadTables());
    EXPECT_EQ(VanRadiiTables.TablesCount(), TVanRadiiAllData::MaxTablesCount);
    EXPECT_EQ(VanRadiiTables.CurTable->Name, "Set 0");
    EXPECT_EQ(Recorded().Count("warning"), 1u);
}

TEST_F(VanRadiiTablesTest, ShippedSetsReadWithMantinaCurrent) {
    EXPECT_TRUE(VanRadiiTables.ReadTables());
    ASSERT_EQ(VanRadiiTables.TablesCount(), 3);
    ASSERT_NE(VanRadiiTables.CurTable, nullptr);
    EXPECT_THAT(VanRadiiTables.CurTable->Name, HasSubstr("Mantina"));
    EXPECT_DOUBLE_EQ(VanRadiiTables.CurTable->Atoms[1].Rad, 1.10);
    for (const auto& t : VanRadiiTables.Tables) {
        for (const int type : {1, 6, 7, 8, 16, 17, 53}) EXPECT_TRUE(t->Atoms[type].HasRad) << t->Name << " " << type;
        EXPECT_DOUBLE_EQ(t->Atoms[6].Rad, t->Name.starts_with("Alvarez") ? 1.77 : 1.70);
    }
    EXPECT_EQ(Recorded().Count("warning"), 0u);
}

TEST_F(VanRadiiTablesTest, NoListMeansNoSets) {
    Write("tables.txt", "");
    EXPECT_TRUE(VanRadiiTables.ReadTables());
    EXPECT_EQ(VanRadiiTables.TablesCount(), 0);
    EXPECT_EQ(VanRadiiTables.CurTable, nullptr);

    // Neither a user list nor a shipped one.
    std::filesystem::remove(Folder() / "tables.txt");
    const std::string shipped = ShippedDataFolder().string();
    const test::TempDir empty;
    ::setenv("QUILLOMAR_DATA", empty.path().c_str(), 1);
    const bool read = VanRadiiTables.ReadTables();
    ::setenv("QUILLOMAR_DATA", shipped.c_str(), 1);
    EXPECT_TRUE(read);
    EXPECT_EQ(VanRadiiTables.CurTable, nullptr);
    EXPECT_EQ(Recorded().Count("warning"), 0u);
}

}  // namespace
}  // namespace qm
