// qmprobe animate FILE KIND ARGS: prepares an animation as the animation commands do with
// the dialog values given, and prints the frames made:
//   rotation N FIRST LAST                 (degrees) -> "angles"
//   vibration JOB MODE N FIRST LAST SCALE           -> "phases"
//   opt JOB SCAN DIR SKIP SMOOTH                    -> "plan" over the segment's geometries
//   scan JOB DIR SKIP SMOOTH                        -> "plan" over the scan points
//   traj DIR SKIP SMOOTH                            -> "plan" over the loaded structures
// DIR is f, b or fb; SKIP keeps every SKIP-th item and SMOOTH puts SMOOTH frames between
// neighbours (0: not used). A plan entry is [item, k]: the 1-based item, and the fraction
// of the way to the next item (0 for the item itself).
#include <numbers>
#include <string>

#include "command.h"
#include "current/JobGeometry.h"
#include "current/Molecules.h"
#include "foundation/qm_exception.h"
#include "molecule/chemdata_possiblebonds.h"
#include "probe_input.h"
#include "render/bitmapfuncs32b3d.h"
#include "styles/AnimPrepare.h"

namespace qmprobe {
namespace {

std::int32_t IntArg(const std::string& text, const char* what) {
    std::int32_t n = 0;
    if (!ParseInt(text, n)) throw Failure(std::string(what) + " must be a whole number");
    return n;
}

double NumArg(const std::string& text, const char* what) {
    double v = 0;
    if (!ParseDouble(text, v)) throw Failure(std::string(what) + " must be a number");
    return v;
}

qm::TScanAnimParams ScanParams(const Args& a, std::size_t from) {
    if (a.size() != from + 3) throw Failure("the step animations take DIR SKIP SMOOTH");
    qm::TScanAnimParams p;
    const std::string& dir = a[from];
    if (dir == "f")
        p.direction = 0;
    else if (dir == "b")
        p.direction = 1;
    else if (dir == "fb")
        p.direction = 2;
    else
        throw Failure("DIR is f, b or fb");
    const std::int32_t skip = IntArg(a[from + 1], "SKIP");
    const std::int32_t smooth = IntArg(a[from + 2], "SMOOTH");
    if (skip < 0 || smooth < 0) throw Failure("SKIP and SMOOTH are counts");
    if (skip > 0 && smooth > 0) throw Failure("SKIP and SMOOTH exclude each other");
    p.skipsteps = skip > 0;
    p.skippingstepscount = skip;
    p.smoothing = smooth > 0;
    p.smoothstepscount = smooth;
    return p;
}

qm::TJobData& JobArg(const std::string& text) {
    const std::int32_t j = IntArg(text, "JOB");
    if (j < 1 || j > qm::ResultData.JobsCount())
        throw Failure("the file has " + std::to_string(qm::ResultData.JobsCount()) + " jobs");
    return qm::ResultData.Job(j - 1);
}

nlohmann::ordered_json Plan(const std::vector<qm::TAnimPlanFrame>& plan) {
    auto list = nlohmann::ordered_json::array();
    for (const qm::TAnimPlanFrame& f : plan) list.push_back({f.item + 1, f.k});
    return list;
}

nlohmann::ordered_json Run(const Args& a) {
    if (a.size() < 2) throw Failure("animate takes FILE KIND ARGS");
    const qm::ScopedUiServices scoped(std::make_unique<QuietUi>());
    qm::LoadAndPrepareBondsData();
    qm::InitCurrentMolecule();
    LoadAsProgram(a[0], qm::ResultData);
    if (qm::ResultData.JobsCount() > 0)
        qm::ApplyMainGeometry(qm::ResultData.Job(qm::ResultData.JobsCount() - 1), qm::cStandardOrient);
    qm::TAnimation& anim = qm::CurAnimation();
    anim.Clear();
    const std::string& kind = a[1];
    nlohmann::ordered_json j;
    j["file"] = a[0];
    j["kind"] = kind;
    try {
        if (kind == "rotation") {
            if (a.size() != 5) throw Failure("rotation takes N FIRST LAST");
            const std::int32_t n = IntArg(a[2], "N");
            const double first = NumArg(a[3], "FIRST");
            const double last = NumArg(a[4], "LAST");
            const double rad = std::numbers::pi / 180;
            qm::PrepareRotationFrames(anim, n, first * rad, last * rad, qm::RotationPoint, {0, 1, 0}, false);
            j["frames"] = anim.ShotsCount();
            j["cycled"] = anim.FCycled;
            j["angles"] = qm::EvenFramesPlan(n, first, last);
        } else if (kind == "vibration") {
            if (a.size() != 8) throw Failure("vibration takes JOB MODE N FIRST LAST SCALE");
            qm::TJobData& job = JobArg(a[2]);
            const std::int32_t mode = IntArg(a[3], "MODE");
            const std::int32_t n = IntArg(a[4], "N");
            const double first = NumArg(a[5], "FIRST");
            const double last = NumArg(a[6], "LAST");
            if (!qm::PrepareFrequencyFrames(anim, job, mode - 1, n, first, last, NumArg(a[7], "SCALE"), false))
                throw Failure("the job has no mode " + a[3]);
            j["frames"] = anim.ShotsCount();
            j["cycled"] = anim.FCycled;
            j["phases"] = qm::EvenFramesPlan(n, first, last);
        } else if (kind == "opt") {
            if (a.size() < 4) throw Failure("opt takes JOB SCAN DIR SKIP SMOOTH");
            qm::TJobData& job = JobArg(a[2]);
            const std::int32_t scan = IntArg(a[3], "SCAN") - 1;
            const qm::TScanAnimParams p = ScanParams(a, 4);
            if (!qm::PrepareOptFrames(anim, job, scan, p, qm::cStandardOrient)) throw Failure("the job has no such scan");
            const qm::TScanBorderData& border = job.ScanBorder(scan);
            j["frames"] = anim.ShotsCount();
            j["cycled"] = anim.FCycled;
            j["plan"] = Plan(qm::StepsAnimationPlan(border.lastgeometry - border.firstgeometry + 1, p, qm::TAnimTurn::NoRepeat));
        } else if (kind == "scan") {
            if (a.size() < 3) throw Failure("scan takes JOB DIR SKIP SMOOTH");
            qm::TJobData& job = JobArg(a[2]);
            const qm::TScanAnimParams p = ScanParams(a, 3);
            if (!qm::PrepareScanFrames(anim, job, p, qm::cStandardOrient)) throw Failure("the job has no scan points");
            j["frames"] = anim.ShotsCount();
            j["cycled"] = anim.FCycled;
            j["plan"] = Plan(qm::StepsAnimationPlan(job.ScanCount(), p, qm::TAnimTurn::Repeat));
        } else if (kind == "traj") {
            const qm::TScanAnimParams p = ScanParams(a, 2);
            const qm::TMXYZTrajectory traj = qm::ResultData.GetDataAsMXYZTrajectory();
            if (!qm::PrepareTrajFrames(anim, traj, p)) throw Failure("no structures loaded");
            j["frames"] = anim.ShotsCount();
            j["cycled"] = anim.FCycled;
            j["plan"] = Plan(qm::StepsAnimationPlan(traj.Count(), p, qm::TAnimTurn::NoRepeat));
        } else {
            throw Failure("KIND is rotation, vibration, opt, scan or traj");
        }
    } catch (const qm::Exception& e) {
        throw Failure(e.what());
    }
    auto atoms = nlohmann::ordered_json::array();
    for (std::int32_t i = 0; i < anim.ShotsCount(); ++i) atoms.push_back(anim.Shot(i).Fmoldata.AtomsCount());
    j["frame_atoms"] = atoms;
    return j;
}

const Registrar reg("animate", {"animate FILE KIND ARGS",
                                "The frames an animation command prepares (rotation, vibration, opt, scan, traj)", Run});

}  // namespace
}  // namespace qmprobe
