#pragma once
// The renderer's camera and its scene bitmap.
//
// Camera: one camera (Kamera) turns world coordinates (angstrom) into camera
// coordinates (x right, y up, z away from the viewer; visible points have z > 0) and
// a perspective projection turns those into scene pixels (x from the left, y upward
// from the bottom row; integer coordinates are pixel centres). Depth is the
// camera-space z of the point itself.
//
// Scene bitmap: one 32-bit bitmap (SceneBitmap) in the pixel layout of
// QImage::Format_RGB32, reached through the row table Rows (Rows[y][x] is scene pixel
// (x, y) of the scene window Scenebegx..Scenelastx by Scenebegy..Scenelasty). Around it:
// preparing and clearing it, recording which pixels a drawing touched (drawn spans,
// 80 x 80 update sectors), presenting the changed parts, greying, down-sampling,
// cropping, and redirecting the rows to a 100 x 100 sphere map.
//
// The lights, shading and fog globals of the renderer live beside this header (the
// shading unit); ShadowBuffering is defined here because the sphere-map redirection
// saves and restores it.
#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include <QImage>

#include "foundation/geometry.h"
#include "foundation/simplefuncs.h"  // TPoint
#include "render/declarationsforbitmap.h"
#include "render/hugepagealloc.h"
#include "render/scenerows.h"

class QPainter;
class QPicture;
class QRect;

namespace qm {

// =================================================================================
// Camera and projection
// =================================================================================

// The camera: a world point p has camera coordinates rotmatrix x (p - pos); the rows
// of rotmatrix are the camera axes in world coordinates.
extern TPosition Kamera;
// World point about which RotateSceneByx/y/z turn the scene.
extern TVect RotationPoint;
// Horizontal scale of the projection (the focal length in pixels).
extern double kamzx;
// Vertical scale; kamzx x optionsvycoef whenever set.
extern double kamzy;
// +1 or -1: orientation of the view's vertical axis (copy of the program option).
extern double optionsvycoef;
// Projection centre: (SceneWidth - 1) / 2 and (SceneHeight - 1) / 2.
extern double xsred;
extern double ysred;
// View angles in degrees: [false] 40 (perspective), [true] 0.5 (near-parallel).
extern std::array<double, 2> ViewAngles;
// The camera set-up uses ViewAngles[Isometry].
extern bool Isometry;

// What a point behind or level with the camera projects to (far outside any window).
inline constexpr double BehindCameraCoord = -1e11;

// Subtracts Kamera.pos.
inline void Move(double& x, double& y, double& z) {
    x -= Kamera.pos.x;
    y -= Kamera.pos.y;
    z -= Kamera.pos.z;
}
// Replaces the point by Kamera.rotmatrix x point.
inline void Rotate(double& x, double& y, double& z) {
    const TVect r = RotateVect({x, y, z}, Kamera.rotmatrix);
    x = r.x;
    y = r.y;
    z = r.z;
}
// World to camera coordinates.
inline void MoveRotate(double& x, double& y, double& z) {
    Move(x, y, z);
    Rotate(x, y, z);
}
inline void MoveRotate(TVect& v) { MoveRotate(v.x, v.y, v.z); }
// Camera orientation back to world orientation (transpose of Kamera.rotmatrix).
inline void UnderRotate(double& x, double& y, double& z) {
    const TVect r = UnderRotateVect({x, y, z}, Kamera.rotmatrix);
    x = r.x;
    y = r.y;
    z = r.z;
}
// Adds Kamera.pos.
inline void UnderMove(double& x, double& y, double& z) {
    x += Kamera.pos.x;
    y += Kamera.pos.y;
    z += Kamera.pos.z;
}

// The projection of a world point: scene pixel position and camera depth. A point
// whose camera z is not above 1e-6 (or whose projection is not a finite number)
// gets vx = vy = -1e11; z is the camera z in every case.
TVPos CountVPos(const TVect& v);
// RotationPoint in camera coordinates.
TVect RotPointToKamera();
// Moves the camera by a displacement given in camera coordinates.
void MoveKamera(double dx, double dy, double dz);
void MoveKamera(const TVect& d);
// Turns the camera about its own axis: rotmatrix := R(angle) x rotmatrix.
void RotateKameraByx(double angle);
void RotateKameraByy(double angle);
void RotateKameraByz(double angle);
// Turns the scene by angle about the camera's axis through RotationPoint.
void RotateSceneByx(double angle);
void RotateSceneByy(double angle);
void RotateSceneByz(double angle);

// =================================================================================
// Scene bitmap
// =================================================================================

// The program's 32-bit bitmap (the toolkit bitmap of the scene and of the pictures
// made from it): rows top to bottom, each pixel an IntColor (layout of
// QImage::Format_RGB32). The storage changes only when the size does. The 32-bit
// bitmap of the styles (styles/bitmap32_u.h, TBitmap32) with its drawing range and
// primitives is a separate class.
class TBitmap {
public:
    TBitmap() = default;
    TBitmap(int width, int height) { SetSize(width, height); }

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }
    std::size_t PixelCount() const { return pixels_.size(); }

    // New size; the overlapping top-left part keeps its pixels, new pixels are 0.
    // Negative sizes count as 0. Throws std::bad_alloc when memory runs out.
    void SetSize(int width, int height);
    // Scan line row (0 at the top).
    IntColor* ScanLine(int row) { return pixels_.data() + static_cast<std::size_t>(row) * width_; }
    const IntColor* ScanLine(int row) const {
        return pixels_.data() + static_cast<std::size_t>(row) * width_;
    }
    IntColor* Bits() { return pixels_.data(); }
    const IntColor* Bits() const { return pixels_.data(); }
    // Pixel at column x of scan line row.
    IntColor& Pixel(int x, int row) { return ScanLine(row)[x]; }
    IntColor Pixel(int x, int row) const { return ScanLine(row)[x]; }
    void Fill(IntColor color);
    // Counts every change of the storage (allocation or release).
    std::uint64_t Generation() const { return generation_; }

    // A Format_RGB32 image over the bitmap's own pixels (no copy): painting on it
    // draws into the bitmap. Valid until the size changes; do not keep copies of it
    // while painting (a shared QImage would detach).
    QImage AsImage();
    // A read-only Format_RGB32 view over the pixels (no copy).
    QImage AsConstImage() const;
    // A deep copy as a Format_RGB32 image with every top byte 0xFF.
    QImage ToImage() const;
    // The pixels of an image (converted to Format_RGB32); size as the image.
    void AssignImage(const QImage& image);

private:
    int width_ = 0;
    int height_ = 0;
    THugeVector<IntColor> pixels_;
    std::uint64_t generation_ = 0;
};

// A rectangle of scene coordinates, y upward: Left/Right the smallest/largest x,
// Bottom/Top the smallest/largest y. Empty when Right is MinInt.
struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    bool IsEmptyRect() const { return Right == INT32_MIN; }
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

// One recorded drawn span: the first and last pixel of a horizontal span.
struct TDrawnHorLine {
    IntColor* first = nullptr;
    IntColor* last = nullptr;
};

// One 80 x 80 update sector: the box changed by the current drawing and by the
// previous one.
struct TSceneSector {
    TRect oldborder;
    TRect curborder;
};

inline constexpr int SectorSize = 80;

// The largest picture the buffers accept: sides up to 65,536 pixels and at most
// 2^28 pixels (1 GiB of bitmap) in all; a larger request is refused with a message.
inline constexpr int MaxSceneSide = 65536;
inline constexpr std::int64_t MaxScenePixels = std::int64_t{1} << 28;

extern TBitmap SceneBitmap;
// Rows[y][x] is scene pixel (x, y) of the scene window.
extern TRowTable<IntColor> Rows;
// The scene window: the inclusive range of scene coordinates the bitmap holds now.
extern int Scenebegx;
extern int Scenelastx;
extern int Scenebegy;
extern int Scenelasty;
// Scene coordinates of the bitmap's first column and bottom row.
extern int realbitmapbegx;
extern int realbitmapbegy;
// Formal size of the whole picture (may exceed the window when drawn in strips).
extern int SceneWidth;
extern int SceneHeight;
extern IntColor SceneBackCol;
extern bool SceneIsMonochrome;
// The whole bitmap changed since it was last presented.
extern bool ffullfilling;
// Drawn spans are recorded.
extern bool RememberDrawing;
extern THugeVector<TDrawnHorLine> drawnhorlines;
extern int numberofdrawnhorlines;
// Update sectors are maintained.
extern bool usingsectors;
// sectors[secty][sectx], rows bottom first.
extern std::vector<std::vector<TSceneSector>> sectors;
extern int sectorsbyx;
extern int sectorsbyy;
// The identity buffer is in use for the current drawing.
extern bool IDBuffering;
// Shadows are drawn for the current drawing (read by the shading unit).
extern thread_local constinit bool ShadowBuffering;
// Switches held here for the figure, frame and export code.
extern bool DrawFine;
extern bool OptionsDrawPlanesForDihedrals;

// What SetMapToScene saved.
extern int lastscenebegx;
extern int lastscenebegy;
extern int lastscenelastx;
extern int lastscenelasty;
extern double lastkamzx;
extern bool lastzbuffering;
extern bool lastidbuffering;
extern bool lastshadowbuffering;
extern bool lastrememberdrawing;
extern bool lastusingsectors;
extern IntColor lastbackcol;

// --- Preparation and clearing ----------------------------------------------------

// PrepareBitmap with the window 0..newwidth - 1 by 0..newheight - 1.
bool PrepareFullBitmap(int newwidth, int newheight, IntColor newbackcol, bool needzbuffer,
                       bool needidbuffer, bool rememberdraw, bool drawtowindow);
// Prepares the bitmap for one drawing of the window newbegx..newlastx by
// newbegy..newlasty of a picture of formal size newwidth x newheight. A window of
// negative extent counts as empty. A picture beyond MaxSceneSide / MaxScenePixels (or
// one that does not fit in memory) is refused with a message: false, nothing changed.
bool PrepareBitmap(int newwidth, int newheight, int newbegx, int newlastx, int newbegy,
                   int newlasty, IntColor newbackcol, bool needzbuffer, bool needidbuffer,
                   bool rememberdraw, bool drawtowindow);
// SceneWidth, SceneHeight and the projection centre.
void PrepareFormalBitmap(int newwidth, int newheight);
// Every pixel := SceneBackCol.
void ClearSceneBitmap();
// The scene rectangle := SceneBackCol (clipped to the window), nothing recorded.
void ClearRect(int begx, int lastx, int begy, int lasty);

// --- Recording what was drawn ----------------------------------------------------

// The one entry through which every drawn span is recorded (identity buffer, span
// record, depth-buffer span record, update sectors).
void HorLineDrawn(int y, int begx, int lastx, std::uint16_t id);
// Each row of the rectangle, clipped to the window, through HorLineDrawn.
void RectDrawn(int begx, int begy, int lastx, int lasty, std::uint16_t id);
// Records the pixels of a triangle, a turned ellipse (semi-axis rx along (c, -s), ry
// across) or a cylinder outline without painting them.
void TriangleDrawn(double x1, double y1, double x2, double y2, double x3, double y3,
                   std::uint16_t id);
void EllipseDrawn(double x, double y, double rx, double ry, double s, double c,
                  std::uint16_t id);
void CylinderDrawn(double x1, double y1, double x2, double y2, double r1, double r2,
                   double kparr, bool makebigger, std::uint16_t id);
// Paints every recorded span with the background (grey when SceneIsMonochrome) and
// empties the record.
void EraseDrawn();
// The span record at least 40,000 entries long, count 0.
void PrepareDrawnData();
void FreeDrawnData();

// --- Update sectors ----------------------------------------------------------------

void PrepareSectors(int newwidth, int newheight);
// In every sector oldborder := curborder, curborder := empty.
void ClearSectors();
void FreeSectors();
// Widen curborder of sector (sectx, secty); indices outside the sectors are ignored.
void UpdateSectorWithLine(int sectx, int secty, int y, int begx, int lastx);
void UpdateSectorWithRect(int sectx, int secty, int begx, int lastx, int begy, int lasty);

// --- Presentation and output -------------------------------------------------------

// The window that shows the scene (implemented by the picture control).
class TSceneWindow {
public:
    virtual ~TSceneWindow() = default;
    // Invalidate the whole window without erasing.
    virtual void InvalidateAll() = 0;
    // Invalidate a rectangle of window coordinates (y downward) without erasing.
    virtual void InvalidateRect(const QRect& rect) = 0;
    // Paint the invalidated parts now (BltSceneToDc runs before this returns).
    virtual void UpdateNow() = 0;
};

// Invalidates what changed (everything when ffullfilling, else each sector's union of
// current and previous box), updates the window at once, then ClearSectors.
void UpdateWindowForScene(TSceneWindow& window, TPoint pos);
// The window coordinates rectangles (already shifted by pos) UpdateWindowForScene
// invalidates; empty when ffullfilling.
std::vector<QRect> ChangedSceneRects(TPoint pos);
// Copies the scene (whole when ffullfilling, else the changed sectors) onto the
// painter with the scene's top-left corner at pos.
void BltSceneToDc(QPainter& dc, TPoint pos);
// Greys the changed pixels (all of the window when ffullfilling, else the recorded
// spans): (r + g + b) div 3 in all three colour bytes, top byte kept.
void SetGray();
// Box-filter down-sampling of a scene rectangle by kminimizing into bitmap (rows
// counting upward from its bottom). Raises qm::Exception "desty,copyheight,height"
// when the destination does not fit (nothing copied) and for a factor below 1.
void StretchCopySceneToBitmap(TBitmap& bitmap, int sourcebegx, int sourcelastx,
                              int sourcebegy, int sourcelasty, int destx, int desty,
                              int kminimizing);
// Crops the bitmap to what differs from SceneBackCol plus a margin of 10 pixels;
// pos gets the kept area's top-left corner (scan-line numbering).
void CutBitmapToFilled(TBitmap& bitmap, TPoint& pos);
// Draws the bitmap onto the scene bitmap at its top-left corner; ffullfilling.
void DrawBitmapOnScene(const TBitmap& bitmap);
void DrawBitmapOnScene(const QImage& image);
// Replays a recorded picture with its top-left corner at (left, top); ffullfilling.
void DrawMetafileOnScene(const QPicture& metafile, int left, int top);
// Puts the bitmap on the clipboard as an image.
void CopyBitmapToClipboard(const TBitmap& bitmap);
// The canvas through which text and standard strokes reach the scene bitmap: a
// QImage over SceneBitmap's pixels (see TBitmap::AsImage). Scan-line row r is
// scene y = realbitmapbegy + height - 1 - r.
QImage CurDrawCanvas();

// --- Rectangles (scene coordinates) -------------------------------------------------

// The empty rectangle (Left MaxInt, Top MinInt, Right MinInt, Bottom MaxInt).
constexpr TRect FirstRect() { return {INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX}; }
// rect limited to the scene window. Inline: every figure's projection cuts its box.
inline TRect CutRect(const TRect& rect) {
    TRect r = rect;
    r.Left = r.Left > Scenebegx ? r.Left : Scenebegx;
    r.Right = r.Right < Scenelastx ? r.Right : Scenelastx;
    r.Bottom = r.Bottom > Scenebegy ? r.Bottom : Scenebegy;
    r.Top = r.Top < Scenelasty ? r.Top : Scenelasty;
    return r;
}
// The same box in window coordinates (y downward) of a SceneHeight-high picture.
TRect TurnRect(const TRect& rect);
constexpr TRect UniteRects(const TRect& rect1, const TRect& rect2) {
    return {rect1.Left < rect2.Left ? rect1.Left : rect2.Left,
            rect1.Top > rect2.Top ? rect1.Top : rect2.Top,
            rect1.Right > rect2.Right ? rect1.Right : rect2.Right,
            rect1.Bottom < rect2.Bottom ? rect1.Bottom : rect2.Bottom};
}
// False when the rectangle lies wholly outside 0..SceneWidth - 1 by 0..SceneHeight - 1.
inline bool RectInScene(const TRect& rect) {
    return !(rect.Left >= SceneWidth || rect.Right < 0 || rect.Bottom >= SceneHeight || rect.Top < 0);
}

// --- Sphere-map redirection ---------------------------------------------------------

// Saves the scene state, sets the window to 0..99 by 0..99, kamzx 1, kamzy
// optionsvycoef, switches every buffer and record off, and points Rows[i] at row i
// of the map.
void SetMapToScene(TSphereMap& map);
// Puts the saved state back and re-derives the rows from the scene bitmap.
void RestoreSceneFromMap();

}  // namespace qm
