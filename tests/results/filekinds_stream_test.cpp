// The file-reading tests of the kind recognition: multi-structure XYZ texts, read line by
// line whatever the file's size.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "foundation/MyStreams_u.h"
#include "results/filetests_u.h"
#include "support/test_env.h"

namespace qm {
namespace {

using test::TempDir;
using test::WriteFile;

// One structure: an atom-count line, a comment line and `atoms` element lines.
std::string Structure(int atoms, const std::string& comment = "comment") {
    std::string text = std::to_string(atoms) + "\n" + comment + "\n";
    for (int i = 0; i < atoms; ++i) text += "C   " + std::to_string(i) + ".000000   0.500000  -1.250000\n";
    return text;
}

struct TMultiCase {
    const char* name;
    std::string text;
    bool expected;
};

std::string CaseName(const ::testing::TestParamInfo<TMultiCase>& info) { return info.param.name; }
void PrintTo(const TMultiCase& c, std::ostream* os) { *os << c.name; }

class FileKindMultiXYZ : public ::testing::TestWithParam<TMultiCase> {};

TEST_P(FileKindMultiXYZ, Recognises) {
    const TempDir dir;
    const auto file = dir / "test.txt";
    WriteFile(file, GetParam().text);
    EXPECT_EQ(XYZfileisMultyStruct(file), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FileKindMultiXYZ,
    ::testing::Values(
        TMultiCase{"OneStructure", Structure(5), false}, TMultiCase{"FiveAndFive", Structure(5) + Structure(5), true},
        TMultiCase{"FiveAndSix", Structure(5) + Structure(6), false},
        TMultiCase{"ThreeOfAnySize", Structure(3) + Structure(4) + Structure(5), true},
        TMultiCase{"ThreeStartedButCut", Structure(3) + Structure(4) + "5\ncomment\nC 0.0 0.0 0.0\n", true},
        TMultiCase{"CrLfLines",
                   "2\r\nc\r\nH 0.0 0.0 0.0\r\nH 0.0 0.0 0.7\r\n2\r\nc\r\nH 0.0 0.0 0.0\r\nH 0.0 0.0 0.8\r\n", true},
        TMultiCase{"MoldenLineEndsTheTest",
                   Structure(2) + Structure(2).substr(0, 2) + " [MOLDEN FORMAT] \n" + Structure(2), false},
        TMultiCase{"MoldenFileWithGeometries", "[Molden Format]\n[GEOMETRIES] XYZ\n" + Structure(2) + Structure(2),
                   false},
        // A blank line inside a block counts in its size.
        TMultiCase{"BlankInsideFirstBlock",
                   "2\nc\nC 0.0 0.0 0.0\n\nC 0.0 0.0 1.0\n2\nc\nC 0.0 0.0 0.0\nC 0.0 0.0 1.0\n", false},
        TMultiCase{"BlankInsideBothBlocks",
                   "2\nc\nC 0.0 0.0 0.0\n\nC 0.0 0.0 1.0\n2\nc\nC 0.0 0.0 0.0\n\nC 0.0 0.0 1.0\n", true},
        // Blank lines after a structure are not part of its block.
        TMultiCase{"TrailingBlankLinesAfterLastBlock", Structure(2) + Structure(2) + "\n\n\n", true},
        TMultiCase{"SeparatedByBlankLines", Structure(2) + "\n" + Structure(2) + "\n", true},
        TMultiCase{"BlankLineBetweenOnly", Structure(2) + "\n" + Structure(2), true},
        TMultiCase{"BlankLineAfterFirstOnly", Structure(2) + "\n\n" + Structure(3), false},
        // Coordinate lines by their numbers and points, whatever their first word.
        TMultiCase{"AtomicNumbers", "2\nc\n6 0.0 0.0 0.0\n1 0.0 0.0 1.1\n2\nc\n6 0.0 0.0 0.0\n1 0.0 0.0 1.2\n", true},
        TMultiCase{"ChargeColumn",
                   "2\nc\nC 0.0 0.0 0.0 -0.1\nH 0.0 0.0 1.1 0.1\n2\nc\nC 0.0 0.0 0.0 -0.1\nH 0.0 0.0 1.2 0.1\n", true},
        TMultiCase{"FourNumbersThreePointsAnyWords",
                   "2\nc\natom1 6 0.0 0.0 0.0 extra\natom2 1 0.0 0.0 1.1 extra\n2\nc\n"
                   "atom1 6 0.0 0.0 0.0 extra\natom2 1 0.0 0.0 1.2 extra\n",
                   true},
        TMultiCase{"UnknownElement", "2\nc\nQq 0.0 0.0 0.0\nQq 0.0 0.0 1.0\n2\nc\nQq 0.0 0.0 0.0\nQq 0.0 0.0 1.0\n",
                   false},
        TMultiCase{"DummyAtomIsNoElement", "2\nc\nX 0.0 0.0 0.0\nX 0.0 0.0 1.0\n2\nc\nX 0.0 0.0 0.0\nX 0.0 0.0 1.0\n",
                   false},
        TMultiCase{"TwoNumbersOnly", "2\nc\nC 0.0 0.0\nC 0.0 1.0\n2\nc\nC 0.0 0.0\nC 0.0 1.0\n", false},
        TMultiCase{"EmptyFile", "", false}),
    CaseName);

TEST(FileKindMultiXYZ, BigFilesAreReadAcrossBufferBoundaries) {
    // Two structures of 60,000 atoms (about 4 MB) span several read buffers.
    const TempDir dir;
    const auto two = dir / "two.txt";
    const auto one = dir / "one.txt";
    const std::string structure = Structure(60000);
    WriteFile(two, structure + structure);
    WriteFile(one, structure);
    EXPECT_TRUE(XYZfileisMultyStruct(two));
    EXPECT_FALSE(XYZfileisMultyStruct(one));
}

TEST(FileKindMultiXYZ, AVeryLongLineIsNoCoordinateLine) {
    // A line of several megabytes is read past, not kept whole.
    const TempDir dir;
    const auto file = dir / "long.txt";
    const std::string longline = "C 0.0 0.0 0.0" + std::string(3u << 20, ' ') + "\n";
    WriteFile(file, "1\nc\n" + longline + "1\nc\n" + longline);
    EXPECT_FALSE(XYZfileisMultyStruct(file));
    WriteFile(file, "1\nc\n" + longline + Structure(1));
    EXPECT_FALSE(XYZfileisMultyStruct(file));
    WriteFile(file, Structure(1) + "1\nc\n" + longline + Structure(1));
    EXPECT_TRUE(XYZfileisMultyStruct(file));
}

TEST(FileKindMultiXYZ, Utf16FilesAreConverted) {
    const std::string text = Structure(2) + Structure(2);
    std::string utf16 = "\xFF\xFE";
    for (const char c : text) {
        utf16 += c;
        utf16 += '\0';
    }
    const TempDir dir;
    WriteFile(dir / "u.txt", utf16);
    EXPECT_TRUE(XYZfileisMultyStruct(dir / "u.txt"));
}

TEST(FileKindMultiXYZ, FilesThatCannotBeOpenedRaise) {
    const TempDir dir;
    EXPECT_THROW(XYZfileisMultyStruct(dir / "missing.xyz"), EFOpenError);
    EXPECT_THROW(XYZfileisMultyStruct(dir.path()), EFOpenError);
    EXPECT_THROW(XYZfileisMultyStructTurbomole(dir / "missing.xyz"), EFOpenError);
    EXPECT_THROW(XYZfileisMultyStructTurbomole(dir.path()), EFOpenError);
}

struct TTurbomoleCase {
    const char* name;
    std::string text;
    bool expected;
};

std::string TurbomoleCaseName(const ::testing::TestParamInfo<TTurbomoleCase>& info) { return info.param.name; }
void PrintTo(const TTurbomoleCase& c, std::ostream* os) { *os << c.name; }

class FileKindTurbomoleXYZ : public ::testing::TestWithParam<TTurbomoleCase> {};

TEST_P(FileKindTurbomoleXYZ, Recognises) {
    const TempDir dir;
    WriteFile(dir / "t.xyz", GetParam().text);
    EXPECT_EQ(XYZfileisMultyStructTurbomole(dir / "t.xyz"), GetParam().expected);
}

const std::string kTmLine2 = "  c  -0.1234567  0.2345678  1.3456789  -0.0012345  0.0023456  0.0034567  1.5\n";

INSTANTIATE_TEST_SUITE_P(
    Texts, FileKindTurbomoleXYZ,
    ::testing::Values(
        TTurbomoleCase{"Typical", "20\n Energy =  -382.0499050173\n" + kTmLine2, true},
        TTurbomoleCase{"TwoWordsOnLine0", "20 atoms\n Energy =  -382.04\n" + kTmLine2, false},
        TTurbomoleCase{"EnergyAtColumn1", "20\nEnergy =  -382.04\n" + kTmLine2, false},
        TTurbomoleCase{"LastWordNotANumber", "20\n Energy =  -382.04 au\n" + kTmLine2, false},
        TTurbomoleCase{"SixPoints", "20\n Energy =  -382.04\n  c -0.1 0.2 1.3 -0.001 0.002 0.003 15\n", false},
        TTurbomoleCase{"SevenWords", "20\n Energy =  -382.04\n  c -0.1 0.2 1.3 -0.001 0.002 0.003.5\n", false},
        TTurbomoleCase{"TwoLines", "20\n Energy =  -382.04\n", false}, TTurbomoleCase{"PlainXYZ", Structure(3), false}),
    TurbomoleCaseName);

}  // namespace
}  // namespace qm
