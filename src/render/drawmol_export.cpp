// Pictures of the scene at any size, anti-aliased by supersampling in strips, with the
// overlay objects drawn over them, cropped on request, and as JPEG.
#include "render/drawmol_export.h"
#include "render/drawmol_export_internal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <QPainter>
#include <QPicture>

#include "platform/jpeg_image.h"
#include "render/SchemeProps_u.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/drawmol.h"
#include "render/objects3dclasses_u.h"

namespace qm {

TExportMetafileHooks ExportMetafileHooks;

namespace {

// Puts the camera's zoom back when an output ends, however it ends.
class TZoomKeeper {
public:
    TZoomKeeper() : kamzx_(kamzx) {}
    ~TZoomKeeper() { Restore(); }
    TZoomKeeper(const TZoomKeeper&) = delete;
    TZoomKeeper& operator=(const TZoomKeeper&) = delete;

    void Scale(double k) {
        kamzx = kamzx_ * k;
        kamzy = kamzx * optionsvycoef;
    }
    void Restore() const {
        kamzx = kamzx_;
        kamzy = kamzx * optionsvycoef;
    }

private:
    double kamzx_;
};

// size / screensize; a screen without size gives no scaling.
double SizeRatio(int size, int screensize) {
    return screensize > 0 ? static_cast<double>(size) / screensize : 1.0;
}

double SmallerRatio(int width, int height) {
    if (ImageWidth <= 0) return SizeRatio(height, ImageHeight);
    if (ImageHeight <= 0) return SizeRatio(width, ImageWidth);
    return std::min(SizeRatio(height, ImageHeight), SizeRatio(width, ImageWidth));
}

bool FitsRenderer(int width, int height) {
    return width <= MaxSceneSide && height <= MaxSceneSide &&
           static_cast<std::int64_t>(std::max(width, 0)) * std::max(height, 0) <= MaxScenePixels;
}

bool DrawShownPlain(int bitmapwidth, int bitmapheight) {
    TZoomKeeper zoom;
    zoom.Scale(SizeRatio(bitmapheight, ImageHeight));
    const bool edges = info->DrawAtomsEdges;
    if (!PrepareFullBitmap(bitmapwidth, bitmapheight, info->backcolor, true, edges, false, false)) return false;
    PrepareShown();
    PrepareShadows();
    PutShown();
    if (edges) DrawEdges();
    return true;
}

bool DrawShownSupersampled(int bitmapwidth, int bitmapheight) {
    const IntColor back = info->backcolor;
    const bool edges = info->DrawAtomsEdges;
    // The finished picture must fit the renderer; asking it gives its own refusal.
    if (!FitsRenderer(bitmapwidth, bitmapheight))
        return PrepareFullBitmap(bitmapwidth, bitmapheight, back, false, false, false, false);
    if (bitmapwidth <= 0 || bitmapheight <= 0)
        return PrepareFullBitmap(bitmapwidth, bitmapheight, back, false, false, false, false);

    TBitmap result(bitmapwidth, bitmapheight);
    const int w3 = 3 * bitmapwidth;
    const int h3 = 3 * bitmapheight;
    const int strip = SupersamplingStripRows(bitmapwidth);
    {
        TZoomKeeper zoom;
        zoom.Scale(SmallerRatio(w3, h3));
        PrepareFormalBitmap(w3, h3);
        PrepareShown();
        PrepareShadows();
        for (int y0 = 0;;) {
            const int y1 = y0 + std::min(strip, bitmapheight - y0);
            const int first = y0 < 1 ? 0 : 3 * y0 - 3;
            const int last = y1 < bitmapheight ? 3 * y1 + 2 : h3 - 1;
            if (!PrepareBitmap(w3, h3, 0, w3 - 1, first, last, back, true, edges, true, false)) return false;
            PutShown();
            if (edges) DrawEdges();
            // The extra rows of an inner border are not copied.
            const int sb = Scenebegy < 1 ? 0 : Scenebegy + 3;
            const int sl = Scenelasty < h3 - 1 ? Scenelasty - 3 : Scenelasty;
            StretchCopySceneToBitmap(result, Scenebegx, Scenelastx, sb, sl, 0, y0, 3);
            if (y1 >= bitmapheight) break;
            y0 = y1;
        }
    }
    if (!PrepareFullBitmap(bitmapwidth, bitmapheight, back, false, false, false, false)) return false;
    DrawBitmapOnScene(result);
    return true;
}

// Steps of the overlay: record the objects at the screen's size, then draw the
// recording scaled into the picture, centred.
void DrawOverlayObjects(int bitmapwidth, int bitmapheight) {
    IsDrawingToMetafile = true;
    NewMetToImage();
    PutPuting();
    if (ExportMetafileHooks.FinishMetafile != nullptr) ExportMetafileHooks.FinishMetafile();
    IsDrawingToMetafile = false;

    QPicture scaled;
    QPoint pos;
    if (ScaledOverlayRecording(bitmapwidth, bitmapheight, scaled, pos)) DrawMetafileOnScene(scaled, pos.x(), pos.y());
    if (ExportMetafileHooks.ClearMetafile != nullptr) ExportMetafileHooks.ClearMetafile();
}

// Crops SceneBitmap to its drawn part; the scene window and the rows then describe the
// kept area in the coordinates of the whole picture (y upward).
void CutSceneToFilled() {
    const int height = SceneBitmap.Height();
    TPoint pos{0, 0};
    CutBitmapToFilled(SceneBitmap, pos);
    const int newwidth = SceneBitmap.Width();
    const int newheight = SceneBitmap.Height();
    Scenebegx = pos.x;
    Scenelastx = pos.x + newwidth - 1;
    Scenelasty = height - 1 - pos.y;
    Scenebegy = Scenelasty - newheight + 1;
    realbitmapbegx = Scenebegx;
    realbitmapbegy = Scenebegy;
    Rows.Reset(Scenebegx, Scenebegy, newwidth, newheight);
    for (int y = Scenebegy; y <= Scenelasty; ++y) Rows.SetRow(y, SceneBitmap.ScanLine(Scenelasty - y));
    Rows.MeasureStride();
}

}  // namespace

bool ScaledOverlayRecording(int bitmapwidth, int bitmapheight, QPicture& scaled, QPoint& pos) {
    if (ExportMetafileHooks.SceneMetaFile == nullptr) return false;
    int metwidth = 0;
    int metheight = 0;
    const QPicture* recorded = ExportMetafileHooks.SceneMetaFile(metwidth, metheight);
    if (recorded == nullptr || metwidth <= 0 || metheight <= 0) return false;
    const double k = std::min(static_cast<double>(bitmapheight) / metheight, static_cast<double>(bitmapwidth) / metwidth);
    const int width = static_cast<int>(std::nearbyint(metwidth * k));
    const int height = static_cast<int>(std::nearbyint(metheight * k));
    scaled = QPicture();
    {
        QPainter painter(&scaled);
        painter.scale(k, k);
        painter.drawPicture(0, 0, *recorded);
    }
    // The frame is the scaled recording's, whatever was drawn in it.
    scaled.setBoundingRect(QRect(0, 0, width, height));
    pos = QPoint((bitmapwidth - width) / 2, (bitmapheight - height) / 2);
    return true;
}

void SetExportSwitches(bool softing, bool recount2d) {
    SelectedObject = nullptr;
    DrawingExport = true;
    DrawToMetafile = true;
    PutingAutomove = recount2d;
    DrawFine = !softing || OptionsDrawPlanesForDihedrals;
    ShadowBuffering = infodata.GetDrawShadows();
    SetCurLight();
    SetCurGrid();
}

int SupersamplingStripRows(int bitmapwidth) {
    const int w3 = 3 * std::max(bitmapwidth, 1);
    return std::max(SupersamplingStripPixels / w3 / 3, 1);
}

bool DrawShown(int bitmapwidth, int bitmapheight, bool softing) {
    return softing ? DrawShownSupersampled(bitmapwidth, bitmapheight) : DrawShownPlain(bitmapwidth, bitmapheight);
}

bool DrawSceneOnBitmap(int bitmapwidth, int bitmapheight, bool softing, bool cutedges, bool recount2d) {
    IsDrawingToMetafile = false;
    SetExportSwitches(softing, recount2d);
    FRecountObjectsSize = softing;
    FObjectsSizeCoef = 3.0 * SmallerRatio(bitmapwidth, bitmapheight);

    bool ok = DrawShown(bitmapwidth, bitmapheight, softing);
    if (ok) {
        // The whole bitmap is a new picture, whatever the preparation kept of the last.
        ffullfilling = true;
        if (info->Monochrome) SetGray();
        DrawOverlayObjects(bitmapwidth, bitmapheight);
        if (cutedges) CutSceneToFilled();
    }
    FRecountObjectsSize = false;
    return ok;
}

std::unique_ptr<TJPEGImage> DrawSceneOnJPEG(int bitmapwidth, int bitmapheight, bool softing, bool cutedges,
                                            bool recount2d) {
    if (!DrawSceneOnBitmap(bitmapwidth, bitmapheight, softing, cutedges, recount2d)) return nullptr;
    auto jpeg = std::make_unique<TJPEGImage>();
    if (!jpeg->Assign(SceneBitmap.AsConstImage())) return nullptr;
    return jpeg;
}

}  // namespace qm
