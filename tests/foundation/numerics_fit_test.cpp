#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/mymathfuncs_u.h"
#include "foundation/qm_exception.h"

namespace qm {
namespace {

TStatProcessor Points(std::initializer_list<std::pair<double, double>> pts) {
    TStatProcessor p;
    for (const auto& [x, y] : pts) p.AddPoint(x, y);
    return p;
}

struct Fit {
    double a = -99, b = -99, r = -99, sd = -99, rmsd = -99, mad = -99, ci95 = -99, ci99 = -99;
};

TEST(NumericsStatProcessor, StorageFollowsTheCount) {
    TStatProcessor p;
    p.SetCount(5);
    EXPECT_EQ(p.Count(), 5);
    EXPECT_EQ(p.GetCapacity(), 5);
    p.SetCount(0);
    EXPECT_EQ(p.GetCapacity(), 5);  // setting 0 keeps the storage
    p.SetCount(2);
    EXPECT_EQ(p.GetCapacity(), 2);
    p.SetItem(1, 3, 4);
    EXPECT_EQ(p.Point(1).w, 1);
    p.SetItem(2, 9, 9);  // outside: ignored
    p.SetItem(-1, 9, 9);
    p.AddPoint(7, 8);
    EXPECT_EQ(p.Count(), 3);
    EXPECT_EQ(p.Point(2).x, 7);
    EXPECT_EQ(p.Point(2).w, 1);
    p.SetCapacity(1);
    EXPECT_EQ(p.Count(), 1);
    p.SetCount(-3);
    EXPECT_EQ(p.Count(), 0);
    p.Clear();
    EXPECT_EQ(p.GetCapacity(), 0);
}

TEST(NumericsStatProcessor, LinearFitOfExactLine) {
    const TStatProcessor p = Points({{0, 1}, {1, 3}, {2, 5}});
    Fit f;
    ASSERT_TRUE(p.BuildLinearFit(f.a, f.b, f.r, f.sd, f.rmsd, f.mad, f.ci95, f.ci99));
    EXPECT_NEAR(f.a, 1, 1e-14);
    EXPECT_NEAR(f.b, 2, 1e-14);
    EXPECT_NEAR(f.r, 1, 1e-14);
    EXPECT_NEAR(f.sd, 0, 1e-12);
    EXPECT_NEAR(f.rmsd, 0, 1e-14);
    EXPECT_NEAR(f.mad, 0, 1e-14);
    EXPECT_NEAR(f.ci95, 0, 1e-12);
}

TEST(NumericsStatProcessor, LinearFitStatistics) {
    const TStatProcessor p = Points({{0, 0}, {1, 2}, {2, 1}, {3, 4}});
    Fit f;
    ASSERT_TRUE(p.BuildAnyLinearFit(false, 0, f.a, f.b, f.r, f.sd, f.rmsd, f.mad, f.ci95, f.ci99));
    // Least squares by hand: xm = 1.5, ym = 1.75, Sxy' = 5.5, Sxx' = 5, Syy' = 8.75.
    EXPECT_NEAR(f.b, 1.1, 1e-14);
    EXPECT_NEAR(f.a, 0.1, 1e-14);
    const double e[] = {0.1, -0.8, 1.3, -0.6};
    double se2 = 0, sabs = 0;
    for (double v : e) {
        se2 += v * v;
        sabs += std::fabs(v);
    }
    EXPECT_NEAR(f.rmsd, std::sqrt(se2 / 4), 1e-14);
    EXPECT_NEAR(f.mad, sabs / 4, 1e-14);
    EXPECT_NEAR(f.sd, std::sqrt(se2 / 2), 1e-14);
    EXPECT_NEAR(f.ci95, f.sd * 1.96 / 2, 1e-14);
    EXPECT_NEAR(f.ci99, f.sd * 2.576 / 2, 1e-14);
    EXPECT_NEAR(f.r, 5.5 / std::sqrt(5 * 8.75), 1e-14);
}

TEST(NumericsStatProcessor, LinearFitRefusesDegenerateSets) {
    for (const TStatProcessor& p : {Points({}), Points({{1, 2}}), Points({{0.1, 1}, {0.1, 2}, {0.1, 7}})}) {
        Fit f;
        EXPECT_FALSE(p.BuildLinearFit(f.a, f.b, f.r, f.sd, f.rmsd, f.mad, f.ci95, f.ci99));
        EXPECT_EQ(f.a, -99);  // outputs untouched
        EXPECT_EQ(f.b, -99);
    }
}

TEST(NumericsStatProcessor, LinearFitOfConstantYIsFinite) {
    const TStatProcessor p = Points({{0.1, 0.3}, {0.2, 0.3}, {0.7, 0.3}});
    Fit f;
    ASSERT_TRUE(p.BuildLinearFit(f.a, f.b, f.r, f.sd, f.rmsd, f.mad, f.ci95, f.ci99));
    EXPECT_NEAR(f.b, 0, 1e-12);
    EXPECT_NEAR(f.a, 0.3, 1e-12);
    EXPECT_TRUE(std::isfinite(f.r));
}

TEST(NumericsStatProcessor, FixedSlopeFit) {
    const TStatProcessor p = Points({{0, 1}, {1, 3}});
    Fit f;
    ASSERT_TRUE(p.BuildAnyLinearFit(true, 1, f.a, f.b, f.r, f.sd, f.rmsd, f.mad, f.ci95, f.ci99));
    EXPECT_EQ(f.a, 1.5);
    EXPECT_EQ(f.b, 1);
    EXPECT_EQ(f.mad, 0.5);
    EXPECT_EQ(f.rmsd, 0.5);
    EXPECT_EQ(f.r, 0);
    EXPECT_EQ(f.sd, 0);
    EXPECT_EQ(f.ci95, 0);
    EXPECT_EQ(f.ci99, 0);
    EXPECT_FALSE(Points({}).BuildLinearFitWithFixedB(1, f.a, f.b, f.r, f.sd, f.rmsd, f.mad, f.ci95, f.ci99));
    // One point is enough with a fixed slope.
    EXPECT_TRUE(Points({{2, 2}}).BuildLinearFitWithFixedB(1, f.a, f.b, f.r, f.sd, f.rmsd, f.mad, f.ci95, f.ci99));
    EXPECT_EQ(f.a, 0);
}

std::vector<double> Values(const TDoubleArray& a) { return std::vector<double>(a.begin(), a.end()); }

TEST(NumericsStatProcessor, AveragedSet) {
    struct Case {
        TStatProcessor pts;
        double xbeg, xstep;
        int xcount;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {Points({{0.1, 2}, {-0.2, 4}, {2.4, 6}}), 0, 1, 3, {3, 0, 6}},
        {Points({{0.5, 7}, {1.5, 9}, {2.5, 11}}), 0, 1, 3, {7, 0, 10}},  // halves to even: nodes 0, 2, 2
        {Points({{-0.6, 1}, {3.6, 1}}), 0, 1, 3, {0, 0, 0}},              // outside the grid
        {Points({{10, 1}, {12, 3}, {12.9, 5}}), 10, 2, 2, {1, 4}},
        {Points({{0, 1}}), 0, 1, 0, {}},
        {Points({{0, 1}}), 0, 0, 2, {0, 0}},  // a zero step places no point
    };
    for (const Case& c : cases) EXPECT_EQ(Values(c.pts.GetAveragedSet(c.xbeg, c.xstep, c.xcount)), c.expected);
}

TEST(NumericsStatProcessor, LinInterpolatedSet) {
    EXPECT_EQ(Values(Points({{-0.25, 0}, {0.25, 2}}).GetLinInterpolatedSet(0, 1, 1)), std::vector<double>{1});
    EXPECT_EQ(Values(Points({{0.1, 0}, {0.25, 2}}).GetLinInterpolatedSet(0, 1, 1)), std::vector<double>{0});
    // A point exactly on the node pairs with one on the right and gives its own value.
    EXPECT_EQ(Values(Points({{1, 5}, {1.2, 2}}).GetLinInterpolatedSet(0, 1, 2)), (std::vector<double>{0, 5}));
    // Three points: two pairs straddle the node, their values are averaged.
    const auto r = Values(Points({{-0.25, 0}, {0.25, 2}, {0.1, 4}}).GetLinInterpolatedSet(0, 1, 1));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_NEAR(r[0], (1 + 4 * 0.25 / 0.35) / 2, 1e-14);
}

TEST(NumericsStatProcessor, CorrAveragedSetOfPointsOnNodesIsTheAverage) {
    TStatProcessor p;
    for (int i = 0; i < 40; ++i) {
        p.AddPoint(i * 0.5, std::sin(i * 0.3) + 0.1 * (i % 3));
        p.AddPoint(i * 0.5, std::sin(i * 0.3) - 0.05);
    }
    const auto avg = Values(p.GetAveragedSet(0, 0.5, 40));
    const auto corr = Values(p.GetCorrAveragedSet(0, 0.5, 40, 2.0));
    ASSERT_EQ(corr.size(), avg.size());
    for (std::size_t i = 0; i < avg.size(); ++i) EXPECT_NEAR(corr[i], avg[i], 1e-9) << i;
}

TEST(NumericsStatProcessor, SplineSmoothedSetFollowsSmoothData) {
    TStatProcessor p;
    for (int i = 0; i <= 400; ++i) {
        const double x = i * 0.025;
        p.AddPoint(x, 2 + 0.5 * x + ((i % 2) ? 0.01 : -0.01));  // a line with alternating noise
    }
    const auto s = Values(p.GetSplineSmoothedSet(0, 0.5, 21, 1.0));
    ASSERT_EQ(s.size(), 21u);
    for (int i = 2; i <= 18; ++i) EXPECT_NEAR(s[i], 2 + 0.25 * i, 0.02) << i;
    // A step that is not positive gives zeros instead of hanging.
    for (double bad : {0.0, -1.0, std::nan("")}) {
        for (double v : Values(p.GetSplineSmoothedSet(0, 0.5, 5, bad))) EXPECT_EQ(v, 0);
    }
}

TEST(NumericsSpline, InterpolatingSplineEdgeCases) {
    TSpline s;
    const std::vector<double> v{0, 1, 0};
    ASSERT_TRUE(s.GetFromEqDistValues(v, 0, 1));
    EXPECT_EQ(s.PolsCount(), 2);
    EXPECT_NEAR(s.GetVal(0.5), 0.6875, 1e-15);
    EXPECT_NEAR(s.GetVal(1), 1, 1e-15);
    EXPECT_NEAR(s.GetVal(0), 0, 1e-15);
    double res = 42;
    EXPECT_FALSE(s.GetVal(2, res));  // the last node lies outside
    EXPECT_EQ(res, 42);
    EXPECT_EQ(s.GetVal(2), 0);
    EXPECT_EQ(s.GetVal(-0.01), 0);
    EXPECT_EQ(s.GetVal(NAN), 0);
    EXPECT_TRUE(s.GetVal(1.999, res));
    // First interval stored relative to its right node: c0 = y1, c2 = M1, c3 = M1 / h.
    EXPECT_NEAR(s.Pol(0)[0], 1, 1e-15);
    EXPECT_NEAR(s.Pol(0)[2], -3, 1e-15);
    EXPECT_NEAR(s.Pol(0)[3], -3, 1e-15);
    EXPECT_NEAR(s.Pol(0)[1], 0, 1e-15);
}

TEST(NumericsSpline, NaturalSplineMatchesSmoothFunction) {
    std::vector<double> v;
    const double h = 0.05;
    for (int i = 0; i <= 100; ++i) v.push_back(std::sin(1 + i * h));
    TSpline s;
    ASSERT_TRUE(s.GetFromEqDistValues(v, 1, h));
    for (int i = 0; i < 100; ++i) EXPECT_NEAR(s.GetVal(1 + i * h), v[i], 1e-12);
    for (int i = 10; i < 90; ++i) EXPECT_NEAR(s.GetVal(1 + (i + 0.5) * h), std::sin(1 + (i + 0.5) * h), 1e-6);
    // Continuity of value and slope at an inner node.
    const double x = 1 + 40 * h;
    EXPECT_NEAR(s.GetVal(x - 1e-7), s.GetVal(x + 1e-7), 1e-6);
}

TEST(NumericsSpline, LargeGridNeedsNoSquareMemory) {
    std::vector<double> v(300000);
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = std::cos(i * 0.001);
    TSpline s;
    ASSERT_TRUE(s.GetFromEqDistValues(v, 0, 0.001));
    EXPECT_EQ(s.PolsCount(), 299999);
    EXPECT_NEAR(s.GetVal(150.0005), std::cos(150.0005), 1e-9);
}

TEST(NumericsSpline, BadInputLeavesSplineUnchanged) {
    TSpline s;
    ASSERT_TRUE(s.GetFromEqDistValues(std::vector<double>{1, 2, 3}, 0, 1));
    EXPECT_FALSE(s.GetFromEqDistValues(std::vector<double>{1, 2}, 0, 0));
    EXPECT_FALSE(s.GetFromEqDistValues(std::vector<double>{1, NAN, 3}, 0, 1));
    EXPECT_EQ(s.PolsCount(), 2);
    EXPECT_NEAR(s.GetVal(1.5), 2.5, 1e-14);
    TStatProcessor none;
    EXPECT_FALSE(s.GetFromSetByAverage(none, 0, 1e300, 1e-300));
    EXPECT_EQ(s.PolsCount(), 2);
    // One or no value: no intervals.
    EXPECT_TRUE(s.GetFromEqDistValues(std::vector<double>{5}, 0, 1));
    EXPECT_EQ(s.PolsCount(), 0);
    EXPECT_EQ(s.GetVal(0), 0);
}

TEST(NumericsSpline, ZeroSpline) {
    TSpline s;
    s.SetZeroSpline(0, 10, 1);
    EXPECT_EQ(s.PolsCount(), 9);
    double res = 1;
    EXPECT_TRUE(s.GetVal(5, res));
    EXPECT_EQ(res, 0);
    s.SetZeroSpline(0, 10.5, 1);
    EXPECT_EQ(s.PolsCount(), 10);
    s.SetZeroSpline(0, 1, 0);  // nonsense: no intervals
    EXPECT_EQ(s.PolsCount(), 0);
    s.Clear();
    EXPECT_EQ(s.PolsCount(), 0);
}

TEST(NumericsSpline, SmoothingSplineThroughScatteredPoints) {
    TStatProcessor p;
    for (int i = 0; i < 2000; ++i) {
        const double x = i * 0.005;  // 0 .. 10
        p.AddPoint(x, x * x / 10 + ((i * 7919) % 13 - 6) * 0.002);
    }
    TSpline s;
    ASSERT_TRUE(s.GetFromSetByAverage(p, 0, 10, 0.5));
    EXPECT_EQ(s.XStep(), 0.5);
    for (double x = 1; x <= 9; x += 0.25) EXPECT_NEAR(s.GetVal(x), x * x / 10, 0.01) << x;
    // The grid reaches two steps beyond the range at either end.
    EXPECT_LT(s.XBeg(), -0.5);
    EXPECT_GT(s.XBeg() + s.PolsCount() * s.XStep(), 10.5);
}

TEST(NumericsSpline, SmoothingSplineOfNarrowRangeDoesNotFail) {
    TStatProcessor p;
    p.AddPoint(0, 1);
    p.AddPoint(0.1, 1);
    TSpline s;
    EXPECT_TRUE(s.GetFromSetByAverage(p, 0, 0.1, 1.0));  // less than one step in the range
    EXPECT_GE(s.PolsCount(), 4);
    EXPECT_TRUE(std::isfinite(s.GetVal(0.05)));
}

TEST(NumericsPolynom, LeastSquaresPolynomials) {
    TPolynom pol;
    ASSERT_TRUE(pol.GetFromSet(Points({{0, 1}, {1, 3}, {2, 5}}), 1));
    ASSERT_EQ(pol.PolCount(), 2);
    EXPECT_NEAR(pol.Koef(0), 1, 1e-13);
    EXPECT_NEAR(pol.Koef(1), 2, 1e-13);
    EXPECT_NEAR(pol.GetValue(3), 7, 1e-12);

    const std::vector<double> xs{-2, -1, 0, 1, 2, 3}, ys{11, 4, 1, 2, 7, 16};  // 2x^2 - x + 1
    ASSERT_TRUE(pol.GetFromValues(xs, ys, 2));
    EXPECT_NEAR(pol.Koef(2), 2, 1e-12);
    EXPECT_NEAR(pol.Koef(1), -1, 1e-12);
    EXPECT_NEAR(pol.GetValue(10), 191, 1e-9);

    ASSERT_TRUE(pol.GetFromEqDistValues(std::vector<double>{4, 4, 4}, 5, 1, 0));
    EXPECT_NEAR(pol.GetValue(-100), 4, 1e-13);
}

TEST(NumericsPolynom, UnsolvableFitsReportFailure) {
    TPolynom pol;
    ASSERT_TRUE(pol.GetFromSet(Points({{0, 1}, {1, 3}}), 1));
    struct Case {
        TStatProcessor pts;
        int power;
        const char* name;
    };
    const Case cases[] = {
        {Points({{0, 1}, {1, 3}}), 2, "degree above the number of points"},
        {Points({{2, 1}, {2, 3}, {2, 4}}), 1, "all x equal"},
        {Points({}), 0, "no points"},
        {Points({{0, 1}, {1, 3}}), 100, "degree beyond 99"},
        {Points({{0, 1}, {1, 3}}), -1, "negative degree"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(pol.GetFromSet(c.pts, c.power)) << c.name;
        EXPECT_EQ(pol.PolCount(), 0) << c.name;
        EXPECT_EQ(pol.GetValue(1.5), 0) << c.name;
    }
}

TEST(NumericsInterpolation, Lagrange) {
    const double xs[] = {0, 1, 2}, ys[] = {0, 1, 4};
    EXPECT_NEAR(LagrInterpolatePoints(xs, ys, 3, 3), 9, 1e-14);
    EXPECT_NEAR(LagrInterpolatePoints(xs, ys, 2, 3), 3, 1e-14);  // only the first two points
    EXPECT_EQ(LagrInterpolatePoints(xs, ys, 0, 3), 0);
    EXPECT_EQ(LagrInterpolatePoints(xs, ys, -1, 3), 0);
    const std::vector<double> vx{0, 1}, vy{2, 4};
    EXPECT_NEAR(LagrInterpolatePoints(std::span<const double>(vx), std::span<const double>(vy), 5, 0.5), 3, 1e-14);
}

TEST(NumericsInterpolation, BinomialCoefficients) {
    struct Case { int n, k; double expected; };
    for (const Case c : {Case{5, 2, 10}, Case{6, 5, 6}, Case{1, 7, 1}, Case{0, 0, 1}, Case{7, 0, 1}, Case{7, 7, 1},
                         Case{7, 1, 7}, Case{10, 5, 252}, Case{20, 10, 184756}, Case{50, 25, 126410606437752.0},
                         Case{60, 30, 118264581564861424.0}}) {
        EXPECT_NEAR(BinominalCoefficient(c.n, c.k), c.expected, c.expected * 1e-13) << c.n << " " << c.k;
    }
    for (const auto& [n, k] : std::vector<std::pair<int, int>>{{3, 4}, {4, -1}, {-2, 0}}) {
        try {
            BinominalCoefficient(n, k);
            ADD_FAILURE() << n << " " << k;
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "Binomial Coefficient computation error");
        }
    }
}

}  // namespace
}  // namespace qm
