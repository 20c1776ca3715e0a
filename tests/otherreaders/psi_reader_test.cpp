// The Psi reader on real Psi4 1.7 outputs and on runs of Debian's Psi4 1.3.2.
#include <gtest/gtest.h>

#include "otherreaders/other_readers_testing.h"
#include "readers/psi/psi_job.h"

namespace qm {
namespace {

// Loads Psi4 outputs, or a table typed into the test, and checks the resulting job: its type,
// geometries, energies, SCF cycles and vibrational modes. Expected values are either literals or
// numbers taken from the same output by their printed label, so reader and file are compared
// directly. The job is reached through the store that LoadOutput fills, except in the table test,
// which calls the table reader on a job it prepares itself. The tests on shared samples skip
// themselves when SharedSample gives an empty path.
TEST(PsiReader, SinglePointTakesTheTotalEnergyAndScfIterations) {
    const auto path = test::TestData("psi4/dvb_sp_rhf.out");
    TResultData store;
    test::LoadOutput(path, store);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fname, "Single point");
    ASSERT_EQ(job.fatoms.Count(), 20);
    const TStepGeometry& g = job.MainGeometry();
    EXPECT_EQ(g.Name, "Single point geometry");
    ASSERT_TRUE(g.FHasEnergy);
    // at(0) throws when the label is not found, so a missing line fails the test. The literal on
    // the next line pins the same energy independently of the label search.
    EXPECT_DOUBLE_EQ(g.FEnergy, test::PrintedNumbers(path, "Total Energy =").at(0));
    EXPECT_DOUBLE_EQ(g.FEnergy, -379.7701115174196502);
    // Stops the test before Cycles[6] is indexed: seven cycles make 6 the last index.
    ASSERT_EQ(g.FSCFCycles.CyclesCount, 7);
    EXPECT_DOUBLE_EQ(g.FSCFCycles.Cycles[6].val, -379.77011151741965);
}

TEST(PsiReader, CoupledClusterEnergyReplacesTheScfEnergy) {
    TResultData store;
    test::LoadOutput(test::TestData("psi4/water_ccsd_t.out"), store);
    ASSERT_EQ(store.JobsCount(), 1);
    const TStepGeometry& g = store.Job(0).MainGeometry();
    ASSERT_TRUE(g.FHasEnergy);
    EXPECT_DOUBLE_EQ(g.FEnergy, -75.017834880709472);
    // SCF iterations, then the ten CC iterations shifted by energy - CCSD correlation.
    const TSCFCyclesData& c = g.FSCFCycles;
    // The last check below indexes CyclesCount - 10. With fewer than ten cycles that would be
    // negative and turn into a huge index in the cast.
    ASSERT_GE(c.CyclesCount, 10);
    // The shift is about -74.964405, the total energy less the final CCSD correlation energy.
    // Adding it puts the correlation energies of the iterations on the scale of total energies, so
    // the last one lands on -75.017834880709472.
    const double shift = -75.017834880709472 - -0.053429410911122;
    EXPECT_NEAR(c.Cycles[static_cast<std::size_t>(c.CyclesCount - 1)].val, -0.053429410911122 + shift, 1e-9);
    // Tenth from the end is the first of the ten CC iterations: -0.038049938 with the shift gives
    // about -75.002455.
    EXPECT_NEAR(c.Cycles[static_cast<std::size_t>(c.CyclesCount - 10)].val, -0.038049938400397 + shift, 1e-9);
}

// Debian's Psi4 1.3.2: the optimiser prints each computed geometry in bohr with its
// gradient ("Geometry and Gradient"), then the energy it belongs to.
TEST(PsiReader, OptimisationStepsInBohrWithGradientsAndTheirEnergies) {
    const auto path = test::TestData("psi4/water_opt_df.out");
    TResultData store;
    test::LoadOutput(path, store);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.ftype, jtopt);
    EXPECT_TRUE(job.fCorrect);
    const std::vector<double> printed = test::PrintedNumbers(path, "Current energy   :");
    // Equal counts are what lets the loop use k as an index into both the steps and the printed
    // energies.
    ASSERT_EQ(job.GeometriesCount(), static_cast<std::int32_t>(printed.size()));
    for (std::int32_t k = 0; k < job.GeometriesCount(); ++k) {
        ASSERT_TRUE(job.Geometry(k).FHasEnergy) << k;
        EXPECT_DOUBLE_EQ(job.Geometry(k).FEnergy, printed[static_cast<std::size_t>(k)]) << k;
        EXPECT_TRUE(job.Geometry(k).HasGrad()) << k;
    }
    // The start geometry is the first computation's, in angstrom as printed; the first
    // step is the same geometry given in bohr.
    ASSERT_TRUE(job.StartGeometry().existing);
    // The two values come from separate printouts in different units, so they agree to the printed
    // digits and not bit for bit.
    EXPECT_NEAR(job.Geometry(0)[0].z, job.StartGeometry()[0].z, 1e-6);
    EXPECT_DOUBLE_EQ(job.StartGeometry().FEnergy, test::PrintedNumbers(path, "Total Energy =").at(0));
    EXPECT_GT(job.StartGeometry().FSCFCycles.CyclesCount, 3);
}

TEST(PsiReader, VibrationalAnalysisTablesGiveModesWithIntensities) {
    TResultData store;
    test::LoadOutput(test::TestData("psi4/water_freq_df.out"), store);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.ftype, jtfreq);
    // Water has three atoms, which gives 3 x 3 - 6 = 3 vibrations.
    ASSERT_EQ(job.FrequenciesCount(), 3);
    const std::vector<double> freqs =
        test::PrintedNumbers(test::TestData("psi4/water_freq_df.out"), "Freq [cm^-1]");
    ASSERT_FALSE(freqs.empty());
    EXPECT_DOUBLE_EQ(job.Frequency(0).FFreq, freqs[0]);
    EXPECT_TRUE(job.Frequency(0).FHasIRInten);
    // A mode holds one displacement vector per atom, hence 3 here as well.
    EXPECT_EQ(job.Frequency(2).Count(), 3);
}

TEST(PsiReader, ImaginaryModeOfTheAnalysisTableIsNegative) {
    TParserList list;
    // Two modes side by side over two atoms. The trailing i marks the first frequency as
    // imaginary, and the job stores it as a negative number: 120.5000i becomes -120.5.
    for (const char* r : {"  Vibration                       1                   2",
                          "  Freq [cm^-1]                 120.5000i          1650.2500",
                          "  IR activ [km/mol]             0.5000            70.2500",
                          "  ----------------------------------------------------------------",
                          "      1   H                0.00  0.00  0.71    0.00  0.00  0.71",
                          "      2   H                0.00  0.00 -0.71    0.00  0.00 -0.71"})
        list.Add(r);
    TJobData job;
    // The job gets its two hydrogens beforehand, matching the two displacement rows of the table.
    job.fatoms.Add(1);
    job.fatoms.Add(1);
    // The range is given by its first and last line, both inside the list, and the result is the
    // number of modes read: one per column group.
    ASSERT_EQ(ReadPsiVibrationalAnalysis(job, list, 0, list.Count() - 1), 2);
    EXPECT_DOUBLE_EQ(job.Frequency(0).FFreq, -120.5);
    EXPECT_DOUBLE_EQ(job.Frequency(1).FIRInten, 70.25);
    // Second mode, second atom: the last number of the last row. Mode and atom indices both start
    // at 0.
    EXPECT_DOUBLE_EQ(job.Frequency(1)[1].z, -0.71);
}

TEST(PsiReader, FiniteDifferenceFrequenciesOfPsi4_17) {
    const auto path = test::SharedSample("Psi4/basicPsi4-1.7/dvb_ir_rhf.out");
    if (path.empty()) GTEST_SKIP() << "sample collection not present";
    TResultData store;
    test::LoadOutput(path, store);
    const TJobData& job = store.Job(0);
    // 54 is 3 x 20 - 6, the vibrations of a nonlinear molecule of 20 atoms.
    ASSERT_EQ(job.FrequenciesCount(), 54);
    EXPECT_DOUBLE_EQ(job.Frequency(0).FFreq, 137.2531);
    EXPECT_DOUBLE_EQ(job.Frequency(0).FIRInten, 0.0544);
}

TEST(PsiReader, OptimisationOfPsi4_17HasItsPrintedEnergies) {
    const auto path = test::SharedSample("Psi4/basicPsi4-1.7/dvb_gopt_rhf.out");
    if (path.empty()) GTEST_SKIP() << "sample collection not present";
    TResultData store;
    test::LoadOutput(path, store);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.ftype, jtopt);
    const std::vector<double> printed = test::PrintedNumbers(path, "Total Energy =");
    // The first printed energy belongs to the start geometry, which is kept apart from the steps,
    // so there is one energy more than there are steps.
    ASSERT_EQ(job.GeometriesCount() + 1, static_cast<std::int32_t>(printed.size()));
    EXPECT_DOUBLE_EQ(job.StartGeometry().FEnergy, printed[0]);
    // Hence the offset of one: step 0 is compared with printed[1], step 1 with printed[2].
    for (std::int32_t k = 0; k < job.GeometriesCount(); ++k)
        EXPECT_DOUBLE_EQ(job.Geometry(k).FEnergy, printed[static_cast<std::size_t>(k) + 1]) << k;
}

}  // namespace
}  // namespace qm
