// The line windows of the jobs of multi-job texts, per program.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "results/resultdata_cutjobs.h"

namespace qm {

inline void PrintTo(const TJobWindow& w, std::ostream* os) { *os << "(" << w.first << ", " << w.last << ")"; }

namespace {

using Lines = std::vector<std::string>;

TParserList MakeList(const Lines& lines) {
    TParserList list;
    for (const std::string& line : lines) list.Add(line);
    return list;
}

// `text` standing at the 1-based column `column`.
std::string At(std::int32_t column, const std::string& text) {
    return std::string(static_cast<std::size_t>(column - 1), ' ') + text;
}

TIntArray Ints(std::initializer_list<std::int32_t> values) { return TIntArray(values); }

const std::string kDashes = " ----------------------------------";

// ---------------------------------------------------------------------------------------
// The two rules

TEST(CutJobsRules, RuleAEndsEachWindowBeforeTheNextMarker) {
    EXPECT_EQ(WindowsByStartMarkers(Ints({2, 5}), 10), (TJobWindows{{2, 4}, {5, 9}}));
    EXPECT_EQ(WindowsByStartMarkers(Ints({0}), 3), (TJobWindows{{0, 2}}));
    EXPECT_EQ(WindowsByStartMarkers(Ints({3, 4}), 5), (TJobWindows{{3, 3}, {4, 4}}));
    EXPECT_TRUE(WindowsByStartMarkers(Ints({}), 10).empty());
}

TEST(CutJobsRules, RuleBIncludesTheNextJobsFirstLine) {
    EXPECT_EQ(WindowsBySharedStartMarkers(Ints({2, 5}), 10), (TJobWindows{{2, 5}, {5, 9}}));
    EXPECT_EQ(WindowsBySharedStartMarkers(Ints({9}), 10), (TJobWindows{{9, 9}}));
    EXPECT_TRUE(WindowsBySharedStartMarkers(Ints({}), 10).empty());
}

// ---------------------------------------------------------------------------------------
// Gaussian route sections

struct GaussCase {
    const char* what;
    Lines lines;
    std::int32_t beg;
    std::int32_t last;  // -1: the last line of the list
    TJobWindows windows;
};

void PrintTo(const GaussCase& c, std::ostream* os) { *os << c.what; }

class CutJobsGauss : public ::testing::TestWithParam<GaussCase> {};

TEST_P(CutJobsGauss, WindowsAtRouteSections) {
    const GaussCase& c = GetParam();
    const TParserList list = MakeList(c.lines);
    const std::int32_t last = c.last < 0 ? list.Count() - 1 : c.last;
    EXPECT_EQ(GetGaussJobWindows(list, c.beg, last), c.windows) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CutJobsGauss,
    ::testing::Values(
        GaussCase{"three route sections; the banner belongs to no job",
                  {" Entering Gaussian System", " %chk=a", kDashes, " #P HF/STO-3G", kDashes, " body", kDashes,
                   " #P MP2/STO-3G", kDashes, " body", kDashes, " #P B3LYP/6-31G* opt", kDashes,
                   " Normal termination"},
                  0,
                  -1,
                  {{3, 6}, {7, 10}, {11, 13}}},
        GaussCase{"a route section of several lines is one route line",
                  {kDashes, " #P B3LYP/6-31G*", " opt freq", kDashes, " text"},
                  0,
                  -1,
                  {{1, 4}}},
        GaussCase{"a \" #\" line without the dashes line above is no route line",
                  {kDashes, " #P HF", kDashes, " text", " #P not a route", " end"},
                  0,
                  -1,
                  {{1, 5}}},
        GaussCase{"the frame line needs two characters, a blank, then only dashes",
                  {" ", " #A", "-----", " #B", " -- -", " #C", " ---- ", " #D", " -", " #E", " x"},
                  0,
                  -1,
                  {{9, 10}}},
        GaussCase{"a route line on line 0 needs no frame", {" #P HF", " text", kDashes, " #P MP2", " x"}, 0, -1,
                  {{0, 2}, {3, 4}}},
        GaussCase{"\"#\" at column 1 is no route line", {kDashes, "#P HF", " text"}, 0, -1, {}},
        GaussCase{"no route line", {" Entering Gaussian System", " text"}, 0, -1, {}},
        GaussCase{"a route line on the last line only ends the window before it",
                  {kDashes, " #P HF", " text", kDashes, " #P MP2"},
                  0,
                  -1,
                  {{1, 3}}},
        GaussCase{"the first route line makes a job even on the last line", {" text", kDashes, " #P HF"}, 0, -1,
                  {{2, 2}}},
        GaussCase{"route lines outside beg..last are not seen",
                  {kDashes, " #P HF", " a", kDashes, " #P MP2", " b", kDashes, " #P CCSD", " c"},
                  2,
                  6,
                  {{4, 6}}},
        GaussCase{"the last window ends at last, not at the end of the list",
                  {kDashes, " #P HF", " a", " b", " c"},
                  0,
                  2,
                  {{1, 2}}},
        GaussCase{"bounds beyond the list are clamped", {kDashes, " #P HF", " a"}, -5, 100, {{1, 2}}},
        GaussCase{"an empty list", {}, 0, -1, {}}));

TEST(CutJobsGauss, RouteLineTest) {
    const TParserList list = MakeList({" #P HF", kDashes, " #P MP2", " #P CCSD", " -", " #", "#"});
    EXPECT_TRUE(IsGaussRouteLine(list, 0));
    EXPECT_FALSE(IsGaussRouteLine(list, 1));
    EXPECT_TRUE(IsGaussRouteLine(list, 2));
    EXPECT_FALSE(IsGaussRouteLine(list, 3));  // the line above is a route line, not a frame
    EXPECT_TRUE(IsGaussRouteLine(list, 5));
    EXPECT_FALSE(IsGaussRouteLine(list, 6));
    EXPECT_FALSE(IsGaussRouteLine(list, -1));
    EXPECT_FALSE(IsGaussRouteLine(list, 7));
    EXPECT_EQ(FindGaussRouteLines(list, 0, 6).Count(), 3);
}

// ---------------------------------------------------------------------------------------
// Start markers

struct MarkerCase {
    const char* what;
    TJobWindows (*cut)(const TParserList&, std::int32_t, std::int32_t);
    Lines lines;
    TJobWindows windows;
};

void PrintTo(const MarkerCase& c, std::ostream* os) { *os << c.what; }

class CutJobsStartMarkers : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(CutJobsStartMarkers, RuleAWindows) {
    const MarkerCase& c = GetParam();
    const TParserList list = MakeList(c.lines);
    EXPECT_EQ(c.cut(list, 0, list.Count() - 1), c.windows) << c.what;
}

const std::string kGamess = At(2, "EXECUTION OF GAMESS BEGUN Mon Jan 1 10:00:00 2024");
const std::string kGamessUK = At(52, "===  G A M E S S - U K    ===");

INSTANTIATE_TEST_SUITE_P(
    Cases, CutJobsStartMarkers,
    ::testing::Values(
        MarkerCase{"GAMESS: two runs", GetGamessJobWindows, {"head", kGamess, "a", "b", kGamess, "c", "d"},
                   {{1, 3}, {4, 6}}},
        MarkerCase{"GAMESS: marker at another column is no marker",
                   GetGamessJobWindows,
                   {"head", At(3, "EXECUTION OF GAMESS BEGUN"), "a"},
                   {{0, 2}}},
        MarkerCase{"GAMESS: without a marker the whole text", GetGamessJobWindows, {"a", "b", "c"}, {{0, 2}}},
        MarkerCase{"GAMESS: an empty list", GetGamessJobWindows, {}, {}},
        MarkerCase{"GAMESS-UK: two runs", GetGamessUKJobWindows, {"x", kGamessUK, "a", kGamessUK, "b"},
                   {{1, 2}, {3, 4}}},
        MarkerCase{"GAMESS-UK: banner at column 51 gives no job",
                   GetGamessUKJobWindows,
                   {"x", At(51, "===  G A M E S S - U K    ==="), "a"},
                   {}},
        MarkerCase{"ADF: the marker at each of its columns",
                   GetADFJobWindows,
                   {"x", At(44, "R U N   T Y P E"), "a", At(39, "R U N   T Y P E"), At(42, "R U N   T Y P E"),
                    At(43, "R U N   T Y P E"), "b", At(40, "R U N   T Y P E"), "c"},
                   {{1, 2}, {3, 3}, {4, 4}, {5, 8}}},
        MarkerCase{"ADF: without a marker the whole text", GetADFJobWindows, {"a", "b"}, {{0, 1}}},
        MarkerCase{"CIF: data blocks", GetCIFJobWindows, {"# cif", "data_a", "_cell_length_a 1", "data_b", "x"},
                   {{1, 2}, {3, 4}}},
        MarkerCase{"CIF: data_ not at column 1", GetCIFJobWindows, {" data_a", "x"}, {{0, 1}}},
        MarkerCase{"CIF: upper case is another text", GetCIFJobWindows, {"DATA_a", "x", "data_b"}, {{2, 2}}}));

TEST(CutJobsStartMarkers, MarkerSearchKeepsToBegAndLast) {
    const TParserList list = MakeList({kGamess, "a", kGamess, "b", kGamess, "c"});
    // The markers searched in 1..3 only; the windows still run to the end of the text.
    EXPECT_EQ(GetGamessJobWindows(list, 1, 3), (TJobWindows{{2, 5}}));
}

// ---------------------------------------------------------------------------------------
// ORCA and Q-Chem

TEST(CutJobsOrca, HeadersCutByRuleBAndBadCompoundLinesAreSkipped) {
    const TParserList list = MakeList({
        "header",                                        // 0
        At(36, "JOB NUMBER  1"),                         // 1
        "a",                                             // 2
        At(33, "COMPOUND JOB  3 of 5"),                  // 3: step number in 45..47
        "b",                                             // 4
        At(33, "COMPOUND JOBabc"),                       // 5: letters: no job
        "c",                                             // 6
        At(34, "TS OPTIMIZATION"),                       // 7
        "d",                                             // 8
        At(29, "Relaxed Surface Scan"),                  // 9
        At(33, "COMPOUND JOB"),                          // 10: shorter than 45 characters
        "e",                                             // 11
        At(33, "COMPOUND JOB -12"),                      // 12: a signed number
        "f",                                             // 13
    });
    EXPECT_EQ(GetOrcaJobWindows(list), (TJobWindows{{1, 3}, {3, 5}, {7, 9}, {9, 10}, {12, 13}}));
}

TEST(CutJobsOrca, HeadersAtOtherColumnsAreNoMarkers) {
    const TParserList list =
        MakeList({"a", At(35, "JOB NUMBER  1"), At(33, "TS OPTIMIZATION"), At(30, "Relaxed Surface Scan"), "b"});
    EXPECT_EQ(GetOrcaJobWindows(list), (TJobWindows{{0, 4}}));
}

TEST(CutJobsOrca, WithoutHeaderOneJobOverTheWholeText) {
    EXPECT_EQ(GetOrcaJobWindows(MakeList({"a", "b", "c"})), (TJobWindows{{0, 2}}));
    EXPECT_TRUE(GetOrcaJobWindows(MakeList({})).empty());
}

TEST(CutJobsOrca, OnlyBadCompoundLinesGiveNoJob) {
    const TParserList list = MakeList({"a", At(33, "COMPOUND JOB xyz"), "b"});
    EXPECT_TRUE(GetOrcaJobWindows(list).empty());
}

TEST(CutJobsQChem, BeginLinesCutByRuleB) {
    const TParserList list = MakeList({"banner", At(2, "Q-chem begins on Mon Jan  1 10:00:00 2024"), "a",
                                       At(2, "Q-chem begins on Mon Jan  1 11:00:00 2024"), "b"});
    EXPECT_EQ(GetQChemJobWindows(list), (TJobWindows{{1, 3}, {3, 4}}));
}

TEST(CutJobsQChem, OtherSpellingOrDayIsOneJob) {
    const TParserList list = MakeList({"banner", At(2, "Q-Chem begins on Mon Jan 1"), "a",
                                       At(2, "Q-chem begins on Tue Jan 2"), "b"});
    EXPECT_EQ(GetQChemJobWindows(list), (TJobWindows{{0, 4}}));
}

// ---------------------------------------------------------------------------------------
// NWChem

const std::string kTaskEnd = At(2, "Task  times  cpu:        1.5s     wall:        1.6s");

struct NWChemCase {
    const char* what;
    Lines lines;
    TJobWindows windows;
};

void PrintTo(const NWChemCase& c, std::ostream* os) { *os << c.what; }

class CutJobsNWChem : public ::testing::TestWithParam<NWChemCase> {};

TEST_P(CutJobsNWChem, WindowsEndAtTaskEnds) {
    const NWChemCase& c = GetParam();
    const TParserList list = MakeList(c.lines);
    EXPECT_EQ(GetNWChemJobWindows(list, 0, list.Count() - 1), c.windows) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CutJobsNWChem,
    ::testing::Values(
        NWChemCase{"two finished tasks; the tail without results is no job",
                   {"a", kTaskEnd, "b", kTaskEnd, "c", "d"},
                   {{0, 1}, {2, 3}}},
        NWChemCase{"an unfinished last task that printed coordinates",
                   {"a", kTaskEnd, "b", At(2, "Output coordinates in angstroms"), "c"},
                   {{0, 1}, {2, 4}}},
        NWChemCase{"unfinished: nuclear dipole", {kTaskEnd, At(13, "Nuclear Dipole moment"), "x"}, {{0, 0}, {1, 2}}},
        NWChemCase{"unfinished: time for solution", {kTaskEnd, At(9, "Time for solution = 1s"), "x"},
                   {{0, 0}, {1, 2}}},
        NWChemCase{"unfinished: atom coordinates", {kTaskEnd, At(5, "atom               coordinates"), "x"},
                   {{0, 0}, {1, 2}}},
        NWChemCase{"unfinished: atom information", {kTaskEnd, At(31, "Atom information"), "x"}, {{0, 0}, {1, 2}}},
        NWChemCase{"result lines before the last task end do not count",
                   {At(2, "Output coordinates in angstroms"), kTaskEnd, "b"},
                   {{0, 1}}},
        NWChemCase{"result text at another column does not count", {kTaskEnd, At(3, "Output coordinates in"), "x"},
                   {{0, 0}}},
        NWChemCase{"no task end: one job over the whole text", {"a", "b", "c"}, {{0, 2}}},
        NWChemCase{"a task end on the last line", {"a", kTaskEnd}, {{0, 1}}},
        NWChemCase{"an empty list", {}, {}}));

// ---------------------------------------------------------------------------------------
// Molpro

const std::string kMolproEnd = " DATASETS  * FILE   NREC   LENGTH (MB)   RECORD NAMES";

TEST(CutJobsMolpro, OptimisationOverSeveralSectionsIsOneJob) {
    const TParserList list = MakeList({
        " Molpro header",                              // 0
        " PROGRAM * OPT (Geometry optimization)",      // 1
        " ATOMIC COORDINATES",                         // 2
        kMolproEnd,                                    // 3: section 0..3 starts the job
        " ATOMIC COORDINATES",                         // 4
        kMolproEnd,                                    // 5: coordinates inside the optimisation
        " END OF GEOMETRY OPTIMIZATION.",              // 6
        kMolproEnd,                                    // 7: no heading: joins
        " ATOMIC COORDINATES",                         // 8
        kMolproEnd,                                    // 9: coordinates after it: a new job
    });
    EXPECT_EQ(GetMolproJobWindows(list), (TJobWindows{{0, 7}, {7, 9}}));
}

TEST(CutJobsMolpro, CoordinateSectionsOutsideAnOptimisationAreJobsOfTheirOwn) {
    const TParserList list = MakeList({" ATOMIC COORDINATES", kMolproEnd, " text", kMolproEnd, " Atomic Coordinates",
                                       kMolproEnd});
    EXPECT_EQ(GetMolproJobWindows(list), (TJobWindows{{0, 3}, {3, 5}}));
}

TEST(CutJobsMolpro, SectionsBeforeTheFirstHeadingBelongToNoJob) {
    const TParserList list = MakeList({" text", kMolproEnd, " more", kMolproEnd, " ATOMIC COORDINATES", kMolproEnd});
    EXPECT_EQ(GetMolproJobWindows(list), (TJobWindows{{3, 5}}));
}

TEST(CutJobsMolpro, NoHeadingAnywhereGivesNoJob) {
    EXPECT_TRUE(GetMolproJobWindows(MakeList({" a", kMolproEnd, " b", kMolproEnd})).empty());
    EXPECT_TRUE(GetMolproJobWindows(MakeList({" a", " b"})).empty());
    EXPECT_TRUE(GetMolproJobWindows(MakeList({})).empty());
}

TEST(CutJobsMolpro, WithoutSectionEndsTheWholeTextIsOneSection) {
    EXPECT_EQ(GetMolproJobWindows(MakeList({" a", " ATOMIC COORDINATES", " b"})), (TJobWindows{{0, 2}}));
}

TEST(CutJobsMolpro, ATailOfFiftyLinesIsASectionOfItsOwn) {
    // The section end on line 1; a tail section is made when 1 + 50 is below the line
    // count, that is for 50 lines or more after the end.
    Lines lines{" ATOMIC COORDINATES", kMolproEnd};
    Lines tail(49, " x");
    tail[10] = " ATOMIC COORDINATES";
    lines.insert(lines.end(), tail.begin(), tail.end());
    EXPECT_EQ(GetMolproJobWindows(MakeList(lines)), (TJobWindows{{0, 1}}));
    lines.push_back(" y");
    EXPECT_EQ(GetMolproJobWindows(MakeList(lines)), (TJobWindows{{0, 1}, {1, 51}}));
}

// ---------------------------------------------------------------------------------------
// SDF

struct SDFCase {
    const char* what;
    Lines lines;
    TJobWindows windows;
};

void PrintTo(const SDFCase& c, std::ostream* os) { *os << c.what; }

class CutJobsSDF : public ::testing::TestWithParam<SDFCase> {};

TEST_P(CutJobsSDF, WindowsAtRecordTerminators) {
    const SDFCase& c = GetParam();
    const TParserList list = MakeList(c.lines);
    EXPECT_EQ(GetSDFJobWindows(list, 0, list.Count() - 1), c.windows) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CutJobsSDF,
    ::testing::Values(
        SDFCase{"three records", {"m1", "x", "$$$$", "m2", "y", "$$$$", "m3", "z", "$$$$"},
                {{0, 3}, {3, 6}, {6, 8}}},
        SDFCase{"a final record without terminator only closes the window before it",
                {"m1", "x", "$$$$", "m2", "y", "$$$$", "m3", "z"},
                {{0, 3}, {3, 6}}},
        SDFCase{"no terminator: one record", {"m1", "x", "y"}, {{0, 2}}},
        SDFCase{"terminator not at column 1", {"m1", " $$$$", "m2"}, {{0, 2}}},
        SDFCase{"an empty list", {}, {}}));

// ---------------------------------------------------------------------------------------
// GAMESS punch grid blocks

TEST(CutJobsPunch, BlocksRunFromAfterCubeToEnd) {
    const TParserList list = MakeList({" $DATA", " $END", " $CUBE", " g1", " $END", " $CUBE", " g2", " g2b"});
    EXPECT_EQ(GetPunchCubeBlocks(list, 0, list.Count() - 1), (TJobWindows{{3, 4}, {6, -1}}));
}

TEST(CutJobsPunch, AnEndAfterTheNextCubeDoesNotCloseABlock) {
    const TParserList list = MakeList({" $CUBE", " g1", " $CUBE", " g2", " $END"});
    EXPECT_EQ(GetPunchCubeBlocks(list, 0, list.Count() - 1), (TJobWindows{{1, -1}, {3, 4}}));
}

TEST(CutJobsPunch, CubeOnTheLastLineGivesABlockWithoutEnd) {
    const TParserList list = MakeList({" $DATA", " $CUBE"});
    EXPECT_EQ(GetPunchCubeBlocks(list, 0, list.Count() - 1), (TJobWindows{{2, -1}}));
}

TEST(CutJobsPunch, NoCubeNoBlock) {
    EXPECT_TRUE(GetPunchCubeBlocks(MakeList({" $DATA", " $END"}), 0, 1).empty());
    EXPECT_TRUE(GetPunchCubeBlocks(MakeList({}), 0, -1).empty());
}

}  // namespace
}  // namespace qm
