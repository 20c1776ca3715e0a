// Text and pen strokes on the scene bitmap.
#include "render/bitmapfuncs32b3d_text.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/DisplayText.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/objects3dclasses_u_internal.h"
#include "render/picsandcaptions.h"
#include "render/scenefonts.h"

namespace qm {

using detail::PenWidth;

namespace {

// Draws text, lines, ellipses and arcs with a QPainter laid over the scene bitmap's pixels. Scene
// points become bitmap points in ToBitmap, which flips y, and each shape goes as a lambda to
// PaintOnScene, which applies the canvas clip, paints and then clears the top bytes in a box
// around the shape. That box must therefore cover every pixel the painter can reach. Text, lines
// and ellipses then report their area in scene coordinates, even when nothing was painted.
// CanvasClip is shared state: once set, it holds for all later painting here until it is lifted.
struct TCanvasClip {
    bool on = false;
    QRect rect;
};
TCanvasClip CanvasClip;

// Bitmap column and row of a scene point (64-bit: scene points may lie far outside).
std::int64_t BitmapX(std::int64_t x) { return x - realbitmapbegx; }
// Rows count from the top: with a height of 600 and realbitmapbegy 0, scene y 0 falls on row 599
// and y 599 on row 0.
std::int64_t BitmapRow(std::int64_t y) { return static_cast<std::int64_t>(SceneBitmap.Height()) + realbitmapbegy - y - 1; }

// Painter coordinates are limited to what any picture can use; a point farther out is
// drawn at the limit (such lines leave the picture long before).
int PainterCoord(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, -(1 << 24), 1 << 24)); }

QPoint ToBitmap(TPoint p) { return {PainterCoord(BitmapX(p.x)), PainterCoord(BitmapRow(p.y))}; }

// Runs draw with a painter on the scene bitmap, then gives the pixels of the bitmap
// rectangle touched (the painter sets it to 0xFF) their top byte 0 back.
template <class Draw>
void PaintOnScene(QRect touched, Draw&& draw) {
    if (SceneBitmap.Empty()) return;
    QImage canvas = SceneBitmap.AsImage();
    {
        // The painter has a block of its own so that it has finished with the canvas before the
        // pixels are masked below.
        QPainter painter(&canvas);
        if (CanvasClip.on) painter.setClipRect(CanvasClip.rect);
        draw(painter);
    }
    // The painter clips itself to the canvas, but the loop below writes straight into the rows, so
    // the box has to be cut to the bitmap first.
    touched = touched.intersected(QRect(0, 0, SceneBitmap.Width(), SceneBitmap.Height()));
    if (touched.isEmpty()) return;
    for (int row = touched.top(); row <= touched.bottom(); ++row) {
        IntColor* line = SceneBitmap.ScanLine(row);
        for (int x = touched.left(); x <= touched.right(); ++x) line[x] &= 0x00FFFFFFu;
    }
}

// The box of two bitmap points widened by margin, limited to the painter's range.
QRect BoxAround(QPoint a, QPoint b, int margin) {
    return QRect(QPoint(std::min(a.x(), b.x()) - margin, std::min(a.y(), b.y()) - margin),
                 QPoint(std::max(a.x(), b.x()) + margin, std::max(a.y(), b.y()) + margin));
}

// Round caps reach half the pen width past the end points; the margin of pen width + 2 that the
// callers use covers them.
QPen StrokePen(const TPen& pen) {
    QPen p = ToQPen(pen);
    p.setColor(ToQColor(pen.Color));
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

}  // namespace

TTextSize SceneTextExtent(const std::string& str, const TFont& font) {
    // Font metrics need Qt's GUI, so without it, as for an empty text, the size is 0 by 0.
    if (str.empty() || !SceneFontsAvailable()) return {};
    const QFontMetrics m(SceneQFont(font));
    return {m.horizontalAdvance(DecodeDisplayText(str)), m.height()};
}

void PutString(const std::string& str, const TFont& font, TPoint pos, std::uint16_t id, bool fillbefore) {
    const TTextSize size = TextSize(str, font);
    if (SceneFontsAvailable() && !str.empty()) {
        const QFont qfont = SceneQFont(font);
        const QFontMetrics m(qfont);
        const QString text = DecodeDisplayText(str);
        const QPoint topleft = ToBitmap(pos);
        const QRect cell(topleft, QSize(m.horizontalAdvance(text), m.height()));
        // Glyphs may overhang their advance width, so the box to be masked goes beyond the cell,
        // to the right by size.cx + 6.
        const QRect touched = cell.adjusted(-6, -6, size.cx + 6, 6);
        PaintOnScene(touched, [&](QPainter& painter) {
            if (fillbefore) painter.fillRect(cell, QColor::fromRgb(SceneBackCol & 0x00FFFFFFu));
            painter.setFont(qfont);
            painter.setPen(ToQColor(font.Color));
            // drawText takes the left end of the baseline, not the top-left corner, hence the
            // added ascent.
            painter.drawText(QPoint(topleft.x(), topleft.y() + m.ascent()), text);
        });
    }
    // Scene y grows upward while the text hangs down from pos: with pos.y 100 and a height of 16
    // the record runs from 79 to 105. The sums are made in 64 bits so that a far position cannot
    // overflow before clip limits it.
    const std::int64_t left = static_cast<std::int64_t>(pos.x) - 5;
    const std::int64_t right = static_cast<std::int64_t>(pos.x) + size.cx + 5;
    const std::int64_t bottom = static_cast<std::int64_t>(pos.y) - size.cy - 5;
    const std::int64_t top = static_cast<std::int64_t>(pos.y) + 5;
    const auto clip = [](std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN / 2, INT32_MAX / 2)); };
    RectDrawn(clip(left), clip(bottom), clip(right), clip(top), id);
}

void PutStandardLine(TPoint pos1, TPoint pos2, const TPen& pen) { PutStandardLine(pos1, pos2, pen, 65535); }

void PutStandardLine(TPoint pos1, TPoint pos2, const TPen& pen, std::uint16_t id) {
    const std::int32_t width = PenWidth(pen);
    const QPoint a = ToBitmap(pos1);
    const QPoint b = ToBitmap(pos2);
    if (pen.Style != TPenStyle::psClear) {
        PaintOnScene(BoxAround(a, b, width + 2), [&](QPainter& painter) {
            painter.setPen(StrokePen(pen));
            painter.drawLine(a, b);
        });
    }
    // For a pen width of 3 the band's radius is 2.5, and each end square reaches 1 + 1 = 2 pixels
    // from its point.
    const double r = width / 2.0 + 1.0;
    CylinderDrawn(pos1.x, pos1.y, pos2.x, pos2.y, r, r, 0.0, true, id);
    const int w = width / 2;
    for (const TPoint& p : {pos1, pos2}) {
        const auto lim = [](std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN / 2, INT32_MAX / 2)); };
        RectDrawn(lim(static_cast<std::int64_t>(p.x) - w - 1), lim(static_cast<std::int64_t>(p.y) - w - 1),
                  lim(static_cast<std::int64_t>(p.x) + w + 1), lim(static_cast<std::int64_t>(p.y) + w + 1), id);
    }
}

void PutStandardEllipse(int x1, int y1, int x2, int y2, const TPen& pen) {
    const QPoint a = ToBitmap({x1, y1});
    const QPoint b = ToBitmap({x2, y2});
    if (pen.Style != TPenStyle::psClear) {
        PaintOnScene(BoxAround(a, b, PenWidth(pen) + 2), [&](QPainter& painter) {
            painter.setPen(StrokePen(pen));
            painter.setBrush(Qt::NoBrush);
            // The corners may come in any order; without the sorting the rectangle could get a
            // negative size.
            painter.drawEllipse(QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                                      QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y()))));
        });
    }
    RectDrawn(std::min(x1, x2) - 1, std::min(y1, y2) - 1, std::max(x1, x2) + 1, std::max(y1, y2) + 1, 65535);
}

// Scene y grows upward, so atan2 already turns counter-clockwise as Qt's arc angles do. From right
// of the centre to straight above it gives start 0 and span 1440; the other way round the
// difference of -90 degrees becomes 270, so start 1440 and span 4320.
bool ArcAngles16(int left, int top, int right, int bottom, TPoint p1, TPoint p2, int& start16, int& span16) {
    const double cx = (static_cast<double>(left) + right) / 2.0;
    const double cy = (static_cast<double>(top) + bottom) / 2.0;
    const double a1 = std::atan2(p1.y - cy, p1.x - cx);
    const double a2 = std::atan2(p2.y - cy, p2.x - cx);
    if (!std::isfinite(a1) || !std::isfinite(a2)) return false;
    // Counter-clockwise as seen, from the first direction to the second.
    double span = a2 - a1;
    while (span <= 0.0) span += 2.0 * std::numbers::pi;
    start16 = static_cast<int>(std::nearbyint(a1 * 180.0 / std::numbers::pi * 16.0));
    span16 = static_cast<int>(std::nearbyint(span * 180.0 / std::numbers::pi * 16.0));
    return true;
}

void PutStandardArc(int left, int top, int right, int bottom, TPoint p1, TPoint p2, const TPen& pen) {
    int start16 = 0;
    int span16 = 0;
    if (pen.Style == TPenStyle::psClear || !ArcAngles16(left, top, right, bottom, p1, p2, start16, span16)) return;
    const QPoint lt = ToBitmap({left, top});
    const QPoint rb = ToBitmap({right, bottom});
    const QRect box(QPoint(std::min(lt.x(), rb.x()), std::min(lt.y(), rb.y())),
                    QPoint(std::max(lt.x(), rb.x()), std::max(lt.y(), rb.y())));
    const int margin = PenWidth(pen) + 2;
    PaintOnScene(box.adjusted(-margin, -margin, margin, margin), [&](QPainter& painter) {
        painter.setPen(StrokePen(pen));
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(box, start16, span16);
    });
}

// The limit holds for painting only: neither the areas recorded afterwards nor the masking in
// PaintOnScene is cut to it.
void ClipSceneCanvas(int left, int top, int right, int bottom) {
    CanvasClip.on = true;
    CanvasClip.rect = QRect(QPoint(left, top), QPoint(right, bottom));
}

void UnclipSceneCanvas() { CanvasClip = TCanvasClip{}; }

}  // namespace qm
