// The Dalton reader on a real Dalton 2018 output (values compared with the numbers it
// prints, read from the file here), on a fixture of the optimisation and frequency
// layout, and on small texts that show single rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/withtextsimple.h"
#include "readers/dalton/dalton_job.h"
#include "readers/dalton/register_dalton.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include "support/reader_fixtures.h"

namespace qm {
namespace {

using test::LinesWith;
using test::NumberWord;

constexpr double kBohr = 0.529177249;

using DaltonRead = test::ReaderTest<RegisterDaltonReaders>;

TEST_F(DaltonRead, SinglePointAgreesWithThePrintedNumbers) {
    const TParserList list = test::LoadFixture("dalton/dvb_dispersion_bp86_d3zero.out");
    TResultData store = test::ReadAs(list, jftDalton);
    ASSERT_NO_FATAL_FAILURE(test::ExpectOneCorrectJob(store, "Single point", 20));
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fatoms[0], 6);
    EXPECT_EQ(job.fatoms[6], 1);

    // The "Cartesian Coordinates" rows: x, y, z after their "x", "y", "z" words, in bohr.
    const TMainGeometry& main = job.MainGeometry();
    EXPECT_EQ(main.Name, "Single point geometry (bohr)");
    const std::int32_t head = LinesWith(list, "  Cartesian Coordinates (a.u.)")[0];
    ASSERT_EQ(main.Count(), 20);
    for (std::int32_t i = 0; i < 20; ++i) {
        const std::string_view row = list.AnsiLine(head + 4 + i);
        EXPECT_DOUBLE_EQ(main[i].x, NumberWord(row, 6) * kBohr) << i;
        EXPECT_DOUBLE_EQ(main[i].y, NumberWord(row, 9) * kBohr) << i;
        EXPECT_DOUBLE_EQ(main[i].z, NumberWord(row, 12) * kBohr) << i;
    }

    // The energy of the "Final DFT energy" line.
    ASSERT_TRUE(main.FHasEnergy);
    EXPECT_DOUBLE_EQ(main.FEnergy, test::LastNumberOnLastLineWith(list, "Final DFT energy:"));
    EXPECT_DOUBLE_EQ(main.FEnergy, -382.328034251356);

    // The SCF iterations: the "@ n  energy" rows of the iteration table.
    std::vector<double> printed;
    for (std::int32_t i = LinesWith(list, " Iter     Total energy")[0]; i < list.Count(); ++i) {
        const std::vector<std::string> words = test::WordsOf(list.AnsiLine(i));
        if (words.size() > 2 && words[0] == "@" && words[2].find('.') != std::string::npos &&
            words[1] == std::to_string(printed.size() + 1))
            printed.push_back(std::strtod(words[2].c_str(), nullptr));
        if (list.AnsiLine(i).find("converged in") != std::string_view::npos) break;
    }
    ASSERT_EQ(main.FSCFCycles.CyclesCount, static_cast<std::int32_t>(printed.size()));
    EXPECT_EQ(printed.size(), 14u);
    for (std::size_t k = 0; k < printed.size(); ++k) EXPECT_DOUBLE_EQ(main.FSCFCycles.Cycles[k].val, printed[k]) << k;

    // The job's abstract holds the wave-function specification.
    EXPECT_EQ(TrimmedView(job.fdescription.AnsiLine(1)), "Wave function specification");
}

TEST_F(DaltonRead, OptimizationCyclesFinalGeometryAndModes) {
    const TParserList list = test::LoadFixture("dalton/optfreq_layout.out");
    TResultData store = test::ReadAs(list, jftDalton);
    ASSERT_NO_FATAL_FAILURE(test::ExpectOneCorrectJob(store, "Optimization+frequencies", 3));
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.ftype, jtoptfreq);
    EXPECT_EQ(job.fatoms[0], 8);

    // The start geometry is the "Cartesian Coordinates" table with the results after it.
    const TMainGeometry& start = job.StartGeometry();
    EXPECT_EQ(start.Name, "Starting geometry (bohr)");
    EXPECT_DOUBLE_EQ(start[1].y, 1.43 * kBohr);
    EXPECT_DOUBLE_EQ(start.FEnergy, -75.985);
    EXPECT_EQ(start.FSCFCycles.CyclesCount, 3);
    ASSERT_TRUE(start.HasGrad());
    EXPECT_DOUBLE_EQ(start.Gradients().Grads[0][0].z, -0.02);  // the gradient negated

    // The last cycle is followed by "Final geometry": one step fewer than cycles.
    ASSERT_EQ(job.GeometriesCount(), 1);
    EXPECT_DOUBLE_EQ(job.Geometry(0)[1].y, 1.435 * kBohr);
    EXPECT_DOUBLE_EQ(job.Geometry(0).FEnergy, -75.9871);
    EXPECT_EQ(job.Geometry(0).FSCFCycles.CyclesCount, 2);
    EXPECT_EQ(job.MainGeometry().Name, "Optimized geometry (bohr)");
    EXPECT_DOUBLE_EQ(job.MainGeometry()[1].y, 1.436 * kBohr);

    // Modes from the normal coordinates, frequencies from the table; "i" is imaginary.
    ASSERT_EQ(job.FrequenciesCount(), 3);
    EXPECT_DOUBLE_EQ(job.Frequency(0).FFreq, 3810.5);
    EXPECT_EQ(job.Frequency(1).FSym, "B2");
    EXPECT_DOUBLE_EQ(job.Frequency(1).FIRInten, 60.75);
    EXPECT_DOUBLE_EQ(job.Frequency(2).FFreq, -420.0);
    EXPECT_DOUBLE_EQ(job.Frequency(0)[0].y, -0.02);
    EXPECT_DOUBLE_EQ(job.Frequency(2)[2].z, 0.27);
}

// The frequency table of the fixture with its rows replaced.
TParserList WithFrequencyRows(const std::vector<std::string>& rows) {
    TParserList list = test::LoadFixture("dalton/optfreq_layout.out");
    const std::int32_t first = LinesWith(list, "   1   A1        3810.50")[0];
    for (std::size_t k = 0; k < rows.size(); ++k) list.SetAnsiString(first + static_cast<std::int32_t>(k), rows[k]);
    return list;
}

TEST_F(DaltonRead, FrequencyRowThatNamesNoModeIsSkipped) {
    const TParserList list = WithFrequencyRows({"   1   A1        3810.50                  2.500",
                                                "   7   B2        1650.25                 60.750",
                                                "   3   A1         420.00i                 0.500"});
    TResultData store = test::ReadAs(list, jftDalton);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    ASSERT_EQ(job.FrequenciesCount(), 3);
    EXPECT_DOUBLE_EQ(job.Frequency(1).FFreq, 0);  // no row filled mode 2
    EXPECT_DOUBLE_EQ(job.Frequency(2).FFreq, -420.0);
    EXPECT_EQ(job.fname, "Optimization+frequencies");
}

TEST_F(DaltonRead, FrequencyThatDoesNotConvertMarksTheJobAndKeepsTheGeometries) {
    const TParserList list = WithFrequencyRows({"   1   A1        38x0.50                  2.500"});
    TResultData store;
    ASSERT_NO_THROW(store = test::ReadAs(list, jftDalton));
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_NE(job.fname.find(cCantReadProperlySuffix), std::string::npos);
    EXPECT_TRUE(job.StartGeometry().existing);
}

// The echoed molecule input gives atoms and coordinates when there is no table.
std::vector<std::string> EchoedInput(const std::string& charge) {
    return {"                 DALTON - An electronic structure program", "",
            "   Content of the .mol file", " ----------------------------------", "", "BASIS", "STO-3G",
            "water", "", "AtomTypes=2 Angstrom", charge, "O                  0.00000000    0.00000000   -0.06900000",
            "Charge=1.0 Atoms=2", "H                  0.00000000    0.75700000    0.54800000",
            "H                  0.00000000   -0.75700000    0.54800000", "", "**DALTON"};
}

TEST_F(DaltonRead, EchoedMoleculeInputGivesAtomsAndCoordinates) {
    for (const std::string charge : {"Charge=8.0 Atoms=1", "Charge=8 Atoms=1"}) {
        TResultData store = test::ReadAs(test::LinesOf(EchoedInput(charge)), jftDalton);
        ASSERT_EQ(store.JobsCount(), 1) << charge;
        const TJobData& job = store.Job(0);
        ASSERT_EQ(job.fatoms.Count(), 3) << charge;
        EXPECT_EQ(job.fatoms[0], 8);
        EXPECT_EQ(job.fatoms[2], 1);
        // Taken as they stand, without a unit factor.
        EXPECT_DOUBLE_EQ(job.MainGeometry()[1].y, 0.757);
    }
}

TEST_F(DaltonRead, ChargeThatDoesNotConvertEndsTheReading) {
    TResultData store;
    ASSERT_NO_THROW(store = test::ReadAs(test::LinesOf(EchoedInput("Charge=x.0 Atoms=1")), jftDalton));
    EXPECT_EQ(store.JobsCount(), 0);  // nothing read holds together: the dispatch drops the job
}

TEST_F(DaltonRead, LabelBeforeItsHashNamesTheElement) {
    struct Case {
        const char* label;
        std::int32_t element;
    };
    for (const Case& c : {Case{"  C ", 6}, Case{"H#2 ", 1}, Case{" Cl#1", 17}, Case{"Xx", 0}, Case{"", 0}})
        EXPECT_EQ(DaltonAtomFromLabel(c.label), c.element) << c.label;
}

TEST_F(DaltonRead, EnergyFromTheAbstract) {
    TStepGeometry step;
    step.Description.Add("@    Final HF energy:             -75.985000000000");
    step.Description.Add("            Total MP2   energy:                 -76.100000000000");
    step.Description.Add("            Total CCSD  energy:                 -76.200000000000");
    step.Description.Add("            Total MCCSD energy:                 -76.300000000000");
    UpdateDataFromConspectDalton(step);
    ASSERT_TRUE(step.FHasEnergy);
    EXPECT_DOUBLE_EQ(step.FEnergy, -76.2);  // the line above the MCCSD one
    step.Description.Clear();
    step.Description.Add("@    Final HF energy:             -75.985000000000");
    UpdateDataFromConspectDalton(step);
    EXPECT_DOUBLE_EQ(step.FEnergy, -75.985);
}

TEST_F(DaltonRead, OutputCutAnywhereNeverFails) {
    for (const char* name : {"dalton/dvb_dispersion_bp86_d3zero.out", "dalton/optfreq_layout.out"}) {
        const TParserList full = test::LoadFixture(name);
        for (std::int32_t cut = 1; cut <= full.Count(); cut += std::max(1, full.Count() / 17)) {
            TResultData store;
            ASSERT_NO_THROW(store = test::ReadAs(test::Head(full, cut), jftDalton)) << name << " " << cut;
            ASSERT_LE(store.JobsCount(), 1);
        }
    }
}

}  // namespace
}  // namespace qm
