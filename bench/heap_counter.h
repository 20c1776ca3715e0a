#pragma once
// Heap counting for a benchmark program: the global allocation functions are replaced by
// ones that count the live bytes and their peak. Include this in one source file of a
// benchmark program only (it defines the replacement functions).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench_heap {

inline std::atomic<std::int64_t> live{0};
inline std::atomic<std::int64_t> peak{0};

// Every block carries its size in a header of one maximal alignment unit.
constexpr std::size_t kHeader = alignof(std::max_align_t);

inline void* Alloc(std::size_t size) {
    void* raw = std::malloc(size + kHeader);
    if (raw == nullptr) throw std::bad_alloc();
    *static_cast<std::size_t*>(raw) = size;
    const auto n = static_cast<std::int64_t>(size);
    const std::int64_t now = live.fetch_add(n, std::memory_order_relaxed) + n;
    std::int64_t seen = peak.load(std::memory_order_relaxed);
    while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
    }
    return static_cast<char*>(raw) + kHeader;
}

inline void Free(void* p) noexcept {
    if (p == nullptr) return;
    void* raw = static_cast<char*>(p) - kHeader;
    live.fetch_sub(static_cast<std::int64_t>(*static_cast<std::size_t*>(raw)), std::memory_order_relaxed);
    std::free(raw);
}

// Starts a new peak at the bytes live now.
inline void ResetPeak() noexcept { peak.store(live.load()); }

}  // namespace bench_heap

void* operator new(std::size_t size) { return bench_heap::Alloc(size); }
void* operator new[](std::size_t size) { return bench_heap::Alloc(size); }
void operator delete(void* p) noexcept { bench_heap::Free(p); }
void operator delete[](void* p) noexcept { bench_heap::Free(p); }
void operator delete(void* p, std::size_t) noexcept { bench_heap::Free(p); }
void operator delete[](void* p, std::size_t) noexcept { bench_heap::Free(p); }
