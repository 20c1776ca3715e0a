// Trajectories into jobs, and the reading of multi-structure XYZ files of any size.
#include "structfiles/trajectory_jobs.h"

#include <functional>
#include <memory>
#include <string>

#include "foundation/simplefuncs_text.h"
#include "foundation/withtextsimple.h"
#include "results/bigfilesparser_u.h"
#include "structfiles/bigfile_road.h"
#include "results/resultdata_finish.h"

namespace qm {

namespace {

// How the core treats the structures besides the caller's choices.
struct TTrajectoryUse {
    // The structures' bonds were perceived from their coordinates as a step perceives its
    // own: the steps take them over instead of perceiving them once more.
    bool takeperceivedbonds = false;
    // Called once a structure has been taken over (the owner may free it then).
    std::function<void(std::int32_t)> taken;
};

// An item without a molecule reads as one with no atoms, so callers need no null test. The
// reference points into the item and lives no longer than its MolData.
const TMolData& MoleculeOf(const TMXYZMol& item) {
    static const TMolData empty;
    return item.MolData ? *item.MolData : empty;
}

void AddDescriptionLines(TParserList& description, const TMXYZMol& item) {
    if (item.description)
        for (const std::string& line : *item.description) description.Add(line);
}

void AddStepsToJob(TJobData& job, const TMXYZTrajectory& traj, bool showsourcelines, const TParserList* parserlist,
                   const TTrajectoryUse& use) {
    const std::int32_t n = traj.Count();
    // Room for all n new steps is made once, on top of the geometries the job already has.
    job.SetGeometriesCapacity(job.GeometriesCount() + n);
    for (std::int32_t i = 0; i < n; ++i) {
        const TMXYZMol& item = traj.Item(i);
        const TMolData& mol = MoleculeOf(item);
        TStepGeometry& step = job.GrowGeometries();
        step.SetCapacity(mol.AtomsCount());
        for (const TAtomInfo& atom : mol.Atoms()) step.Add(atom.Pos);
        step.Name = item.str;
        AddDescriptionLines(step.Description, item);
        // The strip numbers refer to lines of `parserlist`, so without that list there is nothing
        // to copy.
        if (showsourcelines && parserlist != nullptr)
            step.AddSourceLineStrip(*parserlist, item.sourcestripbeg, item.sourcestriplast);
        // The record is copied into a new object, so later changes to the step's record leave the
        // trajectory's one as it was.
        if (item.FileDataForQJL) step.FFileDataForQJL = std::make_shared<TFileReadDataForQJL>(*item.FileDataForQJL);
        if (use.takeperceivedbonds && mol.BondsCount() > 0) {
            for (const TBondInfo& bond : mol.Bonds()) step.AddBond(bond.atom1, bond.atom2, bond.bondtype);
            step.DublicateBriefBonds();
        }
        // This has to stay the last use of the item: the hook may free the molecule, as the one of
        // AddMultXYZFromBigFile does, and `mol` then refers to nothing.
        if (use.taken) use.taken(i);
    }
}

// Needs at least one structure, since item 0 supplies the atom types and the formula;
// AddTrajectory turns empty trajectories away. That the structures really share their atoms is not
// tested here.
void AddEqualAtomsTrajectory(TResultData& store, const TMXYZTrajectory& traj, bool canappendsecondscanstep,
                             bool showsourcelines, const TParserList* parserlist, const TTrajectoryUse& use) {
    const TMolData& first = MoleculeOf(traj.Item(0));
    // Taken before AddStepsToJob, whose hook may free the first molecule; `first` must not be used
    // after that call.
    const std::string formula = first.GetBruttoName();
    const std::int32_t count = traj.Count();
    // The job count is tested first because Job(JobsCount() - 1) needs an existing job. Only the
    // number of atoms is compared, not their types, and the job keeps the types it has.
    const bool append = canappendsecondscanstep && store.JobsCount() > 0 &&
                        store.Job(store.JobsCount() - 1).fatoms.Count() == first.AtomsCount() &&
                        store.Job(store.JobsCount() - 1).ScanCount() > 0;
    if (!append) {
        TJobData& job = store.AddNewJob();
        for (const TAtomInfo& atom : first.Atoms()) job.fatoms.Add(atom.AtomType);
    }
    // Either the job just added or the one being appended to; from here on both cases work on the
    // store's last job.
    TJobData& job = store.Job(store.JobsCount() - 1);
    const bool hascputime = traj.HasTotalJobsCPUTime();
    const double cputime = traj.GetTotalJobsCPUTimeSecs();
    AddStepsToJob(job, traj, showsourcelines, parserlist, use);
    if (append) {
        TScanBorderData& scan = job.GrowScanSteps();
        // Borders are inclusive indices from 0. With 5 geometries before and 3 structures added,
        // GeometriesCount() is 8 and the new scan step runs from 5 to 7.
        scan.firstgeometry = job.GeometriesCount() - count;
        scan.lastgeometry = job.GeometriesCount() - 1;
    } else {
        job.SetStandScanBorders();
        // The total CPU time is noted just for a new job; an appended trajectory leaves the
        // descriptions of the scan steps alone.
        if (hascputime) {
            TScanBorderData& scan = job.ScanBorder(0);
            if (!scan.Description) scan.Description = std::make_unique<TParserList>();
            scan.Description->Add("Total jobs CPU time: " + FloatToStr(cputime) + " seconds");
        }
    }
    WatchCorrect(job);
    UnderAssignCoords(job);
    SupplyBonds(job);
    // Only the last scan step is renamed, so after appending, the earlier ones keep their names.
    job.ScanBorder(job.ScanCount() - 1).name = "ZYZ geometries";
    job.fname = "Multiple files for structure " + formula;
    job.TryExtractEnergiesFromGeomsCaptions();
}

// Each structure becomes a job of its own, so there are no scan steps and nothing is appended to
// an earlier job.
void AddDifferentAtomsTrajectory(TResultData& store, const TMXYZTrajectory& traj, bool showsourcelines,
                                 const TParserList* parserlist, const TTrajectoryUse& use) {
    for (std::int32_t i = 0; i < traj.Count(); ++i) {
        const TMXYZMol& item = traj.Item(i);
        store.AddSimpleStructureJob(item.str, MoleculeOf(item));
        // AddSimpleStructureJob has just put its job at the end of the store, so the last job is
        // the one for this item.
        TMainGeometry& main = store.Job(store.JobsCount() - 1).MainGeometry();
        if (showsourcelines && parserlist != nullptr)
            main.AddSourceLineStrip(*parserlist, item.sourcestripbeg, item.sourcestriplast);
        main.Description.Add(item.str);
        AddDescriptionLines(main.Description, item);
        if (use.taken) use.taken(i);
    }
    store.fName = "Multiple structures (different types of atoms)";
    store.TryGetEnergiesFromMultXYZFileCaptions();
    store.FShowAsUpNode = true;
}

void AddTrajectory(TResultData& store, const TMXYZTrajectory& traj, bool canappendsecondscanstep,
                   bool autocheckatomsequal, bool atomsequal, bool showsourcelines, const TParserList* parserlist,
                   const TTrajectoryUse& use) {
    // Must come before the branches, because the equal-atoms one reads item 0 unconditionally.
    if (traj.Count() == 0) return;
    // The check needs all molecules still in place, so it runs before either branch starts handing
    // items to the hook.
    if (autocheckatomsequal) atomsequal = traj.CheckAtomsEqual();
    if (atomsequal)
        AddEqualAtomsTrajectory(store, traj, canappendsecondscanstep, showsourcelines, parserlist, use);
    else
        AddDifferentAtomsTrajectory(store, traj, showsourcelines, parserlist, use);
}

}  // namespace

void DoAddMultXYZFromTrajectory(TResultData& store, const TMXYZTrajectory& geomstraj, bool canappendsecondscanstep,
                                bool autocheckatomsequal, bool atomsequal, bool showsourcelines,
                                const TParserList* parserlist) {
    // A default TTrajectoryUse has no hook and takes no bonds over, so the trajectory keeps its
    // molecules.
    AddTrajectory(store, geomstraj, canappendsecondscanstep, autocheckatomsequal, atomsequal, showsourcelines,
                  parserlist, TTrajectoryUse{});
}

void AddMultXYZFromBigFile(TResultData& store, const std::filesystem::path& filename, bool& showsource,
                           const TReadByParts& filter) {
    // Set at once, so the caller finds false if opening or reading the file raises.
    showsource = false;
    TBigFilesParser parser(filename, BigFileSizeHint(store, filename));
    TMXYZTrajectory traj;
    traj.UpdateFromTextWithBigPList(parser, TMXYZReadOptions(filter, true, false));

    // One caption anywhere is enough to leave all names as read: if only the second of three
    // structures has one, the other two stay unnamed.
    bool captioned = false;
    for (std::int32_t j = 0; j < traj.Count() && !captioned; ++j) captioned = StringFilled(traj.Item(j).str);
    // The numbers count the structures read, not the frames of the file: frames 0, 10 and 20
    // become Geometry 1, 2 and 3.
    if (!captioned)
        for (std::int32_t j = 0; j < traj.Count(); ++j) traj.Item(j).str = "Geometry " + std::to_string(j + 1);

    // Kept in a variable because the store's name below needs it after the molecules have been
    // freed, when a fresh check would see only empty ones.
    const bool atomsequal = traj.CheckAtomsEqual();
    const bool whole = parser.SimplyKeepingParserList();
    // The structures were read with their bonds perceived; each is freed once its step
    // holds it, so a long trajectory is not held twice.
    TTrajectoryUse use;
    use.takeperceivedbonds = true;
    // AddTrajectory sees the trajectory as const; the freeing goes through this captured
    // reference, so `traj` must outlive the call.
    use.taken = [&traj](std::int32_t i) { traj.Item(i).MolData.reset(); };
    AddTrajectory(store, traj, false, false, atomsequal, whole, parser.ParserList(), use);

    store.FDoNotShowSource = !whole;
    showsource = whole;
    // Replaces the name that AddDifferentAtomsTrajectory gave the store, and so has to follow
    // AddTrajectory.
    store.fName = atomsequal ? "Multiple XYZ files" : "Multiple XYZ files (different atoms)";
}

}  // namespace qm
