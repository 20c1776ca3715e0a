// The count of non-vibrational modes: 6 for a bent or planar molecule, 5 for a linear
// one or two atoms, 0 for one atom.
#include <gtest/gtest.h>

#include <vector>

#include "results/resultdata_zerofreqs.h"

namespace qm {
namespace {

// Runs StandCheckZeroFreqsCount once per shape as a parameterised test. The body fills in
// positions only and leaves the job's atom list and ftype as constructed, so the expected count
// has to follow from the coordinates alone.
struct TZeroCase {
    const char* what;
    std::vector<TVect> positions;
    std::int32_t expected;
};

class ZeroFreqs : public ::testing::TestWithParam<TZeroCase> {};

TEST_P(ZeroFreqs, CountFollowsTheShapeOfTheMainGeometry) {
    const TZeroCase& c = GetParam();
    TJobData job;
    TMainGeometry& main = job.MainGeometry();
    for (const TVect& p : c.positions) main.Add(p);
    main.existing = true;
    job.FZeroFrequenciesCount = -1;
    StandCheckZeroFreqsCount(job);
    EXPECT_EQ(job.FZeroFrequenciesCount, c.expected) << c.what;
}

// The acetylene points step by 0.7, 0.7 and 0.6 along the (1, 1, 1) direction, so they are linear
// without lying on a coordinate axis. The ring is flat but not linear, so it keeps 6.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ZeroFreqs,
    ::testing::Values(TZeroCase{"water", {{0, 0, 0.1173}, {0, 0.7572, -0.4692}, {0, -0.7572, -0.4692}}, 6},
                      TZeroCase{"carbon dioxide", {{0, 0, -1.16}, {0, 0, 0}, {0, 0, 1.16}}, 5},
                      TZeroCase{"acetylene off the axes", {{1, 1, 1}, {1.7, 1.7, 1.7}, {2.4, 2.4, 2.4}, {3, 3, 3}}, 5},
                      TZeroCase{"a diatomic", {{0, 0, 0}, {0, 0, 1.1}}, 5},
                      TZeroCase{"one atom", {{0, 0, 0}}, 0},
                      TZeroCase{"planar benzene ring", {{1.39, 0, 0}, {0.695, 1.204, 0}, {-0.695, 1.204, 0},
                                                        {-1.39, 0, 0}, {-0.695, -1.204, 0}, {0.695, -1.204, 0}}, 6}));

}  // namespace
}  // namespace qm
