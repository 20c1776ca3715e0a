#pragma once
// The trajectory tools of the result tree without windows: which trajectory a node
// stands for, the per-step values its graphs plot (energy, forces, geometric parameters,
// relations of the steps' own vectors and planes, hydrogen-bonded aggregates, closeness
// to a point group), the coordinates table and the copies of a trajectory with one
// geometric parameter set to a new value.
//
// Angles are returned in degrees, distances in angstrom, energies in hartree.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/arrays.h"
#include "molecule/CompareMolDatas_u.h"
#include "molecule/MolMechAdv_u.h"
#include "molecule/varigeometry.h"
#include "results/resultdata_geomstraj.h"

namespace qm {

class TJobData;
class TPointGroup;
class TNumsGroup;
class TResultData;

// The node a trajectory belongs to.
enum class TTrajectoryNode { top, job, scan };

// The trajectory of a node: every job's representative geometry (top), all steps of a
// job (job) or the steps of one scan of a job (scan). An index outside the store gives
// an empty list.
TGeomsTrajectory NodeTrajectory(TResultData& store, TTrajectoryNode node, std::int32_t jobnum,
                                std::int32_t scannum);

// One value per step: x (the step number 1..n unless said), y, and whether the step has
// a value.
struct TStepSeries {
    TDoubleArray x;
    TDoubleArray y;
    TBoolArray has;
    void Add(double xv, bool hasy, double yv);
};

// The steps' energies.
TStepSeries EnergySeries(const TGeomsTrajectory& traj);
// The parameter measured on each step (angles in degrees).
TStepSeries VariSeries(const TGeomsTrajectory& traj, const TVariInfo& vari);
// The largest (`maxforce`) or RMS force of each step, where the step has them.
TStepSeries ForceSeries(const TGeomsTrajectory& traj, bool maxforce);
// The first parameter (x) against the second (y) on each step.
TStepSeries FirstVsSecondSeries(const TGeomsTrajectory& traj, const TVariInfo& vari1, const TVariInfo& vari2);

// The graphs of the steps' own vectors and planes.
enum class TVectPlaneGraph { AngleVectors, AnglePlanes, AnglePlaneVector, DistVectorAtom, DistPlaneAtom };
// The series, or the refusal in `message` when the first step lacks the vectors or
// planes the graph needs (or no single atom `selatom` is given where one is needed).
std::optional<TStepSeries> VectPlaneSeries(const TGeomsTrajectory& traj, TVectPlaneGraph graph,
                                           std::int32_t selatom, std::string& message);

// The hydrogen-bonded aggregates: column 0 the step numbers 1..n, column k (k >= 1) the
// number of aggregates of k molecules in each step, as far as the largest size met.
// `progress` gets the fraction done after each step; false from it stops (none then).
std::optional<std::vector<std::vector<double>>> AggregateColumns(
    const TGeomsTrajectory& traj, const std::function<bool(double)>& progress = {});

// The closeness of every step of the job (all scans) to the point group: for each step,
// in ascending order, the mean over the group's generators of the RMS distance between
// each atom and the image of its partner, after the group is fitted to the step.
// `group` and `nums` were found on the molecule in the frame of the last step (see
// FindCommonOrientsByLastGeom).
TStepSeries PointGroupProximitySeries(const TJobData& job, const TPointGroup& group, const TNumsGroup& nums);
// The same for the named group ("C2h"), its best-fitting candidate taken on the last
// step; none when the job has no steps or the group has no candidate.
std::optional<TStepSeries> PointGroupProximitySeries(const TJobData& job, std::string_view groupname);

// The coordinates table: a header row "X1", "Y1", "Z1", ... over the first geometry's
// atoms, then one row per geometry, each coordinate written "%.12f".
std::vector<std::vector<std::string>> CoordinatesTable(const TGeomsTrajectory& traj);

// A copy of the trajectory with the parameter set to `value` (angstrom or radians) in
// every structure, bonds perceived again, the structures named "Duplicated structure 1",
// ...; none with the message "Atoms in trajectory must be equal." when the structures
// differ in their atoms.
std::optional<TMXYZTrajectory> hfDuplicateTrajectoryWithNewVariValue(const TMXYZTrajectory& traj,
                                                                     const TVariInfo& vari, double value);

// The values of the answer to "Enter new value or several values of ...": every
// blank-separated word holding a digit, angles turned from degrees into radians.
// Raises the conversion error for such a word that is not a number.
TDoubleArray ParseNewVariValues(std::string_view answer, const TVariInfo& vari);

// Duplicates the scan's trajectory once per value and appends each copy to the job as a
// new scan. False with a message (shown by the caller) when nothing was added.
bool DuplicateScanWithNewVariValues(TJobData& job, std::int32_t scannum, const TVariInfo& vari,
                                    const TDoubleArray& values, std::string& message);

// The message of a comparison of two trajectories of different lengths.
inline constexpr const char* cTrajectoryLengthsDiffer = "The numbers of elements in two trajectories are not equal.";

// The comparisons of "Paste trajectory from clipboard and compare it with current one" by
// the items' tags 1..7 (RMSD; mean and largest differences of bond lengths, angles and
// dihedrals).
TMoldatasComparisonOptions TrajectoryComparisonOptions(std::int32_t tag);
// One difference per pair of structures at the same place (angles in degrees); none,
// with cTrajectoryLengthsDiffer in `message`, when the lengths differ.
std::optional<TDoubleArray> CompareTrajectories(const TMXYZTrajectory& current, const TMXYZTrajectory& other,
                                                const TMoldatasComparisonOptions& options, std::string& message);

}  // namespace qm
