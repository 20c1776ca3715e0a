#pragma once
// Helpers of the other programs' reader tests: loading a file as the program does, the
// shared sample collection when it is present, and numbers printed in a file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "readers/register_readers.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include "support/test_env.h"

namespace qm::test {

// Loads a file through the opening road (kind detected); fails the test when it raises.
inline void LoadOutput(const std::filesystem::path& path, TResultData& store) {
    RegisterAllReaders();
    SetDoNotShowSpecHints(true);
    std::string error;
    EXPECT_TRUE(LoadFileIntoStore(store, path, jftUnknown, error)) << path << ": " << error;
}

// A file of the shared sample collection (QM_SAMPLES_DIR, by default
// /work/shared/samples); empty when the collection is not at hand.
inline std::filesystem::path SharedSample(const std::string& relative) {
    const char* env = std::getenv("QM_SAMPLES_DIR");
    const std::filesystem::path root = env && *env ? env : "/work/shared/samples";
    const std::filesystem::path path = root / relative;
    return std::filesystem::exists(path) ? path : std::filesystem::path();
}

// The numbers after `label` on every line of a file that contains it, in file order
// (the first number after the label on each such line).
inline std::vector<double> PrintedNumbers(const std::filesystem::path& path, const std::string& label) {
    std::vector<double> values;
    TParserList list;
    list.LoadFromFile(path);
    for (std::int32_t i = 0; i < list.Count(); ++i) {
        const std::string line = list.GetAnsiString(i);
        const std::size_t at = line.find(label);
        if (at == std::string::npos) continue;
        const char* p = line.c_str() + at + label.size();
        while (*p != 0 && std::string_view("+-.0123456789").find(*p) == std::string_view::npos) ++p;
        if (*p != 0) values.push_back(std::strtod(p, nullptr));
    }
    return values;
}

}  // namespace qm::test
