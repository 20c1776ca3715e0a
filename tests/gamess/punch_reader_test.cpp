// The GAMESS punch file reader on the punch files of two real runs (compared with the
// numbers they print) and on punch texts written here in the punch layout: the "$DATA"
// group's forms, steps without a coordinate table, grid tables and "$CUBE" blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "readers/gaussian_gamess/gamess_handoffs.h"
#include "readers/gaussian_gamess/gamess_punch.h"
#include "readers/gaussian_gamess/register_gamess.h"
#include "results/resultdata_finish.h"
#include "support/reader_cuts.h"
#include "support/reader_fixtures.h"

namespace qm {
namespace {

// The registration function is a template argument, so the punch reader is set up by the same call
// as the reader of job outputs.
class GamessPunch : public test::ReaderTest<&RegisterGamessReaders> {};

TEST_F(GamessPunch, OptimisationStepsAtTheirPrintedEnergies) {
    const TParserList list = test::LoadFixture("gamess/dvb_gopt_a.dat");
    const TResultData store = test::ReadAs(list, jftGamPunch);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fname, "Optimization (PUNCH)");
    EXPECT_EQ(job.ftype, jtopt);
    EXPECT_TRUE(job.fCorrect);
    // The punch file lists only the symmetry unique atoms, so there are 10 here, while the output
    // of this molecule gives 20.
    ASSERT_EQ(job.fatoms.Count(), 10);
    EXPECT_EQ(job.fatoms[0], 6);
    EXPECT_EQ(job.fatoms[3], 1);
    EXPECT_EQ(job.SourceAtoms(0).orientname, "Symmetry unique atoms (ANGS)");

    // Every step: the ten rows under its table and the "E=" line after them.
    const std::vector<std::int32_t> markers = test::LinesWith(list, "DATA FROM NSERCH");
    ASSERT_EQ(markers.size(), 7u);
    ASSERT_EQ(job.GeometriesCount(), 7);
    for (std::int32_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const TStepGeometry& step = job.Geometry(i);
        // The marker is followed by the table title, the column heading and a dashed line, so the
        // first atom row is four lines below it.
        const std::int32_t table = markers[static_cast<std::size_t>(i)] + 4;
        ASSERT_EQ(step.Count(), 10);
        // Words count from zero: the symbol is 0, the charge 1, and x, y and z are 2, 3 and 4.
        EXPECT_DOUBLE_EQ(step[0].x, test::NumberWord(list.AnsiLine(table), 2));
        EXPECT_DOUBLE_EQ(step[9].y, test::NumberWord(list.AnsiLine(table + 9), 3));
        // The search begins after the ten atom rows, at table + 10, and relies on an "E=" line
        // following every table of the fixture.
        std::int32_t eline = table + 10;
        while (!list.AnsiLine(eline).starts_with("E=")) ++eline;
        ASSERT_TRUE(step.FHasEnergy);
        EXPECT_DOUBLE_EQ(step.FEnergy, test::NumberWord(list.AnsiLine(eline), 1));
    }
    ASSERT_EQ(job.ScanCount(), 1);
    EXPECT_EQ(job.ScanBorder(0).name, "Optimization steps");
    EXPECT_EQ(job.ScanBorder(0).firstgeometry, 0);
    EXPECT_EQ(job.ScanBorder(0).lastgeometry, 6);

    // The "$DATA" group: title and point-group line as the abstract, ten atoms.
    const TMainGeometry& start = job.StartGeometry();
    EXPECT_EQ(start.Name, "Starting geometry");
    ASSERT_EQ(start.Description.Count(), 2);
    EXPECT_EQ(start.Description.AnsiLine(0), list.AnsiLine(1));
    EXPECT_EQ(start.Count(), 10);
    EXPECT_DOUBLE_EQ(start[0].x, -1.4141666009);

    const TMainGeometry& final = job.MainGeometry();
    EXPECT_EQ(final.Name, "Optimized geometry");
    const std::int32_t results = test::LinesWith(list, "RESULTS FROM SUCCESSFUL").front();
    // The first atom row of this block is five lines below its heading, one more than in a step.
    EXPECT_DOUBLE_EQ(final[0].x, test::NumberWord(list.AnsiLine(results + 5), 2));
    EXPECT_TRUE(final.FHasEnergy);
    // The same final energy is expected from the output of this optimisation in the job tests.
    EXPECT_DOUBLE_EQ(final.FEnergy, -382.0506677654);
}

TEST_F(GamessPunch, SinglePoint) {
    const TResultData store = test::ReadAs(test::LoadFixture("gamess/dvb_sp.dat"), jftGamPunch);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fname, "Single point (PUNCH)");
    EXPECT_EQ(job.ftype, jtsingle);
    EXPECT_EQ(job.MainGeometry().Name, "Single point geometry");
    EXPECT_EQ(job.MainGeometry().Count(), 10);
    // The geometry of the "$DATA" group becomes the main geometry and is not counted as a step.
    EXPECT_EQ(job.GeometriesCount(), 0);
}

// A "$DATA" group of water in the given symmetry lines (each atom followed by its basis
// lines and a blank line, as GAMESS punches it).
std::vector<std::string> DataGroup(const std::vector<std::string>& symmetry,
                                   const std::string& oxygen = "O           8.0      0.0000000000      0.0000000000      0.1177900000") {
    std::vector<std::string> lines{" $DATA  ", "Water"};
    // The number of symmetry lines varies with the point group, so the caller supplies them,
    // including the blank line that follows groups other than C1.
    lines.insert(lines.end(), symmetry.begin(), symmetry.end());
    for (const std::string& atom :
         {oxygen, std::string("H           1.0      0.0000000000      0.7554530000     -0.4711610000"),
          std::string("H           1.0      0.0000000000     -0.7554530000     -0.4711610000")}) {
        // Every atom takes three lines. With one symmetry line the oxygen is at index 3 and the
        // hydrogens are at 6 and 9.
        lines.push_back(atom);
        lines.push_back("   STO     3");
        lines.push_back("        ");
    }
    lines.push_back(" $END      ");
    return lines;
}

TEST_F(GamessPunch, DataGroupForms) {
    // The symmetry lines of a case and the abstract they should give. The closing blank line is
    // left out of the abstract, while the line of numbers after "CS" stays in.
    struct Case {
        std::vector<std::string> symmetry;
        std::vector<std::string> abstract;
    };
    const Case cases[] = {
        {{"C1       0,1"}, {"Water", "C1       0,1"}},
        {{"CNV      2", ""}, {"Water", "CNV      2"}},
        {{"CS", "0.0 0.0 0.0 0.0 0.0 1.0", ""}, {"Water", "CS", "0.0 0.0 0.0 0.0 0.0 1.0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symmetry.front());
        const TResultData store = test::ReadAs(test::LinesOf(DataGroup(c.symmetry)), jftGamPunch);
        ASSERT_EQ(store.JobsCount(), 1);
        const TMainGeometry& main = store.Job(0).MainGeometry();
        std::vector<std::string> abstract;
        for (std::int32_t i = 0; i < main.Description.Count(); ++i) abstract.emplace_back(main.Description.AnsiLine(i));
        EXPECT_EQ(abstract, c.abstract);
        // Three atoms in every form mean that no symmetry line was read as an atom and no atom as
        // a symmetry line.
        EXPECT_EQ(store.Job(0).fatoms.Count(), 3);
        EXPECT_EQ(main.Count(), 3);
    }
    // A line of six words is no atom.
    {
        const TResultData store = test::ReadAs(
            test::LinesOf(DataGroup({"C1"}, "O  x       8.0      0.0000000000      0.0000000000      0.1177900000")),
            jftGamPunch);
        ASSERT_EQ(store.JobsCount(), 1);
        // An atom line has five words: symbol, charge and three coordinates. The extra "x" costs
        // only the oxygen, and reading goes on with both hydrogens.
        EXPECT_EQ(store.Job(0).fatoms.Count(), 2);
    }
    // A coordinate that does not convert ends the reading: the atoms before it stay and
    // the job says so.
    {
        std::vector<std::string> lines = DataGroup({"C1"});
        // Index 6 is the first hydrogen. Its y value cannot be converted, so only the oxygen is
        // kept; the second hydrogen is well formed but comes after the stop.
        lines[6] = "H           1.0      0.0000000000      0.75545x0000     -0.4711610000";
        const TResultData store = test::ReadAs(test::LinesOf(lines), jftGamPunch);
        ASSERT_EQ(store.JobsCount(), 1);
        EXPECT_EQ(store.Job(0).fname, "Single point (PUNCH) (can't read properly)");
        EXPECT_EQ(store.Job(0).MainGeometry().Count(), 1);
    }
}

// An optimisation step block of the punch layout for the water of DataGroup.
std::vector<std::string> StepBlock(int n, double energy, bool withtable = true) {
    // Makes the marker, an optional coordinate table and the energy line. With the table, the
    // first atom row is four lines after the marker, as in the real punch files.
    std::vector<std::string> lines{"-------------------- DATA FROM NSERCH=   " + std::to_string(n) + " --------------------"};
    if (withtable) {
        lines.push_back(" COORDINATES OF SYMMETRY UNIQUE ATOMS (ANGS)");
        lines.push_back("   ATOM   CHARGE       X              Y              Z");
        lines.push_back(" ------------------------------------------------------------");
        lines.push_back(" O           8.0   0.0000000000   0.0000000000   0.1177900000");
        lines.push_back(" H           1.0   0.0000000000   0.7554530000  -0.4711610000");
        lines.push_back(" H           1.0   0.0000000000  -0.7554530000  -0.4711610000");
    }
    // The line takes 2 + 20 + 7 + 12 + 7 + 12 = 60 characters and a terminating zero, which fits
    // in 64. The width of 20 also leaves spaces after "E=", so the energy is a word of its own.
    char e[64];
    std::snprintf(e, sizeof e, "E=%20.10f  GMAX=   0.0013457  GRMS=   0.0004696", energy);
    lines.emplace_back(e);
    return lines;
}

TEST_F(GamessPunch, StepsWithoutATableAreDropped) {
    std::vector<std::string> lines = DataGroup({"C1"});
    for (const auto& block : {StepBlock(0, -76.1), StepBlock(1, -76.2, false), StepBlock(2, -76.3)})
        lines.insert(lines.end(), block.begin(), block.end());
    const TResultData store = test::ReadAs(test::LinesOf(lines), jftGamPunch);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fname, "Optimization (PUNCH)");
    // The middle block has an energy but no table, so two of the three steps remain.
    ASSERT_EQ(job.GeometriesCount(), 2);
    // The kept steps close up: index 1 is the block numbered 2. The -76.2 of the dropped step must
    // not end up on a neighbour.
    EXPECT_DOUBLE_EQ(job.Geometry(1).FEnergy, -76.3);
    // The border counts kept steps, so it is 1 and not the punched number 2.
    EXPECT_EQ(job.ScanBorder(0).lastgeometry, 1);
    // Without a "RESULTS FROM SUCCESSFUL" block there is no optimised geometry.
    EXPECT_FALSE(job.MainGeometry().existing);
}

TEST_F(GamessPunch, GridTablesAndCubeBlocks) {
    struct Call {
        std::int32_t line;
        std::int32_t atoms;
        std::int32_t coords;
        std::int32_t format;
    };
    std::vector<Call> calls;
    // The copy starts from the current hand-offs and changes only the grid reader, so the others
    // keep working as they were.
    TGamessHandOffs handoffs = GamessHandOffs();
    handoffs.ReadGrid = [&calls](TSurfGeometry& grid, const TParserList&, std::int32_t line, const TIntArray& atoms,
                                 const TVectsArray& coords, std::int32_t format) {
        // The arguments are recorded and checked after the load, which also shows how many times
        // the callback ran.
        calls.push_back({line, atoms.Count(), coords.Count(), format});
        grid.Assign(coords);
        grid.SetCubeCoords(0, 0, 0, 1, 1, 1, 2, 2, 2);
    };
    const TGamessHandOffs before = SetGamessHandOffs(handoffs);
    const TParserList list = test::LoadFixture("gridfiles/punch_grid.dat");
    const TResultData store = test::ReadAs(list, jftGamPunch);
    // The earlier hand-offs return before the first fatal check, because the callback refers to
    // the local list of calls.
    SetGamessHandOffs(before);

    ASSERT_EQ(store.JobsCount(), 2);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fname, "Single point (PUNCH)");
    // The grid is the job's only step, shown after the final geometry.
    ASSERT_EQ(job.GeometriesCount(), 1);
    // The flag lets the grid step be shown although no scan range contains it.
    EXPECT_TRUE(job.Geometry(0).FShowWithoutScanBordersAfterMainGeom);
    EXPECT_TRUE(job.Geometry(0).existing);
    // There are two jobs but one call: the "$CUBE" block does not go through ReadGrid.
    ASSERT_EQ(calls.size(), 1u);
    // The grid reader is given the line with the number of points, from which it has to read on by
    // itself.
    EXPECT_EQ(calls[0].line, test::LinesWith(list, "TOTAL NUMBER OF GRID POINTS").front());
    // The atoms and coordinates handed over have equal counts, so entry i of one belongs to entry
    // i of the other.
    EXPECT_EQ(calls[0].atoms, 3);
    EXPECT_EQ(calls[0].coords, 3);
    EXPECT_EQ(calls[0].format, 0);
    // The "$CUBE" block is a cube job of its own.
    EXPECT_EQ(store.Job(1).ftype, jtcube);
    EXPECT_EQ(store.Job(1).fname, "Punch file cube");
    EXPECT_EQ(store.Job(1).fatoms.Count(), 3);
}

TEST_F(GamessPunch, CutPunchFilesLoadWithoutCrash) {
    // One file brings optimisation steps, the other a grid table and a cube block, so both layouts
    // are tried in cut form.
    test::LoadCutCopies(test::TestData("gamess/dvb_gopt_a.dat"), jftGamPunch, 10);
    test::LoadCutCopies(test::TestData("gridfiles/punch_grid.dat"), jftGamPunch, 10);
}

}  // namespace
}  // namespace qm
