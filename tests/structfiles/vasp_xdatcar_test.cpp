// The VASP XDATCAR and movie readers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "structfiles/crystal_testing.h"
#include "structfiles/vasp_readers.h"

namespace qm::test {
namespace {

class VaspTrajectories : public CrystalFilesTest {};

TEST_F(VaspTrajectories, XdatcarOfFiftyFramesGivesAsesPositions) {
    const TResultData store = LoadCrystalFile("nacl_rattled.XDATCAR", jftVaspXDatCar);
    const Json& ref = Reference("nacl_rattled.XDATCAR");
    const Json& frames = ref.at("frames");
    ASSERT_EQ(store.JobsCount(), 50);
    EXPECT_EQ(store.fName, "XDATCAR multiple structures");
    EXPECT_TRUE(store.FShowAsUpNode);
    for (std::int32_t k = 0; k < 50; ++k) {
        const TJobData& job = store.Job(k);
        EXPECT_EQ(job.fname, "Direct configuration=" + std::to_string(k + 1));
        ExpectAtoms(job, job.MainGeometry(), ref.at("symbols"), frames.at(static_cast<std::size_t>(k)), 1e-5);
        ExpectLattice(job.MainGeometry(), LatticeOf(ref.at("lattice")), 1e-9);
    }
    // The source lines: the configuration line and its coordinate lines.
    EXPECT_EQ(store.Job(1).MainGeometry().sourcelines.Count(), 9);
}

TEST_F(VaspTrajectories, XdatcarWithAChangingCell) {
    // pymatgen's test file of a run with a changing, non-orthogonal cell: each
    // configuration has the cell written before it.
    const TResultData store = LoadCrystalFile("XDATCAR_6", jftVaspXDatCar);
    const Json& ref = Reference("XDATCAR_6");
    ASSERT_EQ(store.JobsCount(), 4);
    for (std::int32_t k = 0; k < 4; ++k) {
        const auto ks = static_cast<std::size_t>(k);
        const TJobData& job = store.Job(k);
        ExpectAtoms(job, job.MainGeometry(), ref.at("symbols"), ref.at("frames").at(ks), 1e-5);
        ExpectLattice(job.MainGeometry(), LatticeOf(ref.at("lattices").at(ks)), 1e-9);
    }
}

// An XDATCAR of one kind in a cubic cell of 4 angstrom with the given scale line.
TParserList SmallXdatcar(const std::string& scale, std::int32_t frames, bool freeformat) {
    std::vector<std::string> lines{"Si", scale, "     4.000000    0.000000    0.000000",
                                   "     0.000000    4.000000    0.000000", "     0.000000    0.000000    4.000000",
                                   "   Si", "   2"};
    for (std::int32_t k = 1; k <= frames; ++k) {
        lines.push_back("Direct configuration=     " + std::to_string(k));
        if (freeformat) {
            lines.push_back("0.25 0.5 0.75 Si");
            lines.push_back("0.0 0.0 0.0 Si");
        } else {
            lines.push_back("   0.25000000  0.50000000  0.75000000");
            lines.push_back("   0.00000000  0.00000000  0.00000000");
        }
    }
    return LinesOf(lines);
}

TEST_F(VaspTrajectories, XdatcarScaleLines) {
    // A scale written as 1 or 1.0 (with a point: four lines with points above the element
    // line), a factor 2, and coordinates written in free format.
    struct Case {
        const char* scale;
        bool freeformat;
        double factor;
    };
    for (const Case c : {Case{"           1", false, 1}, Case{"1.0", false, 1}, Case{"2.0", true, 2},
                         Case{"   2", true, 2}}) {
        const TResultData store = ReadAs(SmallXdatcar(c.scale, 1, c.freeformat), jftVaspXDatCar);
        ASSERT_EQ(store.JobsCount(), 1) << c.scale;
        EXPECT_FALSE(store.FShowAsUpNode);
        ExpectVectors(store.Job(0).MainGeometry(), {{c.factor, 2 * c.factor, 3 * c.factor}, {0, 0, 0}}, 1e-12);
    }
    // Two lattice lines only: nothing.
    TParserList two = SmallXdatcar("1", 1, false);
    two.Delete(4);
    EXPECT_EQ(ReadAs(two, jftVaspXDatCar).JobsCount(), 0);
    // A count beyond the lines of the file: nothing.
    TParserList huge = SmallXdatcar("1", 1, false);
    huge.SetAnsiString(6, "   2000000000");
    EXPECT_EQ(ReadAs(huge, jftVaspXDatCar).JobsCount(), 0);
    // A symbol of no element ends the reading there.
    TParserList badsymbol = SmallXdatcar("1", 1, false);
    badsymbol.SetAnsiString(5, "   Qq");
    EXPECT_TRUE(NotReadProperly(ReadAs(badsymbol, jftVaspXDatCar)));
}

// A movie file written from the layout of the format: the symbols from character 35 of
// line 0, the counts in line 1, then per structure three rows of the matrix, one line
// not read and the fractional coordinates in fixed columns.
TParserList SmallMovie(const std::string& symbols, const std::string& counts) {
    std::vector<std::string> lines{"Written from the movie layout:    " + symbols, counts};
    for (std::int32_t k = 1; k <= 3; ++k) {
        lines.push_back(" 4.0 1.0 0.0");
        lines.push_back(" 0.0 5.0 0.0");
        lines.push_back(" 0.0 0.0 " + std::to_string(5 + k) + ".0");
        lines.push_back(" not read");
        lines.push_back("   0.50000000  0.50000000  0.50000000");
        lines.push_back("   0.25000000  0.00000000  0.10000000");
        lines.push_back("");
    }
    return LinesOf(lines);
}

TEST_F(VaspTrajectories, MovieFiles) {
    const TResultData store = ReadAs(SmallMovie("Na Cl", "1 1"), jftVaspMovie);
    ASSERT_EQ(store.JobsCount(), 3);
    for (std::int32_t k = 0; k < 3; ++k) {
        const TJobData& job = store.Job(k);
        EXPECT_EQ(job.fname, "Step " + std::to_string(k + 1));
        EXPECT_EQ(SymbolsOf(job), (std::vector<std::string>{"Na", "Cl"}));
        EXPECT_FALSE(job.MainGeometry().FHasCrystalData);
        // Each line of the matrix is a row: x = 4 fx + 1 fy.
        ExpectVectors(job.MainGeometry(), {{2.5, 2.5, 0.5 * (6 + k)}, {1, 0, 0.1 * (6 + k)}}, 1e-12);
    }
    EXPECT_FALSE(store.FShowAsUpNode);
    // Fewer counts than symbols: only the kinds with counts; more counts than symbols:
    // dummy atoms.
    const TResultData fewer = ReadAs(SmallMovie("Na Cl K", "2"), jftVaspMovie);
    ASSERT_EQ(fewer.JobsCount(), 3);
    EXPECT_EQ(SymbolsOf(fewer.Job(0)), (std::vector<std::string>{"Na", "Na"}));
    const TResultData more = ReadAs(SmallMovie("Na", "1 1"), jftVaspMovie);
    ASSERT_EQ(more.JobsCount(), 3);
    EXPECT_EQ(SymbolsOf(more.Job(0)), (std::vector<std::string>{"Na", "X"}));
    EXPECT_EQ(ReadAs(SmallMovie("Na", "2000000000"), jftVaspMovie).JobsCount(), 0);
}

TEST_F(VaspTrajectories, XdatcarAndMovieReadTheMatrixDifferently) {
    // The same fractional coordinates in a cell whose matrix is not symmetric: the
    // XDATCAR takes each lattice line as a vector, the movie file as a row.
    TParserList xdatcar = LinesOf({"x", "1", " 4.0 1.0 0.0", " 0.0 5.0 0.0", " 0.0 0.0 6.0", " Na", " 1",
                                   "Direct configuration=     1", "   0.00000000  0.50000000  0.00000000"});
    const TResultData a = ReadAs(xdatcar, jftVaspXDatCar);
    ASSERT_EQ(a.JobsCount(), 1);
    ExpectVectors(a.Job(0).MainGeometry(), {{0, 2.5, 0}}, 1e-12);
    const TResultData b = ReadAs(SmallMovie("Na", "1"), jftVaspMovie);
    ASSERT_EQ(b.JobsCount(), 3);
    ExpectVectors(b.Job(0).MainGeometry(), {{2.5, 2.5, 3}}, 1e-12);
}

TEST_F(VaspTrajectories, TruncatedFilesLoadOrFailCleanly) {
    LoadCutCrystalCopies("nacl_rattled.XDATCAR", jftVaspXDatCar);
    LoadCutCrystalCopies("XDATCAR_6", jftVaspXDatCar);
}

}  // namespace
}  // namespace qm::test
