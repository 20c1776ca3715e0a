// How many leading modes of a job are translations and rotations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results/resultdata_job.h"

namespace qm {
namespace {

struct Atom {
    std::int32_t type;
    TVect pos;
};

struct ZeroFreqsCase {
    const char* name;
    std::vector<Atom> atoms;
    std::int32_t expected;
};

class JobZeroFreqs : public ::testing::TestWithParam<ZeroFreqsCase> {};

TEST_P(JobZeroFreqs, CountsTranslationsAndRotations) {
    const ZeroFreqsCase& c = GetParam();
    TJobData job;
    job.ftype = jtfreq;
    TOrientSlot& slot = job.SourceAtoms(0);
    slot.existing = true;
    TVectsArray coords;
    for (const Atom& a : c.atoms) {
        slot.atoms.Add(a.type);
        job.fatoms.Add(a.type);
        coords.Add(a.pos);
    }
    TMainGeometry& main = job.MainGeometry();
    main.SetSourceCoords(0, coords);
    main.ApplyOrient(0);
    main.WatchExisting();
    job.FZeroFrequenciesCount = -1;
    job.StandCheckZeroFreqsCount();
    EXPECT_EQ(job.FZeroFrequenciesCount, c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Molecules, JobZeroFreqs,
    ::testing::Values(
        ZeroFreqsCase{"water", {{8, {0, 0, 0.12}}, {1, {0, 0.76, -0.47}}, {1, {0, -0.76, -0.47}}}, 6},
        ZeroFreqsCase{"carbon dioxide", {{6, {0, 0, 0}}, {8, {0, 0, 1.16}}, {8, {0, 0, -1.16}}}, 5},
        ZeroFreqsCase{"acetylene", {{1, {-1.66, 0, 0}}, {6, {-0.6, 0, 0}}, {6, {0.6, 0, 0}}, {1, {1.66, 0, 0}}}, 5},
        ZeroFreqsCase{"slightly bent", {{8, {0, 0, 0}}, {6, {0, 0.001, 1.16}}, {8, {0, 0, 2.32}}}, 6},
        ZeroFreqsCase{"hydrogen chloride", {{1, {0, 0, 0}}, {17, {0, 0, 1.27}}}, 5},
        ZeroFreqsCase{"acetylene off the axes", {{1, {1, 1, 1}}, {6, {1.7, 1.7, 1.7}}, {6, {2.4, 2.4, 2.4}}, {1, {3, 3, 3}}}, 5},
        ZeroFreqsCase{"planar benzene ring", {{6, {1.39, 0, 0}}, {6, {0.695, 1.204, 0}}, {6, {-0.695, 1.204, 0}},
                                              {6, {-1.39, 0, 0}}, {6, {-0.695, -1.204, 0}}, {6, {0.695, -1.204, 0}}}, 6},
        ZeroFreqsCase{"argon atom", {{18, {0, 0, 0}}}, 0}));

}  // namespace
}  // namespace qm
