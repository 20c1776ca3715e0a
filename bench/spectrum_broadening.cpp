// Band broadening of the spectrum window and the redraw of its chart.
//
// 10,000 bars spread over 400..3600 cm^-1 with random heights, broadened on the window's
// 3000-point grid at its first width (0.015 of the range), Lorentzian and Gaussian; and a
// 1280 x 800 redraw of that chart (the visible bars, the 3000-point curve, axes and titles)
// into an image. bench/spectrum_broadening_numpy.py times the same sums with numpy.
//
// Medians of 5 runs on a shared 16-core machine (RelWithDebInfo; sums of 4 million terms
// and more are shared among up to 4 worker threads), ms per recompute, wall time:
// Lorentzian 6.9 to 10.5, Gaussian 3.0 to 3.7 (numpy: 282 and 1748, broadcast over the
// 3000 x 10,000 distances); the redraw 3.1 to 4.7 ms. One thread alone: Lorentzian 28,
// Gaussian 6.4.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <random>
#include <vector>

#include "charts/spectrum_bands.h"
#include "charts/spectrum_broadening.h"
#include "platform/chart.h"

namespace {

using namespace qm;

struct Bars {
    std::vector<double> x, y;
    double minx = 400, maxx = 3600;
    Bars() {
        std::mt19937 gen(11);
        std::uniform_real_distribution<double> xs(minx, maxx), ys(0, 100);
        for (int i = 0; i < 10000; ++i) {
            x.push_back(xs(gen));
            y.push_back(ys(gen));
        }
    }
};

const Bars& TheBars() {
    static const Bars bars;
    return bars;
}

TSpectrumBroadening Grid() {
    const Bars& b = TheBars();
    TSpectrumBroadening c;
    const double maxbw = (b.maxx - b.minx) * 0.15;
    c.UpdateInterpolationCoordinates(true, b.minx, b.maxx, maxbw);
    c.FCurBandWidth = maxbw * 20 / 200;
    return c;
}

void BM_Broadening(benchmark::State& state) {
    const Bars& b = TheBars();
    TSpectrumBroadening c = Grid();
    for (auto _ : state) {
        c.BroadenBands(static_cast<std::int32_t>(state.range(0)), b.x, b.y, nullptr);
        benchmark::DoNotOptimize(c.FInterpValues.data());
    }
}
BENCHMARK(BM_Broadening)->Arg(cLorentzianBroadening)->Arg(cGaussianBroadening)->Unit(benchmark::kMillisecond);

void BM_ChartRedraw(benchmark::State& state) {
    const Bars& b = TheBars();
    TSpectrumBroadening c = Grid();
    c.BroadenBands(cGaussianBroadening, b.x, b.y, nullptr);
    TChart chart;
    auto& bars = chart.AddSeries<TBarSeries>("Main verticals");
    bars.HorizAxis = THorizAxis::aTopAxis;
    bars.SeriesColor = clBlack;
    bars.CustomBarWidth = 2;
    bars.BarPen.Visible = false;
    auto& curve = chart.AddSeries<TLineSeries>("Interp. values");
    curve.HorizAxis = THorizAxis::aBothHorizAxis;
    curve.SeriesColor = clBlack;
    chart.TopAxis.Visible = false;
    chart.Legend.Visible = false;
    chart.Title.Text = {"Vibrational spectrum"};
    chart.BottomAxis.Title.Caption = "Frequency, cm^-1";
    chart.LeftAxis.Title.Caption = "IR intensity";
    for (std::size_t i = 0; i < b.x.size(); ++i) bars.Add(b.x[i], b.y[i]);
    for (std::int32_t i = 0; i < c.Count(); ++i) curve.Add(c.X(i), c.FInterpValues[static_cast<std::size_t>(i)].val);
    QImage image(1280, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        chart.Draw(p, QRectF(0, 0, 1280, 800));
    }
}
BENCHMARK(BM_ChartRedraw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
