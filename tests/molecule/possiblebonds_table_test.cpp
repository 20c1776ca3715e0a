// The possible-bonds table: lookups, defaults from covalent radii, sorting, finishing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "foundation/qm_exception.h"
#include "molecule/chemdata_possiblebonds.h"

namespace qm {
namespace {

using ::testing::ThrowsMessage;

// Each test starts from an empty table; the program's table is put back afterwards.
class PossibleBondsTable : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = std::make_unique<TPossibleBondsDataList>(PossibleBondsData);
        PossibleBondsData = TPossibleBondsDataList{};
    }
    void TearDown() override { PossibleBondsData = *saved_; }

private:
    std::unique_ptr<TPossibleBondsDataList> saved_;
};

constexpr int H = 1, C = 6, N = 7, O = 8, Fe = 26;

double Sq(double x) { return x * x; }

// Triple 1.2 (limit 1.5), double 1.34 (limit 1.6), single 1.54 (limit 1.9) for C-C.
void SetCarbonEntry(TPossibleBondsDataList& list) {
    AddPossibleBond(list, C, C, btSingle, 1.54);
    AddPossibleBond(list, C, C, btTriple, 1.2);
    AddPossibleBond(list, C, C, btDouble, 1.34);
    auto& types = list.Bonds[C][C].types;
    types[0].maxvalue2 = Sq(1.9);
    types[1].maxvalue2 = Sq(1.5);
    types[2].maxvalue2 = Sq(1.6);
}

TEST_F(PossibleBondsTable, LookupTakesTheShortestTypeWhoseLimitCoversTheDistance) {
    SetCarbonEntry(PossibleBondsData);
    FinishPossibleBondsData();
    const std::pair<double, int> cases[] = {
        {1.0, btTriple}, {1.45, btTriple}, {1.55, btDouble}, {1.85, btSingle}, {1.95, NoPossibleBond}};
    for (const auto& [dist, expected] : cases) EXPECT_EQ(PossibleBond(C, C, Sq(dist)), expected) << dist;
    // A limit is exclusive.
    EXPECT_EQ(PossibleBond(C, C, Sq(1.5)), btDouble);
    const TPossibleBondData& entry = PossibleBondsData.Bonds[C][C];
    EXPECT_DOUBLE_EQ(entry.maxvalue2, Sq(1.9));
    EXPECT_DOUBLE_EQ(entry.maxvalue, 1.9);
}

TEST_F(PossibleBondsTable, FinishingSortsRecordsByBondRank) {
    AddPossibleBond(N, H, btSingle, 1.01);
    AddPossibleBond(N, H, btHBond, 2.0);
    AddPossibleBond(N, H, btDouble, 0.9);
    FinishPossibleBondsData();
    for (const auto* entry : {&PossibleBondsData.Bonds[H][N], &PossibleBondsData.Bonds[N][H]}) {
        ASSERT_EQ(entry->typescount, 3);
        EXPECT_EQ(entry->types[0].typ, btDouble);
        EXPECT_EQ(entry->types[1].typ, btSingle);
        EXPECT_EQ(entry->types[2].typ, btHBond);
        EXPECT_DOUBLE_EQ(entry->maxvalue2, 4.0 + 0.15);
    }
}

TEST_F(PossibleBondsTable, SortOrdersAllRanksAndLeavesUnusedRecords) {
    TPossibleBondData entry;
    const TBondType added[] = {btHBond, btSingle, btAromatic, btDouble, btTriple};
    for (int k = 0; k < 5; ++k) {
        entry.types[k].typ = added[k];
        entry.types[k].standardvalue = k;
    }
    entry.typescount = 5;
    SortBondsData(entry);
    const TBondType expected[] = {btTriple, btDouble, btAromatic, btSingle, btHBond};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(entry.types[k].typ, expected[k]) << k;

    // Records beyond typescount are not touched.
    TPossibleBondData partial;
    partial.types[0].typ = btSingle;
    partial.types[1].typ = btTriple;
    partial.types[2].typ = btTriple;
    partial.typescount = 2;
    SortBondsData(partial);
    EXPECT_EQ(partial.types[0].typ, btTriple);
    EXPECT_EQ(partial.types[1].typ, btSingle);
    EXPECT_EQ(partial.types[2].typ, btTriple);
}

TEST_F(PossibleBondsTable, AddPossibleBondOrdersTypesAndAddsMargin) {
    AddPossibleBond(O, C, btDouble, 1.2);
    const TPossibleBondData& entry = PossibleBondsData.Bonds[C][O];
    ASSERT_EQ(entry.typescount, 1);
    EXPECT_EQ(PossibleBondsData.Bonds[O][C].typescount, 0);
    EXPECT_EQ(entry.types[0].typ, btDouble);
    EXPECT_DOUBLE_EQ(entry.types[0].standardvalue, 1.2);
    EXPECT_DOUBLE_EQ(entry.types[0].maxvalue2, 1.44 + 0.15);

    AddPossibleBondWithoutExpand(C, O, btSingle, 1.43);
    ASSERT_EQ(entry.typescount, 2);
    EXPECT_DOUBLE_EQ(entry.types[1].maxvalue2, 1.43 * 1.43);
}

TEST_F(PossibleBondsTable, AFullEntryAndBadArgumentsAreRefused) {
    for (int k = 0; k < MaxPossibleBondTypes; ++k) AddPossibleBond(C, C, btSingle, 1.5 + k * 0.01);
    EXPECT_THAT([] { AddPossibleBond(C, C, btDouble, 1.3); },
                ThrowsMessage<Exception>("Too many bond types for one pair of atoms"));
    EXPECT_EQ(PossibleBondsData.Bonds[C][C].typescount, MaxPossibleBondTypes);
    EXPECT_EQ(PossibleBondsData.Bonds[C][N].typescount, 0);  // the next entry is intact

    EXPECT_THAT([] { AddPossibleBond(C, 106, btSingle, 1.5); }, ThrowsMessage<Exception>("Incorrect atom type"));
    EXPECT_THAT([] { AddPossibleBond(-1, C, btSingle, 1.5); }, ThrowsMessage<Exception>("Incorrect atom type"));
    EXPECT_THAT([] { AddPossibleBond(C, N, 5, 1.5); }, ThrowsMessage<Exception>("Incorrect bond type"));
}

TEST_F(PossibleBondsTable, DefaultLengthsFromCovalentRadii) {
    SetGroups();
    const struct {
        int t1, t2;
        double length;
    } cases[] = {
        {C, C, 1.5},         // 0.9 + 0.9 - 0.3
        {C, H, 1.03},        // 0.9 + 0.43 - 0.3
        {Fe, Fe, 2.38},      // 1.54 + 1.54 - 0.3 - 0.2 - 0.2
        {Fe, 27, 2.57},      // two metal-like atoms of different elements: -0.2 once
        {Fe, C, 2.14},       // only one metal-like atom
        {11, 11, 1.64},      // Na: column 1
        {0, C, 1.6},         // the dummy atom is column 8
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(StandBondLenFromMoldenRad(c.t1, c.t2), c.length, 1e-12) << c.t1 << "-" << c.t2;
        EXPECT_NEAR(StandBondLenFromMoldenRad(c.t2, c.t1), c.length, 1e-12) << c.t2 << "-" << c.t1;
    }
    EXPECT_THAT([] { StandBondLenFromMoldenRad(C, 200); }, ThrowsMessage<Exception>("Incorrect atom type"));
}

TEST_F(PossibleBondsTable, FinishingAnEmptyTableGivesDefaultsForRealPairsOnly) {
    FinishPossibleBondsData();
    for (int a = 0; a < AtomTypesCount; ++a) {
        for (int b = 0; b < AtomTypesCount; ++b) {
            const TPossibleBondData& entry = PossibleBondsData.Bonds[a][b];
            if (a == 0 || b == 0) {
                ASSERT_EQ(entry.typescount, 0) << a << "-" << b;
                ASSERT_EQ(entry.maxvalue, 0);
                ASSERT_EQ(entry.maxvalue2, 0);
                continue;
            }
            ASSERT_EQ(entry.typescount, 1) << a << "-" << b;
            const double len = StandBondLenFromMoldenRad(a, b);
            ASSERT_EQ(entry.types[0].typ, btSingle);
            ASSERT_EQ(entry.types[0].standardvalue, len);
            ASSERT_EQ(entry.types[0].maxvalue2, len * len);
            ASSERT_EQ(entry.maxvalue2, len * len);
            ASSERT_EQ(entry.maxvalue, std::sqrt(len * len));
        }
    }
    // So the defaults are tight: carbons 1.54 A apart are not bonded, 1.49 A apart are.
    EXPECT_EQ(PossibleBond(C, C, Sq(1.54)), NoPossibleBond);
    EXPECT_EQ(PossibleBond(C, C, Sq(1.49)), btSingle);
    for (const double d : {0.0, 0.5, 1.0, 2.0, 10.0}) EXPECT_EQ(PossibleBond(0, C, d * d), NoPossibleBond) << d;
    for (const double d : {0.9, 1.0, 1.02, 1.03, 1.2})
        EXPECT_EQ(PossibleBond(C, H, d * d), PossibleBond(H, C, d * d)) << d;
}

TEST_F(PossibleBondsTable, FinishingIsIdempotentAndKeepsTheUpperTriangle) {
    SetCarbonEntry(PossibleBondsData);
    AddPossibleBond(H, O, btHBond, 1.9);
    // A stray lower-triangle record is overwritten by the master copy.
    PossibleBondsData.Bonds[O][H].typescount = 1;
    PossibleBondsData.Bonds[O][H].types[0].standardvalue = 9;
    FinishPossibleBondsData();
    auto once = std::make_unique<TPossibleBondsDataList>(PossibleBondsData);
    FinishPossibleBondsData();
    for (int a = 0; a < AtomTypesCount; ++a) {
        for (int b = 0; b < AtomTypesCount; ++b) {
            const TPossibleBondData& x = once->Bonds[a][b];
            const TPossibleBondData& y = PossibleBondsData.Bonds[a][b];
            ASSERT_EQ(x.typescount, y.typescount);
            ASSERT_EQ(x.maxvalue2, y.maxvalue2);
            const TPossibleBondData& mirror = PossibleBondsData.Bonds[b][a];
            ASSERT_EQ(y.typescount, mirror.typescount);
            for (int k = 0; k < y.typescount; ++k) {
                ASSERT_EQ(y.types[k].typ, mirror.types[k].typ);
                ASSERT_EQ(y.types[k].standardvalue, mirror.types[k].standardvalue);
                ASSERT_EQ(y.types[k].maxvalue2, x.types[k].maxvalue2);
            }
        }
    }
    EXPECT_EQ(PossibleBondsData.Bonds[O][H].types[0].typ, btHBond);
    EXPECT_DOUBLE_EQ(PossibleBondsData.Bonds[O][H].types[0].standardvalue, 1.9);
}

TEST_F(PossibleBondsTable, StandardLengths) {
    AddPossibleBond(C, N, btSingle, 1.47);
    AddPossibleBond(C, N, btSingle, 1.45);  // the last record of a type wins
    AddPossibleBond(C, O, btDouble, -1);     // the pair has no standard C=O length
    AddPossibleBond(C, O, btDouble, 1.2);    // not reached: the negative record ends the walk
    FinishPossibleBondsData();

    double len = -7;
    EXPECT_TRUE(StandardBondLength(N, C, btSingle, len));
    EXPECT_DOUBLE_EQ(len, 1.45);
    len = -7;
    EXPECT_FALSE(StandardBondLength(C, N, btTriple, len));
    EXPECT_EQ(len, -7);
    EXPECT_FALSE(StandardBondLength(C, O, btDouble, len));
    EXPECT_EQ(len, -7);
    EXPECT_FALSE(StandardBondLength(C, 300, btSingle, len));

    EXPECT_DOUBLE_EQ(StandardBondLength(C, N, btSingle), 1.45);
    EXPECT_DOUBLE_EQ(StandardBondLength(C, O, btDouble), 0.9 + 0.88);  // plain radii sum
    EXPECT_DOUBLE_EQ(StandardBondLength(C, N, btTriple), 0.9 + 0.88);
    EXPECT_THAT([] { StandardBondLength(C, 300, btSingle); }, ThrowsMessage<Exception>("Incorrect atom type"));

    EXPECT_DOUBLE_EQ(FindBondLength(C, N, btSingle), 1.45);
    EXPECT_DOUBLE_EQ(FindBondLength(C, O, btDouble), 1.4);
    EXPECT_DOUBLE_EQ(FindBondLength(C, O, -1), 1.5);
    EXPECT_DOUBLE_EQ(FindBondLength(C, N, btTriple), 1.4);
}

TEST_F(PossibleBondsTable, LookupsOfBadTypesFindNothing) {
    FinishPossibleBondsData();
    for (const auto& [a, b] : {std::pair{-1, C}, {C, 106}, {255, 255}}) {
        EXPECT_EQ(PossibleBond(a, b, 1.0), NoPossibleBond);
        double len = 0;
        EXPECT_FALSE(StandardBondLength(a, b, btSingle, len));
        EXPECT_DOUBLE_EQ(FindBondLength(a, b, btSingle), 1.4);
    }
}

TEST_F(PossibleBondsTable, SaveAndRestoreCalculateBonds) {
    PossibleBondsData.CalculateBonds = true;
    PossibleBondsData.SaveOptionCalculateBonds();
    EXPECT_FALSE(PossibleBondsData.CalculateBonds);
    PossibleBondsData.RestoreOptionCalculateBonds();
    EXPECT_TRUE(PossibleBondsData.CalculateBonds);

    // Saves do not nest: the second save keeps the value the first one set.
    PossibleBondsData.SaveOptionCalculateBonds();
    PossibleBondsData.SaveOptionCalculateBonds();
    PossibleBondsData.RestoreOptionCalculateBonds();
    EXPECT_FALSE(PossibleBondsData.CalculateBonds);
}

}  // namespace
}  // namespace qm
