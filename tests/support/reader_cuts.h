#pragma once
// Loading truncated copies of a real output: the text cut after a number of lines (the
// last kept line cut in its middle as well), handed to the loading dispatch as the
// program would hand a file that ended there. Readers must survive every such cut: no
// exception, no crash, and every geometry they keep fits the atom list of its job.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "results/filetypes_u.h"
#include "results/parserlist_u.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"

namespace qm::test {

// The first `lines` lines of `full`, the last of them cut after half its characters.
inline TParserList CutText(const TParserList& full, std::int32_t lines) {
    TParserList cut;
    for (std::int32_t i = 0; i < lines && i < full.Count(); ++i) {
        const std::string_view line = full.AnsiLine(i);
        cut.Add(i + 1 == lines ? line.substr(0, line.size() / 2) : line);
    }
    return cut;
}

// Every geometry of every job holds as many positions as its job has atoms, or none.
inline void ExpectConsistentJobs(const TResultData& store, const std::string& what) {
    for (std::int32_t j = 0; j < store.JobsCount(); ++j) {
        const TJobData& job = store.Job(j);
        const std::int32_t atoms = job.fatoms.Count();
        const auto check = [&](const TGeometry& g, const std::string& name) {
            EXPECT_TRUE(g.Count() == 0 || g.Count() == atoms)
                << what << ": job " << j << " " << name << " has " << g.Count() << " positions for " << atoms
                << " atoms";
        };
        check(job.StartGeometry(), "start geometry");
        check(job.MainGeometry(), "final geometry");
        for (std::int32_t i = 0; i < job.GeometriesCount(); ++i) check(job.Geometry(i), "step " + std::to_string(i));
        for (std::int32_t i = 0; i < job.FrequenciesCount(); ++i) check(job.Frequency(i), "mode " + std::to_string(i));
    }
}

// Loads `cuts` truncated copies of the file, cut at evenly spread lines, as `kind`.
inline void LoadCutCopies(const std::filesystem::path& file, TJobFileType kind, std::int32_t cuts) {
    TParserList full;
    full.LoadFromFile(file);
    ASSERT_GT(full.Count(), 0) << file;
    for (std::int32_t k = 1; k <= cuts; ++k) {
        const std::int32_t lines = static_cast<std::int32_t>(std::int64_t{full.Count()} * k / (cuts + 1)) + 1;
        const TParserList cut = CutText(full, lines);
        TResultData store;
        const std::string what = file.filename().string() + " cut after " + std::to_string(lines) + " lines";
        EXPECT_NO_THROW(AddFromList(store, cut, kind, 0, cut.Count() - 1)) << what;
        ExpectConsistentJobs(store, what);
    }
}

}  // namespace qm::test
