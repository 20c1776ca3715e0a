// Start-up and the opening road: options and schemes loaded, search strings, opening
// files (missing, XYZ, Gaussian output), clearing, and the caption.
#include "app/searchstrings.h"
#include "mainform_fixture.h"
#include "platform/program_files.h"
#include "render/SchemeProps_u.h"
#include "results/resultdata_store.h"

namespace qm::test {
namespace {

TEST(MainWindowStartUp, LoadsOptionsSchemesAndSearchStringsInOrder) {
    FProgramStopped = false;
    ScopedUiServices scope(std::make_unique<RecordingUiServices>());
    TOptionsData stored;
    stored.VyKoef = -1;
    stored.DefaultPerspective = false;
    stored.DefaultCoordFormat = 4;
    stored.SaveToFile(UserFile(OptionsFileName));
    WriteFile(UserFile(SearchStringsFileName), "SCF Done\nStationary point found.\n");
    Options = TOptionsData();
    {
        TMainForm form;
        ASSERT_FALSE(form.FinishCreate(TCommandLine{}).has_value());
        EXPECT_EQ(optionsvycoef, -1.0);
        EXPECT_EQ(Options.VyKoef, -1);
        EXPECT_GT(SchemesData.SchemesCount, 0);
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
    EXPECT_EQ(form.FSearchStringsList.Strings().size(), 6u);
    EXPECT_EQ(AtomsCount, 0);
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
    ASSERT_TRUE(form->OpenFile(TestData("gaussian_multi/water_three_jobs.log").string(), jftUnknown, 2));
    EXPECT_EQ(rebuilt.back(), 2);
    EXPECT_EQ(ResultData.JobsCount(), 3);
}

TEST_F(MainWindowTest, ClearEmptiesEverything) {
    form->Clear1Click();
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
