// Periodic cell, crystallographic extras, orbital-energy summary and scan parameters.
#include <gtest/gtest.h>

#include <numbers>

#include "molecule/MolData_u.h"
#include "results/resultdata_steprecords.h"

namespace qm {
namespace {

TCrystalData CellOf(const TVect& a, const TVect& b, const TVect& c, std::int32_t count = 3) {
    TCrystalData cell;
    cell.flatticevectscount = count;
    cell.flatticevects.vects = {a, b, c};
    return cell;
}

TEST(StepRecordsCell, StandardVectorsGiveTheirParameters) {
    TCrystalData cell = CellOf({5, 0, 0}, {0, 6, 0}, {0, 0, 7});
    cell.UpdateABCParamsByLatticeVectors();
    EXPECT_TRUE(cell.fhasabc);
    EXPECT_FALSE(cell.fCellLatVectsNonStandardForabc);
    EXPECT_NEAR(cell.fcellabc.a, 5, 1e-12);
    EXPECT_NEAR(cell.fcellabc.b, 6, 1e-12);
    EXPECT_NEAR(cell.fcellabc.c, 7, 1e-12);
    EXPECT_NEAR(cell.fcellabc.alpha, std::numbers::pi / 2, 1e-12);
    EXPECT_NEAR(cell.fcellabc.beta, std::numbers::pi / 2, 1e-12);
    EXPECT_NEAR(cell.fcellabc.gamma, std::numbers::pi / 2, 1e-12);
    EXPECT_TRUE(cell.HasStand3LatVects());
}

TEST(StepRecordsCell, NonStandardVectorsAreMarked) {
    TCrystalData cell = CellOf({3, 4, 0}, {0, 6, 0}, {0, 0, 7});
    cell.fhasabc = true;
    cell.UpdateABCParamsByLatticeVectors();
    EXPECT_FALSE(cell.fhasabc);
    EXPECT_TRUE(cell.fCellLatVectsNonStandardForabc);
}

TEST(StepRecordsCell, FewerThanThreeVectorsOnlyDropTheParameters) {
    TCrystalData cell = CellOf({5, 0, 0}, {0, 6, 0}, {0, 0, 7}, 2);
    cell.fhasabc = true;
    cell.fcellabc.a = 9;
    cell.UpdateABCParamsByLatticeVectors();
    EXPECT_FALSE(cell.fhasabc);
    EXPECT_EQ(cell.fcellabc.a, 9);
    EXPECT_FALSE(cell.fCellLatVectsNonStandardForabc);
    EXPECT_FALSE(cell.HasStand3LatVects());
}

TEST(StepRecordsCell, ParametersToVectorsAndMatrices) {
    TCrystalData cell;
    cell.fcellabc = {4, 5, 6, std::numbers::pi / 2, std::numbers::pi / 2, std::numbers::pi / 2};
    cell.CellABCChanged();
    ASSERT_EQ(cell.flatticevectscount, 3);
    EXPECT_NEAR(cell.flatticevects.vects[0].x, 4, 1e-12);
    EXPECT_NEAR(cell.flatticevects.vects[1].y, 5, 1e-12);
    EXPECT_NEAR(cell.flatticevects.vects[2].z, 6, 1e-12);
    const TRotMatrix tocart = cell.GetFracToCartRotMatrix();
    const TVect p = RotateVect(Vector(0.5, 0.5, 0.5), tocart);
    EXPECT_NEAR(p.x, 2, 1e-12);
    EXPECT_NEAR(p.y, 2.5, 1e-12);
    EXPECT_NEAR(p.z, 3, 1e-12);
    const TVect back = RotateVect(p, cell.GetCartToFracRotMatrix());
    EXPECT_NEAR(back.x, 0.5, 1e-12);
    EXPECT_NEAR(back.z, 0.5, 1e-12);
}

TEST(StepRecordsCell, SingularCellInverseIsAnError) {
    const TCrystalData cell = CellOf({1, 0, 0}, {2, 0, 0}, {0, 0, 1});
    EXPECT_THROW(cell.GetCartToFracRotMatrix(), Exception);
}

TEST(StepRecordsCell, AssignCopiesEveryField) {
    TCrystalData a = CellOf({5, 0, 0}, {0, 6, 0}, {0, 0, 7});
    a.fLatticeOrigin = {1, 2, 3};
    a.fCrystalOrient = 1;
    a.fNoNeedToCutOverl = true;
    TCrystalData b;
    b.Assign(a);
    EXPECT_EQ(a, b);
}

TEST(StepRecordsCell, SymmetryOperationImage) {
    TSymOpRec op;
    op.multx = {-1, 0, 0};
    op.multy = {0, 1, 0};
    op.multz = {0, 0, -1};
    op.addx = 0.5;
    op.addz = 0.5;
    const TVect p = op.Apply({0.1, 0.2, 0.3});
    EXPECT_NEAR(p.x, 0.4, 1e-12);
    EXPECT_NEAR(p.y, 0.2, 1e-12);
    EXPECT_NEAR(p.z, 0.2, 1e-12);
}

TEST(StepRecordsCell, AddCrystalDataClearAndCopy) {
    TAddCrystalData d;
    d.CIFUniqueatoms = std::make_unique<TMolData>();
    d.CIFUniqueatoms->AddAtom(6, {0, 0, 0});
    d.CIFUnAtomsProps.Occs = std::make_unique<TDoubleWithBoolArray>();
    d.CIFUnAtomsProps.Occs->AddVal(0.5, true);
    d.AddSymop(TSymOpRec{});
    d.AddSymop(TSymOpRec{});
    TVariInfo vary;
    vary.typ = vtRange;
    vary.num2 = 1;
    d.AddStructParam(vary, "1.54(2)");

    TAddCrystalData copy(d);
    ASSERT_TRUE(copy.CIFUniqueatoms);
    EXPECT_NE(copy.CIFUniqueatoms.get(), d.CIFUniqueatoms.get());
    EXPECT_EQ(copy.CIFUniqueatoms->AtomsCount(), 1);
    EXPECT_EQ(copy.CIFUnAtomsProps.Occs->Count(), 1);
    EXPECT_EQ(copy.symopscount, 2);
    EXPECT_EQ(copy.StructParamsCount, 1);
    EXPECT_EQ(copy.StructParams[0].textvalue, "1.54(2)");
    EXPECT_TRUE(copy.HasStructParams);

    d.Clear();
    EXPECT_FALSE(d.CIFUniqueatoms);
    EXPECT_FALSE(d.CIFUnAtomsProps.Occs);
    EXPECT_FALSE(d.CIFDuplicatedAtoms);
    EXPECT_EQ(d.symopscount, 0);
    EXPECT_TRUE(d.symops.empty());
    EXPECT_EQ(d.StructParamsCount, 0);
    EXPECT_TRUE(d.StructParams.empty());
    EXPECT_EQ(copy.CIFUniqueatoms->AtomsCount(), 1);

    TAddCrystalData other;
    other.AssignSymops(copy);
    EXPECT_EQ(other.symopscount, 2);
    EXPECT_EQ(other.symops.size(), 2u);
    EXPECT_FALSE(other.CIFUniqueatoms);
}

struct TMOCase {
    std::int32_t betacount;
    std::int32_t sourcebetaocc;
    std::int32_t alphaocc;
    bool uorrohf;
    std::int32_t realbetaocc;
};

void PrintTo(const TMOCase& c, std::ostream* os) {
    *os << "beta " << c.betacount << " occ " << c.sourcebetaocc << " alpha occ " << c.alphaocc;
}

class StepRecordsMOEnergies : public ::testing::TestWithParam<TMOCase> {};

TEST_P(StepRecordsMOEnergies, BetaOccupationByKindOfCalculation) {
    const TMOCase c = GetParam();
    TMOEnergies mo;
    mo.BetaMOsCount = c.betacount;
    mo.SourceBetaOccMOsCount = c.sourcebetaocc;
    mo.AlphaOccMOsCount = c.alphaocc;
    EXPECT_EQ(mo.IsUOrROHF(), c.uorrohf);
    EXPECT_EQ(mo.GetRealBetaOccCount(), c.realbetaocc);
}

INSTANTIATE_TEST_SUITE_P(Table, StepRecordsMOEnergies,
                         ::testing::Values(TMOCase{0, 0, 5, false, 5}, TMOCase{10, 4, 5, true, 4},
                                           TMOCase{0, 4, 5, true, 4}, TMOCase{10, 0, 5, true, 0}));

TEST(StepRecordsScanParams, ElevenParametersFitAndTheTwelfthIsRefused) {
    TScanParamsData p;
    for (int i = 0; i < MaxScanParamsCount; ++i) {
        p.FParams[static_cast<std::size_t>(i)].ParamNum = 9;
        p.FParams[static_cast<std::size_t>(i)].HasVari = true;
        ASSERT_TRUE(p.AddParam("R" + std::to_string(i)));
    }
    EXPECT_EQ(p.FParams[3].ParamName, "R3");
    EXPECT_EQ(p.FParams[3].ParamNum, 0);
    EXPECT_FALSE(p.FParams[3].HasVari);
    EXPECT_FALSE(p.AddParam("R11"));
    EXPECT_EQ(p.FParamsCount, MaxScanParamsCount);
    p.Clear();
    EXPECT_EQ(p.FParamsCount, 0);
    EXPECT_TRUE(p.AddParam("again"));
    EXPECT_EQ(p.FParams[0].ParamName, "again");
}

TEST(StepRecordsCoupling, CouplingListKeepsItsItems) {
    TConnectionDataArray list;
    list.Add({0, 3, 12.5});
    list.Add({1, 2, -4.25});
    list.DeleteItem(0);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0], (TConnectionData{1, 2, -4.25}));
}

}  // namespace
}  // namespace qm
