// The row tables of the per-pixel buffers: whether their rows lie a fixed stride apart.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "render/scenerows.h"

namespace qm {
namespace {

TEST(SceneRowTables, RowsOfOneBlockAreEvenWithTheirStride) {
    std::vector<float> block(40 * 13);
    TRowTable<float> t;
    // Rows 13 elements apart, wider than the window's 10 columns.
    t.Reset(-3, 5, 10, 40);
    for (int y = 5; y < 45; ++y) t.SetRow(y, block.data() + static_cast<std::size_t>(y - 5) * 13);
    EXPECT_FALSE(t.Even());
    t.MeasureStride();
    ASSERT_TRUE(t.Even());
    EXPECT_EQ(t.Stride(), 13);
    EXPECT_EQ(t.First(), block.data());
    for (int y = 5; y < 45; ++y)
        for (int x = -3; x < 7; ++x)
            EXPECT_EQ(t.Ptr(x, y), t.First() + (static_cast<std::ptrdiff_t>(y - 5) * t.Stride() + (x + 3)));
    // Upward in memory as the picture's rows are (the last row first).
    for (int y = 5; y < 45; ++y) t.SetRow(y, block.data() + static_cast<std::size_t>(44 - y) * 13);
    EXPECT_FALSE(t.Even());
    t.MeasureStride();
    ASSERT_TRUE(t.Even());
    EXPECT_EQ(t.Stride(), -13);
    for (int y = 5; y < 45; ++y) EXPECT_EQ(t.Ptr(0, y), t.First() + (static_cast<std::ptrdiff_t>(y - 5) * t.Stride() + 3));
}

TEST(SceneRowTables, AnyOtherRowsAreNotEven) {
    std::vector<float> block(20 * 8);
    TRowTable<float> t;
    const auto even = [&](int y, int at) {
        t.Reset(0, 0, 8, 20);
        for (int r = 0; r < 20; ++r) t.SetRow(r, block.data() + static_cast<std::size_t>(r) * 8);
        if (y >= 0) t.SetRow(y, at < 0 ? nullptr : block.data() + at);
        t.MeasureStride();
        return t.Even();
    };
    EXPECT_TRUE(even(-1, 0));
    EXPECT_FALSE(even(7, 7 * 8 + 1));   // one row an element off
    EXPECT_FALSE(even(19, 0));          // the last row elsewhere
    EXPECT_FALSE(even(1, 0));           // the second row (which gives the stride) elsewhere
    EXPECT_FALSE(even(11, -1));         // a row not set
    // A row set again, even to where it was, clears it until measured again.
    EXPECT_TRUE(even(-1, 0));
    t.SetRow(3, block.data() + 3 * 8);
    EXPECT_FALSE(t.Even());
    t.MeasureStride();
    EXPECT_TRUE(t.Even());
    t.Reset(0, 0, 8, 20);
    EXPECT_FALSE(t.Even());
    // Rows of bytes any number of bytes apart.
    std::vector<char> bytes(20 * 9);
    TRowTable<char> c;
    c.Reset(0, 0, 8, 20);
    for (int r = 0; r < 20; ++r) c.SetRow(r, bytes.data() + static_cast<std::size_t>(r) * 9);
    c.MeasureStride();
    EXPECT_TRUE(c.Even());
    EXPECT_EQ(c.Stride(), 9);
    // One row: even (its stride is not needed); none: not.
    TRowTable<float> one;
    one.Reset(0, 0, 8, 1);
    one.SetRow(0, block.data());
    one.MeasureStride();
    EXPECT_TRUE(one.Even());
    TRowTable<float> none;
    none.Reset(0, 0, 8, 0);
    none.MeasureStride();
    EXPECT_FALSE(none.Even());
}

}  // namespace
}  // namespace qm
