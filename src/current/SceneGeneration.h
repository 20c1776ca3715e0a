#pragma once
// Building the renderer's scene from the current molecule, and picking: which atom or
// bond lies under a point of the picture.
//
// GenerateScene fills the scene (render/drawmol.h) with the atoms' and bonds' figures
// (render/atombondclasses_u.h) and everything shown with the molecule; it does not
// paint. Calling it twice in a row yields the same scene.
//
// After the atoms and bonds come, in this fixed order: the shown parameters and the
// instant parameters (current/ShownVaries.h), then the annotations that later units own
// through SceneAnnotationHooks: shown vectors, constant vectors, isosurface meshes (while
// a hook is empty that annotation is not added); then the circles of the aromatic rings
// in 2D styles (rings from the molecule, TMolData::GetArCyclesData) and the selection
// frames.
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/geometry.h"
#include "molecule/MolData_u.h"

namespace qm {

class TAtom;

struct TSceneAnnotationHooks {
    // ShownVectors.Generate and ConstantShownVectors.Generate (after the shown
    // parameters, which re-add the dihedral planes of the shown vectors).
    void (*GenerateShownVectors)() = nullptr;
    void (*GenerateConstantShownVectors)() = nullptr;
    // IsoData.Generate, then every other mesh.
    void (*GenerateMeshes)() = nullptr;
};
extern TSceneAnnotationHooks SceneAnnotationHooks;

// Rebuilds the scene; while building is off (SetSceneBuilding(false)) only empties it.
void GenerateScene();
// The scene after the atoms `moved` (and nothing else of the molecule) moved since the
// last GenerateScene or GenerateSceneAfterMove: the same scene as GenerateScene gives.
// Where the molecule's figures allow it (plain spheres and single-stick cylinders, no
// captions, no coincident atoms, no 2D style) only the moved atoms' spheres and their
// bonds' cylinders are put in place and what follows them (shown parameters, vectors,
// meshes, selection frames) is made again (true); otherwise GenerateScene runs (false).
bool GenerateSceneAfterMove(std::span<const std::int32_t> moved);
// Whether GenerateScene builds figures (on at start): a conversion that writes no
// picture turns it off, so that a big molecule is read and written without a scene.
void SetSceneBuilding(bool build) noexcept;
bool SceneBuilding() noexcept;
// Sets the atom's Visible from AtomIsVisible and, when visible, adds its figures.
void GenerateAtomToScene(std::int32_t atomnum);
// The nearest atom or bond under the scene pixel (x, y): an atom wins over a bond at
// the same depth, the lower index among equals. num and isbond are written only when
// something is hit.
bool FindAFigure(int x, int y, std::int32_t& num, bool& isbond);
// Every atom (visible or not) has a sphere whose centre projects inside the scene
// window; true for an empty molecule.
bool AllAtomsWithinScreen();
// Index of the atom object in atoms, -1 when not there.
std::int32_t FindAtom(const TAtom* atom);
// The aromatic rings of a copy of the current molecule (TMolData::GetArCyclesData).
std::vector<TArCycleData> GetArCyclesDataArray();

}  // namespace qm
