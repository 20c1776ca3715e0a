#pragma once
// Heavy headless loops shared among a few worker threads: the range [0, count) is cut
// into equal bands, the first done on the calling thread and each other on a thread of
// its own (or on the calling thread too when no thread can be had). Every band writes
// only its own part of the results, so they equal those of the serial loop. Workers
// never touch UiServices, windows or the current molecule.
#include <cstdint>
#include <functional>

namespace qm {

// The workers for `work` units of work: 1 below `threshold`, else half the cores, from
// 1 to 4 (the machine is shared with other programs).
std::int32_t BandWorkers(double work, double threshold);
// Runs part(p) for p = 0 .. parts - 1, on up to `parts` threads (part 0 on the calling
// thread, and every part no thread can be had for). An exception thrown by a part is
// raised again on the calling thread after all parts ended.
void RunParts(std::int32_t parts, const std::function<void(std::int32_t part)>& part);
// Runs band(first, last) over [0, count) in `workers` bands and returns when all are
// done; an exception of a band is raised again as RunParts does.
void RunInBands(std::int32_t count, std::int32_t workers, const std::function<void(std::int32_t, std::int32_t)>& band);

}  // namespace qm
