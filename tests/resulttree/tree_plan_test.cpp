// The shape of the result tree built from loaded outputs and from stores shaped by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "readers/gaussian_gamess/register_gaussian.h"
#include "resulttree/ResultTreePlan.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include "support/test_env.h"

namespace qm::test {
namespace {

// Builds tree plans with BuildResultTreePlan and checks their nodes, captions, parents and links
// against the jobs they came from. A plan is a snapshot: tests that change a flag on the store or
// a job build it again before checking. Nodes refer to each other by index in one flat list, and
// the helpers here search that list. Tests either load a Gaussian output first or fill the store
// by hand, and the last two check the scale and threshold texts for frequencies without a store.
class TreePlanTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterGaussianReaders(); }

    void Load(const std::string& name) {
        std::string error;
        ASSERT_TRUE(LoadFileIntoStore(store, TestData(name), jftUnknown, error)) << error;
    }

    std::vector<std::int32_t> ChildrenOf(const TResultTreePlan& plan, std::int32_t parent) const {
        std::vector<std::int32_t> res;
        // Finds direct children only, in plan order; a parent of -1 gives the top nodes.
        for (std::size_t i = 0; i < plan.nodes.size(); ++i)
            if (plan.nodes[i].parent == parent) res.push_back(static_cast<std::int32_t>(i));
        return res;
    }

    std::int32_t Count(const TResultTreePlan& plan, TTreeNodeKind kind) const {
        std::int32_t n = 0;
        for (const TTreeNodePlan& node : plan.nodes) n += node.kind == kind ? 1 : 0;
        return n;
    }

    TResultData store;
};

TEST_F(TreePlanTest, EmptyStoreGivesNoNodes) {
    const TResultTreePlan plan = BuildResultTreePlan(store);
    EXPECT_TRUE(plan.nodes.empty());
    EXPECT_TRUE(plan.jobsnodes.empty());
    // -1 means that the plan has no node for the store itself.
    EXPECT_EQ(plan.resultnode, -1);
}

TEST_F(TreePlanTest, OptimisationGivesJobScanStepsAndOptimizedGeometry) {
    Load("gaussian/steps_dvb_gopt.out");
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    const TResultTreePlan plan = BuildResultTreePlan(store);
    ASSERT_FALSE(plan.nodes.empty());
    const TTreeNodePlan& jobnode = plan.nodes[0];
    EXPECT_EQ(jobnode.kind, TTreeNodeKind::Job);
    EXPECT_EQ(jobnode.caption, job.fname);
    EXPECT_EQ(jobnode.image, NodeImageJob);
    EXPECT_EQ(jobnode.parent, -1);
    EXPECT_EQ(plan.jobsnodes[0], 0);

    // Under the job: the scan step, then the final geometry.
    const std::vector<std::int32_t> children = ChildrenOf(plan, 0);
    // Fatal, because children[0] and children.back() are read next. The one extra child is the
    // final geometry.
    ASSERT_EQ(children.size(), static_cast<std::size_t>(job.ScanCount() + 1));
    const TTreeNodePlan& scan = plan.nodes[static_cast<std::size_t>(children[0])];
    EXPECT_EQ(scan.kind, TTreeNodeKind::Scan);
    EXPECT_EQ(scan.image, NodeImageScan);
    EXPECT_EQ(scan.caption, job.ScanBorder(0).name);
    const TTreeNodePlan& main = plan.nodes[static_cast<std::size_t>(children.back())];
    EXPECT_EQ(main.kind, TTreeNodeKind::Geometry);
    EXPECT_EQ(main.caption, "Optimized geometry");
    // Compares addresses: the node has to point at the geometry inside the store.
    EXPECT_EQ(main.geometry, &store.Job(0).MainGeometry());

    // One step node per step geometry, in order, closed into a ring.
    const std::vector<std::int32_t> steps = ChildrenOf(plan, children[0]);
    ASSERT_EQ(static_cast<std::int32_t>(steps.size()), job.GeometriesCount());
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const TTreeNodePlan& step = plan.nodes[static_cast<std::size_t>(steps[k])];
        EXPECT_EQ(step.kind, TTreeNodeKind::Step);
        EXPECT_EQ(step.image, NodeImageStep);
        EXPECT_EQ(step.stepnum, static_cast<std::int32_t>(k));
        EXPECT_EQ(step.first, k == 0);
        EXPECT_EQ(step.geometry, job.GeometryPtr(static_cast<std::int32_t>(k)));
        EXPECT_EQ(step.caption, job.Geometry(static_cast<std::int32_t>(k)).Name);
        // nextstep is a node index, not a step number. With five steps the last one has k = 4 and
        // (4 + 1) % 5 = 0, which leads back to the first.
        EXPECT_EQ(step.nextstep, steps[(k + 1) % steps.size()]);
    }
    EXPECT_EQ(scan.firststep, steps.front());
    // The border is inclusive, hence the count minus one.
    EXPECT_EQ(scan.lastgeometry, job.GeometriesCount() - 1);
}

TEST_F(TreePlanTest, SinglePointGeometryCaption) {
    Load("gaussian/dvb_sp.out");
    // With the name empty the plan has to supply a caption of its own.
    store.Job(0).MainGeometry().Name.clear();
    const TResultTreePlan plan = BuildResultTreePlan(store);
    ASSERT_EQ(plan.nodes.size(), 2u);
    EXPECT_EQ(plan.nodes[1].caption, "Single point geometry");
    EXPECT_EQ(plan.nodes[1].image, NodeImageGeometry);
    EXPECT_EQ(Count(plan, TTreeNodeKind::Scan), 0);
}

TEST_F(TreePlanTest, RelaxedScanGivesOneRingPerScanStep) {
    Load("gaussian/scan_dvb_relaxed.log");
    const TJobData& job = store.Job(0);
    // With a single scan step the test could not show that rings stay separate.
    ASSERT_GT(job.ScanCount(), 1);
    const TResultTreePlan plan = BuildResultTreePlan(store);
    EXPECT_EQ(Count(plan, TTreeNodeKind::Scan), job.ScanCount());
    // Together with the size check on each ring this shows that every geometry gets one step node.
    EXPECT_EQ(Count(plan, TTreeNodeKind::Step), job.GeometriesCount());
    for (std::size_t i = 0; i < plan.nodes.size(); ++i) {
        const TTreeNodePlan& scan = plan.nodes[i];
        if (scan.kind != TTreeNodeKind::Scan) continue;
        const std::vector<std::int32_t> steps = ChildrenOf(plan, static_cast<std::int32_t>(i));
        const TScanBorderData& border = job.ScanBorder(scan.scannum);
        // Both borders are included: geometries 3 to 7 would make 7 - 3 + 1 = 5 steps.
        ASSERT_EQ(static_cast<std::int32_t>(steps.size()), border.lastgeometry - border.firstgeometry + 1);
        // The ring closes inside its own scan step and does not run on into the next.
        EXPECT_EQ(plan.nodes[static_cast<std::size_t>(steps.back())].nextstep, steps.front());
        EXPECT_TRUE(plan.nodes[static_cast<std::size_t>(steps.front())].first);
        EXPECT_EQ(scan.lastgeometry, border.lastgeometry);
    }
}

TEST_F(TreePlanTest, HiddenScanStepsAndHiddenSubNodes) {
    Load("gaussian/scan_dvb_relaxed.log");
    TJobData& job = store.Job(0);
    // This flag removes the scan level and keeps the steps; FHideScanSubNodes below does the
    // reverse, so the first is reset before the second is set.
    job.FHideScanSteps = true;
    TResultTreePlan plan = BuildResultTreePlan(store);
    EXPECT_EQ(Count(plan, TTreeNodeKind::Scan), 0);
    for (const TTreeNodePlan& node : plan.nodes) {
        if (node.kind == TTreeNodeKind::Step) {
            EXPECT_EQ(node.parent, 0);  // straight under the job
        }
    }
    EXPECT_EQ(Count(plan, TTreeNodeKind::Step), job.GeometriesCount());

    job.FHideScanSteps = false;
    job.FHideScanSubNodes = true;
    plan = BuildResultTreePlan(store);
    EXPECT_EQ(Count(plan, TTreeNodeKind::Scan), job.ScanCount());
    EXPECT_EQ(Count(plan, TTreeNodeKind::Step), 0);
}

TEST_F(TreePlanTest, ModesFollowTheFinalGeometry) {
    Load("gaussian/freq_dvb_raman.out");
    const TJobData& job = store.Job(0);
    ASSERT_TRUE(job.JobHasFreq());
    ASSERT_GT(job.FrequenciesCount(), 0);
    const TResultTreePlan plan = BuildResultTreePlan(store);
    // Starts at -1, so the check after the loop fails if the plan has no geometry node.
    std::int32_t main = -1;
    for (std::size_t i = 0; i < plan.nodes.size(); ++i)
        if (plan.nodes[i].kind == TTreeNodeKind::Geometry) main = static_cast<std::int32_t>(i);
    ASSERT_GE(main, 0);
    EXPECT_EQ(Count(plan, TTreeNodeKind::Freq), job.FrequenciesCount());
    for (std::int32_t k = 0; k < job.FrequenciesCount(); ++k) {
        // The modes follow the geometry directly in the flat list, so a geometry at index 1 puts
        // mode 0 at index 2.
        const TTreeNodePlan& mode = plan.nodes[static_cast<std::size_t>(main + 1 + k)];
        EXPECT_EQ(mode.kind, TTreeNodeKind::Freq);
        EXPECT_EQ(mode.freqnum, k);
        EXPECT_EQ(mode.image, NodeImageFreq);
        EXPECT_EQ(mode.caption, job.Frequency(k).Name);
    }
}

TEST_F(TreePlanTest, TwoModeSectionsSitAfterTheStartAndTheFinalGeometry) {
    Load("gaussian/freq_dvb_raman.out");
    TJobData& job = store.Job(0);
    const std::int32_t n = job.FrequenciesCount();
    // Leaves at least two modes for each section, 0 to 1 and 2 to n - 1.
    ASSERT_GE(n, 4);
    // Gives the start geometry the final coordinates; WatchExisting is called after that, and
    // existing is checked before the plan relies on it.
    job.StartGeometry().SetSourceCoords(0, TVectsArray(job.MainGeometry()));
    job.StartGeometry().WatchExisting();
    ASSERT_TRUE(job.StartGeometry().existing);
    job.FHasFreqSections = true;
    job.FFreqSectionsCount = 2;
    // A section is its first and last mode, both included.
    job.FFreqSections[0] = {0, 1};
    job.FFreqSections[1] = {2, n - 1};
    const TResultTreePlan plan = BuildResultTreePlan(store);
    const std::vector<std::int32_t> under = ChildrenOf(plan, 0);
    // Modes are siblings of the geometries, not their children, so the job has two geometries and
    // n modes directly under it.
    ASSERT_EQ(static_cast<std::int32_t>(under.size()), 2 + n);
    EXPECT_EQ(plan.nodes[static_cast<std::size_t>(under[0])].geometry, &job.StartGeometry());
    EXPECT_EQ(plan.nodes[static_cast<std::size_t>(under[1])].freqnum, 0);
    EXPECT_EQ(plan.nodes[static_cast<std::size_t>(under[2])].freqnum, 1);
    EXPECT_EQ(plan.nodes[static_cast<std::size_t>(under[3])].geometry, &job.MainGeometry());
    EXPECT_EQ(plan.nodes[static_cast<std::size_t>(under[4])].freqnum, 2);
    EXPECT_EQ(plan.nodes[static_cast<std::size_t>(under.back())].freqnum, n - 1);

    // A single section placed after the start geometry adds no second one.
    job.FFreqSectionsCount = 1;
    job.FFreqSections[0] = {0, n - 1};
    const TResultTreePlan single = BuildResultTreePlan(store);
    EXPECT_EQ(Count(single, TTreeNodeKind::Freq), n);
}

TEST_F(TreePlanTest, StoreShownAsOneNodeAboveItsJobs) {
    Load("gaussian_multi/water_three_jobs.log");
    ASSERT_EQ(store.JobsCount(), 3);
    TResultTreePlan plan = BuildResultTreePlan(store);
    EXPECT_EQ(plan.resultnode, -1);
    // Without a common node each job sits at the top.
    EXPECT_EQ(ChildrenOf(plan, -1).size(), 3u);

    store.FShowAsUpNode = true;
    store.fName = "Multiple files";
    plan = BuildResultTreePlan(store);
    // The common node takes index 0, and the jobs move one level down under it.
    ASSERT_EQ(plan.resultnode, 0);
    EXPECT_EQ(plan.nodes[0].kind, TTreeNodeKind::Result);
    EXPECT_EQ(plan.nodes[0].caption, "Multiple files");
    EXPECT_EQ(ChildrenOf(plan, -1).size(), 1u);
    EXPECT_EQ(ChildrenOf(plan, 0).size(), 3u);
}

TEST_F(TreePlanTest, JobWithoutJobNodeAndHiddenFinalGeometryHasNoFirstNode) {
    Load("gaussian/dvb_sp.out");
    TJobData& job = store.Job(0);
    job.FHideJobNode = true;
    TResultTreePlan plan = BuildResultTreePlan(store);
    // Leaving out the job node leaves the geometry alone at index 0.
    ASSERT_EQ(plan.nodes.size(), 1u);
    EXPECT_EQ(plan.jobsnodes[0], 0);  // the final geometry stands for the job
    job.MainGeometry().fhide = true;
    plan = BuildResultTreePlan(store);
    EXPECT_TRUE(plan.nodes.empty());
    // A job may have no node at all, so an entry of jobsnodes must be compared with -1 before it
    // is used as an index.
    EXPECT_EQ(plan.jobsnodes[0], -1);
}

// A job of `count` steps in one scan step.
void MakeLongOptimisation(TResultData& store, std::int32_t count) {
    TJobData& job = store.AddNewJob();
    job.ftype = jtopt;
    job.fname = "Optimization";
    for (std::int32_t i = 0; i < count; ++i) job.GrowGeometries().Name = "Step " + std::to_string(i + 1);
    // Called last, so that the borders it sets can cover all the geometries added above.
    job.SetStandScanBorders();
}

TEST_F(TreePlanTest, LongScanIsBuiltUnderTheProgressWindowAndCanBeStopped) {
    MakeLongOptimisation(store, 1500);
    std::vector<std::string> prepared;
    std::vector<double> fractions;
    bool finished = false;
    TTreeBuildProgress progress;
    progress.Prepare = [&](const std::string& caption, int) { prepared.push_back(caption); };
    progress.OutProc = [&](double fraction) {
        fractions.push_back(fraction);
        // Here true means stop, the opposite of the callback of AggregateColumns. The calls come
        // at steps 0, 100, 200 and 300, so the fourth one ends the build.
        return fractions.size() == 4;  // stop at step 300
    };
    progress.Finish = [&] { finished = true; };
    const TResultTreePlan plan = BuildResultTreePlan(store, progress);
    ASSERT_EQ(prepared, std::vector<std::string>{"Updating the tree"});
    // Finish is called after a stop as well, so whatever Prepare opened can be closed.
    EXPECT_TRUE(finished);
    EXPECT_TRUE(plan.stopped);
    ASSERT_EQ(fractions.size(), 4u);
    // The divisor is the index of the last step, 1500 - 1.
    EXPECT_DOUBLE_EQ(fractions[1], 100.0 / 1499);
    // Steps 0 to 300 were made, since the step at which the build stops keeps its node.
    EXPECT_EQ(Count(plan, TTreeNodeKind::Step), 301);
    // The nodes made so far still form a ring.
    const TTreeNodePlan& last = plan.nodes.back();
    // Node 0 is the job and node 1 the scan, so 2 is the first step. The ring is closed even
    // though the scan was cut short.
    EXPECT_EQ(last.nextstep, 2);
}

TEST_F(TreePlanTest, ShortScanNeedsNoProgressWindow) {
    MakeLongOptimisation(store, 1001);
    bool prepared = false;
    TTreeBuildProgress progress;
    // Only Prepare is set, so a build of this size has to manage without the other two callbacks.
    progress.Prepare = [&](const std::string&, int) { prepared = true; };
    const TResultTreePlan plan = BuildResultTreePlan(store, progress);
    EXPECT_FALSE(prepared);
    EXPECT_EQ(Count(plan, TTreeNodeKind::Step), 1001);
}

TEST(FreqListsTest, ScaleKeepsTheLargestDisplacementBelowHalfAnAngstrom) {
    struct Case {
        double m;
        std::string_view scale;
    };
    // The scale times m is the drawn size: 0.04 * 10 = 0.4 passes, but 0.05 * 10 would reach 0.5,
    // so 5 is taken and gives 0.25. A zero displacement gets 10 without a division by zero. At 12
    // the scale stays at 0.05, the same as for 2.6.
    for (const Case& c : {Case{0.3, "1"}, Case{12, "0.05"}, Case{0, "10"}, Case{0.04, "10"}, Case{0.05, "5"},
                          Case{1, "0.2"}, Case{2.6, "0.05"}}) {
        // The items are texts, so the index is checked through the text it selects.
        EXPECT_EQ(FreqScaleItems[static_cast<std::size_t>(ChooseFreqScaleIndex(c.m))], c.scale) << c.m;
    }
}

TEST(FreqListsTest, ThresholdItemsGrowByFour) {
    // The value is the first argument * 0.0001 * 4^index with five decimals: 0.5 and 2 give
    // 0.00005 * 16 = 0.00080, and 2 and 3 give 0.0002 * 64 = 0.01280.
    EXPECT_EQ(FreqThresholdText(0.5, 0), "0.00005");
    EXPECT_EQ(FreqThresholdText(0.5, 2), "0.00080");
    EXPECT_EQ(FreqThresholdText(0.5, 6), "0.20480");
    EXPECT_EQ(FreqThresholdText(2, 3), "0.01280");
}

}  // namespace
}  // namespace qm::test
