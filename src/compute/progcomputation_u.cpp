/*
 * Runs xtb in a folder of its own and turns the files it leaves there into energies, gradients,
 * charges and trajectories. A computation passes through fixed stages: BeginRun checks the request
 * and makes the folder, the input is written into it, RunXtb waits for the program, and
 * LoadResultFile opens a result for parsing. FRunFolder and FLastStatus carry the state from stage
 * to stage, so their order matters. RunXtb tells just whether the program ended by itself; a
 * failed calculation shows up later, as a result file that cannot be loaded.
 */
#include "compute/progcomputation_u.h"

#include <stdlib.h>

#include <memory>
#include <system_error>

#include "app/optionsdata.h"
#include "compute/ComputPrefs_u.h"
#include "compute/simplefuncsadv_u.h"
#include "current/MolQueries.h"
#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "molecule/MolData_u.h"
#include "platform/program_files.h"
#include "platform/ui_services.h"
#include "results/parserlist_u.h"
#include "results/resultdata_job.h"
#include "results/resultdata_step.h"
#include "results/resultdata_store.h"

namespace qm {

namespace fs = std::filesystem;

namespace {

// Sets the options' "no special hints" flag for the lifetime of a computation.
class TNoSpecHints {
public:
    // The destructor sets false instead of the earlier value, so these scopes must not be nested:
    // an inner one would end the effect of the outer one.
    TNoSpecHints() { Options.FDoNotShowSpecHints = true; }
    ~TNoSpecHints() { Options.FDoNotShowSpecHints = false; }
    TNoSpecHints(const TNoSpecHints&) = delete;
    TNoSpecHints& operator=(const TNoSpecHints&) = delete;
};

// Marks the driver busy while xtb is waited for.
class TRunningFlag {
public:
    // Clearing in the destructor matters when the wait ends with an exception: a flag left true
    // would make BeginRun refuse each later run.
    explicit TRunningFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~TRunningFlag() { flag_ = false; }
    TRunningFlag(const TRunningFlag&) = delete;
    TRunningFlag& operator=(const TRunningFlag&) = delete;

private:
    bool& flag_;
};

// Read anew for each run, so a changed option takes effect with the next one.
std::int32_t GfnNum() { return Options.FMMCalculatorPrefs.gfnNum; }

// --chrg C --uhf M-1 --gfn N
void AppendChargeMultGfn(std::vector<std::string>& args, std::int32_t charge, std::int32_t mult, std::int32_t gfn) {
    // xtb wants the number of unpaired electrons, not the multiplicity: a singlet (1) gives --uhf
    // 0, a triplet (3) gives --uhf 2. The multiplicity must therefore be at least 1.
    args.insert(args.end(), {"--chrg", std::to_string(charge), "--uhf", std::to_string(mult - 1), "--gfn",
                             std::to_string(gfn)});
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Argument lists.

std::string XtbOptLevel(std::int32_t optcrit) {
    switch (optcrit) {
        case 0: return "crude";
        case 1: return "normal";
        case 2: return "extreme";
        default: return {};
    }
}

std::vector<std::string> XtbSPArguments(std::int32_t charge, std::int32_t mult, std::int32_t gfn, bool withgrads,
                                        bool withmolden) {
    std::vector<std::string> args{"geom.xyz", "--sp"};
    if (withgrads) args.emplace_back("--grad");
    if (withmolden) args.emplace_back("--molden");
    AppendChargeMultGfn(args, charge, mult, gfn);
    return args;
}

std::vector<std::string> XtbFreqArguments(std::int32_t charge, std::int32_t mult, std::int32_t gfn) {
    std::vector<std::string> args{"geom.xyz", "--hess"};
    AppendChargeMultGfn(args, charge, mult, gfn);
    return args;
}

std::vector<std::string> XtbOptArguments(std::int32_t charge, std::int32_t mult, std::int32_t gfn,
                                         std::int32_t optcrit) {
    std::vector<std::string> args{"geom.xyz", "--opt"};
    // The level is an optional value of --opt and has to follow it directly. Charge 0,
    // multiplicity 1, gfn 2 and optcrit 1 give "geom.xyz --opt normal --chrg 0 --uhf 0 --gfn 2".
    if (const std::string level = XtbOptLevel(optcrit); !level.empty()) args.push_back(level);
    AppendChargeMultGfn(args, charge, mult, gfn);
    return args;
}

std::vector<std::string> XtbScanArguments(std::int32_t charge, std::int32_t mult, std::int32_t gfn,
                                          std::int32_t optcrit) {
    // The geometry is part of job.inp (its $coord group), so scans neither write nor name
    // geom.xyz.
    std::vector<std::string> args{"job.inp", "coord", "--opt"};
    if (const std::string level = XtbOptLevel(optcrit); !level.empty()) args.push_back(level);
    AppendChargeMultGfn(args, charge, mult, gfn);
    return args;
}

// ---------------------------------------------------------------------------------------
// Result files.

bool IsFileInUseOrNotExists(const fs::path& filename) {
    std::error_code ec;
    // A folder of that name counts as missing too, and an error of the query itself ends up as
    // false here.
    if (!fs::is_regular_file(filename, ec)) return true;
    std::FILE* f = std::fopen(filename.c_str(), "rb");
    if (f == nullptr) return true;
    std::fclose(f);
    return false;
}

// Three cases share the one message below: the file cannot be opened, loading raises, or loading
// ends with a status other than Complete. After false the list may hold part of the file and must
// not be parsed.
bool hfSafeLoadXtbFromFile(TParserList& list, const fs::path& filename) {
    if (!IsFileInUseOrNotExists(filename)) {
        try {
            list.LoadFromFile(filename);
            if (list.LoadStatus() == TLoadStatus::Complete) return true;
        } catch (const Exception&) {
        }
    }
    Ui().ShowMessage("xtb computation error: can't read the file \"" + filename.string() +
                     "\" which must be computed by xtb.");
    return false;
}

// ---------------------------------------------------------------------------------------
// The driver.

TProgComputator& ProgComputator() {
    // Created on first use and destroyed at program exit, which is when the folder of the last run
    // is removed.
    static TProgComputator computator;
    return computator;
}

TProgComputator::~TProgComputator() {
    // Must come first: fs::remove deletes a folder only when it is empty, and the run folder lies
    // inside the base.
    RemoveRunFolder();
    // The default place of the runs is this copy's scratch folder: it goes with the copy
    // when nothing else is left in it.
    std::error_code ec;
    const fs::path defaultbase = ScratchFolder() / "xtb";
    // FRunBase is the base that the last run really used, so a scratch path changed in the
    // preferences since then has no influence. A base other than the default one is left in place.
    if (FRunBase.empty() || FRunBase == defaultbase) {
        fs::remove(defaultbase, ec);
        fs::remove(defaultbase.parent_path(), ec);
    }
}

bool TProgComputator::CheckCorrectChars() {
    const std::string& program = XTBBatGenPrefs().fXTBExeFilePos;
    // Looks the program up without starting it; the run folder and the last status stay as they
    // are.
    if (!FindExecutableProgram(program).empty()) return true;
    Ui().ShowMessage("The xtb program \"" + program +
                     "\" can't be run: it was not found or is not executable. Please give the xtb executable in "
                     "the computation preferences (Debian and Ubuntu: install the package xtb).");
    return false;
}

// Deletes recursively, which is acceptable because FRunFolder is only ever set from a folder that
// mkdtemp has just made. Clearing the path makes a second call do nothing; errors of the removal
// are ignored.
void TProgComputator::RemoveRunFolder() {
    if (FRunFolder.empty()) return;
    std::error_code ec;
    fs::remove_all(FRunFolder, ec);
    FRunFolder.clear();
}

// Needs the folder made by BeginRun. When it raises, the status remains Failed, as BeginRun left
// it.
void TProgComputator::WriteRunFile(const char* name, const std::string& text) const {
    std::string error;
    if (!WriteFileAtomically(FRunFolder / name, text, &error)) throw Exception(error);
}

bool TProgComputator::BeginRun(const TMolData& molecule, std::int32_t charge, std::int32_t multiplicity) {
    // This test has to precede RemoveRunFolder, which would otherwise delete the folder in which
    // the running xtb is working. Both refusals return before that call, so the results of the
    // previous run remain available.
    if (FRunning) {
        Ui().ShowMessage("An xtb computation is running already. Wait for its end or stop it first.");
        FLastStatus = TXtbRunStatus::Refused;
        return false;
    }
    if (Options.FMMCalculatorPrefs.CheckElMultPossible &&
        !molecule.CheckElMultCombinationPossible(charge, multiplicity, true)) {
        FLastStatus = TXtbRunStatus::Refused;
        return false;
    }
    RemoveRunFolder();
    const fs::path base = MainComputPrefs().FIntegrScratchPath;
    FRunBase = base;
    std::error_code ec;
    // An error is not examined here: without a usable base mkdtemp fails next, and that is where
    // the user gets the message.
    fs::create_directories(base, ec);
    std::string pattern = (base / "run-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and
    // afterwards `pattern` is the name of the new folder. The random part keeps runs that share a
    // scratch folder apart.
    if (::mkdtemp(pattern.data()) == nullptr) {
        Ui().ShowMessage("Cannot create a folder for the xtb computation in \"" + base.string() + "\".");
        FLastStatus = TXtbRunStatus::Failed;
        return false;
    }
    FRunFolder = pattern;
    // Set in advance so that an exception while the input is being written also leaves Failed
    // behind and not the status of an earlier run.
    FLastStatus = TXtbRunStatus::Failed;  // until xtb has ended by itself
    return true;
}

bool TProgComputator::RunXtb(const std::vector<std::string>& arguments, bool showstop) {
    TProgramCall call;
    call.program = XTBBatGenPrefs().fXTBExeFilePos;
    call.arguments = arguments;
    call.workingFolder = FRunFolder;
    call.outputFile = FRunFolder / "res.out";
    bool ended = false;
    {
        // The inner block ends the busy state together with the wait, before the result is looked
        // at.
        const TRunningFlag running(FRunning);
        ended = ExecuteAndWait(call, showstop, kXtbStopLabel);
    }
    if (!ended) {
        // A stopped run may leave half-written files; removing the folder keeps callers from
        // reading them through LastRunFolder().
        RemoveRunFolder();
        FLastStatus = TXtbRunStatus::Stopped;
        return false;
    }
    // Done is provisional: LoadResultFile turns it into Failed when an expected file cannot be
    // loaded.
    FLastStatus = TXtbRunStatus::Done;
    return true;
}

bool TProgComputator::LoadResultFile(TParserList& list, const char* name) {
    if (hfSafeLoadXtbFromFile(list, FRunFolder / name)) return true;
    FLastStatus = TXtbRunStatus::Failed;
    return false;
}

bool TProgComputator::ReadEnergyFile(double& energy) {
    TParserList list;
    if (!LoadResultFile(list, "energy")) return false;
    // Lines are counted from 0, so this is the second line. `energy` is assigned only after the
    // file has loaded and the number has been converted; until then the caller's value is kept.
    energy = StrToFloat(LastString(list.AnsiLine(1)));
    return true;
}

bool TProgComputator::DoSPComputation(const TMolData& molecule, std::int32_t charge, std::int32_t multiplicity,
                                      bool withgrads, bool withmolden) {
    if (!BeginRun(molecule, charge, multiplicity)) return false;
    molecule.SaveToxtbXYZFile(FRunFolder / "geom.xyz");
    // The false means no stop is offered, unlike in the frequency and optimisation runs, which
    // pass true.
    return RunXtb(XtbSPArguments(charge, multiplicity, GfnNum(), withgrads, withmolden), false);
}

bool TProgComputator::DoSPComputation(std::int32_t charge, std::int32_t multiplicity, bool withgrads,
                                      bool withmolden) {
    return DoSPComputation(GetCurMolData(), charge, multiplicity, withgrads, withmolden);
}

bool TProgComputator::ComputeEnergy(const TMolData& molecule, std::int32_t charge, std::int32_t multiplicity,
                                    double& energy) {
    const TNoSpecHints nohints;
    // Gradients are requested although only the energy file is read, so this run has the same
    // arguments as the one in ComputeEnergyAndGradients.
    if (!DoSPComputation(molecule, charge, multiplicity, true, false)) return false;
    return ReadEnergyFile(energy);
}

bool TProgComputator::ComputeEnergy(std::int32_t charge, std::int32_t multiplicity, double& energy) {
    return ComputeEnergy(GetCurMolData(), charge, multiplicity, energy);
}

std::optional<TVectsArray> TProgComputator::ComputeEnergyAndGradients(const TMolData& molecule, std::int32_t charge,
                                                                      std::int32_t multiplicity, double& energy) {
    const TNoSpecHints nohints;
    if (!DoSPComputation(molecule, charge, multiplicity, true, false)) return std::nullopt;
    TParserList list;
    if (!LoadResultFile(list, "gradient")) return std::nullopt;
    const std::int32_t n = molecule.AtomsCount();
    TVectsArray grads;
    for (std::int32_t i = 0; i < n && n + 2 + i < list.Count(); ++i) {
        const std::string_view line = list.AnsiLine(n + 2 + i);
        grads.Add({StrToFloat(GetSubStringByNumInString(line, 0)), StrToFloat(GetSubStringByNumInString(line, 1)),
                   StrToFloat(GetSubStringByNumInString(line, 2))});
    }
    // A truncated file gives fewer vectors than atoms. It is rejected whole, since callers match
    // vectors to atoms by index.
    if (grads.Count() != n) {
        FLastStatus = TXtbRunStatus::Failed;
        return std::nullopt;
    }
    // Read last, so that `energy` remains untouched when the gradients were unusable.
    if (!ReadEnergyFile(energy)) return std::nullopt;
    return grads;
}

std::optional<TDoubleArray> TProgComputator::ComputeMullCharges(const TMolData& molecule, std::int32_t charge,
                                                                std::int32_t multiplicity) {
    const TNoSpecHints nohints;
    if (!DoSPComputation(molecule, charge, multiplicity, true, false)) return std::nullopt;
    std::optional<TDoubleArray> charges;
    TParserList list;
    if (LoadResultFile(list, "charges")) {
        charges.emplace();
        for (std::int32_t i = 0; i < list.Count(); ++i) charges->Add(StrToFloat(list.AnsiLine(i)));
    }
    FHasLastEnergy = false;
    // The energy is an extra here. ReadEnergyFile may set Failed, so the status that belongs to
    // the charges is kept and put back afterwards.
    const TXtbRunStatus status = FLastStatus;
    if (double energy = 0; ReadEnergyFile(energy)) {
        FLastEnergy = energy;
        FHasLastEnergy = true;
    }
    FLastStatus = status;
    return charges;
}

std::optional<TDoubleArray> TProgComputator::ComputeMullCharges(std::int32_t charge, std::int32_t multiplicity) {
    return ComputeMullCharges(GetCurMolData(), charge, multiplicity);
}

bool TProgComputator::DoFreqComputation(const TMolData& molecule, std::int32_t charge, std::int32_t multiplicity) {
    if (!BeginRun(molecule, charge, multiplicity)) return false;
    molecule.SaveToxtbXYZFile(FRunFolder / "geom.xyz");
    // True does not promise that g98.out or hessian exist; the caller finds out when opening them.
    return RunXtb(XtbFreqArguments(charge, multiplicity, GfnNum()), true);
}

std::optional<TMMGeomsTrajectory> TProgComputator::ReadTrajectoryLog(const char* name) {
    TParserList list;
    if (!LoadResultFile(list, name)) return std::nullopt;
    TResultData store;
    store.AddMultXYZFromList(list, false);
    TMMGeomsTrajectory trajectory;
    // A log that loads but yields no job gives an empty trajectory, not nullopt, so callers have
    // to test for both.
    if (store.JobsCount() > 0) {
        const TJobData& job = store.Job(0);
        trajectory.SetCapacity(job.GeometriesCount());
        for (std::int32_t g = 0; g < job.GeometriesCount(); ++g) {
            const TStepGeometry& step = job.Geometry(g);
            auto geom = std::make_unique<TMMGeom>();
            // The atoms come from the job and the coordinates from the step: one atom list serves
            // all structures of the log.
            geom->FillFromAtomsAndCoords(job.fatoms, step, false);
            geom->FHasEnergy = step.FHasEnergy;
            geom->FEnergy = step.FEnergy;
            trajectory.Add(std::move(geom));
        }
    }
    return trajectory;
}

std::optional<TMMGeomsTrajectory> TProgComputator::DoOPtComputation(const TMolData& molecule, std::int32_t charge,
                                                                    std::int32_t multiplicity, std::int32_t optcrit) {
    if (!BeginRun(molecule, charge, multiplicity)) return std::nullopt;
    molecule.SaveToxtbXYZFile(FRunFolder / "geom.xyz");
    // nullopt alone does not tell a stopped run from an unreadable log; LastRunStatus() does, with
    // Stopped or Failed.
    if (!RunXtb(XtbOptArguments(charge, multiplicity, GfnNum(), optcrit), true)) return std::nullopt;
    return ReadTrajectoryLog("xtbopt.log");
}

}  // namespace qm
