// The result store: job protocol, growth, clearing, removal, names, moves and swaps.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/qm_exception.h"
#include "results/resultdata_store.h"

namespace qm {
namespace {

// A store of `count` jobs named "j0", "j1", ...
void FillJobs(TResultData& store, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) store.AddNewJob().fname = "j" + std::to_string(i);
}

TEST(ResultStore, NewStoreIsEmptyWithTwentyThousandSlots) {
    const TResultData store;
    EXPECT_EQ(store.JobsCount(), 0);
    EXPECT_EQ(store.GetJobsCount(), 0);
    EXPECT_EQ(store.GetJobsCapacity(), 20000);
    EXPECT_TRUE(store.fName.empty());
    EXPECT_TRUE(store.fFileName.empty());
    EXPECT_FALSE(store.FShowAsUpNode);
    EXPECT_FALSE(store.fBase);
    EXPECT_FALSE(store.FMultipleFiles);
    EXPECT_FALSE(store.FDoNotShowSource);
    EXPECT_EQ(store.FSourceFileSize, 0);
    EXPECT_EQ(store.FReadStream, nullptr);
}

TEST(ResultStore, NewJobKnowsItsStoreAndIndex) {
    TResultData store;
    for (std::int32_t i = 0; i < 3; ++i) {
        TJobData& job = store.AddNewJob();
        EXPECT_EQ(job.FParentData, &store);
        EXPECT_EQ(job.fjobnum, i);
        EXPECT_EQ(&store.Job(i), &job);
    }
    EXPECT_EQ(store.JobsCount(), 3);
}

TEST(ResultStore, JobsReadTheStoreSourceSwitch) {
    TResultData store;
    TJobData& job = store.AddNewJob();
    job.AddSourceLine(3, 1, 10);
    store.FDoNotShowSource = true;
    job.AddSourceLine(4, 1, 10);
    EXPECT_EQ(job.fSourceLines.Count(), 1);
}

TEST(ResultStore, GaussianKindIsReportedToJobs) {
    TResultData store;
    store.fType = jftGamess;
    EXPECT_FALSE(store.IsGaussianStore());
    store.fType = jftGauss;
    EXPECT_TRUE(store.IsGaussianStore());
}

struct GrowthCase {
    std::int32_t jobs;
    std::int32_t capacity;
};

void PrintTo(const GrowthCase& c, std::ostream* os) { *os << c.jobs << " jobs"; }

class ResultStoreGrowth : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(ResultStoreGrowth, CapacityFollowsFourTimesLengthPlusFiftyThousand) {
    TResultData store;
    for (std::int32_t i = 0; i < GetParam().jobs; ++i) store.GrowJobs();
    EXPECT_EQ(store.JobsCount(), GetParam().jobs);
    EXPECT_EQ(store.GetJobsCapacity(), GetParam().capacity);
}

INSTANTIATE_TEST_SUITE_P(Steps, ResultStoreGrowth,
                         ::testing::Values(GrowthCase{0, 20000}, GrowthCase{1, 20000}, GrowthCase{20000, 20000},
                                           GrowthCase{20001, 130000}, GrowthCase{130000, 130000},
                                           GrowthCase{130001, 570000}));

TEST(ResultStore, TwentyThousandAndFirstJobGrowsTheArray) {
    TResultData store;
    FillJobs(store, 2);
    const TJobData* first = &store.Job(0);
    while (store.JobsCount() < 20000) store.GrowJobs();
    EXPECT_EQ(store.GetJobsCapacity(), 20000);
    TJobData& job = store.AddNewJob();
    EXPECT_EQ(store.GetJobsCapacity(), 130000);
    EXPECT_EQ(job.fjobnum, 20000);
    EXPECT_EQ(&store.Job(20000), &job);
    // Jobs made before the growth are the same objects.
    EXPECT_EQ(&store.Job(0), first);
    EXPECT_EQ(store.Job(1).fname, "j1");
}

TEST(ResultStore, GrowJobsLeavesAnUnfilledSlotThatQueriesTolerate) {
    TResultData store;
    store.AddNewJob().fCorrect = true;
    store.GrowJobs();
    EXPECT_EQ(store.JobsCount(), 2);
    EXPECT_EQ(store.JobPtr(1), nullptr);
    EXPECT_THROW(store.Job(1), Exception);
    EXPECT_EQ(store.CorrectJobsCount(), 1);
    store.DeleteJob(1);
    EXPECT_EQ(store.JobsCount(), 1);
}

TEST(ResultStore, JobAccessOutsideTheListIsRefused) {
    TResultData store;
    FillJobs(store, 2);
    EXPECT_EQ(store.JobPtr(-1), nullptr);
    EXPECT_EQ(store.JobPtr(2), nullptr);
    EXPECT_THROW(store.Job(-1), Exception);
    EXPECT_THROW(store.Job(2), Exception);
    const TResultData& cstore = store;
    EXPECT_THROW(cstore.Job(5), Exception);
    EXPECT_EQ(cstore.Job(1).fname, "j1");
}

TEST(ResultStore, ClearFreesJobsAndKeepsKindDateAndFlags) {
    TResultData store;
    FillJobs(store, 3);
    while (store.JobsCount() < 25000) store.GrowJobs();
    store.fName = "run.log";
    store.fFileName = "/w/run.log";
    store.fBase = true;
    store.FShowAsUpNode = true;
    store.fType = jftOrca;
    store.fDateTime = 45000.5;
    store.FMultipleFiles = true;
    store.FDoNotShowSource = true;
    store.FSourceFileSize = 123456;
    store.Clear();
    EXPECT_EQ(store.JobsCount(), 0);
    EXPECT_TRUE(store.fName.empty());
    EXPECT_TRUE(store.fFileName.empty());
    EXPECT_FALSE(store.fBase);
    EXPECT_FALSE(store.FShowAsUpNode);
    // A cleared store still reports the kind of the file last loaded.
    EXPECT_EQ(store.fType, jftOrca);
    EXPECT_EQ(store.fDateTime, 45000.5);
    EXPECT_TRUE(store.FMultipleFiles);
    EXPECT_TRUE(store.FDoNotShowSource);
    EXPECT_EQ(store.FSourceFileSize, 123456);
    EXPECT_EQ(store.GetJobsCapacity(), 130000);
    // Jobs added afterwards count from 0 again.
    EXPECT_EQ(store.AddNewJob().fjobnum, 0);
}

TEST(ResultStore, DeleteJobMovesLaterJobsDownWithoutRenaming) {
    TResultData store;
    FillJobs(store, 3);
    const TJobData* second = &store.Job(1);
    store.DeleteJob(0);
    ASSERT_EQ(store.JobsCount(), 2);
    EXPECT_EQ(&store.Job(0), second);
    EXPECT_EQ(store.Job(0).fname, "j1");
    EXPECT_EQ(store.Job(0).fjobnum, 1);  // nothing is renumbered inside the jobs
    EXPECT_EQ(store.Job(1).fname, "j2");
}

TEST(ResultStore, DeleteJobOutsideTheListDoesNothing) {
    TResultData store;
    FillJobs(store, 2);
    store.DeleteJob(-1);
    store.DeleteJob(2);
    EXPECT_EQ(store.JobsCount(), 2);
}

TEST(ResultStore, CorrectJobsCountCountsTheCorrectFlag) {
    TResultData store;
    EXPECT_EQ(store.CorrectJobsCount(), 0);
    store.AddNewJob().fCorrect = false;  // a job that failed to read
    EXPECT_EQ(store.CorrectJobsCount(), 0);
    store.AddNewJob().fCorrect = true;
    store.AddNewJob().fCorrect = true;
    EXPECT_EQ(store.CorrectJobsCount(), 2);
}

struct JobNameCase {
    const char* filename;
    std::int32_t jobs;
    std::int32_t jobnum;
    const char* name;
};

void PrintTo(const JobNameCase& c, std::ostream* os) {
    *os << "\"" << c.filename << "\" " << c.jobs << " jobs, job " << c.jobnum;
}

class ResultStoreJobName : public ::testing::TestWithParam<JobNameCase> {};

TEST_P(ResultStoreJobName, FileNamePartAndJobNumber) {
    const JobNameCase& c = GetParam();
    TResultData store;
    store.fFileName = c.filename;
    FillJobs(store, c.jobs);
    EXPECT_EQ(store.GetJobName(c.jobnum), c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ResultStoreJobName,
    ::testing::Values(JobNameCase{"C:\\data\\water.out", 1, 0, "water.out"},
                      JobNameCase{"C:\\data\\water.out", 2, 0, "water.out job 1"},
                      JobNameCase{"C:\\w\\run.log", 3, 2, "run.log job 3"},
                      JobNameCase{"/home/u/calc/run.log", 3, 2, "run.log job 3"},
                      JobNameCase{"/home/u/my.dir/run", 1, 0, "run"},
                      JobNameCase{"water.out", 1, 0, "water.out"},
                      JobNameCase{"/home/u/calc/", 1, 0, ""},
                      JobNameCase{"", 2, 1, " job 2"},
                      JobNameCase{"/x/a.log", 0, 0, "a.log"}));

TEST(ResultStore, MoveHandsOverJobsAndMakesTheNewStoreTheirParent) {
    TResultData loaded;
    FillJobs(loaded, 2);
    loaded.fFileName = "/w/new.log";
    loaded.fType = jftGamess;
    TJobData* job0 = &loaded.Job(0);

    TResultData target(std::move(loaded));
    ASSERT_EQ(target.JobsCount(), 2);
    EXPECT_EQ(&target.Job(0), job0);
    EXPECT_EQ(job0->FParentData, &target);
    EXPECT_EQ(target.fFileName, "/w/new.log");
    EXPECT_EQ(target.fType, jftGamess);
    // The moved-from store is as new.
    EXPECT_EQ(loaded.JobsCount(), 0);  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(loaded.GetJobsCapacity(), 20000);
    EXPECT_TRUE(loaded.fFileName.empty());
}

TEST(ResultStore, MoveAssignmentReplacesTheOldContent) {
    TResultData current;
    FillJobs(current, 3);
    current.fName = "old";
    TResultData loaded;
    FillJobs(loaded, 1);
    loaded.fName = "new";
    const TJobData* job = &loaded.Job(0);

    current = std::move(loaded);
    ASSERT_EQ(current.JobsCount(), 1);
    EXPECT_EQ(&current.Job(0), job);
    EXPECT_EQ(current.Job(0).FParentData, &current);
    EXPECT_EQ(current.fName, "new");
    // Jobs added afterwards follow the moved ones.
    EXPECT_EQ(current.AddNewJob().fjobnum, 1);
}

TEST(ResultStore, SwapExchangesStoresAndReparentsBothSides) {
    TResultData a;
    TResultData b;
    FillJobs(a, 2);
    FillJobs(b, 1);
    a.fName = "a";
    b.fName = "b";
    a.FDoNotShowSource = true;
    swap(a, b);
    EXPECT_EQ(a.JobsCount(), 1);
    EXPECT_EQ(b.JobsCount(), 2);
    EXPECT_EQ(a.fName, "b");
    EXPECT_EQ(b.fName, "a");
    EXPECT_FALSE(a.FDoNotShowSource);
    EXPECT_TRUE(b.FDoNotShowSource);
    EXPECT_EQ(a.Job(0).FParentData, &a);
    EXPECT_EQ(b.Job(0).FParentData, &b);
    EXPECT_EQ(b.Job(1).FParentData, &b);
    // The jobs now read the switches of their new store.
    b.Job(0).AddSourceLine(1, 1, 2);
    EXPECT_EQ(b.Job(0).fSourceLines.Count(), 0);
}

TEST(ResultStore, GlobalStoreOfTheMainWindowCanBeReplacedByALoadedOne) {
    ResultData.Clear();
    TResultData loaded;
    loaded.AddNewJob().fname = "loaded";
    ResultData = std::move(loaded);
    ASSERT_EQ(ResultData.JobsCount(), 1);
    EXPECT_EQ(ResultData.Job(0).FParentData, &ResultData);
    EXPECT_EQ(ResultData.Job(0).fname, "loaded");
    ResultData.Clear();
    EXPECT_EQ(ResultData.JobsCount(), 0);
}

}  // namespace
}  // namespace qm
