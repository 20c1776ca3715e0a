// A job's geometries written into the current molecule.
#include "current/JobGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "current/BondPerception.h"
#include "current/CameraFitting.h"
#include "current/Molecules.h"
#include "orbitals/resultdata_surfgeometry.h"
#include "render/bitmapfuncs32b3d.h"
#include "results/resultdata_finish.h"

namespace qm {

namespace {

// How far a cube job without atoms puts the camera back from the grid's centre.
constexpr double CubeViewDistance = 10.0;

// The element the current molecule holds for a job element.
TAtomType CurrentElement(std::int32_t jobelement) {
    // The validity test comes before the cast, so a job element of -1 becomes type 0 and not an
    // out-of-range type.
    return IsValidAtomType(jobelement) ? static_cast<TAtomType>(jobelement) : TAtomType{0};
}

// The number in slot `orient` of standard-orientation atom `atom`; -1 when it has none
// there (or the slot keeps no numbering).
std::int32_t MapStandAtom(const TJobData& job, TOrient orient, std::int32_t atom) {
    // Standard numbers are the stored numbering itself and come back unchanged. For other slots a
    // table {2, -1, 0} maps atom 0 to 2, while atom 1 has no counterpart and its bonds are dropped
    // by the callers.
    if (orient == cStandardOrient) return atom;
    if (orient < 1 || orient >= cMaxOrientsCount) return -1;
    const TIntArray& nums = job.StandOrientAtomNums(orient);
    if (atom < 0 || atom >= nums.Count()) return -1;
    return nums[atom];
}

// The stored bond that brief entry k points to; null for an entry outside the bonds.
const TStepBondRec* BriefBondRec(const TStepGeometry& geometry, std::int32_t k) {
    // Brief entries are indexes into the full bond list, so the entry's value is checked against
    // BondsCount before it is used.
    const std::int32_t b = geometry.BriefBond(k);
    if (b < 0 || b >= geometry.BondsCount()) return nullptr;
    return &geometry.Bond(b);
}

void SetAtomPos(std::int32_t i, const TVect& pos) { atoms[static_cast<std::size_t>(i)]->pos = pos; }

// Slot `orient`, or the geometry's first slot when it has no data for it.
TOrient ChosenSlot(const TStepGeometry& geometry, TOrient orient) {
    // The slot returned can still be without data when the geometry has none at all, which is why
    // ApplyGeometry tests HasOrient once more.
    return geometry.HasOrient(orient) ? orient : geometry.FirstOrient();
}

// Switches the job to the slot; true when its orientation changed.
bool SwitchJob(TJobData& job, TOrient orient) { return job.FCurOrient != orient && ApplyOrient(job, orient); }

void SwitchGeometry(TStepGeometry& geometry, TOrient orient) {
    if (geometry.FCurOrient != orient) geometry.ApplyOrient(orient);
}

// The geometry of the job that `geometry` points to, for writing; null when it is none
// of the job's.
TStepGeometry* OwnGeometry(TJobData& job, const TStepGeometry* geometry) {
    // Objects are compared by address, not by content: the main and start geometries first, then
    // the steps. This gives write access through the job without casting away const.
    if (geometry == nullptr) return nullptr;
    if (geometry == &job.MainGeometry()) return &job.MainGeometry();
    if (geometry == &job.StartGeometry()) return &job.StartGeometry();
    for (std::int32_t i = 0; i < job.GeometriesCount(); ++i)
        if (geometry == job.GeometryPtr(i)) return job.GeometryPtr(i);
    return nullptr;
}

}  // namespace

// Positions and bonds are not compared, so true means only that the existing atom objects can be
// reused.
bool AtomsAlreadySet(const TJobData& job) {
    if (AtomsCount != job.fatoms.Count()) return false;
    for (std::int32_t i = 0; i < AtomsCount; ++i)
        if (atoms[static_cast<std::size_t>(i)]->typ != CurrentElement(job.fatoms[i])) return false;
    return true;
}

// All atoms sit at the origin until the caller writes positions, so anything that depends on
// distances, such as bond perception, has to come after that.
void SetNewAtoms(const TJobData& job) {
    ClearMolecule();
    for (std::int32_t i = 0; i < job.fatoms.Count(); ++i) AddAtom(0.0, 0.0, 0.0, CurrentElement(job.fatoms[i]));
    AtomsChanged_NoLog(true);
}

void ApplyGeometry(TJobData& job, TStepGeometry& geometry, TOrient orient) {
    orient = ChosenSlot(geometry, orient);
    // Reached without data only when no slot of the geometry has any. The job's orientation has
    // not been touched at this point.
    if (!geometry.HasOrient(orient)) {
        ClearMolecule();
        AtomsChanged_NoLog(true);
        return;
    }
    // The job is switched before the atoms are compared, so the comparison and the rebuild use its
    // atom list as it stands after the switch.
    const bool orientchanged = SwitchJob(job, orient);
    if (!AtomsAlreadySet(job)) SetNewAtoms(job);
    SwitchGeometry(geometry, orient);

    // The smallest of the three counts keeps every index valid. With 12 job atoms and 10
    // positions, atoms 0 to 9 are written and the last two keep the position they had.
    const std::int32_t n = std::min({job.fatoms.Count(), geometry.Count(), AtomsCount});
    for (std::int32_t i = 0; i < n; ++i) SetAtomPos(i, geometry[i]);

    ClearBonds();
    // Bonds are perceived from the positions just written, so this cannot move above the copying
    // loop.
    if (geometry.SourceCoords(orient).AutoCalculateBonds) {
        CountBonds(true);
    } else {
        for (std::int32_t k = 0; k < geometry.BriefBondsCount(); ++k) {
            const TStepBondRec* bond = BriefBondRec(geometry, k);
            // Hidden bonds are left out completely here, whereas ApplyBondsDataWithHiddenBonds
            // adds them and sets their flag.
            if (bond == nullptr || bond->hide) continue;
            const std::int32_t a1 = MapStandAtom(job, orient, bond->atom1);
            const std::int32_t a2 = MapStandAtom(job, orient, bond->atom2);
            if (a1 == -1 || a2 == -1) continue;
            AddBond(a1, a2, bond->bondtype, false);
        }
    }

    const bool gaussian = job.FParentData != nullptr && job.FParentData->IsGaussianStore();
    // For other job types a changed orientation alone does not refit the camera, so the user's
    // view stays.
    if ((orientchanged && gaussian) || (KameraInitiated && !KameraUpdatedForMol)) UpdateShownKoordinates();

    if (job.fatoms.Count() == 0) {
        if (job.ftype == jtcube) {
            if (const auto* grid = dynamic_cast<const TSurfGeometry*>(&job.MainGeometry())) {
                RotationPoint = grid->CubeCenter();
                // The camera is first put on the grid's centre and then moved back by
                // CubeViewDistance, which leaves it looking at the centre from 10 units away.
                // Without a grid only the step back happens.
                Kamera.pos = RotationPoint;
            }
        }
        MoveKamera(0.0, 0.0, -CubeViewDistance);
    }

    // Old vectors are cleared for every slot, but new ones are taken for the standard slot only,
    // so other orientations show none from this geometry.
    if (CurrentHooks.ClearShownVectors != nullptr) CurrentHooks.ClearShownVectors();
    if (orient == cStandardOrient && CurrentHooks.AssignShownVectors != nullptr)
        CurrentHooks.AssignShownVectors(geometry.ShownVectors());

    AtomsChanged_NoLog(false);
    MolLog.SetLastModificationName(ApplyGeometryModificationName);

    // The name is overwritten only when the job has a point group. Otherwise the previous name
    // remains, so FLastAppliedPointGroup has to be tested before FLastPointGroupName is used.
    FLastAppliedPointGroup = job.FHasPointGroup;
    if (FLastAppliedPointGroup) FLastPointGroupName = job.FPointGroupName;
}

void ApplyGeometry(TJobData& job, std::int32_t geomnum, TOrient orient) {
    if (TStepGeometry* geometry = job.GeometryPtr(geomnum)) ApplyGeometry(job, *geometry, orient);
}

void ApplyMainGeometry(TJobData& job, TOrient orient) { ApplyGeometry(job, job.GetMainGeometry(), orient); }

void ApplyMiddleGeometry(TJobData& job, std::int32_t geomnum1, std::int32_t geomnum2, TOrient orient,
                         double kgeomnum2) {
    TStepGeometry* g1 = job.GeometryPtr(geomnum1);
    TStepGeometry* g2 = job.GeometryPtr(geomnum2);
    if (g1 == nullptr || g2 == nullptr) return;
    // The slot is chosen from the first geometry and then used for both, because interpolation
    // makes sense only in one common orientation.
    orient = ChosenSlot(*g1, orient);
    SwitchJob(job, orient);
    SwitchGeometry(*g1, orient);
    SwitchGeometry(*g2, orient);
    if (!AtomsAlreadySet(job)) SetNewAtoms(job);

    const std::int32_t n = std::min({AtomsCount, g1->Count(), g2->Count()});
    // With kgeomnum2 = 0.25, coordinates 1.0 and 2.0 give 0.75 + 0.5 = 1.25. A weight of 0 gives
    // the first geometry and 1 the second.
    for (std::int32_t i = 0; i < n; ++i)
        SetAtomPos(i, SumVects(MultVect((*g1)[i], 1.0 - kgeomnum2), MultVect((*g2)[i], kgeomnum2)));

    ClearBonds();
    if (g2->SourceCoords(orient).AutoCalculateBonds) {
        CountBonds(true);
        return;
    }
    // Created after ClearBonds, so the duplicate test starts with an empty bond list.
    TUniqueBondAdder adder;
    for (std::int32_t k = 0; k < g2->BriefBondsCount(); ++k) {
        const TStepBondRec* bond = BriefBondRec(*g2, k);
        if (bond == nullptr) continue;
        const std::int32_t a1 = MapStandAtom(job, orient, bond->atom1);
        const std::int32_t a2 = MapStandAtom(job, orient, bond->atom2);
        if (a1 == -1 || a2 == -1) continue;
        adder.Add(a1, a2, bond->bondtype);
    }
}

void ApplyFrequency(TJobData& job, std::int32_t freqnum, double kpast, double kscale) {
    if (freqnum < 0 || freqnum >= job.FrequenciesCount()) return;
    const TFreqGeometry& mode = job.Frequency(freqnum);
    const TStepGeometry* reference = &job.GetMainGeometry();
    // Each mode section can belong to its own geometry, so the displacements are added to the
    // geometry they were computed for.
    if (job.FHasFreqSections && mode.FParentGeometry != nullptr) reference = mode.FParentGeometry;

    bool orientchanged = false;
    if (!job.FSeveralOrientsForFrequencies) {
        if (job.FCurOrient != cStandardOrient) {
            // Leaving here happens before any atom is changed, so the molecule on show stays as it
            // was.
            if (!ApplyOrient(job, cStandardOrient)) return;
            orientchanged = true;
        }
        if (reference->FCurOrient != cStandardOrient)
            if (TStepGeometry* own = OwnGeometry(job, reference)) own->ApplyOrient(cStandardOrient);
    }
    const bool atomsnew = !AtomsAlreadySet(job);
    if (atomsnew) SetNewAtoms(job);

    // Phases 0 and 0.5 give the reference positions, 0.25 the full positive displacement and 0.75
    // the full negative one, each scaled by kscale.
    const double s = std::sin(2.0 * std::numbers::pi * kpast);
    // With modes for several orientations the mode holds the standard-orientation
    // displacements first and those of slot 1 after them.
    const std::int32_t shift = job.FSeveralOrientsForFrequencies && job.FCurOrient == cInputOrient
                                   ? job.SourceAtoms(cStandardOrient).atoms.Count()
                                   : 0;
    const std::int32_t n = std::min(AtomsCount, reference->Count());
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t d = i + shift;
        // An atom without a displacement entry stays at its reference position. Every phase starts
        // from the reference and not from the current positions, so repeated calls do not
        // accumulate.
        const TVect displ = d < mode.Count() ? mode[d] : NilVect();
        SetAtomPos(i, SumVects((*reference)[i], MultVect(displ, s * kscale)));
    }

    // New atoms have no bonds yet. Existing atoms keep theirs through all phases, so bonds do not
    // appear or vanish as the atoms swing.
    if (atomsnew)
        CountBonds(false);
    else if (orientchanged)
        UpdateShownKoordinates();
}

void ApplyGeometryWithAtomsInterval(const TJobData& job, const TStepGeometry& geometry, std::int32_t begatom,
                                    std::int32_t lastatom) {
    ClearMolecule();
    // Both ends are inclusive. An interval of -2 to 50 on 10 atoms becomes 0 to 9, and one wholly
    // outside leaves an empty molecule.
    const std::int32_t first = std::max(begatom, 0);
    const std::int32_t last = std::min({lastatom, job.fatoms.Count() - 1, geometry.Count() - 1});
    for (std::int32_t i = first; i <= last; ++i) AddAtom(geometry[i], CurrentElement(job.fatoms[i]));
    CountBonds(false);
    AtomsChanged_NoLog(true);
}

void ApplyBondsDataWithHiddenBonds(const TJobData& job, const TStepGeometry& geometry) {
    ClearBonds();
    TUniqueBondAdder adder;
    for (std::int32_t k = 0; k < geometry.BriefBondsCount(); ++k) {
        const TStepBondRec* bond = BriefBondRec(geometry, k);
        if (bond == nullptr) continue;
        const std::int32_t a1 = MapStandAtom(job, job.FCurOrient, bond->atom1);
        const std::int32_t a2 = MapStandAtom(job, job.FCurOrient, bond->atom2);
        if (a1 == -1 || a2 == -1) continue;
        // Add returns true only when it has made a new bond, which is then the last one in the
        // list. For a repeated pair nothing is made, so the hide flag of the first entry stands.
        if (adder.Add(a1, a2, bond->bondtype)) bonds[static_cast<std::size_t>(BondsCount - 1)]->FHide = bond->hide;
    }
}

}  // namespace qm
