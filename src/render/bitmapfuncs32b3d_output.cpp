// Handing the scene bitmap on: presentation of the changed sectors, greying,
// down-sampling, cropping, drawing pictures onto it and the clipboard.
#include <QPainter>
#include <QPicture>
#include <QRect>
#include <algorithm>
#include <cstring>
#include <string>

#include "foundation/qm_exception.h"
#include "platform/ui_services.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_internal.h"
#include "render/recordsinstep.h"

namespace qm {

// ---------------------------------------------------------------------------------
// Presentation

std::vector<QRect> ChangedSceneRects(TPoint pos) {
    std::vector<QRect> rects;
    // An empty list here means "everything", not "nothing": the callers test ffullfilling
    // themselves before they use the rectangles.
    if (ffullfilling) return rects;
    for (const auto& row : sectors) {
        for (const auto& sector : row) {
            // Both boxes are needed: a pixel that only one of them covers has to be presented as
            // well.
            const TRect u = UniteRects(sector.curborder, sector.oldborder);
            if (u.IsEmptyRect()) continue;
            const TRect t = TurnRect(u);
            // The borders include their last pixel, hence the + 1: Left 10 and Right 19 give a
            // width of 10.
            rects.emplace_back(t.Left + pos.x, t.Top + pos.y, t.Right - t.Left + 1, t.Bottom - t.Top + 1);
        }
    }
    return rects;
}

void UpdateWindowForScene(TSceneWindow& window, TPoint pos) {
    if (ffullfilling) {
        window.InvalidateAll();
        ffullfilling = false;
    } else {
        for (const QRect& r : ChangedSceneRects(pos)) window.InvalidateRect(r);
    }
    window.UpdateNow();
    // Must stay after the loop above, which builds its rectangles from the sectors.
    ClearSectors();
}

void BltSceneToDc(QPainter& dc, TPoint pos) {
    const QImage scene = SceneBitmap.AsConstImage();
    // Leaves before save(), so that every save() here has its restore().
    if (scene.isNull()) return;
    dc.save();
    // Source mode replaces the target's pixels; the default mode would blend by the alpha of the
    // scene's pixels.
    dc.setCompositionMode(QPainter::CompositionMode_Source);
    dc.translate(pos.x, pos.y);
    if (ffullfilling) {
        const QRect whole(0, 0, SceneWidth, SceneHeight);
        dc.drawImage(whole, scene, whole);
    } else {
        // The painter is already moved by pos, so the rectangles are asked for without it. One
        // rectangle can then serve as both target and source.
        for (const QRect& r : ChangedSceneRects({0, 0})) dc.drawImage(r, scene, r);
    }
    dc.restore();
}

// ---------------------------------------------------------------------------------
// Greying

void SetGray() {
    if (ffullfilling) {
        IntColor* p = SceneBitmap.Bits();
        const std::size_t n = SceneBitmap.PixelCount();
        for (std::size_t i = 0; i < n; ++i) p[i] = SetIntColorGray(p[i]);
        return;
    }
    // The spans are raw pointers into the bitmap's memory. When the generation differs they belong
    // to another state of it, and following them could write outside the present pixels.
    if (SceneBitmap.Generation() != detail::drawnspansgeneration) return;
    for (int i = 0; i < numberofdrawnhorlines; ++i) {
        const TDrawnHorLine& span = drawnhorlines[static_cast<std::size_t>(i)];
        // span.last is itself a pixel of the span, hence <=.
        for (IntColor* p = span.first; p <= span.last; ++p) *p = SetIntColorGray(*p);
    }
}

// ---------------------------------------------------------------------------------
// Down-sampling

void StretchCopySceneToBitmap(TBitmap& bitmap, int sourcebegx, int sourcelastx, int sourcebegy,
                              int sourcelasty, int destx, int desty, int kminimizing) {
    const int k = kminimizing;
    if (k < 1) throw Exception("Wrong reduction factor " + std::to_string(k));
    // Columns and rows that do not fill a whole k are dropped: 11 source columns with k = 3 give 3
    // target columns, and the last two are not read.
    const int copywidth = (sourcelastx - sourcebegx + 1) / k;
    const int copyheight = (sourcelasty - sourcebegy + 1) / k;
    if (desty < 0 || desty + copyheight - 1 >= bitmap.Height() || destx < 0 ||
        destx + copywidth - 1 >= bitmap.Width()) {
        throw Exception(std::to_string(desty) + "," + std::to_string(copyheight) + "," +
                        std::to_string(bitmap.Height()));
    }
    if (copywidth <= 0 || copyheight <= 0) return;
    // Every sample must lie in the scene window.
    if (sourcebegx < Rows.BegX() || sourcebegx + copywidth * k - 1 > Rows.LastX() ||
        sourcebegy < Rows.BegY() || sourcebegy + copyheight * k - 1 > Rows.LastY()) {
        throw Exception("The copied area lies outside the scene");
    }
    const unsigned k2 = static_cast<unsigned>(k) * static_cast<unsigned>(k);
    for (int i = desty; i < desty + copyheight; ++i) {
        IntColor* dest = bitmap.ScanLine(bitmap.Height() - 1 - i);
        const int sy = sourcebegy + (i - desty) * k;
        for (int j = destx; j < destx + copywidth; ++j) {
            const int sx = sourcebegx + (j - destx) * k;
            // 64 bits, since the sum of k x k bytes of 255 no longer fits 32 bits from k = 4105
            // on.
            std::uint64_t r = 0;
            std::uint64_t g = 0;
            std::uint64_t b = 0;
            IntColor last = 0;
            for (int a = 0; a < k; ++a) {
                const IntColor* src = Rows.Ptr(sx, sy + a);
                for (int c = 0; c < k; ++c) {
                    last = src[c];
                    r += (last >> 16) & 0xFFu;
                    g += (last >> 8) & 0xFFu;
                    b += last & 0xFFu;
                }
            }
            // Each colour byte is the mean cut down, not rounded: with k = 2 a sum of 11 gives 11
            // / 4 = 2. The top byte is not averaged but taken from the last sample of the block.
            dest[j] = (last & 0xFF000000u) | (static_cast<IntColor>(r / k2) << 16) |
                      (static_cast<IntColor>(g / k2) << 8) | static_cast<IntColor>(b / k2);
        }
    }
}

// ---------------------------------------------------------------------------------
// Cropping

void CutBitmapToFilled(TBitmap& bitmap, TPoint& pos) {
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    // The top byte is left out of the comparison, so pixels differing from the background in it
    // alone count as background.
    const IntColor back = SceneBackCol & 0x00FFFFFFu;
    // The box starts inside out, so the first row with a filled pixel sets all four sides; right
    // still at -1 afterwards means that none was found.
    int left = width;
    int right = -1;
    int top = height;
    int bottom = -1;
    for (int row = 0; row < height; ++row) {
        const IntColor* p = bitmap.ScanLine(row);
        int first = -1;
        int last = -1;
        for (int x = 0; x < width; ++x) {
            if ((p[x] & 0x00FFFFFFu) != back) {
                if (first < 0) first = x;
                last = x;
            }
        }
        if (first < 0) continue;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, row);
        bottom = row;
    }
    // With nothing filled, the box falls back to pixel 0,0. The margin below then widens it to 11
    // x 11 in a bitmap that is large enough.
    if (right < 0) left = top = right = bottom = 0;

    left = std::max(left - 10, 0);
    top = std::max(top - 10, 0);
    right = std::min(right + 10, width - 1);
    bottom = std::min(bottom + 10, height - 1);
    pos = {left, top};

    // A bitmap of width 0 has right = -1 and left = 0 here, which gives 0.
    const int newwidth = std::max(right - left + 1, 0);
    const int newheight = std::max(bottom - top + 1, 0);
    if (newwidth > 0 && newheight > 0 && (left > 0 || top > 0)) {
        for (int row = 0; row < newheight; ++row) {
            // Moves the kept area to the top left corner before SetSize cuts the rest off. With
            // top = 0 source and target share a row and may overlap, hence memmove; rows go
            // upwards in number, so none is overwritten before it is read.
            std::memmove(bitmap.ScanLine(row), bitmap.ScanLine(row + top) + left,
                         static_cast<std::size_t>(newwidth) * sizeof(IntColor));
        }
    }
    bitmap.SetSize(newwidth, newheight);
    ffullfilling = true;

    if (&bitmap == &SceneBitmap) {
        // The rows must follow the kept pixels: the window becomes the kept area.
        CompleteDepthRecord();
        // The recorded spans point to where the pixels lay before the move, so they are forgotten.
        numberofdrawnhorlines = 0;
        Scenebegx = left;
        Scenebegy = top;
        Scenelastx = left + bitmap.Width() - 1;
        Scenelasty = top + bitmap.Height() - 1;
        realbitmapbegx = Scenebegx;
        realbitmapbegy = Scenebegy;
        detail::DeriveSceneRows();
    }
}

// ---------------------------------------------------------------------------------
// Pictures onto the scene

void DrawBitmapOnScene(const TBitmap& bitmap) {
    const int w = std::min(bitmap.Width(), SceneBitmap.Width());
    const int h = std::min(bitmap.Height(), SceneBitmap.Height());
    // Copying the scene onto itself would give memcpy overlapping memory, which it does not allow.
    if (&bitmap != &SceneBitmap) {
        for (int row = 0; row < h; ++row) {
            std::memcpy(SceneBitmap.ScanLine(row), bitmap.ScanLine(row),
                        static_cast<std::size_t>(std::max(w, 0)) * sizeof(IntColor));
        }
    }
    // The copy widened no sector, so only the full flag gets these pixels presented.
    ffullfilling = true;
}

void DrawBitmapOnScene(const QImage& image) {
    QImage canvas = SceneBitmap.AsImage();
    if (!canvas.isNull() && !image.isNull()) {
        QPainter painter(&canvas);
        // Unlike the TBitmap form, this blends an image that has alpha over the scene. The painter
        // ends with its block, before canvas goes.
        painter.drawImage(0, 0, image);
    }
    ffullfilling = true;
}

void DrawMetafileOnScene(const QPicture& metafile, int left, int top) {
    QImage canvas = SceneBitmap.AsImage();
    if (!canvas.isNull() && !metafile.isNull()) {
        QPainter painter(&canvas);
        const QRect bounds = metafile.boundingRect();
        // Shifts the picture so that its bounds, not its origin, start at left, top: bounds
        // starting at 5 with left = 20 are drawn at 15.
        painter.drawPicture(left - bounds.left(), top - bounds.top(), metafile);
    }
    ffullfilling = true;
}

void CopyBitmapToClipboard(const TBitmap& bitmap) { Ui().SetClipboardImage(bitmap.ToImage()); }

// Sets no flag and widens no sector, so drawing through this image does not by itself mark
// anything for presentation.
QImage CurDrawCanvas() { return SceneBitmap.AsImage(); }

}  // namespace qm
