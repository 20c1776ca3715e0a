#pragma once
// Preparing animations: the frames of a camera rotation, a vibration, the steps of one
// optimisation or scan segment, the points of a scan and a trajectory are put into an
// animation (styles/Animation_u.h) one by one: the molecule (or the camera) is brought
// into the frame's state and stored with UpdateCurShot. The parameters are those the
// animation dialogs ask; the plans (which item, and how far towards the next one, each
// frame shows) are worked out first and can be read on their own.
#include <cstdint>
#include <vector>

#include "foundation/geometry.h"
#include "molecule/MolMechAdv_u.h"
#include "results/resultdata_job.h"
#include "styles/Animation_u.h"

namespace qm {

// The parameters of the step animations (the "Scan animation" dialog): direction 0
// forward, 1 backward, 2 forward then backward; with skipsteps every
// skippingstepscount-th item is kept; with smoothing smoothstepscount interpolated frames
// go between neighbouring items.
struct TScanAnimParams {
    std::int32_t direction = 0;
    bool skipsteps = false;
    std::int32_t skippingstepscount = 0;
    bool smoothing = false;
    std::int32_t smoothstepscount = 0;
};

// One frame of a step animation: item `item` (0-based), or with k > 0 the point the
// fraction k of the way from `item` to `next`.
struct TAnimPlanFrame {
    std::int32_t item = 0;
    std::int32_t next = 0;
    double k = 0;

    friend bool operator==(const TAnimPlanFrame&, const TAnimPlanFrame&) = default;
};

// How the walk of direction 2 turns at the last item when thinning: once (... last,
// last - 1 ...: segments and trajectories) or twice (... last, last ...: scan points); one
// running counter goes over both walks.
enum class TAnimTurn { NoRepeat, Repeat };

// The frame bound of a walk over `count` items: count div n + 10 with thinning, else
// (count - 1) s + count; doubled for direction 2.
std::int32_t AnimFramesBound(std::int32_t count, const TScanAnimParams& params);
// The frames of a walk over items 0 .. count - 1. Raises "Division by zero" when
// thinning keeps every 0th item (before any frame is made).
std::vector<TAnimPlanFrame> StepsAnimationPlan(std::int32_t count, const TScanAnimParams& params, TAnimTurn turn);
// Frame i of n: first + (last - first) i / n (the angles of a rotation, the phases of a
// vibration; the last frame stands one step before `last`).
std::vector<double> EvenFramesPlan(std::int32_t n, double first, double last);

// ---- Preparers. Each sizes the animation to an upper bound, stores the frames it makes
// and cuts the count to them; the current frame ends at 0.

// The camera turned about `point` by angles first .. last (radians) about `axis` (unit
// length), taken in the molecule's coordinates (natural) or the view's. Cyclic. The
// camera ends at the last frame's position.
void PrepareRotationFrames(TAnimation& anim, std::int32_t n, double first, double last, const TVect& point,
                           const TVect& axis, bool natural);
// Mode freqnum of the job at phases first .. last scaled by `scale`, bonds recounted per
// frame with rebond. Cyclic. False (nothing made) when the job has no such mode.
bool PrepareFrequencyFrames(TAnimation& anim, TJobData& job, std::int32_t freqnum, std::int32_t n, double first,
                            double last, double scale, bool rebond);
// The step geometries of scan segment `scannum` in orientation `orient`. Not cyclic.
// False when the job has no such segment.
bool PrepareOptFrames(TAnimation& anim, TJobData& job, std::int32_t scannum, const TScanAnimParams& params,
                      TOrient orient);
// The optimised (last) geometry of every scan point of the job. Not cyclic. False
// without scan points.
bool PrepareScanFrames(TAnimation& anim, TJobData& job, const TScanAnimParams& params, TOrient orient);
// The structures of a trajectory. Not cyclic. False for an empty trajectory.
bool PrepareTrajFrames(TAnimation& anim, const TMXYZTrajectory& traj, const TScanAnimParams& params);

}  // namespace qm
