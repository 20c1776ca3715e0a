// Every output of these readers cut at ten places still loads: no crash, no exception
// out of the loading road.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "otherreaders/other_readers_testing.h"

namespace qm {
namespace {

// Loads shortened copies of the readers' outputs and requires each load to report success. Outputs
// gathers the files by extension from the test data and adds those shared samples that are
// present; the test then cuts, writes and loads each in turn.
std::vector<std::filesystem::path> Outputs() {
    std::vector<std::filesystem::path> files;
    for (const char* dir : {"qchem", "molcas", "psi4", "cfour", "priroda"})
        for (const auto& e : std::filesystem::directory_iterator(test::TestData(dir))) {
            const std::string ext = e.path().extension().string();
            if (ext == ".out" || ext == ".c4") files.push_back(e.path());
        }
    for (const char* shared : {"Molcas/basicOpenMolcas18.0/dvb_ir.out", "Psi4/basicPsi4-1.7/dvb_gopt_rhf.out",
                               "CFOUR/basicCFOUR2.1/water_ccsdpt.c4", "QChem/basicQChem6.0/water_hf_solvent_sm12_mk.out"})
        if (auto p = test::SharedSample(shared); !p.empty()) files.push_back(p);
    return files;
}

TEST(CutOutputs, EveryCutLoadsWithoutRaising) {
    const test::TempDir dir;
    for (const auto& path : Outputs()) {
        const std::string text = test::ReadFile(path);
        for (int k = 1; k <= 10; ++k) {
            // Tenths would end at the whole file; elevenths leave out both the empty and the full
            // text. A file of 1100 bytes is cut at 100, 200 and so on to 1000, wherever that falls
            // in a line.
            const std::size_t at = text.size() * static_cast<std::size_t>(k) / 11;
            // The copy keeps the file's name and extension, and each cut overwrites the one
            // before.
            const auto cut = dir / path.filename().string();
            test::WriteFile(cut, text.substr(0, at));
            TResultData store;
            RegisterAllReaders();
            SetDoNotShowSpecHints(true);
            std::string error;
            EXPECT_TRUE(LoadFileIntoStore(store, cut, jftUnknown, error)) << path << " cut at " << at << ": " << error;
        }
    }
}

}  // namespace
}  // namespace qm
