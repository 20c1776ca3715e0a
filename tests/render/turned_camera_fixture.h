// The camera and window state that the projection tests set: a turned camera a little
// off the origin over a 1280 x 960 picture, put back after each test.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "render/bitmapfuncs32b3d.h"
#include "render/drawmol.h"
#include "render/objects3dclasses_u.h"

namespace qm::test {

// The camera and window state a projection reads, set for the test and put back after.
class TurnedCamera : public ::testing::Test {
protected:
    void SetUp() override {
        kamera_ = Kamera;
        kamzx_ = kamzx;
        kamzy_ = kamzy;
        xsred_ = xsred;
        ysred_ = ysred;
        window_ = {Scenebegx, Scenelastx, Scenebegy, Scenelasty, SceneWidth, SceneHeight};
        shown_ = ShownBorders;
        // A turned camera (rows of a rotation about x then y) a little off the origin.
        const double a = 0.35, b = 0.25;
        Kamera.pos = {0.3, -0.2, -12.0};
        Kamera.rotmatrix = {std::cos(a), 0.0, std::sin(a), std::sin(a) * std::sin(b), std::cos(b),
                            -std::cos(a) * std::sin(b), -std::sin(a) * std::cos(b), std::sin(b),
                            std::cos(a) * std::cos(b)};
        kamzx = 1143.7;
        kamzy = 1151.3;
        xsred = 639.5;
        ysred = 479.5;
        Scenebegx = 0;
        Scenelastx = 1279;
        Scenebegy = 0;
        Scenelasty = 959;
        SceneWidth = 1280;
        SceneHeight = 960;
    }
    void TearDown() override {
        Kamera = kamera_;
        kamzx = kamzx_;
        kamzy = kamzy_;
        xsred = xsred_;
        ysred = ysred_;
        Scenebegx = window_[0];
        Scenelastx = window_[1];
        Scenebegy = window_[2];
        Scenelasty = window_[3];
        SceneWidth = window_[4];
        SceneHeight = window_[5];
        ShownBorders = shown_;
    }

private:
    TPosition kamera_;
    double kamzx_ = 0.0, kamzy_ = 0.0, xsred_ = 0.0, ysred_ = 0.0;
    std::array<int, 6> window_{};
    TShownBorders shown_;
};

// A double's bits, for comparisons that tell -0 from 0 and one NaN from another.
inline std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// check(start) under scene windows smaller than the picture (as a band's) or outside it,
// and from depth ranges that start empty, inside the figures' borders or at zeros.
template <class Check>
void ForWindowsAndDepthRanges(const Check& check) {
    const int windows[][4] = {{300, 700, 200, 500}, {0, 1279, 480, 959}, {640, 1279, 0, 0},
                              {-5, 2000, -5, 2000}, {1280, 1400, 0, 959}, {0, 1279, -50, -1}};
    const TShownBorders starts[] = {TShownBorders{}, {9.0, 11.0}, {0.0, -0.0}, {-0.0, 0.0}, {1e50, 0.0}};
    for (const auto& w : windows) {
        Scenebegx = w[0];
        Scenelastx = w[1];
        Scenebegy = w[2];
        Scenelasty = w[3];
        for (const TShownBorders& start : starts) {
            SCOPED_TRACE(testing::Message() << w[0] << " " << w[2] << " from " << start.begz << " " << start.lastz);
            check(start);
        }
    }
}

// A group of eight figures projected at once (recount8(group), the figures of lanes)
// against the same figures of plain projected one at a time, both from the depth range
// start: the same range to the bit, and each figure as expect(plain[k], lanes[k]) finds.
template <class Figure, class Recount8, class Expect>
void ExpectGroupAsOneAtATime(const std::vector<std::unique_ptr<Figure>>& plain,
                             const std::vector<std::unique_ptr<Figure>>& lanes, const std::array<Figure*, 8>& group,
                             const TShownBorders& start, const Recount8& recount8, const Expect& expect) {
    ShownBorders = start;
    for (const auto& f : plain) f->RecountCoords();
    const TShownBorders byone = ShownBorders;
    ShownBorders = start;
    recount8(group.data());
    EXPECT_EQ(Bits(ShownBorders.begz), Bits(byone.begz));
    EXPECT_EQ(Bits(ShownBorders.lastz), Bits(byone.lastz));
    for (std::size_t k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        expect(*plain[k], *lanes[k]);
    }
}

}  // namespace qm::test
