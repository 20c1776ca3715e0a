// The NWChem task reader: the order of one reading.
#include "readers/nwchem/nwchem_job.h"

#include <array>
#include <exception>
#include <string>
#include <string_view>

#include "readers/nwchem/nwchem_job_detail.h"
#include "readers/reader_columns.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_maingeom.h"
#include "results/resultdata_store.h"

namespace qm {

namespace {

using namespace readercols;
using nwchemjob::TNWChemReader;

// How a reading ends.
enum class TEnd : std::uint8_t {
    Finish,      // the finishing steps follow
    Stop,        // a table without rows: the job keeps what was read, unnamed
    NoGeometry,  // the task printed no geometry: named and finished already
};

void AddDescriptionLine(TJobData& job, const TParserList& list, std::int32_t line) {
    job.fdescription.Add(list.AnsiLine(line));
    job.AddSourceLine(list, line);
}

// The title of the task from the input module (or, failing that, the line below the
// DFT or SCF module heading).
void ReadTitle(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    static constexpr std::array<std::string_view, 3> markers{"NWChem Input Module", "NWCHEM Input Module",
                                                             "Directory information"};
    static constexpr std::array<std::int32_t, 3> cols{33, 33, 12};
    constexpr std::int32_t directory = 2;
    std::int32_t kind = -1;
    std::int32_t l = list.FindCopiesFromTo(markers, cols, 3, begline, lastline, kind);
    if (l < 0) return;
    if (kind == directory) {
        std::int32_t module = -1;
        // A directory block printed first is only a fallback: a module heading within the next 55
        // lines takes its place.
        const std::int32_t m = list.FindCopiesFromTo(markers, cols, 2, l + 1, std::min(l + 55, lastline), module);
        if (m >= 0) {
            l = m;
            kind = module;
        }
    }
    if (kind != directory) job.AddSourceLine(list, l);
    // The title stands 4 lines below a module heading or 6 below the directory heading. The line
    // after it is examined too, so that one must still lie in the task.
    l += kind != directory ? 4 : 6;
    if (l + 1 > lastline) return;
    const std::string_view line = list.AnsiLine(l);
    // A title is known by the dashes under it, but a module heading can be underlined as well.
    // "NWChem DFT Module" starting at column 34 has " Module" at column 44, one of the three
    // places ruled out.
    if (Field(list.AnsiLine(l + 1), 41, 3) == "---" && Field(line, 44, 7) != " Module" &&
        Field(line, 52, 7) != " Module" && Field(line, 46, 7) != " Module") {
        AddDescriptionLine(job, list, l);
        return;
    }
    std::int32_t found = -1;
    const std::int32_t module = list.FindCopiesFromTo({"NWChem DFT Module", "NWChem SCF Module"}, {34, 34}, 2, l,
                                                      std::min(l + 50, lastline), found);
    if (module >= 0 && StringFilled(list.AnsiLine(module + 4))) AddDescriptionLine(job, list, module + 4);
}

// The previous job of the store, or none.
const TJobData* PreviousJob(const TJobData& job) {
    const auto* store = dynamic_cast<const TResultData*>(job.FParentData);
    // The number alone is not enough: the store must hold this very job at fjobnum, or the entry
    // before it is not its predecessor. Job 0 has none.
    if (store == nullptr || job.fjobnum <= 0 || store->JobPtr(job.fjobnum) != &job) return nullptr;
    return store->JobPtr(job.fjobnum - 1);
}

// A task without a coordinate table: it shows the geometry of the job before it.
void ReadWithoutGeometry(TNWChemReader& reader) {
    // Atoms and coordinates are borrowed, while the energies and properties come from this task's
    // own lines. When no previous job with a main geometry exists, only the name and fCorrect are
    // set.
    TJobData& job = reader.job;
    job.fname = std::string(JobTypeName(jtsingle)) + " (no geometry printed)";
    job.fCorrect = true;
    const TJobData* previous = PreviousJob(job);
    if (previous == nullptr || !previous->HasMainGeometry()) return;
    const TStepGeometry& source = previous->GetMainGeometry();
    TOrientSlot& slot = job.SourceAtoms(0);
    slot.existing = previous->SourceAtoms(0).existing;
    slot.atoms = previous->SourceAtoms(0).atoms;
    reader.n = slot.atoms.Count();
    TVectsArray coords;
    // The coordinates stored for orientation 0 are preferred; the points of the geometry itself
    // serve when it has none.
    if (source.HasOrient(0)) {
        const TSourceCoordsRec& rec = source.SourceCoords(0);
        coords.SetCapacity(rec.Coords.Count());
        for (std::int32_t i = 0; i < rec.Coords.Count(); ++i) coords.Add(rec.Coords[i]);
    } else {
        coords = source;
    }
    TMainGeometry& main = job.MainGeometry();
    main.SetSourceCoords(0, coords);
    reader.ReadStepData(main, reader.begline, reader.lastline);
    main.existing = true;
    main.Name = "Geometry from previous job";
    main.SetParentJob(&job);
    // Read returns NoGeometry after this, which skips Finish, so the finishing calls have to be
    // made here.
    ApplyOrient(job, 0);
    SupplyBonds(job);
    WatchCorrect(job);
}

// The optimisation steps; returns the line where the start geometry ends.
std::int32_t ReadSteps(TNWChemReader& reader) {
    TJobData& job = reader.job;
    const TParserList& list = reader.list;
    TIntArray kinds;
    TIntArray steps = list.FindAllCopiesFromTo({"Step ", "------------------- New geometry -------------------"},
                                               {11, 3}, 2, reader.begline, reader.lastline, kinds);
    if (steps.Count() == 0 && reader.tablekind == nwchemjob::kQmmmGeometry &&
        list.FindCopyFromTo("optimize", 46, reader.begline, reader.lastline) >= 0) {
        // A QM/MM optimisation: its steps are told by the timing tables.
        const TIntArray times = list.FindAllCopiesFromTo("|  Time  |", 18, reader.begline, reader.lastline);
        if (times.Count() > 0) {
            steps.Add(reader.begline);
            for (std::int32_t i = 0; i + 1 < times.Count(); ++i) steps.Add(times[i]);
        }
    }
    const std::int32_t startend = steps.Count() > 0 ? steps[0] : reader.begline;
    if (steps.Count() == 0) return startend;

    job.ftype = jtopt;
    const std::int32_t laststep = steps[steps.Count() - 1];
    // The last step ends at the convergence line, and the geometry after it becomes the main one.
    // Without that line the last step runs to the end of the task and the main geometry is not
    // read here.
    std::int32_t e = list.FindCopyFromTo("Optimization converged", 7, laststep, reader.lastline);
    if (e < 0) e = reader.lastline;
    for (std::int32_t i = 0; i < steps.Count(); ++i) {
        const std::int32_t windowlast = i + 1 < steps.Count() ? steps[i + 1] : e;
        // The result is not used: a step without a fitting table adds no geometry, which is why
        // the end of the scan is taken from GeometriesCount and not from the number of steps.
        reader.FindReadGeom(nullptr, steps[i], windowlast, -1);
    }
    job.SetScanCount(1);
    TScanBorderData& scan = job.ScanBorder(0);
    scan.name = "Optimization steps";
    scan.firstgeometry = 0;
    scan.lastgeometry = job.GeometriesCount() - 1;
    if (e < reader.lastline) reader.FindReadGeom(&job.MainGeometry(), e, reader.lastline, -1);
    job.UpdateOptGeometriesNames();
    return startend;
}

// The start geometry of an optimisation, or the geometry of a single point.
void ReadFirstGeometry(TNWChemReader& reader, std::int32_t startend) {
    TJobData& job = reader.job;
    const bool optimisation = job.ftype == jtopt;
    TMainGeometry& start = job.StartGeometry();
    TMainGeometry& main = job.MainGeometry();
    // A single point begins its table search at tableline, which ReadAtoms may have moved to the
    // "Atom information" table, while its energies are still sought from begline.
    if (reader.tablekind != nwchemjob::kQmmmGeometry) {
        if (optimisation) {
            if (reader.FindReadGeom(&start, reader.begline, startend, -1)) start.Name = "Starting geometry";
        } else if (reader.FindReadGeom(&main, reader.begline, reader.lastline, reader.tableline)) {
            main.Name = "Single point geometry";
        }
        return;
    }
    if (optimisation) {
        // The window reaches ten lines past the later heading, as far as the row search of
        // FindReadQMMMGeom goes: headings at 200 and 260 give 270. Without a Bq table bqline is -1
        // and tableline decides.
        const std::int32_t last = std::max(reader.tableline, reader.bqline) + 10;
        if (reader.FindReadQMMMGeom(start, reader.begline, last)) start.Name = "Starting geometry";
    } else if (reader.FindReadGeom(&main, reader.begline, reader.lastline, -1) ||
               reader.FindReadQMMMGeom(main, reader.begline, reader.lastline)) {
        main.Name = "Single point geometry";
    }
}

// The order matters: ReadAtoms supplies n, m and tablekind to the rest, ReadSteps sets jtopt
// before the first geometry is chosen, and ReadModes may turn jtsingle into jtfreq, after which
// ReadExcitations does nothing.
TEnd Read(TNWChemReader& reader) {
    TJobData& job = reader.job;
    const TParserList& list = reader.list;
    job.Clear();
    ReadTitle(job, list, reader.begline, reader.lastline);

    // Searched upwards from the end, so that the last timing line of the task is taken.
    const std::int32_t timing = list.FindCopyFromToUD("Task  times  cpu:", 2, reader.lastline, reader.begline);
    if (timing >= 0) {
        job.fdescription.Add("");
        AddDescriptionLine(job, list, timing);
    }

    job.ftype = jtsingle;
    if (!reader.ReadAtoms()) return TEnd::Stop;
    if (reader.tablekind < 0) {
        ReadWithoutGeometry(reader);
        return TEnd::NoGeometry;
    }

    job.FSignificantReadError = false;
    reader.startend = ReadSteps(reader);
    ReadFirstGeometry(reader, reader.startend);
    reader.ReadModes();
    reader.ReadExcitations();
    return TEnd::Finish;
}

void Finish(TNWChemReader& reader) {
    TJobData& job = reader.job;
    // The name follows the final type, so this comes after ReadModes. The error text is appended
    // at the very end, as this assignment would wipe it.
    job.fname = std::string(JobTypeName(job.ftype));
    job.StartGeometry().WatchExisting();
    job.MainGeometry().WatchExisting();
    job.FHasOrients = reader.m > 0;
    ApplyOrient(job, 0);
    if (job.JobHasFreq()) job.StandCheckZeroFreqsCount();
    SupplyBonds(job);
    WatchCorrect(job);
    AddReadErrorStringToName(job);
}

}  // namespace

void ReadFromNWChemList(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    // The counts and line marks start from the member defaults of the struct. The pieces write
    // straight into job, so what was read before a throw is still there for Finish.
    TNWChemReader reader{job, list, begline, lastline};
    TEnd end = TEnd::Finish;
    try {
        end = Read(reader);
    } catch (const std::exception&) {
        // A strictly read field did not convert: the task ends here with what was read.
        job.FSignificantReadError = true;
        end = TEnd::Finish;
    }
    if (end == TEnd::Finish) Finish(reader);
}

}  // namespace qm
