// The fast cylinder's bundle laid out by the AVX-512 lighting lanes as they split its lines
// (groups of four or five lines packed into two steps of eight lanes, wider groups a step
// per row of pieces), against the plain form: every pixel, depth, identity and recorded
// span, with shadows and without, over the whole window and in one band of its rows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "raster_fixture.h"
#include "render/bitmapfuncs32b3d_cylinders.h"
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

}  // namespace
}  // namespace qm
