#pragma once
// An allocator for the frame's big buffers (the picture, the depth and identity buffers,
// the span records), and big objects of their own on huge pages (the shadow map,
// MakeOnHugePages): blocks of a megabyte or more are mapped from the system directly,
// aligned to the 2 MB huge-page size and marked for huge pages, so that walking them row by
// row and span by span every frame needs a few hundred times fewer page-table entries.
// Smaller blocks come from the ordinary heap. Where the kernel refuses huge pages the
// mapping is used with ordinary pages: the contents and their order are the same either way.
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace qm {

namespace hugepages {

// Blocks from this size on are mapped and marked.
inline constexpr std::size_t kMappedFrom = std::size_t{1} << 20;

// A fresh zero-filled mapping of at least bytes bytes starting on a huge-page boundary;
// throws std::bad_alloc when the system has no room.
void* Map(std::size_t bytes);
// Returns a block Map gave for the same byte count.
void Unmap(void* block, std::size_t bytes) noexcept;
// Whether Map marks its blocks for huge pages (on unless switched off; the frame benchmark
// switches it off to measure the ordinary pages).
void SetMarked(bool on) noexcept;

}  // namespace hugepages

template <class T>
class THugePageAllocator {
public:
    using value_type = T;

    THugePageAllocator() noexcept = default;
    template <class U>
    THugePageAllocator(const THugePageAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        const std::size_t bytes = n * sizeof(T);
        if (bytes < hugepages::kMappedFrom) return std::allocator<T>().allocate(n);
        return static_cast<T*>(hugepages::Map(bytes));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < hugepages::kMappedFrom) std::allocator<T>().deallocate(p, n);
        else hugepages::Unmap(p, bytes);
    }

    template <class U>
    bool operator==(const THugePageAllocator<U>&) const noexcept {
        return true;
    }
};

// A vector whose storage, once big, lies on huge pages.
template <class T>
using THugeVector = std::vector<T, THugePageAllocator<T>>;

// Ends an object MakeOnHugePages made and gives back its mapping.
template <class T>
struct THugePageDelete {
    void operator()(T* p) const noexcept {
        std::destroy_at(p);
        hugepages::Unmap(p, sizeof(T));
    }
};

// A big object of its own on huge pages (a mapping from a huge-page boundary, whatever
// its size).
template <class T>
using THugeUnique = std::unique_ptr<T, THugePageDelete<T>>;

// A value-initialised T on a mapping of its own; throws std::bad_alloc when the system
// has no room.
template <class T>
THugeUnique<T> MakeOnHugePages() {
    void* block = hugepages::Map(sizeof(T));
    try {
        return THugeUnique<T>(std::construct_at(static_cast<T*>(block)));
    } catch (...) {
        hugepages::Unmap(block, sizeof(T));
        throw;
    }
}

}  // namespace qm
