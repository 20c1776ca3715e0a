// Every rasteriser against random extreme input: nothing is written outside the scene
// window (the buffers are exactly the window's size, so a sanitised build catches any
// stray write), no depth that is no number is stored, and nothing hangs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <random>

#include "raster_fixture.h"
#include "render/bitmapfuncs32b3d_cylinders.h"
#include "render/bitmapfuncs32b3d_lines.h"
#include "render/bitmapfuncs32b3d_spheres.h"

namespace qm {
namespace {

using test::RasterTest;

class CylindersDegenerate : public RasterTest {};

// QM_RASTER_FUZZ=n runs n figures per pass instead of 3000.
int FuzzCount() {
    const char* env = std::getenv("QM_RASTER_FUZZ");
    return env ? std::atoi(env) : 3000;
}

double Extreme(std::mt19937& gen) {
    static const double pool[] = {0.0, -0.0, 1e-300, -1e-12, 0.49, 0.5, 1.0, 19.5, 39.0, 39.5, 40.0, -1.0,
                                  1e6, -1e6, 1e11, -1e11, 1e154, -1e200, 1e308,
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    std::uniform_int_distribution<int> pick(0, 2 * static_cast<int>(std::size(pool)));
    const int i = pick(gen);
    if (i < static_cast<int>(std::size(pool))) return pool[i];
    std::uniform_real_distribution<double> near(-20.0, 60.0);
    return near(gen);
}

TEST_F(CylindersDegenerate, RandomExtremeFiguresStayInTheWindow) {
    Prepare(40, 30, true, true);
    std::mt19937 gen(2024);
    TSphereMap map{}, shmap{};
    for (auto& row : map) row.fill(0x00112233);
    for (int shadows = 0; shadows < 2; ++shadows) {
        ShadowBuffering = shadows != 0;
        AllocShadows();
        SetFirstLightKamera();
        Shadk = 3.0;
        ShadZKoef = 100.0;
        SetLightVect(light.vect);
        for (int i = 0; i < FuzzCount(); ++i) {
            double v[12];
            for (double& x : v) x = Extreme(gen);
            const tSurface surf = (i & 1) ? RedSurface() : TranspYellowSurface();
            switch (i % 7) {
                case 0: PutCountedCool3dSphere(v[0], v[1], v[2], v[3], v[4], 1, surf, i & 2); break;
                case 1: PutSphereMap(v[0], v[1], v[2], v[3], v[4], 1, map, shmap, i & 2); break;
                case 2:
                    PutCountedFast3dCylinder(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], 1, surf,
                                             RedSurface(), v[10], v[11], i & 2);
                    break;
                case 3:
                    PutCountedCool3dCylinder(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], 1, surf,
                                             RedSurface(), v[10], v[11], i & 2);
                    break;
                case 4:
                    PutComplexLine(v[0], v[1], v[2], v[3], v[4], v[5], 0x00FF0000, 0xFF, 0, 0, v[6], v[7], i & 2,
                                   i & 4, i & 8, i & 16);
                    break;
                case 5: PutAnyCountedLine(v[0], v[1], v[2], v[3], v[4], v[5], 1, 2, 3, 4, false, i & 4, i & 8); break;
                default: PutCountedPoint(v[0], v[1], v[2], 5, 6); break;
            }
        }
    }
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_FALSE(std::isnan(DepthAt(x, y))) << x << "," << y;
}

// A fast cylinder any one of whose twelve numbers is an infinity or no number draws and
// records nothing; with all of them finite (the largest doubles too, whose differences
// with themselves are still 0) it goes on to draw.
TEST_F(CylindersDegenerate, FastCylinderWithANumberNotFiniteDrawsNothing) {
    const double good[12] = {8.0, 10.0, 30.0, 18.0, 4.0, 3.0, 0.3, 5.0, 6.0, 1.0, 0.7, 0.5};
    const double bad[] = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()};
    const auto draw = [](const double* v) {
        PutCountedFast3dCylinder(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], 1, RedSurface(),
                                 RedSurface(), v[10], v[11], false);
    };
    for (int k = 0; k < 12; ++k)
        for (const double b : bad) {
            SCOPED_TRACE(testing::Message() << "number " << k << " = " << b);
            Prepare(40, 30, true, true);
            PrepareDrawnData();
            RememberDrawing = true;
            const test::TWindowBits before = WindowBits(40, 30);
            double v[12];
            std::copy(std::begin(good), std::end(good), v);
            v[k] = b;
            draw(v);
            ExpectSameWindowBits(WindowBits(40, 30), before, 40);
            EXPECT_EQ(numberofdrawnhorlines, 0);
            RememberDrawing = false;
        }
    // Finite, far beyond the window: the numbers pass (nothing lies in the window).
    double far[12];
    std::copy(std::begin(good), std::end(good), far);
    far[7] = 1e308;
    far[8] = -1e308;
    Prepare(40, 30, true, true);
    draw(far);
    Prepare(40, 30, true, true);
    draw(good);
    EXPECT_FALSE(Painted().empty());
}

}  // namespace
}  // namespace qm
