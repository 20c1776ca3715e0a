// A big ORCA optimisation is read on worker threads: its steps must equal the steps read
// one after the other, also when a step raises.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "readers/orca/orca_handoffs.h"
#include "readers/orca/orca_job.h"
#include "readers/register_readers.h"
#include "readers/step_workers.h"
#include "results/resultdata_finish.h"
#include "support/reader_fixtures.h"
#include "support/store_compare.h"

namespace qm {
namespace {

class OrcaParallel : public test::ReaderTest<RegisterAllReaders> {
protected:
    void TearDown() override {
        SetReadingWorkersUse(TReadingWorkersUse::Auto);
        test::ReaderTest<RegisterAllReaders>::TearDown();
    }
};

// dvb_gopt.out with its second and third cycles repeated until the optimisation holds
// enough lines for the worker threads (and some 300 cycles). `badcycle` (when not negative) gets an unreadable
// hyperfine coupling before its final energy.
TParserList BigOptimisation(std::int32_t& cycles, std::int32_t badcycle) {
    const TParserList source = test::LoadFixture("orca/dvb_gopt.out");
    const std::vector<std::int32_t> markers = test::LinesWith(source, "GEOMETRY OPTIMIZATION CYCLE");
    const std::int32_t from = markers.at(1);
    const std::int32_t to = test::LinesWith(source, "THE OPTIMIZATION HAS CONVERGED").at(0);
    const std::int32_t body = to - from;
    // Enough for the worker threads, and more cycles than the bad one's number.
    const std::int32_t times = std::max(static_cast<std::int32_t>(cLinesForReadingWorkers / body) + 2, 150);
    TParserList list;
    for (std::int32_t i = 0; i < from; ++i) list.Add(source.AnsiLine(i));
    cycles = 1;
    for (std::int32_t t = 0; t < times; ++t)
        for (std::int32_t i = from; i < to; ++i) {
            const std::string_view line = source.AnsiLine(i);
            if (line.find("GEOMETRY OPTIMIZATION CYCLE") != std::string_view::npos) ++cycles;
            if (cycles - 1 == badcycle && line.rfind("FINAL SINGLE POINT ENERGY", 0) == 0)
                for (const char* extra :
                     {"", "ORBITAL ENERGIES", "", "  NO   OCC          E(Eh)            E(eV) ",
                      "   0   2.0000     -20.000000      -544.2277", "   1   0.0000       0.100000         2.7211", "",
                      "ELECTRIC AND MAGNETIC HYPERFINE STRUCTURE", " Nucleus   0C : I=   0.5",
                      "                                                                     A(iso)=   1.x0000", ""})
                    list.Add(extra);
            list.Add(line);
        }
    for (std::int32_t i = to; i < source.Count(); ++i) list.Add(source.AnsiLine(i));
    return list;
}

// The windows of the cycles, as the reader cuts them.
std::vector<std::pair<std::int32_t, std::int32_t>> CycleWindows(const TParserList& list) {
    const std::vector<std::int32_t> cycles = test::LinesWith(list, "GEOMETRY OPTIMIZATION CYCLE");
    const std::int32_t end = test::LinesWith(list, "THE OPTIMIZATION HAS CONVERGED").at(0);
    std::vector<std::pair<std::int32_t, std::int32_t>> windows;
    for (std::size_t k = 0; k < cycles.size(); ++k) windows.push_back({cycles[k], k + 1 < cycles.size() ? cycles[k + 1] : end});
    return windows;
}

TEST_F(OrcaParallel, StepsOfABigOptimisationEqualTheSerialReading) {
    std::int32_t cycles = 0;
    const TParserList list = BigOptimisation(cycles, -1);
    const std::vector<std::pair<std::int32_t, std::int32_t>> windows = CycleWindows(list);
    ASSERT_EQ(static_cast<std::int32_t>(windows.size()), cycles);
    ASSERT_GE(windows.back().second - windows.front().first, cLinesForReadingWorkers);

    SetReadingWorkersUse(TReadingWorkersUse::Never);
    const TResultData serial = test::ReadAs(list, jftOrca);
    SetReadingWorkersUse(TReadingWorkersUse::Auto);
    const TResultData store = test::ReadAs(list, jftOrca);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fname, "Optimization");
    ASSERT_EQ(job.GeometriesCount(), cycles);
    for (std::int32_t k = 0; k < cycles; ++k) EXPECT_EQ(job.Geometry(k).ParentJob(), &job);
    EXPECT_THAT(test::StoreDifferences(serial, store), testing::IsEmpty());
    EXPECT_DOUBLE_EQ(job.MainGeometry().FEnergy, -382.055133399486);
}

// Orbitals read on a worker thread (the first cycle prints them) end up bound to the
// job's basis, not to the stand-in job the step was read for.
TEST_F(OrcaParallel, OrbitalsOfStepsReadOnWorkersAreBoundToTheJobsBasis) {
    std::int32_t cycles = 0;
    const TParserList list = BigOptimisation(cycles, -1);
    TOrcaHandOffs handoffs;
    handoffs.ReadBasis = [](TBasisData& basis, const TParserList&, std::int32_t, std::int32_t) { basis.Existing = true; };
    std::atomic<std::int32_t> read{0};
    handoffs.ReadOrbitals = [&read](TStepGeometry& step, const TParserList&, std::int32_t, std::int32_t) {
        ++read;
        step.EditOrbitals().SetCount(1);
    };
    const TOrcaHandOffs before = SetOrcaHandOffs(handoffs);
    const TResultData store = test::ReadAs(list, jftOrca);
    SetOrcaHandOffs(before);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(read.load(), 2);  // the first cycle and the final geometry
    ASSERT_EQ(job.Geometry(0).Orbitals().Count(), 1);
    EXPECT_EQ(job.Geometry(0).Orbitals().BasisData(), &job.FBasisData);
    EXPECT_EQ(job.MainGeometry().Orbitals().BasisData(), &job.FBasisData);
    EXPECT_EQ(job.Geometry(1).Orbitals().Count(), 0);
}

// A step that raises ends the job there: the steps before it and the step as far as it
// was read stay, the name says the job was not read properly.
TEST_F(OrcaParallel, ARaisingStepEndsTheStepsThere) {
    std::int32_t cycles = 0;
    const std::int32_t bad = 200;
    const TParserList list = BigOptimisation(cycles, bad);
    const TResultData store = test::ReadAs(list, jftOrca);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fname, "Optimization" + std::string(cCantReadProperlySuffix));
    ASSERT_EQ(job.GeometriesCount(), bad + 1);
    EXPECT_EQ(job.Geometry(bad).Count(), 20);
    EXPECT_FALSE(job.Geometry(bad).FHasEnergy);
    EXPECT_TRUE(job.Geometry(bad - 1).FHasEnergy);
}

}  // namespace
}  // namespace qm
