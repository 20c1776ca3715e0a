// Forces of a Gaussian step (with the vectors of conical-intersection searches) and the
// optimisation convergence table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gaussian/step_testing.h"
#include "readers/gaussian_gamess/gaussian_step.h"

namespace qm {
namespace {

using test::Printf;

std::vector<std::string> ForcesTable(const std::vector<std::pair<std::int32_t, TVect>>& rows) {
    std::vector<std::string> lines{
        " -------------------------------------------------------------------",
        " Center     Atomic                   Forces (Hartrees/Bohr)",
        " Number     Number              X              Y              Z",
        " -------------------------------------------------------------------",
    };
    for (std::size_t i = 0; i < rows.size(); ++i)
        lines.push_back(Printf("%7d%9d%22.9f%15.9f%15.9f", static_cast<int>(i + 1), rows[i].first, rows[i].second.x,
                               rows[i].second.y, rows[i].second.z));
    lines.push_back(" -------------------------------------------------------------------");
    lines.push_back(" Cartesian Forces:  Max     0.050454775 RMS     0.012345678");
    return lines;
}

// A vector table of a conical-intersection search: 20-character fields.
void AddVectorTable(std::vector<std::string>& lines, std::string_view title, const std::vector<TVect>& rows) {
    lines.push_back(" " + std::string(title));
    lines.push_back("              1                   2                   3");
    for (const TVect& v : rows) lines.push_back(Printf(" %20.10f%20.10f%20.10f", v.x, v.y, v.z));
}

struct ForcesJob {
    test::FakeStore store;
    TJobData job{&store};
    explicit ForcesJob(const std::vector<std::int32_t>& atoms, TOrient gradorient = 0) {
        test::SetSlot(job, gradorient, "Standard orientation:", "Standard orientation", atoms);
        job.FGradOrient = gradorient;
    }
};

TEST(GaussForces, DummyEntryTakesNoRow) {
    ForcesJob f({8, 0, 1, 1}, 1);
    const TParserList list = test::Lines(
        ForcesTable({{8, {0.1, 0.2, 0.3}}, {1, {-0.01, 0.02, -0.03}}, {1, {0.04, -0.05, 0.06}}}));
    TStepGeometry& step = f.job.GrowGeometries();
    EXPECT_FALSE(FindReadGradFromGaussList(step, list, 0, list.Count() - 1));
    ASSERT_EQ(step.Gradients().GradsCount, 1);
    EXPECT_EQ(step.Gradients().GradNames[0], "Energy gradient");
    const TVectsArray& g = step.Gradients().Grads[0];
    ASSERT_EQ(g.Count(), 4);
    EXPECT_DOUBLE_EQ(g.GetVect(0).z, 0.3);
    EXPECT_TRUE(g.GetVect(1).IsNil());
    EXPECT_DOUBLE_EQ(g.GetVect(2).x, -0.01);
    EXPECT_DOUBLE_EQ(g.GetVect(3).y, -0.05);
    EXPECT_EQ(test::DescriptionOf(step),
              std::vector<std::string>{" Cartesian Forces:  Max     0.050454775 RMS     0.012345678"});
    EXPECT_FALSE(f.job.FNonSignificantReadError);
}

TEST(GaussForces, NotANumberRowGivesZeroForThatAtomOnly) {
    ForcesJob f({8, 1, 1});
    std::vector<std::string> lines = ForcesTable({{8, {0.1, 0.2, 0.3}}, {1, {}}, {1, {0.4, 0.5, 0.6}}});
    lines[5] = "      2        1                     nan            nan            nan";
    const TParserList list = test::Lines(lines);
    TStepGeometry& step = f.job.GrowGeometries();
    FindReadGradFromGaussList(step, list, 0, list.Count() - 1);
    const TVectsArray& g = step.Gradients().Grads[0];
    EXPECT_DOUBLE_EQ(g.GetVect(0).x, 0.1);
    EXPECT_TRUE(g.GetVect(1).IsNil());
    EXPECT_DOUBLE_EQ(g.GetVect(2).z, 0.6);
}

TEST(GaussForces, ShortTableReadsTheFollowingLinesAsZero) {
    ForcesJob f({8, 1, 1});
    std::vector<std::string> lines = ForcesTable({{8, {0.1, 0.2, 0.3}}, {1, {0.4, 0.5, 0.6}}});
    const TParserList list = test::Lines(lines);
    TStepGeometry& step = f.job.GrowGeometries();
    EXPECT_NO_THROW(FindReadGradFromGaussList(step, list, 0, list.Count() - 1));
    const TVectsArray& g = step.Gradients().Grads[0];
    ASSERT_EQ(g.Count(), 3);
    EXPECT_TRUE(g.GetVect(2).IsNil());
    EXPECT_TRUE(f.job.FNonSignificantReadError);
}

TEST(GaussForces, StepWithoutTableDropsEarlierSets) {
    ForcesJob f({8, 1, 1});
    const TParserList withtable = test::Lines(ForcesTable({{8, {}}, {1, {}}, {1, {}}}));
    const TParserList without = test::Lines({" SCF Done:  E(RHF) =  -74.9643287914     A.U."});
    TStepGeometry& step = f.job.GrowGeometries();
    FindReadGradFromGaussList(step, withtable, 0, withtable.Count() - 1);
    ASSERT_TRUE(step.HasGrad());
    FindReadGradFromGaussList(step, without, 0, without.Count() - 1);
    EXPECT_FALSE(step.HasGrad());
}

TEST(GaussForces, ConicalIntersectionHasThreeSetsInOrder) {
    ForcesJob f({6, 1});
    std::vector<std::string> lines;
    AddVectorTable(lines, "Derivative Coupling", {{0.0123456789, -0.5, 1.25}, {0.5, 0.25, -0.125}});
    AddVectorTable(lines, "Unscaled Gradient Difference", {{1.5, 2.5, 3.5}, {-1.5, -2.5, -3.5}});
    for (const std::string& l : ForcesTable({{6, {0.1, 0.2, 0.3}}, {1, {0.4, 0.5, 0.6}}})) lines.push_back(l);
    const TParserList list = test::Lines(lines);
    TStepGeometry& step = f.job.GrowGeometries();
    FindReadGradFromGaussList(step, list, 0, list.Count() - 1);
    const TGradientsData& g = step.Gradients();
    ASSERT_EQ(g.GradsCount, 3);
    EXPECT_EQ(g.GradNames[0], "Derivative Coupling");
    EXPECT_EQ(g.GradNames[1], "Unscaled Gradient Difference");
    EXPECT_EQ(g.GradNames[2], "Energy gradient");
    EXPECT_EQ(g.CurGrad, 2);
    EXPECT_DOUBLE_EQ(g.Grads[0].GetVect(0).x, 0.0123456789);
    EXPECT_DOUBLE_EQ(g.Grads[0].GetVect(1).z, -0.125);
    EXPECT_DOUBLE_EQ(g.Grads[1].GetVect(1).y, -2.5);
    EXPECT_DOUBLE_EQ(g.Grads[2].GetVect(1).x, 0.4);
}

TEST(GaussForces, DamagedCouplingTableIsNotThrown) {
    ForcesJob f({6, 1});
    std::vector<std::string> lines;
    AddVectorTable(lines, "Derivative Coupling", {{0.5, 0.5, 0.5}, {0.5, 0.5, 0.5}});
    lines[3].replace(30, 3, "abc");
    for (const std::string& l : ForcesTable({{6, {0.1, 0.2, 0.3}}, {1, {0.4, 0.5, 0.6}}})) lines.push_back(l);
    const TParserList list = test::Lines(lines);
    TStepGeometry& step = f.job.GrowGeometries();
    EXPECT_NO_THROW(FindReadGradFromGaussList(step, list, 0, list.Count() - 1));
    ASSERT_EQ(step.Gradients().GradsCount, 1);
    EXPECT_EQ(step.Gradients().GradNames[0], "Energy gradient");
    EXPECT_TRUE(f.job.FNonSignificantReadError);
}

TEST(GaussForces, JobWithoutGradientAtomsReadsNoForces) {
    ForcesJob f({});
    const TParserList list = test::Lines(ForcesTable({{8, {0.1, 0.2, 0.3}}}));
    TStepGeometry& step = f.job.GrowGeometries();
    FindReadGradFromGaussList(step, list, 0, list.Count() - 1);
    EXPECT_FALSE(step.HasGrad());
}

// ---------------------------------------------------------------------------------------
// Convergence table.

struct ConvCase {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> description;
};

void PrintTo(const ConvCase& c, std::ostream* os) { *os << c.name; }

class GaussConvergenceTable : public ::testing::TestWithParam<ConvCase> {};

TEST_P(GaussConvergenceTable, CopiesTheTable) {
    const ConvCase& c = GetParam();
    const TParserList list = test::Lines(c.lines);
    TStepGeometry step;
    FindReadRMSMaxForceDescrFromGaussList(step, list, 0, list.Count() - 1);
    EXPECT_EQ(test::DescriptionOf(step), c.description);
}

const std::vector<std::string> kMixedCase{
    "         Item               Value     Threshold  Converged?",
    " Maximum Force            0.060680     0.000450     NO ",
    " RMS     Force            0.012894     0.000300     NO ",
    " Maximum Displacement     0.556332     0.001800     NO ",
    " RMS     Displacement     0.138777     0.001200     NO ",
    " Predicted change in Energy=-1.893648D-02",
    " Lowest energy point so far.  Saving SCF results.",
};
const std::vector<std::string> kUpperCase{
    "         ITEM               VALUE     THRESHOLD  CONVERGED?",
    " MAXIMUM FORCE            0.000020     0.000450     YES",
    " RMS     FORCE            0.000010     0.000300     YES",
    " MAXIMUM DISPLACEMENT     0.000100     0.001800     YES",
    " RMS     DISPLACEMENT     0.000050     0.001200     YES",
    " PREDICTED CHANGE IN ENERGY -1.234D-09",
};

INSTANTIATE_TEST_SUITE_P(
    Tables, GaussConvergenceTable,
    ::testing::Values(
        ConvCase{"MixedCase", kMixedCase,
                 std::vector<std::string>(kMixedCase.begin(), kMixedCase.begin() + 6)},
        ConvCase{"UpperCase", kUpperCase, kUpperCase},
        ConvCase{"NoTable", {" Predicted change in Energy=-1.893648D-02"}, {}},
        ConvCase{"PredictionTooFarBelow",
                 {kMixedCase[0], kMixedCase[1], kMixedCase[2], kMixedCase[3], kMixedCase[4], "", "", "", "",
                  kMixedCase[5]},
                 {kMixedCase[0], kMixedCase[1], kMixedCase[2], kMixedCase[3], kMixedCase[4]}}),
    [](const ::testing::TestParamInfo<ConvCase>& info) { return std::string(info.param.name); });

TEST(GaussConvergenceTableAppend, SecondCallCopiesAgain) {
    const TParserList list = test::Lines(kMixedCase);
    TStepGeometry step;
    FindReadRMSMaxForceDescrFromGaussList(step, list, 0, list.Count() - 1);
    FindReadRMSMaxForceDescrFromGaussList(step, list, 0, list.Count() - 1);
    EXPECT_EQ(step.Description.Count(), 12);
    EXPECT_EQ(step.sourcelines.Count(), 12);
}

}  // namespace
}  // namespace qm
