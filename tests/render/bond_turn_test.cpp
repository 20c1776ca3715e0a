// The remembered turns of bond directions against MatrixToVect.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "render/bondturn.h"

namespace qm::test {
namespace {

bool SameBits(const TRotMatrix& a, const TRotMatrix& b) {
    const double x[] = {a.ax, a.bx, a.cx, a.ay, a.by, a.cy, a.az, a.bz, a.cz};
    const double y[] = {b.ax, b.bx, b.cx, b.ay, b.by, b.cy, b.az, b.bz, b.cz};
    for (int i = 0; i < 9; ++i)
        if (std::bit_cast<std::uint64_t>(x[i]) != std::bit_cast<std::uint64_t>(y[i])) return false;
    return true;
}

TEST(BondTurn, EveryDirectionGetsItsOwnTurnWhateverWasRememberedBefore) {
    // More directions than the table has places, asked twice (the second time many have
    // been displaced, many are still there), with directions that share coordinates,
    // zero, signed zeros, the axes and no numbers at all.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coord(-2.0, 2.0);
    std::vector<TVect> dirs;
    for (int i = 0; i < 70000; ++i) dirs.push_back({coord(random), coord(random), coord(random)});
    // Directions sharing two coordinates with another.
    for (int i = 0; i < 1000; ++i) {
        TVect d = dirs[static_cast<std::size_t>(i)];
        d.z = -d.z;
        dirs.push_back(d);
        d.y = 0.5 * d.y;
        dirs.push_back(d);
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const TVect d : {TVect{0, 0, 0}, TVect{-0.0, 0, -0.0}, TVect{1.54, 0, 0}, TVect{0, 0, -1.54},
                          TVect{nan, 0, 1}, TVect{0, std::numeric_limits<double>::infinity(), 0}})
        dirs.push_back(d);
    for (int round = 0; round < 2; ++round)
        for (const TVect& d : dirs) ASSERT_TRUE(SameBits(BondTurn(d), MatrixToVect(d))) << d.x << " " << d.y << " " << d.z;
}

}  // namespace
}  // namespace qm::test
