// Bonds of a step: the bond list, bond columns, and typing by bond order.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "results/resultdata_step.h"

namespace qm {
namespace {

struct TBondIn {
    std::int32_t a1;
    std::int32_t a2;
    double order;
};

// A step with the bonds given and their orders in column 0.
void SetBondsWithOrders(TStepGeometry& step, const std::vector<TBondIn>& bonds) {
    step.SetBondsCount(static_cast<std::int32_t>(bonds.size()));
    const std::vector<std::string> names{"Bond order"};
    step.SetBondPropsCount(1, names);
    for (std::size_t i = 0; i < bonds.size(); ++i) {
        step.Bond(static_cast<std::int32_t>(i)).atom1 = bonds[i].a1;
        step.Bond(static_cast<std::int32_t>(i)).atom2 = bonds[i].a2;
        step.BondProp(0).values[i] = bonds[i].order;
    }
}

TEST(StepBondsRecords, SetBondsCountGivesZeroVisibleRecords) {
    TStepGeometry step(nullptr);
    EXPECT_FALSE(step.HasBonds());
    step.SetBondsCount(2);
    step.Bond(1) = {3, 4, btDouble, true};
    step.SetBondsCount(3);
    EXPECT_TRUE(step.HasBonds());
    EXPECT_EQ(step.Bond(0), (TStepBondRec{0, 0, btSingle, false}));
    EXPECT_EQ(step.Bond(1), (TStepBondRec{3, 4, btDouble, false}));  // hide reset on every record
    EXPECT_EQ(step.Bond(2), (TStepBondRec{0, 0, btSingle, false}));
    EXPECT_THROW(step.SetBondsCount(-1), Exception);
    EXPECT_EQ(step.BondsCount(), 3);
}

TEST(StepBondsRecords, IdentityBriefList) {
    TStepGeometry step(nullptr);
    step.SetBondsCount(4);
    step.FHasDuplicatedBonds = true;
    step.DublicateBriefBonds();
    ASSERT_EQ(step.BriefBondsCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(step.BriefBond(i), i);
    EXPECT_TRUE(step.FHasDuplicatedBonds);
}

TEST(StepBondsRecords, BondColumns) {
    TStepGeometry step(nullptr);
    ASSERT_TRUE(step.AddBondProp("Empty"));  // a step without bonds: no values
    EXPECT_EQ(step.BondProp(0).values.size(), 0u);
    step.SetBondsCount(3);
    for (int i = 1; i < MaxBondPropsCount; ++i) ASSERT_TRUE(step.AddBondProp("P" + std::to_string(i)));
    EXPECT_EQ(step.BondProp(1).values.size(), 3u);
    EXPECT_FALSE(step.AddBondProp("eleventh"));
    EXPECT_EQ(step.BondPropsCount(), MaxBondPropsCount);
    EXPECT_EQ(step.BondProp(9).name, "P9");
}

TEST(StepBondsRecords, SetBondPropsCountChecksItsArguments) {
    TStepGeometry step(nullptr);
    step.SetBondsCount(2);
    const std::vector<std::string> names{"A", "B"};
    step.SetBondPropsCount(2, names);
    ASSERT_EQ(step.BondPropsCount(), 2);
    EXPECT_EQ(step.BondProp(1).name, "B");
    EXPECT_EQ(step.BondProp(1).values.size(), 2u);
    EXPECT_THROW(step.SetBondPropsCount(3, names), Exception);
    EXPECT_THROW(step.SetBondPropsCount(11, std::vector<std::string>(11, "x")), Exception);
    EXPECT_THROW(step.SetBondPropsCount(-1), Exception);
    EXPECT_THROW(step.SetBondPropsCount(1), Exception);
    EXPECT_EQ(step.BondPropsCount(), 2);
    step.SetBondPropsCount(0);
    EXPECT_EQ(step.BondPropsCount(), 0);
    ASSERT_TRUE(step.AddBondProp("C"));
    EXPECT_EQ(step.BondProp(0).name, "C");
}

struct TGaussCase {
    const char* title;
    std::vector<TBondIn> bonds;
    std::vector<std::int32_t> brief;
    std::vector<TBondType> types;  // type of each bond record afterwards
};

void PrintTo(const TGaussCase& c, std::ostream* os) { *os << c.title; }

class StepBondsGaussBrief : public ::testing::TestWithParam<TGaussCase> {};

TEST_P(StepBondsGaussBrief, Table) {
    const TGaussCase& c = GetParam();
    TStepGeometry step(nullptr);
    SetBondsWithOrders(step, c.bonds);
    for (std::int32_t i = 0; i < step.BondsCount(); ++i) step.Bond(i).bondtype = btAromatic;
    step.RecountGaussBriefBonds();
    EXPECT_TRUE(step.FHasDuplicatedBonds);
    ASSERT_EQ(step.BriefBondsCount(), static_cast<std::int32_t>(c.brief.size())) << c.title;
    for (std::size_t i = 0; i < c.brief.size(); ++i) EXPECT_EQ(step.BriefBond(static_cast<std::int32_t>(i)), c.brief[i]);
    for (std::size_t i = 0; i < c.types.size(); ++i)
        EXPECT_EQ(step.Bond(static_cast<std::int32_t>(i)).bondtype, c.types[i]) << c.title << " bond " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Table, StepBondsGaussBrief,
    ::testing::Values(
        TGaussCase{"weak pair", {{1, 2, 0.48}, {1, 2, 0.47}}, {0}, {btHBond, btAromatic}},
        TGaussCase{"single", {{1, 2, 0.6}, {1, 2, 0.6}}, {0}, {btSingle, btAromatic}},
        TGaussCase{"double", {{1, 2, 1.3}, {1, 2, 1.3}}, {0}, {btDouble, btAromatic}},
        TGaussCase{"triple", {{1, 2, 1.5}, {1, 2, 1.5}, {1, 2, 1.5}}, {0}, {btTriple, btAromatic, btAromatic}},
        TGaussCase{"reversed pair is another bond", {{1, 2, 0.6}, {2, 1, 0.6}}, {0, 1}, {btHBond, btHBond}},
        TGaussCase{"interleaved pairs",
                   {{0, 1, 0.9}, {1, 2, 0.6}, {0, 1, 0.9}, {1, 2, 0.6}},
                   {0, 1},
                   {btSingle, btSingle, btAromatic, btAromatic}},
        TGaussCase{"no bonds", {}, {}, {}}),
    [](const ::testing::TestParamInfo<TGaussCase>& info) {
        std::string name = info.param.title;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(StepBondsRecords, GaussRecountWithoutOrderColumnTypesAsHydrogenBonds) {
    TStepGeometry step(nullptr);
    step.SetBondsCount(2);
    step.Bond(0) = {0, 1, btDouble, false};
    step.Bond(1) = {0, 1, btDouble, false};
    step.RecountGaussBriefBonds();
    ASSERT_EQ(step.BriefBondsCount(), 1);
    EXPECT_EQ(step.Bond(0).bondtype, btHBond);
}

struct TGamessCase {
    double order;
    TBondType type;
};

void PrintTo(const TGamessCase& c, std::ostream* os) { *os << "order " << c.order; }

class StepBondsGamessTypes : public ::testing::TestWithParam<TGamessCase> {};

TEST_P(StepBondsGamessTypes, OrderToType) {
    const TGamessCase c = GetParam();
    TStepGeometry step(nullptr);
    SetBondsWithOrders(step, {{0, 1, c.order}, {1, 2, c.order}});
    step.RecountGamessBondTypes();
    EXPECT_EQ(step.Bond(0).bondtype, c.type);
    EXPECT_EQ(step.Bond(1).bondtype, c.type);
    EXPECT_EQ(step.BriefBondsCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Table, StepBondsGamessTypes,
                         ::testing::Values(TGamessCase{0.1, btHBond}, TGamessCase{0.55, btHBond},
                                           TGamessCase{0.56, btSingle}, TGamessCase{1.19, btSingle},
                                           TGamessCase{1.2, btAromatic}, TGamessCase{1.64, btAromatic},
                                           TGamessCase{1.65, btDouble}, TGamessCase{2.49, btDouble},
                                           TGamessCase{2.5, btTriple}, TGamessCase{3.0, btTriple}));

TEST(StepBondsRecords, GamessTypesWithoutOrdersKeepTheTypes) {
    TStepGeometry step(nullptr);
    step.SetBondsCount(1);
    step.Bond(0).bondtype = btDouble;
    step.RecountGamessBondTypes();
    EXPECT_EQ(step.Bond(0).bondtype, btDouble);
    EXPECT_EQ(step.BriefBondsCount(), 1);
}

TEST(StepBondsRecords, WithoutAJobBondPerceptionAndCopyingChangeNothing) {
    TStepGeometry step(nullptr);
    TStepGeometry other(nullptr);
    step.SetBondsCount(1);
    step.Bond(0) = {0, 1, btDouble, false};
    other.SetBondsCount(3);
    step.CountBonds();
    step.AssignBonds(other, true);
    ASSERT_EQ(step.BondsCount(), 1);
    EXPECT_EQ(step.Bond(0).bondtype, btDouble);
}

}  // namespace
}  // namespace qm
