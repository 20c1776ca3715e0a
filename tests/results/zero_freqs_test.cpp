// The count of a job's leading non-vibrational modes.
#include <gtest/gtest.h>

#include <vector>

#include "molecule/chemdata_isotopes.h"
#include "results/resultdata_job.h"
#include "results/resultdata_thermo.h"

namespace qm {
namespace {

// Checks the count of zero modes that StandCheckZeroFreqsCount writes into a frequency job, with
// one table row per molecular shape. Each row becomes a fresh job with its atoms and main
// geometry, and the count is read back from that same job.
struct ZeroFreqsCase {
    const char* name;
    std::vector<std::int32_t> atoms;
    std::vector<TVect> positions;
    std::int32_t expected;
};

TEST(StandCheckZeroFreqsCount, TranslationsAndRotationsOfTheMolecule) {
    ReadNistIsotopesData();  // the principal moments weigh the atoms, as after start-up
    const ZeroFreqsCase cases[] = {
        {"water", {8, 1, 1}, {{0, 0, -0.07}, {0, 0.76, 0.55}, {0, -0.76, 0.55}}, 6},
        {"carbon dioxide", {6, 8, 8}, {{0, 0, 0}, {0, 0, 1.16}, {0, 0, -1.16}}, 5},
        {"acetylene off axis", {6, 6, 1, 1}, {{1, 1, 0.6}, {1, 1, -0.6}, {1, 1, 1.66}, {1, 1, -1.66}}, 5},
        {"diatomic", {6, 8}, {{0, 0, 0}, {0, 0, 1.13}}, 5},
        {"atom", {18}, {{0, 0, 0}}, 0},
    };
    for (const ZeroFreqsCase& c : cases) {
        TJobData job;
        job.ftype = jtfreq;
        for (const std::int32_t a : c.atoms) job.fatoms.Add(a);
        TMainGeometry& main = job.MainGeometry();
        for (const TVect& p : c.positions) main.Add(p);
        main.existing = true;
        // -1 is none of the expected counts, so a call that left the field alone would fail even
        // for the single atom, whose answer is 0.
        job.FZeroFrequenciesCount = -1;
        StandCheckZeroFreqsCount(job);
        EXPECT_EQ(job.FZeroFrequenciesCount, c.expected) << c.name;
    }
}

}  // namespace
}  // namespace qm
