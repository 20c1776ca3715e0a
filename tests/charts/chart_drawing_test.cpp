// What the chart draws: every bar shape and point marker, horizontal bars from their
// origin, marks with arrows above and below, per-point colours, the legend.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>

#include "platform/chart.h"

namespace qm {
namespace {

// Pixels of exactly this colour inside the rectangle.
int CountColor(const QImage& img, QRect r, QColor c) {
    int n = 0;
    r = r.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (img.pixelColor(x, y) == c) ++n;
    return n;
}

// Pixels of a red hue (a gradient's lighter reds too).
int CountReddish(const QImage& img, QRect r) {
    int n = 0;
    r = r.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() > 200 && c.red() - c.green() > 30 && c.green() == c.blue()) ++n;
        }
    return n;
}

void SaveForLooking(const QImage& img, const char* name) {
    if (const char* dir = std::getenv("QM_SCREENSHOT_DIR"); dir && *dir)
        img.save(QString::fromStdString((std::filesystem::path(dir) / name).string()));
}

TEST(ChartDrawing, BarShapesAndMarkersDrawFlatInTheirPlaces) {
    TChart chart;
    chart.Legend.Visible = false;
    auto& bars = chart.AddSeries<TBarSeries>();
    bars.SeriesColor = clRed;
    bars.CustomBarWidth = 30;
    bars.BarPen.Visible = false;
    chart.BottomAxis.SetMinMax(-1, 8);
    chart.LeftAxis.SetMinMax(0, 10);
    QImage last;
    std::vector<int> areas;
    for (int style = 0; style < 8; ++style) {
        bars.Clear();
        bars.BarStyle = static_cast<TBarStyle>(style);
        bars.Add(3, 8);
        QImage img = chart.ToImage(400, 300);
        const QPointF top = chart.PointPos(bars, 0);
        const QRect column(static_cast<int>(top.x()) - 16, static_cast<int>(top.y()) - 1, 33,
                           static_cast<int>(chart.LeftAxis.CalcPosValue(0) - top.y()) + 3);
        const int red = CountReddish(img, column);
        areas.push_back(red);
        // Everything red lies within the bar's column.
        EXPECT_EQ(red, CountReddish(img, img.rect())) << style;
        EXPECT_GT(red, column.width() * column.height() / 4) << style;
    }
    // The rectangle fills its column; the pyramid half of it; the ellipse about pi/4.
    EXPECT_GT(areas[0], areas[1]);
    EXPECT_NEAR(static_cast<double>(areas[1]) / areas[0], 0.5, 0.05);
    EXPECT_NEAR(static_cast<double>(areas[4]) / areas[0], 0.785, 0.05);
    if (std::getenv("QM_SCREENSHOT_DIR")) {
        // The eight shapes side by side, with a border pen, for looking at.
        TChart gallery;
        gallery.BottomAxis.SetMinMax(-1, 8);
        for (int style = 0; style < 8; ++style) {
            auto& one = gallery.AddSeries<TBarSeries>("shape " + std::to_string(style));
            one.BarStyle = static_cast<TBarStyle>(style);
            one.CustomBarWidth = 30;
            one.SeriesColor = 0x40A0F0;
            one.Add(style, 4 + style);
        }
        SaveForLooking(gallery.ToImage(600, 300), "chart_bar_shapes.png");
    }

    TChart points;
    auto& p = points.AddSeries<TPointSeries>();
    p.SeriesColor = clBlue;
    p.Pointer.HorizSize = p.Pointer.VertSize = 6;
    p.Pointer.Pen.Visible = false;
    points.BottomAxis.SetMinMax(0, 10);
    points.LeftAxis.SetMinMax(0, 10);
    std::vector<int> counts;
    for (int style = 0; style < 9; ++style) {
        p.Clear();
        p.Pointer.Style = static_cast<TSeriesPointerStyle>(style);
        p.Add(5, 5);
        QImage img = points.ToImage(300, 300);
        const QPointF c = points.PointPos(p, 0);
        counts.push_back(CountColor(img, QRect(static_cast<int>(c.x()) - 8, static_cast<int>(c.y()) - 8, 17, 17), Qt::blue));
        EXPECT_GT(counts.back(), 0) << style;
    }
    EXPECT_GT(counts[0], counts[1]);  // a square covers more than a circle
    EXPECT_GT(counts[1], counts[2]);  // a circle more than a triangle
    EXPECT_LT(counts[8], 5);          // a small dot
}

TEST(ChartDrawing, HorizontalBarsMarksAndColours) {
    TChart chart;
    chart.Legend.Visible = true;
    chart.BottomAxis.Visible = false;
    chart.BottomAxis.SetMinMax(-0.5, 1.5);
    chart.LeftAxis.SetMinMax(-12, 2);
    auto& levels = chart.AddSeries<THorizBarSeries>("Alpha MOs");
    levels.Origin = 0.2;
    levels.CustomBarWidth = 3;
    levels.BarPen.Visible = false;
    levels.SeriesColor = clBlue;
    levels.ColorEachPoint = true;
    levels.Add(0.8, -10, {}, clRed);  // from 0.2 to 0.8 at -10
    levels.Add(0.8, 0.5);
    auto& up = chart.AddSeries<TPointSeries>("Up arrows");
    up.Pointer.Style = TSeriesPointerStyle::psTriangle;
    up.Marks.Visible = true;
    up.Marks.ArrowLength = -20;  // the mark line runs down from the point
    up.Marks.Arrow = TChartPen(clLime, 1);
    up.Marks.Style = TSeriesMarksStyle::smsLabel;
    up.Add(0.4, -5, "up");
    QImage img = chart.ToImage(500, 400);
    SaveForLooking(img, "chart_drawing.png");
    const QPointF a = chart.PointPos(levels, 0);
    const double xo = chart.BottomAxis.CalcPosValue(0.2);
    // The red level runs from the origin to its end, and no further.
    EXPECT_GT(CountColor(img, QRect(static_cast<int>(xo) + 2, static_cast<int>(a.y()) - 2, static_cast<int>(a.x() - xo) - 4, 4),
                         Qt::red),
              static_cast<int>(a.x() - xo) - 8);
    EXPECT_EQ(CountColor(img, QRect(static_cast<int>(a.x()) + 2, static_cast<int>(a.y()) - 2, 40, 4), Qt::red), 0);
    // The other level takes the series colour.
    const QPointF b = chart.PointPos(levels, 1);
    EXPECT_GT(CountColor(img, QRect(static_cast<int>(xo) + 2, static_cast<int>(b.y()) - 2, 20, 4), Qt::blue), 10);
    // The mark line goes below the arrow's point.
    const QPointF u = chart.PointPos(up, 0);
    EXPECT_GT(CountColor(img, QRect(static_cast<int>(u.x()) - 1, static_cast<int>(u.y()) + 8, 3, 10), Qt::green), 5);
    EXPECT_EQ(CountColor(img, QRect(static_cast<int>(u.x()) - 1, static_cast<int>(u.y()) - 25, 3, 15), Qt::green), 0);
}

}  // namespace
}  // namespace qm
