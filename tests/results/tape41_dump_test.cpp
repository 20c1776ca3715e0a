// Text dumps of ADF TAPE41 and TAPE21 files (fixtures written from the dump layout by
// tests/data/gridfiles/make_layout_fixtures.py): the grids with their names, occupancies,
// boxes and values, the molecule, and the damaged dumps the reader survives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results/resultdata_cubes.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include "support/reader_cuts.h"
#include "support/reader_fixtures.h"

namespace qm {
namespace {

constexpr double kBohr = 0.529177249;

double FixtureValue(int grid, int i, int j, int k) {
    return (grid + 1) * (0.01 * (i + 1) - 0.001 * (j + 1) + 0.0001 * (k + 1)) * ((i + j + k) % 2 == 0 ? 1 : -1);
}

std::vector<std::string> FixtureLines(const std::string& name) {
    const TParserList list = test::LoadFixture(name);
    std::vector<std::string> lines;
    for (std::int32_t i = 0; i < list.Count(); ++i) lines.emplace_back(list.AnsiLine(i));
    return lines;
}

// The index of the first line that begins with `text`.
std::size_t LineOf(const std::vector<std::string>& lines, std::string_view text, std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i].starts_with(text)) return i;
    ADD_FAILURE() << "no line " << text;
    return 0;
}

TResultData Read(const std::vector<std::string>& lines) {
    const TParserList list = test::LinesOf(lines);
    TResultData store;
    store.AddTape41CubesFromList(list);
    return store;
}

const TSurfGeometry& Grid(const TJobData& job) { return dynamic_cast<const TSurfGeometry&>(job.MainGeometry()); }

std::vector<std::string> Names(const TResultData& store) {
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < store.JobsCount(); ++i) names.push_back(store.Job(i).fname);
    return names;
}

TEST(Tape41Dump, OrbitalsAndDensityBecomeCubeJobs) {
    RegisterGridFileReaders();
    const TResultData store = test::ReadAs(test::LoadFixture("gridfiles/water.t41"), jftt41cube);
    EXPECT_EQ(Names(store), (std::vector<std::string>{"SCF_A 1 (occ.=2)", "SCF_A 2 (occ.=2)", "SCF_A 3 (occ.=0.5)",
                                                      "Density"}));
    for (std::int32_t j = 0; j < store.JobsCount(); ++j) {
        SCOPED_TRACE(j);
        const TJobData& job = store.Job(j);
        EXPECT_EQ(job.ftype, jtcube);
        EXPECT_TRUE(job.fCorrect);
        ASSERT_EQ(job.fatoms.Count(), 3);
        EXPECT_EQ(job.fatoms[0], 8);
        EXPECT_EQ(job.fatoms[2], 1);
        const TSurfGeometry& g = Grid(job);
        EXPECT_EQ(g.Name, job.fname);
        EXPECT_NEAR(g[1].y, 0.755453, 1e-9);
        EXPECT_EQ(g.FAtomsPointers, &job.fatoms);
        EXPECT_DOUBLE_EQ(g.fxbeg, -2.0 * kBohr);
        EXPECT_DOUBLE_EQ(g.fzbeg, -2.5 * kBohr);
        EXPECT_DOUBLE_EQ(g.fzstep, 1.5 * kBohr);
        EXPECT_EQ(g.fcountx, 3);
        EXPECT_EQ(g.fcounty, 3);
        EXPECT_EQ(g.fcountz, 4);
        // The orbital grids carry their numbers; the density takes the last one's tag.
        EXPECT_EQ(g.Tag, std::min(j, 2));
        EXPECT_EQ(g.FHasMONum, j < 3);
        const int formula = j < 3 ? j : 5;
        for (int i = 0; i < 3; ++i)
            for (int y = 0; y < 3; ++y)
                for (int z = 0; z < 4; ++z) {
                    const double v = FixtureValue(formula, i, y, z);
                    ASSERT_NEAR(g.Value(i, y, z), j < 3 ? v : std::abs(v), 1e-15) << i << y << z;
                }
    }
}

TEST(Tape41Dump, Tape21GivesOneSinglePoint) {
    RegisterGridFileReaders();
    const TResultData store = test::ReadAs(test::LoadFixture("gridfiles/water.t21"), jftt41cube);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fname, "Single point (T21)");
    EXPECT_EQ(job.ftype, jtsingle);
    EXPECT_TRUE(job.fCorrect);
    ASSERT_EQ(job.fatoms.Count(), 3);
    EXPECT_EQ(job.fatoms[0], 8);
    EXPECT_EQ(job.fatoms[1], 1);
    EXPECT_NEAR(job.MainGeometry()[0].z, 0.117790, 1e-9);
}

TEST(Tape41Dump, OrbitalNameLines) {
    std::vector<std::string> lines = FixtureLines("gridfiles/water.t41");
    // The variable-name lines of the three orbitals.
    const std::size_t first = LineOf(lines, "1 ", LineOf(lines, "Occupations"));
    lines[first] = "k=1 A.12";
    const std::size_t second = LineOf(lines, "2 ", first);
    lines[second] = "Eigen-Bas";  // no orbital: skipped
    const TResultData store = Read(lines);
    EXPECT_EQ(Names(store), (std::vector<std::string>{"SCF_A 12", "SCF_A 3 (occ.=0.5)", "Density"}));
    EXPECT_EQ(Grid(store.Job(0)).Tag, 11);
}

TEST(Tape41Dump, DamagedDumpsAreMarked) {
    const std::vector<std::string> fixture = FixtureLines("gridfiles/water.t41");
    // Skewed grid vectors.
    {
        std::vector<std::string> lines = fixture;
        lines[LineOf(lines, "x-vector") + 2] =
            "  2.000000000000000000E+00  5.000000000000000000E-01  0.000000000000000000E+00";
        const TResultData store = Read(lines);
        ASSERT_EQ(store.JobsCount(), 4);
        for (const std::string& name : Names(store)) EXPECT_TRUE(name.ends_with(" (can't read properly)")) << name;
    }
    // A grid before its description is skipped; the others are marked.
    {
        std::vector<std::string> lines = fixture;
        const std::size_t density = LineOf(lines, "Density") - 1;
        std::vector<std::string> block(lines.begin() + static_cast<std::ptrdiff_t>(density), lines.end());
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(density), lines.end());
        lines.insert(lines.begin() + 1, block.begin(), block.end());
        const TResultData store = Read(lines);
        EXPECT_EQ(Names(store), (std::vector<std::string>{"SCF_A 1 (occ.=2) (can't read properly)",
                                                          "SCF_A 2 (occ.=2) (can't read properly)",
                                                          "SCF_A 3 (occ.=0.5) (can't read properly)"}));
    }
    // A value count that does not convert ends that grid only.
    {
        std::vector<std::string> lines = fixture;
        lines[LineOf(lines, "2 ", LineOf(lines, "Occupations")) + 1] = "      many";
        const TResultData store = Read(lines);
        EXPECT_EQ(store.JobsCount(), 3);
        EXPECT_TRUE(store.Job(0).fname.ends_with(" (can't read properly)"));
    }
    // Point counts whose product overflows any integer: no grid is made.
    {
        std::vector<std::string> lines = fixture;
        for (const char* axis : {"nr of points x", "nr of points y", "nr of points z"})
            lines[LineOf(lines, axis) + 2] = "2000000000";
        const TResultData store = Read(lines);
        EXPECT_EQ(store.JobsCount(), 0);
    }
    // Values that run past the end of the text: the grid is not made.
    {
        std::vector<std::string> lines = fixture;
        lines.resize(lines.size() - 3);
        const TResultData store = Read(lines);
        EXPECT_EQ(store.JobsCount(), 3);
    }
    // An atom type the atom-type list does not name: a dummy atom.
    {
        std::vector<std::string> lines = FixtureLines("gridfiles/water.t21");
        lines.back() = "         1         2         3         1         2         3";
        const TResultData store = Read(lines);
        ASSERT_EQ(store.JobsCount(), 1);
        EXPECT_EQ(store.Job(0).fname, "Single point (T21) (can't read properly)");
        EXPECT_EQ(store.Job(0).fatoms[2], 0);
    }
    // Seven lines or fewer, or fewer than eleven markers: nothing.
    {
        std::vector<std::string> lines = fixture;
        lines.resize(7);
        EXPECT_EQ(Read(lines).JobsCount(), 0);
        lines = fixture;
        lines.resize(LineOf(lines, "nr of points z"));
        EXPECT_EQ(Read(lines).JobsCount(), 0);
    }
}

TEST(Tape41Dump, CutDumpsLoadWithoutCrash) {
    RegisterGridFileReaders();
    test::LoadCutCopies(test::TestData("gridfiles/water.t41"), jftt41cube, 10);
    test::LoadCutCopies(test::TestData("gridfiles/water.t21"), jftt41cube, 10);
}

}  // namespace
}  // namespace qm
