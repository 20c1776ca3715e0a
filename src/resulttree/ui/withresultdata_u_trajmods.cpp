// The result tree window: constructions added to every geometry of the focused node's
// trajectory (dummy atoms, vectors, planes, projections), the common orientation of all
// geometries and the clearing of their vectors and planes.
#include <QAction>
#include <QMenu>

#include "app/ui/Form.h"
#include "current/CurShownVectors.h"
#include "current/SceneGeneration.h"
#include "current/Molecules.h"
#include "current/Selection.h"
#include "platform/ui_services.h"
#include "resulttree/ui/nodedata_u.h"
#include "resulttree/ui/withresultdata_u.h"
#include "results/resultdata_store.h"

namespace qm {

namespace {

TIntArray SelectedAtoms() {
    TIntArray res;
    // The selection array is counted from 1: with 3 selected atoms, entries 1, 2 and 3 are copied
    // in that order. No selection gives an empty array.
    for (std::int32_t i = 1; i <= selected.selnum; ++i) res.Add(selected.selatoms[static_cast<std::size_t>(i)].atomnum);
    return res;
}

// Returns -1 unless exactly one atom is selected; callers check the count first, so they pass on a
// real atom number.
std::int32_t SingleSelected() { return selected.selnum == 1 ? selected.selatoms[1].atomnum : -1; }

// Every listed step is the main geometry of its job.
bool OnlyMainGeometries(const TGeomsTrajectory& traj) {
    // Compares addresses, not coordinates: a step that merely equals the main geometry does not
    // count. An empty trajectory gives true.
    for (std::int32_t i = 0; i < traj.Count(); ++i) {
        const TStepGeometry* step = traj[i];
        if (step == nullptr || step->ParentJob() == nullptr || &step->ParentJob()->GetMainGeometry() != step) return false;
    }
    return true;
}

}  // namespace

// Collects pointers to the stored geometries, not copies, so operations on the list change the
// results themselves. A scan node gives the steps of its scan, the top node the main geometry of
// each job that has one, and a job node all geometries of the job. Any other selection leaves the
// list empty before the check.
std::optional<TGeomsTrajectory> Tresultdataform::GetCurTrajectoryForSelNodeStandCheck(bool atomsmustbeequal) {
    TGeomsTrajectory traj;
    if (auto* scan = dynamic_cast<TStepsCommonNodeData*>(selectednode)) {
        if (TJobData* job = scan->Job()) traj = job->GetScanStepsAsGeomsTrajectory(scan->fscannum);
    } else if (dynamic_cast<TResultNodeData*>(selectednode) != nullptr) {
        for (std::int32_t q = 0; q < ResultData.JobsCount(); ++q)
            if (ResultData.Job(q).HasMainGeometry()) traj.Add(&ResultData.Job(q).GetMainGeometry());
    } else if (dynamic_cast<TJobNodeData*>(selectednode) != nullptr) {
        if (TJobData* job = selectednode->Job())
            for (std::int32_t g = 0; g < job->GeometriesCount(); ++g) traj.Add(&job->Geometry(g));
    }
    if (!traj.StandardCheckForTrajAnalysis(atomsmustbeequal)) return std::nullopt;
    return traj;
}

// Returns the condition unchanged, so a guard can show its message and stop in one expression.
bool Tresultdataform::Require(bool ok, const char* message) {
    if (!ok) Ui().ShowMessage(message);
    return ok;
}

// Tests the objects of the displayed scene, not those of the trajectory's geometries.
bool Tresultdataform::RequireLastObject(bool plane) {
    return plane ? Require(ShownVectors.PlanesCount() > 0, "The scene must contain 1 or more planes.")
                 : Require(ShownVectors.VectorsCount() > 0, "The scene must contain 1 or more vectors.");
}

bool Tresultdataform::RequireLastObjectAndOneAtom(bool plane) {
    // The atom is checked only after the object test has passed, so a failed guard shows one
    // message, not two.
    return RequireLastObject(plane) && Require(selected.selnum == 1, "The scene must contain one selected atom.");
}

// Common path of the construction commands: collect the geometries, widen the list if needed, run
// the operation, then refresh. With rebuild the data is loaded anew through UpdateWithData;
// without it the selected node's geometry is applied again and the scene redrawn.
void Tresultdataform::ModifyAllGeometries(const std::function<bool(TGeomsTrajectory&)>& operation, bool rebuild) {
    std::optional<TGeomsTrajectory> traj = GetCurTrajectoryForSelNodeStandCheck(true);
    if (!traj) return;
    // Dummy atoms go into the atom list of every job concerned, so every geometry of
    // those jobs must get their coordinates, not only the listed ones.
    if (rebuild || OnlyMainGeometries(*traj)) traj->ExpandForAllGeomsInJobs();
    // Taken before the update, so the rebuild branch can find the job again without relying on
    // selectednode.
    const std::int32_t jobnum = selectednode != nullptr ? selectednode->fjobnum : 0;
    operation(*traj);
    // The list points into the stored results, so it is released before the tree and the scene are
    // refreshed.
    traj.reset();
    if (rebuild) {
        UpdateWithData(jobnum);
        if (const TJobData* job = ResultData.JobPtr(jobnum); job != nullptr && job->HasMainGeometry()) {
            // The possible orientations are set from the main geometry first, and then the first
            // of them, number 0, is chosen.
            SetPossibleOrients(job->GetMainGeometry());
            SetOrient(0);
        }
        return;
    }
    // The order matters: the changed geometry becomes current before the scene is generated from
    // it, and drawing is ordered last.
    if (selectednode != nullptr) selectednode->ApplyGeom();
    GenerateScene();
    FMainForm.GeometryChanged();
    FMainForm.OrderDrawing(true);
}

void Tresultdataform::InsertDummiesIntoSelCentersActionExecute() {
    // Just the outcome of the check is used here; ModifyAllGeometries collects the list again for
    // the operation.
    if (!GetCurTrajectoryForSelNodeStandCheck(true)) return;
    if (!Require(selected.selnum > 0, "No atoms are selected.")) return;
    const TIntArray sel = SelectedAtoms();
    ModifyAllGeometries([&](TGeomsTrajectory& t) { return t.AddDummyAtomsIntoCentersOfSelected(sel); }, false);
}

void Tresultdataform::AddVectorsBy2AtomsActionExecute() {
    // Two is a minimum, not an exact count; the whole selection is handed to the operation.
    if (!Require(selected.selnum >= 2, "At least 2 atoms must be selected.")) return;
    const TIntArray sel = SelectedAtoms();
    ModifyAllGeometries([&](TGeomsTrajectory& t) { return t.AddVectorToEachBySelected(sel); }, false);
}

void Tresultdataform::AddPlanesBy3AtomsActionExecute() {
    if (!Require(selected.selnum >= 3, "At least 3 atoms must be selected.")) return;
    const TIntArray sel = SelectedAtoms();
    ModifyAllGeometries([&](TGeomsTrajectory& t) { return t.AddPlaneToEachBySelected(sel); }, false);
}

void Tresultdataform::AddVectsPerpToPlanePassActionExecute() {
    if (!RequireLastObjectAndOneAtom(true)) return;
    // The guard has ensured a single selected atom, so -1 cannot occur here. The plane is not
    // passed along, only the atom.
    const std::int32_t atom = SingleSelected();
    ModifyAllGeometries([&](TGeomsTrajectory& t) { return t.AddVectorToEachPerpToPlanePass(atom); }, false);
}

void Tresultdataform::AddPlanesPerpToVectPassActionExecute() {
    if (!RequireLastObjectAndOneAtom(false)) return;
    const std::int32_t atom = SingleSelected();
    ModifyAllGeometries([&](TGeomsTrajectory& t) { return t.AddPlaneToEachPerpToVectPass(atom); }, false);
}

void Tresultdataform::Add2DummiesByVectActionExecute() {
    if (!RequireLastObject(false)) return;
    // True widens the list to all geometries of the jobs concerned and refreshes through
    // UpdateWithData instead of ApplyGeom.
    ModifyAllGeometries([](TGeomsTrajectory& t) { return t.Add2DummyAtomsToEachByVect(); }, true);
}

void Tresultdataform::Add4DummiesByPlaneActionExecute() {
    if (!RequireLastObject(true)) return;
    ModifyAllGeometries([](TGeomsTrajectory& t) { return t.Add4DummyAtomsToEachByPlane(); }, true);
}

void Tresultdataform::ProjectSelAtomsOnVectsActionExecute() {
    if (!RequireLastObjectAndOneAtom(false)) return;
    const std::int32_t atom = SingleSelected();
    ModifyAllGeometries([&](TGeomsTrajectory& t) { return t.AddProjectedDAtomToEachByVectAndSel(atom); }, false);
}

void Tresultdataform::ProjectSelAtomsOnPlanesActionExecute() {
    if (!RequireLastObjectAndOneAtom(true)) return;
    const std::int32_t atom = SingleSelected();
    ModifyAllGeometries([&](TGeomsTrajectory& t) { return t.AddProjectedDAtomToEachByPlaneAndSel(atom); }, false);
}

void Tresultdataform::SetCommonOrientActionExecute() {
    std::optional<TGeomsTrajectory> traj = GetCurTrajectoryForSelNodeStandCheck(true);
    if (!traj || selectednode == nullptr) return;
    const std::int32_t j = selectednode->fjobnum;
    // Done unconditionally, so geometries outside the selected scan are oriented together with the
    // listed ones.
    traj->ExpandForAllGeomsInJobs();
    TIntArray fitted;
    // With 0, 1 or 2 selected atoms the array stays empty, because fewer than three points cannot
    // fix an orientation in space.
    if (selected.selnum >= 3) fitted = SelectedAtoms();
    traj->SetCommonOrientForAllGeoms(fitted);
    // Drops the pointers into the results before UpdateWithData runs; j was saved earlier for the
    // same reason.
    traj.reset();
    UpdateWithData(j);
    if (const TJobData* job = ResultData.JobPtr(j); job != nullptr && job->HasMainGeometry()) {
        SetPossibleOrients(job->GetMainGeometry());
        SetOrient(0);
    }
}

void Tresultdataform::ClearVectsPlanesActionExecute() {
    std::optional<TGeomsTrajectory> traj = GetCurTrajectoryForSelNodeStandCheck(true);
    if (!traj) return;
    // Widened as for the orientation, so vectors and planes are cleared in all geometries of the
    // jobs, not just in the listed steps.
    traj->ExpandForAllGeomsInJobs();
    traj->ClearVectorsAndPlanes();
    traj.reset();
    if (selectednode != nullptr) selectednode->ApplyGeom();
    GenerateScene();
    FMainForm.GeometryChanged();
    FMainForm.OrderDrawing(true);
}

}  // namespace qm
