// Cylinders projected eight at a time in AVX-512 lanes against TCylinder::RecountCoords,
// field by field and bit by bit.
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
class CylindersProjected : public test::TurnedCamera {};

struct TInput {
    TVect pos1, pos2;
    double range1, range2, rad, addz;
};

std::unique_ptr<TCylinder> Made(const TInput& in) {
    auto c = std::make_unique<TCylinder>();
    c->MoveTo(in.pos1, in.pos2, in.range1, in.range2);
    c->scrad = in.rad;
    c->FAddZ = in.addz;
    return c;
}

void ExpectSameProjection(const TCylinder& a, const TCylinder& b) {
    EXPECT_EQ(a.CoordsCounted, b.CoordsCounted);
    EXPECT_EQ(a.Visible, b.Visible);
    EXPECT_EQ(a.OrigBorderRect, b.OrigBorderRect);
    const double TCylinder::* const fields[] = {
        &TCylinder::_x1,  &TCylinder::_y1,  &TCylinder::_z1,  &TCylinder::_x2,       &TCylinder::_y2,
        &TCylinder::_z2,  &TCylinder::_vx1, &TCylinder::_vy1, &TCylinder::_vx2,      &TCylinder::_vy2,
        &TCylinder::_vr1, &TCylinder::_vr2, &TCylinder::_kparrrad, &TCylinder::borderbegz,
        &TCylinder::borderlastz};
    for (std::size_t f = 0; f < std::size(fields); ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(Bits(a.*fields[f]), Bits(b.*fields[f]));
    }
}

// Projects the inputs eight at a time both ways (from figures last projected with other
// values, so that a field left alone shows) and compares every field and the depth range
// (widened from start).
void ExpectSameBits(const std::vector<TInput>& inputs, const TShownBorders& start = TShownBorders{}) {
    ASSERT_EQ(inputs.size() % 8, 0u);
    for (std::size_t g = 0; g < inputs.size(); g += 8) {
        SCOPED_TRACE(g);
        std::vector<std::unique_ptr<TCylinder>> plain, lanes;
        std::array<TCylinder*, 8> group{};
        const TInput earlier{{0.5, 0.1, 1.0}, {1.5, -0.2, 2.0}, 0.2, 0.3, 0.1, 0.0};
        for (std::size_t k = 0; k < 8; ++k) {
            plain.push_back(Made(earlier));
            lanes.push_back(Made(earlier));
            plain[k]->RecountCoords();
            lanes[k]->RecountCoords();
            plain[k]->MoveTo(inputs[g + k].pos1, inputs[g + k].pos2, inputs[g + k].range1, inputs[g + k].range2);
            lanes[k]->MoveTo(inputs[g + k].pos1, inputs[g + k].pos2, inputs[g + k].range1, inputs[g + k].range2);
            plain[k]->RecountCoords();
            lanes[k]->RecountCoords();
            for (auto* c : {plain[k].get(), lanes[k].get()}) {
                c->scrad = inputs[g + k].rad;
                c->FAddZ = inputs[g + k].addz;
            }
            group[k] = lanes[k].get();
        }
        test::ExpectGroupAsOneAtATime(plain, lanes, group, start, detail::RecountCylinders8, ExpectSameProjection);
    }
}

TEST_F(CylindersProjected, EightAtOnceGiveTheBitsOfOneAtATime) {
    if (!raster::Avx512Enabled()) GTEST_SKIP() << "the processor has no AVX-512";
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> place(-9.0, 9.0), along(-2.0, 2.0), length(0.0, 0.6);
    std::vector<TInput> inputs;
    for (int i = 0; i < 4000; ++i) {
        const TVect p{place(random), place(random), place(random)};
        inputs.push_back({p, {p.x + along(random), p.y + along(random), p.z + along(random)}, length(random),
                          length(random), 0.1 + length(random) / 3.0, i % 5 == 0 ? -1.0 : 0.0});
    }
    ExpectSameBits(inputs);
}

TEST_F(CylindersProjected, UnusualCylindersGiveTheBitsOfOneAtATime) {
    if (!raster::Avx512Enabled()) GTEST_SKIP() << "the processor has no AVX-512";
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const TVect p{0.4, -0.3, 1.0};
    std::vector<TInput> inputs = {
        // Ends that coincide, that lie 1e-11 apart, along the view direction.
        {p, p, 0.3, 0.3, 0.1, 0.0},
        {p, {p.x + 1e-11, p.y, p.z}, 0.3, 0.3, 0.1, 0.0},
        {p, {p.x, p.y, p.z - 1e-11}, 0.3, 0.3, 0.1, 0.0},
        {{0.3, -0.2, 1.0}, {0.3, -0.2, 3.0}, 0.3, 0.3, 0.1, 0.0},
        // Behind and level with the camera plane, one end or both.
        {{0.0, 0.0, -12.0}, {0.0, 0.0, -5.0}, 0.3, 0.3, 0.1, 0.0},
        {{0.0, 0.0, -40.0}, {0.0, 0.0, -30.0}, 0.3, 0.3, 0.1, 0.0},
        {{0.0, 0.0, -30.0}, {0.0, 0.0, 2.0}, 0.3, 0.3, 0.1, 0.0},
        {{0.0, 0.0, 2.0}, {0.0, 0.0, -30.0}, 0.3, 0.3, 0.1, 0.0},
        // Not numbers, infinite, far outside the picture, cut lengths zero, negative or
        // longer than the cylinder.
        {{nan, 0.0, 1.0}, {0.5, 0.5, 1.0}, 0.3, 0.3, 0.1, 0.0},
        {{0.0, 0.0, 1.0}, {0.5, nan, 1.0}, 0.3, 0.3, 0.1, 0.0},
        {{inf, 0.0, 1.0}, {0.5, 0.5, 1.0}, 0.3, 0.3, 0.1, 0.0},
        {{1e9, 0.0, 1.0}, {1e9 + 1.0, 0.5, 1.0}, 0.3, 0.3, 0.1, 0.0},
        {{-1e12, 4e11, 1.0}, {-1e12, 4e11 + 1.0, 1.0}, 0.3, 0.3, 0.1, 0.0},
        {{400.0, 0.0, 1.0}, {401.0, 0.5, 1.0}, 0.3, 0.3, 0.1, 0.0},
        {p, {1.4, 0.2, 1.5}, 0.0, 0.0, 0.1, 0.0},
        {p, {1.4, 0.2, 1.5}, -0.3, 5.0, 0.1, 0.0},
        {p, {1.4, 0.2, 1.5}, 0.3, 0.3, 0.0, 0.0},
        {p, {1.4, 0.2, 1.5}, 0.3, 0.3, -0.1, 2.0},
        {p, {1.4, 0.2, 1.5}, nan, 0.3, 0.1, 0.0},
        {p, {1.4, 0.2, 1.5}, 0.3, 0.3, nan, nan},
        // Nearly at the camera plane (depths just above 1).
        {{0.0, 0.0, -10.9999}, {0.1, 0.0, -10.99}, 0.01, 0.01, 0.01, 0.0},
        {{-0.0, 0.0, 0.0}, {0.0, -0.0, 0.0}, 0.0, -0.0, 0.0, -0.0},
        {{0.2, 0.0, 0.0}, {-0.2, 0.0, 0.0}, 0.1, 0.1, 0.05, 0.0},
        {{0.0, 0.2, 0.0}, {0.0, -0.2, 0.0}, 0.1, 0.1, 0.05, 0.0},
    };
    ExpectSameBits(inputs);
}

// Scene windows smaller than the picture (as a band's) or outside it, boxes across their
// edges and the picture's, and depth ranges that start inside the cylinders' borders or at zeros.
TEST_F(CylindersProjected, WindowsAndDepthRangesGiveTheBitsOfOneAtATime) {
    if (!raster::Avx512Enabled()) GTEST_SKIP() << "the processor has no AVX-512";
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> place(-12.0, 12.0), along(-3.0, 3.0), length(0.0, 0.6);
    std::vector<TInput> inputs;
    for (int i = 0; i < 6000; ++i) {
        const TVect p{place(random), place(random), place(random) / 4.0};
        inputs.push_back({p, {p.x + along(random), p.y + along(random), p.z + along(random)}, length(random),
                          length(random), 0.1 + length(random), 0.0});
    }
    // Groups of one cylinder eight times (equal borders in every lane).
    for (int g = 0; g < 2; ++g)
        for (int k = 0; k < 8; ++k) inputs.push_back(inputs[static_cast<std::size_t>(g)]);
    test::ForWindowsAndDepthRanges([&](const TShownBorders& start) { ExpectSameBits(inputs, start); });
}

}  // namespace
}  // namespace qm
