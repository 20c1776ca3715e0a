// The identity buffer: storage, identities, spans and their record.
#include <algorithm>

#include "render/withidbuffer.h"
#include "render/spanerase.h"

namespace qm {

// SceneIdBuffer owns the elements and IdBuffer holds row pointers into it, so the two must change
// together. The bounds are inclusive: begin 0 with last -1 is empty.
THugeVector<IdentInfo> SceneIdBuffer;
TRowTable<IdentInfo> IdBuffer;
int IdBufferSize = 0;
int idbegx = 0;
int idlastx = -1;
int idbegy = 0;
int idlasty = -1;
Ident maxid = 0;
bool rememberidlines = false;
// The vector's size is only room; the first drawnidlinescount entries are the record.
THugeVector<TDrawnIdLine> drawnidlines;
int drawnidlinescount = 0;

namespace {

constexpr std::size_t kIdLinesInitial = 20000;
constexpr std::size_t kIdLinesStep = 20001;

void PrepareIdLines() {
    if (drawnidlines.size() < kIdLinesInitial) drawnidlines.resize(kIdLinesInitial);
}

void FreeIdLines() {
    drawnidlines.clear();
    drawnidlines.shrink_to_fit();
    drawnidlinescount = 0;
}

}  // namespace

// The first identity is 1, which leaves 0 for erased elements. Once 65535 is reached, further
// calls return it again, so later figures share it.
Ident NewId() {
    if (maxid < 65535) ++maxid;
    return maxid;
}

// Erasing spans is enough only if drawing was recorded and the storage stays. The area decides,
// not the shape: 100 x 50 and 50 x 100 match, because spans are pointers into the same storage.
bool IdBufferErasesSpans(int newbegx, int newlastx, int newbegy, int newlasty) {
    return rememberidlines &&
           std::max(newlastx - newbegx + 1, 0) * std::max(newlasty - newbegy + 1, 0) == IdBufferSize;
}

void PrepareIdBuffer(int newbegx, int newlastx, int newbegy, int newlasty, bool rememberdrawn) {
    // Asked before anything changes, since the answer depends on the old size and the old
    // rememberidlines.
    const bool erasespans = IdBufferErasesSpans(newbegx, newlastx, newbegy, newlasty);
    const int width = std::max(newlastx - newbegx + 1, 0);
    const int height = std::max(newlasty - newbegy + 1, 0);
    const int size = width * height;
    const bool samesize = size == IdBufferSize;
    if (!samesize) {
        SceneIdBuffer.clear();
        SceneIdBuffer.shrink_to_fit();
        IdBufferSize = 0;
        // The recorded pointers lead into the storage just released.
        drawnidlinescount = 0;
        SceneIdBuffer.resize(static_cast<std::size_t>(size));
        IdBufferSize = size;
    }
    IdBuffer.Reset(newbegx, newbegy, width, size > 0 ? height : 0);
    if (size > 0) {
        for (int y = newbegy; y <= newlasty; ++y) {
            IdBuffer.SetRow(y, SceneIdBuffer.data() + static_cast<std::size_t>(y - newbegy) * width);
        }
    }
    // The last bounds come from width and height, so a reversed range such as 5 .. 2 becomes 5 ..
    // 4, which is empty.
    idbegx = newbegx;
    idlastx = newbegx + width - 1;
    idbegy = newbegy;
    idlasty = newbegy + height - 1;
    // This needs the record of the previous drawing, so it comes before FreeIdLines and the reset
    // of the count.
    if (erasespans) {
        EraseIdLines();
    } else {
        ClearIdBuffer();
    }
    if (rememberdrawn) {
        PrepareIdLines();
    } else {
        FreeIdLines();
    }
    drawnidlinescount = 0;
    rememberidlines = rememberdrawn;
}

void FreeIdBuffer() {
    SceneIdBuffer.clear();
    SceneIdBuffer.shrink_to_fit();
    IdBufferSize = 0;
    IdBuffer.Release();
    idbegx = idbegy = 0;
    idlastx = idlasty = -1;
    FreeIdLines();
    rememberidlines = false;
}

void ClearIdBuffer() {
    if (IdBufferSize == 0) return;
    std::fill(SceneIdBuffer.begin(), SceneIdBuffer.end(), IdentInfo{0});
}

void ClearIdBufferRect(int begx, int lastx, int begy, int lasty) {
    if (IdBufferSize == 0) return;
    begx = std::max(begx, idbegx);
    lastx = std::min(lastx, idlastx);
    begy = std::max(begy, idbegy);
    lasty = std::min(lasty, idlasty);
    if (lasty < begy || lastx < begx) return;
    for (int y = begy; y <= lasty; ++y) {
        IdentInfo* p = IdBuffer.Ptr(begx, y);
        std::fill(p, p + (lastx - begx + 1), IdentInfo{0});
    }
}

void RecordIdLine(IdentInfo* first, IdentInfo* last, THugeVector<TDrawnIdLine>& lines, int& count) {
    // A full record of 20000 grows to 40001 entries.
    if (static_cast<std::size_t>(count) >= lines.size()) lines.resize(static_cast<std::size_t>(count) + kIdLinesStep);
    lines[static_cast<std::size_t>(count)] = {first, last};
    ++count;
}

void AddIdLineTo(Ident id, int begx, int lastx, int y, THugeVector<TDrawnIdLine>& lines, int& count) {
    if (IdBufferSize == 0 || y < idbegy || y > idlasty) return;
    // Clipping comes before the pointers are formed, so recorded spans lie inside the buffer: with
    // columns 0 .. 99, the span -5 .. 3 becomes 0 .. 3, four elements.
    begx = std::max(begx, idbegx);
    lastx = std::min(lastx, idlastx);
    if (lastx < begx) return;
    IdentInfo* first = IdBuffer.Ptr(begx, y);
    IdentInfo* last = first + (lastx - begx);
    std::fill(first, last + 1, IdentInfo{id});
    if (rememberidlines) RecordIdLine(first, last, lines, count);
}

void AddIdLine(Ident id, int begx, int lastx, int y) { AddIdLineTo(id, begx, lastx, y, drawnidlines, drawnidlinescount); }

void EraseIdLines() {
    // The other flags stay false, so the picture and depth records are kept.
    TFrameErase what;
    what.ids = true;
    EraseFrameSpans(what);
}

}  // namespace qm
