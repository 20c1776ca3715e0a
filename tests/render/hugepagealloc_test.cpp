// The huge-page allocator of the frame's big buffers: big blocks start on a huge-page
// boundary, small ones come from the heap, and the vectors behave as ordinary ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "render/hugepagealloc.h"

using namespace qm;

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

bool OnHugePageBoundary(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % kHugePage == 0; }

}  // namespace

TEST(HugePageAlloc, BigBlocksAreAlignedAndZero) {
    for (const std::size_t n : {std::size_t{1} << 18, (std::size_t{9} << 18) + 3, std::size_t{5} << 20}) {
        THugeVector<std::uint32_t> v(n);
        ASSERT_TRUE(OnHugePageBoundary(v.data())) << n;
        EXPECT_TRUE(std::all_of(v.begin(), v.end(), [](std::uint32_t x) { return x == 0; })) << n;
        // Every byte of the block can be written, the last huge page's too.
        std::iota(v.begin(), v.end(), 7u);
        EXPECT_EQ(v.back(), static_cast<std::uint32_t>(n - 1 + 7)) << n;
    }
}

TEST(HugePageAlloc, SmallBlocksComeFromTheHeap) {
    THugeVector<float> v(1000, 1.5f);
    EXPECT_EQ(v.size(), 1000u);
    EXPECT_EQ(v[999], 1.5f);
    v.clear();
    v.shrink_to_fit();
    EXPECT_EQ(v.capacity(), 0u);
}

TEST(HugePageAlloc, GrowingKeepsTheContents) {
    THugeVector<std::uint64_t> v;
    std::vector<std::uint64_t> plain;
    // From the heap onto mappings and from mapping to mapping as the vector grows.
    for (std::uint64_t i = 0; i < (std::uint64_t{3} << 18); ++i) {
        v.push_back(i * 2654435761u);
        plain.push_back(i * 2654435761u);
    }
    ASSERT_TRUE(OnHugePageBoundary(v.data()));
    EXPECT_TRUE(std::equal(v.begin(), v.end(), plain.begin(), plain.end()));
    v.resize(100);
    v.shrink_to_fit();
    EXPECT_TRUE(std::equal(v.begin(), v.end(), plain.begin(), plain.begin() + 100));
    THugeVector<std::uint64_t> moved = std::move(v);
    EXPECT_EQ(moved.size(), 100u);
    EXPECT_EQ(moved[99], plain[99]);
}
