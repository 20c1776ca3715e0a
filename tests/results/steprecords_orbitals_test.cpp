// The orbital data a step carries: basis set, orbital sets and their list, cavity mesh
// and shown vectors.
#include <gtest/gtest.h>

#include "orbitals/offdata_u.h"
#include "orbitals/resultdata_basis.h"
#include "orbitals/resultdata_orbitals.h"
#include "results/shownvectors_data.h"

namespace qm {
namespace {

TBasisShell& AddShell(TBasisData& basis, std::int32_t type, bool internal, std::int32_t prims = 1) {
    TBasisShell& shell = basis.AddFunc(prims);
    shell.PrimType = type;
    shell.SetInternal(internal);
    return shell;
}

TEST(StepRecordsBasis, AOsCountOverCartesianAndSphericalShells) {
    TBasisData basis;
    EXPECT_EQ(basis.GetAOsCount(), 0);
    AddShell(basis, 2, false);  // Cartesian D: 6
    AddShell(basis, 3, true);   // spherical F: 7
    EXPECT_EQ(basis.GetAOsCount(), 13);
    AddShell(basis, 0, true);
    AddShell(basis, 1, false);
    EXPECT_EQ(basis.GetAOsCount(), 17);
}

TEST(StepRecordsBasis, NewShellsAreZeroed) {
    TBasisData basis;
    TBasisShell& s = AddShell(basis, 1, false, 3);
    s.AtomNum = 4;
    s.prims[2].exponent = 1.5;
    basis.Clear();
    const TBasisShell& again = basis.AddFunc(2);
    EXPECT_EQ(again.AtomNum, 0);
    EXPECT_EQ(again.PrimType, 0);
    EXPECT_FALSE(again.finternal);
    EXPECT_FALSE(again.IsSpBeg);
    ASSERT_EQ(again.primscount, 2);
    ASSERT_EQ(again.prims.size(), 2u);
    EXPECT_EQ(again.prims[1], TBasisPrimitive{});
    EXPECT_THROW(basis.AddFunc(-1), Exception);
}

TEST(StepRecordsBasis, ClearKeepsTheFactsThatOutliveAReading) {
    TBasisData basis;
    AddShell(basis, 0, false);
    basis.AddFunc(1, 3);
    basis.FHasGaussiansOrderData = true;
    basis.Existing = true;
    basis.HadReadProblems = true;
    basis.FHasIFuncs = true;
    basis.FAlphaOccupiedCount = 5;
    basis.FHasEcp = true;
    basis.FOutputType = TOrbsOutputType::ootGauss;
    basis.FAssignedGaussInternal = true;
    basis.FSourceBeg = 7;
    basis.Clear();
    EXPECT_EQ(basis.ShellsCount(), 0);
    EXPECT_FALSE(basis.FHasGaussiansOrderData);
    EXPECT_TRUE(basis.FGaussiansOrderData.empty());
    EXPECT_FALSE(basis.Existing);
    EXPECT_FALSE(basis.HadReadProblems);
    EXPECT_FALSE(basis.FHasIFuncs);
    EXPECT_EQ(basis.FAlphaOccupiedCount, 5);
    EXPECT_TRUE(basis.FHasEcp);
    EXPECT_EQ(basis.FOutputType, TOrbsOutputType::ootGauss);
    EXPECT_TRUE(basis.FAssignedGaussInternal);
    EXPECT_EQ(basis.FSourceBeg, 7);
}

TEST(StepRecordsBasis, ComponentListsGrowTo400ThenFiveTimes) {
    TBasisData basis;
    basis.AddFunc(1, 4);
    EXPECT_EQ(basis.FGaussiansOrderData.size(), 400u);
    EXPECT_EQ(basis.FGaussiansOrderData[0].GaussiansCount, 4);
    for (int i = 1; i < 401; ++i) basis.AddFunc(1, 1);
    EXPECT_EQ(basis.FGaussiansOrderData.size(), 2000u);
}

TEST(StepRecordsBasis, IFunctionsError) {
    TBasisData basis;
    std::string err = "old";
    EXPECT_FALSE(basis.GetInternalFuncError(err));
    EXPECT_TRUE(err.empty());
    basis.FHasIFuncs = true;
    EXPECT_TRUE(basis.GetInternalFuncError(err));
    EXPECT_EQ(err, "I functions are not supported yet.");
}

TEST(StepRecordsBasis, AssignAndCartesianTwin) {
    TBasisData basis;
    TBasisShell& s = AddShell(basis, 0, false, 2);
    s.IsSpBeg = true;
    s.prims[0] = {3.0, 0.5, 0.25};
    AddShell(basis, 1, false, 2).AtomNum = 1;
    AddShell(basis, 2, true, 1);
    basis.Existing = true;
    basis.FAlphaOccupiedCount = 3;
    basis.FInternalFuncs.has5d = true;
    basis.FSourceLast = 44;

    TBasisData copy;
    copy.Assign(basis);
    EXPECT_EQ(copy.ShellsCount(), 3);
    EXPECT_EQ(copy.Shell(0), basis.Shell(0));
    EXPECT_TRUE(copy.Existing);
    EXPECT_EQ(copy.FSourceLast, 44);
    EXPECT_FALSE(copy.FInternalFuncs.has5d);  // not copied

    const auto twin = basis.DublicateWithoutInternalFuncs();
    ASSERT_EQ(twin->ShellsCount(), 3);
    EXPECT_FALSE(twin->Shell(0).IsSpBeg);
    EXPECT_FALSE(twin->Shell(2).finternal);
    EXPECT_EQ(twin->Shell(0).prims[0], (TBasisPrimitive{3.0, 0.5, 0.25}));
    EXPECT_EQ(twin->Shell(1).AtomNum, 1);
    EXPECT_EQ(twin->GetAOsCount(), 1 + 3 + 6);
    EXPECT_TRUE(twin->Existing);
    EXPECT_EQ(twin->FAlphaOccupiedCount, 3);
    EXPECT_EQ(twin->FSourceLast, 0);
}

// ---------------------------------------------------------------------------------------

struct TOccCase {
    std::vector<bool> occupied;
    std::vector<double> values;
    std::int32_t occ;
    std::int32_t rohfbeta;
};

void PrintTo(const TOccCase& c, std::ostream* os) {
    *os << "flags";
    for (bool b : c.occupied) *os << ' ' << (b ? 1 : 0);
    *os << " values";
    for (double v : c.values) *os << ' ' << v;
}

class StepRecordsOccupation : public ::testing::TestWithParam<TOccCase> {};

TEST_P(StepRecordsOccupation, Table) {
    const TOccCase& c = GetParam();
    TOrbitalsMatrix m;
    m.SetCount(static_cast<std::int32_t>(std::max(c.occupied.size(), c.values.size())), 1);
    for (std::size_t i = 0; i < c.occupied.size(); ++i) m.FMolOrbitalsData[i].occupied = c.occupied[i];
    for (std::size_t i = 0; i < c.values.size(); ++i) m.FMolOrbitalsData[i].OccupiedVal = c.values[i];
    EXPECT_EQ(m.GetOccupiedCount(), c.occ);
    EXPECT_EQ(m.GetBetaOccupiedCountForROHF(), c.rohfbeta);
}

INSTANTIATE_TEST_SUITE_P(Table, StepRecordsOccupation,
                         ::testing::Values(TOccCase{{}, {}, 0, 0},
                                           TOccCase{{true, true, false, true}, {}, 2, 2},
                                           TOccCase{{}, {2.0, 2.0, 1.0, 0.0}, 3, 2},
                                           TOccCase{{}, {2.0, 1.0, 1.0, 0.0}, 3, 2},
                                           TOccCase{{}, {2.0, 2.0, 0.0}, 2, 2},
                                           TOccCase{{true, false}, {2.0, 1.0}, 1, 1}));

TEST(StepRecordsOrbitals, SetCountAssignAndOccupation) {
    TOrbitalsMatrix m;
    m.SetCount(3, 4);
    EXPECT_EQ(m.FCoefs.size(), 12u);
    m.Coef(3, 2) = 0.75;
    m.FMolOrbitalsData[1].name = "HOMO Orbital";
    m.FAtomOrbitalsData[2].orbname = "PX";
    m.MatExisting = true;
    m.FIsBeta = true;
    m.SetOccupied(2);
    EXPECT_EQ(m.GetOccupiedCount(), 2);
    m.SetStandBriefNames();
    EXPECT_EQ(m.FMolOrbitalsData[1].briefname, "homo orbital");

    m.FMolOrbitalsData[0].HasMixedSpinData = true;
    m.FSourceBeg = 12;
    TOrbitalsMatrix copy;
    copy.Assign(m);
    EXPECT_FALSE(copy.FMolOrbitalsData[0].HasMixedSpinData);  // not part of a copy
    EXPECT_EQ(copy.FSourceBeg, 0);
    EXPECT_EQ(copy.FMolOrbitalsData[1].name, "HOMO Orbital");
    EXPECT_TRUE(copy.FMolOrbitalsData[1].occupied);
    EXPECT_EQ(copy.FXCount, 3);
    EXPECT_EQ(copy.FYCount, 4);
    EXPECT_EQ(copy.Coef(3, 2), 0.75);
    EXPECT_EQ(copy.FAtomOrbitalsData[2].orbname, "PX");
    EXPECT_TRUE(copy.MatExisting);
    EXPECT_TRUE(copy.FIsBeta);

    m.Clear();
    EXPECT_EQ(m.FXCount, 0);
    EXPECT_TRUE(m.FCoefs.empty());
    EXPECT_FALSE(m.MatExisting);
    EXPECT_THROW(m.SetCount(-1, 2), Exception);
}

TEST(StepRecordsOrbitals, ListBindsItsSets) {
    TOrbitalsMatrixList list(nullptr);
    TBasisData basis;
    const TVectsArray coords{{0, 0, 0}, {1, 0, 0}};
    const TIntArray atoms{8, 1};
    list.SetCount(2);
    list.SetSourceData(nullptr, coords, atoms, &basis, nullptr);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(list.GetMatrix(i).FBasisData, &basis);
        EXPECT_EQ(list.GetMatrix(i).FCenters, &list.FCenters);
        EXPECT_EQ(list.GetMatrix(i).FParentMatrixList, &list);
    }
    EXPECT_EQ(list.FCenters.Count(), 2);
    EXPECT_EQ(list.FAtoms[0], 8);
    list.AddCount(1);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetMatrix(2).FBasisData, &basis);

    list.OrbExisting = true;
    list.FName = "name";
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.OrbExisting);
    EXPECT_EQ(list.FCenters.Count(), 0);
    EXPECT_TRUE(list.FName.empty());
    EXPECT_EQ(list.BasisData(), &basis);  // a shared basis stays referenced
}

TEST(StepRecordsOrbitals, ListCopyAndOwnedBasis) {
    TOrbitalsMatrixList list(nullptr);
    TBasisData basis;
    list.SetSourceData(nullptr, TVectsArray{{1, 2, 3}}, TIntArray{6}, &basis, nullptr);
    list.SetCount(1);
    list.GetMatrix(0).SetCount(2, 2);
    list.GetMatrix(0).FMolOrbitalsData[0].sym = "A1";
    list.OrbExisting = true;
    list.FIsGaussFCH = true;

    TOrbitalsMatrixList copy(nullptr);
    copy.Assign(list);
    EXPECT_EQ(copy.Count(), 1);
    EXPECT_TRUE(copy.OrbExisting);
    EXPECT_FALSE(copy.FIsGaussFCH);
    EXPECT_EQ(copy.GetMatrix(0).FCenters, &copy.FCenters);
    EXPECT_EQ(copy.GetMatrix(0).FParentMatrixList, &copy);
    EXPECT_EQ(copy.BasisData(), &basis);
    EXPECT_FALSE(copy.FHasOwnBasisData());
    EXPECT_TRUE(copy.HasSymmetries());

    copy.SetOwnBasisData(basis.DublicateWithoutInternalFuncs());
    EXPECT_TRUE(copy.FHasOwnBasisData());
    EXPECT_NE(copy.BasisData(), &basis);
    EXPECT_EQ(copy.GetMatrix(0).FBasisData, copy.BasisData());
    copy.Clear();
    EXPECT_FALSE(copy.FHasOwnBasisData());
    EXPECT_EQ(copy.BasisData(), nullptr);
}

TEST(StepRecordsOrbitals, OrdinarySetsOfEachSpin) {
    TOrbitalsMatrixList list(nullptr);
    std::int32_t alpha = 5;
    std::int32_t beta = 5;
    EXPECT_FALSE(list.GetNormalAplhaBetaOrbSectionNums(alpha, beta));
    EXPECT_EQ(alpha, -1);
    EXPECT_EQ(beta, -1);
    list.SetCount(4);
    list.GetMatrix(0).FIsNormal = true;
    list.GetMatrix(1).FIsNormal = true;
    list.GetMatrix(1).FIsBeta = true;
    list.GetMatrix(3).FIsNormal = true;
    EXPECT_TRUE(list.GetNormalAplhaBetaOrbSectionNums(alpha, beta));
    EXPECT_EQ(alpha, 3);
    EXPECT_EQ(beta, 1);
    EXPECT_FALSE(list.HasSymmetries());
}

// ---------------------------------------------------------------------------------------

TEST(StepRecordsOffData, FacesAndClear) {
    TOffData off;
    off.SetFacesCount(2);
    off.FFaces[1].vertcount = 3;
    off.FVertices.Add({1, 1, 1});
    off.FHasPlanes = true;
    EXPECT_EQ(off.FFacesCount, 2);
    EXPECT_FALSE(off.IsEmpty());
    EXPECT_THROW(off.SetFacesCount(-2), Exception);
    off.Clear();
    EXPECT_TRUE(off.IsEmpty());
    EXPECT_FALSE(off.FHasPlanes);
}

TEST(StepRecordsShownVectors, AddCopyAndClear) {
    TShownVectors v;
    v.AddVector({0, 0, 0}, {1, 0, 0}, vtDipole, "mu", 1.2, 0.3, 1.0);
    v.Vector(0).PlaceAboveOnDraw = true;
    v.AddPlane({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, 0, true);
    TShownSurface surf;
    surf.ambient.red = 1;
    v.AddCustomNonStPlane({0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, surf);
    v.AddPlane({0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}, 0, true);
    v.AddLabel({1, 1, 1}, 0.5, "label");
    EXPECT_EQ(v.VectorsCount(), 1);
    EXPECT_EQ(v.PlanesCount(), 3);
    EXPECT_EQ(v.LabelsCount(), 1);
    EXPECT_EQ(v.Label(0).backrad, 0.5);
    EXPECT_TRUE(v.Vector(0).StandardStyle);
    EXPECT_EQ(v.Vector(0).endtype, vetOneArrow);
    EXPECT_EQ(v.GetLastAddedPlanesCount(), 1);
    EXPECT_EQ(v.Plane(1).GetNormal(), (TVect{0, 0, 4}));
    EXPECT_EQ(v.Plane(1).GetCentCoord(), (TVect{1, 1, 0}));

    TShownVectors copy;
    copy.AddLabel({0, 0, 0}, 1, "old");
    copy.Assign(v);
    EXPECT_EQ(copy.VectorsCount(), 1);
    EXPECT_EQ(copy.Vector(0).caption, "mu");
    EXPECT_FALSE(copy.Vector(0).PlaceAboveOnDraw);  // not copied
    EXPECT_EQ(copy.PlanesCount(), 3);
    EXPECT_EQ(copy.Plane(1).surf, surf);
    EXPECT_EQ(copy.LabelsCount(), 0);  // labels are not copied

    v.ClearVaryPlanes();
    ASSERT_EQ(v.PlanesCount(), 1);
    EXPECT_FALSE(v.Plane(0).StandardStyle);
    v.Clear();
    EXPECT_TRUE(v.IsEmpty());
}

TEST(StepRecordsShownVectors, ManyAppendsKeepEveryRecord) {
    TShownVectors v;
    for (int i = 0; i < 1000; ++i) v.AddVector({static_cast<double>(i), 0, 0}, {0, 0, 1}, vtForce);
    ASSERT_EQ(v.VectorsCount(), 1000);
    EXPECT_EQ(v.Vector(999).pos1.x, 999);
    EXPECT_EQ(v.Vector(0).vecttype, vtForce);
}

}  // namespace
}  // namespace qm
