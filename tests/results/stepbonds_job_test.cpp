// Bonds of a step inside a job: perception in the standard and the input orientation,
// and copying between steps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "molecule/chemdata_possiblebonds.h"
#include "results/resultdata_job.h"

namespace qm {
namespace {

// The possible-bonds table of the test: only O-H bonds up to 1.2 A, put back afterwards.
class StepBondsJob : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = std::make_unique<TPossibleBondsDataList>(PossibleBondsData);
        PossibleBondsData = TPossibleBondsDataList{};
        PossibleBondsData.CalculateBonds = true;
        TPossibleBondData entry;
        TPossibleBondTypeData& rec = entry.types[static_cast<std::size_t>(entry.typescount++)];
        rec.typ = btSingle;
        rec.standardvalue = 0.96;
        rec.maxvalue2 = 1.2 * 1.2;
        FinalizeBondsData(entry);
        PossibleBondsData.Bonds[8][1] = entry;
        PossibleBondsData.Bonds[1][8] = entry;
    }
    void TearDown() override { PossibleBondsData = *saved_; }

    // Orientation slot o of the job holds atoms; the step holds their coordinates.
    static void SetOrient(TJobData& job, TStepGeometry& step, std::int32_t o, const TIntArray& atoms,
                          const TVectsArray& coords) {
        job.SourceAtoms(o).existing = true;
        job.SourceAtoms(o).atoms.Assign(atoms);
        step.SetSourceCoords(o, coords);
    }

    // Water: O at the origin, H at 0.96 A on x and on y.
    static TVectsArray Water() { return TVectsArray{{0, 0, 0}, {0.96, 0, 0}, {0, 0.96, 0}}; }

private:
    std::unique_ptr<TPossibleBondsDataList> saved_;
};

TEST_F(StepBondsJob, PerceivesBondsInTheStandardOrientation) {
    TJobData job;
    TStepGeometry& step = job.GrowGeometries();
    SetOrient(job, step, 0, TIntArray{8, 1, 1}, Water());
    step.FHasDuplicatedBonds = true;
    step.CountBonds();
    ASSERT_EQ(step.BondsCount(), 2);
    std::vector<std::pair<int, int>> pairs;
    for (const TStepBondRec& b : step.Bonds()) pairs.emplace_back(std::min(b.atom1, b.atom2), std::max(b.atom1, b.atom2));
    std::sort(pairs.begin(), pairs.end());
    EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}}));
    EXPECT_EQ(step.Bond(0).bondtype, btSingle);
    EXPECT_EQ(step.BriefBondsCount(), 2);
    EXPECT_TRUE(step.FHasDuplicatedBonds);  // not changed by perception
}

TEST_F(StepBondsJob, CoordinatesThatDoNotMatchTheAtomsLeaveTheBonds) {
    TJobData job;
    TStepGeometry& step = job.GrowGeometries();
    SetOrient(job, step, 0, TIntArray{8, 1}, Water());
    step.SetBondsCount(1);
    step.Bond(0) = {5, 6, btDouble, false};
    step.CountBonds();
    ASSERT_EQ(step.BondsCount(), 1);
    EXPECT_EQ(step.Bond(0), (TStepBondRec{5, 6, btDouble, false}));
}

TEST_F(StepBondsJob, ElementNumbersOutsideTheTablesCountAsDummyAtoms) {
    TJobData job;
    TStepGeometry& step = job.GrowGeometries();
    SetOrient(job, step, 0, TIntArray{8, 1, 5000}, Water());
    step.CountBonds();
    ASSERT_EQ(step.BondsCount(), 1);
    EXPECT_EQ(std::min(step.Bond(0).atom1, step.Bond(0).atom2), 0);
    EXPECT_EQ(std::max(step.Bond(0).atom1, step.Bond(0).atom2), 1);
}

TEST_F(StepBondsJob, InputOrientationBondsAreMappedToTheStandardNumbering) {
    TJobData job;
    TStepGeometry& step = job.GrowGeometries();
    // The standard orientation lists H, H, O; the input orientation O, H, H.
    job.SourceAtoms(0).existing = true;
    job.SourceAtoms(0).atoms.Assign(TIntArray{1, 1, 8});
    SetOrient(job, step, 1, TIntArray{8, 1, 1}, Water());
    // Standard atom k is input atom stand[k].
    job.StandOrientAtomNums(1).Assign(TIntArray{1, 2, 0});
    step.CountBonds();
    ASSERT_EQ(step.BondsCount(), 2);
    for (const TStepBondRec& b : step.Bonds()) {
        EXPECT_EQ(std::max(b.atom1, b.atom2), 2) << "bond to the oxygen, atom 2 of the standard orientation";
        EXPECT_LT(std::min(b.atom1, b.atom2), 2);
    }
    EXPECT_FALSE(step.SourceCoords(1).AutoCalculateBonds);
}

TEST_F(StepBondsJob, InputOrientationWithoutCounterpartsIsLeftToPerception) {
    TJobData job;
    TStepGeometry& step = job.GrowGeometries();
    SetOrient(job, step, 1, TIntArray{8, 1, 1}, Water());
    job.StandOrientAtomNums(1).Assign(TIntArray{-1, 7, 99});  // nothing maps
    step.SetBondsCount(2);
    step.DublicateBriefBonds();
    step.CountBonds();
    EXPECT_TRUE(step.SourceCoords(1).AutoCalculateBonds);
    EXPECT_EQ(step.BondsCount(), 0);
    EXPECT_EQ(step.BriefBondsCount(), 0);
}

TEST_F(StepBondsJob, InputOrientationBondsToUnmappedAtomsAreDropped) {
    TJobData job;
    TStepGeometry& step = job.GrowGeometries();
    job.SourceAtoms(0).existing = true;
    job.SourceAtoms(0).atoms.Assign(TIntArray{8, 1});
    SetOrient(job, step, 1, TIntArray{8, 1, 1}, Water());
    job.StandOrientAtomNums(1).Assign(TIntArray{0, 1});  // input atom 2 has no counterpart
    step.CountBonds();
    ASSERT_EQ(step.BondsCount(), 1);
    EXPECT_EQ(std::min(step.Bond(0).atom1, step.Bond(0).atom2), 0);
    EXPECT_EQ(std::max(step.Bond(0).atom1, step.Bond(0).atom2), 1);
}

TEST_F(StepBondsJob, AssignBondsCopiesRecordsAndColumns) {
    TJobData job1;
    TJobData job2;
    for (TJobData* job : {&job1, &job2}) {
        job->SourceAtoms(0).existing = true;
        job->SourceAtoms(0).atoms.Assign(TIntArray{8, 1, 1});
    }
    TStepGeometry& from = job1.GrowGeometries();
    TStepGeometry& to = job2.GrowGeometries();
    from.SetBondsCount(2);
    from.Bond(0) = {0, 1, btSingle, true};
    from.Bond(1) = {0, 2, btDouble, false};
    const std::vector<std::string> names{"Order", "Index"};
    from.SetBondPropsCount(2, names);
    from.BondProp(0).values = {0.9, 1.8};
    from.BondProp(1).values = {0.5, 0.7};

    to.AssignBonds(from, false);
    ASSERT_EQ(to.BondsCount(), 2);
    EXPECT_EQ(to.Bond(0), (TStepBondRec{0, 1, btSingle, true}));
    EXPECT_EQ(to.BondPropsCount(), 0);
    EXPECT_EQ(to.BriefBondsCount(), 2);

    to.AssignBonds(from, true);
    ASSERT_EQ(to.BondPropsCount(), 2);
    EXPECT_EQ(to.BondProp(1).name, "Index");
    EXPECT_EQ(to.BondProp(1).values, (std::vector<double>{0.5, 0.7}));
}

TEST_F(StepBondsJob, AssignBondsNeedsEqualStandardAtomCounts) {
    TJobData job1;
    TJobData job2;
    job1.SourceAtoms(0).existing = true;
    job1.SourceAtoms(0).atoms.Assign(TIntArray{8, 1, 1});
    job2.SourceAtoms(0).existing = true;
    job2.SourceAtoms(0).atoms.Assign(TIntArray{8, 1});
    TStepGeometry& from = job1.GrowGeometries();
    TStepGeometry& to = job2.GrowGeometries();
    from.SetBondsCount(3);
    to.AssignBonds(from, true);
    EXPECT_EQ(to.BondsCount(), 0);
    job2.SourceAtoms(0).atoms.Add(1);
    job2.SourceAtoms(0).existing = false;
    to.AssignBonds(from, true);
    EXPECT_EQ(to.BondsCount(), 0);
    job2.SourceAtoms(0).existing = true;
    to.AssignBonds(from, true);
    EXPECT_EQ(to.BondsCount(), 3);
}

TEST_F(StepBondsJob, AssignBondsShortColumnsDoNotOverrun) {
    TJobData job;
    job.SourceAtoms(0).existing = true;
    job.SourceAtoms(0).atoms.Assign(TIntArray{8, 1, 1});
    TStepGeometry& from = job.GrowGeometries();
    TStepGeometry& to = job.GrowGeometries();
    from.AddBondProp("Order");  // made before the bonds: no values
    from.SetBondsCount(2);
    to.AssignBonds(from, true);
    ASSERT_EQ(to.BondPropsCount(), 1);
    EXPECT_EQ(to.BondProp(0).values, (std::vector<double>{0, 0}));
    to.AssignBonds(to, true);
    EXPECT_EQ(to.BondsCount(), 2);
}

}  // namespace
}  // namespace qm
