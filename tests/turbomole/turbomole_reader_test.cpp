// The Turbomole reader on real Turbomole 7.5 outputs (values compared with the numbers
// the files print, read from the files here) and on fixtures of the excited-state and
// normal-mode layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "readers/turbomole/register_turbomole.h"
#include "readers/turbomole/turbomole_job.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include "support/reader_fixtures.h"

namespace qm {
namespace {

using test::LinesWith;
using test::NumberWord;

// Runs the Turbomole reader over fixtures and compares the jobs it builds with numbers found in
// the same text. Most tests load a line list, read it into a store, then locate the printed lines
// by their labels; a few literals pin values independently of that lookup. The last tests feed
// single energy lines, a damaged atom row and shortened files. Coordinates are compared to within
// a few units in the last place, so this factor has to agree with the reader's own bohr to
// angstrom conversion.
constexpr double kBohr = 0.529177249;

using TurbomoleRead = test::ReaderTest<RegisterTurbomoleReaders>;

// The "total energy = ..." number of a line.
double PrintedTotalEnergy(const TParserList& list, std::int32_t line) {
    // The tail after "=" is copied into a string because strtod needs a terminated text; it stops
    // by itself at the closing "|" of the box.
    const std::string_view text = list.AnsiLine(line);
    return std::strtod(std::string(text.substr(text.find('=') + 1)).c_str(), nullptr);
}

TEST_F(TurbomoleRead, SinglePointAgreesWithThePrintedNumbers) {
    const TParserList list = test::LoadFixture("turbomole/dvb_sp_dscf.out");
    TResultData store = test::ReadAs(list, jftTurbomole);
    // A fatal failure inside a helper only leaves the helper; this wrapper ends the test too,
    // before Job(0) is asked of a store that may be empty.
    ASSERT_NO_FATAL_FAILURE(test::ExpectOneCorrectJob(store, "Single point", 20));
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fatoms[0], 6);
    EXPECT_EQ(job.fatoms[5], 1);

    const TMainGeometry& main = job.MainGeometry();
    EXPECT_EQ(main.Name, "Single point geometry (Bohr)");
    // Atom i stands on line head + 1 + i, with x, y and z in bohr as words 0 to 2.
    const std::int32_t head = LinesWith(list, "atomic coordinates            atom")[0];
    ASSERT_EQ(main.Count(), 20);
    for (std::int32_t i = 0; i < 20; ++i) {
        EXPECT_DOUBLE_EQ(main[i].x, NumberWord(list.AnsiLine(head + 1 + i), 0) * kBohr) << i;
        EXPECT_DOUBLE_EQ(main[i].z, NumberWord(list.AnsiLine(head + 1 + i), 2) * kBohr) << i;
    }

    // The energy is the one of the last "total energy" line.
    const std::vector<std::int32_t> totals = LinesWith(list, "|  total energy      =");
    ASSERT_EQ(totals.size(), 1u);
    ASSERT_TRUE(main.FHasEnergy);
    EXPECT_DOUBLE_EQ(main.FEnergy, PrintedTotalEnergy(list, totals[0]));
    // The literal catches a misreading that the reader and PrintedTotalEnergy might share.
    EXPECT_DOUBLE_EQ(main.FEnergy, -379.76225629614);

    // One SCF cycle per "ITERATION  ENERGY" head, the energy on the line under it.
    const std::vector<std::int32_t> heads = LinesWith(list, " ITERATION  ENERGY");
    // Equal counts are required first, since the loop indexes the cycles by the number of heads.
    ASSERT_EQ(main.FSCFCycles.CyclesCount, static_cast<std::int32_t>(heads.size()));
    for (std::size_t k = 0; k < heads.size(); ++k)
        EXPECT_DOUBLE_EQ(main.FSCFCycles.Cycles[k].val, NumberWord(list.AnsiLine(heads[k] + 1), 1)) << k;

    // The dipole: the "total" column of the x, y and z lines.
    ASSERT_TRUE(main.FHasDipole);
    // The x line is two below this title and the z line four below; word 3 of each is the total.
    const std::int32_t dipole = LinesWith(list, "                       dipole moment")[0];
    EXPECT_DOUBLE_EQ(main.FDipole.x, NumberWord(list.AnsiLine(dipole + 2), 3));
    EXPECT_DOUBLE_EQ(main.FDipole.z, NumberWord(list.AnsiLine(dipole + 4), 3));
}

TEST_F(TurbomoleRead, OptimizationStepGivesStartAndOptimizedGeometry) {
    const TParserList list = test::LoadFixture("turbomole/dvb_gopt_job.last");
    TResultData store = test::ReadAs(list, jftTurbomole);
    ASSERT_NO_FATAL_FAILURE(test::ExpectOneCorrectJob(store, "Optimization", 20));
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.ftype, jtopt);
    const std::vector<std::int32_t> tables = LinesWith(list, "atomic coordinates            atom");
    const std::int32_t stationary = LinesWith(list, "Stationary point")[0];
    ASSERT_GE(tables.size(), 3u);
    // Start: the first table; optimised: the first table after "Stationary point".
    EXPECT_DOUBLE_EQ(job.StartGeometry()[0].x, NumberWord(list.AnsiLine(tables[0] + 1), 0) * kBohr);
    // Picks the first table below the "Stationary point" line: with tables at 10, 50 and 90 and
    // that line at 70, the index stops at 2.
    std::size_t after = 0;
    while (tables[after] < stationary) ++after;
    EXPECT_DOUBLE_EQ(job.MainGeometry()[0].x, NumberWord(list.AnsiLine(tables[after] + 1), 0) * kBohr);
    EXPECT_EQ(job.MainGeometry().Name, "Optimized geometry (Bohr)");
    const std::vector<std::int32_t> totals = LinesWith(list, "|  total energy      =");
    ASSERT_TRUE(job.MainGeometry().FHasEnergy);
    // An optimization prints an energy for more than one geometry; the optimized one must carry
    // the last.
    EXPECT_DOUBLE_EQ(job.MainGeometry().FEnergy, PrintedTotalEnergy(list, totals.back()));
}

TEST_F(TurbomoleRead, IsotropicShieldingsOfEveryAtom) {
    const TParserList list = test::LoadFixture("turbomole/dvb_nmr_mpshift.out");
    TResultData store = test::ReadAs(list, jftTurbomole);
    ASSERT_EQ(store.JobsCount(), 1);
    const TMainGeometry& main = store.Job(0).MainGeometry();
    std::int32_t column = -1;
    // The call hands back the index of the shielding column, which is used only once the assertion
    // has held.
    ASSERT_TRUE(main.PropsIncludeNMR(column));
    const TAtomPropRec& prop = main.Prop(column);
    EXPECT_EQ(prop.name, "Isotropic NMR shielding");
    const std::vector<std::int32_t> lines = LinesWith(list, "ISOTROPIC:");
    // One line per atom, in atom order, so line k belongs to value k.
    ASSERT_EQ(lines.size(), 20u);
    // The whole printed number, also where it runs past the field.
    for (std::size_t k = 0; k < lines.size(); ++k)
        EXPECT_DOUBLE_EQ(prop.values[k], NumberWord(list.AnsiLine(lines[k]), 4)) << k;
}

TEST_F(TurbomoleRead, ExcitedStatesGiveTheBands) {
    const TParserList list = test::LoadFixture("turbomole/escf_excited_layout.out");
    TResultData store = test::ReadAs(list, jftTurbomole);
    ASSERT_EQ(store.JobsCount(), 1);
    const TSpectrumData& spectrum = store.Job(0).MainGeometry().Spectrum();
    ASSERT_EQ(spectrum.FSpectrumsCount, 1);
    EXPECT_EQ(spectrum.FSpectrums[0].Name, "TD spectrum");
    // Each state is anchored at its eV line, with the wavelength two lines below and the
    // wavenumber four below.
    const std::vector<std::int32_t> ev = LinesWith(list, "Excitation energy / eV:");
    const std::vector<std::int32_t> velocity = LinesWith(list, "velocity representation:");
    ASSERT_EQ(spectrum.FBandsCount, 3);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_DOUBLE_EQ(spectrum.Energies[k].ev, NumberWord(list.AnsiLine(ev[k]), -1)) << k;
        EXPECT_DOUBLE_EQ(spectrum.Energies[k].nm, NumberWord(list.AnsiLine(ev[k] + 2), -1)) << k;
        EXPECT_DOUBLE_EQ(spectrum.Energies[k].cmm1, NumberWord(list.AnsiLine(ev[k] + 4), -1)) << k;
        // The band's strength is the one in the velocity representation, matched to the state by
        // order of appearance.
        EXPECT_DOUBLE_EQ(spectrum.FSpectrums[0].Bands[k].val, NumberWord(list.AnsiLine(velocity[k]), -1)) << k;
    }
    EXPECT_DOUBLE_EQ(spectrum.Energies[0].cmm1, 64131.66);
}

TEST_F(TurbomoleRead, NormalModesAfterAStationaryPoint) {
    const TParserList list = test::LoadFixture("turbomole/optfreq_layout.out");
    TResultData store = test::ReadAs(list, jftTurbomole);
    ASSERT_NO_FATAL_FAILURE(test::ExpectOneCorrectJob(store, "Optimization+frequencies", 3));
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.ftype, jtoptfreq);
    // A "mode" line of seven words gives six modes; the second block gives three.
    ASSERT_EQ(job.FrequenciesCount(), 9);
    // An imaginary frequency is stored as a negative number.
    EXPECT_DOUBLE_EQ(job.Frequency(0).FFreq, -35.2);  // printed "i35.20"
    EXPECT_EQ(job.Frequency(0).Name, "Frequency -35.2");
    // Modes 0 to 5 come from the first block, so index 6 is the first column of the second.
    EXPECT_DOUBLE_EQ(job.Frequency(6).FFreq, 1625.33);
    ASSERT_TRUE(job.Frequency(6).FHasIRInten);
    EXPECT_DOUBLE_EQ(job.Frequency(6).FIRInten, 61.2);
    EXPECT_DOUBLE_EQ(job.Frequency(8)[1].x, -0.36);
    // Three atoms give 9 modes: 3 translations, 3 rotations and 3 vibrations. The -35.2 mode is
    // among the six, so the count does not depend on a value of exactly zero. A linear molecule
    // would have five.
    EXPECT_EQ(job.FZeroFrequenciesCount, 6);  // water is not linear
    EXPECT_DOUBLE_EQ(job.StartGeometry().FEnergy, -76.01);
    EXPECT_DOUBLE_EQ(job.MainGeometry()[0].z, -0.24 * kBohr);
}

TEST_F(TurbomoleRead, ElementThatDoesNotConvertLeavesNothingToOpen) {
    TParserList list = test::LoadFixture("turbomole/dvb_sp_dscf.out");
    const std::int32_t head = LinesWith(list, "atomic coordinates            atom")[0];
    // Atom rows start at head + 1, so this is the second atom. The replacement is as long as the
    // original, which keeps the other columns in place and leaves the element as the only change.
    std::string row = list.GetAnsiString(head + 2);
    row.replace(row.find(" c "), 3, " q ");
    list.SetAnsiString(head + 2, row);
    // Declared outside the assertion because its job count is checked afterwards.
    TResultData store;
    ASSERT_NO_THROW(store = test::ReadAs(list, jftTurbomole));
    // One unknown element drops the whole job, not just its atom.
    EXPECT_EQ(store.JobsCount(), 0);
}

TEST_F(TurbomoleRead, EnergyLines) {
    double value = 0;
    EXPECT_TRUE(TurbomoleEnergyFromLine("                 |  total energy      =   -379.76225629614  |", value));
    EXPECT_DOUBLE_EQ(value, -379.76225629614);
    // Without "=" the line is only a label and must be refused.
    EXPECT_FALSE(TurbomoleEnergyFromLine("                 |  total energy      |", value));
    // Fortran fills a field with asterisks when the number does not fit, so there is no value to
    // take.
    EXPECT_FALSE(TurbomoleEnergyFromLine("  total energy = ********", value));
}

TEST_F(TurbomoleRead, OutputCutAnywhereNeverFails) {
    for (const char* name : {"turbomole/dvb_gopt_job.last", "turbomole/optfreq_layout.out",
                             "turbomole/escf_excited_layout.out"}) {
        const TParserList full = test::LoadFixture(name);
        // Tries cuts spread evenly over the file: 1300 lines give a step of 100 and cuts at 1,
        // 101, up to 1201. The lower bound of 1 keeps the loop moving for files under 13 lines.
        // Only exceptions count as failure here; what a shortened file yields is not checked.
        for (std::int32_t cut = 1; cut <= full.Count(); cut += std::max(1, full.Count() / 13)) {
            TResultData store;
            ASSERT_NO_THROW(store = test::ReadAs(test::Head(full, cut), jftTurbomole)) << name << " " << cut;
        }
    }
}

}  // namespace
}  // namespace qm
