// Orientation bookkeeping of a job: switching slots, promoting a slot to the standard
// one, superposing the geometries, centroid pseudo-atoms and element numbers taken from
// the previous job.
#include <algorithm>
#include <utility>
#include <vector>

#include "foundation/qm_exception.h"
#include "molecule/Comparer_u.h"
#include "molecule/MolData_axes.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_maingeom.h"
#include "results/resultdata_stepconv.h"
#include "results/resultdata_store.h"

namespace qm {

namespace {

bool JobSlot(TOrient o) noexcept { return o >= 0 && o < cMaxOrientsCount; }

// Every geometry of the job that holds coordinates per slot: the steps, then the start
// and the final geometry when they exist.
std::vector<TStepGeometry*> StepsThenMainGeometries(TJobData& job) {
    std::vector<TStepGeometry*> res;
    res.reserve(static_cast<std::size_t>(job.GeometriesCount()) + 2);
    for (std::int32_t i = 0; i < job.GeometriesCount(); ++i) res.push_back(&job.Geometry(i));
    if (job.StartGeometry().existing) res.push_back(&job.StartGeometry());
    if (job.MainGeometry().existing) res.push_back(&job.MainGeometry());
    return res;
}

// The motion that lays `mol` best on `reference`; false when the two cannot be paired.
bool FitOnto(const TMolData& reference, const TMolData& mol, TTranslation& translation) {
    if (reference.AtomsCount() == 0 || reference.AtomsCount() != mol.AtomsCount()) return false;
    TComparer comparer;
    comparer.AddStructure(reference);
    comparer.AddStructure(mol);
    if (!comparer.InitWeights()) return false;
    double rmsd = 0;
    return comparer.CompareStructures(0, 1, rmsd, translation);
}

// The molecule's positions written into slot 0 of the step when they fit it; silent.
bool WriteSlot0Coords(TStepGeometry& step, const TMolData& mol) {
    const TJobData* job = step.ParentJob();
    if (job == nullptr || !step.HasOrient(0)) return false;
    const TIntArray& atoms = job->SourceAtoms(0).atoms;
    const std::int32_t n = mol.AtomsCount();
    if (n != step.SourceCoords(0).Coords.Count() || n != atoms.Count()) return false;
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t type = atoms[i] > 0 && atoms[i] < AtomTypesCount ? atoms[i] : 0;
        if (type != mol.Atom(i).AtomType) return false;
    }
    return SetMolData(step, mol, 0, false);
}

// Puts a molecule into its principal axes; one that has none is left where it is.
void ToPrincipalAxes(TMoldataWithA& mol) {
    try {
        mol.SetPrincipalAxes();
    } catch (const Exception&) {
        mol.RestoreOldAxes();
    }
}

}  // namespace

bool ApplyOrient(TJobData& job, TOrient orient) {
    if (!JobSlot(orient) || !job.SourceAtoms(orient).existing) return false;
    job.FCurOrient = orient;
    job.fatoms = job.SourceAtoms(orient).atoms;
    if (job.StartGeometry().existing) job.StartGeometry().ApplyOrient(orient);
    if (job.MainGeometry().existing) job.MainGeometry().ApplyOrient(orient);
    if (job.JobTypeHasOpt())
        for (std::int32_t i = 0; i < job.GeometriesCount(); ++i) job.Geometry(i).ApplyOrient(orient);
    return true;
}

void SetOrient(TJobData& job, TOrient neworient) { ApplyOrient(job, neworient); }

void AssignSourceAtoms(TJobData& job, TOrient source, TOrient dist) {
    if (!JobSlot(source) || !JobSlot(dist) || source == dist) return;
    job.SourceAtoms(dist) = job.SourceAtoms(source);
}

void SetOrientAsStandard(TJobData& job, TOrient orient) {
    if (orient == 0 || !JobSlot(orient) || !job.SourceAtoms(orient).existing) return;
    AssignSourceAtoms(job, orient, 0);
    for (TStepGeometry* step : StepsThenMainGeometries(job)) {
        const TSourceCoordsRec copy = step->SourceCoords(orient);
        step->EditSourceCoords(0) = copy;
        step->FOrientNotApplied = true;
    }
    SetOrient(job, 0);
}

void SetCommonOrients(TJobData& job) {
    TStepGeometry& refgeometry = job.GeometriesCount() > 0 ? job.Geometry(0) : job.GetMainGeometry();
    const TMoldataWithA reference = GetAdvMolData_WithoutBonds(refgeometry);
    const TOrient oldorient = job.FCurOrient;
    SetOrient(job, 0);
    for (TStepGeometry* step : StepsThenMainGeometries(job)) {
        TMoldataWithA mol = GetAdvMolData_WithoutBonds(*step);
        TTranslation translation;
        if (!FitOnto(reference, mol, translation)) continue;
        mol.MoveRotateCoords(translation);
        if (WriteSlot0Coords(*step, mol)) step->FOrientNotApplied = true;
    }
    job.SourceAtoms(0).orientname = cOrientSetByProgram;
    job.FCustomOrientSet = true;
    SetOrient(job, oldorient);
}

TMolDatasList FindCommonOrientsByLastGeom(const TJobData& job) {
    TMolDatasList res;
    const std::int32_t steps = job.GeometriesCount();
    if (steps == 0) return res;
    TMoldataWithA reference = GetAdvMolDataConst_WithoutBonds(job.Geometry(steps - 1));
    ToPrincipalAxes(reference);
    res.SetCapacity(steps);
    for (std::int32_t i = 0; i < steps; ++i) {
        auto mol = std::make_unique<TMoldataWithA>(GetAdvMolDataConst_WithoutBonds(job.Geometry(i)));
        ToPrincipalAxes(*mol);
        TTranslation translation;
        if (FitOnto(reference, *mol, translation)) mol->MoveRotateCoords(translation);
        res.Add(std::move(mol));
    }
    return res;
}

void SetCentroidsForAllGeoms(TJobData& job, std::span<const TIntArray> arrs) {
    if (job.FCurOrient != 0) SetOrient(job, 0);
    TOrientSlot& slot = job.SourceAtoms(0);
    const std::int32_t n = slot.atoms.Count();
    for (std::size_t k = 0; k < arrs.size(); ++k) slot.atoms.Add(0);
    // The new atoms have no counterpart in the other slots.
    for (TOrient s = 1; s < cMaxOrientsCount; ++s) {
        TIntArray& nums = job.StandOrientAtomNums(s);
        if (nums.Count() != n) continue;
        for (std::size_t k = 0; k < arrs.size(); ++k) nums.Add(-1);
    }
    for (TStepGeometry* step : StepsThenMainGeometries(job)) {
        if (!step->HasOrient(0)) continue;
        std::vector<TVect> centres;
        centres.reserve(arrs.size());
        for (const TIntArray& group : arrs) {
            TVect sum{};
            std::int32_t used = 0;
            for (const std::int32_t a : group) {
                if (a < 0 || a >= step->Count()) continue;
                sum = SumVects(sum, (*step)[a]);
                ++used;
            }
            centres.push_back(used > 0 ? MultVect(sum, 1.0 / used) : TVect{});
        }
        TSourceCoordsRec& rec = step->EditSourceCoords(0);
        const std::int32_t old = rec.Coords.Count();
        rec.Coords.SetCount(old + static_cast<std::int32_t>(centres.size()));
        for (std::size_t k = 0; k < centres.size(); ++k) rec.Coords[old + static_cast<std::int32_t>(k)] = centres[k];
        step->FOrientNotApplied = true;
    }
    slot.orientname = cOrientModifiedByProgram;
    job.FCustomOrientSet = true;
    SetOrient(job, 0);
}

void TryToIdentifyAtomsByPrevJob(TJobData& job) {
    const auto* store = dynamic_cast<const TResultData*>(job.FParentData);
    if (store == nullptr) return;
    std::int32_t index = -1;
    if (store->JobPtr(job.fjobnum) == &job) {
        index = job.fjobnum;
    } else {
        for (std::int32_t i = 0; i < store->JobsCount(); ++i)
            if (store->JobPtr(i) == &job) {
                index = i;
                break;
            }
    }
    if (index <= 0) return;
    TryToIdentifyAtomsByPrevJob(job, store->JobPtr(index - 1));
}

void TryToIdentifyAtomsByPrevJob(TJobData& job, const TJobData* prevjob) {
    if (prevjob == nullptr || !prevjob->HasMainGeometry() || job.GeometriesCount() == 0) return;
    const TStepGeometry& prevgeom = prevjob->GetMainGeometry();
    const TStepGeometry& step = job.Geometry(0);
    const std::int32_t n = job.fatoms.Count();
    if (n != prevjob->fatoms.Count() || n == 0) return;
    if (prevgeom.Count() != n || step.Count() != n) return;

    constexpr double kMaxDist2 = 9e-14;
    constexpr double kMaxDist = 3e-7;  // sqrt(kMaxDist2)
    // The previous atoms ordered by x, so that each search looks at a narrow window.
    std::vector<std::pair<double, std::int32_t>> byx;
    byx.reserve(static_cast<std::size_t>(n));
    for (std::int32_t j = 0; j < n; ++j) byx.emplace_back(prevgeom[j].x, j);
    std::sort(byx.begin(), byx.end());

    std::vector<std::int32_t> match(static_cast<std::size_t>(n), -1);
    std::vector<bool> used(static_cast<std::size_t>(n), false);
    for (std::int32_t i = 0; i < n; ++i) {
        const TVect& p = step[i];
        auto it = std::lower_bound(byx.begin(), byx.end(), std::make_pair(p.x - kMaxDist, std::int32_t{-1}));
        std::int32_t best = -1;
        for (; it != byx.end() && it->first <= p.x + kMaxDist; ++it) {
            const std::int32_t j = it->second;
            if (SubstrVects(prevgeom[j], p).VectRad2() < kMaxDist2 && (best < 0 || j < best)) best = j;
        }
        if (best < 0 || used[static_cast<std::size_t>(best)]) return;
        used[static_cast<std::size_t>(best)] = true;
        match[static_cast<std::size_t>(i)] = best;
    }
    for (std::int32_t i = 0; i < n; ++i) job.fatoms[i] = prevjob->fatoms[match[static_cast<std::size_t>(i)]];
}

}  // namespace qm
