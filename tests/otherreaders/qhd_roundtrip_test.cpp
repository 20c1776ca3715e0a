// Every output the landed readers open, saved in the program's own data file and read
// back, gives the same jobs, names, abstracts, geometries, energies and modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "otherreaders/other_readers_testing.h"
#include "results/filetypes_u.h"
#include "support/qhd_compare.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// The outputs (and inputs that load as jobs) of a folder, in name order.
std::vector<fs::path> Outputs(const fs::path& folder) {
    static const std::set<std::string> skipped{".md", ".sh", ".py", ".nw", ".in", ".inp", ".com", ".cclib",
                                               ".zmat", ".dat", ".fchk", ".mol", ".t21", ".t41"};
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const fs::path& p = entry.path();
        const std::string name = p.filename().string();
        if (skipped.count(p.extension().string()) != 0 || name.starts_with("LICENSE") || name.starts_with("."))
            continue;
        files.push_back(p);
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Loads, saves, reads back and compares; the number of jobs loaded.
std::int32_t RoundTrip(const fs::path& path) {
    // A file the program refuses (of no known kind, or of a kind read on another road
    // such as a plain XYZ file) has nothing to save.
    const TJobFileType kind = WatchFileType(path);
    RegisterAllReaders();
    if (kind == jftUnknown || !LoadReaderInstalled(kind)) return 0;
    TResultData saved;
    LoadOutput(path, saved);
    TempDir dir;
    const fs::path qhd = dir / "roundtrip.qhd";
    saved.SaveAllToQhdFile(qhd, 818);
    TResultData read;
    std::string error;
    EXPECT_TRUE(LoadFileIntoStore(read, qhd, jftUnknown, error)) << path << ": " << error;
    EXPECT_EQ(read.fType, jftQuillomarData) << path;
    TQhdComparison comparison;
    comparison.Compare(saved, read);
    for (const std::string& d : comparison.differences) ADD_FAILURE() << path << ": " << d;
    return saved.JobsCount();
}

TEST(QhdRoundTrip, EveryReaderFixtureComesBackTheSame) {
    // (Some Gaussian fixtures are step windows that load no job.)
    std::int32_t jobs = 0;
    for (const std::string folder : {"gaussian", "gaussian_multi", "gaussian_inputs", "nwchem", "adf", "qchem",
                                     "molcas", "psi4", "cfour", "priroda", "xtb_dvb", "xtb_scan", "trajectories"})
        for (const fs::path& path : Outputs(TestData(folder)))
            if (!(folder.starts_with("xtb") && path.extension() == ".out")) jobs += RoundTrip(path);
    EXPECT_GT(jobs, 50);
}

// The shared sample collection, when it is at hand.
void RoundTripSamples(const std::string& folder) {
    const fs::path root = SharedSample(folder);
    if (root.empty()) GTEST_SKIP() << "the shared samples are not at hand";
    for (const fs::path& path : Outputs(root)) RoundTrip(path);
}

TEST(QhdRoundTrip, EveryGaussianSample) { RoundTripSamples("Gaussian"); }
TEST(QhdRoundTrip, EveryNWChemSample) { RoundTripSamples("NWChem"); }
TEST(QhdRoundTrip, EveryADFSample) { RoundTripSamples("ADF"); }
TEST(QhdRoundTrip, EveryQChemSample) { RoundTripSamples("QChem"); }
TEST(QhdRoundTrip, EveryMolcasSample) { RoundTripSamples("Molcas"); }
TEST(QhdRoundTrip, EveryPsiSample) { RoundTripSamples("Psi4"); }
TEST(QhdRoundTrip, EveryCfourSample) { RoundTripSamples("CFOUR"); }

}  // namespace
}  // namespace qm::test
