// Every structure-file fixture and sample, whole and cut short at ten places, loads as the
// program loads it: either with jobs that hold together, or with the readers' own error
// (a qm::Exception with its message) - never a crash, another exception or a hang.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "layout_fixtures.h"
#include "results/filetypes_u.h"
#include "structfiles/bigfile_road.h"
#include "structfiles_support.h"
#include "support/reader_cuts.h"

namespace qm {
namespace {

class CutStructureFiles : public test::StructFilesTest {};

// Bonds name atoms of the job; PDB residues and molecules stay within the atoms.
void ExpectBondsAndResiduesInside(const TResultData& store, const std::string& what) {
    for (std::int32_t j = 0; j < store.JobsCount(); ++j) {
        const TJobData& job = store.Job(j);
        const std::int32_t atoms = job.fatoms.Count();
        const auto check = [&](const TStepGeometry& g) {
            for (const TStepBondRec& b : g.Bonds())
                EXPECT_TRUE(b.atom1 >= 0 && b.atom2 >= 0 && b.atom1 < atoms && b.atom2 < atoms) << what;
            if (!g.FPDBData) return;
            const std::int32_t reses = static_cast<std::int32_t>(g.FPDBData->FReses.size());
            for (const TPDBRes& r : g.FPDBData->FReses)
                EXPECT_TRUE(r.begatom >= 0 && r.begatom <= r.lastatom && r.lastatom < atoms) << what;
            for (const TPDBMol& m : g.FPDBData->FMols)
                EXPECT_TRUE(m.begres >= 0 && m.begres <= m.lastres && m.lastres < reses) << what;
        };
        check(job.MainGeometry());
        for (std::int32_t i = 0; i < job.GeometriesCount(); ++i) check(job.Geometry(i));
    }
}

// Loads a text of `kind` as the program does (the big-file road for its kinds); the
// number of jobs it gave.
std::int32_t LoadText(const TParserList& text, TJobFileType kind, const std::string& what) {
    TResultData store;
    try {
        if (KindReadFromBigFile(kind)) {
            const test::TempDir dir;
            std::string bytes;
            for (std::int32_t i = 0; i < text.Count(); ++i) bytes += std::string(text.AnsiLine(i)) + "\n";
            test::WriteFile(dir / "cut.xyz", bytes);
            bool showsource = false;
            AddFromBigFile(store, dir / "cut.xyz", kind, TReadByParts::All(), showsource);
        } else {
            AddFromList(store, text, kind, 0, text.Count() - 1);
        }
    } catch (const Exception&) {
        // The readers' strict conversions end the loading with their message.
    } catch (const std::exception& e) {
        ADD_FAILURE() << what << ": " << e.what();
    }
    test::ExpectConsistentJobs(store, what);
    ExpectBondsAndResiduesInside(store, what);
    return store.JobsCount();
}

void LoadWholeAndCut(const TParserList& full, TJobFileType kind, const std::string& name) {
    EXPECT_GT(LoadText(full, kind, name), 0) << name << " whole";
    for (std::int32_t k = 1; k <= 10; ++k) {
        const std::int32_t lines = static_cast<std::int32_t>(std::int64_t{full.Count()} * k / 11) + 1;
        LoadText(test::CutText(full, lines), kind, name + " cut after " + std::to_string(lines) + " lines");
    }
}

TEST_F(CutStructureFiles, EveryFixtureAndSample) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(test::StructFixture("")))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::int32_t read = 0;
    for (const std::filesystem::path& file : files) {
        const TJobFileType kind = WatchFileType(file);
        if (kind == jftUnknown) continue;  // the script, the notes and the licence
        TParserList full;
        full.LoadFromFile(file);
        LoadWholeAndCut(full, kind, file.filename().string());
        ++read;
    }
    EXPECT_GE(read, 35);
}

TEST_F(CutStructureFiles, LayoutFixtures) {
    LoadWholeAndCut(test::TextLines(test::kMfjThree), jftMFJ, "MFJ");
    LoadWholeAndCut(test::TextLines(test::kTurbomoleMultXyz), jftMultXYZTurbomole, "Turbomole XYZ");
    LoadWholeAndCut(test::TextLines(test::kEmpire), jftMultXYZEmpire, "EMPIRE");
}

}  // namespace
}  // namespace qm
