#pragma once
// The worker threads of the grid evaluations. The (x, y) columns of a grid are shared out
// by x plane: every thread (the calling one too) takes the next plane not taken yet and
// computes its columns with a workspace of its own, so nothing is allocated per point and
// every value is computed as the serial loop computes it. Only the calling thread calls
// the progress callback (after each of its own columns, and every 20 ms once it has no
// plane left); a callback that returns true stops every thread before its next column.
#include <cstdint>
#include <functional>

namespace qm {

// The progress callback of long grid operations: receives the fraction done (0..1) and
// returns true to cancel. An empty function reports nothing and never cancels.
using TGridProgress = std::function<bool(double)>;

// The most threads a grid evaluation uses: by default the machine's hardware threads;
// a positive limit lowers it (1 makes every evaluation serial), 0 restores the default.
void SetGridThreadsLimit(std::int32_t limit);
std::int32_t GridThreadsLimit();

// The threads an evaluation of `nx` x planes takes when one point costs about
// `pointcost` elementary steps and there are `points` points: one for small work, else
// up to GridThreadsLimit() and no more than the planes.
std::int32_t GridThreadsFor(std::int32_t nx, std::int64_t points, std::int64_t pointcost);

// Runs column(worker, ix, iy) for every column of an nx x ny lattice on `threads`
// threads (worker 0 is the calling thread, the others 1..threads-1). False when the
// callback cancelled (columns not reached are not computed). An exception thrown by a
// column stops every thread and is raised again on the calling thread.
bool RunGridColumns(std::int32_t nx, std::int32_t ny, std::int32_t threads,
                    const std::function<void(std::int32_t worker, std::int32_t ix, std::int32_t iy)>& column,
                    const TGridProgress& outproc);


}  // namespace qm
