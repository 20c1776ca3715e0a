#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "foundation/arrays.h"

namespace qm {
namespace {

using ::testing::ElementsAre;

std::vector<double> Values(const TDoubleArray& a) { return {a.begin(), a.end()}; }

TDoubleArray FromVector(const std::vector<double>& v) {
    TDoubleArray a;
    for (const double x : v) a.Add(x);
    return a;
}

TEST(DoubleArrayInterpolation, Linear) {
    const TDoubleArray a{10, 20, 40};
    struct Case {
        double kx, expected;
    };
    for (const Case c : {Case{0, 10}, Case{0.5, 15}, Case{1.25, 25}, Case{1.999, 39.98},
                         Case{2, 0}, Case{2.5, 0}, Case{-0.5, 5}, Case{-1, 0}, Case{1e300, 0},
                         Case{-1e300, 0}, Case{std::nan(""), 0}}) {
        EXPECT_NEAR(a.LinInterValue(c.kx), c.expected, 1e-12) << c.kx;
    }
    EXPECT_EQ(TDoubleArray{}.LinInterValue(0), 0);
    EXPECT_EQ((TDoubleArray{5}).LinInterValue(0), 0);
}

TEST(DoubleArrayInterpolation, Lagrange) {
    const TDoubleArray squares{0, 1, 4, 9, 16};
    struct Case {
        double kx;
        std::int32_t polnum;
        double expected;
    };
    for (const Case c : {
             Case{1.5, 4, 2.25},   // cubic through 0..3
             Case{1.5, 2, 2.5},    // linear between 1 and 2
             Case{1.5, 3, 2.25},   // odd: the extra point on the left, 0..2
             Case{0.5, 4, 0.25},   // cut at the left end: 0..2
             Case{3.5, 4, 12.25},  // cut at the right end: 2..4
             Case{2.0, 6, 4.0},    // at a node
             Case{3.999, 2, 9 + 7 * 0.999},
             Case{4.0, 4, 0.0},    // n = count - 1
             Case{-0.5, 4, 0.25},  // truncation towards zero: n = 0, extrapolated on 0..2
             Case{1.5, 0, 0.0},    // no points
             Case{1.5, -7, 0.0},
             Case{1.5, 1000, 2.25},
         }) {
        EXPECT_NEAR(squares.LagrInterpValue(c.kx, c.polnum), c.expected, 1e-9)
            << c.kx << " " << c.polnum;
    }
    EXPECT_EQ(squares.LagrInterpValue(-1.5, 4), 0.0);
    EXPECT_EQ(squares.LagrInterpValue(std::nan(""), 4), 0.0);
    EXPECT_EQ(TDoubleArray{}.LagrInterpValue(0, 4), 0.0);
}

TEST(DoubleArraySmoothing, AdjacentAveraging) {
    struct Case {
        std::vector<double> in;
        std::int32_t numpoints;
        std::vector<double> out;
    };
    const std::vector<Case> cases = {
        {{0, 3, 6, 3}, 3, {1.5, 3, 4, 4.5}},
        {{0, 3, 6, 3}, 2, {1.5, 3, 4, 4.5}},  // h = 1 as for 3
        {{0, 3, 6, 3}, 1, {0, 3, 6, 3}},
        {{0, 3, 6, 3}, 0, {0, 3, 6, 3}},
        {{0, 3, 6, 3}, -5, {0, 3, 6, 3}},
        {{0, 3, 6, 3}, 1001, {3, 3, 3, 3}},
        {{2, 4, 6, 8, 10}, 5, {4, 5, 6, 7, 8}},
        {{7}, 3, {7}},
        {{}, 3, {}},
    };
    for (const auto& c : cases) {
        TDoubleArray a = FromVector(c.in);
        a.SmoothAdjacentAveraging(c.numpoints);
        const auto got = Values(a);
        ASSERT_EQ(got.size(), c.out.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_DOUBLE_EQ(got[i], c.out[i]) << "numpoints " << c.numpoints << " index " << i;
    }
}

TEST(DoubleArrayValueTests, Subsequent) {
    struct Case {
        std::vector<double> values;
        bool result;
        double beg, step;
    };
    const std::vector<Case> cases = {
        {{1, 3, 5}, true, 1, 2},
        {{1, 3, 6}, false, -99, 2},
        {{4}, true, 4, 1},
        {{}, false, -99, -99},
        {{5, 5, 5}, true, 5, 0},
        {{3, 2, 1, 0}, true, 3, -1},
        {{0, 0.1, 0.2, 0.30000000000000004}, true, 0, 0.1},
        {{0, 1, 2 + 1e-9}, false, -99, 1},
    };
    for (const auto& c : cases) {
        double beg = -99, step = -99;
        EXPECT_EQ(FromVector(c.values).ValuesAreSubsequent(beg, step), c.result);
        EXPECT_DOUBLE_EQ(beg, c.beg);
        EXPECT_DOUBLE_EQ(step, c.step);
    }
}

TEST(DoubleArrayValueTests, EquiDistant) {
    struct Case {
        std::vector<double> values;
        bool result;
        double beg, step;
    };
    const std::vector<Case> cases = {
        {{5, 1, 3, 9}, true, 1, 2},
        {{1, 2, 2.5}, false, -99, 1},
        {{2, 2}, false, -99, -99},
        {{2}, false, -99, -99},
        {{}, false, -99, -99},
        {{0.3, 0.1, 0.7, 0.1 + 1e-12}, true, 0.1, 0.2},
        {{-4, 2, -1}, true, -4, 3},
        {{1e60, 3e60, 2e60}, true, 1e60, 1e60},
        {{1, 2, std::nan("")}, false, -99, 1},
    };
    for (const auto& c : cases) {
        double beg = -99, step = -99;
        EXPECT_EQ(FromVector(c.values).ValuesAreEquiDistant(beg, step), c.result)
            << c.values.size();
        EXPECT_NEAR(beg, c.beg, 1e-9 * std::fabs(c.beg) + 1e-9);
        EXPECT_NEAR(step, c.step, 1e-9 * std::fabs(c.step) + 1e-9);
    }
}

TEST(DoubleArrayValueTests, ValuesInterval) {
    const TDoubleArray a{0, 1, 2, 3, 4};
    struct Case {
        double minval, maxval;
        std::int32_t minn, maxn;
    };
    for (const Case c : {Case{1, 3, 2, 3}, Case{1, 4, 2, 4}, Case{-1, 10, 0, 4},
                         Case{4, 10, 5, 4}, Case{-5, -1, 0, -1}, Case{0.5, 0.7, 1, 0},
                         Case{3, 1, 4, 3}}) {
        std::int32_t minn = -99, maxn = -99;
        a.GetValuesInterval(c.minval, c.maxval, minn, maxn);
        EXPECT_EQ(minn, c.minn) << c.minval << " " << c.maxval;
        EXPECT_EQ(maxn, c.maxn) << c.minval << " " << c.maxval;
    }
    std::int32_t minn = -99, maxn = -99;
    TDoubleArray{}.GetValuesInterval(0, 1, minn, maxn);
    EXPECT_EQ(minn, 0);
    EXPECT_EQ(maxn, -1);
}

}  // namespace
}  // namespace qm
