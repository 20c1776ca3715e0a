// The spectrum window's data without the window: visibility, ranges, frames, band
// broadening and peaks.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "charts/spectrum_bands.h"
#include "charts/spectrum_broadening.h"

namespace qm {
namespace {

TSpectrumSource Pairs(std::vector<double> x, std::vector<double> y) {
    TSpectrumSource s;
    s.x = std::move(x);
    s.y = std::move(y);
    return s;
}

std::vector<TSpectrumXY> Shown(const std::vector<TSpectrumBand>& bars) {
    std::vector<TSpectrumXY> pts;
    for (const TSpectrumBand& b : bars)
        if (b.visible) pts.push_back({b.x, b.y});
    return pts;
}

struct FrameCase {
    std::vector<double> x, y;
    double xmin, xmax, ymin, ymax;
};

TEST(SpectrumFrame, FramesOfTheVisibleBars) {
    const FrameCase cases[] = {
        {{500}, {2}, 0, 1000, 0, 2.2},
        {{100, 300}, {1, 5}, 90, 310, 0, 6.25},
        // The one visible bar at negative x: the frame runs from 2x to 0, in order.
        {{-40}, {3}, -80, 0, 0, 3.3},
        // The top gains a quarter of the span from 0 (the bottom never above 0).
        {{10, 20}, {1, 3}, 9.5, 20.5, 0, 3.75},
    };
    for (const FrameCase& c : cases) {
        std::vector<TSpectrumBand> bars;
        PlaceSpectrumBars(bars, Pairs(c.x, c.y));
        const auto f = SpectrumFrame(Shown(bars));
        ASSERT_TRUE(f.has_value());
        EXPECT_DOUBLE_EQ(f->xmin, c.xmin) << c.x[0];
        EXPECT_DOUBLE_EQ(f->xmax, c.xmax) << c.x[0];
        EXPECT_DOUBLE_EQ(f->ymin, c.ymin) << c.x[0];
        EXPECT_DOUBLE_EQ(f->ymax, c.ymax) << c.x[0];
        EXPECT_LT(f->xmin, f->xmax);
    }
    EXPECT_FALSE(SpectrumFrame({}).has_value());
}

TEST(SpectrumBars, SmallBarIsListedAndBroadenedButNotShown) {
    std::vector<TSpectrumBand> bars;
    const TSpectrumRanges r = PlaceSpectrumBars(bars, Pairs({100, 200}, {10, 0.0009}));
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_TRUE(bars[0].visible);
    EXPECT_FALSE(bars[1].visible);  // below 1e-4 x 10
    // The x range is that of the visible bar alone: 0 .. 200.
    EXPECT_DOUBLE_EQ(r.MinX, 0);
    EXPECT_DOUBLE_EQ(r.MaxX, 200);
    // The broadening still sums the hidden bar: at x = 200 the curve holds its 0.0009.
    const std::vector<double> c = BroadenedCurve(cGaussianBroadening, 0.001, {100, 200}, {10, 0.0009}, 200, 1, 1);
    EXPECT_NEAR(c[0], 0.0009, 1e-15);
}

TEST(SpectrumBars, AllZeroBarsUseEveryXAndNegativeYIsNoticed) {
    std::vector<TSpectrumBand> bars;
    TSpectrumRanges r = PlaceSpectrumBars(bars, Pairs({5, 9, 7}, {0, 0, 0}));
    EXPECT_FALSE(r.HasSourceYValues);
    EXPECT_FALSE(bars[0].visible || bars[1].visible || bars[2].visible);
    EXPECT_DOUBLE_EQ(r.MinX, 5);
    EXPECT_DOUBLE_EQ(r.MaxX, 9);
    EXPECT_FALSE(r.HasNegativeY);
    r = PlaceSpectrumBars(bars, Pairs({5, 9}, {-2, 4}));
    EXPECT_TRUE(r.HasNegativeY);
    // The colours a bar had stay when the new data bring none.
    bars[0].Color = fColor{1, 0, 0};
    PlaceSpectrumBars(bars, Pairs({1, 2}, {1, 1}));
    EXPECT_EQ(bars[0].Color, (fColor{1, 0, 0}));
}

TEST(SpectrumBars, NearestVisibleBandIsOneBasedAndSkipsHiddenBars) {
    std::vector<TSpectrumBand> bars;
    PlaceSpectrumBars(bars, Pairs({100, 150, 200}, {10, 0, 5}));
    EXPECT_EQ(NearestVisibleBand(bars, 140), 1);  // bar 2 is hidden
    EXPECT_EQ(NearestVisibleBand(bars, 190), 3);
    EXPECT_EQ(NearestVisibleBand(bars, 150), 1);  // a tie goes to the first
    PlaceSpectrumBars(bars, Pairs({1}, {0}));
    EXPECT_EQ(NearestVisibleBand(bars, 1), 0);
}

TEST(SpectrumBars, ScalingAndNormalising) {
    TSpectrumSource s = Pairs({100, 200}, {2, 8});
    ScaleSpectrum(s, true, 0.96, true, 3, true);
    EXPECT_DOUBLE_EQ(s.x[1], 192);
    EXPECT_DOUBLE_EQ(s.y[0], 0.75);
    EXPECT_DOUBLE_EQ(s.y[1], 3);
}

struct ShapeCase {
    std::int32_t type;
    double at0, at1, at2;
};

TEST(Broadening, BandShapesOfOneBar) {
    // One bar x = 0, y = 1, width 2, sampled at -2 .. 2.
    for (const ShapeCase& c : {ShapeCase{cLorentzianBroadening, 1, 0.5, 0.2}, ShapeCase{cGaussianBroadening, 1, 0.5, 0.0625}}) {
        TSpectrumBroadening b;
        b.SetInterpValuesPositions(5, -2, 1);
        b.FCurBandWidth = 2;
        b.BroadenBands(c.type, {0}, {1}, nullptr);
        const double expect[] = {c.at2, c.at1, c.at0, c.at1, c.at2};
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(b.FInterpValues[static_cast<std::size_t>(i)].val, expect[i], 1e-15) << c.type << i;
    }
}

TEST(Broadening, GridOfTheBarRangeAndItsReset) {
    TSpectrumBroadening b;
    // Bars from 100 to 300: the widest band 30, the grid from 70 in steps of 260 / 3000.
    const double maxbw = (300 - 100) * 0.15;
    EXPECT_DOUBLE_EQ(maxbw, 30);
    EXPECT_DOUBLE_EQ(maxbw * 20 / 200, 3);  // the scroll bar's first width
    b.UpdateInterpolationCoordinates(true, 100, 300, maxbw);
    EXPECT_EQ(b.Count(), 3000);
    EXPECT_DOUBLE_EQ(b.FInterpValuesBeg, 70);
    EXPECT_DOUBLE_EQ(b.FInterpValuesStep, 260.0 / 3000);
    EXPECT_LT(b.X(2999), 330);
    // A typed grid lasts until the range is recomputed.
    b.SetInterpValuesPositions(10, 0, 1);
    b.FInterpValues[3].val = 7;
    b.UpdateInterpolationCoordinates(true, 100, 300, maxbw);
    EXPECT_EQ(b.Count(), 3000);
    EXPECT_EQ(b.FInterpValues[3].val, 0);
    // Off: no grid.
    b.UpdateInterpolationCoordinates(false, 100, 300, maxbw);
    EXPECT_EQ(b.Count(), 0);
}

TEST(Broadening, ScaledCurveAndColours) {
    TSpectrumBroadening b;
    b.SetInterpValuesPositions(3, 0, 1);
    b.FCurBandWidth = 1;
    const std::vector<fColor> cols = {{1, 0, 0}, {0, 0, 1}};
    b.BroadenBands(cLorentzianBroadening, {0, 2}, {1, 1}, &cols);
    const std::vector<TSpectrumCurvePoint> plain = b.FInterpValues;
    EXPECT_EQ(plain[0].col, 0xF1000Eu);  // 17/18 red, 1/18 blue at the red bar
    EXPECT_EQ(plain[1].col, 0x800080u);  // half way: equal weights
    b.FScaleInterpValues = true;
    b.FScaleInterpValuesCoef = 2;
    b.BroadenBands(cLorentzianBroadening, {0, 2}, {1, 1}, &cols);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(b.FInterpValues[i].val, 2 * plain[i].val);
        EXPECT_EQ(b.FInterpValues[i].col, plain[i].col);
    }
    // A width below 1e-10 leaves the curve as it was.
    b.FCurBandWidth = 1e-11;
    b.BroadenBands(cGaussianBroadening, {0}, {100}, nullptr);
    EXPECT_DOUBLE_EQ(b.FInterpValues[0].val, 2 * plain[0].val);
}

TEST(Broadening, PeaksAreStrictMaxima) {
    TSpectrumBroadening b;
    auto peaks = [&](std::vector<double> v) {
        b.FInterpValues.clear();
        for (double d : v) b.FInterpValues.push_back({d, 0});
        return b.Peaks();
    };
    EXPECT_EQ(peaks({1, 2, 3, 4}), std::vector<std::int32_t>{3});          // rising to the end
    EXPECT_EQ(peaks({1, 3, 3, 1}), std::vector<std::int32_t>{});           // a flat top is no peak
    EXPECT_EQ(peaks({5, 1, 2, 1}), (std::vector<std::int32_t>{0, 2}));
    EXPECT_EQ(peaks({7}), std::vector<std::int32_t>{0});
}

// The sums equal the plain loop over grid points and bars (the Gaussian's left-out tails
// and its multiplications included) to 1e-12 of the maximum, for many bars at any width;
// a big grid of many bars (shared among worker threads) as well.
TEST(Broadening, EqualsThePlainSum) {
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> xs(400, 3600);
    std::uniform_real_distribution<double> ys(0, 500);
    std::vector<double> x(1400), y(1400);
    for (std::size_t i = 0; i < x.size(); ++i) {
        x[i] = xs(gen);
        y[i] = ys(gen);
    }
    for (std::int32_t type : {cLorentzianBroadening, cGaussianBroadening})
        for (const auto& [w, n] : {std::pair{0.3, 500}, std::pair{60.0, 500}, std::pair{900.0, 500}, std::pair{4.0, 3000}}) {
            const double beg = -100;
            const double step = 4000.0 / n;
            const std::vector<double> c = BroadenedCurve(type, w, x, y, beg, step, n);
            std::vector<double> ref(static_cast<std::size_t>(n), 0.0);
            const double h = w / 2;
            for (std::size_t i = 0; i < ref.size(); ++i)
                for (std::size_t j = 0; j < x.size(); ++j) {
                    const double d = (beg + step * static_cast<double>(i)) - x[j];
                    ref[i] += type == cLorentzianBroadening ? y[j] / (d * d / (h * h) + 1)
                                                            : y[j] * std::exp(-std::log(2.0) * d * d / (h * h));
                }
            double maxref = 0, maxerr = 0;
            for (std::size_t i = 0; i < ref.size(); ++i) {
                maxref = std::max(maxref, std::fabs(ref[i]));
                maxerr = std::max(maxerr, std::fabs(c[i] - ref[i]));
            }
            EXPECT_LE(maxerr, 1e-12 * maxref) << type << " " << w;
        }
}

}  // namespace
}  // namespace qm
