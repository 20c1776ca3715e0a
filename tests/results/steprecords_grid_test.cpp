// The volumetric grid a cube job holds as its final geometry.
#include <gtest/gtest.h>

#include "orbitals/resultdata_surfgeometry.h"
#include "results/resultdata_job.h"

namespace qm {
namespace {

TEST(StepRecordsGrid, CentreUsesTheCountNotTheLastNode) {
    TSurfGeometry grid;
    grid.SetCubeCoords(0, 0, 0, 1, 1, 1, 11, 11, 11);
    EXPECT_EQ(grid.CubeCenter(), (TVect{5.5, 5.5, 5.5}));
    EXPECT_DOUBLE_EQ(grid.AvgStep(), 1);
    EXPECT_EQ(grid.fValues.size(), 1331u);
}

TEST(StepRecordsGrid, NodesRunWithZFastest) {
    TSurfGeometry grid;
    grid.SetCubeCount(2, 3, 4);
    grid.Value(1, 2, 3) = 7;
    grid.Value(0, 0, 1) = -2;
    EXPECT_EQ(grid.fValues.back(), 7);
    EXPECT_EQ(grid.fValues[1], -2);
    EXPECT_TRUE(grid.HasNode(1, 2, 3));
    EXPECT_FALSE(grid.HasNode(2, 0, 0));
    EXPECT_FALSE(grid.HasNode(0, -1, 0));
    grid.SetMinMax();
    EXPECT_EQ(grid.FMinValue, -2);
    EXPECT_EQ(grid.FMaxValue, 7);
    EXPECT_DOUBLE_EQ(grid.fRangeobr, 1.0 / 9);
    grid.MultiplyCube(2);
    EXPECT_EQ(grid.Value(1, 2, 3), 14);
    EXPECT_THROW(grid.SetCubeCount(-1, 2, 2), Exception);
}

TEST(StepRecordsGrid, EqualValuesGiveALargeRangeInverse) {
    TSurfGeometry grid;
    grid.SetCubeCount(2, 2, 2);
    grid.SetMinMax();
    EXPECT_DOUBLE_EQ(grid.fRangeobr, 1e10);
}

TEST(StepRecordsGrid, AssignCopiesBoxValuesAndAtomReference) {
    TJobData job;
    job.fatoms.Assign(TIntArray{8});
    TSurfGeometry grid(&job);
    grid.SetCubeCoords(-1, -2, -3, 0.5, 0.25, 0.125, 2, 2, 2);
    grid.Value(1, 1, 1) = 3;
    grid.Add({1, 2, 3});
    grid.Name = "Cube";
    grid.existing = true;
    grid.FAtomsPointers = &job.fatoms;
    grid.FHasMONum = true;
    TSurfGeometry copy(&job);
    copy.AssignSurfGeometry(grid);
    EXPECT_EQ(copy.fybeg, -2);
    EXPECT_EQ(copy.fzstep, 0.125);
    EXPECT_EQ(copy.Value(1, 1, 1), 3);
    EXPECT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy.Name, "Cube");
    EXPECT_TRUE(copy.existing);
    EXPECT_EQ(copy.FAtomsPointers, &job.fatoms);
    EXPECT_FALSE(copy.FHasMONum);
}

TEST(StepRecordsGrid, AJobClearTurnsAGridBackIntoAMainGeometry) {
    TJobData job;
    job.SetMainGeometry(std::make_unique<TSurfGeometry>(&job));
    EXPECT_NE(dynamic_cast<TSurfGeometry*>(&job.MainGeometry()), nullptr);
    job.Clear();
    EXPECT_EQ(dynamic_cast<TSurfGeometry*>(&job.MainGeometry()), nullptr);
}

}  // namespace
}  // namespace qm
