// Scene generation and picking.
#include "current/SceneGeneration.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "current/MolQueries.h"
#include "current/Molecules.h"
#include "current/ShownVaries.h"
#include "molecule/MolData_bonds.h"
#include "render/SchemeProps_u.h"
#include "render/drawmol.h"
#include "render/withidbuffer.h"

namespace qm {

TSceneAnnotationHooks SceneAnnotationHooks;

namespace {
void Call(void (*hook)()) {
    if (hook != nullptr) hook();
}
}  // namespace

std::vector<TArCycleData> GetArCyclesDataArray() {
    TMolData mol = GetCurMolData();  // the ring search reduces the copy's bonds
    const TAnyStandardArray<TArCycleData> rings = mol.GetArCyclesData();
    return {rings.begin(), rings.end()};
}

void GenerateAtomToScene(std::int32_t atomnum) {
    if (atomnum < 0 || atomnum >= AtomsCount) return;
    TAtom& atom = *atoms[static_cast<std::size_t>(atomnum)];
    atom.Visible = AtomIsVisible(atomnum);
    if (atom.Visible) atom.GenerateToScene();
    else atom.fsphere = nullptr;
}

namespace {

// For every bond, the side on which the sticks of a multiple bond lie: across the bond,
// towards the first neighbour (by bond order, real bonds only) of its first atom, else of
// its second, that is not in line with it. Neighbour lists are built once, so this costs
// time in proportion to the bonds.
void SetSticksSides() {
    // The neighbours of atom a, in bond order, are list[start[a]] .. list[start[a + 1] - 1]
    // (one flat list, not one per atom: this runs at every move of a drag).
    const std::size_t n = static_cast<std::size_t>(std::max(AtomsCount, 0));
    const auto counted = [](const TBond& b) {
        return !(b.FHide || b.Typ == btHBond || b.Atom1 < 0 || b.Atom2 < 0 || b.Atom1 >= AtomsCount ||
                 b.Atom2 >= AtomsCount);
    };
    std::vector<std::int32_t> start(n + 1, 0);
    for (std::int32_t j = 0; j < BondsCount; ++j) {
        const TBond& b = *bonds[static_cast<std::size_t>(j)];
        if (!counted(b)) continue;
        ++start[static_cast<std::size_t>(b.Atom1) + 1];
        ++start[static_cast<std::size_t>(b.Atom2) + 1];
    }
    for (std::size_t a = 0; a < n; ++a) start[a + 1] += start[a];
    std::vector<std::int32_t> list(static_cast<std::size_t>(start[n]));
    std::vector<std::int32_t> fill(start.begin(), start.end() - 1);
    for (std::int32_t j = 0; j < BondsCount; ++j) {
        const TBond& b = *bonds[static_cast<std::size_t>(j)];
        if (!counted(b)) continue;
        list[static_cast<std::size_t>(fill[static_cast<std::size_t>(b.Atom1)]++)] = b.Atom2;
        list[static_cast<std::size_t>(fill[static_cast<std::size_t>(b.Atom2)]++)] = b.Atom1;
    }
    for (std::int32_t j = 0; j < BondsCount; ++j) {
        TBond& b = *bonds[static_cast<std::size_t>(j)];
        b.FSticksSide = NilVect();
        if (b.Atom1 < 0 || b.Atom2 < 0 || b.Atom1 >= AtomsCount || b.Atom2 >= AtomsCount) continue;
        const TVect axis = SubstrVects(atoms[static_cast<std::size_t>(b.Atom2)]->pos,
                                       atoms[static_cast<std::size_t>(b.Atom1)]->pos);
        const double axis2 = ScalMult(axis, axis);
        if (axis2 <= 0.0) continue;
        for (const auto& [end, other] : {std::pair{b.Atom1, b.Atom2}, std::pair{b.Atom2, b.Atom1}}) {
            const TVect& p = atoms[static_cast<std::size_t>(end)]->pos;
            for (std::int32_t k = start[static_cast<std::size_t>(end)]; k < start[static_cast<std::size_t>(end) + 1];
                 ++k) {
                const std::int32_t nb = list[static_cast<std::size_t>(k)];
                if (nb == other) continue;
                const TVect v = SubstrVects(atoms[static_cast<std::size_t>(nb)]->pos, p);
                const TVect across = SubstrVects(v, MultVect(axis, ScalMult(v, axis) / axis2));
                // Not in line with the bond (more than about 6 degrees off it).
                if (ScalMult(across, across) > 0.01 * ScalMult(v, v)) {
                    b.FSticksSide = across;
                    break;
                }
            }
            if (!b.FSticksSide.IsNil()) break;
        }
    }
}

// The atoms drawn over by another atom of their element on the same spot: of every
// group of atoms within kCoincidentAtomsDist (the groups of bond perception), the one
// with the lowest index is drawn (so it is the one a click picks, as with overlapping
// atoms); the others get no sphere of their own unless they are selected or larger. So a
// structure whose lines repeat draws each spot once.
std::vector<char> AtomsDrawnOver() {
    const std::int32_t n = std::max(AtomsCount, 0);
    std::vector<char> over(static_cast<std::size_t>(n), 0);
    TMolDataSource spots;
    spots.SetAtomsCapacity(n);
    for (std::int32_t i = 0; i < n; ++i) {
        const TAtom& a = *atoms[static_cast<std::size_t>(i)];
        spots.AddAtom(static_cast<TAtomType>(IsValidAtomType(a.typ) ? a.typ : 0), a.pos);
    }
    const std::vector<std::int32_t> keepers = CoincidentAtomsKeepers(spots);
    // The first atom of each group (a group is a keeper and the atoms it stands for).
    std::vector<std::int32_t> first(static_cast<std::size_t>(n), -1);
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t k = keepers[static_cast<std::size_t>(i)];
        std::int32_t& f = first[static_cast<std::size_t>(k < 0 ? i : k)];
        if (f < 0 || i < f) f = i;
    }
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t k = keepers[static_cast<std::size_t>(i)];
        const std::int32_t drawn = first[static_cast<std::size_t>(k < 0 ? i : k)];
        if (drawn == i) continue;
        const TAtom& a = *atoms[static_cast<std::size_t>(i)];
        const TAtom& shown = *atoms[static_cast<std::size_t>(drawn)];
        if (a.Selected || !AtomIsVisible(drawn) || !a.FCurStyle || !shown.FCurStyle) continue;
        if (shown.FCurStyle->Radius >= a.FCurStyle->Radius) over[static_cast<std::size_t>(i)] = 1;
    }
    return over;
}

}  // namespace

namespace {
bool SceneBuildingOn = true;
}  // namespace

void SetSceneBuilding(bool build) noexcept { SceneBuildingOn = build; }
bool SceneBuilding() noexcept { return SceneBuildingOn; }

void GenerateScene() {
    if (!SceneBuildingOn) {
        ClearScene();
        SelectedObject = nullptr;
        maxid = 0;
        return;
    }
    // 1-3.
    fullzbuffering = NeedTotalZBuffer;
    UpdateAtomsSelectionProps(true);
    std::vector<TArCycleData> rings;
    if (info->Is2dStyle()) rings = GetArCyclesDataArray();
    CurrentMoleculeHasAromaticCycles = !rings.empty();
    // 4.
    ClearScene();
    SelectedObject = nullptr;
    maxid = 0;
    // 5. Extraction mode: atoms of the current step flagged as blocked are dummies.
    if (ExtractModeData.ExtractionMode) {
        for (std::int32_t i = 0; i < AtomsCount; ++i) atoms[static_cast<std::size_t>(i)]->FShowAsDummy = false;
        if (ExtractModeData.SelectionsCount > 0) {
            const TExtrMDSelection& step =
                ExtractModeData.Selections[static_cast<std::size_t>(ExtractModeData.SelectionsCount - 1)];
            const std::int32_t n = std::min<std::int32_t>(
                {step.atomscount, static_cast<std::int32_t>(step.atoms.size()), AtomsCount});
            for (std::int32_t i = 0; i < n; ++i)
                if (step.atoms[static_cast<std::size_t>(i)].shownasdummyme)
                    atoms[static_cast<std::size_t>(i)]->FShowAsDummy = true;
        }
    }
    // 6-7.
    const std::vector<char> drawnover = AtomsDrawnOver();
    for (std::int32_t i = 0; i < AtomsCount; ++i) {
        if (drawnover[static_cast<std::size_t>(i)] != 0) {
            TAtom& atom = *atoms[static_cast<std::size_t>(i)];
            atom.Visible = AtomIsVisible(i);
            atom.fsphere = nullptr;
            continue;
        }
        GenerateAtomToScene(i);
    }
    SetSticksSides();
    for (std::int32_t j = 0; j < BondsCount; ++j) bonds[static_cast<std::size_t>(j)]->GenerateToScene();
    // 8.
    ShownVaries.Generate();
    InstantVaries.Generate();
    Call(SceneAnnotationHooks.GenerateShownVectors);
    Call(SceneAnnotationHooks.GenerateConstantShownVectors);
    Call(SceneAnnotationHooks.GenerateMeshes);
    // 9.
    if (!rings.empty()) {
        const TPen& pen = info->bondsinfo[btAromatic].F2dStick1Pen;
        for (const TArCycleData& r : rings) AddArCycleToFigures(r.CentPos, r.PlaneNormalOrient, r.CycleRad, pen);
    }
    // 10.
    if (info->SelectAtomsWithBorder) {
        for (std::int32_t k = 1; k <= selected.selnum; ++k) {
            const tseltype& e = selected.selatoms[static_cast<std::size_t>(k)];
            if (e.atomnum < 0 || e.atomnum >= AtomsCount) continue;
            TSphere* sphere = atoms[static_cast<std::size_t>(e.atomnum)]->fsphere;
            if (sphere != nullptr) AddFigureBorder(sphere, e.whiteselect);
        }
    }
    // 11.
    UnitePuting();
    SetSceneOverlapping();
    WatchObjectsInScene();
}

bool FindAFigure(int x, int y, std::int32_t& num, bool& isbond) {
    double zmin = 1e20;
    std::int32_t best = -1;
    bool bestbond = false;
    const double vx = x;
    const double vy = y;
    for (std::int32_t i = 0; i < AtomsCount; ++i) {
        if (!AtomIsVisible(i)) continue;
        double z = 0.0;
        if (atoms[static_cast<std::size_t>(i)]->PointInSelf(vx, vy, z) && z < zmin) {
            zmin = z;
            best = i;
        }
    }
    for (std::int32_t j = 0; j < BondsCount; ++j) {
        double z = 0.0;
        if (bonds[static_cast<std::size_t>(j)]->PointInSelf(vx, vy, z) && z < zmin) {
            zmin = z;
            best = j;
            bestbond = true;
        }
    }
    if (best < 0) return false;
    num = best;
    isbond = bestbond;
    return true;
}

bool AllAtomsWithinScreen() {
    for (std::int32_t i = 0; i < AtomsCount; ++i)
        if (!atoms[static_cast<std::size_t>(i)]->WithinScreen()) return false;
    return true;
}

std::int32_t FindAtom(const TAtom* atom) {
    for (std::int32_t i = 0; i < AtomsCount; ++i)
        if (atoms[static_cast<std::size_t>(i)].get() == atom) return i;
    return -1;
}

}  // namespace qm
