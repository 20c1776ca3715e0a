// The depth buffer and its record of written spans.
#include <algorithm>

#include "render/bitmapfuncs32b3d_rasterclip.h"
#include "render/spanerase.h"
#include "render/zbuffer_u.h"

namespace qm {

// Keeps the window's depths in one block with a table of row pointers into it, and empties it
// between drawings either whole or span by span. PrepareDepthBuffer comes before a drawing: it
// sizes the block, points the rows, removes old depths and settles whether spans are recorded.
// Recorded spans are raw pointers into the block, so they hold only while it stays allocated.
thread_local constinit bool zBuffering = true;
THugeVector<float> SceneDepthBuffer;
TRowTable<float> Depth;
int depthbuffersize = 0;
bool rememberzlines = false;
THugeVector<TDrawnZLine> drawnzlines;
int drawnzlinescount = 0;

namespace {

constexpr std::size_t kZLinesInitial = 40000;

// Bounds are inclusive: columns 0..799 and rows 0..599 give 800 x 600 = 480000. An inverted range
// counts as 0.
int DepthBufferSizeFor(int newbegx, int newlastx, int newbegy, int newlasty) {
    return std::max(newlastx - newbegx + 1, 0) * std::max(newlasty - newbegy + 1, 0);
}

}  // namespace

bool DepthBufferErasesSpans(int newbegx, int newlastx, int newbegy, int newlasty) {
    return rememberzlines && DepthBufferSizeFor(newbegx, newlastx, newbegy, newlasty) == depthbuffersize;
}

void PrepareDepthBuffer(int newbegx, int newlastx, int newbegy, int newlasty, bool rememberdrawn) {
    // Asked before anything changes, because depthbuffersize is overwritten below and would then
    // always match.
    const bool erasespans = DepthBufferErasesSpans(newbegx, newlastx, newbegy, newlasty);
    const int width = std::max(newlastx - newbegx + 1, 0);
    const int height = std::max(newlasty - newbegy + 1, 0);
    const int size = width * height;
    const bool samesize = size == depthbuffersize;
    if (!samesize) {
        // Release first, so that the old and the new block never coexist.
        SceneDepthBuffer.clear();
        SceneDepthBuffer.shrink_to_fit();
        depthbuffersize = 0;
        // The recorded spans pointed into the block just released.
        drawnzlinescount = 0;
        SceneDepthBuffer.resize(static_cast<std::size_t>(size));
        depthbuffersize = size;
    }
    // Done even when the size is unchanged, since the window may have moved or changed shape.
    Depth.Reset(newbegx, newbegy, width, size > 0 ? height : 0);
    if (size > 0) {
        for (int y = newbegy; y <= newlasty; ++y) {
            // With width 800 and newbegy 10, row 12 starts at value 1600.
            Depth.SetRow(y, SceneDepthBuffer.data() + static_cast<std::size_t>(y - newbegy) * width);
        }
        Depth.MeasureStride();
    }
    // Erasing needs the previous drawing's record, so it comes before the record is freed or its
    // count zeroed.
    if (erasespans) {
        EraseZLines();
    } else {
        ClearDepthBuffer();
    }
    if (rememberdrawn) {
        PrepareZLines();
    } else {
        FreeZLines();
    }
    drawnzlinescount = 0;
    rememberzlines = rememberdrawn;
}

void FreeDepthBuffer() {
    SceneDepthBuffer.clear();
    SceneDepthBuffer.shrink_to_fit();
    depthbuffersize = 0;
    Depth.Release();
    FreeZLines();
    rememberzlines = false;
}

void ClearDepthBuffer() {
    if (depthbuffersize == 0) return;
    std::fill(SceneDepthBuffer.begin(), SceneDepthBuffer.end(), EmptyDepth);
}

void ClearDepthBufferRect(int begx, int lastx, int begy, int lasty) {
    if (depthbuffersize == 0) return;
    // Cutting to the window keeps the row pointers below inside the block.
    begx = std::max(begx, Depth.BegX());
    lastx = std::min(lastx, Depth.LastX());
    begy = std::max(begy, Depth.BegY());
    lasty = std::min(lasty, Depth.LastY());
    if (lasty < begy || lastx < begx) return;
    for (int y = begy; y <= lasty; ++y) {
        float* p = Depth.Ptr(begx, y);
        std::fill(p, p + (lastx - begx + 1), EmptyDepth);
    }
}

// Existing entries survive the resize: a full record of 40000 becomes 60001 long.
void GrowZLines() { drawnzlines.resize(static_cast<std::size_t>(drawnzlinescount) + ZLinesGrowStep); }

void PrepareZLines() {
    if (drawnzlines.size() < kZLinesInitial) drawnzlines.resize(kZLinesInitial);
}

void FreeZLines() {
    drawnzlines.clear();
    drawnzlines.shrink_to_fit();
    drawnzlinescount = 0;
}

void EraseZLines() {
    TFrameErase what;
    what.depth = true;
    EraseFrameSpans(what);
}

}  // namespace qm
