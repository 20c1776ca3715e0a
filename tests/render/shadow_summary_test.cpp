// The shadow map's block bounds against the cells themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>

#include "render/rastersimd.h"
#include "render/shadowsummary.h"
#include "render/withshadows.h"

namespace qm {
namespace {

class ShadowSummaryTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        raster::AllowAvx512(GetParam());
        CreateShadowMap();
    }
    void TearDown() override {
        ReleaseShadowMap();
        raster::AllowAvx512(true);
    }

    // The bounds of the cells in the box from the map itself, widened to whole blocks as
    // the summary answers, cells outside the map empty.
    static void BoundsFromCells(int x0, int y0, int x1, int y1, std::int16_t& least, std::int16_t& greatest) {
        least = EmptyShadow;
        greatest = -32768;
        const auto down = [](int v) { return v - (((v % ShadowSummaryBlock) + ShadowSummaryBlock) % ShadowSummaryBlock); };
        for (int y = down(y0); y <= down(y1) + ShadowSummaryBlock - 1; ++y)
            for (int x = down(x0); x <= down(x1) + ShadowSummaryBlock - 1; ++x) {
                const bool inside = x >= 0 && y >= 0 && x < ShadowMapSize && y < ShadowMapSize;
                const std::int16_t c = inside ? (*Shadows)[y][x] : EmptyShadow;
                // Cells of blocks beyond the map that the box does not reach say nothing.
                if (!inside && (x < x0 || x > x1 || y < y0 || y > y1)) continue;
                least = std::min(least, c);
                greatest = std::max(greatest, c);
            }
    }
};

TEST_P(ShadowSummaryTest, BoundsOfAnyBoxHoldItsCells) {
    std::mt19937 random(7);
    // Discs of random depths over part of the map, some of them at the extremes of the
    // cells' range and on the map's last rows and columns.
    std::uniform_int_distribution<int> place(-20, ShadowMapSize + 20);
    std::uniform_int_distribution<int> depth(-32768, 32766);
    for (int k = 0; k < 3000; ++k) {
        const int cx = place(random);
        const int cy = place(random);
        const int r = k % 13;
        const auto z = static_cast<std::int16_t>(k % 97 == 0 ? -32768 : depth(random));
        for (int y = cy - r; y <= cy + r; ++y) PutShadowLine(cx - r, cx + r - (y & 1), y, z);
    }
    SummarizeShadowMap();
    ASSERT_TRUE(ShadowSummaryReady());
    std::uniform_int_distribution<int> corner(-40, ShadowMapSize + 40);
    std::uniform_int_distribution<int> size(0, 60);
    for (int k = 0; k < 20000; ++k) {
        const int x0 = corner(random);
        const int y0 = corner(random);
        const int x1 = x0 + size(random);
        const int y1 = y0 + (k % 5 == 0 ? 0 : size(random));
        std::int16_t least = 0, greatest = 0, wantleast = 0, wantgreatest = 0;
        ShadowCellBounds(x0, y0, x1, y1, least, greatest);
        BoundsFromCells(x0, y0, x1, y1, wantleast, wantgreatest);
        ASSERT_EQ(least, wantleast) << x0 << " " << y0 << " " << x1 << " " << y1;
        ASSERT_EQ(greatest, wantgreatest) << x0 << " " << y0 << " " << x1 << " " << y1;
    }
}

TEST_P(ShadowSummaryTest, ForgottenOnceTheMapIsErasedAndEmptyWithoutAMap) {
    PutShadowLine(10, 20, 30, std::int16_t{-5});
    SummarizeShadowMap();
    std::int16_t least = 0, greatest = 0;
    ShadowCellBounds(10, 28, 12, 31, least, greatest);
    EXPECT_EQ(least, -5);
    EXPECT_EQ(greatest, EmptyShadow);
    EraseShadowLines();
    EXPECT_FALSE(ShadowSummaryReady());
    SummarizeShadowMap();
    ShadowCellBounds(10, 28, 12, 31, least, greatest);
    EXPECT_EQ(least, EmptyShadow);
    ReleaseShadowMap();
    EXPECT_FALSE(ShadowSummaryReady());
    SummarizeShadowMap();
    EXPECT_TRUE(ShadowSummaryReady());
    ShadowCellBounds(-5, -5, 2000, 2000, least, greatest);
    EXPECT_EQ(least, EmptyShadow);
    EXPECT_EQ(greatest, EmptyShadow);
}

TEST_P(ShadowSummaryTest, ABoxWhollyOutsideTheMapIsEmpty) {
    for (int y = 0; y < ShadowMapSize; ++y) PutShadowLine(0, ShadowMapSize - 1, y, std::int16_t{100});
    SummarizeShadowMap();
    std::int16_t least = 0, greatest = 0;
    for (const auto& box : {std::array{-9, 5, -1, 9}, std::array{1000, 0, 1200, 999}, std::array{0, -3, 999, -1},
                            std::array{5, 1000, 5, 1000}}) {
        ShadowCellBounds(box[0], box[1], box[2], box[3], least, greatest);
        EXPECT_EQ(least, EmptyShadow);
        EXPECT_EQ(greatest, EmptyShadow);
    }
    ShadowCellBounds(-1, 0, 0, 0, least, greatest);
    EXPECT_EQ(least, 100);
    EXPECT_EQ(greatest, EmptyShadow);
    ShadowCellBounds(996, 996, 999, 999, least, greatest);
    EXPECT_EQ(least, 100);
    EXPECT_EQ(greatest, 100);
}

INSTANTIATE_TEST_SUITE_P(Forms, ShadowSummaryTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Wide" : "Plain"; });

}  // namespace
}  // namespace qm
