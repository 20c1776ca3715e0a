// Steps read on worker threads: the job gets what the serial loop gives it, for small
// jobs (read in order on the calling thread) and big ones (read by several threads).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "foundation/qm_exception.h"
#include "readers/step_workers.h"
#include "results/readingpoll.h"

namespace qm {
namespace {

constexpr std::int32_t kSteps = 3000;

struct Sizes {
    const char* name;
    std::int64_t lines;
};
const Sizes kSizes[] = {{"serial", cLinesForReadingWorkers - 1}, {"workers", cLinesForReadingWorkers * 4}};

void PrepareJob(TJobData& job) {
    job.fatoms = TIntArray{8, 1, 1};
    job.SourceAtoms(0).existing = true;
    job.SourceAtoms(0).atoms = job.fatoms;
}

// Step k: one position per atom of the step's job, (k, atom, slot-0 atoms), energy -k.
void FillStep(TStepGeometry& step, std::int32_t k) {
    const TJobData& job = *step.ParentJob();
    const double slotatoms = job.SourceAtoms(0).atoms.Count();
    for (std::int32_t a = 0; a < job.fatoms.Count(); ++a) step.Add({double(k), double(a), slotatoms});
    step.FEnergy = -k;
    step.FHasEnergy = true;
    step.Name = "Step " + std::to_string(k);
}

TEST(StepWorkers, StepsJoinTheJobInOrderWithWhatTheirJobHolds) {
    for (const Sizes& size : kSizes) {
        TJobData job;
        PrepareJob(job);
        job.GrowGeometries().Name = "before";
        ReadStepsOnWorkers(job, kSteps, size.lines, FillStep);
        ASSERT_EQ(job.GeometriesCount(), kSteps + 1) << size.name;
        EXPECT_EQ(job.Geometry(0).Name, "before");
        for (std::int32_t k = 0; k < kSteps; ++k) {
            const TStepGeometry& step = job.Geometry(k + 1);
            ASSERT_EQ(step.Count(), 3) << size.name << " step " << k;
            EXPECT_EQ(step[2].x, k);
            EXPECT_EQ(step[2].y, 2);
            EXPECT_EQ(step[2].z, 3);
            EXPECT_EQ(step.FEnergy, -k);
            EXPECT_EQ(step.ParentJob(), &job);
        }
        EXPECT_FALSE(job.FSignificantReadError);
        EXPECT_FALSE(job.FNonSignificantReadError);
    }
}

// Step 1000 raises after it read its coordinates. Steps before it mark the job (500 as
// possibly misread); steps after it would mark it as not read properly, but the serial
// loop never reads them.
TEST(StepWorkers, ARaisingStepEndsTheJobThereWithTheFlagsOfTheStepsBeforeIt) {
    const auto read = [](TStepGeometry& step, std::int32_t k) {
        FillStep(step, k);
        if (k == 500) step.ParentJob()->FNonSignificantReadError = true;
        if (k > 1000 && k % 100 == 0) step.ParentJob()->FSignificantReadError = true;
        if (k == 1000) throw EConvertError("bad number in step 1000");
    };
    for (const Sizes& size : kSizes) {
        TJobData job;
        PrepareJob(job);
        try {
            ReadStepsOnWorkers(job, kSteps, size.lines, read);
            ADD_FAILURE() << size.name << ": no exception";
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), "bad number in step 1000") << size.name;
        }
        ASSERT_EQ(job.GeometriesCount(), 1001) << size.name;
        EXPECT_EQ(job.Geometry(1000)[0].x, 1000) << size.name;
        EXPECT_EQ(job.Geometry(1000).ParentJob(), &job);
        EXPECT_TRUE(job.FNonSignificantReadError) << size.name;
        EXPECT_FALSE(job.FSignificantReadError) << size.name;
    }
}

// A read cancelled between runs of steps leaves through the calling thread after the
// helpers stopped; no step joins the job afterwards.
TEST(StepWorkers, ACancelledReadStopsTheHelpersAndRaises) {
    for (const Sizes& size : kSizes) {
        TJobData job;
        PrepareJob(job);
        int polls = 0;
        TReadingPollScope scope([&polls] { return ++polls > 2; });
        EXPECT_THROW(ReadStepsOnWorkers(job, kSteps, size.lines, FillStep), TReadingCancelled) << size.name;
        EXPECT_LT(job.GeometriesCount(), kSteps) << size.name;
    }
}

}  // namespace
}  // namespace qm
