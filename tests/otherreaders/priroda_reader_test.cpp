// The Priroda reader on fixtures written from its column layouts (no Priroda output
// could be had; see tests/data/priroda/make_priroda_fixtures.py).
#include <gtest/gtest.h>

#include "otherreaders/other_readers_testing.h"
#include "readers/priroda/priroda_job.h"

namespace qm {
namespace {

// Checks Priroda jobs of each kind: single point, optimisation, scan, extra points and
// frequencies. LoadOne reads a fixture into the caller's store and returns a reference to the job
// inside it, so the store must outlive the job. The first test loads its file itself in order to
// watch the Molden reader, and the last one passes lines directly to ReadFromPrirodaList.
const TJobData& LoadOne(const std::string& name, TResultData& store) {
    test::LoadOutput(test::TestData("priroda/" + name), store);
    EXPECT_EQ(store.JobsCount(), 1);
    return store.Job(0);
}

TEST(PrirodaReader, SinglePointEnergyShieldingsAndMoldenBlock) {
    std::int32_t moldenlines = 0;
    bool takebasis = false;
    // The readers installed first: the probe replaces the installed Molden reader.
    RegisterAllReaders();
    SetDoNotShowSpecHints(true);
    // The probe records what the reader hands over, the number of Molden lines and the basis flag,
    // and leaves the geometry and job untouched. It captures locals by reference, so it may be
    // called only while this test runs.
    SetPrirodaMoldenReader([&](const TParserList& molden, TStepGeometry&, TJobData&, bool basis) {
        moldenlines = molden.Count();
        takebasis = basis;
        EXPECT_EQ(molden.GetAnsiString(0), " [Molden Format]");
        return false;
    });
    TResultData store;
    std::string error;
    // LoadOutput would not do here: it registers the readers again before loading, which would put
    // the regular Molden reader back in place of the probe.
    ASSERT_TRUE(LoadFileIntoStore(store, test::TestData("priroda/water_sp.out"), jftUnknown, error)) << error;
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    // Puts the regular readers back, so that later loads do not call a probe whose captured
    // variables are gone.
    RegisterAllReaders();
    EXPECT_EQ(job.fname, "Single point");
    EXPECT_EQ(job.SourceAtoms(0).orientname, "Nucleus");
    const TStepGeometry& g = job.MainGeometry();
    EXPECT_DOUBLE_EQ(g.FEnergy, -76.40123456);
    EXPECT_DOUBLE_EQ(g[1].y, 0.7572);
    ASSERT_EQ(g.PropsCount(), 1);
    EXPECT_EQ(g.Prop(0).name, "NMR Shielding Tensors");
    EXPECT_TRUE(g.Prop(0).isNMR);
    EXPECT_DOUBLE_EQ(g.Prop(0).values[0], 328.1234);
    EXPECT_EQ(moldenlines, 3);
    EXPECT_TRUE(takebasis);
    EXPECT_EQ(job.fdescription.GetAnsiString(0).rfind("Priroda", 0), 0u);
}

TEST(PrirodaReader, ConvergedOptimisationEndsWithTheFinalGeometry) {
    TResultData store;
    const TJobData& job = LoadOne("water_opt.out", store);
    EXPECT_EQ(job.ftype, jtopt);
    EXPECT_EQ(job.StartGeometry().Name, "Starting geometry");
    EXPECT_DOUBLE_EQ(job.StartGeometry().FEnergy, -76.39);
    ASSERT_EQ(job.GeometriesCount(), 2);
    EXPECT_DOUBLE_EQ(job.Geometry(1).FEnergy, -76.401);
    ASSERT_EQ(job.ScanCount(), 1);
    EXPECT_EQ(job.ScanBorder(0).name, "Optimization steps");
    EXPECT_EQ(job.ScanBorder(0).lastgeometry, 1);
    ASSERT_TRUE(job.MainGeometry().existing);
    // The final geometry has its own energy, -76.40123, and is not a copy of the last step with
    // -76.401.
    EXPECT_DOUBLE_EQ(job.MainGeometry().FEnergy, -76.40123);
}

TEST(PrirodaReader, TwoStepZeroLinesMakeAScanOfTwoSteps) {
    TResultData store;
    const TJobData& job = LoadOne("water_scan.out", store);
    EXPECT_EQ(job.ftype, jtscan);
    ASSERT_EQ(job.ScanCount(), 2);
    EXPECT_EQ(job.ScanBorder(0).name, "Scan steps 1");
    EXPECT_EQ(job.ScanBorder(1).name, "Scan steps 2");
    ASSERT_EQ(job.FScanParams.FParamsCount, 1);
    ASSERT_TRUE(job.ScanBorder(1).scandata.paramsvalues);
    // The second step carries 2.0, the same number as in its name.
    EXPECT_DOUBLE_EQ((*job.ScanBorder(1).scandata.paramsvalues)[0], 2.0);
    // Each scan step keeps its own energy; the second is the higher one, so taking the lowest
    // energy of the whole run for both would fail.
    EXPECT_DOUBLE_EQ(job.ScanBorder(1).scandata.Energy, -76.395);
    EXPECT_DOUBLE_EQ(job.ScanBorder(0).scandata.Energy, -76.401);
}

TEST(PrirodaReader, AdditionalPointsMakeTwoOrientations) {
    TResultData store;
    const TJobData& job = LoadOne("water_points.out", store);
    ASSERT_EQ(job.FOrientsCount, 2);
    EXPECT_EQ(job.SourceAtoms(0).orientname, "Nucleus and additional points");
    EXPECT_EQ(job.SourceAtoms(1).orientname, "Nucleus only");
    // The first orientation holds three nuclei and two additional points, the second the nuclei
    // alone. A point has atomic number 0, as atoms[3] shows.
    ASSERT_EQ(job.SourceAtoms(0).atoms.Count(), 5);
    EXPECT_EQ(job.SourceAtoms(0).atoms[3], 0);
    EXPECT_EQ(job.SourceAtoms(1).atoms.Count(), 3);
    EXPECT_EQ(job.FCurOrient, 0);
    const TStepGeometry& g = job.MainGeometry();
    // The geometry follows the current orientation, number 0, hence five positions; the three of
    // the other orientation stay available through SourceCoords(1).
    ASSERT_EQ(g.Count(), 5);
    EXPECT_DOUBLE_EQ(g[3].z, 0.5);
    EXPECT_EQ(g.SourceCoords(1).Coords.Count(), 3);
}

TEST(PrirodaReader, ModeBlocksAndTheSummaryTable) {
    TResultData store;
    const TJobData& job = LoadOne("water_freq.out", store);
    EXPECT_EQ(job.ftype, jtfreq);
    ASSERT_EQ(job.FrequenciesCount(), 3);
    // The summary table has one row per mode: its values replace the blocks'.
    EXPECT_DOUBLE_EQ(job.Frequency(0).FFreq, -120.55);
    // The name must agree with the frequency from the summary table, so it cannot keep a value
    // from the mode block. The minus sign stands for an imaginary frequency.
    EXPECT_EQ(job.Frequency(0).Name, "Frequency -120.55");
    EXPECT_DOUBLE_EQ(job.Frequency(1).FIRInten, 70.2);
    EXPECT_DOUBLE_EQ(job.Frequency(2).FRamAct, 60.3);
    EXPECT_DOUBLE_EQ(job.Frequency(1)[1].y, 0.58);
    EXPECT_DOUBLE_EQ(job.Frequency(2)[2].z, 0.43);
}

// A step without "Atomic Coordinates:" takes its rows after "MOL> cartesian": the last
// four words of a row are the atomic number, x, y and z, whatever stands before them;
// the rows end at the first line without a ".".
TEST(PrirodaReader, CartesianRowsAreReadFromTheirEnd) {
    TParserList list;
    // The rows differ in length on purpose. In the first, x is the fifth word, after "MOL>", a
    // number, a symbol and the atomic number; in the second it is the third word. Counted from the
    // end it is the third in both. "MOL> end" has no "." and closes the rows.
    for (const char* line : {"Priroda output written from the documented layout, not by the program",
                             "   Number of atoms      3", "  ------", " Atomic Coordinates:",
                             "    8     0.000000     0.000000     0.117300", "    1     0.000000     0.757200    -0.469200",
                             "    1     0.000000    -0.757200    -0.469200", " #", "eng> E=-76.40000000",
                             " Geometry Optimization Step 1:", "MOL> cartesian", "MOL>  1  O  8  0.010000  0.020000  0.127300",
                             "MOL> 8.0 0.011 0.757 -0.459", "MOL>  3 H 1 -0.001 -0.747 -0.479 ", "MOL> end",
                             "eng> E=-76.40100000"})
        list.Add(line);
    TJobData job;
    ReadFromPrirodaList(job, list);
    ASSERT_EQ(job.GeometriesCount(), 1);
    const TStepGeometry& step = job.Geometry(0);
    // The step takes the energy printed after its rows, -76.401, and not the -76.4 that stands
    // before the step's heading.
    EXPECT_DOUBLE_EQ(step.FEnergy, -76.401);
    const auto& rows = step.SourceCoords(0).Coords;
    ASSERT_EQ(rows.Count(), 3);
    EXPECT_DOUBLE_EQ(rows[0].x, 0.01);
    EXPECT_DOUBLE_EQ(rows[0].z, 0.1273);
    EXPECT_DOUBLE_EQ(rows[1].x, 0.011);
    EXPECT_DOUBLE_EQ(rows[1].y, 0.757);
    // This row ends in a blank, which must not count as a word, or every value would shift by one.
    EXPECT_DOUBLE_EQ(rows[2].x, -0.001);
    EXPECT_DOUBLE_EQ(rows[2].z, -0.479);
}

}  // namespace
}  // namespace qm
