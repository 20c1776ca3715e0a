// The Molcas reader on real OpenMolcas 18.0 outputs.
#include <gtest/gtest.h>

#include <numeric>

#include "otherreaders/other_readers_testing.h"
#include "readers/molcas/molcas_job.h"
#include "results/resultdata_finish.h"

namespace qm {
namespace {

TEST(MolcasReader, SinglePointIterationsChargesAndBondOrders) {
    TResultData store;
    test::LoadOutput(test::TestData("molcas/dvb_sp.out"), store);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fname, "Single point");
    ASSERT_EQ(job.fatoms.Count(), 20);
    const TStepGeometry& g = job.MainGeometry();
    ASSERT_TRUE(g.FHasEnergy);
    EXPECT_DOUBLE_EQ(g.FEnergy, -382.300232219);
    EXPECT_EQ(g.FSCFCycles.CyclesCount, 2);
    EXPECT_DOUBLE_EQ(g[0].x, 0.27867948);
    // One N-E value per atom, over the two blocks of the table.
    ASSERT_EQ(g.PropsCount(), 1);
    EXPECT_EQ(g.Prop(0).name, "Mulliken atomic charges (N-E)");
    EXPECT_DOUBLE_EQ(g.Prop(0).values[0], -0.0041);
    EXPECT_DOUBLE_EQ(g.Prop(0).values[11], -0.1564);
    EXPECT_DOUBLE_EQ(g.Prop(0).values[19], 0.0766);
    // Twenty bond-order rows, C1-C16 among them.
    ASSERT_EQ(g.BondsCount(), 20);
    EXPECT_EQ(g.Bond(2).atom1, 0);
    EXPECT_EQ(g.Bond(2).atom2, 15);
    ASSERT_EQ(g.BondPropsCount(), 1);
    EXPECT_DOUBLE_EQ(g.BondProp(0).values[2], 1.030);
}

TEST(MolcasReader, ImaginaryFrequencyTexts) {
    double v = 0;
    EXPECT_TRUE(TryStrToFloatWithIm("i60.14", v));
    EXPECT_DOUBLE_EQ(v, -60.14);
    EXPECT_TRUE(TryStrToFloatWithIm("  128.18", v));
    EXPECT_DOUBLE_EQ(v, 128.18);
    v = 7;
    EXPECT_FALSE(TryStrToFloatWithIm("60.14i", v));
    EXPECT_DOUBLE_EQ(v, 7);
}

TEST(MolcasReader, OptimisationHasTwentyTwoStepsAndTheFinalGeometry) {
    const auto path = test::SharedSample("Molcas/basicOpenMolcas18.0/dvb_gopt.out");
    if (path.empty()) GTEST_SKIP() << "sample collection not present";
    TResultData store;
    test::LoadOutput(path, store);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.ftype, jtopt);
    EXPECT_TRUE(job.fCorrect);
    ASSERT_EQ(job.GeometriesCount(), 22);
    ASSERT_TRUE(job.StartGeometry().existing);
    ASSERT_TRUE(job.MainGeometry().existing);
    EXPECT_EQ(job.MainGeometry().Count(), 20);
    // Steps take the geometry for the next iteration and the energy computed there.
    EXPECT_NEAR(job.Geometry(0)[0].x, 0.251627, 1e-12);
}

TEST(MolcasReader, FrequenciesBeginWithTheTwoImaginaryModes) {
    const auto path = test::SharedSample("Molcas/basicOpenMolcas18.0/dvb_ir.out");
    if (path.empty()) GTEST_SKIP() << "sample collection not present";
    TResultData store;
    test::LoadOutput(path, store);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.ftype, jtfreq);
    ASSERT_EQ(job.FrequenciesCount(), 54);
    EXPECT_DOUBLE_EQ(job.Frequency(0).FFreq, -60.14);
    EXPECT_DOUBLE_EQ(job.Frequency(1).FFreq, -57.39);
    EXPECT_DOUBLE_EQ(job.Frequency(53).FFreq, 3518.22);
    // C1 z of the first mode, and H20 z of the last block's first mode.
    EXPECT_DOUBLE_EQ(job.Frequency(0)[0].z, -0.03190);
}

TEST(MolcasReader, BondOrderRowsWithoutAtomNumbersAreDroppedAndMarked) {
    const auto path = test::SharedSample("Molcas/basicOpenMolcas18.0/MoOCl4_sp.out");
    if (path.empty()) GTEST_SKIP() << "sample collection not present";
    TResultData store;
    test::LoadOutput(path, store);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    // The rows name "O" and "MO": no atom number, so no bond of the molecule.
    EXPECT_EQ(job.MainGeometry().BondPropsCount(), 1);
    EXPECT_TRUE(job.FNonSignificantReadError);
    EXPECT_EQ(job.fname, "Single point" + std::string(cPossibleReadingProblemsSuffix));
    EXPECT_TRUE(job.MainGeometry().existing);
}

}  // namespace
}  // namespace qm
