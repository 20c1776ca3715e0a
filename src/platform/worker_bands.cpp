// Loops shared among worker threads.
#include "platform/worker_bands.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace qm {

std::int32_t BandWorkers(double work, double threshold) {
    if (!(work >= threshold)) return 1;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<std::int32_t>(std::clamp(cores / 2, 1u, 4u));
}

void RunParts(std::int32_t parts, const std::function<void(std::int32_t)>& part) {
    if (parts <= 0) return;
    std::mutex mutex;
    std::exception_ptr error;
    const auto run = [&](std::int32_t p) {
        try {
            part(p);
        } catch (...) {
            const std::lock_guard<std::mutex> lock(mutex);
            if (!error) error = std::current_exception();
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(static_cast<std::size_t>(parts - 1));
    std::int32_t started = 1;
    for (; started < parts; ++started) {
        try {
            pool.emplace_back(run, started);
        } catch (const std::system_error&) {
            break;  // no thread to be had: the calling thread runs the rest
        }
    }
    run(0);
    for (std::int32_t p = started; p < parts; ++p) run(p);
    for (std::thread& t : pool) t.join();
    if (error) std::rethrow_exception(error);
}

void RunInBands(std::int32_t count, std::int32_t workers, const std::function<void(std::int32_t, std::int32_t)>& band) {
    if (count <= 0) return;
    workers = std::clamp(workers, 1, count);
    const std::int32_t chunk = (count + workers - 1) / workers;
    const std::int32_t bands = (count + chunk - 1) / chunk;
    RunParts(bands, [&](std::int32_t b) { band(b * chunk, std::min(count, (b + 1) * chunk)); });
}

}  // namespace qm
