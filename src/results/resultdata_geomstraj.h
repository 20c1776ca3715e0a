#pragma once
// TGeomsTrajectory: an ordered list of step geometries, possibly of several jobs of a
// store, on which the trajectory tools work (graphs along a path, animations,
// superposition, velocities and forces). It refers to the steps; they stay owned by
// their jobs, and every step knows its job (ParentJob), whose index in the store is its
// fjobnum.
//
// Besides building and checking the list it changes every listed step the same way:
// dummy atoms, shown vectors and planes, superposition on the first step, and velocity
// and force sets from the coordinates of consecutive steps.
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/UniversalArrays_u.h"
#include "foundation/arrays.h"
#include "molecule/AdvMolData_u.h"
#include "molecule/MolMechAdv_u.h"
#include "results/resultdata_job.h"
#include "results/shownvectors_data.h"

namespace qm {

// The name orientation slot 0 gets when the trajectory tools changed its atoms or
// coordinates.
inline constexpr const char* cGeometryModifiedByProgram = "Geometry modified by Quillomar";

class TGeomsTrajectory : public TAnyStandardArray<TStepGeometry*> {
public:
    // ---- Building and checking.

    // The distinct job indexes (fjobnum) of the listed steps, increasing.
    TIntArray GetUniqueJobDataNums() const;
    // Replaces the list by every geometry of the listed steps' jobs, job by job in
    // increasing index: the start geometry when it exists, the final geometry when it
    // exists, then every step. Unchanged when it is empty or when each of these jobs has
    // only an existing final geometry (no steps, no start geometry).
    void ExpandForAllGeomsInJobs();
    // The job of the first listed step (none for an empty list).
    TJobData* FirstJobData() const;
    // True for fewer than two steps, else every step has the first step's atoms.
    bool IsConsistent() const;
    // The job of every listed step has orientation 0 applied.
    bool CheckAllGeomsHaveOrient0() const;
    // The checks before a trajectory analysis, each failure shown as a message: "No
    // trajectory found", "The set of geometries does not contain equal types of atoms"
    // (only with `atomsmustbeequal`), "For trajectory analysis, the <orientation-0 name>
    // must be set.". True when all pass.
    bool StandardCheckForTrajAnalysis(bool atomsmustbeequal) const;

    // ---- Molecules of a step: atom i has the job's type fatoms[i] and the step's
    // current position i (the origin where the step has none).

    TMolData GetMolData(std::int32_t index, bool withbonds) const;
    TAdvMolData GetAdvMolData(std::int32_t index) const;
    // With the step's bonds added with the duplicate check.
    TAdvMolData GetAdvMolDataWithBonds(std::int32_t index) const;
    // One structure per step: its molecule with bonds, name, energy and source lines.
    TMXYZTrajectory ConvertToMXYZTrajectory() const;

    // ---- Changing every step. The vector and plane constructions come from the
    // current-molecule layer (ResultDataHooks, resultdata_hooks.h); without them these
    // return false and change nothing. The operations that use a step's last vector or
    // plane return false, changing nothing, when a listed step has none.

    bool AddVectorToEachBySelected(const TIntArray& selatoms);
    bool AddPlaneToEachBySelected(const TIntArray& selatoms);
    bool AddVectorToEachPerpToPlanePass(std::int32_t selatom);
    bool AddPlaneToEachPerpToVectPass(std::int32_t selatom);
    // Empties the shown vectors, planes and labels of every step.
    void ClearVectorsAndPlanes();

    // Dummy atoms: each job of the list gets the atoms in orientation slot 0, each listed
    // step their coordinates; then every job applies slot 0, named
    // cGeometryModifiedByProgram. A step of such a job that is not listed ends with fewer
    // coordinates than the job has atoms, so callers expand the list first.

    // One atom at the plain mean position of the selected atoms.
    bool AddDummyAtomsIntoCentersOfSelected(const TIntArray& selatoms);
    // Two atoms: the start and the end of the step's last vector.
    bool Add2DummyAtomsToEachByVect();
    // Four atoms: the corners of the step's last plane.
    bool Add4DummyAtomsToEachByPlane();
    // One atom: atom `selatom` projected onto the step's last vector or plane.
    bool AddProjectedDAtomToEachByVectAndSel(std::int32_t selatom);
    bool AddProjectedDAtomToEachByPlaneAndSel(std::int32_t selatom);

    // Superimposes every step (the first included) on the first step by the selected
    // atoms (all atoms when fewer than three are given; `selatoms` is then refilled with
    // all of them), writes the moved coordinates into slot 0 and applies slot 0 in every
    // job, named cGeometryModifiedByProgram.
    void SetCommonOrientForAllGeoms(TIntArray& selatoms);

    // Velocities (P1 - P0, "Computed velocity") and forces ((P2 - P1) - (P1 - P0),
    // "Computed force") of every step from the positions of the steps after it (the last
    // step repeats itself), as two more vector sets shown as vectors. Raises "Error!" when
    // the steps involved differ in atom count and "Error, array exceeded." for a step that
    // already holds four vector sets; the steps before keep their new sets.
    void ComputeVelocitiesAndForcesByCoords();

private:
    using TAtomProjection = std::function<TVect(const TMolData&, std::int32_t, const TShownVectors&)>;
    // One dummy atom per step: the projection of atom `selatom` onto the step's last
    // plane (`onplane`) or vector.
    bool AddProjectedDAtom(const TAtomProjection& projection, std::int32_t selatom, bool onplane);
    // The distinct jobs of the listed steps in increasing index.
    std::vector<TJobData*> UniqueJobs() const;
    // Appends `count` dummy atoms to slot 0 of every job, coords[k] (count each) to the
    // listed steps, then applies slot 0 in every job.
    void AppendDummyAtoms(std::int32_t count, const std::vector<TVectsArray>& coords);
};

}  // namespace qm
