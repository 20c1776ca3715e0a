// Real NWChem outputs loaded as the program opens them, compared with the numbers the
// files print (the printed lines are quoted beside each value).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "nwchem/nwchem_fixture.h"
#include "results/resultdata_finish.h"

namespace qm {
namespace {

using test::Column;
using test::DescriptionHas;
using test::LoadNWChem;

TEST(NWChemSamples, DftSinglePointTakesTheWholePrintedEnergyAndItsCycles) {
    const TResultData store = LoadNWChem("dvb_sp_ks.out");
    // A fatal check, so that Job(0) below is not asked for when the file gave no job.
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fname, "Single point");
    EXPECT_EQ(job.fatoms.Count(), 20);
    const TMainGeometry& main = job.MainGeometry();
    EXPECT_EQ(main.Name, "Single point geometry");
    // "Total DFT energy =     -382.308242007863": the field of the layout holds one
    // digit less than this version prints; the number is taken whole.
    ASSERT_TRUE(main.FHasEnergy);
    EXPECT_DOUBLE_EQ(main.FEnergy, -382.308242007863);
    // Eight "d= 0,ls=0.0,diis" rows, the first at -382.2544336214, the last -382.3082420079.
    ASSERT_EQ(main.FSCFCycles.CyclesCount, 8);
    EXPECT_DOUBLE_EQ(main.FSCFCycles.Cycles.front().val, -382.2544336214);
    // The cycle has ten decimals and the total above has twelve, so the energy of the geometry
    // cannot have been copied from the last cycle.
    EXPECT_DOUBLE_EQ(main.FSCFCycles.Cycles.back().val, -382.3082420079);
    // The title under the input module and the task's timing line.
    EXPECT_TRUE(DescriptionHas(job.fdescription, "Divinylbenzene in STO-3G basis set"));
    EXPECT_TRUE(DescriptionHas(job.fdescription, "Task  times  cpu:        5.4s"));
    // "    1 C                    6.0000     0.23680554     1.41416660     0.00000000"
    EXPECT_DOUBLE_EQ(main[0].x, 0.23680554);
    EXPECT_DOUBLE_EQ(main[0].y, 1.41416660);
    EXPECT_TRUE(job.fCorrect);
}

TEST(NWChemSamples, PopulationsValenciesAndBondIndicesOfASinglePoint) {
    const TResultData store = LoadNWChem("dvb_sp_ks.out");
    const TMainGeometry& main = store.Job(0).MainGeometry();
    // "              3  C    6.0     6.07670" of the gross populations.
    const std::vector<double> total = Column(main, "Mulliken total population");
    // One value per atom of the molecule. The indices below count from zero, so printed atom 3 is
    // total[2].
    ASSERT_EQ(total.size(), 20u);
    EXPECT_DOUBLE_EQ(total[2], 6.07670);
    // "     1 C      3.13683   2.86758": two shells.
    EXPECT_DOUBLE_EQ(Column(main, "S Shell population")[0], 3.13683);
    EXPECT_DOUBLE_EQ(Column(main, "P Shell population")[0], 2.86758);
    // The STO-3G run prints two shells, and a shell that is not printed gives no column at all
    // rather than one filled with zeros.
    EXPECT_TRUE(Column(main, "D Shell population").empty());
    // "     7  H       0.99392       -0.07191          0.99392"
    EXPECT_DOUBLE_EQ(Column(main, "Valency")[6], 0.99392);
    // The small negative number is kept with its sign and not clipped to zero.
    EXPECT_DOUBLE_EQ(Column(main, "Number of free electrons")[6], -0.07191);
    EXPECT_DOUBLE_EQ(Column(main, "Sum of bond indices")[6], 0.99392);
    // 21 "Large bond indices" rows, the first "  1   C -  3   C    1.36307".
    ASSERT_EQ(main.BondsCount(), 21);
    ASSERT_EQ(main.BondPropsCount(), 1);
    EXPECT_EQ(main.BondProp(0).name, "Large bond indices");
    // The printed pair 1 and 3 is stored as 0 and 2. The index 1.36307 sits in the bond property
    // at the same position as the bond itself.
    EXPECT_EQ(main.Bond(0).atom1, 0);
    EXPECT_EQ(main.Bond(0).atom2, 2);
    EXPECT_DOUBLE_EQ(main.BondProp(0).values[0], 1.36307);
    // The dipole table in debye ("Dipole moment        0.0000000000 Debye(s)").
    EXPECT_TRUE(main.FHasDipole);
    EXPECT_TRUE(DescriptionHas(main.Description, "Debye(s)"));
}

TEST(NWChemSamples, OpenShellSpinPopulations) {
    const TResultData store = LoadNWChem("dvb_un_sp_ks.out");
    const TMainGeometry& main = store.Job(0).MainGeometry();
    EXPECT_DOUBLE_EQ(main.FEnergy, -382.081439086907);
    // "              1  C    6.0     0.21302" of "Atomic spin population".
    EXPECT_DOUBLE_EQ(Column(main, "Mulliken spin population")[0], 0.21302);
    // The alpha and beta populations become columns of their own, each with one value for all 20
    // atoms, beside the spin column.
    EXPECT_EQ(Column(main, "Mulliken alpha population").size(), 20u);
    EXPECT_EQ(Column(main, "Mulliken beta population").size(), 20u);
}

TEST(NWChemSamples, ScfIterationsAndMullikenAnalysisOfAHartreeFockRun) {
    const TResultData store = LoadNWChem("dvb_sp_hf.out");
    const TMainGeometry& main = store.Job(0).MainGeometry();
    EXPECT_DOUBLE_EQ(main.FEnergy, -379.768962491014);
    // "                 1     -379.7024515658  7.56D-01 ..." .. four rows.
    ASSERT_EQ(main.FSCFCycles.CyclesCount, 4);
    EXPECT_DOUBLE_EQ(main.FSCFCycles.Cycles[0].val, -379.7024515658);
    // The gross populations stand in this file too: one total-population column only.
    EXPECT_EQ(test::ColumnCount(main, "Mulliken total population"), 1);
}

TEST(NWChemSamples, OptimisationStepsHaveTheEnergiesOfTheAtLines) {
    const TResultData store = LoadNWChem("dvb_gopt_ks.out");
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.ftype, jtopt);
    EXPECT_EQ(job.fname, "Optimization");
    // "@    0    -382.30823637" ... "@    3    -382.30826164"
    const std::vector<double> printed{-382.30823637, -382.30826064, -382.30826156, -382.30826164};
    // Four geometries for the lines "@ 0" to "@ 3": the printed step number equals the index of
    // the geometry.
    ASSERT_EQ(job.GeometriesCount(), 4);
    for (std::int32_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(job.Geometry(i).FHasEnergy);
        // The "@" lines have eight decimals, so half a unit of the last one, 5e-9, is allowed. An
        // energy stored with more digits passes, while that of a neighbouring step does not: steps
        // 2 and 3 differ by 8e-8.
        EXPECT_NEAR(job.Geometry(i).FEnergy, printed[static_cast<std::size_t>(i)], 5e-9) << "step " << i;
        EXPECT_EQ(job.Geometry(i).Count(), 20);
    }
    // "@    1    -382.30826064 -2.4D-05  0.00023  0.00007 ..."
    EXPECT_TRUE(job.Geometry(1).FHasMaxRMSGradient);
    // The field after the energy is its change, -382.30826064 minus -382.30823637 or -2.4D-05, and
    // must be passed over. The largest and the RMS gradient are the two fields behind it.
    EXPECT_DOUBLE_EQ(job.Geometry(1).FMaxGradient, 0.00023);
    EXPECT_DOUBLE_EQ(job.Geometry(1).FRMSGradient, 0.00007);
    ASSERT_EQ(job.ScanCount(), 1);
    EXPECT_EQ(job.ScanBorder(0).name, "Optimization steps");
    // The border names the last geometry inclusively: index 3 of the four steps.
    EXPECT_EQ(job.ScanBorder(0).lastgeometry, 3);
    // The starting geometry is held apart from the steps, so it does not raise the count of four;
    // the same goes for the main geometry below.
    EXPECT_EQ(job.StartGeometry().Name, "Starting geometry");
    EXPECT_TRUE(job.StartGeometry().existing);
    // The geometry after "Optimization converged".
    EXPECT_TRUE(job.MainGeometry().existing);
    EXPECT_EQ(job.MainGeometry().Count(), 20);
    EXPECT_TRUE(job.fCorrect);
}

TEST(NWChemSamples, ProjectedModesWithIntensitiesInAtomicUnits) {
    const TResultData store = LoadNWChem("dvb_ir.out");
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.ftype, jtfreq);
    EXPECT_EQ(job.fname, "Frequencies");
    // Three modes for each of the 20 atoms, with the zero modes included.
    ASSERT_EQ(job.FrequenciesCount(), 60);
    // " P.Frequency       49.01 ..." and "    7       49.010 ||    0.000030 ..."
    const TFreqGeometry& seventh = job.Frequency(6);
    // A search backwards from position 0 can match at the very start alone, so this tests the
    // beginning of the name and lets more text follow it.
    EXPECT_EQ(seventh.Name.rfind("P. Frequency 49.01", 0), 0u) << seventh.Name;
    EXPECT_DOUBLE_EQ(seventh.FFreq, 49.01);
    ASSERT_TRUE(seventh.FHasIRInten);
    EXPECT_DOUBLE_EQ(seventh.FIRInten, 0.000030);
    // The number is written anew for the description: the printed 0.000030 appears as 0.00003. The
    // unit is named because this intensity is in atomic units.
    EXPECT_TRUE(DescriptionHas(seventh.Description, "Proj. IR intensity  0.00003 a.u."));
    EXPECT_EQ(seventh.Count(), 20);
    // The zero modes are counted here but not removed from the list, which is why the seventh mode
    // keeps index 6.
    EXPECT_EQ(job.FZeroFrequenciesCount, 6);
}

TEST(NWChemSamples, TddftRootsBecomeTheSpectrumOfTheSinglePoint) {
    const TResultData store = LoadNWChem("dvb_td.out");
    const TSpectrumData& spectrum = store.Job(0).MainGeometry().Spectrum();
    // Energies belong to the spectrum as a whole and strengths to each record in it, joined by
    // index: Energies[0] and Bands[0] both describe root 1.
    ASSERT_EQ(spectrum.FBandsCount, 5);
    ASSERT_EQ(spectrum.FSpectrumsCount, 1);
    const TSpectrumRec& td = spectrum.FSpectrums[0];
    EXPECT_EQ(td.Name, "TD spectrum");
    EXPECT_TRUE(td.HasVects);
    // "  Root   1 singlet bu             0.196071264 a.u.                5.3354 eV"
    EXPECT_NEAR(spectrum.Energies[0].cmm1, 43032.66, 0.01);
    // Converted from the atomic units, not taken from the printed 5.3354 eV; those four decimals
    // could not meet a tolerance of 1e-12.
    EXPECT_NEAR(spectrum.Energies[0].ev, 0.196071264 * 27.2114214632408, 1e-12);
    // Wavelength in nm is 1e7 divided by the wavenumber, here 1e7 / 43032.66 or about 232.38 nm.
    EXPECT_NEAR(spectrum.Energies[0].nm, 1e7 / spectrum.Energies[0].cmm1, 1e-9);
    // "     Transition Moments    X  0.13039   Y -1.10260   Z -0.00000" and
    // "     Dipole Oscillator Strength                    0.1611342389"
    EXPECT_DOUBLE_EQ(td.Bands[0].vect.x, 0.13039);
    // The components keep their printed signs, so the vector can be drawn with its direction.
    EXPECT_DOUBLE_EQ(td.Bands[0].vect.y, -1.10260);
    EXPECT_DOUBLE_EQ(td.Bands[0].val, 0.1611342389);
}

TEST(NWChemSamples, SingletsAndTripletsOfOneTddftTask) {
    const TResultData store = LoadNWChem("h2co_tddft.out");
    // Roots of both multiplicities are gathered in one spectrum of 12 bands; the second group must
    // not replace the first.
    EXPECT_EQ(store.Job(0).MainGeometry().Spectrum().FBandsCount, 12);
}

// Post-SCF energies replace the SCF energy of the geometry.
struct TPostScfCase {
    // Holds pointers to string literals, which outlive the test, so the cases can be copied
    // freely.
    const char* file;
    double energy;
    const char* line;  // the line that must stand in the abstract
};

class NWChemPostScf : public ::testing::TestWithParam<TPostScfCase> {};

TEST_P(NWChemPostScf, EnergyOfTheCorrelatedMethod) {
    // A reference to the current case, which stays valid for the run of the test. The load below
    // registers the readers itself, so no set-up is needed.
    const TPostScfCase& c = GetParam();
    const TResultData store = LoadNWChem(c.file);
    const TMainGeometry& main = store.Job(0).MainGeometry();
    ASSERT_TRUE(main.FHasEnergy);
    EXPECT_DOUBLE_EQ(main.FEnergy, c.energy);
    EXPECT_TRUE(DescriptionHas(main.Description, c.line));
}

// The two cases cover different wordings of the energy line. Despite the file name
// water_ccsd_t.out, its expected number is the one of the "CCSD total energy / hartree" line.
INSTANTIATE_TEST_SUITE_P(
    Samples, NWChemPostScf,
    ::testing::Values(
        // "          Total MP2 energy           -75.002378700325"
        TPostScfCase{"water_mp2.out", -75.002378700325, "Total MP2 energy"},
        // " CCSD total energy / hartree       =       -75.017758156124472"
        TPostScfCase{"water_ccsd_t.out", -75.017758156124472, "CCSD total energy / hartree"}));

TEST(NWChemSamples, PropertyTaskWithoutGeometryShowsThePreviousGeometry) {
    const TResultData store = LoadNWChem("h2co_b3lyp_sp.out");
    ASSERT_EQ(store.JobsCount(), 2);
    EXPECT_DOUBLE_EQ(store.Job(0).MainGeometry().FEnergy, -114.500420572091);
    const TJobData& second = store.Job(1);
    EXPECT_EQ(second.fname, "Single point (no geometry printed)");
    const TMainGeometry& main = second.MainGeometry();
    // The second task prints no geometry, so it takes over the one of the first job, and the name
    // tells the user where it came from.
    EXPECT_EQ(main.Name, "Geometry from previous job");
    EXPECT_TRUE(main.existing);
    // The geometry taken over must belong to the second job; a parent still pointing at the first
    // would tie it to the wrong atoms and data.
    EXPECT_EQ(main.ParentJob(), &second);
    EXPECT_EQ(second.fatoms.Count(), 4);
    // Exact equality is right here, as the coordinates are carried over and not read a second time
    // from rounded text.
    for (std::int32_t i = 0; i < 4; ++i) EXPECT_EQ(main[i], store.Job(0).MainGeometry()[i]);
    // Its own energy: the second "Total DFT energy =     -114.500419927304".
    EXPECT_DOUBLE_EQ(main.FEnergy, -114.500419927304);
    // A missing geometry is noted in the name but does not count as a reading error.
    EXPECT_TRUE(second.fCorrect);
}

TEST(NWChemSamples, OptimisationThenFrequencyTask) {
    const TResultData store = LoadNWChem("h2o_opt_freq.out");
    ASSERT_EQ(store.JobsCount(), 2);
    const TJobData& opt = store.Job(0);
    EXPECT_EQ(opt.GeometriesCount(), 4);
    // "@    3     -76.40895453"
    EXPECT_NEAR(opt.Geometry(3).FEnergy, -76.40895453, 5e-9);

    const TJobData& freq = store.Job(1);
    EXPECT_EQ(freq.fname, "Frequencies");
    EXPECT_EQ(freq.SourceAtoms(0).orientname, "Geometry (Bohr)");
    // "    O        1  0.0000000D+00  0.0000000D+00  2.4280551D-01" in bohr, printed in
    // angstrom at the end of the optimisation as "0.12848715".
    EXPECT_NEAR(freq.MainGeometry()[0].z, 0.12848715, 1e-7);
    // Two tasks print the same position in different units, so the conversion is checked against
    // the optimisation as well. The tolerance of 1e-7 leaves room for the rounding of both prints.
    EXPECT_NEAR(freq.MainGeometry()[0].z, opt.MainGeometry()[0].z, 1e-7);
    // Three modes for each of three atoms, so the last printed mode, number 9, has index 8.
    ASSERT_EQ(freq.FrequenciesCount(), 9);
    // " P.Frequency     1713.01     3727.16     3849.11" and "    9     3849.110 ||    0.019885"
    EXPECT_DOUBLE_EQ(freq.Frequency(8).FFreq, 3849.11);
    EXPECT_DOUBLE_EQ(freq.Frequency(8).FIRInten, 0.019885);
    // The name drops the trailing zero of 3849.110.
    EXPECT_EQ(freq.Frequency(8).Name, "P. Frequency 3849.11");
}

TEST(NWChemSamples, GiaoShieldingsOfEveryAtom) {
    const TResultData store = LoadNWChem("water_giao.out");
    const TMainGeometry& main = store.Job(0).MainGeometry();
    const std::vector<double> giao = Column(main, "GIAO isotropic shielding (ppm)");
    // Oxygen first, then the two hydrogens, in the order of the atoms; a block lacking a value
    // would leave the column out.
    ASSERT_EQ(giao.size(), 3u);
    // "           isotropic =     318.2919" and "     33.0805" for both hydrogens.
    EXPECT_DOUBLE_EQ(giao[0], 318.2919);
    EXPECT_DOUBLE_EQ(giao[1], 33.0805);
    // Starts at -1, which is no valid index, and is set by PropsIncludeNMR to the position of the
    // shielding column. The name check below confirms that it found this column.
    std::int32_t nmr = -1;
    EXPECT_TRUE(main.PropsIncludeNMR(nmr));
    EXPECT_EQ(main.Prop(nmr).name, "GIAO isotropic shielding (ppm)");
}

}  // namespace
}  // namespace qm
