#pragma once
// Small pieces the output readers share: line searches beyond those of the line list and
// the atom count a step reads.
#include <algorithm>
#include <cstdint>

#include "readers/gaussian_gamess/gaussian_text.h"
#include "results/parserlist_u.h"
#include "results/resultdata_job.h"

namespace qm {

// The first line of from .. to (clamped to the list) whose character at the 1-based
// `column` is `ch`; -1 when there is none.
inline std::int32_t FindCharAtColumn(const TParserList& list, char ch, std::int32_t column, std::int32_t from,
                                     std::int32_t to) noexcept {
    const std::int32_t last = std::min(to, list.Count() - 1);
    for (std::int32_t i = std::max(from, 0); i <= last; ++i)
        if (gausstext::CharAt(list.AnsiLine(i), column) == ch) return i;
    return -1;
}

// The same for a "." (the first row of a table of numbers).
inline std::int32_t FindPointAtColumn(const TParserList& list, std::int32_t column, std::int32_t from,
                                      std::int32_t to) noexcept {
    return FindCharAtColumn(list, '.', column, from, to);
}

// The first line of from .. from + count with "." at `column`; -1 for none.
inline std::int32_t FindPointWithin(const TParserList& list, std::int32_t from, std::int32_t count,
                                    std::int32_t column) noexcept {
    return FindPointAtColumn(list, column, from, from + count);
}

// The number of atoms of the job a step belongs to (0 without a job).
inline std::int32_t JobAtomsCount(const TStepGeometry& step) noexcept {
    const TJobData* job = step.ParentJob();
    return job != nullptr ? job->fatoms.Count() : 0;
}

}  // namespace qm
