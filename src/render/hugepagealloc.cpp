// The mappings of the huge-page allocator (render/hugepagealloc.h).
#include "render/hugepagealloc.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdint>

namespace qm::hugepages {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::atomic<bool> Marked{true};

// The mapped length of a block: whole huge pages, so that its last page can be one too.
std::size_t MappedLength(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

}  // namespace

void* Map(std::size_t bytes) {
    const std::size_t len = MappedLength(bytes);
    // Map one huge page more than needed and give back what lies before the first
    // boundary and after the block.
    void* p = ::mmap(nullptr, len + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    if (aligned > start) ::munmap(p, aligned - start);
    const std::uintptr_t tail = start + len + kHugePage - (aligned + len);
    if (tail > 0) ::munmap(reinterpret_cast<void*>(aligned + len), tail);
#ifdef MADV_HUGEPAGE
    // A kernel without huge pages (or with them switched off) refuses; the block then
    // keeps ordinary pages.
    if (Marked.load(std::memory_order_relaxed))
        ::madvise(reinterpret_cast<void*>(aligned), len, MADV_HUGEPAGE);
#endif
    return reinterpret_cast<void*>(aligned);
}

void SetMarked(bool on) noexcept { Marked.store(on, std::memory_order_relaxed); }

void Unmap(void* block, std::size_t bytes) noexcept {
    if (block) ::munmap(block, MappedLength(bytes));
}

}  // namespace qm::hugepages
