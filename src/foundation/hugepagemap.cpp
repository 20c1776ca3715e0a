// Mappings on a huge-page boundary (foundation/hugepagemap.h).
#include "foundation/hugepagemap.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace qm {

void* MapOnHugePageBoundary(std::size_t len, bool mark) {
    // Map one huge page more than needed and give back what lies before the first
    // boundary and after the block.
    void* p = ::mmap(nullptr, len + HugePageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t aligned = (start + HugePageSize - 1) & ~(HugePageSize - 1);
    if (aligned > start) ::munmap(p, aligned - start);
    const std::uintptr_t tail = start + len + HugePageSize - (aligned + len);
    if (tail > 0) ::munmap(reinterpret_cast<void*>(aligned + len), tail);
#ifdef MADV_HUGEPAGE
    if (mark) ::madvise(reinterpret_cast<void*>(aligned), len, MADV_HUGEPAGE);
#else
    (void)mark;
#endif
    return reinterpret_cast<void*>(aligned);
}

}  // namespace qm
