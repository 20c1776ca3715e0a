#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/arrays.h"
#include "foundation/qm_exception.h"

namespace qm {
namespace {

void ExpectVect(const TVect& v, double x, double y, double z) {
    EXPECT_NEAR(v.x, x, 1e-12);
    EXPECT_NEAR(v.y, y, 1e-12);
    EXPECT_NEAR(v.z, z, 1e-12);
}

TEST(VectsArray, GrowthAndCount) {
    TVectsArray a;
    a.Add({1, 2, 3});
    EXPECT_EQ(a.Capacity(), 1000);
    for (int i = 1; i < 1001; ++i) a.Add({double(i), 0, 0});
    EXPECT_EQ(a.Capacity(), 2000);
    EXPECT_EQ(a.Count(), 1001);
    ExpectVect(a.GetVect(0), 1, 2, 3);
    a.SetVect(0, {4, 5, 6});
    ExpectVect(a[0], 4, 5, 6);
    a.SetCount(3000);
    EXPECT_EQ(a.Capacity(), 3000);
}

TEST(VectsArray, AssignMakesTheCapacityTheCount) {
    TVectsArray a;
    for (int i = 0; i < 5; ++i) a.Add({double(i), 0, 0});
    const TVectsArray b{{1, 1, 1}, {2, 2, 2}};
    a.Assign(b);
    EXPECT_EQ(a.Count(), 2);
    EXPECT_EQ(a.Capacity(), 2);
    ExpectVect(a[1], 2, 2, 2);
}

TEST(VectsArray, CentreRadiusAndLargestComponent) {
    EXPECT_EQ(TVectsArray{}.CentCoord(), (TVect{0, 0, 0}));
    EXPECT_EQ(TVectsArray{}.MaxRad(), 0.0);
    EXPECT_EQ(TVectsArray{}.MaxAbs(), 0.0);

    const TVectsArray a{{1, 2, 3}, {3, -2, 1}, {-1, 0, 2}};
    ExpectVect(a.CentCoord(), 1, 0, 2);
    EXPECT_DOUBLE_EQ(a.MaxRad(), std::sqrt(14.0));

    struct Case {
        std::vector<TVect> vects;
        double maxabs;
    };
    for (const Case& c : std::vector<Case>{{{{-5, -3, -1}}, 0},
                                           {{{1, -7, 2}}, 2},
                                           {{{0.5, 0, 0}, {-9, 3, -1}}, 3}}) {
        TVectsArray v;
        for (const auto& x : c.vects) v.Add(x);
        EXPECT_EQ(v.MaxAbs(), c.maxabs);
    }
}

TEST(VectsArray, ScaleAndRotate) {
    TVectsArray a{{1, 0, 0}, {0, 2, 1}};
    a.MultVects(2);
    ExpectVect(a[0], 2, 0, 0);
    ExpectVect(a[1], 0, 4, 2);
    // A quarter turn about z takes x to y.
    const double c = std::cos(std::numbers::pi / 2), s = std::sin(std::numbers::pi / 2);
    const TRotMatrix rz{c, -s, 0, s, c, 0, 0, 0, 1};
    a.RotateVects(rz);
    ExpectVect(a[0], 0, 2, 0);
    ExpectVect(a[1], -4, 0, 2);
}

TEST(VectsArray, RemoveLastAndCopy) {
    TVectsArray a{{1, 0, 0}, {2, 0, 0}};
    a.RemoveLast();
    EXPECT_EQ(a.Count(), 1);
    a.RemoveLast();
    a.RemoveLast();
    EXPECT_EQ(a.Count(), 0);

    const TVectsArray b{{1, 2, 3}, {4, 5, 6}};
    std::array<TVect, 2> target{};
    b.CopyToSimpleArray(target);
    ExpectVect(target[1], 4, 5, 6);
    std::array<TVect, 1> tooShort{};
    EXPECT_THROW(b.CopyToSimpleArray(tooShort), Exception);
}

// Descendants (geometry lists) reach the vectors and can be held by a base pointer.
class TNamedGeometry : public TVectsArray {
public:
    double FirstX() const { return fvects()[0].x; }
};

TEST(VectsArray, ServesAsABaseClass) {
    std::unique_ptr<TVectsArray> g = std::make_unique<TNamedGeometry>();
    g->Add({7, 0, 0});
    EXPECT_EQ(static_cast<TNamedGeometry&>(*g).FirstX(), 7.0);
}

}  // namespace
}  // namespace qm
