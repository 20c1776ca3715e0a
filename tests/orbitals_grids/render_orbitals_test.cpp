// Rendering orbitals and densities into cube jobs: the density of the chosen MOs, the
// refusal of that density without MOs, cancelling, deleting old cubes, the value boxes.
#include <gtest/gtest.h>

#include <memory>

#include "orbitals/grids/render_orbitals.h"
#include "orbitals/orbital_selection.h"
#include "orbitals/resultdata_surfgeometry.h"
#include "platform/recording_ui_services.h"
#include "readers/register_readers.h"
#include "results/resultdata_load.h"
#include "support/test_env.h"

namespace qm {
namespace {

// Loads a formatted checkpoint file into a fresh store for each fixture test, renders chosen
// orbitals of its first job over a small box and checks the cube jobs added to that store. SetUp
// installs a recording UI service and keeps the one it replaced, which TearDown puts back, so
// messages are read from ui->entries. The rendering tests take store.JobsCount() beforehand, since
// that number is the index the next cube will get. The value texts at the end need no store and
// are checked without the fixture.
class RenderOrbitalsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto recording = std::make_unique<RecordingUiServices>();
        // Taken before the move, which leaves recording empty. The pointer is good until TearDown,
        // where the installed service is handed back and dropped.
        ui = recording.get();
        previous = InstallUiServices(std::move(recording));
        RegisterAllReaders();
        std::string error;
        ASSERT_TRUE(LoadFileIntoStore(store, test::TestData("orbital_readers/dvb_sp.fchk"), jftUnknown, error)) << error;
        list = &store.Job(0).MainGeometry().Orbitals();
        ASSERT_GT(list->Count(), 0);
        // Start, step and count for x, y and z: 13 nodes from -3 to 3, 17 from -4 to 4 and 5 from
        // -1 to 1, both ends included.
        box = {-3, -4, -1, 0.5, 0.5, 0.5, 13, 17, 5};
    }
    void TearDown() override { InstallUiServices(std::move(previous)); }

    const TSurfGeometry& Grid(std::int32_t job) const {
        // A cast to a reference throws std::bad_cast when the job holds no grid, so a wrong index
        // fails the test instead of giving a null pointer.
        return dynamic_cast<const TSurfGeometry&>(store.Job(job).MainGeometry());
    }

    std::unique_ptr<UiServices> previous;
    RecordingUiServices* ui = nullptr;
    TResultData store;
    const TOrbitalsMatrixList* list = nullptr;
    TCubeBox box;
};

const std::int32_t kSelected = DensitySelectionCode(DensityAlphaBetaOfChosen);

TEST_F(RenderOrbitalsTest, DensityOfTheChosenOrbitalsIsTheSumOfTheirSquares) {
    const std::int32_t jobs = store.JobsCount();
    const TRenderOrbitalsOutcome out =
        RenderOrbitals(store, *list, {OrbitalSelectionCode(0, 34), OrbitalSelectionCode(0, 35), kSelected}, box, false);
    ASSERT_EQ(out.rendered, 3);
    EXPECT_EQ(out.firstjob, jobs);
    EXPECT_TRUE(out.densitydrawn);
    const TSurfGeometry& a = Grid(jobs);
    const TSurfGeometry& b = Grid(jobs + 1);
    const TSurfGeometry& sum = Grid(jobs + 2);
    EXPECT_EQ(store.Job(jobs).ftype, jtcube);
    EXPECT_EQ(store.Job(jobs).fname, "???");
    EXPECT_TRUE(store.Job(jobs).fCorrect);
    EXPECT_EQ(store.Job(jobs + 2).fjobnum, jobs + 2);
    EXPECT_TRUE(a.FHasMONum);
    EXPECT_EQ(a.FMONum, 34);
    EXPECT_EQ(sum.Name, "Alpha - Beta density of selected MOs");
    ASSERT_EQ(sum.fValues.size(), 13u * 17u * 5u);
    // Cubes full of zeros would also pass the comparison in the loop, so the largest magnitude of
    // the first orbital is kept to rule that out.
    double largest = 0;
    for (std::size_t p = 0; p < sum.fValues.size(); ++p) {
        // Both orbitals enter with weight 1 and no occupation number: values 0.1 and 0.2 at a node
        // give 0.01 + 0.04 = 0.05.
        EXPECT_NEAR(sum.fValues[p], a.fValues[p] * a.fValues[p] + b.fValues[p] * b.fValues[p], 1e-12);
        largest = std::max(largest, std::fabs(a.fValues[p]));
    }
    EXPECT_GT(largest, 1e-3);  // the orbital is really there
    EXPECT_EQ(store.Job(jobs).MainGeometry().Count(), 20);
    EXPECT_TRUE(ui->entries.empty());
}

TEST_F(RenderOrbitalsTest, SelectedDensityAloneAddsNothingAndSaysSo) {
    const std::int32_t jobs = store.JobsCount();
    const TRenderOrbitalsOutcome out = RenderOrbitals(store, *list, {kSelected}, box, false);
    EXPECT_EQ(out.rendered, 0);
    EXPECT_EQ(store.JobsCount(), jobs);
    ASSERT_EQ(ui->entries.size(), 1u);
    EXPECT_EQ(ui->entries[0].text, "No orbitals selected");
}

TEST_F(RenderOrbitalsTest, CancelKeepsTheFinishedCubesAndDropsTheOneUnderWay) {
    const std::int32_t jobs = store.JobsCount();
    // The callback gets the zero-based position in the list and cancels by returning true.
    // Position 0 (orbital 34) is finished and kept, position 1 (orbital 35) is dropped and orbital
    // 36 gets no job.
    const TRenderOrbitalsOutcome out = RenderOrbitals(
        store, *list, {OrbitalSelectionCode(0, 34), OrbitalSelectionCode(0, 35), OrbitalSelectionCode(0, 36)}, box,
        false, [](std::int32_t item, double) { return item == 1; });
    EXPECT_TRUE(out.cancelled);
    EXPECT_EQ(out.rendered, 1);
    EXPECT_EQ(store.JobsCount(), jobs + 1);
    EXPECT_EQ(Grid(jobs).FMONum, 34);
}

TEST_F(RenderOrbitalsTest, DeletingOldCubesRemovesEveryCubeJob) {
    RenderOrbitals(store, *list, {OrbitalSelectionCode(0, 34)}, box, false);
    // Counted after the first rendering, so jobs - 1 is the index of the cube of orbital 34. The
    // second call removes that cube and adds its own, which leaves the count unchanged and puts
    // orbital 35 at the same index.
    const std::int32_t jobs = store.JobsCount();
    RenderOrbitals(store, *list, {OrbitalSelectionCode(0, 35)}, box, true);
    EXPECT_EQ(store.JobsCount(), jobs);
    EXPECT_EQ(Grid(jobs - 1).FMONum, 35);
    std::int32_t cubes = 0;
    for (std::int32_t j = 0; j < store.JobsCount(); ++j) cubes += store.Job(j).ftype == jtcube ? 1 : 0;
    EXPECT_EQ(cubes, 1);
}

TEST(RenderedValueTexts, DensityOrOrbitals) {
    EXPECT_EQ(RenderedValueTexts(true).isoval, "0.1");
    EXPECT_EQ(RenderedValueTexts(true).minval, "-0.1");
    EXPECT_EQ(RenderedValueTexts(false).isoval, "0.03");
    EXPECT_EQ(RenderedValueTexts(false).maxval, "0.02");
}

}  // namespace
}  // namespace qm
