#pragma once
// Helpers of the output-reader tests: fixtures as line lists, outputs cut short, numbers
// taken from the printed text (so that a test compares with what the file says, not
// with a number copied into the test), and the shared sample collection when present.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/geometry.h"
#include "molecule/chemdata_isotopes.h"
#include "results/parserlist_u.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_load.h"
#include "results/resultdata_job.h"
#include "results/resultdata_store.h"
#include "support/test_env.h"

namespace qm::test {

// The fixture of a reader's tests: its readers installed, no hints, the isotope masses
// read (as after the program's start-up).
template <auto Register>
class ReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Register();
        SetDoNotShowSpecHints(true);
        ReadNistIsotopesData();
    }
    void TearDown() override { SetDoNotShowSpecHints(false); }
};

// A fixture of tests/data as a line list.
inline TParserList LoadFixture(const std::string& name) {
    TParserList list;
    list.LoadFromFile(TestData(name));
    EXPECT_GT(list.Count(), 0) << name;
    return list;
}

// A line list of the given lines.
inline TParserList LinesOf(const std::vector<std::string>& lines) {
    TParserList list;
    for (const std::string& line : lines) list.Add(line);
    return list;
}

// The first `count` lines of a list.
inline TParserList Head(const TParserList& list, std::int32_t count) {
    TParserList part;
    for (std::int32_t i = 0; i < count && i < list.Count(); ++i) part.Add(list.AnsiLine(i));
    return part;
}

// The store after the loading dispatch read the list as `kind`.
inline TResultData ReadAs(const TParserList& list, TJobFileType kind) {
    TResultData store;
    AddFromList(store, list, kind, 0, list.Count() - 1);
    return store;
}

// Every 0-based line that contains `text`.
inline std::vector<std::int32_t> LinesWith(const TParserList& list, std::string_view text) {
    std::vector<std::int32_t> out;
    for (std::int32_t i = 0; i < list.Count(); ++i)
        if (list.AnsiLine(i).find(text) != std::string_view::npos) out.push_back(i);
    return out;
}

// The blank-separated words of a line.
inline std::vector<std::string> WordsOf(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        if (i > start) words.emplace_back(line.substr(start, i - start));
    }
    return words;
}

// Word `index` of a line as a number (negative index: from the end).
inline double NumberWord(std::string_view line, int index) {
    const std::vector<std::string> words = WordsOf(line);
    const int n = static_cast<int>(words.size());
    const int k = index < 0 ? n + index : index;
    if (k < 0 || k >= n) {
        ADD_FAILURE() << "no word " << index << " in: " << line;
        return 0;
    }
    return std::strtod(words[static_cast<std::size_t>(k)].c_str(), nullptr);
}

// The last word, as a number, of the last line that contains `text`.
inline double LastNumberOnLastLineWith(const TParserList& list, std::string_view text) {
    const std::vector<std::int32_t> lines = LinesWith(list, text);
    if (lines.empty()) {
        ADD_FAILURE() << "no line with " << text;
        return 0;
    }
    return NumberWord(list.AnsiLine(lines.back()), -1);
}

// The store holds one job, read correctly, with that name and atom count.
inline void ExpectOneCorrectJob(const TResultData& store, std::string_view name, std::int32_t atoms) {
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fname, name);
    EXPECT_TRUE(job.fCorrect);
    EXPECT_EQ(job.fatoms.Count(), atoms);
}

// The property column of a step with that name, or none.
inline const TAtomPropRec* PropNamed(const TStepGeometry& step, std::string_view name) {
    for (std::int32_t i = 0; i < step.PropsCount(); ++i)
        if (step.Prop(i).name == name) return &step.Prop(i);
    return nullptr;
}

// Positions (anything indexed 0 .. Count() - 1) equal to the expected ones within
// `tolerance`.
template <class Vectors>
void ExpectVectors(const Vectors& actual, const std::vector<TVect>& expected, double tolerance) {
    ASSERT_EQ(actual.Count(), static_cast<std::int32_t>(expected.size()));
    for (std::int32_t i = 0; i < actual.Count(); ++i) {
        const TVect& e = expected[static_cast<std::size_t>(i)];
        EXPECT_NEAR(actual[i].x, e.x, tolerance) << i;
        EXPECT_NEAR(actual[i].y, e.y, tolerance) << i;
        EXPECT_NEAR(actual[i].z, e.z, tolerance) << i;
    }
}

// A file of the shared sample collection; empty when the collection is not at hand.
inline std::filesystem::path SharedSample(const std::string& relative) {
    const std::filesystem::path path = std::filesystem::path("/work/shared/samples") / relative;
    return std::filesystem::exists(path) ? path : std::filesystem::path();
}

// A value that does not read ends the reading of its job: the job, when one was made,
// keeps what was read and is marked as not read properly; nothing is raised.
inline ::testing::AssertionResult NotReadProperly(const TResultData& store) {
    if (store.JobsCount() == 0) return ::testing::AssertionSuccess() << "no job";
    const std::string& name = store.Job(store.JobsCount() - 1).fname;
    const std::string_view suffix = cCantReadProperlySuffix;
    if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the last job \"" << name << "\" is not marked";
}

}  // namespace qm::test
