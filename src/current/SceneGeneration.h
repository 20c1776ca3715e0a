#pragma once
// Building the renderer's scene from the current molecule, and picking: which atom or
// bond lies under a point of the picture.
//
// GenerateScene fills the scene (render/drawmol.h) with the atoms' and bonds' figures
// (render/atombondclasses_u.h) and everything shown with the molecule; it does not
// paint. Calling it twice in a row yields the same scene.
//
// Annotations that later units own are generated through SceneAnnotationHooks, called
// in this fixed order after the atoms and bonds: shown parameters, instant parameters,
// shown vectors, constant vectors, isosurface meshes. Aromatic rings of 2D styles come
// from the molecule (TMolData::GetArCyclesData), ring circles and selection frames
// through CaptionFigureHooks (render/captionfigurehooks.h). While a hook is empty that
// annotation is not added.
#include <cstdint>
#include <vector>

#include "foundation/geometry.h"
#include "molecule/MolData_u.h"

namespace qm {

class TAtom;

struct TSceneAnnotationHooks {
    // ShownVaries.Generate: the user's shown geometric parameters (it also re-adds the
    // dihedral planes of the shown vectors, so it runs before GenerateShownVectors).
    void (*GenerateShownVaries)() = nullptr;
    // InstantVaries.Generate.
    void (*GenerateInstantVaries)() = nullptr;
    // ShownVectors.Generate and ConstantShownVectors.Generate.
    void (*GenerateShownVectors)() = nullptr;
    void (*GenerateConstantShownVectors)() = nullptr;
    // IsoData.Generate, then every other mesh.
    void (*GenerateMeshes)() = nullptr;
};
extern TSceneAnnotationHooks SceneAnnotationHooks;

// Rebuilds the scene.
void GenerateScene();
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
