// Computation preferences: defaults without files, the files' line orders, short and
// CR LF files, and a save-and-restart round trip.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "compute/ComputPrefs_u.h"
#include "compute/compute_test_support.h"
#include "foundation/qm_exception.h"
#include "platform/program_files.h"
#include "support/test_env.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// The user folder is a fresh folder for each test.
class PrefsTest : public ::testing::Test {
protected:
    // The order matters: dropping the folder first puts QUILLOMAR_HOME back, and only then are the
    // shared preference objects rebuilt. The other way round they would be built from the test's
    // folder again and carry its paths into later tests.
    void TearDown() override {
        home_.reset();
        CompInitAll();  // the objects of the test's folder go
    }
    std::string User(const std::string& rel) const { return (home_->path() / rel).string(); }
    fs::path Home() const { return home_->path(); }

    // Held by pointer so that TearDown can end it before the fixture itself is destroyed. It is
    // created with the fixture, so the variable is already set when a test first calls
    // CompInitAll.
    std::unique_ptr<test::ScopedUserFolder> home_ = std::make_unique<test::ScopedUserFolder>();
};

TEST_F(PrefsTest, WithoutFilesEveryObjectHasItsDefaults) {
    // The preference objects outlive a single test, so each test rebuilds them once its folder,
    // and any files in it, are ready.
    CompInitAll();
    EXPECT_EQ(GaussBCFGenPrefs().fBCFFilePos, User("allbatch/jobs.bcf"));
    EXPECT_EQ(OrcaBatGenPrefs().fBatFilePos, User("allbatch/orcajobs.sh"));
    EXPECT_EQ(PCGamessBatGenPrefs().fBatFilePos, User("allbatch/pcgamjobs.sh"));
    EXPECT_EQ(WinGamessBatGenPrefs().fBatFilePos, User("allbatch/wingamjobs.sh"));
    EXPECT_EQ(WinGamessBatGenPrefs().FVersionNumStr, "11");
    EXPECT_EQ(OtherBatGenPrefs().fBatFilePos, User("allbatch/runfiles.sh"));
    EXPECT_EQ(OtherBatGenPrefs().FFirstIntermString, " <");
    EXPECT_EQ(OtherBatGenPrefs().FSecIntermString, " >  ");
    EXPECT_EQ(XTBBatGenPrefs().fXTBExeFilePos, "xtb");
    EXPECT_FALSE(GaussBCFGenPrefs().HasGaussExeSettings());
    EXPECT_FALSE(OrcaBatGenPrefs().HasOrcaExeSettings());
    EXPECT_EQ(MainComputPrefs().FTrajCalcFolderLocation, fs::path(User("Calc")));
    EXPECT_EQ(MainComputPrefs().FIntegrScratchPath, ScratchFolder() / "xtb");
    // The folder has to exist on disk by now, not merely be named in the preferences.
    EXPECT_TRUE(fs::is_directory(MainComputPrefs().FIntegrScratchPath));
    EXPECT_TRUE(MainComputPrefs().FExtractMinEnGeomsFromOpt);
}

// A file that exists replaces the defaults even where it has nothing to say: the missing second
// line gives an empty Gaussian program, and the empty xtb file gives an empty name rather than
// "xtb". Lines beyond those expected are ignored, and no CR may stay at the end of a value.
TEST_F(PrefsTest, ShortFilesGiveEmptyValuesAndEitherLineEndIsRead) {
    test::WriteFile(User("gaussbatpos.txt"), "/jobs/my.bcf\n");
    test::WriteFile(User("orcabatprefs.txt"), "/opt/orca/orca\r\n/jobs/orca.sh\r\nignored\r\n");
    test::WriteFile(User("xtbbatprefs.txt"), "");
    CompInitAll();
    EXPECT_EQ(GaussBCFGenPrefs().fBCFFilePos, "/jobs/my.bcf");
    EXPECT_EQ(GaussBCFGenPrefs().fGaussExeFilePos, "");
    EXPECT_EQ(OrcaBatGenPrefs().fOrcaExeFilePos, "/opt/orca/orca");
    EXPECT_EQ(OrcaBatGenPrefs().fBatFilePos, "/jobs/orca.sh");
    EXPECT_TRUE(OrcaBatGenPrefs().HasOrcaExeSettings());
    EXPECT_EQ(XTBBatGenPrefs().fXTBExeFilePos, "");
}

TEST_F(PrefsTest, SavedValuesComeBackAfterARestartInTheFilesLineOrder) {
    CompInitAll();
    GaussBCFGenPrefs().fGaussExeFilePos = "/g16/g16";
    OrcaBatGenPrefs().fOrcaExeFilePos = "/orca/orca";
    XTBBatGenPrefs().fXTBExeFilePos = "/opt/xtb/bin/xtb";
    PCGamessBatGenPrefs().fGamExeFilePos = "/firefly/firefly";
    WinGamessBatGenPrefs().fGamDirPos = "/wingamess/";
    WinGamessBatGenPrefs().FVersionNumStr = "12";
    OtherBatGenPrefs().fExeFilePos = "/bin/mopac";
    // This value is set only to show that it does not survive: after the restart the scratch path
    // is again the one under ScratchFolder().
    MainComputPrefs().FIntegrScratchPath = "/elsewhere";
    CompSaveAllPrefs();

    // The whole text is compared because the files have no keys; a value is known by its line
    // number alone. The orders differ: the batch file comes last here but first in the Gaussian
    // file.
    EXPECT_EQ(test::ReadFile(User("wingambatprefs.txt")), "12\n/wingamess/\n" + User("allbatch/wingamjobs.sh") + "\n");
    EXPECT_EQ(test::ReadFile(User("otherbatchprefs.txt")), "/bin/mopac\n <\n >  \n" + User("allbatch/runfiles.sh") + "\n");
    EXPECT_EQ(test::ReadFile(User("gaussbatpos.txt")), User("allbatch/jobs.bcf") + "\n/g16/g16\n");
    // Saving must leave no temporary file behind in the user folder.
    for (const auto& entry : fs::directory_iterator(Home()))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();

    // Stands for the restart: the objects are rebuilt, so the values checked below can only come
    // from the files.
    CompInitAll();
    EXPECT_EQ(GaussBCFGenPrefs().fGaussExeFilePos, "/g16/g16");
    EXPECT_EQ(OrcaBatGenPrefs().fOrcaExeFilePos, "/orca/orca");
    EXPECT_EQ(XTBBatGenPrefs().fXTBExeFilePos, "/opt/xtb/bin/xtb");
    EXPECT_EQ(PCGamessBatGenPrefs().fGamExeFilePos, "/firefly/firefly");
    EXPECT_EQ(WinGamessBatGenPrefs().fGamDirPos, "/wingamess/");
    EXPECT_EQ(WinGamessBatGenPrefs().FVersionNumStr, "12");
    // The spaces around the redirection signs are part of the values, so reading must not trim the
    // lines.
    EXPECT_EQ(OtherBatGenPrefs().FFirstIntermString, " <");
    EXPECT_EQ(OtherBatGenPrefs().FSecIntermString, " >  ");
    EXPECT_EQ(MainComputPrefs().FIntegrScratchPath, ScratchFolder() / "xtb");
}

TEST_F(PrefsTest, AFileThatCannotBeWrittenRaisesAndKeepsTheValues) {
    CompInitAll();
    // A regular file used as a parent folder makes the write fail for every user, whereas removed
    // write permission would not stop root.
    test::WriteFile(User("blocker"), "a file, not a folder");
    TXTBBatGenPrefs& prefs = XTBBatGenPrefs();
    prefs.FOptionsFilePos = fs::path(User("blocker")) / "xtbbatprefs.txt";
    prefs.fXTBExeFilePos = "/x/xtb";
    EXPECT_THROW(prefs.Save(), Exception);
    // A failed save must not cost the user the value, which stays in memory for another try.
    EXPECT_EQ(prefs.fXTBExeFilePos, "/x/xtb");
}

}  // namespace
}  // namespace qm
