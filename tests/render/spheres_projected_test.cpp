// Spheres projected eight at a time in AVX-512 lanes against TSphere::RecountCoords, field
// by field and bit by bit.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "render/bitmapfuncs32b3d.h"
#include "render/drawmol.h"
#include "render/objects3dclasses_u.h"
#include "render/objects3dclasses_u_internal.h"
#include "render/rastersimd.h"
#include "turned_camera_fixture.h"

namespace qm {
namespace {

using test::Bits;

// Projections under the turned camera.
class SpheresProjected : public test::TurnedCamera {};

struct TInput {
    TVect centre;
    double rad, addz;
};

std::unique_ptr<TSphere> Made(const TInput& in) {
    auto s = std::make_unique<TSphere>();
    s->MoveTo(in.centre.x, in.centre.y, in.centre.z);
    s->scrad = in.rad;
    s->FAddZ = in.addz;
    return s;
}

void ExpectSameProjection(const TSphere& a, const TSphere& b) {
    EXPECT_EQ(a.CoordsCounted, b.CoordsCounted);
    EXPECT_EQ(a.Visible, b.Visible);
    EXPECT_EQ(a.OrigBorderRect, b.OrigBorderRect);
    const double TSphere::* const fields[] = {&TSphere::_x,  &TSphere::_y,  &TSphere::_z,
                                              &TSphere::_vx, &TSphere::_vy, &TSphere::_vr};
    for (std::size_t f = 0; f < std::size(fields); ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(Bits(a.*fields[f]), Bits(b.*fields[f]));
    }
    EXPECT_EQ(Bits(a.borderbegz), Bits(b.borderbegz));
    EXPECT_EQ(Bits(a.borderlastz), Bits(b.borderlastz));
}

// Projects the inputs eight at a time both ways (from spheres last projected with other
// values, so that a field left alone shows) and compares every field and the depth range
// (widened from start).
void ExpectSameBits(const std::vector<TInput>& inputs, const TShownBorders& start = TShownBorders{}) {
    ASSERT_EQ(inputs.size() % 8, 0u);
    for (std::size_t g = 0; g < inputs.size(); g += 8) {
        SCOPED_TRACE(g);
        std::vector<std::unique_ptr<TSphere>> plain, lanes;
        std::array<TSphere*, 8> group{};
        const TInput earlier{{0.5, 0.1, 1.0}, 0.3, 0.0};
        for (std::size_t k = 0; k < 8; ++k) {
            plain.push_back(Made(earlier));
            lanes.push_back(Made(earlier));
            for (auto* s : {plain[k].get(), lanes[k].get()}) {
                s->RecountCoords();
                // A new place without forgetting the last projection (MoveTo would).
                s->scx = inputs[g + k].centre.x;
                s->scy = inputs[g + k].centre.y;
                s->scz = inputs[g + k].centre.z;
                s->scrad = inputs[g + k].rad;
                s->FAddZ = inputs[g + k].addz;
            }
            group[k] = lanes[k].get();
        }
        test::ExpectGroupAsOneAtATime(plain, lanes, group, start, detail::RecountSpheres8, ExpectSameProjection);
    }
}

TEST_F(SpheresProjected, EightAtOnceGiveTheBitsOfOneAtATime) {
    if (!raster::Avx512Enabled()) GTEST_SKIP() << "the processor has no AVX-512";
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> place(-9.0, 9.0), size(0.05, 0.8);
    std::vector<TInput> inputs;
    for (int i = 0; i < 4000; ++i)
        inputs.push_back({{place(random), place(random), place(random)}, size(random), i % 5 == 0 ? -1.0 : 0.0});
    ExpectSameBits(inputs);
}

TEST_F(SpheresProjected, UnusualSpheresGiveTheBitsOfOneAtATime) {
    if (!raster::Avx512Enabled()) GTEST_SKIP() << "the processor has no AVX-512";
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<TInput> inputs = {
        // Behind, level with and just in front of the camera plane (the nearest point's
        // depth just above or at 1).
        {{0.0, 0.0, -12.0}, 0.3, 0.0},
        {{0.0, 0.0, -40.0}, 0.3, 0.0},
        {{0.0, 0.0, -10.7}, 0.3, 0.0},
        {{0.0, 0.0, -10.69999}, 0.3, 0.0},
        {{0.1, 0.0, -10.9999}, 0.0, 0.0},
        {{0.0, 0.0, 2.0}, 30.0, 0.0},
        // Not numbers, infinite, far outside the picture.
        {{nan, 0.0, 1.0}, 0.3, 0.0},
        {{0.0, nan, 1.0}, 0.3, 0.0},
        {{0.0, 0.0, nan}, 0.3, 0.0},
        {{0.4, -0.3, 1.0}, nan, 0.0},
        {{0.4, -0.3, 1.0}, 0.3, nan},
        {{inf, 0.0, 1.0}, 0.3, 0.0},
        {{0.0, -inf, 1.0}, 0.3, 0.0},
        {{0.0, 0.0, inf}, 0.3, 0.0},
        {{0.4, -0.3, 1.0}, inf, 0.0},
        {{1e9, 0.0, 1.0}, 0.3, 0.0},
        {{-1e12, 4e11, 1.0}, 0.3, 0.0},
        {{400.0, 0.0, 1.0}, 0.3, 0.0},
        {{0.0, -300.0, 1.0}, 0.3, 0.0},
        // Radii zero and negative, signed zeros, a depth offset.
        {{0.4, -0.3, 1.0}, 0.0, 0.0},
        {{0.4, -0.3, 1.0}, -0.3, 2.0},
        {{-0.0, 0.0, -0.0}, -0.0, -0.0},
        {{0.0, -0.0, 0.0}, 0.0, 0.0},
        {{0.2, 0.2, 0.2}, 1e-300, 1e300},
    };
    // Nearest points exactly at the camera plane and one step of the last place in front:
    // centres about 1.5 ahead of the camera, the radius their depth less 1 (exact there).
    const TRotMatrix& m = Kamera.rotmatrix;
    for (const double ahead : {1.25, 1.5, 1.75, 1.999}) {
        const TVect c{Kamera.pos.x + ahead * m.az + 0.01, Kamera.pos.y + ahead * m.bz, Kamera.pos.z + ahead * m.cz};
        double x = c.x, y = c.y, z = c.z;
        MoveRotate(x, y, z);
        inputs.push_back({c, z - 1.0, 0.0});
        inputs.push_back({c, std::nextafter(z - 1.0, 0.0), 0.0});
    }
    while (inputs.size() % 8 != 0) inputs.push_back({{0.1, 0.2, 0.3}, 0.4, 0.0});
    ExpectSameBits(inputs);
}

// Scene windows smaller than the picture (as a band's) or outside it, boxes across their
// edges and the picture's, and depth ranges that start inside the spheres' borders or at zeros.
TEST_F(SpheresProjected, WindowsAndDepthRangesGiveTheBitsOfOneAtATime) {
    if (!raster::Avx512Enabled()) GTEST_SKIP() << "the processor has no AVX-512";
    std::mt19937_64 random(13);
    std::uniform_real_distribution<double> place(-12.0, 12.0), size(0.05, 1.5);
    std::vector<TInput> inputs;
    for (int i = 0; i < 6000; ++i)
        inputs.push_back({{place(random), place(random), place(random) / 4.0}, size(random), 0.0});
    // Groups of one sphere eight times (equal borders in every lane).
    for (int g = 0; g < 2; ++g)
        for (int k = 0; k < 8; ++k) inputs.push_back(inputs[static_cast<std::size_t>(g)]);
    test::ForWindowsAndDepthRanges([&](const TShownBorders& start) { ExpectSameBits(inputs, start); });
}

}  // namespace
}  // namespace qm
