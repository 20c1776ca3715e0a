// GROMACS trajectories opened in the window: the .xtc with its proposed .gro as one job
// with its frames under "Trajectory steps", a step shown with its atoms, and an .xtc
// without any .gro refused with its message.
#include <filesystem>

#include "explorer_fixture.h"
#include "results/resultdata_load.h"
#include "structfiles/gromacs_road.h"

namespace qm::test {
namespace {

TEST_F(DataExplorerTest, XtcOpensAsTrajectoryJobWithItsFramesUnderTrajectorySteps) {
    // The companion water.gro has the trajectory's name.
    ASSERT_TRUE(Open("gromacs/water.xtc"));
    EXPECT_EQ(ResultData.fType, jftGromacsxtc);
    ASSERT_EQ(ResultData.JobsCount(), 1);
    EXPECT_TRUE(ResultData.FDoNotShowSource);
    // The trajectory is never held as a text: no source view.
    EXPECT_EQ(form->FTempSourceList, nullptr);
    EXPECT_FALSE(form->ModePossible(2));
    ASSERT_EQ(Tree().topLevelItemCount(), 1);
    QTreeWidgetItem* job = Tree().topLevelItem(0);
    EXPECT_EQ(job->text(0), "xtc trajectory");
    QTreeWidgetItem* steps = Item("Trajectory steps");
    ASSERT_NE(steps, nullptr);
    EXPECT_EQ(steps->parent(), job);
    ASSERT_EQ(steps->childCount(), 201);
    EXPECT_EQ(steps->child(2)->text(0).toStdString(), ResultData.Job(0).Geometry(2).Name);
    ASSERT_NE(Item(".gro file"), nullptr);

    // A frame shown: its 300 atoms with its water bonds.
    Click(steps->child(100));
    EXPECT_EQ(AtomsCount, 300);
    EXPECT_GE(BondsCount, 200);
}

TEST_F(DataExplorerTest, XtcWithoutAnyGroIsRefusedAndChangesNothing) {
    ASSERT_TRUE(Open("gaussian/dvb_sp.out"));
    const TempDir dir;
    std::filesystem::copy_file(TestData("gromacs/water.xtc"), dir / "lonely.xtc");
    ui->entries.clear();
    EXPECT_FALSE(form->OpenFile((dir / "lonely.xtc").string(), jftUnknown));
    ASSERT_EQ(ui->entries.size(), 1u);
    EXPECT_EQ(ui->entries[0].kind, "message");
    EXPECT_EQ(ui->entries[0].text, cXtcWithoutGroMessage);
    ASSERT_EQ(ResultData.JobsCount(), 1);
    EXPECT_EQ(ResultData.fType, jftGauss);
    EXPECT_EQ(AtomsCount, 20);
}

}  // namespace
}  // namespace qm::test
