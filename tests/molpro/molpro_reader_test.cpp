// The Molpro reader on real Molpro 2018 outputs (values compared with the numbers the
// files print, read from the files here), on a fixture of the optimisation-table layout,
// and on small windows that show single rules.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "readers/molpro/molpro_job.h"
#include "readers/molpro/register_molpro.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include "support/reader_fixtures.h"

namespace qm {
namespace {

using test::LinesWith;
using test::NumberWord;

using MolproRead = test::ReaderTest<RegisterMolproReaders>;

// The rows of the coordinate table that follows line `head` (its first row holds "1" as
// its first word), converted to angstrom.
std::vector<TVect> PrintedTable(const TParserList& list, std::int32_t head, double factor) {
    std::vector<TVect> rows;
    std::int32_t i = head + 1;
    while (i < list.Count() && (test::WordsOf(list.AnsiLine(i)).size() < 4 || test::WordsOf(list.AnsiLine(i))[0] != "1"))
        ++i;
    for (; i < list.Count() && test::WordsOf(list.AnsiLine(i)).size() >= 4; ++i) {
        const std::string_view line = list.AnsiLine(i);
        rows.push_back({NumberWord(line, -3) * factor, NumberWord(line, -2) * factor, NumberWord(line, -1) * factor});
    }
    return rows;
}

void ExpectPositions(const TGeometry& g, const std::vector<TVect>& expected) { test::ExpectVectors(g, expected, 1e-12); }

TEST_F(MolproRead, SinglePointAgreesWithThePrintedNumbers) {
    const TParserList list = test::LoadFixture("molpro/dvb_sphf.out");
    TResultData store = test::ReadAs(list, jftMolpro);
    ASSERT_NO_FATAL_FAILURE(test::ExpectOneCorrectJob(store, "Single point", 20));
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fatoms[0], 6);
    EXPECT_EQ(job.fatoms[8], 1);

    const TMainGeometry& main = job.MainGeometry();
    const std::int32_t table = LinesWith(list, " ATOMIC COORDINATES")[0];
    ExpectPositions(main, PrintedTable(list, table, cMolproBohr));

    const double printed = test::LastNumberOnLastLineWith(list, "STATE  1.1 Energy");
    ASSERT_TRUE(main.FHasEnergy);
    EXPECT_DOUBLE_EQ(main.FEnergy, printed);
    EXPECT_DOUBLE_EQ(main.FEnergy, -379.746610025206);
    double energy = 0;
    ASSERT_TRUE(job.GetEnergy(energy));
    EXPECT_DOUBLE_EQ(energy, printed);

    // The SCF iterations are the ENERGY column of the iteration table.
    const std::int32_t iter = LinesWith(list, " ITERATION    DDIFF")[0];
    ASSERT_EQ(main.FSCFCycles.CyclesCount, 10);
    for (std::int32_t k = 0; k < 10; ++k) {
        EXPECT_TRUE(main.FSCFCycles.Cycles[static_cast<std::size_t>(k)].hasval);
        EXPECT_DOUBLE_EQ(main.FSCFCycles.Cycles[static_cast<std::size_t>(k)].val,
                         NumberWord(list.AnsiLine(iter + 1 + k), 3));
    }

    // The dipole of the ground state, in debye as printed.
    const std::string_view dipole = list.AnsiLine(LinesWith(list, " Dipole moment /Debye")[0]);
    ASSERT_TRUE(main.FHasDipole);
    EXPECT_DOUBLE_EQ(main.FDipole.y, NumberWord(dipole, -2));
    EXPECT_DOUBLE_EQ(main.FDipole.z, NumberWord(dipole, -1));
    EXPECT_NE(main.Description.AnsiLine(0).find("STATE  1.1 Energy"), std::string_view::npos);

    // Mulliken populations: the charge is printed with its sign apart ("- 0.00294").
    const TAtomPropRec* charges = test::PropNamed(main, "Mulliken charges");
    const TAtomPropRec* total = test::PropNamed(main, "Mulliken total population");
    ASSERT_NE(charges, nullptr);
    ASSERT_NE(total, nullptr);
    const std::int32_t unique = LinesWith(list, " Unique atom")[0];
    for (std::int32_t a = 0; a < 20; ++a) {
        const std::string_view row = list.AnsiLine(unique + 1 + a);
        const double sign = NumberWord(row, -2) == 0 && row.find(" - ") != std::string_view::npos ? -1.0 : 1.0;
        EXPECT_DOUBLE_EQ(charges->values[static_cast<std::size_t>(a)], sign * NumberWord(row, -1)) << a;
        EXPECT_DOUBLE_EQ(total->values[static_cast<std::size_t>(a)], NumberWord(row, -3)) << a;
    }
}

TEST_F(MolproRead, OptimizationWhosePointsWentToTheLog) {
    const TParserList list = test::LoadFixture("molpro/dvb_gopt.out");
    TResultData store = test::ReadAs(list, jftMolpro);
    ASSERT_NO_FATAL_FAILURE(test::ExpectOneCorrectJob(store, "Optimization", 20));
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.ftype, jtopt);
    EXPECT_EQ(job.GeometriesCount(), 0);

    // Start: the first table with the first energy.
    const std::vector<std::int32_t> energies = LinesWith(list, "STATE  1.1 Energy");
    ASSERT_EQ(energies.size(), 2u);
    const TMainGeometry& start = job.StartGeometry();
    ASSERT_TRUE(start.existing);
    ExpectPositions(start, PrintedTable(list, LinesWith(list, " ATOMIC COORDINATES")[0], cMolproBohr));
    EXPECT_DOUBLE_EQ(start.FEnergy, NumberWord(list.AnsiLine(energies[0]), -1));

    // Final: the "Current geometry" block after the end, with the last energy.
    const TMainGeometry& final = job.MainGeometry();
    ASSERT_TRUE(final.existing);
    const std::int32_t current = LinesWith(list, " Current geometry (xyz")[0];
    std::vector<TVect> printed;
    for (std::int32_t i = current + 4; i < current + 24; ++i) {
        const std::string_view row = list.AnsiLine(i);
        printed.push_back({NumberWord(row, 1), NumberWord(row, 2), NumberWord(row, 3)});
    }
    ExpectPositions(final, printed);
    ASSERT_TRUE(final.FHasEnergy);
    EXPECT_DOUBLE_EQ(final.FEnergy, NumberWord(list.AnsiLine(energies[1]), -1));
    EXPECT_DOUBLE_EQ(final.FEnergy, -382.048357882605);
}

TEST_F(MolproRead, FrequencyJobHasEveryModeBlock) {
    const TParserList list = test::LoadFixture("molpro/dvb_ir.out");
    TResultData store = test::ReadAs(list, jftMolpro);
    ASSERT_EQ(store.JobsCount(), 2);
    EXPECT_EQ(store.Job(0).ftype, jtsingle);
    const TJobData& job = store.Job(1);
    EXPECT_EQ(job.ftype, jtfreq);
    EXPECT_TRUE(job.fCorrect);
    // 54 vibrations and the 6 printed modes of zero frequency.
    ASSERT_EQ(job.FrequenciesCount(), 60);
    const std::vector<std::int32_t> wave = LinesWith(list, " Wavenumbers [cm-1]");
    const TFreqGeometry& first = job.Frequency(0);
    EXPECT_DOUBLE_EQ(first.FFreq, NumberWord(list.AnsiLine(wave[0]), 2));
    EXPECT_DOUBLE_EQ(first.FFreq, 55.87);
    ASSERT_TRUE(first.FHasIRInten);
    EXPECT_DOUBLE_EQ(first.FIRInten, 0.04);
    EXPECT_EQ(first.FSym, "Au");
    ASSERT_EQ(first.Count(), 20);
    // Atom 1's displacement is on the CX1, CY1 and CZ1 rows.
    const std::int32_t cx1 = wave[0] + 3;
    EXPECT_DOUBLE_EQ(first[0].z, NumberWord(list.AnsiLine(cx1 + 2), 1));
    EXPECT_DOUBLE_EQ(job.Frequency(5).FFreq, NumberWord(list.AnsiLine(wave[1]), 2));
    EXPECT_DOUBLE_EQ(job.Frequency(53).FFreq, 3546.16);
    EXPECT_DOUBLE_EQ(job.Frequency(59).FFreq, 0);
    EXPECT_EQ(first.Description.AnsiLine(1), " Wavenumber  [cm-1]           55.87");
    EXPECT_EQ(first.Description.AnsiLine(3), " Intensity   [relative]        0.04");
}

// A Molpro output that holds its optimisation points (as outputs before 2018 did): the
// head of dvb_gopt.out up to its "PROGRAM * OPT" line, then the first three points of
// dvb_gopt.log, each with its coordinate table.
TEST_F(MolproRead, OptimizationPointsWithCoordinateTablesGiveSteps) {
    const TParserList out = test::LoadFixture("molpro/dvb_gopt.out");
    const TParserList log = test::LoadFixture("molpro/dvb_gopt_log_3points.log");
    TParserList list = test::Head(out, LinesWith(out, " PROGRAM * OPT")[0] + 1);
    list.AddAnsiStrings(&log);
    TResultData store = test::ReadAs(list, jftMolpro);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.ftype, jtopt);
    EXPECT_TRUE(job.fCorrect);
    const std::vector<std::int32_t> tables = LinesWith(list, " ATOMIC COORDINATES");
    const std::vector<std::int32_t> energies = LinesWith(list, "STATE  1.1 Energy");
    ASSERT_EQ(tables.size(), 3u);
    ASSERT_EQ(energies.size(), 3u);
    // The first point is the start; the points after it are the steps.
    ASSERT_TRUE(job.StartGeometry().existing);
    EXPECT_DOUBLE_EQ(job.StartGeometry().FEnergy, NumberWord(list.AnsiLine(energies[0]), -1));
    ASSERT_EQ(job.GeometriesCount(), 2);
    for (std::int32_t s = 0; s < 2; ++s) {
        const TStepGeometry& step = job.Geometry(s);
        ExpectPositions(step, PrintedTable(list, tables[static_cast<std::size_t>(s + 1)], cMolproBohr));
        EXPECT_DOUBLE_EQ(step.FEnergy, NumberWord(list.AnsiLine(energies[static_cast<std::size_t>(s + 1)]), -1));
    }
    EXPECT_EQ(job.ScanCount(), 1);
    EXPECT_FALSE(job.MainGeometry().existing);
    EXPECT_EQ(&job.GetMainGeometry(), &job.Geometry(1));
}

TEST_F(MolproRead, VariablesTablesEnergyTableAndImaginaryModes) {
    const TParserList list = test::LoadFixture("molpro/opt_variables_layout.out");
    TResultData store = test::ReadAs(list, jftMolpro);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.ftype, jtoptfreq);
    EXPECT_EQ(job.fname, "Optimization+frequencies");
    ASSERT_EQ(job.fatoms.Count(), 3);
    EXPECT_EQ(job.fatoms[0], 8);
    EXPECT_TRUE(job.FTmpAtomNamesNeeded);  // labels with digits (O1, H1, H2)

    // Two points and the predicted geometry of the last one.
    ASSERT_EQ(job.GeometriesCount(), 3);
    EXPECT_NEAR(job.Geometry(0)[1].y, 0.76, 1e-12);    // point 1, "Current" column, angstrom
    EXPECT_NEAR(job.Geometry(1)[1].y, 0.757, 1e-12);   // point 2
    EXPECT_NEAR(job.Geometry(2)[1].y, 0.756, 1e-12);   // point 2, "Next" column
    // The energies come from the table after the optimisation, which replaces the
    // variables tables' ones: OLD of each row, then NEW of the last row.
    const std::int32_t table = LinesWith(list, " ITER.   ENERGY(OLD)")[0];
    const std::vector<std::int32_t> rows{table + 1, table + 2};
    EXPECT_DOUBLE_EQ(job.Geometry(0).FEnergy, NumberWord(list.AnsiLine(rows[0]), 1));
    EXPECT_DOUBLE_EQ(job.Geometry(1).FEnergy, NumberWord(list.AnsiLine(rows[1]), 1));
    EXPECT_DOUBLE_EQ(job.Geometry(2).FEnergy, NumberWord(list.AnsiLine(rows[1]), 2));
    EXPECT_EQ(job.Geometry(2).Description.AnsiLine(1), list.AnsiLine(rows[1]));

    // Imaginary blocks stay imaginary until a plain "Normal Modes" header.
    ASSERT_EQ(job.FrequenciesCount(), 4);
    EXPECT_DOUBLE_EQ(job.Frequency(0).FFreq, -123.45);
    EXPECT_DOUBLE_EQ(job.Frequency(1).FFreq, -50.0);
    EXPECT_DOUBLE_EQ(job.Frequency(2).FFreq, 1600.0);
    EXPECT_DOUBLE_EQ(job.Frequency(3).FFreq, 3700.0);
    EXPECT_EQ(job.Frequency(3).FSym, "B2");
    EXPECT_DOUBLE_EQ(job.Frequency(3).FIRInten, 20.0);
    EXPECT_NEAR(job.Frequency(1)[2].z, -0.18, 1e-12);
    // The closing dataset table ends the job's abstract.
    EXPECT_NE(job.fdescription.AnsiLine(job.fdescription.Count() - 1).find("19       33.36"), std::string_view::npos);
}

// ---------------------------------------------------------------------------------------
// Small windows.

std::string Row(int nr, const char* label, double charge, double x, double y, double z) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%4d  %-4s%6.2f  %13.9f  %13.9f  %13.9f", nr, label, charge, x, y, z);
    return buf;
}

// A window: a coordinate table of water (labels given) and the lines that follow it.
std::vector<std::string> Window(const std::vector<const char*>& labels, const std::vector<std::string>& after) {
    std::vector<std::string> lines{"", " ATOMIC COORDINATES", "",
                                   " NR  ATOM    CHARGE       X              Y              Z", ""};
    const double charges[3] = {8, 1, 1};
    const double y[3] = {0, 1.43, -1.43};
    for (int i = 0; i < static_cast<int>(labels.size()); ++i)
        lines.push_back(Row(i + 1, labels[static_cast<std::size_t>(i)], charges[i % 3], 0, y[i % 3], i == 0 ? -0.13 : 1.03));
    lines.push_back("");
    lines.insert(lines.end(), after.begin(), after.end());
    return lines;
}

std::vector<std::string> Closing() {
    return {"", " DATASETS  * FILE   NREC   LENGTH (MB)   RECORD NAMES", " ******"};
}

std::vector<std::string> Joined(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST_F(MolproRead, OnlyTheGroundStateGivesTheEnergyAndDipole) {
    const TParserList list = test::LinesOf(Window(
        {"O", "H", "H"},
        {" !MCSCF STATE  2.1 Energy            -75.500000000000",
         " Dipole moment /Debye                   1.00000000     2.00000000     3.00000000", "",
         " !MCSCF STATE  1.1 ENERGY            -76.000000000000",
         " Dipole moment /Debye                   0.10000000     0.20000000     0.30000000", ""}));
    TJobData job;
    job.fatoms = {8, 1, 1};
    TMainGeometry& g = job.MainGeometry();
    FindReadFromMolproList(g, list, 0, list.Count() - 1);
    ASSERT_TRUE(g.FHasEnergy);
    EXPECT_DOUBLE_EQ(g.FEnergy, -76.0);
    ASSERT_TRUE(g.FHasDipole);
    EXPECT_DOUBLE_EQ(g.FDipole.z, 0.3);
    // Both blocks are in the abstract, each dipole line with its length.
    EXPECT_EQ(g.Description.Count(), 8);
    EXPECT_NE(g.Description.AnsiLine(1).find("[3.74165738677394]"), std::string_view::npos);
}

TEST_F(MolproRead, GroundStateLines) {
    struct Case {
        const char* line;
        bool ground;
    };
    const Case cases[] = {
        {" !RHF STATE  1.1 Energy   -1.0", true},
        {" !RHF STATE 1.1 Energy   -1.0", true},
        {" !RHF STATE  2.1 Energy   -1.0", false},
        {" !RHF STATE 11.1 Energy   -1.0", false},
        {" 1.1 Energy", true},
        {"1.1 Energy", false},     // the point too close to the start
        {"  1.1", false},          // too close to the end
        {"  x1.1 Energy", false},  // no blank before
    };
    for (const Case& c : cases) EXPECT_EQ(MolproGroundStateLine(c.line), c.ground) << c.line;
}

TEST_F(MolproRead, PopulationsFollowTheLabelsWhenTheyHoldDigits) {
    // The population rows come in another order than the coordinate table.
    const TParserList list = test::LinesOf(Window(
        {"O1", "H1", "H2"},
        {" Population analysis by basis function type", "",
         " Unique atom        s        p        d        f        g    Total    Charge",
         "   2  H2      0.70000  0.00000  0.00000  0.00000  0.00000  0.70000  + 0.30000",
         "   1  O1      3.80000  4.80000  0.00000  0.00000  0.00000  8.60000  - 0.60000",
         "   3  H1      0.70000  0.00000  0.00000  0.00000  0.00000  0.70000  + 0.30000", ""}));
    TJobData job;
    ReadMolproAtoms(job, list, 1, 0, list.Count() - 1);
    ASSERT_TRUE(job.FTmpAtomNamesNeeded);
    TMainGeometry& g = job.MainGeometry();
    FindReadFromMolproList(g, list, 0, list.Count() - 1);
    const TAtomPropRec* charges = test::PropNamed(g, "Mulliken charges");
    const TAtomPropRec* s = test::PropNamed(g, "Mulliken S population");
    ASSERT_NE(charges, nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_DOUBLE_EQ(charges->values[0], -0.6);
    EXPECT_DOUBLE_EQ(charges->values[1], 0.3);
    EXPECT_DOUBLE_EQ(s->values[0], 3.8);
    EXPECT_DOUBLE_EQ(s->values[2], 0.7);
}

TEST_F(MolproRead, WindowWithoutCoordinatesShowsThePreviousGeometryHidden) {
    const TParserList list = test::LinesOf(Joined(
        {Window({"O", "H", "H"}, {" !RHF STATE  1.1 Energy              -76.000000000000"}), Closing(),
         {" PROGRAM * OPT (Geometry optimization)", " nothing read here"}, Closing(),
         std::vector<std::string>(60, " filler")}));
    TResultData store = test::ReadAs(list, jftMolpro);
    ASSERT_EQ(store.JobsCount(), 2);
    const TJobData& second = store.Job(1);
    EXPECT_EQ(second.fatoms.Count(), 3);
    EXPECT_TRUE(second.MainGeometry().existing);
    EXPECT_TRUE(second.MainGeometry().fhide);
    EXPECT_DOUBLE_EQ(second.MainGeometry()[1].y, store.Job(0).MainGeometry()[1].y);
}

TEST_F(MolproRead, ShortCoordinateTableStopsAtItsEndAndMarksTheJob) {
    // The step reader stops at the blank line that ends a table of two rows for three
    // atoms instead of reading the line after it as an atom.
    std::vector<std::string> lines = Window({"O", "H", "H"}, {" !RHF STATE  1.1 Energy   -76.0"});
    lines.push_back(" Current geometry (xyz format, in Angstrom)");
    lines.push_back("");
    lines.push_back(" O     0.0   0.0   0.0");
    lines.push_back(" H     0.0   0.7   0.5");
    lines.push_back("");
    lines.push_back(" not a coordinate line at all");
    const TParserList list = test::LinesOf(lines);
    TJobData job;
    job.fatoms = {8, 1, 1};
    TStepGeometry& step = job.GrowGeometries();
    const std::int32_t xyz = LinesWith(list, "Current geometry")[0];
    EXPECT_NO_THROW(FindReadFromMolproList(step, list, xyz, list.Count() - 1));
    EXPECT_EQ(step.Count(), 2);
    EXPECT_TRUE(job.FSignificantReadError);
}

TEST_F(MolproRead, BadLabelMarksItsJobAndTheNextJobsLoad) {
    const TParserList list = test::LinesOf(Joined(
        {Window({"O", "Qq", "H"}, {" !RHF STATE  1.1 Energy              -76.000000000000"}), Closing(),
         Window({"O", "H", "H"}, {" !RHF STATE  1.1 Energy              -76.100000000000"}), Closing(),
         std::vector<std::string>(60, " filler")}));
    TResultData store;
    ASSERT_NO_THROW(store = test::ReadAs(list, jftMolpro));
    ASSERT_EQ(store.JobsCount(), 2);
    EXPECT_NE(store.Job(0).fname.find(cCantReadProperlySuffix), std::string::npos);
    EXPECT_EQ(store.Job(0).fatoms.Count(), 1);  // the atom before the bad label was kept
    EXPECT_EQ(store.Job(1).fname, "Single point");
    EXPECT_DOUBLE_EQ(store.Job(1).MainGeometry().FEnergy, -76.1);
}

TEST_F(MolproRead, OutputCutAnywhereNeverFails) {
    const TParserList full = test::LoadFixture("molpro/dvb_ir.out");
    std::int32_t modes = 0;
    for (std::int32_t cut = 1; cut <= full.Count(); cut += full.Count() / 23) {
        TResultData store;
        ASSERT_NO_THROW(store = test::ReadAs(test::Head(full, cut), jftMolpro)) << cut;
        std::int32_t now = 0;
        for (std::int32_t j = 0; j < store.JobsCount(); ++j) now += store.Job(j).FrequenciesCount();
        EXPECT_GE(now + 5, modes) << cut;  // a cut block may lose its columns
        EXPECT_LE(now, 60) << cut;
        modes = now;
    }
}

}  // namespace
}  // namespace qm
