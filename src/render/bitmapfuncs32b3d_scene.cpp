// The scene bitmap: its storage, preparation for a drawing, clearing, rectangles and
// the redirection of the rows to a sphere map.
#include <QImage>
#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "platform/ui_services.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_internal.h"
#include "render/recordsinstep.h"
#include "render/spanerase.h"
#include "render/withidbuffer.h"
#include "render/zbuffer_u.h"

namespace qm {

// The pixels live in SceneBitmap, and Rows holds pointers into them, or into a sphere map while
// one is redirected. A change of the bitmap's size frees the old pixels, so
// detail::DeriveSceneRows has to run before Rows is used again.
TBitmap SceneBitmap;
TRowTable<IntColor> Rows;
// The window's bounds are inclusive, so a last bound one below the first means empty: 0 and -1
// give a width of -1 - 0 + 1 = 0.
int Scenebegx = 0;
int Scenelastx = -1;
int Scenebegy = 0;
int Scenelasty = -1;
int realbitmapbegx = 0;
int realbitmapbegy = 0;
int SceneWidth = 0;
int SceneHeight = 0;
IntColor SceneBackCol = 0xFFFFFF;
bool SceneIsMonochrome = false;
bool ffullfilling = false;
bool RememberDrawing = false;
bool usingsectors = false;
bool IDBuffering = true;
// Each thread has its own flag and starts with false, so SetMapToScene and RestoreSceneFromMap
// change it for the calling thread only.
thread_local constinit bool ShadowBuffering = false;
bool DrawFine = true;
bool OptionsDrawPlanesForDihedrals = false;

// The scene's state while a sphere map is redirected, written by SetMapToScene and read back by
// RestoreSceneFromMap. kamzy is not kept, as it is worked out again from kamzx.
int lastscenebegx = 0;
int lastscenebegy = 0;
int lastscenelastx = -1;
int lastscenelasty = -1;
double lastkamzx = 1.0;
bool lastzbuffering = false;
bool lastidbuffering = false;
bool lastshadowbuffering = false;
bool lastrememberdrawing = false;
bool lastusingsectors = false;
IntColor lastbackcol = 0xFFFFFF;

namespace detail {
// SceneBitmap's generation at the last preparation. When the two differ, PrepareBitmap takes the
// storage as new and clears the picture whole.
std::uint64_t drawnspansgeneration = 0;
}  // namespace detail

namespace {

// The rows are redirected to a sphere map.
bool maponscene = false;

}  // namespace

// ---------------------------------------------------------------------------------
// TBitmap

void TBitmap::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // An unchanged size keeps both pixels and generation, so row pointers taken before stay valid.
    if (width == width_ && height == height_) return;
    if (width == 0 || height == 0) {
        pixels_.clear();
        pixels_.shrink_to_fit();
        width_ = width;
        height_ = height;
        ++generation_;
        return;
    }
    // The new storage is filled before any member changes, so a failed allocation leaves the
    // bitmap as it was. The top left part is kept and the rest is 0: from 4 x 3 to 6 x 2, two rows
    // of 4 pixels are copied and the last 2 columns stay 0.
    THugeVector<IntColor> fresh(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    const int keepw = std::min(width, width_);
    const int keeph = std::min(height, height_);
    for (int row = 0; row < keeph; ++row) {
        std::memcpy(fresh.data() + static_cast<std::size_t>(row) * width, ScanLine(row),
                    static_cast<std::size_t>(keepw) * sizeof(IntColor));
    }
    pixels_ = std::move(fresh);
    width_ = width;
    height_ = height;
    ++generation_;
}

void TBitmap::Fill(IntColor color) { std::fill(pixels_.begin(), pixels_.end(), color); }

// The image shares the bitmap's memory instead of copying it, so it must not be used after the
// bitmap is resized or destroyed.
QImage TBitmap::AsImage() {
    if (Empty()) return QImage();
    return QImage(reinterpret_cast<uchar*>(pixels_.data()), width_, height_,
                  static_cast<qsizetype>(width_) * 4, QImage::Format_RGB32);
}

// Shares the memory as AsImage does, but from const data, so QImage makes its own copy before it
// is written to.
QImage TBitmap::AsConstImage() const {
    if (Empty()) return QImage();
    return QImage(reinterpret_cast<const uchar*>(pixels_.data()), width_, height_,
                  static_cast<qsizetype>(width_) * 4, QImage::Format_RGB32);
}

QImage TBitmap::ToImage() const {
    if (Empty()) return QImage();
    QImage image(width_, height_, QImage::Format_RGB32);
    for (int row = 0; row < height_; ++row) {
        auto* dest = reinterpret_cast<IntColor*>(image.scanLine(row));
        const IntColor* src = ScanLine(row);
        // Format_RGB32 expects the top byte to be 0xFF, while colours here may have 0 there:
        // 0x00123456 becomes 0xFF123456.
        for (int x = 0; x < width_; ++x) dest[x] = src[x] | 0xFF000000u;
    }
    return image;
}

// Converting first makes each pixel four bytes, as the row copies need. A null image is 0 x 0 and
// empties the bitmap. Rows is not derived again here.
void TBitmap::AssignImage(const QImage& image) {
    const QImage src = image.format() == QImage::Format_RGB32
                           ? image
                           : image.convertToFormat(QImage::Format_RGB32);
    SetSize(src.width(), src.height());
    for (int row = 0; row < height_; ++row) {
        std::memcpy(ScanLine(row), src.constScanLine(row), static_cast<std::size_t>(width_) * 4);
    }
}

// ---------------------------------------------------------------------------------
// Rows

namespace detail {

void DeriveSceneRows() {
    // The window never reaches beyond the bitmap.
    const int w = std::min(Scenelastx - Scenebegx + 1, SceneBitmap.Width());
    const int h = std::min(Scenelasty - Scenebegy + 1, SceneBitmap.Height());
    if (w <= 0 || h <= 0) {
        Rows.Reset(Scenebegx, Scenebegy, 0, 0);
        return;
    }
    // The last bounds are cut before the loop, which needs Scenelasty - y to stay within 0..h - 1.
    Scenelastx = Scenebegx + w - 1;
    Scenelasty = Scenebegy + h - 1;
    Rows.Reset(Scenebegx, Scenebegy, w, h);
    for (int y = Scenebegy; y <= Scenelasty; ++y) Rows.SetRow(y, SceneBitmap.ScanLine(Scenelasty - y));
    Rows.MeasureStride();
}

}  // namespace detail

// ---------------------------------------------------------------------------------
// Preparation

bool PrepareFullBitmap(int newwidth, int newheight, IntColor newbackcol, bool needzbuffer,
                       bool needidbuffer, bool rememberdraw, bool drawtowindow) {
    return PrepareBitmap(newwidth, newheight, 0, newwidth - 1, 0, newheight - 1, newbackcol,
                         needzbuffer, needidbuffer, rememberdraw, drawtowindow);
}

namespace {

// The result is false in every case, so that a caller can report and fail in one statement. The
// sizes are 64-bit because a refused window may be wider than an int can hold.
bool RefusePicture(std::int64_t width, std::int64_t height) {
    Ui().ShowError("The picture of " + std::to_string(width) + " x " + std::to_string(height) +
                   " pixels is too large to draw.");
    return false;
}

}  // namespace

// Gives false in two different states. A picture refused for its size leaves the scene as it was,
// apart from a closed redirection; running out of memory leaves an empty scene with its buffers
// freed.
bool PrepareBitmap(int newwidth, int newheight, int newbegx, int newlastx, int newbegy,
                   int newlasty, IntColor newbackcol, bool needzbuffer, bool needidbuffer,
                   bool rememberdraw, bool drawtowindow) {
    // A redirection left open would make the rows point into a sphere map.
    if (maponscene) RestoreSceneFromMap();

    // Taken in 64 bits, as the distance between two int bounds can overflow an int.
    std::int64_t w = static_cast<std::int64_t>(newlastx) - newbegx + 1;
    std::int64_t h = static_cast<std::int64_t>(newlasty) - newbegy + 1;
    if (w < 0) w = 0;
    if (h < 0) h = 0;
    // The sides are tested before the product, so w * h is only formed from sides already within
    // the limit.
    if (w > MaxSceneSide || h > MaxSceneSide || w * h > MaxScenePixels) return RefusePicture(w, h);
    if (drawtowindow && (newwidth > MaxSceneSide || newheight > MaxSceneSide)) {
        return RefusePicture(newwidth, newheight);
    }
    const int width = static_cast<int>(w);
    const int height = static_cast<int>(h);
    // Brings a reversed window to the usual empty form: bounds 5 and 2 give w = -2, cut to 0, and
    // the last bound becomes 4.
    if (width == 0) newlastx = newbegx - 1;
    if (height == 0) newlasty = newbegy - 1;

    // Must come before the comparison with the old background, which was stored after the same
    // conversion.
    if (SceneIsMonochrome) newbackcol = SetIntColorGray(newbackcol);

    // The bitmap's storage may have changed outside (a crop): then its records are void.
    const bool storagechanged = SceneBitmap.Generation() != detail::drawnspansgeneration;
    // Only the size counts here, not the position: a window that merely moved keeps its storage.
    const bool resize = width != Scenelastx - Scenebegx + 1 || height != Scenelasty - Scenebegy + 1 ||
                        width != SceneBitmap.Width() || height != SceneBitmap.Height() ||
                        storagechanged;

    try {
        if (!needidbuffer || resize) FreeIdBuffer();
        if (resize) {
            FreeDepthBuffer();
            // Emptying the bitmap first drops the old pixels before the new ones are allocated, so
            // both need not fit in memory together and nothing is copied.
            SceneBitmap.SetSize(0, 0);
            SceneBitmap.SetSize(width, height);
        }
        detail::drawnspansgeneration = SceneBitmap.Generation();

        Scenebegx = newbegx;
        Scenelastx = newlastx;
        Scenebegy = newbegy;
        Scenelasty = newlasty;
        detail::DeriveSceneRows();

        const IntColor oldbackcol = SceneBackCol;
        SceneBackCol = newbackcol;

        // What the last drawing recorded, erased in the picture, the depth buffer and the
        // identity buffer together (the preparations below then find nothing left to
        // erase); a buffer that is cleared instead is cleared whole below.
        TFrameErase erase;
        // Erasing only the recorded spans is enough when everything outside them already shows the
        // new background. That needs the same storage, the same colour and a last drawing that was
        // recorded; RememberDrawing still tells of that last drawing, since it is set only at the
        // end.
        erase.picture = !resize && oldbackcol == newbackcol && RememberDrawing;
        erase.col = SceneIsMonochrome ? SetIntColorGray(SceneBackCol) : SceneBackCol;
        erase.depth = needzbuffer && DepthBufferErasesSpans(newbegx, newlastx, newbegy, newlasty);
        erase.ids = needidbuffer && IdBufferErasesSpans(newbegx, newlastx, newbegy, newlasty);
        // Has to run before the count of drawn lines is reset and the drawn data is prepared or
        // freed below, because it works from those records.
        EraseFrameSpans(erase);

        if (needzbuffer) PrepareDepthBuffer(newbegx, newlastx, newbegy, newlasty, rememberdraw);
        if (needidbuffer) PrepareIdBuffer(newbegx, newlastx, newbegy, newlasty, rememberdraw);

        if (!erase.picture) {
            ClearSceneBitmap();
            ffullfilling = true;
        }

        CompleteDepthRecord();
        numberofdrawnhorlines = 0;
        if (rememberdraw) {
            PrepareDrawnData();
        } else {
            FreeDrawnData();
        }
        if (drawtowindow) {
            PrepareSectors(newwidth, newheight);
        } else {
            FreeSectors();
        }
    } catch (const std::bad_alloc&) {
        // Not enough memory: an empty scene, nothing drawn.
        FreeDepthBuffer();
        FreeIdBuffer();
        FreeDrawnData();
        FreeSectors();
        SceneBitmap.SetSize(0, 0);
        detail::drawnspansgeneration = SceneBitmap.Generation();
        Scenebegx = Scenebegy = 0;
        Scenelastx = Scenelasty = -1;
        detail::DeriveSceneRows();
        // With the flags off, later drawing does not reach for the buffers just freed.
        zBuffering = IDBuffering = RememberDrawing = usingsectors = false;
        return RefusePicture(w, h);
    }

    // Set only once every preparation has succeeded.
    zBuffering = needzbuffer;
    IDBuffering = needidbuffer;
    RememberDrawing = rememberdraw;
    usingsectors = drawtowindow;
    realbitmapbegx = newbegx;
    realbitmapbegy = newbegy;
    PrepareFormalBitmap(newwidth, newheight);
    return true;
}

// The centre lies midway between the first and last pixel: a width of 100 gives xsred = 49.5. The
// size is that of the whole picture, of which the window may be a part.
void PrepareFormalBitmap(int newwidth, int newheight) {
    SceneWidth = newwidth;
    SceneHeight = newheight;
    xsred = (newwidth - 1) / 2.0;
    ysred = (newheight - 1) / 2.0;
}

// Fills the bitmap itself, even while Rows points to a sphere map; ClearRect goes through Rows and
// would then clear the map.
void ClearSceneBitmap() {
    if (SceneBitmap.Empty()) return;
    SceneBitmap.Fill(SceneBackCol);
}

// Bounds are inclusive and cut to the rows: columns -5..3 in a window starting at 0 clear the 4
// pixels 0..3. Only colours change, not depths or identities.
void ClearRect(int begx, int lastx, int begy, int lasty) {
    begx = std::max(begx, Rows.BegX());
    lastx = std::min(lastx, Rows.LastX());
    begy = std::max(begy, Rows.BegY());
    lasty = std::min(lasty, Rows.LastY());
    if (lasty < begy || lastx < begx) return;
    for (int y = begy; y <= lasty; ++y) {
        IntColor* p = Rows.Ptr(begx, y);
        std::fill(p, p + (lastx - begx + 1), SceneBackCol);
    }
}

// ---------------------------------------------------------------------------------
// Rectangles

TRect TurnRect(const TRect& rect) {
    // With a height of 100, Top 10 becomes 89 and Bottom 30 becomes 69, so their order is
    // reversed. Turning twice gives the first rectangle back.
    TRect r = rect;
    r.Top = SceneHeight - 1 - rect.Top;
    r.Bottom = SceneHeight - 1 - rect.Bottom;
    return r;
}

// ---------------------------------------------------------------------------------
// Sphere-map redirection

void SetMapToScene(TSphereMap& map) {
    // Saved on the first redirection only. A second map set without a restore between would
    // otherwise overwrite the scene's values with those of the first map.
    if (!maponscene) {
        lastscenebegx = Scenebegx;
        lastscenebegy = Scenebegy;
        lastscenelastx = Scenelastx;
        lastscenelasty = Scenelasty;
        lastkamzx = kamzx;
        lastzbuffering = zBuffering;
        lastidbuffering = IDBuffering;
        lastshadowbuffering = ShadowBuffering;
        lastrememberdrawing = RememberDrawing;
        lastusingsectors = usingsectors;
        lastbackcol = SceneBackCol;
        maponscene = true;
    }
    Scenebegx = 0;
    Scenebegy = 0;
    Scenelastx = SphereMapSize - 1;
    Scenelasty = SphereMapSize - 1;
    kamzx = 1.0;
    kamzy = optionsvycoef;
    // The depth, identity and drawn data belong to the scene's window, not to the map's, so
    // drawing into the map must leave them alone.
    zBuffering = false;
    IDBuffering = false;
    ShadowBuffering = false;
    RememberDrawing = false;
    usingsectors = false;
    Rows.Reset(0, 0, SphereMapSize, SphereMapSize);
    // Map row i is scene row i, not turned as the bitmap's rows are. Rows keeps pointers into the
    // map, so the map must live until RestoreSceneFromMap.
    for (int i = 0; i < SphereMapSize; ++i) Rows.SetRow(i, map[static_cast<std::size_t>(i)].data());
}

void RestoreSceneFromMap() {
    if (!maponscene) return;
    maponscene = false;
    Scenebegx = lastscenebegx;
    Scenebegy = lastscenebegy;
    Scenelastx = lastscenelastx;
    Scenelasty = lastscenelasty;
    kamzx = lastkamzx;
    kamzy = lastkamzx * optionsvycoef;
    zBuffering = lastzbuffering;
    IDBuffering = lastidbuffering;
    ShadowBuffering = lastshadowbuffering;
    RememberDrawing = lastrememberdrawing;
    usingsectors = lastusingsectors;
    SceneBackCol = lastbackcol;
    // Comes last because it reads the window restored above.
    detail::DeriveSceneRows();
}

}  // namespace qm
