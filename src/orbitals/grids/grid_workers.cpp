// The worker threads of the grid evaluations.
#include "orbitals/grids/grid_workers.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace qm {

namespace {

std::atomic<std::int32_t> ThreadsLimit{0};

std::int32_t HardwareThreads() {
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : static_cast<std::int32_t>(std::min(n, 256u));
}

}  // namespace

void SetGridThreadsLimit(std::int32_t limit) { ThreadsLimit = std::max(limit, 0); }

std::int32_t GridThreadsLimit() {
    const std::int32_t limit = ThreadsLimit;
    return limit > 0 ? std::min(limit, HardwareThreads()) : HardwareThreads();
}

std::int32_t GridThreadsFor(std::int32_t nx, std::int64_t points, std::int64_t pointcost) {
    // Below about a millisecond of work a thread does not pay for itself.
    constexpr double cMinWorkPerThread = 2e5;
    const double work = static_cast<double>(points) * static_cast<double>(std::max<std::int64_t>(pointcost, 1));
    const auto bywork = static_cast<std::int64_t>(work / cMinWorkPerThread);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::min<std::int64_t>(bywork, nx), 1, GridThreadsLimit()));
}

bool RunGridColumns(std::int32_t nx, std::int32_t ny, std::int32_t threads,
                    const std::function<void(std::int32_t, std::int32_t, std::int32_t)>& column,
                    const TGridProgress& outproc) {
    if (nx <= 0 || ny <= 0) return true;
    threads = std::clamp(threads, 1, nx);
    const double total = static_cast<double>(nx) * static_cast<double>(ny);
    std::atomic<std::int32_t> nextplane{0};
    std::atomic<std::int64_t> done{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable finished;
    std::int32_t running = threads - 1;
    std::exception_ptr error;

    const auto fraction = [&] { return std::max(0.0, static_cast<double>(done.load() - 1) / total); };
    // The columns of plane ix from iy on; false once the run stops. The calling thread
    // reports after each of its columns.
    const auto plane = [&](std::int32_t worker, std::int32_t ix, std::int32_t iy) {
        for (; iy < ny; ++iy) {
            if (stop.load(std::memory_order_relaxed)) return false;
            column(worker, ix, iy);
            done.fetch_add(1);
            if (worker == 0 && outproc && outproc(fraction())) {
                stop = true;
                return false;
            }
        }
        return true;
    };
    const auto work = [&](std::int32_t worker) {
        try {
            // The calling thread first ends the plane of its first column.
            if (worker == 0 && !plane(0, 0, 1)) return;
            for (;;) {
                const std::int32_t ix = nextplane.fetch_add(1);
                if (ix >= nx || !plane(worker, ix, 0)) return;
            }
        } catch (...) {
            std::lock_guard<std::mutex> lock(mutex);
            if (!error) error = std::current_exception();
            stop = true;
        }
    };

    // The first column alone, reported before any other thread starts: a cancel at the
    // first report leaves every other column untouched.
    nextplane = 1;
    column(0, 0, 0);
    done = 1;
    if (outproc && outproc(fraction())) return false;
    std::vector<std::thread> pool;
    pool.reserve(static_cast<std::size_t>(threads - 1));
    for (std::int32_t w = 1; w < threads; ++w) {
        try {
            pool.emplace_back([&, w] {
                work(w);
                std::lock_guard<std::mutex> lock(mutex);
                --running;
                finished.notify_all();
            });
        } catch (...) {
            // No thread to be had: the others and the calling thread share the planes.
            std::lock_guard<std::mutex> lock(mutex);
            running -= threads - w;
            break;
        }
    }
    work(0);
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (running > 0) {
            finished.wait_for(lock, std::chrono::milliseconds(20));
            if (running == 0 || stop) continue;
            lock.unlock();
            bool cancel = false;
            try {
                cancel = outproc && outproc(fraction());
            } catch (...) {
                stop = true;
                lock.lock();
                if (!error) error = std::current_exception();
                continue;
            }
            lock.lock();
            if (cancel) stop = true;
        }
    }
    for (std::thread& t : pool) t.join();
    if (error) std::rethrow_exception(error);
    return !stop;
}

}  // namespace qm
