// The GAMESS step readers on windows written here in the layouts GAMESS and Firefly print
// (IRC points, final-energy lines, gradient tables, the input table in bohr), for the
// layouts the sample outputs do not hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamess/gamess_testing.h"
#include "readers/gaussian_gamess/gamess_step.h"

namespace qm {
namespace {

using test::BohrAtom;
using test::LineBuilder;

// The second H mirrors the first in y, so the first two entries are the symmetry unique atoms.
// WaterJob prints these numbers as bohr and AngsStep as angstrom; the tests built on them
// therefore check atom counts, not coordinates.
const std::vector<BohrAtom> kWater{{"O", 8, 0, 0, 0.12}, {"H", 1, 0, 0.76, -0.47}, {"H", 1, 0, -0.76, -0.47}};

// A job with water's atoms (slot 0) and, for an optimisation, its unique atoms (slot 1).
struct WaterJob {
    // `unique` changes two things together: it adds the table of unique atoms and makes the job
    // jtirc instead of jtsingle. The steps that fill slot 1 need a job built with true.
    explicit WaterJob(bool unique = false) {
        std::vector<std::string> lines;
        test::AddBohrTable(lines, kWater);
        if (unique) test::AddAngsTable(lines, "COORDINATES OF SYMMETRY UNIQUE ATOMS (ANGS)", {kWater[0], kWater[1]});
        lines.push_back("");
        test::PrepareJob(job, test::Lines(lines), unique ? jtirc : jtsingle);
    }
    // Has to be declared before `job`, which keeps its address from construction on.
    test::FakeStore store;
    TJobData job{&store};
};

TEST(GamessStepLayouts, InputTableInBohrIsConvertedToAngstrom) {
    WaterJob w;
    std::vector<std::string> lines{" some text"};
    // Coordinates of 1 and -1 make the expected results the conversion factor itself, with its
    // sign, and each atom tests a different axis.
    test::AddBohrTable(lines, {{"O", 8, 1.0, 0, 0}, {"H", 1, 0, 1.0, 0}, {"H", 1, 0, 0, -1.0}});
    TMainGeometry g(&w.job);
    FindReadFromGamessListBohr(g, test::Lines(lines), 0, static_cast<std::int32_t>(lines.size()) - 1);
    ASSERT_TRUE(g.existing);
    EXPECT_DOUBLE_EQ(g.SourceCoords(0).Coords[0].x, 0.529177249);
    EXPECT_DOUBLE_EQ(g.SourceCoords(0).Coords[1].y, 0.529177249);
    EXPECT_DOUBLE_EQ(g.SourceCoords(0).Coords[2].z, -0.529177249);
    EXPECT_EQ(g.sourcebeg, 3);

    // A window without the table reads no coordinates.
    TMainGeometry none(&w.job);
    FindReadFromGamessListBohr(none, test::Lines({" nothing here", " at all"}), 0, 1);
    // Finding no table leaves `existing` false, which is how a caller can tell this from a
    // geometry that was read.
    EXPECT_FALSE(none.existing);
}

// A step window: the all-atoms table of water, then `tail`.
std::vector<std::string> AngsStep(const std::vector<std::string>& head, const std::vector<std::string>& tail) {
    // `head` is for what is printed above the coordinates, such as the energy and path distance of
    // a newer IRC point; `tail` is for what follows them, such as the final energy. The blank line
    // between closes the table.
    std::vector<std::string> lines = head;
    test::AddAngsTable(lines, "COORDINATES OF ALL ATOMS ARE (ANGS)", kWater);
    lines.push_back("");
    for (const std::string& l : tail) lines.push_back(l);
    return lines;
}

// A final-energy line as printed, and the number that must come out of it with every printed
// digit.
struct FinalEnergyCase {
    const char* line;
    double energy;
};

class GamessFinalEnergy : public ::testing::TestWithParam<FinalEnergyCase> {};

TEST_P(GamessFinalEnergy, ByThePositionOfItsPoint) {
    WaterJob w;
    // The energy line stands between other lines of a step's tail, one of which, the Fock operator
    // time, holds a number with a point as well.
    const std::vector<std::string> lines = AngsStep({}, {
                                                            "          DENSITY CONVERGED",
                                                            "     TIME TO FORM FOCK OPERATORS=       5.2 SECONDS",
                                                            GetParam().line,
                                                            " TOTAL WALL CLOCK TIME=          0.1 SECONDS",
                                                        });
    TStepGeometry step(&w.job);
    FindReadFromGamessListAngs(step, test::Lines(lines), 0, static_cast<std::int32_t>(lines.size()) - 1,
                               cGamessStepPlain);
    ASSERT_TRUE(step.FHasEnergy) << GetParam().line;
    EXPECT_DOUBLE_EQ(step.FEnergy, GetParam().energy);
    // Besides giving the energy, the whole line is kept in the step's description.
    EXPECT_TRUE(test::DescriptionHas(step, GetParam().line));
}

// A longer method label pushes the number to the right, so the point moves from case to case:
// column 26 with no label, 30 with RHF, 33 with R-BP86. A reader with one fixed field would cut or
// miss some of these.
INSTANTIATE_TEST_SUITE_P(
    Lines, GamessFinalEnergy,
    ::testing::Values(FinalEnergyCase{" FINAL ENERGY IS     -382.3292728807 AFTER  12 ITERATIONS", -382.3292728807},
                      FinalEnergyCase{" FINAL RHF ENERGY IS      -76.0191614048 AFTER  11 ITERATIONS", -76.0191614048},
                      FinalEnergyCase{" FINAL R-AM1 ENERGY IS       -9.1286961082 AFTER   8 ITERATIONS",
                                      -9.1286961082},
                      FinalEnergyCase{" FINAL R-BP86 ENERGY IS     -382.3274442215 AFTER  17 ITERATIONS",
                                      -382.3274442215},
                      FinalEnergyCase{" FINAL ROHF ENERGY IS            -76.1234567890 AFTER   9 ITERATIONS",
                                      -76.1234567890},
                      // The point at column 34: the fixed field ends one digit short of the
                      // number, which is read whole.
                      FinalEnergyCase{" FINAL R-B3LYP ENERGY IS     -382.0506353326 AFTER  17 ITERATIONS",
                                      -382.0506353326}));

TEST(GamessStepLayouts, EnergyLineWithItsPointAtColumn41WinsOverTheFinalEnergy) {
    WaterJob w;
    // In the NSERCH line, ENERGY= ends in column 32 and five blanks follow, which puts the sign in
    // column 38 and the point in column 41.
    const std::vector<std::string> lines = AngsStep({}, {
                                                            "          DENSITY CONVERGED",
                                                            " FINAL RHF ENERGY IS      -76.0191614048 AFTER  11 ITERATIONS",
                                                            " TOTAL WALL CLOCK TIME=          0.1 SECONDS",
                                                            "          NSERCH=  3     ENERGY=     -76.0191615",
                                                        });
    TStepGeometry step(&w.job);
    FindReadFromGamessListAngs(step, test::Lines(lines), 0, static_cast<std::int32_t>(lines.size()) - 1,
                               cGamessStepPlain);
    ASSERT_TRUE(step.FHasEnergy);
    // The two energies differ by about 1e-7, far more than EXPECT_DOUBLE_EQ lets pass, so the
    // result shows which line was used.
    EXPECT_DOUBLE_EQ(step.FEnergy, -76.0191615);
}

TEST(GamessStepLayouts, IrcPointInTheNewerLayoutTakesEnergyAndPathDistance) {
    WaterJob w(true);
    // Builds the block printed above the coordinates of an IRC point. The distance is a parameter
    // so that the same block can also be made with text that is no number.
    const auto point = [](const char* distance) {
        return std::vector<std::string>{
            LineBuilder().At(11, "AT PATH DISTANCE STOTAL=").At(36, distance),
            LineBuilder().At(11, "TOTAL ENERGY").At(36, "-76.0191614048"),
            LineBuilder().At(27, "OPTIMIZATION STEPS WERE     3"),
        };
    };
    const std::vector<std::string> lines = AngsStep(point("   0.30000"), {});
    TStepGeometry step(&w.job);
    FindReadFromGamessListAngs(step, test::Lines(lines), 0, static_cast<std::int32_t>(lines.size()) - 1,
                               cGamessStepIrcNew);
    ASSERT_TRUE(step.FHasEnergy);
    EXPECT_DOUBLE_EQ(step.FEnergy, -76.0191614048);
    // Tag set to 1 says that TempVal holds the path distance, here 0.3 from the field at column
    // 36.
    EXPECT_EQ(step.Tag, 1);
    EXPECT_DOUBLE_EQ(step.TempVal, 0.3);
    EXPECT_EQ(step.SourceCoords(0).Coords.Count(), 3);

    const std::vector<std::string> nodistance = AngsStep(point("   ???"), {});
    TStepGeometry other(&w.job);
    FindReadFromGamessListAngs(other, test::Lines(nodistance), 0, static_cast<std::int32_t>(nodistance.size()) - 1,
                               cGamessStepIrcNew);
    // An unreadable distance leaves Tag at 0 and does not stop the energy two lines further on in
    // the same block from being read.
    EXPECT_EQ(other.Tag, 0);
    EXPECT_TRUE(other.FHasEnergy);
}

TEST(GamessStepLayouts, IrcPointInTheOlderLayoutStopsAtTheUniqueAtomsAndReadsBlockB) {
    WaterJob w(true);
    std::vector<std::string> lines;
    test::AddAngsTable(lines, "COORDINATES OF SYMMETRY UNIQUE ATOMS (ANGS)", {kWater[0], kWater[1]});
    lines.push_back("");
    // The all-atoms table is put in so that the empty slot 0 below means something: the
    // coordinates are there and are left unread.
    test::AddAngsTable(lines, "COORDINATES OF ALL ATOMS ARE (ANGS)", kWater);
    lines.push_back(" CURRENT OPTIMIZATION POINT");
    lines.push_back(LineBuilder().At(2, "ENERGY  ").At(42, "-76.0191614048"));
    lines.push_back(" AND CARTESIAN RMS DISPLACEMENT=  0.001");
    TStepGeometry step(&w.job);
    FindReadFromGamessListAngs(step, test::Lines(lines), 0, static_cast<std::int32_t>(lines.size()) - 1,
                               cGamessStepIrcOld);
    EXPECT_EQ(step.SourceCoords(1).Coords.Count(), 2);
    EXPECT_FALSE(step.HasOrient(0));  // the older layout stops after the unique atoms
    ASSERT_TRUE(step.FHasEnergy);
    // The energy stands after the table that was passed over, so stopping at the unique atoms ends
    // the reading of coordinates but not the search for the energy block.
    EXPECT_DOUBLE_EQ(step.FEnergy, -76.0191614048);
    EXPECT_TRUE(test::DescriptionHas(step, "CURRENT OPTIMIZATION POINT"));
}

TEST(GamessStepLayouts, OutputCutRightAfterCurrentOptimizationPointGoesOn) {
    WaterJob w(true);
    std::vector<std::string> lines;
    test::AddAngsTable(lines, "COORDINATES OF SYMMETRY UNIQUE ATOMS (ANGS)", {kWater[0], kWater[1]});
    // The text ends on the line that announces the energy, so looking at the line after it would
    // run past the list.
    lines.push_back(" CURRENT OPTIMIZATION POINT");
    TStepGeometry step(&w.job);
    ASSERT_NO_THROW(FindReadFromGamessListAngs(step, test::Lines(lines), 0,
                                               static_cast<std::int32_t>(lines.size()) - 1, cGamessStepIrcOld));
    EXPECT_EQ(step.SourceCoords(1).Coords.Count(), 2);
    EXPECT_FALSE(step.FHasEnergy);
    // The announcing line is kept out of the description when no energy follows it. The unique
    // atoms read before it stay, and the missing energy does not mark the job, unlike a coordinate
    // table cut short.
    EXPECT_FALSE(test::DescriptionHas(step, "CURRENT OPTIMIZATION POINT"));
    EXPECT_FALSE(w.job.FSignificantReadError);
}

TEST(GamessStepLayouts, CoordinateTableCutShortMarksTheJob) {
    WaterJob w;
    std::vector<std::string> lines = AngsStep({}, {});
    lines.resize(lines.size() - 3);  // the last row and the blank line are gone
    TStepGeometry step(&w.job);
    ASSERT_NO_THROW(FindReadFromGamessListAngs(step, test::Lines(lines), 0,
                                               static_cast<std::int32_t>(lines.size()) - 1, cGamessStepPlain));
    // A table with fewer rows than the job has atoms leaves the slot empty instead of filling it
    // in part, and the job records the error.
    EXPECT_FALSE(step.HasOrient(0));
    EXPECT_TRUE(w.job.FSignificantReadError);
}

// ---------------------------------------------------------------------------------------
// Gradient tables.

// A gradient table under `header` with rows in `rowformat` columns.
std::vector<std::string> GradTable(const std::string& header, bool rowone) {
    // The header is at index 2 and the rows are at 4 to 6, after the energy line, a blank and the
    // rule. TableCutShortAddsNoGradient relies on these positions.
    std::vector<std::string> lines{"          NSERCH=  1     ENERGY=     -76.0191615", "", header, " ---------"};
    // Each column sums to zero, as the gradient of a free molecule does, and the largest entry,
    // 0.002, agrees with the MAXIMUM GRADIENT line below.
    const double values[3][3] = {{0.001, -0.002, 0.0}, {-0.0005, 0.001, 0.0001}, {-0.0005, 0.001, -0.0001}};
    for (int a = 0; a < 3; ++a) {
        LineBuilder row;
        // The column of the row number, 3 or 5, is the mark that tells layouts with the same
        // header apart. The values end in columns 37, 51 and 65 either way, two to the right of
        // those in LayoutZeroWithRowNumbersAtColumnThree.
        if (rowone) row.At(3, std::to_string(a + 1)).At(8, a == 0 ? "O" : "H");
        else row.At(5, std::to_string(a + 1)).At(8, a == 0 ? "O" : "H");
        lines.push_back(row.Right(37, "%.7f", values[a][0]).Right(51, "%.7f", values[a][1]).Right(65, "%.7f", values[a][2]));
    }
    lines.push_back("");
    lines.push_back("          MAXIMUM GRADIENT = 0.0020000    RMS GRADIENT = 0.0009000");
    lines.push_back("");
    lines.push_back("          RADIUS OF STEP TAKEN=   0.02374  CURRENT TRUST RADIUS=   0.30000");
    return lines;
}

TEST(GamessGradient, LayoutZeroWithRowNumbersAtColumnThree) {
    WaterJob w;
    // Row "1" at column 3: layout 0 (x at 22, y at 36, z at 50, 14 wide).
    std::vector<std::string> lines{"          NSERCH=  1     ENERGY=     -76.0191615", "",
                                   "        ATOM     ZNUC       DE/DX         DE/DY         DE/DZ"};
    const double v[3] = {0.0012345, -0.0023456, 0.0003456};
    // Multiplying x by the atom number makes the rows differ, so a value taken from the wrong row
    // would show. No blank line follows: the third row is the last line of the window and is still
    // read.
    for (int a = 0; a < 3; ++a)
        lines.push_back(LineBuilder().At(3, std::to_string(a + 1)).Right(35, "%.7f", v[0] * (a + 1))
                            .Right(49, "%.7f", v[1]).Right(63, "%.7f", v[2]));
    TStepGeometry step(&w.job);
    std::int32_t first = 0;
    std::int32_t last = static_cast<std::int32_t>(lines.size()) - 1;
    FindReadGradFromGamessList(step, test::Lines(lines), first, last);
    ASSERT_TRUE(step.HasGrad());
    EXPECT_EQ(step.Gradients().GradNames[0], "Energy gradient");
    // Gradients are stored with the sign turned: atom 2 prints 0.0012345 * 2 = 0.0024690 and is
    // expected as -0.0024690.
    EXPECT_DOUBLE_EQ(step.Gradients().Grads[0][1].x, -0.0024690);
    EXPECT_DOUBLE_EQ(step.Gradients().Grads[0][2].z, -0.0003456);
    EXPECT_TRUE(step.FHasEnergy);
    // Taken from the NSERCH line above the table, so the gradient reader also supplies the step's
    // energy.
    EXPECT_DOUBLE_EQ(step.FEnergy, -76.0191615);
}

TEST(GamessGradient, RowsWithoutTheirOwnMarkAreReadInLayoutThree) {
    WaterJob w;
    const std::vector<std::string> lines =
        GradTable("        ATOM     ZNUC       DE/DX         DE/DY         DE/DZ", false);
    TStepGeometry step(&w.job);
    std::int32_t first = 0;
    std::int32_t last = static_cast<std::int32_t>(lines.size()) - 1;
    FindReadGradFromGamessList(step, test::Lines(lines), first, last);
    // The window keeps its start at the energy line, although the table header comes two lines
    // later.
    EXPECT_EQ(first, 0);
    ASSERT_TRUE(step.HasGrad());
    const TVectsArray& g = step.Gradients().Grads[0];
    // Signs are turned here as well: the printed 0.001, -0.002 and, for the third atom, -0.0001
    // come back as -0.001, 0.002 and 0.0001.
    EXPECT_DOUBLE_EQ(g[0].x, -0.001);
    EXPECT_DOUBLE_EQ(g[0].y, 0.002);
    EXPECT_DOUBLE_EQ(g[2].z, 0.0001);
    EXPECT_TRUE(step.FHasMaxRMSGradient);
    // The maximum and RMS values are magnitudes and keep the sign they are printed with.
    EXPECT_DOUBLE_EQ(step.FMaxGradient, 0.002);
    EXPECT_DOUBLE_EQ(step.FRMSGradient, 0.0009);
    EXPECT_TRUE(test::DescriptionHas(step, "RADIUS OF STEP TAKEN"));
}

TEST(GamessGradient, LayoutOneAndTwo) {
    {
        WaterJob w;
        // This layout is known by its header at column 11, and its fields end in columns 38, 54
        // and 69. Both blocks of the test build their own job and step, so nothing read in one
        // reaches the other.
        std::vector<std::string> lines{LineBuilder().At(11, "ATOM               DE/DX          DE/DY          DE/DZ")};
        for (int a = 0; a < 3; ++a)
            lines.push_back(LineBuilder().At(5, std::to_string(a + 1)).Right(38, "%.8f", 0.001 * (a + 1))
                                .Right(54, "%.10f", -0.0025).Right(69, "%.8f", 0.0));
        TStepGeometry step(&w.job);
        std::int32_t first = 0;
        std::int32_t last = static_cast<std::int32_t>(lines.size()) - 1;
        FindReadGradFromGamessList(step, test::Lines(lines), first, last);
        ASSERT_TRUE(step.HasGrad());
        // The third row prints x = 0.001 * 3 = 0.003, stored as -0.003.
        EXPECT_DOUBLE_EQ(step.Gradients().Grads[0][2].x, -0.003);
        EXPECT_DOUBLE_EQ(step.Gradients().Grads[0][0].y, 0.0025);
    }
    {
        WaterJob w;
        // A blank line stands between this header and its rows, so a blank directly under the
        // header must not be taken as the end of the table.
        std::vector<std::string> lines{LineBuilder().At(26, "GRADIENT OF THE ENERGY"), ""};
        for (int a = 0; a < 3; ++a)
            lines.push_back(LineBuilder().At(5, std::to_string(a + 1)).Right(34, "%.9f", -0.001 * (a + 1))
                                .Right(52, "%.12f", 0.5).Right(70, "%.12f", 0.25));
        TStepGeometry step(&w.job);
        std::int32_t first = 0;
        std::int32_t last = static_cast<std::int32_t>(lines.size()) - 1;
        FindReadGradFromGamessList(step, test::Lines(lines), first, last);
        ASSERT_TRUE(step.HasGrad());
        EXPECT_DOUBLE_EQ(step.Gradients().Grads[0][1].x, 0.002);
        EXPECT_DOUBLE_EQ(step.Gradients().Grads[0][1].z, -0.25);
    }
}

TEST(GamessGradient, TableCutShortAddsNoGradient) {
    WaterJob w;
    std::vector<std::string> lines = GradTable("        ATOM     ZNUC       DE/DX         DE/DY         DE/DZ", false);
    // Six lines end at index 5, the second atom's row, so one of the three atoms has no values.
    lines.resize(6);  // header and two rows
    TStepGeometry step(&w.job);
    std::int32_t first = 0;
    std::int32_t last = static_cast<std::int32_t>(lines.size()) - 1;
    ASSERT_NO_THROW(FindReadGradFromGamessList(step, test::Lines(lines), first, last));
    // The two complete rows are not kept as a partial gradient; the job's read error is the trace
    // they leave.
    EXPECT_FALSE(step.HasGrad());
    EXPECT_TRUE(w.job.FSignificantReadError);
}

}  // namespace
}  // namespace qm
