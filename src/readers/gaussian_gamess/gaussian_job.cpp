// The Gaussian output job reader: the order of one reading.
#include "readers/gaussian_gamess/gaussian_job.h"

#include <algorithm>
#include <array>
#include <exception>

#include "platform/random_source.h"
#include "platform/ui_outbox.h"
#include "platform/ui_services.h"
#include "readers/gaussian_gamess/gaussian_job_detail.h"
#include "readers/gaussian_gamess/gaussian_oniom.h"
#include "readers/gaussian_gamess/gaussian_step.h"
#include "readers/gaussian_gamess/resultdata_gaussarc.h"
#include "readers/gaussian_gamess/resultdata_gaussroute.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_load.h"

namespace qm {

const std::string_view cGaussOrbitalsHint =
    "Hint: Gaussian prints the molecular orbitals when the route section holds pop=full "
    "(or pop=regular for the orbitals near the frontier) and gfprint for the basis set; "
    "Quillomar then shows the orbitals of the job.";

using namespace gaussjob;

namespace {

// Charge lines and the symmetry block into the abstract; the point group.
// (The matches over the whole window are taken from state.hits when they were found.)
void ReadChargeAndSymmetry(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline,
                           const TGaussJobState& state) {
    if (state.hits)
        job.SearchConspectHits(list, state.hits->multiplicity, state.hits->multiplicitypairs, {-1, -1}, begline,
                               lastline);
    else
        job.SearchConspect(list, {"Multiplicity", "Multiplicity"}, {16, 14}, {-1, -1}, 2, begline, lastline);

    const std::int32_t frame =
        state.hits ? state.hits->frame : list.FindCopyFromTo("Framework group", 2, begline, lastline);
    if (frame < 0) return;
    job.FHasPointGroup = GetFrameGroup(list.AnsiLine(frame), job.FPointGroupName);
    std::int32_t first = frame;
    std::int32_t last = frame;
    static constexpr std::array<std::string_view, 6> markers{
        "Symmetry turned", "Deg. of freedom", "Stoichiometry", "Full point group", "Largest Abelian subgroup",
        "Largest concise Abelian subgroup"};
    for (std::string_view m : markers) {
        const std::int32_t hit = list.FindCopyFromTo(m, 2, std::max(frame - 6, begline), frame + 6);
        if (hit < 0) continue;
        first = std::min(first, hit);
        last = std::max(last, hit);
    }
    job.AddConspectStrip(list, first, last, 1);
}

// The end-of-job lines and the CPU time.
void ReadEndLines(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    job.SearchConspect(list, {"Job cpu time:", "File lengths", "Normal termination of"}, {2, 2, 2}, {-1, -1, -1}, 3,
                       std::max(begline, lastline - 200), lastline);
    for (std::int32_t i = 0; i < job.fdescription.Count(); ++i) {
        const std::string_view line = job.fdescription.AnsiLine(i);
        if (!AtColumn(line, "Job cpu time:", 2)) continue;
        double secs = 0;
        if (GaussCPUTimeFromLine(line, secs)) {
            job.FJobCPUTimeSecs = secs;
            job.FHasJobCPUTime = true;
        }
        return;
    }
}

void ReadJob(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline,
             TGaussJobState& state) {
    job.Clear();
    state.route.curline = begline;
    WatchArc(job, list, begline, lastline);
    WatchRoute_Type(job, list, begline, lastline, state.route);
    job.fname = std::string(JobTypeName(job.ftype));
    if (job.JobTypeHasOpt()) ReadOptParams(job, list, begline, lastline);
    job.FHasOniom = Lower(job.fRouteSection).find("oniom") != std::string::npos;
    const bool methodfromroute = WatchMethod(job, list);
    if (!WatchAtoms_orient(job, list, state.route.curline, lastline, state.orient)) return;
    WatchBasis_alphabetaelectronscount(job, list, begline, lastline);
    state.optimized = true;

    if (job.JobTypeHasOpt()) {
        PrepareStepsTextRelease(job, list, begline, lastline, state);
        ReadGaussSteps(job, list, begline, lastline, state);
    }

    // Final geometry.
    const std::int32_t finalbeg = job.JobTypeHasOpt() ? state.route.curline + 1 : begline;
    if (lastline - finalbeg > 10) {
        FindReadFromGaussList(job.MainGeometry(), list, finalbeg, lastline, false);
        if (job.JobTypeHasOpt())
            job.MainGeometry().Name = state.optimized ? "Optimized geometry" : "Non-optimized geometry";
    }

    if (job.ftype == jtfreq || job.ftype == jtoptfreq) {
        ReadGaussFrequencies(job, list, lastline, state);
        ReadGaussThermochemistry(job, list, begline, lastline);
    }

    if ((job.ftype == jtopt || job.ftype == jtoptfreq) && job.ScanCount() > 0)
        job.ScanBorder(0).name = "Optimization steps";
    if (job.ftype == jtBOMD)
        for (std::int32_t i = 0; i < job.ScanCount(); ++i) job.ScanBorder(i).name = "BOMD steps";
    if (job.ftype == jtscan || job.ftype == jtirc) {
        ReadScanData(job, list, lastline, state);
        job.UpdateScanLastGeometriesHavingEnergies();
    }
    if (job.FHasOniom) ReadOniomNumbersFromGaussList(job, list, begline, lastline);

    SupplyBonds(job);
    ReadChargeAndSymmetry(job, list, begline, lastline, state);
    if (job.HasArc()) AddArcValuesToDescription(job, list);
    ConvertRigidScan(job);
    UpdateChargeSpinFromConspect(job);
    if (methodfromroute) UpdateRU(job, job.fMethodString);
    ReadEndLines(job, list, begline, lastline);
    job.fname = std::string(JobTypeName(job.ftype));
    if (job.JobTypeHasOpt()) job.UpdateOptGeometriesNames();

    job.FHasOrients = true;
    ApplyOrient(job, job.GetMostCommonOrient());
    WatchCorrect(job);
    AddReadErrorStringToName(job);
}

}  // namespace

void ReadFromGaussList(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    TGaussJobState state;
    try {
        ReadJob(job, list, begline, lastline, state);
    } catch (const std::exception&) {
        // A strictly converted field did not convert: keep what was read and mark the job,
        // so that the following jobs of the file still load.
        job.FSignificantReadError = true;
        job.fCorrect = false;
        if (job.fname.empty()) job.fname = std::string(JobTypeName(job.ftype));
        AddReadErrorStringToName(job);
    }
    // Now and then a hint on how to make Gaussian print orbitals (drawn where the
    // hints are shown, so that jobs read on worker threads draw in the order of the jobs).
    RunOnUiThread([] {
        const double draw = Random();
        if (draw < cGaussOrbitalsHintChance && !DoNotShowSpecHints()) Ui().ShowHint(std::string(cGaussOrbitalsHint));
    });
}

}  // namespace qm
