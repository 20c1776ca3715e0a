// Outputs with many optimisation steps are read on worker threads; the jobs must equal
// those of the serial reading, also when a step cannot be read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "readers/register_readers.h"
#include "results/readingworkers.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include "support/reader_fixtures.h"
#include "support/store_compare.h"

namespace qm {
namespace {

using test::LinesWith;

// The lines of a fixture with lines body..bodyend-1 repeated `times` times.
TParserList Repeated(const TParserList& list, std::int32_t body, std::int32_t bodyend, std::int32_t times) {
    TParserList out;
    for (std::int32_t i = 0; i < body; ++i) out.Add(list.AnsiLine(i));
    for (std::int32_t t = 0; t < times; ++t)
        for (std::int32_t i = body; i < bodyend; ++i) out.Add(list.AnsiLine(i));
    for (std::int32_t i = bodyend; i < list.Count(); ++i) out.Add(list.AnsiLine(i));
    return out;
}

// A Molpro optimisation whose points print their coordinates: the head of dvb_gopt.out
// to its "PROGRAM * OPT" line, then the .log points, the later ones many times.
TParserList ManyMolproPoints(std::int32_t times) {
    const TParserList out = test::LoadFixture("molpro/dvb_gopt.out");
    const TParserList log = test::LoadFixture("molpro/dvb_gopt_log_3points.log");
    TParserList list = test::Head(out, LinesWith(out, " PROGRAM * OPT")[0] + 1);
    list.AddAnsiStrings(&log);
    return Repeated(list, LinesWith(list, " Optimization point 2")[0], list.Count(), times);
}

// A Jaguar optimisation with its step blocks repeated.
TParserList ManyJaguarSteps(std::int32_t times) {
    const TParserList list = test::LoadFixture("jaguar/dvb_gopt_hf.out");
    return Repeated(list, LinesWith(list, "  geometry optimization step  1")[0],
                    LinesWith(list, "  geometry optimization step  4")[0], times);
}

class ParallelSteps : public test::ReaderTest<RegisterAllReaders> {
protected:
    void TearDown() override {
        SetReadingWorkersUse(TReadingWorkersUse::Auto);
        test::ReaderTest<RegisterAllReaders>::TearDown();
    }

    static void ExpectSameBothWays(const TParserList& list, TJobFileType kind, std::int32_t minsteps) {
        SetReadingWorkersUse(TReadingWorkersUse::Never);
        const TResultData serial = test::ReadAs(list, kind);
        SetReadingWorkersUse(TReadingWorkersUse::Always);
        const TResultData parallel = test::ReadAs(list, kind);
        ASSERT_EQ(serial.JobsCount(), 1);
        EXPECT_GE(serial.Job(0).GeometriesCount(), minsteps);
        EXPECT_THAT(test::StoreDifferences(serial, parallel), testing::IsEmpty());
    }
};

TEST_F(ParallelSteps, MolproPointsAsSerial) {
    ExpectSameBothWays(ManyMolproPoints(100), jftMolpro, 128);
}

TEST_F(ParallelSteps, JaguarStepsAsSerial) {
    ExpectSameBothWays(ManyJaguarSteps(50), jftJaguar, 128);
}

TEST_F(ParallelSteps, StepThatCannotBeReadEndsTheStepsAsSerial) {
    for (const bool molpro : {true, false}) {
        TParserList list = molpro ? ManyMolproPoints(100) : ManyJaguarSteps(50);
        // A coordinate of a table in the middle no longer converts.
        const std::vector<std::int32_t> tables =
            LinesWith(list, molpro ? " ATOMIC COORDINATES" : "  atom               x");
        const std::int32_t row = tables[tables.size() / 2] + (molpro ? 5 : 1);
        std::string line = list.GetAnsiString(row);
        line.replace(line.rfind('.') - 1, 1, "x");
        list.SetAnsiString(row, line);
        ExpectSameBothWays(list, molpro ? jftMolpro : jftJaguar, 32);
        const TResultData parallel = test::ReadAs(list, molpro ? jftMolpro : jftJaguar);
        ASSERT_EQ(parallel.JobsCount(), 1);
        EXPECT_NE(parallel.Job(0).fname.find(cCantReadProperlySuffix), std::string::npos) << molpro;
        EXPECT_LT(parallel.Job(0).GeometriesCount(), static_cast<std::int32_t>(tables.size())) << molpro;
    }
}

}  // namespace
}  // namespace qm
