#pragma once
// The live heap bytes of a benchmark program: every allocation through the global
// operator new is counted. Include this header in exactly one file of a program (it
// replaces the global allocation operators there) and read LiveHeapBytes().
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace qmbench {

inline std::atomic<std::int64_t> g_livebytes{0};

// Every block carries its size in a header of one maximal alignment unit.
inline constexpr std::size_t kHeapHeader = alignof(std::max_align_t);

inline void* CountedAlloc(std::size_t size) {
    void* raw = std::malloc(size + kHeapHeader);
    if (raw == nullptr) throw std::bad_alloc();
    *static_cast<std::size_t*>(raw) = size;
    g_livebytes.fetch_add(static_cast<std::int64_t>(size), std::memory_order_relaxed);
    return static_cast<char*>(raw) + kHeapHeader;
}

inline void CountedFree(void* p) noexcept {
    if (p == nullptr) return;
    void* raw = static_cast<char*>(p) - kHeapHeader;
    g_livebytes.fetch_sub(static_cast<std::int64_t>(*static_cast<std::size_t*>(raw)), std::memory_order_relaxed);
    std::free(raw);
}

inline std::int64_t LiveHeapBytes() noexcept { return g_livebytes.load(); }

}  // namespace qmbench

void* operator new(std::size_t size) { return qmbench::CountedAlloc(size); }
void* operator new[](std::size_t size) { return qmbench::CountedAlloc(size); }
void operator delete(void* p) noexcept { qmbench::CountedFree(p); }
void operator delete[](void* p) noexcept { qmbench::CountedFree(p); }
void operator delete(void* p, std::size_t) noexcept { qmbench::CountedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { qmbench::CountedFree(p); }
