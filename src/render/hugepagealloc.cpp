// The mappings of the huge-page allocator (render/hugepagealloc.h).
#include "render/hugepagealloc.h"

#include <sys/mman.h>

#include <atomic>

#include "foundation/hugepagemap.h"

namespace qm::hugepages {

namespace {

std::atomic<bool> Marked{true};

// The mapped length of a block: whole huge pages, so that its last page can be one too.
std::size_t MappedLength(std::size_t bytes) { return (bytes + HugePageSize - 1) / HugePageSize * HugePageSize; }

}  // namespace

void* Map(std::size_t bytes) {
    return MapOnHugePageBoundary(MappedLength(bytes), Marked.load(std::memory_order_relaxed));
}

void SetMarked(bool on) noexcept { Marked.store(on, std::memory_order_relaxed); }

void Unmap(void* block, std::size_t bytes) noexcept {
    if (block) ::munmap(block, MappedLength(bytes));
}

}  // namespace qm::hugepages
