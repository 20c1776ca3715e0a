// Real ADF 2013 outputs loaded as the program opens them, compared with the numbers the
// files print (the printed lines are quoted beside each value).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adf/adf_fixture.h"
#include "support/reader_cuts.h"

namespace qm {
namespace {

using test::Column;
using test::DescriptionHas;
using test::LoadADF;

// The references job and main point into store, so store has to stay a named local for as long as
// they are used.
TEST(ADFSamples, SinglePointEnergyAndAbstract) {
    const TResultData store = LoadADF("dvb_sp.adfout");
    // An ASSERT here, not an EXPECT: with no job loaded the test ends before Job(0) is indexed.
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fname, "Single point");
    EXPECT_EQ(job.fatoms.Count(), 20);
    const TMainGeometry& main = job.MainGeometry();
    EXPECT_EQ(main.Name, "Single point geometry");
    // "  Total Bonding Energy:             -5.162850967929650 ..." of the summary.
    ASSERT_TRUE(main.FHasEnergy);
    // EXPECT_DOUBLE_EQ allows a difference of 4 units in the last place, so the number must be
    // read with all its printed digits; a value cut to six decimals would fail.
    EXPECT_DOUBLE_EQ(main.FEnergy, -5.162850967929650);
    EXPECT_TRUE(DescriptionHas(main.Description, "Summary of Bonding Energy"));
    EXPECT_TRUE(DescriptionHas(main.Description, "Total XC:"));
    // The run time and the model parameters above the header, the total time below.
    EXPECT_TRUE(DescriptionHas(job.fdescription, "RunTime: Feb19-2014 05:50:00"));
    EXPECT_TRUE(DescriptionHas(job.fdescription, "M O D E L   P A R A M E T E R S"));
    EXPECT_TRUE(DescriptionHas(job.fdescription, "Total Used :"));
    // "    1  C              -1.2756    0.6929    0.0000      6.00"
    EXPECT_EQ(job.fatoms[0], 6);
    // Atoms are indexed from 0, so the row printed as 1 is main[0].
    EXPECT_DOUBLE_EQ(main[0].x, -1.2756);
    EXPECT_DOUBLE_EQ(main[0].y, 0.6929);
    EXPECT_TRUE(job.fCorrect);
}

// Columns are found by their title, so these strings are part of what is tested. Entries follow
// the atom order from 0: the row printed as 2 is entry 1, the row printed as 1 is entry 0.
TEST(ADFSamples, ChargesOfASinglePoint) {
    const TResultData store = LoadADF("dvb_sp.adfout");
    const TMainGeometry& main = store.Job(0).MainGeometry();
    // " 2 C              -0.0775                       3.1586    2.9189"
    EXPECT_DOUBLE_EQ(Column(main, "Mulliken atomic charges")[1], -0.0775);
    EXPECT_DOUBLE_EQ(Column(main, "Mulliken density - S")[1], 3.1586);
    EXPECT_DOUBLE_EQ(Column(main, "Mulliken density - P")[1], 2.9189);
    // Hirshfeld rows follow the fragment list: row 11 ("   11  H   0.0270") is atom 6,
    // row 6 ("    6  C  -0.0250") atom 9.
    const std::vector<double> hirshfeld = Column(main, "Hirshfeld charges");
    // The size is checked before the fixed indexes are used. Atom 6 is entry 5 and atom 9 is entry
    // 8; a reader that kept the printed order would put 0.0270 at entry 10 instead.
    ASSERT_EQ(hirshfeld.size(), 20u);
    EXPECT_DOUBLE_EQ(hirshfeld[5], 0.0270);
    EXPECT_DOUBLE_EQ(hirshfeld[8], -0.0250);
    EXPECT_DOUBLE_EQ(hirshfeld[0], 0.0009);
    // "    1 C      -2.163   -3.826    0.011   -2.251   -3.741    0.008   -2.131   -3.856    0.014    0.002"
    EXPECT_DOUBLE_EQ(Column(main, "Initial NetTotal Voronoi charges")[0], 0.011);
    // The quoted row holds three groups of three numbers and one last number. The net total is the
    // third of each group, so the values wanted are the 3rd (0.011), 6th (0.008) and 9th (0.014),
    // and the deformation density is the 10th (0.002).
    EXPECT_DOUBLE_EQ(Column(main, "OrthFrag NetTotal Voronoi charges")[0], 0.008);
    EXPECT_DOUBLE_EQ(Column(main, "SCF NetTotal Voronoi charges")[0], 0.014);
    EXPECT_DOUBLE_EQ(Column(main, "Voronoi Deformation Density")[0], 0.002);
    // "     1     C           -0.027930    -0.185662     0.028252"
    EXPECT_DOUBLE_EQ(Column(main, "MDC-m")[0], -0.027930);
    // The three numbers of one MDC row go to three columns, in the order m, d, q.
    EXPECT_DOUBLE_EQ(Column(main, "MDC-d")[0], -0.185662);
    EXPECT_DOUBLE_EQ(Column(main, "MDC-q")[0], 0.028252);
    // "     1)   C                  14.72335665"
    EXPECT_DOUBLE_EQ(Column(main, "Electrostatic potential at the Nuclei")[0], 14.72335665);
    // " Vector   :         0.00000000      0.00000000      0.00000000"
    EXPECT_TRUE(main.FHasDipole);
    // A printed vector of three zeros still counts as a dipole for the flag above: it tells that a
    // dipole was read, not that it differs from zero.
    EXPECT_TRUE(DescriptionHas(main.Description, "calculated with analytic integration"));
}

// With spin, one atom takes two printed lines: the A line carries the charge, the spin density and
// the alpha populations, and the B line below it carries the beta ones. Both must end up under the
// same atom index.
TEST(ADFSamples, SpinResolvedMullikenAndMultipoleCharges) {
    const TResultData store = LoadADF("dvb_un_sp.adfout");
    const TMainGeometry& main = store.Job(0).MainGeometry();
    // " 1 C               0.0484          0.1806   A:  1.5870    1.4791 ..."
    // "                                            B:  1.5769    1.3086 ..."
    EXPECT_DOUBLE_EQ(Column(main, "Mulliken atomic charges")[0], 0.0484);
    EXPECT_DOUBLE_EQ(Column(main, "Mulliken spin density")[0], 0.1806);
    EXPECT_DOUBLE_EQ(Column(main, "Mulliken alpha density - S")[0], 1.5870);
    EXPECT_DOUBLE_EQ(Column(main, "Mulliken beta density - S")[0], 1.5769);
    EXPECT_DOUBLE_EQ(Column(main, "Mulliken beta density - P")[0], 1.3086);
    // For this column the check is its length, one entry for each of the 20 atoms, not its values.
    EXPECT_EQ(Column(main, "Mulliken beta density - F").size(), 20u);
    // "     1     C            0.021264 ..." and "     1     C           -0.180734 ..."
    EXPECT_DOUBLE_EQ(Column(main, "MDC-m (spinA + spinB)")[0], 0.021264);
    // Two tables print an MDC-m column, one for the sum and one for the difference of the spins.
    // The titles keep them apart, so the second does not replace the first.
    EXPECT_DOUBLE_EQ(Column(main, "MDC-m (spinA - spinB)")[0], -0.180734);
    EXPECT_DOUBLE_EQ(main.FEnergy, -4.946210479653745);
}

// Each optimisation cycle becomes a geometry of the one job, with its own energy and description,
// and the job as a whole reports the energy of the last cycle.
TEST(ADFSamples, OptimisationCyclesHaveTheirCurrentEnergies) {
    const TResultData store = LoadADF("dvb_gopt.adfout");
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.ftype, jtopt);
    EXPECT_EQ(job.StartGeometry().Name, "Initial geometry");
    EXPECT_TRUE(job.StartGeometry().existing);
    // "current energy                               -5.14151886 Hartree" ... five cycles.
    const std::vector<double> printed{-5.14151886, -5.16036934, -5.16274478, -5.16284757, -5.16285186};
    // The loop below uses the fixed count 5 to index both the geometries and the printed list, so
    // the count is asserted first and must match the length of that list.
    ASSERT_EQ(job.GeometriesCount(), 5);
    for (std::int32_t i = 0; i < 5; ++i) {
        // The streamed index names the cycle in a failure message.
        ASSERT_TRUE(job.Geometry(i).FHasEnergy) << i;
        EXPECT_DOUBLE_EQ(job.Geometry(i).FEnergy, printed[static_cast<std::size_t>(i)]);
        EXPECT_EQ(job.Geometry(i).Count(), 20);
        EXPECT_TRUE(DescriptionHas(job.Geometry(i).Description, "current energy"));
    }
    // The five cycles form a single scan; its border is read only after the count is known to be
    // 1.
    ASSERT_EQ(job.ScanCount(), 1);
    EXPECT_EQ(job.ScanBorder(0).name, "Optimization steps");
    // The last cycle is the job's geometry and energy.
    double energy = 0;
    // GetEnergy tells by its result whether there is an energy and writes it to the argument. The
    // value expected is the last printed one, not the first, -5.14151886.
    ASSERT_TRUE(job.GetEnergy(energy));
    EXPECT_DOUBLE_EQ(energy, -5.16285186);
    EXPECT_TRUE(job.fCorrect);
}

// The geometry row quoted further down prints x twice, as -2.410474 and -1.275568. Their ratio is
// 1.8897, the number of bohrs in an angstrom, and the expected value is the second, in angstroms.
TEST(ADFSamples, FrequenciesWithKmPerMoleIntensities) {
    const TResultData store = LoadADF("dvb_ir.adfout");
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fname, "Frequencies");
    // A non-linear molecule of 20 atoms has 3 * 20 - 6 = 54 vibrations.
    ASSERT_EQ(job.FrequenciesCount(), 54);
    // "                        82.433" with "               82.432849            6.608474            0.136546"
    const TFreqGeometry& first = job.Frequency(0);
    // The frequency is the rounded 82.433 of the mode's heading, not the 82.432849 of the
    // intensity table, while the intensity is the third number of that table's row. The two tables
    // therefore have to be matched by mode.
    EXPECT_DOUBLE_EQ(first.FFreq, 82.433);
    EXPECT_EQ(first.Name, "Frequency 82.433");
    ASSERT_TRUE(first.FHasIRInten);
    EXPECT_DOUBLE_EQ(first.FIRInten, 0.136546);
    // "    1.C          0.000   0.000  -0.100 ..."
    ASSERT_EQ(first.Count(), 20);
    // The first three numbers of the row are x, y and z of the first mode, so z is -0.100; the
    // numbers after them belong to other modes.
    EXPECT_DOUBLE_EQ(first[0].z, -0.100);
    // The geometry of the frequency part: "     1 C      -2.410474 ...      -1.275568    0.692949"
    EXPECT_DOUBLE_EQ(job.MainGeometry()[0].x, -1.275568);
    EXPECT_FALSE(job.FHasOrients);
}

TEST(ADFSamples, SingletExcitationsBecomeTheTddftSpectrum) {
    const TResultData store = LoadADF("dvb_td.adfout");
    const TSpectrumData& spectrum = store.Job(0).MainGeometry().Spectrum();
    // Both counts are asserted before the arrays are indexed; Bands[4] below needs the five bands.
    ASSERT_EQ(spectrum.FSpectrumsCount, 1);
    EXPECT_EQ(spectrum.FSpectrums[0].Name, "TDDFT spectrum");
    ASSERT_EQ(spectrum.FBandsCount, 5);
    // "   1:     0.17084      4.64885   0.1646E-01  B.u"
    EXPECT_DOUBLE_EQ(spectrum.Energies[0].ev, 4.64885);
    // 4.64885 eV times about 8065.53 reciprocal centimetres per eV gives roughly 37495.4; the
    // tolerance leaves room for the digits of the conversion factor.
    EXPECT_NEAR(spectrum.Energies[0].cmm1, 37495.45, 0.01);
    // The wavelength must agree with the wavenumber: 1e7 / 37495.45 is about 266.7 nm.
    EXPECT_NEAR(spectrum.Energies[0].nm, 1e7 / spectrum.Energies[0].cmm1, 1e-9);
    // 0.1646E-01 is 0.01646: the exponent has to be read with the number. Bands share their index
    // with Energies, so entry 0 belongs to 4.64885 eV.
    EXPECT_DOUBLE_EQ(spectrum.FSpectrums[0].Bands[0].val, 0.01646);
    EXPECT_DOUBLE_EQ(spectrum.FSpectrums[0].Bands[4].val, 0.2395);
}

TEST(ADFSamples, FragmentOrderOfASmallMolecule) {
    const TResultData store = LoadADF("NH3.adfout");
    const TJobData& job = store.Job(0);
    // FTmpNums has one entry per atom and counts from 0, so with four atoms the last entry is 3.
    ASSERT_EQ(job.FTmpNums.Count(), 4);
    EXPECT_EQ(job.FTmpNums[3], 3);
    // "    1  N                        -0.2956"
    EXPECT_DOUBLE_EQ(Column(job.MainGeometry(), "Hirshfeld charges")[0], -0.2956);
}

// The parameter is the name of a fixture file, so each output is a test of its own and a failure
// names the file's case.
class ADFCuts : public ::testing::TestWithParam<std::string> {};

TEST_P(ADFCuts, TruncatedOutputLoads) {
    // This test does not go through LoadADF, so it registers the readers itself before the copies
    // are loaded.
    RegisterADFReaders();
    test::LoadCutCopies(test::TestData("adf/" + GetParam()), jftADF, 10);
}

// These are the same six outputs that the tests above read whole; a new fixture has to be added
// here as well to be tried in cut form.
INSTANTIATE_TEST_SUITE_P(Fixtures, ADFCuts,
                         ::testing::Values("dvb_sp.adfout", "dvb_un_sp.adfout", "dvb_gopt.adfout", "dvb_ir.adfout",
                                           "dvb_td.adfout", "NH3.adfout"));

}  // namespace
}  // namespace qm
