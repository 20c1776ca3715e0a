// The depth buffer: preparation, clearing, the record of written spans.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "render/bitmapfuncs32b3d.h"
#include "render/zbuffer_u.h"
#include "scenebitmap_test_support.h"

namespace qm {
namespace {

class DepthBuffer : public ::testing::Test {
protected:
    void SetUp() override { test::ResetSceneState(); }
    void TearDown() override { test::ResetSceneState(); }

    static int CountNotEmpty() {
        int n = 0;
        for (float v : SceneDepthBuffer) n += v != EmptyDepth;
        return n;
    }
};

TEST_F(DepthBuffer, EmptyDepthHasItsBitPattern) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(EmptyDepth), 0x60AD78ECu);
}

TEST_F(DepthBuffer, PreparedBufferCoversTheWindowRowByRow) {
    PrepareDepthBuffer(10, 19, 100, 104, false);
    EXPECT_EQ(depthbuffersize, 50);
    EXPECT_EQ(CountNotEmpty(), 0);
    Depth[100][10] = 1.0f;
    Depth[101][19] = 2.0f;
    Depth[104][15] = 3.0f;
    EXPECT_EQ(SceneDepthBuffer[0], 1.0f);
    EXPECT_EQ(SceneDepthBuffer[19], 2.0f);
    EXPECT_EQ(SceneDepthBuffer[45], 3.0f);
    EXPECT_EQ(drawnzlinescount, 0);
    EXPECT_FALSE(rememberzlines);
}

TEST_F(DepthBuffer, SameSizeWithRecordingClearsOnlyTheWrittenSpans) {
    PrepareDepthBuffer(0, 29, 0, 19, true);
    EXPECT_TRUE(rememberzlines);
    EXPECT_GE(drawnzlines.size(), 40000u);
    for (int x = 3; x <= 8; ++x) Depth[4][x] = 5.0f;
    ZLineDrawn(4, 3, 8);
    Depth[10][10] = 7.0f;  // written, not recorded
    EXPECT_EQ(drawnzlinescount, 1);
    PrepareDepthBuffer(0, 29, 0, 19, true);
    EXPECT_EQ(Depth[4][3], EmptyDepth);
    EXPECT_EQ(Depth[4][8], EmptyDepth);
    EXPECT_EQ(Depth[10][10], 7.0f);
    EXPECT_EQ(drawnzlinescount, 0);
    // A new size clears everything.
    PrepareDepthBuffer(0, 30, 0, 19, true);
    EXPECT_EQ(CountNotEmpty(), 0);
    // So does the same size after a drawing that did not record.
    PrepareDepthBuffer(0, 30, 0, 19, false);
    Depth[1][1] = 1.0f;
    PrepareDepthBuffer(0, 30, 0, 19, true);
    EXPECT_EQ(CountNotEmpty(), 0);
}

TEST_F(DepthBuffer, DrawnSpansReachTheDepthRecordThroughTheBitmap) {
    ASSERT_TRUE(PrepareFullBitmap(40, 30, 0xFFFFFFu, true, false, true, false));
    EXPECT_TRUE(zBuffering);
    for (int x = 5; x <= 9; ++x) Depth[7][x] = 3.0f;
    HorLineDrawn(7, 5, 9, 0);
    EXPECT_EQ(drawnzlinescount, 1);
    EXPECT_EQ(drawnzlines[0].first, &Depth[7][5]);
    EXPECT_EQ(drawnzlines[0].last, &Depth[7][9]);
    ASSERT_TRUE(PrepareFullBitmap(40, 30, 0xFFFFFFu, true, false, true, false));
    EXPECT_EQ(CountNotEmpty(), 0);
    // Without the depth buffer nothing is recorded.
    ASSERT_TRUE(PrepareFullBitmap(40, 30, 0xFFFFFFu, false, false, true, false));
    HorLineDrawn(7, 5, 9, 0);
    EXPECT_EQ(drawnzlinescount, 0);
}

TEST_F(DepthBuffer, SpanRecordGrowsBeyondItsFirstLength) {
    PrepareDepthBuffer(0, 9, 0, 9, true);
    for (int i = 0; i < 45000; ++i) {
        Depth[i % 10][i % 7] = 1.0f;
        ZLineDrawn(i % 10, i % 7, i % 7 + 2);
    }
    EXPECT_EQ(drawnzlinescount, 45000);
    EXPECT_GE(drawnzlines.size(), 60001u);
    EraseZLines();
    EXPECT_EQ(CountNotEmpty(), 0);
    EXPECT_EQ(drawnzlinescount, 0);
}

TEST_F(DepthBuffer, ClearRectAndFree) {
    PrepareDepthBuffer(0, 9, 0, 9, false);
    for (float& v : SceneDepthBuffer) v = 1.0f;
    ClearDepthBufferRect(2, 4, 3, 3);
    EXPECT_EQ(CountNotEmpty(), 97);
    EXPECT_EQ(Depth[3][2], EmptyDepth);
    EXPECT_EQ(Depth[3][5], 1.0f);
    ClearDepthBufferRect(2, 4, 4, 3);  // lasty < begy
    ClearDepthBufferRect(4, 2, 3, 4);  // lastx < begx
    EXPECT_EQ(CountNotEmpty(), 97);
    ClearDepthBuffer();
    EXPECT_EQ(CountNotEmpty(), 0);
    FreeDepthBuffer();
    EXPECT_EQ(depthbuffersize, 0);
    EXPECT_TRUE(SceneDepthBuffer.empty());
    EXPECT_FALSE(rememberzlines);
    ClearDepthBuffer();
    ClearDepthBufferRect(0, 5, 0, 5);
    ZLineDrawn(0, 0, 5);
    EXPECT_EQ(drawnzlinescount, 0);
}

}  // namespace
}  // namespace qm
