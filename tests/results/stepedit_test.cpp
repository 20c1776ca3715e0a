// Removing scan steps and step geometries from a job, the store's queries over modes,
// and stopping a read through the reading poll.
#include <gtest/gtest.h>

#include <string>

#include "foundation/qm_exception.h"
#include "results/readingpoll.h"
#include "results/resultdata_store.h"

namespace qm::test {
namespace {

// A job whose scan steps hold the given numbers of step geometries, named "g<i>".
TJobData& MakeScans(TResultData& store, std::initializer_list<std::int32_t> sizes) {
    TJobData& job = store.AddNewJob();
    job.ftype = jtscan;
    std::int32_t first = 0;
    for (const std::int32_t size : sizes) {
        TScanBorderData& scan = job.GrowScanSteps();
        scan.firstgeometry = first;
        scan.lastgeometry = first + size - 1;
        scan.lastgeomhavingenergy = scan.lastgeometry;
        for (std::int32_t i = 0; i < size; ++i) job.GrowGeometries().Name = "g" + std::to_string(first + i);
        first += size;
    }
    return job;
}

void ExpectScans(const TJobData& job, std::initializer_list<std::pair<std::int32_t, std::int32_t>> ranges) {
    ASSERT_EQ(job.ScanCount(), static_cast<std::int32_t>(ranges.size()));
    std::int32_t k = 0;
    for (const auto& [first, last] : ranges) {
        EXPECT_EQ(job.ScanBorder(k).firstgeometry, first) << k;
        EXPECT_EQ(job.ScanBorder(k).lastgeometry, last) << k;
        ++k;
    }
}

TEST(StepEditTest, DeletingTheMiddleScanStepMovesTheLaterOnesDown) {
    TResultData store;
    TJobData& job = MakeScans(store, {2, 3, 4});
    job.DeleteScanStep(1);
    ExpectScans(job, {{0, 1}, {2, 5}});
    ASSERT_EQ(job.GeometriesCount(), 6);
    EXPECT_EQ(job.Geometry(1).Name, "g1");
    EXPECT_EQ(job.Geometry(2).Name, "g5");
    EXPECT_EQ(job.Geometry(5).Name, "g8");
}

TEST(StepEditTest, DeletingTheLastScanStepsEmptiesTheJob) {
    TResultData store;
    TJobData& job = MakeScans(store, {2, 3});
    job.DeleteScanStep(1);
    ExpectScans(job, {{0, 1}});
    EXPECT_EQ(job.GeometriesCount(), 2);
    job.DeleteScanStep(0);
    EXPECT_EQ(job.ScanCount(), 0);
    EXPECT_EQ(job.GeometriesCount(), 0);
}

TEST(StepEditTest, ScanStepIndexOutsideRaisesAndChangesNothing) {
    TResultData store;
    TJobData& job = MakeScans(store, {2, 3});
    for (const std::int32_t bad : {-1, 2, 7}) {
        try {
            job.DeleteScanStep(bad);
            ADD_FAILURE() << bad;
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "Error");
        }
    }
    ExpectScans(job, {{0, 1}, {2, 4}});
    EXPECT_EQ(job.GeometriesCount(), 5);
}

TEST(StepEditTest, DeletingAStepShrinksItsScanStepAndMovesTheLaterOnes) {
    TResultData store;
    TJobData& job = MakeScans(store, {2, 3, 4});
    job.DeleteGeometry(1, 3);
    ExpectScans(job, {{0, 1}, {2, 3}, {4, 7}});
    EXPECT_EQ(job.GeometriesCount(), 8);
    EXPECT_EQ(job.Geometry(3).Name, "g4");
    EXPECT_EQ(job.Geometry(4).Name, "g5");
}

TEST(StepEditTest, DeletingTheOnlyStepRemovesItsScanStep) {
    TResultData store;
    TJobData& job = MakeScans(store, {2, 1, 2});
    job.DeleteGeometry(1, 2);
    ExpectScans(job, {{0, 1}, {2, 3}});
    EXPECT_EQ(job.GeometriesCount(), 4);
    EXPECT_EQ(job.Geometry(2).Name, "g3");
}

TEST(StepEditTest, StepOutsideItsScanStepRaises) {
    TResultData store;
    TJobData& job = MakeScans(store, {2, 3});
    EXPECT_THROW(job.DeleteGeometry(0, 2), Exception);
    EXPECT_THROW(job.DeleteGeometry(2, 0), Exception);
    ExpectScans(job, {{0, 1}, {2, 4}});
}

TEST(StoreQueriesTest, ModesAndTheirLargestDisplacement) {
    TResultData store;
    EXPECT_FALSE(store.HasFreqJobs());
    EXPECT_EQ(store.MaxFreqDispl(), 0);
    TJobData& single = store.AddNewJob();
    single.ftype = jtsingle;
    TJobData& freq = store.AddNewJob();
    freq.ftype = jtfreq;
    freq.fatoms = TIntArray({8, 1, 1});
    TFreqGeometry& a = freq.GrowFrequencies();
    a.Add(TVect(0, 0, 0.1));
    a.Add(TVect(0.3, 0.4, 0));
    TFreqGeometry& b = freq.GrowFrequencies();
    b.Add(TVect(0, -0.2, 0));
    EXPECT_TRUE(store.HasFreqJobs());
    EXPECT_DOUBLE_EQ(store.MaxFreqDispl(), 0.5);
}

TEST(ReadingPollTest, AnsweredStopAbandonsTheRead) {
    TResultData store;
    TJobData& job = store.AddNewJob();
    int polls = 0;
    {
        TReadingPollScope scope([&] { return ++polls == 3; });
        job.GrowGeometries();
        job.GrowGeometries();
        EXPECT_THROW(job.GrowGeometries(), TReadingCancelled);
    }
    EXPECT_EQ(job.GeometriesCount(), 2);
    // Without a poll function nothing stops.
    for (int i = 0; i < 5; ++i) job.GrowGeometries();
    EXPECT_EQ(polls, 3);
}

TEST(ReadingPollTest, CancellationPassesReadersThatCatchTheirOwnErrors) {
    TResultData store;
    TReadingPollScope scope([] { return true; });
    bool caughtasstd = false;
    try {
        try {
            store.AddNewJob();
        } catch (const std::exception&) {
            caughtasstd = true;
        }
    } catch (const TReadingCancelled&) {
    }
    EXPECT_FALSE(caughtasstd);
    EXPECT_EQ(store.JobsCount(), 0);
}

}  // namespace
}  // namespace qm::test
