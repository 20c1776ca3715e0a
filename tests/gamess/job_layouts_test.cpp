// The GAMESS job reader on outputs written here in the layouts GAMESS and Firefly print,
// for the run types the sample outputs do not hold: the run-type table and its fall-back,
// the abstract's point group and electron counts, optimisation end markers, relaxed
// scans, trudge runs, IRC paths in both layouts, frequency sections, VSCF tables, QM/MM
// layers and electrostatic-potential grids.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamess/gamess_testing.h"
#include "readers/gaussian_gamess/gamess_handoffs.h"
#include "readers/gaussian_gamess/gamess_job.h"
#include "results/resultdata_finish.h"

namespace qm {
namespace {

using test::BohrAtom;
using test::LineBuilder;

// The same water molecule in both units, each rounded to two decimals on its own, so the tables
// are not exact conversions: 1.43 bohr is 0.7567 angstrom, not 0.76. A check on coordinates
// therefore tells which table the reader took. The struct is shared by both units; only the table
// it is printed into decides the unit.
const std::vector<BohrAtom> kWaterBohr{{"O", 8, 0, 0, 0.22}, {"H", 1, 0, 1.43, -0.89}, {"H", 1, 0, -1.43, -0.89}};
const std::vector<BohrAtom> kWaterAngs{{"O", 8, 0, 0, 0.12}, {"H", 1, 0, 0.76, -0.47}, {"H", 1, 0, -0.76, -0.47}};
// Leaves out the second hydrogen, the mirror image of the first. A geometry read from this table
// has two atoms and one read from the full table has three, which lets a test tell the two sources
// apart.
const std::vector<BohrAtom> kWaterUnique{{"O", 8, 0, 0, 0.12}, {"H", 1, 0, 0.76, -0.47}};

// The head of a GAMESS output: banner lines, the input echo, the input table in bohr, the
// point group and the $CONTRL options with `runtyp` at column 22.
std::vector<std::string> Head(const std::string& runtyp, const std::string& banner = "") {
    // An empty `banner` selects the GAMESS (US) line, which the IRC reader takes for the older
    // layout. The order of the echo below matters to the abstract test: the blank card stands
    // between the symmetry card and the atom card, so the atom card must not reach the abstract.
    std::vector<std::string> lines{banner.empty() ? "          *         GAMESS VERSION = 30 SEP 2018 (R3)         *" : banner,
                                   "",
                                   " EXECUTION OF GAMESS BEGUN Mon Aug  5 13:01:51 2019",
                                   "",
                                   " INPUT CARD> $CONTRL RUNTYP=" + runtyp + " $END",
                                   " INPUT CARD> $DATA",
                                   " INPUT CARD>water",
                                   " INPUT CARD>C1",
                                   " INPUT CARD>",
                                   " INPUT CARD>O 8.0 0.0 0.0 0.12",
                                   "",
                                   "     RUN TITLE",
                                   "     ---------",
                                   " water",
                                   "",
                                   " THE POINT GROUP OF THE MOLECULE IS CNV",
                                   " THE ORDER OF THE PRINCIPAL AXIS IS     2",
                                   ""};
    // This is the only coordinate table in the head, so tests that expect a "(bohr)" geometry name
    // are checking that the geometry came from here and not from a later angstrom table.
    test::AddBohrTable(lines, kWaterBohr);
    lines.push_back(" TOTAL NUMBER OF BASIS SET SHELLS             =    5");
    // The alpha and beta lines are both present and both carry an equals sign; the reader reports
    // electron counts only when it can read the two of them.
    lines.push_back(" NUMBER OF OCCUPIED ORBITALS (ALPHA)          =    5");
    lines.push_back(" NUMBER OF OCCUPIED ORBITALS (BETA )          =    5");
    lines.push_back(" TOTAL NUMBER OF ATOMS                        =    3");
    lines.push_back(" THE NUCLEAR REPULSION ENERGY IS        8.8870072224");
    lines.push_back("");
    lines.push_back("     $CONTRL OPTIONS");
    lines.push_back("     ---------------");
    // The run type has to start at the column the reader looks at. Column 22 is accepted, as is
    // 26, while the same text at column 30 is ignored, as the run-type table below shows.
    lines.push_back(LineBuilder().At(2, "SCFTYP=RHF").At(22, "RUNTYP=" + runtyp).At(42, "EXETYP=RUN"));
    lines.push_back(" MPLEVL=       0     CITYP =NONE         CCTYP =NONE");
    lines.push_back(" DFTTYP=NONE         TDDFT =NONE");
    lines.push_back(" MULT  =       1     ICHARG=       0");
    lines.push_back(" PP    =NONE         RELWFN=NONE");
    lines.push_back("");
    return lines;
}

// Copies `more` to the end of `lines`. The two must be different vectors, since inserting a
// vector's own range into itself is undefined.
void Append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
}

// The padding keeps the point number right-aligned in three places for 0 to 99: point 0 gives
// "NSERCH=  0" and point 12 gives "NSERCH= 12". The energy is printed with seven decimals, so an
// energy that a test compares exactly must not have more than seven.
std::string EnergyLine(std::int32_t nserch, double energy) {
    return LineBuilder().At(11, "NSERCH=" + std::string(nserch < 10 ? "  " : " ") + std::to_string(nserch))
        .At(26, "ENERGY=")
        .Right(48, "%.7f", energy);
}

// One optimisation point: its header, unique and all-atoms tables, and its energy line.
std::vector<std::string> OptPoint(std::int32_t nserch, double energy, bool unique) {
    std::vector<std::string> lines{" BEGINNING GEOMETRY SEARCH POINT NSERCH=   " + std::to_string(nserch) + " ...", ""};
    // When asked for, the unique atoms come before the full table, and the energy line follows
    // both, so a point's energy is found after its coordinates.
    if (unique) test::AddAngsTable(lines, "COORDINATES OF SYMMETRY UNIQUE ATOMS (ANGS)", kWaterUnique);
    test::AddAngsTable(lines, "COORDINATES OF ALL ATOMS ARE (ANGS)", kWaterAngs);
    lines.push_back("");
    lines.push_back(EnergyLine(nserch, energy));
    lines.push_back("");
    return lines;
}

// Reads a whole text as one job on construction, so a test only builds lines and inspects `job`.
// Members are initialised in declaration order: `store` must stay above `job`, which receives its
// address, and it is then also destroyed after `job`.
struct ReadJob {
    explicit ReadJob(const std::vector<std::string>& lines) : list(test::Lines(lines)) {
        // The last argument is the index of the last line to read, inclusive, hence the minus one.
        ReadFromGamessList(job, list, 0, list.Count() - 1);
    }
    TParserList list;
    test::FakeStore store;
    TJobData job{&store};
};

// ---------------------------------------------------------------------------------------
// The kind of computation.

struct RunTypeCase {
    // One row of the table: the run type's text, the column where "RUNTYP=" is placed, and the two
    // results expected from it. `trudge` is the expected return value and `type` the expected job
    // type.
    const char* runtyp;
    std::int32_t column;
    tjobtype type;
    bool trudge;
};

class GamessRunType : public ::testing::TestWithParam<RunTypeCase> {};

TEST_P(GamessRunType, FromTheContrlOptions) {
    const RunTypeCase& c = GetParam();
    // Only the option line of this list matters in the end; its header starts at column 2 and is
    // replaced below.
    const TParserList list = test::Lines(
        {" $CONTRL OPTIONS", "", LineBuilder().At(2, "SCFTYP=RHF").At(c.column, std::string("RUNTYP=") + c.runtyp)});
    // The block's header stands at column 6.
    TParserList shifted;
    shifted.Add("     $CONTRL OPTIONS");
    // Starts at 1 to drop the header at index 0, which the line above has already replaced. The
    // blank line and the option line are carried over unchanged.
    for (std::int32_t i = 1; i < list.Count(); ++i) shifted.Add(list.AnsiLine(i));
    TJobData job;
    // The call does two things: it returns whether this is a trudge run and it sets `job.ftype`.
    // The type can therefore be checked only after it.
    EXPECT_EQ(WatchGamessType(job, shifted, 0, shifted.Count() - 1), c.trudge) << c.runtyp;
    EXPECT_EQ(job.ftype, c.type) << c.runtyp;
}

// Lower-case "optimize" shows that case does not matter. TRUDGE shares the job type of an ordinary
// optimisation and differs only in the returned flag. GRADIENT has no type of its own and ends as
// a single point. In the last row the option stands at column 30 and is not seen; with no
// coordinate tables or frequency header to fall back on, the job is again a single point.
INSTANTIATE_TEST_SUITE_P(Table, GamessRunType,
                         ::testing::Values(RunTypeCase{"ENERGY", 22, jtsingle, false},
                                           RunTypeCase{"HESSIAN", 26, jtfreq, false},
                                           RunTypeCase{"RAMAN", 22, jtfreq, false},
                                           RunTypeCase{"OPTIMIZE", 22, jtopt, false},
                                           RunTypeCase{"optimize", 26, jtopt, false},
                                           RunTypeCase{"GLOBOP", 22, jtopt, false},
                                           RunTypeCase{"IRC", 22, jtirc, false},
                                           RunTypeCase{"TRUDGE", 22, jtopt, true},
                                           RunTypeCase{"SURFACE", 22, jtscan, false},
                                           RunTypeCase{"GRADIENT", 22, jtsingle, false},
                                           RunTypeCase{"OPTIMIZE", 30, jtsingle, false}));

// Covers the fall-back used when there is no options block. One coordinate table means a single
// point, two mean an optimisation, and a frequency header makes a frequency job even with no
// coordinates at all.
TEST(GamessJobType, WithoutRunTypeTwoCoordinateTablesMakeAnOptimisation) {
    std::vector<std::string> lines;
    test::AddAngsTable(lines, "COORDINATES OF ALL ATOMS ARE (ANGS)", kWaterAngs);
    TJobData single;
    EXPECT_FALSE(WatchGamessType(single, test::Lines(lines), 0, static_cast<std::int32_t>(lines.size()) - 1));
    EXPECT_EQ(single.ftype, jtsingle);
    // Added to the same vector, so the next list holds two tables and differs from the first only
    // in that.
    test::AddAngsTable(lines, "COORDINATES OF ALL ATOMS ARE (ANGS)", kWaterAngs);
    TJobData opt;
    WatchGamessType(opt, test::Lines(lines), 0, static_cast<std::int32_t>(lines.size()) - 1);
    EXPECT_EQ(opt.ftype, jtopt);
    TJobData freq;
    const TParserList withfreq = test::Lines({"     FREQUENCIES IN CM**-1, IR INTENSITIES IN DEBYE**2/AMU-ANGSTROM**2,"});
    WatchGamessType(freq, withfreq, 0, 0);
    EXPECT_EQ(freq.ftype, jtfreq);
}

// Two jobs stand in one list and only the first is read. The frequency header lies past the range
// handed to the reader, so finding it would mean that the search for the job type ran over the end
// of its own job.
TEST(GamessJobType, GradientRunStaysASinglePointWhenALaterJobHasFrequencies) {
    std::vector<std::string> lines = Head("GRADIENT");
    Append(lines, {"          NSERCH=  0     ENERGY=     -76.0000001", ""});
    // Must be taken before the second head is appended, because it marks the last line of the
    // first job.
    const std::int32_t firstlast = static_cast<std::int32_t>(lines.size()) - 1;
    Append(lines, Head("HESSIAN"));
    lines.push_back("     FREQUENCIES IN CM**-1, IR INTENSITIES IN DEBYE**2/AMU-ANGSTROM**2,");
    const TParserList list = test::Lines(lines);
    test::FakeStore store;
    TJobData job(&store);
    ReadFromGamessList(job, list, 0, firstlast);
    EXPECT_EQ(job.ftype, jtsingle);
    EXPECT_EQ(job.fname, "Single point");
    // The gradient run has a single geometry, and it is stored as the main one. Its name carries
    // the unit of the table it came from.
    EXPECT_EQ(job.MainGeometry().Name, "Single point geometry (bohr)");
}

// ---------------------------------------------------------------------------------------
// The abstract.

TEST(GamessDescription, InputEchoEndsAtTheFirstBlankCardAfterText) {
    // The head echoes two `$` cards, the title, the symmetry card, a blank card and an atom card.
    // The title has to come first in the abstract, and the echo has to stop at the blank card.
    ReadJob r(Head("ENERGY"));
    const std::vector<std::string> abstract = test::Abstract(r.job);
    ASSERT_GE(abstract.size(), 2u);
    EXPECT_EQ(abstract[0], "water");
    EXPECT_EQ(abstract[1], "C1");
    EXPECT_FALSE(r.job.fdescription.ContainsSubString("O 8.0 0.0 0.0 0.12"));  // after the blank card
    EXPECT_TRUE(r.job.fdescription.ContainsSubString("RUN TITLE"));
    EXPECT_TRUE(r.job.fdescription.ContainsSubString("RUNTYP=ENERGY"));
    // Built from two lines of the head, CNV and axis order 2, with the order put in place of the
    // N.
    EXPECT_EQ(r.job.FPointGroupName, "C2v");
    EXPECT_TRUE(r.job.FHasAlphaBetaElectronsCount);
    EXPECT_EQ(r.job.FAlphaElectronsCount, 5);
}

// `order` is text and not a number so that a row can hold an axis order that does not parse.
struct PointGroupCase {
    const char* group;
    const char* order;
    const char* expected;  // "" for none
};

class GamessPointGroup : public ::testing::TestWithParam<PointGroupCase> {};

TEST_P(GamessPointGroup, FromTheGroupAndItsAxisOrder) {
    const PointGroupCase& c = GetParam();
    // The group is worked out from the abstract alone, so the test fills `fdescription` by hand
    // and needs neither a list nor a store.
    TJobData job;
    job.fdescription.Add(std::string(" THE POINT GROUP OF THE MOLECULE IS ") + c.group);
    job.fdescription.Add(std::string(" THE ORDER OF THE PRINCIPAL AXIS IS     ") + c.order);
    job.fdescription.Add("");
    GetSymFromDescription(job);
    EXPECT_EQ(job.FHasPointGroup, std::string(c.expected) != "") << c.group << " " << c.order;
    // Where no group is expected only the flag is checked; the name has no agreed value then.
    if (job.FHasPointGroup) {
        EXPECT_EQ(job.FPointGroupName, c.expected);
    }
}

// For names with an N the axis order replaces it and the last letter becomes lower case: DNH with
// 6 gives D6h. Order 0 or 1 gives no group for such names, and C1 counts as none. CS has no N, so
// its order 0 does no harm, but TD with the order "x" is rejected although its name would not need
// the number.
INSTANTIATE_TEST_SUITE_P(Groups, GamessPointGroup,
                         ::testing::Values(PointGroupCase{"CNH", "2", "C2h"}, PointGroupCase{"CNV", "2", "C2v"},
                                           PointGroupCase{"DNH", "6", "D6h"}, PointGroupCase{"CNV", "0", ""},
                                           PointGroupCase{"C1", "0", ""}, PointGroupCase{"CN", "1", ""},
                                           PointGroupCase{"CS", "0", "Cs"}, PointGroupCase{"TD", "x", ""}));

// The first pair of lines counts 40 and 40 orbitals before the core is removed, and the later KEPT
// lines must win. Beta is 24 on purpose: 40 minus 15 would give 25, so the test fails if the
// reader subtracts instead of reading the KEPT line.
TEST(GamessDescription, ElectronCountsOfAnMcpRunAreTheKeptOrbitals) {
    TJobData job;
    job.fdescription.Add(" NUMBER OF OCCUPIED ORBITALS (ALPHA)          =   40");
    job.fdescription.Add(" NUMBER OF OCCUPIED ORBITALS (BETA )          =   40");
    job.fdescription.Add(" THE MCP RUN REMOVES    15 CORE ORBITALS");
    job.fdescription.Add(" NUMBER OF OCCUPIED ORBITALS (ALPHA) KEPT IS    =   25");
    job.fdescription.Add(" NUMBER OF OCCUPIED ORBITALS (BETA ) KEPT IS    =   24");
    GetABElCountFromDescription(job);
    ASSERT_TRUE(job.FHasAlphaBetaElectronsCount);
    EXPECT_EQ(job.FAlphaElectronsCount, 25);
    EXPECT_EQ(job.FBetaElectronsCount, 24);

    // The alpha line has no equals sign and cannot be read. One readable line is not enough, so no
    // counts are reported at all.
    TJobData noequals;
    noequals.fdescription.Add(" NUMBER OF OCCUPIED ORBITALS (ALPHA)             35");
    noequals.fdescription.Add(" NUMBER OF OCCUPIED ORBITALS (BETA )          =  35");
    GetABElCountFromDescription(noequals);
    EXPECT_FALSE(noequals.FHasAlphaBetaElectronsCount);
}

// ---------------------------------------------------------------------------------------
// Optimisations and scans.

struct OptEndCase {
    // `marker` is the line GAMESS prints when the search ends, and `name` is the title the table
    // after it must receive.
    const char* marker;
    const char* name;
};

class GamessOptEnd : public ::testing::TestWithParam<OptEndCase> {};

// Two search points, an end marker, then one more coordinate table. That last table must become
// the main geometry and not a third point, which is why the count stays at two.
TEST_P(GamessOptEnd, NamesTheFinalGeometry) {
    std::vector<std::string> lines = Head("OPTIMIZE");
    Append(lines, OptPoint(0, -76.0100001, false));
    Append(lines, OptPoint(1, -76.0200002, false));
    lines.push_back(GetParam().marker);
    test::AddAngsTable(lines, "COORDINATES OF ALL ATOMS ARE (ANGS)", kWaterAngs);
    lines.push_back("");
    ReadJob r(lines);
    EXPECT_EQ(r.job.fname, "Optimization");
    ASSERT_EQ(r.job.GeometriesCount(), 2);
    EXPECT_DOUBLE_EQ(r.job.Geometry(1).FEnergy, -76.0200002);
    EXPECT_TRUE(r.job.MainGeometry().existing);
    EXPECT_EQ(r.job.MainGeometry().Name, GetParam().name);
    EXPECT_EQ(r.job.StartGeometry().Name, "Starting geometry (bohr)");
    // The expected value is the bohr coordinate times the conversion factor, about 0.7567. The
    // angstrom tables of the points hold 0.76, so this proves that the start was taken from the
    // input table.
    EXPECT_DOUBLE_EQ(r.job.StartGeometry().SourceCoords(0).Coords[1].y, 1.43 * 0.529177249);
    // Holds for all three markers, so a search that did not converge is still a job that was read
    // correctly.
    EXPECT_TRUE(r.job.fCorrect);
}

INSTANTIATE_TEST_SUITE_P(
    Markers, GamessOptEnd,
    ::testing::Values(OptEndCase{"      ***** EQUILIBRIUM GEOMETRY LOCATED *****", "Optimized geometry (angs)"},
                      OptEndCase{" **** THE GEOMETRY SEARCH IS NOT CONVERGED! ****", "Non-optimized geometry (angs)"},
                      OptEndCase{"      ***** SADDLE POINT LOCATED *****", "Saddle point geometry (angs)"}));

TEST(GamessScan, ThreeRunsGiveThreeScanSteps) {
    std::vector<std::string> lines = Head("SURFACE");
    for (int s = 0; s < 3; ++s) {
        // This heading opens a new scan step; the search points that follow belong to it until the
        // next heading.
        lines.push_back(LineBuilder().At(11, "STATIONARY POINT LOCATION RUN"));
        Append(lines, OptPoint(0, -76.01 - 0.01 * s, false));
        Append(lines, OptPoint(1, -76.0105 - 0.01 * s, false));
        lines.push_back("      ***** EQUILIBRIUM GEOMETRY LOCATED *****");
        // The table after the marker repeats the located geometry. It is not stored as a point, so
        // three runs give six geometries and not nine.
        test::AddAngsTable(lines, "COORDINATES OF ALL ATOMS ARE (ANGS)", kWaterAngs);
        lines.push_back("");
    }
    ReadJob r(lines);
    EXPECT_EQ(r.job.fname, "Scan");
    ASSERT_EQ(r.job.GeometriesCount(), 6);
    ASSERT_EQ(r.job.ScanCount(), 3);
    for (std::int32_t k = 0; k < 3; ++k) {
        const TScanBorderData& b = r.job.ScanBorder(k);
        EXPECT_EQ(b.name, "Scan step " + std::to_string(k + 1));
        // Each run adds two points, so step k covers indices 2k and 2k + 1, both inclusive: the
        // second step (k = 1) holds geometries 2 and 3.
        EXPECT_EQ(b.firstgeometry, 2 * k);
        EXPECT_EQ(b.lastgeometry, 2 * k + 1);
        // Asserted because the pointer is dereferenced on the next line.
        ASSERT_TRUE(b.scandata.paramsvalues);
        // With no scanned coordinate in the text, the parameter is the running step number,
        // counted from 1 and named "N".
        EXPECT_DOUBLE_EQ((*b.scandata.paramsvalues)[0], k + 1);
        EXPECT_TRUE(b.scandata.HasEnergy);
    }
    ASSERT_EQ(r.job.FScanParams.FParamsCount, 1);
    EXPECT_EQ(r.job.FScanParams.FParams[0].ParamName, "N");
    EXPECT_FALSE(r.job.MainGeometry().existing);  // no final geometry for a scan
}

// The run heading is there but no search point follows. The job is kept, with no geometries, the
// error flag set and the warning suffix in its name.
TEST(GamessScan, ScanCutBeforeItsFirstStepIsMarked) {
    std::vector<std::string> lines = Head("SURFACE");
    lines.push_back(LineBuilder().At(11, "STATIONARY POINT LOCATION RUN"));
    ReadJob r(lines);
    EXPECT_EQ(r.job.GeometriesCount(), 0);
    EXPECT_TRUE(r.job.FSignificantReadError);
    EXPECT_NE(r.job.fname.find(cCantReadProperlySuffix), std::string::npos);
}

TEST(GamessTrudge, StartingAndFinalGeometries) {
    std::vector<std::string> lines = Head("TRUDGE");
    // The same words appear twice with different roles. The heading at column 56 opens the
    // minimisation, while the line at the left margin that ends in CONVERGED announces the final
    // table.
    lines.push_back(LineBuilder().At(56, "NON-GRADIENT ENERGY MINIMIZATION"));
    lines.push_back(" NON-GRADIENT ENERGY MINIMIZATION  ...  CONVERGED");
    test::AddAngsTable(lines, "COORDINATES OF ALL ATOMS ARE (ANGS)", kWaterAngs);
    lines.push_back("");
    ReadJob r(lines);
    EXPECT_EQ(r.job.fname, "Trudge optimization");
    // No search points are stored for a trudge run; it has only its start, from the bohr table,
    // and its end.
    EXPECT_EQ(r.job.GeometriesCount(), 0);
    EXPECT_EQ(r.job.StartGeometry().Name, "Starting geometry (bohr)");
    EXPECT_EQ(r.job.MainGeometry().Name, "Optimized geometry (angs)");
    EXPECT_TRUE(r.job.MainGeometry().existing);

    // Without the converged line there is no final geometry and the start keeps its name.
    std::vector<std::string> unfinished = Head("TRUDGE");
    unfinished.push_back(LineBuilder().At(56, "NON-GRADIENT ENERGY MINIMIZATION"));
    ReadJob u(unfinished);
    EXPECT_FALSE(u.job.MainGeometry().existing);
    EXPECT_TRUE(u.job.StartGeometry().existing);
}

// ---------------------------------------------------------------------------------------
// IRC.

std::vector<std::string> PathBlock(const char* distance, double energy) {
    // The distance is passed as ready text, so a test controls its spacing and digits. The energy
    // has ten decimals, against seven on the lines of an optimisation.
    return {LineBuilder().At(11, "AT PATH DISTANCE STOTAL=").At(36, distance),
            LineBuilder().At(11, "TOTAL ENERGY").Right(49, "%.10f", energy),
            LineBuilder().At(27, "OPTIMIZATION STEPS WERE     3")};
}

// In this layout a point is recognised by a pair of neighbouring point headers. Headers 0 to 3
// give the pairs 0-1, 1-2 and 2-3, hence three geometries, and the table after the path block adds
// the fourth.
TEST(GamessIrc, OlderLayoutPairsThePointHeaders) {
    // GAMESS (US) on Linux: the older layout.
    std::vector<std::string> lines = Head("IRC");
    test::AddAngsTable(lines, "COORDINATES OF SYMMETRY UNIQUE ATOMS (ANGS)", kWaterUnique);
    lines.push_back("");
    lines.push_back(" JUMPING OFF SADDLE POINT ALONG THE IMAGINARY NORMAL MODE");
    lines.push_back("       STARTING CONSTRAINED OPTIMIZATION");
    for (int p = 0; p < 4; ++p) {
        lines.push_back(" CONSTRAINED OPTIMIZATION POINT   " + std::to_string(p));
        test::AddAngsTable(lines, "COORDINATES OF SYMMETRY UNIQUE ATOMS (ANGS)", kWaterUnique);
        lines.push_back(" CURRENT OPTIMIZATION POINT");
        // Energies step by 0.001, so each point can be identified by its value: point 1 has
        // -76.011, the energy expected for geometry 1.
        lines.push_back(LineBuilder().At(2, "ENERGY  ").Right(55, "%.10f", -76.01 - 0.001 * p));
        lines.push_back(" AND CARTESIAN RMS DISPLACEMENT=  0.001");
    }
    lines.push_back("       END OF CONSTRAINED OPTIMIZATION");
    Append(lines, PathBlock("   0.30000", -76.0145));
    // Follows the path block and holds the converged point of this segment, which the reader marks
    // with tag 1.
    test::AddAngsTable(lines, "COORDINATES OF SYMMETRY UNIQUE ATOMS (ANGS)", kWaterUnique);
    // A second segment with a single point header: no step.
    lines.push_back("       STARTING CONSTRAINED OPTIMIZATION");
    // A lone header has no partner to form a pair, so the segment is opened but stays without
    // geometries.
    lines.push_back(" CONSTRAINED OPTIMIZATION POINT   0");
    lines.push_back(" end of the text");

    ReadJob r(lines);
    EXPECT_FALSE(GamessIrcNewLayout(r.list, r.list.Count() - 1));
    EXPECT_EQ(r.job.fname, "IRC");
    ASSERT_EQ(r.job.ScanCount(), 2);
    // Three pairs of point headers and the point after the constrained optimisation.
    EXPECT_EQ(r.job.ScanBorder(0).firstgeometry, 0);
    EXPECT_EQ(r.job.ScanBorder(0).lastgeometry, 3);
    ASSERT_EQ(r.job.GeometriesCount(), 4);
    EXPECT_DOUBLE_EQ(r.job.Geometry(1).FEnergy, -76.011);
    EXPECT_EQ(r.job.Geometry(3).Tag, 1);
    EXPECT_EQ(r.job.ScanBorder(0).name, "step dist.=0.300");
    EXPECT_DOUBLE_EQ((*r.job.ScanBorder(0).scandata.paramsvalues)[0], 0.3);
    // The empty second segment is named from the previous point's distance.
    EXPECT_EQ(r.job.ScanBorder(1).GeomsCount(), 0);
    EXPECT_EQ(r.job.ScanBorder(1).name, "step dist.=0.300");
    // Steps are hidden only when they add nothing to the list of points; here the first segment
    // holds four.
    EXPECT_FALSE(r.job.FHideScanSteps);
    EXPECT_EQ(r.job.FScanParams.FParams[0].ParamName, "react. coord");
    EXPECT_EQ(r.job.StartGeometry().Name, "Starting geometry (bohr)");
}

// In this layout a segment is one finished point, so two segments give two geometries. The table
// printed before the jump off the saddle point is not counted.
TEST(GamessIrc, NewerLayoutOfFireflySeven) {
    std::vector<std::string> lines = Head("IRC", LineBuilder().At(12, "Firefly (PC GAMESS) version 7.1.G, build number 5618"));
    test::AddAngsTable(lines, "COORDINATES OF SYMMETRY UNIQUE ATOMS (ANGS)", kWaterUnique);
    lines.push_back("");
    lines.push_back(" JUMPING OFF SADDLE POINT ALONG THE IMAGINARY NORMAL MODE");
    // Each point: the output of its optimisation, the unique atoms, the segment header, the
    // path block and all atoms.
    for (int s = 0; s < 2; ++s) {
        for (int k = 0; k < 12; ++k) lines.push_back(" ... constrained optimisation of the point ...");
        test::AddAngsTable(lines, "COORDINATES OF SYMMETRY UNIQUE ATOMS (ANGS)", kWaterUnique);
        lines.push_back(LineBuilder().At(21, "ON THE REACTION PATH"));
        // The distances differ between the segments, so each step's name must come from its own
        // path block.
        Append(lines, PathBlock(s == 0 ? "   0.30000" : "   0.60000", -76.014 - 0.001 * s));
        test::AddAngsTable(lines, "COORDINATES OF ALL ATOMS ARE (ANGS)", kWaterAngs);
        lines.push_back("");
    }
    ReadJob r(lines);
    EXPECT_TRUE(GamessIrcNewLayout(r.list, r.list.Count() - 1));
    ASSERT_EQ(r.job.ScanCount(), 2);
    ASSERT_EQ(r.job.GeometriesCount(), 2);
    // Three atoms show that the coordinates were taken from the full table after the path block,
    // since the unique table before it lists only two.
    EXPECT_EQ(r.job.Geometry(1).SourceCoords(0).Coords.Count(), 3);
    EXPECT_DOUBLE_EQ(r.job.Geometry(1).FEnergy, -76.015);
    EXPECT_EQ(r.job.ScanBorder(0).name, "step dist.=0.300");
    EXPECT_EQ(r.job.ScanBorder(1).name, "step dist.=0.600");
    EXPECT_TRUE(r.job.FHideScanSteps);  // one point per segment
}

TEST(GamessIrc, LayoutByTheBanner) {
    const auto layout = [](const std::string& banner) {
        // The banner stands at index 1 between blank lines, with nothing else in the list, so the
        // layout must be recognised from that line alone.
        const TParserList list = test::Lines({"", banner, ""});
        return GamessIrcNewLayout(list, list.Count() - 1);
    };
    EXPECT_TRUE(layout(LineBuilder().At(24, "GAMESS for Microsoft Windows")));
    // This line and the next differ only in the version: Firefly 7.1 has the newer layout and 6.0
    // the older one.
    EXPECT_TRUE(layout(LineBuilder().At(12, "Firefly (PC GAMESS) version 7.1.G")));
    EXPECT_FALSE(layout(LineBuilder().At(12, "Firefly (PC GAMESS) version 6.0")));
    EXPECT_FALSE(layout("          *         GAMESS VERSION = 30 SEP 2018 (R3)         *"));
    // The real banners of the samples: GAMESS (US) on Linux and Firefly 8.1 take the older layout.
    for (const char* name : {"dvb_sp.out", "firefly_dvb_dispersion_bp86_d3zero.out"}) {
        const TParserList sample = test::LoadGamessSample(name);
        EXPECT_FALSE(GamessIrcNewLayout(sample, sample.Count() - 1)) << name;
    }
}

// ---------------------------------------------------------------------------------------
// Frequencies.

// One frequency block of `modes` columns for water, with `suffix` after each frequency.
std::vector<std::string> FreqBlock(const std::vector<double>& freqs, bool raman, const char* imaginary = "") {
    std::vector<std::string> lines;
    LineBuilder numbers;
    LineBuilder freq;
    freq.At(8, "FREQUENCY:");
    LineBuilder ir;
    ir.At(5, "IR INTENSITY:");
    LineBuilder ra;
    ra.At(3, "RAMAN ACTIVITY:");
    for (std::size_t k = 0; k < freqs.size(); ++k) {
        // Every mode takes 12 columns, starting at 21 for the first and 33 for the second. The
        // offsets below align each kind of number inside that width: frequencies end at 30 and 42,
        // for example.
        const auto col = static_cast<std::int32_t>(12 * k + 21);
        numbers.Right(col + 11, "%.0f", static_cast<double>(k + 1));
        freq.Right(col + 9, "%.2f", freqs[k]);
        // Only the first column can receive the suffix, so a block has at most one imaginary mode.
        // It is placed two columns after the end of the number, leaving one blank between them.
        if (k == 0 && *imaginary) freq.At(col + 11, imaginary);
        // Intensity and Raman activity grow with the column, 0.5 and 1.25 per step, so a value
        // read from the wrong column shows up in the checks.
        ir.Right(col + 10, "%.5f", 0.5 * static_cast<double>(k + 1));
        ra.Right(col + 10, "%.3f", 1.25 * static_cast<double>(k + 1));
    }
    Append(lines, {numbers, freq, "        SYMMETRY:         A", "    REDUCED MASS:      1.00000", ir});
    if (raman) lines.push_back(ra);
    lines.push_back("");
    const char* symbols[] = {"O", "H", "H"};
    for (int a = 0; a < 3; ++a)
        for (int c = 0; c < 3; ++c) {
            LineBuilder row;
            // The atom's number and symbol stand on the X row only; the reader has to carry them
            // over to the Y and Z rows.
            if (c == 0) row.Right(3, "%.0f", a + 1).At(7, symbols[a]);
            row.At(20, c == 0 ? "X" : c == 1 ? "Y" : "Z");
            // Each displacement encodes its place: 0.01 per atom, 0.001 per axis and 0.1 per mode.
            // Atom 3, axis Y, second mode gives 0.03 + 0.001 + 0.1 = 0.131.
            for (std::size_t k = 0; k < freqs.size(); ++k)
                row.Right(static_cast<std::int32_t>(12 * k + 32), "%.8f", 0.01 * (a + 1) + 0.001 * c + 0.1 * k);
            lines.push_back(row);
        }
    lines.push_back("");
    return lines;
}

// Two blocks of five and two columns must give seven modes in one run. The column numbers start
// again at 1 in the second block, so the order has to come from the position in the text and not
// from those numbers.
TEST(GamessFreqs, BlocksGiveModesInColumnOrder) {
    std::vector<std::string> lines = Head("HESSIAN");
    lines.push_back("     FREQUENCIES IN CM**-1, IR INTENSITIES IN DEBYE**2/AMU-ANGSTROM**2,");
    Append(lines, FreqBlock({123.45, 10.0, 20.0, 30.0, 40.0}, true, "I"));
    Append(lines, FreqBlock({1600.5, 3700.25}, true));
    ReadJob r(lines);
    EXPECT_EQ(r.job.fname, "Frequencies");
    ASSERT_EQ(r.job.FrequenciesCount(), 7);
    // The trailing "I" turns the printed 123.45 into a negative frequency.
    EXPECT_DOUBLE_EQ(r.job.Frequency(0).FFreq, -123.45);
    EXPECT_DOUBLE_EQ(r.job.Frequency(6).FFreq, 3700.25);
    EXPECT_TRUE(r.job.Frequency(6).FHasIRInten);
    // Mode 6 is the second column of the second block, so its intensity is 0.5 times 2.
    EXPECT_DOUBLE_EQ(r.job.Frequency(6).FIRInten, 1.0);
    EXPECT_TRUE(r.job.Frequency(1).FHasRamAct);
    EXPECT_DOUBLE_EQ(r.job.Frequency(1).FRamAct, 2.5);
    ASSERT_EQ(r.job.Frequency(1).Count(), 3);
    EXPECT_DOUBLE_EQ(r.job.Frequency(1)[2].y, 0.03 + 0.001 + 0.1);
    EXPECT_EQ(r.job.FZeroFrequenciesCount, 6);
    EXPECT_FALSE(r.job.FHasFreqSections);
}

TEST(GamessFreqs, TwoAnalysesOfAnOptimisationAreTwoSections) {
    std::vector<std::string> lines = Head("OPTIMIZE");
    // The first analysis stands before the search, so its modes belong to the starting geometry.
    // The second follows the located geometry and belongs to the main one.
    Append(lines, FreqBlock({100, 200, 300}, false));
    // Puts a wide gap between the two analyses. In the previous test the blocks follow each other
    // directly and form a single set without sections.
    for (int i = 0; i < 220; ++i) lines.push_back(" ...");
    Append(lines, OptPoint(0, -76.01, false));
    lines.push_back("      ***** EQUILIBRIUM GEOMETRY LOCATED *****");
    test::AddAngsTable(lines, "COORDINATES OF ALL ATOMS ARE (ANGS)", kWaterAngs);
    lines.push_back("");
    lines.push_back("     FREQUENCIES IN CM**-1, IR INTENSITIES IN DEBYE**2/AMU-ANGSTROM**2,");
    Append(lines, FreqBlock({110, 210, 310}, false));
    ReadJob r(lines);
    // The options block names only an optimisation; the frequencies found in the text extend the
    // type.
    EXPECT_EQ(r.job.ftype, jtoptfreq);
    EXPECT_EQ(r.job.fname, "Optimization+frequencies");
    ASSERT_EQ(r.job.FrequenciesCount(), 6);
    ASSERT_TRUE(r.job.FHasFreqSections);
    EXPECT_EQ(r.job.FFreqSectionsCount, 2);
    // Section bounds are inclusive indices into the job's one list of frequencies, so three modes
    // each give 0 to 2 and 3 to 5.
    EXPECT_EQ(r.job.FFreqSections[0].first, 0);
    EXPECT_EQ(r.job.FFreqSections[0].last, 2);
    EXPECT_EQ(r.job.FFreqSections[1].first, 3);
    EXPECT_EQ(r.job.FFreqSections[1].last, 5);
    // Compares addresses: a mode points at the geometry object inside the job and does not hold a
    // copy.
    EXPECT_EQ(r.job.Frequency(0).FParentGeometry, &r.job.StartGeometry());
    EXPECT_EQ(r.job.Frequency(4).FParentGeometry, &r.job.MainGeometry());
    EXPECT_EQ(r.job.Frequency(4).Name.substr(0, 3), "2: ");  // numbered from 1 in its section
}

TEST(GamessFreqs, VscfTablesGiveSixSpectraInReverseRowOrder) {
    std::vector<std::string> lines = Head("VSCF");
    lines.push_back("     FREQUENCIES IN CM**-1, IR INTENSITIES IN DEBYE**2/AMU-ANGSTROM**2,");
    lines.push_back(" MODE  HARMONIC   DIAGONAL     VSCF    PT2-VSCF    VCI-VSCF   DPT2-VSCF");
    for (int m = 0; m < 3; ++m) {
        // Each row is one mode and each of the six columns one spectrum. The value is 1000 times
        // the mode plus the column index, so mode 3 in column 2 reads 3002.
        LineBuilder row;
        row.Right(3, "%.0f", m + 1);
        for (int s = 0; s < 6; ++s)
            row.Right(std::vector<int>{15, 26, 37, 48, 59, 70}[static_cast<std::size_t>(s)], "%.2f", 1000.0 * (m + 1) + s);
        lines.push_back(row);
    }
    lines.push_back("");
    lines.push_back(" MODE   FREQUENCY, CM-1  INTENSITY, KM/MOL");
    // There is one intensity per mode, 10, 20 and 30. They are reversed like the frequencies, so
    // index 0 holds 30 and still belongs to mode 3.
    for (int m = 0; m < 3; ++m) lines.push_back(LineBuilder().Right(3, "%.0f", m + 1).Right(33, "%.4f", 10.0 * (m + 1)));
    ReadJob r(lines);
    ASSERT_EQ(r.job.ftype, jtfreq);  // no run type in the table: the frequency header decides
    ASSERT_TRUE(r.job.FHasAnharmSpectra);
    const TAnharmSpectraData& a = r.job.FAnharmSpectraData;
    EXPECT_EQ(a.SpecName, "VSCF output");
    ASSERT_EQ(a.FSpectrumsCount, 6);
    // Index 3 is the fourth heading of the table.
    EXPECT_EQ(a.FSpectrums[3].name, "PT2-VSCF");
    ASSERT_EQ(a.FSpectrums[2].freqs.Count(), 3);
    EXPECT_DOUBLE_EQ(a.FSpectrums[2].freqs[0], 3002.0);  // the last row first
    EXPECT_DOUBLE_EQ(a.FSpectrums[5].freqs[2], 1005.0);
    EXPECT_DOUBLE_EQ(a.FSpectrums[0].intens[0], 30.0);
}

// ---------------------------------------------------------------------------------------
// QM/MM layers and grids.

TEST(GamessJob, QMMMAtomsAreMarkedByLayer) {
    std::vector<std::string> lines = Head("ENERGY");
    // The bulk atoms come in a table of their own after the ordinary geometry; the single chlorine
    // makes the fourth atom of the job.
    lines.push_back(LineBuilder().At(13, "Cartesian Coordinates of Atoms in Bulk Model (Angs)"));
    lines.push_back(LineBuilder().At(2, "1").At(8, "Cl").Right(22, "%.6f", 3.0).Right(34, "%.6f", 0.0).Right(46, "%.6f", 0.0));
    lines.push_back("");
    ReadJob r(lines);
    ASSERT_TRUE(r.job.FHasQMMM);
    EXPECT_TRUE(r.job.FSeveralOrientsForProps);
    const TMainGeometry& g = r.job.MainGeometry();
    const std::int32_t p = test::PropIndex(g, "QM/MM atoms");
    // A negative index means that the property was not found, so the test stops before using it.
    ASSERT_GE(p, 0);
    // One value per atom: the three water atoms are marked 2 and the atom of the bulk model 1.
    EXPECT_EQ(g.Prop(p).values, (std::vector<double>{2, 2, 2, 1}));
    EXPECT_TRUE(g.Prop(p).IsOniom);
    EXPECT_EQ(g.Prop(p).OrientNum, 2);
}

TEST(GamessJob, EachFittingGridBecomesAGridGeometry) {
    std::vector<std::int32_t> gridlines;
    TGamessHandOffs handoffs;
    // Stands in for the real grid reader. It records each call, checks that the job passes the
    // three atoms with their coordinates, and fills the grid with fixed values, so no grid data is
    // needed in the text.
    handoffs.ReadGrid = [&gridlines](TSurfGeometry& grid, const TParserList&, std::int32_t line, const TIntArray& atoms,
                                     const TVectsArray& coords, std::int32_t format) {
        gridlines.push_back(line);
        EXPECT_EQ(atoms.Count(), 3);
        EXPECT_EQ(coords.Count(), 3);
        EXPECT_EQ(format, 1);
        grid.SetCubeCoords(0, 0, 0, 1, 1, 1, 2, 2, 2);
        grid.SetSourceCoords(0, coords);
    };
    // The hand-offs are shared by all readers, and reading happens in the constructor of
    // `ReadJob`, so they must be installed before `r` is built. The previous set is kept to be put
    // back.
    const TGamessHandOffs previous = SetGamessHandOffs(handoffs);
    std::vector<std::string> lines = Head("ENERGY");
    lines.push_back(" NUMBER OF POINTS SELECTED FOR FITTING =   120");
    lines.push_back(" NUMBER OF POINTS SELECTED FOR FITTING =   140");
    ReadJob r(lines);
    // Restored before the first ASSERT, which would leave the test early on failure. The callback
    // refers to the local `gridlines` and must not stay installed after this function ends.
    SetGamessHandOffs(previous);
    ASSERT_EQ(gridlines.size(), 2u);
    // The molecule itself is the main geometry of a single point, so this count covers the two
    // grids only.
    ASSERT_EQ(r.job.GeometriesCount(), 2);
    EXPECT_TRUE(r.job.Geometry(0).FShowWithoutScanBordersAfterMainGeom);
    // The list holds geometries through their base type; the cast confirms that a grid object was
    // stored.
    EXPECT_NE(dynamic_cast<TSurfGeometry*>(&r.job.Geometry(1)), nullptr);
}

}  // namespace
}  // namespace qm
