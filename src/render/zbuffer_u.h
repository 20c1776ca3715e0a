#pragma once
// The depth buffer: per pixel of the scene window, the camera depth of the nearest
// surface drawn so far (single precision; smaller is nearer; 1e20 is empty).
//
// The rasterisers test and update it: a pixel of depth z is drawn only when z is not
// greater than Depth[y][x] (equal depths pass), and then Depth[y][x] := z. The spans
// written in one drawing can be recorded, so that the next drawing of the same size
// erases only those spans instead of clearing everything.
#include <cstdint>
#include <vector>

#include "render/hugepagealloc.h"
#include "render/recordsinstep.h"
#include "render/scenerows.h"

namespace qm {

// The empty depth (bit pattern $60AD78EC).
inline constexpr float EmptyDepth = 1e20f;

struct TDrawnZLine {
    float* first = nullptr;
    float* last = nullptr;
};

// The depth buffer is in use for the current drawing (set by the bitmap preparation).
extern thread_local constinit bool zBuffering;
// The depths of the window, row after row.
extern THugeVector<float> SceneDepthBuffer;
// Depth[y][x] is the depth of scene pixel (x, y).
extern TRowTable<float> Depth;
// Number of values in the block; 0 when there is none.
extern int depthbuffersize;
// The spans written in this drawing are recorded.
extern bool rememberzlines;
extern THugeVector<TDrawnZLine> drawnzlines;
extern int drawnzlinescount;

// Makes the buffer cover the window; same size and recorded spans: only those are
// cleared, otherwise everything.
void PrepareDepthBuffer(int newbegx, int newlastx, int newbegy, int newlasty, bool rememberdrawn);
// Whether PrepareDepthBuffer for this window would erase the recorded spans (rather than
// clear everything): spans are recorded and the size stays.
bool DepthBufferErasesSpans(int newbegx, int newlastx, int newbegy, int newlasty);
void FreeDepthBuffer();
void ClearDepthBuffer();
// The rectangle (inside the window) := 1e20.
void ClearDepthBufferRect(int begx, int lastx, int begy, int lasty);
// How many entries the span record grows by.
inline constexpr std::size_t ZLinesGrowStep = 20001;
// Lengthens the span record by ZLinesGrowStep entries.
void GrowZLines();
// Records a written span (called by HorLineDrawn for every recorded span, hence inline).
inline void ZLineDrawn(int y, int begx, int lastx) {
    if (depthbuffersize == 0 || y < Depth.BegY() || y > Depth.LastY()) return;
    begx = begx > Depth.BegX() ? begx : Depth.BegX();
    lastx = lastx < Depth.LastX() ? lastx : Depth.LastX();
    if (lastx < begx) return;
    if (static_cast<std::size_t>(drawnzlinescount) >= drawnzlines.size()) GrowZLines();
    float* const first = Depth.Ptr(begx, y);
    drawnzlines[static_cast<std::size_t>(drawnzlinescount)] = {first, first + (lastx - begx)};
    ++drawnzlinescount;
    RecordsOutOfStep();
}
void PrepareZLines();
void FreeZLines();
void EraseZLines();

}  // namespace qm
