#pragma once
// The identity buffer: per pixel of the scene window, the 16-bit identity of the
// figure that covers it (0: none). It serves black outlines around atoms and bonds
// (SetFigureEdges), free places for figure labels (FindBestRect) and the label anchor
// inside a sphere (BestPointInFigure). Written spans can be recorded so that the next
// drawing of the same size erases only those.
#include <cstdint>
#include <vector>

#include "foundation/geometry.h"     // TSquare
#include "foundation/simplefuncs.h"  // TPoint
#include "render/bitmapfuncs32b3d.h" // TRect, the scene window and bitmap
#include "render/scenerows.h"

namespace qm {

// A figure's identity.
using Ident = std::uint16_t;

struct IdentInfo {
    Ident id = 0;
};

struct TDrawnIdLine {
    IdentInfo* first = nullptr;
    IdentInfo* last = nullptr;
};

extern THugeVector<IdentInfo> SceneIdBuffer;
// IdBuffer[y][x].id is the identity of scene pixel (x, y).
extern TRowTable<IdentInfo> IdBuffer;
extern int IdBufferSize;
// The window the buffer covers (inclusive).
extern int idbegx;
extern int idlastx;
extern int idbegy;
extern int idlasty;
// The last identity handed out.
extern Ident maxid;
extern bool rememberidlines;
extern THugeVector<TDrawnIdLine> drawnidlines;
extern int drawnidlinescount;

// 1, 2, ... 65535, then 65535 for ever (until maxid is reset).
Ident NewId();
void PrepareIdBuffer(int newbegx, int newlastx, int newbegy, int newlasty, bool rememberdrawn);
// Whether PrepareIdBuffer for this window would erase the recorded spans (rather than
// clear everything): spans are recorded and the size stays.
bool IdBufferErasesSpans(int newbegx, int newlastx, int newbegy, int newlasty);
void FreeIdBuffer();
void ClearIdBuffer();
void ClearIdBufferRect(int begx, int lastx, int begy, int lasty);
// Writes id into IdBuffer[y][begx..lastx] and records the span when remembering.
void AddIdLine(Ident id, int begx, int lastx, int y);
// The same recorded into the given list (a band's records).
void AddIdLineTo(Ident id, int begx, int lastx, int y, THugeVector<TDrawnIdLine>& lines, int& count);
// Appends a written span to a list, lengthening it as the frame's own list grows.
void RecordIdLine(IdentInfo* first, IdentInfo* last, THugeVector<TDrawnIdLine>& lines, int& count);
void EraseIdLines();
// The smallest corner of a free box of rectwidth x rectheight pixels near lineto and
// lastmid.
TPoint FindBestRect(int rectwidth, int rectheight, TPoint lineto, TPoint lastmid,
                    bool watchangle, int midliney, int midlinewidth);
// A black outline of width pixels on the inner side of figure id's visible pixels.
void SetFigureEdges(Ident id, int width, const TRect& border);
// A large square of pixels of identity id within zone.
TSquare SquareInFigure(int id, const TRect& zone);
// The centre of that square (zone cut to the scene window), or centpos.
TPoint BestPointInFigure(Ident id, const TRect& zone, TPoint centpos);

}  // namespace qm
