// Orientation tables of Gaussian jobs: which slots a job fills, with which atoms, and
// which table kind starts a step geometry.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "gaussian/step_testing.h"
#include "readers/gaussian_gamess/gaussian_orient.h"

namespace qm {
namespace {

using test::AddOrientTable;
using test::TableAtom;

std::vector<std::int32_t> AtomsOf(const TOrientSlot& slot) {
    return std::vector<std::int32_t>(slot.atoms.begin(), slot.atoms.end());
}

const std::vector<TableAtom> kWater{{8, {0, 0, 0.12}}, {1, {0, 0.76, -0.47}}, {1, {0, -0.76, -0.47}}};

TEST(GaussOrientSamples, OptimisationWithInputAndStandardTables) {
    const TParserList list = test::LoadGaussSample("steps_dvb_gopt.out");
    test::FakeStore store;
    TJobData job(&store);
    job.ftype = jtopt;
    TGaussOrientState state;
    ASSERT_TRUE(WatchAtoms_orient(job, list, 0, list.Count() - 1, state));

    const TOrientSlot& standard = job.SourceAtoms(cStandardOrient);
    const TOrientSlot& input = job.SourceAtoms(cInputOrient);
    EXPECT_TRUE(standard.existing);
    EXPECT_EQ(standard.orientname, "Standard orientation");
    EXPECT_EQ(standard.orientstring, "Standard orientation:");
    EXPECT_TRUE(input.existing);
    EXPECT_EQ(input.orientname, "Input orientation");
    EXPECT_EQ(input.orientstring, "Input orientation:");
    // Divinylbenzene: ten carbons, ten hydrogens, carbons first.
    ASSERT_EQ(standard.atoms.Count(), 20);
    EXPECT_EQ(AtomsOf(standard), AtomsOf(input));
    EXPECT_EQ(standard.atoms[0], 6);
    EXPECT_EQ(standard.atoms[19], 1);
    EXPECT_EQ(job.FGradOrient, cInputOrient);
    EXPECT_EQ(state.StepHeaderKind, otinput);
    EXPECT_EQ(state.StepHeader(), "Input orientation:");
    EXPECT_FALSE(state.SwitchToInput);
    const TIntArray& map = job.StandOrientAtomNums(1);
    ASSERT_EQ(map.Count(), 20);
    for (std::int32_t i = 0; i < 20; ++i) EXPECT_EQ(map[i], i);
    EXPECT_FALSE(job.FHasSupplCrystalData);
}

TEST(GaussOrientSamples, InputOrientationOnlyBecomesTheMainSlot) {
    const TParserList list = test::LoadGaussSample("steps_Trp_polar.log");
    test::FakeStore store;
    TJobData job(&store);
    TGaussOrientState state;
    ASSERT_TRUE(WatchAtoms_orient(job, list, 0, list.Count() - 1, state));
    const TOrientSlot& main = job.SourceAtoms(cStandardOrient);
    EXPECT_TRUE(main.existing);
    EXPECT_EQ(main.orientname, "Input orientation");
    EXPECT_EQ(main.orientstring, "Input orientation:");
    ASSERT_GT(main.atoms.Count(), 3);
    EXPECT_EQ(main.atoms[0], 7);  // the first atom of tryptophan's table is nitrogen
    EXPECT_EQ(main.atoms[1], 6);
    EXPECT_FALSE(job.SourceAtoms(cInputOrient).existing);
    EXPECT_EQ(job.FGradOrient, cStandardOrient);
    EXPECT_EQ(state.StepHeaderKind, otinput);
}

// Synthetic windows: the kinds of the tables in order and what the job gets.
struct OrientCase {
    const char* name;
    std::vector<TGaussOrientType> tables;
    std::vector<std::vector<std::int32_t>> atoms;  // atomic numbers of each table
    tjobtype type;
    const char* route;
    // Expected
    const char* slot0name;
    std::vector<std::int32_t> slot0atoms;
    bool slot1exists;
    const char* slot1name;
    std::vector<std::int32_t> slot1atoms;
    TOrient gradorient;
    TGaussOrientType header;
    bool switchtoinput;
    std::vector<std::int32_t> map;  // StandOrientAtomNums(1), when slot 1 exists
};

void PrintTo(const OrientCase& c, std::ostream* os) { *os << c.name; }

class GaussOrientCases : public ::testing::TestWithParam<OrientCase> {};

TEST_P(GaussOrientCases, FillsSlotsAndHeaderKind) {
    const OrientCase& c = GetParam();
    std::vector<std::string> lines{" #p hf/sto-3g", " ----"};
    for (std::size_t t = 0; t < c.tables.size(); ++t) {
        std::vector<TableAtom> atoms;
        for (const std::int32_t a : c.atoms[t]) atoms.push_back({a, {0.1 * a, 0, 0}});
        AddOrientTable(lines, GaussOrientStrings[c.tables[t]], atoms);
        lines.push_back(" SCF Done:  E(RHF) =  -1.0     A.U. after    7 cycles");
    }
    const TParserList list = test::Lines(lines);
    test::FakeStore store;
    TJobData job(&store);
    job.ftype = c.type;
    job.fRouteSection = c.route;
    TGaussOrientState state;
    state.SwitchToInput = true;  // cleared by the reading
    ASSERT_TRUE(WatchAtoms_orient(job, list, 0, list.Count() - 1, state));
    EXPECT_TRUE(job.SourceAtoms(0).existing);
    EXPECT_EQ(job.SourceAtoms(0).orientname, c.slot0name);
    EXPECT_EQ(AtomsOf(job.SourceAtoms(0)), c.slot0atoms);
    EXPECT_EQ(job.SourceAtoms(1).existing, c.slot1exists);
    if (c.slot1exists) {
        EXPECT_EQ(job.SourceAtoms(1).orientname, c.slot1name);
        EXPECT_EQ(AtomsOf(job.SourceAtoms(1)), c.slot1atoms);
        const TIntArray& map = job.StandOrientAtomNums(1);
        EXPECT_EQ(std::vector<std::int32_t>(map.begin(), map.end()), c.map);
    }
    EXPECT_EQ(job.FGradOrient, c.gradorient);
    EXPECT_EQ(state.StepHeaderKind, c.header);
    EXPECT_EQ(state.SwitchToInput, c.switchtoinput);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, GaussOrientCases,
    ::testing::Values(
        OrientCase{"InputThenStandard", {otinput, otstandard}, {{8, 1, 1}, {8, 1, 1}}, jtsingle, "#p hf/sto-3g",
                   "Standard orientation", {8, 1, 1}, true, "Input orientation", {8, 1, 1}, 1, otinput, false,
                   {0, 1, 2}},
        OrientCase{"StandardOnly", {otstandard, otstandard}, {{8, 1, 1}, {8, 1, 1}}, jtopt, "#p opt hf/sto-3g",
                   "Standard orientation", {8, 1, 1}, false, "", {}, 0, otstandard, false, {}},
        OrientCase{"InputTwiceIsOneKind", {otinput, otinput}, {{6, 1}, {6, 1}}, jtopt, "#p opt nosymm",
                   "Input orientation", {6, 1}, false, "", {}, 0, otinput, false, {}},
        // A Z-matrix with dummy atoms: the standard atoms map past the dummies.
        OrientCase{"ZMatrixDummiesSkipped", {otzmatrix, otstandard}, {{-1, 8, -1, 1, 1}, {8, 1, 1}}, jtsingle,
                   "#p hf/sto-3g", "Standard orientation", {8, 1, 1}, true, "Z-matrix orientation",
                   {-1, 8, -1, 1, 1}, 1, otzmatrix, false, {1, 3, 4}},
        // An optimisation from a Z-matrix whose steps print input orientations later on.
        OrientCase{"ZMatrixOptSwitchesToInput", {otzmatrix, otstandard, otinput, otstandard},
                   {{8, 1, 1}, {8, 1, 1}, {8, 1, 1}, {8, 1, 1}}, jtopt, "#p opt hf/sto-3g", "Standard orientation",
                   {8, 1, 1}, true, "Z-matrix orientation", {8, 1, 1}, 1, otzmatrix, true, {0, 1, 2}},
        // Dynamics: the first standard table is the start point; the steps are headed by
        // the table after it.
        OrientCase{"BomdTakesTheNextTable", {otstandard, otinput, otstandard}, {{6, 1, 1, 1, 1}, {8, 1, 1}, {8, 1, 1}},
                   jtBOMD, "#p BOMD hf/sto-3g", "Standard orientation", {8, 1, 1}, true, "Input orientation",
                   {8, 1, 1}, 1, otinput, false, {0, 1, 2}},
        // More standard atoms than input atoms: the extra ones have no counterpart.
        OrientCase{"MapBeyondSlot1", {otinput, otstandard}, {{8, 1}, {8, 1, 1}}, jtsingle, "#p hf/sto-3g",
                   "Standard orientation", {8, 1, 1}, true, "Input orientation", {8, 1}, 1, otinput, false,
                   {0, 1, -1}}),
    [](const ::testing::TestParamInfo<OrientCase>& info) { return std::string(info.param.name); });

TEST(GaussOrientTables, NoTableGivesFalseAndChangesNothing) {
    const TParserList list = test::Lines({" #p hf/sto-3g", " SCF Done:  E(RHF) =  -1.0     A.U."});
    test::FakeStore store;
    TJobData job(&store);
    job.FGradOrient = 3;
    TGaussOrientState state;
    state.SwitchToInput = true;
    EXPECT_FALSE(WatchAtoms_orient(job, list, 0, list.Count() - 1, state));
    EXPECT_FALSE(state.SwitchToInput);
    EXPECT_EQ(job.FGradOrient, 3);
    EXPECT_FALSE(job.SourceAtoms(0).existing);
}

TEST(GaussOrientTables, TranslationVectorsCountPerTableRead) {
    std::vector<std::string> lines;
    test::AddOrientTable(lines, "Standard orientation:",
                         {{6, {0, 0, 0}}, {-2, {2.5, 0, 0}}, {-2, {0, 2.5, 0}}, {-2, {0, 0, 2.5}}});
    const TParserList list = test::Lines(lines);
    test::FakeStore store;
    TJobData job(&store);
    TGaussOrientState state;
    ASSERT_TRUE(WatchAtoms_orient(job, list, 0, list.Count() - 1, state));
    EXPECT_EQ(AtomsOf(job.SourceAtoms(0)), std::vector<std::int32_t>{6});
    EXPECT_TRUE(job.FHasSupplCrystalData);
    EXPECT_EQ(job.FSupplCrystalData.LatticeVectsCount, 3);
    // A further table read adds its rows as well.
    EXPECT_TRUE(CountAtomsInTable(job, list, 0, cInputOrient, list.Count() - 1));
    EXPECT_EQ(job.FSupplCrystalData.LatticeVectsCount, 6);
}

TEST(GaussOrientTables, DamagedTablesLeaveTheSlotUntouched) {
    test::FakeStore store;
    {
        // No closing dash line.
        std::vector<std::string> lines;
        test::AddOrientTable(lines, "Standard orientation:", {{8, {}}, {1, {}}});
        lines.pop_back();
        const TParserList list = test::Lines(lines);
        TJobData job(&store);
        EXPECT_FALSE(CountAtomsInTable(job, list, 0, cStandardOrient, list.Count() - 1));
        EXPECT_FALSE(job.SourceAtoms(0).existing);
        EXPECT_FALSE(job.FSignificantReadError);
    }
    {
        // No row with centre number 1 within ten lines.
        const TParserList list = test::Lines({"  Standard orientation:", " ----", " ----"});
        TJobData job(&store);
        EXPECT_FALSE(CountAtomsInTable(job, list, 0, cStandardOrient, list.Count() - 1));
        EXPECT_FALSE(job.SourceAtoms(0).existing);
    }
    {
        // An atomic number that is not an integer: the job is marked, nothing is thrown.
        std::vector<std::string> lines;
        test::AddOrientTable(lines, "Standard orientation:", {{8, {}}, {1, {}}});
        lines[6] = "      2         H1           0        0.000000    0.000000    0.000000";
        const TParserList list = test::Lines(lines);
        TJobData job(&store);
        TGaussOrientState state;
        EXPECT_NO_THROW(EXPECT_TRUE(WatchAtoms_orient(job, list, 0, list.Count() - 1, state)));
        EXPECT_FALSE(job.SourceAtoms(0).existing);
        EXPECT_TRUE(job.FSignificantReadError);
    }
}

TEST(GaussOrientTables, SwitchTakesEffectAfterTheFirstHeader) {
    TGaussOrientState state;
    state.StepHeaderKind = otzmatrix;
    state.SwitchToInput = true;
    EXPECT_EQ(state.StepHeader(), "Z-Matrix orientation:");
    state.StepHeaderFound();
    EXPECT_EQ(state.StepHeaderKind, otinput);
    EXPECT_FALSE(state.SwitchToInput);
    state.StepHeaderKind = otstandard;
    state.StepHeaderFound();  // no pending switch: nothing changes
    EXPECT_EQ(state.StepHeaderKind, otstandard);
}

}  // namespace
}  // namespace qm
