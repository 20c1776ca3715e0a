// All jobs of a store as MFJ (MOBCAL) and multi-structure XYZ files; the lowest-energy
// geometry of an optimisation output.
#include <gtest/gtest.h>

#include <QStandardPaths>

#include <cmath>
#include <filesystem>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "molecule/chemdata_isotopes.h"
#include "molecule/PointGroup_U.h"
#include "molecule/chemdata_u.h"
#include "molecule/obabel_support.h"
#include "molecule/chemdata_possiblebonds.h"
#include "platform/recording_ui_services.h"
#include "readers/register_readers.h"
#include "results/resultdata_bestgeom.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include "support/test_env.h"

namespace qm {
namespace {

// Saves the jobs of a store as MFJ or multi-structure XYZ files in a temporary directory, reads
// them back as text and compares them with the geometries still in the store. Load and Add fill
// the store from fixtures, and Lines and WordsOf split the written file into lines and fields.
// Messages to the user are recorded, so a test can require one or none. An MFJ file has six header
// lines, then for each structure its atom lines and one closing line, and the line indices below
// rest on that layout. The last test compares the lowest-energy geometry taken from an output with
// a search over the loaded job.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Splits at any run of white space, so it says nothing about column positions; those are checked
// on the raw line.
std::vector<std::string> WordsOf(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

class StoreExports : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAllReaders();
        SetDoNotShowSpecHints(true);
        LoadAndPrepareBondsData();
        ReadNistIsotopesData();
    }
    // A failed ASSERT leaves only this helper, not the calling test, which is why some callers
    // check JobsCount right after it.
    void Load(const std::string& fixture, TResultData& store) {
        std::string error;
        ASSERT_TRUE(LoadFileIntoStore(store, test::TestData(fixture), jftUnknown, error)) << error;
    }
    // Appends every job of a fixture to `store`, as "Open multiple files" does.
    void Add(const std::string& fixture, TResultData& store) {
        AddFromFile(store, test::TestData(fixture), WatchFileType(test::TestData(fixture)));
    }
    // The order of these three members matters. They are initialised as declared, so ui binds to
    // the object before the move leaves owned empty. The object then belongs to scoped, and ui
    // stays valid as long as the fixture does.
    std::unique_ptr<RecordingUiServices> owned = std::make_unique<RecordingUiServices>();
    RecordingUiServices& ui = *owned;
    ScopedUiServices scoped{std::move(owned)};
    test::TempDir dir;
};

TEST_F(StoreExports, ThreeOptimisationsOfOneMoleculeAsOneMfjFile) {
    TResultData store;
    Load("nwchem/chlorobenzene_opt3.out", store);
    ASSERT_EQ(store.JobsCount(), 3);
    ASSERT_TRUE(store.SaveAllToMFJFormat(dir / "cb.mfj", false, -1));
    const std::vector<std::string> lines = Lines(test::ReadFile(dir / "cb.mfj"));
    // Six header lines and, for each of the three structures, 12 atom lines and one closing line:
    // 45 in all.
    ASSERT_EQ(lines.size(), 6u + 3 * 13);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6),
              (std::vector<std::string>{"C6H5Cl", "3", "12", "ang", "none", "1.0000"}));
    for (std::int32_t j = 0; j < 3; ++j) {
        const TJobData& job = store.Job(j);
        const TStepGeometry& g = job.GetMainGeometry();
        for (std::int32_t i = 0; i < 12; ++i) {
            // Skips the header and j blocks of 13 lines. The last atom, j = 2 and i = 11, is on
            // index 43, and its closing line on index 44.
            const std::vector<std::string> w = WordsOf(lines[6 + 13 * j + i]);
            ASSERT_EQ(w.size(), 4u) << lines[6 + 13 * j + i];
            EXPECT_NEAR(std::stod(w[0]), g[i].x, 1e-7);
            EXPECT_NEAR(std::stod(w[2]), g[i].z, 1e-7);
            // Masses are written as whole numbers: 35 for chlorine, 12 for carbon, 1 for hydrogen.
            EXPECT_EQ(w[3], job.fatoms[i] == 17 ? "35" : job.fatoms[i] == 6 ? "12" : "1");
        }
        // The closing line repeats the atom count and also follows the last structure.
        EXPECT_EQ(lines[6 + 13 * j + 12], "12");
    }
    // The decimal points of x, y, z on columns 8, 21 and 34, the mass ending on 53.
    EXPECT_EQ(lines[6][7], '.');
    // String indices start at zero, so index 20 is column 21.
    EXPECT_EQ(lines[6][20], '.');
    EXPECT_EQ(lines[6][33], '.');
    EXPECT_EQ(lines[6].size(), 53u);
    EXPECT_TRUE(ui.entries.empty());
}

TEST_F(StoreExports, PropertyColumnIsTheFifthFieldAndItsSumLineSix) {
    TResultData store;
    Load("gaussian/dvb_sp.out", store);
    ASSERT_EQ(store.JobsCount(), 1);
    const TStepGeometry& g = store.Job(0).GetMainGeometry();
    ASSERT_GT(g.PropsCount(), 0);
    const std::vector<double>& values = g.Prop(0).values;
    // The flag asks for a property column and the 0 picks the first property, the one held in
    // values.
    ASSERT_TRUE(store.SaveAllToMFJFormat(dir / "p.mfj", true, 0));
    const std::vector<std::string> lines = Lines(test::ReadFile(dir / "p.mfj"));
    ASSERT_EQ(lines.size(), 6u + 21);
    EXPECT_EQ(lines[4], "calc");
    // The start value must be 0.0: with an integer 0 the sum would be cut to whole numbers at each
    // step.
    const double sum = std::accumulate(values.begin(), values.begin() + 20, 0.0);
    EXPECT_NEAR(std::stod(lines[5]), sum, 1e-4);
    for (std::size_t i = 0; i < 20; ++i) {
        const std::vector<std::string> w = WordsOf(lines[6 + i]);
        ASSERT_EQ(w.size(), 5u) << lines[6 + i];
        // Half a unit of the fifth decimal, the largest error that rounding to five decimals can
        // make.
        EXPECT_NEAR(std::stod(w[4]), values[i], 5e-6);
        // Counts the digits after the point: "-0.12345" has 8 characters with the point at index
        // 2, so 8 - 2 - 1 = 5.
        EXPECT_EQ(w[4].size() - w[4].find('.') - 1, 5u);
    }
    // A property the first geometry lacks: no column.
    ASSERT_TRUE(store.SaveAllToMFJFormat(dir / "none.mfj", true, g.PropsCount()));
    const std::vector<std::string> plain = Lines(test::ReadFile(dir / "none.mfj"));
    EXPECT_EQ(plain[4], "none");
    EXPECT_EQ(plain[5], "1.0000");
    EXPECT_EQ(WordsOf(plain[6]).size(), 4u);
}

TEST_F(StoreExports, JobsOfDifferentMoleculesGiveOnlyTheMessage) {
    TResultData store;
    // Both fixtures go into the same store, which then holds molecules of 12 and of 20 atoms.
    Add("nwchem/chlorobenzene_opt3.out", store);
    Add("gaussian/dvb_sp.out", store);
    // The file exists beforehand with known content, so the check below shows that a refused
    // export leaves its target untouched.
    test::WriteFile(dir / "old.mfj", "kept\n");
    EXPECT_FALSE(store.SaveAllToMFJFormat(dir / "old.mfj", false, -1));
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].text, "The atoms in all structures must be identical");
    EXPECT_EQ(test::ReadFile(dir / "old.mfj"), "kept\n");
    // A later job without the chosen property refuses too (no reading past its columns).
    TResultData mixed;
    Add("gaussian/dvb_sp.out", mixed);
    const TStepGeometry& first = mixed.Job(0).GetMainGeometry();
    mixed.AddSimpleGeomJob(mixed.Job(0).fatoms, first, "the same atoms, no properties", false);
    ASSERT_EQ(mixed.JobsCount(), 2);
    std::string error;
    EXPECT_FALSE(mixed.MFJFileLines(true, 0, error).has_value());
    // The message counts from one: job index 1 is "Job 2" and property index 0 is "number 1".
    EXPECT_NE(error.find("Job 2 has no atomic property number 1"), std::string::npos) << error;
    // Without jobs nothing is written and nothing said.
    TResultData empty;
    EXPECT_FALSE(empty.SaveAllToMFJFormat(dir / "e.mfj", false, -1));
    EXPECT_FALSE(std::filesystem::exists(dir / "e.mfj"));
}

TEST_F(StoreExports, ManyMfjFilesWithAPropertyAreNamedAsWithoutIt) {
    TResultData store;
    Add("gaussian/dvb_sp.out", store);
    Add("gaussian/dvb_sp.out", store);
    // The two calls differ only in the base name and the property flag. The job number goes before
    // the extension, from 01 on.
    store.SaveAllToMultipleMFJFiles(dir / "with.mfj", false, true, 0);
    store.SaveAllToMultipleMFJFiles(dir / "without.mfj", false, false, 0);
    for (const char* name : {"with_01.mfj", "with_02.mfj", "without_01.mfj", "without_02.mfj"})
        EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
    const std::vector<std::string> with = Lines(test::ReadFile(dir / "with_02.mfj"));
    const std::vector<std::string> without = Lines(test::ReadFile(dir / "without_02.mfj"));
    ASSERT_EQ(with.size(), without.size());
    EXPECT_EQ(with[4], "calc");
    EXPECT_EQ(without[4], "none");
    EXPECT_EQ(WordsOf(with[6]).size(), 5u);
    // The property is appended after the mass, which ends on column 53, so everything up to there
    // must match the plain export.
    EXPECT_EQ(with[6].substr(0, 53), without[6]);
}

TEST_F(StoreExports, MultXyzOfScanStepsOfOneJobOrOfEveryJob) {
    // A single job of several scan steps: the last geometry of each.
    TResultData scan;
    Load("gaussian/scan_dvb_relaxed.log", scan);
    ASSERT_EQ(scan.JobsCount(), 1);
    // With just one scan step the count below would not tell an export of every step from an
    // export of the final geometry.
    ASSERT_GT(scan.Job(0).ScanCount(), 1);
    scan.SaveAllToMultXYZFormat(dir / "scan.xyz");
    TMXYZTrajectory scantraj;
    scantraj.UpdateFromMultXYZText(Lines(test::ReadFile(dir / "scan.xyz")));
    EXPECT_EQ(scantraj.Count(), scan.Job(0).ScanCount());

    // One job without scan groups: one structure.
    TResultData single;
    Load("gaussian/dvb_sp.out", single);
    single.SaveAllToMultXYZFormat(dir / "single.xyz");
    TMXYZTrajectory singletraj;
    singletraj.UpdateFromMultXYZText(Lines(test::ReadFile(dir / "single.xyz")));
    ASSERT_EQ(singletraj.Count(), 1);
    EXPECT_EQ(singletraj.Item(0).MolData->AtomsCount(), 20);
}

TEST_F(StoreExports, MultXyzReadsBackThroughOpenBabelWithTheSameStructures) {
    const QString obabel = QStandardPaths::findExecutable("obabel");
    if (obabel.isEmpty()) GTEST_SKIP() << "obabel is not installed";
    TResultData store;
    Load("nwchem/chlorobenzene_opt3.out", store);
    store.SaveAllToMultXYZFormat(dir / "all.xyz");
    std::string out;
    // The -m option writes each structure to its own file, with a number from 1 added to the name:
    // back1.xyz to back3.xyz.
    ASSERT_TRUE(test::RunObabel(obabel, {"-ixyz", QString::fromStdString((dir / "all.xyz").string()), "-oxyz", "-O",
                                         QString::fromStdString((dir / "back.xyz").string()), "-m"},
                                out));
    for (std::int32_t j = 0; j < 3; ++j) {
        const std::filesystem::path back = dir / ("back" + std::to_string(j + 1) + ".xyz");
        ASSERT_TRUE(std::filesystem::exists(back)) << back;
        const std::vector<std::string> lines = Lines(test::ReadFile(back));
        // A count line, a title line and 12 atoms, so the atoms start at index 2.
        ASSERT_EQ(lines.size(), 14u);
        const TJobData& job = store.Job(j);
        const TStepGeometry& g = job.GetMainGeometry();
        for (std::int32_t i = 0; i < 12; ++i) {
            const std::vector<std::string> w = WordsOf(lines[2 + i]);
            ASSERT_EQ(w.size(), 4u);
            EXPECT_EQ(AtomTypeNum(w[0]), job.fatoms[i]);
            EXPECT_NEAR(std::stod(w[1]), g[i].x, 1e-5);
            EXPECT_NEAR(std::stod(w[2]), g[i].y, 1e-5);
            EXPECT_NEAR(std::stod(w[3]), g[i].z, 1e-5);
        }
    }
    // Three files found and no fourth means that exactly three structures were read.
    EXPECT_FALSE(std::filesystem::exists(dir / "back4.xyz"));
}

// ---- The lowest-energy geometry of an output.

TEST_F(StoreExports, LowestEnergyGeometryOfAnOptimisationAndNoneForASinglePoint) {
    EXPECT_EQ(TryFindMinEnOptGeomFromFile(test::TestData("gaussian/dvb_sp.out")), nullptr);
    std::unique_ptr<TMolData> best = TryFindMinEnOptGeomFromFile(test::TestData("gaussian/steps_dvb_gopt.out"));
    ASSERT_NE(best, nullptr);
    TResultData store;
    Load("gaussian/steps_dvb_gopt.out", store);
    const TJobData& job = store.Job(0);
    // Starts above any real energy, so the first geometry that has one replaces it. The strict
    // comparison keeps the earlier of two equal energies.
    double lowest = 1e9;
    std::int32_t lowestnum = -1;
    for (std::int32_t i = 0; i < job.GeometriesCount(); ++i)
        if (job.Geometry(i).FHasEnergy && job.Geometry(i).FEnergy < lowest) {
            lowest = job.Geometry(i).FEnergy;
            lowestnum = i;
        }
    // Without this an output with no energies would index geometry -1 below.
    ASSERT_GE(lowestnum, 0);
    ASSERT_EQ(best->AtomsCount(), job.fatoms.Count());
    for (std::int32_t i = 0; i < best->AtomsCount(); ++i) {
        EXPECT_EQ(best->Atom(i).AtomType, job.fatoms[i]);
        EXPECT_NEAR(best->Atom(i).Pos.x, job.Geometry(lowestnum)[i].x, 1e-12);
        EXPECT_NEAR(best->Atom(i).Pos.z, job.Geometry(lowestnum)[i].z, 1e-12);
    }
    // The result carries atoms only; bonds are not worked out for it.
    EXPECT_EQ(best->BondsCount(), 0);
    // A file that cannot be read raises.
    EXPECT_ANY_THROW(TryFindMinEnOptGeomFromFile(dir / "missing.out"));
}

}  // namespace
}  // namespace qm
