#pragma once
// The recording of the 2D overlay of an exported picture (labels, lines, arcs, frames)
// as vector drawing commands, so that an exported vector picture keeps its texts and
// lines as vectors over the rasterised 3D image, and a raster export draws them scaled.
//
// One recording at a time lives in SceneMetaFile, from PrepareMetafile to
// FinishMetafile; between recordings SceneMetCanvas is null and SceneMetaFile keeps the
// last recording, which the export then scales and places. Scene coordinates have y
// upward, the recording y downward: every routine maps a scene point (x, y) to (x,
// MetafileHeight - y - 1).
//
// InstallMetafileHooks puts these routines into the renderer's PlaneDrawHooks (the
// metafile forms and PrepareMetafile) and ExportMetafileHooks; the program does it at
// start-up.
#include <memory>
#include <string>

#include <QPainter>

#include "foundation/MyStreams_u.h"  // TFont, TPen
#include "foundation/simplefuncs.h"  // TPoint
#include "platform/metafile.h"

namespace qm {

// The recording; its frame is MetafileWidth x MetafileHeight.
extern TMetafile SceneMetaFile;
// The open recording canvas, null between recordings.
extern std::unique_ptr<QPainter> SceneMetCanvas;
extern int MetafileWidth;
extern int MetafileHeight;

// Empties SceneMetaFile, gives it the size, and opens SceneMetCanvas on it (a recording
// still open is closed first).
void PrepareMetafile(int metwidth, int metheight);
// Closes SceneMetCanvas into SceneMetaFile.
void FinishMetafile();

// The font of a text drawn on a recording: family and styles of the font record, the
// size in pixels (|Height|, the character height of a negative height).
QFont MetafileFont(const TFont& font);
// A text with its top-left corner at pos (scene coordinates) in the font's colour; with
// fillbefore over a white box exactly the size of the text measured on the recording.
void PutMetString(const std::string& str, const TFont& font, TPoint pos, bool fillbefore);
// A line from pos1 to pos2 (scene coordinates) in the pen, no fill.
void PutMetLine(TPoint pos1, TPoint pos2, const TPen& pen);
// The outline of the ellipse inscribed in the box with scene corners (x1, y1) and
// (x2, y2), that is with recording corners (x1, MetafileHeight - y2 - 1) and
// (x2, MetafileHeight - y1 - 1).
void PutMetEllipse(int x1, int y1, int x2, int y2, const TPen& pen);

// Installs the routines above into PlaneDrawHooks and ExportMetafileHooks.
void InstallMetafileHooks();

}  // namespace qm
