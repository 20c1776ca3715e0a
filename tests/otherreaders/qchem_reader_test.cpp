// The Q-Chem reader on a real single point and on an excitation table written from the
// layout.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "otherreaders/other_readers_testing.h"
#include "readers/qchem/qchem_job.h"
#include "results/resultdata_finish.h"

namespace qm {
namespace {

// Checks what the Q-Chem reader makes of whole outputs and of line lists built in the tests.
// Outputs go through LoadOutput into a store, while the lists are handed straight to
// ReadFromQChemList with an empty job and an inclusive line range. The lists cover how an
// optimisation is cut into steps, that long ones give the same steps as short ones, and what is
// left of a job after an unreadable number or element. A failed read shows in the job itself,
// through its name suffix and fCorrect, and not as an exception.
TEST(QChemReader, SinglePointTakesTheFinalBasisSetEnergyChargesAndDipole) {
    const auto path = test::TestData("qchem/water_hf_solvent_smd.out");
    TResultData store;
    test::LoadOutput(path, store);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fname, "Single point");
    EXPECT_EQ(job.fatoms.Count(), 3);
    const TStepGeometry& g = job.MainGeometry();
    ASSERT_TRUE(g.FHasEnergy);
    EXPECT_DOUBLE_EQ(g.FEnergy, test::PrintedNumbers(path, "Total energy in the final basis set =").at(0));
    EXPECT_DOUBLE_EQ(g.FEnergy, -74.9672988069);
    // Six cycles, the last as printed.
    ASSERT_EQ(g.FSCFCycles.CyclesCount, 6);
    // The last cycle is -74.9659919548 while the final energy is -74.9672988069, so the two checks
    // tell the energy line and the cycle table apart.
    EXPECT_DOUBLE_EQ(g.FSCFCycles.Cycles[5].val, -74.9659919548);
    // Guards the Prop(0) accesses that follow.
    ASSERT_EQ(g.PropsCount(), 1);
    EXPECT_EQ(g.Prop(0).name, "Mulliken Net Atomic Charges");
    EXPECT_DOUBLE_EQ(g.Prop(0).values[0], -0.348003);
    EXPECT_DOUBLE_EQ(g.Prop(0).values[2], 0.174010);
    ASSERT_TRUE(g.FHasDipole);
    EXPECT_DOUBLE_EQ(g.FDipole.x, 1.3585);
    EXPECT_DOUBLE_EQ(g.FDipole.z, 1.0236);
    EXPECT_DOUBLE_EQ(g[2].x, 0.9516490790);
}

TEST(QChemReader, ExcitationTableGivesBandsStrengthsMomentsAndTransitions) {
    TResultData store;
    test::LoadOutput(test::TestData("qchem/water_tddft_layout.out"), store);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_FALSE(job.FSignificantReadError);
    const TSpectrumData& sp = job.MainGeometry().Spectrum();
    ASSERT_EQ(sp.FSpectrumsCount, 1);
    // Both bands must be there before index 1 is used in Energies and in Bands.
    ASSERT_EQ(sp.FBandsCount, 2);
    EXPECT_EQ(sp.FSpectrums[0].Name, "TDDFT/TDA Excitation Energies");
    EXPECT_TRUE(sp.FSpectrums[0].HasVects);
    EXPECT_DOUBLE_EQ(sp.Energies[1].ev, 9.6133);
    // The table gives eV. Dividing by the eV in a hartree and multiplying by the cm^-1 in a
    // hartree turns 9.6133 eV into about 77536 cm^-1.
    EXPECT_NEAR(sp.Energies[1].cmm1, 9.6133 / 27.2114214632408 * 219474.61119256122, 1e-9);
    // The wavelength follows from the wavenumber, 1e7 / 77536, or about 129 nm.
    EXPECT_NEAR(sp.Energies[1].nm, 1e7 / sp.Energies[1].cmm1, 1e-9);
    const TTransDataRec& band = sp.FSpectrums[0].Bands[1];
    EXPECT_DOUBLE_EQ(band.val, 0.0612345678);
    EXPECT_DOUBLE_EQ(band.vect.y, -0.5678);
    // Transitions is reached through a pointer, so the count is asserted before it is dereferenced
    // and indexed.
    ASSERT_EQ(band.GetTransitionsCount(), 2);
    // The de-excitation keeps its orbital pair 5 and 2 and the sign of its coefficient. The flag
    // is what tells it from the ordinary transition before it.
    const TTdTransitionRec& deex = (*band.Transitions)[1];
    EXPECT_EQ(deex.begorb, 5);
    EXPECT_EQ(deex.finorb, 2);
    EXPECT_DOUBLE_EQ(deex.transcoef, -0.1234);
    EXPECT_TRUE(deex.IsDeExcitation);
    EXPECT_FALSE((*band.Transitions)[0].IsDeExcitation);
}

// A window of an optimisation: two convergence tables and a coordinate header after the
// second give three steps, the table ends moved five lines down into their steps.
TEST(QChemReader, OptimisationStepsEndAtTheConvergenceTables) {
    TParserList list;
    // Seven blank lines follow a convergence header. A header at row 6 moved down by five ends its
    // step at row 11, still before the next coordinate header at row 14. The third block has no
    // table, so its step runs to the end of the window.
    const std::vector<std::string> rows{
        "   GEOMETRY OPTIMIZATION IN DELOCALIZED INTERNAL COORDINATES",
        "    I     Atom           X                Y                Z",
        " ----------------------------------------------------------------",
        "    1      H       0.0000000000     0.0000000000     0.0000000000",
        "    2      H       0.0000000000     0.0000000000     0.7400000000",
        " ----------------------------------------------------------------",
        "                             Maximum     Tolerance    Cnvgd?",
        "", "", "", "", "", "", "",
        "    I     Atom           X                Y                Z",
        " ----------------------------------------------------------------",
        "    1      H       0.0000000000     0.0000000000     0.0000000000",
        "    2      H       0.0000000000     0.0000000000     0.7300000000",
        " ----------------------------------------------------------------",
        "                             Maximum     Tolerance    Cnvgd?",
        "", "", "", "", "", "", "",
        "    I     Atom           X                Y                Z",
        " ----------------------------------------------------------------",
        "    1      H       0.0000000000     0.0000000000     0.0000000000",
        "    2      H       0.0000000000     0.0000000000     0.7200000000",
        " ----------------------------------------------------------------",
        "", "", "", "", "", "", ""};
    for (const auto& r : rows) list.Add(r);
    TJobData job;
    ReadFromQChemList(job, list, 0, list.Count() - 1);
    EXPECT_EQ(job.ftype, jtopt);
    ASSERT_EQ(job.GeometriesCount(), 3);
    // The z of the second atom differs in the three blocks (0.74, 0.73, 0.72), so a step that took
    // its coordinates from a neighbour would show up here.
    EXPECT_DOUBLE_EQ(job.Geometry(0)[1].z, 0.74);
    EXPECT_DOUBLE_EQ(job.Geometry(1)[1].z, 0.73);
    EXPECT_DOUBLE_EQ(job.Geometry(2)[1].z, 0.72);
    // The steps form one named range of geometries.
    ASSERT_EQ(job.ScanCount(), 1);
    EXPECT_EQ(job.ScanBorder(0).name, "Optimization steps");
}

// An optimisation of `steps` steps of H2 (step k: z = k / 1000, "Energy is" -k), with an
// unreadable coordinate in step `bad` (none when negative).
TParserList H2Optimisation(std::int32_t steps, std::int32_t bad) {
    TParserList list;
    list.Add("   GEOMETRY OPTIMIZATION IN DELOCALIZED INTERNAL COORDINATES");
    // Holds one formatted line. The longest here is the coordinate row with z = 19.9990000000, 66
    // characters and the terminator.
    char row[96];
    for (std::int32_t k = 0; k < steps; ++k) {
        list.Add("    I     Atom           X                Y                Z");
        list.Add(" ----------------------------------------------------------------");
        list.Add("    1      H       0.0000000000     0.0000000000     0.0000000000");
        std::snprintf(row, sizeof row, "    2      H       0.0000000000     0.0000000000     %12.10f", k / 1000.0);
        // The broken row stands in for the second atom, so the first atom of that step has already
        // been read when the number fails. With bad = -1 no step matches.
        list.Add(k == bad ? "    2      H       0.0000000000     0.0000000000     0.00x0000000" : row);
        list.Add(" ----------------------------------------------------------------");
        // Step 0 prints a negative zero, which compares equal to the -1.0 * 0 the test expects.
        std::snprintf(row, sizeof row, "   Energy is    %14.9f", -1.0 * k);
        list.Add(row);
        list.Add("                             Maximum     Tolerance    Cnvgd?");
        // Leaves room for the step end, five lines below the convergence header, before the next
        // step begins. A step is 14 lines in all.
        for (int i = 0; i < 7; ++i) list.Add("");
    }
    return list;
}

// A big optimisation is read on several threads: the steps and the read error are those
// of the serial reading of a small one.
TEST(QChemReader, BigOptimisationGivesEveryStepInOrder) {
    struct Case {
        std::int32_t steps, bad;
    };
    // With 14 lines a step and one heading, 40 steps make 561 lines and 20000 steps make 280001.
    // Both sizes are read with and without a broken step.
    for (const Case c : {Case{40, -1}, Case{40, 25}, Case{20000, -1}, Case{20000, 12345}}) {
        const TParserList list = H2Optimisation(c.steps, c.bad);
        TJobData job;
        ReadFromQChemList(job, list, 0, list.Count() - 1);
        // The broken step stays in the job with what it had, and the steps after it are dropped:
        // bad = 25 leaves 26 steps, indices 0 to 25.
        const std::int32_t read = c.bad < 0 ? c.steps : c.bad + 1;
        ASSERT_EQ(job.GeometriesCount(), read) << c.steps << " steps, bad " << c.bad;
        for (std::int32_t k = 0; k < read; ++k) {
            const TStepGeometry& step = job.Geometry(k);
            if (k == c.bad) {
                EXPECT_EQ(step.Count(), 1);  // the row before the unreadable one
                continue;
            }
            ASSERT_EQ(step.Count(), 2) << k;
            // z grows with k, so a step joined out of order fails at its own index.
            EXPECT_DOUBLE_EQ(step[1].z, k / 1000.0) << k;
            EXPECT_DOUBLE_EQ(step.FEnergy, -1.0 * k) << k;
            // The steps must point at the job the caller passed, also when another thread read
            // them.
            EXPECT_EQ(step.ParentJob(), &job);
        }
        if (c.bad < 0) {
            EXPECT_EQ(job.fname, "Optimization");
            // lastgeometry is an inclusive index: 39 for 40 steps.
            EXPECT_EQ(job.ScanBorder(0).lastgeometry, c.steps - 1);
        } else {
            // The suffix is added to the name the job would have had anyway, so the kind of
            // calculation stays readable.
            EXPECT_EQ(job.fname, "Optimization" + std::string(cCantReadProperlySuffix));
            EXPECT_FALSE(job.fCorrect);
        }
    }
}

TEST(QChemReader, UnknownElementEndsTheJobAsNotReadProperly) {
    TParserList list;
    // Qq is no element symbol, while the numbers in its row are fine. The failure therefore comes
    // from the symbol alone.
    for (const char* r : {"    I     Atom           X                Y                Z",
                          " ----------------------------------------------------------------",
                          "    1      Qq      0.0000000000     0.0000000000     0.0000000000",
                          " ----------------------------------------------------------------"})
        list.Add(r);
    TJobData job;
    ReadFromQChemList(job, list, 0, list.Count() - 1);
    // Without an optimisation heading in the list the job is named as a single point, then marked
    // as badly read.
    EXPECT_EQ(job.fname, "Single point" + std::string(cCantReadProperlySuffix));
    EXPECT_FALSE(job.fCorrect);
}

}  // namespace
}  // namespace qm
