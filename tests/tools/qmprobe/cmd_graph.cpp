// qmprobe graph FILE KIND: the points and table of the graph window for one of its
// entries (scan, optimisation, SCF and dynamics graphs).
#include <map>
#include <string>

#include "charts/scangraph_data.h"
#include "command.h"
#include "probe_input.h"
#include "results/resultdata_job.h"
#include "results/resultdata_store.h"

namespace qmprobe {
namespace {

// The recount options and their list entries.
const std::map<std::string, std::int32_t> kRecounts{{"original", 0}, {"kcal", 1}, {"kj", 2}, {"ev", 3}, {"au", 4}};
const char* const kRecountNames[] = {"original", "kcal", "kj", "ev", "au"};

// "1,2" .. "1,2,3,4" (1-based) as a parameter.
qm::TVariInfo AtomsArg(const std::string& text) {
    std::vector<std::int32_t> nums;
    std::string cur;
    for (char c : text + ",") {
        if (c != ',') {
            cur += c;
            continue;
        }
        std::int32_t n = 0;
        if (!ParseInt(cur, n) || n < 1) throw Failure("--atoms takes 2 to 4 atom numbers from 1, joined by commas");
        nums.push_back(n - 1);
        cur.clear();
    }
    if (nums.size() < 2 || nums.size() > 4) throw Failure("--atoms takes 2 to 4 atom numbers from 1, joined by commas");
    qm::TVariInfo v;
    v.typ = nums.size() == 2 ? qm::vtRange : nums.size() == 3 ? qm::vtAngle : qm::vtAngle2;
    v.num1 = nums[0];
    v.num2 = nums[1];
    if (nums.size() > 2) v.num3 = nums[2];
    if (nums.size() > 3) v.num4 = nums[3];
    return v;
}

nlohmann::ordered_json Run(const Args& args) {
    std::vector<std::string> pos;
    std::int32_t jobnum = 1, part = 1, stepnum = 1;
    std::string atoms, recount;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw Failure(a + " needs a value");
            return args[++i];
        };
        auto number = [&](std::int32_t& n) {
            if (!ParseInt(value(), n) || n < 1) throw Failure(a + " takes a number from 1");
        };
        if (a == "--job") number(jobnum);
        else if (a == "--part") number(part);
        else if (a == "--step") number(stepnum);
        else if (a == "--atoms") atoms = value();
        else if (a == "--recount") recount = value();
        else pos.push_back(a);
    }
    if (pos.size() != 2) throw Failure("graph takes FILE KIND");
    if (!recount.empty() && !kRecounts.contains(recount)) throw Failure("--recount is original, kcal, kj, ev or au");
    const std::string& kind = pos[1];
    static const std::map<std::string, std::int32_t> opt{
        {"opt", 0},         {"opt-maxforce", 1}, {"opt-rmsforce", 2}, {"opt-lambda1", 3}, {"opt-lambda2", 4},
        {"opt-lambdasc", 5}, {"opt-lambda", 6},  {"opt-delta", 7}};
    static const std::map<std::string, std::int32_t> scan{{"scan", 0}, {"scan-rms", 1}, {"scan-max", 2}};
    static const std::map<std::string, std::int32_t> bomd{{"bomd-kinetic", 0}, {"bomd-potential", 1}, {"bomd-total", 2}};
    const bool needsatoms = kind == "scan-param" || kind == "energy-vs-param" || kind == "bomd-param";
    if (!opt.contains(kind) && !scan.contains(kind) && !bomd.contains(kind) && !needsatoms && kind != "scf")
        throw Failure("unknown KIND " + kind);
    if (needsatoms && atoms.empty()) throw Failure(kind + " needs --atoms");
    const qm::TVariInfo vari = needsatoms ? AtomsArg(atoms) : qm::TVariInfo{};

    const qm::ScopedUiServices scoped(std::make_unique<QuietUi>());
    qm::TResultData store;
    LoadAsProgram(pos[0], store);
    if (jobnum > store.JobsCount()) throw Failure("the file has " + std::to_string(store.JobsCount()) + " jobs");
    qm::TJobData& job = store.Job(jobnum - 1);

    std::optional<qm::TScanGraphEntry> entry;
    if (scan.contains(kind)) entry = qm::ScanGraphEntry(job, scan.at(kind));
    else if (kind == "scan-param") entry = qm::ScanParamFromStepGraphEntry(job, vari);
    else if (kind == "energy-vs-param") entry = qm::ScanFromParamGraphEntry(job, vari);
    else if (opt.contains(kind)) entry = qm::OptGraphEntry(job, part - 1, opt.at(kind));
    else if (bomd.contains(kind)) entry = qm::BOMDGraphEntry(job, part - 1, bomd.at(kind));
    else if (kind == "bomd-param") entry = qm::BOMD1GeomParamGraphEntry(job, part - 1, vari);
    else if (const qm::TStepGeometry* step = job.GeometryPtr(stepnum - 1)) entry = qm::SCFConvergenceGraphEntry(*step);
    if (!entry) throw Failure("the graph window does not open " + kind + " for this job");

    qm::TScanGraphTable table;
    table.ShowEntry(*entry);
    if (!recount.empty()) {
        // The user's choice in the recount controls.
        if (!table.FRecountCompsEnabled) throw Failure("this graph offers no recount");
        table.FRecountIndex = kRecounts.at(recount);
        table.FRecountE = table.FRecountIndex != 0;
        table.UpdateRecountFactors();
    }

    nlohmann::ordered_json j;
    j["title"] = entry->chartname;
    j["x_name"] = table.FXName;
    j["y_name"] = table.FYHeading;
    auto points = nlohmann::ordered_json::array();
    for (const qm::TScanGraphPoint& p : table.FSourceValues)
        points.push_back({p.hasxval ? nlohmann::ordered_json(p.xval) : nlohmann::ordered_json(),
                          p.hasyval ? nlohmann::ordered_json(p.yval) : nlohmann::ordered_json()});
    j["points"] = points;
    auto rows = nlohmann::ordered_json::array();
    for (const auto& row : table.TableRows()) rows.push_back({row[0], row[1]});
    j["table"] = rows;
    if (table.FRecountE && table.FRecountIndex >= 0)
        j["recount"] = {{"unit", kRecountNames[table.FRecountIndex]},
                        {"subtract", table.FSubstrE},
                        {"factor", table.FMultE}};
    else
        j["recount"] = nullptr;
    return j;
}

const Registrar reg(
    "graph",
    {"graph FILE KIND [--job N] [--part N] [--step N] [--atoms i,j[,k[,l]]] [--recount original|kcal|kj|ev|au]",
     "the points and table of the graph window (KIND scan, scan-rms, scan-max, scan-param, energy-vs-param, opt, "
     "opt-maxforce, opt-rmsforce, opt-lambda1, opt-lambda2, opt-lambdasc, opt-lambda, opt-delta, scf, bomd-kinetic, "
     "bomd-potential, bomd-total, bomd-param; numbers from 1)",
     Run});

}  // namespace
}  // namespace qmprobe
