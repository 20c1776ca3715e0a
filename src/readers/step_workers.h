#pragma once
// Reading the steps of a big job on the reading workers (results/readingworkers.h). A job
// reader that has cut its window into one window per step hands the step reads to
// ReadStepsOnWorkers, which gives the job the same steps, in the same order, with the same
// read-problem flags, as the serial loop
//     for (k = 0; k < count; ++k) read(job.GrowGeometries(), k);
// A small job (or one read on a worker already) is read by that very loop. A big one:
// - the steps are made first, in order, and read at once by the pool; each step belongs
//   to the job from the start, so a step reader reads its job (atoms, slots, basis,
//   electron counts ...) as in the serial reading, but must change nothing of it;
// - the read-problem flags a step raises on its job (" (can't read properly)",
//   " (possible reading problems)") are kept for the step (TReadProblemSinkScope) and
//   raised on the job afterwards, step by step;
// - a step that raised ends the reading at that step as the serial loop does: the steps
//   before it and it, as far as it was read, stay with their flags, later steps are
//   dropped, the exception goes on to the caller;
// - `read` must touch nothing but its step and data of its own index;
// - `done(k)`, when given, is called right after step k has been read (without raising),
//   on the thread that read it.
#include <cstdint>
#include <exception>
#include <vector>

#include "results/readingworkers.h"
#include "results/resultdata_job.h"
#include "results/resultdata_step.h"

namespace qm {

// `lines`: the lines of all step windows together.
template <class Read, class Done>
void ReadStepsOnWorkers(TJobData& job, std::int32_t count, std::int64_t lines, const Read& read, const Done& done) {
    if (!UseReadingWorkers(count, lines)) {
        for (std::int32_t k = 0; k < count; ++k) {
            read(job.GrowGeometries(), k);
            done(k);
        }
        return;
    }
    const std::int32_t before = job.GeometriesCount();
    for (std::int32_t k = 0; k < count; ++k) job.GrowGeometries();
    std::vector<TReadProblemRaises> raises(static_cast<std::size_t>(count));
    const TItemsReadResult result = ReadItemsOnWorkers(count, lines, [&](std::int32_t k) {
        const TReadProblemSinkScope sink(raises[static_cast<std::size_t>(k)]);
        read(job.Geometry(before + k), k);
        done(k);
    });
    const std::int32_t kept = result.failed >= 0 ? result.failed + 1 : count;
    while (job.GeometriesCount() > before + kept) job.ExtractGeometry(job.GeometriesCount() - 1);
    for (std::int32_t k = 0; k < kept; ++k) {
        if (raises[static_cast<std::size_t>(k)].significant) job.FSignificantReadError = true;
        if (raises[static_cast<std::size_t>(k)].nonsignificant) job.FNonSignificantReadError = true;
    }
    if (result.error) std::rethrow_exception(result.error);
}

template <class Read>
void ReadStepsOnWorkers(TJobData& job, std::int32_t count, std::int64_t lines, const Read& read) {
    ReadStepsOnWorkers(job, count, lines, read, [](std::int32_t) {});
}

}  // namespace qm
