// Marker tests of the file-kind recognition: each program's banner at its column and
// within its line window, and the near misses around them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "results/filetests_u.h"
#include "results/filetypes_u.h"

namespace qm {
namespace {

using THeadTest = bool (*)(const TParserList&);

// `text` standing at 1-based column `column`.
std::string At(int column, const std::string& text) {
    return std::string(static_cast<std::size_t>(column - 1), ' ') + text;
}

// `line` as line number `linenum` of a text (filler lines before it).
std::string OnLine(int linenum, const std::string& line) {
    std::string text;
    for (int i = 0; i < linenum; ++i) text += "filler line " + std::to_string(i) + "\n";
    return text + line + "\n";
}

TParserList Head(const std::string& text) { return StringsFromBuff(text); }

struct TMarkerCase {
    const char* name;
    THeadTest test;
    std::string text;
    bool expected;
};

std::string CaseName(const ::testing::TestParamInfo<TMarkerCase>& info) { return info.param.name; }
void PrintTo(const TMarkerCase& c, std::ostream* os) { *os << c.name; }

class FileKindMarkers : public ::testing::TestWithParam<TMarkerCase> {};

TEST_P(FileKindMarkers, Recognises) {
    const TMarkerCase& c = GetParam();
    EXPECT_EQ(c.test(Head(c.text)), c.expected) << c.text;
}

const std::string kXtbBox = "|                           x T B                           |";

INSTANTIATE_TEST_SUITE_P(
    Programs, FileKindMarkers,
    ::testing::Values(
        // Gaussian, and Gaussian's banner one column to the left when xtb runs through it.
        TMarkerCase{"GaussianLink", FileIsGaussian, At(2, "Entering Link 1 = C:\\G16W\\l1.exe PID=  1234."), true},
        TMarkerCase{"GaussianSystemCol2", FileIsGaussian, At(2, "Entering Gaussian System, Link 0=g16"), true},
        TMarkerCase{"GaussianSystemCol1", FileIsGaussian, At(1, "Entering Gaussian System, Link 0=g16"), false},
        TMarkerCase{"xtbGaussCol1", FileIsxtbGauss, At(1, "Entering Gaussian System, Link 0=g16"), true},
        TMarkerCase{"xtbGaussCol2", FileIsxtbGauss, At(2, "Entering Gaussian System, Link 0=g16"), false},
        TMarkerCase{"GaussianPartOf", FileIsGaussian, OnLine(30, At(2, "This is part of the Gaussian(R) 16 program.")),
                    true},
        TMarkerCase{"GaussianWorkBased", FileIsGaussian, At(2, "This  work  is  based  on the Gaussian(R) 03 system"),
                    true},
        TMarkerCase{"GaussianWorkBasedOneBlank", FileIsGaussian,
                    At(2, "This work is based on the Gaussian(R) 03 system"), false},
        TMarkerCase{"GaussianThisIsThe", FileIsGaussian, At(2, "This is the Gaussian(R) 94 system"), true},
        TMarkerCase{"GaussianCol3", FileIsGaussian, At(3, "Entering Link 1"), false},
        // GAMESS-UK.
        TMarkerCase{"GamessUK", FileIsGamessUK, At(7, "GAMESS-UK         Version 8.0"), true},
        TMarkerCase{"GamessUKCol6", FileIsGamessUK, At(6, "GAMESS-UK"), false},
        // GAMESS and Firefly.
        TMarkerCase{"GamessVersion21", FileIsGamess, At(21, "GAMESS VERSION = 30 SEP 2018 (R3)"), true},
        TMarkerCase{"GamessVersion24", FileIsGamess, At(24, "GAMESS VERSION =  1 MAY 2013"), true},
        TMarkerCase{"GamessInputCard", FileIsGamess, At(2, "INPUT CARD> $CONTRL SCFTYP=RHF $END"), true},
        TMarkerCase{"FireflyVersion", FileIsGamess, At(18, "Firefly version 8.1.0, build number 9920"), true},
        TMarkerCase{"GamessRunningOnHost", FileIsGamess, At(31, "is running on host node1"), true},
        TMarkerCase{"GamessRank1", FileIsGamess, At(19, "rank #     1 is running on host node2"), true},
        TMarkerCase{"GamessFolderFirst", FileIsGamess, "cd C:\\GAMESS\\scratch\n GAMESS\n", false},
        TMarkerCase{"GamessAtLineEnd", FileIsGamess, "this is a run of GAMESS\n", true},
        TMarkerCase{"GamessWord", FileIsGamess, "The GAMESS (US) program\n", true},
        TMarkerCase{"GamessGrandMaster", FileIsGamess, At(20, "Grand Master is running on host node0"), true},
        TMarkerCase{"GamessGrandMasterAfterFolder", FileIsGamess,
                    "C:\\GAMESS\\bin\n" + At(20, "Grand Master is running on host node0"), false},
        TMarkerCase{"GamessLowerCase", FileIsGamess, "gamess run\n", false},
        // Priroda and KCED.
        TMarkerCase{"Priroda", FileIsPriroda, OnLine(3, "  Priroda version 17"), true},
        TMarkerCase{"PrirodaUpper", FileIsPriroda, "  PRIRODA\n", true},
        TMarkerCase{"PrirodaLower", FileIsPriroda, "  priroda\n", false},
        TMarkerCase{"KcedPassword", FileIsKCED, "   PASSWORD  BASI C2H6\n", true},
        TMarkerCase{"KcedPasswordNoBlank", FileIsKCED, "   PASSWORD  BASI\n", false},
        TMarkerCase{"KcedDistances", FileIsKCED, " NUMBER OF INDEPENDENT DISTANCES = 12\n", true},
        // ADF, DIRAC, AMS.
        TMarkerCase{"AdfBanner", FileIsADFOutput, At(39, "A D F"), true},
        TMarkerCase{"DiracBanner", FileIsADFOutput, At(37, "D I R A C"), true},
        TMarkerCase{"AmsBanner", FileIsADFOutput, At(39, "A M S"), true},
        TMarkerCase{"AdfBannerCol40", FileIsADFOutput, At(40, "A D F"), false},
        TMarkerCase{"AdfName", FileIsADFOutput, OnLine(40, " Amsterdam Density Functional  (ADF)"), true},
        TMarkerCase{"AdfInputFileWithTitle", FileIsADFOutput, "(INPUT FILE)\n\nTitle NH3 single point\n", true},
        TMarkerCase{"AdfInputFileTitleSameLine", FileIsADFOutput, "(INPUT FILE) title\n", false},
        TMarkerCase{"AdfInputFileTitleLine5", FileIsADFOutput, "x (INPUT FILE)\n1\n2\n3\n4\nTITLE\n", false},
        TMarkerCase{"AdfInputFileLine3", FileIsADFOutput, "0\n1\n2\n(INPUT FILE)\nTITLE\n", false},
        TMarkerCase{"AmsParallel", FileIsADFOutput, At(2, "Parallel Execution: Process Information"), true},
        TMarkerCase{"AmsRankTable", FileIsADFOutput, At(2, "Rank   Node Name                              NodeID"),
                    true},
        // NWChem.
        TMarkerCase{"NwchemEcho", FileIsNWChemOutput, At(29, "== echo of input deck =="), true},
        TMarkerCase{"NwchemName15", FileIsNWChemOutput,
                    At(15, "Northwest Computational Chemistry Package (NWChem) 7.0.0"), true},
        TMarkerCase{"NwchemName14", FileIsNWChemOutput, At(14, "Northwest Computational Chemistry Package"), true},
        TMarkerCase{"NwchemName16", FileIsNWChemOutput, At(16, "Northwest Computational Chemistry Package"), false},
        TMarkerCase{"NwchemProcessors", FileIsNWChemOutput, "Processor list\n", true},
        TMarkerCase{"NwchemMapSize", FileIsNWChemOutput, "map size mismatch; abort\n", true},
        // GAMESS punch.
        TMarkerCase{"PunchLine3", FileIsGamPunch, OnLine(3, " $DATA  "), true},
        TMarkerCase{"PunchLine4", FileIsGamPunch, OnLine(4, " $DATA  "), false},
        TMarkerCase{"PunchNoBlank", FileIsGamPunch, "$DATA\n", false},
        // Jaguar, Molpro, Dalton, ORCA, Turbomole.
        TMarkerCase{"Jaguar", FileIsJaguarOutput, At(6, "Jaguar version 8.3, release 11"), true},
        TMarkerCase{"JaguarCol5", FileIsJaguarOutput, At(5, "Jaguar version 8.3"), false},
        TMarkerCase{"MolproPrimary", FileIsMolproOutput, At(2, "Primary working directories    : /tmp"), true},
        TMarkerCase{"MolproSecondary", FileIsMolproOutput, At(2, "Secondary working directories  : /tmp"), true},
        TMarkerCase{"MolproTuning", FileIsMolproOutput, At(2, "Using default tuning parameters"), true},
        TMarkerCase{"MolproScratch", FileIsMolproOutput, At(2, "default implementation of scratch files=df"), true},
        TMarkerCase{"MolproName62", FileIsMolproOutput, At(62, "MOLPRO"), true},
        TMarkerCase{"MolproName61", FileIsMolproOutput, At(61, "MOLPRO"), false},
        TMarkerCase{"MolproAtomTable", FileIsMolproOutput,
                    At(2, "NR  ATOM    CHARGE       X              Y              Z"), true},
        TMarkerCase{"Dalton18", FileIsDaltonOutput, At(18, "DALTON - An electronic structure program"), true},
        TMarkerCase{"Dalton20", FileIsDaltonOutput, At(20, "DALTON"), true},
        TMarkerCase{"Dalton22", FileIsDaltonOutput, At(22, "Dalton"), true},
        TMarkerCase{"DaltonMixedCase18", FileIsDaltonOutput, At(18, "Dalton"), false},
        TMarkerCase{"Orca36", FileIsOrcaOutput, At(36, "O   R   C   A"), true},
        TMarkerCase{"Orca43", FileIsOrcaOutput, At(43, "O   R   C   A"), true},
        TMarkerCase{"OrcaJobStart", FileIsOrcaOutput, "Job execution start: Mon Jan  1 00:00:00 2024\n", true},
        TMarkerCase{"OrcaOneBlank", FileIsOrcaOutput, At(36, "O R C A"), false},
        TMarkerCase{"Turbomole21", FileIsTurbomoleOutput, At(21, "TURBOMOLE rev. V7.5.0"), true},
        TMarkerCase{"Turbomole22", FileIsTurbomoleOutput, At(22, "TURBOMOLE"), true},
        TMarkerCase{"Turbomole24", FileIsTurbomoleOutput, At(24, "TURBOMOLE"), true},
        TMarkerCase{"Turbomole23", FileIsTurbomoleOutput, At(23, "TURBOMOLE"), false},
        TMarkerCase{"TurbomoleSpaced", FileIsTurbomoleOutput, At(30, "T U R B O M O L E"), true},
        // Q-Chem.
        TMarkerCase{"QchemWelcome", FileIsQChemOutput, At(19, "Welcome to Q-Chem"), true},
        TMarkerCase{"QchemWelcome20", FileIsQChemOutput, At(20, "Welcome to Q-Chem"), false},
        TMarkerCase{"QchemDevelopers", FileIsQChemOutput, At(2, "Q-Chem Developers:"), true},
        TMarkerCase{"QchemCopyright", FileIsQChemOutput, " Q-Chem 6.0, Q-Chem, Inc., Pleasanton, CA (2022)\n", true},
        // SHELX, CRYSTAL, CFOUR.
        TMarkerCase{"Shelx", FileIsShellxOutput, "TITL mol in P2(1)/c\nCELL 0.71073 5.1 6.2 7.3 90 90 90\n", true},
        TMarkerCase{"ShelxCellOnLine3", FileIsShellxOutput, "TITL mol\n1\n2\nCELL 0.7\n", false},
        TMarkerCase{"ShelxNoCell", FileIsShellxOutput, "TITL mol\nZERR 4\n", false},
        TMarkerCase{"ShelxIndented", FileIsShellxOutput, " TITL mol\nCELL 0.7\n", false},
        TMarkerCase{"ShelxRemarksBeforeCell", FileIsShellxOutput, "TITL mol\nREM a\nREM\nREM b\nCELL 0.7\n", true},
        TMarkerCase{"ShelxRemarksThenOther", FileIsShellxOutput, "TITL mol\nREM a\nREM\nREM b\nZERR 4\nCELL 0.7\n",
                    false},
        TMarkerCase{"Crystal1", FileIsCrystalOutput, "CRYSTAL17\n", true},
        TMarkerCase{"Crystal34", FileIsCrystalOutput, At(34, "CRYSTAL"), true},
        TMarkerCase{"Crystal35", FileIsCrystalOutput, At(35, "CRYSTAL"), true},
        TMarkerCase{"Crystal2", FileIsCrystalOutput, At(2, "CRYSTAL"), false},
        TMarkerCase{"Cfour", FileIsCfourOutput, At(8, "CFOUR Coupled-Cluster techniques"), true},
        TMarkerCase{"Cfour9", FileIsCfourOutput, At(9, "CFOUR"), false},
        // VASP.
        TMarkerCase{"VaspOutLine3", FileIsVaspOutput, OnLine(3, At(2, "vasp.6.3.0 20Jan22")), true},
        TMarkerCase{"VaspOutLine4", FileIsVaspOutput, OnLine(4, At(2, "vasp.6.3.0 20Jan22")), false},
        TMarkerCase{"VaspXmlLine10", FileIsVaspxml, OnLine(10, "  <i name=\"program\" type=\"string\">vasp </i>"),
                    true},
        TMarkerCase{"VaspXmlLine11", FileIsVaspxml, OnLine(11, "  <i name=\"program\" type=\"string\">vasp </i>"),
                    false},
        TMarkerCase{"XdatcarLine50", fileIsXDatCar, OnLine(50, "Direct configuration=     1"), true},
        TMarkerCase{"XdatcarLine51", fileIsXDatCar, OnLine(51, "Direct configuration=     1"), false},
        // Molfiles and the Gaussian frequency text.
        TMarkerCase{"MoldrawLine5", FileIsMoldrawMol, OnLine(5, "COORD"), true},
        TMarkerCase{"MoldrawLine6", FileIsMoldrawMol, OnLine(6, "COORD"), false},
        TMarkerCase{"Mdl3000Line8", FileIsMDL3000Mol, OnLine(8, "M  V30 BEGIN CTAB"), true},
        TMarkerCase{"Mdl3000Line9", FileIsMDL3000Mol, OnLine(9, "M  V30 BEGIN CTAB"), false},
        TMarkerCase{"FreqChkLine5", FileIsGaussFreqChk,
                    OnLine(5, At(2, "Center     Atomic                     Coordinates (Angstroms)")), true},
        TMarkerCase{"FreqChkLine6", FileIsGaussFreqChk,
                    OnLine(6, At(2, "Center     Atomic                     Coordinates (Angstroms)")), false},
        // Molcas and OpenMolcas.
        TMarkerCase{"MolcasSpacedLine10", FileIsMolcasOutput, OnLine(10, At(64, "M O L C A S")), true},
        TMarkerCase{"MolcasSpacedLine11", FileIsMolcasOutput, OnLine(11, At(64, "M O L C A S")), false},
        TMarkerCase{"MolcasBanner17", FileIsMolcasOutput, OnLine(5, At(17, "MOLCA       SM OL")), true},
        TMarkerCase{"OpenMolcasDriver", FileIsMolcasOutput, "   This run of MOLCAS is using the pymolcas driver\n",
                    true},
        TMarkerCase{"MolcasLicence", FileIsMolcasOutput, "   This copy of MOLCAS is licensed to  Someone\n", true},
        // Psi and Quantum ESPRESSO.
        TMarkerCase{"PsiLine4", FileIsPSIOutput, OnLine(4, At(11, "PSI4 1.7")), true},
        TMarkerCase{"PsiLine5", FileIsPSIOutput, OnLine(5, At(11, "PSI4 1.7")), false},
        TMarkerCase{"Psi4Line6", FileIsPSIOutput,
                    OnLine(6, At(17, "An Open-Source Ab Initio Electronic Structure Package")), true},
        TMarkerCase{"Psi4Line7", FileIsPSIOutput,
                    OnLine(7, At(17, "An Open-Source Ab Initio Electronic Structure Package")), false},
        TMarkerCase{"EspressoLine14", FileIsQEspressoOutput, OnLine(14, At(46, "Quantum ESPRESSO v.7.0")), true},
        TMarkerCase{"EspressoLine15", FileIsQEspressoOutput, OnLine(15, At(46, "Quantum ESPRESSO v.7.0")), false},
        // GAMESS trajectories and xtb.
        TMarkerCase{"GamessTrj", TrjFileIsGamessTrj, OnLine(60, " ===== PARTICLE COORDINATES FOR $DATA GROUP ====="),
                    true},
        TMarkerCase{"GamessTrjLowerCase", TrjFileIsGamessTrj, "particle coordinates for $data group\n", false},
        TMarkerCase{"XtbBanner", FileIsxtbOutput, At(6, kXtbBox + "     "), true},
        TMarkerCase{"XtbBannerNoTrailingBlanks", FileIsxtbOutput, OnLine(2, At(6, kXtbBox)), true},
        TMarkerCase{"XtbBannerShifted", FileIsxtbOutput, At(7, kXtbBox), false},
        TMarkerCase{"XtbBannerFiveMoreBlanks", FileIsxtbOutput, At(11, kXtbBox), true},
        TMarkerCase{"XtbGfn2Box", FileIsxtbOutput, At(11, "|                 G F N 2 - x T B                 |"),
                    false}),
    CaseName);

TEST(FileKindMarkers, EveryTestIsFalseForAnEmptyHead) {
    const THeadTest tests[] = {
        FileIsGaussian,     FileIsxtbGauss,        FileIsGamessUK,
        FileIsGamess,       FileIsPriroda,         FileIsKCED,
        FileIsADFOutput,    FileIsNWChemOutput,    FileIsGamPunch,
        FileIsJaguarOutput, FileIsMolproOutput,    FileIsDaltonOutput,
        FileIsOrcaOutput,   FileIsTurbomoleOutput, FileIsQChemOutput,
        FileIsShellxOutput, FileIsCrystalOutput,   FileIsCfourOutput,
        FileIsVaspOutput,   FileIsVaspxml,         FileIsMoldrawMol,
        FileIsMDL3000Mol,   FileIsGaussFreqChk,    fileIsXDatCar,
        FileIsMolcasOutput, FileIsPSIOutput,       FileIsQEspressoOutput,
        TrjFileIsGamessTrj, FileIsxtbOutput,       FileIsMoldenFile,
        FileIsVaspCar,      FileIsMDLMol,          XYZfileisMultyStructEmpire,
        FileIsxtbMultXYZ,
    };
    const TParserList empty;
    for (const THeadTest test : tests) EXPECT_FALSE(test(empty));
}

TEST(FileKindMarkers, GaussianTestWorksOnAWholeText) {
    // The loader runs the same test on a loaded text far longer than a head.
    std::string text;
    for (int i = 0; i < 2000; ++i) text += " SCF Done:  E(RHF) =  -76.0   A.U. after   9 cycles\n";
    text += At(2, "Entering Link 1 = /g16/l1.exe PID=  4242.") + "\n";
    EXPECT_TRUE(FileIsGaussian(Head(text)));
}

}  // namespace
}  // namespace qm
