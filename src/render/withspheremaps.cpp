// The cache of pre-lit sphere pictures.
#include "render/withspheremaps.h"

#include "foundation/simplefuncs.h"
#include "render/atombondclasses_u.h"
#include "render/drawmol.h"

namespace qm {

// Renders sphere pictures on demand and hands out plain pointers to them, while the slots here
// keep ownership. The getters go through Cached, which fills an empty slot and otherwise returns
// what is there. Invalidation is therefore a plain reset: the next getter call renders with the
// surfaces and lights of that moment. A reset destroys the picture, so a pointer handed out
// earlier must not be used after it.
std::array<TSphereMapPointer, AtomTypesCount> mappointers;
std::array<TSphereMapPointer, AtomTypesCount> shmappointers;
std::unique_ptr<TSphereMap> pselwhitemap, pselwhiteshmap;
std::unique_ptr<TSphereMap> pgraymap, pgrayshmap;
std::unique_ptr<TSphereMap> pvanmap;
std::array<std::unique_ptr<TSphereMap>, VectTypesCount> pvectsmap, pvectsshmap;

namespace {

// An invalid type becomes entry 0, so the getters can index the element arrays without a further
// check.
int ValidType(int type) { return IsValidAtomType(type) ? type : 0; }

// The surface and both flags count only on the call that fills the slot. A later change to them
// shows only once the slot has been reset.
PSpheremap Cached(std::unique_ptr<TSphereMap>& slot, const tSurface& surf, bool shadow, bool withellipse) {
    if (!slot) {
        auto map = std::make_unique<TSphereMap>();
        GetSphereMapWithScheme(surf, nullptr, shadow, withellipse, *map);
        // The slot is filled after rendering has finished, so an exception on the way leaves it
        // empty and not half drawn.
        slot = std::move(map);
    }
    return slot.get();
}

// Does no range check of its own: callers test ValidKind first.
const tSurface& VectSurface(int kind) { return info->VectsStyle[static_cast<std::size_t>(kind)].surf; }

bool ValidKind(int kind) { return kind >= 0 && kind < VectTypesCount; }

}  // namespace

PSpheremap MapPointer(int type) {
    const int t = ValidType(type);
    return Cached(mappointers[static_cast<std::size_t>(t)].pmap, info->atomsinfo[static_cast<std::size_t>(t)].Surf,
                  false, info->GridOnAtoms);
}

PSpheremap ShMapPointer(int type) {
    const int t = ValidType(type);
    return Cached(shmappointers[static_cast<std::size_t>(t)].pmap,
                  info->atomsinfo[static_cast<std::size_t>(t)].Surf, true, false);
}

PSpheremap SelWhiteMapPointer() { return Cached(pselwhitemap, SelectSurface, false, false); }
PSpheremap SelWhiteShMapPointer() { return Cached(pselwhiteshmap, SelectSurface, true, false); }
PSpheremap GrayMapPointer() { return Cached(pgraymap, GraySurface(), false, false); }
PSpheremap GrayShMapPointer() { return Cached(pgrayshmap, GraySurface(), true, false); }
PSpheremap VanMapPointer() { return Cached(pvanmap, TranspYellowSurface(), false, false); }

PSpheremap GetVectsMapPointer(int kind) {
    if (!ValidKind(kind)) return nullptr;
    return Cached(pvectsmap[static_cast<std::size_t>(kind)], VectSurface(kind), false, false);
}

PSpheremap GetVectsShMapPointer(int kind) {
    if (!ValidKind(kind)) return nullptr;
    return Cached(pvectsshmap[static_cast<std::size_t>(kind)], VectSurface(kind), true, false);
}

void AddAtomOfType(int type) {
    if (IsValidAtomType(type)) ++mappointers[static_cast<std::size_t>(type)].ReferenceCount;
}

void RemovedAtomOfType(int type) {
    if (IsValidAtomType(type)) --mappointers[static_cast<std::size_t>(type)].ReferenceCount;
}

void FreeMapPointers() {
    for (int t = 0; t < AtomTypesCount; ++t) {
        if (t == 1 || t == 6 || t == 8) continue;
        // The count in mappointers decides for the shadowed picture too.
        if (mappointers[static_cast<std::size_t>(t)].ReferenceCount > 0) continue;
        mappointers[static_cast<std::size_t>(t)].pmap.reset();
        shmappointers[static_cast<std::size_t>(t)].pmap.reset();
    }
}

void AtomTypeColorChanged(int type) {
    if (!IsValidAtomType(type)) return;
    mappointers[static_cast<std::size_t>(type)].pmap.reset();
    shmappointers[static_cast<std::size_t>(type)].pmap.reset();
    // Without the hooks the pictures are already dropped; only the walk over the atoms is left
    // out.
    if (AtomBondHooks.AtomsCount == nullptr || AtomBondHooks.AtomAt == nullptr) return;
    const std::int32_t n = AtomBondHooks.AtomsCount();
    for (std::int32_t i = 0; i < n; ++i) {
        TAtom* atom = AtomBondHooks.AtomAt(i);
        if (atom != nullptr && atom->typ == type && atom->SurfLabeled()) atom->StyleChanged();
    }
}

void LightChanged() {
    // Each pass walks the atoms again, but an atom matches only the pass of its own type.
    for (int t = 0; t < AtomTypesCount; ++t) AtomTypeColorChanged(t);
    pselwhitemap.reset();
    pselwhiteshmap.reset();
    pgraymap.reset();
    pgrayshmap.reset();
    pvanmap.reset();
    for (auto& m : pvectsmap) m.reset();
    for (auto& m : pvectsshmap) m.reset();
}

void AllSchemeChanged() {
    LightChanged();
    // Dividing by the light's strength cancels it out: where Safe leaves the divisor as it is,
    // ambint 0.5 gives 0.7 / 0.5001, about 1.4, and 1.4 x 0.5 is 0.7 again. The 0.0001 keeps a
    // light of strength 0 from giving a zero divisor.
    const double amb = 0.7 / Safe(info->mainlight.ambint + 0.0001);
    const double diff = 0.28 / Safe(info->mainlight.diffint + 0.0001);
    SelectSurface.ambient = {amb, amb, amb};
    SelectSurface.diffuse = {diff, diff, diff};
    // Has to follow the general assignment, which it overrides; the diffuse part keeps its scaled
    // value.
    if (info->DrawAtomsEdges && info->Monochrome) SelectSurface.ambient = {0.2, 0.2, 0.2};
    if (AtomBondHooks.UpdateLabelsOnAtoms_Visibility != nullptr) AtomBondHooks.UpdateLabelsOnAtoms_Visibility();
}

void InstallSphereMapsHooks() { SchemeHooks.AllSchemeChanged = &AllSchemeChanged; }

}  // namespace qm
