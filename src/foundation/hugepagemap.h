// Anonymous memory mapped on a huge-page boundary, so that the kernel can back a big
// block with 2 MB pages (far fewer page faults and page-table entries as it is walked).
#pragma once

#include <cstddef>

namespace qm {

inline constexpr std::size_t HugePageSize = std::size_t{2} << 20;

// A fresh zero-filled mapping of len bytes (a whole number of the system's pages) that
// starts on a huge-page boundary, marked for huge pages when mark is set (a kernel that
// refuses leaves it on ordinary pages); throws std::bad_alloc when the system has no
// room. It is given back by munmap(block, len).
void* MapOnHugePageBoundary(std::size_t len, bool mark);

}  // namespace qm
