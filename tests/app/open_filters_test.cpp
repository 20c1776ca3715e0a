// The filters of the open dialogs: all supported kinds first, then one per program,
// following the readers that are installed, and "Any file" last.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/OpenFilters.h"
#include "results/resultdata_load.h"

namespace qm::test {
namespace {

const TOpenFilter* Find(const std::vector<TOpenFilter>& filters, const std::string& caption) {
    const auto it = std::find_if(filters.begin(), filters.end(), [&](const TOpenFilter& f) { return f.caption == caption; });
    return it == filters.end() ? nullptr : &*it;
}

bool Has(const TOpenFilter& filter, const std::string& pattern) {
    return std::find(filter.patterns.begin(), filter.patterns.end(), pattern) != filter.patterns.end();
}

TEST(OpenFilters, AllSupportedFirstThenOnePerProgramThenAnyFile) {
    ClearLoadReaders();
    SetJobReader(jftGauss, [](TJobData&, const TParserList&, std::int32_t, std::int32_t) {});
    const std::vector<TOpenFilter> filters = OpenFileFilters();
    ClearLoadReaders();

    ASSERT_GE(filters.size(), 4u);
    EXPECT_EQ(filters.front().caption, "All supported files");
    EXPECT_EQ(filters.back().DialogText(), "Any file (*)");
    EXPECT_EQ(filters.back().caption, PreselectedOpenFilter);
    EXPECT_NE(Find(filters, "Output files (.out, .log)"), nullptr);

    // Gaussian outputs have a reader; checkpoints are opened through formchk.
    const TOpenFilter* gaussian = Find(filters, "Gaussian");
    ASSERT_NE(gaussian, nullptr);
    EXPECT_EQ(gaussian->DialogText(), "Gaussian (*.log *.out *.chk)");
    // The structure texts the opening road reads itself.
    const TOpenFilter* xyz = Find(filters, "XYZ");
    ASSERT_NE(xyz, nullptr);
    EXPECT_TRUE(Has(*xyz, "*.xyz"));
    EXPECT_NE(Find(filters, "HyperChem"), nullptr);
    // No reader, no filter.
    EXPECT_EQ(Find(filters, "ORCA"), nullptr);
    EXPECT_EQ(Find(filters, "GAMESS and Firefly"), nullptr);

    // Every pattern of a program is among all supported files, once.
    const TOpenFilter& all = filters.front();
    for (const TOpenFilter* f : {gaussian, xyz})
        for (const std::string& p : f->patterns) EXPECT_TRUE(Has(all, p)) << p;
    for (const std::string& p : all.patterns) EXPECT_EQ(std::count(all.patterns.begin(), all.patterns.end(), p), 1);
}

TEST(OpenFilters, AnotherInstalledReaderBringsItsProgram) {
    ClearLoadReaders();
    SetJobReader(jftOrca, [](TJobData&, const TParserList&, std::int32_t, std::int32_t) {});
    const std::vector<TOpenFilter> filters = OpenFileFilters();
    ClearLoadReaders();
    const TOpenFilter* orca = Find(filters, "ORCA");
    ASSERT_NE(orca, nullptr);
    EXPECT_EQ(orca->DialogText(), "ORCA (*.out *.log)");
    EXPECT_TRUE(Has(filters.front(), "*.out"));
}

}  // namespace
}  // namespace qm::test
