// The 32-bit bitmap's picture operations: integer enlargement and reduction, rotation.
#include <algorithm>
#include <cmath>

#include "styles/bitmap32_u.h"

namespace qm {

namespace {

// The byte-wise integer average of a k x k block of rows starting at (x0, y0); byte 3
// is 0.
IntColor BlockAverage(const TBitmap32& source, int x0, int y0, int k) {
    // The sums are 64-bit because a large block overflows 32 bits: 5000 x 5000 pixels of 255 add
    // up to about 6.4e9. The block is not checked against the source, so callers must pass one
    // that lies wholly inside it.
    std::uint64_t sum[3] = {0, 0, 0};
    for (int y = y0; y < y0 + k; ++y) {
        const IntColor* row = source.Row(y);
        for (int x = x0; x < x0 + k; ++x) {
            const IntColor c = row[x];
            sum[0] += c & 0xFF;
            sum[1] += (c >> 8) & 0xFF;
            sum[2] += (c >> 16) & 0xFF;
        }
    }
    const std::uint64_t n = static_cast<std::uint64_t>(k) * static_cast<std::uint64_t>(k);
    // The division drops the fraction: channel values 1, 2, 2, 2 give 7 / 4 = 1.
    return static_cast<IntColor>((sum[2] / n) << 16 | (sum[1] / n) << 8 | (sum[0] / n));
}

// The source rectangle from (x, y) of width x height, cut to the source bitmap.
struct TSourceRect {
    // All four ends are inclusive, so a single pixel has begx equal to lastx.
    int begx, lastx, begy, lasty;
    bool Empty() const { return lastx < begx || lasty < begy; }
};
// A width or height of 0 puts the last index before the first, which Empty reports.
TSourceRect ClampedSource(const TBitmap32& source, int x, int y, int width, int height) {
    TSourceRect r{x, x + width - 1, y, y + height - 1};
    source.CheckXYRanges(r.begx, r.lastx, r.begy, r.lasty);
    return r;
}

}  // namespace

void TBitmap32::StretchDraw_Maximize(const TBitmap32& sourcebitmap, int sourcex, int sourcey, int sourcewidth,
                                     int sourceheight, int destx, int desty, int ksize) {
    const TSourceRect s = ClampedSource(sourcebitmap, sourcex, sourcey, sourcewidth, sourceheight);
    if (ksize < 1 || s.Empty()) return;
    // Three source columns enlarged by 4 at destx 10 cover 10..21. If the source was cut on its
    // left, the first remaining column still lands at destx.
    int dbx = destx, dlx = destx + ksize * (s.lastx - s.begx + 1) - 1;
    int dby = desty, dly = desty + ksize * (s.lasty - s.begy + 1) - 1;
    CheckXYRanges(dbx, dlx, dby, dly);
    for (int y = dby; y <= dly; ++y) {
        // The cut start is never below desty, so the difference is not negative and the division
        // rounds down. Likewise in x: with destx -5 and ksize 4, column 0 reads source column begx
        // + 1.
        const IntColor* src = sourcebitmap.Row(s.begy + (y - desty) / ksize);
        IntColor* dest = Row(y);
        for (int x = dbx; x <= dlx; ++x) dest[x] = src[s.begx + (x - destx) / ksize];
    }
}

void TBitmap32::StretchDraw_Minimize(const TBitmap32& sourcebitmap, int sourcex, int sourcey, int sourcewidth,
                                     int sourceheight, int destx, int desty, int ksize) {
    const TSourceRect s = ClampedSource(sourcebitmap, sourcex, sourcey, sourcewidth, sourceheight);
    if (ksize < 1 || s.Empty()) return;
    // Only whole blocks count: 10 source columns reduced by 4 give 2 pixels, and the last two
    // columns are not used. A rectangle smaller than ksize gives none.
    int dbx = destx, dlx = destx + (s.lastx - s.begx + 1) / ksize - 1;
    int dby = desty, dly = desty + (s.lasty - s.begy + 1) / ksize - 1;
    CheckXYRanges(dbx, dlx, dby, dly);
    for (int y = dby; y <= dly; ++y)
        for (int x = dbx; x <= dlx; ++x)
            Row(y)[x] = BlockAverage(sourcebitmap, s.begx + ksize * (x - destx), s.begy + ksize * (y - desty), ksize);
}

// Works without a second buffer because rows and columns are written in ascending order, so no
// block still to be read has been overwritten. With k 2, pixel 1 of row 0 is made from columns 2
// and 3.
void TBitmap32::Minimize(int k) {
    if (k < 1) return;
    const int newwidth = FWidth / k;
    const int newheight = FHeight / k;
    // Each new pixel lands at or before the block it is made of.
    for (int i = 0; i < newheight; ++i)
        for (int j = 0; j < newwidth; ++j) Row(i)[j] = BlockAverage(*this, k * j, k * i, k);
    // The size changes last, as the averages need the full picture; Resize then keeps the top-left
    // part, where the results are.
    SetSize(newwidth, newheight);
}

void TBitmap32::RotatedDraw(const TBitmap32& sourcebitmap, int sourcex, int sourcey, int sourcewidth,
                            int sourceheight, double sourcerpx, double sourcerpy, double sourcerotangle, int destx,
                            int desty) {
    RotatedDraw_Maximize(sourcebitmap, sourcex, sourcey, sourcewidth, sourceheight, sourcerpx, sourcerpy,
                         sourcerotangle, destx, desty, 1);
}

void TBitmap32::RotatedDraw_Maximize(const TBitmap32& sourcebitmap, int sourcex, int sourcey, int sourcewidth,
                                     int sourceheight, double sourcerpx, double sourcerpy, double sourcerotangle,
                                     int destx, int desty, int ksize) {
    if (ksize < 1) return;
    // Each destination pixel looks up its source, so the turn is applied backwards and the drawn
    // picture has no gaps.
    const double a = -sourcerotangle;
    const double c = std::cos(a);
    const double s = std::sin(a);
    // One pixel to the right in the destination is a step of 1 / ksize along the turned axis in
    // the source, so the inner loop needs only two additions per pixel.
    const double stepx = c / ksize;
    const double stepy = s / ksize;
    // The source rectangle, within the source bitmap.
    const TSourceRect rect = ClampedSource(sourcebitmap, sourcex, sourcey, sourcewidth, sourceheight);
    for (int i = 0; i < FHeight; ++i) {
        const double v = static_cast<double>(i + sourcey - desty) / ksize;
        const double u0 = static_cast<double>(sourcex - destx) / ksize;
        // The source position for column 0 is computed afresh for each row, so rounding errors of
        // the additions do not carry over from row to row. At angle 0 and ksize 1, pixel (destx,
        // desty) reads (sourcex, sourcey).
        double xs = sourcerpx + (u0 - sourcerpx) * c - (v - sourcerpy) * s;
        double ys = sourcerpy + (v - sourcerpy) * c + (u0 - sourcerpx) * s;
        IntColor* dest = Row(i);
        for (int j = 0; j < FWidth; ++j) {
            const double rx = std::nearbyint(xs);
            const double ry = std::nearbyint(ys);
            // Compared as doubles before the cast, so only positions inside the rectangle become
            // indexes; an empty rectangle matches nothing.
            if (rx >= rect.begx && rx <= rect.lastx && ry >= rect.begy && ry <= rect.lasty)
                dest[j] = sourcebitmap.Row(static_cast<int>(ry))[static_cast<int>(rx)];
            xs += stepx;
            ys += stepy;
        }
    }
}

}  // namespace qm
