// Every Molpro, Dalton, Jaguar and Turbomole output of the shared sample collection, when
// it is at hand: each opens as the program opens it, each cut at ten places opens
// without failing, and the key numbers agree with what the files print.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "readers/register_readers.h"
#include "results/filetypes_u.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include "support/reader_fixtures.h"

namespace qm {
namespace {

class OtherSamples : public test::ReaderTest<RegisterAllReaders> {
protected:
    // Loads a sample as the program opens it; skips the test when the collection is absent.
    static TResultData Open(const std::string& relative) {
        const std::filesystem::path path = test::SharedSample(relative);
        TResultData store;
        if (path.empty()) return store;
        std::string error;
        EXPECT_TRUE(LoadFileIntoStore(store, path, jftUnknown, error)) << relative << ": " << error;
        return store;
    }

    // The sample holds one job with that energy.
    static void ExpectOneJobWithEnergy(const std::string& relative, double expected) {
        const TResultData store = Open(relative);
        ASSERT_EQ(store.JobsCount(), 1) << relative;
        double energy = 0;
        ASSERT_TRUE(store.Job(0).GetEnergy(energy)) << relative;
        EXPECT_DOUBLE_EQ(energy, expected) << relative;
    }
};

#define SKIP_WITHOUT(relative) \
    if (test::SharedSample(relative).empty()) GTEST_SKIP() << "sample collection not present"

// The outputs of the four programs: every file whose kind is one of theirs, and the
// Molpro .log files whatever their kind.
std::vector<std::filesystem::path> Outputs() {
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"Molpro", "DALTON", "Jaguar", "Turbomole"}) {
        const std::filesystem::path root = test::SharedSample(folder);
        if (root.empty()) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) continue;
            const TJobFileType kind = WatchFileType(entry.path());
            if (kind == jftMolpro || kind == jftDalton || kind == jftJaguar || kind == jftTurbomole ||
                entry.path().extension() == ".log")
                files.push_back(entry.path());
        }
    }
    return files;
}

TEST_F(OtherSamples, EveryOutputOpensWholeAndCut) {
    const std::vector<std::filesystem::path> files = Outputs();
    if (files.empty()) GTEST_SKIP() << "sample collection not present";
    EXPECT_GE(files.size(), 50u);  // the outputs, .log and .xml files of the four programs
    for (const std::filesystem::path& file : files) {
        const TJobFileType kind = WatchFileType(file);
        TResultData store;
        std::string error;
        // A file of no known kind (some of the programs' side logs) is refused with a reason.
        EXPECT_EQ(LoadFileIntoStore(store, file, jftUnknown, error), kind != jftUnknown) << file << ": " << error;
        if (kind == jftUnknown) continue;
        TParserList full;
        full.LoadFromFile(file);
        for (std::int32_t k = 1; k <= 10; ++k) {
            const std::int32_t cut = static_cast<std::int32_t>(static_cast<std::int64_t>(full.Count()) * k / 11);
            TResultData part;
            EXPECT_NO_THROW(part = test::ReadAs(test::Head(full, cut), kind)) << file << " cut at " << cut;
        }
    }
}

TEST_F(OtherSamples, MolproNumbers) {
    SKIP_WITHOUT("Molpro/basicMolpro2018/dvb_sphf.out");
    ExpectOneJobWithEnergy("Molpro/basicMolpro2018/dvb_sphf.out", -379.746610025206);
    {
        TResultData store = Open("Molpro/basicMolpro2018/dvb_gopt.out");
        ASSERT_EQ(store.JobsCount(), 1);
        const TJobData& job = store.Job(0);
        EXPECT_EQ(job.ftype, jtopt);
        double energy = 0;
        ASSERT_TRUE(job.GetEnergy(energy));
        EXPECT_DOUBLE_EQ(energy, -382.048357882605);
        // The first atom of the "Current geometry" block.
        EXPECT_DOUBLE_EQ(job.GetMainGeometry()[0].y, 0.2545401366);
        EXPECT_DOUBLE_EQ(job.GetMainGeometry()[0].z, 1.3960084804);
    }
    {
        TResultData store = Open("Molpro/basicMolpro2018/dvb_ir.out");
        ASSERT_EQ(store.JobsCount(), 2);
        const TJobData& job = store.Job(1);
        ASSERT_GT(job.FrequenciesCount(), 0);
        EXPECT_DOUBLE_EQ(job.Frequency(0).FFreq, 55.87);
        EXPECT_DOUBLE_EQ(job.Frequency(0).FIRInten, 0.04);
    }
}

TEST_F(OtherSamples, DaltonNumbers) {
    SKIP_WITHOUT("DALTON/basicDALTON-2018/dvb_dispersion_bp86_d3zero.out");
    ExpectOneJobWithEnergy("DALTON/basicDALTON-2018/dvb_dispersion_bp86_d3zero.out", -382.328034251356);
}

TEST_F(OtherSamples, JaguarNumbers) {
    SKIP_WITHOUT("Jaguar/basicJaguar8.3/dvb_sp_hf.out");
    ExpectOneJobWithEnergy("Jaguar/basicJaguar8.3/dvb_sp_hf.out", -379.76910572640);
    {
        TResultData store = Open("Jaguar/basicJaguar8.3/dvb_gopt_hf.out");
        ASSERT_EQ(store.JobsCount(), 1);
        const TJobData& job = store.Job(0);
        const std::vector<double> printed{-379.76560371388, -379.77701485038, -379.77792047309, -379.77795433161};
        ASSERT_EQ(job.GeometriesCount(), 4);
        for (std::int32_t i = 0; i < 4; ++i)
            EXPECT_DOUBLE_EQ(job.Geometry(i).FEnergy, printed[static_cast<std::size_t>(i)]) << i;
    }
    {
        TResultData store = Open("Jaguar/basicJaguar8.3/dvb_ir.out");
        ASSERT_EQ(store.JobsCount(), 1);
        const TJobData& job = store.Job(0);
        ASSERT_EQ(job.FrequenciesCount(), 54);
        EXPECT_DOUBLE_EQ(job.Frequency(0).FFreq, 53.46);
        EXPECT_DOUBLE_EQ(job.Frequency(0).FIRInten, 0.03);
    }
    {
        // A relaxed scan opens as its first optimisation; its final geometry ends where
        // the scan reports the point, so it takes no energy of the next point.
        TResultData store = Open("Jaguar/basicJaguar8.3/dvb_scan_relaxed.out");
        ASSERT_EQ(store.JobsCount(), 1);
        const TJobData& job = store.Job(0);
        EXPECT_EQ(job.ftype, jtopt);
        ASSERT_EQ(job.GeometriesCount(), 4);
        EXPECT_DOUBLE_EQ(job.Geometry(0).FEnergy, -382.30715540636);
        EXPECT_DOUBLE_EQ(job.Geometry(3).FEnergy, -382.30826538703);
        EXPECT_TRUE(job.MainGeometry().existing);
        EXPECT_FALSE(job.MainGeometry().FHasEnergy);
    }
}

TEST_F(OtherSamples, TurbomoleNumbers) {
    SKIP_WITHOUT("Turbomole/basicTurbomole7.5/dvb_sp/dscf.out");
    ExpectOneJobWithEnergy("Turbomole/basicTurbomole7.5/dvb_sp/dscf.out", -379.76225629614);
}

}  // namespace
}  // namespace qm
