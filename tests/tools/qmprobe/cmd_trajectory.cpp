// qmprobe trajectory FILE [JOB [SCAN]] WHAT: the per-step values the trajectory graphs of
// the result tree plot, for the trajectory of the top node (no JOB), of job JOB or of
// scan SCAN of it (1-based). WHAT: energy (hartree), a parameter r(1-2), a(1-2-3),
// d(1-2-3-4) (angstrom, degrees), maxforce, rmsforce, proximity GROUP (angstrom), or
// aggregates (the table of hydrogen-bonded aggregates by size, one column per size).
#include <memory>
#include <string>

#include "command.h"
#include "probe_input.h"
#include "foundation/qm_exception.h"
#include "molecule/chemdata_isotopes.h"
#include "molecule/varigeometry.h"
#include "platform/ui_services.h"
#include "results/resultdata_store.h"
#include "resulttree/TrajectoryTools.h"

namespace qmprobe {
namespace {

nlohmann::ordered_json Values(const qm::TStepSeries& s) {
    nlohmann::ordered_json x = nlohmann::ordered_json::array();
    nlohmann::ordered_json y = nlohmann::ordered_json::array();
    for (std::int32_t i = 0; i < s.x.Count(); ++i) {
        x.push_back(s.x[i]);
        if (s.has[i])
            y.push_back(s.y[i]);
        else
            y.push_back(nullptr);
    }
    nlohmann::ordered_json j;
    j["x"] = x;
    j["y"] = y;
    return j;
}

nlohmann::ordered_json Trajectory(const Args& args) {
    if (args.size() < 2) throw Failure("trajectory takes a file name, optionally job and scan numbers, and what to show");
    std::size_t k = 1;
    std::int32_t numbers[2] = {0, 0};
    std::int32_t count = 0;
    for (; k < args.size() && count < 2; ++k) {
        std::int32_t v = 0;
        if (!ParseInt(args[k], v)) break;
        if (v < 1) throw Failure("job and scan numbers are 1 or more");
        numbers[count++] = v;
    }
    if (k >= args.size()) throw Failure("what to show is missing");
    const std::string what = args[k];
    const std::string group = k + 1 < args.size() ? args[k + 1] : std::string();

    auto ui = std::make_unique<CollectingUi>();
    CollectingUi* messages = ui.get();
    const qm::ScopedUiServices scope(std::move(ui));
    qm::ReadNistIsotopesData();
    qm::TResultData store;
    LoadAsProgram(args[0], store);
    const qm::TTrajectoryNode node =
        count == 0 ? qm::TTrajectoryNode::top : (count == 1 ? qm::TTrajectoryNode::job : qm::TTrajectoryNode::scan);
    const std::int32_t jobnum = numbers[0] - 1;
    if (count > 0 && jobnum >= store.JobsCount()) throw Failure("no job " + std::to_string(numbers[0]));
    if (count == 2 && numbers[1] > store.Job(jobnum).ScanCount()) throw Failure("no scan " + std::to_string(numbers[1]));
    const qm::TGeomsTrajectory traj = qm::NodeTrajectory(store, node, jobnum, numbers[1] - 1);
    auto refuse = [&](const std::string& fallback) {
        nlohmann::ordered_json j;
        j["message"] = messages->messages.empty() ? fallback : messages->messages.front();
        PrintJson(j);
        throw Failure("refused");
    };
    if (!traj.StandardCheckForTrajAnalysis(true)) refuse("No trajectory found");

    nlohmann::ordered_json j;
    j["node"] = node == qm::TTrajectoryNode::top ? "top" : (node == qm::TTrajectoryNode::job ? "job" : "scan");
    j["steps"] = traj.Count();
    if (what == "aggregates") {
        const auto columns = qm::AggregateColumns(traj);
        j["columns"] = *columns;
        return j;
    }
    qm::TStepSeries s;
    if (what == "energy") {
        s = qm::EnergySeries(traj);
    } else if (what == "maxforce" || what == "rmsforce") {
        s = qm::ForceSeries(traj, what == "maxforce");
    } else if (what == "proximity") {
        if (group.empty()) throw Failure("proximity takes a point group name");
        const qm::TJobData* job = traj.FirstJobData();
        const auto series = job != nullptr ? qm::PointGroupProximitySeries(*job, group) : std::nullopt;
        if (!series) refuse("the group " + group + " does not fit the molecule");
        s = *series;
    } else {
        qm::TVariInfo vari;
        try {
            vari = qm::VariInfoFromString(what);
        } catch (const qm::Exception& e) {
            throw Failure("unknown value to show: " + what);
        }
        s = qm::VariSeries(traj, vari);
    }
    const nlohmann::ordered_json values = Values(s);
    j["x"] = values["x"];
    j["y"] = values["y"];
    return j;
}

const Registrar reg("trajectory",
                    {"trajectory FILE [JOB [SCAN]] WHAT",
                     "the per-step values of the trajectory of the top node, job JOB or scan SCAN of it (1-based): "
                     "WHAT energy, r(1-2), a(1-2-3), d(1-2-3-4), maxforce, rmsforce, proximity GROUP, or aggregates "
                     "(columns by aggregate size); a refused check prints its message and fails",
                     Trajectory});

}  // namespace
}  // namespace qmprobe
