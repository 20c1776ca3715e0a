/*
 * Turns one xtb run into one or two result jobs. A command checks the atom count, passes the shown
 * molecule with the options' charge and multiplicity to ProgComputator(), and goes on only if
 * something came back. The new job is appended to ResultData, so the helpers find it as the last
 * one; it is then filled in and shown through the hooks. The frequency path also reads files from
 * LastRunFolder(), so those reads have to follow the run they belong to. The own optimiser differs
 * in that its job exists before the run and grows with each step that did not fail.
 */
#include "compute/xtbcommands.h"

#include <memory>
#include <string>

#include "app/optionsdata.h"
#include "compute/MolMechProcessor_u.h"
#include "compute/xtbcommands_common.h"
#include "current/BondPerception.h"
#include "current/MolQueries.h"
#include "current/MoleculeText.h"
#include "current/Molecules.h"
#include "foundation/OutProcNoPercent_u.h"
#include "foundation/CurrentProjectOptions_u.h"
#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "molecule/NucSE_u_hessian.h"
#include "molecule/chemdata_u.h"
#include "platform/message_pump.h"
#include "platform/ui_services.h"
#include "results/filetypes_u.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_load.h"
#include "results/resultdata_stepconv.h"
#include "results/resultdata_store.h"

namespace qm {

namespace {

namespace fs = std::filesystem;

// The options' "no special hints" switch set for the length of a frequency command, and
// the readers' switch with it (g98.out is read inside).
class TNoHintsDuringCommand {
public:
    // The readers' switch is saved in the initialiser, which runs before the body changes it.
    TNoHintsDuringCommand() : readers_(DoNotShowSpecHints()) {
        Options.FDoNotShowSpecHints = true;
        SetDoNotShowSpecHints(true);
    }
    ~TNoHintsDuringCommand() {
        Options.FDoNotShowSpecHints = false;
        SetDoNotShowSpecHints(readers_);
    }
    // A copy would run the destructor a second time and reset the switches while the first object
    // still needs them.
    TNoHintsDuringCommand(const TNoHintsDuringCommand&) = delete;
    TNoHintsDuringCommand& operator=(const TNoHintsDuringCommand&) = delete;

private:
    bool readers_;
};

// The single point of the current molecule: the energy into the status line and the
// clipboard, and the job "Quillomar/xtb SP computation" with it; none when the run
// gave no energy.
TJobData* RunSinglePoint() {
    const TMMCalculatorCalcParams& params = Options.FMMCalculatorCalcParams;
    double energy = 0;
    // A failed run leaves the status line, the clipboard and ResultData as they were.
    if (!ProgComputator().ComputeEnergy(params.Charge, params.Multiplicity, energy)) return nullptr;
    if (XtbCommandHooks().SetStatusText) XtbCommandHooks().SetStatusText(SinglePointStatusText(energy));
    // The clipboard gets the bare number, without the "E=" of the status text, so it can be pasted
    // as a value.
    Ui().SetClipboardText(FloatToStr(energy));
    ResultData.AddSimpleGeomJob(GetCurMolData(), XtbSPJobName, false, true);
    TJobData& job = LastJob();
    job.MainGeometry().FHasEnergy = true;
    job.MainGeometry().FEnergy = energy;
    SetChargeMultOfOptions(job);
    return &job;
}

// The last job of the trajectory as an optimisation job named `name`; none for no or an
// empty trajectory.
TJobData* AddOptimizationJob(const std::optional<TMMGeomsTrajectory>& trajectory, const char* name) {
    // The optional is tested before its Count() is read; the order of the two conditions matters.
    if (!trajectory || trajectory->Count() == 0) return nullptr;
    const TMMCalculatorCalcParams& params = Options.FMMCalculatorCalcParams;
    TJobData& job = ResultData.AddMMTrajAsOpt(*trajectory, params.Charge, params.Multiplicity);
    job.fname = name;
    return &job;
}

// Opens g98.out of the last frequency run as a Gaussian output appended to ResultData;
// the job it added, or none (after a message) when nothing was read.
TJobData* OpenFrequencyOutput() {
    const fs::path g98 = ProgComputator().LastRunFolder() / "g98.out";
    // The count is taken before loading so that a load which reports success but adds no job is
    // noticed. Without this check LastJob() would return an older job, and the caller would
    // overwrite its energy, name and Hessian.
    const std::int32_t before = ResultData.JobsCount();
    TLoadOutcome outcome = TLoadOutcome::Empty;
    try {
        outcome = AddFromFile(ResultData, g98, jftGauss);
    } catch (const Exception& e) {
        Ui().ShowMessage(e.what());
        return nullptr;
    }
    if (outcome != TLoadOutcome::Read || ResultData.JobsCount() == before) {
        Ui().ShowMessage(LoadOutcomeMessage(outcome, jftGauss, g98.string()));
        return nullptr;
    }
    return &LastJob();
}

// xtb's Hessian of the last frequency run into the job; none when it cannot be read.
void LoadXtbHessian(TJobData& job) {
    // The Hessian is built for the job's own atoms, so the job must already hold them from
    // g98.out. It is attached only after a complete read; on failure the pointer is emptied, and a
    // half-read matrix never reaches the job.
    auto hessian = std::make_shared<THessian>(job.fatoms);
    if (hessian->LoadFromxtbHessFile(ProgComputator().LastRunFolder() / "hessian"))
        job.FHessian = std::move(hessian);
    else
        job.FHessian.reset();
}

// The thermochemistry of the job's modes into its description; a refusal of the
// calculator is shown, the job stays.
void WriteThermochemistry(TJobData& job) {
    try {
        job.ComputeThermDataByFreqsWriteToDescr();
    } catch (const Exception& e) {
        Ui().ShowMessage(e.what());
    }
}

// The TOTAL ENERGY that xtb printed in the last run's output.
std::optional<double> LastRunTotalEnergy() {
    TParserList output;
    try {
        // A missing or unreadable res.out only means that there is no energy: the exception ends
        // here and the frequency job is still made.
        output.LoadFromFile(ProgComputator().LastRunFolder() / "res.out");
    } catch (const Exception&) {
        return std::nullopt;
    }
    return XtbTotalEnergyFromOutput(output);
}

// The frequency job opened from g98.out: charge and multiplicity, energy (when given),
// Hessian, name, thermochemistry; then shown.
bool FinishFrequencyJob(const std::optional<double>& energy) {
    TJobData* job = OpenFrequencyOutput();
    if (job == nullptr) return false;
    // The energy goes in before AddEnergyNamesToGeomDescriptions and the thermochemistry, which
    // work on the job as it stands at that moment. Without an energy the main geometry keeps what
    // the reader gave it.
    if (energy) {
        job->MainGeometry().FHasEnergy = true;
        job->MainGeometry().FEnergy = *energy;
    }
    SetChargeMultOfOptions(*job);
    job->AddEnergyNamesToGeomDescriptions();
    LoadXtbHessian(*job);
    job->fname = XtbFreqJobName;
    WriteThermochemistry(*job);
    ShowLastJob();
    SetComputedJobViews();
    return true;
}

}  // namespace

// The static is built on the first call and shared by all callers, so a hook installed later is
// seen by the next command.
TXtbCommandHooks& XtbCommandHooks() {
    static TXtbCommandHooks hooks;
    return hooks;
}

// ---------------------------------------------------------------------------------------
// Texts.

std::string SinglePointStatusText(double energy) {
    return "E=" + FloatToStr(energy) + " (the value has been copied to the clipboard)";
}

// The loop follows the charges, not the types: a charge beyond the end of atomtypes is still
// listed, with type 0.
std::vector<std::string> MullikenChargeLines(const TIntArray& atomtypes, const TDoubleArray& charges) {
    std::vector<std::string> lines{"", "Charges on atoms"};
    for (std::int32_t i = 0; i < charges.Count(); ++i) {
        const int type = i < atomtypes.Count() ? atomtypes[i] : 0;
        std::string prefix = AtomTypeName(type) + std::to_string(i + 1) + ": ";
        // Only short prefixes are padded: "C1: " has 4 characters and gets two blanks, while
        // "Cl100: " has 7 and stays whole. Without the test, resize would cut it to 6.
        if (prefix.size() < 6) prefix.resize(6, ' ');
        lines.push_back(prefix + FloatToStr(charges[i]));
    }
    return lines;
}

// The search runs from the end, so when xtb prints the energy several times the last value wins. A
// matching line whose next word is not a number is passed over and the search goes on upwards.
std::optional<double> XtbTotalEnergyFromOutput(const TParserList& output) {
    for (std::int32_t i = output.Count() - 1; i >= 0; --i) {
        const std::string_view line = output.AnsiLine(i);
        const std::size_t at = line.find("TOTAL ENERGY");
        if (at == std::string_view::npos) continue;
        double value = 0;
        // 12 is the length of "TOTAL ENERGY". From "TOTAL ENERGY  -5.07 Eh" the rest is "  -5.07
        // Eh", and its piece number 0 is the -5.07 that gets parsed.
        if (TryStrToFloat(GetSubStringByNumInString(line.substr(at + 12), 0), value)) return value;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------
// Shared steps (xtbcommands_common.h).

TJobData& LastJob() { return ResultData.Job(ResultData.JobsCount() - 1); }

// The options are read at the time of this call, so they must still hold the values the run was
// given.
void SetChargeMultOfOptions(TJobData& job) {
    job.fHasChargeMult = true;
    job.fCharge = Options.FMMCalculatorCalcParams.Charge;
    job.fMultiplicity = Options.FMMCalculatorCalcParams.Multiplicity;
}

void ShowLastJob() {
    if (XtbCommandHooks().ShowJob) XtbCommandHooks().ShowJob(ResultData.JobsCount() - 1);
}

void SetComputedJobViews() {
    if (XtbCommandHooks().SetPossibleModes) XtbCommandHooks().SetPossibleModes(true, true, false, true);
}

// The order matters: bonds are counted from the new positions, and the hook draws after that.
// ProcessMessages then lets waiting events run, such as a click on Stop, so a long loop stays
// responsive.
void AnnounceMoleculeMoved() {
    AtomsChanged_NoLog(false);
    CountBonds(false);
    if (XtbCommandHooks().MoleculeMoved) XtbCommandHooks().MoleculeMoved();
    ProcessMessages();
}

// Atoms are matched by index alone, so both molecules must list them in the same order. Only
// positions change; types and bonds stay.
void ApplyCoordsToCurrentMolecule(const TMolDataSource& moldata) {
    const std::int32_t n = std::min(AtomsCount, moldata.AtomsCount());
    for (std::int32_t i = 0; i < n; ++i) atoms[static_cast<std::size_t>(i)]->pos = moldata.Atom(i).Pos;
}

// ---------------------------------------------------------------------------------------
// Single points.

bool DoComputeEnergy() {
    if (AtomsCount == 0 || !ProgComputator().CheckCorrectChars()) return false;
    TJobData* job = RunSinglePoint();
    if (job == nullptr) return false;
    job->AddEnergyNamesToGeomDescriptions();
    ShowLastJob();
    SetComputedJobViews();
    return true;
}

// The other commands come here for one atom or none; with none, this test makes them return false.
bool DoComputeSP() {
    if (AtomsCount != 1) return false;
    TJobData* job = RunSinglePoint();
    if (job == nullptr) return false;
    // A single atom has no vibrations, yet the job is typed as a frequency job because it carries
    // thermochemistry.
    job->ftype = jtfreq;
    WriteThermochemistry(*job);
    job->FHideJobNode = false;
    ShowLastJob();
    SetComputedJobViews();
    return true;
}

bool DoComputeMullikenCharges() {
    if (AtomsCount == 0 || !ProgComputator().CheckCorrectChars()) return false;
    SetDefaultAtomsCapInfo();
    if (XtbCommandHooks().DecAtomsCaptions) XtbCommandHooks().DecAtomsCaptions();
    const TMMCalculatorCalcParams& params = Options.FMMCalculatorCalcParams;
    TProgComputator& xtb = ProgComputator();
    const std::optional<TDoubleArray> charges = xtb.ComputeMullCharges(params.Charge, params.Multiplicity);
    // The values are stored by atom index, so a list of another length is refused before any job
    // is added.
    if (!charges || charges->Count() != AtomsCount) return false;

    ResultData.AddSimpleGeomJob(GetCurMolData(), XtbSPJobName, false, true);
    TJobData& job = LastJob();
    job.FHideJobNode = true;
    TMainGeometry& main = job.MainGeometry();
    // The energy is a by-product of the charge run; FHasEnergy tells whether FEnergy means
    // anything.
    main.FHasEnergy = xtb.FHasLastEnergy;
    main.FEnergy = xtb.FLastEnergy;
    SetChargeMultOfOptions(job);
    job.AddEnergyNamesToGeomDescriptions();
    for (const std::string& line : MullikenChargeLines(job.fatoms, *charges)) main.Description.Add(line);
    const std::int32_t prop = main.AddProp(MullikenChargesPropName);
    // If no property could be added, the charges remain readable in the description.
    if (prop >= 0) main.Prop(prop).values.assign(charges->begin(), charges->end());

    ShowLastJob();
    // The charges belong to the main geometry, so its node is focused before the captions are
    // switched on.
    if (XtbCommandHooks().ActivateMainNode) XtbCommandHooks().ActivateMainNode(ResultData.JobsCount() - 1);
    if (XtbCommandHooks().ShowPropsOnAtoms) XtbCommandHooks().ShowPropsOnAtoms();
    SetComputedJobViews();
    return true;
}

// ---------------------------------------------------------------------------------------
// Optimisations.

bool DoOwnOptimization() {
    if (AtomsCount <= 1) return DoComputeSP();
    if (!ProgComputator().CheckCorrectChars()) return false;
    std::unique_ptr<TMolMechProcessor> processor = GetCurMolDataAsMMProcessor();

    SetComputedJobViews();
    if (XtbCommandHooks().ClearSourceViews) XtbCommandHooks().ClearSourceViews();

    ResultData.AddSimpleGeomJob(*processor, XtbOwnOptJobName, false, true);
    // The job is kept by number and looked up again in each step, so no reference has to stay
    // valid while the optimiser runs and messages are processed.
    const std::int32_t jobnum = ResultData.JobsCount() - 1;
    {
        TJobData& job = ResultData.Job(jobnum);
        job.ftype = jtopt;
        SetChargeMultOfOptions(job);
        AssignCoordsFromMolData(job.StartGeometry(), *processor);
        // The start geometry takes its bonds from the main geometry, so this has to come before
        // the main one is cleared.
        job.StartGeometry().AssignBonds(job.MainGeometry(), false);
        job.StartGeometry().existing = true;
        job.MainGeometry().Clear();
        job.FHideJobNode = false;
    }

    TOutProcNoPercentForm& progress = OutProcNoPercentForm();
    progress.Prepare("Optimizing the geometry; the gradients are computed with xtb", TCancelButtonCaption::cbcStop);
    // The first callback is asked whether to stop; the second receives each step, which moves the
    // shown molecule and adds a geometry to the job.
    const TOwnOptResult result = RunOwnOptimization(
        *processor, [&progress] { return progress.OutProc(); },
        [jobnum](const TMolMechProcessor& step) {
            // A failed step brings no new structure: nothing to add or show.
            if (step.LastStepOutcome() == TOptStepOutcome::Failed) return;
            ApplyCoordsToCurrentMolecule(step);
            ResultData.Job(jobnum).DoAddOptStepGeometry(step, -1, true, step.FCurPointCalculated, step.FCurEnergy);
            AnnounceMoleculeMoved();
        });
    if (FProgramStopped) return false;
    progress.Finish();

    TJobData& job = ResultData.Job(jobnum);
    // This also covers a run whose steps all failed, since the callback adds nothing for those.
    if (job.GeometriesCount() == 0) {
        // Stopped before the first step: the job would hold nothing computed.
        ResultData.DeleteJob(jobnum);
        return false;
    }
    // The main geometry was emptied before the run and now takes the coordinates and energy of the
    // last step kept.
    const TStepGeometry& last = job.Geometry(job.GeometriesCount() - 1);
    TMainGeometry& main = job.MainGeometry();
    AssignCoordsFromMolData(main, GetAdvMolDataConst_WithoutBonds(last));
    main.FHasEnergy = last.FHasEnergy;
    main.FEnergy = last.FEnergy;
    job.StartGeometry().Name = "Initial geometry";
    job.StartGeometry().WatchExisting();
    main.WatchExisting();
    WatchCorrect(job);
    job.SetStandScanBorders();
    job.UpdateOptGeometriesNames();
    job.AddEnergyNamesToGeomDescriptions();
    UnderAssignCoords(job);
    SupplyBonds(job);
    // The name is set after the general naming passes, so they cannot replace it.
    main.Name = OwnOptFinalGeometryName(result);
    ShowLastJob();
    // The steps moved the molecule without undo snapshots: the whole run is one step.
    if (XtbCommandHooks().RecordUndoStep) XtbCommandHooks().RecordUndoStep(XtbOwnOptJobName);
    return true;
}

bool DoIntrinsicXtbOptimization() {
    if (AtomsCount <= 1) return DoComputeSP();
    const TMMCalculatorCalcParams& params = Options.FMMCalculatorCalcParams;
    const std::optional<TMMGeomsTrajectory> trajectory = ProgComputator().DoOPtComputation(
        GetCurMolData(), params.Charge, params.Multiplicity, Options.FMMCalculatorPrefs.MMOptConvergence);
    if (AddOptimizationJob(trajectory, XtbIntrinsicOptJobName) == nullptr) return false;
    ShowLastJob();
    SetComputedJobViews();
    return true;
}

// ---------------------------------------------------------------------------------------
// Frequencies.

bool DoComputeFrequencies() {
    if (AtomsCount <= 1) return DoComputeSP();
    if (!ProgComputator().CheckCorrectChars()) return false;
    // The guard needs a name: an unnamed temporary would end at this line, before g98.out is read.
    const TNoHintsDuringCommand nohints;
    const TMMCalculatorCalcParams& params = Options.FMMCalculatorCalcParams;
    if (!ProgComputator().DoFreqComputation(GetCurMolData(), params.Charge, params.Multiplicity)) return false;
    // The energy of this very run, never one of an earlier run.
    return FinishFrequencyJob(LastRunTotalEnergy());
}

bool DoOptimizationAndFrequencies() {
    if (AtomsCount <= 1) return DoComputeSP();
    if (!ProgComputator().CheckCorrectChars()) return false;
    const TNoHintsDuringCommand nohints;
    const TMMCalculatorCalcParams& params = Options.FMMCalculatorCalcParams;
    const std::optional<TMMGeomsTrajectory> trajectory = ProgComputator().DoOPtComputation(
        GetCurMolData(), params.Charge, params.Multiplicity, Options.FMMCalculatorPrefs.MMOptConvergence);
    if (!trajectory || trajectory->Count() == 0) return false;
    const TMMGeom& lastframe = *(*trajectory)[trajectory->Count() - 1];
    // The frequencies are computed for this very structure, so the energy of the last optimisation
    // frame serves the frequency job too.
    const std::optional<double> energy =
        lastframe.FHasEnergy ? std::optional<double>(lastframe.FEnergy) : std::nullopt;
    TMolData frame;
    frame.Assign(lastframe);
    // The result needs no test, because an empty trajectory has already returned above.
    AddOptimizationJob(trajectory, XtbOptBeforeFreqJobName);

    MolDataToMolecule(frame);
    ProcessMessages();
    // The optimisation job already exists, so a failed frequency run still counts as success and
    // that job is shown.
    if (!ProgComputator().DoFreqComputation(frame, params.Charge, params.Multiplicity)) {
        ShowLastJob();
        return true;
    }
    FinishFrequencyJob(energy);
    return true;
}

}  // namespace qm
