// Recording the overlay of exported pictures.
#include "render/metafilefuncs.h"

#include <QFontMetrics>

#include <algorithm>
#include <cstdlib>

#include "foundation/DisplayText.h"
#include "render/drawmol_export.h"
#include "render/objects3dclasses_u.h"

namespace qm {

// Records the 2D overlay as QPainter commands into one QPicture, flipping scene y to the
// recording's downward y. PrepareMetafile opens a painter on a fresh recording, the PutMet
// routines draw through it, and FinishMetafile ends it and fixes the frame. The globals below
// carry the state between these calls, so a drawing call outside an open recording does nothing.
// The renderer and the export reach the routines through the pointers that InstallMetafileHooks
// sets.
TMetafile SceneMetaFile(0, 0);
std::unique_ptr<QPainter> SceneMetCanvas;
int MetafileWidth = 0;
int MetafileHeight = 0;

namespace {

// The - 1 keeps rows in 0..MetafileHeight - 1: at height 100, scene row 0 becomes 99 and scene row
// 99 becomes 0.
QPoint ToMetafile(TPoint pos) { return {pos.x, MetafileHeight - pos.y - 1}; }

// Draws with the pen and no fill.
void UsePen(QPainter& canvas, const TPen& pen) {
    canvas.setPen(ToQPen(pen));
    canvas.setBrush(Qt::NoBrush);
}

const QPicture* RecordedPicture(int& width, int& height) {
    width = MetafileWidth;
    height = MetafileHeight;
    return &SceneMetaFile.Picture();
}

void ClearRecording() {
    // The painter has to be gone before the assignment below replaces the picture it draws on.
    FinishMetafile();
    SceneMetaFile = TMetafile(0, 0);
    MetafileWidth = 0;
    MetafileHeight = 0;
}

}  // namespace

void PrepareMetafile(int metwidth, int metheight) {
    FinishMetafile();
    SceneMetaFile = TMetafile(metwidth, metheight);
    // Read back from the recording, so that the y flip and the final bounding rectangle use the
    // frame it really has.
    MetafileWidth = SceneMetaFile.FrameWidth();
    MetafileHeight = SceneMetaFile.FrameHeight();
    SceneMetCanvas = std::make_unique<QPainter>(&SceneMetaFile.Picture());
}

void FinishMetafile() {
    if (SceneMetCanvas == nullptr) return;
    SceneMetCanvas->end();
    SceneMetCanvas.reset();
    // The frame is the recording's size, whatever was drawn in it.
    SceneMetaFile.Picture().setBoundingRect(QRect(0, 0, MetafileWidth, MetafileHeight));
}

QFont MetafileFont(const TFont& font) {
    QFont res = ToQFont(font);
    // Heights -12 and 12 both give 12 pixels; 0 becomes 1, since Qt takes no pixel size below 1.
    res.setPixelSize(std::clamp(std::abs(font.Height), 1, 10000));
    return res;
}

void PutMetString(const std::string& str, const TFont& font, TPoint pos, bool fillbefore) {
    if (SceneMetCanvas == nullptr) return;
    QPainter& canvas = *SceneMetCanvas;
    const QFont qfont = MetafileFont(font);
    const QString text = DecodeDisplayText(str);
    canvas.setFont(qfont);
    const QFontMetrics metrics(qfont, canvas.device());
    const QPoint topleft = ToMetafile(pos);
    const QRect box(topleft, QSize(metrics.horizontalAdvance(text), metrics.height()));
    if (fillbefore) canvas.fillRect(box, Qt::white);
    canvas.setPen(ToQColor(font.Color));
    canvas.setBrush(Qt::NoBrush);
    // drawText places the baseline, so the ascent leads down to it from the top edge of the box.
    canvas.drawText(QPoint(topleft.x(), topleft.y() + metrics.ascent()), text);
}

void PutMetLine(TPoint pos1, TPoint pos2, const TPen& pen) {
    if (SceneMetCanvas == nullptr) return;
    UsePen(*SceneMetCanvas, pen);
    SceneMetCanvas->drawLine(ToMetafile(pos1), ToMetafile(pos2));
}

void PutMetEllipse(int x1, int y1, int x2, int y2, const TPen& pen) {
    if (SceneMetCanvas == nullptr) return;
    UsePen(*SceneMetCanvas, pen);
    const int left = x1;
    // The flip exchanges the edges: y2, the upper one in the scene, gives the smaller row. At
    // height 100, y1 = 10 and y2 = 30 become rows 89 and 69, and the two-point QRect includes
    // both.
    const int top = MetafileHeight - y2 - 1;
    const int right = x2;
    const int bottom = MetafileHeight - y1 - 1;
    SceneMetCanvas->drawEllipse(QRect(QPoint(left, top), QPoint(right, bottom)));
}

void InstallMetafileHooks() {
    PlaneDrawHooks.PrepareMetafile = &PrepareMetafile;
    PlaneDrawHooks.PutMetLine = &PutMetLine;
    PlaneDrawHooks.PutMetEllipse = &PutMetEllipse;
    PlaneDrawHooks.PutMetString = &PutMetString;
    ExportMetafileHooks.FinishMetafile = &FinishMetafile;
    ExportMetafileHooks.SceneMetaFile = &RecordedPicture;
    ExportMetafileHooks.ClearMetafile = &ClearRecording;
}

}  // namespace qm
