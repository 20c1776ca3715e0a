// The opening road of multi-structure XYZ files: read from the file through the big-file
// parser, the text kept for the source view when it is small enough; a file that cannot
// be read changes nothing.
#include <gtest/gtest.h>

#include <string>

#include "mainform_fixture.h"
#include "results/resultdata_store.h"

namespace qm::test {
namespace {

TEST_F(MainWindowTest, MultiStructureXyzOpensAsOneJobWithItsStepsAndText) {
    const std::string file = TestData("structfiles/example_MEP_trj.xyz").string();
    ASSERT_TRUE(form->OpenFile(file, jftUnknown));
    EXPECT_EQ(ResultData.fType, jftMultyStructXYZ);
    ASSERT_EQ(ResultData.JobsCount(), 1);
    EXPECT_EQ(ResultData.Job(0).GeometriesCount(), 10);
    EXPECT_EQ(ResultData.fName, "Multiple XYZ files");
    EXPECT_FALSE(ResultData.FDoNotShowSource);
    EXPECT_EQ(ResultData.fFileName, file);
    // The steps record their lines of the text the source view shows.
    EXPECT_EQ(form->FTempSourceFile, file);
    ASSERT_NE(form->FTempSourceList, nullptr);
    TParserList text;
    text.LoadFromFile(file);
    EXPECT_EQ(form->FTempSourceList->Count(), text.Count());
    EXPECT_GT(ResultData.Job(0).Geometry(0).sourcelines.Count(), 0);
    EXPECT_EQ(ResultData.Job(0).ffulldescr.AnsiLine(0), "Source file: " + file);
}

TEST_F(MainWindowTest, MultiStructureXyzWithADamagedCoordinateChangesNothing) {
    TempDir dir;
    const std::string file = (dir / "frames.xyz").string();
    WriteFile(file, "2\nfirst\nH 0 0 0\nH 0 0 0.74\n2\nsecond\nH 0 0 0\nH 0 0 0.7.5\n2\nthird\nH 0 0 0\nH 0 0 0.76\n");
    ui->entries.clear();
    EXPECT_FALSE(form->OpenFile(file, jftMultyStructXYZ));
    EXPECT_EQ(ui->Count("error"), 1u);
    EXPECT_EQ(AtomsCount, 24);  // caffeine stays
    EXPECT_EQ(form->FTempSourceFile, TestData("caffeine.xyz").string());
}

}  // namespace
}  // namespace qm::test
