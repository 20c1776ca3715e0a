#pragma once
// Text and pen strokes on the scene bitmap: labels, overlay lines, arcs and frames are
// drawn over the shaded picture with Qt's painter on the scene bitmap's pixels (not with
// the renderer's rasterisers), then the covered area is recorded (RectDrawn,
// CylinderDrawn) so that erasing, the identity buffer and the update sectors know it.
// Nothing here uses the depth buffer: what is drawn lies on top.
//
// Positions are scene coordinates (y upward); scene point (x, y) is bitmap pixel
// (x - realbitmapbegx, bitmap height + realbitmapbegy - y - 1). Lines are drawn without
// antialiasing, text with grey antialiasing in the scene fonts (render/scenefonts.h).
// The painter leaves the top byte of the pixels it touched at 0, as the renderer keeps
// it. Without Qt's GUI no text is drawn (lines still are).
#include <cstdint>
#include <string>

#include "foundation/MyStreams_u.h"   // TFont, TPen
#include "foundation/simplefuncs.h"   // TPoint

class QPainter;

namespace qm {

// Text sizes are (cx, cy) in pixels.
struct TTextSize {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
};

// The plain extent of a text in a font (advance width, ascent + descent), as the
// scene's canvas measures it.
TTextSize SceneTextExtent(const std::string& str, const TFont& font);

// The text's extent on the scene bitmap's canvas in the font, widened by
// |font height div 20| pixels, and by |font height div 5| more for an italic font; the
// height is the canvas extent's (the caption unit's measure, render/picsandcaptions.h).
TTextSize TextSize(const std::string& str, const TFont& font);

// Text whose top-left corner is at scene point pos, in the font's colour; with
// fillbefore the text's cell is filled with SceneBackCol first. The rectangle of the
// text (TextSize) widened by 5 pixels on every side is recorded under id.
void PutString(const std::string& str, const TFont& font, TPoint pos, std::uint16_t id, bool fillbefore);
// A line with the pen (its width and dash style), recorded under 65535 / id: the band
// along the line (radius pen width / 2 + 1, one pixel longer at each end) and a square
// of half-size pen width div 2 + 1 around each end.
void PutStandardLine(TPoint pos1, TPoint pos2, const TPen& pen);
void PutStandardLine(TPoint pos1, TPoint pos2, const TPen& pen, std::uint16_t id);
// The outline of the ellipse in the box (x1, y1)-(x2, y2) (scene x, bitmap rows counted
// as height - 1 - y, no window offset); the box widened by 1 pixel is recorded under
// 65535.
void PutStandardEllipse(int x1, int y1, int x2, int y2, const TPen& pen);
// An arc of the circle in the box (left, top)-(right, bottom) (scene coordinates, top the
// upper y) drawn counter-clockwise from the direction of point p1 to that of point p2
// (scene coordinates), as the window system's Arc.
void PutStandardArc(int left, int top, int right, int bottom, TPoint p1, TPoint p2, const TPen& pen);
// The start and the counter-clockwise span of that arc in 1/16 degrees (Qt's arc
// angles); the same direction twice is the whole circle. False when no direction is
// defined (coordinates that are no numbers).
bool ArcAngles16(int left, int top, int right, int bottom, TPoint p1, TPoint p2, int& start16, int& span16);
// Limits painting on the scene bitmap to a rectangle of bitmap coordinates (rows from
// the top, bounds inclusive), and lifts the limit.
void ClipSceneCanvas(int left, int top, int right, int bottom);
void UnclipSceneCanvas();

}  // namespace qm
