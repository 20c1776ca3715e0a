// MDL molfiles (V2000, V3000) and SD files.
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
using ::testing::ElementsAreArray;

// Five atoms with one bond of every kind; bond 3 (1-based) is a hydrogen bond.
TMolData AllBondKinds() {
    return MakeMol({{6, {0, 0, 0}}, {17, {1.78, 0, 0}}, {8, {-1.2, 0.5, 0}}, {1, {-2.1, 1.25, -0.5}}, {7, {0, -1.5, 0}}},
                   {{0, 1, btSingle}, {0, 2, btDouble}, {3, 2, btHBond}, {0, 4, btTriple}, {0, 3, btAromatic}});
}

const std::vector<std::string> kAtomLines = {
    "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0",
    "    1.7800    0.0000    0.0000 Cl  0  0  0  0  0  0  0  0  0  0  0  0",
    "   -1.2000    0.5000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0",
    "   -2.1000    1.2500   -0.5000 H   0  0  0  0  0  0  0  0  0  0  0  0",
    "    0.0000   -1.5000    0.0000 N   0  0  0  0  0  0  0  0  0  0  0  0",
};
// Hydrogen bonds are left out; the aromatic bond has type 4.
const std::vector<std::string> kBondLines = {
    "  1  2  1  0  0  0  0",
    "  1  3  2  0  0  0  0",
    "  1  5  3  0  0  0  0",
    "  1  4  4  0  0  0  0",
};

std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(WritersMdlV2000, WholeFile) {
    const TMolData mol = AllBondKinds();
    const std::vector<std::string> expected =
        Concat({{"", mol.GetBruttoName() + " - Quillomar", "", "  5  4  0  0  0  0  0  0  0  0  1 V2000"},
                kAtomLines,
                kBondLines,
                {"M  END"}});
    EXPECT_THAT(GetMDLFileLines(mol), ElementsAreArray(expected));

    const test::TempDir dir;
    mol.SaveToMDLFile(dir / "a.mol");
    std::string joined;
    for (const std::string& line : expected) joined += line + "\n";
    EXPECT_EQ(test::ReadFile(dir / "a.mol"), joined);
}

TEST(WritersMdlV2000, EmptyMolecule) {
    EXPECT_THAT(GetMDLFileLines(TMolData()),
                ElementsAre("", " - Quillomar", "", "  0  0  0  0  0  0  0  0  0  0  1 V2000", "M  END"));
}

TEST(WritersMdlV2000, CoordinateTooWideForItsFieldIsRefused) {
    // Fixed columns cannot widen: a number that does not fit would shift the fields
    // after it, and the file would read as other coordinates.
    const TMolData mol = MakeMol({{6, {-123456.5, 2.0, -3.0}}});
    try {
        GetMDLFileLines(mol);
        ADD_FAILURE() << "written";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Atom 1 lies too far from the origin for the columns of an MDL molfile: every coordinate must lie "
                  "between -9999.9999 and 99999.9999 angstrom (-123456.5000).");
    }
    // V3000 separates its fields by blanks: there the number simply is wider.
    EXPECT_EQ(GetMDL3000FileLines(mol)[7], "M  V30 1 C -123456.5000 2.0000 -3.0000 0");
}

TEST(WritersMdlV3000, WholeFile) {
    const TMolData mol = AllBondKinds();
    EXPECT_THAT(GetMDL3000FileLines(mol),
                ElementsAre("", mol.GetBruttoName() + " - Quillomar", "", "  0  0  0  0  0  0  0  0  0  0999 V3000",
                            "M  V30 BEGIN CTAB", "M  V30 COUNTS  5  4 0 0 0", "M  V30 BEGIN ATOM",
                            "M  V30 1 C 0.0000 0.0000 0.0000 0", "M  V30 2 Cl 1.7800 0.0000 0.0000 0",
                            "M  V30 3 O -1.2000 0.5000 0.0000 0", "M  V30 4 H -2.1000 1.2500 -0.5000 0",
                            "M  V30 5 N 0.0000 -1.5000 0.0000 0", "M  V30 END ATOM", "M  V30 BEGIN BOND",
                            "M  V30 1 1 1 2", "M  V30 2 2 1 3", "M  V30 4 3 1 5", "M  V30 5 4 1 4", "M  V30 END BOND",
                            "M  V30 END CTAB", "M  END"));
}

TEST(WritersMdlV3000, CountsKeepOneBlankBetweenValues) {
    struct Case {
        int atoms;
        int bonds;
        const char* line;
    };
    for (const Case& c : {Case{5, 4, "M  V30 COUNTS  5  4 0 0 0"}, Case{12, 12, "M  V30 COUNTS 12 12 0 0 0"},
                          Case{100, 99, "M  V30 COUNTS 100 99 0 0 0"}, Case{100, 9, "M  V30 COUNTS 100 9 0 0 0"},
                          Case{1000, 1000, "M  V30 COUNTS 1000 1000 0 0 0"}, Case{0, 0, "M  V30 COUNTS  0  0 0 0 0"}}) {
        SCOPED_TRACE(c.atoms);
        const TMolData mol = test::MakeChain(c.atoms);
        TMolData cut = mol;
        cut.SetBondsCount(c.bonds);
        EXPECT_EQ(GetMDL3000FileLines(cut)[5], c.line);
    }
}

TEST(WritersSdf, WholeFileWithoutValues) {
    const TMolData mol = AllBondKinds();
    const std::vector<std::string> expected =
        Concat({{"job 1", "", "Created by Quillomar", "  5  4  0  0  0  0  0  0  0  0  0    0"},
                kAtomLines,
                kBondLines,
                {"M  END", "$$$$"}});
    EXPECT_THAT(GetSDFFileLines(mol, "job 1", nullptr, "ignored"), ElementsAreArray(expected));
}

TEST(WritersSdf, PerAtomValuesFormADataItem) {
    const TMolData mol = AllBondKinds();
    TDoubleArray values;
    for (const double v : {0.5, -1.25, 10.0, 0.123456, -0.000001}) values.Add(v);
    const test::TempDir dir;
    mol.SaveToSDFFile(dir / "a.sdf", "job", &values, "Mulliken charges");
    const std::string text = test::ReadFile(dir / "a.sdf");
    const std::string tail =
        "M  END\n"
        "> <Mulliken charges>\n"
        "5\n"
        "   1     0.50000\n"
        "   2    -1.25000\n"
        "   3    10.00000\n"
        "   4     0.12346\n"
        "   5     0.00000\n"
        "\n"
        "$$$$\n";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST(WritersSdf, TooFewValuesAreRefusedBeforeWriting) {
    const TMolData mol = AllBondKinds();
    TDoubleArray values;
    values.Add(1.0);
    const test::TempDir dir;
    EXPECT_THROW(mol.SaveToSDFFile(dir / "a.sdf", "job", &values, "q"), Exception);
    EXPECT_FALSE(std::filesystem::exists(dir / "a.sdf"));
}

TEST(WritersSdf, TitleAndDataNameStayOnOneLine) {
    const TMolData mol = MakeMol({{1, {0, 0, 0}}});
    TDoubleArray values;
    values.Add(1.0);
    const std::vector<std::string> lines = GetSDFFileLines(mol, "two\nlines\r", &values, "a\nb");
    EXPECT_EQ(lines[0], "two lines ");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[6], "> <a b>");
}

}  // namespace
}  // namespace qm
