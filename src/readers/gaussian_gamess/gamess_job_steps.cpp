// The steps of GAMESS and Firefly optimisations, relaxed scans, trudge runs and IRC paths:
// the cutting of the job window into step windows, the scan steps they form and the
// starting and final geometries.
#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "readers/gaussian_gamess/gamess_detail.h"
#include "readers/gaussian_gamess/gamess_job.h"
#include "readers/gaussian_gamess/gamess_step.h"

namespace qm {

using namespace gamess;

namespace {

constexpr std::string_view cStartName = "Starting geometry (bohr)";
constexpr std::string_view cOptimizedName = "Optimized geometry (angs)";
constexpr std::string_view cTrudgeEnd = "NON-GRADIENT ENERGY MINIMIZATION  ...";

// One line that can close an optimisation: the text looked for, the column it has to stand at, and
// the name the final geometry then gets.
struct TOptEnd {
    std::string_view marker;
    std::int32_t column;
    std::string_view name;  // of the final geometry; empty: none given
};

// ReadGamessOptSteps gets back an index into this table and takes the name from the same entry, so
// text, column and name must stay together. A new ending needs an entry here and a larger array
// size; the marker and column arrays built from the table follow by themselves.
constexpr std::array<TOptEnd, 5> cOptEnds{{
    {"EQUILIBRIUM GEOMETRY LOCATED", 13, cOptimizedName},
    {cTrudgeEnd, 2, cOptimizedName},
    {"**** THE GEOMETRY SEARCH IS NOT CONVERGED! ****", 2, "Non-optimized geometry (angs)"},
    {"SADDLE POINT LOCATED", 13, "Saddle point geometry (angs)"},
    {"MINIMUM ENERGY CROSSING POINT LOCATED", 13, ""},
}};

// A new scan step over the step geometries first..last.
TScanBorderData& AddBorder(TJobData& job, std::int32_t first, std::int32_t last, std::string name) {
    // Both bounds are inclusive. A caller that added no geometries passes last = first - 1, which
    // stands for an empty scan step.
    TScanBorderData& border = job.GrowScanSteps();
    border.firstgeometry = first;
    border.lastgeometry = last;
    border.name = std::move(name);
    return border;
}

// Each scan step owns its own value array with one value per scan parameter, and the readers here
// declare just one parameter.
std::unique_ptr<TDoubleArray> OneValue(double value) {
    auto values = std::make_unique<TDoubleArray>();
    values->Add(value);
    return values;
}

}  // namespace

// Splits the window at the minimization line: the starting geometry is looked for before it, the
// final one after the convergence line. No step geometries are made. `curend` is read as well as
// written: without a minimization line it keeps the caller's value, and the search for convergence
// starts right after that value, so it must be set beforehand.
void ReadGamessTrudge(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline,
                      std::int32_t& curend) {
    const std::int32_t minimization = list.FindCopyFromTo("NON-GRADIENT ENERGY MINIMIZATION", 56, begline, lastline);
    const std::int32_t startend = minimization >= 0 ? minimization : lastline;
    if (minimization >= 0) curend = minimization;
    TMainGeometry& start = job.StartGeometry();
    FindReadFromGamessListBohr(start, list, begline, startend);
    start.Name = std::string(cStartName);
    const std::int32_t converged =
        list.FindCopyFromTo("NON-GRADIENT ENERGY MINIMIZATION  ...  CONVERGED", 2, curend + 1, lastline);
    // A run that did not converge keeps its starting geometry and gets no final one.
    if (converged < 0) return;
    TMainGeometry& main = job.MainGeometry();
    FindReadFromGamessListAngs(main, list, converged + 1, lastline);
    main.Name = std::string(cOptimizedName);
    // Converged, but no final table could be read: the starting geometry is then the only one to
    // show, and its name says so.
    if (!main.existing) start.Name = "Trudge geometry (bohr)";
}

// Works section by section: finds the header wording in use, the line that ends the search, then
// cuts one step window per header and groups the new steps under one scan step.
void ReadGamessOptSteps(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline,
                        std::int32_t& curend) {
    // Sections: the runs of a relaxed scan, or the whole window.
    std::vector<std::int32_t> sections;
    if (job.ftype == jtscan)
        for (const std::int32_t s : list.FindAllCopiesFromTo("STATIONARY POINT LOCATION RUN", 11, begline, lastline))
            sections.push_back(s);
    // From here on there is at least one section, so a scan without run headings is read like a
    // plain optimisation.
    if (sections.empty()) sections.push_back(begline);

    static constexpr std::string_view cSearchPoint = "BEGINNING GEOMETRY SEARCH POINT NSERCH";
    std::int32_t firstheader = -1;
    for (std::size_t k = 0; k < sections.size(); ++k) {
        const std::int32_t sbeg = sections[k];
        const std::int32_t send = k + 1 < sections.size() ? sections[k + 1] : lastline;

        std::int32_t found = -1;
        const std::int32_t header = list.FindCopiesFromTo({"NSERCH", cSearchPoint}, {2, 2}, 2, sbeg, send, found);
        // Two header wordings exist, and the first one met in the section decides which is used to
        // cut it. With no header at all either text will do, as the search below then finds no
        // steps.
        const std::string_view headertext = header >= 0 && found == 0 ? std::string_view("NSERCH") : cSearchPoint;
        const std::int32_t from = header >= 0 ? header : sbeg;
        if (header >= 0 && firstheader < 0) firstheader = header;

        std::int32_t endkind = -1;
        std::array<std::string_view, cOptEnds.size()> markers{};
        std::array<std::int32_t, cOptEnds.size()> columns{};
        for (std::size_t e = 0; e < cOptEnds.size(); ++e) {
            markers[e] = cOptEnds[e].marker;
            columns[e] = cOptEnds[e].column;
        }
        std::int32_t endline =
            list.FindCopiesFromTo(markers, columns, static_cast<std::int32_t>(markers.size()), from, lastline, endkind);
        // No ending was printed, as in a run that was cut short: the steps reach to the end of the
        // section, and endkind -1 leaves the final geometry without a name from the table.
        if (endline < 0) {
            endline = send;
            endkind = -1;
        }

        // Only a single section has one final geometry; with several runs each has its own end
        // point, which stays among the steps. The table is looked for first, so that the final
        // geometry is touched only when there is something to read.
        if (sections.size() == 1) {
            const std::int32_t table = list.FindFromTo(" COORDINATES OF ALL ATOMS ARE (ANGS)", endline + 1, lastline);
            if (table >= 0) {
                TMainGeometry& main = job.MainGeometry();
                FindReadFromGamessListAngs(main, list, endline + 1, lastline);
                if (endkind >= 0) main.Name = std::string(cOptEnds[static_cast<std::size_t>(endkind)].name);
            }
        }

        const TIntArray headers = list.FindAllCopiesFromTo(headertext, 2, from, endline);
        for (std::int32_t h = 0; h < headers.Count(); ++h) {
            const std::int32_t first = headers[h];
            // A step runs from its header to the next one, the last step to the end line. Headers
            // at 100, 180 and 260 with the end at 340 give the windows 100..180, 180..260 and
            // 260..340, and `curend` finishes at 340.
            const std::int32_t last = h + 1 < headers.Count() ? headers[h + 1] : endline;
            TStepGeometry& step = job.GrowGeometries();
            FindReadFromGamessListAngs(step, list, first, last, cGamessStepPlain);
            curend = last;
        }
        // The geometries of this section are the last ones of the job. With 5 steps read before
        // and 3 headers here, count is 8 and the scan step covers 5..7.
        const std::int32_t count = job.GeometriesCount();
        AddBorder(job, count - headers.Count(), count - 1,
                  job.ftype == jtscan ? "Scan step " + std::to_string(k + 1) : "Optimization steps");
        // While the job has no geometry at all, a scan step would point at nothing, so the one
        // just added is dropped again.
        if (job.GeometriesCount() == 0) job.SetScanCount(0);
    }

    if (job.JobTypeHasScan()) {
        job.UpdateScanLastGeometriesHavingEnergies();
        job.FScanParams.Clear();
        // The relaxed scan gets no coordinate value from the output here; its parameter is simply
        // the running number 1, 2, 3 and so on.
        job.FScanParams.AddParam("N");
        for (std::int32_t k = 0; k < job.ScanCount(); ++k) job.ScanBorder(k).scandata.paramsvalues = OneValue(k + 1);
    }

    TMainGeometry& start = job.StartGeometry();
    // The starting geometry must come from before the first step header of the whole window, or a
    // later table could be taken for it. Without headers the whole window is searched.
    FindReadFromGamessListBohr(start, list, begline, firstheader >= 0 ? firstheader : lastline);
    start.Name = std::string(cStartName);
    // A scan without a single geometry counts as a serious read error; an optimisation without
    // steps does not.
    if (job.ftype == jtscan && job.GeometriesCount() == 0) job.FSignificantReadError = true;
}

bool GamessIrcNewLayout(const TParserList& list, std::int32_t lastline) {
    // The lines are counted from the top of the text, not from the job's window, so later jobs of
    // one output get the same answer. Both limits keep short texts in range.
    const std::int32_t last = std::min(20, lastline);
    for (std::int32_t i = 0; i <= last && i < list.Count(); ++i) {
        const std::string_view line = list.AnsiLine(i);
        if (At(line, "GAMESS for Microsoft Windows", 24)) return true;
        if (At(line, "Firefly (PC GAMESS) version", 12)) {
            // Only the one character at column 40 is taken as the major version: 7 selects the
            // newer layout, 6 does not, and anything but a digit counts as 0.
            const char c = CharAt(line, 40);
            const std::int32_t major = c >= '0' && c <= '9' ? c - '0' : 0;
            if (major > 6) return true;
        }
    }
    return false;
}

// Cuts the path into segments, one scan step each. A segment holds the points of its constrained
// optimisation and, when that has an end line, one more step for what follows the line. The two
// layouts differ in the segment heading and in how the point windows are cut.
void ReadGamessIrcSteps(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline,
                        std::int32_t& curend) {
    const bool newer = GamessIrcNewLayout(list, lastline);
    std::int32_t found = -1;
    std::int32_t pathbeg = list.FindCopiesFromTo({"JUMPING OFF SADDLE POINT ALONG THE IMAGINARY NORMAL MODE",
                                                  "JUMPING TO POINT QC", "STARTING CONSTRAINED OPTIMIZATION"},
                                                 {2, 6, 8}, 3, begline, lastline, found);
    // With no start of the path found, this makes the starting geometry search below cover the
    // whole window up to lastline and leaves no lines for segments.
    if (pathbeg < 0) pathbeg = lastline + 1;
    const std::int32_t pathend = lastline;

    TMainGeometry& start = job.StartGeometry();
    FindReadFromGamessListBohr(start, list, begline, pathbeg - 1);
    start.Name = std::string(cStartName);
    job.FScanParams.Clear();
    job.FScanParams.AddParam("react. coord");

    const TIntArray segments = newer ? list.FindAllCopiesFromTo("ON THE REACTION PATH", 21, pathbeg, pathend)
                                     : list.FindAllCopiesFromTo("STARTING CONSTRAINED OPTIMIZATION", 8, pathbeg, pathend);
    // Used only to size the upward search for the table of symmetry unique atoms, whose length
    // grows with this count.
    const std::int32_t uniquecount = job.SourceAtoms(1).existing ? job.SourceAtoms(1).atoms.Count() : 0;
    bool spanstwo = false;
    for (std::int32_t s = 0; s < segments.Count(); ++s) {
        const std::int32_t segbeg = segments[s];
        const std::int32_t segend = s + 1 < segments.Count() ? segments[s + 1] : pathend;
        std::int32_t optend = list.FindCopyFromTo("END OF CONSTRAINED OPTIMIZATION", 8, segbeg, segend);
        // Without an end line the points take up the whole segment, and the extra step further
        // down is left out because optend is not below segend.
        if (optend < 0) optend = segend;
        TIntArray kinds;
        const TIntArray points = list.FindAllCopiesFromTo(
            {"CONSTRAINED OPTIMIZATION POINT", "COORDINATES OF ALL ATOMS ARE (ANGS)"}, {2, 2}, 2, segbeg, optend, kinds);

        const std::int32_t before = job.GeometriesCount();
        if (newer) {
            for (std::int32_t p = 0; p < points.Count(); ++p) {
                std::int32_t first = points[p];
                // The data of a point begin above its own line, so the window start is moved up,
                // first to a path heading at most 20 lines higher, then to the table of unique
                // atoms above that. With the point at 500, the heading at 490 and 5 unique atoms,
                // the table is looked for from 490 up to 465.
                const std::int32_t path = list.FindCopyFromTo("ON THE REACTION PATH", 21, std::max(first - 20, 0), first);
                if (path >= 0) first = path;
                const std::int32_t unique = list.FindCopyFromToUD("COORDINATES OF SYMMETRY UNIQUE ATOMS", 2, first,
                                                                   std::max(first - (uniquecount + 20), 0));
                if (unique >= 0) first = unique;
                const std::int32_t last = p + 1 < points.Count() ? points[p + 1] : optend;
                TStepGeometry& step = job.GrowGeometries();
                FindReadFromGamessListAngs(step, list, first, last, cGamessStepIrcNew);
                curend = last;
            }
        } else {
            // In the older layout a step lies between two neighbouring points, so the last point
            // only closes the window before it: 4 points give 3 steps, a single point gives none.
            for (std::int32_t p = 0; p + 1 < points.Count(); ++p) {
                TStepGeometry& step = job.GrowGeometries();
                FindReadFromGamessListAngs(step, list, points[p], points[p + 1], cGamessStepIrcOld);
                curend = points[p + 1];
            }
        }
        if (optend < segend) {
            TStepGeometry& step = job.GrowGeometries();
            FindReadFromGamessListAngs(step, list, optend + 1, segend, cGamessStepIrcSegmentEnd);
            // A step that got neither orientation from its window is handed to the job to extract
            // a geometry for it.
            if (!step.HasOrient(0) && !step.HasOrient(1)) job.ExtractGeometry(job.GeometriesCount() - 1);
        }
        curend = segend;

        const std::int32_t count = job.GeometriesCount();
        TScanBorderData& border = AddBorder(job, before, count - 1, "");
        if (count - before >= 2) spanstwo = true;
        if (count > 0) {
            const TStepGeometry& lastgeom = job.Geometry(count - 1);
            bool hasdistance = false;
            double distance = 0;
            // Tag 1 marks a geometry whose TempVal holds the distance along the path. The last
            // geometry is asked first, then the first one of this segment.
            if (lastgeom.Tag == 1) {
                hasdistance = true;
                distance = lastgeom.TempVal;
            } else if (count > before && job.Geometry(before).Tag == 1) {
                hasdistance = true;
                distance = job.Geometry(before).TempVal;
            }
            if (hasdistance) {
                char buf[64];
                std::snprintf(buf, sizeof buf, "step dist.=%.3f", distance);
                border.name = buf;
            } else {
                border.name = "step dist.=?";
            }
            border.sourcebeg = segbeg;
            border.sourcelast = segend;
            border.scandata.HasEnergy = lastgeom.FHasEnergy;
            border.scandata.Energy = lastgeom.FEnergy;
            // Without a distance the number of scan steps so far stands in, this one included, so
            // the third segment gets 3.
            border.scandata.paramsvalues = OneValue(hasdistance ? distance : job.ScanCount());
        }
    }
    // When no segment has two or more steps, grouping them tells nothing beyond the step list
    // itself, so the scan steps are hidden.
    if (newer) job.FHideScanSteps = !spanstwo;
}

}  // namespace qm
