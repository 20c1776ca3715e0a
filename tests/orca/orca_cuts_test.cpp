// Every ORCA output and Hessian file, whole and cut at ten places, loads without an
// exception, and every geometry it keeps fits its job's atoms.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "readers/register_readers.h"
#include "results/filetypes_u.h"
#include "support/reader_cuts.h"
#include "support/reader_fixtures.h"

namespace qm {
namespace {

class OrcaCuts : public test::ReaderTest<RegisterAllReaders> {};

// The fixtures, and the ORCA outputs of the shared sample collection when it is at hand.
std::vector<std::filesystem::path> Files() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(test::TestData("orca")))
        if (WatchFileType(entry.path()) == jftOrca || WatchFileType(entry.path()) == jftOrcaHess)
            files.push_back(entry.path());
    for (const char* folder : {"ORCA/basicORCA6.0", "NBO/basicNBO7.0/basicORCA5.0"}) {
        const std::filesystem::path root = test::SharedSample(folder);
        if (root.empty()) continue;
        for (const auto& entry : std::filesystem::directory_iterator(root))
            if (WatchFileType(entry.path()) == jftOrca) files.push_back(entry.path());
    }
    return files;
}

TEST_F(OrcaCuts, EveryFileCutAtTenPlacesLoads) {
    const std::vector<std::filesystem::path> files = Files();
    EXPECT_GE(files.size(), 10u);
    for (const std::filesystem::path& file : files) {
        const TJobFileType kind = WatchFileType(file);
        TResultData whole;
        std::string error;
        EXPECT_TRUE(LoadFileIntoStore(whole, file, jftUnknown, error)) << file << ": " << error;
        test::ExpectConsistentJobs(whole, file.filename().string());
        test::LoadCutCopies(file, kind, 10);
    }
}

}  // namespace
}  // namespace qm
