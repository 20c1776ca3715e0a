// The geometries of an ORCA job by its kind: the final geometry of a single point, the
// cycles of an optimisation (with the initial geometry when the frequencies came first),
// the optimisations of a relaxed scan and the points of a rigid scan. The windows are
// cut first and read on worker threads when the job is big.
#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "readers/orca/orca_job.h"
#include "readers/orca/orca_job_detail.h"
#include "readers/orca/orca_text.h"
#include "readers/step_workers.h"

namespace qm {

using namespace orcatext;

namespace orcajob {

namespace {

// A step window: its lines, and whether its geometry is dropped when it has no
// coordinates.
struct TWindow {
    std::int32_t first = 0;
    std::int32_t last = 0;
    bool dropempty = true;
};

// The lines of all windows together, for the choice of worker threads.
std::int64_t WindowLines(const std::vector<TWindow>& windows) {
    std::int64_t lines = 0;
    for (const TWindow& w : windows) lines += std::int64_t{w.last} - w.first + 1;
    return lines;
}

// One window per marker line, each to the next marker line, the last to `last`.
void AddMarkerWindows(std::vector<TWindow>& windows, const TIntArray& markers, std::int32_t last, bool dropempty) {
    for (std::int32_t k = 0; k < markers.Count(); ++k)
        windows.push_back({markers[k], k + 1 < markers.Count() ? markers[k + 1] : last, dropempty});
}

// The geometries of the windows appended to the job in order; `prepare` (may be empty)
// fills a geometry's description before it is read. Geometries of windows that drop an
// empty geometry go again when they got no coordinates. Returns per window whether its
// geometry stays; also when the reading raised (the error goes on).
std::vector<bool> ReadWindows(TJobReading& r, const std::vector<TWindow>& windows,
                              const std::function<void(TStepGeometry&, std::int32_t)>& prepare) {
    const std::int32_t before = r.job.GeometriesCount();
    const auto drop = [&] {
        std::vector<bool> kept(windows.size(), false);
        std::int32_t g = before;
        for (std::size_t k = 0; k < windows.size() && g < r.job.GeometriesCount(); ++k) {
            if (windows[k].dropempty && r.job.Geometry(g).Count() == 0) {
                r.job.ExtractGeometry(g);
                continue;
            }
            kept[k] = true;
            ++g;
        }
        return kept;
    };
    try {
        ReadStepsOnWorkers(r.job, static_cast<std::int32_t>(windows.size()), WindowLines(windows),
                           [&](TStepGeometry& step, std::int32_t k) {
                               const TWindow& w = windows[static_cast<std::size_t>(k)];
                               if (prepare) prepare(step, k);
                               FindReadFromOrcaList(step, r.list, w.first, w.last, r.coordtype, &r.job.FBasisData);
                           });
    } catch (...) {
        drop();
        throw;
    }
    return drop();
}

void ReadMainGeometry(TJobReading& r, std::int32_t first, std::int32_t last) {
    FindReadFromOrcaList(r.job.MainGeometry(), r.list, first, last, r.coordtype, &r.job.FBasisData);
    // The modes of a frequency section take the final geometry as their parent.
    r.job.MainGeometry().WatchExisting();
}

void ReadOptimisation(TJobReading& r) {
    std::int32_t found = -1;
    std::int32_t optend = FindFirstCopyInPieces(r.list, {"THE OPTIMIZATION HAS"}, {32}, r.typeline, r.geomend, found);
    if (optend < 0) optend = r.geomend;
    if (r.earlyfreq) {
        TMainGeometry& start = r.job.StartGeometry();
        FindReadFromOrcaList(start, r.list, r.typeline, r.freqline, r.coordtype, &r.job.FBasisData);
        start.WatchExisting();
        start.Name = "Initial geometry";
        if (start.FHasEnergy) start.Name += " (E=" + FloatToStr(start.FEnergy) + ")";
        r.job.FHasFreqSections = true;
    }
    std::vector<TWindow> windows;
    AddMarkerWindows(windows, r.list.FindAllCopiesFromTo("GEOMETRY OPTIMIZATION CYCLE", 27, r.typeline, optend),
                     optend, true);
    ReadWindows(r, windows, {});
    if (optend < r.geomend) ReadMainGeometry(r, optend, r.lastline);
    r.job.SetStandScanBorders();
    r.job.UpdateOptGeometriesNames();
    r.lastused = r.geomend;
}

// The scanned parameters of a relaxed scan step from its banner (the lines with ":"
// before the line of asterisks): their values, the step's name and, for the first
// step, the parameters' names. `lastgeometry` is the job's last geometry so far (-1:
// none yet), whose energy the step takes.
void ReadRelaxedScanParams(TJobReading& r, TScanBorderData& scan, std::int32_t stepline, std::int32_t lastgeometry) {
    const std::int32_t stars = r.list.FindCopyFromTo("*", 20, stepline, std::min(stepline + 20, r.lastline));
    if (stars < 0) return;
    std::int32_t param = 0;
    std::vector<std::string_view> words;
    for (std::int32_t i = stepline; i < stars; ++i) {
        const std::string_view line = r.list.AnsiLine(i);
        if (line.find(':') == std::string_view::npos) continue;
        std::string value(line);
        std::replace(value.begin(), value.end(), '*', ' ');
        std::string label = value;
        std::replace(value.begin(), value.end(), ':', ' ');
        std::replace(label.begin(), label.end(), ':', '=');
        if (!scan.scandata.paramsvalues) scan.scandata.paramsvalues = std::make_unique<TDoubleArray>();
        scan.scandata.paramsvalues->Add(SafeStrToFloat(LastString(value), 0));
        words.clear();
        SplitWords(label, words);
        const std::string joined = JoinWords(words, words.size());
        scan.name += param == 0 ? joined : ";" + joined;
        if (lastgeometry >= 0) {
            const TStepGeometry& last = r.job.Geometry(lastgeometry);
            scan.scandata.HasEnergy = last.FHasEnergy;
            scan.scandata.Energy = last.FEnergy;
        }
        // The label without "=" and the value names the parameter.
        if (r.job.FScanParams.FParamsCount < param + 1)
            r.job.FScanParams.AddParam(JoinWords(words, words.size() >= 2 ? words.size() - 2 : 0));
        ++param;
    }
}

void ReadRelaxedScan(TJobReading& r) {
    const TIntArray steps = r.list.FindAllCopiesFromTo("RELAXED SURFACE SCAN STEP", 26, r.typeline, r.lastline);
    std::vector<TWindow> windows;
    std::vector<std::int32_t> stepofwindow;
    for (std::int32_t s = 0; s < steps.Count(); ++s) {
        const std::int32_t steplast = s + 1 < steps.Count() ? steps[s + 1] : r.lastline;
        std::int32_t optend = r.list.FindCopyFromTo("THE OPTIMIZATION HAS", 32, steps[s], steplast);
        if (optend < 0) optend = steplast;
        // A cycle without coordinates stays a step of the scan; the geometry after the
        // optimisation goes again without them.
        AddMarkerWindows(windows, r.list.FindAllCopiesFromTo("GEOMETRY OPTIMIZATION CYCLE", 27, steps[s], optend),
                         optend, false);
        if (optend < steplast) windows.push_back({optend, steplast, true});
        stepofwindow.resize(windows.size(), s);
    }
    const std::vector<bool> kept = ReadWindows(r, windows, {});
    std::int32_t geometries = 0;
    std::size_t w = 0;
    for (std::int32_t s = 0; s < steps.Count(); ++s) {
        const std::int32_t first = geometries;
        for (; w < windows.size() && stepofwindow[w] == s; ++w)
            if (kept[w]) ++geometries;
        TScanBorderData& scan = r.job.GrowScanSteps();
        scan.firstgeometry = first;
        scan.lastgeometry = geometries - 1;
        ReadRelaxedScanParams(r, scan, steps[s], geometries - 1);
    }
    r.job.UpdateOptGeometriesNames();
}

// The scanned parameters of a rigid scan point: the lines with ":" from the first one
// after the point's line on (first and last line; -1 and -2 for none).
void FindRigidScanParams(const TJobReading& r, std::int32_t pointline, std::int32_t& first, std::int32_t& last) {
    first = r.list.FindCopyFromToInAnyPosition(":", pointline, r.lastline);
    last = first - 1;
    if (first < 0) return;
    const std::int32_t end = r.list.FindCharAbsenseInAnyPosition(':', first + 1, r.lastline);
    last = end < 0 ? first : end - 1;
}

void ReadRigidScan(TJobReading& r) {
    const TIntArray points = r.list.FindAllCopiesFromTo("TRAJECTORY STEP", 33, r.typeline, r.lastline);
    std::vector<TWindow> windows;
    AddMarkerWindows(windows, points, r.lastline, false);
    std::vector<std::pair<std::int32_t, std::int32_t>> params(windows.size());
    for (std::size_t k = 0; k < windows.size(); ++k) {
        auto& [first, last] = params[k];
        FindRigidScanParams(r, windows[k].first, first, last);
        if (r.job.FScanParams.FParamsCount == 0)
            for (std::int32_t i = first; first >= 0 && i <= last; ++i)
                r.job.FScanParams.AddParam(FirstString(r.list.AnsiLine(i)));
    }
    const std::int32_t before = r.job.GeometriesCount();
    ReadWindows(r, windows, [&](TStepGeometry& step, std::int32_t k) {
        const auto& [first, last] = params[static_cast<std::size_t>(k)];
        step.Description.Add(r.list.AnsiLine(windows[static_cast<std::size_t>(k)].first));
        for (std::int32_t i = first; first >= 0 && i <= last; ++i) step.Description.Add(r.list.AnsiLine(i));
        step.Description.Add("");
    });
    r.job.FHideScanSteps = true;
    const std::int32_t count = r.job.GeometriesCount();
    r.job.SetScanCount(count);
    for (std::int32_t i = before; i < count; ++i) {
        TStepGeometry& geometry = r.job.Geometry(i);
        TScanBorderData& scan = r.job.ScanBorder(i);
        scan.firstgeometry = i;
        scan.lastgeometry = i;
        scan.scandata.HasEnergy = geometry.FHasEnergy;
        scan.scandata.Energy = geometry.FEnergy;
        scan.scandata.paramsvalues = std::make_unique<TDoubleArray>();
        for (std::int32_t m = 0; m < r.job.FScanParams.FParamsCount; ++m)
            scan.scandata.paramsvalues->Add(SafeStrToFloat(LastString(geometry.Description.AnsiLine(m + 1)), 0));
        geometry.Name = UniformNumberString(i + 1, count) + ": " + FormatFloatArg("E=%.7f", geometry.FEnergy);
    }
}

}  // namespace

void ReadGeometries(TJobReading& r) {
    switch (r.job.ftype) {
        case jtsingle:
        case jtfreq: ReadMainGeometry(r, r.typeline, r.geomend); break;
        case jtopt:
        case jtoptfreq: ReadOptimisation(r); break;
        case jtscan: ReadRelaxedScan(r); break;
        case jtnonrelscan: ReadRigidScan(r); break;
        default: break;
    }
}

}  // namespace orcajob

}  // namespace qm
