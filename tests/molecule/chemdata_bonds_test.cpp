// Bond types: names, bond orders and 2-D line kinds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "foundation/qm_exception.h"
#include "molecule/chemdata_u.h"

namespace qm {
namespace {

using ::testing::ThrowsMessage;

TEST(ChemDataBonds, NamesRoundTrip) {
    const char* names[] = {"Single", "Aromatic", "Double", "Triple", "H-bond"};
    for (int t = 0; t < BondTypesCount; ++t) {
        EXPECT_EQ(BondTypeName(t), names[t]);
        EXPECT_EQ(BondTypeNum(names[t]), t);
    }
}

TEST(ChemDataBonds, BadTypesAndNamesRaise) {
    for (const int bad : {-1, 5, 255})
        EXPECT_THAT([bad] { BondTypeName(bad); }, ThrowsMessage<Exception>("Incorrect bond type")) << bad;
    // Bond type names compare case-sensitively and untrimmed.
    for (const std::string bad : {"double", "DOUBLE", " Double", "", "H-Bond", "Quadruple"})
        EXPECT_THAT([&] { BondTypeNum(bad); }, ThrowsMessage<Exception>("Incorrect bond type")) << bad;
}

TEST(ChemDataBonds, BondOrders) {
    const std::pair<int, int> fromtype[] = {{btSingle, 1}, {btAromatic, 1}, {btDouble, 2}, {btTriple, 3},
                                            {btHBond, 0},  {5, 0},          {-1, 0},       {100, 0}};
    for (const auto& [type, order] : fromtype) EXPECT_EQ(GetBondOrderFromBondType(type), order) << type;

    const std::pair<int, int> fromorder[] = {{0, btHBond},  {1, btSingle}, {2, btDouble},  {3, btTriple},
                                             {4, btSingle}, {7, btSingle}, {-1, btSingle}};
    for (const auto& [order, type] : fromorder) EXPECT_EQ(GetBondTypeFromBondOrder(order), type) << order;

    // Orders 1..3 and 0 survive the round trip through the bond type.
    for (const int order : {0, 1, 2, 3}) EXPECT_EQ(GetBondOrderFromBondType(GetBondTypeFromBondOrder(order)), order);
}

TEST(ChemDataBonds, LineKinds) {
    const std::pair<int, int> cases[] = {{btSingle, 1}, {btAromatic, 4}, {btDouble, 2}, {btTriple, 3},
                                         {btHBond, 1},  {9, 9},          {-3, -3}};
    for (const auto& [type, kind] : cases) EXPECT_EQ(Get2dLineTypeFromBondType(type), kind) << type;
}

TEST(ChemDataBonds, SortKeysPutTripleFirstAndHBondLast) {
    EXPECT_EQ(BondTypesOrder[btTriple], 0);
    EXPECT_EQ(BondTypesOrder[btDouble], 1);
    EXPECT_EQ(BondTypesOrder[btAromatic], 2);
    EXPECT_EQ(BondTypesOrder[btSingle], 3);
    EXPECT_EQ(BondTypesOrder[btHBond], 4);
    for (int t = 0; t < BondTypesCount; ++t) EXPECT_EQ(BondTypesOrder[BondTypesOrder[t]], t);  // its own inverse
}

}  // namespace
}  // namespace qm
