// Every NWChem fixture cut at ten places loads without an exception, and what is kept
// fits the atoms of its job.
#include <gtest/gtest.h>

#include <string>

#include "nwchem/nwchem_fixture.h"
#include "support/reader_cuts.h"

namespace qm {
namespace {

class NWChemCuts : public ::testing::TestWithParam<std::string> {};

TEST_P(NWChemCuts, TruncatedOutputLoads) {
    RegisterNWChemReaders();
    test::LoadCutCopies(test::TestData("nwchem/" + GetParam()), jftNWChem, 10);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, NWChemCuts,
                         ::testing::Values("dvb_sp_ks.out", "dvb_sp_hf.out", "dvb_un_sp_ks.out", "dvb_gopt_ks.out",
                                           "dvb_ir.out", "dvb_td.out", "water_mp2.out", "water_ccsd_t.out",
                                           "h2co_b3lyp_sp.out", "h2co_tddft.out", "h2o_opt_freq.out",
                                           "water_giao.out"));

}  // namespace
}  // namespace qm
