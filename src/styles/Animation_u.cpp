// The frames of an animation.
#include "styles/Animation_u.h"

#include <algorithm>

#include "current/CurShownVectors.h"
#include "current/MolCopies.h"
#include "current/MolQueries.h"
#include "render/bitmapfuncs32b3d.h"

namespace qm {

// Keeps animation frames as snapshots of the global molecule, camera, projection scales and shown
// vectors, and copies them back on request. StoreInto is the single way in and UpdateCurMolByShot
// the way out, so a newly captured value has to be added to both. Capacity always equals the
// number of slots in FShots.
TAnimationHooks AnimationHooks;

TAnimation& CurAnimation() {
    static TAnimation animation;
    return animation;
}

void TAnimation::SetShotsCapacity(std::int32_t newcapacity) {
    newcapacity = std::max(newcapacity, 0);
    if (newcapacity == FShotsCapacity) return;
    FShots.resize(static_cast<std::size_t>(newcapacity));
    // New slots start as null pointers and Shot dereferences without a test, so they are filled at
    // once.
    for (std::int32_t i = FShotsCapacity; i < newcapacity; ++i) FShots[static_cast<std::size_t>(i)] = std::make_unique<TShot>();
    FShotsCapacity = newcapacity;
    // Shrinking to 5 slots with 8 frames leaves a count of 5, so no counted frame lies in a freed
    // slot.
    FShotsCount = std::min(FShotsCount, FShotsCapacity);
}

void TAnimation::Grow() { SetShotsCapacity(FShotsCapacity * 3 + 100); }

void TAnimation::SetShotsCount(std::int32_t newcount) {
    newcount = std::max(newcount, 0);
    if (FShotsCapacity < newcount) SetShotsCapacity(newcount);
    FShotsCount = newcount;
}

void TAnimation::Clear() {
    SetShotsCapacity(0);
    FShotsCount = 0;
    FCurShot = 0;
}

void TAnimation::StoreInto(TShot& shot) const {
    shot.Fmoldata = GetCurMolData();
    shot.FKamera = Kamera;
    shot.FKamzx = kamzx;
    shot.fkamzy = kamzy;
    shot.FShownVectors.Assign(ShownVectors);
}

void TAnimation::AddShot() {
    ++FShotsCount;
    while (FShotsCapacity < FShotsCount) Grow();
    StoreInto(Shot(FShotsCount - 1));
}

// FCurShot is not adjusted here; the next store or restore clamps it into range.
void TAnimation::DeleteShot(std::int32_t shotnum) {
    if (shotnum < 0 || shotnum >= FShotsCount) return;
    FShots.erase(FShots.begin() + shotnum);
    --FShotsCount;
    --FShotsCapacity;
}

void TAnimation::UpdateCurShot() {
    if (FShotsCount == 0) return;
    FCurShot = std::clamp(FCurShot, 0, FShotsCount - 1);
    StoreInto(Shot(FCurShot));
}

void TAnimation::UpdateCurMolByShot() {
    if (FShotsCount == 0) return;
    FCurShot = std::clamp(FCurShot, 0, FShotsCount - 1);
    const TShot& shot = Shot(FCurShot);
    ApplyMolData(shot.Fmoldata);
    ShownVectors.Assign(shot.FShownVectors);
    Kamera = shot.FKamera;
    kamzx = shot.FKamzx;
    kamzy = shot.fkamzy;
}

}  // namespace qm
