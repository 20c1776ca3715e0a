#pragma once
// The cache of pre-lit sphere pictures (100 x 100, lit and in shadow) of the current
// scheme: one pair per element, and pictures of the special surfaces (selection, grey,
// van der Waals, each kind of vector). Every picture is drawn on first use with the
// current scheme's lights and kept until the element's colour, the light or the scheme
// changes. Sphere figures point at these pictures, so after an invalidation the scene
// is generated anew before the next frame.
//
// The number of atoms of each element is counted (AddAtomOfType, RemovedAtomOfType)
// so that FreeMapPointers can free the pictures of elements no atom uses; hydrogen,
// carbon and oxygen keep theirs.
#include <array>
#include <cstdint>
#include <memory>

#include "molecule/chemdata_u.h"
#include "render/SchemeProps_u.h"  // VectTypesCount
#include "render/declarationsforbitmap.h"

namespace qm {

struct TSphereMapPointer {
    // Atoms of the element (kept in mappointers only).
    std::int32_t ReferenceCount = 0;
    std::unique_ptr<TSphereMap> pmap;
};

extern std::array<TSphereMapPointer, AtomTypesCount> mappointers;
extern std::array<TSphereMapPointer, AtomTypesCount> shmappointers;
extern std::unique_ptr<TSphereMap> pselwhitemap, pselwhiteshmap;
extern std::unique_ptr<TSphereMap> pgraymap, pgrayshmap;
extern std::unique_ptr<TSphereMap> pvanmap;
extern std::array<std::unique_ptr<TSphereMap>, VectTypesCount> pvectsmap, pvectsshmap;

// The element's lit and shadowed pictures (grid rings on the lit one when the scheme
// draws them). A type outside 0..105 is taken as the dummy atom.
PSpheremap MapPointer(int type);
PSpheremap ShMapPointer(int type);
// The special pictures, never with grid rings.
PSpheremap SelWhiteMapPointer();
PSpheremap SelWhiteShMapPointer();
PSpheremap GrayMapPointer();
PSpheremap GrayShMapPointer();
PSpheremap VanMapPointer();
// A kind outside the vector kinds gives null.
PSpheremap GetVectsMapPointer(int kind);
PSpheremap GetVectsShMapPointer(int kind);

// One atom of the element more / less (types outside 0..105 are ignored).
void AddAtomOfType(int type);
void RemovedAtomOfType(int type);
// Frees both pictures of every element whose count is 0 or below, except hydrogen,
// carbon and oxygen.
void FreeMapPointers();

// The element's pictures are stale; atoms of the element whose caption is painted on
// the sphere free their own.
void AtomTypeColorChanged(int type);
// Every picture is stale.
void LightChanged();
// The current scheme changed: every picture is stale, the selection surface is
// rescaled so that it looks the same under the scheme's main light (ambient 0.7 and
// diffuse 0.28 of the light colour; ambient 0.2 grey for a monochrome scheme with
// edges), and the automatic labels are recomputed. Installed as
// SchemeHooks.AllSchemeChanged by InstallSphereMapsHooks.
void AllSchemeChanged();
void InstallSphereMapsHooks();

}  // namespace qm
