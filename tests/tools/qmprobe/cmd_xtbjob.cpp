// qmprobe xtbjob COMMAND FILE.xyz ...: runs one xtb command of the computation menu on the
// molecule of FILE as the shown molecule, without windows, and prints the jobs it added.
//
//   xtbjob sp|charges|ownopt|xtbopt|freq|optfreq|scan FILE.xyz [--chrg C] [--mult M]
//          [--gfn N] [--level 0|1|2] [--scan "TEXT"] [--intrinsic] [--fconst K]
//          [--stop-after N]
#include <QCoreApplication>
#include <memory>
#include <sstream>

#include "app/optionsdata.h"
#include "command.h"
#include "compute/ComputPrefs_u.h"
#include "compute/xtbcommands.h"
#include "current/MoleculeText.h"
#include "current/Molecules.h"
#include "foundation/OutProcNoPercent_u.h"
#include "foundation/qm_exception.h"
#include "molecule/chemdata_possiblebonds.h"
#include "platform/progress_view.h"
#include "probe_input.h"
#include "probe_jobjson.h"
#include "probe_xtb.h"
#include "results/resultdata_store.h"

namespace qmprobe {
namespace {

using json = nlohmann::ordered_json;

// The scan steps of a scan job: parameter name and value, 1-based step range; null for
// other jobs.
json ScanJson(const qm::TJobData& job) {
    if (job.ftype != qm::jtscan) return nullptr;
    json steps = json::array();
    for (std::int32_t s = 0; s < job.ScanCount(); ++s) {
        const qm::TScanBorderData& b = job.ScanBorder(s);
        const bool hasvalue = b.scandata.paramsvalues && b.scandata.paramsvalues->Count() > 0;
        steps.push_back({{"name", b.name},
                         {"value", hasvalue ? json((*b.scandata.paramsvalues)[0]) : json(nullptr)},
                         {"first_step", b.firstgeometry + 1},
                         {"last_step", b.lastgeometry + 1}});
    }
    return steps;
}

json DescriptionLines(const qm::TParserList& lines) {
    json list = json::array();
    for (std::int32_t i = 0; i < lines.Count(); ++i) list.push_back(std::string(lines.AnsiLine(i)));
    return list;
}

// Presses the busy dialog's Stop after `steps` shown steps of the own optimiser.
void StopOwnOptimiserAfter(std::int32_t steps) {
    auto counter = std::make_shared<std::int32_t>(0);
    qm::XtbCommandHooks().MoleculeMoved = [counter, steps] {
        if (++*counter != steps) return;
        if (auto* view = dynamic_cast<qm::MemoryProgressView*>(&qm::OutProcNoPercentForm().View()))
            view->PressButton();
    };
}

bool RunCommand(const std::string& command, const XtbProbeOptions& o, std::vector<std::string>& scantext) {
    if (command == "sp") return qm::DoComputeEnergy();
    if (command == "charges") return qm::DoComputeMullikenCharges();
    if (command == "ownopt") return qm::DoOwnOptimization();
    if (command == "xtbopt") return qm::DoIntrinsicXtbOptimization();
    if (command == "freq") return qm::DoComputeFrequencies();
    if (command == "optfreq") return qm::DoOptimizationAndFrequencies();
    if (command == "scan") {
        std::vector<std::string> lines;
        if (o.scan.empty()) {
            // The dialog's proposal for the first atoms (2, 3 or 4 of them, as many as
            // the molecule has, up to 4).
            for (std::int32_t i = 0; i < std::min(qm::AtomsCount, 4); ++i) qm::AddSelected(i, true, false);
            const std::optional<std::vector<std::string>> proposal = qm::ScanTextOfSelection();
            if (!proposal) return false;
            lines = *proposal;
        } else {
            std::istringstream in(o.scan);
            for (std::string line; std::getline(in, line);) lines.push_back(line);
        }
        scantext = lines;
        return qm::DoPeformPESScan(lines, o.fconst, o.intrinsic);
    }
    throw Failure("unknown command " + command);
}

json RunXtbJob(const std::string& command, const Args& args) {
    const XtbProbeOptions o = ParseXtbProbeOptions(args, 1.0, true);
    if (o.positional.size() != 1) throw Failure("xtbjob takes a command and one file");
    const qm::TMolData mol = ReadXyz(o.positional[0], false, 1).ToMolecule<qm::TMolData>();

    XtbProbeSession session(o);
    CollectingUi* ui = &session.ui();
    PrepareLoading();
    qm::InitCurrentMolecule();
    qm::MolDataToMolecule(mol);
    std::string status;
    qm::XtbCommandHooks().SetStatusText = [&status](const std::string& text) { status = text; };
    if (o.stopafter > 0) StopOwnOptimiserAfter(o.stopafter);

    const std::int32_t before = qm::ResultData.JobsCount();
    bool added = false;
    std::vector<std::string> scantext;
    try {
        added = RunCommand(command, o, scantext);
    } catch (const qm::Exception& e) {
        ui->messages.push_back(e.what());
    }
    json jobs = json::array();
    for (std::int32_t i = before; i < qm::ResultData.JobsCount(); ++i) {
        const qm::TJobData& job = qm::ResultData.Job(i);
        json j = JobJson(job);
        j["hessian"] = job.FHessian != nullptr;
        j["scan"] = ScanJson(job);
        j["final_name"] = job.MainGeometry().Name;
        j["description"] = DescriptionLines(job.fdescription);
        jobs.push_back(std::move(j));
    }
    json j;
    j["file"] = o.positional[0];
    j["command"] = command;
    j["added"] = added;
    j["status_text"] = status;
    j["clipboard"] = ui->clipboard;
    j["scan_text"] = scantext;
    j["jobs"] = jobs;
    j["messages"] = ui->messages;
    return j;
}

const Registrar reg(
    "xtbjob",
    {"xtbjob sp|charges|ownopt|xtbopt|freq|optfreq|scan FILE.xyz [--chrg C] [--mult M] [--gfn N] [--level 0|1|2] "
     "[--scan \"TEXT\"] [--intrinsic] [--fconst K] [--stop-after N]",
     "runs one xtb command of the computation menu on the molecule of FILE as the shown molecule, without windows, "
     "and prints the jobs it added in load's job schema with \"hessian\" and \"scan\"",
     [](const Args& args) {
         if (args.empty()) throw Failure("xtbjob takes a command and a file");
         return RunXtbJob(args[0], Args(args.begin() + 1, args.end()));
     }});

}  // namespace
}  // namespace qmprobe
