// The huge-page allocator of the frame's big buffers: big blocks start on a huge-page
// boundary, small ones come from the heap, and the vectors behave as ordinary ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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

TEST(HugePageAlloc, ObjectsOfTheirOwnStartOnABoundaryValueInitialised) {
    // Smaller than a huge page (as the shadow map is) and larger than one.
    using TSmall = std::array<std::array<std::int16_t, 1000>, 1000>;
    using TLarge = std::array<std::uint64_t, (std::size_t{5} << 20) / 8 + 3>;
    THugeUnique<TSmall> small = MakeOnHugePages<TSmall>();
    ASSERT_NE(small, nullptr);
    EXPECT_TRUE(OnHugePageBoundary(small.get()));
    EXPECT_TRUE(std::all_of(small->begin(), small->end(), [](const auto& row) {
        return std::all_of(row.begin(), row.end(), [](std::int16_t x) { return x == 0; });
    }));
    for (auto& row : *small) row.fill(32767);
    EXPECT_EQ((*small)[999][999], 32767);
    THugeUnique<TLarge> large = MakeOnHugePages<TLarge>();
    EXPECT_TRUE(OnHugePageBoundary(large.get()));
    std::iota(large->begin(), large->end(), std::uint64_t{3});
    EXPECT_EQ(large->back(), large->size() + 2);
    // Moved and released as any unique_ptr.
    THugeUnique<TSmall> moved = std::move(small);
    EXPECT_EQ(small, nullptr);
    EXPECT_EQ((*moved)[0][0], 32767);
    moved.reset();
    large.reset();
    EXPECT_EQ(moved, nullptr);
}
