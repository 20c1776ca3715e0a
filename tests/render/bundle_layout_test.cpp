// The fast cylinder's bundle laid out by the AVX-512 lighting lanes as they split its lines
// (groups of four or five lines packed into two steps of eight lanes, wider groups a step
// per row of pieces), against the plain form: every pixel, depth, identity and recorded
// span, with shadows and without, over the whole window and in one band of its rows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "raster_fixture.h"
#include "render/bitmapfuncs32b3d_cylinders.h"
#include "render/bitmapfuncs32b3d_lines.h"
#include "render/bitmapfuncs32b3d_record.h"
#include "render/framebands.h"
#include "render/rastersimd.h"

namespace qm {
namespace {

using test::RasterTest;
using test::TWindowBits;

class BundleLayOut : public RasterTest {};

// Bundles of one to seventeen lines (radii 0.4 to 6.2 pixels), turned every way, in a grid
// inside the window; drawn with the plain forms, the AVX2 lanes and the AVX-512 lanes.
TEST_F(BundleLayOut, GroupsOfEveryWidthGiveThePlainFormsBits) {
    if (!raster::Avx2Enabled()) GTEST_SKIP() << "the processor has no AVX2";
    constexpr int W = 360, H = 240;
    const tSurface red = Surface({0.8, 0.1, 0.1}, {0.8, 0.1, 0.1}, GrayColor(0.2), 4);
    const tSurface blue = Surface({0.1, 0.1, 0.8}, {0.1, 0.1, 0.8}, GrayColor(0.2), 4);
    const tSurface shiny = Surface({0.1, 0.7, 0.2}, {0.2, 0.9, 0.1}, GrayColor(0.6), 30);
    const auto draw = [&](int form, TBandContext* band) {
        PrepareForForm(form, W, H);
        CurBand = band;
        int id = 1;
        for (int k = 0; k < 54; ++k) {
            const double r = 0.4 + 0.11 * k;
            const double cx = 20.0 + 40.0 * (k % 9), cy = 20.0 + 40.0 * (k / 9);
            const double a = 0.41 * k;
            const double dx = 12.0 * std::cos(a), dy = 12.0 * std::sin(a);
            PutCountedFast3dCylinder(cx - dx, cy - dy, cx + dx, cy + dy, r, r * (k % 3 == 0 ? 1.0 : 0.75),
                                     -0.7 + 0.026 * k, 10.0 + 0.5 * k, 14.0 + 0.3 * k, 0.5 + 0.05 * k, id++,
                                     k % 2 == 0 ? shiny : red, k % 4 == 1 ? shiny : blue, 0.25 + 0.01 * k,
                                     0.04 * (k % 6), false);
        }
        CurBand = nullptr;
        AllowEveryForm();
        return WindowBits(W, H);
    };
    for (const bool shadows : {false, true}) {
        SCOPED_TRACE(::testing::Message() << "shadows " << shadows);
        if (shadows) {
            // An oblique main light over a map of random depths around the lines' shadow
            // points, empty in patches.
            const auto [zlo, zhi] = CastObliqueShadows(W, H, 5.0, 45.0);
            ASSERT_LT(zhi, 30000.0);
            test::TUniforms cells{7u};
            test::FillShadowsInPatches(23, 37, 4, zlo, zhi, cells);
        }
        const TWindowBits plain = draw(0, nullptr);
        EXPECT_GT(static_cast<int>(Painted().size()), W * H / 10);
        for (int form = 1; form <= (raster::Avx512Enabled() ? 2 : 1); ++form) {
            SCOPED_TRACE(form == 1 ? "AVX2" : "AVX-512");
            const TWindowBits lanes = draw(form, nullptr);
            ExpectSameWindowBits(lanes, plain, W);
            // As one band of a frame in bands: the band's rows as the whole picture has
            // them, nothing beyond them (the band cuts through a row of bundles).
            TBandContext band;
            band.begy = 47;
            band.lasty = 113;
            band.replay = true;
            band.late.sectors = sectors;
            const TWindowBits inband = draw(form, &band);
            for (std::size_t i = 0; i < plain.pixels.size(); ++i) {
                const int x = static_cast<int>(i) % W, y = static_cast<int>(i) / W;
                const bool inside = y >= band.begy && y <= band.lasty;
                ASSERT_EQ(inband.pixels[i], inside ? plain.pixels[i] : Back) << "pixel in the band " << x << "," << y;
                if (inside) {
                    ASSERT_EQ(inband.depths[i], plain.depths[i]) << "depth in the band " << x << "," << y;
                }
            }
        }
    }
}


// Lines from inside the window to end points at and beyond the lay-out's rounding range
// (2^51 and on, where adding and taking away 1.5 x 2^52 no longer rounds), at infinities
// or no number, one coordinate at a time or both, laid out from pieces in memory and by
// the lanes: every pixel, depth, identity and recorded span as the plain form has them.
TEST_F(BundleLayOut, EndsBeyondTheRoundingRangeGiveThePlainFormsBits) {
    if (!raster::Avx2Enabled()) GTEST_SKIP() << "the processor has no AVX2";
    constexpr int W = 120, H = 80;
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double far[] = {0x1p51 - 1.0, 0x1p51, 0x1p51 + 2.0, 0x1p52 - 1.0, 0x1p52, 0x1.8p52, 0x1p53, 1e300,
                          -0x1p51 + 1.0, -0x1p51, -0x1p51 - 2.0, -0x1p52, -0x1.8p52, -0x1.8p52 + 3.0, -0x1p53,
                          -1e300, inf, -inf, std::numeric_limits<double>::quiet_NaN()};
    constexpr int count = static_cast<int>(sizeof(far) / sizeof(far[0]));
    test::TUniforms next{5353u};
    std::vector<TBundleLine> lines;
    for (int k = 0; k < 3 * count; ++k) {
        const double x = 10.0 + 100.0 * next(), y = 10.0 + 60.0 * next(), z = 10.0 + 20.0 * next();
        const double v = far[k % count];
        // The far end's x, its y, or both far (the other coordinate inside the window).
        const double fx = k / count == 1 ? 5.0 + 110.0 * next() : v;
        const double fy = k / count == 0 ? 5.0 + 70.0 * next() : v;
        const auto col = static_cast<IntColor>(0x00102030u + 0x00010203u * static_cast<unsigned>(k));
        lines.push_back({x, y, z, fx, fy, z + 5.0, col, col ^ 0x00FFFFFFu, col, col, k % 5 == 0, k % 2 == 0});
        lines.push_back({fx, fy, z, x, y, z + 1.0, col, col ^ 0x00FF00FFu, col, col, false, false});
    }
    const auto draw = [&](int form, bool alwaysinscene) {
        PrepareForForm(form, W, H);
        PutComplexLines(lines, 0.4, 0.2, false, alwaysinscene);
        AllowEveryForm();
        return WindowBits(W, H);
    };
    for (const bool alwaysinscene : {true, false}) {
        SCOPED_TRACE(::testing::Message() << "always in the scene " << alwaysinscene);
        const TWindowBits plain = draw(0, alwaysinscene);
        EXPECT_GT(static_cast<int>(Painted().size()), W * H / 20);
        ExpectEveryFormAsPlain([&](int form) { return draw(form, alwaysinscene); }, plain, W);
    }
}

}  // namespace
}  // namespace qm
