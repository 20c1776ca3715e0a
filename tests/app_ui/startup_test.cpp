// Start-up and the opening road: options and schemes loaded, search strings, opening
// files (missing, XYZ, Gaussian output), clearing, and the caption.
#include "app/searchstrings.h"
#include "molecule/molfragments_u.h"
#include "mainform_fixture.h"
#include "platform/program_files.h"
#include "render/SchemeProps_u.h"
#include "results/resultdata_store.h"

namespace qm::test {
namespace {

// Builds main windows and checks what start-up, opening, clearing and closing leave in the
// program's globals. The start-up tests prepare files in the user folder, create a form by hand
// and pass a command line to FinishCreate, which loads the options, schemes, strings and
// fragments. The fixture tests begin with caffeine already open, so its 24 atoms show whether a
// refused file left the scene alone. Because the globals outlive each form, the start-up tests
// reset what they depend on.
TEST(MainWindowStartUp, LoadsOptionsSchemesAndSearchStringsInOrder) {
    // Closing a main window sets this global to true and nothing sets it back when the form goes,
    // so each start-up test begins by clearing it.
    FProgramStopped = false;
    ScopedUiServices scope(std::make_unique<RecordingUiServices>());
    TOptionsData stored;
    // These values differ from the defaults in the next test (coefficient 1, no isometry), so a
    // file that was not read would show.
    stored.VyKoef = -1;
    stored.DefaultPerspective = false;
    stored.DefaultCoordFormat = 4;
    stored.SaveToFile(UserFile(OptionsFileName));
    WriteFile(UserFile(SearchStringsFileName), "SCF Done\nStationary point found.\n");
    // Puts the defaults back in memory, so the values checked below can only have come from the
    // saved file.
    Options = TOptionsData();
    {
        TMainForm form;
        ASSERT_FALSE(form.FinishCreate(TCommandLine{}).has_value());
        EXPECT_EQ(optionsvycoef, -1.0);
        EXPECT_EQ(Options.VyKoef, -1);
        EXPECT_GT(SchemesData.SchemesCount, 0);
        // The stored DefaultPerspective = false turns into Isometry = true, and the menu item has
        // to agree with it.
        EXPECT_TRUE(Isometry);
        EXPECT_TRUE(form.IsomItem()->isChecked());
        EXPECT_EQ(form.FCurCoordFormat, 4);
        EXPECT_EQ(form.FSearchStringsList.Strings(),
                  (std::vector<std::string>{"SCF Done", "Stationary point found."}));
        EXPECT_EQ(form.StatusText(), "For help, press F1");
        EXPECT_EQ(form.windowTitle().toStdString(), "[] - Quillomar");
        EXPECT_EQ(form.GetViewMode(), 0);
        EXPECT_TRUE(form.ModePossible(0));
        EXPECT_FALSE(form.ModePossible(1));
    }
    std::filesystem::remove(UserFile(OptionsFileName));
    std::filesystem::remove(UserFile(SearchStringsFileName));
    Options = TOptionsData();
    // optionsvycoef and Isometry are variables apart from Options, so resetting Options alone
    // would hand the stored values on to the next test.
    ApplyOptionsToRenderer();
    Isometry = false;
    FProgramStopped = false;
}

TEST(MainWindowStartUp, WithoutFilesTheDefaultsHold) {
    FProgramStopped = false;
    ScopedUiServices scope(std::make_unique<RecordingUiServices>());
    Options = TOptionsData();
    TMainForm form;
    ASSERT_FALSE(form.FinishCreate(TCommandLine{}).has_value());
    EXPECT_EQ(optionsvycoef, 1.0);
    EXPECT_FALSE(Isometry);
    // With no search-strings file the built-in six are used; the test before removes its file for
    // that reason.
    EXPECT_EQ(form.FSearchStringsList.Strings().size(), 6u);
    EXPECT_EQ(AtomsCount, 0);
}

TEST(MainWindowStartUp, TheFragmentLibraryIsReadAtStartAndWrittenAtCloseWhenChanged) {
    FProgramStopped = false;
    auto recording = std::make_unique<RecordingUiServices>();
    // Taken before the move, because the scope owns the object afterwards; it can be read as long
    // as the scope lives.
    RecordingUiServices* ui = recording.get();
    ScopedUiServices scope(std::move(recording));
    const std::filesystem::path userfile = UserFolder() / FragmentsFileName;
    std::filesystem::remove(userfile);
    // The library is a global, so it is emptied to show that the items counted after FinishCreate
    // were loaded by start-up.
    fragments.Clear();
    fragments.HasChanges = false;
    {
        TMainForm form;
        ASSERT_FALSE(form.FinishCreate(TCommandLine{}).has_value());
        EXPECT_EQ(fragments.fname, "All fragments");
        EXPECT_GT(fragments.SubItemsCount(), 0);
        form.close();
        EXPECT_FALSE(std::filesystem::exists(userfile));  // unchanged: nothing written
    }
    {
        TMainForm form;
        ASSERT_FALSE(form.FinishCreate(TCommandLine{}).has_value());
        auto neon = std::make_shared<TFragmentData>();
        neon->atoms.push_back({10, {}});
        fragments.AddSubItem(neon, "Neon");
        // Closing writes the library only when this flag is set; the first form closed without it
        // and left no file.
        fragments.HasChanges = true;
        form.close();
    }
    for (const auto& e : ui->entries) EXPECT_NE(e.kind, "warning") << e.text;
    // A separate object reads the file back, since the global still holds Neon in memory and would
    // prove nothing.
    TFragments reread;
    reread.LoadFromFile(userfile);
    ASSERT_GT(reread.SubItemsCount(), 0);
    EXPECT_EQ(reread.GetSubItem(reread.SubItemsCount() - 1).fname, "Neon");
    std::filesystem::remove(userfile);
    // The user file is already deleted, so this reload cannot bring Neon back; in the opposite
    // order the added fragment would stay for later tests.
    fragments.LoadFromFile();
    fragments.HasChanges = false;
    FProgramStopped = false;
}

TEST(MainWindowStartUp, CommandLineFileIsOpenedWithItsJob) {
    FProgramStopped = false;
    ScopedUiServices scope(std::make_unique<RecordingUiServices>());
    Options = TOptionsData();
    TMainForm form;
    ASSERT_FALSE(form.FinishCreate(TCommandLine{{TestData("caffeine.xyz").string()}}).has_value());
    EXPECT_EQ(AtomsCount, 24);
    EXPECT_EQ(form.windowTitle().toStdString(), TestData("caffeine.xyz").string() + " - Quillomar");
    EXPECT_FALSE(form.ModePossible(1));  // no abstract for an XYZ file
    EXPECT_TRUE(form.ModePossible(2));
    form.close();
    FProgramStopped = false;
}

TEST(MainWindowStartUp, CommandLineFileThatIsNotThereIsSaidSo) {
    FProgramStopped = false;
    auto recording = std::make_unique<RecordingUiServices>();
    RecordingUiServices& ui = *recording;
    ScopedUiServices scope(std::move(recording));
    Options = TOptionsData();
    TempDir dir;
    const std::string missing = (dir / "none.log").string();
    TMainForm form;
    ASSERT_FALSE(form.FinishCreate(TCommandLine{{missing}}).has_value());
    ASSERT_EQ(ui.Count("message"), 1u);
    // Start-up itself succeeds and only gives this message, whose wording differs from the one
    // OpenFile gives for a missing file.
    EXPECT_EQ(ui.entries[0].text, "File not found: " + missing);
    EXPECT_EQ(AtomsCount, 0);
    EXPECT_EQ(form.windowTitle().toStdString(), "[] - Quillomar");
    form.close();
    FProgramStopped = false;
}

TEST_F(MainWindowTest, XyzFileWithADamagedCoordinateIsRefusedByItsLine) {
    TempDir dir;
    const std::string urea = (dir / "urea.xyz").string();
    WriteFile(urea, "4\nurea, cut\nO 0.000 1.357 0.000\nC 0.000 0.152 0.000\nN 1.155 -0.536 0.000\n"
                    "N 1e400 -0.536 0.000\n");
    // Copied before the attempt, to show that a refused file does not enter the recent files.
    const std::vector<std::string> entries = form->LastOpenedFiles().Entries();
    ui->entries.clear();
    EXPECT_FALSE(form->OpenFile(urea, jftUnknown));
    ASSERT_EQ(ui->Count("error"), 1u);
    EXPECT_EQ(ui->entries.back().text, urea + ": Line 6: the coordinate \"1e400\" is not a number.");
    EXPECT_EQ(AtomsCount, 24);  // caffeine stays
    EXPECT_EQ(form->FTempSourceFile, TestData("caffeine.xyz").string());
    EXPECT_EQ(form->LastOpenedFiles().Entries(), entries);
}

TEST_F(MainWindowTest, XyzCountLineThatDisagreesIsReported) {
    TempDir dir;
    const std::string water = (dir / "water.xyz").string();
    // The first line promises 4 atoms and 3 follow. Unlike a damaged coordinate this only warns:
    // the file opens with the atoms that were read.
    WriteFile(water, "4\nwater\nO 0.000 0.000 0.117\nH 0.000 0.757 -0.467\nH 0.000 -0.757 -0.467\n");
    ui->entries.clear();
    EXPECT_TRUE(form->OpenFile(water, jftUnknown));
    EXPECT_EQ(AtomsCount, 3);
    ASSERT_EQ(ui->Count("warning"), 1u);
    EXPECT_NE(ui->entries.back().text.find("the atom count on its first line is 4, but 3 atoms were read"),
              std::string::npos);
}

TEST_F(MainWindowTest, MissingFileIsReportedAndChangesNothing) {
    const std::string missing = (TempDir() / "none.log").string();
    ui->entries.clear();
    EXPECT_FALSE(form->OpenFile(missing, jftUnknown));
    ASSERT_EQ(ui->Count("message"), 1u);
    EXPECT_EQ(ui->entries.back().text, "File " + missing + " does not exist.");
    EXPECT_EQ(AtomsCount, 24);
    EXPECT_EQ(form->FTempSourceFile, TestData("caffeine.xyz").string());
}

TEST_F(MainWindowTest, OpenedJobsGoToTheDataExplorerWhenThereIsOne) {
    std::vector<std::int32_t> rebuilt;
    MainFormLinks.UpdateWithData = [&](std::int32_t job) { rebuilt.push_back(job); };
    // The last argument picks the job, counted from zero: 2 is the third of three, and the same
    // number must reach the explorer's handler.
    ASSERT_TRUE(form->OpenFile(TestData("gaussian_multi/water_three_jobs.log").string(), jftUnknown, 2));
    EXPECT_EQ(rebuilt.back(), 2);
    EXPECT_EQ(ResultData.JobsCount(), 3);
}

TEST_F(MainWindowTest, ClearEmptiesEverything) {
    form->Clear1Click();
    // The fixture's caffeine was open until here, so the zero and the bare caption come from
    // clearing.
    EXPECT_EQ(AtomsCount, 0);
    EXPECT_EQ(ResultData.JobsCount(), 0);
    EXPECT_FALSE(form->FHasBeenOpenedFile);
    EXPECT_EQ(form->FTempSourceList, nullptr);
    EXPECT_EQ(form->windowTitle().toStdString(), "[] - Quillomar");
    EXPECT_FALSE(form->ModePossible(2));
}

TEST_F(MainWindowTest, CloseStopsLongWorkAndClearsTheMolecule) {
    form->close();
    EXPECT_TRUE(FProgramStopped);
    EXPECT_TRUE(form->FCloseQuery);
    EXPECT_EQ(AtomsCount, 0);
}

}  // namespace
}  // namespace qm::test
