// qmprobe xtb MODE FILE.xyz ...: runs the xtb driver (or the own optimiser over xtb
// gradients) on a plain XYZ molecule as the program's xtb commands do, and prints what
// came back.
//
//   xtb sp|grad|charges|molden|hess|opt|ownopt FILE.xyz [--chrg C] [--mult M] [--gfn N] [--level 0|1|2]
//   xtb scan FILE.xyz "TEXT" [--fconst K] [same options]
//   xtb fix FILE.xyz 1,3 [same options]
#include <QCoreApplication>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>

#include "app/optionsdata.h"
#include "command.h"
#include "compute/ComputPrefs_u.h"
#include "compute/MolMechProcessor_u.h"
#include "compute/progcomputation_u.h"
#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "molecule/chemdata_possiblebonds.h"
#include "molecule/chemdata_u.h"
#include "probe_input.h"
#include "probe_xtb.h"
#include "results/parserlist_u.h"
#include "results/resultdata_job.h"
#include "results/resultdata_store.h"

namespace qmprobe {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

const char* StatusText(qm::TXtbRunStatus status) {
    switch (status) {
        case qm::TXtbRunStatus::Done: return "done";
        case qm::TXtbRunStatus::Stopped: return "stopped";
        case qm::TXtbRunStatus::Refused: return "refused";
        default: return "failed";
    }
}

json Geometry(const qm::TMolData& mol) {
    json atoms = json::array();
    for (const qm::TAtomInfo& a : mol.Atoms())
        atoms.push_back({qm::AtomTypeName(a.AtomType), a.Pos.x, a.Pos.y, a.Pos.z});
    return atoms;
}

json Vectors(const qm::TVectsArray& vects) {
    json list = json::array();
    for (const qm::TVect& v : vects) list.push_back({v.x, v.y, v.z});
    return list;
}

json Steps(const qm::TMMGeomsTrajectory& steps) {
    json list = json::array();
    for (const auto& geom : steps)
        list.push_back({{"energy", geom->FHasEnergy ? json(geom->FEnergy) : json(nullptr)}, {"geometry", Geometry(*geom)}});
    return list;
}

std::vector<std::string> FileLines(const fs::path& path) {
    std::vector<std::string> lines;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return lines;
    qm::TParserList list;
    list.LoadFromFile(path);
    for (std::int32_t i = 0; i < list.Count(); ++i) lines.emplace_back(list.AnsiLine(i));
    return lines;
}

// The energy of xtb's energy file of the last run (the last word of its second line).
json EnergyOfLastRun() {
    const std::vector<std::string> lines = FileLines(qm::ProgComputator().LastRunFolder() / "energy");
    double energy = 0;
    if (lines.size() < 2 || !qm::TryStrToFloat(qm::LastString(lines[1]), energy)) return nullptr;
    return energy;
}

// The frequencies of xtb's g98.out of the last run, read as the program opens it.
json FrequenciesOfLastRun() {
    const fs::path g98 = qm::ProgComputator().LastRunFolder() / "g98.out";
    std::error_code ec;
    if (qm::ProgComputator().LastRunFolder().empty() || !fs::is_regular_file(g98, ec)) return nullptr;
    qm::TResultData store;
    LoadAsProgram(g98, store);
    json freqs = json::array();
    if (store.JobsCount() > 0) {
        const qm::TJobData& job = store.Job(store.JobsCount() - 1);
        for (std::int32_t i = 0; i < job.FrequenciesCount(); ++i) freqs.push_back(job.Frequency(i).FFreq);
    }
    return freqs;
}

qm::TIntArray AtomList(const std::string& text, std::int32_t atoms) {
    qm::TIntArray list;
    std::istringstream in(text);
    for (std::string item; std::getline(in, item, ',');) {
        std::int32_t n = 0;
        if (!ParseInt(item, n) || n < 1 || n > atoms) throw Failure("bad atom number \"" + item + "\"");
        list.Add(n - 1);
    }
    std::sort(list.begin(), list.end());
    return list;
}

json RunXtb(const std::string& mode, const Args& args) {
    const XtbProbeOptions o = ParseXtbProbeOptions(args, 0.5, false);
    const bool textual = mode == "scan" || mode == "fix";
    if (o.positional.size() != (textual ? 2U : 1U))
        throw Failure(textual ? "xtb " + mode + " takes a file and a text" : "xtb " + mode + " takes one file");
    const qm::TMolData mol = ReadXyz(o.positional[0], false, 1).ToMolecule<qm::TMolData>();

    XtbProbeSession session(o);
    CollectingUi* ui = &session.ui();
    qm::TProgComputator& xtb = qm::ProgComputator();

    json j;
    j["file"] = o.positional[0];
    j["mode"] = mode;
    json result = "refused", energy = nullptr, gradient = nullptr, charges = nullptr, steps = json::array(),
         frequencies = nullptr, jobinp = nullptr;
    try {
        if (!xtb.CheckCorrectChars()) {
            // refused: xtb cannot be run
        } else if (mode == "sp" || mode == "grad") {
            double e = 0;
            if (mode == "sp") {
                if (xtb.ComputeEnergy(mol, o.charge, o.mult, e)) energy = e;
            } else if (const std::optional<qm::TVectsArray> g = xtb.ComputeEnergyAndGradients(mol, o.charge, o.mult, e)) {
                energy = e;
                gradient = Vectors(*g);
            }
            result = StatusText(xtb.LastRunStatus());
        } else if (mode == "charges") {
            if (const std::optional<qm::TDoubleArray> c = xtb.ComputeMullCharges(mol, o.charge, o.mult)) {
                charges = json::array();
                for (std::int32_t i = 0; i < c->Count(); ++i) charges.push_back((*c)[i]);
            }
            if (xtb.FHasLastEnergy) energy = xtb.FLastEnergy;
            result = StatusText(xtb.LastRunStatus());
        } else if (mode == "molden") {
            xtb.DoSPComputation(mol, o.charge, o.mult, false, true);
            result = StatusText(xtb.LastRunStatus());
            if (result == "done") {
                energy = EnergyOfLastRun();
                std::error_code ec;
                if (!fs::is_regular_file(xtb.LastRunFolder() / "molden.input", ec)) result = "failed";
            }
        } else if (mode == "hess") {
            xtb.DoFreqComputation(mol, o.charge, o.mult);
            result = StatusText(xtb.LastRunStatus());
            frequencies = FrequenciesOfLastRun();
            if (result == "done" && frequencies.is_null()) result = "failed";
        } else if (mode == "opt" || textual) {
            std::optional<qm::TMMGeomsTrajectory> trajectory;
            if (mode == "opt") {
                trajectory = xtb.DoOPtComputation(mol, o.charge, o.mult, o.level);
            } else {
                qm::TPESScanParamsList params;
                std::optional<qm::TIntArray> fixed;
                bool readoptonly = true;
                if (mode == "fix") {
                    fixed = AtomList(o.positional[1], mol.AtomsCount());
                } else {
                    std::vector<std::string> lines;
                    std::istringstream in(o.positional[1]);
                    for (std::string line; std::getline(in, line);) lines.push_back(line);
                    if (!params.UpdateFromStringList(lines)) throw Failure("incorrect scan parameters text");
                    for (const qm::TPESScanParam& p : params) readoptonly = readoptonly && p.stepscount <= 1;
                }
                trajectory = xtb.DoScanComputation(mol, o.charge, o.mult, o.level, o.fconst, params,
                                                   fixed ? &*fixed : nullptr, readoptonly, false);
                jobinp = FileLines(xtb.LastRunFolder() / "job.inp");
            }
            result = StatusText(xtb.LastRunStatus());
            if (trajectory) {
                steps = Steps(*trajectory);
                if (trajectory->Count() > 0 && (*trajectory)[trajectory->Count() - 1]->FHasEnergy)
                    energy = (*trajectory)[trajectory->Count() - 1]->FEnergy;
            } else if (result == "done") {
                result = "failed";
            }
        } else if (mode == "ownopt") {
            qm::TMolMechProcessor proc;
            proc.Assign(mol);
            constexpr int kMaxSteps = 20000;
            const qm::TOwnOptResult r = qm::RunOwnOptimization(
                proc, [&] { return proc.FStepsMade >= kMaxSteps; },
                [&](const qm::TMolMechProcessor& p) {
                    steps.push_back({{"energy", p.FCurPointCalculated ? json(p.FCurEnergy) : json(nullptr)},
                                     {"geometry", Geometry(p)}});
                });
            result = r == qm::TOwnOptResult::Converged ? "converged" : r == qm::TOwnOptResult::Failed ? "failed" : "stopped";
            if (proc.FCurPointCalculated) energy = proc.FCurEnergy;
            if (proc.FCurPointGradsCalculated) gradient = Vectors(proc.FCurGrads);
            j["final_name"] = qm::OwnOptFinalGeometryName(r);
        } else {
            throw Failure("unknown mode " + mode);
        }
    } catch (const qm::Exception& e) {
        ui->messages.push_back(e.what());
        result = "failed";
    }
    j["result"] = result;
    j["energy"] = energy;
    j["gradient"] = gradient;
    j["charges"] = charges;
    j["steps"] = steps;
    j["frequencies"] = frequencies;
    if (textual) j["job_inp"] = jobinp;
    j["messages"] = ui->messages;
    return j;
}

const Registrar reg(
    "xtb",
    {"xtb MODE FILE.xyz [--chrg C] [--mult M] [--gfn N] [--level 0|1|2] | xtb scan FILE.xyz \"TEXT\" [--fconst K] | "
     "xtb fix FILE.xyz 1,3",
     "runs xtb through the program's driver (MODE sp, grad, charges, molden, hess, opt) or the own optimiser "
     "(ownopt) on a plain XYZ molecule; scan runs a relaxed scan of the scan-parameter TEXT, fix an optimisation "
     "with the listed atoms fixed",
     [](const Args& args) {
         if (args.empty()) throw Failure("xtb takes a mode and a file");
         return RunXtb(args[0], Args(args.begin() + 1, args.end()));
     }});

}  // namespace
}  // namespace qmprobe
