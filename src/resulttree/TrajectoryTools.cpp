/*
 * Collects the geometries behind a tree node into a trajectory and derives per-step series, tables
 * and modified copies from it. Most series functions walk the trajectory once and add one point
 * per step, marking a step without a value instead of dropping it, so positions in a series match
 * positions in the trajectory. The point-group functions work from a job instead, on its steps
 * brought into the frame of the last one. Duplication builds new structures first and changes the
 * job only at the end. Refusals come back as an empty optional or false, in several cases with a
 * text in the message argument.
 */
#include "resulttree/TrajectoryTools.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>

#include "foundation/geometry.h"
#include "foundation/withtext.h"
#include "molecule/MolData_axes.h"
#include "molecule/PointGroupSupplyInfo_u.h"
#include "molecule/PointGroup_U.h"
#include "platform/ui_services.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_store.h"

namespace qm {

namespace {

constexpr double RadToDeg = 180.0 / std::numbers::pi;

// The distance of a point from the line through pos with the direction dir.
double LineDistance(const TVect& point, const TVect& pos, const TVect& dir) {
    const TVect rel = SubstrVects(point, pos);
    const double len = dir.VectRad();
    // A direction of almost zero length defines no line, so the distance to pos itself is
    // returned, which also avoids dividing by zero.
    if (len < 1e-10) return rel.VectRad();
    // The cross product's length is the distance times the length of dir. With rel (3,4,0) and dir
    // (2,0,0) it is 8, and 8 / 2 gives 4.
    return VectMult(rel, dir).VectRad() / len;
}

}  // namespace

// The three arrays grow together and must keep equal lengths. A missing value is stored as 0.0, so
// y means something only where has is true.
void TStepSeries::Add(double xv, bool hasy, double yv) {
    x.Add(xv);
    y.Add(hasy ? yv : 0.0);
    has.Add(hasy);
}

TGeomsTrajectory NodeTrajectory(TResultData& store, TTrajectoryNode node, std::int32_t jobnum,
                                std::int32_t scannum) {
    TGeomsTrajectory traj;
    if (node == TTrajectoryNode::top) {
        // Jobs without a main geometry are skipped, so a position in this list need not be the job
        // number: if only jobs 0 and 2 have one, they land at 0 and 1.
        for (std::int32_t q = 0; q < store.JobsCount(); ++q)
            if (store.Job(q).HasMainGeometry()) traj.Add(&store.Job(q).GetMainGeometry());
        return traj;
    }
    if (jobnum < 0 || jobnum >= store.JobsCount()) return traj;
    TJobData& job = store.Job(jobnum);
    if (node == TTrajectoryNode::scan) return job.GetScanStepsAsGeomsTrajectory(scannum);
    for (std::int32_t g = 0; g < job.GeometriesCount(); ++g) traj.Add(&job.Geometry(g));
    return traj;
}

TStepSeries EnergySeries(const TGeomsTrajectory& traj) {
    TStepSeries s;
    for (std::int32_t i = 0; i < traj.Count(); ++i) s.Add(i + 1, traj[i]->FHasEnergy, traj[i]->FEnergy);
    return s;
}

TStepSeries VariSeries(const TGeomsTrajectory& traj, const TVariInfo& vari) {
    TStepSeries s;
    const double coef = VariPrintoutRecountCoef(vari.typ);
    for (std::int32_t i = 0; i < traj.Count(); ++i) {
        const TMolData mol = traj.GetMolData(i, false);
        // Only the atom indices that this type of parameter uses are tested; an unused one counts
        // as 0, so a leftover number in it cannot rule a step out. The largest index must be below
        // the atom count: with 5 atoms, index 4 fits and 5 does not.
        const bool fits = std::max({vari.num1, vari.num2, vari.IsAngle() ? vari.num3 : 0,
                                    vari.typ == vtAngle2 ? vari.num4 : 0}) < mol.AtomsCount();
        s.Add(i + 1, fits, fits ? mol.GetVariValue(vari) * coef : 0.0);
    }
    return s;
}

TStepSeries ForceSeries(const TGeomsTrajectory& traj, bool maxforce) {
    TStepSeries s;
    for (std::int32_t i = 0; i < traj.Count(); ++i) {
        const TStepGeometry& step = *traj[i];
        // One flag covers both the largest and the RMS value, so the two graphs have gaps at the
        // same steps.
        s.Add(i + 1, step.FHasMaxRMSGradient, maxforce ? step.FMaxGradient : step.FRMSGradient);
    }
    return s;
}

TStepSeries FirstVsSecondSeries(const TGeomsTrajectory& traj, const TVariInfo& vari1, const TVariInfo& vari2) {
    const TStepSeries first = VariSeries(traj, vari1);
    const TStepSeries second = VariSeries(traj, vari2);
    TStepSeries s;
    // Both series hold one entry per step, so index i is the same step in each. A point counts
    // only when both parameters could be measured; otherwise its x may be the 0.0 filler.
    for (std::int32_t i = 0; i < traj.Count(); ++i) s.Add(first.y[i], first.has[i] && second.has[i], second.y[i]);
    return s;
}

std::optional<TStepSeries> VectPlaneSeries(const TGeomsTrajectory& traj, TVectPlaneGraph graph,
                                           std::int32_t selatom, std::string& message) {
    const bool needatom = graph == TVectPlaneGraph::DistVectorAtom || graph == TVectPlaneGraph::DistPlaneAtom;
    if (needatom && selatom < 0) {
        message = "The geometies must contain 1 selected atom";
        return std::nullopt;
    }
    // This test must come before traj[0] is read below.
    if (traj.Count() == 0) {
        message = "No trajectory found";
        return std::nullopt;
    }
    const TShownVectors& first = traj[0]->ShownVectors();
    const std::int32_t vects = first.VectorsCount();
    const std::int32_t planes = first.PlanesCount();
    switch (graph) {
        case TVectPlaneGraph::AngleVectors:
            if (vects < 2) message = "The geometies must contain 2 vectors";
            break;
        case TVectPlaneGraph::AnglePlanes:
            if (planes < 2) message = "The geometies must contain 2 planes";
            break;
        case TVectPlaneGraph::AnglePlaneVector:
            if (planes < 1 || vects < 1) message = "The geometies must contain 1 plane and 1 vector";
            break;
        case TVectPlaneGraph::DistVectorAtom:
            if (vects < 1) message = "The geometies must contain 1 vector";
            break;
        case TVectPlaneGraph::DistPlaneAtom:
            if (planes < 1) message = "The geometies must contain 1 plane";
            break;
    }
    // The text itself is the sign of refusal, so message must be empty on entry: anything already
    // in it would end the call here.
    if (!message.empty()) return std::nullopt;
    TStepSeries s;
    // The checks above cover the first step only. Later steps may have fewer vectors, planes or
    // atoms, so each is tested again and gets an entry without a value when something is lacking.
    for (std::int32_t i = 0; i < traj.Count(); ++i) {
        const TShownVectors& sv = traj[i]->ShownVectors();
        double value = 0;
        bool has = true;
        switch (graph) {
            case TVectPlaneGraph::AngleVectors:
                has = sv.VectorsCount() >= 2;
                if (has) value = VectsAngle(sv.Vector(0).vect, sv.Vector(1).vect) * RadToDeg;
                break;
            case TVectPlaneGraph::AnglePlanes:
                has = sv.PlanesCount() >= 2;
                if (has) {
                    double a = VectsAngle(sv.Plane(0).GetNormal(), sv.Plane(1).GetNormal());
                    // A plane's normal may point to either side, so the angle is folded into 0 to
                    // 90 degrees: normals 120 degrees apart give 60.
                    if (a > std::numbers::pi / 2) a = std::numbers::pi - a;
                    value = a * RadToDeg;
                }
                break;
            case TVectPlaneGraph::AnglePlaneVector:
                has = sv.PlanesCount() >= 1 && sv.VectorsCount() >= 1;
                if (has)
                    value = std::fabs(std::numbers::pi / 2 - VectsAngle(sv.Vector(0).vect, sv.Plane(0).GetNormal())) *
                            RadToDeg;
                break;
            case TVectPlaneGraph::DistVectorAtom:
            case TVectPlaneGraph::DistPlaneAtom: {
                const TMolData mol = traj.GetMolData(i, false);
                const bool hasvp =
                    graph == TVectPlaneGraph::DistVectorAtom ? sv.VectorsCount() >= 1 : sv.PlanesCount() >= 1;
                has = hasvp && selatom < mol.AtomsCount();
                // Leaves only this switch; the step is still added below, marked as having no
                // value.
                if (!has) break;
                const TVect atom = mol.Atom(selatom).Pos;
                if (graph == TVectPlaneGraph::DistVectorAtom) {
                    value = LineDistance(atom, sv.Vector(0).pos1, sv.Vector(0).vect);
                } else {
                    const TVect normal = NormalizedVect(sv.Plane(0).GetNormal());
                    // The distance is signed, positive on the side the normal points to. For a
                    // plane through (0,0,1) with normal (0,0,2), an atom at z = -1 gives -2;
                    // without normalizing, it would be -4.
                    value = ScalMult(SubstrVects(atom, sv.Plane(0).pos1), normal);
                }
                break;
            }
        }
        s.Add(i + 1, has, value);
    }
    return s;
}

std::optional<std::vector<std::vector<double>>> AggregateColumns(const TGeomsTrajectory& traj,
                                                                 const std::function<bool(double)>& progress) {
    const std::int32_t n = traj.Count();
    std::vector<std::vector<double>> columns(1);
    for (std::int32_t q = 0; q < n; ++q) columns[0].push_back(q + 1);
    for (std::int32_t q = 0; q < n; ++q) {
        TMolData mol = traj.GetMolData(q, true);
        TIntArray counts;
        mol.CalcStatisticsOnAtBondTypes(nullptr, true, &counts);
        // Starts at 1 because column 0 holds the step numbers.
        for (std::int32_t k = 1; k < counts.Count(); ++k) {
            if (counts[k] == 0) continue;
            while (static_cast<std::int32_t>(columns.size()) <= k)
                columns.emplace_back(static_cast<std::size_t>(n), 0.0);
            // Columns are added only when a size first occurs, each filled with n zeros, so steps
            // already passed read 0 there. If size 4 first appears at the second of three steps,
            // column 4 becomes 0, count, 0.
            columns[static_cast<std::size_t>(k)][static_cast<std::size_t>(q)] = counts[k];
        }
        // The fraction uses the 0-based index: four steps report 0, 0.25, 0.5 and 0.75. Stopping
        // discards the columns gathered so far.
        if (progress && !progress(static_cast<double>(q) / n)) return std::nullopt;
    }
    return columns;
}

TStepSeries PointGroupProximitySeries(const TJobData& job, const TPointGroup& group, const TNumsGroup& nums) {
    TMolDatasList mols = FindCommonOrientsByLastGeom(job);
    TStepSeries s;
    std::vector<double> values(static_cast<std::size_t>(mols.Count()), 0.0);
    for (std::int32_t q = mols.Count() - 1; q >= 0; --q) {
        // Each step starts from a fresh copy of the given group, so the fit of one step does not
        // carry over into the next. The fit must come before the measurement, which uses the
        // fitted copy.
        TPointGroup fitted = group;
        mols.Mol(q).RMSFitPointGroupRot(fitted, nums, true);
        double maxdispl = 0;
        double mean = 0;
        mols.Mol(q).PointGroupMaxDisplWithNums(fitted, nums, maxdispl, mean);
        values[static_cast<std::size_t>(q)] = mean;
    }
    // The values were filled from the last step back to the first; the series is written in
    // ascending order.
    for (std::size_t q = 0; q < values.size(); ++q) s.Add(static_cast<double>(q + 1), true, values[q]);
    return s;
}

std::optional<TStepSeries> PointGroupProximitySeries(const TJobData& job, std::string_view groupname) {
    const TMolDatasList mols = FindCommonOrientsByLastGeom(job);
    // Also guards the index Count() - 1 below.
    if (mols.Count() == 0) return std::nullopt;
    // The last step in the frame all steps were fitted onto.
    TMoldataWithA last;
    last.Assign(mols.Mol(mols.Count() - 1));
    // Only this copy is turned to its principal axes, to obtain the moments. The group search gets
    // the unturned molecule, so the groups it finds lie in the frame in which the steps are later
    // compared.
    TMoldataWithA turned(last);
    const TVect moments = turned.SetPrincipalAxes();
    TPointGroupApplInformation info(last);
    info.GetGroupsListFromNameAndTest_NoAuto(groupname, moments, true, smquick, false, false, {}, 0.0, 1.0);
    std::int32_t best = -1;
    // Candidates with BadBonds are passed over, and the smallest DisplVal among the rest wins, the
    // earlier one on a tie. With 0.2 (BadBonds), 0.5 and 0.3, the third is taken.
    for (std::int32_t i = 0; i < info.Count(); ++i)
        if (!info.Item(i).BadBonds && (best < 0 || info.Item(i).DisplVal < info.Item(best).DisplVal)) best = i;
    if (best < 0) return std::nullopt;
    return PointGroupProximitySeries(job, info.Item(best).group, info.Item(best).Nums);
}

std::vector<std::vector<std::string>> CoordinatesTable(const TGeomsTrajectory& traj) {
    std::vector<std::vector<std::string>> rows;
    if (traj.Count() == 0) return rows;
    const std::int32_t atoms = traj.GetMolData(0, false).AtomsCount();
    std::vector<std::string> header;
    for (std::int32_t i = 1; i <= atoms; ++i)
        for (const char* axis : {"X", "Y", "Z"}) header.push_back(axis + std::to_string(i));
    rows.push_back(std::move(header));
    char text[64];
    for (std::int32_t g = 0; g < traj.Count(); ++g) {
        const TMolData mol = traj.GetMolData(g, false);
        std::vector<std::string> row;
        // The header's width comes from the first geometry. Extra atoms of a larger one are cut
        // off, and a smaller one gives a shorter row: under 9 headings for 3 atoms, a geometry of
        // 2 atoms fills 6 cells.
        for (std::int32_t i = 0; i < std::min(atoms, mol.AtomsCount()); ++i)
            for (const double c : {mol.Atom(i).Pos.x, mol.Atom(i).Pos.y, mol.Atom(i).Pos.z}) {
                std::snprintf(text, sizeof text, "%.12f", c);
                row.emplace_back(text);
            }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<TMXYZTrajectory> hfDuplicateTrajectoryWithNewVariValue(const TMXYZTrajectory& traj,
                                                                     const TVariInfo& vari, double value) {
    // The same atom indices of vari are applied to every structure, so they must mean the same
    // atoms throughout.
    if (!traj.CheckAtomsEqual()) {
        Ui().ShowMessage("Atoms in trajectory must be equal.");
        return std::nullopt;
    }
    TMXYZTrajectory res;
    for (std::int32_t i = 0; i < traj.Count(); ++i) {
        auto mol = std::make_unique<TMolData>();
        if (traj.Item(i).MolData) *mol = *traj.Item(i).MolData;
        mol->SetVariValue(vari, value, false);
        // Bonds are perceived after the parameter is set, because the move changes distances
        // between atoms.
        mol->CountBonds(true, true, false);
        res.AddSimpleMolData(std::move(mol), "Duplicated structure " + std::to_string(i + 1));
    }
    return res;
}

TDoubleArray ParseNewVariValues(std::string_view answer, const TVariInfo& vari) {
    TDoubleArray values = ExtractFloatDigitsFromStringFreeFormat(answer);
    if (vari.IsAngle())
        for (std::int32_t i = 0; i < values.Count(); ++i) values[i] /= RadToDeg;
    return values;
}

bool DuplicateScanWithNewVariValues(TJobData& job, std::int32_t scannum, const TVariInfo& vari,
                                    const TDoubleArray& values, std::string& message) {
    if (values.Count() == 0) {
        message = "One or several values must be entered.";
        return false;
    }
    const TMXYZTrajectory traj = job.GetScanStepsAsGeomsTrajectory(scannum).ConvertToMXYZTrajectory();
    // All copies are made before any is added, so a failure at a later value leaves the job
    // without a partial set of new scans.
    std::vector<TMXYZTrajectory> copies;
    for (std::int32_t i = 0; i < values.Count(); ++i) {
        std::optional<TMXYZTrajectory> copy = hfDuplicateTrajectoryWithNewVariValue(traj, vari, values[i]);
        // message stays untouched here, since the duplicating function has already shown its own
        // text to the user.
        if (!copy) return false;
        copies.push_back(std::move(*copy));
    }
    for (const TMXYZTrajectory& copy : copies) job.AddMXYZTrajectoryAsNewScanSteps(copy);
    return true;
}

TMoldatasComparisonOptions TrajectoryComparisonOptions(std::int32_t tag) {
    static constexpr std::array<TMoldatasComparisonOpt, 4> kinds{mcoSimpleRMSD, mcoBondLengthDiffs, mcoAngleDiffs,
                                                                  mcoDihedralsDiff};
    TMoldatasComparisonOptions options;
    if (tag < 1 || tag > 7) return options;
    // Tags 1 to 4 pick kinds 0 to 3 by the mean; tags 5 to 7 pick kinds 1 to 3 again by the
    // maximum, so tag 6 compares the largest angle differences. The simple RMSD has no maximum
    // variant. Other tags return the default options above.
    options.Opts = kinds[static_cast<std::size_t>(tag <= 4 ? tag - 1 : tag - 4)];
    options.CompareMaxInsteadOfMean = tag > 4;
    return options;
}

std::optional<TDoubleArray> CompareTrajectories(const TMXYZTrajectory& current, const TMXYZTrajectory& other,
                                                const TMoldatasComparisonOptions& options, std::string& message) {
    // Structures are compared pairwise by position, which needs equal lengths.
    if (current.Count() != other.Count()) {
        message = cTrajectoryLengthsDiffer;
        return std::nullopt;
    }
    return current.CompareRMSDsWithOtherTraj(other, options);
}

}  // namespace qm
