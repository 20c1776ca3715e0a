// The Jaguar reader on real Jaguar 8.3 outputs (values compared with the numbers the
// files print, read from the files here) and on small texts that show single rules.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "readers/jaguar/jaguar_job.h"
#include "readers/jaguar/register_jaguar.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include "support/reader_fixtures.h"

namespace qm {
namespace {

using test::LinesWith;
using test::NumberWord;

using JaguarRead = test::ReaderTest<RegisterJaguarReaders>;

// The rows (x, y, z as the last three words) of the table whose head is `head`.
std::vector<TVect> PrintedRows(const TParserList& list, std::int32_t head) {
    std::vector<TVect> rows;
    for (std::int32_t i = head + 1; i < list.Count() && test::WordsOf(list.AnsiLine(i)).size() == 4; ++i) {
        const std::string_view line = list.AnsiLine(i);
        rows.push_back({NumberWord(line, 1), NumberWord(line, 2), NumberWord(line, 3)});
    }
    return rows;
}

void ExpectCoords(const TRiAnySimpleArray<TVect>& coords, const std::vector<TVect>& expected) {
    test::ExpectVectors(coords, expected, 0);
}

// The values printed under a charge table head ("Atom ... / Charge ..." row pairs).
std::vector<double> PrintedAtomValues(const TParserList& list, std::string_view head, std::size_t atoms) {
    std::vector<double> values;
    for (std::int32_t i = LinesWith(list, head)[0] + 1; i < list.Count() && values.size() < atoms; ++i) {
        const std::vector<std::string> words = test::WordsOf(list.AnsiLine(i));
        if (words.empty() || words[0] == "Atom") continue;
        for (std::size_t k = 1; k < words.size(); ++k) values.push_back(std::strtod(words[k].c_str(), nullptr));
    }
    return values;
}

TEST_F(JaguarRead, SinglePointKeepsBothFramesAndThePrintedValues) {
    const TParserList list = test::LoadFixture("jaguar/dvb_sp_hf.out");
    TResultData store = test::ReadAs(list, jftJaguar);
    ASSERT_NO_FATAL_FAILURE(test::ExpectOneCorrectJob(store, "Single point", 20));
    const TJobData& job = store.Job(0);
    EXPECT_TRUE(job.FHasOrients);
    EXPECT_EQ(job.SourceAtoms(0).orientname, "Symmetrized geometry");
    EXPECT_EQ(job.SourceAtoms(1).orientname, "Input geometry");
    ASSERT_EQ(job.fatoms.Count(), 20);
    EXPECT_EQ(job.fatoms[0], 6);
    EXPECT_EQ(job.fatoms[5], 1);
    ASSERT_EQ(job.SourceAtoms(1).atoms.Count(), 20);
    for (std::int32_t i = 0; i < 20; ++i) EXPECT_EQ(job.SourceAtoms(1).atoms[i], job.SourceAtoms(0).atoms[i]);

    // Orientation 0 is the symmetrized table, orientation 1 the input table.
    const TMainGeometry& main = job.MainGeometry();
    const std::vector<std::int32_t> heads = LinesWith(list, "  atom               x");
    ExpectCoords(main.SourceCoords(1).Coords, PrintedRows(list, heads[0]));
    ExpectCoords(main.SourceCoords(0).Coords, PrintedRows(list, heads[1]));
    ASSERT_EQ(main.Count(), 20);
    EXPECT_DOUBLE_EQ(main[0].x, main.SourceCoords(0).Coords[0].x);

    const std::string_view scfe = list.AnsiLine(LinesWith(list, " SCFE: SCF energy")[0]);
    ASSERT_TRUE(main.FHasEnergy);
    EXPECT_DOUBLE_EQ(main.FEnergy, NumberWord(scfe, 4));
    EXPECT_DOUBLE_EQ(main.FEnergy, -379.76910572640);

    const std::vector<std::int32_t> iterations = LinesWith(list, "etot ");
    ASSERT_EQ(main.FSCFCycles.CyclesCount, static_cast<std::int32_t>(iterations.size()));
    for (std::size_t k = 0; k < iterations.size(); ++k)
        EXPECT_DOUBLE_EQ(main.FSCFCycles.Cycles[k].val, NumberWord(list.AnsiLine(iterations[k]), 6)) << k;

    const TAtomPropRec* charges = test::PropNamed(main, "Mulliken atomic charges");
    ASSERT_NE(charges, nullptr);
    const std::vector<double> printed =
        PrintedAtomValues(list, "Atomic charges from Mulliken population analysis", 20);
    EXPECT_EQ(charges->values, printed);
}

TEST_F(JaguarRead, SpinDensitiesOfAnOpenShellRun) {
    const TParserList list = test::LoadFixture("jaguar/dvb_un_sp_hf.out");
    TResultData store = test::ReadAs(list, jftJaguar);
    ASSERT_EQ(store.JobsCount(), 1);
    const TMainGeometry& main = store.Job(0).MainGeometry();
    const TAtomPropRec* spins = test::PropNamed(main, "Mulliken atomic spin densities");
    ASSERT_NE(spins, nullptr);
    EXPECT_EQ(spins->values, PrintedAtomValues(list, "Atomic Spin Densities from Mulliken analysis", 20));
    EXPECT_NE(test::PropNamed(main, "Mulliken atomic charges"), nullptr);
}

TEST_F(JaguarRead, OptimizationStepsCarryTheEnergiesUnderTheirHeaders) {
    const TParserList list = test::LoadFixture("jaguar/dvb_gopt_hf.out");
    TResultData store = test::ReadAs(list, jftJaguar);
    ASSERT_NO_FATAL_FAILURE(test::ExpectOneCorrectJob(store, "Optimization", 20));
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.ftype, jtopt);

    // One step per "geometry optimization step" header, each with the SCF energy printed
    // for its geometry: the input geometry first.
    const std::vector<std::int32_t> scfe = LinesWith(list, " SCFE: SCF energy");
    const std::vector<std::int32_t> headers = LinesWith(list, "geometry optimization step");
    ASSERT_EQ(job.GeometriesCount(), static_cast<std::int32_t>(headers.size()));
    ASSERT_EQ(scfe.size(), headers.size());
    for (std::size_t k = 0; k < scfe.size(); ++k) {
        const TStepGeometry& step = job.Geometry(static_cast<std::int32_t>(k));
        ASSERT_TRUE(step.FHasEnergy) << k;
        EXPECT_DOUBLE_EQ(step.FEnergy, NumberWord(list.AnsiLine(scfe[k]), 4)) << k;
        // The energy under each header is the one of the step's geometry.
        EXPECT_DOUBLE_EQ(step.FEnergy, NumberWord(list.AnsiLine(headers[k] + 1), 1)) << k;
    }
    EXPECT_DOUBLE_EQ(job.Geometry(0).FEnergy, -379.76560371388);
    EXPECT_DOUBLE_EQ(job.Geometry(3).FEnergy, -379.77795433161);
    // The first step is the input geometry, as the start geometry.
    const auto& first = job.Geometry(0).SourceCoords(0).Coords;
    const auto& start = job.StartGeometry().SourceCoords(0).Coords;
    ASSERT_EQ(first.Count(), 20);
    ASSERT_EQ(start.Count(), 20);
    for (std::int32_t i = 0; i < 20; ++i) EXPECT_DOUBLE_EQ(first[i].y, start[i].y) << i;

    // The forces of the first geometry as printed.
    const std::int32_t forces = LinesWith(list, "forces (hartrees/bohr)")[0];
    ASSERT_TRUE(job.Geometry(0).HasGrad());
    const TVectsArray& grad = job.Geometry(0).Gradients().Grads[0];
    ASSERT_EQ(grad.Count(), 20);
    EXPECT_DOUBLE_EQ(grad[0].x, NumberWord(list.AnsiLine(forces + 4), 2));
    EXPECT_DOUBLE_EQ(grad[19].y, NumberWord(list.AnsiLine(forces + 23), 3));

    // The final geometry is the table after "Geometry optimization complete".
    const TMainGeometry& final = job.MainGeometry();
    EXPECT_EQ(final.Name, "Final geometry");
    ExpectCoords(final.SourceCoords(0).Coords, PrintedRows(list, LinesWith(list, "  atom               x").back()));
}

TEST_F(JaguarRead, FrequencyJobHasItsModes) {
    const TParserList list = test::LoadFixture("jaguar/dvb_ir.out");
    TResultData store = test::ReadAs(list, jftJaguar);
    ASSERT_NO_FATAL_FAILURE(test::ExpectOneCorrectJob(store, "Frequencies", 20));
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.ftype, jtfreq);
    ASSERT_EQ(job.FrequenciesCount(), 54);
    const std::vector<std::int32_t> freqs = LinesWith(list, "  frequencies ");
    const std::vector<std::int32_t> intens = LinesWith(list, "  intensities ");
    EXPECT_DOUBLE_EQ(job.Frequency(0).FFreq, NumberWord(list.AnsiLine(freqs[0]), 1));
    EXPECT_DOUBLE_EQ(job.Frequency(0).FFreq, 53.46);
    ASSERT_TRUE(job.Frequency(0).FHasIRInten);
    EXPECT_DOUBLE_EQ(job.Frequency(0).FIRInten, NumberWord(list.AnsiLine(intens[0]), 1));
    EXPECT_DOUBLE_EQ(job.Frequency(0).FIRInten, 0.03);
    EXPECT_EQ(job.Frequency(0).Name, "Frequency 53.46");
    EXPECT_DOUBLE_EQ(job.Frequency(7).FFreq, NumberWord(list.AnsiLine(freqs[1]), 2));
    // Mode 4 of the first block, atom C1: the "C1 X", "C1 Y", "C1 Z" rows.
    const std::int32_t c1x = freqs[0] + 5;
    EXPECT_DOUBLE_EQ(job.Frequency(3)[0].x, NumberWord(list.AnsiLine(c1x), 5));
    EXPECT_DOUBLE_EQ(job.Frequency(3)[0].y, NumberWord(list.AnsiLine(c1x + 1), 5));
    EXPECT_EQ(job.Frequency(0).Description.AnsiLine(0), "  frequencies        53.46");
}

// ---------------------------------------------------------------------------------------
// Small texts.

std::string Fixed(const char* format, double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

// `text` placed so that it ends at 1-based column `last` of `line`.
void PutEnd(std::string& line, const std::string& text, std::size_t last) {
    if (line.size() < last) line.resize(last, ' ');
    line.replace(last - text.size(), text.size(), text);
}

std::vector<std::string> WaterInput() {
    return {"  Job water started", "", " Input geometry:", "                                   angstroms",
            "  atom               x                 y                 z",
            "  O1            0.0000000000      0.0000000000     -0.1300000000 ",
            "  H2            0.0000000000      0.7600000000      0.5500000000 ",
            "  H3            0.0000000000     -0.7600000000      0.5500000000 ", "   ", ""};
}

// One frequency block for water with fields of `width` characters from column `start`.
std::vector<std::string> FrequencyBlock(std::size_t start, std::size_t width, const std::vector<double>& freqs,
                                        bool raman) {
    std::vector<std::string> lines{"  harmonic frequencies in cm**-1, IR intensities in km/mol", ""};
    auto row = [&](std::string label, const char* format, auto value) {
        for (std::size_t i = 0; i < freqs.size(); ++i) PutEnd(label, Fixed(format, value(i)), start + (i + 1) * width - 1);
        lines.push_back(label);
    };
    row("  frequencies", "%.2f", [&](std::size_t i) { return freqs[i]; });
    row("  intensities", "%.2f", [&](std::size_t i) { return 10.0 * static_cast<double>(i + 1); });
    if (raman) row("  Raman Int.", "%.2f", [&](std::size_t i) { return 5.0 * static_cast<double>(i + 1); });
    for (int atom = 0; atom < 3; ++atom)
        for (int axis = 0; axis < 3; ++axis)
            row("  A" + std::to_string(atom) + "  " + "XYZ"[axis], "%.5f",
                [&](std::size_t i) { return 0.01 * static_cast<double>(10 * atom + 3 * axis + static_cast<int>(i)); });
    lines.push_back("  ");
    return lines;
}

TEST_F(JaguarRead, FrequencyColumnsFollowTheFirstFrequencyLine) {
    struct Case {
        std::size_t start;  // the column of the first field as printed
        std::size_t width;
    };
    for (const Case c : {Case{18, 9}, Case{14, 9}, Case{17, 10}}) {
        std::vector<std::string> lines = WaterInput();
        const std::vector<std::string> block = FrequencyBlock(c.start, c.width, {1595.25, 3657.5, 3755.75}, true);
        lines.insert(lines.end(), block.begin(), block.end());
        TResultData store = test::ReadAs(test::LinesOf(lines), jftJaguar);
        ASSERT_EQ(store.JobsCount(), 1) << c.start;
        const TJobData& job = store.Job(0);
        ASSERT_EQ(job.FrequenciesCount(), 3) << c.start << " " << c.width;
        EXPECT_DOUBLE_EQ(job.Frequency(1).FFreq, 3657.5) << c.start;
        EXPECT_DOUBLE_EQ(job.Frequency(2).FIRInten, 30.0) << c.start;
        ASSERT_TRUE(job.Frequency(2).FHasRamAct) << c.start;
        EXPECT_DOUBLE_EQ(job.Frequency(2).FRamAct, 15.0) << c.start;
        EXPECT_DOUBLE_EQ(job.Frequency(1)[2].z, 0.01 * (20 + 6 + 1)) << c.start;
        EXPECT_EQ(job.ftype, jtfreq);
    }
}

TEST_F(JaguarRead, BlockWithAnotherRowCountEndsTheModes) {
    std::vector<std::string> lines = WaterInput();
    std::vector<std::string> block = FrequencyBlock(18, 9, {1595.25, 3657.5}, false);
    lines.insert(lines.end(), block.begin(), block.end());
    block = FrequencyBlock(18, 9, {3755.75}, false);
    block.erase(block.end() - 2);  // one displacement row missing
    lines.insert(lines.end(), block.begin() + 2, block.end());
    TResultData store = test::ReadAs(test::LinesOf(lines), jftJaguar);
    ASSERT_EQ(store.JobsCount(), 1);
    EXPECT_EQ(store.Job(0).FrequenciesCount(), 2);
}

TEST_F(JaguarRead, OptimizationWithFrequenciesKeepsItsTypeAndShowsBoth) {
    std::vector<std::string> lines = WaterInput();
    const std::vector<std::string> opt{
        "  geometry optimization step  1", "  energy:            -76.00000000000 hartrees", "  new geometry:",
        "  atom               x                 y                 z",
        "  O1            0.0000000000      0.0000000000     -0.1200000000 ",
        "  H2            0.0000000000      0.7500000000      0.5400000000 ",
        "  H3            0.0000000000     -0.7500000000      0.5400000000 ", "   ",
        "  **           Geometry optimization complete           **", ""};
    lines.insert(lines.end(), opt.begin(), opt.end());
    const std::vector<std::string> block = FrequencyBlock(18, 9, {1595.25, 3657.5, 3755.75}, false);
    lines.insert(lines.end(), block.begin(), block.end());
    TResultData store = test::ReadAs(test::LinesOf(lines), jftJaguar);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.ftype, jtopt);
    EXPECT_EQ(job.fname, "Optimization+frequencies");
    EXPECT_EQ(job.GeometriesCount(), 2);  // the input geometry and the new one
    EXPECT_EQ(job.FrequenciesCount(), 3);
}

TEST_F(JaguarRead, BadFrequencyFieldKeepsTheGeometryAndMarksTheJob) {
    std::vector<std::string> lines = WaterInput();
    std::vector<std::string> block = FrequencyBlock(18, 9, {1595.25, 3657.5, 3755.75}, false);
    block[2].replace(20, 1, "x");  // the first frequency no longer converts
    lines.insert(lines.end(), block.begin(), block.end());
    TResultData store;
    ASSERT_NO_THROW(store = test::ReadAs(test::LinesOf(lines), jftJaguar));
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_NE(job.fname.find(cCantReadProperlySuffix), std::string::npos);
    EXPECT_EQ(job.MainGeometry().Count(), 3);
}

TEST_F(JaguarRead, LabelThatNamesNoElementLeavesNothingToOpen) {
    std::vector<std::string> lines = WaterInput();
    lines[6].replace(2, 2, "Qq");
    TResultData store;
    ASSERT_NO_THROW(store = test::ReadAs(test::LinesOf(lines), jftJaguar));
    EXPECT_EQ(store.JobsCount(), 0);  // nothing read holds together: the dispatch drops the job
}

TEST_F(JaguarRead, ChargesOfTheOlderLayoutAreReadFourPerRow) {
    std::vector<std::string> lines = WaterInput();
    const std::vector<std::string> charges{"  Atomic charges from Mulliken population analysis:", "",
                                           " Atom     O1       H2       H3",
                                           " Charge   -0.60000  0.30000  0.30000", ""};
    lines.insert(lines.end(), charges.begin(), charges.end());
    TResultData store = test::ReadAs(test::LinesOf(lines), jftJaguar);
    ASSERT_EQ(store.JobsCount(), 1);
    const TAtomPropRec* prop = test::PropNamed(store.Job(0).MainGeometry(), "Mulliken atomic charges");
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->values, (std::vector<double>{-0.6, 0.3, 0.3}));
}

TEST_F(JaguarRead, ScfEnergyIsTheNumberAroundTheLastPoint) {
    struct Case {
        const char* line;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {" SCFE: SCF energy: HF      -379.76910572640 hartrees   iterations:   5", true, -379.76910572640},
        {"energy=-1.5", false, 0},  // the number holds the "=" as well
        {"total 2.5", true, 2.5},
        {"no point here", false, 0},
        {"trailing 1.", true, 1.0},
    };
    for (const Case& c : cases) {
        double value = 0;
        EXPECT_EQ(ExtractSCFEnergy(c.line, value), c.ok) << c.line;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.line;
        }
    }
}

TEST_F(JaguarRead, OutputCutAnywhereNeverFails) {
    const TParserList full = test::LoadFixture("jaguar/dvb_gopt_hf.out");
    for (std::int32_t cut = 1; cut <= full.Count(); cut += full.Count() / 19) {
        TResultData store;
        ASSERT_NO_THROW(store = test::ReadAs(test::Head(full, cut), jftJaguar)) << cut;
        if (store.JobsCount() == 0) continue;
        const TJobData& job = store.Job(0);
        for (std::int32_t g = 0; g < job.GeometriesCount(); ++g)
            EXPECT_EQ(job.Geometry(g).SourceCoords(0).Coords.Count(), 20) << cut;
    }
}

}  // namespace
}  // namespace qm
