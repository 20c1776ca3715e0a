#pragma once
// A fixed set of helper threads that run the independent items of one batch at a time
// together with the calling thread (long searches made of many small trials). The
// helpers start with the first batch that needs them and end with the pool.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace qm {

class TWorkPool {
public:
    // At most `threads` threads (the calling thread included) work on a batch; 0 or 1
    // run every batch on the calling thread.
    explicit TWorkPool(unsigned threads);
    ~TWorkPool();
    TWorkPool(const TWorkPool&) = delete;
    TWorkPool& operator=(const TWorkPool&) = delete;

    // The threads of the machine, at most `limit` (at least 1).
    static unsigned MachineThreads(unsigned limit) noexcept;

    unsigned Threads() const noexcept { return FThreads; }

    // Calls item(k) once for every k in 0 .. count - 1, on any thread of the pool, in no
    // particular order; `item` must touch nothing that another item touches. The calling
    // thread calls `stop` (when given) after each item it ran: true stops the batch (no
    // item starts any more; those running end) and the result is false. An exception of
    // an item is raised here once the batch has ended (that of the lowest item when
    // several raised; no item starts after one raised); so is an exception of `stop`.
    bool Run(std::int32_t count, const std::function<void(std::int32_t)>& item, const std::function<bool()>& stop = {});

private:
    void Helper();
    void Work(bool caller, const std::function<bool()>* stop);
    void Fail(std::int32_t k) noexcept;

    const unsigned FThreads;
    std::vector<std::thread> FHelpers;
    std::mutex FMutex;
    std::condition_variable FWake;
    std::condition_variable FFinished;
    std::uint64_t FGeneration = 0;
    bool FQuit = false;
    std::int32_t FActive = 0;  // helpers working on the current batch
    const std::function<void(std::int32_t)>* FItem = nullptr;
    std::int32_t FCount = 0;
    std::atomic<std::int32_t> FNext{0};
    std::atomic<bool> FStopped{false};
    std::int32_t FFailedItem = -1;
    std::exception_ptr FFailure;
};

}  // namespace qm
