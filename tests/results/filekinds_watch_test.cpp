// WatchFileType: the kind of a file from its name and head, for every kind it chooses,
// and the reading of the head itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "foundation/MyStreams_u.h"
#include "results/filetests_u.h"
#include "results/filetypes_u.h"
#include "support/test_env.h"

namespace qm {
namespace {

using test::TempDir;
using test::WriteFile;

std::string At(int column, const std::string& text) {
    return std::string(static_cast<std::size_t>(column - 1), ' ') + text;
}

std::string Xyz(int atoms, const std::string& comment = "comment") {
    std::string text = std::to_string(atoms) + "\n" + comment + "\n";
    for (int i = 0; i < atoms; ++i) text += "O   0.000000   " + std::to_string(i) + ".500000   0.117300\n";
    return text;
}

std::string EmpireXyz(int atoms) {
    std::string text = std::to_string(atoms) + "\nEnergy: -76.0\n";
    for (int i = 0; i < atoms; ++i) text += "8   0.000000   " + std::to_string(i) + ".500000   0.117300\n";
    return text;
}

const std::string kTurbomoleXyz =
    "3\n Energy =  -76.0123456789\n"
    "  o  0.0000000  0.0000000  0.2216635  0.0000000  0.0000000  0.0123456  1.0\n"
    "  h  0.0000000  1.4308289 -0.8866541  0.0000000  0.0010000 -0.0061728  1.0\n";

const std::string kMolden = "[Molden Format]\n[Title]\nwater\n[Atoms] Angs\nO 1 8 0.0 0.0 0.1\n";

const std::string kV2000 =
    "water\n  program\n\n  1  0  0  0  0  0  0  0  0  0999 V2000\n"
    "    0.0000    0.0000    0.1173 O   0  0  0  0  0  0  0  0  0  0  0  0\nM  END\n";

const std::string kPoscar = "Si\n 5.43\n 1.0 0.0 0.0\n 0.0 1.0 0.0\n 0.0 0.0 1.0\n Si\n 1\nDirect\n 0.0 0.0 0.0\n";

const std::string kXtbBanner =
    "      -----------------------------------------------------------      \n"
    "     |                   =====================                   |     \n"
    "     |                           x T B                           |     \n"
    "     |                   =====================                   |     \n";

const std::string kXtbLog =
    "2\n energy: -5.070544440612 gnorm: 0.000377993384 xtb: 6.6.1 (8d0f1dd)\n"
    "O            0.00000000000000        0.00000000000000        0.11730000000000\n"
    "H            0.00000000000000        0.75720000000000       -0.46920000000000\n";

struct TKindCase {
    const char* name;  // test name
    std::string file;  // file name
    std::string text;  // its content
    TJobFileType expected;
};

std::string CaseName(const ::testing::TestParamInfo<TKindCase>& info) { return info.param.name; }
void PrintTo(const TKindCase& c, std::ostream* os) { *os << c.file; }

const std::vector<TKindCase>& KindCases() {
    static const std::vector<TKindCase> cases{
        // Decided by the name alone.
        {"JobsList", "jobs.qjl", "", jftQuillomarJobsList},
        {"Xtc", "traj.xtc", "", jftGromacsxtc},
        {"Trr", "traj.trr", "", jftGromacstrr},
        {"Off", "mesh.off", "", jftOFF},
        {"OwnData", "results.QHD", "", jftQuillomarData},
        {"Cub", "density.cub", "", jftCube},
        {"CubeUpper", "density.CUBE", "", jftCube},
        {"CubeLonger", "density.cube2", "", jftCube},
        {"Tape41", "TAPE.t41", "", jftt41cube},
        {"Tape21", "TAPE.T21", "", jftt41cube},
        {"Msi", "mol.msi", "", jftmsi},
        {"IrcData", "ircdata", "", jftGamessBomdIRC},
        {"IrcDataUpper", "IRCDATA", "", jftGamessBomdIRC},
        {"IrcExt", "path.irc", "", jftGamessBomdIRC},
        {"OrcaHessian", "freq.hess", "", jftOrcaHess},
        {"Stl", "surface.stl", "", jftSTLSurf},
        {"Nbo31", "water.31", "", jftNBO31},
        {"Pdb", "protein.pdb", "", jftPDB},
        {"Ent", "protein.ent", "", jftPDB},
        {"HyperChem", "mol.hin", "", jfthin},
        {"GaussianInput", "job.gjf", "%chk=a\n# hf/sto-3g\n", jftGaussGJF},
        {"Checkpoint", "job.chk", "", jftchk},
        {"Fch", "job.fch", "", jftFCH},
        {"Fchk", "job.fchk", "", jftFCH},
        {"Inp", "job.inp", " $CONTRL SCFTYP=RHF $END\n", jftStandInp},
        {"Com", "job.com", "# hf/sto-3g\n", jftStandInp},
        {"Nw", "job.nw", "start\n", jftStandInp},
        {"In", "job.in", "molecule {\n", jftStandInp},
        {"Cif", "cell.cif", "", jftCIF},
        {"Mfj", "mol.mfj", "", jftMFJ},
        {"Sdf", "mols.sdf", "", jftSDF},
        {"Tinker", "mol.tnk", "", jftTinker},
        {"CrystalCell", "cell.opt", "", jftCrystalCell},
        {"NebPath", "path.crd", "", jftNEBCrd},
        {"GromacsGro", "conf.gro", "", jftGromacsgro},
        // Molden and XYZ names, decided by reading the file.
        {"Molden", "orbitals.molden", kMolden, jftMolden},
        {"MoldenHoldingXyz", "path.molden", Xyz(2) + Xyz(2), jftMultyStructXYZ},
        {"XyzSingle", "mol.xyz", Xyz(3), jftxyz},
        {"XyzMulti", "opt.xyz", Xyz(3) + Xyz(3), jftMultyStructXYZ},
        {"XyzEmpire", "opt.xyz", EmpireXyz(2) + EmpireXyz(2), jftMultXYZEmpire},
        {"XyzTurbomole", "opt.XYZ", kTurbomoleXyz, jftMultXYZTurbomole},
        // Molfiles.
        {"Moldraw", "mol.mol", "TITLE\nCOORD\n", jftMoldraw},
        {"Mdl3000", "mol.mol", "\n  prog\n\n  0  0  0     0  0            999 V3000\nM  V30 BEGIN CTAB\n", jftMDL3000},
        {"MdlMol", "mol.mol", "x\n1 0.0 0.0 0.1 O 0 0 0\n", jftMDLMol},
        {"MdlStandard", "mol.mol", kV2000, jftMDL},
        {"Mol2", "mol.mol2", "@<TRIPOS>MOLECULE\n", jftMDLMol2},
        {"GamessTrj", "run.trj", "\n ===== PARTICLE COORDINATES FOR $DATA GROUP =====\n", jftGamessTRJ},
        {"TrjWithoutMarker", "run.trj", "anything\n", jftMultyStructXYZ},
        // Content tests in their order.
        {"MoldenByShape", "orbitals.txt", kMolden, jftMolden},
        {"VaspMovie", "movie.vasp", "anything\n", jftVaspMovie},
        {"VaspXml", "vasprun.xml", "<?xml version=\"1.0\"?>\n<modeling>\n <generator>\n  <i>vasp </i>\n", jftVaspXML},
        {"Shelx", "cryst.res", "TITL c\nCELL 0.71073 5 6 7 90 90 90\n", jftShellxOut},
        {"Gaussian", "job.log", At(2, "Entering Gaussian System, Link 0=g16") + "\n", jftGauss},
        {"XtbGaussian", "job.log", At(1, "Entering Gaussian System, Link 0=g16") + "\n", jftxtbGauss},
        {"GamessUK", "job.out", At(7, "GAMESS-UK") + "\n", jftGamessUK},
        {"Gamess", "job.out", At(21, "GAMESS VERSION = 30 SEP 2018 (R3)") + "\n", jftGamess},
        {"Priroda", "job.out", "Priroda 17\n", jftpriroda},
        {"NWChem", "job.out", At(15, "Northwest Computational Chemistry Package (NWChem) 7.0.0") + "\n", jftNWChem},
        {"Adf", "job.out", At(39, "A D F") + "\n", jftADF},
        {"GamessPunch", "job.dat", " $DATA\nwater\nC1\n", jftGamPunch},
        {"Kced", "ged.out", "NUMBER OF INDEPENDENT DISTANCES = 3\n", jftkced},
        {"Jaguar", "job.out", At(6, "Jaguar version 8.3") + "\n", jftJaguar},
        {"Molpro", "job.out", At(2, "Primary working directories    : /tmp") + "\n", jftMolpro},
        {"Dalton", "job.out", At(18, "DALTON") + "\n", jftDalton},
        {"Orca", "job.out", At(36, "O   R   C   A") + "\n", jftOrca},
        {"Turbomole", "dscf.out", At(21, "TURBOMOLE rev. V7.5.0") + "\n", jftTurbomole},
        {"QChem", "job.out", At(19, "Welcome to Q-Chem") + "\n", jftQChem},
        {"Crystal", "job.out", "CRYSTAL17\n", jftCrystal},
        {"Cfour", "job.c4", At(8, "CFOUR") + "\n", jftCfour},
        {"Poscar", "POSCAR", kPoscar, jftVaspCar},
        {"Outcar", "OUTCAR", At(2, "vasp.6.3.0 20Jan22") + "\n", jftVaspOut},
        {"Molcas", "job.out", "   This run of MOLCAS is using the pymolcas driver\n", jftMolcas},
        {"Psi", "job.out", "\n" + At(17, "An Open-Source Ab Initio Electronic Structure Package") + "\n", jftPSI},
        {"Espresso", "pw.out", At(46, "Quantum ESPRESSO v.7.0 starts on 1Jan2024") + "\n", jftQuantumEspresso},
        {"Xdatcar", "XDATCAR", "Si\n1.0\nDirect configuration=     1\n", jftVaspXDatCar},
        {"FreqText", "freq.txt", At(2, "Center     Atomic                     Coordinates (Angstroms)") + "\n",
         jftGaussFreqChk},
        // Last resorts.
        {"TurbomoleGradient", "gradient", "$GRAD          cartesian gradients\n", jftTurbomoleGradient},
        {"GradientNameTrimmed", "gradient ", "$grad\n", jftTurbomoleGradient},
        {"GradientOtherName", "gradient.txt", "$grad\n", jftUnknown},
        {"GradientGroupOnLine6", "gradient", "0\n1\n2\n3\n4\n5\n$grad\n", jftUnknown},
        {"XtbOptimisationLog", "xtbopt.log", kXtbLog, jftMultyStructXYZ},
        {"XtbOptimisationOut", "xtbopt.out", kXtbLog, jftMultyStructXYZ},
        {"XtbOptimisationTxt", "xtbopt.txt", kXtbLog, jftUnknown},
        {"XtbOutput", "run.out", kXtbBanner, jftxtbout},
        {"XtbOutputTxt", "run.txt", kXtbBanner, jftUnknown},
        {"PlainXyzText", "geometry", "3\n-76.4\nO 0.0 0.0 0.1\nH 0.0 0.7 -0.4\nH 0.0 -0.7 -0.4\n", jftMultyStructXYZ},
        {"PlainXyzTextAsMol", "geometry.mol", "3\n-76.4\nO 0.0 0.0 0.1\nH 0.0 0.7 -0.4\n", jftMDL},
        {"PlainXyzTextNamedComment", "geometry", "3\nwater\nO 0.0 0.0 0.1\n", jftUnknown},
        {"UnknownText", "notes.txt", "hello\n", jftUnknown},
        {"EmptyFile", "empty.log", "", jftUnknown},
        // Order: the first test that holds decides.
        {"GaussianBeforeGamess", "job.log", At(21, "GAMESS VERSION = 1") + "\n" + At(2, "Entering Link 1") + "\n",
         jftGauss},
        {"MoldenBeforeGaussian", "job.log", kMolden + At(2, "Entering Link 1") + "\n", jftMolden},
        {"ShelxNeedsResName", "cryst.ins", "TITL c\nCELL 0.71073 5 6 7 90 90 90\n", jftUnknown},
        {"VaspXmlNeedsXmlName", "vasprun.txt", "<i>vasp </i>\n", jftUnknown},
        {"VaspXmlWithSuffix", "vasprun.xml.relax", "<i>vasp </i>\n", jftVaspXML},
        {"MolOutputTest", "job.mol", At(2, "Entering Link 1") + "\n", jftGauss},
        {"IrcDataWithExtension", "ircdata.log", At(2, "Entering Link 1") + "\n", jftGauss},
    };
    return cases;
}

class FileKindWatch : public ::testing::TestWithParam<TKindCase> {};

TEST_P(FileKindWatch, GivesTheKind) {
    const TKindCase& c = GetParam();
    const TempDir dir;
    WriteFile(dir / c.file, c.text);
    EXPECT_EQ(JobFileTypeName(WatchFileType(dir / c.file)), JobFileTypeName(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Files, FileKindWatch, ::testing::ValuesIn(KindCases()), CaseName);

TEST(FileKindWatch, EveryKindIsChosenExceptTheTwoTheLoaderSets) {
    std::set<int> chosen;
    for (const TKindCase& c : KindCases()) chosen.insert(c.expected);
    for (int i = 0; i < JobFileTypesCount; ++i) {
        const auto kind = static_cast<TJobFileType>(i);
        const bool neverchosen = kind == jftGaussOrGamess || kind == jftSpartanOut;
        EXPECT_EQ(chosen.count(i) == 1, !neverchosen) << JobFileTypeName(kind);
    }
}

TEST(FileKindWatch, NameKindsNeedNoFile) {
    const TempDir dir;
    EXPECT_EQ(WatchFileType(dir / "missing" / "a.pdb"), jftPDB);
    EXPECT_EQ(WatchFileType(dir / "missing" / "a.gjf"), jftGaussGJF);
    EXPECT_EQ(WatchFileType(dir / "missing" / "ircdata"), jftGamessBomdIRC);
    EXPECT_EQ(WatchFileType(dir / "missing" / "a.cube"), jftCube);
}

TEST(FileKindWatch, ContentKindsOfFilesThatCannotBeOpenedRaise) {
    const TempDir dir;
    EXPECT_THROW(WatchFileType(dir / "missing.out"), EFOpenError);
    EXPECT_THROW(WatchFileType(dir / "missing.xyz"), EFOpenError);
    EXPECT_THROW(WatchFileType(dir / "missing.molden"), EFOpenError);
    EXPECT_THROW(WatchFileType(dir / "noextension"), EFOpenError);
    std::filesystem::create_directory(dir / "folder.log");
    EXPECT_THROW(WatchFileType(dir / "folder.log"), EFOpenError);
    std::filesystem::create_directory(dir / "folder.xyz");
    EXPECT_THROW(WatchFileType(dir / "folder.xyz"), EFOpenError);
    EXPECT_THROW(GetFileHead(dir / "missing.out"), EFOpenError);
    EXPECT_THROW(FileIsInUnicodeFormat(dir / "missing.out"), EFOpenError);
    EXPECT_THROW(FileIsGaussian(dir / "missing.out"), EFOpenError);
}

TEST(FileKindWatch, OnlyTheFileNameGivesTheExtension) {
    const TempDir dir;
    std::filesystem::create_directories(dir / "run.xyz" / "CASE.PDB");
    WriteFile(dir / "run.xyz" / "CASE.PDB" / "notes", "hello\n");
    EXPECT_EQ(WatchFileType(dir / "run.xyz" / "CASE.PDB" / "notes"), jftUnknown);
    EXPECT_EQ(WatchFileType(dir / "run.xyz" / "CASE.PDB" / "b.CUB"), jftCube);
}

TEST(FileKindWatch, OnlyTheHeadIsLookedAt) {
    const TempDir dir;
    std::string text;
    while (text.size() < 5000) text += "some text of a long file\n";
    WriteFile(dir / "late.log", text + At(2, "Entering Link 1") + "\n");
    EXPECT_EQ(WatchFileType(dir / "late.log"), jftUnknown);
    WriteFile(dir / "early.log", At(2, "Entering Link 1") + "\n" + text);
    EXPECT_EQ(WatchFileType(dir / "early.log"), jftGauss);
}

TEST(FileKindWatch, TextAfterAZeroByteIsNoPartOfTheHead) {
    const TempDir dir;
    const std::string marker = At(2, "Entering Link 1") + "\n";
    WriteFile(dir / "small.log", std::string("abc\n\0\n", 6) + marker);
    EXPECT_EQ(WatchFileType(dir / "small.log"), jftUnknown);
    std::string big("abc\n\0\n", 6);
    big += marker;
    big += std::string(6000, 'x');
    WriteFile(dir / "big.log", big);
    EXPECT_EQ(WatchFileType(dir / "big.log"), jftUnknown);
    WriteFile(dir / "clean.log", marker + std::string(6000, 'x'));
    EXPECT_EQ(WatchFileType(dir / "clean.log"), jftGauss);
}

// The text as UTF-16 with its byte-order mark, in either byte order.
std::string Utf16(const std::string& text, bool bigendian) {
    std::string bytes = bigendian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : text) {
        bytes += bigendian ? '\0' : c;
        bytes += bigendian ? c : '\0';
    }
    return bytes;
}

TEST(FileKindWatch, Utf16FilesAboveTheHeadSizeKeepTheMarkOnLineZero) {
    // The low byte of the mark (255) begins line 0, so a marker there moves one column
    // to the right; a small file is converted whole and keeps its columns. Both byte
    // orders are recognised alike.
    for (const bool bigendian : {false, true}) {
        SCOPED_TRACE(bigendian ? "big-endian" : "little-endian");
        const TempDir dir;
        const std::string firstline = "Entering Link 1 = /g16/l1.exe\n";
        std::string filler;
        while (filler.size() < 3000) filler += "filler text line\n";
        WriteFile(dir / "big.log", Utf16(firstline + filler, bigendian));
        WriteFile(dir / "small.log", Utf16(firstline, bigendian));
        EXPECT_EQ(WatchFileType(dir / "big.log"), jftGauss);
        EXPECT_EQ(WatchFileType(dir / "small.log"), jftUnknown);

        const TParserList head = GetFileHead(dir / "big.log");
        ASSERT_GT(head.Count(), 1);
        EXPECT_EQ(head[0], "\xFF" + firstline.substr(0, firstline.size() - 1));
        EXPECT_EQ(head[1], "filler text line");
        EXPECT_EQ(FileIsInUnicodeFormat(dir / "big.log"), !bigendian);

        WriteFile(dir / "marker2.log", Utf16(At(2, "Entering Link 1\n"), bigendian));
        EXPECT_EQ(WatchFileType(dir / "marker2.log"), jftGauss);
    }
}

TEST(FileKindHead, SmallFilesAreReadWhole) {
    const TempDir dir;
    WriteFile(dir / "a.txt", "one\r\ntwo\nthree");
    const TParserList head = GetFileHead(dir / "a.txt");
    ASSERT_EQ(head.Count(), 3);
    EXPECT_EQ(head[0], "one");
    EXPECT_EQ(head[1], "two");
    EXPECT_EQ(head[2], "three");
    WriteFile(dir / "empty.txt", "");
    EXPECT_EQ(GetFileHead(dir / "empty.txt").Count(), 0);
}

TEST(FileKindHead, LargeFilesGiveTheirFirst4096Bytes) {
    const TempDir dir;
    std::string text;
    for (int i = 0; text.size() < 10000; ++i) text += "line " + std::to_string(i) + " of the file\n";
    WriteFile(dir / "a.txt", text);
    const TParserList head = GetFileHead(dir / "a.txt");
    std::string joined;
    for (int i = 0; i < head.Count(); ++i) joined += std::string(head[i]) + "\n";
    // The head is the text of the first 4096 bytes, its last line cut there.
    const std::string first = text.substr(0, 4096);
    EXPECT_EQ(joined.substr(0, joined.size() - 1), first.back() == '\n' ? first.substr(0, 4095) : first);
}

TEST(FileKindHead, StringsFromBuffCutsAtEveryLineEndAndTheFirstZero) {
    const std::string bytes("a\r\nb\rc\nd\n\0e\nf", 13);
    const TParserList list = StringsFromBuff(bytes);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list[0], "a");
    EXPECT_EQ(list[1], "b");
    EXPECT_EQ(list[2], "c");
    EXPECT_EQ(list[3], "d");
    EXPECT_EQ(StringsFromBuff(std::string("x\n\n")).Count(), 2);
    EXPECT_EQ(StringsFromBuff(std::string()).Count(), 0);
}

TEST(FileKindHead, UnicodeMarkIsLittleEndianOnly) {
    const TempDir dir;
    WriteFile(dir / "le.txt", "\xFF\xFE");
    WriteFile(dir / "be.txt", std::string("\xFE\xFF\0a", 4));
    WriteFile(dir / "one.txt", "\xFF");
    EXPECT_TRUE(FileIsInUnicodeFormat(dir / "le.txt"));
    EXPECT_FALSE(FileIsInUnicodeFormat(dir / "be.txt"));
    EXPECT_FALSE(FileIsInUnicodeFormat(dir / "one.txt"));
}

TEST(FileKindHead, GaussianTestOfAFile) {
    const TempDir dir;
    WriteFile(dir / "g.txt", At(2, "Entering Link 1") + "\n");
    WriteFile(dir / "n.txt", "nothing\n");
    EXPECT_TRUE(FileIsGaussian(dir / "g.txt"));
    EXPECT_FALSE(FileIsGaussian(dir / "n.txt"));
}

}  // namespace
}  // namespace qm
