#pragma once
// TAnimation: the frames of an animation, each a snapshot of what the main window shows
// (a copy of the current molecule, the camera with its projection scales, and the shown
// vectors and planes). The animation commands size it, put each frame's state into the
// current molecule and camera and store it with UpdateCurShot; the frames window steps
// through the frames, plays and saves them. A frame holds no picture and no scene.
//
// The frames live in slots: every slot below the capacity holds a frame object, also
// the slots at and above the count, so that a shrunk animation reuses its frames.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/geometry.h"
#include "molecule/MolData_u.h"
#include "results/shownvectors_data.h"

namespace qm {

class TShot {
public:
    TMolData Fmoldata;
    TPosition FKamera;
    double FKamzx = 0;
    double fkamzy = 0;
    TShownVectors FShownVectors;
};

class TAnimation {
public:
    std::int32_t ShotsCount() const noexcept { return FShotsCount; }
    std::int32_t ShotsCapacity() const noexcept { return FShotsCapacity; }
    TShot& Shot(std::int32_t index) noexcept { return *FShots[static_cast<std::size_t>(index)]; }
    const TShot& Shot(std::int32_t index) const noexcept { return *FShots[static_cast<std::size_t>(index)]; }

    // A smaller capacity frees the frames at and above it, a larger one makes fresh
    // frames; the count stays.
    void SetShotsCapacity(std::int32_t newcapacity);
    // capacity x 3 + 100.
    void Grow();
    // Raises the capacity to newcount when below it (never lowers it), then the count.
    void SetShotsCount(std::int32_t newcount);
    // No frames, no capacity.
    void Clear();
    // One more frame at the end holding the present state.
    void AddShot();
    // Frees the frame; later slots move down; count and capacity drop by one. Nothing
    // for a number at or beyond the count.
    void DeleteShot(std::int32_t shotnum);
    // Stores the present state (molecule copy, camera, shown vectors) into the current
    // frame; nothing without frames.
    void UpdateCurShot();
    // Makes the current frame's molecule, vectors and camera the present state; nothing
    // without frames.
    void UpdateCurMolByShot();

    std::int32_t FCurShot = 0;
    bool FCycled = false;

private:
    void StoreInto(TShot& shot) const;

    std::vector<std::unique_ptr<TShot>> FShots;
    std::int32_t FShotsCount = 0;
    std::int32_t FShotsCapacity = 0;
};

// The one animation of the program (the frames window's).
TAnimation& CurAnimation();

// What the animation commands ask of the windows above them. Proceed: the frames window
// shows the animation from its first frame (while empty the prepared frames stay in
// CurAnimation()). ChosenOrientIndex: the index chosen in the result tree's orientation
// list, -1 for none (while empty none).
struct TAnimationHooks {
    void (*Proceed)() = nullptr;
    std::int32_t (*ChosenOrientIndex)() = nullptr;
};
extern TAnimationHooks AnimationHooks;

}  // namespace qm
