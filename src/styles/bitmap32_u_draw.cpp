// The 32-bit bitmap's picture operations: integer enlargement and reduction, rotation.
#include <algorithm>
#include <cmath>

#include "styles/bitmap32_u.h"

namespace qm {

namespace {

// The byte-wise integer average of a k x k block of rows starting at (x0, y0); byte 3
// is 0.
IntColor BlockAverage(const TBitmap32& source, int x0, int y0, int k) {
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
    return static_cast<IntColor>((sum[2] / n) << 16 | (sum[1] / n) << 8 | (sum[0] / n));
}

}  // namespace

void TBitmap32::StretchDraw_Maximize(const TBitmap32& sourcebitmap, int sourcex, int sourcey, int sourcewidth,
                                     int sourceheight, int destx, int desty, int ksize) {
    if (ksize < 1) return;
    int sbx = sourcex, slx = sourcex + sourcewidth - 1, sby = sourcey, sly = sourcey + sourceheight - 1;
    sourcebitmap.CheckXYRanges(sbx, slx, sby, sly);
    if (slx < sbx || sly < sby) return;
    int dbx = destx, dlx = destx + ksize * (slx - sbx + 1) - 1;
    int dby = desty, dly = desty + ksize * (sly - sby + 1) - 1;
    CheckXYRanges(dbx, dlx, dby, dly);
    for (int y = dby; y <= dly; ++y) {
        const IntColor* src = sourcebitmap.Row(sby + (y - desty) / ksize);
        IntColor* dest = Row(y);
        for (int x = dbx; x <= dlx; ++x) dest[x] = src[sbx + (x - destx) / ksize];
    }
}

void TBitmap32::StretchDraw_Minimize(const TBitmap32& sourcebitmap, int sourcex, int sourcey, int sourcewidth,
                                     int sourceheight, int destx, int desty, int ksize) {
    if (ksize < 1) return;
    int sbx = sourcex, slx = sourcex + sourcewidth - 1, sby = sourcey, sly = sourcey + sourceheight - 1;
    sourcebitmap.CheckXYRanges(sbx, slx, sby, sly);
    if (slx < sbx || sly < sby) return;
    int dbx = destx, dlx = destx + (slx - sbx + 1) / ksize - 1;
    int dby = desty, dly = desty + (sly - sby + 1) / ksize - 1;
    CheckXYRanges(dbx, dlx, dby, dly);
    for (int y = dby; y <= dly; ++y)
        for (int x = dbx; x <= dlx; ++x)
            Row(y)[x] = BlockAverage(sourcebitmap, sbx + ksize * (x - destx), sby + ksize * (y - desty), ksize);
}

void TBitmap32::Minimize(int k) {
    if (k < 1) return;
    const int newwidth = FWidth / k;
    const int newheight = FHeight / k;
    // Each new pixel lands at or before the block it is made of.
    for (int i = 0; i < newheight; ++i)
        for (int j = 0; j < newwidth; ++j) Row(i)[j] = BlockAverage(*this, k * j, k * i, k);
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
    const double a = -sourcerotangle;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double stepx = c / ksize;
    const double stepy = s / ksize;
    // The source rectangle, within the source bitmap.
    int sbx = sourcex, slx = sourcex + sourcewidth - 1, sby = sourcey, sly = sourcey + sourceheight - 1;
    sourcebitmap.CheckXYRanges(sbx, slx, sby, sly);
    for (int i = 0; i < FHeight; ++i) {
        const double v = static_cast<double>(i + sourcey - desty) / ksize;
        const double u0 = static_cast<double>(sourcex - destx) / ksize;
        double xs = sourcerpx + (u0 - sourcerpx) * c - (v - sourcerpy) * s;
        double ys = sourcerpy + (v - sourcerpy) * c + (u0 - sourcerpx) * s;
        IntColor* dest = Row(i);
        for (int j = 0; j < FWidth; ++j) {
            const double rx = std::nearbyint(xs);
            const double ry = std::nearbyint(ys);
            if (rx >= sbx && rx <= slx && ry >= sby && ry <= sly)
                dest[j] = sourcebitmap.Row(static_cast<int>(ry))[static_cast<int>(rx)];
            xs += stepx;
            ys += stepy;
        }
    }
}

}  // namespace qm
