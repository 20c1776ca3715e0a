#pragma once
// Small helpers shared by the files of the Gaussian step reader.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "foundation/withtextsimple.h"
#include "results/parserlist_u.h"
#include "results/resultdata_job.h"
#include "results/resultdata_step.h"

namespace qm::gaussstep {

// Characters first .. first + count - 1 (1-based) of a line, cut at its end.
inline std::string_view Field(std::string_view line, std::int32_t first, std::int32_t count) noexcept {
    if (first < 1 || count <= 0) return {};
    const auto begin = static_cast<std::size_t>(first - 1);
    if (begin >= line.size()) return {};
    return line.substr(begin, static_cast<std::size_t>(count));
}

// The character at a 1-based column, 0 beyond the line.
inline char CharAt(std::string_view line, std::int32_t column) noexcept {
    if (column < 1 || static_cast<std::size_t>(column) > line.size()) return 0;
    return line[static_cast<std::size_t>(column - 1)];
}

inline std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    SplitWords(line, words);
    return words;
}

// A strict number conversion ("." decimal point, E or D exponents, blanks around).
inline bool TryNumber(std::string_view text, double& value) noexcept { return TryStrToFloat(text, value); }

// The job of a step, or none.
inline TJobData* JobOf(const TStepGeometry& step) noexcept { return step.ParentJob(); }

// A value of the step did not parse: the job is marked as possibly misread.
inline void MarkReadProblem(const TStepGeometry& step) noexcept {
    if (TJobData* job = JobOf(step)) job->FNonSignificantReadError = true;
}

// The atom list of a job's slot when the slot exists, else none.
inline const TIntArray* SlotAtoms(const TStepGeometry& step, TOrient orient) {
    const TJobData* job = JobOf(step);
    if (!job || orient < 0 || orient > 3) return nullptr;
    const TOrientSlot& slot = job->SourceAtoms(orient);
    return slot.existing ? &slot.atoms : nullptr;
}

// Appends a whole line to the description and to the source lines.
inline void AppendLine(TStepGeometry& step, const TParserList& list, std::int32_t line) {
    step.Description.Add(list.AnsiLine(line));
    step.AddSourceLine(line, list);
}

}  // namespace qm::gaussstep
