// Jobs made from atoms and coordinates, from a molecule, from coordinate text, from a
// force-field trajectory, and deferred jobs read later from the store's stream.
#include "results/resultdata_simplejobs.h"

#include <exception>
#include <string>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_hooks.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"

namespace qm {

// Builds jobs in the result store from data that is already little more than atoms and positions,
// and gathers the best structure of each of many files into a trajectory. Text lines become atom
// and position arrays that go through the array form of AddSimpleGeomJob, while molecules go
// through the AssignMolDataJob group. A deferred job holds only a stream position and a line count
// until FinishLoad reads its lines and fills it as a molecule job. ResultDataHooks is the shared
// state here: its functions parse the coordinate text on both text paths.
TResultDataHooks ResultDataHooks;

namespace {

// Old positions are dropped first, so this replaces the list, whereas AppendMolecule below extends
// it.
void SetPositions(TStepGeometry& geometry, const TMolDataSource& moldata) {
    geometry.SetCount(0);
    geometry.SetCapacity(moldata.AtomsCount());
    for (const TAtomInfo& atom : moldata.Atoms()) geometry.Add(atom.Pos);
}

// The molecule's bonds as the geometry's stored bonds, all of them in the brief list.
void SetBondsFrom(TStepGeometry& geometry, const TMolDataSource& moldata) {
    // Atom indices are copied unshifted, so they fit only when the molecule's atoms start at index
    // 0 of the job.
    geometry.SetBondsCount(0);
    for (const TBondInfo& bond : moldata.Bonds()) geometry.AddBond(bond.atom1, bond.atom2, bond.bondtype);
    geometry.DublicateBriefBonds();
}

void NameJobAndMain(TJobData& job, std::string_view jobname) {
    job.fname = std::string(jobname);
    job.MainGeometry().Name = std::string(jobname);
}

// Atoms and positions of the molecule appended to the job and its final geometry, then
// existence, correctness and slot 0.
void AppendMolecule(TJobData& job, const TMolDataSource& moldata) {
    for (const TAtomInfo& atom : moldata.Atoms()) {
        job.fatoms.Add(atom.AtomType);
        job.MainGeometry().Add(atom.Pos);
    }
    job.MainGeometry().WatchExisting();
    WatchCorrect(job);
    UnderAssignCoords(job);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Jobs from a molecule

void TJobData::AssignMolDataJob(const TMolDataSource& moldata, std::string_view jobname) {
    // Starts from an emptied job, unlike the two variants below, which append to the atoms already
    // there.
    Clear();
    fatoms.Clear();
    for (const TAtomInfo& atom : moldata.Atoms()) fatoms.Add(atom.AtomType);
    SetPositions(MainGeometry(), moldata);
    MainGeometry().WatchExisting();
    WatchCorrect(*this);
    UnderAssignCoords(*this);
    // The molecule's own bonds are not used in this variant. The call comes after the positions
    // have been stored in slot 0.
    SupplyBonds(*this);
    FHideJobNode = true;
    // An empty name leaves the names as Clear left them; the other two variants assign even an
    // empty one.
    if (!jobname.empty()) NameJobAndMain(*this, jobname);
}

void TJobData::AssignMolDataJobWithoutBonds(const TMolDataSource& moldata, std::string_view jobname) {
    AppendMolecule(*this, moldata);
    FHideJobNode = true;
    NameJobAndMain(*this, jobname);
}

void TJobData::AssignMolDataJobWithItsBonds(const TMolDataSource& moldata, std::string_view jobname) {
    // The atoms go in first because the copied bonds refer to them by index.
    AssignMolDataJobWithoutBonds(moldata, jobname);
    SetBondsFrom(MainGeometry(), moldata);
}

void TJobData::FinishLoad() {
    // A job that is already read returns here, so repeated calls do not append its atoms twice.
    if (!FNotReadYet) return;
    TStream* stream = FParentData != nullptr ? FParentData->GetReadStream() : nullptr;
    // Without a stream or a parser the job stays marked as unread, and a later call can still load
    // it.
    if (stream == nullptr || !ResultDataHooks.CoordTextToMolecule) return;
    stream->SetPosition(FReadStreamBegPos);
    std::vector<std::string> lines;
    // A negative line count would turn into a huge size in the cast, hence the lower bound of 0.
    lines.reserve(static_cast<std::size_t>(std::max(FReadStreamLinesCount, 0)));
    // The stream may end before the recorded number of lines; what was read until then is parsed.
    for (std::int32_t i = 0; i < FReadStreamLinesCount && stream->BytesLeft() > 0; ++i)
        lines.push_back(stream->hfReadWLn(60).toStdString());
    const TMolData mol = ResultDataHooks.CoordTextToMolecule(lines);
    // The name is copied because NameJobAndMain reads its view again after assigning fname; a view
    // into fname itself could dangle by then.
    AssignMolDataJobWithItsBonds(mol, std::string(fname));
    // Cleared last, so an exception while reading or parsing leaves the job marked as unread.
    FNotReadYet = false;
}

// ---------------------------------------------------------------------------------------
// Simple jobs of the store

TJobData& TResultData::AddSimpleGeomJob(const TIntArray& atoms, const TVectsArray& coords, std::string_view jobname,
                                        bool unitsbohr) {
    TJobData& job = AddNewJob();
    job.fatoms = atoms;
    TMainGeometry& main = job.MainGeometry();
    main.Assign(coords);
    // Scaled before the positions are stored in slot 0, so both hold angstroms: 2.0 bohr becomes
    // 1.058354498.
    if (unitsbohr) main.MultVects(cSimpleJobsBohrToAngstrom);
    job.ClearFrequencies();
    main.WatchExisting();
    WatchCorrect(job);
    UnderAssignCoords(job);
    SupplyBonds(job);
    job.FHideJobNode = true;
    NameJobAndMain(job, jobname);
    return job;
}

bool TResultData::AddSimpleGeomJob(const TMolDataSource& moldata, std::string_view jobname, bool useitsbonds,
                                   bool countbonds) {
    TJobData& job = AddNewJob();
    job.ClearFrequencies();
    // The molecule's own bonds take precedence over countbonds; with both flags false no bonds are
    // set.
    if (useitsbonds)
        job.AssignMolDataJobWithItsBonds(moldata, jobname);
    else if (countbonds)
        job.AssignMolDataJob(moldata, jobname);
    else
        job.AssignMolDataJobWithoutBonds(moldata, jobname);
    return true;
}

TJobData& TResultData::AddSimpleStructureJob(std::string_view jobname, const TIntArray& atoms,
                                             const TVectsArray& coords) {
    return AddSimpleGeomJob(atoms, coords, jobname, false);
}

bool TResultData::AddSimpleStructureJob(std::string_view jobname, const TMolDataSource& moldata) {
    return AddSimpleGeomJob(moldata, jobname, false, true);
}

TJobData& TResultData::AddSimpleCoordsJobFromList(const TParserList& list, std::int32_t begline,
                                                  std::int32_t lastline, std::string_view jobname,
                                                  bool alwaysexisting, bool unitsbohr) {
    std::vector<std::string> lines;
    // Both ends are included: 5 to 7 gives three lines. The 64-bit counter can pass the largest
    // 32-bit lastline without overflowing.
    for (std::int64_t i = begline; i <= lastline; ++i) lines.emplace_back(list.AnsiLine(static_cast<std::int32_t>(i)));
    TIntArray atoms;
    TVectsArray coords;
    // When the parser reports failure, whatever it had stored is dropped, so the job gets no atoms
    // rather than part of them. Without a parser the arrays simply stay empty.
    if (ResultDataHooks.ReadCoordText && !ResultDataHooks.ReadCoordText(lines, atoms, coords)) {
        atoms.Clear();
        coords.Clear();
    }
    TJobData& job = AddSimpleGeomJob(atoms, coords, jobname, unitsbohr);
    if (alwaysexisting) {
        // Overrides what WatchExisting decided inside AddSimpleGeomJob, so a block without atoms
        // still counts as holding data.
        job.MainGeometry().existing = true;
        if (atoms.Count() == 0) job.MainGeometry().Name += " (no Cartesian coordinates printed)";
    }
    job.MainGeometry().AddSourceLineStrip(list, begline, lastline);
    return job;
}

void TResultData::TryGetEnergiesFromMultXYZFileCaptions() {
    for (const std::unique_ptr<TJobData>& job : fjobs)
        if (job) job->TryExtractEnergiesFromGeomsCaptions();
}

TJobData& TResultData::AddNotYetReadXYZJob(std::string_view jobname, std::int32_t streambegpos,
                                           std::int32_t streamlinescount) {
    TJobData& job = AddNewJob();
    NameJobAndMain(job, jobname);
    job.FNotReadYet = true;
    // This flag belongs to the store, not to the job, so one deferred job sets it for the whole
    // store.
    FDoNotShowSource = true;
    job.FReadStreamBegPos = streambegpos;
    job.FReadStreamLinesCount = streamlinescount;
    job.FHideJobNode = true;
    // Existence and correctness are asserted before any coordinate is known; FinishLoad has both
    // worked out again from the real atoms.
    job.MainGeometry().existing = true;
    job.fCorrect = true;
    return job;
}

TJobData& TResultData::AddMMTrajAsOpt(const TMMGeomsTrajectory& geoms, std::int32_t charge, std::int32_t mult) {
    TJobData& job = AddNewJob();
    job.ftype = jtopt;
    job.fHasChargeMult = true;
    job.fCharge = charge;
    job.fMultiplicity = mult;
    const std::int32_t n = geoms.Count();
    // The last frame supplies the atom list for the whole job, so the frames must share their
    // atoms and order. If that frame is null, the list stays empty.
    if (n > 0 && geoms[n - 1])
        for (const TAtomInfo& atom : geoms[n - 1]->Atoms()) job.fatoms.Add(atom.AtomType);
    job.SetGeometriesCapacity(std::max(n, job.GeometriesCount()));
    for (std::int32_t i = 0; i < n; ++i) {
        // The step is added before the null check, so step numbers follow frame numbers: with the
        // second of three frames null, the second step stays without positions.
        TStepGeometry& step = job.GrowGeometries();
        if (!geoms[i]) continue;
        SetPositions(step, *geoms[i]);
        step.FHasEnergy = geoms[i]->FHasEnergy;
        step.FEnergy = geoms[i]->FEnergy;
    }
    job.SetStandScanBorders();
    job.UpdateOptGeometriesNames();
    job.AddEnergyNamesToGeomDescriptions();
    UnderAssignCoords(job);
    WatchCorrect(job);
    UnderAssignCoords(job);
    SupplyBonds(job);
    job.fname = "Trajectory data";
    return job;
}

// ---------------------------------------------------------------------------------------
// Trajectories from many files

TMXYZTrajectory ReadMXYZTrajectoryFromManyFiles(const std::vector<std::filesystem::path>& fileslist,
                                                bool& foundemptyfiles) {
    TMXYZTrajectory traj;
    traj.SetCapacity(static_cast<std::int32_t>(fileslist.size()));
    foundemptyfiles = false;
    for (const std::filesystem::path& file : fileslist) {
        // A new store for each file keeps the structures of earlier files out of the search for
        // the lowest energy.
        TResultData store;
        TMXYZMol item;
        std::int32_t jobnum = 0;
        std::int32_t geomnum = 0;
        bool found = false;
        try {
            ReadFromFileForAutoProcessing(store, file, jftUnknown);
            found = store.FindBestMinEnGeomAsMXYZMol(item, jobnum, geomnum);
        } catch (const std::exception&) {
            found = false;
        }
        if (found)
            traj.Add(std::move(item));
        else
            foundemptyfiles = true;
    }
    // Naming waits until all files are read, because the form of the names depends on comparing
    // all the structures.
    const bool equal = traj.CheckAtomsEqual();
    for (std::int32_t i = 0; i < traj.Count(); ++i) {
        TMXYZMol& item = traj.Item(i);
        // Numbers count the structures kept, not the files: if the second of four files gives
        // none, the fourth file's becomes "Structure 3".
        if (equal)
            item.str = "Structure " + std::to_string(i + 1);
        else
            item.str = item.MolData ? item.MolData->GetBruttoName() : std::string();
        if (item.HasEnergy) item.str += " E=" + FloatToStr(item.Energy);
    }
    return traj;
}

}  // namespace qm
