// The Jaguar job reader: atoms and orientations, the input geometry, the optimisation,
// the frequencies and the finishing of the job.
#include "readers/jaguar/jaguar_job.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "foundation/simplefuncs_text.h"
#include "molecule/chemdata_u.h"
#include "readers/gaussian_gamess/gaussian_text.h"
#include "readers/reader_guard.h"
#include "readers/reader_support.h"
#include "readers/step_workers.h"
#include "results/resultdata_finish.h"

namespace qm {

using namespace gausstext;

namespace {

// The optimisation: the input geometry as the first step, then one step per step header
// that yields coordinates, the final geometry; returns the reading position.
std::int32_t ReadOptimization(TJobData& job, const TParserList& list, std::int32_t G, std::int32_t O,
                              std::int32_t lastline) {
    // The end of the optimisation and its step headers, found in one pass.
    TIntArray kinds;
    const TIntArray marks = list.FindAllCopiesFromTo({"Geometry optimization complete", "geometry optimization step"},
                                                     {16, 3}, 2, O, lastline, kinds);
    std::int32_t complete = -1;
    for (std::int32_t i = 0; i < marks.Count() && complete < 0; ++i)
        if (kinds[i] == 0) complete = marks[i];
    const std::int32_t E = complete >= 0 ? complete : lastline;
    TIntArray lines;
    for (std::int32_t i = 0; i < marks.Count() && marks[i] <= E; ++i)
        if (kinds[i] == 1) lines.Add(marks[i]);
    if (lines.Count() > 0) {
        job.ftype = jtopt;
        FindReadFromJaguarList(job.GrowGeometries(), list, G, O - 1);
    }
    const std::int64_t steplines = lines.Count() > 0 ? std::int64_t{E} - lines[0] + 1 : 0;
    ReadStepsOnWorkers(job, lines.Count(), steplines, [&](TStepGeometry& step, std::int32_t k) {
        FindReadFromJaguarList(step, list, lines[k], k + 1 < lines.Count() ? lines[k + 1] : E);
    });
    for (std::int32_t i = job.GeometriesCount() - 1; i >= 0; --i)
        if (!job.Geometry(i).SourceCoords(cStandardOrient).Existing) job.ExtractGeometry(i);
    std::int32_t pos = G;
    if (complete >= 0) {
        // The final geometry ends where a relaxed scan reports its point.
        const std::int32_t scanpoint = list.FindCopyFromTo("Geometry scan step", 2, complete, lastline);
        FindReadFromJaguarList(job.MainGeometry(), list, complete, scanpoint >= 0 ? scanpoint - 1 : lastline);
        job.MainGeometry().Name = "Final geometry";
        pos = complete;
    }
    if (job.GeometriesCount() > 0) job.SetStandScanBorders();
    job.UpdateOptGeometriesNames();
    return pos;
}

void FinishJaguarJob(TJobData& job) {
    job.fname = std::string(JobTypeName(job.ftype));
    // JobHasFreq holds only for the frequency types, so the modes themselves are counted.
    if (job.ftype == jtopt && job.FrequenciesCount() > 0) job.fname += "+frequencies";
    job.StartGeometry().WatchExisting();
    job.MainGeometry().WatchExisting();
    WatchCorrect(job);
    SupplyBonds(job);
    SetOrient(job, cStandardOrient);
}

void ReadJob(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    const std::int32_t G = list.FindCopyFromTo("Input geometry:", 2, begline, lastline);
    if (G < 0) return;
    ReadJaguarAtoms(job, list, G, lastline);
    std::int32_t pos = G;
    std::int32_t found = -1;
    const std::int32_t O = list.FindCopiesFromTo({"geometry optimization step", "Geometry optimization step"}, {3, 3},
                                                 2, G, lastline, found);
    const std::int32_t S = list.FindCopyFromTo("Symmetrized geometry:", 2, G, lastline);
    if (S < 0) {
        job.SourceAtoms(cStandardOrient).orientname = "Input geometry";
    } else {
        TOrientSlot& slot0 = job.SourceAtoms(cStandardOrient);
        slot0.orientname = "Symmetrized geometry";
        TOrientSlot& slot1 = job.SourceAtoms(cInputOrient);
        slot1.atoms = slot0.atoms;
        slot1.orientname = "Input geometry";
        slot1.existing = true;
        SetCorrespondingStandOrientNums(job);
        pos = S;
    }
    job.FHasOrients = true;

    if (O < 0) {
        FindReadFromJaguarList(job.MainGeometry(), list, G, lastline);
        job.MainGeometry().Name = "Input geometry";
    } else {
        FindReadFromJaguarList(job.StartGeometry(), list, G, O - 1);
        job.StartGeometry().Name = "Input geometry";
        const std::int32_t optpos = ReadOptimization(job, list, G, O, lastline);
        if (optpos != G) pos = optpos;
    }

    ReadJaguarFrequencies(job, list, pos, lastline);
    if (job.ftype == jtsingle && job.FrequenciesCount() > 0) job.ftype = jtfreq;
    FinishJaguarJob(job);
    AddReadErrorStringToName(job);
}

}  // namespace

void ReadJaguarAtoms(TJobData& job, const TParserList& list, std::int32_t geombeg, std::int32_t lastline) {
    std::int32_t first = FindPointAtColumn(list, 14, geombeg, geombeg + 4);
    if (first < 0) first = FindPointAtColumn(list, 18, geombeg, geombeg + 4);
    if (first < 0) return;
    const std::int32_t blank = list.FindFreeString(first, lastline);
    if (blank < 0) return;
    TOrientSlot& slot = job.SourceAtoms(cStandardOrient);
    for (std::int32_t row = first; row < blank; ++row) {
        const std::string_view label = TrimmedView(Chars(list.AnsiLine(row), 3, 5));
        if (label.empty()) break;
        slot.atoms.Add(label.front() == 'X' ? 0 : GetAtomCharge(label));
    }
    slot.existing = true;
}

void ReadFromJaguarList(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    ReadJobGuarded(
        job, [&] { ReadJob(job, list, begline, lastline); }, [&] { FinishJaguarJob(job); });
}

}  // namespace qm
