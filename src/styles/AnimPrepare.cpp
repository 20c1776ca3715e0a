// Preparing the frames of rotation, vibration, step, scan and trajectory animations.
#include "styles/AnimPrepare.h"

#include <algorithm>

#include "current/BondPerception.h"
#include "current/JobGeometry.h"
#include "current/MoleculeText.h"
#include "current/Molecules.h"
#include "foundation/qm_exception.h"
#include "molecule/MolData_mxyz.h"
#include "render/bitmapfuncs32b3d.h"

namespace qm {

namespace {

// Turns a camera rotation, a vibration, scan steps or a trajectory into animation frames by
// bringing the shared molecule or camera into a state and then taking a snapshot of it. The step
// animations first work out a plan of items and fractions, which MakePlanFrames walks with one
// callback for whole items and one for points between neighbours; rotation and vibration take
// evenly spaced values instead. The state must be set before StoreFrame, which selects slot made,
// fills it and advances the counter. FinishFrames then cuts the count and rewinds.
void StoreFrame(TAnimation& anim, std::int32_t& made) {
    if (made >= anim.ShotsCount()) anim.SetShotsCount(made + 1);
    anim.FCurShot = made;
    anim.UpdateCurShot();
    ++made;
}

void FinishFrames(TAnimation& anim, std::int32_t made, bool cycled) {
    anim.SetShotsCount(made);
    anim.FCurShot = 0;
    anim.FCycled = cycled;
}

// Walks the plan, showing each frame with `show(item)` or `middle(item, next, k)`.
template <class Show, class Middle>
void MakePlanFrames(TAnimation& anim, const std::vector<TAnimPlanFrame>& plan, std::int32_t bound, Show show,
                    Middle middle) {
    // Sizing to the bound first creates the slots in one go; StoreFrame would still add one at a
    // time if the plan ran longer. FinishFrames later lowers only the count, so the spare slots
    // stay allocated for the next animation.
    anim.SetShotsCount(bound);
    std::int32_t made = 0;
    for (const TAnimPlanFrame& f : plan) {
        if (f.k > 0)
            middle(f.item, f.next, f.k);
        else
            show(f.item);
        StoreFrame(anim, made);
    }
    FinishFrames(anim, made, false);
}

}  // namespace

// Thinning 5 items with n = 2 gives 5 / 2 + 10 = 12, ample for the 3 kept; 3 items with 2
// smoothing frames give 2 x 2 + 3 = 7, the exact length. A count of 0 with smoothing would go
// negative, hence the final max.
std::int32_t AnimFramesBound(std::int32_t count, const TScanAnimParams& params) {
    std::int32_t bound = 0;
    if (params.skipsteps)
        bound = params.skippingstepscount > 0 ? count / params.skippingstepscount + 10 : count + 10;
    else
        bound = (count - 1) * (params.smoothing ? std::max(params.smoothstepscount, 0) : 0) + count;
    if (params.direction == 2) bound *= 2;
    return std::max(bound, 0);
}

std::vector<TAnimPlanFrame> StepsAnimationPlan(std::int32_t count, const TScanAnimParams& params, TAnimTurn turn) {
    std::vector<TAnimPlanFrame> plan;
    // Tested before the empty case, so a bad thinning step raises even for no items.
    if (params.skipsteps && params.skippingstepscount <= 0) throw Exception("Division by zero");
    if (count <= 0) return plan;
    const std::int32_t last = count - 1;
    if (params.skipsteps) {
        const std::int32_t n = params.skippingstepscount;
        std::vector<std::int32_t> walk;
        if (params.direction != 1)
            for (std::int32_t g = 0; g <= last; ++g) walk.push_back(g);
        if (params.direction == 1)
            for (std::int32_t g = last; g >= 0; --g) walk.push_back(g);
        // With 4 items, n = 2 and direction 2, NoRepeat walks 0 1 2 3 2 1 0 and keeps 0, 2, 2, 0;
        // Repeat walks 0 1 2 3 3 2 1 0 and keeps 0, 2, 3, 1. The counter is not restarted at the
        // turn, so the way back may show other items than the way out.
        if (params.direction == 2)
            for (std::int32_t g = turn == TAnimTurn::Repeat ? last : last - 1; g >= 0; --g) walk.push_back(g);
        for (std::size_t c = 0; c < walk.size(); ++c)
            if (c % static_cast<std::size_t>(n) == 0) plan.push_back({walk[c], walk[c], 0});
        return plan;
    }
    const std::int32_t s = params.smoothing ? std::max(params.smoothstepscount, 0) : 0;
    // For s = 2 the fractions are 1/3 and 2/3, strictly between 0 and 1, because k = 0 is the mark
    // of a whole item. The cast keeps the division from truncating to that mark.
    const auto forward = [&] {
        for (std::int32_t g = 0; g <= last; ++g) {
            plan.push_back({g, g, 0});
            if (g < last)
                for (std::int32_t w = 1; w <= s; ++w) plan.push_back({g, g + 1, static_cast<double>(w) / (s + 1)});
        }
    };
    const auto backward = [&] {
        for (std::int32_t g = last; g >= 0; --g) {
            plan.push_back({g, g, 0});
            if (g > 0)
                for (std::int32_t w = 1; w <= s; ++w) plan.push_back({g, g - 1, static_cast<double>(w) / (s + 1)});
        }
    };
    // Without thinning turn has no effect: in direction 2 the last item closes the forward walk
    // and opens the backward one, so it is shown twice.
    if (params.direction != 1) forward();
    if (params.direction != 0) backward();
    return plan;
}

// Four frames from 0 to 360 degrees stand at 0, 90, 180 and 270; leaving out 360 keeps a repeating
// animation from showing the same view twice in a row. For n <= 0 the loop, and with it the
// division, is not reached.
std::vector<double> EvenFramesPlan(std::int32_t n, double first, double last) {
    std::vector<double> res;
    for (std::int32_t i = 0; i < n; ++i) res.push_back(first + (last - first) * i / n);
    return res;
}

void PrepareRotationFrames(TAnimation& anim, std::int32_t n, double first, double last, const TVect& point,
                           const TVect& axis, bool natural) {
    const TPosition saved = Kamera;
    n = std::max(n, 0);
    anim.SetShotsCount(n);
    const std::vector<double> angles = EvenFramesPlan(n, first, last);
    for (std::int32_t i = 0; i < n; ++i) {
        anim.FCurShot = i;
        anim.UpdateCurShot();
        // Restarting from the saved camera makes each angle absolute, so rounding errors do not
        // build up from frame to frame.
        Kamera = saved;
        // The offset from camera to point, in view coordinates, is moved through before the turn
        // and back after it; this makes point the centre of rotation.
        const TVect d = RotateVect(SubstrVects(point, Kamera.pos), Kamera.rotmatrix);
        MoveKamera(d);
        const TRotMatrix r = AxisRotationMatrix(axis, angles[static_cast<std::size_t>(i)]);
        // Matrix products do not commute: r on the right turns about the axis in the molecule's
        // coordinates, on the left in the view's.
        Kamera.rotmatrix = natural ? MultMatrixes(Kamera.rotmatrix, r) : MultMatrixes(r, Kamera.rotmatrix);
        MoveKamera(MultVect(d, -1));
        // UpdateCurShot ran before the turn and stored the preceding camera, so the turned one has
        // to replace it here.
        anim.Shot(i).FKamera = Kamera;
    }
    FinishFrames(anim, n, true);
}

bool PrepareFrequencyFrames(TAnimation& anim, TJobData& job, std::int32_t freqnum, std::int32_t n, double first,
                            double last, double scale, bool rebond) {
    if (freqnum < 0 || freqnum >= job.FrequenciesCount()) return false;
    n = std::max(n, 0);
    anim.SetShotsCount(n);
    std::int32_t made = 0;
    for (const double phase : EvenFramesPlan(n, first, last)) {
        ApplyFrequency(job, freqnum, phase, scale);
        // Bonds must be recounted before the snapshot, or the frame would keep those of another
        // geometry.
        if (rebond) CountBonds(false);
        StoreFrame(anim, made);
    }
    FinishFrames(anim, made, true);
    return true;
}

bool PrepareOptFrames(TAnimation& anim, TJobData& job, std::int32_t scannum, const TScanAnimParams& params,
                      TOrient orient) {
    if (scannum < 0 || scannum >= job.ScanCount()) return false;
    const TScanBorderData& scan = job.ScanBorder(scannum);
    const std::int32_t firstgeom = scan.firstgeometry;
    const std::int32_t m = scan.lastgeometry - scan.firstgeometry + 1;
    if (m <= 0) return false;
    const std::vector<TAnimPlanFrame> plan = StepsAnimationPlan(m, params, TAnimTurn::NoRepeat);
    // Plan items count from 0 within the segment, so firstgeom is added back: a segment of
    // geometries 5 to 8 has m = 4, and item 2 is geometry 7.
    MakePlanFrames(
        anim, plan, AnimFramesBound(m, params), [&](std::int32_t g) { ApplyGeometry(job, firstgeom + g, orient); },
        [&](std::int32_t g, std::int32_t h, double k) {
            ApplyMiddleGeometry(job, firstgeom + g, firstgeom + h, orient, k);
        });
    return true;
}

bool PrepareScanFrames(TAnimation& anim, TJobData& job, const TScanAnimParams& params, TOrient orient) {
    const std::int32_t p = job.ScanCount();
    if (p <= 0) return false;
    const auto lastof = [&](std::int32_t point) { return job.ScanBorder(point).lastgeometry; };
    const std::vector<TAnimPlanFrame> plan = StepsAnimationPlan(p, params, TAnimTurn::Repeat);
    MakePlanFrames(
        anim, plan, AnimFramesBound(p, params), [&](std::int32_t g) { ApplyGeometry(job, lastof(g), orient); },
        [&](std::int32_t g, std::int32_t h, double k) { ApplyMiddleGeometry(job, lastof(g), lastof(h), orient, k); });
    return true;
}

bool PrepareTrajFrames(TAnimation& anim, const TMXYZTrajectory& traj, const TScanAnimParams& params) {
    const std::int32_t t = traj.Count();
    if (t <= 0) return false;
    const std::vector<TAnimPlanFrame> plan = StepsAnimationPlan(t, params, TAnimTurn::NoRepeat);
    // Stands in for entries without a structure; it must outlive the lambda's calls, as mol
    // returns a reference to it.
    const TMolData empty;
    const auto mol = [&](std::int32_t i) -> const TMolData& {
        const TMolData* m = traj.Item(i).MolData.get();
        return m != nullptr ? *m : empty;
    };
    MakePlanFrames(
        anim, plan, AnimFramesBound(t, params), [&](std::int32_t i) { MolDataToMolecule(mol(i)); },
        [&](std::int32_t i, std::int32_t j, double k) {
            // Neighbouring structures are taken to hold the same atoms in the same order.
            const TMolData& a = mol(i);
            const TMolData& b = mol(j);
            ClearMolecule();
            for (std::int32_t q = 0; q < a.AtomsCount(); ++q) {
                const TVect pa = a.Atom(q).Pos;
                // Atoms that b lacks stay at their place in a, and extra atoms of b are not shown.
                // Otherwise the position is linear: coordinates 0 and 2 with k = 0.25 give 0.5.
                const TVect pb = q < b.AtomsCount() ? b.Atom(q).Pos : pa;
                AddAtom(SumVects(MultVect(pa, 1 - k), MultVect(pb, k)), a.Atom(q).AtomType);
            }
            AtomsChanged_NoLog(true);
            // Bonds refer to atoms by index, so they follow the atoms; they are copied from a and
            // change only at the next whole item.
            for (std::int32_t q = 0; q < a.BondsCount(); ++q)
                AddBond(a.Bond(q).atom1, a.Bond(q).atom2, a.Bond(q).bondtype);
        });
    return true;
}

}  // namespace qm
