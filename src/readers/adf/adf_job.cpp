// The ADF run reader: the order of one reading.
#include "readers/adf/adf_job.h"

#include <array>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "readers/adf/adf_job_detail.h"
#include "readers/adf/adf_props.h"
#include "readers/reader_columns.h"
#include "results/resultdata_finish.h"

namespace qm {

namespace {

using namespace readercols;
using adfjob::TADFReader;

// The same text heads several run types; Read tells them apart by the column in which it starts.
constexpr std::string_view cRunType = "R U N   T Y P E";

// Keeps the text and the record of its source line together, so each line copied through here can
// be traced back to the output.
void AddDescriptionLine(TJobData& job, const TParserList& list, std::int32_t line) {
    job.fdescription.Add(list.AnsiLine(line));
    job.AddSourceLine(list, line);
}

// The run time and model parameters above the header, the total time at the end.
void ReadAbstract(TADFReader& reader, std::int32_t header) {
    TJobData& job = reader.job;
    const TParserList& list = reader.list;
    const std::int32_t model = list.FindCopyFromToUD("M O D E L   P A R A M E T E R S", 2, header, std::max(header - 70, 0));
    if (model >= 0) {
        const std::int32_t runtime = list.FindCopyFromToUD("RunTime:", 15, model, std::max(model - 30, 0));
        if (runtime >= 0) {
            // The block ends at its first blank line, or at the model heading if no blank line
            // comes before it.
            for (std::int32_t l = runtime; l <= model && StringFilled(list.AnsiLine(l)); ++l)
                AddDescriptionLine(job, list, l);
            job.fdescription.Add("");
        }
        for (std::int32_t q = model + 10; q <= model + 25; ++q) {
            // The end of the model block is the first pair of blank lines, so a single blank line
            // inside it does not cut it short. The first ten lines are not tested, and without
            // such a pair up to line model + 25 nothing is copied.
            if (StringFilled(list.AnsiLine(q)) || StringFilled(list.AnsiLine(q + 1))) continue;
            for (std::int32_t l = model; l < q; ++l) AddDescriptionLine(job, list, l);
            break;
        }
    }
    // Searching from the last line upwards finds the last timing section of the run, whose total
    // is the one wanted.
    const std::int32_t timing = list.FindCopyFromToUD("Timing Statistics", 2, reader.lastline, reader.begline);
    const std::int32_t used = timing >= 0 ? list.FindCopyFromTo("Total Used", 2, timing, timing + 10) : -1;
    if (used >= 0) {
        job.fdescription.Add("");
        job.fdescription.Add("");
        AddDescriptionLine(job, list, used);
    }
}

// The run type and name from the header (kind 0-4) or the task line of the newer
// engine (kinds 5-8).
void ReadRunType(TADFReader& reader, std::int32_t header, std::int32_t kind) {
    TJobData& job = reader.job;
    const TParserList& list = reader.list;
    if (reader.bandlayout) {
        // This layout has no run type line to read, so the type follows from the content: a
        // coordinate table of a geometry cycle means an optimisation, otherwise it is a single
        // point.
        job.ftype = list.FindCopyFromTo("Coordinates in Geometry Cycle", 3, reader.begline, reader.lastline) >= 0
                        ? jtopt
                        : jtsingle;
        job.fname = std::string(JobTypeName(job.ftype));
        return;
    }
    const std::string_view line = list.AnsiLine(header);
    std::string name;
    // Stays in force when the header text matches none of the cases below.
    job.ftype = jtelse;
    switch (kind) {
        case 0:
            // In this layout the value starts 18 columns after the heading: 44 + 18 = 62 here, 43
            // + 18 = 61 for the transit and 48 + 18 = 66 for the IRC.
            if (Field(line, 62, 12) == "SINGLE POINT") job.ftype = jtsingle;
            else if (Field(line, 62, 11) == "FREQUENCIES") job.ftype = jtfreq;
            break;
        case 1: job.ftype = jtopt; break;
        case 2:
            // A transition state search is read as an optimisation, since it consists of the same
            // kind of coordinate updates; only the name differs.
            job.ftype = jtopt;
            name = "Transition state";
            break;
        case 3:
            if (Field(line, 61, 14) == "LINEAR TRANSIT") {
                job.ftype = jtscan;
                name = "Linear transit";
            }
            break;
        case 4:
            if (Field(line, 66, 3) == "IRC") {
                job.ftype = jtirc;
                name = "IRC";
            }
            break;
        default: {
            static constexpr std::array<std::string_view, 5> tasks{
                "SINGLE POINT CALCULATION", "GEOMETRY OPTIMIZATION", "Potential Energy Surface Scan",
                "TRANSITION STATE SEARCH", "INTRINSIC REACTION COORDINATE"};
            static constexpr std::array<std::int32_t, 5> cols{10, 11, 10, 11, 14};
            static constexpr std::array<tjobtype, 5> types{jtsingle, jtopt, jtscan, jtopt, jtirc};
            // Index of the transition state entry in tasks; it has to follow if the arrays are
            // reordered.
            constexpr std::int32_t tssearch = 3;
            std::int32_t task = -1;
            // Only task is needed, the index of the text found. It stays -1 when no task line
            // stands within 20 lines of the banner, and the run is then taken as a single point.
            list.FindCopiesFromTo(tasks, cols, static_cast<std::int32_t>(tasks.size()), header,
                                  std::min(header + 20, reader.lastline), task);
            job.ftype = task >= 0 ? types[static_cast<std::size_t>(task)] : jtsingle;
            // Kept as a flag because the type becomes jtopt, which no longer shows the difference.
            // Finish uses it to replace the name.
            reader.transitionsearch = task == tssearch;
            break;
        }
    }
    job.fname = std::string(JobTypeName(job.ftype));
    if (!name.empty()) job.fname = name;
}

// The geometry of the run's first coordinate table.
void ReadFirstGeometry(TADFReader& reader, std::int32_t header) {
    TJobData& job = reader.job;
    const TParserList& list = reader.list;
    // If no coordinate table is found, the later sections are sought from the header on.
    reader.p = header;
    std::int32_t g = -1;
    if (reader.bandlayout) {
        g = list.FindCopyFromTo("G E O M E T R Y    I N    X - Y - Z    F O R M A T", 2, header + 1, reader.lastline);
    } else {
        std::int32_t found = -1;
        g = list.FindCopiesFromTo({"X Y Z                    CHARGE", "Symbol   x ("}, {35, 9}, 2, header + 1,
                                  reader.lastline, found);
    }
    if (g < 0) return;
    reader.p = g;
    // A run with geometry steps keeps its first table as the start geometry and leaves the main
    // geometry for the final one. Other runs have one geometry, which is the main one. The job
    // type must therefore be known before this point.
    if (job.JobTypeHasOpt()) {
        reader.ReadMainGeomAndAtoms(job.StartGeometry(), g);
        job.StartGeometry().Name = "Initial geometry";
    } else {
        reader.ReadMainGeomAndAtoms(job.MainGeometry(), g);
        job.MainGeometry().Name = "Single point geometry";
        if (job.ftype != jtfreq) FindReadPropFromADFList(job.MainGeometry(), list, g, reader.lastline);
    }
    if (job.ftype == jtsingle) reader.FindReadEnergy(job.MainGeometry(), g, reader.lastline);
    // Moves past the heading just read. "Symbol   x (" is also an update marker, and without this
    // step ReadSteps would take the first table for the first cycle.
    reader.p = g + 2;
}

// The scan steps of a linear transit or IRC: one per converged point.
void ReadTransitPoints(TADFReader& reader) {
    TJobData& job = reader.job;
    const TParserList& list = reader.list;
    static constexpr std::array<std::string_view, 5> points{
        "BOND ENERGY IN LINEAR TRANSIT", "BOND ENERGY IN IRC_Forward POINT", "BOND ENERGY IN IRC_Forward POINT",
        "BOND ENERGY IN IRC_Backward POINT", "BOND ENERGY IN IRC_Backward POINT"};
    // The texts repeat because the same heading occurs at two columns. Index 0 is the linear
    // transit, 1 and 2 are the forward IRC and 3 and 4 the backward one; the tests on kind below
    // rely on this order.
    static constexpr std::array<std::int32_t, 5> cols{37, 38, 39, 38, 39};
    std::int32_t firststep = 0;
    for (std::int32_t q = 0; q < job.GeometriesCount(); ++q) {
        const TStepGeometry& step = job.Geometry(q);
        std::int32_t kind = -1;
        // Looks only in the lines of this geometry, which ReadSteps stored as sourcebeg and
        // sourcelast.
        const std::int32_t line = list.FindCopiesFromTo(points, cols, static_cast<std::int32_t>(points.size()),
                                                        step.sourcebeg, step.sourcelast, kind);
        bool irc = false;
        double value = 0;
        if (line >= 0) {
            irc = kind > 0;
            if (irc) {
                const std::vector<std::string_view> words = Words(list.AnsiLine(line));
                // The point number is the last but one word of the heading. If it is missing or no
                // number, the strict conversion ends the reading of the run.
                std::int32_t point = StrToInt(words.size() >= 2 ? words[words.size() - 2] : std::string_view());
                // Backward points get negative values, so both branches lie on one axis: backward
                // point 4 becomes -4 and is named "IRC step -4".
                if (kind >= 3) point = -point;
                value = point;
            }
        } else if (list.FindCopyFromToUD("Geometry optimization converged", 1, step.sourcebeg,
                                         std::max(step.sourcebeg - 10, 0)) < 0) {
            continue;
        }
        TScanBorderData& scan = job.GrowScanSteps();
        // Taken after the new step was added, so points without an IRC number count from 1.
        if (!irc) value = job.ScanCount();
        scan.name = irc ? "IRC step " + std::to_string(static_cast<std::int32_t>(value))
                        : "Scan step " + std::to_string(job.ScanCount());
        scan.firstgeometry = firststep;
        scan.lastgeometry = q;
        scan.scandata.HasEnergy = step.FHasEnergy;
        scan.scandata.Energy = step.FEnergy;
        scan.scandata.paramsvalues = std::make_unique<TDoubleArray>();
        scan.scandata.paramsvalues->Add(value);
        // The next range starts right after this converged geometry. With convergence at
        // geometries 3 and 7 the steps cover 0-3 and 4-7; geometries after the last converged one
        // belong to no step.
        firststep = q + 1;
    }
    // Names the one parameter for which each step above stored a value.
    job.FScanParams.AddParam("N");
}

// Optimisation cycles, transit and IRC points, and the final geometry.
void ReadSteps(TADFReader& reader) {
    TJobData& job = reader.job;
    const TParserList& list = reader.list;
    const bool transit = job.ftype == jtscan || job.ftype == jtirc;
    std::int32_t finalline = -1;
    std::int32_t cyclesend = reader.lastline;
    if (!transit) {
        std::int32_t found = -1;
        finalline = list.FindCopiesFromTo({"Final Geometry", "Optimized geometry"}, {52, 1}, 2, reader.p,
                                          reader.lastline, found);
        // The final geometry carries the same kind of table as a cycle, so the search for cycles
        // stops one line before it. Transits have no such limit and are searched to the end of the
        // run.
        if (finalline >= 0) cyclesend = finalline - 1;
    }
    static constexpr std::array<std::string_view, 4> updates{"Coordinates (Cartesian)",
                                                             "New coordinates (angs) and steps after",
                                                             "Coordinates in Geometry Cycle", "Symbol   x ("};
    static constexpr std::array<std::int32_t, 4> cols{2, 1, 3, 9};
    TIntArray kinds;
    const TIntArray lines =
        list.FindAllCopiesFromTo(updates, cols, static_cast<std::int32_t>(updates.size()), reader.p, cyclesend, kinds);
    if (lines.Count() == 0) return;

    TMainGeometry& start = job.StartGeometry();
    // Properties and energy printed before the first update belong to the start geometry. This is
    // skipped when ReadFirstGeometry stored no coordinates.
    if (start.HasOrient(0)) {
        FindReadPropFromADFList(start, list, reader.p, lines[0]);
        reader.FindReadEnergy(start, reader.p, lines[0]);
    }
    for (std::int32_t i = 0; i < lines.Count(); ++i) {
        const std::int32_t windowbeg = lines[i];
        // The window of a cycle reaches to the next marker line, and the last one to the end of
        // the cycles. Its own marker is the first in the window, so the next one is not read by
        // mistake.
        const std::int32_t windowlast = i + 1 < lines.Count() ? lines[i + 1] : cyclesend;
        TStepGeometry& step = job.GrowGeometries();
        if (!reader.FindReadOptGeom_Prop(step, windowbeg, windowlast, true, false, false)) {
            // The geometry was added before it was known to be readable. Taking it out again keeps
            // the steps without gaps, and the next good cycle gets its number.
            job.ExtractGeometry(job.GeometriesCount() - 1);
            continue;
        }
        const std::int32_t count = job.GeometriesCount();
        step.Name = step.FHasEnergy ? std::to_string(count) + ": E=" + FormatFixed(step.FEnergy, 9)
                                    : "Step " + std::to_string(count);
        step.sourcebeg = windowbeg;
        step.sourcelast = windowlast;
        reader.p = windowbeg;
    }

    if (finalline >= 0) {
        TMainGeometry& main = job.MainGeometry();
        // Reads the coordinates and properties but not the energy of the cycle kind; the energy of
        // the final geometry comes from the bonding-energy summary.
        if (reader.FindReadOptGeom_Prop(main, finalline, reader.lastline, false, false, false)) {
            reader.FindReadEnergy(main, finalline, reader.lastline);
            main.Name = "Final geometry";
        } else if (list.FindCopyFromTo("Final Geometry", 52, lines[lines.Count() - 1], reader.lastline) >= 0 &&
                   job.GeometriesCount() > 0) {
            // The final section has a heading but no coordinate table that could be read, so its
            // properties and energy are given to the last cycle.
            TStepGeometry& last = job.Geometry(job.GeometriesCount() - 1);
            FindReadPropFromADFList(last, list, finalline, reader.lastline);
            reader.FindReadEnergy(last, finalline, reader.lastline);
        }
        reader.p = finalline;
    }

    if (transit) {
        ReadTransitPoints(reader);
    } else {
        // An optimisation is shown as one scan step over all its cycles. If none of them could be
        // read, lastgeometry would be -1 and the step is dropped again below.
        job.SetScanCount(1);
        TScanBorderData& scan = job.ScanBorder(0);
        scan.name = "Optimization steps";
        scan.firstgeometry = 0;
        scan.lastgeometry = job.GeometriesCount() - 1;
        if (job.GeometriesCount() == 0) job.SetScanCount(0);
    }
    job.UpdateOptGeometriesNames();
}

// False when the window holds no run.
bool Read(TADFReader& reader) {
    TJobData& job = reader.job;
    const TParserList& list = reader.list;
    job.Clear();

    static constexpr std::array<std::string_view, 9> headers{cRunType,  cRunType,  cRunType,  cRunType, cRunType,
                                                             "ADF 202", "ADF 202", "ADF 202", "ADF 202"};
    // Columns of the headers above, index by index. The first five entries share one text, so the
    // column alone selects kinds 0-4; 39 and 42 settle the run type in ReadRunType without a look
    // at the rest of the line.
    static constexpr std::array<std::int32_t, 9> cols{44, 39, 42, 43, 48, 28, 27, 25, 26};
    std::int32_t kind = -1;
    std::int32_t header = list.FindCopiesFromTo(headers, cols, static_cast<std::int32_t>(headers.size()),
                                                reader.begline, reader.lastline, kind);
    if (header < 0) {
        // Neither header was found, so the update heading of the periodic layout is tried. kind
        // means nothing in that case, and ReadRunType returns before using it.
        header = list.FindCopyFromTo("G E O M E T R Y   U P D A T E S", 2, reader.begline, reader.lastline);
        if (header < 0) return false;
        reader.bandlayout = true;
    } else {
        job.AddSourceLine(list, header);
    }

    ReadAbstract(reader, header);
    // The order matters: the type decides where the first geometry goes, and the first geometry
    // supplies the atom count with which the steps are read.
    ReadRunType(reader, header, kind);
    ReadFirstGeometry(reader, header);
    if (job.JobTypeHasOpt()) ReadSteps(reader);
    reader.ReadFrequencies();
    return true;
}

// Runs after a complete reading and also after one that an exception ended, so it works on
// whatever geometries are there.
void Finish(TADFReader& reader) {
    TJobData& job = reader.job;
    if (job.FHasOrients) {
        job.SourceAtoms(0).orientname = "Standard orientation";
        job.SourceAtoms(1).orientname = "Input orientation";
        SetCorrespondingStandOrientNums(job);
    }
    job.StartGeometry().WatchExisting();
    job.MainGeometry().WatchExisting();
    ApplyOrient(job, 0);
    SupplyBonds(job);
    WatchCorrect(job);
    if (reader.transitionsearch) job.fname = "Transition state search";
    // Comes last because the line above may replace the whole name, which would lose the error
    // text.
    AddReadErrorStringToName(job);
}

}  // namespace

void ReadFromADFList(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    TADFReader reader{job, list, begline, lastline};
    try {
        // Without a run in the window the job is left cleared and Finish is not called.
        if (!Read(reader)) return;
    } catch (const std::exception&) {
        // A strictly read field did not convert: the run ends here with what was read.
        job.FSignificantReadError = true;
        // The name is still empty if the exception came before ReadRunType had finished; a name
        // already set is kept.
        if (job.fname.empty()) job.fname = std::string(JobTypeName(job.ftype));
    }
    Finish(reader);
}

}  // namespace qm
