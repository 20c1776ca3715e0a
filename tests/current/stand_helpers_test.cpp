// Vectors and planes built from atoms of a molecule.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "current/CurShownVectors.h"
#include "current/StandHelpers_u.h"
#include "current_fixture.h"
#include "platform/recording_ui_services.h"
#include "results/resultdata_hooks.h"

namespace qm::test {
namespace {

class StandHelpersTest : public CurrentMoleculeTest {
protected:
    static TMolData Mol(std::initializer_list<TVect> positions, int type = 6) {
        TMolData mol;
        for (const TVect& p : positions) mol.AddAtom(static_cast<TAtomType>(type), p);
        return mol;
    }
    static TIntArray List(std::initializer_list<int> items) {
        TIntArray a;
        for (const int i : items) a.Add(i);
        return a;
    }
    static double Dist(const TVect& a, const TVect& b) { return std::sqrt(CoordsDist2(a, b)); }
    TShownVectors list;
};

// Distance of a point from the plane of a shown plane.
double PlaneDistance(const TShownPlane& p, const TVect& x) {
    TVect n = p.GetNormal();
    n = MultVect(n, 1 / n.VectRad());
    return std::abs(ScalMult(n, SubstrVects(x, p.pos1)));
}

TEST_F(StandHelpersTest, PlaneThroughAtomsHoldsThemAndRefusesTwo) {
    const TMolData mol = Mol({{0, 0, 1}, {2, 0, 1}, {0, 3, 1}, {2, 3, 1}});
    hfObtainAddPlaneBySelected(mol, List({0, 1, 2, 3}), list);
    ASSERT_EQ(list.PlanesCount(), 1);
    const TShownPlane& p = list.Plane(0);
    EXPECT_FALSE(p.StandardStyle);
    for (const TAtomInfo& a : mol.Atoms()) EXPECT_NEAR(PlaneDistance(p, a.Pos), 0, 1e-9);
    // The rectangle spans the atoms: side lengths 2 and 3.
    const double s1 = Dist(p.pos1, p.pos2);
    const double s2 = Dist(p.pos2, p.pos3);
    EXPECT_NEAR(std::min(s1, s2), 2, 1e-9);
    EXPECT_NEAR(std::max(s1, s2), 3, 1e-9);

    auto recorder = std::make_unique<RecordingUiServices>();
    RecordingUiServices* ui = recorder.get();
    const ScopedUiServices scoped(std::move(recorder));
    hfObtainAddPlaneBySelected(mol, List({0, 1}), list);
    EXPECT_EQ(list.PlanesCount(), 1);
    ASSERT_EQ(ui->entries.size(), 1U);
    EXPECT_EQ(ui->entries[0].text, "At least 3 atoms must be selected.");
    hfObtainAddVectorBySelected(mol, List({0}), list);
    EXPECT_EQ(ui->entries.back().text, "At least 2 atoms must be selected.");
}

TEST_F(StandHelpersTest, CollinearAtomsStillGiveAPlaneEntry) {
    const TMolData mol = Mol({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}});
    hfObtainAddPlaneBySelected(mol, List({0, 1, 2}), list);
    ASSERT_EQ(list.PlanesCount(), 1);
    const TShownPlane& p = list.Plane(0);
    // Zero width: the rectangle degenerates to the segment through the atoms.
    EXPECT_NEAR(std::min(Dist(p.pos1, p.pos2), Dist(p.pos2, p.pos3)), 0, 1e-9);
    EXPECT_NEAR(std::max(Dist(p.pos1, p.pos2), Dist(p.pos2, p.pos3)), std::sqrt(12.0), 1e-9);
}

TEST_F(StandHelpersTest, VectorsThroughAtoms) {
    // Two bonded atoms: from the first to the second, drawn in front of the bond.
    TMolData mol = Mol({{0, 0, 0}, {1.5, 0, 0}, {3, 0.1, 0}, {4.5, -0.1, 0}});
    mol.AddBond(btSingle, 0, 1);
    hfObtainAddVectorBySelected(mol, List({1, 0}), list);
    ASSERT_EQ(list.VectorsCount(), 1);
    EXPECT_NEAR(Dist(list.Vector(0).pos1, {1.5, 0, 0}), 0, 1e-12);
    EXPECT_NEAR(Dist(list.Vector(0).vect, {-1.5, 0, 0}), 0, 1e-12);
    EXPECT_TRUE(list.Vector(0).PlaceAboveOnDraw);
    EXPECT_DOUBLE_EQ(list.Vector(0).styledata.width, 0.036);
    // Four atoms: the best line runs along x over their extent.
    hfObtainAddVectorBySelected(mol, List({0, 1, 2, 3}), list);
    ASSERT_EQ(list.VectorsCount(), 2);
    const TShownVector& v = list.Vector(1);
    EXPECT_NEAR(std::abs(v.vect.x), 4.5, 0.05);
    EXPECT_NEAR(v.vect.z, 0, 1e-9);
}

TEST_F(StandHelpersTest, PlaneAcrossTheLastVector) {
    list.AddCustomVector({0, 0, 0}, {0, 0, 4}, vetOneArrow, 0.03, 0.1, 0.08, {});
    // An atom on the vector's line: the square's side is the vector's length.
    const TMolData online = Mol({{0, 0, 1}});
    hfObtainAddPlanePerpToVectPass(online, 0, list);
    ASSERT_EQ(list.PlanesCount(), 1);
    EXPECT_NEAR(Dist(list.Plane(0).pos1, list.Plane(0).pos2), 4, 1e-9);
    EXPECT_NEAR(list.Plane(0).GetCentCoord().z, 1, 1e-9);
    // An atom 5 away: side 2 x 1.2 x 5, centred on the atom, across the vector.
    const TMolData off = Mol({{5, 0, 3}});
    hfObtainAddPlanePerpToVectPass(off, 0, list);
    const TShownPlane& p = list.Plane(1);
    EXPECT_NEAR(Dist(p.pos1, p.pos2), 12, 1e-9);
    EXPECT_NEAR(Dist(p.GetCentCoord(), {5, 0, 3}), 0, 1e-9);
    EXPECT_NEAR(std::abs(p.GetNormal().z) / p.GetNormal().VectRad(), 1, 1e-12);
}

TEST_F(StandHelpersTest, VectorAcrossTheLastPlaneAndProjections) {
    list.AddPlane({0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, 0, false);
    const TMolData mol = Mol({{1.5, 0.5, -3}, {0.2, 0.3, 0}});
    hfObtainAddVectPerpToPlanePass(mol, 0, list);
    ASSERT_EQ(list.VectorsCount(), 1);
    const TShownVector& v = list.Vector(0);
    // From the side away from the atom to the atom's side, 2 x sqrt(2) long.
    EXPECT_NEAR(Dist(v.pos1, {1.5, 0.5, std::sqrt(2.0)}), 0, 1e-9);
    EXPECT_NEAR(Dist(SumVects(v.pos1, v.vect), {1.5, 0.5, -std::sqrt(2.0)}), 0, 1e-9);
    EXPECT_NEAR(Dist(hfObtainAddAtomProjectedOnPlane(mol, 0, list), {1.5, 0.5, 0}), 0, 1e-9);
    // An atom in the plane projects onto itself.
    EXPECT_NEAR(Dist(hfObtainAddAtomProjectedOnPlane(mol, 1, list), {0.2, 0.3, 0}), 0, 1e-9);
    EXPECT_NEAR(Dist(hfObtainAddAtomProjectedOnVector(mol, 1, list), {1.5, 0.5, 0}), 0, 1e-9);
}

TEST_F(StandHelpersTest, PlaneThroughVectorAcrossPlane) {
    // Normal along the line: nothing.
    hfObtainAddPlanePassThrVectPerpToPlane({0, 0, 0}, {0, 0, 2}, {0, 0, 1}, list);
    EXPECT_EQ(list.PlanesCount(), 0);
    hfObtainAddPlanePassThrVectPerpToPlane({1, 0, 0}, {0, 0, 2}, {0, 1, 0}, list);
    ASSERT_EQ(list.PlanesCount(), 1);
    const TShownPlane& p = list.Plane(0);
    // Holds the line and the normal's direction: its own normal is along x.
    EXPECT_NEAR(std::abs(p.GetNormal().x) / p.GetNormal().VectRad(), 1, 1e-12);
    EXPECT_NEAR(PlaneDistance(p, {1, 0, 1}), 0, 1e-12);
    EXPECT_NEAR(Dist(p.pos1, p.pos4), 4, 1e-12);
}

TEST_F(StandHelpersTest, ResultDataHooksAreInstalled) {
    ASSERT_TRUE(ResultDataHooks.AddPlaneBySelected);
    const TMolData mol = Mol({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    ResultDataHooks.AddPlaneBySelected(mol, List({0, 1, 2}), list);
    ResultDataHooks.AddVectorBySelected(mol, List({0, 1}), list);
    EXPECT_EQ(list.PlanesCount(), 1);
    EXPECT_EQ(list.VectorsCount(), 1);
    EXPECT_NEAR(Dist(ResultDataHooks.AtomProjectedOnVector(mol, 2, list), {0, 0, 0}), 0, 1e-12);
    EXPECT_TRUE(ResultDataHooks.AddVectPerpToPlanePass && ResultDataHooks.AddPlanePerpToVectPass &&
                ResultDataHooks.AtomProjectedOnPlane);
}

}  // namespace
}  // namespace qm::test
