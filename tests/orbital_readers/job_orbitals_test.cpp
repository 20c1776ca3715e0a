// GAMESS and ORCA outputs opened as the program opens them carry the basis and orbitals
// that their job readers hand to the orbital readers.
#include <gtest/gtest.h>

#include <string>

#include "orbital_readers/ao_overlap.h"
#include "readers/register_readers.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include "support/test_env.h"

namespace qm {
namespace {

struct JobCase {
    const char* file;
    std::int32_t sets;       // alpha (and beta) sets of the main geometry
    double electrons;        // in the occupied orbitals of all sets
};

TEST(JobOrbitals, OpenedOutputsHoldOrthonormalOrbitalsWithTheElectrons) {
    const JobCase cases[] = {
        {"orbital_readers/gamess_dvb_sp.out", 1, 70},
        {"orbital_readers/gamess_dvb_un_sp.out", 2, 69},
        {"orbital_readers/orca_dvb_sp_hf.out", 1, 70},
        {"orbital_readers/orca_dvb_sp_un_hf.out", 2, 69},
    };
    RegisterAllReaders();
    for (const JobCase& c : cases) {
        SCOPED_TRACE(c.file);
        TResultData store;
        std::string error;
        ASSERT_TRUE(LoadFileIntoStore(store, test::TestData(c.file), jftUnknown, error)) << error;
        ASSERT_GE(store.JobsCount(), 1);
        const TJobData& job = store.Job(0);
        ASSERT_TRUE(job.FBasisData.Existing);
        const TOrbitalsMatrixList& list = job.MainGeometry().Orbitals();
        ASSERT_TRUE(list.OrbExisting);
        ASSERT_EQ(list.Count(), c.sets);
        double electrons = 0;
        for (std::int32_t k = 0; k < list.Count(); ++k) {
            const TOrbitalsMatrix& set = list.GetMatrix(k);
            const std::vector<double> overlap = test::OverlapMatrix(set, list.FCenters);
            EXPECT_LT(test::OrthonormalityError(set, overlap, set.GetOccupiedCount()), 2e-3);
            electrons += test::SetElectrons(set, overlap, c.sets == 1 ? 2 : 1);
        }
        EXPECT_NEAR(electrons, c.electrons, 0.05);
    }
}

}  // namespace
}  // namespace qm
