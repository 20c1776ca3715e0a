// Vectors and planes built from atoms of a molecule.
#include "current/StandHelpers_u.h"

#include <algorithm>
#include <cmath>

#include "current/ShownVectorsScene.h"
#include "molecule/PointGroupSupplyInfo_u.h"
#include "platform/ui_services.h"
#include "results/resultdata_hooks.h"

namespace qm {

namespace {

// The listed atoms (dummies as hydrogens) turned into their principal axes.
TMoldataWithA PrincipalAxesOf(const TMolData& mol, const TIntArray& selatoms) {
    TMoldataWithA sub;
    sub.Assign(mol.GetSubUnitByAtomsArray(selatoms));
    sub.ReplaceDummiesWithHidrogens();
    sub.SetPrincipalAxes();
    return sub;
}

TVect BackToWorld(const TMoldataWithA& sub, const TVect& local) {
    return MoveRotateVect(local, UnderTranslation(sub.PrincipalAxesTrans()));
}

const TVect& AtomPos(const TMolData& mol, std::int32_t atom) { return mol.Atom(atom).Pos; }

}  // namespace

void hfObtainAddPlaneBySelected(const TMolData& mol, const TIntArray& selatoms, TShownVectors& vectors) {
    if (selatoms.Count() < 3) {
        Ui().ShowMessage("At least 3 atoms must be selected.");
        return;
    }
    const TMoldataWithA sub = PrincipalAxesOf(mol, selatoms);
    double minx = 1e10, miny = 1e10, maxx = -1e10, maxy = -1e10;
    for (const TAtomInfo& a : sub.Atoms()) {
        minx = std::min(minx, a.Pos.x);
        miny = std::min(miny, a.Pos.y);
        maxx = std::max(maxx, a.Pos.x);
        maxy = std::max(maxy, a.Pos.y);
    }
    AddCustomNonStPlane(vectors, BackToWorld(sub, {minx, miny, 0}), BackToWorld(sub, {maxx, miny, 0}),
                        BackToWorld(sub, {maxx, maxy, 0}), BackToWorld(sub, {minx, maxy, 0}));
}

void hfObtainAddVectorBySelected(const TMolData& mol, const TIntArray& selatoms, TShownVectors& vectors) {
    if (selatoms.Count() < 2) {
        Ui().ShowMessage("At least 2 atoms must be selected.");
        return;
    }
    if (selatoms.Count() == 2) {
        TShownVector& v = AddStandCustomVector(vectors, AtomPos(mol, selatoms[0]), AtomPos(mol, selatoms[1]));
        v.PlaceAboveOnDraw = mol.CheckAreSomeBondsBetweenTwoAtoms(selatoms[0], selatoms[1]);
        return;
    }
    const TMoldataWithA sub = PrincipalAxesOf(mol, selatoms);
    double minx = 1e10, maxx = -1e10;
    for (const TAtomInfo& a : sub.Atoms()) {
        minx = std::min(minx, a.Pos.x);
        maxx = std::max(maxx, a.Pos.x);
    }
    AddStandCustomVector(vectors, BackToWorld(sub, {minx, 0, 0}), BackToWorld(sub, {maxx, 0, 0}));
}

void hfObtainAddPlanePerpToVectPass(const TMolData& mol, std::int32_t selatom, TShownVectors& vectors) {
    const TShownVector& v = vectors.Vector(vectors.VectorsCount() - 1);
    const TVect c = SumVects(v.pos1, MultVect(v.vect, 0.5));
    const double half = v.vect.VectRad() / 2;
    const TPosition frame{c, UnderMatrixToVect(v.vect)};
    const TVect s = MoveRotateVect(AtomPos(mol, selatom), frame);
    const double b = std::max(1.2 * std::hypot(s.x, s.y), half);
    const auto back = [&](double x, double y) { return UnderMoveRotateVect({x, y, s.z}, frame); };
    AddCustomNonStPlane(vectors, back(s.x - b, s.y - b), back(s.x + b, s.y - b), back(s.x + b, s.y + b),
                        back(s.x - b, s.y + b));
}

void hfObtainAddVectPerpToPlanePass(const TMolData& mol, std::int32_t selatom, TShownVectors& vectors) {
    const TShownPlane& p = vectors.Plane(vectors.PlanesCount() - 1);
    const TVect c = p.GetCentCoord();
    double d = 0;
    for (const TVect& corner : {p.pos1, p.pos2, p.pos3, p.pos4}) d += std::sqrt(CoordsDist2(corner, c));
    d /= 4;
    const TPosition frame{p.pos1, UnderMatrixToVect(p.GetNormal())};
    const TVect a = MoveRotateVect(AtomPos(mol, selatom), frame);
    const double sign = a.z > 0 ? 1.0 : (a.z < 0 ? -1.0 : 0.0);
    AddStandCustomVector(vectors, UnderMoveRotateVect({a.x, a.y, -sign * d}, frame),
                         UnderMoveRotateVect({a.x, a.y, sign * d}, frame));
}

TVect hfObtainAddAtomProjectedOnPlane(const TMolData& mol, std::int32_t selatom, const TShownVectors& vectors) {
    const TShownPlane& p = vectors.Plane(vectors.PlanesCount() - 1);
    const TPosition frame{p.pos1, UnderMatrixToVect(p.GetNormal())};
    TVect a = MoveRotateVect(AtomPos(mol, selatom), frame);
    a.z = 0;
    return UnderMoveRotateVect(a, frame);
}

TVect hfObtainAddAtomProjectedOnVector(const TMolData& mol, std::int32_t selatom, const TShownVectors& vectors) {
    const TShownVector& v = vectors.Vector(vectors.VectorsCount() - 1);
    const TPosition frame{v.pos1, UnderMatrixToVect(v.vect)};
    TVect a = MoveRotateVect(AtomPos(mol, selatom), frame);
    a.x = 0;
    a.y = 0;
    return UnderMoveRotateVect(a, frame);
}

void hfObtainAddPlanePassThrVectPerpToPlane(const TVect& vectpos1, const TVect& vectvect, const TVect& planenorm,
                                            TShownVectors& vectors) {
    const TPosition frame{vectpos1, UnderMatrixToVect(vectvect)};
    TVect n = RotateVect(planenorm, frame.rotmatrix);
    n.z = 0;
    const double len = n.VectRad();
    if (len < 1e-11) return;
    n = MultVect(n, 1 / len);
    const double l = vectvect.VectRad();
    const TVect ln = MultVect(n, l);
    const TVect up{0, 0, l};
    const auto back = [&](const TVect& local) { return UnderMoveRotateVect(local, frame); };
    AddCustomNonStPlane(vectors, back(MinVect(ln)), back(SumVects(MinVect(ln), up)), back(SumVects(ln, up)), back(ln));
}

std::int32_t hfQuickIdentifyPointGroupNum(const TMoldataWithA& mol) {
    const TPointGroupApplInformation information(mol);
    return information.GetGroupsListQuick();
}

void InstallStandHelpersHooks() {
    ResultDataHooks.AddVectorBySelected = &hfObtainAddVectorBySelected;
    ResultDataHooks.AddPlaneBySelected = &hfObtainAddPlaneBySelected;
    ResultDataHooks.AddVectPerpToPlanePass = &hfObtainAddVectPerpToPlanePass;
    ResultDataHooks.AddPlanePerpToVectPass = &hfObtainAddPlanePerpToVectPass;
    ResultDataHooks.AtomProjectedOnVector = &hfObtainAddAtomProjectedOnVector;
    ResultDataHooks.AtomProjectedOnPlane = &hfObtainAddAtomProjectedOnPlane;
}

}  // namespace qm
