// Relaxed scans and constrained optimisations of the shown molecule: xtb's own scan
// ("intrinsic": one xtb run over every value) or the program's own loop of one
// constrained xtb optimisation per value, which keeps every optimisation step.
#include <cmath>
#include <memory>
#include <numbers>

#include "app/optionsdata.h"
#include "compute/xtbcommands.h"
#include "compute/xtbcommands_common.h"
#include "current/BondPerception.h"
#include "current/MolQueries.h"
#include "current/MoleculeText.h"
#include "current/Molecules.h"
#include "foundation/outproc_u.h"
#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "platform/ui_services.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_stepconv.h"
#include "results/resultdata_store.h"

namespace qm {

namespace {

// The scan parameter recorded by a scan job.
void SetScanParam(TJobData& job, const TVariInfo& vari) {
    job.FScanParams.Clear();
    job.FScanParams.AddParam(vari.GetName());
    job.FScanParams.FParams[0].HasVari = true;
    job.FScanParams.FParams[0].Vari = vari;
}

// A new scan job of the options' charge and multiplicity with the atoms given.
TJobData& AddScanJob(const TMolDataSource& atomsof, const TVariInfo& vari) {
    TJobData& job = ResultData.AddNewJob();
    for (const TAtomInfo& atom : atomsof.Atoms()) job.fatoms.Add(atom.AtomType);
    job.ftype = jtscan;
    SetChargeMultOfOptions(job);
    SetScanParam(job, vari);
    return job;
}

// One scan step over step geometries first..last with the parameter's value (text
// units), named "D(1-2-3-4)=180".
void AddScanStep(TJobData& job, const TVariInfo& vari, std::int32_t first, std::int32_t last, double value) {
    TScanBorderData& step = job.GrowScanSteps();
    step.firstgeometry = first;
    step.lastgeometry = last;
    step.scandata.paramsvalues = std::make_unique<TDoubleArray>();
    step.scandata.paramsvalues->Add(value);
    step.name = vari.GetName() + "=" + FloatToStr(value);
}

void FinishScanJob(TJobData& job) {
    job.UpdateScanLastGeometriesHavingEnergies();
    job.UpdateOptGeometriesNames();
    job.AddEnergyNamesToGeomDescriptions();
    UnderAssignCoords(job);
    SupplyBonds(job);
    WatchCorrect(job);
}

// The program's own engine: one constrained optimisation per value, every step kept.
// False when no value was computed (the job is then removed).
bool RunOwnScanLoop(const TPESScanParam& param, double fconst) {
    const TMMCalculatorCalcParams& chargemult = Options.FMMCalculatorCalcParams;
    const std::int32_t optcrit = Options.FMMCalculatorPrefs.MMOptConvergence;
    const TVariInfo vari = param.vari;
    const double coef = vari.GetRadToGradCoefIfNeeded();

    TOutProcForm& progress = OutProcForm();
    progress.Prepare("Computing", 1);
    AddScanJob(GetCurMolData(), vari);
    const std::int32_t jobnum = ResultData.JobsCount() - 1;

    // Each value holds the parameter at the value its start geometry has.
    TPESScanParamsList working;
    TPESScanParam held = param;
    held.autoval = true;
    held.stepscount = 1;
    working.Add(held);

    const std::int32_t count = std::max(param.stepscount, 1);
    std::int32_t base = 0;
    for (std::int32_t t = 0; t < count; ++t) {
        const double target = param.beg + t * param.step;
        // A valence angle measures at most 180 degrees: beyond it the scan goes on from
        // the last geometry that was in range and reflects what it measures.
        const bool inrange = !(t > 0 && vari.typ == vtAngle && std::fabs(target) > std::numbers::pi);
        TJobData& job = ResultData.Job(jobnum);
        if (t > 0 && inrange) base = job.GeometriesCount() - 1;
        TMolData start;
        if (t == 0)
            start = GetCurMolData();
        else
            start.Assign(GetAdvMolData_WithoutBonds(job.Geometry(base)));
        start.CountBonds(true, false, false);
        if (!param.autoval) start.SetVariValue(vari, target, false);

        const std::optional<TMMGeomsTrajectory> frames = ProgComputator().DoScanComputation(
            start, chargemult.Charge, chargemult.Multiplicity, optcrit, fconst, working, true, false);
        if (!frames || frames->Count() == 0) break;
        for (const auto& frame : *frames) job.DoAddOptStepGeometry(*frame, -1, true, frame->FHasEnergy, frame->FEnergy);
        const TMMGeom& last = *(*frames)[frames->Count() - 1];
        double value = last.GetVariValue(vari) * coef;
        if (!inrange) value = target > 0 ? 360 - value : value - 360;
        AddScanStep(job, vari, job.GeometriesCount() - frames->Count(), job.GeometriesCount() - 1, value);

        MolDataToMolecule(last);
        AnnounceMoleculeMoved();
        // OutProc redraws at most every 100 ms; a Cancel pressed since counts at once.
        if (progress.OutProc(static_cast<double>(t + 1) / count) || progress.Canceled) break;
    }
    progress.Finish();

    TJobData& job = ResultData.Job(jobnum);
    if (job.ScanCount() == 0) {
        ResultData.DeleteJob(jobnum);
        return false;
    }
    // Also after Cancel or a failed run: the values done make a consistent job.
    FinishScanJob(job);
    return true;
}

// Every atom of the parameter is an atom of the shown molecule.
bool ParamAtomsExist(const TVariInfo& vari) {
    const std::int32_t nums[4] = {vari.num1, vari.num2, vari.num3, vari.num4};
    for (std::int32_t k = 0; k < VariTypeDigsCount(vari.typ); ++k)
        if (nums[k] < 0 || nums[k] >= AtomsCount) return false;
    return true;
}

}  // namespace

std::optional<std::vector<std::string>> ScanTextOfSelection() {
    if (selected.selnum < 2 || selected.selnum > 4) {
        Ui().ShowMessage("2, or 3 or 4 atoms must be selected.");
        return std::nullopt;
    }
    TPESScanParamsList list;
    TPESScanParam param;
    param.vari = selected.GetVariOrExcept();
    param.beg = GetCurMolData().GetVariValue(param.vari);
    list.Add(param);
    std::vector<std::string> lines;
    list.UpdateStringList(lines);
    return lines;
}

bool DoPeformPESScan(const std::vector<std::string>& text, double fconst, bool intrinsic) {
    TPESScanParamsList params;
    if (!params.UpdateFromStringList(text)) return false;
    return DoPeformPESScan(params, fconst, intrinsic);
}

bool DoPeformPESScan(const TPESScanParamsList& params, double fconst, bool intrinsic) {
    if (params.Count() != 1) throw Exception("Error!");
    if (!ParamAtomsExist(params[0].vari)) {
        Ui().ShowMessage("The scan parameters name an atom that the molecule does not have.");
        return false;
    }
    bool constrained = true;
    for (const TPESScanParam& param : params) constrained = constrained && param.stepscount <= 1;

    if (intrinsic) {
        const TMMCalculatorCalcParams& chargemult = Options.FMMCalculatorCalcParams;
        const std::optional<TMMGeomsTrajectory> trajectory = ProgComputator().DoScanComputation(
            GetCurMolData(), chargemult.Charge, chargemult.Multiplicity, Options.FMMCalculatorPrefs.MMOptConvergence,
            fconst, params, constrained, true);
        if (!trajectory || trajectory->Count() == 0) return false;
        if (constrained)
            ResultData.AddMMTrajAsOpt(*trajectory, chargemult.Charge, chargemult.Multiplicity);
        else
            AddMMTrajAsScanToResData(*trajectory, params);
    } else if (!RunOwnScanLoop(params[0], fconst)) {
        return false;
    }
    LastJob().fname = constrained ? XtbConstrainedOptJobName : XtbPESScanJobName;
    ShowLastJob();
    // The own loop moved the molecule value by value without undo snapshots: the whole
    // run is one step.
    if (!intrinsic && XtbCommandHooks().RecordUndoStep) XtbCommandHooks().RecordUndoStep(LastJob().fname);
    SetComputedJobViews();
    return true;
}

TJobData& AddMMTrajAsScanToResData(const TMMGeomsTrajectory& trajectory, const TPESScanParamsList& params) {
    const TVariInfo vari = params.Count() > 0 ? params[0].vari : TVariInfo{};
    const double coef = vari.GetRadToGradCoefIfNeeded();
    TMolData atomsof;
    if (trajectory.Count() > 0) atomsof.Assign(*trajectory[trajectory.Count() - 1]);
    TJobData& job = AddScanJob(atomsof, vari);
    for (const auto& frame : trajectory) {
        job.DoAddOptStepGeometry(*frame, -1, true, frame->FHasEnergy, frame->FEnergy);
        const std::int32_t g = job.GeometriesCount() - 1;
        AddScanStep(job, vari, g, g, frame->GetVariValue(vari) * coef);
    }
    FinishScanJob(job);
    job.fname = "Trajectory data";
    return job;
}

}  // namespace qm
