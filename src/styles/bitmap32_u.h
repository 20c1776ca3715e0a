#pragma once
// The 32-bit bitmap with a row table (TBitmap32) and the image map of signed components
// (TImageMap), used by the two-parameter scan map and the graph digitiser.
//
// TBitmap32 holds a QImage of Format_RGB32 and a table of its row addresses, so pixels
// are read and written directly as IntColor values (red in bits 16-23, blue in bits
// 0-7) by row and column: Row(y)[x] is the pixel at column x of row y, rows from the
// top. Byte 3 of every pixel is kept 0: the value -1 (all 32 bits set) marks an absent
// pixel in the comparison operations, and Qt's painter writes 0xFF there, so canvas
// drawing and loaded files have it cleared afterwards (a white pixel is 0x00FFFFFF,
// never the absent mark).
//
// On top of that: drawing primitives in floating-point coordinates (points, lines with
// edge blending, discs, squares, rectangles), integer enlargement, reduction and
// rotation of pictures, and comparison of two pictures.
//
// Rectangles and points outside the bitmap are cut to it or skipped; no operation
// writes or reads outside the picture.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QImage>

#include "foundation/MyStreams_u.h"  // TFont
#include "render/declarationsforbitmap.h"
#include "styles/MySystemTypes_u.h"

class QPainter;

namespace qm {

class TJPEGImage;
class TImageMap;

// The value of an absent pixel.
inline constexpr IntColor AbsentPixel = 0xFFFFFFFFu;

class TBitmap32 {
public:
    // The widest row addressed (indexes 0 .. MaxRowWidth - 1).
    static constexpr int MaxRowWidth = 100001;

    // An empty bitmap: BackColor white, the canvas brush clear, the canvas font
    // "Courier New" bold.
    TBitmap32();
    TBitmap32(int width, int height);
    TBitmap32(const TBitmap32& other);
    TBitmap32& operator=(const TBitmap32& other);
    ~TBitmap32();

    // A new bitmap of the picture's size with the picture drawn at (0, 0).
    static std::unique_ptr<TBitmap32> CreateFromBitmap(const QImage& bitmap);
    // Reads a picture file (any format Qt reads), takes its size and draws it at (0, 0);
    // false with a reason, the bitmap unchanged, when it cannot be read.
    bool LoadImageFromFile(const std::string& filename, std::string* error = nullptr);
    // Copies the other bitmap; the size follows, the drawing range stays as it was.
    void AssignOther(const TBitmap32& otherbitmap);

    // Size as last set through this class.
    int GetWidth() const { return FWidth; }
    int GetHeight() const { return FHeight; }
    // Nothing when the value equals the current one; otherwise the picture is resized
    // (the top-left part kept, new pixels 0), the rows rebuilt and the drawing range and
    // middle of the changed dimension reset to the whole bitmap. Negative sizes count as
    // 0; a width beyond MaxRowWidth is cut to it.
    void SetWidth(int value);
    void SetHeight(int value);
    void SetSize(int newwidth, int newheight);
    // One row address per row.
    void UpdateRows();
    // Row y (0 at the top).
    IntColor* Row(int y) const { return fRows[static_cast<std::size_t>(y)]; }
    IntColor Pixel(int x, int y) const { return fRows[static_cast<std::size_t>(y)][x]; }
    // The picture (byte 3 of the pixels is 0; Qt ignores it in this format).
    const QImage& Image() const { return image_; }

    // Clamps begx and begy to at least 0, lastx to at most FWidth - 1 and lasty to at
    // most FHeight - 1.
    void CheckXYRanges(int& begx, int& lastx, int& begy, int& lasty) const;

    // The picture on the clipboard as an image.
    void CopyToClipboard() const;
    // A new JPEG picture of FWidth x FHeight (quality 90); null for an empty bitmap.
    std::unique_ptr<TJPEGImage> GetAsJpeg() const;
    // A new bitmap of the rectangle's size with this picture drawn at (-Begx, -Begy).
    std::unique_ptr<TBitmap32> GetSubRect(const TMyRect& rect) const;

    // Draws through Qt on the picture with the canvas font and a clear brush; byte 3 is
    // cleared afterwards.
    void DrawOnCanvas(const std::function<void(QPainter&)>& draw);

    // ---- Filling and simple shapes (colours are IntColor).
    // The drawing range filled with BackColor.
    void Clear();
    // Rows Begy..Lasty, columns Begx..Lastx (cut to the bitmap).
    void FillRect(const TMyRect& rect, IntColor col);
    void FillAll(IntColor col);
    // Written when 0 <= x < FWidth and 0 <= y < FHeight.
    void PutPoint(int x, int y, IntColor col);
    // Both coordinates rounded (halves to even); written inside the drawing range.
    void PutCountedPoint(double vx, double vy, IntColor col);
    // The square from xcent - sqsize div 2 to that + sqsize - 1 (likewise in y), each
    // end cut to the bitmap.
    void PutSquare(int xcent, int ycent, int sqsize, IntColor col);
    // A filled disc of radius vr + 0.5 (nothing when vr < 1), cut to the drawing range.
    void PutSimpleSphere(double vx, double vy, double vr, IntColor col);
    // An ellipse outline through the canvas (pen 1 pixel) in the box (xcent - rad + 1,
    // ycent - rad + 1) to (xcent + rad - 1, ycent + rad - 1).
    void PutSimpleCircle(int xcent, int ycent, int rad, IntColor col);
    // A canvas line with a solid pen 1 pixel wide; wid has no effect.
    void PutSimpleLine(int x1, int y1, int x2, int y2, int wid, IntColor col);
    // The four sides through PutLine (clipped, no edge blending); the third argument
    // has no effect.
    void PutSimpleRect(const TMyRect& rect, IntColor col, bool unused = false);

    // ---- Lines.
    // Unless alwaysinscene the segment is first cut to the drawing range
    // (CutLineToScene; nothing when rejected); then the blended edge (onedge) or the
    // plain line.
    void PutLine(double vx1, double vy1, double vx2, double vy2, IntColor col, bool onedge, bool edgeinleft,
                 bool alwaysinscene);
    // The end points, then the walk along the major axis (x when |dy| <= |dx|; along x
    // nothing more when |dx| <= 1) with the minor coordinate in 16.16 fixed point,
    // starting at Round(m 65536) + 0x8FFF.
    void PutCountedLine(double vx1, double vy1, double vx2, double vy2, IntColor col);
    // With onedge the same walk without the end points, each pixel blended with the
    // line colour by its share of the pixel (see the .cpp); without, only the end
    // points. transp has no effect.
    void PutAnyCountedLine(double vx1, double vy1, double vx2, double vy2, IntColor col, bool transp, bool onedge,
                           bool edgeinleft);
    // Cuts the segment to the window FBegx + 0.1 .. FLastx - 0.1 by FBegy + 0.1 ..
    // FLasty - 0.1; false when nothing of it is left.
    bool CutLineToScene(double& vx1, double& vy1, double& vx2, double& vy2) const;

    // ---- Picture operations.
    // Enlargement by the integer factor ksize: source pixel (x, y) of the clamped source
    // rectangle covers the ksize x ksize block at (destx + ksize (x - sbx), desty +
    // ksize (y - sby)), cut to this bitmap.
    void StretchDraw_Maximize(const TBitmap32& sourcebitmap, int sourcex, int sourcey, int sourcewidth,
                              int sourceheight, int destx, int desty, int ksize);
    // Reduction by ksize: each destination pixel the byte-wise integer average of its
    // ksize x ksize source block; byte 3 is 0.
    void StretchDraw_Minimize(const TBitmap32& sourcebitmap, int sourcex, int sourcey, int sourcewidth,
                              int sourceheight, int destx, int desty, int ksize);
    // Every pixel of this bitmap takes the source pixel at its place turned by
    // -sourcerotangle about (sourcerpx, sourcerpy), when that lies in the source
    // rectangle; otherwise it stays.
    void RotatedDraw(const TBitmap32& sourcebitmap, int sourcex, int sourcey, int sourcewidth, int sourceheight,
                     double sourcerpx, double sourcerpy, double sourcerotangle, int destx, int desty);
    void RotatedDraw_Maximize(const TBitmap32& sourcebitmap, int sourcex, int sourcey, int sourcewidth,
                              int sourceheight, double sourcerpx, double sourcerpy, double sourcerotangle,
                              int destx, int desty, int ksize);
    // The picture reduced in place by k (byte-wise integer averages of k x k blocks),
    // then resized to width div k x height div k.
    void Minimize(int k);

    // ---- Comparison (bytes 0, 1, 2 are the channels; a pixel of -1 is absent).
    // Null when the sizes differ.
    std::unique_ptr<TBitmap32> GetAbsDifferencePicture(const TBitmap32& minusbitmap) const;
    std::unique_ptr<TImageMap> GetDifferencePicture(const TBitmap32& minusbitmap) const;
    std::unique_ptr<TImageMap> GetAsImageMap() const;
    // The mean over the pixels present in both of the sum of the three squared channel
    // differences (no root); 1e50 when none counts. The rectangle form counts columns
    // left..right and rows top..bottom (inclusive); 1e50 also when bottom < top.
    double GetRMSAgreementWithOtherBitmap(const TBitmap32& otherbitmap) const;
    double GetRMSAgreementWithOtherBitmap(const TBitmap32& otherbitmap, const TMyRect& comparerect) const;
    // 0.5 (sum of the squared channel differences of horizontal neighbours + the same of
    // vertical neighbours) / width / height.
    double GetSmoothSum() const;
    // Test operations: each pixel replaced by a random colour with the probability;
    // each colour byte c replaced by min(c^2, 255).
    void _AddRandomNoise(double badpointprobability);
    void _RecountAsSqr();

    // The drawing range (inclusive) and its middle; after every resize the whole bitmap.
    int FBegx = 0;
    int FLastx = -1;
    int FBegy = 0;
    int FLasty = -1;
    double FMidx = -0.5;
    double FMidy = -0.5;
    // The colour Clear fills with.
    IntColor BackColor = 0x00FFFFFFu;
    // The canvas font.
    TFont CanvasFont;

private:
    void Resize(int newwidth, int newheight);
    void ResetRangeX();
    void ResetRangeY();
    // Byte 3 of every pixel := 0.
    void ClearTopBytes();
    void WriteInRange(int x, int y, IntColor col);

    QImage image_;
    std::vector<IntColor*> fRows;
    int FWidth = 0;
    int FHeight = 0;
};

// A picture as signed integer components per pixel, for arithmetic on differences.
class TImageMap {
public:
    // Components from bytes 0, 1 and 2 of a pixel, and the absent mark (0 present,
    // positive absent).
    using TCell = std::array<std::int32_t, 4>;

    TImageMap() = default;
    ~TImageMap() { SetSize(0, 0); }

    // Frees all rows and makes new zero-filled ones.
    void SetSize(int newwidth, int newheight);
    int FWidth = 0;
    int FHeight = 0;
    std::vector<std::vector<TCell>> FRows;

    // A bitmap of the map's size: -1 for an absent cell; otherwise the absolute
    // components (each at most 255), the byte-0 component in bits 16-23, the byte-1
    // component in bits 8-15 and the byte-2 component in bits 0-7.
    std::unique_ptr<TBitmap32> GetAbsBitmap() const;
    // A map of this map's size: the component differences this - other where both cells
    // are present, the mark 1 otherwise.
    std::unique_ptr<TImageMap> GetDifferenceMap(const TImageMap& othermap) const;
};

}  // namespace qm
