// The CRYSTAL output reader, on fixtures written from the output's fixed columns
// (tests/data/structfiles/layout) and variants of them; the single point is also read by
// Open Babel's c09out reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "structfiles/crystal_output.h"
#include "structfiles_support.h"

namespace qm::test {
namespace {

class CrystalOutput : public StructFilesTest {};

TEST_F(CrystalOutput, SinglePointAsOpenBabelReadsIt) {
    const TResultData store = LoadStructFixture("layout/mgo_sp.out");
    EXPECT_EQ(store.fType, jftCrystal);
    ExpectOneCorrectJob(store, "Single point", 2);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.GeometriesCount(), 0);
    const TMainGeometry& main = job.MainGeometry();
    EXPECT_EQ(job.FCurOrient, 0);
    EXPECT_EQ(job.SourceAtoms(0).orientname, "ATOMS IN THE ASYMMETRIC UNIT");
    EXPECT_EQ(job.SourceAtoms(1).orientname, "Input coordinates");
    EXPECT_TRUE(job.FHasOrients);
    const TObabelMolecule ob = ObabelRead(StructFixture("layout/mgo_sp.out"), "c09out");
    ASSERT_EQ(ob.symbols, (std::vector<std::string>{"Mg", "O"}));
    ExpectVectors(main, ob.positions, 1e-5);
    ASSERT_TRUE(main.FHasEnergy);
    EXPECT_DOUBLE_EQ(main.FEnergy, -275.24536779488);
    ASSERT_TRUE(main.FHasCrystalData);
    EXPECT_NEAR(main.CrystalData().fcellabc.a, 2.97015775, 1e-12);
    EXPECT_NEAR(main.CrystalData().fcellabc.AlphaInDegrees(), 60, 1e-9);
    // The input table is the second orientation, on its own (rounded) cell.
    ASSERT_TRUE(main.HasOrient(1));
    EXPECT_NEAR(main.SourceCoords(1).Coords[1].x, -2.97016, 1e-9);
}

TEST_F(CrystalOutput, OptimisationWithModes) {
    const TParserList text = LoadFixture("structfiles/layout/caf2_optfreq.out");
    const TResultData store = LoadStructFixture("layout/caf2_optfreq.out");
    ExpectOneCorrectJob(store, "Optimization+frequencies", 3);
    const TJobData& job = store.Job(0);
    // Calcium carries a pseudopotential in the input table (220).
    EXPECT_EQ(job.SourceAtoms(1).atoms[0], 20);
    const TMainGeometry& start = job.StartGeometry();
    EXPECT_EQ(start.Name, "Starting geometry");
    EXPECT_TRUE(start.HasOrient(0));
    EXPECT_TRUE(start.HasOrient(1));
    ASSERT_EQ(job.GeometriesCount(), 2);
    const std::vector<std::int32_t> energies = LinesWith(text, "TOTAL ENERGY");
    for (std::int32_t k = 0; k < 2; ++k) {
        const TStepGeometry& step = job.Geometry(k);
        EXPECT_TRUE(step.HasOrient(0));
        EXPECT_FALSE(step.HasOrient(1));
        ASSERT_TRUE(step.FHasEnergy);
        EXPECT_DOUBLE_EQ(step.FEnergy, NumberWord(text.AnsiLine(energies[static_cast<std::size_t>(k + 1)]), 3));
    }
    // F at (1/4, 1/4, 1/4) of the second point's cell, a = 3.895.
    EXPECT_NEAR(job.Geometry(1)[1].x, 3.895 * (0.25 + 0.25 * 0.5 + 0.25 * 0.5), 1e-9);
    EXPECT_NEAR(job.Geometry(1).CrystalData().fcellabc.a, 3.895, 1e-12);

    ASSERT_EQ(job.FrequenciesCount(), 9);
    const std::vector<double> freqs{0, 0, 0, 321.4512, 321.4512, 321.4512, 268.1893, 268.1893, 268.1893};
    const std::vector<std::string> syms{"F1u", "F1u", "F1u", "F2g", "F2g", "F2g", "F1u", "F1u", "F1u"};
    for (std::int32_t m = 0; m < 9; ++m) {
        const TFreqGeometry& mode = job.Frequency(m);
        EXPECT_DOUBLE_EQ(mode.FFreq, freqs[static_cast<std::size_t>(m)]) << m;
        EXPECT_EQ(mode.FSym, syms[static_cast<std::size_t>(m)]) << m;
        EXPECT_TRUE(mode.FHasIRInten);
        EXPECT_DOUBLE_EQ(mode.FIRInten, m >= 6 ? 4413.52 : 0.0);
        ASSERT_EQ(mode.Count(), 3);
    }
    // Six modes in the first block, three in the second (which starts after 3n lines).
    const std::vector<std::int32_t> blocks = LinesWith(text, "FREQ(CM**-1)");
    const std::string_view d1 = text.AnsiLine(blocks[0] + 2);
    const std::string_view d2z = text.AnsiLine(blocks[1] + 2 + 8);
    EXPECT_DOUBLE_EQ(job.Frequency(5)[0].x, NumberWord(d1, -1));
    EXPECT_DOUBLE_EQ(job.Frequency(8)[2].z, NumberWord(d2z, -1));
}

TEST_F(CrystalOutput, BrokenRowsAndZInAngstrom) {
    std::vector<std::string> lines = AllLines(LoadFixture("structfiles/layout/caf2_optfreq.out"));
    // A row of the first table broken by an inserted " PR..." line.
    const std::size_t row = static_cast<std::size_t>(LinesWith(LinesOf(lines), "     2 T   9  F ").front());
    const std::string whole = lines[row];
    lines[row] = whole.substr(0, 38) + " PROCESS    1 OF    4 WORKING";
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(row) + 1, whole.substr(38));
    TResultData store = ReadAs(LinesOf(lines), jftCrystal);
    ExpectOneCorrectJob(store, "Optimization+frequencies", 3);
    EXPECT_NEAR(store.Job(0).StartGeometry().SourceCoords(0).Coords[1].z,
                store.Job(0).Geometry(0).SourceCoords(0).Coords[1].z * 3.86 / 3.88, 1e-9);

    // A step table giving z in angstrom: read all the same, the job marked.
    std::vector<std::string> zang = AllLines(LoadFixture("structfiles/layout/caf2_optfreq.out"));
    const std::size_t header = static_cast<std::size_t>(
        LinesWith(LinesOf(zang), "     ATOM              X/A                 Y/B                 Z/C")[0]);
    zang[header] = "     ATOM              X/A                 Y/B             Z(ANGSTROM)";
    const std::size_t f = header + 3;
    zang[f] = zang[f].substr(0, 58) + "  9.700000000000E-01";
    zang[f + 1] = zang[f + 1].substr(0, 58) + " -9.700000000000E-01";
    store = ReadAs(LinesOf(zang), jftCrystal);
    ASSERT_EQ(store.JobsCount(), 1);
    EXPECT_EQ(store.Job(0).fname, "Optimization+frequencies (can't read properly)");
    ASSERT_EQ(store.Job(0).GeometriesCount(), 2);
    // z = 0.97 angstrom is the fraction 0.25 of c = 3.88: the same atom as in the file.
    const TResultData plain = LoadStructFixture("layout/caf2_optfreq.out");
    ExpectVectors(store.Job(0).Geometry(0),
                  {plain.Job(0).Geometry(0)[0], plain.Job(0).Geometry(0)[1], plain.Job(0).Geometry(0)[2]}, 1e-9);

    // An element symbol that names no element ends the reading.
    std::vector<std::string> badsym = AllLines(LoadFixture("structfiles/layout/mgo_sp.out"));
    for (std::string& l : badsym)
        if (l.starts_with("     2 T   8  O ")) l.replace(14, 2, "QQ");
    EXPECT_TRUE(NotReadProperly(ReadAs(LinesOf(badsym), jftCrystal)));
}

}  // namespace
}  // namespace qm::test
