// Shape tests of the file-kind recognition: files told by the layout of their first lines.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "results/filetests_u.h"
#include "results/filetypes_u.h"

namespace qm {
namespace {

using THeadTest = bool (*)(const TParserList&);

struct TShapeCase {
    const char* name;
    THeadTest test;
    std::string text;
    bool expected;
};

std::string CaseName(const ::testing::TestParamInfo<TShapeCase>& info) { return info.param.name; }
void PrintTo(const TShapeCase& c, std::ostream* os) { *os << c.name; }

class FileKindShapes : public ::testing::TestWithParam<TShapeCase> {};

TEST_P(FileKindShapes, Recognises) {
    const TShapeCase& c = GetParam();
    EXPECT_EQ(c.test(StringsFromBuff(c.text)), c.expected) << c.text;
}

const std::string kPoscar =
    "Si8 cell\n"
    "   5.43\n"
    "     1.000000    0.000000    0.000000\n"
    "     0.000000    1.000000    0.000000\n"
    "     0.000000    0.000000    1.000000\n"
    "   Si\n"
    "   2\n"
    "Direct\n"
    "  0.000000  0.000000  0.000000\n"
    "  0.250000  0.250000  0.250000\n";

// An MDL V2000 atom line has the coordinates in words 0..2 and the symbol in word 3.
const std::string kMolfile =
    "water\n"
    "  program\n"
    "\n"
    "  3  2  0  0  0  0  0  0  0  0999 V2000\n"
    "    0.0000    0.0000    0.1173 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    0.0000    0.7572   -0.4692 H   0  0  0  0  0  0  0  0  0  0  0  0\n";

const std::string kXtbLog =
    "3\n"
    " energy: -5.070544440612 gnorm: 0.000377993384 xtb: 6.6.1 (8d0f1dd)\n"
    "O            0.00000000000000        0.00000000000000        0.11730000000000\n"
    "H            0.00000000000000        0.75720000000000       -0.46920000000000\n"
    "H            0.00000000000000       -0.75720000000000       -0.46920000000000\n"
    "3\n";

INSTANTIATE_TEST_SUITE_P(
    Layouts, FileKindShapes,
    ::testing::Values(
        // Molden: a "[Molden Format]" line and a later "[Atoms]" line.
        TShapeCase{"Molden", FileIsMoldenFile, "[Molden Format]\n[Title]\n\n[Atoms] Angs\n", true},
        TShapeCase{"MoldenBlanksAndCase", FileIsMoldenFile, "  [MOLDEN FORMAT]  \n  [atoms]  AU\n", true},
        TShapeCase{"MoldenAtomsFirst", FileIsMoldenFile, "[Atoms] Angs\n[Molden Format]\n[GTO]\n", false},
        TShapeCase{"MoldenTextAroundFormat", FileIsMoldenFile, "see [Molden Format]\n[Atoms]\n", false},
        TShapeCase{"MoldenNoAtoms", FileIsMoldenFile, "[Molden Format]\n[GEOMETRIES] XYZ\n", false},
        // POSCAR.
        TShapeCase{"Poscar", FileIsVaspCar, kPoscar, true},
        TShapeCase{"PoscarCartesian", FileIsVaspCar,
                   "c\n1.0\n1.0 0.0 0.0\n0.0 1.0 0.0\n0.0 0.0 1.0\n1\ncartesian\n0.0 0.0 0.0\n", true},
        TShapeCase{"PoscarDirectOnLine4", FileIsVaspCar,
                   "c\n1.0\n1.0 0.0 0.0\n0.0 1.0 0.0\nDirect\n1\n0.0 0.0 0.0\n", false},
        TShapeCase{"PoscarLine5WithPoint", FileIsVaspCar,
                   "c\n1.0\n1.0 0.0 0.0\n0.0 1.0 0.0\n0.0 0.0 1.0\n1.5\nDirect\n0.0 0.0 0.0\n", false},
        TShapeCase{"PoscarScaleWithoutPoint", FileIsVaspCar,
                   "c\n1\n1.0 0.0 0.0\n0.0 1.0 0.0\n0.0 0.0 1.0\n1\nDirect\n0.0 0.0 0.0\n", false},
        TShapeCase{"PoscarFirstCoordinatesShort", FileIsVaspCar,
                   "c\n1.0\n1.0 0.0 0.0\n0.0 1.0 0.0\n0.0 0.0 1.0\n1\nDirect\n0.0 0.0 0\nDirect\n0.0 0.0 0.0\n", false},
        TShapeCase{"PoscarFiveLines", FileIsVaspCar, "c\n1.0\n1.0 0.0 0.0\n0.0 1.0 0.0\n0.0 0.0 1.0\n", false},
        TShapeCase{"XdatcarWithPointScale", FileIsVaspCar,
                   "c\n1.0\n1.0 0.0 0.0\n0.0 1.0 0.0\n0.0 0.0 1.0\nSi\n1\nDirect configuration=     1\n0.0 0.0 0.0\n",
                   false},
        // MDL V2000 test: words 1..3 numbers, word 4 a symbol, words 5..7 integers.
        TShapeCase{"MdlStandardAtomLine", FileIsMDLMol, kMolfile, false},
        TShapeCase{"MdlNumberedAtomLine", FileIsMDLMol, "x\n1 0.0000 0.0000 0.1173 O 0 0 0\n", true},
        TShapeCase{"MdlSevenWords", FileIsMDLMol, "1 0.0000 0.0000 0.1173 O 0 0\n", false},
        TShapeCase{"MdlLine21", FileIsMDLMol, std::string(21, '\n') + "1 0.0 0.0 0.1 O 0 0 0\n", false},
        TShapeCase{"MdlLine20", FileIsMDLMol, std::string(20, '\n') + "1 0.0 0.0 0.1 O 0 0 0\n", true},
        TShapeCase{"MdlSymbolWithDigits", FileIsMDLMol, "1 0.0 0.0 0.1 Cl12 0 -1 0\n", true},
        TShapeCase{"MdlNotASymbol", FileIsMDLMol, "1 0.0 0.0 0.1 Qq 0 0 0\n", false},
        TShapeCase{"MdlNegativeAfterDigit", FileIsMDLMol, "1 0.0 0.0 0.1 O 0 1-1 0\n", false},
        // Empire multi-XYZ.
        TShapeCase{"Empire", XYZfileisMultyStructEmpire, "3\nEnergy: -12.5\n8 0.0 0.0 0.1\n", true},
        TShapeCase{"EmpireColonOnLine2", XYZfileisMultyStructEmpire, "3\ncomment\nE: -12.5\n8 0.0 0.0 0.1\n", true},
        TShapeCase{"EmpireColonOnLine3", XYZfileisMultyStructEmpire, "3\na\nb\nE: -12.5\n8 0.0 0.0 0.1\n", false},
        TShapeCase{"EmpireThreeWords", XYZfileisMultyStructEmpire, "3\nEnergy: -12.5 au\n8 0.0 0.0 0.1\n", false},
        TShapeCase{"EmpireSymbolLine", XYZfileisMultyStructEmpire, "3\nEnergy: -12.5\nO 0.0 0.0 0.1\n", false},
        TShapeCase{"EmpireNoColon", XYZfileisMultyStructEmpire, "3\nEnergy -12.5\n8 0.0 0.0 0.1\n", false},
        // xtb optimisation logs.
        TShapeCase{"XtbLog", FileIsxtbMultXYZ, kXtbLog, true},
        TShapeCase{"XtbLogZeroAtoms", FileIsxtbMultXYZ, "0\nenergy 1\nnot a coordinate line\n", true},
        TShapeCase{"XtbLogZeroAtomsNoDigit", FileIsxtbMultXYZ, "0\nenergy\nnot a coordinate line\n", false},
        TShapeCase{"XtbLogOneAtomChecksLine2Only", FileIsxtbMultXYZ, "1\ne 1\nO 0.0 0.0 0.0\nbad line\n", true},
        TShapeCase{"XtbLogBadAtomLine", FileIsxtbMultXYZ, "2\ne 1\nO 0.0 0.0 0.0\nbad line\n", false},
        TShapeCase{"XtbLogTwoLines", FileIsxtbMultXYZ, "3\ne 1\n", false},
        TShapeCase{"XtbLogCountNotInteger", FileIsxtbMultXYZ, "3.0\ne 1\nO 0 0 0\n", false},
        TShapeCase{"XtbLogNegativeCount", FileIsxtbMultXYZ, "-4\ne 1\nanything\n", true}),
    CaseName);

TEST(FileKindShapes, XtbLogChecksAtMostTwentyLines) {
    // With a large atom count only lines 2..22 are looked at.
    std::string text = "500\nenergy: -1.0\n";
    for (int i = 0; i < 21; ++i) text += "C 0.0 0.0 " + std::to_string(i) + ".0\n";
    text += "garbage\n";
    EXPECT_TRUE(FileIsxtbMultXYZ(StringsFromBuff(text)));
}

}  // namespace
}  // namespace qm
