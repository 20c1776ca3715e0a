// Scene generation and picking.
#include "current/SceneGeneration.h"

#include <algorithm>

#include "current/MolQueries.h"
#include "current/Molecules.h"
#include "render/SchemeProps_u.h"
#include "render/captionfigurehooks.h"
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

void GenerateScene() {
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
    for (std::int32_t i = 0; i < AtomsCount; ++i) GenerateAtomToScene(i);
    for (std::int32_t j = 0; j < BondsCount; ++j) bonds[static_cast<std::size_t>(j)]->GenerateToScene();
    // 8.
    Call(SceneAnnotationHooks.GenerateShownVaries);
    Call(SceneAnnotationHooks.GenerateInstantVaries);
    Call(SceneAnnotationHooks.GenerateShownVectors);
    Call(SceneAnnotationHooks.GenerateConstantShownVectors);
    Call(SceneAnnotationHooks.GenerateMeshes);
    // 9.
    if (!rings.empty() && CaptionFigureHooks.AddArCycleToFigures != nullptr) {
        const TPen& pen = info->bondsinfo[btAromatic].F2dStick1Pen;
        for (const TArCycleData& r : rings)
            CaptionFigureHooks.AddArCycleToFigures(r.CentPos, r.PlaneNormalOrient, r.CycleRad, pen);
    }
    // 10.
    if (info->SelectAtomsWithBorder && CaptionFigureHooks.AddFigureBorder != nullptr) {
        for (std::int32_t k = 1; k <= selected.selnum; ++k) {
            const tseltype& e = selected.selatoms[static_cast<std::size_t>(k)];
            if (e.atomnum < 0 || e.atomnum >= AtomsCount) continue;
            TSphere* sphere = atoms[static_cast<std::size_t>(e.atomnum)]->fsphere;
            if (sphere != nullptr) CaptionFigureHooks.AddFigureBorder(sphere, e.whiteselect);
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
