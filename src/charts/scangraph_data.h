#pragma once
// The numbers of the graph window (charts/ui/scangraph_u.h) without the widgets: the
// points each entry gathers from a job (energies and gradients along a scan, a
// geometric parameter along a scan, optimisation convergence, SCF cycles, dynamics
// energies and parameters), and the window's table state: the energy recount relative
// to the lowest value and the texts of the two-column table. qmprobe's `graph` shows
// the same data.
//
// A point without x or without y is listed in the table ("???") and left out of the
// chart. The points keep the order given; the chart's line joins them in that order.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "molecule/varigeometry.h"

namespace qm {

class TJobData;
class TStepGeometry;

struct TScanGraphPoint {
    bool hasxval = false;
    bool hasyval = false;
    double xval = 0;
    double yval = 0;

    bool Complete() const { return hasxval && hasyval; }
    bool operator==(const TScanGraphPoint&) const = default;
};

// What an entry does with the recount controls after drawing: leaves them, or enables
// (and ticks) or disables (and unticks) them.
enum class TRecountComps { Keep, Enable, Disable };

// What an entry hands to the drawing routine.
struct TScanGraphEntry {
    std::vector<TScanGraphPoint> points;
    std::string chartname;
    std::string xname;
    std::string yname;
    std::int32_t recounttype = 0;  // 0 no recount; 1..4 the recount list's item
    TRecountComps recountcomps = TRecountComps::Keep;
    // The scan-graph style file is loaded and applied first.
    bool loadstyle = false;
    // The y heading and the left axis title return to yname after the recount controls
    // were set.
    bool ynameafter = false;
};

// The recount list: "Original values ", "kcal/mol", "kJoule/mol", "eV", "A.U.".
inline constexpr std::array<const char*, 5> cRecountItems{"Original values ", "kcal/mol", "kJoule/mol", "eV", "A.U."};
// Hartree to kcal/mol, kJ/mol and eV.
inline constexpr double cHartreeToKcal = 627.5095;
inline constexpr double cHartreeToKJ = 2625.499748;
inline constexpr double cHartreeToEV = 27.2114214632408;
// The heading of a value column whose values are not recounted.
inline constexpr const char* cEnergyAUHeading = "Energy, A.U";

// The factors and heading of recount item `index` (0..4) for values whose lowest is
// `miny`: the shown value is (y - subtr) * mult. None outside 0..4.
struct TRecountFactors {
    double subtr = 0;
    double mult = 1;
    std::string heading;
};
std::optional<TRecountFactors> RecountFactors(std::int32_t index, double miny);

// The energy recount of the graph windows: the shown value of y is (y - FSubstrE) FMultE
// while FRecountE is set, else y.
struct TEnergyRecount {
    bool FRecountE = false;
    std::int32_t FRecountIndex = 1;  // the recount list's item (-1: none)
    double FSubstrE = 0;
    double FMultE = 1;

    enum class TFactors { Off, Set, Unchanged };
    // The factors for values whose lowest is miny, and their heading: with the recount
    // off 0 and 1 with "Energy, A.U" (Off); on, those of the list's item (Set), or none
    // for an item outside the list (Unchanged, heading untouched).
    TFactors UpdateFactors(double miny, std::string& heading);
    double ShownValue(double y) const { return FRecountE ? (y - FSubstrE) * FMultE : y; }
};

// The marker of a scan parameter's value that was not printed.
inline constexpr double cMissingScanParamValue = -111111;

// ---- the entries: nothing when the window would not show (job type not accepted, no
// steps, no SCF cycles). Jobs are indexes of nothing here: the caller passes the job.

// One point per scan point: x the first scan parameter, y by graphtype 0 energy, 1 RMS
// gradient, 2 largest gradient. Scan, IRC and non-relaxed scan jobs.
std::optional<TScanGraphEntry> ScanGraphEntry(const TJobData& job, std::int32_t graphtype);
// The parameter on each scan point's last step against the point number (from 0); jobs
// of those types with exactly one scan parameter.
std::optional<TScanGraphEntry> ScanParamFromStepGraphEntry(const TJobData& job, const TVariInfo& paramvari);
// The scan point energies against the parameter on each point's last step.
std::optional<TScanGraphEntry> ScanFromParamGraphEntry(const TJobData& job, const TVariInfo& paramvari);
// Optimisation convergence of scan part `scannum`: graphtype 0 energy, 1 largest force,
// 2 RMS force, 3..6 lambdas 1, 2, sc and plain, 7 delta energy.
std::optional<TScanGraphEntry> OptGraphEntry(const TJobData& job, std::int32_t scannum, std::int32_t graphtype);
// The SCF energy per cycle of a step.
std::optional<TScanGraphEntry> SCFConvergenceGraphEntry(const TStepGeometry& geometry);
// Kinetic (0), potential (1) or total (2) energy of dynamics part `scannum` against
// time (the step's index where it has no time).
std::optional<TScanGraphEntry> BOMDGraphEntry(const TJobData& job, std::int32_t scannum, std::int32_t graphtype);
// A geometric parameter against time, and one parameter against another, over dynamics
// part `scannum`: each step is applied to the current molecule in turn (first to last,
// in the job's current orientation) and the parameter read there, so the current
// molecule holds the part's last step afterwards (no scene is built).
std::optional<TScanGraphEntry> BOMD1GeomParamGraphEntry(TJobData& job, std::int32_t scannum, const TVariInfo& vari);
std::optional<TScanGraphEntry> BOMD2GeomParamGraphEntry(TJobData& job, std::int32_t scannum, const TVariInfo& vari1,
                                                        const TVariInfo& vari2);
// Arbitrary complete points (the custom-data graph): drawn with recount type 1, the
// recount controls enabled by `enrecountenabled`, the y heading yname.
TScanGraphEntry CustomDataGraphEntry(const std::vector<double>& xvals, const std::vector<double>& yvals,
                                     const std::string& chartname, const std::string& xname, const std::string& yname,
                                     bool enrecountenabled);

// ---- the window's table state

class TScanGraphTable : public TEnergyRecount {
public:
    std::vector<TScanGraphPoint> FSourceValues;
    double FMinSourceValuesY = 0;
    std::string FXName;
    std::string FYHeading;  // the table's y heading, also the left axis title
    bool FRecountCompsEnabled = true;

    // The drawing routine's data steps: the points, their lowest y (0 when no point has
    // one), the recount switched by recounttype (> 0) with that item, the factors, and
    // the headings xname and yname.
    void Draw(std::vector<TScanGraphPoint> points, const std::string& xname, const std::string& yname,
              std::int32_t recounttype);
    // The factors of the recount list's item (the heading follows); with the recount off
    // 0 and 1 with "Energy, A.U". True when the factor fields should show the factors
    // (the recount is on and the item is one of the list).
    bool UpdateRecountFactors();
    // The recount controls enabled or not; the check box follows, and a change of it
    // acts as the user's click (the factors recomputed).
    void EnableRecountEComps(bool enable);
    // The data rows of the table: x by the general number format, y shown as "%.11f";
    // "???" for a missing value.
    std::vector<std::array<std::string, 2>> TableRows() const;
    // 1 + the index of the first complete point whose x equals `x` within 1e-10; 0 when
    // none.
    std::int32_t PointNumberAt(double x) const;

    // Runs the drawing steps of an entry and its recount-control and heading rules.
    void ShowEntry(const TScanGraphEntry& entry);
};

}  // namespace qm
