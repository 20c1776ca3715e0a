// Cutting a Gaussian job with steps (optimisation, scan, IRC, dynamics) into scan steps
// and step geometries.
#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <span>
#include <vector>

#include "foundation/withtext.h"
#include "readers/gaussian_gamess/gaussian_job_detail.h"
#include "readers/gaussian_gamess/gaussian_step.h"
#include "readers/step_workers.h"
#include "results/resultdata_load.h"
#include "results/text_release.h"

namespace qm::gaussjob {

namespace {

// The markers the steps are searched for, found in one pass over the job's window
// (StepMarkers): first the lines that end the scan steps of the kinds of job, at their
// columns; then those of the searches over the whole window that the job makes after its
// steps: the charge lines and the point group (ReadChargeAndSymmetry) and the note of
// numerically estimated gradients (CheckDeleteJobHasNumOptGeoms), no line holding two of
// them; after them the orientation titles (GaussOrientStrings, trimmed lines).
constexpr std::size_t kStepMarkers = 6;
constexpr std::array<std::string_view, 10> MarkerTexts{
    "Optimization", "CONVERGENCE", "*** OPTIMIZATION", "Path Number:", "Final analysis for traj",
    "CORRECTOR INTEGRATION CONVERGENCE", "Multiplicity", "Multiplicity", "NUMERICALLY ESTIMATING GRADIENTS",
    "Framework group"};
constexpr std::array<std::int32_t, 10> MarkerColumns{2, 6, 2, 29, 2, 2, 16, 14, 2, 2};
constexpr std::uint32_t kStepMarkerBits = (std::uint32_t{1} << kStepMarkers) - 1;
constexpr std::uint32_t kWindowMarkerBits = 0xFu << kStepMarkers;
constexpr std::uint32_t OrientTitleBit(TGaussOrientType kind) {
    return std::uint32_t{1} << (MarkerTexts.size() + kind);
}
// The steps of windows of this many lines or more give their text back as they are read.
constexpr std::int32_t kStepsReleaseWindow = 100000;
// How far above its own lines a step (or the final geometry) reads: the rigid-scan
// variables above an orientation table are looked for up to the orientation table before
// it (the previous step's header at the most); "Corrected End Point Energy" up to 20 lines
// above the convergence table, "Energy state" up to 20 lines above the eigenvalues, the
// note of an unconverged SCF up to 3 lines above its energy. (The "Before rotation:" block
// of a periodic system lies farther up: such jobs keep their text.)
constexpr std::int64_t kStepReachBackLines = 64;
// The end lines of the job (ReadEndLines) are searched over its last lines.
constexpr std::int64_t kEndLinesSearched = 200;
// The lines around the point group that ReadChargeAndSymmetry reads.
constexpr std::int32_t kFrameReach = 6;

// The markers of lines from..lastline, found once for the job (again when a search reaches
// beyond the lines searched).
const TGaussStepMarkers& StepMarkers(const TParserList& list, std::int32_t from, std::int32_t lastline,
                                     TGaussJobState& state) {
    from = std::max(from, 0);
    lastline = std::min(lastline, list.Count() - 1);
    if (!state.markers || from < state.markers->from || lastline > state.markers->to)
        state.markers = TGaussStepMarkers{
            from, lastline,
            list.FindMarkersFromTo(MarkerTexts, MarkerColumns, static_cast<std::int32_t>(MarkerTexts.size()),
                                   GaussOrientStrings, from, lastline)};
    return *state.markers;
}

// The markers found on lines from..to.
std::span<const TParserList::TMarkerHit> MarkersIn(const TGaussStepMarkers& markers, std::int32_t from,
                                                   std::int32_t to) {
    const auto byline = [](const TParserList::TMarkerHit& hit, std::int32_t line) { return hit.line < line; };
    const auto b = std::lower_bound(markers.hits.begin(), markers.hits.end(), from, byline);
    auto e = b;
    while (e != markers.hits.end() && e->line <= to) ++e;
    return {b, e};
}

// The first line of from..to with the orientation title of the kind, -1 without.
std::int32_t FindOrientTitle(const TGaussStepMarkers& markers, TGaussOrientType kind, std::int32_t from,
                             std::int32_t to) {
    for (const TParserList::TMarkerHit& hit : MarkersIn(markers, from, to))
        if ((hit.markers & OrientTitleBit(kind)) != 0) return hit.line;
    return -1;
}

// The scan-step ends of the job: the lines of the first step marker found, adjusted.
std::vector<std::int32_t> FindScanStepEnds(const TJobData& job, const TParserList& list, std::int32_t lastline,
                                           TGaussJobState& state) {
    // The first line of any marker (the first marker of the list on it), then every line
    // of that marker.
    std::vector<std::int32_t> ends;
    std::int32_t kind = -1;
    const std::int32_t from = std::max(state.route.curline, 0);
    for (const TParserList::TMarkerHit& hit : MarkersIn(StepMarkers(list, from, lastline, state), from, lastline)) {
        const std::uint32_t steps = hit.markers & kStepMarkerBits;
        if (steps == 0) continue;
        if (kind < 0) kind = std::countr_zero(steps);
        if (((steps >> kind) & 1U) != 0) ends.push_back(hit.line);
    }
    if (!ends.empty()) state.g09ircformat = MarkerTexts[static_cast<std::size_t>(kind)] == "Path Number:";
    if (ends.empty()) {
        ends.push_back(lastline);
        return ends;
    }

    const std::int32_t summary = list.FindCopyFromTo("Summary of Optimized Potential", 2, ends.back(), lastline);
    if (state.g09ircformat) {
        const std::int32_t span = job.SourceAtoms(0).atoms.Count() + 50;
        for (std::int32_t& e : ends) {
            const std::int32_t steps = list.FindCopyFromTo("OF STEPS", 5, e, std::min(e + span, lastline));
            if (steps >= 0) e = steps;
        }
        if (ends.size() >= 2) {
            const std::int32_t s =
                list.FindCopyFromTo("Summary of reaction path following", 5, ends[ends.size() - 2], lastline);
            if (s >= 0) ends.back() = s;
        }
    }
    for (std::size_t k = 0; k < ends.size(); ++k) {
        std::int32_t& e = ends[k];
        if (k == 0 && list.FindCopyFromTo("Stationary point found", 8, e, e + 5) >= 0) state.stationary = true;
        std::int32_t table = -1;
        bool nonopt = false;
        for (std::int32_t i = e; i <= e + 10 && i <= lastline; ++i) {
            const std::string_view t = list.CuttenString(i);
            if (t == "!   Optimized Parameters   !" || t == "! Non-Optimized Parameters !") {
                table = i;
                nonopt = t == "! Non-Optimized Parameters !";
                break;
            }
        }
        if (table < 0) continue;
        if (k + 1 == ends.size() && nonopt) state.optimized = false;
        const std::int32_t grad =
            list.FindCopyFromTo(job.ftype == jtirc ? "IRC-IRC-" : "GradGrad", 2, table, lastline);
        if (grad >= 0) e = grad;
        if (summary >= 0 && summary < e) e = summary - 1;
    }
    if (job.ftype == jtscan && ends.back() < lastline - 2 &&
        list.FindCopyFromTo("Summary of Optimized", 2, ends.back(), lastline) < 0) {
        TGaussOrientType kind2{};
        if (FindGaussOrientTable(list, ends.back() + 1, lastline, kind2) >= 0)
            ends.push_back(lastline);
        else
            ends.back() = lastline;
    }
    return ends;
}

}  // namespace

void PrepareStepsTextRelease(const TJobData& job, const TParserList& list, std::int32_t begline,
                             std::int32_t lastline, TGaussJobState& state) {
    // A plain optimisation (no frequencies, scan data, ONIOM layers or cell) that ends the
    // text: after its steps it reads only its final geometry and its last lines, besides
    // the searches found here.
    if (job.ftype != jtopt || job.FHasOniom || job.FHasSupplCrystalData || lastline != list.Count() - 1 ||
        std::int64_t{lastline} - begline < kStepsReleaseWindow)
        return;
    TParserList* const text = ReadOnceText(list, jftGauss);
    if (!text) return;
    TGaussWindowHits found;
    for (const TParserList::TMarkerHit& hit : MarkersIn(StepMarkers(list, begline, lastline, state), begline, lastline)) {
        const std::uint32_t window = (hit.markers & kWindowMarkerBits) >> kStepMarkers;
        if (window == 0) continue;
        const int pair = std::countr_zero(window);
        switch (pair) {
            case 0:
            case 1:
                found.multiplicity.Add(hit.line);
                found.multiplicitypairs.Add(pair);
                break;
            case 2:
                if (found.numerical < 0) found.numerical = hit.line;
                break;
            default:
                if (found.frame < 0) found.frame = hit.line;
                break;
        }
    }
    // With numerically estimated gradients the steps may be read again.
    if (found.numerical >= 0) return;
    TGaussStepsRelease& release = state.release;
    release.list = text;
    release.cap = std::int64_t{lastline} - kEndLinesSearched - kStepReachBackLines;
    if (job.HasArc()) release.cap = std::min(release.cap, std::int64_t{job.FArcBegLine} - kStepReachBackLines);
    for (const std::int32_t line : found.multiplicity) release.pins.push_back(line);
    if (found.frame >= 0)
        for (std::int32_t line = found.frame - kFrameReach; line <= found.frame + kFrameReach; ++line)
            release.pins.push_back(line);
    std::sort(release.pins.begin(), release.pins.end());
    release.pins.erase(std::unique(release.pins.begin(), release.pins.end()), release.pins.end());
    state.hits = std::move(found);
}

void ReadGaussSteps(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline,
                    TGaussJobState& state) {
    // The transition structure an IRC starts from.
    if (job.ftype == jtirc) {
        const std::int32_t init = list.FindCopyFromTo("Initial Parameters", 29, state.route.curline, lastline);
        if (init >= 0) {
            FindReadFromGaussList(job.StartGeometry(), list, state.route.curline, init, false);
            job.StartGeometry().Name = "TS geometry";
            state.route.curline = std::max(state.route.curline, job.StartGeometry().sourcelast);
        }
    }

    const std::vector<std::int32_t> ends = FindScanStepEnds(job, list, lastline, state);
    // Steps cut by their coordinates instead of their orientation tables keep their text.
    if (state.g09ircformat) state.release.list = nullptr;
    std::int32_t laststepline = begline - 1;
    std::int32_t start = state.route.curline;
    for (const std::int32_t end : ends) {
        // Headers of the step geometries of this scan step: the first one may switch the
        // kind of header looked for after it.
        std::vector<std::int32_t> headers;
        const TGaussStepMarkers& markers = StepMarkers(list, start + 1, end, state);
        const std::int32_t firstheader = FindOrientTitle(markers, state.orient.StepHeaderKind, start + 1, end);
        if (firstheader >= 0) {
            headers.push_back(firstheader);
            state.orient.StepHeaderFound();
            for (const TParserList::TMarkerHit& hit : MarkersIn(markers, firstheader + 1, end))
                if ((hit.markers & OrientTitleBit(state.orient.StepHeaderKind)) != 0) headers.push_back(hit.line);
        }
        if (headers.empty() && state.g09ircformat) {
            const std::int32_t cart = list.FindCopyFromTo("Cartesian Coordinates (Ang)", 17, start + 1, end);
            if (cart >= 0) headers.push_back(std::max(cart - 16, start + 1));
        }
        // The steps are read on the reading workers when there are many: a step reads
        // only its own window and nothing of the job but its atoms and slots.
        const auto count = static_cast<std::int32_t>(headers.size());
        const auto lastof = [&](std::int32_t k) { return k + 1 < count ? headers[static_cast<std::size_t>(k) + 1] - 1 : end; };
        const std::int32_t before = job.GeometriesCount();
        // When the steps' text is given back as they are read: below the lowest line the
        // steps not read yet reach, never the last step's (the next scan step and the final
        // geometry read back to it) nor what the job reads after its steps.
        TGaussStepsRelease& release = state.release;
        std::vector<std::int64_t> floors;
        std::int64_t cap = TReleaseBehindReads::cNoCap;
        if (release.list && count > 0) {
            const std::int32_t previous = release.lastheader >= 0 ? release.lastheader : begline;
            for (std::int32_t k = 0; k < count; ++k)
                floors.push_back(std::int64_t{k == 0 ? previous : headers[static_cast<std::size_t>(k) - 1]} -
                                 kStepReachBackLines);
            cap = std::min(release.cap, std::int64_t{headers.back()} - kStepReachBackLines);
        }
        TReleaseBehindReads releaser(release.list, floors, cap, release.pins, release.releasedto);
        ReadStepsOnWorkers(
            job, count, count > 0 ? std::int64_t{end} - headers[0] + 1 : 0,
            [&](TStepGeometry& step, std::int32_t k) {
                FindReadFromGaussList(step, list, headers[static_cast<std::size_t>(k)], lastof(k), state.g09ircformat);
            },
            [&releaser](std::int32_t k) { releaser.Done(static_cast<std::size_t>(k)); });
        if (release.list && count > 0) {
            release.releasedto = releaser.ReleasedTo();
            release.lastheader = headers.back();
        }
        if (count > 0) laststepline = lastof(count - 1);
        CheckDeleteJobHasNumOptGeoms(job, list, begline, lastline, state);
        if (job.GeometriesCount() > before) {
            const std::int32_t prevlast = job.ScanCount() > 0 ? job.ScanBorder(job.ScanCount() - 1).lastgeometry : -1;
            TScanBorderData& scan = job.GrowScanSteps();
            scan.firstgeometry = job.ScanCount() == 1 ? 0 : prevlast + 1;
            scan.lastgeometry = job.GeometriesCount() - 1;
            scan.sourcebeg = start;
            scan.sourcelast = end;
        }
        start = end;
    }
    if (Chars(list.AnsiLine(ends.back()), 2, 21) == "Optimization stopped") state.optimized = false;
    if (job.ftype == jtopt && state.stationary) job.FOptComplete = true;
    state.route.curline = laststepline;
}

}  // namespace qm::gaussjob
