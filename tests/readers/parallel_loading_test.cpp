// Every sample output read on the reading workers equals its reading in order: the same
// jobs, field by field, and the same messages and hints shown in the same order. The
// fixtures of tests/data are read, and the shared sample collection when it is present
// (QM_SAMPLES_DIR, by default /work/shared/samples). Worker threads are used for every
// read of two items or more, so that small files take the parallel roads as well.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundation/EAnsiStringList_u.h"
#include "platform/random_source.h"
#include "platform/recording_ui_services.h"
#include "readers/register_readers.h"
#include "results/filetypes_u.h"
#include "results/readingworkers.h"
#include "results/resultdata_load.h"
#include "support/reader_fixtures.h"
#include "support/store_compare.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

fs::path SamplesFolder() {
    const char* env = std::getenv("QM_SAMPLES_DIR");
    return env && *env ? fs::path(env) : fs::path("/work/shared/samples");
}

// The files below `folder`, in a fixed order.
std::vector<fs::path> FilesBelow(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

struct TReading {
    TResultData store;
    std::vector<RecordingUiServices::Entry> shown;
    std::string error;  // what the reading raised, empty when nothing
};

// One reading of the text as the loading dispatch reads it, hints shown and recorded.
std::unique_ptr<TReading> Read(const TParserList& list, TJobFileType kind, TReadingWorkersUse use) {
    SetReadingWorkersUse(use);
    SetRandomSeed(7);  // the readers' hints draw random numbers
    auto reading = std::make_unique<TReading>();
    auto recording = std::make_unique<RecordingUiServices>();
    RecordingUiServices* shown = recording.get();
    {
        const ScopedUiServices ui(std::move(recording));
        try {
            AddFromList(reading->store, list, kind, 0, list.Count() - 1);
        } catch (const std::exception& e) {
            reading->error = e.what();
        }
        reading->shown = shown->entries;
    }
    return reading;
}

class ParallelLoading : public test::ReaderTest<RegisterAllReaders> {
protected:
    void SetUp() override {
        test::ReaderTest<RegisterAllReaders>::SetUp();
        SetDoNotShowSpecHints(false);
    }
    void TearDown() override {
        SetReadingWorkersUse(TReadingWorkersUse::Auto);
        test::ReaderTest<RegisterAllReaders>::TearDown();
    }

    // Reads every file below `folder` both ways; returns how many files a reader read.
    static int ExpectSameBothWays(const fs::path& folder) {
        int read = 0;
        for (const fs::path& file : FilesBelow(folder)) {
            const TJobFileType kind = WatchFileType(file);
            if (KindHasNoReader(kind) || !LoadReaderInstalled(kind == jftGaussOrGamess ? jftGauss : kind)) continue;
            TParserList list;
            if (list.LoadFromFile(file) != TLoadStatus::Complete || list.Count() == 0) continue;
            ++read;
            const std::unique_ptr<TReading> serial = Read(list, kind, TReadingWorkersUse::Never);
            const std::unique_ptr<TReading> parallel = Read(list, kind, TReadingWorkersUse::Always);
            const std::string name = file.lexically_relative(folder).string();
            EXPECT_EQ(serial->error, parallel->error) << name;
            const std::vector<std::string> differences = test::StoreDifferences(serial->store, parallel->store);
            EXPECT_TRUE(differences.empty()) << name << ": " << (differences.empty() ? "" : differences.front());
            EXPECT_EQ(serial->shown.size(), parallel->shown.size()) << name;
            for (std::size_t k = 0; k < serial->shown.size() && k < parallel->shown.size(); ++k) {
                EXPECT_EQ(serial->shown[k].kind, parallel->shown[k].kind) << name << " #" << k;
                EXPECT_EQ(serial->shown[k].text, parallel->shown[k].text) << name << " #" << k;
            }
        }
        return read;
    }
};

TEST_F(ParallelLoading, EveryFixtureReadsAsInOrder) {
    EXPECT_GT(ExpectSameBothWays(test::TestDataDir()), 150);
}

TEST_F(ParallelLoading, EverySharedSampleReadsAsInOrder) {
    const fs::path root = SamplesFolder();
    if (!fs::is_directory(root)) GTEST_SKIP() << "no sample collection at " << root;
    EXPECT_GT(ExpectSameBothWays(root), 300);
}

// A big output (text and line table in mapped blocks) loaded by the opening road, which
// gives back the text behind the jobs or steps read, gives the store of a reading that
// keeps the whole text, serially and on the workers. Meanwhile the pages given back are
// made unreadable, so that a reader going back into them ends the test with a fault.
class TextGivenBack : public ParallelLoading {
protected:
    void TearDown() override {
        std::error_code ec;
        fs::remove(path_, ec);
        ParallelLoading::TearDown();
    }

    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::unique_ptr<TResultData> Load(TReadingWorkersUse use) const {
        SetReadingWorkersUse(use);
        SetRandomSeed(7);
        auto store = std::make_unique<TResultData>();
        std::string error;
        EXPECT_TRUE(LoadFileIntoStore(*store, path_, jftUnknown, error)) << error;
        return store;
    }

    // Loads path_ keeping its text, then giving it back; returns the first store.
    std::unique_ptr<TResultData> ExpectSameWithTextGivenBack() const {
        SetJobTextReleasable(jftGauss, false);
        std::unique_ptr<TResultData> whole = Load(TReadingWorkersUse::Never);
        SetJobTextReleasable(jftGauss, true);
        for (const TReadingWorkersUse use : {TReadingWorkersUse::Never, TReadingWorkersUse::Always}) {
            detail::SetReleasedPagesTrap(true);
            const std::unique_ptr<TResultData> released = Load(use);
            const std::size_t trapped = detail::ReleasedPagesTrapped();
            detail::SetReleasedPagesTrap(false);
            // Read in turn, most of the text (over 35 MB) and of the table (5 MB) was given
            // back. On the workers how much goes depends on which item ends last (the text
            // below the first item still read stays), so only the stores are compared.
            if (use == TReadingWorkersUse::Never) {
                EXPECT_GT(trapped, std::size_t{30} << 20);
            }
            const std::vector<std::string> differences = test::StoreDifferences(*whole, *released);
            EXPECT_TRUE(differences.empty()) << (differences.empty() ? "" : differences.front());
        }
        return whole;
    }

    fs::path path_ = fs::temp_directory_path() / ("qm_text_given_back_" + std::to_string(::getpid()) + ".log");
};

// A job read beside other jobs (on the reading workers, the calling thread included) gets
// no text to give back: the others may read any part of it.
TEST_F(TextGivenBack, NoTextToGiveBackWithinAParallelRead) {
    TParserList list;
    list.Add("any line");
    const TLoadTextReadOnce readonce(list);
    EXPECT_EQ(ReadOnceText(list, jftGauss), &list);
    SetReadingWorkersUse(TReadingWorkersUse::Always);
    std::atomic<int> given{0};
    std::atomic<int> here{0};  // items read on the calling thread
    const std::thread::id caller = std::this_thread::get_id();
    const TItemsReadResult result = ReadItemsOnWorkers(64, 64, [&](std::int32_t) {
        if (ReadOnceText(list, jftGauss) != nullptr) ++given;
        if (std::this_thread::get_id() == caller) ++here;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    EXPECT_EQ(result.failed, -1);
    EXPECT_GT(here.load(), 0);
    EXPECT_EQ(given.load(), 0);
}

// Linked jobs of every kind in turn, each round in another order, until the line table
// outgrows the heap (4 MiB of places).
TEST_F(TextGivenBack, JobsOfABigOutput) {
    std::vector<std::string> outputs;
    for (const char* folder : {"gaussian", "gaussian_multi"})
        for (const fs::path& file : FilesBelow(test::TestDataDir() / folder))
            if (file.extension() == ".log" || file.extension() == ".out") outputs.push_back(Read(file));
    ASSERT_GT(outputs.size(), 10u);
    {
        std::ofstream out(path_, std::ios::binary);
        std::size_t lines = 0;
        for (std::size_t round = 0; lines < 600000; ++round)
            for (std::size_t k = 0; k < outputs.size(); ++k) {
                const std::string& text = outputs[(k * (round + 1) + round) % outputs.size()];
                out << text;
                lines += static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
            }
    }
    EXPECT_GT(ExpectSameWithTextGivenBack()->JobsCount(), 150);
}

// One optimisation of 600,000 lines: the head of an output, its first two steps over and
// over, then the rest (its last step, the optimised geometry, the end lines).
TEST_F(TextGivenBack, StepsOfALongOptimisation) {
    const std::string text = Read(test::TestDataDir() / "gaussian" / "steps_dvb_gopt.out");
    std::vector<std::size_t> steps;  // where the lines with "Input orientation:" begin
    for (std::size_t at = text.find("Input orientation:"); at != std::string::npos;
         at = text.find("Input orientation:", at + 1))
        steps.push_back(text.rfind('\n', at) + 1);
    ASSERT_GT(steps.size(), 3u);
    const std::string repeated = text.substr(steps[0], steps[2] - steps[0]);
    const auto lines = static_cast<std::size_t>(std::count(repeated.begin(), repeated.end(), '\n'));
    {
        std::ofstream out(path_, std::ios::binary);
        out << text.substr(0, steps[0]);
        for (std::size_t n = 0; n < 600000; n += lines) out << repeated;
        out << text.substr(steps[2]);
    }
    const std::unique_ptr<TResultData> whole = ExpectSameWithTextGivenBack();
    ASSERT_EQ(whole->JobsCount(), 1);
    EXPECT_GT(whole->Job(0).GeometriesCount(), 600000 / static_cast<std::int32_t>(lines));
}

}  // namespace
}  // namespace qm
