// The SHELX result-file reader and the crystal cell file reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "results/resultdata_finish.h"
#include "structfiles/crystal_testing.h"

namespace qm::test {
namespace {

class ShelxReader : public CrystalFilesTest {};

// A file of the given lines after a title and a 10 angstrom cubic cell.
TParserList CubicRes(const std::vector<std::string>& rest) {
    std::vector<std::string> lines{"TITL test", "CELL 0.71073 10 10 10 90 90 90"};
    lines.insert(lines.end(), rest.begin(), rest.end());
    return LinesOf(lines);
}

std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Each fixture against the expansion made with gemmi's operations of its lines.
TEST_F(ShelxReader, FilesGiveTheirExpandedCells) {
    struct Case {
        const char* file;
        const char* title;
    };
    // NaCl in Fm-3m from LATT 4 and the SYMM lines of the space group; a SHELXL result
    // in P-4 with residual peaks after END; an instruction file of a centrosymmetric
    // cell (LATT 1) with a site shared by N3 and C3 (the later one stays) and a blank
    // title; a file of a structure search with REM lines before the cell.
    for (const Case c : {Case{"nacl_fm3m.res", "NaCl in Fm-3m"}, Case{"ags4.res", "AGS4 in P-4"},
                         Case{"thpp.ins", "ShellX output"}, Case{"coc-115925-9326-14.res", nullptr}}) {
        const TResultData store = LoadCrystalFile(c.file, jftShellxOut);
        const Json& ref = Reference(c.file);
        ASSERT_EQ(store.JobsCount(), 1) << c.file;
        const TJobData& job = store.Job(0);
        if (c.title != nullptr) {
            EXPECT_EQ(job.fname, c.title);
        }
        EXPECT_TRUE(job.fCorrect) << c.file;
        EXPECT_TRUE(job.FHideJobNode);
        const TMainGeometry& main = job.MainGeometry();
        const std::vector<double> cell = ref.at("cell").get<std::vector<double>>();
        const std::vector<double> ours = CellOf(main.CrystalData().flatticevects);
        for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(ours[k], cell[k], 1e-9) << c.file;
        ExpectSameSitesInCell(job, main, main.CrystalData().flatticevects, ref.at("symbols"), ref.at("positions"),
                              1e-4);
        EXPECT_GT(main.sourcelines.Count(), 0);
    }
}

TEST_F(ShelxReader, TheRockSaltFileGivesTheAtomsOfTheCif) {
    const TResultData res = LoadCrystalFile("nacl_fm3m.res", jftShellxOut);
    const Json& cif = Reference("nacl_fm3m.cif").at(0);
    ASSERT_EQ(res.JobsCount(), 1);
    ExpectSameSitesInCell(res.Job(0), res.Job(0).MainGeometry(), res.Job(0).MainGeometry().CrystalData().flatticevects,
                          cif.at("symbols"), cif.at("positions"), 1e-4);
}

TEST_F(ShelxReader, OperationsAndLatticeTypes) {
    // One atom in a general position under x,y,z and 1/2-x,1/2+y,-z (blanks removed).
    const std::vector<std::string> atom{"SFAC C", "C1 1 0.1 0.2 0.3 11.0 0.05", "HKLF 4", "END"};
    struct Case {
        const char* latt;
        std::int32_t atoms;
    };
    for (const Case c : {Case{"LATT -1", 2}, Case{"LATT 1", 4}, Case{"LATT -2", 4}, Case{"LATT 4", 16},
                         Case{"LATT -3", 6}, Case{"LATT -7", 4}}) {
        std::vector<std::string> lines{c.latt, "SYMM 1/2 - X, 1/2 + Y, - Z"};
        lines.insert(lines.end(), atom.begin(), atom.end());
        const TResultData store = ReadAs(CubicRes(lines), jftShellxOut);
        ASSERT_EQ(store.JobsCount(), 1) << c.latt;
        EXPECT_EQ(store.Job(0).fatoms.Count(), c.atoms) << c.latt;
        EXPECT_TRUE(store.Job(0).fCorrect) << c.latt;
    }
    // The SYMM image of (0.1, 0.2, 0.3) is (0.4, 0.7, -0.3), folded to 0.7 in z.
    const TResultData store =
        ReadAs(CubicRes({"SYMM - X+1/2, 1/2 + Y, - Z", "SFAC C", "C1 1 0.1 0.2 0.3 11.0 0.05"}), jftShellxOut);
    const TMainGeometry& main = store.Job(0).MainGeometry();
    ASSERT_EQ(main.Count(), 2);
    EXPECT_NEAR(main[1].x, 4, 1e-9);
    EXPECT_NEAR(main[1].y, 7, 1e-9);
    EXPECT_NEAR(main[1].z, 7, 1e-9);
}

TEST_F(ShelxReader, AtomLinesAfterTheElementList) {
    const TResultData store = ReadAs(
        CubicRes({"LATT -1", "SFAC C N", "UNIT 4 4", "ZERR 4 0.001 0.002 0.003 0 0 0", "L.S. 4", "FVAR 1.0",
                  "REM 1 1 0.9 0.9 0.9", "C1 1 0.10000 0.10000 0.10000 11.00000 0.02 0.02 =",
                  "   0.02 0.00 0.00 0.00", "PART 1", "N1 2 0.20000 0.20000 0.20000 21.00000 0.03", "PART 0",
                  "AFIX 137", "H1 3 0.30000 0.30000 0.30000 11.00000 -1.2", "AFIX 0", "HKLF 4", "END",
                  "C9 1 0.9 0.9 0.9 11.0 0.05"}),
        jftShellxOut);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    // The continuation line, the instructions, REM and what follows END are not atoms;
    // element 3 names no SFAC entry: a dummy atom and a remark on the name.
    EXPECT_EQ(SymbolsOf(job), (std::vector<std::string>{"C", "N", "X"}));
    EXPECT_EQ(job.fname, "test" + std::string(cPossibleReadingProblemsSuffix));
}

TEST_F(ShelxReader, PeaksAfterWght) {
    const TResultData store = ReadAs(CubicRes({"LATT -1", "SFAC C", "WGHT 0.1", "FVAR 1.0",
                                               "C1 1 0.1 0.1 0.1 11.0 0.05", "HKLF 4", "END", "", "WGHT 0.1",
                                               "REM Highest difference peak", "Q1 1 0.5 0.5 0.5 11.0 0.05 1.2",
                                               "Q2 1 0.6 0.6 0.6 11.0 0.05 1.0", "", "Q3 1 0.7 0.7 0.7 11.0 0.05 0.9"}),
                                     jftShellxOut);
    EXPECT_EQ(SymbolsOf(store.Job(0)), (std::vector<std::string>{"C", "X", "X"}));
}

TEST_F(ShelxReader, CoincidentAtomsLeaveTheLaterOne) {
    // Differing by 0.00005 in every coordinate, or across the cell edge, of any element.
    const TResultData store =
        ReadAs(CubicRes({"LATT -1", "SFAC C N O", "C1 1 0.20000 0.20000 0.20000 11.0 0.05",
                         "N1 2 0.20005 0.20005 0.20005 11.0 0.05", "O1 3 0.99999 0.5 0.5 11.0 0.05",
                         "C2 1 0.00001 0.5 0.5 11.0 0.05"}),
               jftShellxOut);
    EXPECT_EQ(Sorted(SymbolsOf(store.Job(0))), (std::vector<std::string>{"C", "N"}));
}

TEST_F(ShelxReader, BadLines) {
    const TResultData bad = ReadAs(CubicRes({"SYMM -X, Y", "SFAC C", "C1 1 0.1 0.1 0.1 11.0"}), jftShellxOut);
    ASSERT_EQ(bad.JobsCount(), 1);
    EXPECT_FALSE(bad.Job(0).fCorrect);
    EXPECT_EQ(bad.Job(0).fname, "test" + std::string(cCantReadProperlySuffix));
    EXPECT_TRUE(NotReadProperly(ReadAs(LinesOf({"TITL x", "CELL 0.7 10 10 10 90 90"}), jftShellxOut)));
    // Without atoms there is no job.
    EXPECT_EQ(ReadAs(CubicRes({"SFAC C", "HKLF 4"}), jftShellxOut).JobsCount(), 0);
    // Without a cell the fractional coordinates stay.
    const TResultData nocell = ReadAs(LinesOf({"TITL x", "SFAC C", "C1 1 0.1 0.2 0.3 11.0"}), jftShellxOut);
    ASSERT_EQ(nocell.JobsCount(), 1);
    EXPECT_NEAR(nocell.Job(0).MainGeometry()[0].y, 0.2, 1e-12);
}

TEST_F(ShelxReader, TruncatedFilesLoadOrFailCleanly) {
    for (const char* name : {"ags4.res", "thpp.ins", "nacl_fm3m.res", "coc-115925-9326-14.res"})
        LoadCutCrystalCopies(name, jftShellxOut);
}

// ---- Crystal cell files

TParserList CellFile(const std::vector<std::string>& atoms, const std::string& count) {
    std::vector<std::string> lines{"Written from the layout of crystal cell files", " 4.0 0.0 0.0",
                                   " 0.0 5.0 0.0 extra", " 1.0 0.0 6.0", "not read", "not read 1.0",
                                   "", "", "x", " " + count};
    lines.insert(lines.end(), atoms.begin(), atoms.end());
    return LinesOf(lines);
}

TEST_F(ShelxReader, CrystalCellFiles) {
    const TResultData store = ReadAs(CellFile({"8 0.0 0.0 0.1", "1 0.0 0.8 0.6", "1 9.9 9.9 9.9"}, "2"),
                                     jftCrystalCell);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fname, "Crystal cell");
    EXPECT_TRUE(job.fCorrect);
    EXPECT_EQ(SymbolsOf(job), (std::vector<std::string>{"O", "H"}));
    ExpectVectors(job.MainGeometry(), {{0, 0, 0.1}, {0, 0.8, 0.6}}, 0);
    TLatticeVects lattice;
    lattice.vects = {TVect{4, 0, 0}, TVect{0, 5, 0}, TVect{1, 0, 6}};
    ExpectLattice(job.MainGeometry(), lattice, 0);

    const TResultData big = ReadAs(CellFile({"200 0 0 0"}, "1"), jftCrystalCell);
    ASSERT_EQ(big.JobsCount(), 1);
    EXPECT_EQ(SymbolsOf(big.Job(0)), (std::vector<std::string>{"X"}));
    EXPECT_EQ(big.Job(0).fname, "Crystal cell" + std::string(cPossibleReadingProblemsSuffix));

    EXPECT_TRUE(NotReadProperly(ReadAs(CellFile({"8 0 0 0"}, "2"), jftCrystalCell)));
    EXPECT_TRUE(NotReadProperly(ReadAs(CellFile({"8 0 0"}, "1"), jftCrystalCell)));
    EXPECT_TRUE(NotReadProperly(ReadAs(CellFile({}, "many"), jftCrystalCell)));
}

}  // namespace
}  // namespace qm::test
