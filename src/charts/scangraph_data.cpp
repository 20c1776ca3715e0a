// The graph window's entries and table state.
#include "charts/scangraph_data.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "current/JobGeometry.h"
#include "current/VariValues.h"
#include "foundation/simplefuncs.h"
#include "foundation/simplefuncs_text.h"
#include "results/resultdata_job.h"
#include "results/resultdata_stepconv.h"

namespace qm {

namespace {

// Two vari types count as angles. ScanPointParam and BOMDParam both ask this before they turn
// radians into degrees; a value of another type passes through unchanged.
bool IsAngle(const TVariInfo& vari) { return vari.typ == vtAngle || vari.typ == vtAngle2; }

// Gate for the three scan entries, which return nothing for a job of another type. The
// optimization and dynamics entries use their own checks instead.
bool ScanJobType(const TJobData& job) {
    return job.ftype == jtscan || job.ftype == jtirc || job.ftype == jtnonrelscan;
}

// The step geometries of scan part `scannum` that exist: [first, last]; empty (last <
// first) for a part without steps.
std::pair<std::int32_t, std::int32_t> PartSteps(const TJobData& job, std::int32_t scannum) {
    // The part's bounds are clamped to the geometries the job holds: with 5 geometries, a part
    // 3..9 becomes [3, 4]. A last step of -1, or a job without geometries, gives last = -1 and so
    // an empty range. scannum is not checked here, so callers run ValidPart first.
    const TScanBorderData& part = job.ScanBorder(scannum);
    return {std::max(part.firstgeometry, 0), std::min(part.lastgeometry, job.GeometriesCount() - 1)};
}

// The parameter on scan point k's last step, read on a copy of its molecule (angles in
// degrees); none when the point has no step.
std::optional<double> ScanPointParam(const TJobData& job, std::int32_t k, const TVariInfo& vari) {
    // k must already be a valid part number; both callers loop from 0 to ScanCount() - 1. An empty
    // part is caught before its last step is looked up.
    const TScanBorderData& part = job.ScanBorder(k);
    if (part.lastgeometry < part.firstgeometry) return std::nullopt;
    const TStepGeometry* step = job.GeometryPtr(part.lastgeometry);
    if (step == nullptr) return std::nullopt;
    const double v = GetAdvMolDataConst_WithoutBonds(*step).GetVariValue(vari);
    return IsAngle(vari) ? v * 180 / std::numbers::pi : v;
}

// The extra point of an IRC job: x 0 and the start geometry's energy.
void AddIRCStartPoint(const TJobData& job, std::vector<TScanGraphPoint>& points) {
    // The point goes to the end of the list although its x is 0, so the points before it keep
    // index = scan point number and the list need not be sorted by x. Nothing is added unless the
    // start geometry exists and has an energy.
    const TMainGeometry& start = job.StartGeometry();
    if (job.ftype == jtirc && start.existing && start.FHasEnergy) points.push_back({true, true, 0, start.FEnergy});
}

// A dynamics step's x: its time, else its index in the job.
double BOMDTime(const TStepGeometry& step, std::int32_t index) { return step.FHasBOMDTimeFS ? step.FBOMDTimeFS : index; }

// Takes no geometry: the value is read from the current one, so a caller must run ApplyGeometry
// for the wanted step first.
double BOMDParam(const TVariInfo& vari) {
    const double v = GetVariValue(vari);
    return IsAngle(vari) ? v * 57.29577951308232 : v;
}

// Has to pass before ScanBorder or PartSteps is called with a number that came from outside.
bool ValidPart(const TJobData& job, std::int32_t scannum) { return scannum >= 0 && scannum < job.ScanCount(); }

}  // namespace

std::optional<TRecountFactors> RecountFactors(std::int32_t index, double miny) {
    switch (index) {
        case 0: return TRecountFactors{0, 1, cEnergyAUHeading};
        case 1: return TRecountFactors{miny, cHartreeToKcal, "Energy, kcal/mol"};
        case 2: return TRecountFactors{miny, cHartreeToKJ, "Energy, kJoule/mol"};
        case 3: return TRecountFactors{miny, cHartreeToEV, "Energy, eV"};
        case 4: return TRecountFactors{miny, 1, cEnergyAUHeading};
        default: return std::nullopt;
    }
}

// ---------------------------------------------------------------------------------
// Entries

std::optional<TScanGraphEntry> ScanGraphEntry(const TJobData& job, std::int32_t graphtype) {
    if (!ScanJobType(job)) return std::nullopt;
    TScanGraphEntry e;
    for (std::int32_t k = 0; k < job.ScanCount(); ++k) {
        TScanGraphPoint p;
        // Only the first parameter supplies x. A part without parameter values, or with the
        // missing-value marker, still gets its point, with hasxval unset, so that point k stays
        // scan point k.
        const TDoubleArray* values = job.ScanBorder(k).scandata.paramsvalues.get();
        if (values && values->Count() > 0 && !Equal((*values)[0], cMissingScanParamValue)) {
            p.hasxval = true;
            p.xval = (*values)[0];
        }
        // Any graphtype other than 1 or 2 falls through to the energy, and the y name further down
        // follows the same rule.
        if (graphtype == 1) p.hasyval = job.HasScanRMSForce(k, p.yval);
        else if (graphtype == 2) p.hasyval = job.HasScanMaxForce(k, p.yval);
        else p.hasyval = job.HasScanEnergy(k, p.yval);
        e.points.push_back(p);
    }
    // The start energy of an IRC belongs to the energy graph only.
    if (graphtype != 1 && graphtype != 2) AddIRCStartPoint(job, e.points);
    e.chartname = "Scan results";
    if (job.FScanParams.FParamsCount > 0) e.xname = job.FScanParams.FParams[0].ParamName;
    e.yname = graphtype == 1 ? "RMS grad" : graphtype == 2 ? "Max grad" : "Energy";
    e.recounttype = 1;
    e.recountcomps = TRecountComps::Enable;
    e.loadstyle = true;
    return e;
}

std::optional<TScanGraphEntry> ScanParamFromStepGraphEntry(const TJobData& job, const TVariInfo& paramvari) {
    // With more than one scan parameter a single curve against the point number is not offered.
    if (!ScanJobType(job) || job.FScanParams.FParamsCount != 1) return std::nullopt;
    TScanGraphEntry e;
    for (std::int32_t k = 0; k < job.ScanCount(); ++k) {
        const std::optional<double> v = ScanPointParam(job, k, paramvari);
        // x is the zero-based point number and is present even when the parameter could not be
        // read; such a point has no y, and 0 is only a filler.
        e.points.push_back({true, v.has_value(), static_cast<double>(k), v.value_or(0)});
    }
    e.chartname = "Scan results";
    e.xname = "N";
    e.yname = VariName(paramvari);
    // With recount type 0 Draw sets the y name after the factors, and the later Disable finds the
    // recount already off and returns early. The parameter's name therefore survives without
    // ynameafter.
    e.recounttype = 0;
    e.recountcomps = TRecountComps::Disable;
    e.loadstyle = true;
    return e;
}

std::optional<TScanGraphEntry> ScanFromParamGraphEntry(const TJobData& job, const TVariInfo& paramvari) {
    if (!ScanJobType(job) || job.FScanParams.FParamsCount != 1) return std::nullopt;
    TScanGraphEntry e;
    for (std::int32_t k = 0; k < job.ScanCount(); ++k) {
        const std::optional<double> v = ScanPointParam(job, k, paramvari);
        const TScanStepData& data = job.ScanBorder(k).scandata;
        // x comes from the last step's geometry and y from the stored scan data, so either can be
        // missing without the other.
        e.points.push_back({v.has_value(), data.HasEnergy, v.value_or(0), data.HasEnergy ? data.Energy : 0});
    }
    AddIRCStartPoint(job, e.points);
    e.chartname = "Scan results";
    e.xname = VariName(paramvari);
    e.yname = "Energy";
    e.recounttype = 1;
    e.recountcomps = TRecountComps::Enable;
    e.loadstyle = true;
    return e;
}

std::optional<TScanGraphEntry> OptGraphEntry(const TJobData& job, std::int32_t scannum, std::int32_t graphtype) {
    // The graphtype bound also protects the index into names below, and it means the default case
    // of the switch is type 7 alone.
    if (!job.JobTypeHasOpt() || !ValidPart(job, scannum) || graphtype < 0 || graphtype > 7) return std::nullopt;
    const auto [first, last] = PartSteps(job, scannum);
    if (last < first) return std::nullopt;
    TScanGraphEntry e;
    for (std::int32_t i = first; i <= last; ++i) {
        const TStepGeometry& s = job.Geometry(i);
        TScanGraphPoint p;
        p.hasxval = true;
        // The energy graph numbers steps within the part, the others within the whole job. For a
        // part holding steps 4..6 the energy graph has x = 1, 2, 3 and the others 5, 6, 7.
        p.xval = graphtype == 0 ? i - first + 1 : i + 1;
        switch (graphtype) {
            case 0: p.hasyval = s.FHasEnergy, p.yval = s.FEnergy; break;
            case 1: p.hasyval = s.FHasMaxRMSGradient, p.yval = s.FMaxGradient; break;
            case 2: p.hasyval = s.FHasMaxRMSGradient, p.yval = s.FRMSGradient; break;
            case 3: p.hasyval = s.FHasLambdas, p.yval = s.FLambdas.lam1; break;
            case 4: p.hasyval = s.FHasLambdas, p.yval = s.FLambdas.lam2; break;
            case 5: p.hasyval = s.FHasLambdas, p.yval = s.FLambdas.lamsc; break;
            case 6: p.hasyval = s.FHasLambdas, p.yval = s.FLambdas.lam; break;
            default: p.hasyval = s.FHasLambdaDeltaEnergy, p.yval = s.FDeltaEnergy; break;
        }
        // The cases copy the number even when its flag is unset; clearing it keeps a meaningless
        // value out of the point.
        if (!p.hasyval) p.yval = 0;
        e.points.push_back(p);
    }
    static constexpr const char* names[] = {"Energy", "Max force", "RMS force", "Lambda",
                                            "Lambda", "Lambda",    "Lambda",    "Delta energy"};
    e.chartname = "Optimization convergence";
    e.xname = "Step N";
    e.yname = names[graphtype];
    e.recounttype = 1;
    // Only energies can be converted. For the other types Draw first switches the recount on (type
    // 1), then Disable resets the factors to 0 and 1 and puts an energy heading in place, which is
    // why ynameafter is needed to bring back a name such as "Max force".
    e.recountcomps = graphtype == 0 ? TRecountComps::Enable : TRecountComps::Disable;
    e.loadstyle = true;
    e.ynameafter = true;
    return e;
}

std::optional<TScanGraphEntry> SCFConvergenceGraphEntry(const TStepGeometry& geometry) {
    if (!geometry.FHasSCFCycles) return std::nullopt;
    TScanGraphEntry e;
    const TSCFCyclesData& c = geometry.FSCFCycles;
    // The stored count is not relied on alone: a negative one gives no points, and 12 cycles
    // announced with 10 stored gives 10.
    const auto n = std::min<std::size_t>(static_cast<std::size_t>(std::max(c.CyclesCount, 0)), c.Cycles.size());
    for (std::size_t i = 0; i < n; ++i)
        e.points.push_back({true, c.Cycles[i].hasval, static_cast<double>(i + 1), c.Cycles[i].hasval ? c.Cycles[i].val : 0});
    e.chartname = "SCF convergence";
    e.xname = "Step N";
    e.yname = "Energy";
    // Entry 4 subtracts the lowest cycle energy but keeps the unit, so the curve falls towards 0
    // without conversion.
    e.recounttype = 4;
    e.recountcomps = TRecountComps::Enable;
    return e;
}

TScanGraphEntry CustomDataGraphEntry(const std::vector<double>& xvals, const std::vector<double>& yvals,
                                     const std::string& chartname, const std::string& xname, const std::string& yname,
                                     bool enrecountenabled) {
    TScanGraphEntry e;
    // Values are paired by position and the surplus of the longer list is dropped. Every point
    // made here counts as complete.
    const std::size_t n = std::min(xvals.size(), yvals.size());
    for (std::size_t i = 0; i < n; ++i) e.points.push_back({true, true, xvals[i], yvals[i]});
    e.chartname = chartname;
    e.xname = xname;
    e.yname = yname;
    e.recounttype = 1;
    e.recountcomps = enrecountenabled ? TRecountComps::Enable : TRecountComps::Disable;
    e.ynameafter = true;
    return e;
}

std::optional<TScanGraphEntry> BOMDGraphEntry(const TJobData& job, std::int32_t scannum, std::int32_t graphtype) {
    // A valid part without steps gives an entry with no points, unlike OptGraphEntry, which
    // returns nothing.
    if (!ValidPart(job, scannum)) return std::nullopt;
    const auto [first, last] = PartSteps(job, scannum);
    std::vector<double> x, y;
    for (std::int32_t i = first; i <= last; ++i) {
        const TStepGeometry& s = job.Geometry(i);
        x.push_back(BOMDTime(s, i));
        // Types other than 1 and 2 plot the kinetic energy; the chart name below must follow the
        // same choice.
        y.push_back(graphtype == 1 ? s.FBOMDPotEnergy : graphtype == 2 ? s.FBOMDTotEnergy : s.FBOMDKinEnergy);
    }
    const char* chartname = graphtype == 1 ? "Potential energy" : graphtype == 2 ? "Total energy" : "Kinetic energy";
    return CustomDataGraphEntry(x, y, chartname, "Time, fs", "Energy", true);
}

std::optional<TScanGraphEntry> BOMD1GeomParamGraphEntry(TJobData& job, std::int32_t scannum, const TVariInfo& vari) {
    if (!ValidPart(job, scannum)) return std::nullopt;
    const auto [first, last] = PartSteps(job, scannum);
    std::vector<double> x, y;
    for (std::int32_t i = first; i <= last; ++i) {
        TStepGeometry& s = job.Geometry(i);
        // BOMDParam reads the current geometry, so each step has to be applied before its value is
        // taken. This is why the job is not const here; the part's last step is the last one
        // applied when the loop ends.
        ApplyGeometry(job, s, job.FCurOrient);
        x.push_back(BOMDTime(s, i));
        y.push_back(BOMDParam(vari));
    }
    return CustomDataGraphEntry(x, y, "Geometrical parameter", "Time, fs", VariName(vari), false);
}

std::optional<TScanGraphEntry> BOMD2GeomParamGraphEntry(TJobData& job, std::int32_t scannum, const TVariInfo& vari1,
                                                        const TVariInfo& vari2) {
    if (!ValidPart(job, scannum)) return std::nullopt;
    const auto [first, last] = PartSteps(job, scannum);
    std::vector<double> x, y;
    for (std::int32_t i = first; i <= last; ++i) {
        // One application serves both readings, so x and y of a point belong to the same step.
        ApplyGeometry(job, job.Geometry(i), job.FCurOrient);
        x.push_back(BOMDParam(vari1));
        y.push_back(BOMDParam(vari2));
    }
    return CustomDataGraphEntry(x, y, "Geometrical parameters", VariName(vari1), VariName(vari2), false);
}

// ---------------------------------------------------------------------------------
// The table state

void TScanGraphTable::Draw(std::vector<TScanGraphPoint> points, const std::string& xname, const std::string& yname,
                           std::int32_t recounttype) {
    FSourceValues = std::move(points);
    // The start value is a sentinel above any expected energy. If no point has a y it stays above
    // the threshold below and the minimum becomes 0, so nothing is subtracted.
    double miny = 99999999999;
    for (const TScanGraphPoint& p : FSourceValues)
        if (p.hasyval && p.yval < miny) miny = p.yval;
    FMinSourceValuesY = miny > 88888888888 ? 0 : miny;
    FRecountE = recounttype > 0;
    // A type outside the list, such as -1, gives index -1. When the type is positive but too
    // large, the recount is on yet the factors keep their previous values.
    FRecountIndex = recounttype >= 0 && recounttype < static_cast<std::int32_t>(cRecountItems.size()) ? recounttype : -1;
    UpdateRecountFactors();
    FXName = xname;
    // Set after UpdateRecountFactors, which writes its own heading into FYHeading; in the other
    // order the caller's name would be lost.
    FYHeading = yname;
}

// Off restores raw values. Unchanged leaves the factors and the heading untouched, so all three
// always belong to the same earlier choice.
TEnergyRecount::TFactors TEnergyRecount::UpdateFactors(double miny, std::string& heading) {
    if (!FRecountE) {
        FSubstrE = 0;
        FMultE = 1;
        heading = cEnergyAUHeading;
        return TFactors::Off;
    }
    const std::optional<TRecountFactors> f = RecountFactors(FRecountIndex, miny);
    if (!f) return TFactors::Unchanged;
    FSubstrE = f->subtr;
    FMultE = f->mult;
    heading = f->heading;
    return TFactors::Set;
}

bool TScanGraphTable::UpdateRecountFactors() {
    // False covers both the recount being off and an index without an entry.
    return UpdateFactors(FMinSourceValuesY, FYHeading) == TFactors::Set;
}

void TScanGraphTable::EnableRecountEComps(bool enable) {
    FRecountCompsEnabled = enable;
    // When the state already matches, the early return keeps the heading Draw has just set.
    // Otherwise the factors are rebuilt from the kept FRecountIndex, so switching off and on again
    // returns to the same unit.
    if (FRecountE == enable) return;
    FRecountE = enable;
    UpdateRecountFactors();
}

std::vector<std::array<std::string, 2>> TScanGraphTable::TableRows() const {
    std::vector<std::array<std::string, 2>> rows;
    rows.reserve(FSourceValues.size());
    for (const TScanGraphPoint& p : FSourceValues) {
        std::array<std::string, 2> row{"???", "???"};
        if (p.hasxval) row[0] = FloatToStr(p.xval);
        if (p.hasyval) {
            char buf[400];  // room for the largest double in fixed notation
            std::snprintf(buf, sizeof buf, "%.11f", ShownValue(p.yval));
            row[1] = buf;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::int32_t TScanGraphTable::PointNumberAt(double x) const {
    // The result is the one-based row number, with incomplete points skipped but still counted: if
    // the first point lacks y and the second matches, the answer is 2. Among equal x values the
    // first wins, and 0 means no match.
    for (std::size_t i = 0; i < FSourceValues.size(); ++i)
        if (FSourceValues[i].Complete() && Equal(FSourceValues[i].xval, x)) return static_cast<std::int32_t>(i) + 1;
    return 0;
}

void TScanGraphTable::ShowEntry(const TScanGraphEntry& entry) {
    // The order matters: Draw sets the points, the minimum and the recount state; the enabling
    // step may then change that state and overwrite the heading; the y name is put back last. Keep
    // leaves the state as Draw set it.
    Draw(entry.points, entry.xname, entry.yname, entry.recounttype);
    if (entry.recountcomps != TRecountComps::Keep) EnableRecountEComps(entry.recountcomps == TRecountComps::Enable);
    if (entry.ynameafter) FYHeading = entry.yname;
}

}  // namespace qm
