#include "foundation/work_pool.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace qm {

TWorkPool::TWorkPool(unsigned threads) : FThreads(std::max(1u, threads)) {}

TWorkPool::~TWorkPool() {
    {
        std::lock_guard lock(FMutex);
        FQuit = true;
    }
    FWake.notify_all();
    for (std::thread& t : FHelpers) t.join();
}

unsigned TWorkPool::MachineThreads(unsigned limit) noexcept {
    const unsigned h = std::thread::hardware_concurrency();
    return std::clamp(h, 1u, std::max(1u, limit));
}

void TWorkPool::Fail(std::int32_t k) noexcept {
    std::lock_guard lock(FMutex);
    if (FFailedItem < 0 || k < FFailedItem) {
        FFailedItem = k;
        FFailure = std::current_exception();
    }
    FStopped.store(true);
}

void TWorkPool::Work(bool caller, const std::function<bool()>* stop) {
    const std::function<void(std::int32_t)>& item = *FItem;
    const std::int32_t count = FCount;
    while (!FStopped.load(std::memory_order_relaxed)) {
        const std::int32_t k = FNext.fetch_add(1, std::memory_order_relaxed);
        if (k >= count) return;
        try {
            item(k);
        } catch (...) {
            Fail(k);
            return;
        }
        if (caller && stop != nullptr && *stop && (*stop)()) FStopped.store(true);
    }
}

void TWorkPool::Helper() {
    std::uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(FMutex);
            FWake.wait(lock, [&] { return FQuit || FGeneration != seen; });
            if (FQuit) return;
            seen = FGeneration;
            if (FItem == nullptr) continue;  // woke after the batch had ended
            ++FActive;
        }
        Work(false, nullptr);
        {
            std::lock_guard lock(FMutex);
            --FActive;
        }
        FFinished.notify_all();
    }
}

bool TWorkPool::Run(std::int32_t count, const std::function<void(std::int32_t)>& item,
                    const std::function<bool()>& stop) {
    if (count <= 0) return true;
    if (FThreads == 1 || count == 1) {
        for (std::int32_t k = 0; k < count; ++k) {
            item(k);
            if (stop && stop()) return false;
        }
        return true;
    }
    if (FHelpers.empty()) {
        try {
            for (unsigned s = 1; s < FThreads; ++s) FHelpers.emplace_back([this] { Helper(); });
        } catch (const std::system_error&) {
            // Fewer helpers, or none: the calling thread does their share.
        }
    }
    {
        std::lock_guard lock(FMutex);
        FItem = &item;
        FCount = count;
        FNext.store(0);
        FStopped.store(false);
        FFailedItem = -1;
        FFailure = nullptr;
        ++FGeneration;
    }
    FWake.notify_all();
    // Whatever happens on this thread (`stop` may raise), the helpers end the batch
    // before Run leaves: they use `item` and this thread's data.
    std::exception_ptr failure;
    try {
        Work(true, &stop);
    } catch (...) {
        FStopped.store(true);
        failure = std::current_exception();
    }
    bool stopped = false;
    {
        std::unique_lock lock(FMutex);
        FFinished.wait(lock, [&] { return FActive == 0; });
        // Helpers that wake from now on find no batch.
        FItem = nullptr;
        FCount = 0;
        if (!failure) failure = std::exchange(FFailure, nullptr);
        FFailure = nullptr;
        stopped = FStopped.load();
    }
    if (failure) std::rethrow_exception(failure);
    return !stopped;
}

}  // namespace qm
