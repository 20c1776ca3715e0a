// SCF iteration tables of GAMESS and Firefly steps: the eight header layouts on rows
// written here in each layout, and the tables of real outputs against their printed rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamess/gamess_testing.h"
#include "readers/gaussian_gamess/gamess_step.h"

namespace qm {
namespace {

using test::LineBuilder;

// One header layout: where the header starts, where the energies have their point and which mark
// tells a row to be passed over. The '-' rows are dashes from end to end, so `markcol` matters to
// the text built for '*' cases.
struct ScfLayoutCase {
    const char* header;
    std::int32_t column;
    std::int32_t point;     // column of the value's decimal point
    char marker;            // '-' when "--" rows are skipped, '*' when "*" rows are
    std::int32_t markcol;   // where that mark stands
};

class GamessScfLayout : public ::testing::TestWithParam<ScfLayoutCase> {};

// A row "   n" whose value `text` has its point at column `point`.
std::string Row(std::int32_t n, std::int32_t point, const std::string& text) {
    // `text` must contain a point. `dot` counts from 0 and columns from 1, so for "-75.70123" and
    // point 20 the text starts at column 20 - 3 = 17 and its point lands in column 20.
    const auto dot = static_cast<std::int32_t>(text.find('.'));
    return LineBuilder().Right(4, "%.0f", n).At(point - dot, text);
}

TEST_P(GamessScfLayout, ReadsTheFirstTableOnly) {
    const ScfLayoutCase& c = GetParam();
    std::string skipped(40, c.marker == '*' ? ' ' : '-');
    // The row to be skipped gets a point just where a value would have its own, so a check of that
    // column alone would take it for an energy.
    skipped[static_cast<std::size_t>(c.point - 1)] = '.';
    if (c.marker == '*') skipped[static_cast<std::size_t>(c.markcol - 1)] = '*';
    const std::vector<std::string> lines{
        " some text before",
        LineBuilder().At(2, "ITER").At(c.column, c.header),
        Row(1, c.point, "-75.70123"),
        skipped,
        "          * * *   INITIATING DIIS PROCEDURE   * * *",
        Row(2, c.point, "-76.0191614"),
        Row(3, c.point, "-76.x"),
        "",
        LineBuilder().At(c.column, c.header),
        Row(1, c.point, "-99.5"),
        "",
    };
    const TParserList list = test::Lines(lines);
    test::FakeStore store;
    TJobData job(&store);
    TStepGeometry step(&job);
    std::int32_t first = 0;
    std::int32_t last = list.Count() - 1;
    ASSERT_TRUE(FindReadSCFCyclesFromGamessList(step, list, first, last));
    // `first` and `last` are narrowed to the table: index 1 is its header and index 7 the blank
    // line that ends it. The second table, with -99.5, lies beyond that.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 7);
    ASSERT_TRUE(step.FHasSCFCycles);
    // Two cycles out of five lines between header and blank: the marked row, the DIIS message and
    // the unreadable "-76.x" add none, and none of them ends the table early.
    ASSERT_EQ(step.FSCFCycles.CyclesCount, 2);
    EXPECT_DOUBLE_EQ(step.FSCFCycles.Cycles[0].val, -75.70123);
    EXPECT_DOUBLE_EQ(step.FSCFCycles.Cycles[1].val, -76.0191614);
    // Each value used is a source record of its row.
    ASSERT_EQ(step.sourcelines.Count(), 2);
    // Records hold indexes into the list, so the gap from 2 to 5 reflects the two lines passed
    // over in between.
    EXPECT_EQ(step.sourcelines.GetItem(0).line, 2);
    EXPECT_EQ(step.sourcelines.GetItem(1).line, 5);
}

// The second and third cases have the same header in the same column and differ in the point, 15
// against 13, so the header cannot settle the layout without the rows. Other cases share their
// text and differ in its column, as the two with eight spaces before E CHANGE at 15 and 18.
INSTANTIATE_TEST_SUITE_P(Layouts, GamessScfLayout,
                         ::testing::Values(ScfLayoutCase{"TOTAL ENERGY       E CHANGE", 17, 20, '-', 14},
                                           ScfLayoutCase{"TOTAL ENERGY          DEL(E)", 10, 15, '-', 14},
                                           ScfLayoutCase{"TOTAL ENERGY          DEL(E)", 10, 13, '-', 12},
                                           ScfLayoutCase{"TOTAL ENERGY      E CHANGE", 15, 17, '-', 12},
                                           ScfLayoutCase{"TOTAL ENERGY      DEL(E)", 11, 14, '-', 12},
                                           ScfLayoutCase{"TOTAL ENERGY      E CHANGE", 12, 14, '*', 11},
                                           ScfLayoutCase{"TOTAL ENERGY       E CHANGE", 14, 17, '-', 12},
                                           ScfLayoutCase{"TOTAL ENERGY        E CHANGE", 15, 17, '*', 11},
                                           ScfLayoutCase{"TOTAL ENERGY        E CHANGE", 18, 20, '-', 12}));

TEST(GamessScf, LayoutZeroReadsOneMoreCharacterWhenTheValueReachesColumn30) {
    const std::vector<std::string> lines{
        LineBuilder().At(17, "TOTAL ENERGY       E CHANGE"),
        LineBuilder().At(17, "-76.0191614048"),  // 30 is the last digit
        LineBuilder().At(17, "-76.019161404").At(31, "x"),
        "",
    };
    const TParserList list = test::Lines(lines);
    TStepGeometry step;
    std::int32_t first = 0;
    std::int32_t last = list.Count() - 1;
    ASSERT_TRUE(FindReadSCFCyclesFromGamessList(step, list, first, last));
    // The first value has 14 characters from column 17 and so ends in column 30. The second has 13
    // and ends in column 29, with column 30 blank and the "x" in column 31; reading as far as the
    // "x" would spoil it.
    ASSERT_EQ(step.FSCFCycles.CyclesCount, 2);
    EXPECT_DOUBLE_EQ(step.FSCFCycles.Cycles[0].val, -76.0191614048);
    EXPECT_DOUBLE_EQ(step.FSCFCycles.Cycles[1].val, -76.019161404);
}

TEST(GamessScf, TableRunningToTheEndIsReadUpToTheLineBeforeTheLast) {
    const std::vector<std::string> lines{
        LineBuilder().At(18, "TOTAL ENERGY        E CHANGE"),
        Row(1, 20, "-1.5"),
        Row(2, 20, "-2.5"),
        Row(3, 20, "-3.5"),
    };
    const TParserList list = test::Lines(lines);
    TStepGeometry step;
    std::int32_t first = 0;
    std::int32_t last = list.Count() - 1;
    ASSERT_TRUE(FindReadSCFCyclesFromGamessList(step, list, first, last));
    // Without a blank line the last line of the window takes its place as the end of the table, so
    // the row at index 3, with -3.5, gives no cycle.
    EXPECT_EQ(last, 3);
    EXPECT_EQ(step.FSCFCycles.CyclesCount, 2);
}

TEST(GamessScf, NoTableChangesNothing) {
    // The first line has the words TOTAL ENERGY but is no table header, and the second looks like
    // an iteration row without one. Neither may start a table.
    const TParserList list = test::Lines({" TOTAL ENERGY = -1.0", "  1  0  0     -382.0506353326"});
    TStepGeometry step;
    std::int32_t first = 0;
    std::int32_t last = 1;
    EXPECT_FALSE(FindReadSCFCyclesFromGamessList(step, list, first, last));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 1);
    EXPECT_FALSE(step.FHasSCFCycles);
}

// The iteration energies an output prints in its first SCF table: the first number after
// the iteration counters of each row.
std::vector<double> PrintedCycles(const TParserList& list, std::int32_t counters) {
    // Works by counting numbers instead of by columns, so it is a check independent of the
    // reader's layouts. A list without the header gives an empty result.
    std::vector<double> out;
    std::int32_t i = 0;
    while (i < list.Count() && list.AnsiLine(i).find("TOTAL ENERGY") == std::string_view::npos) ++i;
    for (++i; i < list.Count() && !list.CuttenString(i).empty(); ++i) {
        const std::string_view row = list.CuttenString(i);
        if (row.empty() || row[0] < '0' || row[0] > '9') continue;  // messages between the rows
        const std::vector<double> numbers = test::NumbersOf(row);
        // For a row "1  0  0  -382.0506353326" and three counters, index 3 is the energy. The
        // strict comparison keeps the index inside the vector when a row has too few numbers.
        if (numbers.size() > static_cast<std::size_t>(counters)) out.push_back(numbers[counters]);
    }
    return out;
}

struct ScfSampleCase {
    const char* file;
    std::int32_t counters;  // iteration counters before the energy on each row
    std::size_t cycles;
};

class GamessScfSample : public ::testing::TestWithParam<ScfSampleCase> {};

TEST_P(GamessScfSample, CyclesAreThePrintedEnergies) {
    const ScfSampleCase& c = GetParam();
    const TParserList list = test::LoadGamessSample(c.file);
    TStepGeometry step;
    std::int32_t first = 0;
    std::int32_t last = list.Count() - 1;
    ASSERT_TRUE(FindReadSCFCyclesFromGamessList(step, list, first, last));
    const std::vector<double> printed = PrintedCycles(list, c.counters);
    // The fixed count tests PrintedCycles itself, so that two equally wrong lists cannot pass.
    // Both size checks are ASSERTs because the loop below indexes the two arrays with the same k.
    ASSERT_EQ(printed.size(), c.cycles);
    ASSERT_EQ(step.FSCFCycles.CyclesCount, static_cast<std::int32_t>(c.cycles));
    for (std::size_t k = 0; k < printed.size(); ++k) EXPECT_DOUBLE_EQ(step.FSCFCycles.Cycles[k].val, printed[k]) << k;
}

// The counter number belongs to the table of each output: rows of dvb_un_sp.out have two before
// the energy, those of the other two have three.
INSTANTIATE_TEST_SUITE_P(Samples, GamessScfSample,
                         ::testing::Values(ScfSampleCase{"dvb_sp.out", 3, 17},
                                           ScfSampleCase{"firefly_dvb_dispersion_bp86_d3zero.out", 3, 12},
                                           ScfSampleCase{"dvb_un_sp.out", 2, 30}));

}  // namespace
}  // namespace qm
