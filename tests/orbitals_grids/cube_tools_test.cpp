// The cube tools of the result tree: "Map other:" numbers, two-cube operations, the
// value column, the contour steps and the pictures' base name.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/qm_exception.h"
#include "orbitals/grids/cube_tools.h"

namespace qm {
namespace {

// Runs the cube tools on small stores whose grids have known values. AddCube appends a cube job,
// gives it a lattice filled with one constant and names it after the job count, so the tests can
// predict job indices, cube numbers and results. The store owns the job and the job owns the grid;
// callers just borrow the returned reference.
TSurfGeometry& AddCube(TResultData& store, double step, std::int32_t nx, std::int32_t ny, std::int32_t nz,
                       double value) {
    TJobData& job = store.AddNewJob();
    job.ftype = jtcube;
    auto owned = std::make_unique<TSurfGeometry>(&job);
    // Taken before the pointer is moved into the job; the move hands over ownership and leaves the
    // grid at its address.
    TSurfGeometry& grid = *owned;
    job.SetMainGeometry(std::move(owned));
    grid.SetCubeCoords(-1, -2, -3, step, step, step, nx, ny, nz);
    for (double& v : grid.fValues) v = value;
    grid.Name = "C" + std::to_string(store.JobsCount());
    grid.existing = true;
    return grid;
}

TEST(CubeTools, MapOtherListsTheOtherCubesByNumber) {
    TResultData store;
    AddCube(store, 0.5, 2, 2, 2, 1);
    store.AddNewJob().ftype = jtsingle;  // not a cube: not counted
    AddCube(store, 0.5, 2, 2, 2, 1);
    AddCube(store, 0.5, 2, 2, 2, 1);
    // The cubes are jobs 0, 2 and 3, numbered 1 to 3. The list starts with a blank entry and omits
    // number 2, the one asked for.
    EXPECT_EQ(MapOtherCubeItems(store, 2), (std::vector<std::string>{"", "1", "3"}));
    EXPECT_EQ(CubeJobNum(store, 0), 0);
    // CubeJobNum goes from a cube's zero-based position to its job index, so position 1 skips the
    // single-point job and gives 2; a position out of range gives -1.
    EXPECT_EQ(CubeJobNum(store, 1), 2);
    EXPECT_EQ(CubeJobNum(store, 2), 3);
    EXPECT_EQ(CubeJobNum(store, 3), -1);
    EXPECT_EQ(CubeJobNum(store, -1), -1);
}

TEST(CubeTools, TwoCubesOnOneLatticeMakeANewCubeJob) {
    TResultData store;
    AddCube(store, 0.5, 2, 3, 4, 1.5);
    AddCube(store, 0.5, 2, 3, 4, 2.0);
    const std::int32_t n = AddCubeOperationJob(store, 0, 1, StandSumOperation());
    ASSERT_EQ(n, 2);
    const auto& sum = dynamic_cast<const TSurfGeometry&>(store.Job(n).MainGeometry());
    EXPECT_EQ(store.Job(n).ftype, jtcube);
    EXPECT_TRUE(store.Job(n).fCorrect);
    EXPECT_EQ(store.Job(n).fname, sum.Name);
    EXPECT_EQ(sum.Description.Count(), 1);
    for (const double v : sum.fValues) EXPECT_DOUBLE_EQ(v, 3.5);
}

TEST(CubeTools, CubesOfOtherCountsOrStepsAreRefused) {
    TResultData store;
    AddCube(store, 0.5, 2, 3, 4, 1);
    AddCube(store, 0.5, 2, 3, 5, 1);   // another count
    AddCube(store, 0.25, 2, 3, 4, 1);  // another step: other positions, same counts
    AddCube(store, 0.50005, 2, 3, 4, 1);  // a step within 1e-4
    for (const std::int32_t other : {1, 2}) {
        try {
            AddCubeOperationJob(store, 0, other, StandMinOperation());
            ADD_FAILURE() << other;
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), cCubeSizesDiffer);
        }
    }
    // A refused operation leaves no half-made job behind, so the next successful one gets index 4.
    EXPECT_EQ(store.JobsCount(), 4);
    EXPECT_EQ(AddCubeOperationJob(store, 0, 3, StandMinOperation()), 4);
}

TEST(CubeTools, ColumnRoundTripOfATenByTwentyByThirtyGrid) {
    TResultData store;
    TSurfGeometry& grid = AddCube(store, 0.5, 10, 20, 30, 0);
    // Since j and k stay below 100, each value spells its own indices and a swapped axis would
    // show.
    for (std::int32_t i = 0; i < 10; ++i)
        for (std::int32_t j = 0; j < 20; ++j)
            for (std::int32_t k = 0; k < 30; ++k) grid.Value(i, j, k) = i * 10000 + j * 100 + k;
    const std::vector<double> column = CubeValuesColumn(grid);
    ASSERT_EQ(column.size(), 6000u);
    // The column runs with z fastest and x slowest: node (1, 2, 3) is at 600 + 60 + 3 = 663 and
    // holds 10203.
    EXPECT_EQ(column[1 * 600 + 2 * 30 + 3], 10203);
    TSurfGeometry& other = AddCube(store, 0.5, 10, 20, 30, 0);
    ASSERT_TRUE(SetCubeValuesFromColumn(other, column));
    EXPECT_EQ(other.fValues, grid.fValues);
    std::vector<double> shorter(column.begin(), column.end() - 1);
    // A column of the wrong length is refused and the grid keeps its values.
    EXPECT_FALSE(SetCubeValuesFromColumn(other, shorter));
    EXPECT_EQ(other.fValues, grid.fValues);
}

TEST(CubeTools, ContourStepsAndPictureBaseName) {
    EXPECT_EQ(StepContourValue("0.1", true), "0.120000");
    // Stepping down undoes the step up, and blanks around the number are accepted.
    EXPECT_EQ(StepContourValue(" 0.12 ", false), "0.100000");
    EXPECT_FALSE(StepContourValue("abc", true));
    EXPECT_EQ(CubeImagesBaseName("pic.jpg"), "pic");
    // The dot in the directory name is not taken for the start of an extension.
    EXPECT_EQ(CubeImagesBaseName("/home/a.b/pic.jpg"), "/home/a.b/pic");
    EXPECT_EQ(CubeImagesBaseName("/home/a.b/pic"), "/home/a.b/pic");
}

}  // namespace
}  // namespace qm
