// Tinker coordinate files and PDB files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/arrays.h"
#include "foundation/qm_exception.h"
#include "molecule/MolData_u.h"
#include "molecule/MolData_writers.h"
#include "molecule/moldata_test_helpers.h"
#include "support/test_env.h"

namespace qm {
namespace {

using test::MakeMol;
using ::testing::ElementsAre;

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Bond 4 is a hydrogen bond between atoms 2 and 3 (1-based).
TMolData TinkerMolecule() {
    return MakeMol({{6, {0, 0, 0}}, {1, {1.09, 0, 0}}, {8, {-1.2, 0.5, 0}}, {1, {-2.0, 1.0, -0.25}}},
                   {{0, 1, btSingle}, {0, 2, btDouble}, {2, 3, btSingle}, {1, 2, btHBond}});
}

TEST(WritersTinker, WholeFile) {
    const TMolData mol = TinkerMolecule();
    const TIntArray types = {1, 5, 7, 21};
    const std::string zero = "0.0000000000";
    EXPECT_THAT(
        GetTinkerFileLines(mol, types),
        ElementsAre("     4  " + mol.GetBruttoName(),
                    "    1 C" + Blanks(10) + zero + Blanks(10) + zero + Blanks(10) + zero + " 1" + Blanks(6) + "2" +
                        Blanks(6) + "3",
                    "    2 H" + Blanks(10) + "1.0900000000" + Blanks(10) + zero + Blanks(10) + zero + " 5" +
                        Blanks(6) + "1" + Blanks(6) + "3",
                    // Bonded atoms in bond order, the hydrogen bond's partner last.
                    "    3 O" + Blanks(9) + "-1.2000000000" + Blanks(10) + "0.5000000000" + Blanks(10) + zero + " 7" +
                        Blanks(6) + "1" + Blanks(6) + "4" + Blanks(6) + "2",
                    // A two-digit type keeps a blank after z.
                    "    4 H" + Blanks(9) + "-2.0000000000" + Blanks(10) + "1.0000000000" + Blanks(9) +
                        "-0.2500000000 21" + Blanks(5) + "3"));
}

TEST(WritersTinker, AtomWithoutBondsEndsAtItsType) {
    const TMolData mol = MakeMol({{10, {0, 0, 0}}});
    const std::vector<std::string> lines = GetTinkerFileLines(mol, TIntArray{3});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "     1  Ne");
    EXPECT_EQ(lines[1].size(), 75u);
    EXPECT_TRUE(lines[1].ends_with(" 3"));
}

TEST(WritersTinker, TooFewTypesAreRefusedBeforeWriting) {
    const test::TempDir dir;
    EXPECT_THROW(TinkerMolecule().SaveToTinkerFile(dir / "a.tnk", TIntArray{1, 5, 7}), Exception);
    EXPECT_FALSE(std::filesystem::exists(dir / "a.tnk"));
}

TEST(WritersTinker, EmptyMolecule) {
    const test::TempDir dir;
    TMolData().SaveToTinkerFile(dir / "a.tnk", TIntArray{});
    EXPECT_EQ(test::ReadFile(dir / "a.tnk"), "     0  \n");
}

TEST(WritersPdb, AtomRecordsWithNameAndElementColumns) {
    const TMolData mol = MakeMol({{6, {1.25, -0.5, 10.25}}, {17, {-12.5, 100.0, -0.001}}, {0, {0, 0, 0}}});
    const test::TempDir dir;
    mol.SaveToPDBFile(dir / "a.pdb");
    EXPECT_EQ(test::ReadFile(dir / "a.pdb"),
              "REMARK  PDB file created by Quillomar program\n"
              "ATOM      1  C   MOL A   1       1.250  -0.500  10.250  1.00  0.00           C\n"
              "ATOM      2 CL   MOL A   1     -12.500 100.000  -0.001  1.00  0.00          CL\n"
              "ATOM      3  X   MOL A   1       0.000   0.000   0.000  1.00  0.00           X\n");
}

TEST(WritersPdb, FieldsByColumn) {
    const std::vector<std::string> lines = GetPDBFileLines(MakeMol({{35, {-999.999, 9999.999, 0.5}}}));
    ASSERT_EQ(lines.size(), 2u);
    const std::string& line = lines[1];
    ASSERT_EQ(line.size(), 78u);
    EXPECT_EQ(line.substr(0, 6), "ATOM  ");
    EXPECT_EQ(line.substr(6, 5), "    1");
    EXPECT_EQ(line.substr(12, 4), "BR  ");
    EXPECT_EQ(line.substr(17, 3), "MOL");
    EXPECT_EQ(line.substr(21, 1), "A");
    EXPECT_EQ(line.substr(22, 4), "   1");
    EXPECT_EQ(line.substr(30, 8), "-999.999");
    EXPECT_EQ(line.substr(38, 8), "9999.999");
    EXPECT_EQ(line.substr(46, 8), "   0.500");
    EXPECT_EQ(line.substr(54, 6), "  1.00");
    EXPECT_EQ(line.substr(60, 6), "  0.00");
    EXPECT_EQ(line.substr(76, 2), "BR");
}

TEST(WritersPdb, EmptyMoleculeGivesTheRemarkOnly) {
    EXPECT_THAT(GetPDBFileLines(TMolData()), ElementsAre("REMARK  PDB file created by Quillomar program"));
}

}  // namespace
}  // namespace qm
