#pragma once
// Reading the steps of a big job on the reading workers (results/readingworkers.h) when
// the step readers raise flags on their job. A job reader that has cut its window into
// one window per step hands the step reads to ReadStepsOnWorkers, which gives the job
// the same steps, in the same order, with the same read-problem flags, as the serial
// loop
//     for (k = 0; k < count; ++k) read(job.GrowGeometries(), k);
// A small job (or one read on a worker already) is read by that very loop. A big one is
// read by the pool:
// - a step is read while it belongs to a stand-in job of its thread that holds a copy of
//   what step readers look at in their job (its atoms, orientation count and slots), so
//   the real job is left alone while the threads run, and the flags a step raises on its
//   job (" (can't read properly)", " (possible reading problems)") are taken step by step;
// - the steps then join the job in order, each raising its flags there; a step that
//   raised ends the reading at that step as the serial loop does (the step joins the job
//   as far as it was read, later steps are dropped, the exception goes on to the caller);
// - `read` must touch nothing but its step and data of its own index.
// Step readers that touch nothing of their job but read it use ReadItemsOnWorkers over
// steps made beforehand instead.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "results/readingworkers.h"
#include "results/resultdata_job.h"
#include "results/resultdata_step.h"

namespace qm {

// A stand-in job for steps read away from `job`: its atoms, orientation count and slots.
inline void CopyAtomsForSteps(const TJobData& job, TJobData& standin) {
    standin.fatoms = job.fatoms;
    standin.FOrientsCount = job.FOrientsCount;
    for (TOrient o = -1; o < cMaxOrientsCount; ++o) standin.SourceAtoms(o) = job.SourceAtoms(o);
}

// `lines`: the lines of all step windows together.
template <class Read>
void ReadStepsOnWorkers(TJobData& job, std::int32_t count, std::int64_t lines, const Read& read) {
    if (!UseReadingWorkers(count, lines)) {
        for (std::int32_t k = 0; k < count; ++k) read(job.GrowGeometries(), k);
        return;
    }
    struct TStepRead {
        std::unique_ptr<TStepGeometry> step;
        bool significant = false;     // the step marked its job as not read properly
        bool nonsignificant = false;  // ... as possibly misread
    };
    // One stand-in per thread; they outlive the steps read for them.
    std::vector<std::unique_ptr<TJobData>> standins;
    for (unsigned i = 0; i < ReadingWorkersFor(count); ++i) {
        standins.push_back(std::make_unique<TJobData>());
        CopyAtomsForSteps(job, *standins.back());
    }
    std::vector<TStepRead> reads(static_cast<std::size_t>(count));
    const TItemsReadResult result = ReadItemsOnWorkers(count, lines, [&](std::int32_t k) {
        TJobData& standin = *standins[ReadingWorkerSlot()];
        TStepRead& out = reads[static_cast<std::size_t>(k)];
        out.step = std::make_unique<TStepGeometry>(&standin);
        try {
            read(*out.step, k);
        } catch (...) {
            out.significant = std::exchange(standin.FSignificantReadError, false);
            out.nonsignificant = std::exchange(standin.FNonSignificantReadError, false);
            throw;
        }
        out.significant = std::exchange(standin.FSignificantReadError, false);
        out.nonsignificant = std::exchange(standin.FNonSignificantReadError, false);
    });
    const std::int32_t joined = result.failed >= 0 ? result.failed + 1 : count;
    for (std::int32_t k = 0; k < joined; ++k) {
        TStepRead& out = reads[static_cast<std::size_t>(k)];
        if (out.step) job.AddGeometry(std::move(out.step));
        if (out.significant) job.FSignificantReadError = true;
        if (out.nonsignificant) job.FNonSignificantReadError = true;
    }
    if (result.error) std::rethrow_exception(result.error);
}

}  // namespace qm
