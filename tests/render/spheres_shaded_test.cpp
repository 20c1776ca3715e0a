// The shaded sphere and the single scene point.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "raster_fixture.h"
#include "render/bitmapfuncs32b3d_spheres.h"

namespace qm {
namespace {

using test::RasterTest;

// Draws shaded spheres and single scene points into a small window, then reads back colours,
// depths and identities through the fixture the class derives from. Expected colours come from
// SpherePixel, which works out the lighting formula separately from the drawing code, or from the
// lighting functions called directly where shadow or a flat shape changes the result. Tests that
// draw repeatedly rely on what the depth buffer holds from the draw before, and call Prepare again
// where they need a fresh window. Shadow tests set up the light and the shadow map before drawing
// the receiver, because the pixels look the map up as they are drawn.
class SpheresShaded : public RasterTest {};

// The lit colour of a sphere pixel, by the formula of the shaded sphere.
IntColor SpherePixel(const tSurface& surf, double vx, double vy, double vr, double zr, int x, int y) {
    // With vr 10, zr 2, dx 6 and dy 0, t is 64 * 4 / 100 = 2.56 and zz is 1.6, so the normal is
    // (0.6, 0, -0.8).
    const double dx = x - vx, dy = y - vy;
    const double t = (vr * vr - dy * dy - dx * dx) * zr * zr / (vr * vr);
    // Rim pixels lie up to half a pixel beyond the radius, where t is negative; clamping gives
    // them a normal lying in the picture plane instead of a NaN. zr must not be 0 here, since the
    // return divides by it.
    const double zz = t > 0 ? std::sqrt(t) : 0.0;
    return FColorToInt(FindColor(surf, {dx / vr, dy / vr, -zz / zr}));
}

TEST_F(SpheresShaded, PointRoundsHalvesToEvenAndRecordsIdentity65535) {
    // Both halves go to the even neighbour: 2.5 to 2 and 3.5 to 4. Rounding halves up would give
    // column 3.
    PutCountedPointS(2.5, 3.5, 5.0, 0x00AA0000, 0);
    EXPECT_EQ(Pixel(2, 4), 0x00AA0000u);
    EXPECT_EQ(IdAt(2, 4), 65535);
    EXPECT_FLOAT_EQ(DepthAt(2, 4), 5.0f);
    // Behind the stored depth: nothing; at equal depth: drawn.
    PutCountedPointS(2.4, 4.4, 6.0, 0x00BB0000, 0);
    EXPECT_EQ(Pixel(2, 4), 0x00AA0000u);
    PutCountedPointS(2.4, 4.4, 5.0, 0x00CC0000, 0);
    EXPECT_EQ(Pixel(2, 4), 0x00CC0000u);
    // Outside the window or no number: nothing.
    PutCountedPointS(-0.6, 3.0, 1.0, 0x00DD0000, 0);
    // 39.6 rounds to column 40, one past the last of the 40 columns, just as -0.6 above rounds to
    // -1.
    PutCountedPointS(39.6, 3.0, 1.0, 0x00DD0000, 0);
    PutCountedPointS(NAN, 3.0, 1.0, 0x00DD0000, 0);
    PutCountedPointS(1e300, 1e300, 1.0, 0x00DD0000, 0);
    EXPECT_EQ(Painted().size(), 1u);
}

TEST_F(SpheresShaded, BelowOnePixelIsOnePointFacingTheViewer) {
    const tSurface surf = BlueSurface();
    PutCountedCool3dSphere(10.2, 20.7, 4.0, 0.9, 1.0, 7, surf, false);
    // A radius under 1 takes the point path: the centre rounds to (10, 21), and the identity
    // recorded is 65535, not the 7 passed in.
    EXPECT_EQ(Painted(), (std::set<std::pair<int, int>>{{10, 21}}));
    EXPECT_EQ(Pixel(10, 21), FColorToInt(FindColor(surf, {0, 0, -1})));
    EXPECT_EQ(IdAt(10, 21), 65535);
}

TEST_F(SpheresShaded, PixelsFollowTheLightingFormulaAndStoreTheirDepth) {
    const tSurface surf = RedSurface();
    const double vx = 20.3, vy = 14.6, vr = 8.2, zr = 1.5, z = 10.0;
    PutCountedCool3dSphere(vx, vy, z, vr, zr, 9, surf, false);
    // All five lie inside the radius of 8.2, so the square root for the depth below needs no
    // clamp.
    const int pts[][2] = {{20, 15}, {14, 12}, {26, 18}, {20, 7}, {27, 15}};
    for (const auto& p : pts) {
        const int x = p[0], y = p[1];
        EXPECT_EQ(Pixel(x, y), SpherePixel(surf, vx, vy, vr, zr, x, y)) << x << "," << y;
        const double dx = x - vx, dy = y - vy;
        const double zz = std::sqrt((vr * vr - dx * dx - dy * dy) * zr * zr / (vr * vr));
        EXPECT_FLOAT_EQ(DepthAt(x, y), static_cast<float>(z - zz));
        EXPECT_EQ(IdAt(x, y), 9);
    }
    // Every covered span is recorded under the identity, and the rim goes half a pixel
    // beyond the radius.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const double d = std::hypot(x - vx, y - vy);
            // The limits 8.69 and 8.71 leave a narrow band around vr + 0.5 unchecked, where
            // rounding could decide either way.
            if (d < vr + 0.49) {
                EXPECT_EQ(IdAt(x, y), 9) << x << "," << y;
            }
            if (d > vr + 0.51) {
                EXPECT_EQ(IdAt(x, y), 0) << x << "," << y;
            }
        }
}

TEST_F(SpheresShaded, DepthTestLetsTiesDraw) {
    const tSurface red = RedSurface();
    const tSurface green = GreenSurface();
    PutCountedCool3dSphere(20, 15, 10.0, 6, 2.0, 1, red, false);
    const IntColor before = Pixel(20, 15);
    // The same sphere again in another colour: equal depths pass.
    PutCountedCool3dSphere(20, 15, 10.0, 6, 2.0, 2, green, false);
    EXPECT_NE(Pixel(20, 15), before);
    EXPECT_EQ(Pixel(20, 15), SpherePixel(green, 20, 15, 6, 2.0, 20, 15));
    // Farther away: hidden.
    PutCountedCool3dSphere(20, 15, 10.5, 6, 2.0, 3, red, false);
    // The centre's front depth is now 10.5 - 2 = 8.5, behind the stored 8, so green stays.
    EXPECT_EQ(Pixel(20, 15), SpherePixel(green, 20, 15, 6, 2.0, 20, 15));
}

TEST_F(SpheresShaded, TransparentSphereMixesAndLeavesTheDepthBuffer) {
    tSurface glass = BlueSurface();
    glass.transparent = true;
    PutCountedCool3dSphere(20, 15, 5.0, 5, 1.0, 4, glass, false);
    // The depth stays empty although the glass front is at 4; that is why the opaque sphere drawn
    // later at depth 9 passes the depth test.
    EXPECT_EQ(DepthAt(20, 15), EmptyDepth);
    // Cleared only after drawing, so that the expected colour starts from the opaque surface and
    // is then mixed half and half with the background.
    glass.transparent = false;
    EXPECT_EQ(Pixel(20, 15), MixIntColors05(SpherePixel(glass, 20, 15, 5, 1.0, 20, 15), Back));
    // An opaque sphere behind it, drawn later, still shows.
    PutCountedCool3dSphere(20, 15, 9.0, 5, 1.0, 5, RedSurface(), false);
    EXPECT_EQ(Pixel(20, 15), SpherePixel(RedSurface(), 20, 15, 5, 1.0, 20, 15));
}

TEST_F(SpheresShaded, SoftEdgesMixTheRimWithWhatLiesBelow) {
    const tSurface surf = GreenSurface();
    const double vx = 20, vy = 15, vr = 6.3, zr = 1.0;
    PutCountedCool3dSphere(vx, vy, 5.0, vr, zr, 1, surf, true);
    int rim = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const double d = std::hypot(x - vx, y - vy);
            const IntColor solid = SpherePixel(surf, vx, vy, vr, zr, x, y);
            if (d < vr - 0.5 - 1e-9) {
                EXPECT_EQ(Pixel(x, y), solid) << x << "," << y;
            } else if (d > vr - 0.5 + 1e-9 && d <= vr + 0.5) {
                // The sphere's share falls from 1 at vr - 0.5 to 0 at vr + 0.5. Pixel (26, 15) has
                // d = 6, so its share is 6.3 - 6 + 0.5 = 0.8.
                EXPECT_EQ(Pixel(x, y), MixIntColors(solid, Back, vr - d + 0.5)) << x << "," << y;
                ++rim;
            }
        }
    // Fails if the loop met hardly any rim pixels, in which case the mixing check above would
    // prove little.
    EXPECT_GT(rim, 20);
}

TEST_F(SpheresShaded, ClippedSphereDrawsOnlyItsRowsInTheWindow) {
    const tSurface surf = RedSurface();
    // Recording has to be on and its list prepared before the sphere is drawn, as the spans are
    // counted below.
    RememberDrawing = true;
    PrepareDrawnData();
    PutCountedCool3dSphere(38.0, 28.0, 5.0, 10.0, 1.0, 3, surf, false);
    EXPECT_EQ(Pixel(39, 29), SpherePixel(surf, 38, 28, 10, 1.0, 39, 29));
    EXPECT_EQ(Pixel(30, 25), SpherePixel(surf, 38, 28, 10, 1.0, 30, 25));
    // Every recorded span lies in the window, one per row from 18 to 29.
    EXPECT_EQ(numberofdrawnhorlines, 12);
    for (int i = 0; i < numberofdrawnhorlines; ++i) {
        const TDrawnHorLine& s = drawnhorlines[static_cast<std::size_t>(i)];
        EXPECT_LE(s.first, s.last);
        EXPECT_GE(s.first, SceneBitmap.Bits());
        // last points at the final pixel of the span itself, so it must stay strictly below the
        // end of the bitmap.
        EXPECT_LT(s.last, SceneBitmap.Bits() + SceneBitmap.PixelCount());
    }
}

TEST_F(SpheresShaded, RingLinesAndCaptionMapsComeThroughTheirHooks) {
    // Static, so that the lambdas can reach it without a capture. The row hook stores y and the
    // point hook reads it, so the row must be prepared before its points are asked for.
    static double lastrow = 0.0;
    RingLinesHooks.RingLinesActive = [] { return true; };
    RingLinesHooks.RingLinesPrepareRow = [](double y) { lastrow = y; };
    RingLinesHooks.RingLinesOnPoint = [](double x) { return std::fabs(x) < 0.1 && lastrow > 0.0; };
    const tSurface surf = RedSurface();
    PutCountedCool3dSphere(20, 15, 5.0, 10, 1.0, 1, surf, false);
    // A black band up the middle of the upper half, lit as black.
    EXPECT_EQ(Pixel(20, 20), SpherePixel(BlackSurface(), 20, 15, 10, 1.0, 20, 20));
    EXPECT_EQ(Pixel(20, 10), SpherePixel(surf, 20, 15, 10, 1.0, 20, 10));
    EXPECT_EQ(Pixel(25, 20), SpherePixel(surf, 20, 15, 10, 1.0, 25, 20));

    // Clears the hooks so that the black band does not appear on the labelled sphere drawn next.
    RingLinesHooks = {};
    SurfMapQuery = [](const TsurfMap&, double x, double, tSurface& res) {
        // At 0.5 or less res is left alone and keeps the sphere's own surface. x is a fraction of
        // the radius: pixel 27 gives 0.7 and turns green, pixel 23 gives 0.3 and stays red.
        if (x > 0.5) res = GreenSurface();
        return true;
    };
    Prepare(40, 30, true, true);
    // The map is only handed to the hook, which does not read it here.
    const auto* anymap = reinterpret_cast<const TsurfMap*>(&surf);
    PutCountedLabeled3dSphere(20, 15, 5.0, 10, 1.0, anymap, 1, surf, false);
    EXPECT_EQ(Pixel(27, 15), SpherePixel(GreenSurface(), 20, 15, 10, 1.0, 27, 15));
    EXPECT_EQ(Pixel(23, 15), SpherePixel(surf, 20, 15, 10, 1.0, 23, 15));
}

TEST_F(SpheresShaded, InShadowPixelsLoseTheMainLight) {
    // Light camera = scene camera, shadow map everywhere in front of the sphere.
    test::CastShadowsAlongTheView();
    for (auto& row : *Shadows) row.fill(1);  // a caster at depth 1
    const tSurface surf = RedSurface();
    PutCountedCool3dSphere(20, 15, 10.0, 6, 1.0, 1, surf, false);
    const TVect n{0.0, 0.0, -1.0};
    double ns2 = 0, ls2 = 0;
    WatchLightAttitude(n, ns2, ls2, false);
    EXPECT_EQ(Pixel(20, 15), FColorToInt(CountAddedColor(surf, CountColor(surf, 0.0, 1.0), ns2, ls2)));
    // Without casters the same pixel is lit.
    for (auto& row : *Shadows) row.fill(EmptyShadow);
    // Drawn over the shadowed sphere without a new Prepare: the depths are equal, and ties draw.
    PutCountedCool3dSphere(20, 15, 10.0, 6, 1.0, 1, surf, false);
    EXPECT_EQ(Pixel(20, 15), FColorToInt(FindColor(surf, n)));
}

TEST_F(SpheresShaded, ASphereInFrontOfTheLightShadesTheOneBehind) {
    ShadowBuffering = true;
    AllocShadows();
    SetFirstLightKamera();
    Shadk = 10.0;
    ShadZKoef = 1000.0;
    SetLightVect({0.0, 0.0, -1.0});
    const TVect c = ShadPos(0.0, 0.0, 5.0);
    // The disc has a radius of 10 * 0.5 + 2 = 7 cells, or 0.7 angstrom at 10 cells per angstrom,
    // which covers 7 pixels of the receiver.
    PutCountedSphereShadow(c.x, c.y, 5.0 + 0.5 / 20.0, Shadk * 0.5 + 2.0);
    Prepare(40, 30, true, true);
    const tSurface surf = RedSurface();
    // Receiver at depth 10, radius 1 angstrom: 10 pixels around (19.5, 14.5).
    PutCountedCool3dSphere(19.5, 14.5, 10.0, 10.0, 1.0, 1, surf, false);
    for (int y = 5; y <= 24; ++y)
        for (int x = 10; x <= 29; ++x) {
            const double dx = x - 19.5, dy = y - 14.5;
            const double d = std::hypot(dx, dy);
            // Keeps to pixels well within the radius of 10, so the square root below stays real
            // and no rim pixel is compared.
            if (d > 9.0) continue;
            const TVect n{dx / 10.0, dy / 10.0, -std::sqrt(1.0 - d * d / 100.0)};
            double ns2 = 0, ls2 = 0;
            WatchLightAttitude(n, ns2, ls2, false);
            const IntColor dark = FColorToInt(CountAddedColor(surf, CountColor(surf, 0.0, 1.0), ns2, ls2));
            // The shadow's edge lies near 7 pixels and falls on whole map cells, so distances from
            // 6 to 8 are left unchecked.
            if (d < 6.0) {
                EXPECT_EQ(Pixel(x, y), dark) << x << "," << y;
            }
            if (d > 8.0) {
                EXPECT_EQ(Pixel(x, y), FColorToInt(FindColor(surf, n))) << x << "," << y;
            }
        }
}

struct DegenerateSphere {
    const char* name;
    double vx, vy, z, vr, zr;
    int painted;  // pixels drawn, -1: not checked
};

TEST_F(SpheresShaded, DegenerateInputNeverLeavesTheWindow) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    const DegenerateSphere cases[] = {
        {"behind the camera", -1e11, -1e11, -3.0, 12.0, 1.0, 0},
        {"radius no number", 20, 15, 5.0, NAN, 1.0, 0},
        {"infinite radius", 20, 15, 5.0, inf, 1.0, 0},
        {"centre no number", NAN, 15, 5.0, 5.0, 1.0, 0},
        {"depth no number", 20, 15, NAN, 5.0, 1.0, 0},
        {"negative radius", 20, 15, 5.0, -5.0, 1.0, 1},
        {"far away huge", 1e15, -1e15, 5.0, 1e15, 1.0, -1},
        {"radius overflowing its square", 20, 15, 5.0, 1e200, 1.0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare(40, 30, true, true);
        PutCountedCool3dSphere(c.vx, c.vy, c.z, c.vr, c.zr, 1, RedSurface(), true);
        if (c.painted >= 0) {
            EXPECT_EQ(static_cast<int>(Painted().size()), c.painted);
        }
    }
    // A huge sphere around the viewer covers the whole window.
    Prepare(40, 30, true, true);
    PutCountedCool3dSphere(20, 15, 5.0, 1e9, 1.0, 1, RedSurface(), false);
    EXPECT_EQ(Painted().size(), 40u * 30u);
    // A flat sphere (no depth radius) is shaded like a sphere seen face on.
    Prepare(40, 30, true, true);
    PutCountedCool3dSphere(20, 15, 5.0, 5.0, 0.0, 1, RedSurface(), false);
    // The normal is written out because SpherePixel would divide 0 by 0 for a depth radius of 0.
    EXPECT_EQ(Pixel(20, 15), FColorToInt(FindColor(RedSurface(), {0, 0, -1})));
    EXPECT_FLOAT_EQ(DepthAt(20, 15), 5.0f);
}

}  // namespace
}  // namespace qm
