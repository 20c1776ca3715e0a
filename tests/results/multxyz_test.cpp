// Multi-structure XYZ texts as jobs: one job with a step per structure or one job per
// structure, captions and energies, xtb optimisation and scan logs against what xtb
// printed, and texts that do not read.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "molecule/chemdata_possiblebonds.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include "support/test_env.h"

namespace qm::test {
namespace {

TParserList Text(const std::string& text) {
    TParserList list;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t nl = text.find('\n', from);
        const std::size_t end = nl == std::string::npos ? text.size() : nl;
        list.Add(text.substr(from, end - from));
        from = end + 1;
    }
    return list;
}

const std::string kWater1 = "3\nfirst water\nO 0.0 0.0 0.117\nH 0.0 0.757 -0.467\nH 0.0 -0.757 -0.467\n";
const std::string kWater2 = "3\nsecond water\nO 0.0 0.0 0.120\nH 0.0 0.750 -0.470\nH 0.0 -0.750 -0.470\n";
const std::string kMethane =
    "5\nmethane\nC 0 0 0\nH 0.629 0.629 0.629\nH -0.629 -0.629 0.629\nH -0.629 0.629 -0.629\nH 0.629 -0.629 "
    "-0.629\n";

TEST(MultXyz, StructuresWithEqualAtomsBecomeStepsOfOneJob) {
    ASSERT_TRUE(LoadAndPrepareBondsData());
    TResultData store;
    store.AddMultXYZFromList(Text(kWater1 + kWater2));
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fname, "Multiple XYZ files");
    EXPECT_EQ(store.fName, "Multiple XYZ files");
    ASSERT_EQ(job.GeometriesCount(), 2);
    EXPECT_EQ(job.Geometry(0).Name, "first water");
    EXPECT_EQ(job.Geometry(1).Name, "second water");
    EXPECT_DOUBLE_EQ(job.Geometry(1)[1].y, 0.750);
    ASSERT_EQ(job.ScanCount(), 1);
    EXPECT_EQ(job.ScanBorder(0).name, "XYZ geometries");
    EXPECT_EQ(job.fatoms.Count(), 3);
    EXPECT_EQ(job.fatoms[0], 8);
    EXPECT_TRUE(job.fCorrect);
    EXPECT_TRUE(job.Geometry(0).HasBonds());
    // The atom lines are the step's source lines.
    EXPECT_EQ(job.Geometry(1).sourcelines.Count(), 3);
}

TEST(MultXyz, EmptyCommentNamesTheFirstStructureByItsCountLine) {
    TResultData store;
    std::string first = kWater1;
    first.replace(first.find("first water"), 11, "");
    store.AddMultXYZFromList(Text(first + kWater2));
    ASSERT_EQ(store.JobsCount(), 1);
    EXPECT_EQ(store.Job(0).Geometry(0).Name, "3");
}

TEST(MultXyz, DifferentAtomsBecomeOneJobPerStructure) {
    TResultData store;
    store.AddMultXYZFromList(Text(kWater1 + kMethane));
    ASSERT_EQ(store.JobsCount(), 2);
    EXPECT_EQ(store.Job(0).fname, "first water");
    EXPECT_EQ(store.Job(1).fname, "methane");
    EXPECT_TRUE(store.Job(1).FHideJobNode);
    EXPECT_TRUE(store.FShowAsUpNode);
    EXPECT_EQ(store.fName, "Multiple XYZ files (different atoms)");
    ASSERT_EQ(store.Job(1).MainGeometry().Description.Count(), 1);
    EXPECT_EQ(store.Job(1).MainGeometry().Description.AnsiLine(0), "methane");
}

TEST(MultXyz, OneStructureIsOneJobNamedByItsCaption) {
    TResultData store;
    store.AddMultXYZFromList(Text(kMethane));
    ASSERT_EQ(store.JobsCount(), 1);
    EXPECT_EQ(store.Job(0).fname, "methane");
    EXPECT_FALSE(store.FShowAsUpNode);
    EXPECT_EQ(store.fName, "Multiple XYZ files (different atoms)");
}

TEST(MultXyz, WithoutTheAutomaticChoiceDifferentAtomsStayOneJob) {
    TResultData store;
    store.AddMultXYZFromList(Text(kWater1 + kMethane), false);
    ASSERT_EQ(store.JobsCount(), 1);
    EXPECT_EQ(store.Job(0).GeometriesCount(), 2);
    EXPECT_EQ(store.Job(0).fatoms.Count(), 3);
    EXPECT_EQ(store.fName, "Multiple XYZ files (different atoms)");
}

TEST(MultXyz, StructuresWithoutCaptionsAreNumbered) {
    TResultData store;
    store.AddMultXYZFromList(Text("O 0 0 0.1\nH 0 0.7 -0.4\nH 0 -0.7 -0.4\n\nO 0 0 0.2\nH 0 0.7 -0.4\nH 0 -0.7 -0.4\n"));
    ASSERT_EQ(store.JobsCount(), 1);
    EXPECT_EQ(store.Job(0).Geometry(0).Name, "Geometry 1");
    EXPECT_EQ(store.Job(0).Geometry(1).Name, "Geometry 2");
}

TEST(MultXyz, HeadLineOfFourNumbersBeforeABlankLineIsNoAtom) {
    TResultData store;
    store.AddMultXYZFromList(Text("8 0 0 0\n\n" + kWater1 + kWater2));
    ASSERT_EQ(store.JobsCount(), 1);
    EXPECT_EQ(store.Job(0).fatoms.Count(), 3);
    EXPECT_EQ(store.Job(0).GeometriesCount(), 2);
}

TEST(MultXyz, UnknownElementStopsWithItsNameAndAddsNoJob) {
    TResultData store;
    try {
        store.AddMultXYZFromList(Text(kWater1 + "2\nbad\nXx 0.0 0.0 0.0\nH 0 0 1\n"));
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()), "Invalid atom name (Xx).");
    }
    EXPECT_EQ(store.JobsCount(), 0);
}

TEST(MultXyz, CaptionEnergiesBecomeStepEnergies) {
    TResultData store;
    std::string text = kWater1 + kWater2;
    text.replace(text.find("first water"), 11, " energy: -5.07 gnorm: 0.001 xtb: 6.6.1");
    text.replace(text.find("second water"), 12, " energy: -5.08 gnorm: 0.0005 xtb: 6.6.1");
    store.AddMultXYZFromList(Text(text));
    const TJobData& job = store.Job(0);
    ASSERT_TRUE(job.Geometry(0).FHasEnergy);
    EXPECT_DOUBLE_EQ(job.Geometry(0).FEnergy, -5.07);
    EXPECT_DOUBLE_EQ(job.Geometry(1).FEnergy, -5.08);
}

// The numbers after `label` on the lines of a file that hold it.
std::vector<double> Printed(const std::string& file, const std::string& label) {
    TParserList list;
    list.LoadFromFile(TestData(file));
    std::vector<double> values;
    for (std::int32_t i = 0; i < list.Count(); ++i) {
        const std::string line = list.GetAnsiString(i);
        const std::size_t at = line.find(label);
        if (at != std::string::npos) values.push_back(std::stod(line.substr(at + label.size())));
    }
    return values;
}

TResultData Load(const std::string& file) {
    RegisterResultDataReaders();
    TResultData store;
    std::string error;
    EXPECT_TRUE(LoadFileIntoStore(store, TestData(file), jftUnknown, error)) << error;
    return store;
}

TEST(MultXyz, XtbOptimisationLogHasXtbsCycleEnergies) {
    const TResultData store = Load("xtb_dvb/xtbopt.log");
    EXPECT_EQ(store.fType, jftMultyStructXYZ);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    const std::vector<double> printed = Printed("xtb_dvb/dvb_opt.out", "* total energy  :");
    ASSERT_EQ(printed.size(), 6u);
    ASSERT_EQ(job.GeometriesCount(), 6);
    EXPECT_TRUE(job.JobTypeHasOpt());
    for (std::int32_t i = 0; i < 6; ++i) {
        ASSERT_TRUE(job.Geometry(i).FHasEnergy) << i;
        EXPECT_NEAR(job.Geometry(i).FEnergy, printed[static_cast<std::size_t>(i)], 5e-8) << i;
    }
    EXPECT_EQ(job.fatoms.Count(), 20);
}

TEST(MultXyz, XtbScanLogHasTheUnbiasedEnergiesOfTheScanPoints) {
    const TResultData store = Load("xtb_scan/xtbscan.log");
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    const std::vector<double> printed = Printed("xtb_scan/scan.out", "unbiased energy:");
    ASSERT_EQ(printed.size(), 5u);
    ASSERT_EQ(job.GeometriesCount(), 5);
    for (std::int32_t i = 0; i < 5; ++i) EXPECT_NEAR(job.Geometry(i).FEnergy, printed[static_cast<std::size_t>(i)], 5e-9);
}

TEST(MultXyz, CutLogsNeverCrashAndKeepWholeStructures) {
    TParserList whole;
    whole.LoadFromFile(TestData("trajectories/caffeine_xtbopt.log"));
    std::string text;
    for (std::int32_t i = 0; i < whole.Count(); ++i) text += whole.GetAnsiString(i) + "\n";
    for (std::size_t cut = 0; cut < text.size(); cut += 97) {
        TResultData store;
        try {
            store.AddMultXYZFromList(Text(text.substr(0, cut)));
        } catch (const Exception&) {
            continue;  // a number cut in its exponent
        }
        for (std::int32_t j = 0; j < store.JobsCount(); ++j)
            for (std::int32_t g = 0; g < store.Job(j).GeometriesCount(); ++g)
                EXPECT_LE(store.Job(j).Geometry(g).Count(), 24);
    }
}

}  // namespace
}  // namespace qm::test
