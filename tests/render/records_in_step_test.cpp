// The frame's picture and depth records kept in step: erasing the depth buffer from the
// picture's union leaves the picture and the depth buffer that erasing both records on
// their own leaves, and that filling every recorded span one by one leaves; anything that
// records a span on its own puts the records out of step.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "render/bitmapfuncs32b3d_record.h"
#include "render/framebands.h"
#include "render/rastersimd.h"
#include "render/recordsinstep.h"
#include "render/spanerase.h"
#include "scene_fixture.h"
#include "support/block_scene.h"

namespace qm::test {
namespace {

constexpr int Width = 1280;
constexpr int Height = 960;

using TStyle = TBlockStyle;

struct TBuffers {
    std::vector<IntColor> picture;
    std::vector<float> depth;
    bool operator==(const TBuffers& o) const {
        return picture == o.picture &&
               std::memcmp(depth.data(), o.depth.data(), depth.size() * sizeof(float)) == 0 &&
               depth.size() == o.depth.size();
    }
};

TBuffers Take() {
    TBuffers b;
    b.picture.assign(SceneBitmap.Bits(), SceneBitmap.Bits() + SceneBitmap.PixelCount());
    b.depth.assign(SceneDepthBuffer.begin(), SceneDepthBuffer.end());
    return b;
}

void Put(const TBuffers& b) {
    std::copy(b.picture.begin(), b.picture.end(), SceneBitmap.Bits());
    std::copy(b.depth.begin(), b.depth.end(), SceneDepthBuffer.begin());
}

class RecordsInStepTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        FrameBands = 1;
    }
    void TearDown() override {
        FrameBands = 0;
        raster::AllowAvx2(true);
        raster::AllowAvx512(true);
        SceneTest::TearDown();
    }

    // A frame of a block drawn, its records as they are left for the next frame's erase.
    void DrawBlock(int atoms, bool shadows, bool zoom) {
        SceneScheme = TSceneScheme{};
        SceneScheme.drawshadows = shadows;
        BuildBlockScene(atoms, TStyle(0x909090, 0.35, false), TStyle(0xE8E8E8, 0.25, false), Height, false);
        FreeDepthBuffer();
        FreeIdBuffer();
        FreeDrawnData();
        FreeSectors();
        SetImageSize(Width, Height);
        for (int frame = 0; frame < 2; ++frame) {
            if (zoom)
                DrawImageSceneWithZoom(false, Width / 3, Height / 2);
            else
                DrawImageScene(false);
        }
    }

    // The buffers after the frame erase with the records as they are, after the same
    // erase with the records out of step, and after every recorded span filled on its own.
    void CheckErase(const char* name) {
        ASSERT_GT(numberofdrawnhorlines, 0) << name;
        // The depth record whole, as the erases out of step and the fills below read it.
        CompleteDepthRecord();
        const int nc = numberofdrawnhorlines;
        const int nz = drawnzlinescount;
        const TRecordsInStep step = RecordsInStep;
        const TBuffers before = Take();
        TFrameErase what;
        what.picture = true;
        what.col = SceneBackCol;
        what.depth = true;

        EraseFrameSpans(what);
        const TBuffers instep = Take();

        Put(before);
        numberofdrawnhorlines = nc;
        drawnzlinescount = nz;
        RecordsOutOfStep();
        EraseFrameSpans(what);
        const TBuffers apart = Take();

        Put(before);
        for (int i = 0; i < nc; ++i) {
            const TDrawnHorLine& s = drawnhorlines[static_cast<std::size_t>(i)];
            std::fill(s.first, s.last + 1, SceneBackCol);
        }
        for (int i = 0; i < nz; ++i) {
            const TDrawnZLine& s = drawnzlines[static_cast<std::size_t>(i)];
            std::fill(s.first, s.last + 1, EmptyDepth);
        }
        const TBuffers single = Take();

        EXPECT_TRUE(instep == apart) << name;
        EXPECT_TRUE(instep == single) << name;
        // The erase changed something, so the comparison means something.
        EXPECT_FALSE(instep == before) << name;
        RecordsInStep = step;
    }
};

// The block of the frame benchmark, whose figures record every span in both records.
constexpr int InStepAtoms = 10000;

TEST_F(RecordsInStepTest, TheUsualFrameRecordsInStep) {
    DrawBlock(InStepAtoms, false, false);
    EXPECT_EQ(RecordsInStep.count, numberofdrawnhorlines);
    EXPECT_EQ(drawnzlinescount, numberofdrawnhorlines);
    CheckErase("block");
}

TEST_F(RecordsInStepTest, ErasingInStepLeavesTheBuffersOfTheRecords) {
    struct TCase {
        const char* name;
        int atoms;
        bool shadows;
        bool zoom;
        bool avx2;
        bool avx512;
    };
    const TCase cases[] = {
        {"block", InStepAtoms, false, false, true, true},
        {"shadows", InStepAtoms, true, false, true, true},
        {"zoom", InStepAtoms, false, true, true, true},
        {"avx2 forms", InStepAtoms, false, false, true, false},
        {"plain forms", InStepAtoms, false, false, false, false},
        // Larger spheres, some of whose spans only the picture records: out of step.
        {"out of step", 1000, false, false, true, true},
    };
    for (const TCase& c : cases) {
        raster::AllowAvx2(c.avx2);
        raster::AllowAvx512(c.avx512);
        DrawBlock(c.atoms, c.shadows, c.zoom);
        CheckErase(c.name);
    }
}

TEST_F(RecordsInStepTest, ASpanRecordedAlonePutsTheRecordsOutOfStep) {
    DrawBlock(InStepAtoms, false, false);
    ASSERT_EQ(RecordsInStep.count, numberofdrawnhorlines);
    HorLineDrawn(Height / 2, 10, 40, 0);
    EXPECT_EQ(RecordsInStep.count, -1);
    CheckErase("after a span alone");
}

// A row of the usual kind (AddRowMasks) recorded at row y, columns 100..139.
void RecordRowAt(int y) {
    const std::uint64_t mask = (std::uint64_t{1} << 40) - 1;
    TSpanRecorder(0).AddRowMasks(y, 100, &mask, 1);
}

TEST_F(RecordsInStepTest, RowsOfTheTablesAsTheyWereFoundKeepTheRecordsInStep) {
    DrawBlock(InStepAtoms, false, false);
    ASSERT_EQ(RecordsInStep.count, numberofdrawnhorlines);
    ASSERT_TRUE(RecordsInStep.rowsplaced);
    RecordRowAt(Height / 2);
    EXPECT_EQ(RecordsInStep.count, numberofdrawnhorlines);
    // A row set again where it was: the tables are looked at afresh and found placed.
    const int y = Height / 3;
    Rows.SetRow(y, Rows.Ptr(Rows.BegX(), y));
    Depth.SetRow(y, Depth.Ptr(Depth.BegX(), y));
    RecordRowAt(y);
    EXPECT_EQ(RecordsInStep.count, numberofdrawnhorlines);
    EXPECT_TRUE(RecordsInStep.rowsplaced);
    CheckErase("rows set again");
}

TEST_F(RecordsInStepTest, ARowMovedPutsTheRecordsOutOfStep) {
    for (const bool depth : {false, true}) {
        DrawBlock(InStepAtoms, false, false);
        ASSERT_EQ(RecordsInStep.count, numberofdrawnhorlines);
        // Row y of one table pointed at row y + 1's elements: a row recorded anywhere is
        // no longer known to lie where the geometry puts it, and row y does not.
        const int y = Height / 2;
        IntColor* const row = Rows.Ptr(Rows.BegX(), y);
        float* const zrow = Depth.Ptr(Depth.BegX(), y);
        if (depth)
            Depth.SetRow(y, Depth.Ptr(Depth.BegX(), y + 1));
        else
            Rows.SetRow(y, Rows.Ptr(Rows.BegX(), y + 1));
        RecordRowAt(y - 10);
        EXPECT_EQ(RecordsInStep.count, numberofdrawnhorlines) << depth;
        EXPECT_FALSE(RecordsInStep.rowsplaced) << depth;
        RecordRowAt(y);
        EXPECT_EQ(RecordsInStep.count, -1) << depth;
        Rows.SetRow(y, row);
        Depth.SetRow(y, zrow);
        CheckErase(depth ? "a depth row moved" : "a picture row moved");
    }
}

// Every depth span is the picture span's pixels in the depth buffer, found from the row
// tables: the row whose elements hold the picture span's first element, and its column.
void ExpectDepthSpansOfThePicture(const char* name) {
    ASSERT_EQ(drawnzlinescount, numberofdrawnhorlines) << name;
    std::vector<std::pair<std::uintptr_t, int>> rowstarts;
    for (int y = Rows.BegY(); y <= Rows.LastY(); ++y)
        rowstarts.emplace_back(reinterpret_cast<std::uintptr_t>(Rows.Ptr(Rows.BegX(), y)), y);
    std::sort(rowstarts.begin(), rowstarts.end());
    int wrong = 0;
    for (int i = 0; i < numberofdrawnhorlines; ++i) {
        const TDrawnHorLine& s = drawnhorlines[static_cast<std::size_t>(i)];
        const auto at = reinterpret_cast<std::uintptr_t>(s.first);
        auto row = std::upper_bound(rowstarts.begin(), rowstarts.end(), std::pair{at, INT_MAX});
        ASSERT_NE(row, rowstarts.begin()) << name;
        --row;
        const int y = row->second;
        const int x = Rows.BegX() + static_cast<int>((at - row->first) / sizeof(IntColor));
        ASSERT_LE(x, Rows.LastX()) << name;
        float* const first = Depth.Ptr(x, y);
        const TDrawnZLine& z = drawnzlines[static_cast<std::size_t>(i)];
        wrong += z.first != first || z.last != first + (s.last - s.first);
    }
    EXPECT_EQ(wrong, 0) << name;
}

TEST_F(RecordsInStepTest, TheDepthRecordLeftToThePicturesIsWrittenWhole) {
    for (const bool shadows : {false, true}) {
        DrawBlock(InStepAtoms, shadows, false);
        ASSERT_EQ(RecordsInStep.count, numberofdrawnhorlines);
        // The frame's depth spans were left to the picture's, so the check means something.
        EXPECT_EQ(RecordsInStep.zfrom, 0);
        CompleteDepthRecord();
        EXPECT_EQ(RecordsInStep.zfrom, numberofdrawnhorlines);
        EXPECT_EQ(RecordsInStep.count, numberofdrawnhorlines);
        ExpectDepthSpansOfThePicture(shadows ? "with shadows" : "without shadows");
    }
}

TEST_F(RecordsInStepTest, TheDepthRecordIsWrittenWholeWhenTheRecordsGoOutOfStep) {
    DrawBlock(InStepAtoms, false, false);
    ASSERT_EQ(RecordsInStep.count, numberofdrawnhorlines);
    // Rows recorded in step after some were completed: those are left again.
    CompleteDepthRecord();
    RecordRowAt(Height / 2);
    RecordRowAt(Height / 2 + 1);
    EXPECT_LT(RecordsInStep.zfrom, RecordsInStep.count);
    HorLineDrawn(Height / 3, 10, 40, 0);
    EXPECT_EQ(RecordsInStep.count, -1);
    ExpectDepthSpansOfThePicture("after a span alone");
    CheckErase("after a span alone");
}

TEST_F(RecordsInStepTest, BandsPutTheRecordsOutOfStep) {
    FrameBands = 3;
    DrawBlock(InStepAtoms, false, false);
    EXPECT_EQ(RecordsInStep.count, -1);
}

TEST_F(RecordsInStepTest, EmptiedRecordsStartInStep) {
    DrawBlock(1000, false, false);
    TFrameErase what;
    what.picture = true;
    what.col = SceneBackCol;
    what.depth = true;
    EraseFrameSpans(what);
    EXPECT_EQ(RecordsInStep.count, 0);
    EXPECT_FALSE(RecordsInStep.placed);
}

}  // namespace
}  // namespace qm::test
