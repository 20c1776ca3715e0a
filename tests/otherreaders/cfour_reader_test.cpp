// The CFOUR reader on real CFOUR 2.1 outputs.
#include <gtest/gtest.h>

#include "otherreaders/other_readers_testing.h"
#include "readers/cfour/cfour_job.h"

namespace qm {
namespace {

// Checks the jobs read from CFOUR outputs: energies, steps, modes and the case where no job
// results. Files go through LoadOutput into a store, while the last test hands lines made in
// memory straight to ReadFromCFourList. Tests on the shared collection skip themselves when
// SharedSample returns an empty path. PrintedNumbers reads energies from the same file without the
// CFOUR reader, as a second source for the comparison.
TEST(CfourReader, SinglePointInBohrWithItsScfEnergy) {
    const auto path = test::TestData("cfour/dvb_sp.c4");
    TResultData store;
    test::LoadOutput(path, store);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fname, "Single point");
    ASSERT_EQ(job.fatoms.Count(), 20);
    EXPECT_EQ(job.fatoms[0], 6);
    EXPECT_EQ(job.fatoms[5], 1);
    const TStepGeometry& g = job.MainGeometry();
    EXPECT_EQ(g.Name, "Single point geometry (bohr)");
    // Coordinates are printed in bohr but stored in angstrom: -2.67624993 * 0.529177249 is about
    // -1.41621. The comparison is nearly exact, so even a slightly different conversion factor
    // would fail.
    EXPECT_DOUBLE_EQ(g[0].x, -2.67624993 * 0.529177249);
    ASSERT_TRUE(g.FHasEnergy);
    EXPECT_DOUBLE_EQ(g.FEnergy, test::PrintedNumbers(path, "E(SCF)=").at(0));
    // The literal backs up the line above, which would also pass if both ways of reading picked
    // the same wrong number.
    EXPECT_DOUBLE_EQ(g.FEnergy, -379.769106957917415);
    EXPECT_GT(g.FSCFCycles.CyclesCount, 5);
}

TEST(CfourReader, OptimisationHasAStartGeometryAndOneStepPerCycleButTheLast) {
    const auto path = test::SharedSample("CFOUR/basicCFOUR2.1/dvb_gopt.c4");
    if (path.empty()) GTEST_SKIP() << "sample collection not present";
    TResultData store;
    test::LoadOutput(path, store);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.ftype, jtopt);
    EXPECT_TRUE(job.StartGeometry().existing);
    EXPECT_EQ(job.StartGeometry().Name, "Starting geometry (bohr)");
    ASSERT_EQ(job.GeometriesCount(), 15);
    const std::vector<double> printed = test::PrintedNumbers(path, "E(SCF)=");
    // The count is asserted first because the loop reads up to printed[15]. Energy 0 belongs to
    // the starting geometry and energies 1 to 15 to steps 0 to 14, hence the k + 1.
    ASSERT_EQ(printed.size(), 16u);
    EXPECT_DOUBLE_EQ(job.StartGeometry().FEnergy, printed[0]);
    for (std::int32_t k = 0; k < 15; ++k)
        EXPECT_DOUBLE_EQ(job.Geometry(k).FEnergy, printed[static_cast<std::size_t>(k) + 1]) << k;
}

TEST(CfourReader, NormalModesSkipTheRotationsAndTranslations) {
    const auto path = test::SharedSample("CFOUR/basicCFOUR2.1/dvb_ir.c4");
    if (path.empty()) GTEST_SKIP() << "sample collection not present";
    TResultData store;
    test::LoadOutput(path, store);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.ftype, jtfreq);
    // 3 * 20 - 6 = 54: the six motions without vibration are left out here, so index 0 is already
    // a vibration.
    ASSERT_EQ(job.FrequenciesCount(), 54);
    EXPECT_DOUBLE_EQ(job.Frequency(0).FFreq, 39.6075);
    EXPECT_DOUBLE_EQ(job.Frequency(0).FIRInten, 0.0016);
    EXPECT_EQ(job.Frequency(0).FSym, "Au");
    EXPECT_DOUBLE_EQ(job.Frequency(0)[0].z, 0.1452);
    EXPECT_DOUBLE_EQ(job.Frequency(1)[1].z, -0.1707);
    EXPECT_DOUBLE_EQ(job.Frequency(53).FFreq, 3816.2118);
}

TEST(CfourReader, OutputWithoutBohrCoordinatesGivesNoJob) {
    const auto path = test::SharedSample("CFOUR/basicCFOUR2.1/C_bigbasis.c4");
    if (path.empty()) GTEST_SKIP() << "sample collection not present";
    TResultData store;
    test::LoadOutput(path, store);
    // LoadOutput still expects the load to succeed, so an output without usable coordinates means
    // an empty store and not an error.
    EXPECT_EQ(store.JobsCount(), 0);
}

TEST(CfourReader, DummyAtomsTakeNoRowOfTheNormalCoordinates) {
    TParserList list;
    // The X row, with atomic number 0, stands between the two hydrogens, but the normal
    // coordinates have rows for the hydrogens only. Matching rows to atoms by plain position would
    // put the second hydrogen's -0.7071 on the dummy.
    for (const char* r :
         {" Z-matrix   Atomic            Coordinates (in bohr)",
          "  Symbol    Number           X              Y              Z",
          " ----------------------------------------------------------------",
          "     H         1         0.00000000     0.00000000     0.70000000",
          "     X         0         0.00000000     0.00000000     0.00000000",
          "     H         1         0.00000000     0.00000000    -0.70000000",
          " ----------------------------------------------------------------",
          "                     Normal Coordinate Analysis",
          "       A                4400.0000         0.0000       VIBRATION ",
          "                                   Normal Coordinates ",
          "",
          "                A",
          "             VIBRATION",
          " H      0.000 0.0000  0.7071",
          " H      0.000 0.0000 -0.7071",
          ""})
        list.Add(r);
    TJobData job;
    ReadFromCFourList(job, list);
    ASSERT_EQ(job.FrequenciesCount(), 1);
    const TFreqGeometry& mode = job.Frequency(0);
    // The mode keeps one vector per atom of the geometry, dummy included; the dummy's vector stays
    // zero and the second hydrogen lands at index 2.
    ASSERT_EQ(mode.Count(), 3);
    EXPECT_DOUBLE_EQ(mode[0].z, 0.7071);
    EXPECT_DOUBLE_EQ(mode[1].z, 0.0);
    EXPECT_DOUBLE_EQ(mode[2].z, -0.7071);
    EXPECT_DOUBLE_EQ(mode.FFreq, 4400.0);
}

}  // namespace
}  // namespace qm
