// Point lists and number-with-flag lists.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "foundation/UniversalArrays_u.h"

namespace qm {
namespace {

using Points = std::vector<std::pair<double, double>>;

TXYPointsArray MakePoints(const Points& pts) {
    TXYPointsArray a;
    for (const auto& [x, y] : pts) a.Add({x, y});
    return a;
}

Points PointsOf(const TXYPointsArray& a) {
    Points p;
    for (const TXYPoint& pt : a) p.emplace_back(pt.x, pt.y);
    return p;
}

TEST(SpecialArraysXYPoints, SortByXIsStableAndTrimsCapacity) {
    TXYPointsArray a = MakePoints({{3, 10}, {1, 20}, {1, 30}, {2, 40}});
    a.SortByX();
    EXPECT_EQ(PointsOf(a), (Points{{1, 20}, {1, 30}, {2, 40}, {3, 10}}));
    EXPECT_EQ(a.Capacity(), 4);
}

TEST(SpecialArraysXYPoints, SortByXEdgeCases) {
    TXYPointsArray one = MakePoints({{5, 1}});
    one.SortByX();
    EXPECT_EQ(PointsOf(one), (Points{{5, 1}}));
    EXPECT_EQ(one.Capacity(), 1000);  // fewer than two points: untouched

    const double nan = std::numeric_limits<double>::quiet_NaN();
    TXYPointsArray withNan = MakePoints({{2, 1}, {nan, 2}, {-1, 3}, {nan, 4}, {0, 5}});
    withNan.SortByX();
    ASSERT_EQ(withNan.Count(), 5);
    EXPECT_EQ(withNan[0].x, -1);
    EXPECT_EQ(withNan[1].x, 0);
    EXPECT_EQ(withNan[2].x, 2);
    EXPECT_TRUE(std::isnan(withNan[3].x));
    EXPECT_EQ(withNan[3].y, 2);
    EXPECT_EQ(withNan[4].y, 4);

    TXYPointsArray big;
    for (int i = 0; i < 3000; ++i) big.Add({static_cast<double>((i * 7919) % 100), static_cast<double>(i)});
    big.SortByX();
    for (int i = 1; i < big.Count(); ++i) {
        ASSERT_LE(big[i - 1].x, big[i].x);
        if (big[i - 1].x == big[i].x) {
            ASSERT_LT(big[i - 1].y, big[i].y);
        }
    }
}

TEST(SpecialArraysXYPoints, RemovePointsWithSmallY) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    TXYPointsArray a = MakePoints({{1, 0}, {2, -1}, {3, 1e-300}, {4, nan}, {5, 5}, {6, -0.0}});
    a.RemovePointsWithSmallY(0);
    EXPECT_EQ(PointsOf(a), (Points{{3, 1e-300}, {5, 5}}));
    EXPECT_EQ(a.Capacity(), 2);

    TXYPointsArray b = MakePoints({{1, 2}, {2, 3}});
    b.RemovePointsWithSmallY(3);
    EXPECT_EQ(PointsOf(b), Points{});
    EXPECT_EQ(b.Capacity(), 0);
}

TEST(SpecialArraysXYPoints, FindX) {
    const TXYPointsArray a = MakePoints({{1, 0}, {2, 0}, {2, 1}, {-3, 0}});
    struct Case {
        double x;
        int index;
    };
    const Case cases[] = {{2 + 1e-11, 1}, {2 - 1e-11, 1}, {2 + 1e-9, -1}, {1, 0}, {-3, 3}, {0, -1}};
    for (const Case& c : cases) EXPECT_EQ(a.FindX(c.x), c.index) << c.x;
    EXPECT_EQ(TXYPointsArray().FindX(0), -1);
}

TEST(SpecialArraysXYPoints, MultiplyCoordinates) {
    TXYPointsArray a = MakePoints({{1, 2}, {-3, 4}});
    a.MultX(2);
    a.MultY(-0.5);
    EXPECT_EQ(PointsOf(a), (Points{{2, -1}, {-6, -2}}));
}

TEST(SpecialArraysWithBool, AddValAndTrueCount) {
    TIntWithBoolArray ints;
    EXPECT_EQ(ints.GetTrueValsCount(), 0);
    ints.AddVal(3, true);
    ints.AddVal(-4, false);
    ints.AddVal(5, true);
    EXPECT_EQ(ints.Count(), 3);
    EXPECT_EQ(ints.GetTrueValsCount(), 2);
    EXPECT_EQ(ints[1].intval, -4);
    EXPECT_FALSE(ints[1].boolval);

    TDoubleWithBoolArray doubles;
    EXPECT_EQ(doubles.GetTrueValsCount(), 0);
    doubles.AddVal(0.5, false);
    doubles.AddVal(0.25, true);
    EXPECT_EQ(doubles.GetTrueValsCount(), 1);
    EXPECT_EQ(doubles[1].doubleval, 0.25);

    // Appended slots are filled completely even when they held earlier values.
    doubles.SetCount(0);
    doubles.AddVal(1.0, false);
    EXPECT_EQ(doubles.GetTrueValsCount(), 0);
    EXPECT_EQ(doubles[0].doubleval, 1.0);
}

}  // namespace
}  // namespace qm
