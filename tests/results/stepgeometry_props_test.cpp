// Step geometry: per-atom property columns.
#include <gtest/gtest.h>

#include "results/resultdata_step.h"

namespace qm {
namespace {

// A step without a job whose positions and orientation-0 coordinates hold n atoms.
void GiveAtoms(TStepGeometry& step, std::int32_t n) {
    TVectsArray coords;
    for (std::int32_t i = 0; i < n; ++i) coords.Add({static_cast<double>(i), 0, 0});
    step.SetSourceCoords(0, coords);
    step.ApplyOrient(0);
}

TEST(StepGeometryProps, FortiethColumnIsDroppedAndTheOthersStay) {
    TStepGeometry step(nullptr);
    GiveAtoms(step, 3);
    for (int i = 0; i < MaxPropsCount - 1; ++i) {
        ASSERT_EQ(step.AddProp("P" + std::to_string(i)), i);
        step.Prop(i).values[0] = i;
        step.Prop(i).isSphRad = i % 2 == 0;
    }
    EXPECT_EQ(step.AddProp("P39"), -1);
    TDoubleArray values{1, 2, 3};
    EXPECT_EQ(step.AddPropFromArray("P40", values), -1);
    TIntArray ints{1, 2, 3};
    EXPECT_EQ(step.AddPropFromIntArray("P41", ints, false), -1);
    ASSERT_EQ(step.PropsCount(), MaxPropsCount - 1);
    for (int i = 0; i < MaxPropsCount - 1; ++i) {
        EXPECT_EQ(step.Prop(i).name, "P" + std::to_string(i));
        EXPECT_EQ(step.Prop(i).values[0], i);
        EXPECT_EQ(step.Prop(i).isSphRad, i % 2 == 0);
        EXPECT_EQ(step.Prop(i).digitscount, 3);
    }
}

TEST(StepGeometryProps, NewColumnDefaults) {
    TStepGeometry step(nullptr);
    GiveAtoms(step, 4);
    ASSERT_EQ(step.AddProp("Mulliken charges"), 0);
    const TAtomPropRec& p = step.Prop(0);
    EXPECT_EQ(p.name, "Mulliken charges");
    EXPECT_EQ(p.digitscount, 3);
    EXPECT_FALSE(p.isNMR);
    EXPECT_FALSE(p.IsInteger);
    EXPECT_FALSE(p.IsOniom);
    EXPECT_FALSE(p.ApplyToOtherOrient);
    ASSERT_EQ(p.values.size(), 4u);
    EXPECT_EQ(p.values[3], 0);
}

TEST(StepGeometryProps, ColumnOfAnotherOrientation) {
    TStepGeometry step(nullptr);
    GiveAtoms(step, 2);
    ASSERT_EQ(step.AddProp("Layer", 2, true), 0);
    const TAtomPropRec& p = step.Prop(0);
    EXPECT_TRUE(p.IsInteger);
    EXPECT_TRUE(p.IsOniom);
    EXPECT_TRUE(p.ApplyToOtherOrient);
    EXPECT_EQ(p.OrientNum, 2);
    EXPECT_TRUE(step.HasDifferentLayers());
}

struct TFitCase {
    std::int32_t firstorientatoms;
    std::int32_t positions;
    std::int32_t values;
    bool added;
};

void PrintTo(const TFitCase& c, std::ostream* os) {
    *os << c.firstorientatoms << " atoms, " << c.positions << " positions, " << c.values << " values";
}

class StepGeometryPropsFit : public ::testing::TestWithParam<TFitCase> {};

TEST_P(StepGeometryPropsFit, ArraysMustFitTheFirstOrientationOrThePositions) {
    const TFitCase c = GetParam();
    TStepGeometry step(nullptr);
    step.SetSourceCoordsCount(0, c.firstorientatoms);
    step.SetCount(c.positions);
    TDoubleArray values;
    TIntArray ints;
    for (std::int32_t i = 0; i < c.values; ++i) {
        values.Add(i + 0.5);
        ints.Add(i + 1);
    }
    EXPECT_EQ(step.AddPropFromArray("d", values) >= 0, c.added);
    EXPECT_EQ(step.AddPropFromIntArray("i", ints, false) >= 0, c.added);
    EXPECT_EQ(step.PropsCount(), c.added ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, StepGeometryPropsFit,
                         ::testing::Values(TFitCase{6, 6, 5, false}, TFitCase{6, 6, 6, true}, TFitCase{6, 4, 4, true},
                                           TFitCase{4, 6, 4, true}, TFitCase{0, 0, 0, true},
                                           TFitCase{3, 3, 7, false}));

TEST(StepGeometryProps, IntegerColumns) {
    TStepGeometry step(nullptr);
    GiveAtoms(step, 3);
    const TIntArray layers{1, 2, 2};
    ASSERT_EQ(step.AddPropFromIntArray("Layers", layers, true), 0);
    ASSERT_EQ(step.AddPropFromIntArray("Numbers", layers, false), 1);
    EXPECT_TRUE(step.Prop(0).IsInteger);
    EXPECT_TRUE(step.Prop(0).IsOniom);
    EXPECT_EQ(step.Prop(0).digitscount, 3);
    EXPECT_TRUE(step.Prop(1).IsInteger);
    EXPECT_FALSE(step.Prop(1).IsOniom);
    EXPECT_EQ(step.Prop(1).digitscount, 0);
    EXPECT_EQ(step.Prop(1).values, (std::vector<double>{1, 2, 2}));
    const TDoubleArray charges{0.25, -0.5, 0.25};
    ASSERT_EQ(step.AddPropFromArray("Charges", charges), 2);
    EXPECT_EQ(step.Prop(2).values, (std::vector<double>{0.25, -0.5, 0.25}));
}

TEST(StepGeometryProps, ClearPropsKeepsSlotFlagsForReuse) {
    TStepGeometry step(nullptr);
    GiveAtoms(step, 2);
    step.AddProp("NMR");
    step.Prop(0).isNMR = true;
    step.Prop(0).IsOniom = true;
    step.Prop(0).OrientNum = 3;
    std::int32_t nmr = -1;
    EXPECT_TRUE(step.PropsIncludeNMR(nmr));
    EXPECT_EQ(nmr, 0);
    step.ClearProps();
    EXPECT_EQ(step.PropsCount(), 0);
    EXPECT_FALSE(step.PropsIncludeNMR(nmr));
    EXPECT_FALSE(step.HasDifferentLayers());
    ASSERT_EQ(step.AddProp("Other"), 0);
    EXPECT_FALSE(step.Prop(0).isNMR);     // reset by AddProp
    EXPECT_TRUE(step.Prop(0).IsOniom);    // kept in the slot
    EXPECT_EQ(step.Prop(0).OrientNum, 3);
    EXPECT_EQ(step.Prop(0).values.size(), 2u);
    EXPECT_FALSE(step.HasSummedCharges());
}

TEST(StepGeometryProps, NMRColumnIsTheFirstFlagged) {
    TStepGeometry step(nullptr);
    GiveAtoms(step, 1);
    step.AddProp("a");
    step.AddProp("b");
    step.AddProp("c");
    step.Prop(1).isNMR = true;
    step.Prop(2).isNMR = true;
    std::int32_t n = -1;
    ASSERT_TRUE(step.PropsIncludeNMR(n));
    EXPECT_EQ(n, 1);
}

}  // namespace
}  // namespace qm
