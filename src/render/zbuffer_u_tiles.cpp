// Farthest stored depth per tile of the depth buffer.
#include "render/zbuffer_u_tiles.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "render/zbuffer_u.h"

namespace qm {

TDepthTiles DepthTiles;

void TDepthTiles::Begin() {
    active_ = depthbuffersize > 0 && Depth.Width() > 0 && Depth.Height() > 0;
    if (!active_) return;
    begx_ = Depth.BegX();
    begy_ = Depth.BegY();
    width_ = Depth.Width();
    height_ = Depth.Height();
    tilesx_ = (width_ + TileSize - 1) >> TileShift;
    tilesy_ = (height_ + TileSize - 1) >> TileShift;
    // The storage stays from frame to frame; it grows only with the picture.
    const auto count = static_cast<std::size_t>(tilesx_) * static_cast<std::size_t>(tilesy_);
    bound_.resize(count);
    stale_.resize(count);
    Forget();
}

void TDepthTiles::End() { active_ = false; }

void TDepthTiles::Forget() {
    std::fill(stale_.begin(), stale_.end(), std::uint8_t{1});
    std::fill(bound_.begin(), bound_.end(), std::numeric_limits<float>::infinity());
}

bool TDepthTiles::TileRange(int begx, int lastx, int begy, int lasty, int& tx0, int& tx1, int& ty0,
                            int& ty1) const {
    // Box relative to the buffer, cut to it (in 64 bits: the box may be anywhere).
    const std::int64_t x0 = std::max<std::int64_t>(std::int64_t{begx} - begx_, 0);
    const std::int64_t x1 = std::min<std::int64_t>(std::int64_t{lastx} - begx_, width_ - 1);
    const std::int64_t y0 = std::max<std::int64_t>(std::int64_t{begy} - begy_, 0);
    const std::int64_t y1 = std::min<std::int64_t>(std::int64_t{lasty} - begy_, height_ - 1);
    if (x1 < x0 || y1 < y0) return false;
    tx0 = static_cast<int>(x0 >> TileShift);
    tx1 = static_cast<int>(x1 >> TileShift);
    ty0 = static_cast<int>(y0 >> TileShift);
    ty1 = static_cast<int>(y1 >> TileShift);
    return true;
}

float TDepthTiles::Examine(int tx, int ty) const {
    const int x0 = tx << TileShift;
    const int y0 = ty << TileShift;
    const int w = std::min(TileSize, width_ - x0);
    const int h = std::min(TileSize, height_ - y0);
    // A NaN passes every depth test, so it must never let a figure be skipped.
    constexpr float inf = std::numeric_limits<float>::infinity();
#if defined(__SSE2__)
    if (w == TileSize) {
        // Whole rows of eight: four lanes at a time (plain SSE2, on every x86-64).
        __m128 m = _mm_set1_ps(-inf);
        __m128 nan = _mm_setzero_ps();
        const TRowsView<float> rows = Depth.View();
        for (int y = 0; y < h; ++y) {
            const float* p = rows.Ptr(begx_ + x0, begy_ + y0 + y);
            const __m128 a = _mm_loadu_ps(p);
            const __m128 b = _mm_loadu_ps(p + 4);
            nan = _mm_or_ps(nan, _mm_or_ps(_mm_cmpunord_ps(a, a), _mm_cmpunord_ps(b, b)));
            m = _mm_max_ps(m, _mm_max_ps(a, b));
        }
        if (_mm_movemask_ps(nan) != 0) return inf;
        m = _mm_max_ps(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(1, 0, 3, 2)));
        m = _mm_max_ps(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(2, 3, 0, 1)));
        return _mm_cvtss_f32(m);
    }
#endif
    float m = -inf;
    for (int y = 0; y < h; ++y) {
        const float* p = Depth.Ptr(begx_ + x0, begy_ + y0 + y);
        for (int x = 0; x < w; ++x) {
            const float v = p[x] == p[x] ? p[x] : inf;
            m = v > m ? v : m;
        }
    }
    return m;
}

bool TDepthTiles::Hidden(int begx, int lastx, int begy, int lasty, double zmin) {
    if (!active_ || !(zmin == zmin)) return false;
    int tx0 = 0, tx1 = 0, ty0 = 0, ty1 = 0;
    if (!TileRange(begx, lastx, begy, lasty, tx0, tx1, ty0, ty1)) return true;
    // A bound found before figures were drawn over its tile is still a bound (depths
    // only drop): it can hide the figure as it is. A tile is examined again only when
    // its old bound does not hide the figure, and only after every tile whose bound is
    // up to date has been asked, so that a figure shown by such a tile costs nothing.
    const auto tile = [this](int tx, int ty) {
        return static_cast<std::size_t>(ty) * static_cast<std::size_t>(tilesx_) + static_cast<std::size_t>(tx);
    };
    for (int ty = ty0; ty <= ty1; ++ty)
        for (int tx = tx0; tx <= tx1; ++tx) {
            const std::size_t t = tile(tx, ty);
            if (!stale_[t] && !(static_cast<double>(bound_[t]) < zmin)) return false;
        }
    for (int ty = ty0; ty <= ty1; ++ty)
        for (int tx = tx0; tx <= tx1; ++tx) {
            const std::size_t t = tile(tx, ty);
            if (static_cast<double>(bound_[t]) < zmin) continue;
            bound_[t] = Examine(tx, ty);
            stale_[t] = 0;
            if (!(static_cast<double>(bound_[t]) < zmin)) return false;
        }
    return true;
}

void TDepthTiles::Touched(int begx, int lastx, int begy, int lasty) {
    if (!active_) return;
    int tx0 = 0, tx1 = 0, ty0 = 0, ty1 = 0;
    if (!TileRange(begx, lastx, begy, lasty, tx0, tx1, ty0, ty1)) return;
    for (int ty = ty0; ty <= ty1; ++ty) {
        std::uint8_t* row = stale_.data() + static_cast<std::size_t>(ty) * static_cast<std::size_t>(tilesx_);
        std::fill(row + tx0, row + tx1 + 1, std::uint8_t{1});
    }
}

namespace {

// Pixels beyond the bounds of a real coordinate: at most floor(v) - 1 and at least
// ceil(v) + 1 (truncation is off by at most one either way), limited far beyond any
// window. v is a number.
int LowPixel(double v) {
    constexpr double lim = 1e9;
    return static_cast<int>(v < -lim ? -lim : (v > lim ? lim : v)) - 2;
}
int HighPixel(double v) {
    constexpr double lim = 1e9;
    return static_cast<int>(v < -lim ? -lim : (v > lim ? lim : v)) + 2;
}

bool AllNumbers(double a, double b, double c, double d) { return a == a && b == b && c == c && d == d; }

}  // namespace

bool HiddenArea(double x0, double x1, double y0, double y1, double zmin) {
    if (!DepthTiles.Active() || !AllNumbers(x0, x1, y0, y1)) return false;
    return DepthTiles.Hidden(LowPixel(x0), HighPixel(x1), LowPixel(y0), HighPixel(y1), zmin);
}

void TouchedArea(double x0, double x1, double y0, double y1) {
    if (!DepthTiles.Active()) return;
    if (!AllNumbers(x0, x1, y0, y1)) {
        DepthTiles.Forget();
        return;
    }
    DepthTiles.Touched(LowPixel(x0), HighPixel(x1), LowPixel(y0), HighPixel(y1));
}

double NearestDepth(double z, double zr) {
    const double r = std::fabs(zr);
    // The margin is far above the rounding of the depth formulas, far below any gap
    // between figures that matters.
    return z - r - 1e-7 * (1.0 + std::fabs(z) + r);
}

}  // namespace qm
