// The kinds of real files written by the supported programs.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>

#include "results/filetypes_u.h"
#include "support/test_env.h"

namespace qm {
namespace {

struct TFixtureCase {
    const char* file;  // in tests/data/kinds
    TJobFileType expected;
};

std::string FixtureName(const ::testing::TestParamInfo<TFixtureCase>& info) {
    std::string name;
    for (const char c : std::string(info.param.file)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

void PrintTo(const TFixtureCase& c, std::ostream* os) { *os << c.file; }

class FileKindSamples : public ::testing::TestWithParam<TFixtureCase> {};

TEST_P(FileKindSamples, Fixture) {
    const auto file = test::TestData(std::string("kinds/") + GetParam().file);
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    EXPECT_EQ(JobFileTypeName(WatchFileType(file)), JobFileTypeName(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Programs, FileKindSamples,
    ::testing::Values(TFixtureCase{"gaussian_water_ccd.log", jftGauss},
                      TFixtureCase{"gaussian_water_mp2.com", jftStandInp},
                      TFixtureCase{"gaussian_dvb_sp.gjf", jftGaussGJF},
                      TFixtureCase{"gamess_water_mp2.out", jftGamess},
                      TFixtureCase{"gamess_water_mp2.dat", jftGamPunch},
                      TFixtureCase{"gamess_water_mp2.inp", jftStandInp},
                      TFixtureCase{"firefly_dvb_dispersion.out", jftGamess},
                      TFixtureCase{"gamessuk_water_mp2.out", jftGamessUK},
                      TFixtureCase{"adf_nh3.adfout", jftADF},
                      TFixtureCase{"dalton_dvb_dispersion.out", jftDalton},
                      TFixtureCase{"jaguar_water_lmp2.out", jftJaguar},
                      TFixtureCase{"openmolcas_water_mbpt2.out", jftMolcas},
                      TFixtureCase{"molcas_test_espf.out", jftMolcas},
                      TFixtureCase{"molpro_h2o_mp2.out", jftMolpro},
                      TFixtureCase{"nwchem_water_mp2.out", jftNWChem},
                      TFixtureCase{"orca_water_mp2.out", jftOrca},
                      TFixtureCase{"orca_water_smd.log", jftOrca},
                      TFixtureCase{"psi4_water_mp2.out", jftPSI},
                      TFixtureCase{"qchem_water_smd.out", jftQChem},
                      TFixtureCase{"qchem_water_smd.fchk", jftFCH},
                      TFixtureCase{"cfour_water_ccd.c4", jftCfour},
                      TFixtureCase{"turbomole_water.log", jftTurbomole},
                      TFixtureCase{"turbomole_dvb_gopt_job.last", jftTurbomole},
                      TFixtureCase{"xtb_dvb_sp.out", jftxtbout},
                      TFixtureCase{"xtbopt.log", jftMultyStructXYZ},
                      TFixtureCase{"xtb_dvb_opt.xyz", jftxyz},
                      TFixtureCase{"xtbtopo.mol", jftMDL},
                      TFixtureCase{"gradient", jftTurbomoleGradient},
                      TFixtureCase{"xtb_g98.out", jftGauss},
                      TFixtureCase{"uracil_two.xyz", jftMultyStructXYZ},
                      TFixtureCase{"uracil_one.xyz", jftxyz},
                      TFixtureCase{"example_MEP_trj.xyz", jftMultyStructXYZ},
                      TFixtureCase{"water_mp2.molden", jftMolden}),
    FixtureName);

// The whole shared sample collection, when it is present, against the expected kinds
// listed in tests/data/kinds/samples_expected.tsv.
std::filesystem::path SamplesFolder() {
    const char* env = std::getenv("QM_SAMPLES_DIR");
    return env && *env ? std::filesystem::path(env) : std::filesystem::path("/work/shared/samples");
}

std::map<std::string, std::string> ExpectedSampleKinds() {
    std::map<std::string, std::string> expected;
    std::ifstream in(test::TestData("kinds/samples_expected.tsv"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        expected[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return expected;
}

TEST(FileKindSamples, WholeSampleCollection) {
    const std::filesystem::path root = SamplesFolder();
    if (!std::filesystem::is_directory(root)) GTEST_SKIP() << "no sample collection at " << root;
    const std::map<std::string, std::string> expected = ExpectedSampleKinds();
    ASSERT_GT(expected.size(), 500u);
    std::size_t seen = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = entry.path().lexically_relative(root).generic_string();
        const auto it = expected.find(relative);
        if (it == expected.end()) {
            ADD_FAILURE() << "no expected kind for " << relative;
            continue;
        }
        ++seen;
        EXPECT_EQ(JobFileTypeName(WatchFileType(entry.path())), it->second) << relative;
    }
    EXPECT_EQ(seen, expected.size()) << "files of the table are missing from the collection";
}

}  // namespace
}  // namespace qm
