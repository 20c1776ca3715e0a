#pragma once
// Farthest stored depth per 8 x 8 tile of the depth buffer, for skipping whole figures
// that lie behind everything already drawn where they would go.
//
// A depth-tested pixel is drawn only when its depth is not greater than the stored one
// (lines: smaller). When every stored depth under a figure's bounding box is smaller
// than the figure's nearest depth, no pixel of the figure passes, so the figure can
// skip its pixel work (it must still record what it records unconditionally, such as a
// cylinder's outline). This changes no pixel, no depth and no record.
//
// The bounds are kept only while the frame draws its figures (Begin .. End). During that
// time every depth write of the rasterisers lowers the stored value (a pixel is written
// only when its depth is not greater, and a float rounds monotonically), so a bound
// found earlier stays an upper bound: a tile is re-examined only to make the bound
// tighter after figures were drawn over it (Touched). Clearing or erasing the depth
// buffer raises values; those operations forget every bound (Forget).
#include <cstdint>
#include <vector>

namespace qm {

class TDepthTiles {
public:
    static constexpr int TileShift = 3;
    static constexpr int TileSize = 1 << TileShift;

    // Starts keeping bounds for the current depth buffer (Depth); every tile unknown.
    void Begin();
    // Stops keeping bounds.
    void End();
    bool Active() const { return active_; }
    // Every bound unknown (the depth buffer was cleared or erased).
    void Forget();

    // True while keeping bounds when every stored depth in the box (scene pixels,
    // inclusive, cut to the depth buffer) is smaller than zmin: a figure whose depths
    // are all at least zmin draws nothing there. A box outside the buffer is hidden.
    bool Hidden(int begx, int lastx, int begy, int lasty, double zmin);
    // The depths in the box may have dropped: their tiles are re-examined when next asked.
    void Touched(int begx, int lastx, int begy, int lasty);

private:
    // Clips the box to the buffer and turns it into tile indices; false when empty.
    bool TileRange(int begx, int lastx, int begy, int lasty, int& tx0, int& tx1, int& ty0, int& ty1) const;
    // The farthest depth of tile (tx, ty); a tile holding a NaN gets +infinity.
    float Examine(int tx, int ty) const;

    bool active_ = false;
    int begx_ = 0;  // the depth buffer's window when Begin ran
    int begy_ = 0;
    int width_ = 0;
    int height_ = 0;
    int tilesx_ = 0;
    int tilesy_ = 0;
    std::vector<float> bound_;         // per tile: no stored depth is greater (+inf: unknown)
    std::vector<std::uint8_t> stale_;  // per tile: bound_ may be lowered by examining the tile
};

// The bounds of the frame's figure pass.
extern TDepthTiles DepthTiles;

// Hidden for a figure whose pixels all lie within x0..x1 by y0..y1 (real scene
// coordinates, widened here by a pixel or two for rounding) and whose depths are all at least
// zmin. False when the bounds are not kept or a value is no number.
bool HiddenArea(double x0, double x1, double y0, double y1, double zmin);
// Touched for the pixels within x0..x1 by y0..y1 (widened the same way).
void TouchedArea(double x0, double x1, double y0, double y1);
// A depth not above any depth z + zr x f with |f| <= 1 comes to after rounding: the
// nearest depth of a figure whose centre line lies at z and whose depth radius is zr.
double NearestDepth(double z, double zr);

}  // namespace qm
