// XYZ lines and files, the xtb coordinate file and the Turbomole block.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "molecule/MolData_u.h"
#include "molecule/MolData_writers.h"
#include "molecule/moldata_test_helpers.h"
#include "support/test_env.h"

namespace qm {
namespace {

using test::MakeMol;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The 1-based columns of the points of a line.
std::vector<int> PointColumns(const std::string& line) {
    std::vector<int> cols;
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '.') cols.push_back(static_cast<int>(i) + 1);
    return cols;
}

TMolData CarbonAndHydrogen() {
    return MakeMol({{6, {-1.5, 0.25, 12.0}}, {1, {0.0, 0.0, 1.0}}}, {{0, 1, btSingle}});
}

TEST(WritersXyzStrings, SymbolLinesPlaceTheCoordinatesByTheirEnds) {
    const TMolData mol = CarbonAndHydrogen();
    std::vector<std::string> lines = {"left over"};
    mol.SaveToXYZStrings(lines, false, false, false);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "C       -1.500000000000      0.250000000000     12.000000000000");
    EXPECT_EQ(lines[1], "H        0.000000000000      0.000000000000      1.000000000000");
}

TEST(WritersXyzStrings, SequenceNumbersAreOneBasedInBothLayouts) {
    const TMolData mol = CarbonAndHydrogen();
    const std::vector<std::string> digits = mol.WriteToXYZStrings(true, true, false);
    ASSERT_EQ(digits.size(), 2u);
    EXPECT_EQ(digits[0].substr(0, 8), "1      6");
    EXPECT_EQ(digits[1].substr(0, 8), "2      1");
    EXPECT_THAT(PointColumns(digits[0]), ElementsAre(22, 42, 63));

    const std::vector<std::string> symbols = mol.WriteToXYZStrings(false, true, false);
    ASSERT_EQ(symbols.size(), 2u);
    EXPECT_EQ(symbols[0].substr(0, 8), "1      C");
    EXPECT_EQ(symbols[1].substr(0, 8), "2      H");
}

TEST(WritersXyzStrings, AtomicNumberLinesWithoutSequence) {
    const std::vector<std::string> lines = CarbonAndHydrogen().WriteToXYZStrings(true, false, false);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(0, 25), "6         -1.500000000000");
    EXPECT_THAT(PointColumns(lines[0]), ElementsAre(13, 36, 59));
}

TEST(WritersXyzStrings, BondListWritesEveryBondWithItsLetter) {
    TMolData mol = MakeMol({{6, {0, 0, 0}}, {6, {1.4, 0, 0}}, {8, {2, 1, 0}}, {1, {3, 1, 0}}, {7, {-1, 0, 0}}},
                           {{0, 1, btSingle}, {1, 2, btAromatic}, {0, 4, btTriple}, {2, 3, btHBond}, {1, 4, btDouble}});
    const std::vector<std::string> lines = mol.WriteToXYZStrings(false, false, true);
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[5], "Bonds");
    EXPECT_EQ(lines[6], "    1     2    S");
    EXPECT_EQ(lines[7], "    2     3    A");
    EXPECT_EQ(lines[8], "    1     5    T");
    EXPECT_EQ(lines[9], "    3     4    H");
    EXPECT_EQ(lines[10], "    2     5    D");
}

TEST(WritersXyzStrings, EmptyMolecule) {
    const TMolData mol;
    std::vector<std::string> lines = {"old"};
    mol.SaveToXYZStrings(lines, true, true, false);
    EXPECT_TRUE(lines.empty());
    mol.SaveToXYZStrings(lines, false, false, true);
    EXPECT_THAT(lines, ElementsAre("Bonds"));
}

TEST(WritersXyzStrings, HugeAtomNumbersStaySeparated) {
    TMolData mol;
    mol.SetAtomsCapacity(123457);
    for (int i = 0; i < 123457; ++i) mol.AddAtom(1, {static_cast<double>(i), 0, 0});
    mol.AddBond(btSingle, 123455, 123456);
    const std::vector<std::string> lines = mol.WriteToXYZStrings(false, false, true);
    EXPECT_EQ(lines.back(), "123456 123457    S");
}

TEST(WritersXyzFile, HasCountAndCommentLinesAndReadsBack) {
    const test::TempDir dir;
    const TMolData mol =
        MakeMol({{8, {0.0, 0.0, 0.117}}, {1, {0.0, 0.757, -0.469}}, {1, {0.0, -0.757, -0.469}}}, {{0, 1}, {0, 2}});
    mol.SaveToXYZFile(dir / "water.xyz");
    const std::string text = test::ReadFile(dir / "water.xyz");
    EXPECT_EQ(text.substr(0, 2), "3\n");
    EXPECT_EQ(text.find("Bonds"), std::string::npos);
    const std::vector<std::string> lines = GetXYZFileLines(mol);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], mol.GetBruttoName());
    EXPECT_EQ(lines[2], "O        0.000000000000      0.000000000000      0.117000000000");

    TMolData back;
    back.LoadFromFile(dir / "water.xyz");
    ASSERT_EQ(back.AtomsCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(back.Atom(i).AtomType, mol.Atom(i).AtomType);
        EXPECT_NEAR(back.Atom(i).Pos.y, mol.Atom(i).Pos.y, 1e-12);
        EXPECT_NEAR(back.Atom(i).Pos.z, mol.Atom(i).Pos.z, 1e-12);
    }
}

TEST(WritersXtbFile, AtomicNumbersAndTenDecimalsAtFixedPoints) {
    const TMolData mol = MakeMol({{6, {1.0, -2.5, 30.125}}, {17, {-10.0, 0.0, 0.5}}});
    const std::vector<std::string> lines = GetxtbXYZFileLines(mol);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "2");
    EXPECT_EQ(lines[1], "Molecule");
    EXPECT_EQ(lines[2].substr(0, 18), "6     1.0000000000");
    EXPECT_EQ(lines[3].substr(0, 18), "17  -10.0000000000");
    for (const int i : {2, 3}) EXPECT_THAT(PointColumns(lines[i]), ElementsAre(8, 38, 68));
    EXPECT_THAT(lines[2], HasSubstr("-2.5000000000"));
    EXPECT_THAT(lines[2], HasSubstr("30.1250000000"));
}

TEST(WritersXtbFile, EmptyMoleculeGivesTwoLines) {
    const test::TempDir dir;
    TMolData().SaveToxtbXYZFile(dir / "xtb.xyz");
    EXPECT_EQ(test::ReadFile(dir / "xtb.xyz"), "0\nMolecule\n");
}

TEST(WritersXtbFile, DummyAtomsAreRefusedBeforeWriting) {
    const test::TempDir dir;
    const TMolData mol = MakeMol({{0, {0, 0, 0}}, {6, {1.5, 0, 0}}});
    try {
        mol.SaveToxtbXYZFile(dir / "xtb.xyz");
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_THAT(std::string(e.what()), HasSubstr("dummy atoms"));
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "xtb.xyz"));
}

TEST(WritersTurbomole, CoordinatesInBohrWithFourteenDecimals) {
    const TMolData mol = MakeMol({{6, {1.0, 0.0, -2.0}}, {17, {0.5, -100.0, 0.0}}});
    std::vector<std::string> lines = {"$title", "x"};
    mol.SaveToTurbomoleStrings(lines);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "$title");
    EXPECT_EQ(lines[2], "$coord");
    EXPECT_EQ(lines[3], "    1.88972598857892      0.00000000000000     -3.77945197715785      C");
    EXPECT_THAT(PointColumns(lines[4]), ElementsAre(6, 28, 50));
    EXPECT_THAT(lines[4], HasSubstr("-188.972598857892"));
    EXPECT_TRUE(lines[4].ends_with("      Cl"));
    EXPECT_EQ(lines[5], "$end");
}

TEST(WritersTurbomole, EmptyMoleculeGivesTheFrameOnly) {
    std::vector<std::string> lines;
    TMolData().SaveToTurbomoleStrings(lines);
    EXPECT_THAT(lines, ElementsAre("$coord", "$end"));
}

}  // namespace
}  // namespace qm
