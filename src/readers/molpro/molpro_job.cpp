// The Molpro job reader: atoms, geometries, optimisation points and the finishing of
// one job window.
#include "readers/molpro/molpro_job.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "molecule/chemdata_u.h"
#include "readers/gaussian_gamess/gaussian_text.h"
#include "readers/reader_guard.h"
#include "readers/reader_support.h"
#include "results/readingworkers.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_store.h"

namespace qm {

using namespace gausstext;

namespace {

// The job that precedes `job` in its store, or none (no store, or the first job).
const TJobData* PreviousJob(const TJobData& job) {
    const auto* store = dynamic_cast<const TResultData*>(job.FParentData);
    if (store == nullptr) return nullptr;
    for (std::int32_t i = 1; i < store->JobsCount(); ++i)
        if (store->JobPtr(i) == &job) return store->JobPtr(i - 1);
    return nullptr;
}

// A step of the optimisation variables table: atom j from lines V+3j+1 .. V+3j+3, each
// the 15 characters from column `col`, the energy from line V.
void AddVariablesStep(TJobData& job, const TParserList& list, std::int32_t varline, std::int32_t V, std::int32_t col,
                      double factor) {
    TStepGeometry& step = job.GrowGeometries();
    const std::int32_t n = job.fatoms.Count();
    step.SetCapacity(n);
    for (std::int32_t j = 0; j < n; ++j) {
        const std::int32_t row = V + 3 * j + 1;
        step.Add(TVect{SafeStrToFloat(Field(list.AnsiLine(row), col, 15), 0) * factor,
                       SafeStrToFloat(Field(list.AnsiLine(row + 1), col, 15), 0) * factor,
                       SafeStrToFloat(Field(list.AnsiLine(row + 2), col, 15), 0) * factor});
    }
    double energy = 0;
    step.FHasEnergy = TryNumber(Field(list.AnsiLine(V), col, 15), energy);
    if (step.FHasEnergy) step.FEnergy = energy;
    if (n > 0) step.AddSourceSection(list, V + 1, V + 3 * n, col, col + 14);
    step.Description.Add(list.AnsiLine(varline));
    step.Description.Add(list.AnsiLine(V));
}

// One optimisation point read from its variables table; true when the point gave a step.
bool ReadVariablesPoint(TJobData& job, const TParserList& list, std::int32_t pbeg, std::int32_t pend, bool lastpoint) {
    const std::int32_t varline = list.FindCopyFromTo("Variable", 2, pbeg, pend);
    if (varline < 0) return false;
    const std::int32_t V = FindPointAtColumn(list, 46, varline + 1, varline + 10);
    if (V < 0) return false;
    const std::string_view first = list.AnsiLine(V + 1);
    if (CharAt(first, 3) != 'X' && CharAt(first, 4) != 'X') return false;
    const std::int32_t slash = FirstPos(first, '/');
    const double factor = slash > 0 && CharAt(first, slash + 2) == 'A' ? 1.0 : cMolproBohr;
    AddVariablesStep(job, list, varline, V, 40, factor);
    if (lastpoint) AddVariablesStep(job, list, varline, V, 55, factor);
    return true;
}

// The energies of the steps from the table of optimisation energies after the end of
// the optimisation (steps read from variables tables only).
void ReadOptEnergiesTable(TJobData& job, const TParserList& list, std::int32_t from, std::int32_t lastline) {
    const std::int32_t head = list.FindCopyFromTo("ENERGY(OLD)    ENERGY(NEW)", 10, from, lastline);
    if (head < 0) return;
    const std::int32_t first = FindPointAtColumn(list, 11, head, head + 5);
    if (first < 0) return;
    const std::int32_t blank = list.FindFreeString(first, lastline);
    const std::int32_t last = blank < 0 ? lastline : blank - 1;
    const std::int32_t steps = job.GeometriesCount();
    if (steps < 1 || last - first + 1 != steps - 1) return;

    auto take = [&](TStepGeometry& step, std::int32_t row, std::int32_t col) {
        step.Description.Clear();
        step.Description.Add(list.AnsiLine(head));
        step.Description.Add(list.AnsiLine(row));
        step.sourcelines.Clear();
        step.AddSourceLine(row, col, col + 14);
        double energy = 0;
        step.FHasEnergy = TryNumber(Field(list.AnsiLine(row), col, 15), energy);
        if (step.FHasEnergy) step.FEnergy = energy;
    };
    for (std::int32_t k = 0; k < steps - 1; ++k) {
        if (!StringFilled(list.AnsiLine(first + k))) break;
        take(job.Geometry(k), first + k, 5);
    }
    if (steps >= 2) take(job.Geometry(steps - 1), last, 20);
}

// The "PROGRAM * OPT" lines of the job's first lines into its abstract.
void DescribeOptimization(TJobData& job, const TParserList& list, std::int32_t begline) {
    if (job.SearchConspect(list, {"PROGRAM * OPT"}, {2}, {-1}, 1, begline, begline + 50)) job.fdescription.Add("");
}

// The closing dataset table of the window into the abstract and the source lines.
void ReadClosingTable(TJobData& job, const TParserList& list, std::int32_t lastline) {
    const std::int32_t head = list.FindCopyFromTo("FILE   NREC   LENGTH", 14, lastline - 5, lastline);
    if (head < 0) return;
    const std::int32_t stars = list.FindCopyFromTo("******", 2, head, head + 20);
    if (stars < 0) return;
    for (std::int32_t i = head; i < stars; ++i) {
        job.AddSourceLine(list, i);
        job.fdescription.Add(list.AnsiLine(i));
    }
}

// The optimisation points of the window (the Part's layout: "Optimization point" lines).
void ReadOptimizationPoints(TJobData& job, const TParserList& list, std::int32_t head, std::int32_t endopt,
                            std::int32_t lastline, const TIntArray& points) {
    job.ftype = jtopt;
    const std::int32_t F = points[0];
    if (head >= 0 && head < F) {
        FindReadFromMolproList(job.StartGeometry(), list, head, F);
        job.StartGeometry().Name = "Starting geometry";
        job.StartGeometry().WatchExisting();
    }
    // The points with a coordinate table are read after the others have made their steps,
    // so that many can be read at once; the steps keep the order of the points.
    struct TTablePoint {
        std::int32_t step;
        std::int32_t head;
        std::int32_t last;
    };
    std::vector<TTablePoint> tables;
    for (std::int32_t i = 0; i < points.Count(); ++i) {
        const std::int32_t pbeg = points[i];
        const std::int32_t pend = i + 1 < points.Count() ? points[i + 1] : endopt;
        const std::int32_t ac = list.FindCopyFromTo(cMolproCoordMarkers[0], 2, pbeg, pend);
        if (ac >= 0) {
            tables.push_back({job.GeometriesCount(), ac, pend});
            job.GrowGeometries();
            continue;
        }
        ReadVariablesPoint(job, list, pbeg, pend, i + 1 == points.Count());
    }
    std::vector<TMolproStepMarks> marks(tables.size());
    std::int64_t tablelines = 0;
    for (const TTablePoint& t : tables) tablelines += t.last - t.head + 1;
    const TItemsReadResult read = ReadItemsOnWorkers(static_cast<std::int32_t>(tables.size()), tablelines, [&](std::int32_t k) {
        const TTablePoint& t = tables[static_cast<std::size_t>(k)];
        ReadMolproStep(job.Geometry(t.step), list, t.head, t.last, marks[static_cast<std::size_t>(k)]);
    });
    const std::size_t done = read.failed >= 0 ? static_cast<std::size_t>(read.failed) + 1 : tables.size();
    for (std::size_t k = 0; k < done; ++k) ApplyMolproStepMarks(job, marks[k]);
    if (read.failed >= 0) {
        // As a serial reading: nothing after the point that could not be read.
        const std::int32_t keep = tables[static_cast<std::size_t>(read.failed)].step + 1;
        while (job.GeometriesCount() > keep) job.ExtractGeometry(job.GeometriesCount() - 1);
        std::rethrow_exception(read.error);
    }
    const bool byatomic = !tables.empty();
    if (!byatomic) ReadOptEnergiesTable(job, list, endopt, lastline);
}

void ReadJob(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    std::int32_t sectype = -1;
    const std::int32_t head = list.FindCopiesFromTo(cMolproCoordMarkers, {2, 2, 2}, 3, begline, lastline, sectype);
    std::int32_t S = begline;
    if (head < 0) {
        const TJobData* prev = PreviousJob(job);
        if (prev == nullptr) return;  // nothing to show: the job keeps no name
        job.fatoms = prev->fatoms;
        if (prev->HasMainGeometry() || prev->GeometriesCount() > 0) {
            job.MainGeometry().Assign(prev->GetMainGeometry());
            job.MainGeometry().fhide = true;
        }
    } else {
        ReadMolproAtoms(job, list, head, sectype, lastline);
        S = head + job.fatoms.Count();
    }

    // The end of an optimisation, its points and the normal modes, found in one pass.
    TIntArray kinds;
    const TIntArray marks = list.FindAllCopiesFromTo({"END OF GEOMETRY OPTIMIZATION", "Optimization point", "Normal Modes"},
                                                     {2, 2, 2}, 3, S, lastline, kinds);
    std::int32_t endline = -1;
    std::int32_t modesline = -1;
    for (std::int32_t i = 0; i < marks.Count(); ++i) {
        if (kinds[i] == 0 && endline < 0) endline = marks[i];
        if (kinds[i] == 2 && modesline < 0) modesline = marks[i];
    }
    const std::int32_t E = endline >= 0 ? endline : lastline;
    TIntArray points;
    for (std::int32_t i = 0; i < marks.Count() && marks[i] <= E; ++i)
        if (kinds[i] == 1) points.Add(marks[i]);
    const std::int32_t F = points.Count() > 0 ? points[0] : lastline;

    if (points.Count() > 0) {
        if (head >= 0) FindReadFromMolproList(job.MainGeometry(), list, head, F);
        ReadOptimizationPoints(job, list, head, E, lastline, points);
        job.SetStandScanBorders();
        job.UpdateOptGeometriesNames();
        job.MainGeometry().Clear();
        TryToIdentifyAtomsByPrevJob(job);
        DescribeOptimization(job, list, begline);
    } else if (endline >= 0 && head >= 0) {
        // An optimisation whose points went to the .log: the first table starts it, the
        // first table after its end is the final geometry with the energies after it.
        job.ftype = jtopt;
        FindReadFromMolproList(job.StartGeometry(), list, head, endline);
        job.StartGeometry().Name = "Starting geometry";
        job.StartGeometry().WatchExisting();
        std::int32_t finaltype = -1;
        const std::int32_t finalhead =
            list.FindCopiesFromTo(cMolproCoordMarkers, {2, 2, 2}, 3, endline + 1, lastline, finaltype);
        if (finalhead >= 0) {
            FindReadFromMolproList(job.MainGeometry(), list, finalhead, lastline);
            job.MainGeometry().Name = "Optimized geometry";
        }
        DescribeOptimization(job, list, begline);
    } else if (head >= 0) {
        FindReadFromMolproList(job.MainGeometry(), list, head, F);
    }

    if (modesline >= 0) ReadMolproNormalModes(job, list, begline, modesline);
    ReadClosingTable(job, list, lastline);
    FinishPlainJob(job);
    AddReadErrorStringToName(job);
}

}  // namespace

void ReadMolproAtoms(TJobData& job, const TParserList& list, std::int32_t secbeg, std::int32_t sectype,
                     std::int32_t lastline) {
    const std::int32_t first = MolproTableFirstRow(list, secbeg);
    if (first < 0) return;
    const std::int32_t blank = list.FindFreeString(first, lastline);
    if (blank < 0) return;
    job.FTmpAtomNamesNeeded = false;
    std::vector<std::string_view> words;
    for (std::int32_t row = first; row < blank; ++row) {
        const std::string_view line = list.AnsiLine(row);
        words.clear();
        SplitWords(line, words);
        std::string_view label;
        std::int32_t element = 0;
        if (sectype == cMolproXyzCoords) {
            if (words.empty()) throw EConvertError("No atom label: " + std::string(line));
            label = words[0];
            element = GetAtomCharge(label);
        } else {
            if (words.size() < 3) throw EConvertError("No atom label and charge: " + std::string(line));
            label = words[1];
            const bool dummy = std::nearbyint(StrToFloat(words[2])) == 0;
            element = dummy ? 0 : GetAtomCharge(label);
        }
        job.fatoms.Add(element);
        job.FTmpAtomNames.emplace_back(label);
        if (std::ranges::any_of(label, CharIsDigit)) job.FTmpAtomNamesNeeded = true;
    }
}

void ReadFromMolproList(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    ReadJobGuarded(
        job, [&] { ReadJob(job, list, begline, lastline); }, [&] { FinishPlainJob(job); });
}

}  // namespace qm
