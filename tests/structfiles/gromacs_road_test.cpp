// The opening road of GROMACS trajectories: the .xtc job with its .gro, the companion
// proposed for a trajectory, the frame filter, the busy window's Skip, and files cut
// short or with bytes changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "foundation/OutProcNoPercent_u.h"
#include "foundation/simplefuncs_text.h"
#include "gromacs_support.h"
#include "platform/recording_ui_services.h"
#include "platform/tick_source.h"
#include "results/resultdata_finish.h"
#include "structfiles/gromacs_files.h"
#include "structfiles/gromacs_road.h"
#include "structfiles_support.h"
#include "support/reader_cuts.h"

namespace qm {
namespace {

using test::GromacsData;

// Runs the trajectory loader on stored GROMACS files and on files written to a temporary folder,
// then checks the job it leaves in the result store. Most tests go through Open, which hands back
// the store and drops the loader's completed flag. The tests that need that flag, or the store
// after an exception, call AddGromacsTrajectory themselves. Frame names carry the frame's number
// in the file, so FrameNumbers can show which frames a filter or an early stop kept. The last test
// feeds cut and altered files through LoadDamaged, which accepts a refusal but no inconsistent
// job.
class GromacsRoad : public test::StructFilesTest {
protected:
    RecordingUiServices* ui = nullptr;
    // Must stay declared after ui: members initialise in order, so a later ui would have its
    // nullptr initialiser overwrite the pointer stored here. The raw pointer is taken before the
    // move because r is null afterwards; ui owns nothing.
    std::unique_ptr<ScopedUiServices> scope = [this] {
        auto r = std::make_unique<RecordingUiServices>();
        ui = r.get();
        return std::make_unique<ScopedUiServices>(std::move(r));
    }();
    test::TempDir dir;

    static TResultData Open(const std::filesystem::path& file, TJobFileType kind, const std::filesystem::path& gro,
                            const TReadByParts& parts = TReadByParts::All()) {
        TResultData store;
        AddGromacsTrajectory(store, file, kind, gro, parts);
        return store;
    }
    // Overwriting lets a test reuse a name; without it copy_file throws when the target exists.
    std::filesystem::path Copy(const std::filesystem::path& from, const std::string& name) {
        std::filesystem::copy_file(from, dir / name, std::filesystem::copy_options::overwrite_existing);
        return dir / name;
    }
};

// Keeps the text before the first colon, so "11: Time 0.02" gives "11". A name without a colon
// comes back whole, since find then returns npos.
std::vector<std::string> FrameNumbers(const TJobData& job) {
    std::vector<std::string> numbers;
    for (std::int32_t i = 0; i < job.GeometriesCount(); ++i)
        numbers.push_back(job.Geometry(i).Name.substr(0, job.Geometry(i).Name.find(':')));
    return numbers;
}

TEST_F(GromacsRoad, AnXtcIsOneTrajectoryJobWithItsGroAsStartGeometry) {
    const TResultData store = Open(GromacsData("water.xtc"), jftGromacsxtc, GromacsData("water.gro"));
    ASSERT_EQ(store.JobsCount(), 1);
    EXPECT_EQ(store.fType, jftGromacsxtc);
    EXPECT_EQ(store.fName, "water.xtc");
    EXPECT_TRUE(store.FDoNotShowSource);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fname, cXtcJobName);
    EXPECT_EQ(job.ftype, jtopt);
    EXPECT_TRUE(job.fCorrect);
    EXPECT_EQ(job.ffulldescr.AnsiLine(job.ffulldescr.Count() - 1), "Source file: " + GromacsData("water.xtc").string());
    ASSERT_EQ(job.fatoms.Count(), 300);
    // Each water is listed as O, H, H, so index 0 is an oxygen and index 2 the second hydrogen.
    EXPECT_EQ(job.fatoms[0], 8);
    EXPECT_EQ(job.fatoms[2], 1);

    const TMainGeometry& start = job.StartGeometry();
    EXPECT_TRUE(start.existing);
    EXPECT_EQ(start.Name, cGroStartGeometryName);
    EXPECT_EQ(start.Count(), 300);
    // The .gro holds nanometres and the geometry angstroms: 1.293 becomes 12.93.
    EXPECT_NEAR(start[0].x, 12.93, 1e-9);  // "    30SOL     OW    1   1.293   1.228   1.423"
    // A trajectory has no final geometry; its frames are reached only as steps through
    // Geometry(i).
    EXPECT_FALSE(job.MainGeometry().existing);

    ASSERT_EQ(job.GeometriesCount(), 201);
    ASSERT_EQ(job.ScanCount(), 1);
    EXPECT_EQ(job.ScanBorder(0).name, cTrajectoryStepsName);
    // Both borders are inclusive zero-based indexes, so 0 to 200 spans the 201 frames, while the
    // names count from 1.
    EXPECT_EQ(job.ScanBorder(0).firstgeometry, 0);
    EXPECT_EQ(job.ScanBorder(0).lastgeometry, 200);
    EXPECT_EQ(job.Geometry(0).Name, "1: Time 0");
    // The expected time takes the same float-to-double widening as a stored float time, because
    // 0.004f widened is not the double 0.004.
    EXPECT_EQ(job.Geometry(2).Name, "3: Time " + FloatToStr(static_cast<double>(0.004f)));
    EXPECT_EQ(job.Geometry(200).Name, "201: Time " + FloatToStr(static_cast<double>(0.4f)));
    const TStepGeometry& last = job.Geometry(200);
    ASSERT_EQ(last.Count(), 300);
    ASSERT_TRUE(last.FHasCrystalData);
    EXPECT_TRUE(last.CrystalData().fNoNeedToCutOverl);
    // Second lattice vector, converted like the positions: a box of 3.2 nm gives 32.0. The
    // tolerance covers the float the box is stored in.
    EXPECT_NEAR(last.CrystalData().flatticevects.vects[1].y, 32.0, 1e-5);
    EXPECT_FALSE(last.HasGrad());
    // The steps are the decoded frames in angstrom.
    const auto frames = test::ReadXtcFrames(GromacsData("water.xtc"), GromacsData("water.gro"));
    // Exact equality holds only if the float is widened before it is multiplied by 10; a product
    // in float could round differently. Index 3 * 299 + 2 = 899 is the z of the last atom, the
    // last of 900 values.
    EXPECT_EQ(last[299].z, 10.0 * static_cast<double>(frames[200].pos[3 * 299 + 2]));
    // 300 atoms are 100 waters with two O-H bonds each; hydrogen bonds between them are not
    // counted.
    EXPECT_EQ(test::CovalentBonds(last), 200);
}

TEST_F(GromacsRoad, FrameFilterTakesEveryNthFrameOrARange) {
    const TResultData all = Open(GromacsData("water.xtc"), jftGromacsxtc, GromacsData("water.gro"));
    const TResultData each =
        Open(GromacsData("water.xtc"), jftGromacsxtc, GromacsData("water.gro"), TReadByParts::Each(10, 0));
    const TJobData& e = each.Job(0);
    // Every tenth of 201 frames from index 0: 0, 10, ... 200, which makes 21.
    ASSERT_EQ(e.GeometriesCount(), 21);
    const std::vector<std::string> numbers = FrameNumbers(e);
    EXPECT_EQ(std::vector<std::string>(numbers.begin(), numbers.begin() + 3), (std::vector<std::string>{"1", "11", "21"}));
    EXPECT_EQ(numbers.back(), "201");
    // Comparing an atom with the full reading proves that the kept step i really is frame 10 * i,
    // not just named so.
    for (std::int32_t i = 0; i < 21; ++i) ASSERT_EQ(e.Geometry(i)[5], all.Job(0).Geometry(10 * i)[5]);

    const TResultData part =
        Open(GromacsData("water.xtc"), jftGromacsxtc, GromacsData("water.gro"), TReadByParts::Part(5, 7));
    // Part takes zero-based inclusive indexes, so 5 to 7 gives the frames named 6, 7 and 8.
    EXPECT_EQ(FrameNumbers(part.Job(0)), (std::vector<std::string>{"6", "7", "8"}));
    EXPECT_EQ(part.Job(0).Geometry(0)[100], all.Job(0).Geometry(5)[100]);
}

TEST_F(GromacsRoad, TheProposedCompanionIsTheGroOfTheSameNameElseTheFirstOfTheFolder) {
    const auto gro = test::ReadFile(GromacsData("water.gro"));
    // Empty trajectories are enough here, as the proposal is made without a readable frame.
    test::WriteFile(dir / "run.xtc", "");
    test::WriteFile(dir / "other.trr", "");
    test::WriteFile(dir / "b.GRO", gro);
    test::WriteFile(dir / "c.gro", gro);
    std::filesystem::create_directory(dir / "a.gro");  // a folder is no file
    // No other.gro exists, so the first .gro of the folder is taken: b.GRO comes before c.gro, its
    // capitals still count as the extension, and the folder a.gro is passed over.
    EXPECT_EQ(ProposedGroCompanion(dir / "other.trr"), dir / "b.GRO");
    // run.gro sorts after b.GRO and c.gro, so getting it shows that the matching name outranks the
    // order.
    test::WriteFile(dir / "run.gro", gro);
    EXPECT_EQ(ProposedGroCompanion(dir / "run.xtc"), dir / "run.gro");
    const test::TempDir empty;
    test::WriteFile(empty / "lonely.xtc", "");
    EXPECT_TRUE(ProposedGroCompanion(empty / "lonely.xtc").empty());
    // Declared outside the try block so that it can be checked after the throw: a refused
    // trajectory must leave no job behind.
    TResultData store;
    try {
        AddGromacsTrajectory(store, empty / "lonely.xtc", jftGromacsxtc, {}, TReadByParts::All());
        ADD_FAILURE() << "opened without a .gro";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()), cXtcWithoutGroMessage);
    }
    EXPECT_EQ(store.JobsCount(), 0);
}

TEST_F(GromacsRoad, NamesInCapitalsAndCompanionsWithCrLfLineEndsRead) {
    std::string crlf;
    for (const char c : test::ReadFile(GromacsData("water.gro"))) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    test::WriteFile(dir / "RUN.GRO", crlf);
    const auto xtc = Copy(GromacsData("water.xtc"), "RUN.XTC");
    ASSERT_EQ(WatchFileType(xtc), jftGromacsxtc);
    ASSERT_EQ(ProposedGroCompanion(xtc), dir / "RUN.GRO");
    const TResultData store = Open(xtc, jftGromacsxtc, dir / "RUN.GRO");
    ASSERT_EQ(store.JobsCount(), 1);
    EXPECT_EQ(store.Job(0).GeometriesCount(), 201);
    EXPECT_EQ(store.Job(0).fname, cXtcJobName);
}

TEST_F(GromacsRoad, AGroOfOtherAtomsGivesOnlyTheGroStructureMarked) {
    // 300 atoms in the trajectory against 3 in the .gro: no frame fits, yet nothing is thrown, and
    // the suffix on the job name tells the user.
    const TResultData store = Open(GromacsData("water.xtc"), jftGromacsxtc, GromacsData("water_3.gro"));
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.GeometriesCount(), 0);
    EXPECT_EQ(job.StartGeometry().Name, cGroStartGeometryName);
    EXPECT_EQ(job.StartGeometry().Count(), 3);
    EXPECT_EQ(job.fname, std::string(cXtcJobName) + std::string(cPossibleReadingProblemsSuffix));
}

TEST_F(GromacsRoad, SkipEndsTheReadingKeepingTheFramesRead) {
    // The busy window is polled after every frame; its button is pressed at the fifth
    // poll.
    int polls = 0;
    // Each call moves the clock on by 100 and counts as one poll; the fifth presses the button
    // from inside the reading loop.
    SetTickSource([&polls] {
        if (++polls == 5) OutProcNoPercentForm().View().onButton();
        return static_cast<std::uint32_t>(polls * 100);
    });
    TResultData store;
    const bool completed =
        AddGromacsTrajectory(store, GromacsData("water.xtc"), jftGromacsxtc, GromacsData("water.gro"), {});
    // The tick source refers to the local polls, so it is removed before the first ASSERT, which
    // could leave the function early and let a dangling reference be called later.
    SetTickSource({});
    EXPECT_FALSE(completed);
    EXPECT_EQ(OutProcNoPercentForm().View().ButtonCaption(), "Skip");
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    ASSERT_GT(job.GeometriesCount(), 0);
    // A range rather than an exact count: five polls allow at most five frames.
    ASSERT_LE(job.GeometriesCount(), 5);
    for (std::int32_t i = 0; i < job.GeometriesCount(); ++i) EXPECT_EQ(FrameNumbers(job)[static_cast<std::size_t>(i)], std::to_string(i + 1));
    EXPECT_EQ(job.fname, cXtcJobName);  // stopped by the user, not damaged
}

// Loads the trajectory as the road does; the reader may refuse the file with its
// message, never with anything else, and what it keeps fits the job's atoms.
void LoadDamaged(const std::filesystem::path& file, TJobFileType kind, const std::filesystem::path& gro,
                 const std::string& what) {
    TResultData store;
    // The handler for Exception comes first, so a refusal is not reported as a failure by the
    // broader one below. The store is checked after a refusal too, since jobs may already be in
    // it.
    try {
        AddGromacsTrajectory(store, file, kind, gro, TReadByParts::All());
    } catch (const Exception&) {
        // An unusable .trr frame.
    } catch (const std::exception& e) {
        ADD_FAILURE() << what << ": " << e.what();
    }
    test::ExpectConsistentJobs(store, what);
}

TEST_F(GromacsRoad, FilesCutShortOrWithBytesChangedLoadWithoutCrashing) {
    struct Fixture {
        const char* file;
        const char* gro;
        TJobFileType kind;
    };
    const Fixture fixtures[] = {
        {"water.xtc", "water.gro", jftGromacsxtc},     {"water_10.xtc", "water_10.gro", jftGromacsxtc},
        {"water_3.xtc", "water_3.gro", jftGromacsxtc}, {"protein.xtc", "protein_start.gro", jftGromacsxtc},
        {"water.trr", "water.gro", jftGromacstrr},     {"water_double_le.trr", "water.gro", jftGromacstrr},
    };
    // The fixed seed gives the same damage in every run, so a failing variant can be repeated. All
    // fixtures draw from this one generator, so adding or reordering them changes the later
    // variants.
    std::mt19937 random(1995);
    for (const Fixture& f : fixtures) {
        const std::string bytes = test::ReadFile(GromacsData(f.file));
        const std::string ext = std::filesystem::path(f.file).extension().string();
        for (std::size_t k = 1; k <= 10; ++k) {
            // Ten cuts spread over the file; adding k varies their alignment. For 1100 bytes, k =
            // 1 cuts at 101 and k = 10 at 1010.
            const std::size_t length = bytes.size() * k / 11 + k;
            test::WriteFile(dir / ("cut" + ext), bytes.substr(0, length));
            LoadDamaged(dir / ("cut" + ext), f.kind, GromacsData(f.gro), std::string(f.file) + " cut at " + std::to_string(length));
        }
        // Fewer variants of the long run: each reads up to 201 frames.
        const int variants = std::string(f.file) == "water.xtc" ? 4 : 10;
        for (int variant = 0; variant < variants; ++variant) {
            std::string changed = bytes;
            // At most eight bytes change, as a position may repeat or receive its old value. The
            // fixture must not be empty, or the modulo would divide by zero.
            for (int n = 0; n < 8; ++n) changed[random() % changed.size()] = static_cast<char>(random() & 0xFF);
            test::WriteFile(dir / ("changed" + ext), changed);
            LoadDamaged(dir / ("changed" + ext), f.kind, GromacsData(f.gro),
                        std::string(f.file) + " changed, variant " + std::to_string(variant));
        }
    }
}

}  // namespace
}  // namespace qm
