// Cutting a Gaussian job with steps (optimisation, scan, IRC, dynamics) into scan steps
// and step geometries.
#include <algorithm>
#include <array>
#include <vector>

#include "foundation/withtext.h"
#include "readers/gaussian_gamess/gaussian_job_detail.h"
#include "readers/gaussian_gamess/gaussian_step.h"

namespace qm::gaussjob {

namespace {

struct TStepMarker {
    std::string_view text;
    std::int32_t column;
};

constexpr std::array<TStepMarker, 6> StepMarkers{{
    {"Optimization", 2},
    {"CONVERGENCE", 6},
    {"*** OPTIMIZATION", 2},
    {"Path Number:", 29},
    {"Final analysis for traj", 2},
    {"CORRECTOR INTEGRATION CONVERGENCE", 2},
}};

// The scan-step ends of the job: the lines of the first step marker found, adjusted.
std::vector<std::int32_t> FindScanStepEnds(const TJobData& job, const TParserList& list, std::int32_t lastline,
                                           TGaussJobState& state) {
    std::vector<std::int32_t> ends;
    const std::int32_t from = state.route.curline;
    std::int32_t firsthit = -1;
    std::size_t kind = 0;
    for (std::int32_t i = std::max(from, 0); i <= lastline && i < list.Count() && firsthit < 0; ++i)
        for (std::size_t k = 0; k < StepMarkers.size(); ++k)
            if (AtColumn(list.AnsiLine(i), StepMarkers[k].text, StepMarkers[k].column)) {
                firsthit = i;
                kind = k;
                break;
            }
    if (firsthit >= 0) {
        const TStepMarker m = StepMarkers[kind];
        state.g09ircformat = m.text == "Path Number:";
        for (std::int32_t i = firsthit; i <= lastline && i < list.Count(); ++i)
            if (AtColumn(list.AnsiLine(i), m.text, m.column)) ends.push_back(i);
    }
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
    std::int32_t laststepline = begline - 1;
    std::int32_t start = state.route.curline;
    for (const std::int32_t end : ends) {
        // Headers of the step geometries of this scan step.
        std::vector<std::int32_t> headers;
        for (std::int32_t i = start + 1; i <= end && i < list.Count(); ++i) {
            if (list.CuttenString(i) == state.orient.StepHeader()) {
                headers.push_back(i);
                state.orient.StepHeaderFound();
            }
        }
        if (headers.empty() && state.g09ircformat) {
            const std::int32_t cart = list.FindCopyFromTo("Cartesian Coordinates (Ang)", 17, start + 1, end);
            if (cart >= 0) headers.push_back(std::max(cart - 16, start + 1));
        }
        const std::int32_t before = job.GeometriesCount();
        for (std::size_t k = 0; k < headers.size(); ++k) {
            const std::int32_t first = headers[k];
            const std::int32_t last = k + 1 < headers.size() ? headers[k + 1] - 1 : end;
            TStepGeometry& step = job.GrowGeometries();
            FindReadFromGaussList(step, list, first, last, state.g09ircformat);
            laststepline = last;
        }
        CheckDeleteJobHasNumOptGeoms(job, list, begline, lastline);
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
