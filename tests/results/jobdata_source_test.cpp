// The job's own source lines and abstract.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "results/resultdata_job.h"

namespace qm {
namespace {

class FakeStore final : public TResultDataBase {
public:
    bool nosource = false;
    std::int32_t GetJobsCount() const override { return 1; }
    bool DoNotShowSource() const override { return nosource; }
    bool IsGaussianStore() const override { return false; }
};

TParserList Lines(const std::vector<std::string>& lines) {
    TParserList list;
    for (const std::string& l : lines) list.Add(l);
    return list;
}

std::vector<std::string> Abstract(const TJobData& job) {
    std::vector<std::string> out;
    for (int i = 0; i < job.fdescription.Count(); ++i) out.emplace_back(job.fdescription.AnsiLine(i));
    return out;
}

TEST(JobDataSource, AddSourceLineRecordsUnlessTheStoreKeepsNoSource) {
    FakeStore store;
    TJobData job(&store);
    const TParserList list = Lines({"abc", "defgh"});
    job.AddSourceLine(7, 2, 4);
    job.AddSourceLine(list, 1);
    ASSERT_EQ(job.fSourceLines.Count(), 2);
    EXPECT_EQ(job.fSourceLines.GetItem(0), (TSourceLineRec{7, 2, 4}));
    EXPECT_EQ(job.fSourceLines.GetItem(1), (TSourceLineRec{1, 1, 5}));

    store.nosource = true;
    job.AddSourceLine(8, 1, 1);
    job.AddSourceLine(list, 0);
    job.AddSourceLineStrip(list, 0, 1);
    EXPECT_EQ(job.fSourceLines.Count(), 2);
}

TEST(JobDataSource, AddSourceLineStripDoesNotClamp) {
    TJobData job;
    const TParserList list = Lines({"a", "bb", "ccc"});
    job.AddSourceLineStrip(list, 1, 4);
    ASSERT_EQ(job.fSourceLines.Count(), 4);
    EXPECT_EQ(job.fSourceLines.GetItem(0), (TSourceLineRec{1, 1, 2}));
    EXPECT_EQ(job.fSourceLines.GetItem(1), (TSourceLineRec{2, 1, 3}));
    EXPECT_EQ(job.fSourceLines.GetItem(2), (TSourceLineRec{3, 1, 0}));  // beyond the text
    EXPECT_EQ(job.fSourceLines.GetItem(3), (TSourceLineRec{4, 1, 0}));
    job.AddSourceLineStrip(list, 2, 1);  // empty range
    EXPECT_EQ(job.fSourceLines.Count(), 4);
}

TEST(JobDataSource, SearchConspectKeepsTheCallersBounds) {
    TJobData job;
    const TParserList list = Lines({"x", "ENERGY 1", "  a", "x", "ENERGY 2", "  b"});
    const std::int32_t beg = 0;
    const std::int32_t last = 5;
    EXPECT_TRUE(job.SearchConspect(list, {"ENERGY"}, {1}, {1}, 1, beg, last));
    EXPECT_EQ(Abstract(job), (std::vector<std::string>{"ENERGY 1", "  a", "ENERGY 2", "  b"}));
    ASSERT_EQ(job.fSourceLines.Count(), 4);
    EXPECT_EQ(job.fSourceLines.GetItem(3), (TSourceLineRec{5, 1, 3}));
    EXPECT_FALSE(job.SearchConspect(list, {"NOTHING"}, {1}, {1}, 1, beg, last));
}

TEST(JobDataSource, SearchConspectFromToFillsBeforeEveryBlock) {
    TJobData job;
    const TParserList list = Lines({"Block A", "a1", "", "Block B", "b1", "", "tail"});
    std::int32_t beg = 0;
    std::int32_t last = 6;
    // End: the first blank line within 1..5 lines after the start, taken itself.
    EXPECT_TRUE(job.SearchConspectFromToE(list, {"Block"}, {""}, {1}, {1}, {3}, {1}, {5}, {0}, 1, 1, false, beg,
                                          last));
    EXPECT_EQ(Abstract(job), (std::vector<std::string>{"", "Block A", "a1", "", "", "Block B", "b1", ""}));
    EXPECT_EQ(beg, 0);
    EXPECT_EQ(last, 5);
    EXPECT_EQ(job.fSourceLines.Count(), 6);
}

TEST(JobDataSource, SearchConspectFromToRunsPastTheEndOfTheText) {
    TJobData job;
    const TParserList list = Lines({"x", "Start here", "s1"});
    std::int32_t beg = 0;
    std::int32_t last = 2;
    // The end string never comes: the block runs four lines past its start.
    EXPECT_TRUE(job.SearchConspectFromToE(list, {"Start"}, {"END"}, {1}, {1}, {4}, {1}, {3}, {0}, 1, 0, true, beg,
                                          last));
    EXPECT_EQ(Abstract(job), (std::vector<std::string>{"Start here", "s1", "", "", ""}));
    EXPECT_EQ(beg, 1);
    EXPECT_EQ(last, 5);
    ASSERT_EQ(job.fSourceLines.Count(), 5);
    EXPECT_EQ(job.fSourceLines.GetItem(4), (TSourceLineRec{5, 1, 0}));
}

TEST(JobDataSource, SearchConspectFromToWithEndStringAndDecrement) {
    TJobData job;
    const TParserList list = Lines({"Head", "v1", "v2", "---- end", "Head", "w1", "---- end"});
    std::int32_t beg = 0;
    std::int32_t last = 6;
    // End at "----" within 1..4 lines, one line before it ends the block.
    EXPECT_TRUE(job.SearchConspectFromToE(list, {"Head"}, {"----"}, {1}, {1}, {9}, {1}, {4}, {1}, 1, 0, false, beg,
                                          last));
    EXPECT_EQ(Abstract(job), (std::vector<std::string>{"Head", "v1", "v2", "Head", "w1"}));
    EXPECT_EQ(beg, 0);
    EXPECT_EQ(last, 5);
}

TEST(JobDataSource, SearchConspectFromToWithNothingFoundKeepsBounds) {
    TJobData job;
    const TParserList list = Lines({"a", "b"});
    std::int32_t beg = 0;
    std::int32_t last = 1;
    EXPECT_FALSE(job.SearchConspectFromToE(list, {"zz"}, {""}, {1}, {1}, {1}, {1}, {2}, {0}, 1, 2, false, beg, last));
    EXPECT_EQ(beg, 0);
    EXPECT_EQ(last, 1);
    EXPECT_EQ(job.fdescription.Count(), 0);
}

TEST(JobDataSource, AddConspectStrip) {
    TJobData job;
    const TParserList list = Lines({"l0", "l1", "l2"});
    job.AddConspectStrip(list, 1, 3, 2);
    EXPECT_EQ(Abstract(job), (std::vector<std::string>{"", "", "l1", "l2", ""}));
    ASSERT_EQ(job.fSourceLines.Count(), 3);
    EXPECT_EQ(job.fSourceLines.GetItem(0), (TSourceLineRec{1, 1, 2}));
    EXPECT_EQ(job.fSourceLines.GetItem(2), (TSourceLineRec{3, 1, 0}));
}

}  // namespace
}  // namespace qm
