// Step trajectories across jobs: building, checking, molecules of the steps and the
// operations that change every listed step.
#include "results/resultdata_geomstraj.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "foundation/qm_exception.h"
#include "molecule/Comparer_u.h"
#include "platform/ui_services.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_hooks.h"
#include "results/resultdata_stepconv.h"

namespace qm {

namespace {

TAtomType SafeType(std::int32_t type) noexcept {
    return type > 0 && type < AtomTypesCount ? static_cast<TAtomType>(type) : TAtomType{0};
}

// Atom i: the job's type i at the step's current position i (the origin without one).
template <class Mol>
void FillStepAtoms(Mol& mol, const TStepGeometry& step) {
    const TJobData* job = step.ParentJob();
    if (job == nullptr) return;
    const std::int32_t n = job->fatoms.Count();
    mol.SetAtomsCapacity(n);
    for (std::int32_t i = 0; i < n; ++i) mol.AddAtom(SafeType(job->fatoms[i]), i < step.Count() ? step[i] : TVect{});
}

TAdvMolData StepMolecule(const TStepGeometry& step) {
    TAdvMolData mol;
    FillStepAtoms(mol, step);
    return mol;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Building and checking

std::vector<TJobData*> TGeomsTrajectory::UniqueJobs() const {
    std::vector<TJobData*> jobs;
    for (const TStepGeometry* step : *this)
        if (step != nullptr && step->ParentJob() != nullptr) jobs.push_back(step->ParentJob());
    std::sort(jobs.begin(), jobs.end(), [](const TJobData* a, const TJobData* b) {
        return a->fjobnum != b->fjobnum ? a->fjobnum < b->fjobnum : std::less<const TJobData*>()(a, b);
    });
    jobs.erase(std::unique(jobs.begin(), jobs.end()), jobs.end());
    return jobs;
}

TIntArray TGeomsTrajectory::GetUniqueJobDataNums() const {
    TIntArray nums;
    for (const TJobData* job : UniqueJobs())
        if (nums.Count() == 0 || nums[nums.Count() - 1] != job->fjobnum) nums.Add(job->fjobnum);
    return nums;
}

void TGeomsTrajectory::ExpandForAllGeomsInJobs() {
    if (Count() == 0) return;
    const std::vector<TJobData*> jobs = UniqueJobs();
    const bool onlyfinal = std::all_of(jobs.begin(), jobs.end(), [](const TJobData* job) {
        return job->MainGeometry().existing && job->GeometriesCount() == 0 && !job->StartGeometry().existing;
    });
    if (onlyfinal) return;
    SetCount(0);
    for (TJobData* job : jobs) {
        if (job->StartGeometry().existing) Add(&job->StartGeometry());
        if (job->MainGeometry().existing) Add(&job->MainGeometry());
        for (std::int32_t i = 0; i < job->GeometriesCount(); ++i) Add(&job->Geometry(i));
    }
}

TJobData* TGeomsTrajectory::FirstJobData() const {
    return Count() > 0 && (*this)[0] != nullptr ? (*this)[0]->ParentJob() : nullptr;
}

bool TGeomsTrajectory::IsConsistent() const {
    if (Count() < 2) return true;
    const TAdvMolData first = GetAdvMolData(0);
    for (std::int32_t i = 1; i < Count(); ++i)
        if (!GetAdvMolData(i).AtomsEqual(first)) return false;
    return true;
}

bool TGeomsTrajectory::CheckAllGeomsHaveOrient0() const {
    for (const TStepGeometry* step : *this)
        if (step == nullptr || step->ParentJob() == nullptr || step->ParentJob()->FCurOrient != 0) return false;
    return true;
}

bool TGeomsTrajectory::StandardCheckForTrajAnalysis(bool atomsmustbeequal) const {
    if (Count() == 0) {
        Ui().ShowMessage("No trajectory found");
        return false;
    }
    if (atomsmustbeequal && !IsConsistent()) {
        Ui().ShowMessage("The set of geometries does not contain equal types of atoms");
        return false;
    }
    if (!CheckAllGeomsHaveOrient0()) {
        const TJobData* job = FirstJobData();
        const std::string name = job != nullptr ? job->SourceAtoms(0).orientname : std::string();
        Ui().ShowMessage("For trajectory analysis, the " + name + " must be set.");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Molecules of a step

TMolData TGeomsTrajectory::GetMolData(std::int32_t index, bool withbonds) const {
    TMolData mol;
    const TStepGeometry* step = (*this)[index];
    if (step == nullptr) return mol;
    FillStepAtoms(mol, *step);
    if (withbonds) {
        const std::int32_t n = mol.AtomsCount();
        for (const TStepBondRec& bond : step->Bonds())
            if (bond.atom1 >= 0 && bond.atom1 < n && bond.atom2 >= 0 && bond.atom2 < n)
                mol.AddBondCheck(bond.bondtype, bond.atom1, bond.atom2, false);
    }
    return mol;
}

TAdvMolData TGeomsTrajectory::GetAdvMolData(std::int32_t index) const {
    const TStepGeometry* step = (*this)[index];
    return step != nullptr ? StepMolecule(*step) : TAdvMolData{};
}

TAdvMolData TGeomsTrajectory::GetAdvMolDataWithBonds(std::int32_t index) const {
    TAdvMolData mol = GetAdvMolData(index);
    const TStepGeometry* step = (*this)[index];
    if (step == nullptr) return mol;
    const std::int32_t n = mol.AtomsCount();
    for (const TStepBondRec& bond : step->Bonds())
        if (bond.atom1 >= 0 && bond.atom1 < n && bond.atom2 >= 0 && bond.atom2 < n)
            mol.AddBondCheck(bond.bondtype, bond.atom1, bond.atom2, true);
    return mol;
}

TMXYZTrajectory TGeomsTrajectory::ConvertToMXYZTrajectory() const {
    TMXYZTrajectory traj;
    traj.SetCapacity(Count());
    for (std::int32_t i = 0; i < Count(); ++i) {
        const TStepGeometry* step = (*this)[i];
        traj.AddSimpleMolData(std::make_unique<TMolData>(GetMolData(i, true)), step != nullptr ? step->Name : "");
        if (step == nullptr) continue;
        TMXYZMol& item = traj.Item(traj.Count() - 1);
        item.HasEnergy = step->FHasEnergy;
        item.Energy = step->FEnergy;
        item.sourcestripbeg = step->sourcebeg;
        item.sourcestriplast = step->sourcelast;
    }
    return traj;
}

// ---------------------------------------------------------------------------------------
// Vectors and planes

namespace {

// Every listed step has what `has` asks of its shown vectors.
bool AllSteps(const TGeomsTrajectory& traj, const std::function<bool(const TShownVectors&)>& has) {
    for (const TStepGeometry* step : traj)
        if (step == nullptr || !has(step->ShownVectors())) return false;
    return true;
}

bool HasVector(const TShownVectors& v) { return v.VectorsCount() > 0; }
bool HasPlane(const TShownVectors& v) { return v.PlanesCount() > 0; }

// Runs `construct` on every step's molecule and its own list of shown vectors.
template <class Construct>
bool ForEachStepVectors(TGeomsTrajectory& traj, const Construct& construct) {
    for (TStepGeometry* step : traj) {
        if (step == nullptr) continue;
        const TMolData mol = GetAdvMolData_WithoutBonds(*step);
        construct(mol, step->EditShownVectors());
    }
    return true;
}

}  // namespace

bool TGeomsTrajectory::AddVectorToEachBySelected(const TIntArray& selatoms) {
    const auto& hook = ResultDataHooks.AddVectorBySelected;
    if (!hook) return false;
    return ForEachStepVectors(*this, [&](const TMolData& mol, TShownVectors& v) { hook(mol, selatoms, v); });
}

bool TGeomsTrajectory::AddPlaneToEachBySelected(const TIntArray& selatoms) {
    const auto& hook = ResultDataHooks.AddPlaneBySelected;
    if (!hook) return false;
    return ForEachStepVectors(*this, [&](const TMolData& mol, TShownVectors& v) { hook(mol, selatoms, v); });
}

bool TGeomsTrajectory::AddVectorToEachPerpToPlanePass(std::int32_t selatom) {
    const auto& hook = ResultDataHooks.AddVectPerpToPlanePass;
    if (!hook || !AllSteps(*this, HasPlane)) return false;
    return ForEachStepVectors(*this, [&](const TMolData& mol, TShownVectors& v) { hook(mol, selatom, v); });
}

bool TGeomsTrajectory::AddPlaneToEachPerpToVectPass(std::int32_t selatom) {
    const auto& hook = ResultDataHooks.AddPlanePerpToVectPass;
    if (!hook || !AllSteps(*this, HasVector)) return false;
    return ForEachStepVectors(*this, [&](const TMolData& mol, TShownVectors& v) { hook(mol, selatom, v); });
}

void TGeomsTrajectory::ClearVectorsAndPlanes() {
    for (TStepGeometry* step : *this)
        if (step != nullptr) step->EditShownVectors().Clear();
}

// ---------------------------------------------------------------------------------------
// Dummy atoms

void TGeomsTrajectory::AppendDummyAtoms(std::int32_t count, const std::vector<TVectsArray>& coords) {
    const std::vector<TJobData*> jobs = UniqueJobs();
    for (TJobData* job : jobs) {
        TOrientSlot& slot = job->SourceAtoms(0);
        for (std::int32_t k = 0; k < count; ++k) slot.atoms.Add(0);
    }
    for (std::int32_t i = 0; i < Count(); ++i) {
        TStepGeometry* step = (*this)[i];
        if (step == nullptr) continue;
        const TVectsArray& add = coords[static_cast<std::size_t>(i)];
        for (std::int32_t k = 0; k < add.Count(); ++k) step->AddSourceCoord(0, add[k]);
        step->FOrientNotApplied = true;
    }
    for (TJobData* job : jobs) {
        SetOrient(*job, 0);
        job->SourceAtoms(0).orientname = cGeometryModifiedByProgram;
        job->FCustomOrientSet = true;
    }
}

namespace {

// The coordinates of the dummy atoms of every listed step, or none when `place` refuses
// one of them.
template <class Place>
bool CollectDummies(TGeomsTrajectory& traj, std::vector<TVectsArray>& coords, const Place& place) {
    coords.assign(static_cast<std::size_t>(traj.Count()), TVectsArray{});
    for (std::int32_t i = 0; i < traj.Count(); ++i) {
        TStepGeometry* step = traj[i];
        if (step == nullptr) continue;
        if (!place(*step, coords[static_cast<std::size_t>(i)])) return false;
    }
    return true;
}

}  // namespace

bool TGeomsTrajectory::AddDummyAtomsIntoCentersOfSelected(const TIntArray& selatoms) {
    std::vector<TVectsArray> coords;
    CollectDummies(*this, coords, [&](TStepGeometry& step, TVectsArray& add) {
        TAdvMolData mol;
        mol.AssignMolData(GetAdvMolData_WithoutBonds(step));
        mol.SetSelectedAtoms(selatoms);
        add.Add(mol.GetMassCenterOfSelectedWithEqualWeights());
        return true;
    });
    AppendDummyAtoms(1, coords);
    return true;
}

bool TGeomsTrajectory::Add2DummyAtomsToEachByVect() {
    std::vector<TVectsArray> coords;
    const bool ok = CollectDummies(*this, coords, [](TStepGeometry& step, TVectsArray& add) {
        const TShownVectors& v = step.ShownVectors();
        if (v.VectorsCount() == 0) return false;
        const TShownVector& last = v.Vector(v.VectorsCount() - 1);
        add.Add(last.pos1);
        add.Add(SumVects(last.pos1, last.vect));
        return true;
    });
    if (!ok) return false;
    AppendDummyAtoms(2, coords);
    return true;
}

bool TGeomsTrajectory::Add4DummyAtomsToEachByPlane() {
    std::vector<TVectsArray> coords;
    const bool ok = CollectDummies(*this, coords, [](TStepGeometry& step, TVectsArray& add) {
        const TShownVectors& v = step.ShownVectors();
        if (v.PlanesCount() == 0) return false;
        const TShownPlane& last = v.Plane(v.PlanesCount() - 1);
        for (const TVect& corner : {last.pos1, last.pos2, last.pos3, last.pos4}) add.Add(corner);
        return true;
    });
    if (!ok) return false;
    AppendDummyAtoms(4, coords);
    return true;
}

bool TGeomsTrajectory::AddProjectedDAtom(const TAtomProjection& projection, std::int32_t selatom, bool onplane) {
    if (!projection) return false;
    std::vector<TVectsArray> coords;
    const bool ok = CollectDummies(*this, coords, [&](TStepGeometry& step, TVectsArray& add) {
        const TShownVectors& v = step.ShownVectors();
        if ((onplane ? v.PlanesCount() : v.VectorsCount()) == 0) return false;
        add.Add(projection(GetAdvMolData_WithoutBonds(step), selatom, v));
        return true;
    });
    if (!ok) return false;
    AppendDummyAtoms(1, coords);
    return true;
}

bool TGeomsTrajectory::AddProjectedDAtomToEachByVectAndSel(std::int32_t selatom) {
    return AddProjectedDAtom(ResultDataHooks.AtomProjectedOnVector, selatom, false);
}

bool TGeomsTrajectory::AddProjectedDAtomToEachByPlaneAndSel(std::int32_t selatom) {
    return AddProjectedDAtom(ResultDataHooks.AtomProjectedOnPlane, selatom, true);
}

// ---------------------------------------------------------------------------------------
// Superposition

void TGeomsTrajectory::SetCommonOrientForAllGeoms(TIntArray& selatoms) {
    if (Count() == 0 || (*this)[0] == nullptr) return;
    if (selatoms.Count() < 3) {
        selatoms.Clear();
        for (std::int32_t i = 0; i < (*this)[0]->Count(); ++i) selatoms.Add(i);
    }
    const auto selected = [&selatoms](TStepGeometry& step) {
        TAdvMolData mol;
        mol.AssignMolData(GetAdvMolData_WithoutBonds(step));
        mol.SetSelectedAtoms(selatoms);
        return mol;
    };
    const TAdvMolData reference = selected(*(*this)[0]).ExtractGeomOfSelectedAtoms();
    for (TStepGeometry* step : *this) {
        if (step == nullptr) continue;
        TAdvMolData mol = selected(*step);
        TComparer comparer;
        comparer.AddStructure(reference);
        comparer.AddStructure(mol.ExtractGeomOfSelectedAtoms());
        comparer.InitWeights();
        double rmsd = 0;
        TTranslation translation;
        if (!comparer.CompareStructures(0, 1, rmsd, translation)) continue;
        mol.MoveRotateCoords(translation);
        SetMolData(*step, mol, 0, false);
        step->FOrientNotApplied = true;
    }
    for (TJobData* job : UniqueJobs()) {
        SetOrient(*job, 0);
        job->SourceAtoms(0).orientname = cGeometryModifiedByProgram;
        job->FCustomOrientSet = true;
    }
}

// ---------------------------------------------------------------------------------------
// Velocities and forces

void TGeomsTrajectory::ComputeVelocitiesAndForcesByCoords() {
    const std::int32_t n = Count();
    for (std::int32_t i = 0; i < n; ++i) {
        TStepGeometry* step = (*this)[i];
        if (step == nullptr) continue;
        const std::int32_t i1 = std::min(i + 1, n - 1);
        const std::int32_t i2 = std::min(i + 2, n - 1);
        const TVectsArray& p0 = *step;
        const TVectsArray& p1 = (*this)[i1] != nullptr ? *(*this)[i1] : p0;
        const TVectsArray& p2 = (*this)[i2] != nullptr ? *(*this)[i2] : p1;
        if (p0.Count() != p1.Count() || p1.Count() != p2.Count()) throw Exception("Error!");
        TGradientsData& grads = step->EditGradients();
        if (grads.GradsCount >= 4) throw Exception("Error, array exceeded.");
        grads.GradsCount += 2;
        TVectsArray& velocity = grads.Grads[static_cast<std::size_t>(grads.GradsCount - 2)];
        TVectsArray& force = grads.Grads[static_cast<std::size_t>(grads.GradsCount - 1)];
        velocity.SetCount(0);
        force.SetCount(0);
        for (std::int32_t a = 0; a < p0.Count(); ++a) {
            const TVect v1 = SubstrVects(p1[a], p0[a]);
            const TVect v2 = SubstrVects(p2[a], p1[a]);
            velocity.Add(v1);
            force.Add(SubstrVects(v2, v1));
        }
        grads.GradNames[static_cast<std::size_t>(grads.GradsCount - 2)] = "Computed velocity";
        grads.GradNames[static_cast<std::size_t>(grads.GradsCount - 1)] = "Computed force";
        grads.NameGradsAsVects = true;
        grads.ShowGradsAsVectsByDef = true;
    }
}

}  // namespace qm
