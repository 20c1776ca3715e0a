// Loops shared among worker threads.
#include "platform/worker_bands.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace qm {

std::int32_t BandWorkers(double work, double threshold) {
    if (!(work >= threshold)) return 1;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<std::int32_t>(std::clamp(cores / 2, 1u, 4u));
}

void RunInBands(std::int32_t count, std::int32_t workers, const std::function<void(std::int32_t, std::int32_t)>& band) {
    if (count <= 0) return;
    workers = std::clamp(workers, 1, count);
    const std::int32_t chunk = (count + workers - 1) / workers;
    std::vector<std::thread> threads;
    for (std::int32_t w = 1; w < workers; ++w) {
        const std::int32_t first = w * chunk;
        const std::int32_t last = std::min(count, first + chunk);
        if (first >= last) break;
        try {
            threads.emplace_back([&band, first, last] { band(first, last); });
        } catch (const std::system_error&) {
            band(first, last);  // no thread to be had: this thread does that band too
        }
    }
    band(0, std::min(chunk, count));
    for (std::thread& t : threads) t.join();
}

}  // namespace qm
